/*
 * Computes one end of an interval by adding a signed half width to the predicted mean on the
 * transformed scale and mapping the sum back when the model reports on the original scale.
 * Evaluate goes through EvaluateTransformed and then BackTransform, while EvaluateBackTransformed
 * takes the same route with the half width of a comparison or an LSD bar. Transformation and bias
 * switch are taken over in SetPrediction, so it has to be called again when the source model
 * changes.
 */
#include "optimization/OoIntervalEndPointModel.h"

#include "foundation/values/MissingValues.h"
#include "optimization/OoMeanBiasCorrector.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>
#include <limits>

// The base is constructed before m_ownCorrector, so at that moment it may keep the address but
// must not call through it.
OoIntervalEndPointModel::OoIntervalEndPointModel() : OoScaleController(&m_ownCorrector) {
  m_response.SetBackTransform(false);
  m_response.SetPropagatedError(true);
  m_halfWidth.SetPropagatedError(true);
}

// Delegating first ties the scale controller to this object's own corrector and not to the one
// inside other.
OoIntervalEndPointModel::OoIntervalEndPointModel(const OoIntervalEndPointModel& other) : OoIntervalEndPointModel() {
  Assign(other);
}

OoIntervalEndPointModel::~OoIntervalEndPointModel() = default;

void OoIntervalEndPointModel::Assign(const OoIntervalEndPointModel& other) {
  if (&other == this) return;
  m_halfWidth.Assign(other.m_halfWidth);
  m_end = other.m_end;
  outputTransform = other.outputTransform;
  m_biasCorrection = other.m_biasCorrection;
  m_response.Assign(other.m_response);
  // The copied response must stay on the transformed scale, because half widths are added there.
  m_response.SetBackTransform(false);
}

void OoIntervalEndPointModel::SetPrediction(const OoResponseModel& model) {
  m_response.Assign(model);
  outputTransform = model.outputTransform;
  m_biasCorrection = model.GetBiasCorrection();
  m_response.SetBackTransform(false);
}

void OoIntervalEndPointModel::SetPrediction(const std::shared_ptr<OoResponseModel>& model) {
  if (model != nullptr) SetPrediction(*model);
}

void OoIntervalEndPointModel::SetIntervalKind(int kind) {
  if (kind >= kIntervalLsd && kind <= kIntervalTolerance) m_halfWidth.SetIntervalKind(kind);
}

void OoIntervalEndPointModel::SetPropagatedError(bool on) {
  m_response.SetPropagatedError(on);
  m_halfWidth.SetPropagatedError(on);
  OoPropagatedErrorController::SetPropagatedError(on);
}

std::string OoIntervalEndPointModel::GetName() const {
  std::string name = m_halfWidth.GetName() + (m_end != 0 ? " High" : " Low");
  if (m_halfWidth.IsUsingPoe() && UsePoeAdjustment()) name += "*";
  return name;
}

bool OoIntervalEndPointModel::IsValid() const { return m_response.IsValid() && m_halfWidth.IsValid(); }

bool OoIntervalEndPointModel::Reverses() const {
  return ReportsOnOriginalScale(outputTransform) && outputTransform.IsDecreasing();
}

double OoIntervalEndPointModel::EvaluateTransformed(const OoFloatArray& point) const {
  if (!IsValid()) return kMissingValue;
  const double m = m_response.PredictTransformed(point);
  if (IsMissing(m)) return kMissingValue;
  double h = m_halfWidth.Evaluate(point);
  // Tested before the sign changes below, while an unbounded half width is still positive.
  if (IsMissing(h) || h == std::numeric_limits<double>::infinity()) return kMissingValue;
  if (m_end == 0) h = -h;
  // With an inverse transformation, prediction 0.5 and half width 0.1, the low end becomes 0.6,
  // which maps back to 1.67; the high end becomes 0.4, which maps back to 2.5.
  if (Reverses()) h = -h;
  return m + h;
}

double OoIntervalEndPointModel::BackTransform(double e, const OoFloatArray& point) const {
  // Only LSD and confidence intervals describe a mean, so prediction and tolerance ends take the
  // plain inverse.
  if (!m_halfWidth.IsMeanInterval() || !m_biasCorrection || !UseTransformBiasCorrection()) {
    if (outputTransform.CheckInverseDomain(e) != 0) return kMissingValue;
    return outputTransform.Untransform(e);
  }
  const double s = m_halfWidth.GetStdDev(point);
  return CorrectValue(e, outputTransform, IsMissing(s) ? kMissingValue : s * s);
}

double OoIntervalEndPointModel::Evaluate(const OoFloatArray& point) const {
  const double e = EvaluateTransformed(point);
  if (IsMissing(e)) return kMissingValue;
  return ReportsOnOriginalScale(outputTransform) ? BackTransform(e, point) : e;
}

double OoIntervalEndPointModel::EvaluateBackTransformed(const OoFloatArray& x, const OoFloatArray& other,
                                                        const OoFactorSettings& settings,
                                                        const OoDesign& design) const {
  if (!IsValid()) return kMissingValue;
  const double m = m_response.PredictTransformed(x);
  if (IsMissing(m)) return kMissingValue;
  const bool reverses = Reverses();
  double e = m;
  bool atPrediction = false;
  double a = kMissingValue;
  if (other.empty()) {
    a = m_halfWidth.GetLsdHalfWidth(x, settings, design);
  } else {
    const double b = m_response.PredictTransformed(other);
    if (IsMissing(b)) return kMissingValue;
    // Here low means below m on the transformed scale. With m = 3 and b = 5 the lower end stays at
    // 3 and the upper end becomes 3 + a, so the half width is drawn on the side facing b.
    const bool low = (m_end == 0) != reverses;
    atPrediction = (m <= b && low) || (m > b && !low);
    if (!atPrediction) a = m_halfWidth.GetDifferenceHalfWidth(x, other);
  }
  if (!atPrediction) {
    if (IsMissing(a)) return kMissingValue;
    if (m_end == 0) a = -a;
    if (reverses) a = -a;
    e = m + a;
  }
  return ReportsOnOriginalScale(outputTransform) ? BackTransform(e, x) : e;
}
