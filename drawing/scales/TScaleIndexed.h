#pragma once
// TScaleIndexed: a labelled scale whose every tick stands at its own value.
#include "drawing/scales/TScaleLabeled.h"

class TScaleIndexed : public TScaleLabeled {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TScaleIndexed>(*this); }
  TScaleIndexed(const OoRect& bounds, int n, const OoFloatArray& values);

  // The position of values[i], through the filter and with the conversion
  // of the probability scales; INT_MAX beyond the list.
  int TickPosition(int i) const override;
};
