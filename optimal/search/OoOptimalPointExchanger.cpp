#include "optimal/search/OoOptimalPointExchanger.h"

#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "numerics/ThreadRng.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// The most (row, candidate) pairs a pass of row exchanges values: the 56 runs
// of a quadratic over the 729 points of a 3^6 grid, not 76 runs over 1000.
constexpr std::int64_t kMaxExchangePairs = 50000;

// How far below no change (relative to the design's value) a previewed
// excursion must end to be left out: far beyond the rounding by which the
// preview and the excursion itself may differ.
constexpr double kPreviewMargin = 1e-9;

// What one candidate or row offers in a balance-aware search.
struct Offer {
  double value;
  double balance;
};

// The balance-first comparison: a strictly better balance with a useful value
// wins outright (and becomes the new base); at the same balance the value
// must beat the best. improves(value, best) says whether value beats best.
template <typename Improves>
bool WinsBalanceFirst(const Offer& offer, double& base, double best, Improves improves) {
  if (offer.balance < base - kCriterionTolerance && offer.value > kCriterionTolerance) {
    base = offer.balance;
    return true;
  }
  return IsNearlyEqual(offer.balance, base) && improves(offer.value, best);
}

}  // namespace

// ---------------------------------------------------------------- point exchange

OoOptimalPointExchanger::OoOptimalPointExchanger(const OoCandidateWorkMatrix* candidates) : m_candidates(candidates) {
  if (m_candidates) m_candidates->GetModelMatrix();
}

double OoOptimalPointExchanger::AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) {
  std::vector<double> values;
  for (int added = 0; added < count; ++added) {
    if (IsCancelRequested()) return kInvalidCriterionValue;
    if (m_candidates->GetCandidateCount() == 0) break;
    int best = -1;
    double bestValue = kInvalidCriterionValue;
    criterion.AdditionValues(work, *m_candidates, values);
    for (int j = 0; j < m_candidates->GetCandidateCount(); ++j) {
      const double g = values[static_cast<std::size_t>(j)];
      if (IsInvalid(g)) continue;
      if (g > bestValue + kCriterionTolerance) {
        best = j;
        bestValue = g;
      }
    }
    if (best < 0) break;
    work.AddRow(m_candidates->GetPoint(best), m_candidates->GetBlockOfCandidate(best), -1, false);
  }
  return EvaluateScaled(work, criterion, false, false);
}

// ---------------------------------------------------------------- DETMAX

OoDETMAXExchanger::OoDETMAXExchanger(const OoCandidateWorkMatrix* candidates)
    : OoOptimalPointExchanger(candidates), m_maxDepth(GetMathPrefs().GetInt(OoMathPrefs::kOptimalExchanges)) {
  SetRestarts(kPointRestarts);
  SetRestartShare(kPointRestartShare);
  SetFreshChains(true);
}

std::unique_ptr<OoOptimalExchanger> OoDETMAXExchanger::Clone() const {
  return std::make_unique<OoDETMAXExchanger>(*this);
}

int OoDETMAXExchanger::FindBestAddition(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  WorkBuffers& balance = work.GetBalanceTracker();
  const bool balanceFirst = work.IsBalanceFirst();
  double base = balance.GetBalanceFactor();
  int winner = -1;
  double best = 0.0;
  std::vector<double> values;
  criterion.AdditionValues(work, *m_candidates, values);
  const int count = m_candidates->GetCandidateCount();
  // A tracker that counts nothing answers 1 for every what-if.
  const bool counting = !balance.IsDisabled();
  for (int j = 0; j < count; ++j) {
    double g = values[static_cast<std::size_t>(j)];
    if (IsInvalid(g)) continue;
    const double b = counting ? balance.BalanceFactorIfAdded(m_candidates->GetPoint(j)) : 1.0;
    bool wins = false;
    if (balanceFirst) {
      wins = WinsBalanceFirst(Offer{g, b}, base, best,
                              [](double value, double top) { return value > top + kCriterionTolerance; });
    } else if (g > kCriterionTolerance) {
      g /= b;
      wins = g > best + kCriterionTolerance;
    }
    if (wins) {
      winner = j;
      best = g;
    }
  }
  return winner;
}

