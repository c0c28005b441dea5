#pragma once
// OoBoxCox: the Box-Cox plot of a response. Over a fixed grid of 31 power
// transformations y^lambda (lambda from -3 to 3 in steps of 0.2) it records
// how well the current model fits each transformed response, the lambda of
// the best fit with a 95% confidence interval, the lambda of the response's
// current transformation and a recommended transformation.
//
// Two roads fill the curve:
//  - least squares: BoxCoxScan, then ComputeResidualCurve (ln of the residual
//    sum of squares for every lambda, from the fit's factor or one
//    multi-right-hand-side solve),
//    then Compute;
//  - mixed model: BoxCoxScan, then ComputeBoxCoxPlot (the minimized REML
//    deviance for every lambda, a cancellable job), then Compute unless the
//    job was cancelled.
// The caller sets likelihoodScale before Compute (false for least squares,
// true for the mixed model).
//
// The transformed responses are the normalized Box-Cox family: with y' the
// shifted response divided by its mean and g the geometric mean of y',
// z = (y'^lambda - 1) / (lambda g^(lambda - 1)), or g ln y' at lambda 0, so
// that residual sums of squares are comparable across lambda.
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoMatrix.h"

#include <armadillo>

#include <functional>
#include <string>
#include <utility>

class OoREMLData;

struct OoBoxCox {
  // shift 0, 31 lambdas over (-3, 3), the curve sized 31 and missing, no
  // lambdas yet, the interval and the recommendation missing, current lambda 1.
  OoBoxCox();

  // The constant added to the response before it is transformed.
  double shift = 0.0;
  int lambdaCount = 31;
  std::pair<double, double> lambdaRange{-3.0, 3.0};
  OoFloatArray lambdas;
  // One value per lambda: ln(residual SS) or the minimized REML deviance;
  // missing where not computed.
  OoFloatArray curve;
  // The curve level that bounds the confidence interval.
  double threshold = kMissingValue;
  double bestLambda = kMissingValue;
  double intervalLow = kMissingValue;
  double intervalHigh = kMissingValue;
  double currentLambda = 1.0;
  std::string recommendedName;
  double recommendedLambda = kMissingValue;
  // Mean of the shifted response.
  double scale = kMissingValue;
  double minimum = kMissingValue;
  int minimumIndex = -1;
  // The curve holds deviances (mixed model) rather than ln(residual SS).
  bool likelihoodScale = false;
  bool cancelled = false;
  // One column per lambda, one row per response value.
  OoMatrix transformed;

  // Least squares: X (one column per model column, one row per run) fitted to
  // every column of transformed at once; curve = ln(residual SS x scale^2),
  // with the minimum and its index. A residual SS at or below 0 empties the
  // curve with the log line "Can't calculate Box-Cox, residual SS <= 0".
  // Nothing without transformed values.
  void ComputeResidualCurve(const OoMatrix& X);
  // The same curve from the fit's inverse triangular factor of X (Q = X R^-1,
  // p x p), without factoring X again: O(n p) a lambda. A factor that is not
  // the full-rank one of X's columns falls back to the solve.
  void ComputeResidualCurve(const OoMatrix& X, const arma::mat& rInverse);
  // The best lambda, its interval, the recommendation and the current lambda
  // of the transformation; X is the model matrix of the fit (its column count
  // is p).
  void Compute(const OoTransform& transform, const OoMatrix& X);
  // The two ends (lambda* -/+ distance) where the parabola through the grid
  // points j - 1, j, j + 1 reaches the threshold; a parabola that does not
  // open upwards falls back to the straight line through the three points
  // (its crossing is the upper end when it rises, else the lower end). A
  // missing end where nothing applies. Without refine the parabola is the one
  // of the minimum: it sets bestLambda, the threshold (vertex + c) and the
  // interval itself and answers them.
  std::pair<double, double> FitParabola(int j, double c, bool refine);
};

// The shift, lambdas, scale and transformed responses of the untransformed
// response values (one per run used) under the response's transformation.
// All values zero: the curve missing, nothing transformed and the log line
// "Can't calculate Box-Cox, range of Y is 0".
void BoxCoxScan(OoBoxCox& boxCox, const OoTransform& transform, const std::vector<double>& values);

// Mixed model: the REML deviance of the data's model minimized for every
// transformed response, as the cancellable job "Calculating Box-Cox Plot".
// stopRequested (empty: the process-wide cancel flag) is polled before every
// lambda; a stop empties the curve and sets cancelled. Nothing without
// transformed values.
void ComputeBoxCoxPlot(OoBoxCox& boxCox, OoREMLData& data, const std::function<bool()>& stopRequested = {});
