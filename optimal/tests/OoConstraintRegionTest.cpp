#include "optimal/candidates/OoConstraintRegion.h"

#include "foundation/runtime/CancelException.h"
#include "numerics/ThreadRng.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::RecordingProgress;

using namespace optimal_test;

namespace {

void ExpectValues(const OoFloatArray& actual, const std::vector<double>& expected, const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << where << " [" << i << "]";
}

}  // namespace

TEST(OoConstraintRegion, CornersOfHandWorkedRegions) {
  struct Case {
    const char* name;
    std::vector<OoConstraint> constraints;
    OoFloatArray low;
    OoFloatArray high;
    double total;
    std::vector<double> lowerCorner;
    std::vector<double> upperCorner;
  };
  const std::vector<Case> cases{
      {"cube without constraints", {}, {-1, -1, -1}, {1, 1, 1}, 0.0, {-1, -1, -1}, {1, 1, 1}},
      {"square above a diagonal", {AtLeast({1, 1}, 1)}, {-1, -1}, {1, 1}, 0.0, {0, 0}, {1, 1}},
      {"square below a steep line", {AtMost({2, 1}, 0)}, {-1, -1}, {1, 1}, 0.0, {-1, -1}, {0.5, 1}},
      {"three lower bounds 0.2", {}, {0.2, 0.2, 0.2}, {1, 1, 1}, 1.0, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}},
      {"mixture of total 10 with A <= B", {AtMost({1, -1}, 0)}, {0, 0, 2}, {10, 10, 10}, 10.0, {0, 0, 2}, {4, 8, 10}},
      // Equalities and mixture-group constraints do not bound the region.
      {"equality dropped", {EqualTo({1, 1}, 0)}, {-1, -1}, {1, 1}, 0.0, {-1, -1}, {1, 1}},
  };
  for (const Case& c : cases) {
    OoConstraintRegion region(c.constraints, c.low, c.high, c.total, 0, nullptr);
    ExpectValues(region.GetLowerCorner(), c.lowerCorner, std::string(c.name) + " low");
    ExpectValues(region.GetUpperCorner(), c.upperCorner, std::string(c.name) + " high");
  }
}

TEST(OoConstraintRegion, MixtureGroupConstraintsAreDropped) {
  OoConstraint group = AtMost({1, 1}, 0.5);
  group.mIsMajorComponent = true;
  OoConstraintRegion region({group}, {0, 0, 0}, {1, 1, 1}, 1.0, 0, nullptr);
  EXPECT_TRUE(region.GetConstraints().empty());
  ExpectValues(region.GetUpperCorner(), {1, 1, 1}, "upper");
}

TEST(OoConstraintRegion, FixedFactorsLeaveTheComputationAndComeBack) {
  // A fixed at 0.2 in a mixture of total 1 with A + B <= 0.5: B is at most 0.3
  // and C takes the rest, 0.5 to 0.8.
  OoConstraintRegion region({AtMost({1, 1, 0}, 0.5)}, {0.2, 0, 0}, {0.2, 1, 1}, 1.0, 0, nullptr);
  EXPECT_EQ(region.GetFreeFactorCount(), 2);
  EXPECT_NEAR(region.GetMixtureTotal(), 0.8, 1e-15);
  ExpectValues(region.GetLowerCorner(), {0.2, 0, 0.5}, "low");
  ExpectValues(region.GetUpperCorner(), {0.2, 0.3, 0.8}, "high");

  // Fixed at 0 (and last), among process factors.
  OoConstraintRegion zero({AtLeast({1, 1, 1}, 1)}, {-1, -1, 0}, {1, 1, 0}, 0.0, 0, nullptr);
  ExpectValues(zero.GetLowerCorner(), {0, 0, 0}, "zero low");
  ExpectValues(zero.GetUpperCorner(), {1, 1, 0}, "zero high");

  // A fixed at 0.5 under A + B <= 1: its share moves into the constant, B <= 0.5.
  OoConstraintRegion half({AtMost({1, 1}, 1)}, {0.5, -1}, {0.5, 1}, 0.0, 0, nullptr);
  ASSERT_EQ(half.GetConstraints().size(), 1U);
  ExpectValues(half.GetLowerCorner(), {0.5, -1}, "half low");
  ExpectValues(half.GetUpperCorner(), {0.5, 0.5}, "half high");

  // Fixed at 0 between two free factors under A + C >= 1: the later coordinate
  // stays on its own factor in the corners and the centroid.
  OoConstraintRegion middle({AtLeast({1, 0, 1}, 1)}, {-1, 0, 0}, {1, 0, 1}, 0.0, 0, nullptr);
  ExpectValues(middle.GetLowerCorner(), {0, 0, 0}, "middle low");
  ExpectValues(middle.GetUpperCorner(), {1, 0, 1}, "middle high");
  const OoFloatArray centre = middle.GetCentroid();
  ASSERT_EQ(centre.size(), 3U);
  EXPECT_EQ(centre[1], 0.0);
  EXPECT_GE(centre[0] + centre[2], 1.0 - 1e-9);
  EXPECT_GE(centre[2], 0.0);

  // Every factor fixed: nothing to solve, the fixed values are the corners.
  OoConstraintRegion all({}, {0.5, -0.25}, {0.5, -0.25}, 0.0, 0, nullptr);
  ExpectValues(all.GetLowerCorner(), {0.5, -0.25}, "all low");
  ExpectValues(all.GetUpperCorner(), {0.5, -0.25}, "all high");
}

