#pragma once
// OoResponseStdDevModel: the standard deviation of a response at a point: the
// residual standard deviation, or the propagation-of-error standard deviation
// when propagation of error is active, carried to the original scale by the
// delta method when the model reports there.
//
// It holds shared pointers to the response's standard-error model, its
// propagation-of-error model and its computational model (the mean on the
// transformed scale); the response definition owns them.
#include "factors/filters/OoFn.h"
#include "optimization/OoPropagatedErrorController.h"
#include "optimization/OoScaleController.h"
#include "optimization/OoVarianceBiasCorrector.h"

#include <memory>
#include <string>

class OoCompModel;
class OoCompModelStdError;
class OoPoeModel;

class OoResponseStdDevModel : public OoFn, public OoPropagatedErrorController, public OoScaleController {
 public:
  // Both switches on, variance missing, no models.
  OoResponseStdDevModel();
  OoResponseStdDevModel(const OoResponseStdDevModel& other);
  OoResponseStdDevModel& operator=(const OoResponseStdDevModel& other) {
    Assign(other);
    return *this;
  }
  ~OoResponseStdDevModel() override;

  std::string GetName() const override { return std::string(); }
  double Evaluate(const OoFloatArray& point) const override;
  // A valid propagation-of-error model, or a variance present and not negative.
  bool IsValid() const override;
  OoFn* Clone() const override { return new OoResponseStdDevModel(*this); }

  // Each model pointer copied only when other's is set; the transformation,
  // the switches and the variance copied; a new corrector.
  void Assign(const OoResponseStdDevModel& other);
  // Stores the standard-error model; its residual variance, when present,
  // becomes the variance. Returns that variance (missing when absent).
  double SetModel(const std::shared_ptr<OoCompModelStdError>& model);
  void SetVariance(double variance) { m_variance = variance; }
  double GetVariance() const { return m_variance; }
  void SetPoeModel(const std::shared_ptr<OoPoeModel>& model) { m_poeModel = model; }
  void SetMeanModel(const std::shared_ptr<OoCompModel>& model) { m_meanModel = model; }
  const std::shared_ptr<OoCompModelStdError>& GetFittedModel() const { return m_fittedModel; }
  const std::shared_ptr<OoPoeModel>& GetPoeModel() const { return m_poeModel; }
  const std::shared_ptr<OoCompModel>& GetMeanModel() const { return m_meanModel; }

  // Missing when not valid; the propagation-of-error mean shift when that
  // model is valid; else 0.
  double GetPoeMeanShift(const OoFloatArray& point) const;
  // Propagation of error is active and its model is valid with curvature.
  bool HasPoeMeanShift() const;

 private:
  bool PoeUsable() const;

  double m_variance;
  std::shared_ptr<OoCompModelStdError> m_fittedModel;
  std::shared_ptr<OoPoeModel> m_poeModel;
  std::shared_ptr<OoCompModel> m_meanModel;
  // The corrector the scale controller uses.
  OoVarianceBiasCorrector m_ownCorrector;
};
