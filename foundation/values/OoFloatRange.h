#pragma once
// OoFloatRange: the {low, high} pair used for factor ranges, axis ranges, data
// extents and goal limits. Either end may be the missing marker, and the ends
// are not kept in order: low may exceed high.
//
// Beside it, a few plane-geometry helpers on points {x, y}: a tolerant point
// order, the cosine of an angle, the crossing of two segments and the ordering
// of the vertices of a convex polygon.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"

#include <cstddef>
#include <vector>

class OoFloatRange {
 public:
  // Both ends missing.
  OoFloatRange() = default;
  OoFloatRange(double lowEnd, double highEnd) : low(lowEnd), high(highEnd) {}
  // {smallest, largest} of the non-missing elements; both missing when there is none.
  explicit OoFloatRange(const OoFloatArray& values);

  // The same over a plain vector and over any IRealArray; FromArray applies
  // MakeUsable afterwards when makeUsable is set.
  static OoFloatRange FromValues(const std::vector<double>& values);
  static OoFloatRange FromArray(const IRealArray& values, bool makeUsable = false);

  void SetBoth(double x) { low = high = x; }
  void Swap();

  // low: a's low unless it is missing or b's low is non-missing and smaller;
  // high: b's high when a's is missing, else the larger of the non-missing highs.
  static OoFloatRange Union(const OoFloatRange& a, const OoFloatRange& b);
  // this = Union(this, other).
  void Extend(const OoFloatRange& other);
  // Widens to x; a missing x changes nothing; a missing end takes x.
  void Include(double x);
  // low = x when x < low, high = x when x > high, no test for missing; true when an end changed.
  bool Grow(double x);

  // (low + high) / 2; missing when an end is missing.
  double Mid() const;
  // (x - low) / (high - low); when low equals high, 1 if x > high, else 0.
  double Fraction(double x) const;
  // {smaller, larger}; unchanged when an end is missing.
  OoFloatRange Normalized() const;
  // Ends swapped when exactly one is missing, otherwise {smaller, larger}.
  OoFloatRange Ordered() const;
  // Both missing -> [0, 1]; one missing -> the other end -/+ 1; nearly equal ends widened by 1 each way.
  void MakeUsable();

  // 0 below (beyond the low end), 1 inside, 2 above, with the margin 3e-12 and
  // ends nearly equal to x counting as inside; x = 0 is placed by sign only.
  int Locate(double x) const;
  // Both of the other's ends Locate as 1.
  bool Contains(const OoFloatRange& other) const;
  // False when any end is missing; else an end of either range Locates as 1 in the other.
  bool Overlaps(const OoFloatRange& other) const;
  // The common part of a and b (each put in order first); both ends missing when they do not overlap.
  static OoFloatRange Intersection(const OoFloatRange& a, const OoFloatRange& b);
  // c + h >= min(low, high) and c - h <= max(low, high).
  bool Intersects(double centre, double halfWidth) const;
  // out gets count values evenly spaced from low to high, the first exactly
  // low and the last exactly high (a single value is high). count >= 1.
  void Spread(OoFloatArray& out, std::size_t count) const;

  bool operator==(const OoFloatRange& other) const = default;

  double low = kMissingValue;
  double high = kMissingValue;
};

// A point of the plane.
struct OoPlanePoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const OoPlanePoint& other) const = default;
};

// A segment from (x1, y1) to (x2, y2).
struct OoPlaneSegment {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
};

// Lexicographic order with tolerance 3e-12: x first, then y.
bool PointLess(const OoPlanePoint& p, const OoPlanePoint& q);
// Cosine of the angle at vertex v between a and b; 0 when either arm is
// (nearly) of zero length.
double AngleCosine(const OoPlanePoint& a, const OoPlanePoint& v, const OoPlanePoint& b);
// 0 when the segments do not cross (both ends of one strictly on one side of
// the other's line; side values within 1e-6 count as 0); 2 when the lines are
// parallel or collinear (out untouched); 1 with the crossing point in out.
int LineIntersection(const OoPlaneSegment& s, const OoPlaneSegment& t, OoPlanePoint& out);
// Reorders the vertices of a convex polygon into a walk around its boundary.
void SortTrianglePoints(std::vector<OoPlanePoint>& points);
