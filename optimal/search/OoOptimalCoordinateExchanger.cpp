/*
 * Improves a design by changing one group of factors, or one factor, of a row at a time while the
 * other settings stay. A selector proposes candidate points for a row and group, the criterion
 * prices them, and the work matrix takes the winner. The adjustment search repeats passes over the
 * rows while they gain enough and otherwise shrinks its step, remembering settled rows and priced
 * candidates to save work. The CP-star search tries factor levels directly and can pair a change
 * with an opposite one to keep levels balanced. Fixed rows come first in the matrix and are not
 * altered by these exchanges.
 */
#include "optimal/search/OoOptimalCoordinateExchanger.h"

#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// Counted over one whole call and not reset by a success, so it bounds the total number of wasted
// attempts.
constexpr int kMaxFailures = 1000;
// The kind of the generator that varies one factor with levels.
constexpr int kLevelGeneratorKind = 5;
// The most rows x groups whose candidates a coordinate search keeps (a few
// kilobytes each at most in designs of that size).
constexpr std::size_t kMostKeptCandidateSets = std::size_t{1} << 14;
// The smallest relative gain of a pass that keeps the adjustment step.
constexpr double kRelativeGainToKeepStep = 1e-4;

}  // namespace

// Builds each new point in steps: the best candidate for the first group becomes the base from
// which the next group's candidates are made, and so on. Only the point left after the last group
// is added. A cancel gives the invalid value when plotAware is false, but the value of the design
// so far when it is true.
double AddPointsGroupByGroup(OoCoordinateSelector& selector, OoWorkMatrix& work, int count,
                             OoOptimalityCriterion& criterion, bool plotAware) {
  int added = 0;
  int failures = 0;
  while (added < count && failures < kMaxFailures) {
    OoFloatArray point;
    for (int g = 0; g < selector.GetGroupCount(); ++g) {
      if (!plotAware && IsCancelRequested()) return kInvalidCriterionValue;
      // Until some group has produced a point, candidates come from the work matrix with row -1;
      // afterwards they vary group g around the point built so far.
      const std::shared_ptr<OoCandidateWorkMatrix> candidates =
          g > 0 && !point.empty() ? selector.CandidatesFor(point, g, kMissingValue)
                                  : selector.CandidatesForRow(work, -1, g, kMissingValue);
      int best = -1;
      double bestValue = kInvalidCriterionValue;
      for (int j = 0; j < candidates->GetCandidateCount(); ++j) {
        std::int64_t plot = -1;
        if (plotAware) {
          if (IsCancelRequested()) return EvaluateScaled(work, criterion, false, false);
          plot = work.FindGroupFor(candidates->GetPoint(j), true, false).first;
          // A candidate that no plot can take is not priced at all.
          if (plot < 0) continue;
        }
        const double v = criterion.AdditionValue(work, *candidates, j, plot);
        if (IsInvalid(v)) continue;
        // The margin makes near ties go to the earlier candidate, so rounding noise does not
        // decide.
        if (v > bestValue + kCriterionTolerance) {
          best = j;
          bestValue = v;
        }
      }
      // When no candidate of this group is usable, the choice made for the earlier groups is kept.
      if (best >= 0) point = candidates->GetPoint(best);
    }
    const int before = work.GetRowCount();
    if (!point.empty()) work.AddRow(point, -1, -1, false);
    // AddRow may leave the matrix unchanged, so success is judged by the row count.
    if (work.GetRowCount() == before) {
      ++failures;  // no usable candidate, or no plot took the point
    } else {
      ++added;
    }
  }
  return EvaluateScaled(work, criterion, false, false);
}

// ---------------------------------------------------------------- coordinate exchange

OoOptimalCoordinateExchanger::OoOptimalCoordinateExchanger(OoDesign& design, int stepCount)
    : m_selector(design, stepCount) {}

double OoOptimalCoordinateExchanger::AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) {
  return AddPointsGroupByGroup(m_selector, work, count, criterion, false);
}

// Replaces randomly drawn free rows without asking the criterion, so the design may get worse.
// Rows are drawn with replacement and one may be hit twice. True means that some row was replaced,
// not that its point is different from before.
bool OoOptimalCoordinateExchanger::Perturb(OoWorkMatrix& work, int rows) {
  const int fixed = work.GetFixedRowCount();
  const int free = work.GetRowCount() - fixed;
  const int groups = m_selector.GetGroupCount();
  if (free <= 0 || groups == 0) return false;
  bool changed = false;
  for (int r = 0; r < rows; ++r) {
    // With 4 fixed rows out of 12, free is 8 and the draw covers rows 4 to 11.
    const int row = fixed + RandomIndex(free);
    const int g = RandomIndex(groups);
    const std::shared_ptr<OoCandidateWorkMatrix> candidates = m_selector.CandidatesForRow(work, row, g, kMissingValue);
    if (candidates->GetCandidateCount() == 0) continue;
    work.ReplaceRow(row, candidates->GetPoint(RandomIndex(candidates->GetCandidateCount())));
    changed = true;
  }
  return changed;
}