TEST(OoConstraintRegion, TheLinearProgramsRunOnce) {
  RecordingProgress progress;
  OoConstraintRegion region({AtLeast({1, 1}, 1)}, {-1, -1}, {1, 1}, 0.0, 2, &progress);
  region.GetLowerCorner();
  EXPECT_EQ(region.GetExtremePoints().size(), 4U);
  region.GetUpperCorner();
  region.GetLowerCorner();
  ASSERT_EQ(progress.texts.size(), 4U);
  EXPECT_EQ(progress.texts[0], "Recalculating factor ranges\nChecking the low range of factor C\nTo quit, hit Cancel.");
  EXPECT_EQ(progress.texts[3],
            "Recalculating factor ranges\nChecking the high range of factor D\nTo quit, hit Cancel.");
}

TEST(OoConstraintRegion, FailuresLeaveTheRegionUnchanged) {
  RecordingProgress stopping(1);
  OoConstraintRegion cancelled({AtLeast({1, 1}, 1)}, {-1, -1}, {1, 1}, 0.0, 0, &stopping);
  try {
    cancelled.GetUpperCorner();
    FAIL() << "no cancel";
  } catch (const CancelException& e) {
    EXPECT_STREQ(e.what(), "you cancelled the search");
  }
  EXPECT_TRUE(cancelled.GetExtremePoints().empty());

  OoConstraintRegion empty({AtLeast({1, 1}, 3)}, {-1, -1}, {1, 1}, 0.0, 0, nullptr);
  EXPECT_THROW(empty.GetLowerCorner(), std::runtime_error);
  EXPECT_TRUE(empty.GetExtremePoints().empty());

  EXPECT_THROW(OoConstraintRegion({}, {0, 0}, {1}, 0.0, 0, nullptr), std::invalid_argument);
}

// ------------------------------------------------------------ centroid

TEST(OoConstraintRegion, CentroidsOfRegionsBoundedByTheirLimits) {
  struct Case {
    const char* name;
    OoFloatArray low;
    OoFloatArray high;
    double total;
    std::vector<double> centroid;
  };
  const double third = 1.0 / 3.0;
  const std::vector<Case> cases{
      {"cube", {-1, -1, -1}, {1, 1, 1}, 0.0, {0, 0, 0}},
      {"shifted box", {0, 2}, {1, 6}, 0.0, {0.5, 4}},
      {"simplex", {0, 0, 0}, {1, 1, 1}, 1.0, {third, third, third}},
      // 1 - S_L = 0.4 is the smaller room: each component its lower limit plus 0.4 / 3.
      {"lower limits bind", {0.1, 0.2, 0.3}, {0.5, 0.6, 0.7}, 1.0, {0.1 + 0.4 / 3, 0.2 + 0.4 / 3, 0.3 + 0.4 / 3}},
      // The triangle less its corner A >= 0.5 (a quarter of its area).
      {"a corner cut off", {0, 0, 0}, {0.5, 1, 1}, 1.0, {2.0 / 9, 7.0 / 18, 7.0 / 18}},
      // Upper limits bind: the inverted triangle (0.5, 0.5, 0), (0.5, 0, 0.5), (0, 0.5, 0.5).
      {"upper limits bind", {0, 0, 0}, {0.5, 0.5, 0.5}, 1.0, {third, third, third}},
      // S_U - 1 = 0.4 < 1 - S_L = 1: the quadrilateral (0.6, 0.4, 0), (0.4, 0.6, 0), (0.2, 0.6, 0.2),
      // (0.6, 0.2, 0.2). Its area centroid by the shoelace formula over (x0, x1): area 0.09, first
      // moments 0.04 and 0.04, so x0 = x1 = 4/9 and x2 = 1/9.
      {"upper limits bind unevenly", {0, 0, 0}, {0.6, 0.6, 0.2}, 1.0, {4.0 / 9, 4.0 / 9, 1.0 / 9}},
      {"total 10", {0, 0, 0}, {10, 10, 10}, 10.0, {10 * third, 10 * third, 10 * third}},
      // A fixed component comes back at its own position.
      {"fixed component", {0, 0.25, 0}, {1, 0.25, 1}, 1.0, {0.375, 0.25, 0.375}},
  };
  for (const Case& c : cases) {
    OoConstraintRegion region({}, c.low, c.high, c.total, 0, nullptr);
    ExpectValues(region.GetCentroid(), c.centroid, c.name);
    EXPECT_TRUE(region.GetExtremePoints().empty()) << c.name;
  }

  // 21 components: the midpoints moved along their ranges (1/21 each).
  OoConstraintRegion many({}, OoFloatArray(21, 0.0), OoFloatArray(21, 1.0), 1.0, 0, nullptr);
  ExpectValues(many.GetCentroid(), std::vector<double>(21, 1.0 / 21), "21 components");
}

