/*
 * Pins down the results of OoFloatRange and of a few plane geometry helpers with literal numbers,
 * mostly through exact equality, so a change in rounding shows up as well as a change in rules.
 * kMissingValue marks an absent bound, and the range tests show where it is skipped and where it
 * takes part in comparisons like an ordinary number. Ranges may run from high to low, and the
 * position and intersection cases cover that direction too. The geometry functions either return
 * their result, reorder a vector in place or fill an output point.
 */
#include "foundation/values/OoFloatRange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const double M = kMissingValue;
}  // namespace

TEST(FloatRange, FromArrays) {
  // Missing entries are skipped wherever they stand, so only 3 and -1 count. With no usable entry
  // both bounds stay missing.
  EXPECT_EQ(OoFloatRange::FromValues({M, 3, -1, M}), OoFloatRange(-1, 3));
  EXPECT_EQ(OoFloatRange::FromValues({}), OoFloatRange(M, M));
  EXPECT_EQ(OoFloatRange::FromValues({M, M}), OoFloatRange(M, M));
  EXPECT_EQ(OoFloatRange(OoFloatArray{4, M, 2, 9}), OoFloatRange(2, 9));
  EXPECT_EQ(OoFloatRange(OoFloatArray()), OoFloatRange());
  EXPECT_EQ(OoFloatRange::FromArray(OoFloatArray{5, M, 5}), OoFloatRange(5, 5));
  // The true flag repairs a range that has no width: 5..5 is widened by one on each side to 4..6,
  // and a range with no values becomes 0..1.
  EXPECT_EQ(OoFloatRange::FromArray(OoFloatArray{5, M, 5}, true), OoFloatRange(4, 6));
  EXPECT_EQ(OoFloatRange::FromArray(OoFloatArray{M}, true), OoFloatRange(0, 1));
}

TEST(FloatRange, UnionIncludeGrow) {
  // Each bound is merged on its own: the missing low gives way to 2, while the highs 5 and 9 are
  // compared.
  EXPECT_EQ(OoFloatRange::Union({M, 5}, {2, 9}), OoFloatRange(2, 9));
  EXPECT_EQ(OoFloatRange::Union({1, 5}, {M, M}), OoFloatRange(1, 5));
  EXPECT_EQ(OoFloatRange::Union({1, M}, {3, 4}), OoFloatRange(1, 4));
  EXPECT_EQ(OoFloatRange::Union({M, M}, {M, M}), OoFloatRange(M, M));
  OoFloatRange r(1, 2);
  r.Extend({0, 1.5});
  EXPECT_EQ(r, OoFloatRange(0, 2));

  OoFloatRange inc;
  inc.Include(M);
  EXPECT_EQ(inc, OoFloatRange(M, M));
  inc.Include(3);
  EXPECT_EQ(inc, OoFloatRange(3, 3));
  inc.Include(-1);
  EXPECT_EQ(inc, OoFloatRange(-1, 3));

  OoFloatRange g(0, 1);
  // Grow answers whether a bound moved; 0.5 already lies in 0..1.
  EXPECT_FALSE(g.Grow(0.5));
  EXPECT_TRUE(g.Grow(2));
  EXPECT_EQ(g, OoFloatRange(0, 2));
  // The single call also lifts high from 1 to 5, so the old bound 1 is lost.
  OoFloatRange missingLow(M, 1);
  EXPECT_TRUE(missingLow.Grow(5));  // no test for missing: 5 is below the marker
  EXPECT_EQ(missingLow, OoFloatRange(5, 5));
}

TEST(FloatRange, MidFractionOrder) {
  EXPECT_EQ(OoFloatRange(2, 4).Mid(), 3.0);
  EXPECT_EQ(OoFloatRange(2, M).Mid(), M);
  // (3 - 2) / (6 - 2) = 0.25. A range without width would divide by zero, so the next two cases
  // expect 0 at the value itself and 1 above it.
  EXPECT_EQ(OoFloatRange(2, 6).Fraction(3), 0.25);
  EXPECT_EQ(OoFloatRange(2, 2).Fraction(2), 0.0);
  EXPECT_EQ(OoFloatRange(2, 2).Fraction(3), 1.0);
  EXPECT_EQ(OoFloatRange(5, 1).Normalized(), OoFloatRange(1, 5));
  // The marker compares greater than 1, so a plain swap of descending bounds would give (1, M).
  // Normalized leaves a half-missing range as it is, while Ordered moves the missing bound to the
  // front.
  EXPECT_EQ(OoFloatRange(M, 1).Normalized(), OoFloatRange(M, 1));
  EXPECT_EQ(OoFloatRange(4, M).Ordered(), OoFloatRange(M, 4));
  EXPECT_EQ(OoFloatRange(5, 1).Ordered(), OoFloatRange(1, 5));
  OoFloatRange s(1, 2);
  s.Swap();
  EXPECT_EQ(s, OoFloatRange(2, 1));
  s.SetBoth(7);
  EXPECT_EQ(s, OoFloatRange(7, 7));
}

