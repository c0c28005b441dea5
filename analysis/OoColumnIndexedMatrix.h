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
  // Every row of m becomes one source column (data(i, j) = m(j, i)); all
  // selected, none aliased.
  explicit OoColumnIndexedMatrix(const OoMatrix& m);
  // The columns of a column-major data matrix as the source columns; all
  // selected, none aliased.
  explicit OoColumnIndexedMatrix(const arma::mat& columns);
  virtual ~OoColumnIndexedMatrix() = default;

  // Takes other's data, selection, position map and aliased bits.
  void Assign(const OoColumnIndexedMatrix& other);

  // ---------------------------------------------------------------- selection
  // n positions showing source columns 0..n-1; aliased bits that exist keep
  // their value, new ones are clear. Returns n.
  std::uint64_t ResetIndex(std::uint64_t n);
  void SelectAllColumns() { ResetIndex(data_.n_cols); }
  // Empty data and selection.
  void Clear();
  // Nothing selected; every aliased bit becomes flag.
  void DeselectAll(bool flag);
  // Takes the column at position k out of the selection and sets its aliased
  // bit to aliasedFlag; later positions move down by one.
  void DropColumn(std::uint64_t k, bool aliasedFlag);
  // Selects source column s at the position that keeps ascending source order
  // and returns that position; -1 (nothing changed) for s beyond the source
  // columns. The aliased bit is not changed. s must not be selected already.
  std::int64_t SelectColumn(std::uint64_t s);
  // Deletes the source column at position k for good. Used only on the
  // highest source column selected at the last position.
  void RemoveColumn(std::uint64_t k);

  // ---------------------------------------------------------------- adding
  // Appends the columns of a (same row count unless nothing is stored), each
  // selected at the end with a clear aliased bit. Nothing for no columns.
  void AppendColumns(const arma::mat& a);
  // Appends each row of m as a new column; nothing when m has no rows.
  void AppendColumns(const OoMatrix& m);

  // ---------------------------------------------------------------- reading
  // n x positions: column k is source column columns[k].
  arma::mat ToArmaMatrix() const;
  // One row per position, n columns.
  OoMatrix ToMatrix() const;
  arma::subview_col<double> GetColumn(std::uint64_t k) { return data_.col(columns_[k]); }
  const arma::subview_col<double> GetColumn(std::uint64_t k) const { return data_.col(columns_[k]); }
  arma::subview_col<double> SourceColumn(std::uint64_t s) { return data_.col(s); }
  const arma::subview_col<double> SourceColumn(std::uint64_t s) const { return data_.col(s); }
  // Pointer to the elements of the column at position k.
  double* ColumnData(std::uint64_t k) { return data_.colptr(columns_[k]); }
  const double* ColumnData(std::uint64_t k) const { return data_.colptr(columns_[k]); }
  // Euclidean norm of rows k..n-1 of the column at position k; 0 for k >= n.
  double SubColumnNorm(std::uint64_t k) const;

  // ---------------------------------------------------------------- sizes and maps
  std::uint64_t GetPositionCount() const { return columns_.size(); }
  std::uint64_t GetSourceColumnCount() const { return positions_.size(); }
  std::uint64_t GetRowCount() const { return data_.n_rows; }
  // Source column shown at position k.
  std::uint64_t GetSourceColumn(std::uint64_t k) const { return columns_[k]; }
  // Position of source column s, -1 when not selected.
  std::int64_t GetPosition(std::uint64_t s) const { return positions_[s]; }
  bool IsAliased(std::uint64_t s) const { return aliased_[s]; }
  const std::vector<std::uint64_t>& Columns() const { return columns_; }
  const std::vector<std::int64_t>& Positions() const { return positions_; }
  const std::vector<bool>& Aliased() const { return aliased_; }
  const arma::mat& Data() const { return data_; }

 private:
  std::vector<std::uint64_t> columns_;
  std::vector<std::int64_t> positions_;
  std::vector<bool> aliased_;
  arma::mat data_;
};
