#pragma once
// ContinuousSNR: the signal-to-noise ratio of a continuous response, the
// difference to detect (delta) over the standard deviation (sigma).
#include "numerics/SignalToNoiseRatio.h"

namespace vqx {

class ContinuousSNR : public SignalToNoiseRatio {
 public:
  static constexpr double kDefaultDelta = 2.0;
  static constexpr double kDefaultSigma = 1.0;

  // delta 2, sigma 1.
  ContinuousSNR() = default;
  ContinuousSNR(double delta, double sigma) : m_delta(delta), m_sigma(sigma) {}
  ContinuousSNR(const ContinuousSNR&) = default;
  ContinuousSNR& operator=(const ContinuousSNR&) = default;
  ~ContinuousSNR() = default;

  // delta / sigma, unchecked.
  double GetRatio() const override { return m_delta / m_sigma; }
  // Both inputs equal as doubles (a NaN never equals).
  bool Equals(const ContinuousSNR& other) const { return m_delta == other.m_delta && m_sigma == other.m_sigma; }

  // Store x, or the default when x is the missing value; true when the
  // default was used.
  bool SetDelta(double x);
  bool SetSigma(double x);

  double GetDelta() const { return m_delta; }
  double GetSigma() const { return m_sigma; }

 private:
  double m_delta = kDefaultDelta;
  double m_sigma = kDefaultSigma;
};

}  // namespace vqx
