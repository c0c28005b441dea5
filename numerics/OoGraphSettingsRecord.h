#pragma once
// OoGraphSettingsRecord: the settings of a design's fraction-of-design-space
// graph: the delta of each error type, the error type shown, one- or
// two-sided intervals with their critical t values, sigma, alpha, variance
// scale and tolerance population. Alpha and population may be missing, which
// means the math preferences PowerSignificanceThreshold and ToleranceLevel.
#include <cstdint>
#include <map>

#include "foundation/values/MissingValues.h"

class OoGraphSettingsRecord {
 public:
  // Error types.
  static constexpr std::int32_t kMean = 0;
  static constexpr std::int32_t kPred = 1;
  static constexpr std::int32_t kDiff = 2;
  static constexpr std::int32_t kTolerance = 3;

  // x, or 1.0 when x is missing or below sqrt(3e-12).
  void SetSigma(double x);
  void SetVarianceScale(double x);
  // x when 0.0001 <= x <= 0.9999, else missing; then RecomputeCriticalT.
  void SetAlpha(double x);
  // x when 0.0001 <= x <= 0.9999, else missing; the t values stay.
  void SetPopulation(double x);
  void SetDelta(std::int32_t errorType, double x) { deltas[errorType] = x; }
  // Missing when the type has no delta.
  double GetDelta(std::int32_t errorType) const;
  // Diff also clears the one-sided switch.
  void SetErrorType(std::int32_t t);
  void SetOneSided(bool on) { oneSided = on ? 1 : 0; }
  void SetErrorDf(std::int32_t df) { errorDf = df; }

  // twoSidedT and oneSidedT from the significance level (alpha or its
  // preference) and errorDf.
  void RecomputeCriticalT();
  // oneSidedT when one-sided, else twoSidedT.
  double GetCriticalT() const;
  // The normal tolerance factor over the critical t; missing when the factor
  // is missing or t is not above 3e-12.
  double GetScaledWidth() const;
  // Some delta is set, or sigma, alpha, population or variance scale differs
  // from its default.
  bool HasCustomValues() const;

  const std::map<std::int32_t, double>& GetDeltas() const { return deltas; }
  std::int32_t GetErrorType() const { return errorType; }
  bool IsOneSided() const { return oneSided != 0; }
  std::int32_t GetErrorDf() const { return errorDf; }
  double GetOneSidedT() const { return oneSidedT; }
  double GetTwoSidedT() const { return twoSidedT; }
  double GetSigma() const { return sigma; }
  double GetAlpha() const { return alpha; }
  double GetVarianceScale() const { return varianceScale; }
  double GetPopulation() const { return population; }

 private:
  std::map<std::int32_t, double> deltas;
  std::int32_t errorType = kMean;
  std::int32_t oneSided = 0;
  std::int32_t errorDf = 1;
  double oneSidedT = kMissingValue;
  double twoSidedT = kMissingValue;
  double sigma = 1.0;
  double alpha = kMissingValue;
  double varianceScale = 1.0;
  double population = kMissingValue;
};

// The record's alpha, or the math preference PowerSignificanceThreshold.
double GetSignificanceOrDefault(const OoGraphSettingsRecord& record);
// The record's population, or the math preference ToleranceLevel.
double GetToleranceOrDefault(const OoGraphSettingsRecord& record);
