/*
 * Computes, combines and queries {low, high} pairs whose ends may be missing or reversed, then
 * solves small problems on points of the plane. Locate is the central query: Contains and Overlaps
 * are built on it, and Intersection on Overlaps, so they share its margin and its special
 * treatment of zero. MakeUsable turns a range with missing or equal ends into one with a real
 * span. In the geometry part AngleCosine drives the polygon ordering, where the smallest cosine
 * means the widest angle.
 */
#include "foundation/values/OoFloatRange.h"

#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace {

constexpr double kLocateMargin = 3e-12;
// Compared with the product of the two arm lengths, not with each length.
constexpr double kAngleGuard = 1e-8;
// Applies to the raw value of the line equation, which is distance times segment length. For a
// segment of length 10 the band therefore reaches 1e-7 to each side.
constexpr double kSideZeroBand = 1e-6;

bool NearlyEqual(double a, double b) { return IsNearlyEqual(a, b, kNearlyEqualTolerance, true, kNearlyEqualFloor); }

// {smallest, largest} of the non-missing values, in one pass from the first one.
template <class Get>
OoFloatRange RangeOf(std::size_t n, Get get) {
  OoFloatRange range;
  std::size_t i = 0;
  while (i < n && IsMissing(get(i))) ++i;
  if (i == n) return range;
  // Starting both ends from a real value keeps the marker out of the comparisons below. {missing,
  // 3, 1} starts as {3, 3} and ends as {1, 3}.
  range.SetBoth(get(i));
  for (++i; i < n; ++i) {
    const double v = get(i);
    if (IsMissing(v)) continue;
    if (v < range.low) range.low = v;
    if (v > range.high) range.high = v;
  }
  return range;
}

}  // namespace

OoFloatRange::OoFloatRange(const OoFloatArray& values) {
  *this = RangeOf(values.size(), [&](std::size_t i) { return values[i]; });
}

OoFloatRange OoFloatRange::FromValues(const std::vector<double>& values) {
  return RangeOf(values.size(), [&](std::size_t i) { return values[i]; });
}

OoFloatRange OoFloatRange::FromArray(const IRealArray& values, bool makeUsable) {
  OoFloatRange range = RangeOf(values.Size(), [&](std::size_t i) { return values.ValueAt(i); });
  // An array without usable values then gives {0, 1}, and one holding only 5 gives {4, 6}.
  if (makeUsable) range.MakeUsable();
  return range;
}

void OoFloatRange::Swap() { std::swap(low, high); }

OoFloatRange OoFloatRange::Union(const OoFloatRange& a, const OoFloatRange& b) {
  // The two ends are merged independently, and an end stays missing only when it is missing in
  // both ranges. {1, missing} with {0, 4} gives {0, 4}.
  OoFloatRange r = a;
  if (IsMissing(a.low) || (!IsMissing(b.low) && b.low < a.low)) r.low = b.low;
  if (IsMissing(a.high))
    r.high = b.high;
  else if (!IsMissing(b.high) && b.high > a.high)
    r.high = b.high;
  return r;
}

void OoFloatRange::Extend(const OoFloatRange& other) { *this = Union(*this, other); }

void OoFloatRange::Include(double x) {
  if (IsMissing(x)) return;
  // Both tests run, so the first value included in an all-missing range sets both ends.
  if (IsMissing(low) || x < low) low = x;
  if (IsMissing(high) || x > high) high = x;
}

bool OoFloatRange::Grow(double x) {
  bool changed = false;
  if (x < low) {
    low = x;
    changed = true;
  }
  if (x > high) {
    high = x;
    changed = true;
  }
  return changed;
}

double OoFloatRange::Mid() const {
  if (IsMissing(low) || IsMissing(high)) return kMissingValue;
  return (low + high) / 2.0;
}

double OoFloatRange::Fraction(double x) const {
  // Handled apart to avoid dividing by zero. Otherwise the result is not clamped, and reversed
  // ends work: 2.5 in {10, 0} gives -7.5 / -10 = 0.75.
  if (low == high) return x > high ? 1.0 : 0.0;
  return (x - low) / (high - low);
}

OoFloatRange OoFloatRange::Normalized() const {
  if (IsMissing(low) || IsMissing(high)) return *this;
  return {std::min(low, high), std::max(low, high)};
}

OoFloatRange OoFloatRange::Ordered() const {
  // Puts the known end into low: {missing, 5} becomes {5, missing}. Normalized leaves such a range
  // as it is.
  if (IsMissing(low) != IsMissing(high)) return {high, low};
  return {std::min(low, high), std::max(low, high)};
}

