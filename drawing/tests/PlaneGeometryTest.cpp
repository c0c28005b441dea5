// Plane geometry on logical points: directions, turning, line crossings and
// where segments meet the plot border.
#include "drawing/elements/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

using namespace plane;

constexpr double kPi = std::numbers::pi;
// The plot area of the owners in the drawing tests.
const OoRect kPlot{2000, 1000, 9040, 8040};

TEST(PlaneGeometryTest, SegmentAngleIsMeasuredWithYPointingDown) {
  struct Case {
    OoPoint q;
    double angle;
  };
  // From (0, 0): t = atan(|dy| / |dx|) = pi / 4 on the diagonals.
  const Case cases[] = {
      {{10, -10}, -kPi / 4},
      {{10, 10}, kPi / 4},
      {{-10, 10}, 3 * kPi / 4},
      {{-10, -10}, 5 * kPi / 4},
      {{0, -5}, -kPi / 2},
      {{0, 5}, kPi / 2},
      {{-5, 0}, kPi},
      {{5, 0}, 0.0},
      {{0, 0}, 0.0},
      {{10, -30}, -1.2490457723982544},  // atan(3)
  };
  for (const Case& c : cases) EXPECT_NEAR(SegmentAngle({0, 0}, c.q), c.angle, 1e-12) << c.q.x << "," << c.q.y;
}

TEST(PlaneGeometryTest, RotatePointTurnsAboutTheCentre) {
  EXPECT_EQ(RotatePoint({10, 0}, {0, 0}, kPi / 2), (OoPoint{0, 10}));
  // (110, 100) about (100, 100) by pi: 100 + 10 cos(pi) = 90.
  EXPECT_EQ(RotatePoint({110, 100}, {100, 100}, kPi), (OoPoint{90, 100}));
  // 150 to the right turned by 7 pi / 6: (150 cos 210°, 150 sin 210°) =
  // (-129.9, -75), truncated.
  EXPECT_EQ(RotatePoint({9190, 5000}, {9040, 5000}, 7 * kPi / 6), (OoPoint{8910, 4925}));
  EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
}

TEST(PlaneGeometryTest, ExtendToLengthMovesAlongTheRay) {
  DoublePoint to{3, 4};
  ExtendToLength(10, {0, 0}, to);  // (3, 4) / 5 × 10
  EXPECT_DOUBLE_EQ(to.x, 6.0);
  EXPECT_DOUBLE_EQ(to.y, 8.0);
  DoublePoint up{7, 2};
  ExtendToLength(5, {7, 9}, up);
  EXPECT_DOUBLE_EQ(up.x, 7.0);
  EXPECT_DOUBLE_EQ(up.y, 4.0);
  DoublePoint left{1, 3};
  ExtendToLength(5, {4, 3}, left);
  EXPECT_DOUBLE_EQ(left.x, -1.0);
  EXPECT_DOUBLE_EQ(left.y, 3.0);
}

TEST(PlaneGeometryTest, LineIntersectionOfInfiniteLines) {
  EXPECT_EQ(LineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}), (OoPoint{5, 5}));
  // The lines meet outside both segments: y = x and y = 20 at (20, 20).
  EXPECT_EQ(LineIntersection({0, 0}, {1, 1}, {0, 20}, {5, 20}), (OoPoint{20, 20}));
  EXPECT_EQ(LineIntersection({0, 0}, {10, 10}, {0, 5}, {10, 15}), (OoPoint{0, 0}));
  EXPECT_EQ(LineIntersection({3, 0}, {3, 10}, {7, 0}, {7, 10}), (OoPoint{0, 0}));
}

TEST(PlaneGeometryTest, ClipSegmentToPlotFindsTheBorderCrossing) {
  // From (5000, 5000) to the right: the right edge at x = 9040.
  EXPECT_EQ(ClipSegmentToPlot(kPlot, {12000, 5000}, {5000, 5000}), (OoPoint{9040, 5000}));
  EXPECT_EQ(ClipSegmentToPlot(kPlot, {5000, 0}, {5000, 5000}), (OoPoint{5000, 1000}));
  // (1000, 2000) to (3000, 4000): y = x + 1000 meets x = 2000 at y = 3000.
  EXPECT_EQ(ClipSegmentToPlot(kPlot, {1000, 2000}, {3000, 4000}), (OoPoint{2000, 3000}));
  EXPECT_EQ(ClipSegmentToPlot(kPlot, {3000, 3000}, {4000, 4000}), (OoPoint{0, 0}));
  EXPECT_TRUE(SegmentCrossesPlotSide(kPlot, {12000, 5000}, {5000, 5000}, kSideRight));
  EXPECT_FALSE(SegmentCrossesPlotSide(kPlot, {12000, 5000}, {5000, 5000}, kSideLeft));
  // The crossing with the right edge's line lies 1000 below the plot.
  EXPECT_FALSE(SegmentCrossesPlotSide(kPlot, {10000, 9040}, {8000, 9040}, kSideRight));
}

TEST(PlaneGeometryTest, PlotBorderCrossingsInEdgeOrder) {
  // A level line meets only the right and left edges.
  EXPECT_EQ(PlotBorderCrossings(kPlot, {0, 4520}, {10000, 4520}), (std::vector<OoPoint>{{9040, 4520}, {2000, 4520}}));
  // y = x: top (1000, 1000) lies outside, bottom (8040, 8040), right (9040,
  // 9040) outside, left (2000, 2000).
  EXPECT_EQ(PlotBorderCrossings(kPlot, {0, 0}, {100, 100}), (std::vector<OoPoint>{{8040, 8040}, {2000, 2000}}));
  EXPECT_TRUE(PlotBorderCrossings(kPlot, {0, 0}, {10000, 300}).empty());
}

}  // namespace
