#pragma once
// FDSGraphData: what the fraction-of-design-space graph shows, shared by the
// evaluation's FDS view and the graph: the region the design space was
// sampled over, the sampled relative variances (in units of the error
// variance) sorted against the fraction of the space at or below them, their
// summary, and the graph's settings (the error type, sigma, alpha, the
// variance scale and the tolerance population with their critical t).
#include "foundation/values/MissingValues.h"
#include "numerics/OoGraphSettingsRecord.h"

#include <cstdint>
#include <vector>

class OoEvaluationResults;

class FDSGraphData {
 public:
  // Settings at their defaults, nothing sampled.
  FDSGraphData() = default;

  // Takes the evaluation's FDS result: the region and the point count, the
  // summary and curve of the error type shown (the difference curve for
  // Diff; the prediction variance, one more than the mean's, for Pred), the
  // variance switch from the math preference UseVarianceForEvaluation and
  // the residual df of the evaluated design for the critical t values and
  // the tolerance width.
  void SetFromEvaluation(const OoEvaluationResults& results);
  // The plotted error of a relative variance v: for Tolerance sqrt(v) plus
  // the scaled tolerance width; else v times the variance scale when
  // variances are shown, sqrt(v) otherwise.
  double ToPlotted(double v) const;
  // Takes a copy of the settings and answers the scaled tolerance width they
  // give, which is kept.
  double SetSettings(const OoGraphSettingsRecord& record);

  const OoGraphSettingsRecord& GetSettings() const { return settings; }
  // The error type shown: 0 Mean, 1 Pred, 2 Diff, 3 Tolerance.
  std::int32_t GetErrorType() const { return settings.GetErrorType(); }
  bool ShowsVariance() const { return showVariance != 0; }

  // 0 cuboidal, 1 spherical, any other constrained.
  std::int32_t regionKind = 0;
  double radius = 0.0;
  // The curve shows variances; the interval switch is its complement.
  std::int32_t showVariance = 0;
  std::int32_t showInterval = 1;
  // Sampled points (pairs for Diff).
  std::int32_t pointCount = 0;
  double minimum = kMissingValue;
  double average = kMissingValue;
  double maximum = kMissingValue;
  // Added to the square root of every value for the Tolerance type.
  double toleranceWidth = kMissingValue;
  // The half-width the graph wrote after a click.
  double halfWidth = kMissingValue;
  OoGraphSettingsRecord settings;
  // Ascending from 0 to 1, and the relative variances, as long.
  std::vector<double> fractions;
  std::vector<double> values;
};