TEST(FloatRange, MakeUsable) {
  struct Case {
    OoFloatRange in, out;
  };
  // One missing bound is placed one unit from the known one, equal bounds move apart by one each,
  // and a range with width stays unchanged.
  const Case cases[] = {
      {{M, M}, {0, 1}}, {{4, M}, {4, 5}}, {{M, 4}, {3, 4}}, {{2, 2}, {1, 3}}, {{0, 0}, {-1, 1}}, {{1, 3}, {1, 3}},
  };
  for (const auto& c : cases) {
    OoFloatRange r = c.in;
    r.MakeUsable();
    EXPECT_EQ(r, c.out) << c.in.low << ' ' << c.in.high;
  }
}

TEST(FloatRange, Locate) {
  struct Case {
    OoFloatRange range;
    double x;
    // 0 means before low, 1 inside and 2 beyond high, seen in the direction of the range: for
    // 10..0 the value 11 is before the start and -1 is past the end.
    int expected;
  };
  // The bounds have a small tolerance: 10 + 1e-12 still counts as inside 0..10, but 10.001 does
  // not.
  const Case cases[] = {
      {{0, 10}, 10 + 1e-12, 1}, {{0, 10}, 10.001, 2}, {{0, 10}, -1e-13, 1}, {{0, 10}, 0, 1},  {{0, 10}, -0.5, 0},
      {{0, 10}, 5, 1},          {{10, 0}, 11, 0},     {{10, 0}, -1, 2},     {{10, 0}, 5, 1},  {{1, 5}, 0, 0},
      {{-5, -1}, 0, 2},         {{0, 0}, 0, 1},       {{5, 1}, 0, 2},       {{-1, -5}, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.range.Locate(c.x), c.expected) << '[' << c.range.low << ", " << c.range.high << "] " << c.x;
}

TEST(FloatRange, ContainsOverlapsIntersection) {
  EXPECT_TRUE(OoFloatRange(0, 10).Contains({2, 3}));
  EXPECT_FALSE(OoFloatRange(0, 10).Contains({2, 11}));
  EXPECT_TRUE(OoFloatRange(0, 5).Overlaps({3, 9}));
  EXPECT_TRUE(OoFloatRange(3, 4).Overlaps({0, 9}));  // inside the other
  EXPECT_FALSE(OoFloatRange(0, 1).Overlaps({2, 3}));
  EXPECT_FALSE(OoFloatRange(0, M).Overlaps({0, 3}));
  EXPECT_EQ(OoFloatRange::Intersection({0, 5}, {3, 9}), OoFloatRange(3, 5));
  // Descending inputs are accepted, and the result is ascending: 0..5 and 3..9 share 3..5.
  EXPECT_EQ(OoFloatRange::Intersection({5, 0}, {9, 3}), OoFloatRange(3, 5));
  EXPECT_EQ(OoFloatRange::Intersection({0, 1}, {2, 3}), OoFloatRange(M, M));
  // The second argument acts as a reach around the first: 1.5 - 0.5 = 1 just touches the bound and
  // counts, 1.6 - 0.5 = 1.1 misses.
  EXPECT_TRUE(OoFloatRange(0, 1).Intersects(1.5, 0.5));
  EXPECT_FALSE(OoFloatRange(1, 0).Intersects(1.6, 0.5));
}

TEST(FloatRange, Spread) {
  OoFloatArray out;
  OoFloatRange(0, 1).Spread(out, 5);
  EXPECT_EQ(out, (OoFloatArray{0, 0.25, 0.5, 0.75, 1}));
  // A single value is high, not low, and the five earlier values are replaced.
  OoFloatRange(0, 1).Spread(out, 1);
  EXPECT_EQ(out, (OoFloatArray{1}));
  OoFloatRange(0.1, 0.7).Spread(out, 7);
  EXPECT_EQ(out.front(), 0.1);
  EXPECT_EQ(out.back(), 0.7);  // the last value is exactly high
}

TEST(PlaneGeometry, PointLessAndAngleCosine) {
  // x values 1e-13 apart count as equal, so y decides: 5 is not below 0, but -1 is.
  EXPECT_FALSE(PointLess({1, 5}, {1 + 1e-13, 0}));
  EXPECT_TRUE(PointLess({1, -1}, {1 + 1e-13, 0}));
  EXPECT_TRUE(PointLess({0, 9}, {1, 0}));
  EXPECT_FALSE(PointLess({1, 0}, {1, 0}));
  // The middle argument is the corner from which both arms are measured.
  EXPECT_NEAR(AngleCosine({1, 0}, {0, 0}, {0, 1}), 0.0, 1e-15);
  EXPECT_NEAR(AngleCosine({1, 0}, {0, 0}, {-2, 0}), -1.0, 1e-15);
  EXPECT_NEAR(AngleCosine({1, 1}, {0, 0}, {2, 0}), std::sqrt(0.5), 1e-15);
  EXPECT_EQ(AngleCosine({0, 0}, {0, 0}, {1, 0}), 0.0);  // a zero-length arm
}

TEST(PlaneGeometry, LineIntersection) {
  // The start value reveals whether p is written: results 0 and 2 must leave it alone, only 1
  // stores a point.
  OoPlanePoint p{-7, -7};
  EXPECT_EQ(LineIntersection({0, 0, 2, 2}, {0, 2, 2, 0}, p), 1);
  EXPECT_EQ(p, (OoPlanePoint{1, 1}));
  p = {-7, -7};
  EXPECT_EQ(LineIntersection({0, 0, 1, 0}, {0, 1, 1, 1}, p), 0);  // both ends on one side
  EXPECT_EQ(LineIntersection({0, 0, 1, 1}, {1, 1, 2, 2}, p), 2);  // touching on one line
  EXPECT_EQ(p, (OoPlanePoint{-7, -7}));
  EXPECT_EQ(LineIntersection({0, 0, 4, 0}, {1, 0, 3, 2}, p), 1);  // an end on the other segment
  EXPECT_EQ(p, (OoPlanePoint{1, 0}));
  EXPECT_EQ(LineIntersection({0, 0, 1, 0}, {3, -1, 3, 1}, p), 0);  // crossing beyond the first segment
}

namespace {
// Twice the signed area: the sign tells the walking direction.
double Cross(const OoPlanePoint& a, const OoPlanePoint& b, const OoPlanePoint& c) {
  // Positive for a counterclockwise turn: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
}  // namespace

TEST(PlaneGeometry, SortTrianglePointsWalksTheBoundary) {
  std::vector<OoPlanePoint> triangle{{0, 0}, {1, 0}, {0, 1}};
  SortTrianglePoints(triangle);
  // After the orientation rule (p0 - p1) x (p2 - p1) is not positive.
  const auto& t = triangle;
  EXPECT_LE((t[0].x - t[1].x) * (t[2].y - t[1].y) - (t[0].y - t[1].y) * (t[2].x - t[1].x), 0.0);

  // A convex hexagon given in a scrambled order comes back as a walk: every
  // turn goes the same way.
  std::vector<OoPlanePoint> hexagon{{2, 0}, {-1, 1.7}, {1, -1.7}, {-2, 0}, {1, 1.7}, {-1, -1.7}};
  SortTrianglePoints(hexagon);
  const std::size_t n = hexagon.size();
  double firstSign = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // The modulo closes the walk, so the turns at the last two steps use the first corners again.
    const double c = Cross(hexagon[k], hexagon[(k + 1) % n], hexagon[(k + 2) % n]);
    ASSERT_NE(c, 0.0);
    if (k == 0) firstSign = c;
    // Comparing with the first sign accepts either walking direction but no mixture.
    EXPECT_GT(c * firstSign, 0.0) << "turn " << k;
  }
  // Fewer than three points have no orientation and keep their order.
  std::vector<OoPlanePoint> two{{1, 1}, {0, 0}};
  SortTrianglePoints(two);
  EXPECT_EQ(two[0], (OoPlanePoint{1, 1}));
}
