/*
 * Implements a dense matrix of doubles stored column by column, so row i of column j sits at i + j
 * * rows, and leaves the numerical work to LAPACK and CBLAS. Get, Set and the two-size constructor
 * take the column before the row. Methods that change the shape drop the column views, move the
 * elements and rebuild the views, because views point into the element buffer. The kind tag picks
 * the library routine and tells which triangle counts; the other triangle may hold leftovers.
 * Factorizations overwrite their input, so const methods that need one work on a copy.
 */
#include "numerics/OoMatrix.h"

#include "foundation/io/LogFile.h"
#include "numerics/LapackInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// printf-style texts of this file have at most two integer fields.
std::string Format(const char* pattern, long long a) {
  // snprintf cuts a longer text at 159 characters plus the terminator rather than running past the
  // buffer.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, a);
  return buffer;
}
std::string Format(const char* pattern, long long a, long long b) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

// Takes digits from the low end and puts each in front, since std::to_string has no overload for
// 128-bit integers. The do-while form makes 0 come out as "0" rather than as an empty text.
std::string ToDecimal(unsigned __int128 n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return digits;
}

// The byte count is widened to 128 bits before multiplying, because the sizes that end here may
// not fit 64 bits: 2^32 rows by 2^32 columns is 2^67 bytes.
[[noreturn]] void ThrowOutOfMemory(std::uint64_t rows, std::uint64_t columns) {
  const unsigned __int128 bytes = static_cast<unsigned __int128>(rows) * columns * sizeof(double);
  throw std::runtime_error("Ran out of memory creating matrix with " + std::to_string(rows) + " rows and " +
                           std::to_string(columns) + " columns (" + ToDecimal(bytes) + " bytes).");
}

// Element count of a rows x columns block, or the out-of-memory failure when it
// cannot even be counted.
std::uint64_t ElementCount(std::uint64_t rows, std::uint64_t columns) {
  // Dividing the limit instead of multiplying the sizes keeps the test itself from overflowing.
  // The limit is taken in bytes, so the count times sizeof(double) fits 64 bits too. Zero columns
  // skip the division and count as 0 elements.
  if (columns != 0 && rows > std::numeric_limits<std::uint64_t>::max() / sizeof(double) / columns)
    ThrowOutOfMemory(rows, columns);
  return rows * columns;
}

[[noreturn]] void ThrowShape(const std::string& what) { throw std::invalid_argument(what); }

std::string ShapeText(const OoMatrix& m) {
  return std::to_string(m.GetRowCount()) + " x " + std::to_string(m.GetColumnCount());
}

void RequireSquare(const OoMatrix& m, const char* operation) {
  if (m.GetRowCount() != m.GetColumnCount())
    ThrowShape(std::string(operation) + " needs a square matrix, not " + ShapeText(m) + ".");
}

// Sets a lower bound only: a longer array passes, and callers then use its first needed elements.
void RequireLength(const IRealArray& array, std::uint64_t needed, const char* operation) {
  if (array.Size() < needed)
    ThrowShape(std::string(operation) + " needs " + std::to_string(needed) + " elements, got " +
               std::to_string(array.Size()) + ".");
}

// Workspace sizes start at 32 doubles per column; 32 * n may exceed the
// library's integer range where n itself does not.
std::int32_t InitialWorkspace(int n) {
  // Formed in 64 bits: n = 100 gives 3200, while n = 67108864 gives 2147483648, one past the
  // largest int, and is capped.
  const long long size = 32LL * n;
  return static_cast<std::int32_t>(std::min<long long>(size, std::numeric_limits<int>::max()));
}

// The optimum a routine reports in the first work element.
std::int32_t ReportedWorkspace(double first) {
  // Written as a negated comparison so that a not-a-number value also yields 0. A remembered size
  // of 0 is below any positive n, so the next factorization starts again from InitialWorkspace.
  if (!(first >= 0.0)) return 0;
  if (first >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<std::int32_t>(first);
}

}  // namespace

// ================================================================ construction

OoMatrix::OoMatrix(std::uint64_t columns, std::uint64_t rows) { Resize(columns, rows); }

OoMatrix::OoMatrix(std::uint64_t n) {
  Resize(n, n);
  // A step of n + 1 walks down the diagonal: n = 3 sets elements 0, 4 and 8.
  for (std::uint64_t i = 0; i < n; ++i) (*this)[i * (n + 1)] = 1.0;
}

OoMatrix::OoMatrix(const OoFloatArray& column) {
  Resize(1, column.size());
  std::copy(column.begin(), column.end(), begin());
}

// Each inner vector becomes one column, so all must have the length of the first. The check runs
// before Resize, and an empty outer vector returns without setting a shape.
OoMatrix::OoMatrix(const std::vector<std::vector<double>>& columns) {
  if (columns.empty()) return;
  const std::uint64_t rows = columns.front().size();
  for (const auto& c : columns)
    if (c.size() != rows) throw std::runtime_error("Uneven 2d array can't be converted to a matrix.");
  Resize(columns.size(), rows);
  for (std::size_t j = 0; j < columns.size(); ++j)
    std::copy(columns[j].begin(), columns[j].end(), begin() + static_cast<std::ptrdiff_t>(j * rows));
}

// Assign copies elements, shape and kind and builds views on the new buffer; copied views would
// still point into the other matrix. The remembered workspace sizes are not copied.
OoMatrix::OoMatrix(const OoMatrix& other) : Elements() { Assign(other); }

// The views are taken over along with the element buffer they point into, so they need no
// rebuilding. The source is then reset to 0 x 0, which keeps its shape in step with its emptied
// storage.
OoMatrix::OoMatrix(OoMatrix&& other) noexcept
    : Elements(std::move(static_cast<Elements&>(other))),
      kind(other.kind),
      m_rows(other.m_rows),
      m_columns(other.m_columns),
      m_views(std::move(other.m_views)),
      m_qrWorkspace(other.m_qrWorkspace),
      m_inversionWorkspace(other.m_inversionWorkspace) {
  other.m_views.clear();
  other.Elements::clear();
  other.m_rows = other.m_columns = 0;
}

