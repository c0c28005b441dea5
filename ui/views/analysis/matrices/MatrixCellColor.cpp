/*
 * Turns a cell value into a colour, settling missing and out-of-range values before blending
 * towards neutral.
 */
#include "ui/views/analysis/matrices/MatrixCellColor.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <cmath>

OoColor MatrixCellColor(OoColor positive, OoColor negative, const OoValue& value) {
  const OoColor white{255, 255, 255};
  if (positive == white) positive = kMatrixNeutralColor;
  if (negative == white) negative = kMatrixNeutralColor;
  if (value.IsMissing()) return kMatrixNeutralColor;
  double v = value.ToDouble();
  if (IsMissing(v) || std::isnan(v)) return kMatrixNeutralColor;
  if (v > 1.0 || v < -1.0) {
    const double end = v > 1.0 ? 1.0 : -1.0;
    if (!IsNearlyEqual(v, end, kNearlyEqualTolerance, true, kNearlyEqualFloor)) return StandardColor(1);
    v = end;
  }
  // The second Blend argument is the neutral share: 0.25 and -0.25 both give 0.75, and 0 takes the
  // negative branch with 1.0.
  if (v > 0.0) return positive.Blend(kMatrixNeutralColor, 1.0 - v);
  return negative.Blend(kMatrixNeutralColor, v + 1.0);
}
