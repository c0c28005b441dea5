/*
 * Ranks main effects by the R-squared left without them, then walks sets of excluded terms to find
 * the best model of each size. Both parts drop columns from a decomposition and read the response
 * residual that remains. The size loop hands every search the previous size's best R-squared as
 * its pruning bound and steps it with Advance until that returns false. Inside a search, m_dropped
 * lists the excluded positions in increasing order and the decomposition must match it, so a
 * change to the list goes together with a column drop or restore.
 */
#include "analysis/selection/BestSubsetSearch.h"

#include "foundation/runtime/CancelException.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/functions/OoUserModel.h"
#include "numerics/FitStatistics.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

// Relative tolerance of two R-squared values taken as equal, so that rounding
// does not decide between factors of equal importance: sqrt(3e-12).
constexpr double kTieTolerance = 1.7320508075688774e-06;

// The first entry of the term sums of squares is read as the response residual; an empty result
// yields a default OoSumSquares.
OoSumSquares ResponseResidual(OoHouseTermDecomposition& decomposition) {
  const std::vector<OoSumSquares> pairs = decomposition.ComputeTermSS();
  return pairs.empty() ? OoSumSquares() : pairs.front();
}

// Drops the term and every term of the list that contains it.
void DropWithContainingTerms(OoHouseTermDecomposition& decomposition, const OoRegressionTermList& terms,
                             const std::shared_ptr<OoRegressionTerm>& term) {
  decomposition.DropTermColumns(term, false);
  for (const std::shared_ptr<OoRegressionTerm>& other : terms)
    if (term->GetTerm().IsParentOf(other->GetTerm())) decomposition.DropTermColumns(other, false);
}

// The main effects ranked by importance: each round takes out the one whose
// loss, with every term containing it, leaves the least R-squared, the first
// of values equal within the tie tolerance; the ranked ones stay out for the
// next rounds. Main effects
// whose loss cannot be measured (a total of 0) follow in list order.
std::vector<std::shared_ptr<OoRegressionTerm>> RankMainEffects(const OoXRegressData& data, double totalSS) {
  std::vector<std::shared_ptr<OoRegressionTerm>> mains;
  for (const std::shared_ptr<OoRegressionTerm>& term : data.terms)
    if (term->GetTerm().IsMainEffect()) mains.push_back(term);
  OoHouseTermDecomposition decomposition(data.X, data.response);
  std::vector<std::shared_ptr<OoRegressionTerm>> ranked;
  while (!mains.empty()) {
    // An index one past the end means no winner yet. A NaN share, as from 0 / 0, fails the
    // comparison below, so a round with only such shares keeps this value and ends the ranking.
    std::size_t winner = mains.size();
    double smallest = kMissingValue;
    for (std::size_t i = 0; i < mains.size(); ++i) {
      // Save and restore bracket the trial, so every main effect is measured against the same
      // columns. Without the restore, later candidates would also be charged with earlier drops.
      decomposition.SaveColumnMap();
      DropWithContainingTerms(decomposition, data.terms, mains[i]);
      const double left = 1.0 - ResponseResidual(decomposition).ss / totalSS;
      decomposition.RestoreColumns();
      // Both conditions must hold to replace the leader: shares 0.40, 0.25, 0.25 pick index 1,
      // because the third is not lower by more than the tolerance.
      if (left < smallest && !IsNearlyEqual(left, smallest, kTieTolerance)) {
        smallest = left;
        winner = i;
      }
    }
    if (winner == mains.size()) {
      ranked.insert(ranked.end(), mains.begin(), mains.end());
      break;
    }
    ranked.push_back(mains[winner]);
    // This drop has no restore, which keeps the winner and its containing terms out in later
    // rounds.
    DropWithContainingTerms(decomposition, data.terms, mains[winner]);
    mains.erase(mains.begin() + static_cast<std::ptrdiff_t>(winner));
  }
  return ranked;
}

// The bound check treats a column position beyond the flags as not aliased instead of reading past
// the vector.
bool HasAliasedColumn(const OoRegressionTerm& term, const std::vector<bool>& aliased) {
  for (int i = 0; i < term.GetColumnCount(true); ++i) {
    const std::uint64_t s = term.GetFirstColumn(i);
    if (s < aliased.size() && aliased[s]) return true;
  }
  return false;
}

