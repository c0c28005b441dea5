#pragma once
// The exhaustive search of the automatic model selection: for every model
// size, the set of terms with the highest R-squared among the models of that
// size that respect hierarchy.
//
// BestSubsetRun ranks the factors by importance (the R-squared left when a
// factor's main effect goes together with every term containing it) and
// returns the model with the terms of the most important factors first; the
// caller rebuilds its regression data from it, so that BestSubsetSearch meets
// the most influential terms first and prunes early. BestSubsetSearch then
// runs one branch-and-bound OoSubsetSearch per size, from the smallest size
// the forced terms allow up to every candidate, and returns per size the
// terms its best model leaves out.
//
// Every fit is an edit of one OoHouseTermDecomposition: whole terms' columns
// are dropped and put back, so each step refactors only from the first
// changed position. A search runs on one thread; its progress object is the
// cancellation point.
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/selection/OoStepwiseResults.h"
#include "analysis/regression/OoXRegressData.h"
#include "analysis/selection/StepwiseTermSelector.h"
#include "numerics/OoSumSquares.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class OoTaskProgress;
class OoUserModel;

// What the selection driver and the search share.
struct BestSubsetContext {
  // The data whose terms are searched.
  std::shared_ptr<OoXRegressData> regressionData;
  // On return from BestSubsetSearch: one past the last size searched to the
  // end, plus the aliased terms left out (N + 1 + A after a complete search).
  std::int64_t modelSize = 0;
  // The largest adjusted R-squared of all sizes searched.
  double bestAdjustedR2 = 0.0;
  // Advance steps taken by the searches of the sizes (a measure of the work done).
  std::int64_t advanceCount = 0;
};

// The best models by size: keyed by (adjusted R-squared, size), each holding
// the terms its model leaves out; a size whose best model leaves nothing out
// has no entry.
using BestSubsetModels = std::map<OoStepwiseResults::ModelKey, OoStepwiseResults::TermSet>;

// The terms of the context's data that are model terms (intercept counted),
// sorted as if the factors were numbered by importance. model is cleared
// first and returned. Only total.ss is read.
OoUserModel& BestSubsetRun(BestSubsetContext& context, OoUserModel& model, const OoSumSquares& total);

// The best model of every size from 1 + the forced terms up to every
// candidate; terms with an aliased column are never candidates (their
// `included` flag is cleared, every other term's set). Logs the search of
// each size and its best adjusted R-squared; progress "Selecting Terms", one
// step per size. A cancel inside a size discards that size.
BestSubsetModels BestSubsetSearch(BestSubsetContext& context, const OoSumSquares& total, const OoSumSquares& blocks,
                                  bool hierarchy, const std::shared_ptr<OoTaskProgress>& progress,
                                  const SelectionLogCallback& log);

// The branch-and-bound search of one model size over the sets of excluded
// candidates, taken in increasing position order, one step per Advance.
class OoSubsetSearch {
 public:
  // modelSize: the number of candidates the complete models keep (forced ones
  // included); initialBest: a lower bound of the best R-squared (the previous
  // size's best). total and blocks: the sums of squares R-squared is taken over.
  OoSubsetSearch(const std::shared_ptr<OoXRegressData>& regressionData, OoRegressionTermList candidates,
                 std::int64_t modelSize, double initialBest, const OoSumSquares& total, const OoSumSquares& blocks,
                 bool hierarchy, std::shared_ptr<OoTaskProgress> progress);
  ~OoSubsetSearch();

  // One step; true while more remain. A cancel of the progress object throws
  // CancelException.
  bool Advance();
  // The terms the best complete model leaves out, last excluded first.
  OoRegressionTermList GetBestDropped() const;
  // R-squared of the best complete model (the initial best until one is found).
  double GetBest() const { return m_best; }
  bool HasIntercept() const { return m_hasIntercept; }
  bool HasLinearMixture() const { return m_hasLinearMixture; }
  // Steps taken so far.
  std::int64_t GetStepCount() const { return m_steps; }

 private:
  // Excludes the next candidate that is not forced after the last excluded
  // one (the first when none is); false when there is none.
  bool DropNext();
  void DropLast();
  void RestoreLast();
  // The next position after p whose candidate is not forced; -1 when none.
  std::int64_t NextDroppable(std::int64_t p) const;
  double ComputeRSquared();
  bool IsHierarchical() const;
  bool PopContainedLast();
  bool IsMainEffectAt(std::int64_t p) const;

  std::deque<std::int64_t> m_dropped;
  std::deque<std::int64_t> m_bestDropped;
  std::int64_t m_lastDroppable = -1;
  OoSumSquares m_total;
  OoSumSquares m_blocks;
  double m_best;
  int m_state = 0;
  std::int64_t m_modelSize;
  bool m_hierarchy;
  bool m_hasIntercept = false;
  bool m_hasLinearMixture = false;
  std::unique_ptr<OoHouseTermDecomposition> m_decomposition;
  OoRegressionTermList m_candidates;
  std::shared_ptr<OoTaskProgress> m_progress;
  std::int64_t m_steps = 0;
};
