/*
 * Turns the sampled relative variances into the one plotted curve. A copy of the values is scaled
 * or rooted and, for Tolerance, shifted by the width; missing entries stay missing and the data
 * itself is not changed.
 */
#include "graphs/evaluation/FDSCurveSet.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/evaluation/FDSGraphData.h"

#include <cmath>
#include <cstdint>
#include <utility>

void BuildFDSCurveSet(PolyLineCurveSet& curves, const FDSGraphData& data) {
  curves = PolyLineCurveSet();
  const std::int32_t kind = data.GetErrorType();
  const bool tolerance = kind == OoGraphSettingsRecord::kTolerance;
  curves.names.push_back("FDS");
  curves.letters.push_back("FDS");
  curves.kindName = kind == OoGraphSettingsRecord::kDiff ? "FPDS Graph" : "FDS Graph";
  curves.title = curves.kindName;

  OoFloatArray values(data.values.data(), data.values.size());
  const double scale = data.GetSettings().GetVarianceScale();
  if (data.ShowsVariance() && !tolerance && !IsNearlyEqual(scale, 1.0))
    for (double& v : values)
      if (!IsMissing(v)) v *= scale;
  // A stored 0.25 is plotted as 0.5, and as 2.5 for Tolerance with a width of 2, so the root has
  // to come before the addition.
  if (!data.ShowsVariance() || tolerance)
    for (double& v : values)
      if (!IsMissing(v)) v = std::sqrt(v);
  if (tolerance && !IsMissing(data.toleranceWidth))
    for (double& v : values)
      if (!IsMissing(v)) v += data.toleranceWidth;

  OoFloatArray fractions(data.fractions.data(), data.fractions.size());
  values.resize(fractions.size(), kMissingValue);
  curves.deviations.push_back(std::move(fractions));
  curves.responses.push_back(std::move(values));
}
