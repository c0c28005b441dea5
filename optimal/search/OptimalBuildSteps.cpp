/*
 * Adds forced center points and leverage replicates to the build's work matrix, and can re-choose
 * rows for a better balance of the categoric levels. The count of fixed rows is the state the
 * adding steps share: rows past it are the new ones, which get their type and are then fixed, so
 * the next step starts from a clear boundary. Balancing works on a copy and touches the real
 * matrix only once the result is accepted.
 */
#include "optimal/search/OptimalBuildSteps.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/MakeOptimalityCriterion.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoWorkMatrix.h"
#include "design/points/PointTypeMaps.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCenterPointType = 7;
constexpr int kYesNoButtons = 2;

// Rows from the fixed ones on get the type; then every row is fixed.
void MarkNewRows(OoWorkMatrix& work, int type) {
  // The types must be set before the rows are fixed, since the fixed count marks where the new
  // rows begin.
  for (int row = work.GetFixedRowCount(); row < work.GetRowCount(); ++row) work.SetBuildPointType(row, type);
  work.FixAllRows();
}

// The level indexes of the crossed factors in each row of the work matrix
// (-1 where a row's value is no level of the factor).
std::vector<std::vector<int>> RowCombinations(const OoWorkMatrix& work, const std::vector<int>& crossed,
                                              const OoZRArray<int>& radices) {
  std::vector<std::vector<int>> out;
  for (int row = 0; row < work.GetRowCount(); ++row) {
    const OoFloatArray& point = work.GetPoint(row);
    std::vector<int> levels(crossed.size(), -1);
    for (std::size_t k = 0; k < crossed.size(); ++k) {
      const auto at = static_cast<std::size_t>(crossed[k]);
      if (at >= point.size()) continue;
      // A stored value counts as a level only within 1e-9 of a whole number in range: 1.5 rounds
      // to 2 but is 0.5 away, so it stays -1. A point too short to hold the factor also leaves -1.
      const double level = std::round(point[at]);
      if (level >= 0.0 && level < radices[k] && std::fabs(point[at] - level) < 1e-9)
        levels[k] = static_cast<int>(level);
    }
    out.push_back(std::move(levels));
  }
  return out;
}

}  // namespace

void AddCenterPoints(OoWorkMatrix& work, AlgCandidateData& set) {
  const int perCombination = set.GetCounts()->centerPoints;
  if (perCombination <= 0) return;
  const std::vector<OoFactorInfo>& factors = set.GetFactors();

  // The categoric factors are crossed, the first one fastest; past the walk
  // limit the combinations of the rows already in (an augmented design's
  // runs) come first, then a seeded sample.
  std::vector<int> crossed;
  OoZRArray<int> radices;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (!factors[i].IsCategoric()) continue;
    crossed.push_back(static_cast<int>(i));
    radices.push_back(factors[i].GetLevelCount());
  }
  const OoCombinationIterator walk(radices);
  // A product of level counts that does not fit is treated as several combinations without asking
  // for the count. With at most one combination the list holds a single empty entry, so the loop
  // below still runs once, at the plain centroid.
  const bool several = !crossed.empty() && (!walk.CountFits() || walk.Count() > 1);
  const std::vector<std::vector<int>> combinations =
      several ? BoundedCombinations(radices, RowCombinations(work, crossed, radices))
              : std::vector<std::vector<int>>(1);

  OoFloatArray point = set.GetCentroid();
  OoPointTypeMap types;
  for (const OoFactorInfo& f : factors)
    if (!f.IsCategoric()) types[f.kind] = kCenterPointType;

  for (const std::vector<int>& combination : combinations) {
    if (several)
      for (std::size_t k = 0; k < crossed.size(); ++k) point[static_cast<std::size_t>(crossed[k])] = combination[k];
    // With 2 center points and categoric factors of 2 and 3 levels, 6 combinations give 12 rows
    // but only 6 candidate points.
    for (int c = 0; c < perCombination; ++c) work.AddRow(point, -1, -1);
    set.AddCandidatePoint(point, types);
  }
  MarkNewRows(work, kBuildPointCenter);
}

void AddLeverageReplicates(OoDesign& design, OoWorkMatrix& work, AlgCandidateData& set, int block,
                           OoTaskProgress* progress) {
  const OoCandidateCounts& counts = *set.GetCounts();
  if (progress != nullptr && !progress->Refresh()) return;
  if (counts.replicates <= 0) return;
  std::unique_ptr<OoOptimalityCriterion> criterion;
  if (counts.optimalityCriterion == kCriterionI && GetMathPrefs().GetFlag(OoMathPrefs::kOptimalRepsUseIV))
    criterion = std::make_unique<OoIVOptimality>(MomentMatrixInModelRowOrder(design, true));
  else
    criterion = std::make_unique<OoDOptimality>();
  if (progress != nullptr) progress->SetRange(0.0, counts.replicates);
  OoLeverageExchanger exchanger(block);
  exchanger.AddPoints(work, counts.replicates, *criterion);
  MarkNewRows(work, kBuildPointReplicate);
}

void BalanceCategoricLevels(OoDesign& design, OoWorkMatrix& work, int firstRow, AlgCandidateData& set) {
  const OoCandidateCounts& counts = *set.GetCounts();
  if (set.changeClass1 || set.changeClass2 || counts.forceCategoricBalance == 0) return;
  // The weight is set before the matrix is copied below, and it stays set on the work matrix even
  // when the step returns early.
  work.SetBalanceWeight(1.0);
  // A balance factor of 1 or less leaves nothing for this step to do.
  if (work.GetBalanceTracker().GetBalanceFactor() <= 1.0) return;

  std::unique_ptr<OoOptimalityCriterion> criterion =
      MakeOptimalityCriterion(counts.optimalityCriterion, design, false, counts.varianceRatio);
  if (!criterion) return;
  const double before = criterion->Evaluate(work, false);
  if (before == kInvalidCriterionValue) return;

  // The trial selection runs on this copy, so a failure or a No leaves the rows of the work matrix
  // as they were.
  OoWorkMatrix balanced(work);
  OoBalancedBootstrap bootstrap(firstRow);
  const bool chosen = SelectInitialPoints(bootstrap, balanced, false);
  // A failed selection is fatal only when every row was open to choice. With earlier rows kept,
  // the copy is still evaluated and the criterion decides.
  const double after = (!chosen && firstRow == 0) ? kInvalidCriterionValue : criterion->Evaluate(balanced, true);
  if (after == kInvalidCriterionValue) {
    QueueMessage(kMsgCannotBalance);
    ShowQueuedError();
    return;
  }
  // Dividing by the absolute value keeps the sign right for negative criteria: from -2 to -2.1 is
  // a loss of 5 per cent, as is from 2 to 1.9. A gain comes out negative and raises no question.
  const double loss = (after - before) / std::fabs(before) * -100.0;
  if (loss >= 0.01) {
    QueueMessage(kMsgBalanceLoss, loss, criterion->GetName());
    if (AskQueuedMessage(kYesNoButtons) == 0) return;
  }
  // Rows before firstRow are left alone, and the loop stops at the shorter of the two matrices.
  for (int row = firstRow; row < work.GetRowCount() && row < balanced.GetRowCount(); ++row)
    work.ReplaceRow(row, balanced.GetPoint(row));
}
