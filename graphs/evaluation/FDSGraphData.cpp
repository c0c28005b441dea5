/*
 * Picks one sampled curve out of an evaluation and converts its relative variances to plotted
 * errors on request. The error type already in the settings selects the curve, so SetSettings has
 * to come before SetFromEvaluation; called afterwards it renews only the tolerance width, and the
 * stored curve stays that of the earlier type.
 */
#include "graphs/evaluation/FDSGraphData.h"

#include "analysis/evaluation/OoEvaluationResults.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>

void FDSGraphData::SetFromEvaluation(const OoEvaluationResults& results) {
  const FdsResult& fds = results.fds;
  regionKind = fds.spaceKind;
  radius = fds.radius;
  pointCount = fds.pointCount;
  showVariance = GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation) ? 1 : 0;
  showInterval = showVariance != 0 ? 0 : 1;
  if (settings.GetErrorType() == OoGraphSettingsRecord::kDiff) {
    minimum = fds.minDifference;
    average = fds.meanDifference;
    maximum = fds.maxDifference;
    fractions = fds.differenceFractions;
    values = fds.differenceLevels;
  } else {
    minimum = fds.minValue;
    average = fds.meanValue;
    maximum = fds.maxValue;
    fractions = fds.valueFractions;
    values = fds.valueLevels;
  }
  if (settings.GetErrorType() == OoGraphSettingsRecord::kPred) {
    // The variance of a new observation's prediction adds one error variance.
    for (double* x : {&minimum, &average, &maximum})
      if (!IsMissing(*x)) *x += 1.0;
    // The curve moves by the same 1.0 as the summary, so both stay comparable: 0.25 becomes 1.25.
    for (double& v : values)
      if (!IsMissing(v)) v += 1.0;
  }
  settings.SetErrorDf(results.GetResidualDf());
  settings.RecomputeCriticalT();
  // The tolerance width follows the new t values.
  toleranceWidth = settings.GetScaledWidth();
}

// With v = 0.25, a tolerance width of 2 gives 0.5 + 2 = 2.5 whatever the variance switch says;
// otherwise a variance scale of 4 gives 1, or the square root 0.5.
double FDSGraphData::ToPlotted(double v) const {
  if (IsMissing(v)) return kMissingValue;
  if (settings.GetErrorType() == OoGraphSettingsRecord::kTolerance) {
    if (IsMissing(toleranceWidth)) return kMissingValue;
    return std::sqrt(v) + toleranceWidth;
  }
  return showVariance != 0 ? v * settings.GetVarianceScale() : std::sqrt(v);
}

double FDSGraphData::SetSettings(const OoGraphSettingsRecord& record) {
  settings = record;
  toleranceWidth = settings.GetScaledWidth();
  return toleranceWidth;
}
