#include "analysis/regression/ExtendedLeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The columns 1, x, ..., x^degree over x = 0..20.
std::vector<ExtendedColumn> PowerColumns(int degree) {
  std::vector<ExtendedColumn> columns(static_cast<std::size_t>(degree) + 1, ExtendedColumn(21));
  for (int i = 0; i <= 20; ++i)
    for (int k = 0; k <= degree; ++k)
      columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = std::pow(i, k);
  return columns;
}

}  // namespace

// Wampler's first set (NIST StRD): y = 1 + x + x^2 + x^3 + x^4 + x^5 over
// x = 0..20, every coefficient 1 and no residual. In double precision a
// Householder fit of these columns keeps about 9 digits of the coefficient of
// x; here each one is 1 to within 1e-12 in one pass and in two.
TEST(ExtendedLeastSquares, ExactPolynomialComesBackToItsCoefficients) {
  const std::vector<ExtendedColumn> columns = PowerColumns(5);
  ExtendedColumn y(21, 0.0L);
  for (const ExtendedColumn& column : columns)
    for (std::size_t i = 0; i < y.size(); ++i) y[i] += column[i];
  for (const int passes : {1, 2}) {
    const std::vector<long double> b = SolveExtendedLeastSquares(columns, y, passes);
    ASSERT_EQ(b.size(), 6u);
    for (const long double value : b) EXPECT_NEAR(static_cast<double>(value), 1.0, 1e-12) << passes;
  }
}

// A straight line through (0, 0), (1, 1), (2, 3): by hand b = (-1/6, 3/2)
// with the residual 1/6, -1/3, 1/6.
TEST(ExtendedLeastSquares, LineWithAResidual) {
  const std::vector<ExtendedColumn> columns = {{1.0L, 1.0L, 1.0L}, {0.0L, 1.0L, 2.0L}};
  const ExtendedColumn y = {0.0L, 1.0L, 3.0L};
  const std::vector<long double> b = SolveExtendedLeastSquares(columns, y, 2);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(static_cast<double>(b[0]), -1.0 / 6.0, 1e-17);
  EXPECT_NEAR(static_cast<double>(b[1]), 1.5, 1e-17);
}

// No solution for a dependent column or more columns than rows.
TEST(ExtendedLeastSquares, DependentOrTooManyColumnsGiveNothing) {
  EXPECT_TRUE(SolveExtendedLeastSquares({{1.0L, 1.0L}, {2.0L, 2.0L}}, {1.0L, 2.0L}, 1).empty());
  EXPECT_TRUE(SolveExtendedLeastSquares({{1.0L}, {2.0L}}, {1.0L}, 1).empty());
  EXPECT_TRUE(SolveExtendedLeastSquares({}, {1.0L}, 1).empty());
}

// The variance factors, the diagonal of (X'X)^-1, from the factor of the
// solve. The line over x = 0, 1, 2 by hand: 1/n + mean^2 / Sxx = 5/6 for the
// intercept and 1 / Sxx = 1/2 for the slope. The quintic over x = 0..20 by
// exact rational inversion of X'X (Python's fractions): 19147/23023,
// 9588744599/9561123000, 66722047/611911872, 7541239/4079412480,
// 17507/3059559360 and 7/3090464000, each to 12 digits.
TEST(ExtendedLeastSquares, CovarianceDiagonalOfTheFactor) {
  std::vector<long double> diagonal;
  ASSERT_EQ(
      SolveExtendedLeastSquares({{1.0L, 1.0L, 1.0L}, {0.0L, 1.0L, 2.0L}}, {0.0L, 1.0L, 3.0L}, 1, &diagonal).size(), 2u);
  ASSERT_EQ(diagonal.size(), 2u);
  EXPECT_NEAR(static_cast<double>(diagonal[0]), 5.0 / 6.0, 1e-17);
  EXPECT_NEAR(static_cast<double>(diagonal[1]), 0.5, 1e-17);

  const std::vector<ExtendedColumn> columns = PowerColumns(5);
  const ExtendedColumn y(21, 1.0L);
  ASSERT_EQ(SolveExtendedLeastSquares(columns, y, 1, &diagonal).size(), 6u);
  const double exact[] = {19147.0 / 23023.0,        9588744599.0 / 9561123000.0, 66722047.0 / 611911872.0,
                          7541239.0 / 4079412480.0, 17507.0 / 3059559360.0,      7.0 / 3090464000.0};
  ASSERT_EQ(diagonal.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(static_cast<double>(diagonal[k]) / exact[k], 1.0, 1e-12) << k;
}
