#include "analysis/power/OoResponsePowerSpec.h"

OoResponsePowerSpec::OoResponsePowerSpec(double avgRunsPerGroup) { m_proportion.SetAvgRunsPerGroup(avgRunsPerGroup); }

bool OoResponsePowerSpec::Equals(const OoResponsePowerSpec& other) const {
  return m_proportion.Equals(other.m_proportion) && m_continuous.Equals(other.m_continuous) &&
         m_responseType == other.m_responseType;
}

const vqx::SignalToNoiseRatio& OoResponsePowerSpec::GetActiveSNR() const {
  if (m_responseType == kResponseProportion) return m_proportion;
  return m_continuous;
}

void OoResponsePowerSpec::LoadFromMathPrefs(const OoPreferences& table) {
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
