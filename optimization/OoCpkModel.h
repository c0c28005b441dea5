#pragma once
// OoCpkModel: the process capability index Cpk of a response at a point, from
// the predicted mean, the predicted standard deviation (propagation of error
// included when active) and the lower and upper limits the process must meet
// (LSL, USL). Everything is computed on the transformed scale: the limits are
// carried there when they are set.
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatRange.h"
#include "optimization/OoPropagatedErrorController.h"
#include "optimization/OoResponseModel.h"
#include "optimization/OoResponseStdDevModel.h"

#include <string>

class OoCpkModel : public OoFn, public OoPropagatedErrorController {
 public:
  // Both members at their defaults on the transformed scale, no limits.
  OoCpkModel();
  OoCpkModel(const OoCpkModel& other);
  OoCpkModel& operator=(const OoCpkModel& other);
  ~OoCpkModel() override;

  std::string GetName() const override { return std::string(); }
  // min(U - mu, mu - L) / (3 sigma), or the one side given; missing for a
  // missing mean, a missing or non-positive sigma, no limits or L > U.
  double Evaluate(const OoFloatArray& point) const override;
  // Both members valid and at least one limit.
  bool IsValid() const override;
  OoFn* Clone() const override { return new OoCpkModel(*this); }
  // Forwarded to both members, then stored.
  void SetPropagatedError(bool on) override;

  // The members become copies kept on the transformed scale.
  void SetResponseModel(const OoResponseModel& model);
  void SetStdDevModel(const OoResponseStdDevModel& model);
  // The pair (low = lower limit, high = upper limit). scale 1: the pair is on
  // the original scale and is transformed first (and swapped when the
  // transformation is decreasing).
  void SetSpecLimits(const OoFloatRange& limits, int scale);
  // The stored pair; scale 1 gives it back on the original scale.
  OoFloatRange GetSpecLimits(int scale) const;

  const OoResponseModel& GetResponseMember() const { return m_response; }
  const OoResponseStdDevModel& GetStdDevMember() const { return m_stdDev; }

 private:
  OoResponseModel m_response;
  OoResponseStdDevModel m_stdDev;
  double m_lower;
  double m_upper;
};

// Cpk of a mean and standard deviation against the limits (missing limits
// absent); a result that is nearly 0 is returned as exactly 0.
double CapabilityIndex(double mean, double sigma, double lower, double upper);