// Takes the terms with a column the factorization of the full X finds aliased
// out of the candidates (their included flag cleared); returns how many.
std::int64_t RemoveAliasedCandidates(const OoXRegressData& data, OoRegressionTermList& candidates) {
  OoHouseTermDecomposition decomposition(data.X, data.response);
  // The aliased flags are read from the factorization's work data, so factoring has to come first.
  decomposition.Factor();
  const std::vector<bool>& aliased = decomposition.GetWork().Aliased();
  std::int64_t removed = 0;
  // Only the caller's candidate list shrinks; data.terms keeps its entries. The term objects are
  // shared, however, so the cleared flag is visible through both.
  std::erase_if(candidates, [&](const std::shared_ptr<OoRegressionTerm>& term) {
    if (!HasAliasedColumn(*term, aliased)) return false;
    term->included = false;
    ++removed;
    return true;
  });
  return removed;
}

}  // namespace

// ---------------------------------------------------------------- BestSubsetRun

OoUserModel& BestSubsetRun(BestSubsetContext& context, OoUserModel& model, const OoSumSquares& total) {
  const OoXRegressData& data = *context.regressionData;
  model.Clear();
  for (const std::shared_ptr<OoRegressionTerm>& term : data.terms)
    if (term->IsModelTerm(true)) model.AddTerm(term->GetTerm(), false);

  OoIndex order;
  for (const std::shared_ptr<OoRegressionTerm>& term : RankMainEffects(data, total.ss))
    order.push_back(term->GetTerm().GetLastFactor());
  const int largest = order.MaxValue();
  // With distinct factor numbers counted from 0, a largest number at or above the count reveals a
  // gap. Main effects ranked {3, 0} give 3 >= 2, so the factors without a ranked main effect are
  // appended after the ranked ones.
  if (largest >= static_cast<int>(order.size())) {
    const OoIndex rest = order.Complement(largest);
    order.insert(order.end(), rest.begin(), rest.end());
  }
  model.SortByFactorOrder(order);
  return model;
}

// ---------------------------------------------------------------- BestSubsetSearch

BestSubsetModels BestSubsetSearch(BestSubsetContext& context, const OoSumSquares& total, const OoSumSquares& blocks,
                                  bool hierarchy, const std::shared_ptr<OoTaskProgress>& progress,
                                  const SelectionLogCallback& log) {
  const std::shared_ptr<OoXRegressData>& data = context.regressionData;
  // A copy of the list, so that removing aliased terms leaves the context's data intact.
  OoRegressionTermList candidates = data->terms;
  context.bestAdjustedR2 = 0.0;
  std::int64_t forcedCount = 0;
  for (const std::shared_ptr<OoRegressionTerm>& term : candidates) {
    term->included = true;
    if (term->forced) ++forcedCount;
  }
  const std::int64_t aliasedCount = RemoveAliasedCandidates(*data, candidates);
  const auto n = static_cast<std::int64_t>(candidates.size());
  if (progress != nullptr) {
    progress->SetText("Selecting Terms");
    progress->EnableCancel(true);
    progress->SetRange(1.0, static_cast<double>(n));
  }

  BestSubsetModels models;
  double previousBest = 0.0;
  // A reference into the context: the loop counter itself is what the caller reads afterwards.
  std::int64_t& size = context.modelSize;
  for (size = 1 + forcedCount; size <= n; ++size) {
    log((boost::format("Searching for best %1% term model out of %2% potential terms. Stopping the search will result "
                       "in the best model of size %3% or lower.") %
         size % n % (size - 1))
            .str(),
        false, false);
    OoSubsetSearch search(data, candidates, size, previousBest, total, blocks, hierarchy, progress);
    try {
      while (search.Advance()) {
      }
    } catch (const CancelException&) {
      // Steps of a cancelled search still count as work done, though its model is discarded.
      context.advanceCount += search.GetStepCount();
      --size;
      break;
    }
    context.advanceCount += search.GetStepCount();
    previousBest = search.GetBest();
    // The intercept, or the linear mixture in its place, takes no model degree of freedom. Size 4
    // with an intercept keeps 3, so 15 total degrees of freedom give b = 12; when b is not
    // positive the adjusted value is set to 0.
    std::int64_t kept = size;
    if ((search.HasIntercept() || search.HasLinearMixture()) && kept > 0) --kept;
    const int a = total.df - blocks.df;
    const auto b = static_cast<int>(total.df - kept);
    const double adjusted = b > 0 ? RatioAdjustedRSquared(previousBest, a, b) : 0.0;
    log((boost::format("Best Adjusted R2 for model size %1%: %2%") % size % adjusted).str(), true, false);
    const OoRegressionTermList dropped = search.GetBestDropped();
    if (!dropped.empty()) {
      // The map sorts by adjusted R-squared first and size second, so at exactly equal values the
      // larger model comes later.
      OoStepwiseResults::TermSet& left = models[{adjusted, size}];
      for (const std::shared_ptr<OoRegressionTerm>& term : dropped) left.insert(term->GetTerm());
    }
    if (adjusted > context.bestAdjustedR2) context.bestAdjustedR2 = adjusted;
    if (progress != nullptr && !progress->Step()) break;
  }
  size += aliasedCount;
  return models;
}

