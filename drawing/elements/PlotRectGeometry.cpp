/*
 * Places text boxes and tests them with plain integer arithmetic, without any stored state.
 * FitRectInPlot changes the caller's box and anchor together, so the text keeps its position
 * relative to its box. The anchor functions build on each other: RectAnchorPoints lists the
 * candidates, NearestRectAnchor picks one and RectAnchorDistance measures to it.
 */
#include "drawing/elements/PlotRectGeometry.h"

#include "drawing/elements/PlaneGeometry.h"

#include <limits>

namespace plane {

OoRect TextRectAt(const OoPoint& anchor, const OoSize& extent) {
  // An extent of 101 by 60 gives a width of 151: the box runs from x - 75 to x + 76 and from y -
  // 50 to y + 10.
  const int width = extent.width + 50;
  OoRect rect;
  rect.left = anchor.x - width / 2;
  rect.right = rect.left + width;
  rect.top = anchor.y - (5 * extent.height) / 6;
  rect.bottom = rect.top + extent.height;
  return rect;
}

bool FitRectInPlot(const OoRect& plot, OoRect& rect, OoPoint& anchor) {
  // These distances are taken before any move, since later steps rebuild the box from them.
  // Halving drops an odd unit, so a box 151 wide becomes 150 wide once it is moved sideways.
  const int halfWidth = (rect.right - rect.left) / 2;
  const int up = anchor.y - rect.top;
  const int down = rect.bottom - anchor.y;
  bool moved = false;
  if (rect.left < plot.left) {
    anchor.x = plot.left + halfWidth;
    rect.left = plot.left;
    rect.right = plot.left + 2 * halfWidth;
    moved = true;
  }
  if (rect.right > plot.right) {
    anchor.x = plot.right - halfWidth;
    rect.right = plot.right;
    rect.left = plot.right - 2 * halfWidth;
    moved = true;
  }
  if (rect.top < plot.top) {
    anchor.y = plot.top + up;
    rect.top = plot.top;
    rect.bottom = plot.top + up + down;
    moved = true;
  }
  if (rect.bottom > plot.bottom) {
    anchor.y = plot.bottom - down;
    rect.bottom = plot.bottom;
    rect.top = plot.bottom - down - up;
    moved = true;
  }
  return moved;
}

bool RectLeavesPlot(const OoRect& plot, const OoRect& rect, int ox, int oy) {
  return rect.left + ox < plot.left || rect.right + ox > plot.right || rect.top + oy < plot.top ||
         rect.bottom + oy > plot.bottom;
}

bool RectHolds(const OoRect& rect, const OoPoint& point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

// Boxes crossing like a plus sign have no corner inside each other and give false here, though
// RectsOverlap gives true. Boxes that merely share part of an edge can give true here but false
// there.
bool RectCornersOverlap(const OoRect& a, const OoRect& b) {
  const auto cornerIn = [](const OoRect& outer, const OoRect& inner) {
    return RectHolds(outer, {inner.left, inner.top}) || RectHolds(outer, {inner.right, inner.top}) ||
           RectHolds(outer, {inner.left, inner.bottom}) || RectHolds(outer, {inner.right, inner.bottom});
  };
  return cornerIn(a, b) || cornerIn(b, a);
}

bool RectsOverlap(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::array<OoPoint, 8> RectAnchorPoints(const OoRect& rect) {
  const int midX = (rect.left + rect.right) / 2;
  const int midY = (rect.top + rect.bottom) / 2;
  return {OoPoint{midX, rect.top},       OoPoint{rect.left, midY},        OoPoint{rect.right, midY},
          OoPoint{midX, rect.bottom},    OoPoint{rect.left, rect.top},    OoPoint{rect.left, rect.bottom},
          OoPoint{rect.right, rect.top}, OoPoint{rect.right, rect.bottom}};
}

OoPoint NearestRectAnchor(const OoRect& rect, const OoPoint& point) {
  double best = std::numeric_limits<double>::infinity();
  OoPoint nearest;
  for (const OoPoint& anchor : RectAnchorPoints(rect)) {
    const double distance = PointDistance(anchor, point);
    // The strict comparison keeps the earlier anchor on a tie, so edge middles win over corners.
    if (distance < best) {
      best = distance;
      nearest = anchor;
    }
  }
  return nearest;
}

double RectAnchorDistance(const OoRect& rect, const OoPoint& point) {
  return PointDistance(NearestRectAnchor(rect, point), point);
}

}  // namespace plane