int OoDETMAXExchanger::FindBestDeletion(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  WorkBuffers& balance = work.GetBalanceTracker();
  const bool balanceFirst = work.IsBalanceFirst();
  double base = balance.GetBalanceFactor();
  int winner = -1;
  double best = kLargestCriterionValue;
  std::vector<double> values;
  criterion.RemovalValues(work, work.GetFixedRowCount(), values);
  const bool counting = !balance.IsDisabled();
  const int rows = work.GetRowCount();
  for (int i = work.GetFixedRowCount(); i < rows; ++i) {
    double l = values[static_cast<std::size_t>(i)];
    if (IsInvalid(l)) continue;
    const double b = counting ? balance.BalanceFactorIfRemoved(work.GetPoint(i)) : 1.0;
    bool wins = false;
    if (balanceFirst) {
      wins = WinsBalanceFirst(Offer{l, b}, base, best,
                              [](double value, double top) { return value < top - kCriterionTolerance; });
    } else {
      l *= b;
      wins = l < best - kCriterionTolerance;
    }
    if (wins) {
      winner = i;
      best = l;
    }
  }
  return winner;
}

void OoDETMAXExchanger::Excursion(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int depth) {
  m_addedRows.clear();
  m_removedPoints.clear();
  for (int k = 0; k < depth; ++k) {
    const int j = FindBestAddition(work, criterion);
    if (j < 0) break;
    const int before = work.GetRowCount();
    work.AddRow(m_candidates->GetPoint(j), -1, -1, false);
    if (work.GetRowCount() == before) break;  // no whole plot took the point
    m_addedRows.push_back(work.GetRowCount() - 1);
  }

  const int added = static_cast<int>(m_addedRows.size());
  for (int deleted = 0; deleted < added; ++deleted) {
    const int i = FindBestDeletion(work, criterion);
    if (i < 0) {
      // The rows still in excess are the last ones, all added here; only
      // those leave the added-row list, so that an undo restores the design.
      for (int r = 0; r < added - deleted; ++r) {
        const std::int64_t last = work.GetRowCount() - 1;
        std::erase(m_addedRows, last);
        work.RemoveRow(static_cast<int>(last));
      }
      return;
    }
    const auto found = std::find(m_addedRows.begin(), m_addedRows.end(), static_cast<std::int64_t>(i));
    if (found != m_addedRows.end()) {
      m_addedRows.erase(found);
    } else {
      m_removedPoints.push_back(work.GetPoint(i));
    }
    for (std::int64_t& row : m_addedRows)
      if (row > i) --row;
    work.RemoveRow(i);
  }
}