// ---------------------------------------------------------------- adjustment

OoAdjustmentExchanger::OoAdjustmentExchanger(OoDesign& design, double startStep, double stopStep)
    : OoOptimalCoordinateExchanger(design, 0),
      m_round(std::make_unique<OoRoundExchanger>(design, 2)),
      m_startStep(startStep),
      m_stopStep(stopStep),
      m_step(startStep) {
  SetRestarts(kCoordinateRestarts);
  SetFreshChains(true);
  // A single group with another kind of generator is enough to turn the restarts off.
  for (int g = 0; g < m_selector.GetGroupCount(); ++g)
    if (m_selector.GetGenerator(g).GetKind() != kLevelGeneratorKind) SetRestarts(0);
}

// The kept rows, candidates and settled records are not copied. They are tied to the addresses of
// particular matrices and are rebuilt by the copy as it runs. The round exchanger is duplicated,
// so clones do not share one.
OoAdjustmentExchanger::OoAdjustmentExchanger(const OoAdjustmentExchanger& other)
    : OoOptimalCoordinateExchanger(other),
      m_round(std::make_unique<OoRoundExchanger>(*other.m_round)),
      m_startStep(other.m_startStep),
      m_stopStep(other.m_stopStep),
      m_step(other.m_step),
      m_finishEveryRun(other.m_finishEveryRun) {}

std::unique_ptr<OoOptimalExchanger> OoAdjustmentExchanger::Clone() const {
  return std::make_unique<OoAdjustmentExchanger>(*this);
}

// Groups of kind 1 move twice as far as the others: at a step of 0.5 they get 1.0.
double OoAdjustmentExchanger::GroupStep(int group) const {
  return m_selector.GetGroupKind(group) == 1 ? 2.0 * m_step : m_step;
}

// Compares exactly, without a tolerance, since kept differences hold only for the very same point
// and model row. Addresses alone would not do, because the row's contents change under them.
// Generation 0 marks a place never filled.
bool OoAdjustmentExchanger::NearRow::Describes(const OoWorkMatrix& on, int at) const {
  if (generation == 0 || work != &on || model != &on.GetModel()) return false;
  const OoFloatArray& now = on.GetPoint(at);
  if (now.size() != point.size() || !std::equal(now.begin(), now.end(), point.begin())) return false;
  const arma::mat& X = on.GetModelMatrix();
  if (X.n_rows != row.size()) return false;
  // The model matrix stores each design row as a column, so one row's terms are contiguous.
  const double* const x = X.colptr(static_cast<arma::uword>(at));
  return std::equal(row.begin(), row.end(), x);
}

void OoAdjustmentExchanger::NearRow::Take(const OoWorkMatrix& on, int at) {
  work = &on;
  model = &on.GetModel();
  point = on.GetPoint(at);
  const arma::mat& X = on.GetModelMatrix();
  const double* const x = X.colptr(static_cast<arma::uword>(at));
  row.assign(x, x + X.n_rows);
  // The new number disowns all candidates kept for this place at once, without clearing them.
  ++generation;
}

