// V^-1 of the split-plot model in its three forms against the inverse of V
// built directly.
#include "numerics/SplitPlotWeight.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

namespace {

// Runs 0-2 in plot 0, runs 3-4 in plot 1, run 5 in plot 2.
arma::mat Incidence() {
  arma::mat A(6, 3, arma::fill::zeros);
  for (arma::uword r : {0u, 1u, 2u}) A(r, 0) = 1.0;
  for (arma::uword r : {3u, 4u}) A(r, 1) = 1.0;
  A(5, 2) = 1.0;
  return A;
}

}  // namespace

TEST(SplitPlotWeight, SplitPlotWeightIsTheInverseOfV) {
  const arma::mat A = Incidence();
  struct Case {
    const char* form;
    arma::vec d;
    double x;
  };
  const Case cases[] = {
      {"Woodbury", {0.5, 2.0, 1.0}, 1.5},
      {"Woodbury, negative", {0.5, -0.2, 1.0}, 2.0},
      {"symmetric Woodbury, zero", {0.5, 0.0, 1.0}, 1.5},
      {"direct, zero and negative", {-0.1, 0.0, 1.0}, 1.0},
  };
  for (const Case& c : cases) {
    const arma::mat V = c.x * arma::eye(6, 6) + A * arma::diagmat(c.d) * A.t();
    const arma::mat expected = arma::inv(V);
    EXPECT_TRUE(arma::approx_equal(BuildSplitPlotWeight(c.d, c.x, A), expected, "absdiff", 1e-12)) << c.form;
  }
  // One plot of two runs, d = 1, x = 1: V = [2 1; 1 2], V^-1 = [2 -1; -1 2] / 3.
  const arma::mat pair = BuildSplitPlotWeight(arma::vec{1.0}, 1.0, arma::ones(2, 1));
  EXPECT_NEAR(pair(0, 0), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(pair(0, 1), -1.0 / 3.0, 1e-15);
  // Without a residual variance: the identity.
  EXPECT_TRUE(
      arma::approx_equal(BuildSplitPlotWeight(arma::vec{1, 1, 1}, kMissingValue, A), arma::eye(6, 6), "absdiff", 0.0));
  EXPECT_TRUE(arma::approx_equal(BuildSplitPlotWeight(arma::vec{1, 1, 1}, 0.0, A), arma::eye(6, 6), "absdiff", 0.0));
}
