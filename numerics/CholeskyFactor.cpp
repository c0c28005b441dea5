#include "numerics/CholeskyFactor.h"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The singularity tolerance of the matrix layer.
constexpr double kZeroTolerance = 3e-12;
// A downdate whose solved vector has at least this norm would leave a
// matrix that is not (numerically) positive definite.
constexpr double kDowndateLimit = 1.0 - kZeroTolerance;

void RequireFactorAndVector(const arma::mat& R, const arma::vec& x, const char* operation) {
  if (R.n_rows != R.n_cols || x.n_elem != R.n_cols) {
    throw std::invalid_argument(std::string(operation) + ": the factor must be square with one row per element of x");
  }
}

}  // namespace

void CholeskyUpdate(arma::mat& R, const arma::vec& x) {
  RequireFactorAndVector(R, x, "CholeskyUpdate");
  const arma::uword n = R.n_cols;
  arma::vec c(n);
  arma::vec s(n);
  for (arma::uword i = 0; i < n; ++i) {
    // Apply the earlier rotations to column i, carrying x(i) along.
    double t = x[i];
    for (arma::uword j = 0; j < i; ++j) {
      const double old = R.at(j, i);
      R.at(j, i) = c[j] * old + s[j] * t;
      t = c[j] * t - s[j] * old;
    }
    // The rotation that annihilates t against the diagonal element.
    double a = R.at(i, i);
    double b = t;
    cblas_drotg(&a, &b, &c[i], &s[i]);
    R.at(i, i) = a;
  }
}

bool CholeskyDowndate(arma::mat& R, const arma::vec& x) {
  RequireFactorAndVector(R, x, "CholeskyDowndate");
  const arma::uword n = R.n_cols;
  if (n == 0) {
    return true;
  }

  // Solve R' r = x by forward substitution.
  arma::vec r(n);
  for (arma::uword i = 0; i < n; ++i) {
    double sum = x[i];
    for (arma::uword k = 0; k < i; ++k) {
      sum -= R.at(k, i) * r[k];
    }
    r[i] = sum / R.at(i, i);
  }

  const double a = arma::norm(r, 2);
  // A zero diagonal makes the norm infinite or undefined: that downdate is
  // impossible as well, and must not touch R.
  if (!(a < kDowndateLimit)) {
    return false;
  }

  // The rotations that reduce (alpha, r) to (1, 0), last element first.
  arma::vec c(n);
  arma::vec s(n);
  double alpha = std::sqrt(1.0 - a * a);
  for (arma::uword step = n; step-- > 0;) {
    const double scale = alpha + std::fabs(r[step]);
    const double p = alpha / scale;
    const double q = r[step] / scale;
    const double norm = std::sqrt(p * p + q * q);
    c[step] = p / norm;
    s[step] = q / norm;
    alpha = scale * norm;
  }

  // Apply them to every column of R.
  for (arma::uword j = 0; j < n; ++j) {
    double u = 0.0;
    for (arma::uword step = j + 1; step-- > 0;) {
      const double v = R.at(step, j);
      R.at(step, j) = c[step] * v - s[step] * u;
      u = s[step] * v + c[step] * u;
    }
  }
  return true;
}

double LogDetFromFactor(const arma::mat& R) {
  double sum = 0.0;
  for (arma::uword k = 0; k < R.n_cols; ++k) {
    sum += std::log(std::fabs(R.at(k, k)));
  }
  return 2.0 * sum;
}

bool HasZeroDiagonal(const arma::mat& M, arma::uword count) {
  if (count == 0) {
    count = M.n_cols;
  }
  if (M.n_rows < count) {
    return true;
  }
  if (count == 0) {
    return false;
  }
  // A count beyond the column count cannot name a diagonal element: such a
  // matrix has a missing diagonal and counts as having a zero one.
  if (M.n_cols < count) {
    return true;
  }
  for (arma::uword k = 0; k < count; ++k) {
    if (std::fabs(M.at(k, k)) <= kZeroTolerance) {
      return true;
    }
  }
  return false;
}

void NormalizeToCorrelationFull(arma::mat& M) {
  const arma::uword n = std::min(M.n_rows, M.n_cols);
  for (arma::uword i = 0; i < n; ++i) {
    const double a = M.at(i, i);
    if (!(std::fabs(a) > kZeroTolerance * kZeroTolerance)) {
      continue;
    }
    for (arma::uword j = i; j < n; ++j) {
      const double product = a * M.at(j, j);
      const double value = product > 0.0 ? M.at(i, j) / std::sqrt(product) : 0.0;
      M.at(i, j) = value;
      M.at(j, i) = value;
    }
  }
}

arma::vec DiagonalOfProduct(const arma::mat& A, const arma::mat& B) {
  if (B.n_rows != A.n_cols || B.n_cols < A.n_rows) {
    throw std::invalid_argument("DiagonalOfProduct: B needs one row per column of A and a column per row of A");
  }
  arma::vec result(A.n_rows);
  for (arma::uword i = 0; i < A.n_rows; ++i) {
    double sum = 0.0;
    for (arma::uword k = 0; k < A.n_cols; ++k) {
      sum += A.at(i, k) * B.at(k, i);
    }
    result[i] = sum;
  }
  return result;
}
