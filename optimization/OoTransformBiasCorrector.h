#pragma once
// OoTransformBiasCorrector: carries a value t of the transformed scale, with
// the variance V that goes with it, back to the original scale of a
// transformed response. A model owns its corrector and makes a new one on
// every copy; correctors are never shared.
#include "factors/response/OoTransform.h"

class OoTransformBiasCorrector {
 public:
  OoTransformBiasCorrector() = default;
  OoTransformBiasCorrector(const OoTransformBiasCorrector&) = delete;
  OoTransformBiasCorrector& operator=(const OoTransformBiasCorrector&) = delete;
  virtual ~OoTransformBiasCorrector() = default;

  // Whether t lies where the correction can be formed.
  virtual bool CanCorrect(double t, const OoTransform& transform, double variance) const = 0;
  // The corrected value; the missing marker when CanCorrect is false.
  virtual double Correct(double t, const OoTransform& transform, double variance) const = 0;
};
