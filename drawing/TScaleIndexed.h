#pragma once
// TScaleIndexed: a labelled scale whose every tick stands at its own value.
#include "drawing/TScaleLabeled.h"

class TScaleIndexed : public TScaleLabeled {
 public:
  TScaleIndexed(const OoRect& bounds, int n, const OoFloatArray& values);

  // The position of values[i], through the filter and with the conversion
  // of the probability scales; INT_MAX beyond the list.
  int TickPosition(int i) const override;
};
