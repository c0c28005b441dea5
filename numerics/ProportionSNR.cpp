/*
 * Turns a difference between two proportions into a signal-to-noise ratio. Each method divides the
 * difference, on its own scale, by the standard deviation of one run on that scale; the arcsine
 * and logit methods share one relative variance for this. GetRatio averages the methods switched
 * on and is where results that are not finite become the missing value.
 */
#include "numerics/ProportionSNR.h"

#include <cmath>

namespace vqx {

namespace {

// Infinite at 0 and 1 and NaN outside them; GetRatio catches both.
double Logit(double x) { return std::log(x / (1.0 - x)); }

double FiniteOrMissing(double x) { return std::isfinite(x) ? x : kMissingValue; }

// Stores x in target, or fallback when x is missing; true when the fallback was used.
template <typename T>
bool StoreOrDefault(T& target, T x, T missing, T fallback) {
  // A NaN compares unequal to everything, so it is stored as given and does not select the
  // default.
  const bool useDefault = x == missing;
  target = useDefault ? fallback : x;
  return useDefault;
}

}  // namespace

ProportionSNR::ProportionSNR(double pBar, double difference, std::int32_t samplesPerRun, double runVariation,
                             bool useNormal, bool useArcsine, bool useLogit, double avgRunsPerGroup)
    : m_pBar(pBar),
      m_difference(difference),
      m_samplesPerRun(samplesPerRun),
      m_runVariation(runVariation),
      m_useNormal(useNormal),
      m_useArcsine(useArcsine),
      m_useLogit(useLogit),
      m_avgRunsPerGroup(avgRunsPerGroup) {}

// With the default inputs the spread is 0.02 * 0.5 = 0.01, giving 0.0001 / 0.25 + 1 / 50 = 0.0204.
double ProportionSNR::RelativeRunVariance() const {
  const double spread = m_runVariation / 100.0 * m_pBar;
  return spread * spread / (m_pBar * (1.0 - m_pBar)) + 1.0 / m_samplesPerRun;
}

double ProportionSNR::NormalRatio() const {
  const double spread = m_runVariation / 100.0 * m_pBar;
  return m_difference / std::sqrt(spread * spread + m_pBar * (1.0 - m_pBar) / m_samplesPerRun);
}

// The slope of asin(sqrt(p)) is 1 / (2 sqrt(p(1-p))), so the variance on this scale is the
// relative variance over 4. The defaults give 0.1002 / 0.0714, about 1.403.
double ProportionSNR::ArcsineRatio() const {
  const double half = m_difference / 2.0;
  const double signal = std::asin(std::sqrt(m_pBar + half)) - std::asin(std::sqrt(m_pBar - half));
  return signal / std::sqrt(RelativeRunVariance() / 4.0);
}

double ProportionSNR::LogitRatio() const {
  const double half = m_difference / 2.0;
  const double signal = std::fabs(Logit(m_pBar + half) - Logit(m_pBar - half));
  // The slope of the logit is 1 / (p(1-p)), which leaves one factor p(1-p) under the relative
  // variance.
  return signal / std::sqrt(RelativeRunVariance() / (m_pBar * (1.0 - m_pBar)));
}

double ProportionSNR::GetRatio() const {
  double sum = 0.0;
  int methods = 0;
  if (m_useNormal) {
    sum += NormalRatio();
    ++methods;
  }
  if (m_useArcsine) {
    sum += ArcsineRatio();
    ++methods;
  }
  if (m_useLogit) {
    sum += LogitRatio();
    ++methods;
  }
  // Reducing the sum before the division by the method count equals reducing the mean: groups of 4
  // runs divide it by sqrt(1.25), about 1.118.
  if (!IsMissing(m_avgRunsPerGroup)) sum /= std::sqrt(1.0 / m_avgRunsPerGroup + 1.0);
  // Without this return, 0 / 0 would be reported as missing instead of 0.
  if (methods == 0) return 0.0;
  // One NaN method spoils the whole sum, so the result is missing even if the other methods are
  // finite.
  return FiniteOrMissing(sum / methods);
}

bool ProportionSNR::Equals(const ProportionSNR& other) const {
  return m_pBar == other.m_pBar && m_difference == other.m_difference && m_runVariation == other.m_runVariation &&
         m_samplesPerRun == other.m_samplesPerRun && m_useNormal == other.m_useNormal &&
         m_useArcsine == other.m_useArcsine && m_useLogit == other.m_useLogit &&
         m_avgRunsPerGroup == other.m_avgRunsPerGroup;
}

// The setters check no range: p 0.98 with difference 0.1 is stored, and the arcsine and logit
// methods then fail at 1.03.
bool ProportionSNR::SetPBar(double x) { return StoreOrDefault(m_pBar, x, kMissingValue, kDefaultPBar); }

bool ProportionSNR::SetDifference(double x) {
  return StoreOrDefault(m_difference, x, kMissingValue, kDefaultDifference);
}

bool ProportionSNR::SetRunVariation(double x) {
  return StoreOrDefault(m_runVariation, x, kMissingValue, kDefaultRunVariation);
}

bool ProportionSNR::SetSamplesPerRun(std::int32_t n) {
  return StoreOrDefault(m_samplesPerRun, n, kMissingInt, kDefaultSamplesPerRun);
}

}  // namespace vqx
