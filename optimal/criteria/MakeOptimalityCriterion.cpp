#include "optimal/criteria/MakeOptimalityCriterion.h"

#include "design/object/OoDesign.h"
#include "numerics/OoMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoDistanceOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/criteria/OoSplitDOptimality.h"

#include <algorithm>
#include <vector>

arma::mat MomentMatrixInModelRowOrder(OoDesign& design) {
  return MomentMatrixInModelRowOrder(design, design.GetRunCount() > 0);
}

arma::mat MomentMatrixInModelRowOrder(OoDesign& design, bool withBlocks) {
  OoMatrix moments;
  design.GetMomentMatrix(moments, withBlocks);
  const arma::uword p = moments.GetColumnCount();
  // Symmetric: the upper triangle (row <= column) holds the values.
  arma::mat W(p, p);
  for (arma::uword column = 0; column < p; ++column)
    for (arma::uword row = 0; row <= column && row < moments.GetRowCount(); ++row)
      W(row, column) = W(column, row) = moments.Get(column, row);
  // The block rows and columns sit after the intercept (in front without
  // one); model rows hold their block entries first.
  const arma::uword blockEntries = withBlocks ? static_cast<arma::uword>(std::max(design.GetBlockCount() - 1, 0)) : 0;
  const arma::uword first = design.HasMixtureComponents() ? 0 : 1;
  // Returns the matrix as read when there are no block entries, when they already lead, or when p
  // is too small to hold them, since the permutation would then index past the end.
  if (blockEntries == 0 || first == 0 || first + blockEntries > p) return W;
  // With an intercept, 2 block entries and p = 6, the order becomes 1, 2, 0, 3, 4, 5.
  std::vector<arma::uword> order;
  for (arma::uword k = 0; k < blockEntries; ++k) order.push_back(first + k);
  for (arma::uword k = 0; k < first; ++k) order.push_back(k);
  for (arma::uword k = first + blockEntries; k < p; ++k) order.push_back(k);
  const arma::uvec index(order);
  // One index for both rows and columns keeps the result symmetric.
  return W.submat(index, index);
}

std::unique_ptr<OoOptimalityCriterion> MakeOptimalityCriterion(int kind, OoDesign& design, bool ignoreWholePlots,
                                                               double varianceRatio) {
  // Tested before the kind, so such a design gets this criterion even for a kind the switch does
  // not know.
  if (design.HasHardToChangeFactors(0) && !ignoreWholePlots) return std::make_unique<OoSplitDOptimality>(varianceRatio);
  switch (kind) {
    case kCriterionD:
      return std::make_unique<OoDOptimality>();
    case kCriterionDistance:
      return std::make_unique<OoDistanceOptimality>(false, ignoreWholePlots);
    case kCriterionModifiedDistance:
      return std::make_unique<OoDistanceOptimality>(true, ignoreWholePlots);
    case kCriterionA:
      return std::make_unique<OoAOptimality>();
    case kCriterionI:
      return std::make_unique<OoIVOptimality>(MomentMatrixInModelRowOrder(design));
    default:
      return nullptr;
  }
}
