/*
 * Searches for better split-plot designs by trying changes to the work matrix and keeping those
 * the criterion scores higher. The three exchangers differ in where alternatives come from: a
 * fixed candidate list, candidates generated around a run, or the levels of a factor. Each Iterate
 * pairs moves of a whole plot's shared setting with moves of single runs inside their plots. The
 * work matrix is the shared state: a score describes the matrix as it stands, so the searches
 * write a change only after choosing it and take a new no-change value before the next search.
 * Exchange loops over runs start after the fixed rows.
 */
#include "optimal/search/OoSplitPlotExchangers.h"

#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

// The same sentinel seeds the best value in the addition searches, so an alternative without a
// value has to be dropped by this test before it is compared.
bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// Counts the attempts of one AdjustmentSplitExchanger::AddPoints call that added no row. The count
// is not cleared by a success, so it bounds the total and not a streak.
constexpr int kMaxFailures = 1000;
// Passes of the split-plot point exchange counted before the one that ends it.
constexpr int kMaxCountedPasses = 100;

bool InPlot(const OoWorkMatrix& work, int row) { return work.GetGroupOfRow(row) != OoWorkMatrix::kNoGroup; }

bool SameLevel(double x, double y) { return std::fabs(x - y) < kCriterionTolerance; }

// The first row after the fixed ones that belongs to the plot; -1 when none.
int FirstRowOfPlot(const OoWorkMatrix& work, int plot) {
  // The row found stands for its plot, because all runs of a plot share the hard-to-change
  // settings. The plot index must not be negative: the cast would turn -1 into the largest 64-bit
  // value.
  for (int row = work.GetFixedRowCount(); row < work.GetRowCount(); ++row)
    if (work.GetGroupOfRow(row) == static_cast<std::uint64_t>(plot)) return row;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- split-plot point exchange

OoSPDExchanger::OoSPDExchanger(const OoCandidateWorkMatrix* candidates) : OoOptimalPointExchanger(candidates) {}

std::unique_ptr<OoOptimalExchanger> OoSPDExchanger::Clone() const { return std::make_unique<OoSPDExchanger>(*this); }

// Greedy construction: each round scores the candidates against the matrix that already holds the
// points of the earlier rounds, so one candidate can win several times.
double OoSPDExchanger::AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) {
  for (int added = 0; added < count; ++added) {
    if (IsCancelRequested() || m_candidates->GetCandidateCount() == 0) break;
    int best = -1;
    double bestValue = kInvalidCriterionValue;
    for (int j = 0; j < m_candidates->GetCandidateCount(); ++j) {
      const int plot = work.FindGroupFor(m_candidates->GetPoint(j), true, false).first;
      if (plot < 0) continue;
      const double v = criterion.AdditionValue(work, *m_candidates, j, plot);
      if (IsInvalid(v)) continue;
      // The margin settles ties by list order. With values 5, 5 + 1e-12 and 5.1, the second does
      // not displace the first, and the third does.
      if (v > bestValue + kCriterionTolerance) {
        best = j;
        bestValue = v;
      }
    }
    if (best < 0) break;
    work.AddRow(m_candidates->GetPoint(best), m_candidates->GetBlockOfCandidate(best), -1, false);
  }
  return criterion.Evaluate(work, false);
}

double OoSPDExchanger::Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  for (int passes = 0; !IsCancelRequested(); ++passes) {
    // Each pass makes at most one run move and one plot move. The plot search runs second, on the
    // matrix the run move left behind.
    const bool rowChanged = ExchangeRow(work, criterion);
    // Fixed rows hold their plots' settings: plots then never move.
    const bool plotChanged = work.GetFixedRowCount() == 0 && ExchangePlot(work, criterion);
    if (!rowChanged && !plotChanged) break;
    // Tested after the exchanges, with passes counting from 0, so the pass numbered 100 still does
    // its work before the loop ends.
    if (passes >= kMaxCountedPasses) break;
  }
  return criterion.Evaluate(work, false);
}

