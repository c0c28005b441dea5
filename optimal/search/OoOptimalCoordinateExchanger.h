#pragma once
// The coordinate exchangers: they improve a design one group of coordinates
// at a time, with candidates made on the fly by a coordinate selector instead
// of read from a candidate list, so they serve constrained and large factor
// spaces.
//   OoOptimalCoordinateExchanger  the common base: builds each new point
//                                 group by group from a random start.
//   OoAdjustmentExchanger         coordinate exchange with a step that
//                                 halves from a start step down to a stop
//                                 step, finished by the round exchanger.
//   OoCPStarExchanger             exchange of single levels of the
//                                 categoric (and discrete numeric) factors.
//
// Searches scan in order and keep the first best element: a later one
// replaces it only when better by more than the criterion tolerance (3e-12).
// Every clone owns its selector (scratch candidate matrices included).
#include "optimal/candidates/OoCoordinateSelector.h"
#include "optimal/search/OoOptimalExchanger.h"
#include "optimal/search/OoRoundExchanger.h"

#include <cstdint>
#include <memory>

class OoDesign;

// Points built group by group: from a random start point varied in group 0,
// each group g of the selector in turn replaces the point by the candidate of
// largest addition value. With plotAware the addition value is asked for the
// plot that would take the candidate (candidates no plot takes are skipped)
// and a cancel returns the scaled value of the design so far; otherwise a
// cancel returns the invalid value. A point without any usable candidate is
// a failure; 1000 failures end the additions. Returns the scaled value.
double AddPointsGroupByGroup(OoCoordinateSelector& selector, OoWorkMatrix& work, int count,
                             OoOptimalityCriterion& criterion, bool plotAware);

class OoOptimalCoordinateExchanger : public OoOptimalExchanger {
 public:
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  // Each chosen row moves one coordinate group, drawn at random, to a random
  // candidate of that group (another level of a factor with levels). A
  // whole new point would send the search back into the local optimum it
  // left far more often.
  bool Perturb(OoWorkMatrix& work, int rows) override;
  int GetKind() const override { return kExchangerCoordinate; }
  OoCoordinateSelector& GetSelector() { return m_selector; }
  const OoCoordinateSelector& GetSelector() const { return m_selector; }

 protected:
  // A step count below 1 takes the math preference CoordExchSteps.
  OoOptimalCoordinateExchanger(OoDesign& design, int stepCount);
  OoOptimalCoordinateExchanger(const OoOptimalCoordinateExchanger&) = default;

  OoCoordinateSelector m_selector;
};

class OoAdjustmentExchanger : public OoOptimalCoordinateExchanger {
 public:
  // Steps in coded units of a factor's range; the optimal build passes the
  // math preferences OptimalAdjustStart and OptimalAdjustStop. Restarts
  // (RunTrial, kCoordinateRestarts of them, with fresh chains) only where
  // every factor varies over levels: elsewhere each Run walks the whole step
  // schedule, and restarts would multiply its time.
  OoAdjustmentExchanger(OoDesign& design, double startStep, double stopStep);
  // Copies the steps and the round exchanger; the changed flag starts clear.
  OoAdjustmentExchanger(const OoAdjustmentExchanger& other);
  OoAdjustmentExchanger& operator=(const OoAdjustmentExchanger&) = delete;

  // Passes at the current step until one changes nothing or gains less than
  // a relative 1e-4, then the next step: the step halves, and the stop step
  // itself is used once when the next halving would pass below it. A design
  // of categoric factors only stops after its first such pass. The round
  // exchanger finishes the design unless cancelled or turned off
  // (SetFinishEveryRun). Returns the unscaled value
  // of the last pass.
  double Run(const std::shared_ptr<OoWorkMatrix>& work,
             const std::shared_ptr<OoOptimalityCriterion>& criterion) override;
  // n x the number of steps the schedule uses.
  int GetRunStepCount(int n) const override;
  // Whether Run ends with the round exchanger (on unless turned off).
  void SetFinishEveryRun(bool on) override { m_finishEveryRun = on; }
  // The round exchanger's Run on the design.
  void FinishRun(const std::shared_ptr<OoWorkMatrix>& work,
                 const std::shared_ptr<OoOptimalityCriterion>& criterion) override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // One pass: each row after the fixed ones visits the coordinate groups in a
  // fresh random order (the step doubled for numeric groups, whose coded
  // range is 2 wide) and moves to the best candidate of the first group that
  // improves it. Returns the unscaled value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  double GetStartStep() const { return m_startStep; }
  double GetStopStep() const { return m_stopStep; }
  double GetCurrentStep() const { return m_step; }
  bool HasChanged() const { return m_changed; }
  const OoRoundExchanger& GetRoundExchanger() const { return *m_round; }

