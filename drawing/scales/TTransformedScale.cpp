/*
 * Two or more ticks keep the base spacing; a lone tick gets a fixed value.
 */
#include "drawing/scales/TTransformedScale.h"

TTransformedScale::TTransformedScale(const OoRect& bounds) : TScale(bounds, false, OoFormat(3, OoFormat::kFixed)) {}

double TTransformedScale::TickValue(int i) const {
  if (GetTickCount() > 1) return TScale::TickValue(i);
  return GetFilter()->HasChoices() ? 0.0 : 1.0;
}
