#pragma once
// TTransformedScale: the axis of a transformed response. A single tick
// shows 0 when the filter picks values from a list and 1 otherwise.
#include "drawing/scales/TScale.h"

class TTransformedScale : public TScale {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TTransformedScale>(*this); }
  // Format "0.000".
  explicit TTransformedScale(const OoRect& bounds);

  double TickValue(int i) const override;
};
