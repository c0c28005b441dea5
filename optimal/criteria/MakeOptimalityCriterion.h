#pragma once
// The one place that turns a criterion kind code (a design's OptimalType)
// into a criterion: a design with hard-to-change factors gets the split-plot
// D criterion whatever the kind, unless whole plots are to be ignored.
#include "optimal/criteria/OoOptimalityCriterion.h"

#include <memory>

class OoDesign;

// kind: kCriterionD, kCriterionDistance, kCriterionModifiedDistance,
// kCriterionA or kCriterionI. ignoreWholePlots also names a distance
// criterion "Lack of Fit". The I criterion weighs with the design's moment
// matrix (widened for blocks when the design has runs) in model-row order.
// Null for an unknown kind; the caller must check.
std::unique_ptr<OoOptimalityCriterion> MakeOptimalityCriterion(int kind, OoDesign& design, bool ignoreWholePlots,
                                                               double varianceRatio);

// The design's moment matrix laid out like a work matrix's model rows: block
// rows and columns (when widened) first, then the model's columns.
arma::mat MomentMatrixInModelRowOrder(OoDesign& design);
// The same, widened for the design's blocks when withBlocks is set, whether or
// not the design has runs yet.
arma::mat MomentMatrixInModelRowOrder(OoDesign& design, bool withBlocks);
