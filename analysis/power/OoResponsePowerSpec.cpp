/*
 * Moves the power inputs of a response between the preferences table, the response record and the
 * two signal-to-noise ratios. The preferences carry both ratios in either direction, whereas a
 * response fills just the ratio its type selects. Loads edit a copy of a ratio and then assign it
 * back, so inputs without a setter call carry over.
 */
#include "analysis/power/OoResponsePowerSpec.h"

#include "factors/response/OoResponseInfo.h"
#include "foundation/values/OoValue.h"

OoResponsePowerSpec::OoResponsePowerSpec(double avgRunsPerGroup) { m_proportion.SetAvgRunsPerGroup(avgRunsPerGroup); }

// The inactive ratio counts too, so specs with the same active inputs can still differ.
bool OoResponsePowerSpec::Equals(const OoResponsePowerSpec& other) const {
  return m_proportion.Equals(other.m_proportion) && m_continuous.Equals(other.m_continuous) &&
         m_responseType == other.m_responseType;
}

// The reference points into this object: it must not outlive it, and a later type change does not
// redirect it.
const vqx::SignalToNoiseRatio& OoResponsePowerSpec::GetActiveSNR() const {
  if (m_responseType == kResponseProportion) return m_proportion;
  return m_continuous;
}

void OoResponsePowerSpec::LoadFromMathPrefs(const OoPreferences& table) {
  // Text not recognised as proportion selects continuous.
  m_responseType =
      IsProportionText(table.GetText(OoMathPrefs::kPowerResponseType)) ? kResponseProportion : kResponseContinuous;

  vqx::ContinuousSNR continuous(m_continuous);
  continuous.SetDelta(table.GetDouble(OoMathPrefs::kPowerDelta));
  continuous.SetSigma(table.GetDouble(OoMathPrefs::kPowerSigma));
  m_continuous = continuous;

  vqx::ProportionSNR proportion(m_proportion);
  proportion.SetDifference(table.GetDouble(OoMathPrefs::kPowerDeltaProportion));
  proportion.SetPBar(table.GetDouble(OoMathPrefs::kPowerProportion));
  proportion.SetSamplesPerRun(table.GetInt(OoMathPrefs::kPowerSampleSize));
  proportion.SetRunVariation(table.GetDouble(OoMathPrefs::kPowerRunVarPerc));
  m_proportion = proportion;
}

// Average runs per group is not written, so a save and load through the table does not carry it to
// another spec.
void OoResponsePowerSpec::SaveToMathPrefs(OoPreferences& table) const {
  table.SetValue(OoMathPrefs::kPowerResponseType, OoValue(ResponseKindName(m_responseType)));
  table.SetValue(OoMathPrefs::kPowerDelta, OoValue(m_continuous.GetDelta()));
  table.SetValue(OoMathPrefs::kPowerSigma, OoValue(m_continuous.GetSigma()));
  table.SetValue(OoMathPrefs::kPowerDeltaProportion, OoValue(m_proportion.GetDifference()));
  table.SetValue(OoMathPrefs::kPowerProportion, OoValue(m_proportion.GetPBar()));
  table.SetValue(OoMathPrefs::kPowerSampleSize, OoValue(m_proportion.GetSamplesPerRun()));
  table.SetValue(OoMathPrefs::kPowerRunVarPerc, OoValue(m_proportion.GetRunVariation()));
}

void OoResponsePowerSpec::LoadFromResponse(const OoResponseInfo& response) {
  m_responseType = response.GetPowerResponseType();
  // The early return leaves the continuous ratio untouched for a later switch back.
  if (m_responseType == kResponseProportion) {
    vqx::ProportionSNR proportion(m_proportion);
    proportion.SetPBar(response.GetPropGrandMean());
    proportion.SetRunVariation(response.GetPropRunVarPercent());
    proportion.SetSamplesPerRun(response.GetPropSamplesPerRun());
    proportion.SetDifference(response.GetPropDelta());
    m_proportion = proportion;
    return;
  }
  vqx::ContinuousSNR continuous(m_continuous);
  continuous.SetDelta(response.delta);
  continuous.SetSigma(response.sigma);
  m_continuous = continuous;
}
