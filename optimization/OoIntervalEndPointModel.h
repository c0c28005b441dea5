#pragma once
// OoIntervalEndPointModel: the low (end 0) or high (end 1) end of an interval
// at a point: the predicted mean minus or plus the half width, back on the
// original scale when the model reports there. With a transformation that
// turns order round (inverse square root, inverse, negative power) the two
// ends swap on the transformed scale so that low <= high on the original one.
#include "factors/filters/OoFn.h"
#include "optimization/OoIntervalHalfWidthModel.h"
#include "optimization/OoMeanBiasCorrector.h"
#include "optimization/OoPropagatedErrorController.h"
#include "optimization/OoResponseModel.h"
#include "optimization/OoScaleController.h"

#include <memory>
#include <string>

class OoCompModelStdError;
class OoDesign;
class OoFactorSettings;
class OoPoeModel;

class OoIntervalEndPointModel : public OoFn, public OoPropagatedErrorController, public OoScaleController {
 public:
  // The high end, both switches and the bias correction on, the members at
  // their defaults (the response member on the transformed scale).
  OoIntervalEndPointModel();
  OoIntervalEndPointModel(const OoIntervalEndPointModel& other);
  OoIntervalEndPointModel& operator=(const OoIntervalEndPointModel& other) {
    Assign(other);
    return *this;
  }
  ~OoIntervalEndPointModel() override;

  // "CI Low", "PI High*" and the like: the kind, the end, and "*" when
  // propagation of error is used (its model valid, UsePOEAdjustment on).
  std::string GetName() const override;
  double Evaluate(const OoFloatArray& point) const override;
  // Both members valid.
  bool IsValid() const override;
  OoFn* Clone() const override { return new OoIntervalEndPointModel(*this); }
  // Forwarded to both members, then stored.
  void SetPropagatedError(bool on) override;

  // The members, the end, the transformation and the bias-correction switch
  // copied; this model's propagated-error and back-transform switches stay.
  void Assign(const OoIntervalEndPointModel& other);
  // The response member becomes a copy of the model (kept on the transformed
  // scale); its transformation and bias-correction switch are taken over.
  void SetPrediction(const OoResponseModel& model);
  void SetPrediction(const std::shared_ptr<OoResponseModel>& model);
  // 0 the low end, any other value the high end.
  void SetEndSelector(int end) { m_end = end; }
  int GetEndSelector() const { return m_end; }
  // Kinds 0 to 3; any other value is ignored.
  void SetIntervalKind(int kind);
  void SetAlpha(double alpha) { m_halfWidth.SetAlpha(alpha); }
  void SetToleranceProportion(double proportion) { m_halfWidth.SetToleranceProportion(proportion); }
  void SetSideFlag(int sides) { m_halfWidth.SetSides(sides); }
  // A count of 0 or less stores 1.
  void SetSampleCount(int n) { m_halfWidth.SetSampleCount(n > 0 ? n : 1); }
  void SetStdErrorModel(const std::shared_ptr<OoCompModelStdError>& model) { m_halfWidth.SetModel(model); }
  void SetPoeModel(const std::shared_ptr<OoPoeModel>& model) { m_halfWidth.SetPoeModel(model); }
  bool IsUsingPoe() const { return m_halfWidth.IsUsingPoe(); }
  bool HasPoeVariation() const { return m_halfWidth.HasPoeVariation(); }

  const OoResponseModel& GetResponseMember() const { return m_response; }
  const OoIntervalHalfWidthModel& GetHalfWidthMember() const { return m_halfWidth; }
  // The end value on the transformed scale; missing when not valid.
  double EvaluateTransformed(const OoFloatArray& point) const;
  // The end of an LSD bar at x (other empty) or of the comparison of x with
  // other: the end that lies towards the other prediction stays at the
  // prediction; back on the original scale when the model reports there.
  double EvaluateBackTransformed(const OoFloatArray& x, const OoFloatArray& other, const OoFactorSettings& settings,
                                 const OoDesign& design) const;

 private:
  bool Reverses() const;
  double BackTransform(double e, const OoFloatArray& point) const;

  int m_end = 1;
  OoResponseModel m_response;
  OoIntervalHalfWidthModel m_halfWidth;
  // The corrector the scale controller uses.
  OoMeanBiasCorrector m_ownCorrector;
};
