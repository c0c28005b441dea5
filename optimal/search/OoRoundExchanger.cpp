/*
 * Moves the numeric settings of a finished design onto a grid of tenths, then hundredths, where
 * the criterion allows it, and afterwards turns rows into copies of other rows of the same design.
 * The constructor takes what it needs from the design (coded constraints, factor kinds, change
 * classes); Run then does the work in a fixed order: single runs, whole plots, combining. Each
 * step edits the work matrix in place and so starts from what the step before left. Fixed rows are
 * not rounded or replaced, though other rows may be turned into copies of them.
 */
#include "optimal/search/OoRoundExchanger.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <boost/format.hpp>

#include <cmath>
#include <vector>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// The grid steps, as their reciprocals: tenths, then hundredths.
constexpr double kScales[] = {10.0, 100.0};
// Just below one grid step: added before truncating, it rounds away from zero.
constexpr double kAlmostOne = 0.9999999999999999;

}  // namespace

OoRoundExchanger::OoRoundExchanger(const OoDesign& design, int extra) : m_extra(extra) {
  // The factor bounds join the design's own constraints, and the list is coded before it is kept,
  // because RoundedValues tests it directly against points taken from the work matrix.
  std::vector<OoConstraint> actual(design.GetConstraintList().begin(), design.GetConstraintList().end());
  design.AddFactorBoundConstraints(actual, false, true);
  OoConstraintList coded;
  design.CodeConstraints(actual, coded);
  m_constraints.assign(coded.begin(), coded.end());

  const int n = design.GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    const OoFactor& f = *design.GetFactor(i);
    m_kinds.push_back(f.kind);
    m_changeClasses.push_back(f.changeClass);
    // A set, so three numeric factors count as one kind. Categoric factors leave no entry: a
    // design with nothing else has an empty set, and Run then skips the combining.
    if (f.kind != kFactorCategoric) m_kindSet.insert(f.kind);
    if (f.kind == kFactorNumeric && !f.IsHeldConstant()) m_hasFreeNumeric = true;
    if (f.changeClass != kChangeClassEasy) m_hasHardToChange = true;
  }
}

double OoRoundExchanger::AddPoints(OoWorkMatrix& /*work*/, int /*count*/, OoOptimalityCriterion& /*criterion*/) {
  return kLargestCriterionValue;
}

double OoRoundExchanger::Iterate(OoWorkMatrix& /*work*/, OoOptimalityCriterion& /*criterion*/) {
  return kLargestCriterionValue;
}

// One step per run for each pass of CombineNearbyPoints, which makes one pass per kind, plus the
// extra ones: 20 runs, 2 kinds and an extra of 1 give 20 * (2 + 1) = 60.
int OoRoundExchanger::GetRunStepCount(int n) const { return n * (static_cast<int>(m_kindSet.size()) + m_extra); }

std::unique_ptr<OoOptimalExchanger> OoRoundExchanger::Clone() const {
  return std::make_unique<OoRoundExchanger>(*this);
}

// A cancel only ends the sweeps early. Changes accepted up to then stay in the design, and the
// returned value is that of the design as it stands.
double OoRoundExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                             const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  work->SetCriterion(criterion);
  if (m_hasFreeNumeric) {
    RoundRuns(*work, *criterion);
    if (m_hasHardToChange) RoundGroups(*work, *criterion);
  }
  if (!m_kindSet.empty()) CombineNearbyPoints(*work, *criterion);
  return criterion->Evaluate(*work, false);
}

// Returns the grid neighbour away from zero, then the one toward zero, with the missing value for
// one that may not be used. The rows must be non-empty and share the factor's setting, since it is
// read from the first row only.
std::pair<double, double> OoRoundExchanger::RoundedValues(const OoWorkMatrix& work, const std::vector<int>& rows,
                                                          int factor, double scale) const {
  const double v = work.GetValue(factor, rows.front());
  // On the grid (from either side) already: nothing to try.
  if (std::fabs(std::round(v * scale) / scale - v) < kCriterionTolerance) return {kMissingValue, kMissingValue};
  const double toward = std::trunc(v * scale) / scale;
  // With v = 0.537 and scale 10, toward is trunc(5.37) / 10 = 0.5 and away is trunc(6.37) / 10 =
  // 0.6. The sign of s mirrors this for negative values: -0.537 gives -0.5 and -0.6.
  const double s = (v >= 0.0 ? kAlmostOne : -kAlmostOne) / scale;
  const double away = std::trunc((v + s) * scale) / scale;

  const auto at = static_cast<std::size_t>(factor);
  auto admissible = [&](double value) {
    if (!(std::fabs(value - v) > kCriterionTolerance)) return false;
    for (int row : rows) {
      OoFloatArray point = work.GetPoint(row);
      point[at] = value;
      for (const OoConstraint& c : m_constraints) {
        // A constraint without a term in this factor cannot be affected by the change, so it is
        // not tested and cannot block the rounding.
        if (at >= c.size() || !(std::fabs(c[at]) > kCriterionTolerance)) continue;
        if (!c.IsSatisfied(point, point.size())) return false;
      }
    }
    return true;
  };
  return {admissible(away) ? away : kMissingValue, admissible(toward) ? toward : kMissingValue};
}