TEST(OoConstraintRegion, ConstrainedCentroidsMoveToTheLargestInscribedBall) {
  for (std::uint32_t seed : {42U, 1U, 2U, 3U, 4U}) {
    SeedThreadRng(seed);
    // (0, 0) violates x0 + x1 >= 1; the region is the triangle (0, 1), (1, 0),
    // (1, 1), whose inscribed circle has radius 1 - 1/sqrt(2) about (1/sqrt(2), 1/sqrt(2)).
    OoConstraintRegion region({AtLeast({1, 1}, 1)}, {-1, -1}, {1, 1}, 0.0, 0, nullptr);
    const OoFloatArray centroid = region.GetCentroid();
    EXPECT_EQ(region.GetExtremePoints().size(), 4U);  // the start point was replaced
    ASSERT_EQ(centroid.size(), 2U);
    const double centre = 1.0 / std::sqrt(2.0);
    EXPECT_NEAR(centroid[0], centre, 0.02) << seed;
    EXPECT_NEAR(centroid[1], centre, 0.02) << seed;
    EXPECT_EQ(region.GetCentroid(), centroid);  // cached
  }

  // A mixture with A <= B: the start point (1/3 each) satisfies it and is
  // then moved away from the plane A = B and the limits.
  OoConstraintRegion mixture({AtMost({1, -1, 0}, 0)}, {0, 0, 0}, {1, 1, 1}, 1.0, 0, nullptr);
  const OoFloatArray m = mixture.GetCentroid();
  ASSERT_EQ(m.size(), 3U);
  EXPECT_NEAR(m.Sum(false), 1.0, 1e-9);
  EXPECT_LT(m[0], m[1] - 0.05);
  for (double v : m) EXPECT_GT(v, 0.05);
  EXPECT_TRUE(mixture.GetExtremePoints().empty());
}

TEST(OoConstraintRegion, AStartOutsideIsReplacedByTheMeanOfTheExtremePoints) {
  SeedThreadRng(11);
  // The diamond |x0 - 1| + |x1 - 1| <= 1 in the box [-2, 2]^2. The box midpoint
  // (0, 0) breaks x0 + x1 >= 1; the extreme points (0, 1), (2, 1), (1, 0),
  // (1, 2) are unique and their mean (1, 1) is the diamond's incentre, from
  // which every step comes nearer to an edge.
  const std::vector<OoConstraint> diamond{AtMost({1, 1}, 3), AtMost({1, -1}, 1), AtMost({-1, 1}, 1),
                                          AtLeast({1, 1}, 1)};
  OoConstraintRegion region(diamond, {-2, -2}, {2, 2}, 0.0, 0, nullptr);
  ExpectValues(region.GetCentroid(), {1, 1}, "diamond");
  EXPECT_EQ(region.GetExtremePoints().size(), 4U);
  ExpectValues(region.GetLowerCorner(), {0, 0}, "diamond low");
  ExpectValues(region.GetUpperCorner(), {2, 2}, "diamond high");
}

TEST(OoConstraintRegion, CancellingTheClearanceSearchKeepsThePointReached) {
  SeedThreadRng(7);
  // Four steps for the extreme points, then a few candidates.
  RecordingProgress progress(10);
  OoConstraintRegion region({AtLeast({1, 1}, 1)}, {-1, -1}, {1, 1}, 0.0, 0, &progress);
  const OoFloatArray centroid = region.GetCentroid();
  ASSERT_EQ(centroid.size(), 2U);
  EXPECT_GE(centroid[0] + centroid[1], 1.0 - 1e-9);
  EXPECT_LE(centroid[0], 1.0);
  EXPECT_LE(centroid[1], 1.0);
  EXPECT_TRUE(progress.IsCancelled());
}
