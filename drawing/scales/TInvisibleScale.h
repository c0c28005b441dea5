#pragma once
// TInvisibleScale: a scale that maps values like any other but draws
// nothing and is never hit.
#include "drawing/scales/TScale.h"

class TInvisibleScale : public TScale {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TInvisibleScale>(*this); }
  // Format "0.000".
  explicit TInvisibleScale(const OoRect& bounds);

  void Draw(OoDC& dc) override;
  bool Contains(const OoPoint& point) const override;
};
