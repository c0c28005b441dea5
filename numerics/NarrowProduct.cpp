#include "numerics/NarrowProduct.h"

#include <stdexcept>

void MultiplyNarrow(const arma::mat& A, const arma::mat& B, arma::mat& out) {
  if (A.n_cols != B.n_rows) throw std::invalid_argument("MultiplyNarrow: the inner sizes differ");
  if (B.n_cols > kNarrowProductColumns) {
    out = A * B;
    return;
  }
  const arma::uword rows = A.n_rows;
  const arma::uword inner = A.n_cols;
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

arma::rowvec QuadraticForms(const arma::mat& A, const arma::mat& B, arma::mat* g) {
  arma::mat local;
  arma::mat& product = g != nullptr ? *g : local;
  MultiplyNarrow(A, B, product);
  return arma::sum(B % product, 0);
}
