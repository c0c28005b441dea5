#pragma once
// Vectors of doubles for the numerical code.
//
// IVector         the interface the vector arithmetic is written against: scaling,
//                 sums, dot products and elementwise operations work on any run
//                 of contiguous doubles exposed through IRealArray.
// OoVector        owns its elements (an OoFloatArray that is also an IVector); the
//                 result type of the matrix-vector operations.
// OoColumnVector  a view of doubles owned by someone else, typically one column of
//                 an OoMatrix. It frees nothing; it is valid only while the owner
//                 keeps the storage in place (for a matrix column: until the
//                 matrix next changes shape).
//
// Lengths are not compared: in every elementwise operation the loop runs over
// this vector's size and the other vector must hold at least that many elements.
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoFloatArray.h"

#include <cstddef>
#include <cstdint>

class OoMatrix;

class IVector : public virtual IRealArray {
 public:
  ~IVector() override = default;

  // Every element multiplied by x (BLAS DSCAL).
  void Scale(double x);
  // Every element multiplied by 1 / x (BLAS DSCAL); x = 0 gives infinities or NaN.
  void DivideScalar(double x);
  // element[i] = x + element[i]
  void AddScalar(double x);
  // element[i] = element[i] - x
  void SubtractScalar(double x);
  // element[i] = other[i] + element[i]
  void AddVector(const IRealArray& other);
  // element[i] = element[i] - other[i]
  void SubtractVector(const IRealArray& other);
  // element[i] = element[i] * other[i]
  void MultiplyElements(const IRealArray& other);
  // Inner product with other (BLAS DDOT).
  double Dot(const IRealArray& other) const;
  // Sum of the squared elements (BLAS DDOT of the vector with itself); 0 when empty.
  double SumOfSquares() const;
  // Sum of the elements divided by the size, in element order; 0 when empty.
  double Mean() const;

 protected:
  IVector() = default;
  IVector(const IVector&) = default;
  IVector& operator=(const IVector&) = default;
};

class OoVector : public OoFloatArray, public virtual IVector {
 public:
  OoVector() = default;
  // n elements, all equal to value.
  OoVector(std::size_t n, double value) : OoFloatArray(n, value) {}
  OoVector(std::initializer_list<double> values) : OoFloatArray(values) {}
  // A copy of the elements of any vector or array; empty when its size is 0.
  explicit OoVector(const IRealArray& other);
  OoVector(const OoVector& other) : IRealArray(), IVector(), OoFloatArray(other) {}
  OoVector(OoVector&& other) noexcept : IRealArray(), IVector(), OoFloatArray(std::move(other)) {}
  OoVector& operator=(const OoVector& other) {
    OoFloatArray::operator=(other);
    return *this;
  }
  OoVector& operator=(OoVector&& other) noexcept {
    OoFloatArray::operator=(std::move(other));
    return *this;
  }
  ~OoVector() override = default;

  // The array's forms with a skip-missing switch stay available.
  using OoFloatArray::Mean;
  using OoFloatArray::Sum;

  // Sum of the elements in order; 0 when empty.
  double Sum() const;
  // Sum / size; 0 when empty.
  double Mean() const { return IVector::Mean(); }
  double SumOfSquares() const { return IVector::SumOfSquares(); }

  // op(A)·x with op(A) = A, or A' when transpose is set. x must hold A's column
  // count (its row count with transpose). The structure kind of A chooses the
  // routine: general (DGEMV), triangular (DTRMV) or symmetric from the upper
  // triangle (DSYMV; transpose makes no difference). An A with no rows or no
  // columns gives an empty vector. Throws std::invalid_argument when x is too
  // short or a triangular or symmetric A is not square.
  static OoVector MultiplyMatrix(const OoMatrix& a, const IRealArray& x, bool transpose = false);
};

class OoColumnVector : public virtual IVector {
 public:
  OoColumnVector() = default;
  OoColumnVector(double* data, std::uint64_t length) : m_data(data), m_length(length) {}
  OoColumnVector(const OoColumnVector& other)
      : IRealArray(), IVector(), m_data(other.m_data), m_length(other.m_length) {}
  // Copying one view into another rebinds it; use Assign to copy elements.
  OoColumnVector& operator=(const OoColumnVector& other) {
    m_data = other.m_data;
    m_length = other.m_length;
    return *this;
  }
  virtual ~OoColumnVector() override = default;

  // IRealArray: element i = data + i; both data operations answer the pointer.
  const double* ElementPtr(std::size_t i) const override {
    OO_ASSERT(i < m_length, "OoColumnVector element index out of range");
    return m_data + i;
  }
  double* ElementPtr(std::size_t i) override {
    OO_ASSERT(i < m_length, "OoColumnVector element index out of range");
    return m_data + i;
  }
  std::size_t Size() const override { return static_cast<std::size_t>(m_length); }
  const double* DataOrNull() const override { return m_data; }
  double* DataOrNull() override { return m_data; }
  const double* Data() const override { return m_data; }
  double* Data() override { return m_data; }

  double operator[](std::size_t i) const {
    OO_ASSERT(i < m_length, "OoColumnVector element index out of range");
    return m_data[i];
  }
  double& operator[](std::size_t i) {
    OO_ASSERT(i < m_length, "OoColumnVector element index out of range");
    return m_data[i];
  }
  double* begin() const { return m_data; }
  double* end() const { return m_data + m_length; }

  // A view of length elements beginning at element start of this view.
  OoColumnVector SubVector(std::uint64_t start, std::uint64_t length) const {
    return OoColumnVector(m_data + start, length);
  }
  // Copies min(other size, this length) elements from other; the rest is unchanged.
  void Assign(const IRealArray& other);
  // Copies min(last - first, this length) doubles from [first, last).
  void CopyFrom(const double* first, const double* last);

  // Sum of the elements in order; 0 when empty.
  double Sum() const;
  // Sum / length; 0 when empty.
  double Mean() const { return m_length == 0 ? 0.0 : Sum() / static_cast<double>(m_length); }

 private:
  double* m_data = nullptr;
  std::uint64_t m_length = 0;
};
