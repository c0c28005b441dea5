/*
 * Picks one variance on the transformed scale and returns its square root, passing it through the
 * corrector first when the model reports on the original scale. The variance comes from the
 * propagation-of-error model when that is active and valid, else from the stored value. Reporting
 * on the original scale needs a mean model, because the correction is formed at the predicted
 * mean.
 */
#include "optimization/OoResponseStdDevModel.h"

#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoVarianceBiasCorrector.h"

#include <cmath>

OoResponseStdDevModel::OoResponseStdDevModel() : OoScaleController(&m_ownCorrector), m_variance(kMissingValue) {}

OoResponseStdDevModel::OoResponseStdDevModel(const OoResponseStdDevModel& other) : OoResponseStdDevModel() {
  Assign(other);
}

OoResponseStdDevModel::~OoResponseStdDevModel() = default;

void OoResponseStdDevModel::Assign(const OoResponseStdDevModel& other) {
  if (&other == this) return;
  if (other.m_fittedModel != nullptr) m_fittedModel = other.m_fittedModel;
  if (other.m_poeModel != nullptr) m_poeModel = other.m_poeModel;
  if (other.m_meanModel != nullptr) m_meanModel = other.m_meanModel;
  outputTransform = other.outputTransform;
  m_propagatedError = other.m_propagatedError;
  CopyScaleSwitches(other);
  m_variance = other.m_variance;
}

double OoResponseStdDevModel::SetModel(const std::shared_ptr<OoCompModelStdError>& model) {
  m_fittedModel = model;
  const double v = model != nullptr ? model->GetSigma() : kMissingValue;
  // An absent value leaves the earlier variance in place, although missing is returned.
  if (!IsMissing(v)) m_variance = v;
  return v;
}

bool OoResponseStdDevModel::PoeUsable() const { return m_poeModel != nullptr && m_poeModel->IsValid(); }

bool OoResponseStdDevModel::IsValid() const {
  // This holds even with m_variance missing, so Evaluate has to test the variance it chose again.
  if (PoeUsable()) return true;
  return !IsMissing(m_variance) && m_variance >= 0.0;
}

double OoResponseStdDevModel::GetPoeMeanShift(const OoFloatArray& point) const {
  if (!IsValid()) return kMissingValue;
  return PoeUsable() ? m_poeModel->GetMeanShift(point) : 0.0;
}

bool OoResponseStdDevModel::HasPoeMeanShift() const {
  return IsPropagatedErrorActive() && PoeUsable() && m_poeModel->HasCurvature();
}

double OoResponseStdDevModel::Evaluate(const OoFloatArray& point) const {
  if (!IsValid()) return kMissingValue;
  const bool poe = IsPropagatedErrorActive() && PoeUsable();
  double v = m_variance;
  if (poe) {
    const double sd = m_poeModel->GetStdDev(point);
    // The model's deviation already includes the residual variance, so its square replaces
    // m_variance instead of being added to it: a deviation of 3 gives 9.
    v = IsMissing(sd) ? kMissingValue : sd * sd;
  }
  if (IsMissing(v)) return kMissingValue;
  if (ReportsOnOriginalScale(outputTransform)) {
    double t = m_meanModel != nullptr ? m_meanModel->Evaluate(point) : kMissingValue;
    if (IsMissing(t)) return kMissingValue;
    if (poe && UseSecondOrderPoe()) {
      const double shift = m_poeModel->GetMeanShift(point);
      if (IsMissing(shift)) return kMissingValue;
      // The correction is then formed at the shifted mean, the same one
      // OoResponseModel::PredictTransformed reports.
      t += shift;
    }
    v = CorrectValue(t, outputTransform, v);
    if (IsMissing(v)) return kMissingValue;
  }
  return v >= 0.0 && std::isfinite(v) ? std::sqrt(v) : kMissingValue;
}
