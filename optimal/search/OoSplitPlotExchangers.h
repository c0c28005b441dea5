#pragma once
// The exchangers of split-plot designs: the work matrix's groups are the whole
// plots, and all runs of a plot share its setting (the tuple of its
// hard-to-change coordinates).
//   OoSPDExchanger            point exchange over a candidate list grouped by
//                             plot setting: runs move within their setting,
//                             plots move to another setting.
//   AdjustmentSplitExchanger  coordinate exchange with the adjustment step
//                             schedule: a plot pass over the hard-to-change
//                             groups, then a run pass over the easy ones.
//   OoCPStarSplitExchanger    exchange of single levels when every factor
//                             has levels: hard-to-change factors plot by
//                             plot, then the others run by run, with level
//                             swaps that keep the balance.
//
// Searches scan in order and keep the first best element: a later one
// replaces it only when better by more than the criterion tolerance (3e-12).
#include "optimal/candidates/OoCoordinateSelector.h"
#include "optimal/search/OoOptimalCoordinateExchanger.h"
#include "optimal/search/OoOptimalPointExchanger.h"

#include <memory>
#include <vector>

class OoDesign;
class OoRandomPointSampler;

class OoSPDExchanger : public OoOptimalPointExchanger {
 public:
  // The candidates (not owned) are grouped by plot setting; clones share them.
  explicit OoSPDExchanger(const OoCandidateWorkMatrix* candidates);
  OoSPDExchanger(const OoSPDExchanger&) = default;

  // Each added point is the candidate of largest addition value into the plot
  // that would take it (candidates no plot takes are skipped); stops when no
  // candidate helps. Returns the unscaled value.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // Row and plot exchanges (plots only without fixed rows) until neither
  // changes the design, at most 101 passes. Returns the unscaled value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  // The first row after the fixed ones (in a plot) that improves by moving
  // to a candidate of its own setting moves to the best of them; whether one
  // did.
  bool ExchangeRow(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
  // The best change of one plot's setting to another candidate setting over
  // all plots; whether one was made.
  bool ExchangePlot(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
};

class AdjustmentSplitExchanger : public OoAdjustmentExchanger {
 public:
  AdjustmentSplitExchanger(OoDesign& design, double startStep, double stopStep);
  AdjustmentSplitExchanger(const AdjustmentSplitExchanger&) = default;

  // Each point goes to the first empty plot (a new plot: the hard groups in
  // reverse order, then the easy ones, from a random start) or else to a
  // random plot with room (its last run's point, easy groups only). All plots
  // full: the missing value at once. A cancel returns the scaled value so far.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // The plot pass, then the row pass. Returns the unscaled value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  // Each plot with a run after the fixed rows moves to the best feasible
  // setting that the first improving hard group (in random order) offers.
  void PlotPass(OoWorkMatrix& work, OoOptimalityCriterion& criterion);
  // Each run (in a plot) after the fixed rows moves to the best candidate of
  // the first improving easy group (in random order).
  void RowPass(OoWorkMatrix& work, OoOptimalityCriterion& criterion);
  // Every run of the plot after the fixed rows, given the setting, meets
  // every constraint that ties a hard-to-change factor to an easy one.
  bool IsSettingFeasible(const OoWorkMatrix& work, int plot, const OoFloatArray& setting) const;

  // The selector's groups of class 0 and class 1, in group order.
  std::vector<int> EasyGroups() const;
  std::vector<int> HardGroups() const;
};

class OoCPStarSplitExchanger : public OoOptimalExchanger {
 public:
  // Random start points come from a copy of the sampler.
  OoCPStarSplitExchanger(OoDesign& design, const OoRandomPointSampler& sampler);
  OoCPStarSplitExchanger(const OoCPStarSplitExchanger&) = default;

  // Without balance first: the improvement loop once with balance weight 1,
  // the weight put back; then the loop (again). Returns its result.
  double Run(const std::shared_ptr<OoWorkMatrix>& work,
             const std::shared_ptr<OoOptimalityCriterion>& criterion) override;
  // Group-by-group construction into the plot that would take each
  // candidate; a cancel returns the scaled value so far.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  int GetKind() const override { return kExchangerCPStar; }
  // Twice the generic count: Run may run the loop twice.
  int GetRunStepCount(int n) const override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // The level pass over the hard-to-change factors (plot by plot), then over
  // the others. Returns the scaled value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  // For each row after the fixed ones, the first factor of the list with an
  // acceptable other level takes the best of them (ApplyLevelChange).
  void LevelPass(OoWorkMatrix& work, OoOptimalityCriterion& criterion, const std::vector<int>& factors, bool plots);
  // Row's factor goes from level value a to b (for a hard-to-change factor,
  // in the whole plot). Outside the plot pass a change that worsens its
  // plot's balance stands only with a partner in the same plot, and one that
  // worsens the overall balance only with a partner anywhere; otherwise it is
  // undone. plotBalance, overallBalance: the balance factors before the
  // change; plotAfter, overallAfter: those after it.
  void ApplyLevelChange(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, int factor, double a, double b,
                        bool plots, double plotBalance, double overallBalance, double plotAfter, double overallAfter);
  // The first other row after the fixed ones at level b (of row's plot when
  // samePlot; in another plot only when moving it back to a does not worsen
  // that plot's balance) whose move to a improves the criterion takes a.
  // Whether one did; nothing changes when none does.
  bool SwapLevels(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, int factor, double a, double b,
                  bool samePlot) const;

  OoCoordinateSelector& GetSelector() { return m_selector; }

 private:
  OoCoordinateSelector m_selector;
};
