#pragma once
// OoRoundExchanger: the finishing pass of coordinate exchange. Coordinate
// exchange over a continuous space leaves settings such as 0.4731 coded and
// runs that differ only in their last digits; this pass moves numeric
// settings onto the grid of tenths, then hundredths, of a coded unit, and
// replaces runs by copies of other runs, wherever the criterion loses no more
// than its tolerance.
//
// A setting is tried away from zero first (0.47 -> 0.5), then toward zero
// (0.47 -> 0.4); a value that breaks a factor bound or a constraint using the
// factor is never tried, and a setting within 3e-12 of the grid is left
// alone. The settings of hard-to-change factors (change class 1) are rounded
// for a whole plot at once, and a run is only replaced by a copy of a run of
// its own plot. Fixed rows are never touched. It only runs through Run: it
// adds no points and has no passes of its own.
#include "factors/constraints/OoConstraint.h"
#include "optimal/search/OoOptimalExchanger.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

class OoDesign;

class OoRoundExchanger : public OoOptimalExchanger {
 public:
  // The constraints are the design's own and the limits of its numeric,
  // discrete numeric and mixture factors, all in default coding. extra is
  // added to the loop budget.
  OoRoundExchanger(const OoDesign& design, int extra);
  OoRoundExchanger(const OoRoundExchanger&) = default;

  // Rounds the runs' settings, then (with hard-to-change factors) the plots'
  // settings, then combines nearby points; returns the criterion value.
  double Run(const std::shared_ptr<OoWorkMatrix>& work,
             const std::shared_ptr<OoOptimalityCriterion>& criterion) override;
  // Not supported: the largest value.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  int GetKind() const override { return kExchangerRound; }
  // n x (number of non-categoric factor kinds + extra).
  int GetRunStepCount(int n) const override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // Not supported: the largest value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  // The settings on the grid of step 1/scale that factor may take in every
  // given row (the first row's setting is rounded): (away from zero, toward
  // zero), each the missing value when it is not to be tried. Both are
  // missing when the setting lies on the grid already.
  std::pair<double, double> RoundedValues(const OoWorkMatrix& work, const std::vector<int>& rows, int factor,
                                          double scale) const;
  // Sweeps over the rows after the fixed ones until a sweep changes nothing,
  // at step 1/10 and then 1/100.
  void RoundRuns(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
  // The same over the plots of a split-plot matrix for the hard-to-change
  // numeric factors; each accepted setting goes to every row of the plot.
  void RoundGroups(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
  // Replaces rows after the fixed ones by copies of other rows (of the same
  // plot) where the criterion loses at most its tolerance; once per factor
  // kind in the kind set.
  void CombineNearbyPoints(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;

  const std::vector<OoConstraint>& GetConstraints() const { return m_constraints; }
  const std::set<int>& GetKindSet() const { return m_kindSet; }
  bool HasFreeNumeric() const { return m_hasFreeNumeric; }
  bool HasHardToChange() const { return m_hasHardToChange; }

 private:
  // One sweep at step 1/scale over the runs (plots false) or the plots;
  // whether it changed a setting.
  bool RoundSweep(OoWorkMatrix& work, OoOptimalityCriterion& criterion, double scale, bool plots) const;

  bool m_hasFreeNumeric = false;
  bool m_hasHardToChange = false;
  int m_extra = 0;
  std::vector<OoConstraint> m_constraints;
  std::vector<int> m_kinds;
  std::vector<int> m_changeClasses;
  std::set<int> m_kindSet;
};
