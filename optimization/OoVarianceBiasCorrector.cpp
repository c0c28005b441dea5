/*
 * Forms a variance on the original scale from the first two derivatives at t.
 */
#include "optimization/OoVarianceBiasCorrector.h"

#include "foundation/values/MissingValues.h"

#include <cmath>

bool OoVarianceBiasCorrector::CanCorrect(double t, const OoTransform& transform, double) const {
  return !IsMissing(t) && transform.CheckDerivativeDomain(t) == 0 && transform.CheckSecondDerivativeDomain(t) == 0;
}

double OoVarianceBiasCorrector::Correct(double t, const OoTransform& transform, double variance) const {
  if (IsMissing(variance) || !CanCorrect(t, transform, variance)) return kMissingValue;
  const double d1 = transform.Derivative(t);
  // The variance is folded in before squaring. With g' = 6, g'' = 2 and V = 0.5, d2 is 1 and the
  // result 18 + 0.5 = 18.5.
  const double d2 = transform.SecondDerivative(t) * variance;
  const double value = d1 * d1 * variance + 0.5 * d2 * d2;
  return std::isfinite(value) ? value : kMissingValue;
}