bool OoSPDExchanger::ExchangeRow(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  // Taking this once is enough: it rises only when a candidate is kept, and the method returns at
  // the end of that same row. Each new row therefore starts from the no-change value.
  double threshold = criterion.NoChangeValue();
  for (int i = work.GetFixedRowCount(); i < work.GetRowCount(); ++i) {
    if (IsCancelRequested()) break;
    if (!InPlot(work, i)) continue;
    int kept = -1;
    // Only candidates with the run's own plot setting are offered, so replacing the run cannot
    // break the setting its plot shares.
    for (const int j : m_candidates->CandidatesInGroupOf(work.GetPoint(i))) {
      const double e = criterion.ExchangeValue(work, *m_candidates, i, j, 0);
      if (!IsInvalid(e) && e > threshold + kCriterionTolerance) {
        kept = j;
        threshold = e;
      }
    }
    if (kept >= 0) {
      work.ReplaceRow(i, m_candidates->GetPoint(kept));
      return true;
    }
  }
  return false;
}

bool OoSPDExchanger::ExchangePlot(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  // Unlike in ExchangeRow, the threshold carries over from plot to plot, so what survives is the
  // single best move over all plots, not the first improving one.
  double threshold = criterion.NoChangeValue();
  int bestPlot = -1;
  int bestSetting = -1;
  for (int plot = 0; plot < work.GetGroupCount(); ++plot) {
    if (IsCancelRequested()) break;
    const int row = FirstRowOfPlot(work, plot);
    if (row < 0) continue;
    const int current = m_candidates->FindGroup(work.GetPoint(row), false, 0);
    for (int k = 0; k < m_candidates->GetGroupCount(); ++k) {
      if (k == current) continue;
      // With the last argument 1 the two indices are a plot and a candidate group; with 0, as in
      // ExchangeRow, they are a row and a candidate.
      const double e = criterion.ExchangeValue(work, *m_candidates, plot, k, 1);
      if (!IsInvalid(e) && e > threshold + kCriterionTolerance) {
        bestPlot = plot;
        bestSetting = k;
        threshold = e;
      }
    }
  }
  if (bestPlot < 0) return false;
  work.SetGroupValues(bestPlot, m_candidates->GetGroupValues(bestSetting));
  return true;
}

// ---------------------------------------------------------------- split-plot adjustment

AdjustmentSplitExchanger::AdjustmentSplitExchanger(OoDesign& design, double startStep, double stopStep)
    : OoAdjustmentExchanger(design, startStep, stopStep) {}

std::unique_ptr<OoOptimalExchanger> AdjustmentSplitExchanger::Clone() const {
  return std::make_unique<AdjustmentSplitExchanger>(*this);
}

std::vector<int> AdjustmentSplitExchanger::EasyGroups() const {
  std::vector<int> groups;
  for (int g = 0; g < m_selector.GetGroupCount(); ++g)
    if (m_selector.IsHardToChange(g) == kChangeClassEasy) groups.push_back(g);
  return groups;
}

std::vector<int> AdjustmentSplitExchanger::HardGroups() const {
  std::vector<int> groups;
  for (int g = 0; g < m_selector.GetGroupCount(); ++g)
    if (m_selector.IsHardToChange(g) == kChangeClassHard) groups.push_back(g);
  return groups;
}

