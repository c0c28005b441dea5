// The product of a matrix and a matrix of few columns, and the quadratic
// forms of its columns, on hand-worked values; the BLAS path beyond the
// narrow width gives the same products.
#include "numerics/NarrowProduct.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

TEST(NarrowProduct, HandWorkedProducts) {
  // [1 2; 3 4] [5 7; 6 8] = [1*5 + 2*6, 1*7 + 2*8; 3*5 + 4*6, 3*7 + 4*8]
  //                       = [17 23; 39 53].
  const arma::mat A = {{1.0, 2.0}, {3.0, 4.0}};
  const arma::mat B = {{5.0, 7.0}, {6.0, 8.0}};
  arma::mat out(7, 7, arma::fill::ones);  // resized and overwritten
  MultiplyNarrow(A, B, out);
  ASSERT_EQ(out.n_rows, 2u);
  ASSERT_EQ(out.n_cols, 2u);
  EXPECT_EQ(out(0, 0), 17.0);
  EXPECT_EQ(out(0, 1), 23.0);
  EXPECT_EQ(out(1, 0), 39.0);
  EXPECT_EQ(out(1, 1), 53.0);
  // A 3 x 2 matrix times one column: [1 2; 0 1; -1 3] (2, -1) = (0, -1, -5).
  const arma::mat C = {{1.0, 2.0}, {0.0, 1.0}, {-1.0, 3.0}};
  arma::mat b(2, 1);
  b(0, 0) = 2.0;
  b(1, 0) = -1.0;
  MultiplyNarrow(C, b, out);
  ASSERT_EQ(out.n_rows, 3u);
  ASSERT_EQ(out.n_cols, 1u);
  EXPECT_EQ(out(0, 0), 0.0);
  EXPECT_EQ(out(1, 0), -1.0);
  EXPECT_EQ(out(2, 0), -5.0);
  // No columns: an empty product of the right height.
  MultiplyNarrow(A, arma::mat(2, 0), out);
  EXPECT_EQ(out.n_rows, 2u);
  EXPECT_EQ(out.n_cols, 0u);
  EXPECT_THROW(MultiplyNarrow(A, C, out), std::invalid_argument);
}

TEST(NarrowProduct, WideMatricesGoToTheBlas) {
  // 2 I times a 3 x 20 matrix of j + 1 in column j: every entry doubles.
  const arma::mat A = 2.0 * arma::eye(3, 3);
  arma::mat B(3, kNarrowProductColumns + 4);
  for (arma::uword j = 0; j < B.n_cols; ++j) B.col(j).fill(static_cast<double>(j + 1));
  arma::mat out;
  MultiplyNarrow(A, B, out);
  ASSERT_EQ(out.n_cols, B.n_cols);
  for (arma::uword j = 0; j < B.n_cols; ++j)
    for (arma::uword i = 0; i < 3; ++i) EXPECT_EQ(out(i, j), 2.0 * static_cast<double>(j + 1));
}

TEST(NarrowProduct, QuadraticFormsOfTheColumns) {
  // A = [2 1; 1 3]: b = (1, 2) gives A b = (4, 7) and b'A b = 4 + 14 = 18;
  // b = (1, -1) gives A b = (1, -2) and b'A b = 1 + 2 = 3.
  const arma::mat A = {{2.0, 1.0}, {1.0, 3.0}};
  const arma::mat B = {{1.0, 1.0}, {2.0, -1.0}};
  arma::mat g;
  const arma::rowvec q = QuadraticForms(A, B, &g);
  ASSERT_EQ(q.n_elem, 2u);
  EXPECT_EQ(q[0], 18.0);
  EXPECT_EQ(q[1], 3.0);
  EXPECT_EQ(g(0, 0), 4.0);
  EXPECT_EQ(g(1, 0), 7.0);
  EXPECT_EQ(g(0, 1), 1.0);
  EXPECT_EQ(g(1, 1), -2.0);
  EXPECT_EQ(QuadraticForms(A, B)[0], 18.0);
}

// Over more columns than kFormBlockThreshold the forms are made a block at a
// time, every column still priced: with A = [2 1; 1 3] the column (a, b)
// gives 2a^2 + 2ab + 3b^2, so (1, 0) 2, (0, 1) 3, (1, 1) 7 and (1, -1) 3.
TEST(NarrowProduct, FormsOfManyColumnsAreMadeABlockAtATime) {
  const arma::mat A = {{2.0, 1.0}, {1.0, 3.0}};
  const arma::uword n = kFormBlockThreshold + kFormBlockColumns + 7;
  arma::mat B(2, n);
  const double columns[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  const double forms[4] = {2, 3, 7, 3};
  for (arma::uword j = 0; j < n; ++j) {
    B(0, j) = columns[j % 4][0];
    B(1, j) = columns[j % 4][1];
  }
  std::vector<arma::uword> firsts;
  ForEachColumnBlock(B, [&](arma::uword first, const arma::mat& block) {
    firsts.push_back(first);
    EXPECT_EQ(block.memptr(), B.colptr(first));
  });
  ASSERT_EQ(firsts.size(), kFormBlockThreshold / kFormBlockColumns + 2);
  EXPECT_EQ(firsts.back(), kFormBlockThreshold + kFormBlockColumns);
  const arma::rowvec d = QuadraticForms(A, B);
  ASSERT_EQ(d.n_elem, n);
  for (arma::uword j = 0; j < n; ++j) ASSERT_EQ(d[j], forms[j % 4]) << j;
  // A matrix of at most the threshold's columns is taken whole.
  int calls = 0;
  ForEachColumnBlock(B.cols(0, kFormBlockThreshold - 1), [&](arma::uword, const arma::mat&) { ++calls; });
  EXPECT_EQ(calls, 1);
}
