#pragma once
// ProportionSNR: the signal-to-noise ratio of a proportion response for the
// power calculation. A difference d around an expected proportion p, observed
// with n samples per run and a run-to-run variation of r percent of p, is
// turned into a ratio by up to three methods (normal approximation, arcsine
// square root, logit); the ratio is their mean, reduced by sqrt(1/v + 1) when
// a variance ratio v is given.
#include <cstdint>

namespace vqx {

class ProportionSNR {
 public:
  // variance ratio: the missing value when there is none.
  ProportionSNR(double pBar, double delta, std::int32_t samplesPerRun, double runVariationPercent, bool normal,
                bool arcsine, bool logit, double varianceRatio);

  // The mean ratio of the enabled methods (0 when none is enabled); the
  // missing value when the inputs leave a method undefined (p +- d/2 outside
  // (0, 1), no samples, a negative variance).
  double GetRatio() const;

  double NormalRatio() const;
  double ArcsineRatio() const;
  double LogitRatio() const;

 private:
  // (r/100 p)^2 / (p(1-p)) + 1/n: the relative variance of one run.
  double RelativeRunVariance() const;

  double m_p;
  double m_delta;
  std::int32_t m_samples;
  double m_runVariation;
  bool m_normal;
  bool m_arcsine;
  bool m_logit;
  double m_varianceRatio;
};

}  // namespace vqx
