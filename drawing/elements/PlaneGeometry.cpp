/*
 * Works in double or long long and casts to int at the end, so differences of large coordinates do
 * not overflow and fractions are cut toward zero. LineIntersection carries the plot functions:
 * EdgeLine turns an edge number into two points, EdgeCrossing intersects a line with them, and
 * InWidenedPlot decides whether the result counts. SegmentCrossesPlotSide first requires the
 * segment's ends to lie on different sides, while PlotBorderCrossings leaves that test out and
 * treats p and q as an endless line. Nothing is stored between calls.
 */
#include "drawing/elements/PlaneGeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace plane {

namespace {

// The two ends of an edge's line.
void EdgeLine(const OoRect& plot, int side, OoPoint& a, OoPoint& b) {
  switch (side) {
    case kSideTop:
      a = {plot.left, plot.top};
      b = {plot.right, plot.top};
      break;
    case kSideBottom:
      a = {plot.left, plot.bottom};
      b = {plot.right, plot.bottom};
      break;
    case kSideLeft:
      a = {plot.left, plot.top};
      b = {plot.left, plot.bottom};
      break;
    default:
      a = {plot.right, plot.top};
      b = {plot.right, plot.bottom};
      break;
  }
}

// The signed offset of the point from the edge's line.
long long OffsetFromEdge(const OoRect& plot, const OoPoint& point, int side) {
  switch (side) {
    case kSideTop:
      return static_cast<long long>(point.y) - plot.top;
    case kSideBottom:
      return static_cast<long long>(point.y) - plot.bottom;
    case kSideLeft:
      return static_cast<long long>(point.x) - plot.left;
    default:
      return static_cast<long long>(point.x) - plot.right;
  }
}

// The result may lie beyond p, q or the edge's own ends; callers test it with InWidenedPlot.
OoPoint EdgeCrossing(const OoRect& plot, const OoPoint& p, const OoPoint& q, int side) {
  OoPoint a;
  OoPoint b;
  EdgeLine(plot, side, a, b);
  return LineIntersection(p, q, a, b);
}

}  // namespace

double PointDistance(const OoPoint& p, const OoPoint& q) {
  return std::hypot(static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y);
}

// Handles the axes exactly, then places the acute angle t by quadrant. Results run from -pi/2 to
// just under 3 pi/2, unlike atan2: from (0, 0) to (-1, -1), t is pi/4 and the result 5 pi/4, not
// -3 pi/4.
double SegmentAngle(const OoPoint& p, const OoPoint& q) {
  const double dx = static_cast<double>(q.x) - p.x;
  const double dy = static_cast<double>(q.y) - p.y;
  if (dx == 0.0) {
    if (dy == 0.0) return 0.0;
    return dy < 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
  }
  if (dy == 0.0) return dx > 0.0 ? 0.0 : std::numbers::pi;
  const double t = std::atan(std::fabs(dy) / std::fabs(dx));
  if (dx > 0.0) return dy < 0.0 ? -t : t;
  return dy > 0.0 ? std::numbers::pi - t : std::numbers::pi + t;
}

// Goes through polar form: the distance to the centre stays and the angle is added to the
// direction from centre to p. When p is the centre, the distance is 0 and the centre comes back.
OoPoint RotatePoint(const OoPoint& p, const OoPoint& centre, double angle) {
  const double d = PointDistance(p, centre);
  const double a = SegmentAngle(centre, p) + angle;
  return OoPoint{static_cast<int>(centre.x + d * std::cos(a)), static_cast<int>(centre.y + d * std::sin(a))};
}

void ExtendToLength(double length, const DoublePoint& from, DoublePoint& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (dx == 0.0 && dy == 0.0) return;
  if (dx == 0.0) {
    to.y = dy < 0.0 ? from.y - length : from.y + length;
    return;
  }
  if (dy == 0.0) {
    to.x = dx < 0.0 ? from.x - length : from.x + length;
    return;
  }
  // From (0, 0) through (3, 4) with length 10 the scale is 10 / 5 = 2, which puts to at (6, 8).
  const double scale = length / std::hypot(dx, dy);
  to.x = from.x + dx * scale;
  to.y = from.y + dy * scale;
}

