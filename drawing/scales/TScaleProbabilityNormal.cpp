/*
 * Widens the quantile extent at construction if the percentages need it, then converts each
 * percentage and hands a 0 to 100 value to the base mapping.
 */
#include "drawing/scales/TScaleProbabilityNormal.h"

#include "foundation/values/MissingValues.h"
#include "numerics/DistributionFunctions.h"

#include <algorithm>

TScaleProbabilityNormal::TScaleProbabilityNormal(const OoRect& bounds, double lowestPercent, double highestPercent,
                                                 const OoFloatArray& values)
    : TScaleIndexed(bounds, static_cast<int>(values.size()), values) {
  // A lowest percent of 0.1 counts as 99.9, whose quantile of about 3.09 raises the extent to
  // 3.19.
  const double q = InverseNormal(std::max(highestPercent, 100.0 - lowestPercent) / 100.0);
  if (q > m_extent) m_extent = q + 0.1;
  SetInset(800);
}

int TScaleProbabilityNormal::ValueToPosition(double percent, bool throughFilter, bool /*conversion*/) const {
  if (IsMissing(percent)) return kNoPosition;
  const double z = InverseNormal(percent * 0.01);
  // 50 percent has quantile 0 and lands at 50; a quantile of minus the extent lands at 0.
  const double d = z / (2 * m_extent) + 0.5;
  const double v = z > m_extent ? 100 - (1 / d) * (100 - GetDataRange().high) : d * 100;
  return TScale::ValueToPosition(v, throughFilter);
}
