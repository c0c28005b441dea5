/*
 * Finds the drawable region of a graph plane bounded by linear constraints. ClipLine cuts each
 * zero line to the plotted rectangle, and FeasiblePolygon intersects those segments with the edges
 * and each other, keeps the points that satisfy every function and orders them. The free functions
 * below are the shared numeric helpers, of which PointsNearlyEqual also keeps ClipLine from
 * counting a corner twice.
 */
#include "factors/filters/OoFnLinearXY.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// How far outside an edge a crossing still counts as on it.
constexpr double kEdgeTolerance = 1e-6;
// How far below zero a function may be at a vertex of the feasible polygon.
constexpr double kFeasibleTolerance = 1e-7;
// Vertices closer than this in both coordinates are one vertex.
constexpr double kDuplicateDistance = 1e-5;

// The ends may come in either order, so a rectangle with reversed axes works too. A missing
// crossing, from a zero coefficient, is never inside.
bool WithinSpan(double v, double a, double b) {
  return !IsMissing(v) && v >= std::min(a, b) - kEdgeTolerance && v <= std::max(a, b) + kEdgeTolerance;
}

bool SamePoint(const OoPlanePoint& p, double x, double y) { return PointsNearlyEqual(p.x, p.y, x, y); }

}  // namespace

// An index other than 0, 1 or 2 changes nothing and is still returned.
int OoFnLinearXY::SetCoefficient(int index, double value) {
  switch (index) {
    case 0:
      c0 = value;
      break;
    case 1:
      c1 = value;
      break;
    case 2:
      c2 = value;
      break;
    default:
      break;
  }
  return index;
}

double OoFnLinearXY::Evaluate(const OoFloatArray& point) const {
  if (point.size() < 2) return kMissingValue;
  return At(point[0], point[1]);
}

bool OoFnLinearXY::ClipLine(const OoPlotRect& rect, OoPlaneSegment& out) const {
  OoPlanePoint p[2] = {{kMissingValue, kMissingValue}, {kMissingValue, kMissingValue}};
  // Number of crossings found. For -1 + x + y on the unit square the bottom gives (1, 0) and the
  // top (0, 1), so the side edges are not tried.
  int k = 0;

  // Bottom and top edges: solve for x (needs c1).
  const double xBottom = c1 != 0.0 ? -(c2 * rect.y0 + c0) / c1 : kMissingValue;
  if (WithinSpan(xBottom, rect.x0, rect.x1)) {
    p[0] = {xBottom, rect.y0};
    k = 1;
  }
  const double xTop = c1 != 0.0 ? -(c2 * rect.y1 + c0) / c1 : kMissingValue;
  if (WithinSpan(xTop, rect.x0, rect.x1) && !SamePoint(p[0], xTop, rect.y1)) p[k++] = {xTop, rect.y1};

  // Left and right edges: solve for y (needs c2), while a crossing is missing.
  for (const double xEdge : {rect.x0, rect.x1}) {
    // Keeps p within its two slots, since the top edge may already have filled the second.
    if (k >= 2) break;
    const double y = c2 != 0.0 ? -(c1 * xEdge + c0) / c2 : kMissingValue;
    if (WithinSpan(y, rect.y0, rect.y1) && !SamePoint(p[0], xEdge, y)) p[k++] = {xEdge, y};
  }

  if (k == 0) return false;
  // For x + y on the unit square only the corner (0, 0) is met; the left edge finds it again and
  // SamePoint drops it, so the segment starts and ends there.
  const OoPlanePoint& end = k == 2 ? p[1] : p[0];
  out = {p[0].x, p[0].y, end.x, end.y};
  return true;
}

void FeasiblePolygon(const std::vector<OoFnLinearXY>& functions, const OoPlotRect& rect,
                     std::vector<OoPlanePoint>& out) {
  std::vector<OoPlaneSegment> segments = {
      {rect.x0, rect.y0, rect.x0, rect.y1},  // left
      {rect.x0, rect.y0, rect.x1, rect.y0},  // bottom
      {rect.x1, rect.y0, rect.x1, rect.y1},  // right
      {rect.x0, rect.y1, rect.x1, rect.y1},  // top
  };
  for (const OoFnLinearXY& f : functions) {
    OoPlaneSegment s;
    if (f.ClipLine(rect, s)) segments.push_back(s);
  }

  out.clear();
  for (std::size_t i = 1; i < segments.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      OoPlanePoint p;
      if (LineIntersection(segments[i], segments[j], p) != 1) continue;
      // A vertex lies on the zero lines that form it, where rounding can leave a tiny negative
      // value; hence the slack. With no functions every intersection passes, which yields the
      // corners.
      const bool feasible = std::none_of(functions.begin(), functions.end(),
                                         [&](const OoFnLinearXY& f) { return f.At(p.x, p.y) < -kFeasibleTolerance; });
      if (feasible) out.push_back(p);
    }

  // Sorting must come before the merge below, which compares each vertex only with the last one
  // kept.
  std::stable_sort(out.begin(), out.end(), PointLess);
  std::vector<OoPlanePoint> kept;
  kept.reserve(out.size());
  for (const OoPlanePoint& p : out) {
    if (!kept.empty() && std::fabs(p.x - kept.back().x) < kDuplicateDistance &&
        std::fabs(p.y - kept.back().y) < kDuplicateDistance)
      continue;
    kept.push_back(p);
  }
  out.swap(kept);
  SortTrianglePoints(out);
}

// The missing test comes first so that the marker is not scaled like a number. A result of
// 0.9999999999999 becomes exactly 1; a NaN fails both comparisons and is returned as it is.
double ApplyLinearMap(const std::pair<double, double>& map, double x) {
  if (IsMissing(x)) return x;
  const double y = map.first * x + map.second;
  if (std::fabs(y) < kNearlyEqualTolerance) return 0.0;
  const double s = y < 0.0 ? -1.0 : 1.0;
  if (std::fabs(y - s) < kNearlyEqualTolerance) return s;
  return y;
}

// Extrapolates when x lies outside x0 to x1. The two must differ unless y0 equals y1.
double InterpolateLinear(double x, double x0, double x1, double y0, double y1) {
  if (y0 == y1) return y0;
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// Needs x0 <= x1. With x from 0 to 10 and y from 0 to 5, an x of 12 is held to 10 and gives 5.
double InterpolateLinearClamped(double x, double x0, double x1, double y0, double y1) {
  if (x < x0)
    x = x0;
  else if (x > x1)
    x = x1;
  return InterpolateLinear(x, x0, x1, y0, y1);
}

bool PointsNearlyEqual(double ax, double ay, double bx, double by) {
  return IsNearlyEqual(ax, bx, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor) &&
         IsNearlyEqual(ay, by, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor);
}
