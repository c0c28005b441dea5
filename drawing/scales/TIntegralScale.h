#pragma once
// TIntegralScale: an axis of whole numbers (run numbers, ranks, counts). Its
// ticks step by a whole number and minor ticks mark every whole number of
// the range. A single tick stands in the middle of the range, as on any
// scale.
#include "drawing/scales/TScale.h"

class TIntegralScale : public TScale {
 public:
  std::shared_ptr<TScale> Clone() const override { return std::make_shared<TIntegralScale>(*this); }
  TIntegralScale(const OoRect& bounds, const OoRef<OoFilter>& filter, bool constructionFlag);
  // With the format "0".
  TIntegralScale(const OoRect& bounds, bool constructionFlag);

  // Through the filter, at low + i x the whole step int(high - low) /
  // (count - 1).
  int TickPosition(int i) const override;
  double TickValue(int i) const override;
  // The scale's, then a minor tick at every whole number of the range (the
  // high end too on a graph without a graph method). Minor ticks that a
  // variant's mapping puts beyond the ends of the bounds are left out.
  void DrawHorizontal(OoDC& dc) override;
  void DrawVertical(OoDC& dc) override;

  // One tick per whole number up to a span of 9; else the count from 4 to 9
  // whose last tick comes nearest the high end, the larger on a tie.
  void ChooseTickCount();

 protected:
  // The whole step between ticks; 0 with one tick.
  int WholeStep() const;
  // How many whole numbers from int(low) up to last get minor ticks: none
  // when there would be more of them than logical units along the axis.
  int MinorTickCount(int last) const;
};

// The whole part of x truncated toward zero, held to the int range (NaN: 0).
int WholePart(double x);