bool OoDETMAXExchanger::ExchangeRows(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const {
  // Without level balancing and whole plots only: the exchange values know
  // neither.
  if (!work.GetBalanceTracker().IsDisabled() || work.HasGroups()) return false;
  // A pass values every (row, candidate) pair; beyond this many pairs it
  // would cost many excursions' worth of time in every trial.
  const std::int64_t pairs =
      static_cast<std::int64_t>(work.GetRowCount() - work.GetFixedRowCount()) * m_candidates->GetCandidateCount();
  if (pairs > kMaxExchangePairs) return false;
  bool changed = false;
  const double threshold = criterion.NoChangeValue();
  // What the criterion keeps of each candidate holds until a replacement.
  std::vector<double> additions;
  std::vector<double> exchanges;
  const int count = m_candidates->GetCandidateCount();
  std::vector<int> blocks(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) blocks[static_cast<std::size_t>(j)] = m_candidates->GetBlockOfCandidate(j);
  for (int i = work.GetFixedRowCount(); i < work.GetRowCount(); ++i) {
    if (IsCancelRequested()) break;
    const int block = work.GetBlockOfRow(i);
    double best = threshold;
    const int chosen =
        criterion.BestExchange(work, *m_candidates, i, blocks.data(), block, threshold, additions, exchanges, best);
    if (chosen >= 0) {
      work.ReplaceRow(i, m_candidates->GetPoint(chosen));
      changed = true;
      additions.clear();
    }
  }
  return changed;
}

bool OoDETMAXExchanger::Perturb(OoWorkMatrix& work, int rows) {
  const int fixed = work.GetFixedRowCount();
  const int free = work.GetRowCount() - fixed;
  const int count = m_candidates ? m_candidates->GetCandidateCount() : 0;
  if (free <= 0 || count == 0) return false;
  bool changed = false;
  for (int r = 0; r < rows; ++r) {
    const int row = fixed + RandomIndex(free);
    const int block = work.GetBlockOfRow(row);
    const int j = RandomIndex(count);
    if (m_candidates->GetBlockOfCandidate(j) != block) continue;
    work.ReplaceRow(row, m_candidates->GetPoint(j));
    changed = true;
  }
  return changed;
}

void OoDETMAXExchanger::UndoExcursion(OoWorkMatrix& work) {
  std::sort(m_addedRows.begin(), m_addedRows.end(), std::greater<>());
  for (const std::int64_t row : m_addedRows)
    if (row < work.GetRowCount()) work.RemoveRow(static_cast<int>(row));
  for (const OoFloatArray& point : m_removedPoints) work.AddRow(point, -1, -1, false);
}

double OoDETMAXExchanger::Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) {
  double previous = EvaluateScaled(work, criterion, false, false);
  double value = previous;
  if (!m_singleChain) {
    // At most one gaining excursion per free row in a pass; Run repeats the
    // passes while they gain.
    int gainsLeft = std::max(work.GetRowCount() - work.GetFixedRowCount(), 1);
    int depth = 1;
    // Without level balancing and whole plots, the D criterion tells
    // beforehand an excursion that would lose or take back just what it
    // added: it is not run, which leaves the design as running (and undoing)
    // it would, the row order aside.
    // (The preview adds the candidates' own model rows, the excursion adds
    // their points in the default block: they agree only without blocks.)
    auto* const preview = work.GetBalanceTracker().IsDisabled() && !work.HasGroups() && m_candidates != nullptr &&
                                  work.GetRowStore().GetBlockCount() <= 1 &&
                                  m_candidates->GetRowStore().GetBlockCount() <= 1
                              ? dynamic_cast<OoDOptimality*>(&criterion)
                              : nullptr;
    while (depth <= m_maxDepth) {
      if (IsCancelRequested()) break;
      double change = 0.0;
      bool returns = false;
      if (preview != nullptr && preview->PreviewExcursion(work, *m_candidates, depth, change, returns) &&
          (returns || change < -kPreviewMargin * std::max(1.0, std::fabs(previous)))) {
        value = previous;
      } else {
        Excursion(work, criterion, depth);
        value = EvaluateScaled(work, criterion, false, false);
      }
      if ((value - previous) / std::fabs(previous) > kRelativeGainToContinue) {
        previous = value;
        if (--gainsLeft == 0) break;
        depth = 1;
        continue;
      }
      if (value - previous < -kCriterionTolerance) {
        UndoExcursion(work);
        value = EvaluateScaled(work, criterion, false, false);
      }
      previous = value;
      ++depth;
      if (depth > m_maxDepth && ExchangeRows(work, criterion)) {
        value = EvaluateScaled(work, criterion, false, false);
        if ((value - previous) / std::fabs(previous) > kRelativeGainToContinue) {
          previous = value;
          if (--gainsLeft == 0) break;
          depth = 1;
        }
      }
    }
    return value;
  }
  for (int depth = 1; depth <= m_maxDepth; ++depth) {
    Excursion(work, criterion, depth);
    value = EvaluateScaled(work, criterion, false, false);
    if (!((value - previous) / std::fabs(previous) > kRelativeGainToContinue)) break;
    previous = value;
  }
  if (value - previous < -kCriterionTolerance) {
    UndoExcursion(work);
    return EvaluateScaled(work, criterion, false, false);
  }
  return value;
}

// ---------------------------------------------------------------- leverage

OoLeverageExchanger::OoLeverageExchanger(int blockFilter) : OoDETMAXExchanger(nullptr), m_blockFilter(blockFilter) {}

std::unique_ptr<OoOptimalExchanger> OoLeverageExchanger::Clone() const {
  return std::make_unique<OoLeverageExchanger>(*this);
}

double OoLeverageExchanger::AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) {
  OoCandidateWorkMatrix own(work);
  if (m_blockFilter >= 0) {
    for (int j = 0; j < own.GetCandidateCount();) {
      if (own.GetBlockOfCandidate(j) != m_blockFilter) {
        own.RemoveCandidate(j);
      } else {
        ++j;
      }
    }
  }
  m_candidates = &own;
  struct Release {
    const OoCandidateWorkMatrix*& candidates;
    ~Release() { candidates = nullptr; }
  } release{m_candidates};
  return OoOptimalPointExchanger::AddPoints(work, count, criterion);
}