OoMatrix& OoMatrix::operator=(const OoMatrix& other) {
  Assign(other);
  return *this;
}

OoMatrix& OoMatrix::operator=(OoMatrix&& other) noexcept {
  // Without this test a self-move would go on to clear the elements it had just kept.
  if (this == &other) return *this;
  Elements::operator=(std::move(static_cast<Elements&>(other)));
  m_views = std::move(other.m_views);
  m_rows = other.m_rows;
  m_columns = other.m_columns;
  kind = other.kind;
  other.m_views.clear();
  other.Elements::clear();
  other.m_rows = other.m_columns = 0;
  return *this;
}

OoMatrix::~OoMatrix() = default;

void OoMatrix::DropColumnViews() { m_views.clear(); }

// Makes one view per column, each starting m_rows elements after the one before. With no elements,
// as in a matrix with columns but no rows, the views are still made, but null and of length 0, so
// the number of views equals m_columns.
void OoMatrix::BuildColumnViews() {
  m_views.clear();
  m_views.reserve(m_columns);
  double* base = empty() ? nullptr : data();
  for (std::uint64_t j = 0; j < m_columns; ++j)
    m_views.emplace_back(base == nullptr ? nullptr : base + j * m_rows, base == nullptr ? 0 : m_rows);
}

// ================================================================ shape

void OoMatrix::Resize(std::uint64_t columns, std::uint64_t rows) {
  // Elements keep their linear position, not their row and column: a 2 x 2 matrix holding 1 2 3 4
  // resized to 4 rows and 1 column becomes the column 1 2 3 4. Existing columns stay intact only
  // when the row count is unchanged; SetRowCount is the way to change rows and keep contents.
  if (columns == m_columns && rows == m_rows) return;
  // Counted before the views are dropped, so an impossible size throws with the matrix untouched.
  const std::uint64_t count = ElementCount(rows, columns);
  DropColumnViews();
  try {
    resize(count);
  } catch (const std::bad_alloc&) {
    // The members still describe the old shape here, so the views are restored for it before the
    // exception leaves.
    BuildColumnViews();
    ThrowOutOfMemory(rows, columns);
  } catch (const std::length_error&) {
    BuildColumnViews();
    ThrowOutOfMemory(rows, columns);
  }
  m_rows = rows;
  m_columns = columns;
  BuildColumnViews();
}

// In column-major order, columns are added or cut at the end of the buffer, so a plain Resize
// leaves the remaining ones in place.
void OoMatrix::SetColumnCount(std::uint64_t n) {
  if (n == m_columns) return;
  Resize(n, m_rows);
}

// Changes the height and keeps the contents, which means moving every column but the first, since
// column j starts at j * rows. Added rows are filled with 0.
void OoMatrix::SetRowCount(std::uint64_t n) {
  if (n == m_rows) return;
  // Without columns there is nothing to move, but the row count is still recorded, so columns
  // added later get that height.
  if (m_columns == 0) {
    m_rows = n;
    BuildColumnViews();
    return;
  }
  const std::uint64_t count = ElementCount(n, m_columns);
  const std::uint64_t old = m_rows;
  DropColumnViews();
  double* p = data();
  // Shrinking packs columns towards the front in ascending order, before the buffer is cut. Going
  // from 3 rows to 2, columns 1 2 3 and 4 5 6 become 1 2 4 5. Source and target may overlap, hence
  // memmove.
  if (n < old) {
    for (std::uint64_t j = 1; j < m_columns; ++j) std::memmove(p + j * n, p + j * old, n * sizeof(double));
    resize(count);
  } else {
    try {
      resize(count);
    } catch (const std::exception&) {
      BuildColumnViews();
      ThrowOutOfMemory(n, m_columns);
    }
    // Growing may have moved the buffer, so the pointer is fetched again.
    p = data();
    // Runs from the last column down, so that no column is overwritten before it has moved. Going
    // from 2 rows to 3, the elements 1 2 3 4 first become 1 2 _ 3 4 0 and then 1 2 0 3 4 0. Column
    // 0 stays where it is and only gets its zeros.
    for (std::uint64_t j = m_columns; j-- > 0;) {
      if (j > 0 && old > 0) std::memmove(p + j * n, p + j * old, old * sizeof(double));
      std::fill(p + j * n + old, p + (j + 1) * n, 0.0);
    }
  }
  m_rows = n;
  BuildColumnViews();
}

void OoMatrix::RemoveColumns(std::uint64_t first, std::uint64_t count) {
  if (count == 0 || first >= m_columns || m_rows == 0) return;
  // Cuts a range that runs past the end: with 5 columns, first = 3 and count = 10 remove 2.
  // Subtracting also avoids the overflow that first + count could meet.
  count = std::min(count, m_columns - first);
  DropColumnViews();
  erase(begin() + static_cast<std::ptrdiff_t>(first * m_rows),
        begin() + static_cast<std::ptrdiff_t>((first + count) * m_rows));
  m_columns -= count;
  BuildColumnViews();
}

// Compacts in place in one pass. The write position w never passes the read position, so nothing
// unread is lost: dropping row 1 from columns 1 2 3 and 4 5 6 leaves 1 3 4 6. The buffer is cut
// only afterwards. An index past the end is ignored.
void OoMatrix::RemoveRow(std::uint64_t i) {
  if (m_columns == 0 || i >= m_rows) return;
  DropColumnViews();
  double* p = data();
  std::uint64_t w = 0;
  for (std::uint64_t j = 0; j < m_columns; ++j)
    for (std::uint64_t r = 0; r < m_rows; ++r)
      if (r != i) p[w++] = p[j * m_rows + r];
  resize(w);
  --m_rows;
  BuildColumnViews();
}