void OoFloatRange::MakeUsable() {
  if (IsMissing(low) && IsMissing(high)) {
    low = 0.0;
    high = 1.0;
  } else if (IsMissing(high)) {
    high = low + 1.0;
  } else if (IsMissing(low)) {
    low = high - 1.0;
  }
  // Runs after the missing ends are filled, so it always compares two real numbers. {3, 3} becomes
  // {2, 4}; a reversed range such as {5, 2} stays reversed.
  if (NearlyEqual(low, high)) {
    low -= 1.0;
    high += 1.0;
  }
}

int OoFloatRange::Locate(double x) const {
  const bool ordered = high >= low;
  if (x != 0.0) {
    if (NearlyEqual(x, low) || NearlyEqual(x, high)) return 1;
    if (ordered) {
      if (x < low - kLocateMargin) return 0;
      if (x > high + kLocateMargin) return 2;
      return 1;
    }
    // With reversed ends low is the larger one, so the answers follow the ends and not the size of
    // x: in {10, 2}, 1 gives 2 and 12 gives 0.
    if (x < high - kLocateMargin) return 2;
    if (x > low + kLocateMargin) return 0;
    return 1;
  }
  // Zero is placed by the signs of the ends alone.
  if (ordered) {
    // No margin applies here: for {1e-13, 1} zero is below the range, although it lies within
    // 3e-12 of the low end.
    if (low > 0.0) return 0;
    if (high < 0.0) return 2;
    return 1;
  }
  if (low < 0.0) return 0;
  if (high > 0.0) return 2;
  return 1;
}

bool OoFloatRange::Contains(const OoFloatRange& other) const {
  return Locate(other.low) == 1 && Locate(other.high) == 1;
}

bool OoFloatRange::Overlaps(const OoFloatRange& other) const {
  if (IsMissing(low) || IsMissing(high) || IsMissing(other.low) || IsMissing(other.high)) return false;
  // Both directions are needed: neither end of {0, 10} lies in {3, 4}, yet the ranges overlap.
  return other.Locate(low) == 1 || other.Locate(high) == 1 || Locate(other.low) == 1 || Locate(other.high) == 1;
}

OoFloatRange OoFloatRange::Intersection(const OoFloatRange& a, const OoFloatRange& b) {
  if (!a.Overlaps(b)) return OoFloatRange();
  // Without ordering, max and min would pick the wrong ends. {8, 2} and {5, 9} become {2, 8} and
  // {5, 9}, giving {5, 8}. Ranges that meet only within the margin can give a low slightly above
  // high.
  const OoFloatRange x = a.Normalized();
  const OoFloatRange y = b.Normalized();
  return {std::max(x.low, y.low), std::min(x.high, y.high)};
}

bool OoFloatRange::Intersects(double centre, double halfWidth) const {
  return centre + halfWidth >= std::min(low, high) && centre - halfWidth <= std::max(low, high);
}

void OoFloatRange::Spread(OoFloatArray& out, std::size_t count) const {
  assert(count >= 1);
  out.resize(count);
  // Keeps the writes below, and the index count - 1, off an empty array.
  if (count == 0) return;
  const double step = count < 2 ? 0.0 : (high - low) / double(count - 1);
  out[0] = low;
  for (std::size_t i = 1; i + 1 < count; ++i) out[i] = double(i) * step + low;
  // Written last and directly from high, so rounding in the step cannot shift the end. {0, 10}
  // with count 5 has step 2.5 and gives 0, 2.5, 5, 7.5, 10. For count 1 this overwrites the low
  // stored above.
  out[count - 1] = high;
}

// ---------------------------------------------------------------- plane geometry

bool PointLess(const OoPlanePoint& p, const OoPlanePoint& q) {
  const double dx = p.x - q.x;
  if (dx > kLocateMargin) return false;
  if (dx < -kLocateMargin) return true;
  // Reached only when the x values agree within the margin, so (1 + 1e-12, 3) comes before (1, 5).
  return p.y - q.y < -kLocateMargin;
}

double AngleCosine(const OoPlanePoint& a, const OoPlanePoint& v, const OoPlanePoint& b) {
  const double ux = a.x - v.x, uy = a.y - v.y;
  const double wx = b.x - v.x, wy = b.y - v.y;
  const double lengths = std::hypot(ux, uy) * std::hypot(wx, wy);
  // The value 0 reads as a right angle to callers. Two arms of 1e-5 have the product 1e-10 and
  // already fall under this guard.
  if (lengths < kAngleGuard) return 0.0;
  return (ux * wx + uy * wy) / lengths;
}

