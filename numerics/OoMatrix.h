#pragma once
// Dense matrix of doubles, stored column after column so that the element block
// goes to LAPACK and BLAS unchanged with the row count as leading dimension.
//
// Element (row i, column j) sits at index i + j * rows. Every operation that takes
// a column and a row index takes the column first, and Resize takes (columns,
// rows). Shapes in comments are written rows x columns.
//
// The structure kind says which part of the elements is significant; writing
// elements never changes it, the caller keeps it true:
//   kGeneral   0  all elements
//   kUpper     1  upper triangular, row <= column
//   kLower     2  lower triangular, row >= column
//   kSymmetric 3  symmetric, the upper triangle significant (the lower one need
//                 not mirror it)
//
// The matrix owns one OoColumnVector view per column. Every change of shape
// drops the views and builds a fresh set, so a reference to a view, or a pointer
// into the elements, is invalid after any change of shape.
//
// Copies are deep. The two cached LAPACK workspace sizes are never copied: a
// copy starts with -1 in both, and Assign keeps the target's own.
//
// Element, row and column accessors do not test their indices in release builds
// (OO_ASSERT checks them in Debug and sanitizer builds). The operations
// that hand sizes to LAPACK or BLAS test them first and throw
// std::invalid_argument on a mismatch.
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoVector.h"

#include <cstdint>
#include <memory>
#include <vector>

class OoMatrix : public std::vector<double, OoAlignedAllocator<double>> {
 public:
  using Elements = std::vector<double, OoAlignedAllocator<double>>;

  enum Kind : std::int32_t { kGeneral = 0, kUpper = 1, kLower = 2, kSymmetric = 3 };
  enum class Side { Left, Right };

  // The tolerance of singularity, rank and condition tests.
  static constexpr double kTolerance = 3e-12;

  // 0 x 0, kind 0, no views, both workspace sizes -1.
  OoMatrix() = default;
  // rows x columns of zeros.
  OoMatrix(std::uint64_t columns, std::uint64_t rows);
  // The n x n identity.
  explicit OoMatrix(std::uint64_t n);
  // A single column holding a copy of the array.
  explicit OoMatrix(const OoFloatArray& column);
  // One column per inner vector, rows = size of the first one (0 x 0 for an empty
  // list). Throws std::runtime_error "Uneven 2d array can't be converted to a
  // matrix." when the inner vectors differ in size.
  explicit OoMatrix(const std::vector<std::vector<double>>& columns);
  OoMatrix(const OoMatrix& other);
  OoMatrix(OoMatrix&& other) noexcept;
  OoMatrix& operator=(const OoMatrix& other);
  OoMatrix& operator=(OoMatrix&& other) noexcept;
  virtual ~OoMatrix();

  // ---------------------------------------------------------------- shape
  // To rows x columns; nothing when that is the current shape. Elements keep
  // their linear positions; new elements are 0. Throws std::runtime_error "Ran
  // out of memory creating matrix with %u rows and %u columns (%u bytes)." when
  // the elements cannot be allocated; the matrix is then unchanged.
  virtual void Resize(std::uint64_t columns, std::uint64_t rows);
  virtual std::uint64_t GetColumnCount() const { return m_columns; }
  std::uint64_t GetRowCount() const { return m_rows; }
  // Trailing columns dropped, new columns 0.
  virtual void SetColumnCount(std::uint64_t n);
  // Each column keeps its leading min(n, rows) elements, re-laid at stride n;
  // new elements are 0.
  void SetRowCount(std::uint64_t n);
  // Removes count columns from first; nothing when count is 0, first >= columns or
  // rows is 0. The block is cut at the last column.
  virtual void RemoveColumns(std::uint64_t first, std::uint64_t count);
  // Removes row i from every column; nothing when there are no columns or i >= rows.
  void RemoveRow(std::uint64_t i);
  // Appends a column of the vector's first rows elements (a 0 x 0 matrix first
  // takes the vector's size as its row count); returns the new column's index.
  std::uint64_t AppendColumn(const IRealArray& column);
  // Appends a row of the vector's first columns elements; returns its index.
  std::uint64_t AppendRow(const IRealArray& row);
  // Inserts a column before column j (j = columns appends).
  void InsertColumn(const IRealArray& column, std::uint64_t j);
  // Inserts a row before row i (i = rows appends).
  void InsertRow(const IRealArray& row, std::uint64_t i);
  // Appends other's columns (same row count); a 0 x 0 matrix becomes a copy;
  // nothing when other has no rows or no columns.
  void AppendColumns(const OoMatrix& other);
  // Appends other's rows below (other has at least as many columns); a 0 x 0
  // matrix becomes a copy.
  void AppendRows(const OoMatrix& other);
  // 0 x 0; kind and workspace sizes kept.
  void Clear();
  // Deep copy of rows, columns, kind and elements; the workspace sizes are kept.
  void Assign(const OoMatrix& other);
  static void AssignFrom(OoMatrix& target, const OoMatrix& source) { target.Assign(source); }

  // ---------------------------------------------------------------- access
  double Get(std::uint64_t column, std::uint64_t row) const {
    OO_ASSERT(column < m_columns && row < m_rows, "OoMatrix element index out of range");
    return (*this)[row + column * m_rows];
  }
  void Set(std::uint64_t column, std::uint64_t row, double value) {
    OO_ASSERT(column < m_columns && row < m_rows, "OoMatrix element index out of range");
    (*this)[row + column * m_rows] = value;
  }
  virtual const OoColumnVector& Column(std::uint64_t j) const {
    OO_ASSERT(j < m_views.size(), "OoMatrix column index out of range");
    return m_views[j];
  }
  virtual OoColumnVector& Column(std::uint64_t j) {
    OO_ASSERT(j < m_views.size(), "OoMatrix column index out of range");
    return m_views[j];
  }
  // Column j into the array's storage, which already holds rows elements.
  void CopyColumnTo(std::uint64_t j, IRealArray& array) const;
  // rows elements of the array into column j.
  void SetColumnFrom(std::uint64_t j, const IRealArray& array);
  // Row i as a vector of columns elements.
  OoVector GetRow(std::uint64_t i) const;
  // Row i into the array's first columns places.
  void CopyRowTo(std::uint64_t i, IRealArray& array) const;
  // The array's first columns elements into row i.
  void SetRowFrom(std::uint64_t i, const IRealArray& array);