// ---------------------------------------------------------------- OoSubsetSearch

OoSubsetSearch::OoSubsetSearch(const std::shared_ptr<OoXRegressData>& regressionData, OoRegressionTermList candidates,
                               std::int64_t modelSize, double initialBest, const OoSumSquares& total,
                               const OoSumSquares& blocks, bool hierarchy, std::shared_ptr<OoTaskProgress> progress)
    : m_total(total),
      m_blocks(blocks),
      m_best(initialBest),
      m_modelSize(modelSize),
      m_hierarchy(hierarchy),
      m_decomposition(std::make_unique<OoHouseTermDecomposition>(regressionData->X, regressionData->response)),
      m_candidates(std::move(candidates)),
      m_progress(std::move(progress)) {
  // m_lastDroppable ends as the highest position that is not forced and stays -1 when all
  // candidates are forced, which leaves the walk nothing to exclude.
  for (std::size_t p = 0; p < m_candidates.size(); ++p) {
    const OoRegressionTerm& term = *m_candidates[p];
    if (term.GetTerm().IsIntercept() && (term.included || term.forced)) m_hasIntercept = true;
    if (term.linearMixture) m_hasLinearMixture = true;
    if (!term.forced) m_lastDroppable = static_cast<std::int64_t>(p);
  }
}

OoSubsetSearch::~OoSubsetSearch() = default;

std::int64_t OoSubsetSearch::NextDroppable(std::int64_t p) const {
  for (std::int64_t q = p + 1; q <= m_lastDroppable; ++q)
    if (!m_candidates[static_cast<std::size_t>(q)]->forced) return q;
  return -1;
}

bool OoSubsetSearch::DropNext() {
  // Searching only beyond the last exclusion keeps positions increasing, so {0, 2} is reached but
  // not again as {2, 0}.
  const std::int64_t next = NextDroppable(m_dropped.empty() ? -1 : m_dropped.back());
  if (next < 0) return false;
  m_dropped.push_back(next);
  DropLast();
  return true;
}

void OoSubsetSearch::DropLast() {
  m_decomposition->DropTermColumns(m_candidates[static_cast<std::size_t>(m_dropped.back())], false);
}

// Reads the position from the back of the list, so it must run before that entry is popped or
// overwritten.
void OoSubsetSearch::RestoreLast() {
  m_decomposition->AddTermColumns(m_candidates[static_cast<std::size_t>(m_dropped.back())]);
}

double OoSubsetSearch::ComputeRSquared() {
  const OoSumSquares residual = ResponseResidual(*m_decomposition);
  // The model's share is what remains after blocks and residual: a total of 100, blocks of 10 and
  // a residual of 18 leave 72.
  OoSumSquares model(m_total);
  model.Subtract(m_blocks);
  model.Subtract(residual);
  return RSquaredFromSS(residual, model);
}

bool OoSubsetSearch::IsMainEffectAt(std::int64_t p) const {
  return m_candidates[static_cast<std::size_t>(p)]->GetTerm().IsMainEffect();
}

bool OoSubsetSearch::IsHierarchical() const {
  if (!m_hierarchy) return true;
  // Terms kept after the last excluded one must not contain an excluded term;
  // the walk of the enumeration never leaves a kept child before it.
  const std::int64_t back = m_dropped.empty() ? -1 : m_dropped.back();
  // With candidates A, B, AB and only B excluded, the loop finds AB kept at position 2 and rejects
  // the set because B is its parent.
  for (std::int64_t p = m_lastDroppable; p > back; --p) {
    const OoModelTerm& kept = m_candidates[static_cast<std::size_t>(p)]->GetTerm();
    for (auto e = m_dropped.rbegin(); e != m_dropped.rend(); ++e)
      if (m_candidates[static_cast<std::size_t>(*e)]->GetTerm().IsParentOf(kept)) return false;
  }
  return true;
}