// Builds each point one factor group at a time, then offers it to the matrix. It ends when count
// rows are in, when too many attempts fail, when no plot has room, or on a cancel.
double AdjustmentSplitExchanger::AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) {
  const std::vector<int> easy = EasyGroups();
  // A new plot takes its setting first: the hard groups last to first, then
  // the easy groups.
  std::vector<int> fresh = HardGroups();
  std::reverse(fresh.begin(), fresh.end());
  fresh.insert(fresh.end(), easy.begin(), easy.end());

  int added = 0;
  int failures = 0;
  while (added < count && failures < kMaxFailures) {
    int plot = -1;
    bool newPlot = false;
    OoIndex open;
    // An empty plot ends the scan at once, so the list of open plots is used only when no plot is
    // empty.
    for (int p = 0; p < work.GetGroupCount(); ++p) {
      if (work.IsGroupEmpty(p)) {
        plot = p;
        newPlot = true;
        break;
      }
      if (!work.IsGroupFull(p)) open.push_back(p);
    }
    if (plot < 0) {
      // Leaves without evaluating the criterion; rows added in earlier rounds stay in the matrix.
      if (open.empty()) return kLargestCriterionValue;
      plot = open[static_cast<std::size_t>(RandomUnsigned(open.size()))];
    }

    OoFloatArray point;
    if (!newPlot) {
      // Scans backwards for the plot's latest run, fixed rows included. Its point supplies the
      // hard-to-change settings, which stay as they are because only easy groups are varied for a
      // plot already in use.
      for (int row = work.GetRowCount() - 1; row >= 0; --row) {
        if (work.GetGroupOfRow(row) != static_cast<std::uint64_t>(plot)) continue;
        point = work.GetPoint(row);
        break;
      }
    }
    // The winner of each group becomes the point around which the next group's candidates are
    // built, so the order of groups matters. If no candidate of a group has a valid value, the
    // point passes on unchanged.
    for (const int g : newPlot ? fresh : easy) {
      const std::shared_ptr<OoCandidateWorkMatrix> candidates =
          point.empty() ? m_selector.CandidatesForRow(work, -1, g, kMissingValue)
                        : m_selector.CandidatesFor(point, g, kMissingValue);
      int best = -1;
      double bestValue = kInvalidCriterionValue;
      for (int j = 0; j < candidates->GetCandidateCount(); ++j) {
        // The point under construction is dropped here; only completed rows count in the returned
        // value.
        if (IsCancelRequested()) return EvaluateScaled(work, criterion, false, false);
        const double v = criterion.AdditionValue(work, *candidates, j, plot);
        if (IsInvalid(v)) continue;
        if (v > bestValue + kCriterionTolerance) {
          best = j;
          bestValue = v;
        }
      }
      if (best >= 0) point = candidates->GetPoint(best);
    }
    // Success is judged by the row count alone. A point that stayed empty also leaves the count
    // unchanged and so counts as a failure, which keeps the loop finite.
    const int before = work.GetRowCount();
    if (!point.empty()) work.AddRow(point, -1, -1, false);
    if (work.GetRowCount() == before) {
      ++failures;
    } else {
      ++added;
    }
  }
  return EvaluateScaled(work, criterion, false, false);
}

double AdjustmentSplitExchanger::Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  // Must be cleared before the passes, since PlotPass sets it when a plot moves. Plots go first so
  // that the runs are then adjusted to their plot's new setting.
  m_changed = false;
  PlotPass(work, criterion);
  RowPass(work, criterion);
  return criterion.Evaluate(work, false);
}

bool AdjustmentSplitExchanger::IsSettingFeasible(const OoWorkMatrix& work, int plot,
                                                 const OoFloatArray& setting) const {
  const std::vector<OoConstraint>& coupling = m_selector.GetCouplingConstraints();
  if (coupling.empty()) return true;
  const std::vector<int> hard = work.GetHardToChangeFactors();
  for (int row = work.GetFixedRowCount(); row < work.GetRowCount(); ++row) {
    if (work.GetGroupOfRow(row) != static_cast<std::uint64_t>(plot)) continue;
    // Works on a copy, so the matrix is untouched whatever the answer.
    OoFloatArray point = work.GetPoint(row);
    // Entry k of the setting belongs to factor hard[k]. With hard factors 2 and 5, the setting
    // (0.5, -1) puts 0.5 at coordinate 2 and -1 at coordinate 5; the easy coordinates keep the
    // run's values.
    for (std::size_t k = 0; k < hard.size() && k < setting.size(); ++k)
      point[static_cast<std::size_t>(hard[k])] = setting[k];
    for (const OoConstraint& c : coupling)
      if (!c.IsSatisfied(point, point.size())) return false;
  }
  return true;
}

