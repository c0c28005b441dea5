#pragma once
// OoResponsePowerSpec: the power inputs of one response. A continuous response
// gives a difference to detect and a standard deviation, a proportion response
// a mean proportion, a difference, the samples per run and the run-to-run
// variation. Exactly one of the two is active (the response type says which);
// the other keeps its values so that switching back restores them.
#include "analysis/power/ContinuousSNR.h"
#include "numerics/ProportionSNR.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cstdint>

class OoResponseInfo;

class OoResponsePowerSpec {
 public:
  // The defaults of both ratios with the given average runs per group,
  // response type continuous.
  explicit OoResponsePowerSpec(double avgRunsPerGroup = kMissingValue);
  OoResponsePowerSpec(const OoResponsePowerSpec&) = default;
  OoResponsePowerSpec& operator=(const OoResponsePowerSpec&) = default;
  ~OoResponsePowerSpec() = default;

  // Copies both ratios and the response type.
  void Assign(const OoResponsePowerSpec& other) { *this = other; }
  bool Equals(const OoResponsePowerSpec& other) const;

  std::int32_t GetResponseType() const { return m_responseType; }
  void SetResponseType(std::int32_t type) { m_responseType = type; }

  const vqx::ContinuousSNR& GetContinuousSNR() const { return m_continuous; }
  vqx::ContinuousSNR& GetContinuousSNR() { return m_continuous; }
  void SetContinuousSNR(const vqx::ContinuousSNR& snr) { m_continuous = snr; }
  const vqx::ProportionSNR& GetProportionSNR() const { return m_proportion; }
  // Copies every input of a proportion ratio in.
  void CopyProportionPart(const vqx::ProportionSNR& snr) { m_proportion = snr; }
  void SetAverageRunsPerGroup(double m) { m_proportion.SetAvgRunsPerGroup(m); }

  // The proportion ratio for response type 1, the continuous one for any
  // other type.
  const vqx::SignalToNoiseRatio& GetActiveSNR() const;

  // Takes the response type, delta and sigma, and the proportion inputs from
  // the power entries of the math preferences (table: the math table, or one
  // laid out like it); missing entries give the defaults. The proportion
  // methods and the average runs per group keep their values.
  void LoadFromMathPrefs(const OoPreferences& table = GetMathPrefs());
  // Writes the same entries back: the response type as its name, delta,
  // sigma, the difference, p-bar, samples per run and run variation.
  void SaveToMathPrefs(OoPreferences& table = GetMathPrefs()) const;
  // Takes the response's power inputs: its power response type, and for a
  // proportion response (type 1) its p-bar, run variation, samples per run
  // and difference, else its delta and sigma. The setters put their defaults
  // in place of a missing value.
  void LoadFromResponse(const OoResponseInfo& response);

 private:
  vqx::ProportionSNR m_proportion;
  vqx::ContinuousSNR m_continuous;
  std::int32_t m_responseType = kResponseContinuous;
};
