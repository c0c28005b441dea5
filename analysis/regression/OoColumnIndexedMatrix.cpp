/*
 * Stores a dense column-major matrix together with an index that says which of its columns are in
 * use. The index is two maps that must stay inverse to each other, m_columns from position to
 * source column and m_positions back again with -1 for an unselected column, plus one aliased bit
 * per source column. Dropping and selecting edit the index alone, while appending and removing
 * change the data and the index together.
 */
#include "analysis/regression/OoColumnIndexedMatrix.h"

#include "numerics/OoMatrix.h"

#include <algorithm>

namespace {

// The elements of m, which is stored column after column too, as a data matrix.
arma::mat DataOf(const OoMatrix& m) {
  // An empty matrix keeps its shape here without its element pointer being used; otherwise the
  // constructor copies the elements, so the result does not depend on m's lifetime.
  if (m.empty()) return arma::mat(m.GetRowCount(), m.GetColumnCount());
  return arma::mat(m.data(), m.GetRowCount(), m.GetColumnCount());
}

}  // namespace

OoColumnIndexedMatrix::OoColumnIndexedMatrix(const OoMatrix& m) : m_data(DataOf(m)) { ResetIndex(m_data.n_cols); }

OoColumnIndexedMatrix::OoColumnIndexedMatrix(const arma::mat& columns) : m_data(columns) { ResetIndex(m_data.n_cols); }

void OoColumnIndexedMatrix::Assign(const OoColumnIndexedMatrix& other) {
  if (&other == this) return;
  m_data = other.m_data;
  m_columns = other.m_columns;
  m_positions = other.m_positions;
  m_aliased = other.m_aliased;
}

void OoColumnIndexedMatrix::AssignWithColumns(const OoColumnIndexedMatrix& other, const arma::mat& a) {
  // The cases the single allocation does not cover go through the two plain steps, which also
  // leaves a row-count mismatch to be reported by the join in AppendColumns.
  if (&other == this || a.n_cols == 0 || (other.m_data.n_cols == 0 && other.m_data.n_rows == 0) ||
      a.n_rows != other.m_data.n_rows) {
    Assign(other);
    AppendColumns(a);
    return;
  }
  // One allocation for both, the columns in the order the two steps give.
  const std::uint64_t first = other.m_data.n_cols;
  // set_size does not preserve the old elements, so the two copies must fill the whole matrix.
  // With other 10 x 3 and a 10 x 2, a starts at element 30.
  m_data.set_size(other.m_data.n_rows, first + a.n_cols);
  std::copy_n(other.m_data.memptr(), other.m_data.n_elem, m_data.memptr());
  std::copy_n(a.memptr(), a.n_elem, m_data.memptr() + other.m_data.n_elem);
  m_columns = other.m_columns;
  m_positions = other.m_positions;
  m_aliased = other.m_aliased;
  for (std::uint64_t s = first; s < m_data.n_cols; ++s) {
    // The position is the count of selected columns, not s: after 3 source columns with one
    // dropped, source column 3 gets position 2.
    m_positions.push_back(static_cast<std::int64_t>(m_columns.size()));
    m_columns.push_back(s);
    m_aliased.push_back(false);
  }
}

std::uint64_t OoColumnIndexedMatrix::ResetIndex(std::uint64_t n) {
  m_columns.resize(n);
  m_positions.resize(n);
  // resize writes false only into added elements, so reselecting the columns does not erase what
  // was marked aliased.
  m_aliased.resize(n, false);
  for (std::uint64_t i = 0; i < n; ++i) {
    m_columns[i] = i;
    m_positions[i] = static_cast<std::int64_t>(i);
  }
  return n;
}

void OoColumnIndexedMatrix::Clear() {
  m_data.reset();
  ResetIndex(0);
}

void OoColumnIndexedMatrix::DeselectAll(bool flag) {
  std::fill(m_positions.begin(), m_positions.end(), -1);
  std::fill(m_aliased.begin(), m_aliased.end(), flag);
  m_columns.clear();
}