void AdjustmentSplitExchanger::PlotPass(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  const std::vector<int> hard = HardGroups();
  for (int plot = 0; plot < work.GetGroupCount(); ++plot) {
    if (IsCancelRequested()) break;
    const int row = FirstRowOfPlot(work, plot);
    if (row < 0) continue;
    std::vector<int> order = hard;
    ShuffleIndices(order);
    for (const int g : order) {
      double threshold = criterion.NoChangeValue();
      // The candidates land in the whole-plot matrix, one group per setting.
      const std::shared_ptr<OoCandidateWorkMatrix> candidates = m_selector.CandidatesForRow(work, row, g, GroupStep(g));
      int kept = -1;
      for (int l = 0; l < candidates->GetGroupCount(); ++l) {
        // The candidates were generated from one run of the plot, but the setting will apply to
        // all of them. Another run with different easy settings may break a coupling constraint,
        // so each setting is tested against the whole plot before it is scored.
        if (!IsSettingFeasible(work, plot, candidates->GetGroupValues(l))) continue;
        const double e = criterion.ExchangeValue(work, *candidates, plot, l, 1);
        if (!IsInvalid(e) && e > threshold + kCriterionTolerance) {
          kept = l;
          threshold = e;
        }
      }
      if (kept >= 0) {
        work.SetGroupValues(plot, candidates->GetGroupValues(kept));
        m_changed = true;
        // A plot moves at most once per pass. The remaining groups wait, as their candidates would
        // have to start from the new setting.
        break;
      }
    }
  }
}

void AdjustmentSplitExchanger::RowPass(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  const std::vector<int> easy = EasyGroups();
  for (int b = work.GetFixedRowCount(); b < work.GetRowCount(); ++b) {
    if (IsCancelRequested()) break;
    // Runs outside any plot are left alone.
    if (InPlot(work, b)) AdjustRow(work, criterion, b, easy);
  }
}

// ---------------------------------------------------------------- split-plot CP-star

OoCPStarSplitExchanger::OoCPStarSplitExchanger(OoDesign& design, const OoRandomPointSampler& sampler)
    : m_selector(design, sampler, 0) {}

std::unique_ptr<OoOptimalExchanger> OoCPStarSplitExchanger::Clone() const {
  return std::make_unique<OoCPStarSplitExchanger>(*this);
}

double OoCPStarSplitExchanger::AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) {
  return AddPointsGroupByGroup(m_selector, work, count, criterion, true);
}

int OoCPStarSplitExchanger::GetRunStepCount(int n) const { return 2 * OoOptimalExchanger::GetRunStepCount(n); }

double OoCPStarSplitExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                                   const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  // The first loop's return value is dropped, and what it contributes is the matrix it leaves in
  // work. The weight goes back before the second loop, so the value returned is measured with the
  // caller's weight.
  if (!work->IsBalanceFirst()) {
    const double weight = work->GetBalanceWeight();
    work->SetBalanceWeight(1.0);
    OoOptimalExchanger::Run(work, criterion);
    work->SetBalanceWeight(weight);
  }
  return OoOptimalExchanger::Run(work, criterion);
}

double OoCPStarSplitExchanger::Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  std::vector<int> hard;
  std::vector<int> easy;
  for (int f = 0; f < work.GetFactorCount(); ++f) {
    // Only factors with levels (categoric and discrete numeric) are varied.
    if (work.GetFactorKind(f, false) != kFactorCategoric) continue;
    if (work.GetModelSpace().GetFactor(f).GetLevelCount() <= 0) continue;
    (work.GetModelSpace().GetFactor(f).changeClass == kChangeClassHard ? hard : easy).push_back(f);
  }
  LevelPass(work, criterion, hard, true);
  LevelPass(work, criterion, easy, false);
  return EvaluateScaled(work, criterion, false, false);
}

