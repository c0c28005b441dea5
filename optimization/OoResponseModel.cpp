/*
 * Predicts on the transformed scale first, then moves the result to the original scale when asked.
 * PredictTransformed takes the fitted mean and adds the second-order shift; Evaluate returns that
 * as it is or back-transforms it, with the member's variance feeding the bias correction.
 * SetPropagatedError and SetTransform keep the member in step with this model.
 */
#include "optimization/OoResponseModel.h"

#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoMeanBiasCorrector.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>

// The base only stores the corrector's address here, since that member is constructed later. The
// member's back-transform stays off so that its variance is on the same scale as the mean handed
// to the corrector.
OoResponseModel::OoResponseModel() : OoScaleController(&m_ownCorrector) { m_stdDev.SetBackTransform(false); }

OoResponseModel::OoResponseModel(const OoResponseModel& other) : OoResponseModel() { Assign(other); }

OoResponseModel::~OoResponseModel() = default;

void OoResponseModel::Assign(const OoResponseModel& other) {
  if (&other == this) return;
  if (other.m_fittedModel != nullptr) m_fittedModel = other.m_fittedModel;
  outputTransform = other.outputTransform;
  m_propagatedError = other.m_propagatedError;
  CopyScaleSwitches(other);
  m_ready = other.m_ready;
  m_stdDev.Assign(other.m_stdDev);
  m_stdDev.SetBackTransform(false);
}

void OoResponseModel::SetPropagatedError(bool on) {
  m_stdDev.SetPropagatedError(on);
  OoPropagatedErrorController::SetPropagatedError(on);
}

void OoResponseModel::SetTransform(const OoTransform& transform) {
  outputTransform = transform;
  m_stdDev.outputTransform = transform;
}

// The models are held by shared pointer, so the change also reaches copies that share them.
void OoResponseModel::SetInputUnits(const OoUnitsSpec& units) {
  if (m_fittedModel != nullptr) m_fittedModel->SetInputUnits(units);
  if (m_stdDev.GetPoeModel() != nullptr) m_stdDev.GetPoeModel()->SetInputUnits(units);
}

const OoUserModel& OoResponseModel::GetModel() const {
  // Static, so the returned reference stays valid after the call.
  static const OoUserModel empty;
  return m_fittedModel != nullptr ? m_fittedModel->GetModel() : empty;
}

void OoResponseModel::GetUsedFactors(OoFactorBits& used, bool clear) const {
  if (clear) std::fill(used.begin(), used.end(), false);
  if (m_fittedModel != nullptr) m_fittedModel->GetUsedFactors(used, false);
}

bool OoResponseModel::IsValid() const { return m_fittedModel != nullptr && m_fittedModel->IsValid(); }

double OoResponseModel::PredictTransformed(const OoFloatArray& point) const {
  if (m_fittedModel == nullptr) return kMissingValue;
  double m = m_fittedModel->Evaluate(point);
  if (IsMissing(m)) return kMissingValue;
  if (m_stdDev.IsValid() && IsPropagatedErrorActive() && UseSecondOrderPoe()) {
    // A member that is valid through its residual variance alone gives a shift of 0, which leaves
    // the mean unchanged.
    const double shift = m_stdDev.GetPoeMeanShift(point);
    if (IsMissing(shift)) return kMissingValue;
    m += shift;
  }
  return m;
}

double OoResponseModel::Evaluate(const OoFloatArray& point) const {
  const double m = PredictTransformed(point);
  if (!ReportsOnOriginalScale(outputTransform) || IsMissing(m)) return m;
  const double sigma = m_stdDev.Evaluate(point);
  const double variance = IsMissing(sigma) ? kMissingValue : sigma * sigma;
  if (m_biasCorrection && UseTransformBiasCorrection()) return CorrectValue(m, outputTransform, variance);
  // The plain inverse is taken only inside its domain; elsewhere the prediction is missing.
  if (outputTransform.CheckInverseDomain(m) != 0) return kMissingValue;
  return outputTransform.Untransform(m);
}