  // ---------------------------------------------------------------- whole matrix, no library
  // The transpose, kind 0.
  OoMatrix Transposed() const;
  // Becomes its own transpose; the kind is not changed.
  void TransposeInPlace();
  // Mirrors the upper triangle into the lower one (rows >= columns).
  void CopyUpperToLower();
  OoFloatArray ColumnSums() const;
  OoVector RowSums() const;
  // Some element is the missing double.
  bool HasMissing() const;
  // Over every element: max takes one greater than it, min one smaller,
  // missing elements skipped; the caller seeds both.
  void ScanMinMax(double& max, double& min) const;
  // count 0 means the column count. True when rows < count, false when count is 0,
  // otherwise true when one of the first count diagonal elements is within 3e-12
  // of zero. On the R factor of QRDecompose it tells whether the factored
  // columns were linearly dependent.
  bool HasZeroDiagonal(std::uint64_t count = 0) const;
  // this ⊗ b.
  OoMatrix Kronecker(const OoMatrix& b) const;

  // ---------------------------------------------------------------- LAPACK and BLAS
  // In place: the inverse, kind unchanged (kind 3: only the upper triangle holds
  // it; CopyUpperToLower completes it). Throws std::runtime_error "Can't invert an
  // empty matrix.", "Illegal parameter %d." or "Couldn't invert singular matrix,
  // diagonal %d was 0." (both also logged at level 5); the matrix then holds
  // partial results.
  void Invert();
  // A copy, inverted.
  OoMatrix Inverse() const;
  // x with a·x = b (a square, b at least a.rows long). With checkCondition the
  // reciprocal condition estimate must reach 3e-12. Throws std::runtime_error
  // "LU solve failed! ...".
  static OoVector Solve(const OoMatrix& a, const IRealArray& b, bool checkCondition = false);
  // Factorises a (square) in place (DGETRF, or DSYTRF for kind 3) and answers the
  // reciprocal condition estimate in the one-norm or infinity norm, or the missing
  // double when not estimating. pivots receives the pivot array (made when null).
  static double ConditionNumber(OoMatrix& a, bool estimate, bool infinityNorm,
                                std::shared_ptr<std::vector<int>>& pivots);
  // X minimising |a·X - b| column by column (a.rows >= a.columns, b.rows = a.rows);
  // the first a.columns elements of each column of X are the coefficients.
  static OoMatrix LeastSquares(const OoMatrix& a, const OoMatrix& b);
  // Number of singular values not below 3e-12 (an absolute threshold).
  std::uint64_t RankBySvd() const;
  // In place: the columns x columns R factor, kind 1 (below the diagonal: what
  // DGEQRF leaves there).
  void QRDecompose();
  OoMatrix QRDecomposed() const;
  // In place: the orthonormal factor Q of A = Q·R, rows x columns.
  void QRComputeQ();
  // (A'A)⁻¹ from the R factor of A, upper triangle, kind 3.
  OoMatrix InverseCrossProduct() const;
  // alpha·A·A' or, with transposeFirst, alpha·A'·A; upper triangle, zeros below,
  // kind 3. Triangular kinds use their significant triangle only.
  OoMatrix CrossProduct(bool transposeFirst = false, double alpha = 1.0) const;
  // Kind 0: alpha·op(A)·op(B) + beta·C0 (side left only). Kinds 1, 2:
  // alpha·op(A)·B (left) or alpha·B·op(A) (right). Kind 3: alpha·A·op(B) + beta·C0
  // (left, op by transposeB) or alpha·op(B)·A + beta·C0 (right, op by transposeA).
  // C0 counts only when given and |beta| > 3e-12. An empty operand gives 0 x 0.
  OoMatrix Multiply(const OoMatrix& b, Side side = Side::Left, bool transposeA = false, bool transposeB = false,
                    double alpha = 1.0, double beta = 0.0, const OoMatrix* c0 = nullptr) const;
  // The eigenvalues of the symmetric matrix held in the upper triangle, ascending;
  // overwrites the matrix. Empty when the matrix is empty or not square.
  OoVector SymmetricEigenvalues();
  // The upper triangle of a square matrix scaled to correlation form.
  void NormalizeToCorrelation();
  // Largest over smallest eigenvalue of the correlation matrix of the columns
  // (columns with no spread dropped); 0 without rows, 1 with one row, the missing
  // double when nothing is left or the smallest eigenvalue is near zero.
  double CorrelationConditionNumber() const;

  // Cached LAPACK work sizes (-1 until first used).
  std::int32_t GetQRWorkspace() const { return m_qrWorkspace; }
  std::int32_t GetInversionWorkspace() const { return m_inversionWorkspace; }

  // Structure kind: a public attribute, see above.
  std::int32_t kind = kGeneral;

 protected:
  void DropColumnViews();
  void BuildColumnViews();

 private:
  std::uint64_t m_rows = 0;
  std::uint64_t m_columns = 0;
  std::vector<OoColumnVector> m_views;
  std::int32_t m_qrWorkspace = -1;
  std::int32_t m_inversionWorkspace = -1;
};
