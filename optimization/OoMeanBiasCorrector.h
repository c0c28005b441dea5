#pragma once
// OoMeanBiasCorrector: the mean of a back-transformed normal quantity to
// second order, g(t) + g''(t) V / 2 (g the inverse transformation).
#include "optimization/OoTransformBiasCorrector.h"

class OoMeanBiasCorrector : public OoTransformBiasCorrector {
 public:
  // t lies in the domains of g and of g''.
  bool CanCorrect(double t, const OoTransform& transform, double variance) const override;
  // g(t) + 0.5 g''(t) V when V is present and positive, else g(t).
  double Correct(double t, const OoTransform& transform, double variance) const override;
};
