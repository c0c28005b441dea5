#pragma once
// TScaleLabeled: an integral scale that labels its ticks with a list of
// values of its own (the ticks stay on the whole steps of the range).
#include "drawing/scales/TIntegralScale.h"
#include "foundation/values/OoFloatArray.h"

class TScaleLabeled : public TIntegralScale {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TScaleLabeled>(*this); }
  // Format "0"; n ticks held to 1..1024; the values copied.
  TScaleLabeled(const OoRect& bounds, int n, const OoFloatArray& values);

  // values[i]; missing beyond the list.
  double TickValue(int i) const override;

  const OoFloatArray& GetValues() const { return m_values; }

 private:
  OoFloatArray m_values;
};
