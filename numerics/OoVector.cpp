/*
 * Does arithmetic on runs of contiguous doubles reached through IRealArray, so the same loop or
 * BLAS call serves an owning vector and a view of a matrix column. The IVector operations that
 * change elements work in place over this vector's own size, and they return on an empty vector
 * before asking for its data. The matrix product instead builds a new owning vector and picks its
 * BLAS routine from the structure kind of the matrix.
 */
#include "numerics/OoVector.h"

#include "numerics/LapackInterface.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// ---------------------------------------------------------------- IVector

void IVector::Scale(double x) {
  const std::size_t n = Size();
  if (n == 0) return;
  cblas_dscal(lapack::ToInt(n), x, DataOrNull(), 1);
}

void IVector::DivideScalar(double x) {
  const std::size_t n = Size();
  if (n == 0) return;
  // Scaling by the reciprocal rounds twice, so an element can differ in its last bit from a direct
  // p[i] / x.
  cblas_dscal(lapack::ToInt(n), 1.0 / x, DataOrNull(), 1);
}

void IVector::AddScalar(double x) {
  const std::size_t n = Size();
  if (n == 0) return;
  double* p = Data();
  for (std::size_t i = 0; i < n; ++i) p[i] = x + p[i];
}

void IVector::SubtractScalar(double x) {
  const std::size_t n = Size();
  if (n == 0) return;
  double* p = Data();
  for (std::size_t i = 0; i < n; ++i) p[i] = p[i] - x;
}

// The other vector may be this one: element i is read before it is written and no step looks at
// another index, so {1, 2} added to itself gives {2, 4}.
void IVector::AddVector(const IRealArray& other) {
  const std::size_t n = Size();
  if (n == 0) return;
  double* p = Data();
  const double* q = other.Data();
  for (std::size_t i = 0; i < n; ++i) p[i] = q[i] + p[i];
}

void IVector::SubtractVector(const IRealArray& other) {
  const std::size_t n = Size();
  if (n == 0) return;
  double* p = Data();
  const double* q = other.Data();
  for (std::size_t i = 0; i < n; ++i) p[i] = p[i] - q[i];
}

void IVector::MultiplyElements(const IRealArray& other) {
  const std::size_t n = Size();
  if (n == 0) return;
  double* p = Data();
  const double* q = other.Data();
  for (std::size_t i = 0; i < n; ++i) p[i] = p[i] * q[i];
}

double IVector::Dot(const IRealArray& other) const {
  const std::size_t n = Size();
  if (n == 0) return 0.0;
  return cblas_ddot(lapack::ToInt(n), Data(), 1, other.Data(), 1);
}

double IVector::SumOfSquares() const {
  const std::size_t n = Size();
  if (n == 0) return 0.0;
  const double* p = Data();
  return cblas_ddot(lapack::ToInt(n), p, 1, p, 1);
}

double IVector::Mean() const {
  const std::size_t n = Size();
  if (n == 0) return 0.0;
  const double* p = Data();
  double sum = 0.0;
  // No element is tested for being missing; a missing value enters the sum like any other number.
  for (std::size_t i = 0; i < n; ++i) sum += p[i];
  return sum / static_cast<double>(n);
}

// ---------------------------------------------------------------- OoVector

OoVector::OoVector(const IRealArray& other) {
  const std::size_t n = other.Size();
  // ElementPtr(0) needs a first element, so an empty source has to leave here.
  if (n == 0) return;
  const double* p = other.ElementPtr(0);
  assign(p, p + n);
}

double OoVector::Sum() const {
  double sum = 0.0;
  for (double v : *this) sum += v;
  return sum;
}

OoVector OoVector::MultiplyMatrix(const OoMatrix& a, const IRealArray& x, bool transpose) {
  const std::uint64_t m = a.GetRowCount();
  const std::uint64_t n = a.GetColumnCount();
  if (m == 0 || n == 0) return OoVector();

  // For a matrix of 3 rows and 2 columns, x needs 2 elements and the result has 3; with transpose
  // x needs 3 and the result has 2.
  const std::uint64_t needed = transpose ? m : n;
  if (x.Size() < needed)
    throw std::invalid_argument("Vector of " + std::to_string(x.Size()) + " elements multiplied by a matrix of " +
                                std::to_string(m) + " rows and " + std::to_string(n) + " columns.");
  const std::uint64_t length = transpose ? n : m;
  const CBLAS_TRANSPOSE op = transpose ? CblasTrans : CblasNoTrans;
  const int lda = lapack::ToInt(m);

  switch (a.kind) {
    case OoMatrix::kUpper:
    case OoMatrix::kLower: {
      if (m != n) throw std::invalid_argument("A triangular matrix must be square to multiply a vector.");
      // DTRMV overwrites its vector with the product, so y starts as a copy and x stays unchanged.
      // The copy may be longer than needed, and the resize cuts it to the matrix order.
      OoVector y(x);
      y.resize(length);
      cblas_dtrmv(CblasColMajor, a.kind == OoMatrix::kUpper ? CblasUpper : CblasLower, op, CblasNonUnit,
                  lapack::ToInt(m), a.data(), lda, y.data(), 1);
      return y;
    }
    case OoMatrix::kSymmetric: {
      if (m != n) throw std::invalid_argument("A symmetric matrix must be square to multiply a vector.");
      // The last factor of 0 in the call makes BLAS set y without using its old contents, so the
      // missing values never reach the product. The general case below relies on the same rule.
      OoVector y(length, kMissingValue);
      cblas_dsymv(CblasColMajor, CblasUpper, lapack::ToInt(m), 1.0, a.data(), lda, x.Data(), 1, 0.0, y.data(), 1);
      return y;
    }
    default: {
      OoVector y(length, kMissingValue);
      cblas_dgemv(CblasColMajor, op, lapack::ToInt(m), lapack::ToInt(n), 1.0, a.data(), lda, x.Data(), 1, 0.0, y.data(),
                  1);
      return y;
    }
  }
}

// ---------------------------------------------------------------- OoColumnVector

void OoColumnVector::Assign(const IRealArray& other) {
  const std::size_t n = std::min<std::size_t>(other.Size(), Size());
  if (n == 0) return;
  // Two views can overlap within one column, for example through SubVector, which memmove allows
  // and memcpy does not.
  std::memmove(m_data, other.Data(), n * sizeof(double));
}

void OoColumnVector::CopyFrom(const double* first, const double* last) {
  // This test must precede the cast below: a negative distance would become a huge unsigned count,
  // and the minimum would then copy this view's full length.
  if (last <= first) return;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(last - first), Size());
  if (n == 0) return;
  std::memmove(m_data, first, n * sizeof(double));
}

double OoColumnVector::Sum() const {
  double sum = 0.0;
  for (std::uint64_t i = 0; i < m_length; ++i) sum += m_data[i];
  return sum;
}
