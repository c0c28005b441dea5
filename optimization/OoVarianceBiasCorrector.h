#pragma once
// OoVarianceBiasCorrector: the variance of a back-transformed normal quantity
// by the delta method to second order, g'(t)^2 V + (g''(t) V)^2 / 2.
#include "optimization/OoTransformBiasCorrector.h"

class OoVarianceBiasCorrector : public OoTransformBiasCorrector {
 public:
  // t lies in the domains of g' and of g''.
  bool CanCorrect(double t, const OoTransform& transform, double variance) const override;
  // A variance on the original scale; missing when V is missing.
  double Correct(double t, const OoTransform& transform, double variance) const override;
};
