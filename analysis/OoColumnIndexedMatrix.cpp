#include "analysis/OoColumnIndexedMatrix.h"

#include "numerics/OoMatrix.h"

#include <algorithm>

namespace {

// The transpose of m as a column-major data matrix: row j of m becomes column j.
arma::mat TransposeOf(const OoMatrix& m) {
  const arma::uword rows = m.GetColumnCount();
  const arma::uword cols = m.GetRowCount();
  arma::mat out(rows, cols);
  for (arma::uword j = 0; j < cols; ++j)
    for (arma::uword i = 0; i < rows; ++i) out(i, j) = m.Get(i, j);
  return out;
}

}  // namespace

OoColumnIndexedMatrix::OoColumnIndexedMatrix(const OoMatrix& m) : data_(TransposeOf(m)) {
  ResetIndex(m.GetRowCount());
}

OoColumnIndexedMatrix::OoColumnIndexedMatrix(const arma::mat& columns) : data_(columns) {
  ResetIndex(data_.n_cols);
}

void OoColumnIndexedMatrix::Assign(const OoColumnIndexedMatrix& other) {
  if (&other == this) return;
  data_ = other.data_;
  columns_ = other.columns_;
  positions_ = other.positions_;
  aliased_ = other.aliased_;
}

std::uint64_t OoColumnIndexedMatrix::ResetIndex(std::uint64_t n) {
  columns_.resize(n);
  positions_.resize(n);
  aliased_.resize(n, false);
  for (std::uint64_t i = 0; i < n; ++i) {
    columns_[i] = i;
    positions_[i] = static_cast<std::int64_t>(i);
  }
  return n;
}

void OoColumnIndexedMatrix::Clear() {
  data_.reset();
  ResetIndex(0);
}

void OoColumnIndexedMatrix::DeselectAll(bool flag) {
  std::fill(positions_.begin(), positions_.end(), -1);
  std::fill(aliased_.begin(), aliased_.end(), flag);
  columns_.clear();
}

void OoColumnIndexedMatrix::DropColumn(std::uint64_t k, bool aliasedFlag) {
  const std::uint64_t s = columns_[k];
  positions_[s] = -1;
  aliased_[s] = aliasedFlag;
  for (std::uint64_t t = s + 1; t < positions_.size(); ++t)
    if (positions_[t] != -1) --positions_[t];
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(k));
}

std::int64_t OoColumnIndexedMatrix::SelectColumn(std::uint64_t s) {
  if (s >= positions_.size()) return -1;
  std::uint64_t k = 0;
  while (k < columns_.size() && columns_[k] < s) ++k;
  columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(k), s);
  positions_[s] = static_cast<std::int64_t>(k);
  for (std::uint64_t t = s + 1; t < positions_.size(); ++t)
    if (positions_[t] != -1) ++positions_[t];
  return static_cast<std::int64_t>(k);
}

void OoColumnIndexedMatrix::RemoveColumn(std::uint64_t k) {
  const std::uint64_t s = columns_[k];
  positions_[s] = -1;
  for (std::uint64_t t = s + 1; t < positions_.size(); ++t)
    if (positions_[t] != -1) --positions_[t];
  positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(s));
  aliased_.erase(aliased_.begin() + static_cast<std::ptrdiff_t>(s));
  data_.shed_col(s);
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(k));
}

void OoColumnIndexedMatrix::AppendColumns(const arma::mat& a) {
  if (a.n_cols == 0) return;
  const std::uint64_t first = data_.n_cols;
  if (data_.n_cols == 0 && data_.n_rows == 0)
    data_ = a;
  else
    data_ = arma::join_rows(data_, a);  // the library reports a row-count mismatch
  for (std::uint64_t s = first; s < data_.n_cols; ++s) {
    positions_.push_back(static_cast<std::int64_t>(columns_.size()));
    columns_.push_back(s);
    aliased_.push_back(false);
  }
}

void OoColumnIndexedMatrix::AppendColumns(const OoMatrix& m) {
  if (m.GetRowCount() == 0) return;
  AppendColumns(TransposeOf(m));
}

arma::mat OoColumnIndexedMatrix::ToArmaMatrix() const {
  arma::mat out(data_.n_rows, columns_.size());
  for (std::uint64_t k = 0; k < columns_.size(); ++k) out.col(k) = data_.col(columns_[k]);
  return out;
}

OoMatrix OoColumnIndexedMatrix::ToMatrix() const {
  OoMatrix out(data_.n_rows, columns_.size());
  for (std::uint64_t k = 0; k < columns_.size(); ++k)
    for (std::uint64_t i = 0; i < data_.n_rows; ++i) out.Set(i, k, data_(i, columns_[k]));
  return out;
}

double OoColumnIndexedMatrix::SubColumnNorm(std::uint64_t k) const {
  const std::uint64_t n = data_.n_rows;
  if (k >= n) return 0.0;
  const double* column = data_.colptr(columns_[k]);
  return arma::norm(arma::vec(const_cast<double*>(column) + k, n - k, false, true), 2);
}