// Tries the groups in random order and stops at the first one with an improving candidate, taking
// the best of that group only. Returns true when the row was replaced.
bool OoAdjustmentExchanger::AdjustRow(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row,
                                      const std::vector<int>& groups) {
  m_order.assign(groups.begin(), groups.end());
  ShuffleIndices(m_order);
  // Only candidates over levels are the same when asked again: the others
  // are drawn at random.
  bool levels = true;
  for (const int g : m_order) levels = levels && m_selector.GetGenerator(g).GetKind() == kLevelGeneratorKind;
  const auto at = static_cast<std::size_t>(row);
  if (levels) {
    if (at >= m_settled.size()) m_settled.resize(at + 1);
    const SettledRow& settled = m_settled[at];
    // The row was searched before with the same matrix, criterion and step, and the matrix has not
    // changed since, so the search would fail again.
    if (settled.work == &work && settled.criterion == &criterion && settled.step == m_step &&
        settled.version == work.GetVersion())
      return false;
  }
  m_values.clear();
  const double threshold = criterion.NoChangeValue();
  // The first candidate whose value exceeds the no-change value by more than
  // the tolerance, then each later one that exceeds the best so far by more.
  const auto choose = [&](int count) {
    int chosen = -1;
    double best = threshold;
    for (int j = 0; j < count; ++j) {
      const double e = m_values[static_cast<std::size_t>(j)];
      if (!IsInvalid(e) && e > best + kCriterionTolerance) {
        chosen = j;
        best = e;
      }
    }
    return chosen;
  };
  // The row's kept candidates, when the criterion prices differences: of
  // the row's two places, the one whose point and model row the row has (a
  // restart that goes back to the design it perturbed gives its rows back
  // their points), else the one used less lately, taken anew (its groups'
  // kept candidates then left behind).
  NearRow* key = nullptr;
  NearCandidates* kept = nullptr;
  const auto groupCount = static_cast<std::size_t>(m_selector.GetGroupCount());
  const auto rows = static_cast<std::size_t>(work.GetRowCount());
  if (criterion.PricesDifferences() && rows * groupCount <= kMostKeptCandidateSets) {
    if (m_nearRows.size() < 2 * rows) m_nearRows.resize(2 * rows);
    if (m_near.size() < 2 * rows * groupCount) m_near.resize(2 * rows * groupCount);
    if (m_nearLast.size() < rows) m_nearLast.resize(rows, 0);
    // Taken after the resizes above, which may move the storage.
    NearRow* const places = &m_nearRows[2 * at];
    std::size_t place = m_nearLast[at];
    if (!places[place].Describes(work, row)) {
      // With two places, 1 - place is the other one. If neither describes the row, the place not
      // used last is overwritten.
      place = 1 - place;
      if (!places[place].Describes(work, row)) places[place].Take(work, row);
    }
    m_nearLast[at] = static_cast<unsigned char>(place);
    key = &places[place];
    // Each place owns a run of groupCount entries. For row 3, place 1 and 4 groups the run starts
    // at (6 + 1) * 4 = 28 and covers 28 to 31.
    kept = &m_near[(2 * at + place) * groupCount];
  }
  for (const int g : m_order) {
    NearCandidates* near = nullptr;
    if (key != nullptr && m_selector.GetGenerator(g).GetKind() == kLevelGeneratorKind &&
        m_selector.MakesNearCandidates(g)) {
      near = kept + g;
      // Kept differences are priced into additions whatever their size (an
      // empty one would be grown again for every group).
      if (near->generation == key->generation &&
          criterion.ExchangeValuesOfDifferences(work, row, near->changed.data(), near->changed.size(),
                                                near->differences.data(), near->points.size(), m_additions, m_values)) {
        const int chosen = choose(static_cast<int>(near->points.size()));
        if (chosen >= 0) {
          work.ReplaceRow(row, near->points[static_cast<std::size_t>(chosen)]);
          m_changed = true;
          return true;
        }
        // The kept candidates were priced and none improves the row, so the group is finished.
        continue;
      }
    }
    const std::shared_ptr<OoCandidateWorkMatrix> candidates = m_selector.CandidatesForRow(work, row, g, GroupStep(g));
    m_additions.clear();
    criterion.ExchangeValues(work, *candidates, row, m_additions, m_values);
    if (near != nullptr) {
      // Cleared first, so that a refill that does not succeed leaves nothing that looks valid. A
      // place in use has a generation of at least 1 and never matches 0.
      near->generation = 0;
      if (criterion.LastPricedDifferences(work, *candidates, row, near->changed, near->differences)) {
        const int count = candidates->GetCandidateCount();
        near->points.resize(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) near->points[static_cast<std::size_t>(j)] = candidates->GetPoint(j);
        near->generation = key->generation;
      }
    }
    const int chosen = choose(candidates->GetCandidateCount());
    if (chosen >= 0) {
      work.ReplaceRow(row, candidates->GetPoint(chosen));
      m_changed = true;
      return true;
    }
  }
  // Reached only when every group failed, so the version stored is the one at which the row was
  // found settled.
  if (levels) m_settled[at] = {&work, &criterion, m_step, work.GetVersion()};
  return false;
}

// One pass over the free rows, each changed at most once. A cancel ends the pass early, but the
// design reached is still evaluated.
double OoAdjustmentExchanger::Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  m_changed = false;
  std::vector<int> groups(static_cast<std::size_t>(m_selector.GetGroupCount()));
  std::iota(groups.begin(), groups.end(), 0);
  for (int i = work.GetFixedRowCount(); i < work.GetRowCount(); ++i) {
    if (IsCancelRequested()) break;
    AdjustRow(work, criterion, i, groups);
  }
  return criterion.Evaluate(work, false);
}

double OoAdjustmentExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                                  const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  double value = criterion->Evaluate(*work, false);
  m_step = m_startStep;
  work->SetCriterion(criterion);
  // With level generators alone the step does not matter, so shrinking it would only repeat the
  // same search.
  bool allCategoric = true;
  for (int g = 0; g < m_selector.GetGroupCount(); ++g)
    if (m_selector.GetGenerator(g).GetKind() != kLevelGeneratorKind) allCategoric = false;

  m_changed = false;
  do {
    const double previous = value;
    value = Iterate(*work, *criterion);
    if (IsCancelRequested()) return value;
    // A gain that is no number (from 0 kept at 0) counts as too small.
    if (!m_changed || !((value - previous) / std::fabs(previous) >= kRelativeGainToKeepStep)) {
      value = criterion->Evaluate(*work, true);
      const double d = m_step;
      const double h = d * 0.5;
      const double s = m_stopStep;
      bool next = false;
      // From a start of 1 and a stop of 0.3 the steps are 1, 0.5 and 0.3: half of 0.5 would be
      // 0.25, so the stop step is put in its place. At 0.3 neither test holds and the loop ends.
      if (d - kCriterionTolerance > s && s > h - kCriterionTolerance) {
        // The next halving would pass below the stop step: use it once.
        m_step = s;
        next = true;
      } else {
        next = h > s - kCriterionTolerance;
        m_step = h;
      }
      // From here on m_changed only says whether to go round again; Iterate resets it at the start
      // of each pass.
      m_changed = next && !allCategoric;
    }
  } while (m_changed);

  if (m_finishEveryRun) FinishRun(work, criterion);
  return value;
}

void OoAdjustmentExchanger::FinishRun(const std::shared_ptr<OoWorkMatrix>& work,
                                      const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  m_round->Run(work, criterion);
}

// Follows the halving in Run and counts one pass for each step size, n units each. A start of 1
// and a stop of 0.3 give 3n. Repeated passes at one step are not foreseen, so this is an estimate.
// A start not above the stop gives 0.
int OoAdjustmentExchanger::GetRunStepCount(int n) const {
  int levels = 0;
  for (double s = m_startStep; s > m_stopStep;) {
    const double h = s * 0.5;
    if (s - kCriterionTolerance > m_stopStep && m_stopStep > h - kCriterionTolerance) return n * (levels + 2);
    ++levels;
    s = h;
  }
  return n * levels;
}

// ---------------------------------------------------------------- CP-star

OoCPStarExchanger::OoCPStarExchanger(OoDesign& design) : OoOptimalCoordinateExchanger(design, 0) {}

std::unique_ptr<OoOptimalExchanger> OoCPStarExchanger::Clone() const {
  return std::make_unique<OoCPStarExchanger>(*this);
}

// For each free row, takes the first factor that has an improving level, sets the best such level
// and leaves the row's other factors for a later pass.
double OoCPStarExchanger::Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  // The factors with levels, categoric and discrete numeric alike.
  std::vector<int> varied;
  for (int f = 0; f < work.GetFactorCount(); ++f)
    if (work.GetFactorKind(f, false) == kFactorCategoric) varied.push_back(f);

  for (int r = work.GetFixedRowCount(); r < work.GetRowCount(); ++r) {
    if (IsCancelRequested()) break;
    double threshold = criterion.NoChangeValue();
    for (const int f : varied) {
      const OoFactorInfo& factor = work.GetModelSpace().GetFactor(f);
      // Kept because SwapLevel needs the old level after the coordinate has been overwritten.
      const double current = work.GetValue(f, r);
      double chosen = kMissingValue;
      for (int l = 0; l < factor.GetLevelCount(); ++l) {
        // A level's setting: its index, or a discrete factor's coded value.
        const double level = factor.GetLevelValue(l);
        // The level the row already has is no change and is not priced.
        if (std::fabs(level - current) < kCriterionTolerance) continue;
        const double e = criterion.CoordinateChangeValue(work, level, r, f);
        if (!IsInvalid(e) && e > threshold + kCriterionTolerance) {
          chosen = level;
          threshold = e;
        }
      }
      if (IsMissing(chosen)) continue;
      work.SetCoordinate(r, f, chosen);
      if (work.IsBalanceFirst()) SwapLevel(work, criterion, r, f, current, chosen);
      break;
    }
  }
  return EvaluateScaled(work, criterion, true, false);
}

// Called after the row went from level a to b. Looks for another free row at b that gains by going
// to a, which restores the count of both levels. The first such row is taken, not the best. If
// none exists, the row's own change is undone and the result is false.
bool OoCPStarExchanger::SwapLevel(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, int factor, double a,
                                  double b) const {
  // Asked for after the first change, so the partner must improve on the design as it now stands.
  const double threshold = criterion.NoChangeValue();
  for (int q = work.GetFixedRowCount(); q < work.GetRowCount(); ++q) {
    if (q == row || !(std::fabs(work.GetValue(factor, q) - b) < kCriterionTolerance)) continue;
    const double u = criterion.CoordinateChangeValue(work, a, q, factor);
    if (!IsInvalid(u) && u > threshold + kCriterionTolerance) {
      work.SetCoordinate(q, factor, a);
      return true;
    }
  }
  work.SetCoordinate(row, factor, a);
  return false;
}
