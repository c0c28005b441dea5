#pragma once
// Rectangles of texts on a plot, in logical units (y pointing down): the box
// a text takes about its anchor, keeping a box and its anchor inside the
// plot, whether a moved box leaves it, whether two boxes meet, and the eight
// anchor points of a box with the nearest of them to a point. The reference
// lines place their labels and guides with these; the graph base offers the
// plot-area ones as its members.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <array>

namespace plane {

// The box of a text of the extent at its anchor: 50 wider than the text and
// centred on the anchor's x (the odd unit to the right), five sixths of its
// height above the anchor's y.
OoRect TextRectAt(const OoPoint& anchor, const OoSize& extent);

// Moves the box, and its anchor with it, inside the plot: the left, right,
// top and bottom edges in that order, so a box wider (taller) than the plot
// ends on the right (bottom) edge. True when it moved.
bool FitRectInPlot(const OoRect& plot, OoRect& rect, OoPoint& anchor);
// Whether the box moved by (ox, oy) crosses an edge of the plot.
bool RectLeavesPlot(const OoRect& plot, const OoRect& rect, int ox, int oy);
// Whether a corner of one box lies in the other (half-open).
bool RectCornersOverlap(const OoRect& a, const OoRect& b);
// Whether the open insides of the boxes meet.
bool RectsOverlap(const OoRect& a, const OoRect& b);
// Half-open: left <= x < right and top <= y < bottom.
bool RectHolds(const OoRect& rect, const OoPoint& point);

// The middles of the top, left, right and bottom edges, then the top-left,
// bottom-left, top-right and bottom-right corners.
std::array<OoPoint, 8> RectAnchorPoints(const OoRect& rect);
// The smallest distance from the point to the box's anchor points.
double RectAnchorDistance(const OoRect& rect, const OoPoint& point);
// That anchor point itself, the first of equally near ones.
OoPoint NearestRectAnchor(const OoRect& rect, const OoPoint& point);

}  // namespace plane
