#pragma once
// SignalToNoiseRatio: the effect size a power calculation is asked about, as a
// ratio of the difference to detect to the noise it has to be seen through.
// Ratios are held by value (inside OoResponsePowerSpec) and never deleted
// through this base.

namespace vqx {

class SignalToNoiseRatio {
 public:
  virtual double GetRatio() const = 0;

 protected:
  SignalToNoiseRatio() = default;
  SignalToNoiseRatio(const SignalToNoiseRatio&) = default;
  SignalToNoiseRatio& operator=(const SignalToNoiseRatio&) = default;
  ~SignalToNoiseRatio() = default;
};

}  // namespace vqx
