/*
 * Keeps the graph settings within usable ranges and derives the interval widths from them. The
 * setters replace unusable input by 1 or by missing, and a missing alpha or population is looked
 * up in the math preferences when it is needed. The two critical t values are stored rather than
 * computed on reading, so they reflect the last RecomputeCriticalT.
 */
#include "numerics/OoGraphSettingsRecord.h"

#include <cmath>

#include "foundation/text/StringUtils.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoMathPrefs.h"

namespace {

// Smallest sigma or variance scale taken as given: sqrt of the singularity tolerance.
const double kSmallestScale = std::sqrt(3e-12);

// Zero and negative input become 1 as well; the limit is about 1.7e-6.
double ScaleOrOne(double x) { return IsMissing(x) || x < kSmallestScale ? 1.0 : x; }

double ProportionOrMissing(double x) { return !IsMissing(x) && x >= 0.0001 && x <= 0.9999 ? x : kMissingValue; }

bool DiffersFromDefault(double value, double defaultValue) {
  return !IsNearlyEqual(value, defaultValue, kNearlyEqualTolerance, true);
}

}  // namespace

void OoGraphSettingsRecord::SetSigma(double x) { sigma = ScaleOrOne(x); }

void OoGraphSettingsRecord::SetVarianceScale(double x) { varianceScale = ScaleOrOne(x); }

void OoGraphSettingsRecord::SetAlpha(double x) {
  alpha = ProportionOrMissing(x);
  RecomputeCriticalT();
}

void OoGraphSettingsRecord::SetPopulation(double x) { population = ProportionOrMissing(x); }

double OoGraphSettingsRecord::GetDelta(std::int32_t type) const {
  auto it = deltas.find(type);
  return it == deltas.end() ? kMissingValue : it->second;
}

void OoGraphSettingsRecord::SetErrorType(std::int32_t t) {
  errorType = t;
  if (t == kDiff) oneSided = 0;
}

// SetAlpha runs this itself, but SetErrorDf does not, and a changed preference does not either:
// call it after those, or GetCriticalT returns the old values.
void OoGraphSettingsRecord::RecomputeCriticalT() {
  const double a = GetSignificanceOrDefault(*this);
  twoSidedT = TwoSidedTQuantile(a, errorDf);
  // Doubling puts the whole level in one tail: a = 0.05 asks for the two-sided quantile at 0.10,
  // which leaves 0.05 on each side.
  oneSidedT = TwoSidedTQuantile(2.0 * a, errorDf);
}

double OoGraphSettingsRecord::GetCriticalT() const { return oneSided ? oneSidedT : twoSidedT; }

double OoGraphSettingsRecord::GetScaledWidth() const {
  const double c = ToleranceFactorNormal(errorDf, GetSignificanceOrDefault(*this), GetToleranceOrDefault(*this));
  if (IsMissing(c)) return kMissingValue;
  const double t = GetCriticalT();
  // The limit keeps a zero or tiny t out of the division.
  return !IsMissing(t) && t > 3e-12 ? c / t : kMissingValue;
}

bool OoGraphSettingsRecord::HasCustomValues() const {
  for (const auto& [type, delta] : deltas) {
    if (!IsMissing(delta)) return true;
  }
  return DiffersFromDefault(sigma, 1.0) || DiffersFromDefault(alpha, kMissingValue) ||
         DiffersFromDefault(population, kMissingValue) || DiffersFromDefault(varianceScale, 1.0);
}

double GetSignificanceOrDefault(const OoGraphSettingsRecord& record) {
  const double alpha = record.GetAlpha();
  return IsMissing(alpha) ? OoMathPrefs::GetPowerSignificanceThreshold() : alpha;
}

double GetToleranceOrDefault(const OoGraphSettingsRecord& record) {
  const double population = record.GetPopulation();
  return IsMissing(population) ? OoMathPrefs::GetToleranceLevel() : population;
}
