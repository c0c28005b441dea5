#include "analysis/mixed/VMatrix.h"

#include "analysis/mixed/OoRandomTerm.h"
#include "foundation/MissingValues.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kZeroVariance = 3e-12;

arma::mat InverseSymmetric(const arma::mat& m) {
  arma::mat out;
  if (!arma::inv_sympd(out, m)) throw std::runtime_error("inv_sympd(): matrix appears to be singular");
  return out;
}

// Sum of varianceComponent x structure over the terms that count.
block_mat SumOfComponents(const OoRandomTermList& terms, bool withResidual) {
  try {
    block_mat sum;
    for (const auto& term : terms)
      if (withResidual || term->stratum != 0) sum = sum.Add(term->varianceComponent * term->structure);
    return sum;
  } catch (const std::bad_alloc& failure) {
    throw vqx::v_matrix_bad_alloc(failure);
  }
}

}  // namespace

block_mat BuildVMatrix(const OoRandomTermList& terms, double x) {
  block_mat V = SumOfComponents(terms, false);
  try {
    V.AddToDiagonal(x);
  } catch (const std::bad_alloc& failure) {
    throw vqx::v_matrix_bad_alloc(failure);
  }
  return V;
}

block_mat BuildVMatrixChecked(const OoRandomTermList& terms, double x) { return BuildVMatrix(terms, x).Inverse(); }

block_mat BuildEstimatedVInverse(const OoRandomTermList& terms) { return SumOfComponents(terms, true).Inverse(); }

arma::mat BuildSplitPlotWeight(const arma::vec& d, double x, const arma::mat& A) {
  const arma::uword n = A.n_rows;
  const arma::mat I = arma::eye(n, n);
  if (IsMissing(x) || std::fabs(x) < kZeroVariance) return I;
  bool anyZero = false;
  bool anyNegative = false;
  for (double dj : d) {
    if (std::fabs(dj) < kZeroVariance) {
      anyZero = true;
    } else if (dj <= -kZeroVariance) {
      anyNegative = true;
    }
  }
  if (!anyZero) {
    // (x I + A D A')^-1 = (I - A (x D^-1 + A'A)^-1 A') / x.
    const arma::mat S = arma::diagmat(x / d) + A.t() * A;
    arma::mat inverse;
    if (!arma::inv(inverse, S)) throw std::runtime_error("inv(): matrix appears to be singular");
    return (I - A * inverse * A.t()) / x;
  }
  if (anyNegative) return InverseSymmetric(x * (I + A * arma::diagmat(d / x) * A.t()));
  // Zero variances drop out of H = diag(sqrt(d / x)).
  const arma::mat H = arma::diagmat(arma::sqrt(d / x));
  const arma::mat T = InverseSymmetric(arma::eye(d.n_elem, d.n_elem) + H * A.t() * A * H);
  return (I - A * H * T * H * A.t()) / x;
}
