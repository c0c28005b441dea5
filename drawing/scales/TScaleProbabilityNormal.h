#pragma once
// TScaleProbabilityNormal: the normal probability axis of effects and
// residual plots. Percentages become standard normal quantiles; quantiles up
// to the extent map linearly onto 0..100 of the data range, those beyond it
// are squeezed between the data high end and 100.
#include "drawing/scales/TScaleIndexed.h"

class TScaleProbabilityNormal : public TScaleIndexed {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TScaleProbabilityNormal>(*this); }
  // One tick per value; the extent is 2.6, or the quantile of the larger of
  // the highest percent and 100 minus the lowest, plus 0.1, when that is
  // larger; inset 800.
  TScaleProbabilityNormal(const OoRect& bounds, double lowestPercent, double highestPercent,
                          const OoFloatArray& values);

  // The position of a percentage (always converted); INT_MAX when missing.
  int ValueToPosition(double percent, bool throughFilter, bool conversion = false) const override;

  double GetExtent() const { return m_extent; }

 private:
  double m_extent = 2.6;
};