 protected:
  // The step of a group at the current step.
  double GroupStep(int group) const;
  // Visits the groups in a fresh random order: the first group with a
  // candidate the criterion values above its no-change value moves the row
  // to its best such candidate. True (and the changed flag set) when it does.
  bool AdjustRow(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, const std::vector<int>& groups);

  std::unique_ptr<OoRoundExchanger> m_round;
  double m_startStep;
  double m_stopStep;
  double m_step;
  bool m_changed = false;
  bool m_finishEveryRun = true;
  // AdjustRow's scratch (the shuffled groups, the candidates' values), kept
  // so that a pass allocates nothing; copies start empty.
  std::vector<int> m_order;
  std::vector<double> m_additions;
  std::vector<double> m_values;
  // Per row whose groups all vary over levels: the design's version, the
  // criterion and the step at which every group of the row was asked and
  // none improved it. Asked again at the same version (the same design) they
  // answer alike, so AdjustRow passes such a row over; its groups are still
  // shuffled, so the random draws stay those of a search that asks. Copies
  // start empty.
  struct SettledRow {
    const OoWorkMatrix* work = nullptr;
    const OoOptimalityCriterion* criterion = nullptr;
    double step = 0.0;
    OoVersion version = 0;
  };
  std::vector<SettledRow> m_settled;
  // Per row and group over levels, for a criterion that prices candidates
  // from their differences with the row (PricesDifferences): the points of
  // the group's candidates when last made for the row and the columns and
  // differences the criterion priced them from, made at the row's point and
  // model row of one generation of the row's NearRow. A group's candidates
  // over levels are the same whenever the point is, and their differences
  // whenever the model row is too: while both stay, AdjustRow prices the
  // kept differences (the same values) instead of making the candidates
  // again. Designs of more than 16,384 rows x groups keep none. Copies start
  // empty.
  struct NearRow {
    const OoWorkMatrix* work = nullptr;
    const OoUserModel* model = nullptr;
    OoFloatArray point;
    std::vector<double> row;
    // Raised whenever the row is taken anew; 0 before the first.
    std::uint64_t generation = 0;
    // Whether it holds the row of the work matrix as it is.
    bool Describes(const OoWorkMatrix& work, int at) const;
    void Take(const OoWorkMatrix& work, int at);
  };
  struct NearCandidates {
    std::uint64_t generation = 0;
    std::vector<OoFloatArray> points;
    std::vector<arma::uword> changed;
    std::vector<double> differences;
  };
  // Two places a row (2 row + place), the groups' entries of each place
  // (groups (2 row + place) + group), and the place a row used last.
  std::vector<NearRow> m_nearRows;
  std::vector<NearCandidates> m_near;
  std::vector<unsigned char> m_nearLast;
};

class OoCPStarExchanger : public OoOptimalCoordinateExchanger {
 public:
  explicit OoCPStarExchanger(OoDesign& design);
  OoCPStarExchanger(const OoCPStarExchanger&) = default;

  int GetKind() const override { return kExchangerCPStar; }
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // Each row after the fixed ones takes the best other level of the first
  // categoric or discrete numeric factor that has an improving one; with
  // balance first the change is paired with a swap (SwapLevel). Returns the
  // unscaled value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;
  // After row's factor went from level value a to b: the first other row
  // after the fixed ones at b whose move to a improves the criterion takes a,
  // so that the level counts stay; without one the row goes back to a.
  // Whether a partner was found.
  bool SwapLevel(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, int factor, double a, double b) const;
};
