/*
 * Does the integer plane geometry of contour drawing: crossing two segments, testing points
 * against a convex region, clipping segments and closed polygons to it, and interpolating along an
 * edge. Polygon clipping goes edge by edge through segment clipping, which rests on the crossing
 * test and the point test. The winding of the clip polygon decides which side is the inner one, so
 * it has to match OutsideEdge. No state is kept between calls.
 */
#include "graphs/contour/ContourGeometry.h"

#include "drawing/elements/TLine.h"
#include "foundation/values/MissingValues.h"
#include "graphs/contour/PolygonRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Slopes closer than this count as parallel, which keeps the divisor l - k in ValueAlongEdge away
// from zero.
constexpr double kParallelSlopes = 3e-12;

// Both non-zero and of one sign, the side values compared as integers.
bool StrictlyOnOneSide(double r1, double r2) {
  // An end exactly on the line gives 0 and makes the answer false, so segments that merely touch
  // still count as meeting.
  const auto i1 = static_cast<long long>(r1);
  const auto i2 = static_cast<long long>(r2);
  return i1 != 0 && i2 != 0 && ((i1 > 0) == (i2 > 0));
}

// The edges of a closed polygon: (last, second), (second, third) ...
// (second-to-last, last). Calls visit(start, end) until it answers false.
template <class Visit>
void ForEachEdge(const OoPointArray& polygon, Visit visit) {
  // Needs at least one point, since the last is read straight away; the callers turn shorter
  // arrays away first. Point 0 is not visited because the last point repeats it.
  const std::size_t n = polygon.size();
  OoPoint start = polygon[n - 1];
  for (std::size_t k = 1; k < n; ++k) {
    const OoPoint& end = polygon[k];
    if (!visit(start, end)) return;
    start = end;
  }
}

// A cross product test in which equality means on the edge, hence not outside. With y growing
// downwards the square (0,0), (0,10), (10,10), (10,0), (0,0) is wound the right way: for (5,5) and
// the first edge, 5 * 10 < 5 * 0 is false. Wound the other way round, (5,5) would be outside.
bool OutsideEdge(const OoPoint& p, const OoPoint& s, const OoPoint& e) {
  if (s == e) return true;
  const auto lhs = static_cast<long long>(p.x - s.x) * (e.y - s.y);
  const auto rhs = static_cast<long long>(p.y - s.y) * (e.x - s.x);
  return lhs < rhs;
}

bool MeetsAnyEdge(const OoPointArray& polygon, const OoPoint& a, const OoPoint& b) {
  bool meets = false;
  ForEachEdge(polygon, [&](const OoPoint& s, const OoPoint& e) {
    OoPoint unused;
    meets = SegmentIntersection(a, b, s, e, unused);
    return !meets;
  });
  return meets;
}

// Pairs the first two crossings with the segment's ends by distance.
void TakeCrossings(OoPoint& a, OoPoint& b, const OoPoint& first, const OoPoint& second) {
  // On a vertical segment the x distances of both crossings tie, so y has to decide.
  if (a.x == b.x) {
    // a takes the crossing nearer to it, as on any other segment.
    if (std::abs(a.y - first.y) < std::abs(a.y - second.y)) {
      a = first;
      b = second;
    } else {
      a = second;
      b = first;
    }
    return;
  }
  if (std::abs(a.x - first.x) < std::abs(a.x - second.x)) {
    a = first;
    b = second;
  } else {
    a = second;
    b = first;
  }
}

// Some subject point lies left of v, some right, some above and some below.
bool StrictlyWithinBounds(const OoPoint* subject, std::size_t count, const OoPoint& v) {
  bool left = false, right = false, above = false, below = false;
  for (std::size_t k = 0; k < count; ++k) {
    left = left || subject[k].x < v.x;
    right = right || subject[k].x > v.x;
    above = above || subject[k].y < v.y;
    below = below || subject[k].y > v.y;
  }
  return left && right && above && below;
}

}  // namespace

