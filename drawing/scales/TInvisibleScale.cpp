/*
 * Painting and hit testing are switched off here; ranges, ticks and Export stay the base's.
 */
#include "drawing/scales/TInvisibleScale.h"

TInvisibleScale::TInvisibleScale(const OoRect& bounds) : TScale(bounds, false, OoFormat(3, OoFormat::kFixed)) {}

void TInvisibleScale::Draw(OoDC& /*dc*/) {}

bool TInvisibleScale::Contains(const OoPoint& /*point*/) const { return false; }
