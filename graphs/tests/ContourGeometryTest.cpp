// The plane geometry of the contour graphs: segment crossings, the convex
// clip polygon's point, segment and polygon tests, the polygon region and the
// interpolations. Expected points are worked by hand on small integer figures.
#include "foundation/values/MissingValues.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/PolygonRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The closed square 0..100 in the order the edge test expects.
const OoPointArray kSquare{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};

TEST(ContourGeometryTest, SegmentIntersectionTruncatesTheCrossing) {
  OoPoint p;
  ASSERT_TRUE(SegmentIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, p));
  EXPECT_EQ(p, (OoPoint{5, 5}));
  // The diagonals of a 3 x 1 box cross at (1.5, 0.5).
  ASSERT_TRUE(SegmentIntersection({0, 0}, {3, 1}, {0, 1}, {3, 0}, p));
  EXPECT_EQ(p, (OoPoint{1, 0}));
  // A touching end counts.
  ASSERT_TRUE(SegmentIntersection({0, 0}, {10, 0}, {10, 0}, {10, 10}, p));
  EXPECT_EQ(p, (OoPoint{10, 0}));
  EXPECT_FALSE(SegmentIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}, p));    // parallel
  EXPECT_FALSE(SegmentIntersection({0, 0}, {10, 0}, {20, -5}, {20, 5}, p));  // beyond the end
}

TEST(ContourGeometryTest, PointInConvexPolygonCountsTheEdgesAsInside) {
  EXPECT_TRUE(PointInConvexPolygon(kSquare, {50, 50}));
  EXPECT_TRUE(PointInConvexPolygon(kSquare, {50, 0}));
  EXPECT_TRUE(PointInConvexPolygon(kSquare, {100, 100}));
  EXPECT_FALSE(PointInConvexPolygon(kSquare, {-1, 50}));
  EXPECT_FALSE(PointInConvexPolygon(kSquare, {50, 101}));
  // No constraint: every point is inside.
  EXPECT_TRUE(PointInConvexPolygon({}, {-500, 7}));
  EXPECT_TRUE(PointInConvexPolygon({{3, 3}}, {-500, 7}));
  // Two equal consecutive points make a degenerate edge: nothing is inside.
  const OoPointArray degenerate{{0, 0}, {0, 100}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
  EXPECT_FALSE(PointInConvexPolygon(degenerate, {50, 50}));
}

TEST(ContourGeometryTest, PointNearThePolygonIsWithinTheGuideLineHitArea) {
  EXPECT_TRUE(PointInOrNearConvexPolygon(kSquare, {50, 50}));
  EXPECT_TRUE(PointInOrNearConvexPolygon(kSquare, {-30, 50}));   // 30 left of the left edge
  EXPECT_FALSE(PointInOrNearConvexPolygon(kSquare, {-60, 50}));  // beyond the edge's box
  EXPECT_TRUE(PointInOrNearConvexPolygon(kSquare, {50, 140}));   // 40 below the bottom edge
}

TEST(ContourGeometryTest, ClipSegmentToConvexPolygon) {
  struct Case {
    OoPoint a, b;
    int result;
    OoPoint clippedA, clippedB;
  };
  const std::vector<Case> cases = {
      // One end outside: the outside end moves onto the left edge.
      {{-50, 50}, {50, 50}, 1, {0, 50}, {50, 50}},
      {{50, 50}, {-50, 50}, 1, {50, 50}, {0, 50}},
      // Both inside: unchanged.
      {{10, 10}, {20, 20}, 2, {10, 10}, {20, 20}},
      // Wholly outside.
      {{-10, -10}, {-20, -50}, 0, {-10, -10}, {-20, -50}},
      // Across the square: both ends move, each to the crossing nearer to it.
      {{-50, 50}, {150, 50}, 1, {0, 50}, {100, 50}},
      {{150, 50}, {-50, 50}, 1, {100, 50}, {0, 50}},
      // Vertical across the square: each end takes the crossing nearer to it.
      {{30, -20}, {30, 130}, 1, {30, 0}, {30, 100}},
      {{30, 300}, {30, -20}, 1, {30, 100}, {30, 0}},
  };
  for (const Case& c : cases) {
    OoPoint a = c.a, b = c.b;
    EXPECT_EQ(ClipSegmentToConvexPolygon(kSquare, a, b), c.result) << c.a.x << "," << c.a.y;
    EXPECT_EQ(a, c.clippedA) << c.a.x << "," << c.a.y;
    EXPECT_EQ(b, c.clippedB) << c.a.x << "," << c.a.y;
  }
  OoPoint a{-5, -5}, b{500, 500};
  EXPECT_EQ(ClipSegmentToConvexPolygon({}, a, b), 2);  // no polygon
}

TEST(ContourGeometryTest, ClipPolygonToConvexPolygon) {
  // A square overlapping the clip square's corner (100, 100): its first edge
  // is cut at (50, 100), the two edges wholly outside each add the clip
  // vertex (100, 100) that lies inside the subject, the last edge is cut at
  // (100, 50).
  const OoPointArray subject{{50, 50}, {50, 150}, {150, 150}, {150, 50}, {50, 50}};
  OoPointArray out;
  EXPECT_TRUE(ClipPolygonToConvexPolygon(kSquare, subject.data(), subject.size(), out));
  const OoPointArray expected{{50, 50}, {50, 100}, {100, 100}, {100, 100}, {100, 50}, {50, 50}};
  EXPECT_EQ(out, expected);

  // Two vertical edges across the clip square that overhang it unevenly: each
  // keeps its direction, so the result is the rectangle 30..60 x 0..100 and
  // not a bow-tie.
  const OoPointArray tall{{30, -20}, {30, 130}, {60, 130}, {60, -200}, {30, -20}};
  EXPECT_TRUE(ClipPolygonToConvexPolygon(kSquare, tall.data(), tall.size(), out));
  EXPECT_EQ(out, (OoPointArray{{30, 0}, {30, 100}, {60, 100}, {60, 0}, {30, 0}}));

  // Wholly inside: the same polygon, not cut.
  const OoPointArray inner{{10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}};
  EXPECT_FALSE(ClipPolygonToConvexPolygon(kSquare, inner.data(), inner.size(), out));
  EXPECT_EQ(out, inner);

  // Inside with two edges on the clip square's sides: kept whole as well
  // (edge by edge, the side from (0, 0) to (50, 0) meets the square's side
  // x = 0 at its start and would shrink to that point).
  const OoPointArray corner{{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}};
  EXPECT_FALSE(ClipPolygonToConvexPolygon(kSquare, corner.data(), corner.size(), out));
  EXPECT_EQ(out, corner);

  // Wholly outside and holding no clip vertex: nothing is left.
  const OoPointArray far{{200, 200}, {200, 300}, {300, 300}, {300, 200}, {200, 200}};
  EXPECT_TRUE(ClipPolygonToConvexPolygon(kSquare, far.data(), far.size(), out));
  EXPECT_TRUE(out.empty());
}

TEST(ContourGeometryTest, PolygonRegionHoldsThePixelsWhoseCentresAreInside) {
  const PolygonRegion region(kSquare.data(), kSquare.size(), kFillAlternate);
  ASSERT_TRUE(region.IsValid());
  EXPECT_TRUE(region.Contains({0, 0}));
  EXPECT_TRUE(region.Contains({99, 99}));
  EXPECT_FALSE(region.Contains({100, 50}));
  EXPECT_FALSE(region.Contains({50, 100}));
  EXPECT_FALSE(region.Contains({-1, 50}));

  // Even-odd: the inner square of a doubly wound outline is a hole; the
  // winding rule fills it.
  const std::vector<OoPoint> twice{{0, 0},   {0, 100}, {100, 100}, {100, 0}, {0, 0},
                                   {20, 20}, {20, 80}, {80, 80},   {80, 20}, {20, 20}};
  EXPECT_FALSE(PolygonRegion(twice.data(), twice.size(), kFillAlternate).Contains({50, 50}));
  EXPECT_TRUE(PolygonRegion(twice.data(), twice.size(), kFillAlternate).Contains({10, 50}));
  EXPECT_TRUE(PolygonRegion(twice.data(), twice.size(), kFillWinding).Contains({50, 50}));

  // Two points make no region.
  const PolygonRegion none(kSquare.data(), 2, kFillAlternate);
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.Contains({0, 0}));
}

