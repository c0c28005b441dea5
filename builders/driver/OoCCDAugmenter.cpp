/*
 * Turns a two-level design into a central composite one in a fixed order: the input fields are
 * checked first, then study type, design type and model are replaced, and last the new rows are
 * added after the existing runs and filled. The rows are inserted in one go, and a single running
 * row index passes from the axial loops into the centre loop. The changes go through the
 * augmenter's builder methods, so SetDesign has to come before them.
 */
#include "builders/driver/OoCCDAugmenter.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kProcessSpace = 1;
constexpr int kQuadratic = 2;
// Largest degree the numeric and categoric parts of the model are crossed to.
constexpr int kCrossedDegree = 6;

bool IsValid(const OoCCDAugmenter& augmenter, const OoDesign& design) {
  // The negated comparison also rejects a NaN alpha, for which alpha > 0 is false.
  if (IsMissing(augmenter.mAlpha) || !(augmenter.mAlpha > 0.0)) return false;
  // Fields the caller left at their initial -1 fail here.
  if (augmenter.mCenterPoints < 0 || augmenter.mAxialReps < 1) return false;
  return augmenter.mTargetBlock >= 0 && augmenter.mTargetBlock <= design.GetBlockCount();
}

// The quadratic model over the numeric factors, crossed with the two-factor
// interaction model of the categoric ones.
OoUserModel QuadraticDesignModel(const OoDesign& design) {
  std::vector<int> numeric;
  std::vector<int> categoric;
  for (int i = 0; i < design.GetFactorCount(); ++i)
    (design.GetFactor(i)->kind == kFactorCategoric ? categoric : numeric).push_back(i);
  const OoUserModel numericPart = GenerateModelTerms(1, kQuadratic, numeric);
  if (categoric.empty()) return numericPart;
  const OoUserModel categoricPart = GenerateModelTerms(0, kQuadratic, categoric);
  return BuildCombinedModel(numericPart, categoricPart, kCrossedDegree);
}

}  // namespace

void AugmentToCCD(OoCCDAugmenter& augmenter, OoDesign& design) {
  augmenter.SetDesign(&design);
  if (!IsValid(augmenter, design))
    throw std::runtime_error("Error while augmenting to CCD - one of the input fields was not set correctly.");

  const int k = augmenter.GetFactorCount();
  augmenter.SetStudyType(kStudyResponseSurface, design.randomizationKind);
  augmenter.SetDesignType(kDesignCentralComposite);
  augmenter.SetModel(QuadraticDesignModel(design));

  const int first = augmenter.GetRunCount();
  // With k = 3, two axial replicates and six centre points this adds 6 + 2 * 3 * 2 = 18 rows,
  // exactly as many as the loops below fill.
  augmenter.InsertRuns(first, augmenter.mCenterPoints + 2 * k * augmenter.mAxialReps);
  // Taken before AddBlock, which raises the block count and so would make the comparison false.
  const bool newBlock = augmenter.mTargetBlock == design.GetBlockCount();
  if (newBlock) augmenter.mTargetBlock = augmenter.AddBlock();
  const int block = augmenter.mTargetBlock;

  int row = first;
  const std::map<int, int> axial = {{kProcessSpace, kPointAxial}};
  for (int f = 0; f < k; ++f) {
    for (const double value : {-augmenter.mAlpha, augmenter.mAlpha}) {
      for (int r = 0; r < augmenter.mAxialReps; ++r, ++row) {
        OoFloatArray point(static_cast<std::size_t>(k), 0.0);
        point[static_cast<std::size_t>(f)] = value;
        for (int g = 0; g < k; ++g) augmenter.SetFactorValue(g, row, point[static_cast<std::size_t>(g)]);
        augmenter.SetSpacePointTypes(row, axial);
        augmenter.SetDesignId(row, augmenter.FindRunWithPoint(point, row));
        augmenter.SetRunBlock(row, block);
      }
    }
  }
  const std::map<int, int> centre = {{kProcessSpace, kPointCenter}};
  for (int c = 0; c < augmenter.mCenterPoints; ++c, ++row) {
    for (int g = 0; g < k; ++g) augmenter.SetFactorValue(g, row, 0.0);
    augmenter.SetSpacePointTypes(row, centre);
    augmenter.SetDesignId(row, 0);
    augmenter.SetRunBlock(row, block);
  }
  // A new block holds just the rows added above; when an existing block is extended, its run order
  // is not randomized here.
  if (newBlock) augmenter.RandomizeRuns(block);
}
