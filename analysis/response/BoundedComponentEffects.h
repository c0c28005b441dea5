#pragma once
// Constraint-bounded effects of the components of a linear mixture fit: for
// each trace direction (ETraceDirection: Cox, Piepel, orthogonal) and each
// component, the change of the predicted response between the ends of the
// component's trace line through the reference blend inside the constrained
// region, its slope per unit of the component (Real units), the standard
// error of the slope and, for the Piepel direction, the slope per pseudo unit.
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoSumSquares.h"

#include <armadillo>

class AnovaResults;
class OoDesign;
class OoFn;
class OoModelSpace;
class OoUserModel;

// What the computation reads besides X'X inverse. Every pointer must be set.
struct OoBoundedEffectsInputs {
  // The design: its factors (components first), constraints, mixture total
  // and the feasibility test of a point.
  const OoDesign* design = nullptr;
  // The model space of the analysis and the fitted (linear mixture) model.
  const OoModelSpace* modelSpace = nullptr;
  const OoUserModel* model = nullptr;
  // The predicted response at a point of one value per factor in the
  // factors' default codings.
  const OoFn* modelFunction = nullptr;
  // The analysis reference point, one value per factor in default coding.
  OoFloatArray referencePoint;
  // Residual sum of squares and degrees of freedom of the fit.
  OoSumSquares residual;
  // Degrees of freedom of the blocks: the leading rows and columns of X'X
  // inverse that belong to block columns.
  int blockDf = 0;
};

// Fills componentEffects, componentSlopes and componentEffectStdErrors of out
// with one array per direction (three), and pseudoSlopes with three arrays of
// which only the Piepel one (index 1) is filled; each filled array holds one
// value per mixture component (held ones included), the missing value where
// there is none. A direction whose trace lines cannot be formed leaves its
// arrays empty. Nothing is done when xtxInverse has no columns.
//
// Standard errors are missing when the residual has no degrees of freedom,
// when the direction's gradient divides by zero (the reference blend is the
// pure component) or when X'X inverse does not match the model row and the
// block columns in size.
void ComputeBoundedComponentEffects(const arma::mat& xtxInverse, const OoBoundedEffectsInputs& inputs,
                                    AnovaResults& out);
