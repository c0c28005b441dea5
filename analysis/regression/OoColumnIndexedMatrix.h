#pragma once
// A dense data matrix whose columns can be taken out of use and put back
// without moving any data.
//
// Source column: a column of the stored matrix, numbered from 0 in the order
// in which columns were added. Position: the index of a source column among
// the selected columns, which stay in ascending source order as long as only
// the operations below edit the selection. A dropped column keeps its data and
// can be selected again at its old place.
//
// The model matrices of the regression are held here, and the Householder
// decomposition works on two of them (a working and a reference copy).
//
// Column views (GetColumn, SourceColumn) point into the data and stay valid
// until the next operation that reallocates it (AppendColumns, RemoveColumn,
// Clear, Assign).
#include <armadillo>

#include <cstdint>
#include <vector>

class OoMatrix;

class OoColumnIndexedMatrix {
 public:
  // Nothing stored, 0 x 0.
  OoColumnIndexedMatrix() = default;
  OoColumnIndexedMatrix(const OoColumnIndexedMatrix& other) { Assign(other); }
  OoColumnIndexedMatrix& operator=(const OoColumnIndexedMatrix& other) {
    Assign(other);
    return *this;
  }
  // Every column of m becomes one source column, so that data(i, j) =
  // m.Get(j, i): a model matrix of the model space (one OoMatrix column per
  // model column, one row per run) gives n = its row count. All selected, none
  // aliased.
  explicit OoColumnIndexedMatrix(const OoMatrix& m);
  // The columns of a column-major data matrix as the source columns; all
  // selected, none aliased.
  explicit OoColumnIndexedMatrix(const arma::mat& columns);
  virtual ~OoColumnIndexedMatrix() = default;

  // Takes other's data, selection, position map and aliased bits.
  void Assign(const OoColumnIndexedMatrix& other);
  // Assign(other) followed by AppendColumns(a), copying each element once.
  void AssignWithColumns(const OoColumnIndexedMatrix& other, const arma::mat& a);

  // ---------------------------------------------------------------- selection
  // n positions showing source columns 0..n-1; aliased bits that exist keep
  // their value, new ones are clear. Returns n.
  std::uint64_t ResetIndex(std::uint64_t n);
  void SelectAllColumns() { ResetIndex(m_data.n_cols); }
  // Empty data and selection.
  void Clear();
  // Nothing selected; every aliased bit becomes flag.
  void DeselectAll(bool flag);
  // Takes the column at position k out of the selection and sets its aliased
  // bit to aliasedFlag; later positions move down by one.
  void DropColumn(std::uint64_t k, bool aliasedFlag);
  // Selects source column s at the position that keeps ascending source order
  // and returns that position; -1 (nothing changed) for s beyond the source
  // columns. The aliased bit is not changed. A column that is selected already
  // keeps its place and its position is returned.
  std::int64_t SelectColumn(std::uint64_t s);
  // Deletes the source column at position k for good. Used only on the
  // highest source column selected at the last position.
  void RemoveColumn(std::uint64_t k);

  // ---------------------------------------------------------------- adding
  // Appends the columns of a (same row count unless nothing is stored), each
  // selected at the end with a clear aliased bit. Nothing for no columns.
  void AppendColumns(const arma::mat& a);
  // Appends each column of m as a new source column; nothing when m has no
  // columns or no rows.
  void AppendColumns(const OoMatrix& m);

  // ---------------------------------------------------------------- reading
  // n x positions: column k is source column columns[k].
  arma::mat ToArmaMatrix() const;
  // The selected columns in the OoMatrix orientation of the constructor: one
  // OoMatrix column per position, n rows.
  OoMatrix ToMatrix() const;
  arma::subview_col<double> GetColumn(std::uint64_t k) { return m_data.col(m_columns[k]); }
  const arma::subview_col<double> GetColumn(std::uint64_t k) const { return m_data.col(m_columns[k]); }
  arma::subview_col<double> SourceColumn(std::uint64_t s) { return m_data.col(s); }
  const arma::subview_col<double> SourceColumn(std::uint64_t s) const { return m_data.col(s); }
  // Pointer to the elements of the column at position k.
  double* ColumnData(std::uint64_t k) { return m_data.colptr(m_columns[k]); }
  const double* ColumnData(std::uint64_t k) const { return m_data.colptr(m_columns[k]); }
  // Euclidean norm of rows k..n-1 of the column at position k; 0 for k >= n.
  double SubColumnNorm(std::uint64_t k) const;

  // ---------------------------------------------------------------- sizes and maps
  std::uint64_t GetPositionCount() const { return m_columns.size(); }
  std::uint64_t GetSourceColumnCount() const { return m_positions.size(); }
  std::uint64_t GetRowCount() const { return m_data.n_rows; }
  // Source column shown at position k.
  std::uint64_t GetSourceColumn(std::uint64_t k) const { return m_columns[k]; }
  // Position of source column s, -1 when not selected.
  std::int64_t GetPosition(std::uint64_t s) const { return m_positions[s]; }
  bool IsAliased(std::uint64_t s) const { return m_aliased[s]; }
  const std::vector<std::uint64_t>& Columns() const { return m_columns; }
  const std::vector<std::int64_t>& Positions() const { return m_positions; }
  const std::vector<bool>& Aliased() const { return m_aliased; }
  const arma::mat& Data() const { return m_data; }

 private:
  std::vector<std::uint64_t> m_columns;
  std::vector<std::int64_t> m_positions;
  std::vector<bool> m_aliased;
  arma::mat m_data;
};
