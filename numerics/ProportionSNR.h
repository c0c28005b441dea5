#pragma once
// ProportionSNR: the signal-to-noise ratio of a proportion response (a pass or
// fail count out of a number of samples per run) for the power calculation. A
// difference d around an expected proportion p, observed with n samples per
// run and a run-to-run variation of r percent of p, is turned into a ratio by
// up to three methods (normal approximation, arcsine square root, logit); the
// ratio is their mean, reduced by sqrt(1/m + 1) when the runs fall in groups
// of m runs on average.
#include "numerics/SignalToNoiseRatio.h"
#include "foundation/values/MissingValues.h"

#include <cstdint>

namespace vqx {

class ProportionSNR : public SignalToNoiseRatio {
 public:
  static constexpr double kDefaultPBar = 0.5;
  static constexpr double kDefaultDifference = 0.1;
  static constexpr std::int32_t kDefaultSamplesPerRun = 50;
  static constexpr double kDefaultRunVariation = 2.0;

  // The defaults: p 0.5, d 0.1, 50 samples, 2 % variation, every method on,
  // no groups.
  ProportionSNR() = default;
  // avgRunsPerGroup: the missing value when the design has no groups.
  ProportionSNR(double pBar, double difference, std::int32_t samplesPerRun, double runVariation, bool useNormal,
                bool useArcsine, bool useLogit, double avgRunsPerGroup);
  ProportionSNR(const ProportionSNR&) = default;
  ProportionSNR& operator=(const ProportionSNR&) = default;
  ~ProportionSNR() = default;

  // The mean ratio of the methods switched on (0 when none is); the missing
  // value when the inputs leave a method undefined (p +- d/2 outside (0, 1),
  // no samples, p at 0 or 1), which the input page refuses anyway.
  double GetRatio() const override;

  // The ratio of one method. Only the logit ratio takes an absolute value: the
  // other two keep the sign of the difference.
  double NormalRatio() const;
  double ArcsineRatio() const;
  double LogitRatio() const;

  // Every input equal; doubles compared by ==, so two missing run counts per
  // group are equal.
  bool Equals(const ProportionSNR& other) const;

  // Store the value, or the default when it is missing (for the samples the
  // integer missing value); true when the default was used.
  bool SetPBar(double x);
  bool SetDifference(double x);
  bool SetRunVariation(double x);
  bool SetSamplesPerRun(std::int32_t n);
  void SetUseNormal(bool on) { m_useNormal = on; }
  void SetUseArcsine(bool on) { m_useArcsine = on; }
  void SetUseLogit(bool on) { m_useLogit = on; }
  void SetAvgRunsPerGroup(double m) { m_avgRunsPerGroup = m; }

  double GetPBar() const { return m_pBar; }
  double GetDifference() const { return m_difference; }
  std::int32_t GetSamplesPerRun() const { return m_samplesPerRun; }
  // In percent of p-bar.
  double GetRunVariation() const { return m_runVariation; }
  bool GetUseNormal() const { return m_useNormal; }
  bool GetUseArcsine() const { return m_useArcsine; }
  bool GetUseLogit() const { return m_useLogit; }
  double GetAvgRunsPerGroup() const { return m_avgRunsPerGroup; }

 private:
  // (r/100 p)^2 / (p(1-p)) + 1/n: the relative variance of one run.
  double RelativeRunVariance() const;

  double m_pBar = kDefaultPBar;
  double m_difference = kDefaultDifference;
  std::int32_t m_samplesPerRun = kDefaultSamplesPerRun;
  double m_runVariation = kDefaultRunVariation;
  bool m_useNormal = true;
  bool m_useArcsine = true;
  bool m_useLogit = true;
  double m_avgRunsPerGroup = kMissingValue;
};

}  // namespace vqx