namespace {

// Which side of the line a x + b y + c = 0 the point lies on: -1, 0 or 1,
// values within the zero band counting as on the line.
int Side(double a, double b, double c, double x, double y) {
  const double value = a * x + b * y + c;
  if (std::fabs(value) < kSideZeroBand) return 0;
  return value > 0.0 ? 1 : -1;
}

// A point on the line belongs to neither side, so segments that merely touch are not ruled out.
bool BothOnOneSide(int s, int t) { return s != 0 && t != 0 && s == t; }

}  // namespace

int LineIntersection(const OoPlaneSegment& s, const OoPlaneSegment& t, OoPlanePoint& out) {
  const double a1 = s.y2 - s.y1, b1 = s.x1 - s.x2, c1 = s.x2 * s.y1 - s.x1 * s.y2;
  if (BothOnOneSide(Side(a1, b1, c1, t.x1, t.y1), Side(a1, b1, c1, t.x2, t.y2))) return 0;
  const double a2 = t.y2 - t.y1, b2 = t.x1 - t.x2, c2 = t.x2 * t.y1 - t.x1 * t.y2;
  // The second test is needed because t may straddle the line of s and still cross it beyond the
  // ends of s.
  if (BothOnOneSide(Side(a2, b2, c2, s.x1, s.y1), Side(a2, b2, c2, s.x2, s.y2))) return 0;
  const double d = a1 * b2 - a2 * b1;
  // Parallel segments clearly apart have already returned 0, so this is reached by those on
  // practically the same line, even if they do not touch, or by a segment of zero length.
  if (d == 0.0) return 2;
  // For (0,0)-(2,2) and (0,2)-(2,0), d is -8 and both numerators are -8, giving the point (1, 1).
  out.x = (b1 * c2 - b2 * c1) / d;
  out.y = (a2 * c1 - a1 * c2) / d;
  return 1;
}

namespace {

// The orientation rule: p0 and p2 exchanged when (p0 - p1) x (p2 - p1) > 0.
void Orient(OoPlanePoint& p0, const OoPlanePoint& p1, OoPlanePoint& p2) {
  // After the exchange the path p0, p1, p2 turns left with y pointing up; points in one line give
  // 0 and stay put.
  const double cross = (p0.x - p1.x) * (p2.y - p1.y) - (p0.y - p1.y) * (p2.x - p1.x);
  if (cross > 0.0) std::swap(p0, p2);
}

}  // namespace

void SortTrianglePoints(std::vector<OoPlanePoint>& p) {
  const std::size_t n = p.size();
  if (n < 3) return;
  if (n == 3) {
    Orient(p[0], p[1], p[2]);
    return;
  }
  // The widest angle at p0 names its two neighbours on the boundary.
  double best = 2.0;
  std::size_t bi = 1, bj = 2;
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = 1; j < n; ++j) {
      if (i == j) continue;
      const double c = AngleCosine(p[j], p[0], p[i]);
      // The start value 2 exceeds every cosine, so the first pair is taken. Since the comparison
      // is strict and a pair has the same cosine both ways round, bi stays below bj.
      if (c < best) {
        best = c;
        bi = i;
        bj = j;
      }
    }
  // As bj is greater than bi, this swap cannot move the point at bj before the next line uses it.
  std::swap(p[1], p[bi]);
  std::swap(p[2], p[bj]);
  // Places the starting vertex between its two neighbours, so the first three slots are
  // consecutive on the boundary before Orient fixes the direction.
  std::swap(p[0], p[1]);
  Orient(p[0], p[1], p[2]);
  // Walk on: the next vertex makes the widest angle at the current one.
  for (std::size_t k = 3; k + 1 < n; ++k) {
    std::size_t next = k;
    double widest = AngleCosine(p[k - 2], p[k - 1], p[k]);
    for (std::size_t m = k + 1; m < n; ++m) {
      const double c = AngleCosine(p[k - 2], p[k - 1], p[m]);
      if (c < widest) {
        widest = c;
        next = m;
      }
    }
    // Slots below k are final and those from k on hold the unplaced points. The last point needs
    // no search, which is why the loop stops at k + 1 < n.
    std::swap(p[k], p[next]);
  }
}
