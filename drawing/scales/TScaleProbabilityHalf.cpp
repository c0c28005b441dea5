/*
 * Rescales half-normal quantiles so that the extent falls at 100, then lets the base class place
 * the result; ticks arrive from TScaleIndexed as percentages.
 */
#include "drawing/scales/TScaleProbabilityHalf.h"

#include "foundation/values/MissingValues.h"
#include "numerics/DistributionFunctions.h"

TScaleProbabilityHalf::TScaleProbabilityHalf(const OoRect& bounds, const OoFloatArray& values)
    : TScaleIndexed(bounds, static_cast<int>(values.size()), values) {
  if (!values.empty()) m_extent = InverseNormal((values[values.size() - 1] / 100 + 1) * 0.5) + 0.1;
  SetInset(800);
}

int TScaleProbabilityHalf::ValueToPosition(double x, bool throughFilter, bool conversion) const {
  if (IsMissing(x)) return kNoPosition;
  // A percentage of 95 becomes InverseNormal(0.975), about 1.96.
  const double z = conversion ? InverseNormal((x * 0.01 + 1) * 0.5) : x;
  const double v = z > m_extent ? 100 - (1 / (z / m_extent)) * (100 - GetDataRange().high) : (z / m_extent) * 100;
  return TScale::ValueToPosition(v, throughFilter);
}