// Returns the index of the new column. A 0 x 0 matrix takes its row count from the array;
// otherwise the array must have at least m_rows elements, and extra ones are ignored.
std::uint64_t OoMatrix::AppendColumn(const IRealArray& column) {
  if (m_rows == 0 && m_columns == 0) m_rows = column.Size();
  RequireLength(column, m_rows, "AppendColumn");
  SetColumnCount(m_columns + 1);
  const std::uint64_t j = m_columns - 1;
  if (m_rows > 0) std::copy(column.Data(), column.Data() + m_rows, data() + j * m_rows);
  return j;
}

// Returns the index of the new row. Growing moves every column, so one AppendRow costs time in
// proportion to the whole matrix; appending many rows one at a time is slow.
std::uint64_t OoMatrix::AppendRow(const IRealArray& row) {
  RequireLength(row, m_columns, "AppendRow");
  const std::uint64_t i = m_rows;
  SetRowCount(m_rows + 1);
  for (std::uint64_t j = 0; j < m_columns; ++j) Set(j, i, row.ValueAt(j));
  return i;
}

// An index equal to the column count appends. Both checks come before the matrix grows, so a
// rejected call leaves it unchanged.
void OoMatrix::InsertColumn(const IRealArray& column, std::uint64_t j) {
  if (j > m_columns) ThrowShape("InsertColumn: column " + std::to_string(j) + " beyond " + ShapeText(*this) + ".");
  RequireLength(column, m_rows, "InsertColumn");
  SetColumnCount(m_columns + 1);
  if (m_rows == 0) return;
  double* p = data();
  // m_columns already counts the new column, hence the - 1: inserting at 1 into 3 columns makes it
  // 4 and shifts 4 - 1 - 1 = 2 columns.
  std::memmove(p + (j + 1) * m_rows, p + j * m_rows, (m_columns - 1 - j) * m_rows * sizeof(double));
  std::copy(column.Data(), column.Data() + m_rows, p + j * m_rows);
}

void OoMatrix::InsertRow(const IRealArray& row, std::uint64_t i) {
  if (i > m_rows) ThrowShape("InsertRow: row " + std::to_string(i) + " beyond " + ShapeText(*this) + ".");
  RequireLength(row, m_columns, "InsertRow");
  // Leaves a free element at the foot of each column; the loop then shifts the elements from i
  // onwards down by one into it and writes the new value at i.
  SetRowCount(m_rows + 1);
  double* p = data();
  for (std::uint64_t c = 0; c < m_columns; ++c) {
    double* col = p + c * m_rows;
    std::memmove(col + i + 1, col + i, (m_rows - 1 - i) * sizeof(double));
    col[i] = row.ValueAt(c);
  }
}

// A block without elements is ignored. A 0 x 0 matrix becomes a copy of the other, kind included;
// in other cases this matrix keeps its own kind.
void OoMatrix::AppendColumns(const OoMatrix& other) {
  if (other.m_rows == 0 || other.m_columns == 0) return;
  if (m_rows == 0 && m_columns == 0) {
    Assign(other);
    return;
  }
  if (other.m_rows != m_rows)
    ThrowShape("AppendColumns: " + ShapeText(other) + " appended to " + ShapeText(*this) + ".");
  const std::uint64_t old = m_columns;
  // other may be this matrix: copy its block before it moves.
  const Elements block(other.begin(), other.end());
  SetColumnCount(m_columns + other.m_columns);
  std::copy(block.begin(), block.end(), begin() + static_cast<std::ptrdiff_t>(old * m_rows));
}

// The other matrix may have more columns than this one, in which case the extra ones are ignored;
// fewer are refused, since part of the new rows would have no source.
void OoMatrix::AppendRows(const OoMatrix& other) {
  if (m_rows == 0 && m_columns == 0) {
    Assign(other);
    return;
  }
  if (other.m_rows == 0) return;
  if (other.m_columns < m_columns)
    ThrowShape("AppendRows: " + ShapeText(other) + " appended below " + ShapeText(*this) + ".");
  const OoMatrix source(other);  // other may be this matrix
  const std::uint64_t old = m_rows;
  SetRowCount(m_rows + source.m_rows);
  for (std::uint64_t c = 0; c < m_columns; ++c)
    std::copy(source.data() + c * source.m_rows, source.data() + (c + 1) * source.m_rows, data() + c * m_rows + old);
}

// Swapping with an empty temporary gives the memory back, which clear() on a vector would not. The
// kind tag stays as it was.
void OoMatrix::Clear() {
  DropColumnViews();
  Elements().swap(*this);
  m_rows = m_columns = 0;
}

void OoMatrix::Assign(const OoMatrix& other) {
  // Self-assignment must stop here, before the views are dropped.
  if (this == &other) return;
  DropColumnViews();
  try {
    Elements::operator=(other);
  } catch (const std::bad_alloc&) {
    BuildColumnViews();
    ThrowOutOfMemory(other.m_rows, other.m_columns);
  }
  m_rows = other.m_rows;
  m_columns = other.m_columns;
  kind = other.kind;
  BuildColumnViews();
}

// ================================================================ access

void OoMatrix::CopyColumnTo(std::uint64_t j, IRealArray& array) const {
  // Tested before the index, so a matrix without rows accepts any column index and copies nothing.
  if (m_rows == 0) return;
  OO_ASSERT(j < m_columns, "OoMatrix column index out of range");
  RequireLength(array, m_rows, "CopyColumnTo");
  std::copy(data() + j * m_rows, data() + (j + 1) * m_rows, array.Data());
}

void OoMatrix::SetColumnFrom(std::uint64_t j, const IRealArray& array) {
  if (m_rows == 0) return;
  OO_ASSERT(j < m_columns, "OoMatrix column index out of range");
  RequireLength(array, m_rows, "SetColumnFrom");
  std::copy(array.Data(), array.Data() + m_rows, data() + j * m_rows);
}

OoVector OoMatrix::GetRow(std::uint64_t i) const {
  OO_ASSERT(i < m_rows || m_columns == 0, "OoMatrix row index out of range");
  // A row is spread through the buffer with a stride of m_rows, so it is gathered into a new
  // vector; writing to the result does not change the matrix.
  OoVector row(m_columns, 0.0);
  for (std::uint64_t j = 0; j < m_columns; ++j) row[j] = Get(j, i);
  return row;
}

