/*
 * Expands a point into its model row and asks the bound prediction evaluator for the error,
 * leverage or degrees of freedom of that row. Points pass through unit conversion first, then
 * RowAt, then the evaluator; the row-based queries skip the first two steps. Nothing is cached, so
 * a change in the evaluator shows at the next call. Rows must have the column layout the evaluator
 * was fitted with, so the model here has to match that fit.
 */
#include "model/functions/OoCompModelStdError.h"

#include "foundation/values/MissingValues.h"
#include "model/functions/OoPredictionEvaluator.h"

#include <algorithm>
#include <cmath>
#include <vector>

OoFloatArray OoCompModelStdError::RowAt(const OoFloatArray& modelPoint) const {
  OoFloatArray row;
  m_space.ModelRow(m_model, modelPoint, row);
  return row;
}

void OoCompModelStdError::CopyDefinition(const OoUserModelFn& other) {
  if (&other == this) return;
  SetModelSpace(other.GetModelSpace());
  m_modelUnits = other.GetModelUnits();
  m_inputUnits = other.GetInputUnits();
  m_model = other.GetModel();
}

double OoCompModelStdError::Evaluate(const OoFloatArray& point) const {
  if (m_evaluator == nullptr) return kMissingValue;
  OoFloatArray scratch;
  return m_evaluator->GetStdError(RowAt(ToModelPoint(point, scratch)));
}

void OoCompModelStdError::EvaluatePoints(std::span<const OoFloatArray> points, std::span<double> values) const {
  // Only the common length is handled; extra entries of the longer span are left untouched.
  const std::size_t count = std::min(points.size(), values.size());
  if (m_evaluator == nullptr) {
    std::fill_n(values.begin(), count, kMissingValue);
    return;
  }
  // Each point needs its own buffer, because modelPoints keeps addresses that must stay valid and
  // distinct until ModelRows has read them all.
  std::vector<OoFloatArray> scratch(count);
  std::vector<const IRealArray*> modelPoints(count);
  for (std::size_t i = 0; i < count; ++i) modelPoints[i] = &ToModelPoint(points[i], scratch[i]);
  std::vector<OoFloatArray> rows;
  m_space.ModelRows(m_model, modelPoints, rows);
  for (std::size_t i = 0; i < count; ++i) values[i] = m_evaluator->GetStdError(rows[i]);
}

bool OoCompModelStdError::IsValid() const {
  // The null test comes first, as the tests after it dereference the evaluator.
  return m_evaluator != nullptr && !IsMissing(m_evaluator->GetSigma()) && m_evaluator->GetColumnCount() > 0 &&
         m_space.HasFactors();
}

double OoCompModelStdError::GetDifferenceStdError(const OoFloatArray& p1, const OoFloatArray& p2,
                                                  double* statistic) const {
  if (m_evaluator == nullptr) {
    if (statistic != nullptr) *statistic = kMissingValue;
    return kMissingValue;
  }
  OoFloatArray s1;
  OoFloatArray s2;
  // The error is taken of the difference row, not combined from two separate errors, so the
  // correlation of the two predictions is accounted for. Rows 1, 2 and 1, 5 give 0, -3: the
  // intercept cancels.
  OoFloatArray d = RowAt(ToModelPoint(p1, s1));
  d -= RowAt(ToModelPoint(p2, s2));
  const double result = m_evaluator->GetStdError(d);
  if (statistic != nullptr) *statistic = m_evaluator->GetDegreesOfFreedom(d);
  return result;
}

double OoCompModelStdError::GetStdErrorOfRow(const IRealArray& row) const {
  return m_evaluator != nullptr ? m_evaluator->GetStdError(row) : kMissingValue;
}

double OoCompModelStdError::GetStdErrorOfRowDifference(const IRealArray& rowA, const IRealArray& rowB) const {
  // Rows of different lengths cannot come from the same model, so they give the missing marker
  // instead of a subtraction.
  if (m_evaluator == nullptr || rowA.Size() != rowB.Size()) return kMissingValue;
  OoFloatArray d(rowA);
  d -= rowB;
  return m_evaluator->GetStdError(d);
}

std::string OoCompModelStdError::GetErrorKindText() const {
  return m_evaluator != nullptr && m_evaluator->returnVariance ? "Var" : "SE";
}

double OoCompModelStdError::GetRowStatistic(const OoFloatArray& point) const {
  if (m_evaluator == nullptr) return kMissingValue;
  // Without a mixed model the degrees of freedom are the same everywhere, so the point is neither
  // converted nor expanded.
  if (!m_evaluator->mixedModelBound) return m_evaluator->residualDf;
  OoFloatArray scratch;
  const OoFloatArray& p = UnitsDiffer() ? m_space.ConvertPoint(scratch, point, m_modelUnits, nullptr) : point;
  return m_evaluator->GetDegreesOfFreedom(RowAt(p));
}

double OoCompModelStdError::GetStoredRowStatistic() const {
  return m_evaluator != nullptr ? m_evaluator->residualDf : kMissingValue;
}

bool OoCompModelStdError::HasBothFlags() const {
  return m_evaluator != nullptr && m_evaluator->returnVariance && m_evaluator->fdsMode;
}

double OoCompModelStdError::ScaleError(double x) const {
  if (m_evaluator == nullptr) return x;
  // The scale multiplies a variance, so x is squared first: x = 3 with scale 4 gives 36 as a
  // variance or 6 as a standard error. The sign of x is lost.
  const double v = x * x * m_evaluator->GetVarianceScale();
  return m_evaluator->returnVariance ? v : std::sqrt(v);
}

double OoCompModelStdError::RescaleByEvaluator(double x) const {
  return m_evaluator != nullptr ? m_evaluator->ToStandardError(x) : x;
}

double OoCompModelStdError::GetSigma() const {
  return m_evaluator != nullptr ? m_evaluator->GetSigma() : kMissingValue;
}

double OoCompModelStdError::GetLeverage(const OoFloatArray& point) const {
  if (m_evaluator == nullptr) return 0.0;
  OoFloatArray scratch;
  // Uses ConvertPoint directly rather than ToModelPoint, so inputUnits matter only in deciding
  // whether to convert.
  const OoFloatArray& p = UnitsDiffer() ? m_space.ConvertPoint(scratch, point, m_modelUnits, nullptr) : point;
  return m_evaluator->GetLeverage(RowAt(p));
}
