/*
 * Hands the correction to the model's own corrector, or yields missing without one.
 */
#include "optimization/OoScaleController.h"

#include "foundation/values/MissingValues.h"

double OoScaleController::CorrectValue(double t, const OoTransform& transform, double variance) const {
  return m_corrector != nullptr ? m_corrector->Correct(t, transform, variance) : kMissingValue;
}