void OoMatrix::CopyRowTo(std::uint64_t i, IRealArray& array) const {
  if (m_columns == 0) return;
  OO_ASSERT(i < m_rows, "OoMatrix row index out of range");
  RequireLength(array, m_columns, "CopyRowTo");
  double* out = array.Data();
  for (std::uint64_t j = 0; j < m_columns; ++j) out[j] = Get(j, i);
}

void OoMatrix::SetRowFrom(std::uint64_t i, const IRealArray& array) {
  if (m_columns == 0) return;
  OO_ASSERT(i < m_rows, "OoMatrix row index out of range");
  RequireLength(array, m_columns, "SetRowFrom");
  const double* in = array.Data();
  for (std::uint64_t j = 0; j < m_columns; ++j) Set(j, i, in[j]);
}

// ================================================================ whole matrix

OoMatrix OoMatrix::Transposed() const {
  // The kind tag is not carried over to the result.
  OoMatrix t(m_rows, m_columns);  // (columns, rows) of the result
  for (std::uint64_t j = 0; j < m_columns; ++j)
    for (std::uint64_t i = 0; i < m_rows; ++i) t[j + i * m_columns] = (*this)[i + j * m_rows];
  return t;
}

// A square matrix swaps each element below the diagonal with its mirror image and needs no extra
// memory. Other shapes are written to a second buffer, which then replaces the first.
void OoMatrix::TransposeInPlace() {
  if (m_rows == m_columns) {
    double* p = data();
    const std::uint64_t n = m_rows;
    for (std::uint64_t i = 0; i < n; ++i)
      for (std::uint64_t j = 0; j < i; ++j) std::swap(p[i + j * n], p[j + i * n]);
    return;
  }
  Elements t;
  try {
    // Allocated while the matrix is still whole, so running out of memory here leaves it as it
    // was.
    t.resize(size());
  } catch (const std::bad_alloc&) {
    ThrowOutOfMemory(m_columns, m_rows);
  }
  for (std::uint64_t j = 0; j < m_columns; ++j)
    for (std::uint64_t i = 0; i < m_rows; ++i) t[j + i * m_columns] = (*this)[i + j * m_rows];
  DropColumnViews();
  Elements::swap(t);
  std::swap(m_rows, m_columns);
  BuildColumnViews();
}

// Fills in the lower triangle that the symmetric routines leave unset, for code that reads the
// full matrix. Row numbers up to n - 1 are written, which is why there must be at least as many
// rows as columns; rows beyond n are left alone.
void OoMatrix::CopyUpperToLower() {
  const std::uint64_t n = m_columns;
  if (m_rows < n) ThrowShape("CopyUpperToLower needs at least as many rows as columns, not " + ShapeText(*this) + ".");
  for (std::uint64_t j = 1; j < n; ++j)
    for (std::uint64_t i = 0; i < j; ++i) Set(i, j, Get(j, i));
}

OoFloatArray OoMatrix::ColumnSums() const {
  OoFloatArray sums(m_columns, 0.0);
  for (std::uint64_t j = 0; j < m_columns; ++j) {
    double sum = 0.0;
    for (std::uint64_t i = 0; i < m_rows; ++i) sum += Get(j, i);
    sums[j] = sum;
  }
  return sums;
}

OoVector OoMatrix::RowSums() const {
  OoVector sums(m_rows, 0.0);
  // Adds whole columns rather than walking along rows, so memory is read in storage order.
  for (std::uint64_t j = 0; j < m_columns; ++j) sums.AddVector(Column(j));
  return sums;
}

bool OoMatrix::HasMissing() const {
  return std::any_of(begin(), end(), [](double v) { return IsMissing(v); });
}

// Only widens the range passed in, so max and min must be set beforehand, and several matrices can
// be scanned in turn into the same pair. Missing values are skipped; if nothing else is found,
// both stay as given.
void OoMatrix::ScanMinMax(double& max, double& min) const {
  for (const double v : *this) {
    if (IsMissing(v)) continue;
    // Two separate tests, not an else: the first value seen may have to become both the maximum
    // and the minimum.
    if (v > max) max = v;
    if (v < min) min = v;
  }
}

// A count of 0 means one element per column. A matrix with too few rows counts as having a zero,
// and this is tested first: 5 elements asked of a 3 x 3 matrix give true, while 4 asked of 5 rows
// by 3 columns throw.
bool OoMatrix::HasZeroDiagonal(std::uint64_t count) const {
  if (count == 0) count = m_columns;
  if (m_rows < count) return true;
  if (count == 0) return false;
  if (count > m_columns)
    ThrowShape("HasZeroDiagonal: " + std::to_string(count) + " diagonal elements asked of " + ShapeText(*this) + ".");
  for (std::uint64_t i = 0; i < count; ++i)
    if (std::fabs(Get(i, i)) <= kTolerance) return true;
  return false;
}

// Each element of this matrix scales a full copy of b, placed at row i * br and column j * bc.
// With a b of 3 rows, the elements of row 1 fill result rows 3 to 5.
OoMatrix OoMatrix::Kronecker(const OoMatrix& b) const {
  const std::uint64_t br = b.m_rows, bc = b.m_columns;
  OoMatrix k(m_columns * bc, m_rows * br);
  for (std::uint64_t j = 0; j < m_columns; ++j)
    for (std::uint64_t i = 0; i < m_rows; ++i) {
      const double a = Get(j, i);
      for (std::uint64_t l = 0; l < bc; ++l)
        for (std::uint64_t r = 0; r < br; ++r) k.Set(j * bc + l, i * br + r, a * b.Get(l, r));
    }
  return k;
}

// ================================================================ inversion

