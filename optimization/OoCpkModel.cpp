/*
 * Scores a point by evaluating the mean and standard deviation models there and passing both, with
 * the stored limits, to CapabilityIndex. Limits and members stay on the transformed scale, so code
 * that replaces a member switches its back-transform off again. SetSpecLimits applies
 * outputTransform at the time of the call, so the transform has to be in place first; changing it
 * later does not move the stored limits.
 */
#include "optimization/OoCpkModel.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <utility>

double CapabilityIndex(double mean, double sigma, double lower, double upper) {
  const bool hasLower = !IsMissing(lower);
  const bool hasUpper = !IsMissing(upper);
  // The negated comparison rejects a NaN sigma along with zero and negative ones.
  if (IsMissing(mean) || IsMissing(sigma) || !(sigma > 0.0) || (!hasLower && !hasUpper)) return kMissingValue;
  double cpk;
  if (hasLower && hasUpper) {
    if (lower > upper) return kMissingValue;
    // The nearer limit decides: mean 10, sigma 1 and limits 4 and 13 give min(3, 6) / 3 = 1. A
    // mean outside the limits gives a negative index.
    cpk = std::min(upper - mean, mean - lower) / (3.0 * sigma);
  } else if (hasLower) {
    cpk = (mean - lower) / (3.0 * sigma);
  } else {
    cpk = (upper - mean) / (3.0 * sigma);
  }
  return IsNearlyEqual(cpk, 0.0, 1e-4, true, 7.416913333333334e-297) ? 0.0 : cpk;
}

OoCpkModel::OoCpkModel() : m_lower(kMissingValue), m_upper(kMissingValue) {
  m_response.SetBackTransform(false);
  m_stdDev.SetBackTransform(false);
}

OoCpkModel::OoCpkModel(const OoCpkModel& other) : OoCpkModel() { *this = other; }

OoCpkModel& OoCpkModel::operator=(const OoCpkModel& other) {
  if (&other == this) return *this;
  m_response.Assign(other.m_response);
  m_stdDev.Assign(other.m_stdDev);
  m_propagatedError = other.m_propagatedError;
  m_lower = other.m_lower;
  m_upper = other.m_upper;
  outputTransform = other.outputTransform;
  m_response.SetBackTransform(false);
  m_stdDev.SetBackTransform(false);
  return *this;
}

OoCpkModel::~OoCpkModel() = default;

void OoCpkModel::SetPropagatedError(bool on) {
  m_response.SetPropagatedError(on);
  m_stdDev.SetPropagatedError(on);
  // The qualified name reaches the base version; a plain call would re-enter this override without
  // end.
  OoPropagatedErrorController::SetPropagatedError(on);
}

void OoCpkModel::SetResponseModel(const OoResponseModel& model) {
  m_response.Assign(model);
  m_response.SetBackTransform(false);
}

void OoCpkModel::SetStdDevModel(const OoResponseStdDevModel& model) {
  m_stdDev.Assign(model);
  m_stdDev.SetBackTransform(false);
}

void OoCpkModel::SetSpecLimits(const OoFloatRange& limits, int scale) {
  OoFloatRange pair = limits;
  if (scale == 1) {
    pair = outputTransform.TransformPair(limits);
    // A decreasing transform turns the lower limit into the upper one; unswapped, the pair would
    // have lower > upper and Evaluate would return missing.
    if (outputTransform.IsDecreasing()) std::swap(pair.low, pair.high);
  }
  m_lower = pair.low;
  m_upper = pair.high;
}

OoFloatRange OoCpkModel::GetSpecLimits(int scale) const {
  OoFloatRange pair(m_lower, m_upper);
  if (scale == 1) {
    pair = outputTransform.UntransformPair(pair);
    if (outputTransform.IsDecreasing()) std::swap(pair.low, pair.high);
  }
  return pair;
}

bool OoCpkModel::IsValid() const {
  return m_response.IsValid() && m_stdDev.IsValid() && (!IsMissing(m_lower) || !IsMissing(m_upper));
}

double OoCpkModel::Evaluate(const OoFloatArray& point) const {
  const double mu = m_response.Evaluate(point);
  const double sigma = m_stdDev.Evaluate(point);
  return CapabilityIndex(mu, sigma, m_lower, m_upper);
}
