#pragma once
// TScaleProbabilityHalf: the half-normal probability axis of effects plots:
// as the normal one over the quantiles of the absolute values.
#include "drawing/scales/TScaleIndexed.h"

class TScaleProbabilityHalf : public TScaleIndexed {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TScaleProbabilityHalf>(*this); }
  // One tick per value; the extent is the half-normal quantile of the last
  // value (a percentage) plus 0.1 (2.6 without values); inset 800.
  TScaleProbabilityHalf(const OoRect& bounds, const OoFloatArray& values);

  // With the conversion flag x is a percentage turned into its half-normal
  // quantile, else already a quantile; INT_MAX when missing.
  int ValueToPosition(double x, bool throughFilter, bool conversion = false) const override;

  double GetExtent() const { return m_extent; }

 private:
  double m_extent = 2.6;
};