bool OoRoundExchanger::RoundSweep(OoWorkMatrix& work, OoOptimalityCriterion& criterion, double scale,
                                  bool plots) const {
  const int fixed = work.GetFixedRowCount();
  const bool grouped = work.HasGroups();
  const int factorCount = static_cast<int>(m_kinds.size());
  // The sets of rows that share their settings: one row each, or the rows
  // after the fixed ones of each plot after the fixed rows' plots.
  std::vector<std::vector<int>> sets;
  if (plots) {
    for (int g = work.GroupsUsedByFixedRows(); g < work.GetGroupCount(); ++g) {
      std::vector<int> rows;
      for (int row = fixed; row < work.GetRowCount(); ++row)
        if (work.GetGroupOfRow(row) == static_cast<std::uint64_t>(g)) rows.push_back(row);
      // Plots without free rows are left out, which keeps rows.front() valid below.
      if (!rows.empty()) sets.push_back(std::move(rows));
    }
  } else {
    for (int row = fixed; row < work.GetRowCount(); ++row) sets.push_back({row});
  }

  bool changed = false;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    if (IsCancelRequested()) break;
    const std::vector<int>& rows = sets[k];
    // A rounding may cost up to the tolerance: with a no-change value of 1 and a tolerance of
    // 0.01, a value of 0.995 passes and 0.98 does not.
    const double threshold = criterion.NoChangeValue() - criterion.GetTolerance();
    for (int j = 0; j < factorCount; ++j) {
      if (m_kinds[static_cast<std::size_t>(j)] != kFactorNumeric) continue;
      // Without plots a hard-to-change factor varies from run to run like
      // any other; writing one setting to "the plot" would flatten it.
      const bool hard = m_changeClasses[static_cast<std::size_t>(j)] == kChangeClassHard && grouped;
      // Each numeric factor belongs to one kind of sweep: in a design with plots the
      // hard-to-change ones wait for the plot sweep, and all others are handled run by run.
      if (hard != plots) continue;
      const auto [away, toward] = RoundedValues(work, rows, j, scale);
      // The first value that passes is taken, not the nearer or better one: 0.42 becomes 0.5 if
      // the criterion accepts it, and 0.4 is tried only otherwise.
      for (const double value : {away, toward}) {
        if (IsMissing(value)) continue;
        const double e = criterion.CoordinateChangeValue(work, value, rows.front(), j);
        if (IsInvalid(e) || !(e > threshold)) continue;
        if (plots) {
          work.SetGroupCoordinate(static_cast<int>(work.GetGroupOfRow(rows.front())), j, value);
        } else {
          work.SetCoordinate(rows.front(), j, value);
        }
        changed = true;
        break;
      }
    }
  }
  return changed;
}

void OoRoundExchanger::RoundRuns(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  for (const double scale : kScales) {
    if (IsCancelRequested()) return;
    // Sweeps repeat because a rounding refused earlier may pass once other settings have moved.
    // They come to an end because a setting already on the grid offers no further values.
    while (RoundSweep(work, criterion, scale, false) && !IsCancelRequested()) {
    }
  }
}

void OoRoundExchanger::RoundGroups(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  if (!work.HasGroups()) return;
  for (const double scale : kScales) {
    if (IsCancelRequested()) return;
    while (RoundSweep(work, criterion, scale, true) && !IsCancelRequested()) {
    }
  }
}

void OoRoundExchanger::CombineNearbyPoints(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  // Candidate j starts as row j of the design, so one index serves for both in the loops below.
  OoCandidateWorkMatrix candidates(work);
  const int fixed = work.GetFixedRowCount();
  const int n = work.GetRowCount();
  const bool grouped = work.HasGroups();
  // Without plots every other row is asked, so a row's values come from one
  // call for all of them (a kind that keeps each candidate's own part between
  // rows keeps it in additions until a row is replaced); with plots only the
  // rows of the row's own plot, one by one.
  std::vector<double> additions;
  std::vector<double> values;
  for (const int kind : m_kindSet) {
    WriteLogFormat(boost::format("Combining nearby points of type %1%") % kind, 5);
    for (int i = fixed; i < n && !IsCancelRequested(); ++i) {
      double best = criterion.NoChangeValue();
      const double tolerance = criterion.GetTolerance();
      int chosen = -1;
      if (!grouped) criterion.ExchangeValues(work, candidates, i, additions, values);
      for (int j = 0; j < n; ++j) {
        if (j == i || (grouped && work.GetGroupOfRow(j) != work.GetGroupOfRow(i))) continue;
        const double h = grouped || static_cast<std::size_t>(j) >= values.size()
                             ? criterion.ExchangeValue(work, candidates, i, j, 0)
                             : values[static_cast<std::size_t>(j)];
        if (!IsInvalid(h) && h > best - tolerance) {
          chosen = j;
          best = h;
        }
      }
      if (chosen < 0) continue;
      const OoFloatArray point = candidates.GetPoint(chosen);
      work.ReplaceRow(i, point);
      // Keeps candidate i equal to row i; otherwise later rows could be turned into a point the
      // design no longer holds.
      candidates.SetCandidatePoint(i, point);
      additions.clear();
    }
  }
}