OoPoint LineIntersection(const OoPoint& a1, const OoPoint& a2, const OoPoint& b1, const OoPoint& b2) {
  const double ax = static_cast<double>(a2.x) - a1.x;
  const double ay = static_cast<double>(a2.y) - a1.y;
  const double bx = static_cast<double>(b2.x) - b1.x;
  const double by = static_cast<double>(b2.y) - b1.y;
  const double denominator = ax * by - ay * bx;
  if (denominator == 0.0) return OoPoint{0, 0};
  // t is the position along a1a2, 0 at a1 and 1 at a2, and is not limited to that range. For (0,
  // 0)-(10, 10) and (0, 4)-(10, 4) the denominator is -100, t = -40 / -100 = 0.4 and the crossing
  // (4, 4).
  const double t = ((static_cast<double>(b1.x) - a1.x) * by - (static_cast<double>(b1.y) - a1.y) * bx) / denominator;
  return OoPoint{static_cast<int>(a1.x + t * ax), static_cast<int>(a1.y + t * ay)};
}

bool InWidenedPlot(const OoRect& plot, const OoPoint& point, int margin) {
  return plot.left - margin <= point.x && point.x < plot.right + margin && plot.top - margin <= point.y &&
         point.y < plot.bottom + margin;
}

bool SegmentCrossesPlotSide(const OoRect& plot, const OoPoint& p, const OoPoint& q, int side) {
  const long long a = OffsetFromEdge(plot, p, side);
  const long long b = OffsetFromEdge(plot, q, side);
  // Strict signs let an end lying exactly on the edge's line pass as a crossing.
  if ((a > 0 && b > 0) || (a < 0 && b < 0)) return false;
  // Both on the edge's line: no single crossing.
  if (a == 0 && b == 0) return false;
  return InWidenedPlot(plot, EdgeCrossing(plot, p, q, side), kPlotTolerance);
}

OoPoint ClipSegmentToPlot(const OoRect& plot, const OoPoint& p, const OoPoint& q) {
  // Near a corner two edges can both accept the segment because of the tolerance; the first in
  // this order wins.
  for (const int side : {kSideTop, kSideBottom, kSideRight, kSideLeft})
    if (SegmentCrossesPlotSide(plot, p, q, side)) return EdgeCrossing(plot, p, q, side);
  return OoPoint{0, 0};
}

std::vector<OoPoint> PlotBorderCrossings(const OoRect& plot, const OoPoint& p, const OoPoint& q) {
  std::vector<OoPoint> crossings;
  for (const int side : {kSideTop, kSideBottom, kSideRight, kSideLeft}) {
    OoPoint a;
    OoPoint b;
    EdgeLine(plot, side, a, b);
    // A line parallel to the edge never meets it.
    const double ux = static_cast<double>(q.x) - p.x;
    const double uy = static_cast<double>(q.y) - p.y;
    const double vx = static_cast<double>(b.x) - a.x;
    const double vy = static_cast<double>(b.y) - a.y;
    // The same determinant as in LineIntersection, tested here so that its (0, 0) for parallel
    // lines is not taken for a crossing. With p = q it is 0 for each edge and the result is empty.
    if (ux * vy - uy * vx == 0.0) continue;
    const OoPoint crossing = LineIntersection(p, q, a, b);
    // A line through a corner is kept once per edge: in a plot from 0 to 100 the diagonal gives
    // (0, 0) and (100, 100) twice each.
    if (InWidenedPlot(plot, crossing, kPlotTolerance)) crossings.push_back(crossing);
  }
  return crossings;
}

}  // namespace plane
