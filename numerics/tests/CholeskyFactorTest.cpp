/*
 * Checks the helpers that work on an upper Cholesky factor R: adding or removing one vector x, so
 * that R'R becomes R'R + xx' or R'R - xx', and reading a log determinant from R. Most update and
 * downdate results are judged through R'R, which does not depend on the signs chosen for the rows
 * of R. Refused downdates must return false and leave R as it was. The remaining tests cover the
 * zero-diagonal check, scaling to a correlation matrix and the diagonal of a product.
 */
#include "numerics/CholeskyFactor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

::testing::AssertionResult Near(const arma::mat& actual, const arma::mat& expected, double tol = 1e-12) {
  if (actual.n_rows != expected.n_rows || actual.n_cols != expected.n_cols) {
    return ::testing::AssertionFailure() << "shape differs";
  }
  // max() needs at least one element, so empty matrices of equal shape are given a difference of
  // 0.
  const double difference = actual.n_elem == 0 ? 0.0 : arma::abs(actual - expected).max();
  if (difference > tol) {
    return ::testing::AssertionFailure() << "largest difference " << difference << "\nactual\n"
                                         << actual << "expected\n"
                                         << expected;
  }
  return ::testing::AssertionSuccess();
}

// Symmetric with determinant 4 * 21 - 2 * 9 + 1 * 1 = 67, the value the log determinant tests rely
// on.
const arma::mat kA{{4, 2, 1}, {2, 5, 3}, {1, 3, 6}};
const arma::vec kX{1, 2, 0.5};

}  // namespace

TEST(CholeskyFactor, UpdateOfIdentity) {
  arma::mat R = arma::eye(2, 2);
  // Adding e1 e1' to the identity changes just the first diagonal element, from 1 to 2; the
  // downdate below must take it back to 1.
  CholeskyUpdate(R, arma::vec{1, 0});
  EXPECT_TRUE(Near(R.t() * R, arma::mat{{2, 0}, {0, 1}}));
  EXPECT_TRUE(Near(arma::trimatu(R), R));

  ASSERT_TRUE(CholeskyDowndate(R, arma::vec{1, 0}));
  EXPECT_TRUE(Near(R.t() * R, arma::eye(2, 2)));
}

TEST(CholeskyFactor, UpdateOfThreeByThreeFactor) {
  arma::mat R = arma::chol(kA, "upper");
  CholeskyUpdate(R, kX);
  EXPECT_TRUE(Near(R.t() * R, kA + kX * kX.t()));
  EXPECT_TRUE(Near(arma::trimatu(R), R));
  // Hand-worked: det(A + xx') = det((5, 4, 1.5), (4, 9, 4), (1.5, 4, 6.25)) = 129.
  EXPECT_NEAR(LogDetFromFactor(R), 4.85981240436167, 1e-12);
  EXPECT_NEAR(LogDetFromFactor(R), std::log(129.0), 1e-12);

  // Removing the point again gives back the factor of A; det(A) = 67.
  ASSERT_TRUE(CholeskyDowndate(R, kX));
  // The looser tolerance allows for the rounding of the update and the downdate together.
  EXPECT_TRUE(Near(R.t() * R, kA, 1e-11));
  EXPECT_NEAR(LogDetFromFactor(R), std::log(67.0), 1e-12);
}

TEST(CholeskyFactor, DowndateOfOneByOne) {
  struct Case {
    double x;
    bool possible;
    double factor;
  };
  // For a 1 x 1 factor of 1 the downdated factor is sqrt(1 - x * x): 0.5 gives sqrt(0.75) and -0.6
  // gives 0.8. The refused cases expect 1.0, the untouched factor.
  const Case cases[] = {
      {1.0, false, 1.0},          // the norm of r is 1
      {-1.5, false, 1.0},         // beyond
      {1.0 - 1e-12, false, 1.0},  // within the tolerance of singular
      {0.5, true, std::sqrt(0.75)},
      {-0.6, true, 0.8},
      {0.0, true, 1.0},
  };
  for (const Case& c : cases) {
    // A new factor for each case keeps a successful downdate from affecting the next one.
    arma::mat R(1, 1, arma::fill::ones);
    EXPECT_EQ(CholeskyDowndate(R, arma::vec{c.x}), c.possible) << c.x;
    EXPECT_NEAR(R(0, 0), c.factor, 1e-15) << c.x;
  }
}

TEST(CholeskyFactor, ImpossibleDowndateLeavesFactorAlone) {
  const arma::mat original = arma::chol(kA, "upper");
  arma::mat R = original;
  // x'A^-1 x >= 1 for x = a column of A scaled up: A^-1 a_1 = e_1, so
  // x = 2 a_1 gives x'A^-1 x = 4 a_11 = 16.
  EXPECT_FALSE(CholeskyDowndate(R, 2.0 * kA.col(0)));
  // Zero tolerance: a refused downdate may not leave even partial rotations behind in R.
  EXPECT_TRUE(Near(R, original, 0.0));

  // A zero diagonal element makes the downdate impossible as well.
  arma::mat singular{{1, 1}, {0, 0}};
  const arma::mat before = singular;
  EXPECT_FALSE(CholeskyDowndate(singular, arma::vec{0.5, 0.5}));
  EXPECT_TRUE(Near(singular, before, 0.0));
}

