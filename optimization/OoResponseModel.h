#pragma once
// OoResponseModel: the predicted mean of a response at a point, on the
// transformed scale or back on the original scale, shifted by the
// second-order propagation-of-error term when that applies and corrected for
// the bias of the back-transformation when asked.
//
// It holds the response's computational model by shared pointer and a
// standard-deviation model of its own (kept on the transformed scale), which
// supplies the variance of the bias correction and the mean shift.
#include "factors/filters/OoFn.h"
#include "optimization/OoMeanBiasCorrector.h"
#include "optimization/OoPropagatedErrorController.h"
#include "optimization/OoResponseStdDevModel.h"
#include "optimization/OoScaleController.h"

#include <memory>
#include <string>

class OoCompModel;
class OoPoeModel;
class OoUserModel;
struct OoUnitsSpec;

class OoResponseModel : public OoFn, public OoPropagatedErrorController, public OoScaleController {
 public:
  // Both switches on, not ready, no fitted model.
  OoResponseModel();
  OoResponseModel(const OoResponseModel& other);
  OoResponseModel& operator=(const OoResponseModel& other) {
    Assign(other);
    return *this;
  }
  ~OoResponseModel() override;

  std::string GetName() const override { return std::string(); }
  // Cleared when asked, then the fitted model's factors.
  void GetUsedFactors(OoFactorBits& used, bool clear) const override;
  double Evaluate(const OoFloatArray& point) const override;
  // The fitted model exists and is valid.
  bool IsValid() const override;
  OoFn* Clone() const override { return new OoResponseModel(*this); }
  // Forwarded to the standard-deviation member, then stored.
  void SetPropagatedError(bool on) override;

  // The fitted-model pointer copied when other's is set; the transformation,
  // the switches and the ready flag copied; the member assigned from other's
  // and kept on the transformed scale; a new corrector.
  void Assign(const OoResponseModel& other);
  // The prediction on the transformed scale, with the second-order mean
  // shift when propagation of error is active and second order is on.
  double PredictTransformed(const OoFloatArray& point) const;

  void SetFittedModel(const std::shared_ptr<OoCompModel>& model) { m_fittedModel = model; }
  const std::shared_ptr<OoCompModel>& GetFittedModel() const { return m_fittedModel; }
  void SetPoeModel(const std::shared_ptr<OoPoeModel>& model) { m_stdDev.SetPoeModel(model); }
  void SetVariance(double variance) { m_stdDev.SetVariance(variance); }
  // The transformation of this model and of its member.
  void SetTransform(const OoTransform& transform);
  // Given to the fitted model and to the member's propagation-of-error model.
  void SetInputUnits(const OoUnitsSpec& units);
  // The fitted model's terms (an empty model without one).
  const OoUserModel& GetModel() const;
  bool HasPoeMeanShift() const { return m_stdDev.HasPoeMeanShift(); }
  const OoResponseStdDevModel& GetStdDevMember() const { return m_stdDev; }

  // Set by the response definition when it wires a fitted model.
  void SetReady(bool ready) { m_ready = ready; }
  bool IsReady() const { return m_ready; }

 private:
  std::shared_ptr<OoCompModel> m_fittedModel;
  OoResponseStdDevModel m_stdDev;
  bool m_ready = false;
  // The corrector the scale controller uses.
  OoMeanBiasCorrector m_ownCorrector;
};