void OoCPStarSplitExchanger::LevelPass(OoWorkMatrix& work, OoOptimalityCriterion& criterion,
                                       const std::vector<int>& factors, bool plots) {
  const bool balanceFirst = work.IsBalanceFirst();
  // The loop goes run by run even when plots is set, so a plot comes up once for each of its runs
  // after the fixed ones.
  for (int c = work.GetFixedRowCount(); c < work.GetRowCount(); ++c) {
    if (IsCancelRequested()) break;
    for (const int f : factors) {
      const OoFactorInfo& factor = work.GetModelSpace().GetFactor(f);
      // The current level and both balance factors are read before anything is written;
      // ApplyLevelChange needs them to judge the change and to undo it.
      const double a = work.GetValue(f, c);
      const double e = work.GroupBalanceFactor(c);
      const double overall = work.GetBalanceTracker().GetBalanceFactor();
      double threshold = criterion.NoChangeValue();
      double chosen = kMissingValue;
      // The balance factors after the chosen change, for the apply step.
      double chosenPlot = e;
      double chosenOverall = overall;
      for (int l = 0; l < factor.GetLevelCount(); ++l) {
        // A level's setting: its index, or a discrete factor's coded value.
        const double level = factor.GetLevelValue(l);
        if (SameLevel(level, a)) continue;
        const double m = criterion.CoordinateChangeValue(work, level, c, f);
        if (IsInvalid(m)) continue;
        const double o = work.GroupBalanceIfChanged(level, c, f);
        const double t = work.GetBalanceTracker().BalanceFactorIfChanged(f, a, level);
        const bool improves = m > threshold + kCriterionTolerance;
        // Lower balance factors are better. In the plot pass, or without balance first, the
        // criterion alone decides. Otherwise plot balance leads: from 0.5, a level giving 0.3 is
        // accepted whatever its criterion value, one giving 0.7 is refused, and one giving 0.5
        // needs a better overall balance or a better criterion.
        const bool accept =
            plots || !balanceFirst ? improves : e > o || (o < e + kCriterionTolerance && (overall > t || improves));
        if (!accept) continue;
        chosen = level;
        threshold = m;
        chosenPlot = o;
        chosenOverall = t;
      }
      if (IsMissing(chosen)) continue;
      ApplyLevelChange(work, criterion, c, f, a, chosen, plots, e, overall, chosenPlot, chosenOverall);
      // At most one factor changes per row in a pass; later factors in the list are not tried for
      // this row.
      break;
    }
  }
}

void OoCPStarSplitExchanger::ApplyLevelChange(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, int factor,
                                              double a, double b, bool plots, double plotBalance, double overallBalance,
                                              double plotAfter, double overallAfter) {
  // A hard-to-change factor of a run that is in no plot is changed in that row alone.
  const bool wholePlot =
      work.GetModelSpace().GetFactor(factor).changeClass == kChangeClassHard && InPlot(work, row) && work.HasGroups();
  if (wholePlot) {
    work.SetGroupCoordinate(static_cast<int>(work.GetGroupOfRow(row)), factor, b);
  } else {
    work.SetCoordinate(row, factor, b);
  }
  // In the plot pass the runs of a plot move together, so no partner is sought to restore the
  // balance.
  if (plots) return;

  // One partner restores both counts when it shares the plot, so a worse
  // plot balance asks for that partner alone; two partners would move two
  // rows back for the one that changed.
  bool keep = true;
  // Take a plot at levels a, a, b, b: moving one run from a to b leaves one a and three b, and a
  // partner going from b to a brings back two of each. The overall balance is looked at only when
  // the plot's own did not get worse.
  if (plotAfter >= plotBalance + kCriterionTolerance) {
    keep = SwapLevels(work, criterion, row, factor, a, b, true);
  } else if (overallAfter >= overallBalance + kCriterionTolerance) {
    keep = SwapLevels(work, criterion, row, factor, a, b, false);
  }
  // Resetting one row undoes the change fully, because Iterate passes only factors that are not
  // hard to change when plots is false, so no whole plot was written above.
  if (!keep) work.SetCoordinate(row, factor, a);
}

// Expects row to hold b already: a partner's move is scored on top of that change, and row itself
// is skipped because it now matches b.
bool OoCPStarSplitExchanger::SwapLevels(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int row, int factor,
                                        double a, double b, bool samePlot) const {
  const double threshold = criterion.NoChangeValue();
  for (int q = work.GetFixedRowCount(); q < work.GetRowCount(); ++q) {
    if (q == row || !SameLevel(work.GetValue(factor, q), b)) continue;
    if (work.GetGroupOfRow(q) != work.GetGroupOfRow(row)) {
      if (samePlot) continue;
      // Moving it back to a must not worsen its own plot's balance.
      if (work.GroupBalanceFactor(q) - work.GroupBalanceIfChanged(a, q, factor) < -kCriterionTolerance) continue;
    }
    const double u = criterion.CoordinateChangeValue(work, a, q, factor);
    if (!IsInvalid(u) && u > threshold + kCriterionTolerance) {
      work.SetCoordinate(q, factor, a);
      return true;
    }
  }
  return false;
}
