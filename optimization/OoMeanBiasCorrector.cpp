/*
 * Maps a value back through the inverse transformation and adds a curvature term, giving a missing
 * value when a domain check fails.
 */
#include "optimization/OoMeanBiasCorrector.h"

#include "foundation/values/MissingValues.h"

#include <cmath>

bool OoMeanBiasCorrector::CanCorrect(double t, const OoTransform& transform, double) const {
  return !IsMissing(t) && transform.CheckInverseDomain(t) == 0 && transform.CheckSecondDerivativeDomain(t) == 0;
}

double OoMeanBiasCorrector::Correct(double t, const OoTransform& transform, double variance) const {
  if (!CanCorrect(t, transform, variance)) return kMissingValue;
  double value = transform.Untransform(t);
  // Under a square root transformation, t = 3 and variance 4 give 9 + 0.5 * 2 * 4 = 13.
  if (!IsMissing(variance) && variance > 0.0) value += 0.5 * transform.SecondDerivative(t) * variance;
  return std::isfinite(value) ? value : kMissingValue;
}