// Returns false after putting back a last exclusion that an earlier excluded term is a parent of,
// and true when there is nothing to undo. While the parent is out, keeping the contained term
// would break hierarchy, so alternatives to its exclusion need no visit.
bool OoSubsetSearch::PopContainedLast() {
  if (!m_hierarchy || m_dropped.empty()) return true;
  const OoModelTerm& last = m_candidates[static_cast<std::size_t>(m_dropped.back())]->GetTerm();
  // The decrement in the condition starts the scan at the entry before the last, so the term is
  // not compared with itself.
  for (std::size_t i = m_dropped.size() - 1; i-- > 0;) {
    if (!m_candidates[static_cast<std::size_t>(m_dropped[i])]->GetTerm().IsParentOf(last)) continue;
    RestoreLast();
    m_dropped.pop_back();
    return false;
  }
  return true;
}

bool OoSubsetSearch::Advance() {
  // Checked before the step is counted or any column changes, so a cancel leaves the search state
  // as it was.
  if (m_progress != nullptr && !m_progress->Refresh())
    throw CancelException("Cancelled during build. You will have to restart the build process again.");
  ++m_steps;
  const auto n = static_cast<std::int64_t>(m_candidates.size());
  const auto excluded = static_cast<std::int64_t>(m_dropped.size());
  switch (m_state) {
    case 0:
      // Every candidate is kept, so one fit settles the size and the list of excluded terms stays
      // empty.
      if (n == m_modelSize) {
        m_best = ComputeRSquared();
        m_state = 10;
        return false;
      }
      [[fallthrough]];
    case 1:
      // With forced candidates at the end no further exclusion may exist.
      m_state = DropNext() ? 2 : 5;
      break;
    // Positions 0 to back hold back + 1 candidates. For size 2 with only position 3 excluded, 4 >
    // 2 + 1: three are already kept, and later exclusions cannot lower that.
    case 2:
    case 8:
      // The candidates up to the last excluded one already keep more than K terms.
      m_state = m_dropped.back() + 1 > m_modelSize + excluded ? 5 : 3;
      break;
    case 3:
      // R-squared only falls as more terms go: a branch below the best is pruned (ties explored).
      m_state = m_best > ComputeRSquared() ? 5 : 4;
      break;
    case 4:
      // Still too many terms: go back to state 1 and exclude one more.
      if (n - excluded > m_modelSize) {
        m_state = 1;
      } else if (IsHierarchical()) {
        // Pruning requires a strictly lower value, so a model that ties the best gets here and
        // replaces it.
        m_best = ComputeRSquared();
        m_bestDropped = m_dropped;
        m_state = 6;
      } else {
        m_state = 5;
      }
      break;
    case 5:
    case 6:
      // Each false result has removed one entry, so the loop ends. From {A, AB} it puts AB back
      // and stops at the main effect A, which state 7 then moves to the next position.
      while (!m_dropped.empty() && !IsMainEffectAt(m_dropped.back()) && !PopContainedLast()) {
      }
      m_state = 7;
      break;
    case 7:
      if (m_dropped.empty()) {
        m_state = 10;
      } else if (m_dropped.back() == m_lastDroppable) {
        RestoreLast();
        m_dropped.pop_back();
        m_state = 9;
      } else {
        RestoreLast();
        // Cannot be -1 here: the entry lies before m_lastDroppable, which is itself not forced.
        m_dropped.back() = NextDroppable(m_dropped.back());
        DropLast();
        m_state = 8;
      }
      break;
    case 9:
      m_state = m_dropped.empty() ? 10 : 6;
      break;
    default:
      return false;
  }
  return true;
}

OoRegressionTermList OoSubsetSearch::GetBestDropped() const {
  OoRegressionTermList terms;
  // The stored positions index m_candidates, which the search leaves unchanged after construction.
  for (auto p = m_bestDropped.rbegin(); p != m_bestDropped.rend(); ++p)
    terms.push_back(m_candidates[static_cast<std::size_t>(*p)]);
  return terms;
}
