#include "analysis/regression/LoessSmoother.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <cmath>

namespace {

const OoFloatArray kX{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const OoFloatArray kY{2, 4, 3, 6, 8, 7, 10, 12, 11, 14};

// Local-linear value at x0 from the k nearest points (no ties in the data),
// tricube weights scaled by the k-th distance, solved by weighted normal
// equations: an independent check of the smoother.
double DirectLocalLinear(const OoFloatArray& x, const OoFloatArray& y, double x0, std::size_t k) {
  std::vector<std::size_t> order(x.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const double da = std::fabs(x[a] - x0), db = std::fabs(x[b] - x0);
    if (da != db) return da < db;
    return x[a] > x[b];
  });
  order.resize(k);
  const double dmax = std::fabs(x[order.back()] - x0);
  arma::mat a(2, 2, arma::fill::zeros);
  arma::vec r(2, arma::fill::zeros);
  for (std::size_t i : order) {
    const double u = std::fabs(x[i] - x0) / dmax;
    const double w = u >= 1 ? 0.0 : std::pow(1 - u * u * u, 3);
    const arma::vec row{1.0, x[i]};
    a += w * row * row.t();
    r += w * y[i] * row;
  }
  const arma::vec b = arma::solve(a, r);
  return b(0) + b(1) * x0;
}

}  // namespace

TEST(LoessSmoother, KnownCurve) {
  const OoLoessFit fit = LoessSmooth(kX, kY, 0.5);
  EXPECT_EQ(fit.window, 5);
  const OoFloatArrayArray curve = LoessLocalFit(fit);
  ASSERT_EQ(curve.size(), 2u);
  const double expected[] = {2.29179277069, 3.16718429030, 4.14524207012,  5.71368948247,  7.14106844741,
                             8.14524207012, 9.71368948247, 11.14106844741, 12.26358344610, 13.39807067058};
  ASSERT_EQ(curve[0].size(), 10u);
  ASSERT_EQ(curve[1].size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_DOUBLE_EQ(curve[0][i], kX[i]);
    EXPECT_NEAR(curve[1][i], expected[i], 1e-10) << i;
    EXPECT_NEAR(curve[1][i], DirectLocalLinear(kX, kY, kX[i], 5), 1e-10) << i;
  }
}

TEST(LoessSmoother, NeighboursAtEqualDistanceTakeTheLargerXFirst) {
  const OoLoessFit fit = LoessSmooth(kX, kY, 0.5);
  // x = 5 (index 4): 6, 4, 7, 3.
  const std::vector<OoLoessLink>& n = fit.points[4].neighbours;
  ASSERT_EQ(n.size(), 5u);
  const std::size_t expected[] = {4, 5, 3, 6, 2};
  const double distance[] = {0, 1, 1, 2, 2};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(n[i].first, expected[i]);
    EXPECT_DOUBLE_EQ(n[i].second, distance[i]);
  }
}

TEST(LoessSmoother, SmallWindowGivesTheMeanAtEachX) {
  // Windows 0, 1 and 2 (bandwidths 0.05, 0.15 and 0.3 of 7 pairs) fit each x
  // alone: with 2 the one neighbour is the farthest and weighs 0.
  const OoFloatArray x{1, 2, 2, 3, 3, 3, 5};
  const OoFloatArray y{4, 1, 5, 2, 3, 7, 9};
  for (double bandwidth : {0.05, 0.15, 0.3}) {
    const OoFloatArrayArray curve = LoessLocalFit(LoessSmooth(x, y, bandwidth));
    ASSERT_EQ(curve[0].size(), 4u);
    const double xs[] = {1, 2, 3, 5};
    const double means[] = {4, 3, 4, 9};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(curve[0][i], xs[i]);
      EXPECT_NEAR(curve[1][i], means[i], 1e-12);
    }
  }
}