bool SegmentIntersection(const OoPoint& p1, const OoPoint& p2, const OoPoint& q1, const OoPoint& q2, OoPoint& out) {
  const double a1 = static_cast<double>(p2.y) - p1.y;
  const double b1 = static_cast<double>(p1.x) - p2.x;
  const double c1 = static_cast<double>(p2.x) * p1.y - static_cast<double>(p1.x) * p2.y;
  const double r3 = a1 * q1.x + b1 * q1.y + c1;
  const double r4 = a1 * q2.x + b1 * q2.y + c1;
  if (StrictlyOnOneSide(r3, r4)) return false;

  const double a2 = static_cast<double>(q2.y) - q1.y;
  const double b2 = static_cast<double>(q1.x) - q2.x;
  const double c2 = static_cast<double>(q2.x) * q1.y - static_cast<double>(q1.x) * q2.y;
  const double r1 = a2 * p1.x + b2 * p1.y + c2;
  const double r2 = a2 * p2.x + b2 * p2.y + c2;
  if (StrictlyOnOneSide(r1, r2)) return false;

  // Zero for parallel lines, overlapping ones included, and out then stays untouched. For
  // (0,0)-(10,10) and (0,10)-(10,0) d is -200 and both coordinates are -1000 / -200 = 5.
  const double d = a1 * b2 - a2 * b1;
  if (d == 0.0) return false;
  out.x = static_cast<std::int32_t>(std::trunc((b1 * c2 - b2 * c1) / d));
  out.y = static_cast<std::int32_t>(std::trunc((a2 * c1 - a1 * c2) / d));
  return true;
}

bool PointInConvexPolygon(const OoPointArray& polygon, const OoPoint& point) {
  if (polygon.size() < 2) return true;
  bool inside = true;
  ForEachEdge(polygon, [&](const OoPoint& s, const OoPoint& e) {
    inside = !OutsideEdge(point, s, e);
    return inside;
  });
  return inside;
}

bool PointInOrNearConvexPolygon(const OoPointArray& polygon, const OoPoint& point) {
  if (PointInConvexPolygon(polygon, point)) return true;
  bool near = false;
  ForEachEdge(polygon, [&](const OoPoint& s, const OoPoint& e) {
    near = NearSegment(point, s, e);
    return !near;
  });
  return near;
}

int ClipSegmentToConvexPolygon(const OoPointArray& polygon, OoPoint& a, OoPoint& b) {
  if (polygon.size() < 2) return 2;
  const bool meets = MeetsAnyEdge(polygon, a, b);
  const bool aInside = PointInConvexPolygon(polygon, a);
  const bool bInside = PointInConvexPolygon(polygon, b);
  if (!aInside && !bInside && !meets) return 0;
  if (aInside && bInside && !meets) return 2;

  // h is a copy that stays put, o refers to the end that a single crossing moves. In a square from
  // (0,0) to (10,10), a = (5,5) and b = (15,5) cross the border at (10,5), so b becomes (10,5) and
  // the answer is 1.
  const OoPoint h = aInside ? a : b;
  OoPoint& o = aInside ? b : a;
  std::vector<OoPoint> crossings;
  ForEachEdge(polygon, [&](const OoPoint& s, const OoPoint& e) {
    OoPoint p;
    if (!SegmentIntersection(h, o, s, e, p)) return true;
    // The first crossing is taken whatever it is. A later one that falls on an end of the segment
    // is dropped, so that it does not use up one of the two places TakeCrossings looks at.
    if (crossings.empty() || !(p == a || p == b)) crossings.push_back(p);
    return true;
  });
  if (crossings.empty()) return 0;
  if (crossings.size() == 1) {
    o = crossings[0];
    return 1;
  }
  TakeCrossings(a, b, crossings[0], crossings[1]);
  return 1;
}