void OoMatrix::Invert() {
  if (empty()) throw std::runtime_error("Can't invert an empty matrix.");
  RequireSquare(*this, "Invert");
  const int n = lapack::ToInt(m_columns);
  const int lda = lapack::ToInt(m_rows);
  std::vector<int> pivots(m_rows);
  // The size is remembered between calls: it is raised when too small for n, and after a
  // factorization replaced by the optimum that LAPACK reports.
  if (m_inversionWorkspace < n) m_inversionWorkspace = InitialWorkspace(n);
  const int lwork = m_inversionWorkspace;
  std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
  int info = 0;

  switch (kind) {
    case kGeneral:
      // Factors first, then inverts from the factors and pivots. A zero pivot need not be checked
      // in between: dgetri meets the same zero on the diagonal of U and reports it in info.
      dgetrf_(&n, &n, data(), &lda, pivots.data(), &info);
      dgetri_(&n, data(), &lda, pivots.data(), work.data(), &lwork, &info);
      m_inversionWorkspace = ReportedWorkspace(work[0]);
      break;
    case kUpper:
    case kLower:
      dtrtri_(kind == kUpper ? "U" : "L", "N", &n, data(), &lda, &info, 1, 1);
      break;
    case kSymmetric:
      // Reads and writes the upper triangle only, so the lower one does not hold the inverse
      // afterwards.
      dsytrf_("U", &n, data(), &lda, pivots.data(), work.data(), &lwork, &info, 1);
      m_inversionWorkspace = ReportedWorkspace(work[0]);
      dsytri_("U", &n, data(), &lda, pivots.data(), work.data(), &info, 1);
      break;
    default:
      break;
  }

  // By now the elements may already be overwritten by the factorization, so a caller that needs
  // them after a failure should use Inverse, which works on a copy.
  if (info != 0) {
    const std::string text = info < 0 ? Format("Illegal parameter %lld.", -static_cast<long long>(info))
                                      : Format("Couldn't invert singular matrix, diagonal %lld was 0.", info);
    WriteLog(text, 5, true);
    throw std::runtime_error(text);
  }
}

OoMatrix OoMatrix::Inverse() const {
  OoMatrix inverse(*this);
  inverse.Invert();
  return inverse;
}

// ================================================================ linear systems

double OoMatrix::ConditionNumber(OoMatrix& a, bool estimate, bool infinityNorm,
                                 std::shared_ptr<std::vector<int>>& pivots) {
  // Returns the reciprocal condition number: near 1 is well conditioned, near 0 is close to
  // singular. The matrix is replaced by its factors and pivots receives the row interchanges,
  // ready for dgetrs or dsytrs. Without estimate it only factors and returns kMissingValue.
  RequireSquare(a, "ConditionNumber");
  const int m = lapack::ToInt(a.m_rows);
  const int n = lapack::ToInt(a.m_columns);
  const int lda = lapack::LeadingDimension(a.m_rows);
  const char* norm = infinityNorm ? "I" : "1";
  const bool symmetric = a.kind == kSymmetric;
  double anorm = kMissingValue;

  // The norm has to be taken before the factorization overwrites the matrix, since the estimate
  // compares it with the norm of the inverse.
  if (estimate) {
    std::vector<double> work(std::max(1, m));
    anorm = symmetric ? dlansy_(norm, "U", &m, a.data(), &lda, work.data(), 1, 1)
                      : dlange_(norm, &m, &n, a.data(), &lda, work.data(), 1);
  }
  if (!pivots) pivots = std::make_shared<std::vector<int>>(a.m_rows);
  if (pivots->size() < a.m_rows) pivots->resize(a.m_rows);

  int info = -1;
  // Four doubles per row is what dgecon needs; the same array serves dsytrf and dsycon, which
  // accept this size.
  const int lwork = lapack::ToInt(std::max<std::uint64_t>(1, 4 * a.m_rows));
  std::vector<double> work(static_cast<std::size_t>(lwork));
  if (symmetric)
    dsytrf_("U", &m, a.data(), &lda, pivots->data(), work.data(), &lwork, &info, 1);
  else
    dgetrf_(&m, &n, a.data(), &lda, pivots->data(), &info);

  double rcond = kMissingValue;
  if (estimate) {
    std::vector<int> iwork(std::max(1, m));
    if (symmetric)
      dsycon_("U", &m, a.data(), &lda, pivots->data(), &anorm, &rcond, work.data(), iwork.data(), &info, 1);
    else
      dgecon_(norm, &m, a.data(), &lda, &anorm, &rcond, work.data(), iwork.data(), &info, 1);
  }
  return rcond;
}

// Solves a * x = b for one right-hand side. Both inputs stay unchanged: the factors go into the
// copy f, and x starts as b and is overwritten with the solution. For a symmetric matrix only the
// upper triangle is read.
OoVector OoMatrix::Solve(const OoMatrix& a, const IRealArray& b, bool checkCondition) {
  RequireSquare(a, "Solve");
  RequireLength(b, a.m_rows, "Solve");
  OoVector x(a.m_rows, 0.0);
  if (a.m_rows == 0) return x;
  std::copy(b.Data(), b.Data() + a.m_rows, x.begin());

  OoMatrix f(a);
  const int n = lapack::ToInt(a.m_rows);
  const int one = 1;
  int info = -1;
  const bool symmetric = a.kind == kSymmetric;

  // Without the check, one driver call factors and solves, and only an exactly zero pivot is
  // reported. With it, ConditionNumber factors f and the solve reuses those factors, so nearly
  // singular systems are refused as well.
  if (!checkCondition) {
    std::vector<int> pivots(a.m_rows);
    if (symmetric) {
      // dsysv works with any workspace of at least 1; the size affects speed, not the result.
      const int lwork = 1024;
      std::vector<double> work(lwork);
      dsysv_("U", &n, &one, f.data(), &n, pivots.data(), x.data(), &n, work.data(), &lwork, &info, 1);
    } else {
      dgesv_(&n, &one, f.data(), &n, pivots.data(), x.data(), &n, &info);
    }
  } else {
    std::shared_ptr<std::vector<int>> pivots;
    const double rcond = ConditionNumber(f, true, false, pivots);
    // A not-a-number estimate is as useless as a tiny one.
    if (!(rcond >= kTolerance)) throw std::runtime_error("LU solve failed! Condition number was near zero.");
    if (symmetric)
      dsytrs_("U", &n, &one, f.data(), &n, pivots->data(), x.data(), &n, &info, 1);
    else
      dgetrs_("N", &n, &one, f.data(), &n, pivots->data(), x.data(), &n, &info, 1);
  }

  if (info < 0) throw std::runtime_error(Format("LU solve failed! Parameter %lld is invalid.", info));
  if (info > 0)
    throw std::runtime_error(
        symmetric ? Format("LU solve failed! D(%lld, %lld) is 0, and D is exactly singular.", info, info)
                  : Format("LU solve failed! U(%lld, %lld) is 0, and U is exactly singular.", info, info));
  return x;
}

