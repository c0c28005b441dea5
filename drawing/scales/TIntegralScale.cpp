/*
 * Draws an axis whose ticks lie a whole number apart, with half-length marks at the integers
 * between. WholeStep derives the spacing from the data range and the current tick count, and the
 * tick values and positions follow from it. ChooseTickCount uses this by setting trial counts on
 * the scale itself.
 */
#include "drawing/scales/TIntegralScale.h"

#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoGraphicOwner.h"

#include <algorithm>
#include <climits>
#include <cmath>

TIntegralScale::TIntegralScale(const OoRect& bounds, const OoRef<OoFilter>& filter, bool constructionFlag)
    : TScale(bounds, filter, constructionFlag) {}

TIntegralScale::TIntegralScale(const OoRect& bounds, bool constructionFlag)
    : TScale(bounds, constructionFlag, OoFormat(0, OoFormat::kFixed)) {}

int TIntegralScale::WholeStep() const {
  if (GetTickCount() <= 1) return 0;
  // The division truncates, so the last tick can fall short of the high end: 0 to 10 with 4 ticks
  // gives 0, 3, 6, 9.
  return WholePart(GetDataRange().high - GetDataRange().low) / (GetTickCount() - 1);
}

int TIntegralScale::TickPosition(int i) const {
  if (GetTickCount() <= 1) return TScale::TickPosition(i);
  return ValueToPosition(static_cast<double>(WholeStep()) * i + GetDataRange().low, true);
}

double TIntegralScale::TickValue(int i) const {
  const OoFloatRange& range = GetDataRange();
  if (GetTickCount() <= 1) return (range.high - range.low) * 0.5 + range.low;
  return static_cast<double>(WholeStep()) * i + range.low;
}

int TIntegralScale::MinorTickCount(int last) const {
  const long long count = static_cast<long long>(last) - WholePart(GetDataRange().low) + 1;
  // More integers than the axis has length units would merge into a solid bar, so none are drawn.
  if (count <= 0 || count > std::max(GetAxisLength(), 0)) return 0;
  return static_cast<int>(count);
}

void TIntegralScale::DrawHorizontal(OoDC& dc) {
  TScale::DrawHorizontal(dc);
  const OoRect& b = GetBounds();
  const bool throughHigh = GetGraph() != nullptr && GetGraph()->GetGraphMethod() == -1;
  // The mark at the high end is left out unless the graph method is -1; DrawVertical includes it.
  const int last = WholePart(GetDataRange().high) - (throughHigh ? 0 : 1);
  const int first = WholePart(GetDataRange().low);
  for (int n = 0; n < MinorTickCount(last); ++n) {
    const int x = ValueToPosition(first + n, true);
    if (x == kNoPosition || x < b.left || x > b.right) continue;
    dc.DrawLine(x, b.top, x, b.top + GetTickLength() / 2);
  }
}

void TIntegralScale::DrawVertical(OoDC& dc) {
  TScale::DrawVertical(dc);
  const OoRect& b = GetBounds();
  const int first = WholePart(GetDataRange().low);
  const int last = WholePart(GetDataRange().high);
  for (int n = 0; n < MinorTickCount(last); ++n) {
    const int y = ValueToPosition(first + n, true);
    if (y == kNoPosition || y < b.top || y > b.bottom) continue;
    dc.DrawLine(b.right, y, b.right - GetTickLength() / 2, y);
  }
}

void TIntegralScale::ChooseTickCount() {
  const double low = GetDataRange().low;
  const double high = GetDataRange().high;
  if (high - low <= 9) {
    SetTickCount(WholePart(high - low) + 1);
    return;
  }
  int best = 5;
  double bestGap = 32000;
  for (int n = 4; n <= 9; ++n) {
    // Must precede TickValue, which depends on the current count.
    SetTickCount(n);
    const double lastTick = WholePart(TickValue(n - 1));
    // Ties go to the larger count: for 0 to 20, both 5 and 6 ticks end on 20, and 6 is kept.
    if (bestGap >= high - lastTick) {
      best = n;
      bestGap = static_cast<double>(WholePart(high)) - lastTick;
    }
  }
  SetTickCount(best);
}

int WholePart(double x) {
  if (std::isnan(x)) return 0;
  // Clamped first, because casting a double outside the int range is undefined; the cast truncates
  // toward zero, so -2.7 gives -2.
  return static_cast<int>(std::clamp(x, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