bool ClipPolygonToConvexPolygon(const OoPointArray& polygon, const OoPoint* subject, std::size_t count,
                                OoPointArray& out) {
  // The result is emptied before the subject is read, so subject must not point into out.
  out.clear();
  // A convex region holds every polygon whose points it holds: kept whole,
  // also where its edges lie on the region's (edge by edge, such an edge
  // would meet the region's edges at its ends and be cut to a point).
  if (std::all_of(subject, subject + count, [&](const OoPoint& p) { return PointInConvexPolygon(polygon, p); })) {
    out.assign(subject, subject + count);
    return false;
  }
  out.reserve(4 * count);
  bool cut = false;
  std::unique_ptr<PolygonRegion> region;  // made on first need
  for (std::size_t k = 0; k + 1 < count; ++k) {
    OoPoint a = subject[k];
    OoPoint b = subject[k + 1];
    const int clipped = ClipSegmentToConvexPolygon(polygon, a, b);
    if (clipped != 0) {
      // Neighbouring edges share a point, which is added once; after a cut the new start differs
      // from the last point and is added too.
      if (out.empty() || !(out.back() == a)) out.push_back(a);
      out.push_back(b);
      if (clipped == 1) cut = true;
      continue;
    }
    if (polygon.size() < 2) continue;
    cut = true;
    // Counting down to 1 leaves out point 0, the repeat of the last point. The bounds test is the
    // cheap filter in front of the region, which is built at most once per call.
    for (std::size_t v = polygon.size() - 1; v >= 1; --v) {
      const OoPoint& vertex = polygon[v];
      if (!StrictlyWithinBounds(subject, count, vertex)) continue;
      if (!region) region = std::make_unique<PolygonRegion>(subject, count, kFillAlternate);
      if (region->Contains(vertex)) {
        out.push_back(vertex);
        break;
      }
    }
  }
  if (!out.empty() && !(out.back() == out.front())) out.push_back(out.front());
  out.shrink_to_fit();
  return cut;
}

OoPoint InterpolatePointAtValue(const OoPoint& p1, double value1, const OoPoint& p2, double value2, double value) {
  // t is not limited, so a value beyond the two ends extrapolates. From (0,0) at 10 to (100,50) at
  // 20, the value 12.5 gives t = 0.25 and the point (25,12), 12.5 being truncated.
  const double t = value1 == value2 ? 0.5 : (value - value1) / (value2 - value1);
  return {static_cast<std::int32_t>(std::trunc(p1.x + (static_cast<double>(p2.x) - p1.x) * t)),
          static_cast<std::int32_t>(std::trunc(p1.y + (static_cast<double>(p2.y) - p1.y) * t))};
}

double ValueAlongEdge(const OoPoint& p, const OoPoint& a, const OoPoint& b, const OoFloatRange& range, double k) {
  // Tested before the conversion to double, after which the marker would pass for an ordinary
  // coordinate.
  for (const std::int32_t c : {p.x, p.y, a.x, a.y, b.x, b.y})
    if (c == kMissingInt) return kMissingValue;
  const double px = p.x, py = p.y, ax = a.x, ay = a.y, bx = b.x, by = b.y;
  double g = 0.0;
  if (a.x == b.x) {
    g = std::fabs(((ax - px) * k + py - ay) / (ay - by));
  } else if (std::isinf(k)) {
    g = std::fabs((px - ax) / (ax - bx));
  } else {
    const double l = (ay - by) / (ax - bx);
    if (std::fabs(l - k) < kParallelSlopes) return kMissingValue;
    // The x where y = ay + l * (x - ax) meets y = py + k * (x - px). With a (0,0), b (10,0), p
    // (4,-5), k = 1 and a range of 0 to 100, x is 9, g is 0.9 and the value 90.
    const double x = (ax * l - ay - px * k + py) / (l - k);
    g = std::fabs((x - ax) / (ax - bx));
  }
  const double value = range.low + g * (range.high - range.low);
  return std::isfinite(value) ? value : kMissingValue;
}
