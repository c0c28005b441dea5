#include "analysis/regression/Leverage.h"

#include "analysis/regression/OoHouseDecomposition.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/OoMatrix.h"
#include "numerics/block_mat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// R inverse of the columns of x through the decomposition.
arma::mat RInverseOf(const arma::mat& x) { return OoHouseDecomposition(OoColumnIndexedMatrix(x)).GetRInverse(); }

OoMatrix ToModelMatrix(const arma::mat& x) { return OoColumnIndexedMatrix(x).ToMatrix(); }

arma::mat OneByOne(double v) { return arma::mat(1, 1, arma::fill::value(v)); }

}  // namespace

TEST(Leverage, SaturatedDesignGivesOneEverywhere) {
  // The 2^2 factorial with I, A, B and AB: n = p.
  const arma::mat x{{1, -1, -1, 1}, {1, 1, -1, -1}, {1, -1, 1, -1}, {1, 1, 1, 1}};
  const OoFloatArray h = BuildLeverageData(RInverseOf(x), ToModelMatrix(x), true);
  ASSERT_EQ(h.size(), 4u);
  for (double v : h) EXPECT_NEAR(v, 1.0, 1e-12);
}

TEST(Leverage, ReplicatedRunsShareTheirLeverage) {
  // Straight line over x = (-1, 0, 0, 1): h = 1/n + (x - mean)^2 / Sxx
  // = 1/4 + x^2 / 2.
  const arma::mat x{{1, -1}, {1, 0}, {1, 0}, {1, 1}};
  const OoFloatArray h = BuildLeverageData(RInverseOf(x), ToModelMatrix(x), false);
  const double expected[] = {0.75, 0.25, 0.25, 0.75};
  ASSERT_EQ(h.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(h[i], expected[i], 1e-12) << i;
}

TEST(Leverage, OddAndEvenRunCountsAlike) {
  // Rows go 24 at a time with the last ones alone: a straight line over
  // x = 0..n-1 gives h = 1/n + (x - mean)^2 / Sxx in every row, Sxx =
  // n (n^2 - 1) / 12. n = 5: mean 2, Sxx 10, h = 0.6, 0.3, 0.2, 0.3, 0.6;
  // n = 6: mean 2.5, Sxx 17.5; n = 8 and 19: rows alone; n = 24: one block;
  // n = 53: two blocks and five rows alone.
  for (const int n : {5, 6, 8, 19, 24, 53}) {
    arma::mat x(static_cast<arma::uword>(n), 2);
    for (int i = 0; i < n; ++i) {
      x(static_cast<arma::uword>(i), 0) = 1.0;
      x(static_cast<arma::uword>(i), 1) = i;
    }
    const OoFloatArray h = BuildLeverageData(RInverseOf(x), ToModelMatrix(x), false);
    ASSERT_EQ(h.size(), static_cast<std::size_t>(n));
    const double mean = (n - 1) / 2.0;
    const double sxx = n * (n * n - 1.0) / 12.0;
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(h[static_cast<std::size_t>(i)], 1.0 / n + (i - mean) * (i - mean) / sxx, 1e-12) << n << " " << i;
  }
}

TEST(Leverage, EveryRowOfABlockIsItsOwnRowAloneToTheBit) {
  // A row inside a block (two whole blocks of 24 rows, then five left over)
  // and the same row as a matrix of one row (which goes alone) are summed in
  // the same order.
  arma::arma_rng::set_seed(11);
  arma::mat x = arma::randu<arma::mat>(53, 5);
  x.col(0).ones();
  const arma::mat rInverse = RInverseOf(x);
  const OoFloatArray h = BuildLeverageData(rInverse, ToModelMatrix(x), false);
  ASSERT_EQ(h.size(), 53u);
  for (arma::uword i = 0; i < x.n_rows; ++i) {
    const OoFloatArray alone = BuildLeverageData(rInverse, ToModelMatrix(x.row(i)), false);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(h[i], alone[0]) << i;
  }
}

TEST(Leverage, AliasedColumnContributesNothing) {
  // A zero diagonal marks column 1 aliased: only the intercept counts, 1/4.
  const arma::mat rInverse{{0.5, 7.0}, {0.0, 0.0}};
  const arma::mat x{{1, 5}, {1, 6}, {1, 7}, {1, 8}};
  for (double v : BuildLeverageData(rInverse, ToModelMatrix(x), false)) EXPECT_NEAR(v, 0.25, 1e-15);
}

TEST(Leverage, ValuesAboveOneAreMissing) {
  // One run, one column: h = r^2.
  struct Case {
    double h;
    bool kept;
  };
  for (const Case c : {Case{1.0 + 1e-5, false}, Case{1.0 + 1e-7, true}}) {
    const arma::mat rInverse = OneByOne(std::sqrt(c.h));
    const OoFloatArray h = BuildLeverageData(rInverse, ToModelMatrix(OneByOne(1.0)), false);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(!IsMissing(h[0]), c.kept) << c.h;
  }
}

TEST(Leverage, WrongOrderOrCancelLeavesEverythingMissing) {
  const arma::mat x{{1, -1}, {1, 0}, {1, 1}};
  const OoFloatArray wrong = BuildLeverageData(arma::eye(3, 3), ToModelMatrix(x), true);
  ASSERT_EQ(wrong.size(), 3u);
  for (double v : wrong) EXPECT_TRUE(IsMissing(v));

  SetCancelRequested(true);
  const OoFloatArray cancelled = BuildLeverageData(RInverseOf(x), ToModelMatrix(x), false);
  SetCancelRequested(false);
  ASSERT_EQ(cancelled.size(), 3u);
  for (double v : cancelled) EXPECT_TRUE(IsMissing(v));
}

TEST(Leverage, GeneralizedLeastSquares) {
  // Intercept only, V^-1 = diag([[2, 1], [1, 2]], [1]): the covariance is
  // 1 / (1' V^-1 1) = 1/7 and h_i = (row sum i of V^-1) / 7 = 3/7, 3/7, 1/7.
  const block_mat vInverse = block_mat::FromBlocks(std::vector<arma::mat>{arma::mat{{2, 1}, {1, 2}}, OneByOne(1.0)});
  const arma::mat X(3, 1, arma::fill::ones);
  const arma::mat covariance = OneByOne(1.0 / 7.0);
  const OoFloatArray h = BuildLeverageData(covariance, X, vInverse);
  ASSERT_EQ(h.size(), 3u);
  EXPECT_NEAR(h[0], 3.0 / 7.0, 1e-15);
  EXPECT_NEAR(h[1], 3.0 / 7.0, 1e-15);
  EXPECT_NEAR(h[2], 1.0 / 7.0, 1e-15);

  // A V^-1 of another size: every value missing.
  const OoFloatArray mismatched = BuildLeverageData(covariance, arma::mat(4, 1, arma::fill::ones), vInverse);
  ASSERT_EQ(mismatched.size(), 4u);
  for (double v : mismatched) EXPECT_TRUE(IsMissing(v));
}
