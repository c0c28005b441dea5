/*
 * Tick count and list length are independent: ticks past the end of the list still exist but have
 * missing values.
 */
#include "drawing/scales/TScaleLabeled.h"

#include "foundation/values/MissingValues.h"

TScaleLabeled::TScaleLabeled(const OoRect& bounds, int n, const OoFloatArray& values)
    : TIntegralScale(bounds, false), m_values(values) {
  SetTickCount(n);
}

double TScaleLabeled::TickValue(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_values.size()) return kMissingValue;
  return m_values[static_cast<std::size_t>(i)];
}