TEST(ContourGeometryTest, InterpolatePointAtValue) {
  // t = (1 - 0) / (4 - 0) = 0.25 of the way to (10, 20): (2.5, 5) truncated.
  EXPECT_EQ(InterpolatePointAtValue({0, 0}, 0.0, {10, 20}, 4.0, 1.0), (OoPoint{2, 5}));
  // Equal values: halfway.
  EXPECT_EQ(InterpolatePointAtValue({0, 0}, 3.0, {10, 20}, 3.0, 7.0), (OoPoint{5, 10}));
}

TEST(ContourGeometryTest, ValueAlongEdge) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    OoPoint p, a, b;
    OoFloatRange range;
    double k;
    double expected;
  };
  const std::vector<Case> cases = {
      // Vertical edge: |((0 - 5) 0 + 5 - 0) / (0 - 10)| = 0.5.
      {{5, 5}, {0, 0}, {0, 10}, {0.0, 1.0}, 0.0, 0.5},
      // Infinite slope: |(2 - 0) / (0 - 10)| = 0.2.
      {{2, 7}, {0, 0}, {10, 0}, {0.0, 1.0}, inf, 0.2},
      // Parallel to the edge: missing.
      {{2, 7}, {0, 0}, {10, 0}, {0.0, 1.0}, 0.0, kMissingValue},
      // y = -(x - 5) meets y = x at x = 2.5, a quarter of the edge: 10 + 0.25 * 10.
      {{5, 0}, {0, 0}, {10, 10}, {10.0, 20.0}, -1.0, 12.5},
      // A missing coordinate.
      {{kMissingInt, 0}, {0, 0}, {10, 10}, {0.0, 1.0}, 1.0, kMissingValue},
      // A degenerate edge and a slope that is not a number give no value.
      {{5, 5}, {3, 3}, {3, 3}, {0.0, 1.0}, 0.0, kMissingValue},
      {{5, 5}, {0, 0}, {10, 5}, {0.0, 1.0}, nan, kMissingValue},
      {{5, 5}, {0, 0}, {0, 10}, {0.0, 1.0}, nan, kMissingValue},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    const double v = ValueAlongEdge(c.p, c.a, c.b, c.range, c.k);
    if (IsMissing(c.expected))
      EXPECT_TRUE(IsMissing(v)) << "case " << n << ": " << v;
    else
      EXPECT_NEAR(v, c.expected, 1e-12) << "case " << n;
  }
}

}  // namespace