// Fits each column of b separately and returns a matrix as tall as b. Only its first n rows are
// the solution; the squares of the remaining rows sum to the residual sum of squares. With m = 10
// and n = 3, rows 0 to 2 hold the coefficients. The inputs are copied because dgels overwrites
// both.
OoMatrix OoMatrix::LeastSquares(const OoMatrix& a, const OoMatrix& b) {
  const std::uint64_t m = a.m_rows, n = a.m_columns, nrhs = b.m_columns;
  if (m < n) throw std::runtime_error("Can't solve underdetermined system.");
  if (b.m_rows != m) ThrowShape("LeastSquares: " + ShapeText(b) + " right-hand sides for " + ShapeText(a) + ".");

  OoMatrix f(a);
  OoMatrix x(b);
  const int mi = lapack::ToInt(m), ni = lapack::ToInt(n), nrhsi = lapack::ToInt(nrhs);
  const int lda = lapack::LeadingDimension(m);
  // For m = 10, n = 3 and one right-hand side this is 3 + 32 * 10 = 323 doubles.
  const int lwork = lapack::ToInt(std::min(m, n) + 32 * std::max<std::uint64_t>({1, m, n, nrhs}));
  std::vector<double> work(static_cast<std::size_t>(lwork));
  int info = 0;
  dgels_("N", &mi, &ni, &nrhsi, f.data(), &lda, x.data(), &lda, work.data(), &lwork, &info, 1);
  if (info < 0) throw std::runtime_error(Format("Illegal parameter %lld.", -static_cast<long long>(info)));
  if (info > 0) throw std::runtime_error(Format("Least squares failed, diagonal %lld of R was 0.", info));
  return x;
}

// ================================================================ rank and QR

std::uint64_t OoMatrix::RankBySvd() const {
  const std::uint64_t m = m_rows, n = m_columns;
  if (m == 0 || n == 0) return 0;
  // dgesdd destroys its input even when only singular values are asked for.
  Elements copy(*this);
  const std::uint64_t k = std::min(m, n);
  OoVector s(k, kMissingValue);
  // With "N" no singular vectors are computed, so single-element placeholders are enough.
  double u[1] = {0.0}, vt[1] = {0.0};
  const int one = 1;
  std::vector<int> iwork(std::max<std::uint64_t>(1, 8 * k));
  const int mi = lapack::ToInt(m), ni = lapack::ToInt(n);
  int info = 0;

  double query = 0.0;
  // A workspace length of -1 makes the first call a query: it computes nothing and only puts the
  // best size into query.
  int lwork = -1;
  dgesdd_("N", &mi, &ni, copy.data(), &mi, s.data(), u, &one, vt, &one, &query, &lwork, iwork.data(), &info, 1);
  if (info != 0) throw std::runtime_error("Rank detection via SVD failed!");

  lwork = std::max(1, ReportedWorkspace(query));
  std::vector<double> work(static_cast<std::size_t>(lwork));
  dgesdd_("N", &mi, &ni, copy.data(), &mi, s.data(), u, &one, vt, &one, work.data(), &lwork, iwork.data(), &info, 1);
  if (info != 0) throw std::runtime_error("Rank detection via SVD failed!");

  // Singular values come in descending order, so the index of the first one below the tolerance is
  // the rank: 5, 2, 0 gives 2. The tolerance is absolute, so scaling the whole matrix can change
  // the answer.
  for (std::uint64_t i = 0; i < k; ++i)
    if (s[i] < kTolerance) return i;
  return k;
}

// Replaces the matrix by the n x n factor R. Q is not kept: its scale factors in tau are lost on
// return, so QRComputeQ has to start from the original matrix, not from this result.
void OoMatrix::QRDecompose() {
  if (m_rows < m_columns) throw std::runtime_error("Can't do QR factorization on a matrix with m < n");
  if (empty()) throw std::runtime_error("Can't do QR on an empty matrix.");
  const int m = lapack::ToInt(m_rows), n = lapack::ToInt(m_columns);
  if (m_qrWorkspace < n) m_qrWorkspace = InitialWorkspace(n);
  const int lwork = m_qrWorkspace;
  std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
  std::vector<double> tau(static_cast<std::size_t>(std::min(m, n)));
  int info = 0;
  dgeqrf_(&m, &n, data(), &m, tau.data(), work.data(), &lwork, &info);
  m_qrWorkspace = ReportedWorkspace(work[0]);
  // R occupies the first n rows. Below its diagonal the elements still hold the reflectors left by
  // dgeqrf, not zeros; the kUpper tag is what tells other methods to disregard them.
  if (m_columns < m_rows) SetRowCount(m_columns);
  kind = kUpper;
}

OoMatrix OoMatrix::QRDecomposed() const {
  OoMatrix r(*this);
  r.QRDecompose();
  return r;
}

void OoMatrix::QRComputeQ() {
  if (m_rows < m_columns) throw std::runtime_error("Can't do QR Factorization on Matrix with m < n");
  if (m_columns == 0) return;
  const int m = lapack::ToInt(m_rows), n = lapack::ToInt(m_columns);
  if (m_qrWorkspace < n) m_qrWorkspace = InitialWorkspace(n);
  const int lwork = m_qrWorkspace;
  std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
  std::vector<double> tau(static_cast<std::size_t>(n));
  int info = 0;
  // The reflectors stored below the diagonal and tau are the input of dorgqr, so the matrix must
  // keep its full height between the two calls.
  dgeqrf_(&m, &n, data(), &m, tau.data(), work.data(), &lwork, &info);
  // With more rows than columns this leaves the m x n factor with orthonormal
  // columns, the Gram-Schmidt basis of the columns in order.
  dorgqr_(&m, &n, &n, data(), &m, tau.data(), work.data(), &lwork, &info);
  m_qrWorkspace = ReportedWorkspace(work[0]);
}