TEST(LoessSmoother, TiesFormOneGroup) {
  const OoFloatArray x{1, 2, 2, 3, 4};
  const OoFloatArray y{1, 2, 4, 5, 6};
  const OoLoessFit fit = LoessSmooth(x, y, 0.6);  // window 3: two neighbours
  EXPECT_EQ(fit.points[1].ties, (std::vector<OoLoessLink>{{2, 0.0}}));
  EXPECT_TRUE(fit.points[2].neighbours.size() == 1);  // a later tie keeps only itself
  // x = 1: the group at 2 is taken whole (two entries).
  const std::vector<OoLoessLink>& n1 = fit.points[0].neighbours;
  EXPECT_EQ(n1, (std::vector<OoLoessLink>{{0, 0.0}, {1, 1.0}, {2, 1.0}}));
  // x = 4 asks for two: 3 then the group at 2, first point plus one tie (one more than asked).
  const std::vector<OoLoessLink>& n4 = fit.points[4].neighbours;
  EXPECT_EQ(n4, (std::vector<OoLoessLink>{{4, 0.0}, {3, 1.0}, {1, 2.0}, {2, 2.0}}));
  // At x = 2 the farthest neighbours (1 and 3) weigh 0; only the tied pair counts.
  const OoFloatArrayArray curve = LoessLocalFit(fit);
  ASSERT_EQ(curve[0].size(), 4u);
  EXPECT_NEAR(curve[1][1], 3.0, 1e-12);
}

TEST(LoessSmoother, MissingPairsAreDroppedButWidenTheWindow) {
  // 20 pairs, the second half missing in x or y: a bandwidth of 0.5 gives a
  // window of 10 over the 10 usable points, the same fits as bandwidth 1.
  OoFloatArray x(kX), y(kY);
  for (int i = 0; i < 10; ++i) {
    x.push_back(i % 2 == 0 ? kMissingValue : 3.0);
    y.push_back(i % 2 == 0 ? 5.0 : kMissingValue);
  }
  const OoLoessFit fit = LoessSmooth(x, y, 0.5);
  EXPECT_EQ(fit.window, 10);
  EXPECT_EQ(fit.points.size(), 10u);
  const OoFloatArrayArray curve = LoessLocalFit(fit);
  const OoFloatArrayArray full = LoessLocalFit(LoessSmooth(kX, kY, 1.0));
  ASSERT_EQ(curve[1].size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(curve[1][i], full[1][i], 1e-12);
  EXPECT_NEAR(curve[1][0], DirectLocalLinear(kX, kY, 1.0, 10), 1e-10);
}

TEST(LoessSmoother, EmptyInputGivesTwoEmptyArrays) {
  for (const auto& [x, y] : {std::pair{OoFloatArray{}, OoFloatArray{}},
                             std::pair{OoFloatArray{kMissingValue, 1.0}, OoFloatArray{2.0, kMissingValue}}}) {
    const OoFloatArrayArray curve = LoessLocalFit(LoessSmooth(x, y, 0.334));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_TRUE(curve[0].empty());
    EXPECT_TRUE(curve[1].empty());
  }
  EXPECT_THROW(LoessSmooth(OoFloatArray{1.0}, OoFloatArray{}, 0.5), std::invalid_argument);
}

TEST(LoessSmoother, NonFiniteValuesAndBandwidthsAreSafe) {
  const OoFloatArray x{1, std::nan(""), 3, 4, INFINITY};
  const OoFloatArray y{1, 2, std::nan(""), 4, 5};
  const OoLoessFit fit = LoessSmooth(x, y, std::nan(""));
  EXPECT_EQ(fit.window, 0);
  EXPECT_EQ(fit.points.size(), 2u);
  const OoFloatArrayArray curve = LoessLocalFit(fit);
  EXPECT_EQ(curve[0], (OoFloatArray{1, 4}));
  EXPECT_EQ(LoessSmooth(kX, kY, 1e300).window, 2147483647);
}
