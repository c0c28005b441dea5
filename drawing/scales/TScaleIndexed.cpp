/*
 * Ticks go through the virtual ValueToPosition with conversion on, so probability variants place
 * them by their own mapping.
 */
#include "drawing/scales/TScaleIndexed.h"

TScaleIndexed::TScaleIndexed(const OoRect& bounds, int n, const OoFloatArray& values)
    : TScaleLabeled(bounds, n, values) {}

int TScaleIndexed::TickPosition(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= GetValues().size()) return kNoPosition;
  return ValueToPosition(GetValues()[static_cast<std::size_t>(i)], true, true);
}