// Gives the inverse of X'X without forming X'X, which would square the condition number. As X'X =
// R'R, dpotri can take R as a Cholesky factor; the signs of its rows do not matter. A single
// column (3, 4) has R = 5 or -5 and gives 1 / 25 = 0.04.
OoMatrix OoMatrix::InverseCrossProduct() const {
  OoMatrix r = QRDecomposed();
  const int n = lapack::ToInt(r.m_columns);
  const int lda = lapack::ToInt(r.m_rows);
  int info = 0;
  dpotri_("U", &n, r.data(), &lda, &info, 1);
  if (info < 0) throw std::runtime_error(Format("Illegal parameter %lld.", -static_cast<long long>(info)));
  if (info > 0) throw std::runtime_error(Format("Couldn't invert singular matrix, diagonal %lld was 0.", info));
  // dpotri touches only the upper triangle, so reflectors from the QR step remain below it.
  // CopyUpperToLower has to run before anyone reads the full matrix.
  r.kind = kSymmetric;
  return r;
}

// ================================================================ products

OoMatrix OoMatrix::CrossProduct(bool transposeFirst, double alpha) const {
  if (m_rows == 0 || m_columns == 0) return OoMatrix();
  // With transposeFirst the result is X'X, one row per column; otherwise XX', one row per row.
  // Both are scaled by alpha, and only the upper triangle is computed.
  const std::uint64_t n = transposeFirst ? m_columns : m_rows;
  const std::uint64_t k = transposeFirst ? m_rows : m_columns;
  OoMatrix result(n, n);

  const OoMatrix* source = this;
  OoMatrix triangle;
  if (kind == kUpper || kind == kLower) {
    RequireSquare(*this, "CrossProduct of a triangular matrix");
    // Only the significant triangle counts: clear the other one in a copy.
    triangle = *this;
    for (std::uint64_t j = 0; j < m_columns; ++j)
      for (std::uint64_t i = 0; i < m_rows; ++i)
        if ((kind == kUpper && i > j) || (kind == kLower && i < j)) triangle.Set(j, i, 0.0);
    source = &triangle;

    // U·U' and L'·L come straight from DLAUUM.
    if ((kind == kUpper && !transposeFirst) || (kind == kLower && transposeFirst)) {
      // dlauum overwrites the triangle with its product, so it works in the result. The other two
      // combinations, U'U and LL', go on to dsyrk with the cleared copy.
      result.Assign(triangle);
      const int ni = lapack::ToInt(n);
      int info = 0;
      dlauum_(kind == kUpper ? "U" : "L", &ni, result.data(), &ni, &info, 1);
      if (kind == kLower) {  // the product sits in the lower triangle; move it up
        for (std::uint64_t j = 0; j < n; ++j)
          for (std::uint64_t i = j + 1; i < n; ++i) {
            result.Set(i, j, result.Get(j, i));
            result.Set(j, i, 0.0);
          }
      }
      if (alpha != 1.0) cblas_dscal(lapack::ToInt(result.size()), alpha, result.data(), 1);
      result.kind = kSymmetric;
      return result;
    }
  }

  cblas_dsyrk(CblasColMajor, CblasUpper, transposeFirst ? CblasTrans : CblasNoTrans, lapack::ToInt(n), lapack::ToInt(k),
              alpha, source->data(), lapack::ToInt(m_rows), 0.0, result.data(), lapack::ToInt(n));
  result.kind = kSymmetric;
  return result;
}