void OoColumnIndexedMatrix::DropColumn(std::uint64_t k, bool aliasedFlag) {
  const std::uint64_t s = m_columns[k];
  m_positions[s] = -1;
  m_aliased[s] = aliasedFlag;
  // Ascending source order means that just the columns after s sit at later positions. Dropping
  // position 1 of columns 0, 1, 2, 3 leaves m_columns 0, 2, 3 and m_positions 0, -1, 1, 2.
  for (std::uint64_t t = s + 1; t < m_positions.size(); ++t)
    if (m_positions[t] != -1) --m_positions[t];
  m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(k));
}

std::int64_t OoColumnIndexedMatrix::SelectColumn(std::uint64_t s) {
  if (s >= m_positions.size()) return -1;
  if (m_positions[s] != -1) return m_positions[s];
  // Finds the first selected source column above s, whose position s takes over. With columns 0,
  // 2, 3 selected, s = 1 goes to position 1 and the positions of 2 and 3 rise to 2 and 3.
  std::uint64_t k = 0;
  while (k < m_columns.size() && m_columns[k] < s) ++k;
  m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(k), s);
  m_positions[s] = static_cast<std::int64_t>(k);
  for (std::uint64_t t = s + 1; t < m_positions.size(); ++t)
    if (m_positions[t] != -1) ++m_positions[t];
  return static_cast<std::int64_t>(k);
}

// Source numbers above s left in m_columns are not renumbered, which is why s has to be the
// highest source column.
void OoColumnIndexedMatrix::RemoveColumn(std::uint64_t k) {
  const std::uint64_t s = m_columns[k];
  m_positions[s] = -1;
  for (std::uint64_t t = s + 1; t < m_positions.size(); ++t)
    if (m_positions[t] != -1) --m_positions[t];
  m_positions.erase(m_positions.begin() + static_cast<std::ptrdiff_t>(s));
  m_aliased.erase(m_aliased.begin() + static_cast<std::ptrdiff_t>(s));
  m_data.shed_col(s);
  m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(k));
}

void OoColumnIndexedMatrix::AppendColumns(const arma::mat& a) {
  if (a.n_cols == 0) return;
  // Taken before the join changes n_cols. The index is extended only after the join, so a mismatch
  // thrown there leaves it untouched.
  const std::uint64_t first = m_data.n_cols;
  if (m_data.n_cols == 0 && m_data.n_rows == 0)
    m_data = a;
  else
    m_data = arma::join_rows(m_data, a);  // the library reports a row-count mismatch
  for (std::uint64_t s = first; s < m_data.n_cols; ++s) {
    m_positions.push_back(static_cast<std::int64_t>(m_columns.size()));
    m_columns.push_back(s);
    m_aliased.push_back(false);
  }
}

void OoColumnIndexedMatrix::AppendColumns(const OoMatrix& m) {
  if (m.GetColumnCount() == 0 || m.GetRowCount() == 0) return;
  AppendColumns(DataOf(m));
}

arma::mat OoColumnIndexedMatrix::ToArmaMatrix() const {
  arma::mat out(m_data.n_rows, m_columns.size());
  for (std::uint64_t k = 0; k < m_columns.size(); ++k) out.col(k) = m_data.col(m_columns[k]);
  return out;
}

OoMatrix OoColumnIndexedMatrix::ToMatrix() const {
  OoMatrix out(m_columns.size(), m_data.n_rows);
  // Selected columns are packed without gaps, column k starting at element k times the row count.
  for (std::uint64_t k = 0; k < m_columns.size(); ++k)
    std::copy_n(m_data.colptr(m_columns[k]), m_data.n_rows, out.data() + k * m_data.n_rows);
  return out;
}

double OoColumnIndexedMatrix::SubColumnNorm(std::uint64_t k) const {
  const std::uint64_t n = m_data.n_rows;
  // k serves as both position and first row, so the norm covers the diagonal element and those
  // below it: k = 2 of 5 rows takes rows 2 to 4. The guard keeps subvec from getting an invalid
  // range.
  if (k >= n) return 0.0;
  return arma::norm(m_data.col(m_columns[k]).subvec(k, n - 1), 2);
}
