// Random directions, the order of pivot records and the removal of points
// outside the constraints.
#include "optimal/candidates/OoConstraintPivot.h"

#include "optimal/tests/OptimalTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace optimal_test;

// Unit length for every size; one element is +1 or -1; over 100 000 draws of
// five elements every component averages 0 (standard error sqrt(1/5 / 1e5) =
// 0.0014, so 0.01 is seven of them).
TEST(FillRandomDirection, UnitLengthAndNoPreferredSide) {
  for (std::size_t n : {1U, 2U, 5U, 9U}) {
    OoFloatArray d(n, 0.0);
    FillRandomDirection(d);
    double length = 0.0;
    for (double v : d) length += v * v;
    EXPECT_NEAR(std::sqrt(length), 1.0, 1e-12) << n;
  }
  for (int i = 0; i < 20; ++i) {
    OoFloatArray one(1, 0.0);
    FillRandomDirection(one);
    EXPECT_EQ(std::fabs(one[0]), 1.0);
  }
  constexpr int kDraws = 100000;
  std::array<double, 5> sums{};
  OoFloatArray d(5, 0.0);
  for (int i = 0; i < kDraws; ++i) {
    FillRandomDirection(d);
    for (std::size_t k = 0; k < 5; ++k) sums[k] += d[k];
  }
  for (double s : sums) EXPECT_LT(std::fabs(s / kDraws), 0.01);
}

TEST(OoConstraintPivot, SortByPivotIndex) {
  std::vector<OoConstraintPivot> pivots;
  for (int p : {2, 0, 3, 1}) pivots.emplace_back(EqualTo({1, 1, 1, 1}, 1), p);
  SortByPivot(pivots);
  std::vector<int> order;
  for (const OoConstraintPivot& p : pivots) order.push_back(p.pivot);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

// x0 + x1 <= 1 and x0 >= 0: the points that break either go, the others keep
// their order at the front; an empty range and a feasible range come back as
// they are.
TEST(RemoveInfeasiblePoints, KeepsTheFeasiblePointsInOrder) {
  const std::vector<OoConstraint> constraints{AtMost({1, 1}, 1), AtLeast({1}, 0)};
  std::vector<OoFloatArray> points{{0.2, 0.3}, {0.9, 0.5}, {0.0, 1.0}, {-0.1, 0.0}, {0.5, 0.5}, {1.0, 1.0}};
  auto end = RemoveInfeasiblePoints(points.begin(), points.end(), constraints, 2);
  EXPECT_EQ(std::vector<OoFloatArray>(points.begin(), end),
            (std::vector<OoFloatArray>{{0.2, 0.3}, {0.0, 1.0}, {0.5, 0.5}}));

  std::vector<OoFloatArray> none;
  EXPECT_EQ(RemoveInfeasiblePoints(none.begin(), none.end(), constraints, 2), none.end());
  std::vector<OoFloatArray> feasible{{0.1, 0.1}, {0.0, 0.0}, {0.5, 0.5}};
  const std::vector<OoFloatArray> before = feasible;
  EXPECT_EQ(RemoveInfeasiblePoints(feasible.begin(), feasible.end(), constraints, 2), feasible.end());
  EXPECT_EQ(feasible, before);
}