OoMatrix OoMatrix::Multiply(const OoMatrix& b, Side side, bool transposeA, bool transposeB, double alpha, double beta,
                            const OoMatrix* c0) const {
  const std::uint64_t am = m_rows, an = m_columns, bm = b.m_rows, bn = b.m_columns;
  // An operand without elements gives an empty matrix before any shape check.
  if (am == 0 || an == 0 || bm == 0 || bn == 0) return OoMatrix();
  // A beta within the tolerance of 0 counts as 0, and C0 is then neither read nor checked for
  // shape.
  const bool useC0 = c0 != nullptr && std::fabs(beta) > kTolerance;
  const CBLAS_SIDE blasSide = side == Side::Left ? CblasLeft : CblasRight;

  // The starting C of the general and symmetric products.
  auto startC = [&](std::uint64_t rows, std::uint64_t columns) {
    if (!useC0) return OoMatrix(columns, rows);
    if (c0->m_rows != rows || c0->m_columns != columns)
      ThrowShape("Multiply: C0 of " + ShapeText(*c0) + " for a product of " + std::to_string(rows) + " x " +
                 std::to_string(columns) + ".");
    OoMatrix c(*c0);
    c.kind = kGeneral;
    return c;
  };

  switch (kind) {
    case kUpper:
    case kLower: {
      RequireSquare(*this, "Multiply by a triangular matrix");
      if ((side == Side::Left ? bm : bn) != am)
        ThrowShape("Multiply: triangular " + ShapeText(*this) + " and " + ShapeText(b) + " do not conform.");
      // dtrmm overwrites its operand with the product, so c starts as a copy of b. This branch
      // does not use transposeB, beta or C0.
      OoMatrix c(b);
      // Two triangles of the same kind multiply into that kind, unless A is
      // transposed (which turns its triangle over).
      c.kind = (b.kind == kind && !transposeA) ? kind : kGeneral;
      cblas_dtrmm(CblasColMajor, blasSide, kind == kUpper ? CblasUpper : CblasLower,
                  transposeA ? CblasTrans : CblasNoTrans, CblasNonUnit, lapack::ToInt(bm), lapack::ToInt(bn), alpha,
                  data(), lapack::ToInt(am), c.data(), lapack::ToInt(bm));
      return c;
    }
    case kSymmetric: {
      RequireSquare(*this, "Multiply by a symmetric matrix");
      // Transposing a symmetric matrix changes nothing, so the flag that matters is the one for
      // the other factor: the second when this matrix stands on the left, the first when it stands
      // on the right.
      const bool transposeOperand = side == Side::Left ? transposeB : transposeA;
      OoMatrix transposed;
      const OoMatrix* op = &b;
      // dsymm has no option to transpose, so the operand is turned over in a copy first.
      if (transposeOperand) {
        transposed = b.Transposed();
        op = &transposed;
      }
      const std::uint64_t m = op->m_rows, n = op->m_columns;
      if ((side == Side::Left ? m : n) != am)
        ThrowShape("Multiply: symmetric " + ShapeText(*this) + " and " + ShapeText(*op) + " do not conform.");
      OoMatrix c = startC(m, n);
      cblas_dsymm(CblasColMajor, blasSide, CblasUpper, lapack::ToInt(m), lapack::ToInt(n), alpha, data(),
                  lapack::ToInt(am), op->data(), lapack::ToInt(m), useC0 ? beta : 0.0, c.data(), lapack::ToInt(m));
      return c;
    }
    default: {
      if (side != Side::Left) ThrowShape("Multiply: a general matrix multiplies from the left only.");
      // The product is m x n with inner size k: a 10 x 3 matrix transposed, times a 10 x 2 one,
      // has k = kb = 10 and gives 3 x 2. The leading dimensions passed below stay the stored row
      // counts am and bm, whatever the flags.
      const std::uint64_t m = transposeA ? an : am;
      const std::uint64_t k = transposeA ? am : an;
      const std::uint64_t kb = transposeB ? bn : bm;
      const std::uint64_t n = transposeB ? bm : bn;
      if (k != kb)
        ThrowShape("Multiply: " + ShapeText(*this) + (transposeA ? "'" : "") + " and " + ShapeText(b) +
                   (transposeB ? "'" : "") + " do not conform.");
      OoMatrix c = startC(m, n);
      cblas_dgemm(CblasColMajor, transposeA ? CblasTrans : CblasNoTrans, transposeB ? CblasTrans : CblasNoTrans,
                  lapack::ToInt(m), lapack::ToInt(n), lapack::ToInt(k), alpha, data(), lapack::ToInt(am), b.data(),
                  lapack::ToInt(bm), useC0 ? beta : 0.0, c.data(), lapack::ToInt(m));
      return c;
    }
  }
}

// ================================================================ eigenvalues and correlation

OoVector OoMatrix::SymmetricEigenvalues() {
  // Reduces the upper triangle to tridiagonal form and takes the eigenvalues from that, in
  // ascending order. The elements are destroyed on the way. An empty or non-square matrix gives an
  // empty vector instead of an error.
  const std::uint64_t n = m_rows;
  if (n < 1 || m_rows != m_columns) return OoVector();
  const int ni = lapack::ToInt(n);
  OoVector d(n, kMissingValue);
  // The tridiagonal form has n - 1 off-diagonal elements; at least one is allocated so that n = 1
  // still passes a valid pointer.
  std::vector<double> e(std::max<std::uint64_t>(1, n - 1));
  std::vector<double> tau(n);
  const int lwork = InitialWorkspace(ni);
  std::vector<double> work(static_cast<std::size_t>(lwork));
  int info = -1;
  dsytrd_("U", &ni, data(), &ni, d.data(), e.data(), tau.data(), work.data(), &lwork, &info, 1);
  dsterf_(&ni, d.data(), e.data(), &info);
  return d;
}

// Divides each upper element by the root of the product of its two diagonal elements: diagonals 4
// and 9 with 3 between them give 3 / 6 = 0.5. The lower triangle is not updated.
void OoMatrix::NormalizeToCorrelation() {
  RequireSquare(*this, "NormalizeToCorrelation");
  constexpr double threshold = kTolerance * kTolerance;
  const std::uint64_t n = m_rows;
  for (std::uint64_t i = 0; i < n; ++i) {
    // Read before the inner loop, whose first step (j = i) replaces this diagonal element by 1.
    // Later diagonals are still the originals, because pass i writes row i only.
    const double a = Get(i, i);
    // Rows with a diagonal near zero, or not a number, are left as they are;
    // CorrelationConditionNumber uses the small diagonal to find and drop them.
    if (!(std::fabs(a) > threshold)) continue;
    for (std::uint64_t j = i; j < n; ++j) {
      const double ab = a * Get(j, j);
      Set(j, i, ab > 0.0 ? Get(j, i) / std::sqrt(ab) : 0.0);
    }
  }
}

double OoMatrix::CorrelationConditionNumber() const {
  if (m_rows == 0) return 0.0;
  if (m_rows == 1) return 1.0;
  // The columns are used as they stand, with no mean subtracted, so this is the correlation about
  // zero.
  OoMatrix c = CrossProduct(true, 1.0);
  c.NormalizeToCorrelation();
  // Runs from the last index down, so removals do not shift the ones still to be visited. Column
  // and row go together to keep the matrix square.
  for (std::uint64_t j = c.m_columns; j-- > 0;) {
    if (c.Get(j, j) < kTolerance) {
      c.RemoveColumns(j, 1);
      c.RemoveRow(j);
    }
  }
  if (c.m_columns == 0) return kMissingValue;
  const OoVector lambda = c.SymmetricEigenvalues();
  if (lambda.empty() || !(std::fabs(lambda.front()) > kTolerance)) return kMissingValue;
  // The eigenvalues ascend, so this is the largest over the smallest: two columns with correlation
  // 0.5 have eigenvalues 0.5 and 1.5 and give 3. A smallest one near zero was answered above with
  // kMissingValue instead of a huge ratio.
  return std::fabs(lambda.back()) / std::fabs(lambda.front());
}
