/*
 * Inverts the covariance of grouped runs, choosing by the signs and zeros of the group variances
 * between two forms that invert a matrix of group order and a direct inverse of run order.
 */
#include "numerics/SplitPlotWeight.h"

#include "foundation/values/MissingValues.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kZeroVariance = 3e-12;

arma::mat InverseSymmetric(const arma::mat& m) {
  arma::mat out;
  if (!arma::inv_sympd(out, m)) throw std::runtime_error("inv_sympd(): matrix appears to be singular");
  return out;
}

}  // namespace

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
  // Dividing x by each variance needs them all nonzero. Two runs in one group with x = 1 and d = 1
  // give S = 3 and weights 2/3 on the diagonal, -1/3 off it.
  if (!anyZero) {
    // (x I + A D A')^-1 = (I - A (x D^-1 + A'A)^-1 A') / x.
    const arma::mat S = arma::diagmat(x / d) + A.t() * A;
    arma::mat inverse;
    if (!arma::inv(inverse, S)) throw std::runtime_error("inv(): matrix appears to be singular");
    return (I - A * inverse * A.t()) / x;
  }
  // A negative ratio d / x has no real square root, which rules out the form below.
  if (anyNegative) return InverseSymmetric(x * (I + A * arma::diagmat(d / x) * A.t()));
  // Zero variances drop out of H = diag(sqrt(d / x)).
  const arma::mat H = arma::diagmat(arma::sqrt(d / x));
  const arma::mat T = InverseSymmetric(arma::eye(d.n_elem, d.n_elem) + H * A.t() * A * H);
  return (I - A * H * T * H * A.t()) / x;
}
