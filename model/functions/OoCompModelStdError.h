#pragma once
// OoCompModelStdError: the standard error (or variance) of a model's predicted
// mean at a point, from the response's prediction evaluator. The evaluator is
// held by the response definition (shared with this model when bound by
// shared pointer) and follows the current fit without notification. Without a
// bound evaluator every query gives the missing marker, or its argument or 0
// where noted.
#include "model/functions/OoUserModelFn.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

class OoPredictionEvaluator;

class OoCompModelStdError : public OoUserModelFn {
 public:
  OoCompModelStdError() = default;
  // The base copy and the same evaluator.
  OoCompModelStdError(const OoCompModelStdError& other) = default;
  ~OoCompModelStdError() override = default;

  std::string GetName() const override { return "Standard Error Model"; }
  // GetStdError of the model row at the point (converted to model units when
  // the unit records differ). "Model is empty." passes to the caller.
  double Evaluate(const OoFloatArray& point) const override;
  // Evaluate at every point, the model rows made together.
  void EvaluatePoints(std::span<const OoFloatArray> points, std::span<double> values) const override;
  // An evaluator is bound, its sigma is not missing, its covariance has a
  // column and the space has factors.
  bool IsValid() const override;
  OoFn* Clone() const override { return new OoCompModelStdError(*this); }

  // Space, both unit records and a copy of other's model; the evaluator is left alone.
  void CopyDefinition(const OoUserModelFn& other);
  void SetModel(const OoUserModel& model) { m_model = model; }

  void SetPredictionEvaluator(const OoPredictionEvaluator* evaluator) {
    m_evaluator = evaluator;
    m_evaluatorShare.reset();
  }
  void SetPredictionEvaluator(std::nullptr_t) {
    SetPredictionEvaluator(static_cast<const OoPredictionEvaluator*>(nullptr));
  }
  // Binds the evaluator and keeps it alive: graphs and optimization criteria
  // may hold this model (through the functions built on it) after the
  // response definition that owns the evaluator is gone.
  void SetPredictionEvaluator(std::shared_ptr<const OoPredictionEvaluator> evaluator) {
    m_evaluator = evaluator.get();
    m_evaluatorShare = std::move(evaluator);
  }
  const OoPredictionEvaluator* GetPredictionEvaluator() const { return m_evaluator; }

  // Standard error of the difference between the predictions at p1 and p2;
  // statistic, when given, receives the evaluator's degrees of freedom for the
  // difference row.
  double GetDifferenceStdError(const OoFloatArray& p1, const OoFloatArray& p2, double* statistic = nullptr) const;

  // ---------------------------------------------------------------- forwarders
  // GetStdError of a model row given directly.
  double GetStdErrorOfRow(const IRealArray& row) const;
  // GetStdError of rowA - rowB.
  double GetStdErrorOfRowDifference(const IRealArray& rowA, const IRealArray& rowB) const;
  // "Var" when the evaluator returns variances, else "SE".
  std::string GetErrorKindText() const;
  // The stored degrees of freedom, or with a bound mixed model those of the
  // point's model row (the point converted as in GetLeverage).
  double GetRowStatistic(const OoFloatArray& point) const;
  double GetStoredRowStatistic() const;
  // Return variance and FDS mode both on.
  bool HasBothFlags() const;
  // x when no evaluator is bound; else x^2 x scale, its square root unless
  // the evaluator returns variances.
  double ScaleError(double x) const;
  // x when no evaluator is bound; else the evaluator's ToStandardError(x).
  double RescaleByEvaluator(double x) const;
  // The evaluator's sigma (mixed-model variance with a mixed model bound).
  double GetSigma() const;
  // x'(X'X)^-1 x of the point's model row (no scale, no root); 0 without an
  // evaluator. When the unit records differ the point is converted to
  // modelUnits from the factors' default codings, not from inputUnits.
  double GetLeverage(const OoFloatArray& point) const;

 private:
  // The model row of a point already in model units.
  OoFloatArray RowAt(const OoFloatArray& modelPoint) const;

  const OoPredictionEvaluator* m_evaluator = nullptr;
  // Set when the evaluator was bound by shared pointer.
  std::shared_ptr<const OoPredictionEvaluator> m_evaluatorShare;
};
