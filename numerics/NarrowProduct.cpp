/*
 * Builds products and quadratic forms column by column, leaving a wide B to Armadillo's own
 * product. QuadraticForms gets its product from MultiplyNarrow; for a very wide B whose product is
 * not wanted, it goes through ForEachColumnBlock and reuses one work matrix.
 */
#include "numerics/NarrowProduct.h"

#include <algorithm>

#include <stdexcept>

void MultiplyNarrow(const arma::mat& A, const arma::mat& B, arma::mat& out) {
  if (A.n_cols != B.n_rows) throw std::invalid_argument("MultiplyNarrow: the inner sizes differ");
  if (B.n_cols > kNarrowProductColumns) {
    out = A * B;
    return;
  }
  const arma::uword rows = A.n_rows;
  const arma::uword inner = A.n_cols;
  // set_size leaves the elements undefined, hence the zeroing of each column below. On this path
  // out must not be A or B, which are still read while it is written.
  out.set_size(rows, B.n_cols);
  for (arma::uword j = 0; j < B.n_cols; ++j) {
    double* const target = out.colptr(j);
    for (arma::uword i = 0; i < rows; ++i) target[i] = 0.0;
    const double* const b = B.colptr(j);
    for (arma::uword k = 0; k < inner; ++k) {
      const double s = b[k];
      const double* const a = A.colptr(k);
      for (arma::uword i = 0; i < rows; ++i) target[i] += a[i] * s;
    }
  }
}

void ForEachColumnBlock(const arma::mat& B, const std::function<void(arma::uword, const arma::mat&)>& f) {
  if (B.n_cols <= kFormBlockThreshold) {
    f(0, B);
    return;
  }
  for (arma::uword first = 0; first < B.n_cols; first += kFormBlockColumns) {
    const arma::uword n = std::min(kFormBlockColumns, B.n_cols - first);
    // A view without a copy, valid only while B lives; f must not write through it. 70,000 columns
    // give 17 blocks of 4,096 and a last one of 368.
    const arma::mat block(const_cast<double*>(B.colptr(first)), B.n_rows, n, false, true);
    f(first, block);
  }
}

arma::rowvec QuadraticForms(const arma::mat& A, const arma::mat& B, arma::mat* g) {
  arma::mat local;
  if (g == nullptr && B.n_cols > kFormBlockThreshold) {
    arma::rowvec forms(B.n_cols);
    ForEachColumnBlock(B, [&](arma::uword first, const arma::mat& block) {
      MultiplyNarrow(A, block, local);
      forms.subvec(first, first + block.n_cols - 1) = arma::sum(block % local, 0);
    });
    return forms;
  }
  arma::mat& product = g != nullptr ? *g : local;
  MultiplyNarrow(A, B, product);
  return arma::sum(B % product, 0);
}