TEST(CholeskyFactor, ShapesMustAgree) {
  arma::mat R = arma::eye(3, 3);
  EXPECT_THROW(CholeskyUpdate(R, arma::vec{1, 2}), std::invalid_argument);
  EXPECT_THROW((void)CholeskyDowndate(R, arma::vec{1, 2, 3, 4}), std::invalid_argument);
  // The vector has as many elements as the factor has columns, so the rejection must come from the
  // factor not being square.
  arma::mat wide(2, 3, arma::fill::eye);
  EXPECT_THROW(CholeskyUpdate(wide, arma::vec{1, 2, 3}), std::invalid_argument);
  // An empty factor has nothing to change.
  arma::mat empty;
  CholeskyUpdate(empty, arma::vec());
  EXPECT_TRUE(CholeskyDowndate(empty, arma::vec()));
}

TEST(CholeskyFactor, LogDetFromFactor) {
  EXPECT_NEAR(LogDetFromFactor(arma::diagmat(arma::vec{2, 3})), 2.0 * (std::log(2.0) + std::log(3.0)), 1e-15);
  // The logarithms are taken of absolute values: 2 * (ln 2 + ln 0.5) = 0, although one diagonal
  // element is negative.
  EXPECT_NEAR(LogDetFromFactor(arma::diagmat(arma::vec{-2, 0.5})), 0.0, 1e-15);
  EXPECT_EQ(LogDetFromFactor(arma::mat()), 0.0);
  // A zero on the diagonal means determinant 0, reported as minus infinity rather than as an
  // exception.
  EXPECT_EQ(LogDetFromFactor(arma::diagmat(arma::vec{1, 0})), -INFINITY);
}

TEST(CholeskyFactor, HasZeroDiagonal) {
  struct Case {
    arma::mat M;
    arma::uword count;
    bool expected;
  };
  // The entries 2e-12 and 4e-12 fall on opposite sides of the cutoff. A count of 0 covers the
  // whole diagonal, one element per column: the 2 x 3 matrix lacks a third diagonal element and
  // counts as having a zero, while a matrix without columns has nothing to test.
  const Case cases[] = {
      {arma::diagmat(arma::vec{1, 1e-13, 1}), 0, true},
      {arma::diagmat(arma::vec{1, 2e-12, 5}), 0, true},
      {arma::diagmat(arma::vec{1, 4e-12, 5}), 0, false},
      {arma::diagmat(arma::vec{1, -3e-12, 5}), 0, true},
      {arma::diagmat(arma::vec{1, 1e-13, 1}), 1, false},  // only the first element tested
      {arma::mat(2, 3, arma::fill::ones), 0, true},       // fewer rows than columns
      {arma::mat(3, 2, arma::fill::ones), 0, false},
      {arma::mat(3, 2, arma::fill::ones), 3, true},  // no third diagonal element
      {arma::mat(), 0, false},
      {arma::mat(2, 0), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasZeroDiagonal(c.M, c.count), c.expected) << c.M << "count " << c.count;
  }
}

TEST(CholeskyFactor, NormalizeToCorrelationFull) {
  arma::mat M{{4, 2}, {2, 9}};
  NormalizeToCorrelationFull(M);
  // The off-diagonal element is 2 / sqrt(4 * 9) = 1/3.
  EXPECT_TRUE(Near(M, arma::mat{{1, 1.0 / 3}, {1.0 / 3, 1}}, 1e-15));

  // A row with a zero diagonal stays; pairs with it become 0.
  arma::mat withZero{{4, 1, 2}, {1, 0, 3}, {2, 3, 16}};
  NormalizeToCorrelationFull(withZero);
  // The zero diagonal is at index 1: its pair with row 0 is expected as 0, while its pair with row
  // 2 keeps the 3. The remaining pair is 2 / sqrt(4 * 16) = 0.25.
  EXPECT_TRUE(Near(withZero, arma::mat{{1, 0, 0.25}, {0, 0, 3}, {0.25, 3, 1}}, 1e-15));

  arma::mat empty;
  NormalizeToCorrelationFull(empty);
  EXPECT_EQ(empty.n_elem, 0u);
}

TEST(CholeskyFactor, DiagonalOfProduct) {
  const arma::mat A{{1, 2}, {3, 4}};
  EXPECT_TRUE(Near(DiagonalOfProduct(A, arma::eye(2, 2)), arma::vec{1, 4}));
  const arma::mat B{{5, 6}, {7, 8}};
  EXPECT_TRUE(Near(DiagonalOfProduct(A, B), arma::vec(arma::diagvec(A * B))));
  // A 3 x 2 A with a 2 x 3 B: the diagonal of the 3 x 3 product.
  const arma::mat tall{{1, 2}, {3, 4}, {5, 6}};
  const arma::mat wide{{1, 0, 2}, {0, 1, 3}};
  // The third element is 5 * 2 + 6 * 3 = 28.
  EXPECT_TRUE(Near(DiagonalOfProduct(tall, wide), arma::vec{1, 4, 28}));
  // The 3 x 2 by 2 x 2 product exists but is not square, so it is refused; in the next line the
  // inner dimensions already disagree.
  EXPECT_THROW((void)DiagonalOfProduct(tall, arma::mat(2, 2)), std::invalid_argument);
  EXPECT_THROW((void)DiagonalOfProduct(A, arma::mat(3, 2)), std::invalid_argument);
}
