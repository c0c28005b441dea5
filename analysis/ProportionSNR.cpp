/*
 * Each enabled method divides a signal by a standard deviation on its own scale, and undefined
 * inputs run through as NaN or infinity. GetRatio catches these once at the end, so a single NaN
 * makes the whole mean missing. The arcsine and logit methods share RelativeRunVariance, rescaled
 * by the derivative of their transform.
 */
#include "analysis/ProportionSNR.h"

#include "foundation/MissingValues.h"

#include <cmath>

namespace vqx {

namespace {

double Logit(double x) { return std::log(x / (1.0 - x)); }

double FiniteOrMissing(double x) { return std::isfinite(x) ? x : kMissingValue; }

}  // namespace

ProportionSNR::ProportionSNR(double pBar, double delta, std::int32_t samplesPerRun, double runVariationPercent,
                             bool normal, bool arcsine, bool logit, double varianceRatio)
    : m_p(pBar),
      m_delta(delta),
      m_samples(samplesPerRun),
      m_runVariation(runVariationPercent),
      m_normal(normal),
      m_arcsine(arcsine),
      m_logit(logit),
      m_varianceRatio(varianceRatio) {}

// With p = 0.2, a variation of 10 percent and 100 samples: 0.0004 / 0.16 + 0.01 = 0.0125.
double ProportionSNR::RelativeRunVariance() const {
  const double spread = m_runVariation / 100.0 * m_p;
  return spread * spread / (m_p * (1.0 - m_p)) + 1.0 / m_samples;
}

double ProportionSNR::NormalRatio() const {
  const double spread = m_runVariation / 100.0 * m_p;
  return m_delta / std::sqrt(spread * spread + m_p * (1.0 - m_p) / m_samples);
}

double ProportionSNR::ArcsineRatio() const {
  const double signal = std::asin(std::sqrt(m_p + m_delta / 2.0)) - std::asin(std::sqrt(m_p - m_delta / 2.0));
  // The squared derivative of asin(sqrt(p)) is 1 / (4p(1-p)), hence the quarter.
  return signal / std::sqrt(RelativeRunVariance() / 4.0);
}

double ProportionSNR::LogitRatio() const {
  const double signal = std::fabs(Logit(m_p + m_delta / 2.0) - Logit(m_p - m_delta / 2.0));
  // The derivative of the logit is 1 / (p(1-p)), which leaves one such factor in the variance.
  return signal / std::sqrt(RelativeRunVariance() / (m_p * (1.0 - m_p)));
}

double ProportionSNR::GetRatio() const {
  double sum = 0.0;
  int methods = 0;
  if (m_normal) {
    sum += NormalRatio();
    ++methods;
  }
  if (m_arcsine) {
    sum += ArcsineRatio();
    ++methods;
  }
  if (m_logit) {
    sum += LogitRatio();
    ++methods;
  }
  if (methods == 0) return 0.0;
  double ratio = sum / methods;
  if (!IsMissing(m_varianceRatio)) ratio /= std::sqrt(1.0 / m_varianceRatio + 1.0);
  return FiniteOrMissing(ratio);
}

}  // namespace vqx
