/*
 * Factors a model matrix by Householder reflections and derives from it the inverse of R,
 * coefficients, and sequential and residual sums of squares. model_ and extra_ keep raw columns,
 * while work_ holds the model columns followed by the extras in transformed form. factoredCount_
 * tells how many leading columns of work_ are valid: -1 after Reset, lowered by an edit to the
 * edited position. Factor then restores the raw columns from there, replays the kept reflections
 * and continues. The result methods call Factor themselves, so edits may come between them.
 */
#include "analysis/OoHouseDecomposition.h"

#include "foundation/MissingValues.h"
#include "foundation/OoTaskProgress.h"
#include "foundation/StringUtils.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Euclidean norm of count elements (the library's two-norm, robust against
// overflow and underflow); 0 for none.
double NormOf(const double* p, std::uint64_t count) {
  if (count == 0) return 0.0;
  return arma::norm(arma::vec(const_cast<double*>(p), count, false, true), 2);
}

double SumOfSquaresOf(const double* p, std::uint64_t count) {
  if (count == 0) return 0.0;
  const arma::vec v(const_cast<double*>(p), count, false, true);
  return arma::dot(v, v);
}

// 2.225074e-308 / 3e-12: where a sum of squares counts as zero.
constexpr double kZeroFloor = 7.416913333333334e-297;

}  // namespace

OoHouseDecomposition::OoHouseDecomposition(const OoColumnIndexedMatrix& x) { Construct(x, false); }

// extra_ is filled before Construct because Reset, called from there, appends it to work_.
OoHouseDecomposition::OoHouseDecomposition(const OoColumnIndexedMatrix& x, const IRealArray& y, bool trackSS) {
  const std::uint64_t n = y.Size();
  extra_.set_size(n, 1);
  for (std::uint64_t i = 0; i < n; ++i) extra_(i, 0) = y.ValueAt(i);
  Construct(x, trackSS);
}

void OoHouseDecomposition::Construct(const OoColumnIndexedMatrix& x, bool trackSS) {
  model_.Assign(x);
  Reset();
  trackSS_ = trackSS;
  columnSequentialSS_.assign(model_.GetPositionCount(), 0.0);
}

// ---------------------------------------------------------------- editing

void OoHouseDecomposition::AddExtraColumns(const arma::mat& m) {
  if (m.n_cols == 0) return;
  // join_rows yields an unevaluated expression; converting it to arma::mat gives both branches one
  // type.
  extra_ = extra_.n_cols == 0 ? m : arma::mat(arma::join_rows(extra_, m));
  const std::uint64_t first = work_.GetPositionCount();
  work_.AppendColumns(m);
  for (arma::uword c = 0; c < m.n_cols; ++c) {
    qraux_.push_back(kMissingValue);
    initialNorms_.push_back(kMissingValue);
  }
  TransformAppended(first);
}

void OoHouseDecomposition::DropColumn(std::uint64_t position, bool aliased) {
  qraux_.Erase(position, 1);
  initialNorms_.Erase(position, 1);
  if (position < columnSequentialSS_.size())
    columnSequentialSS_.erase(columnSequentialSS_.begin() + static_cast<std::ptrdiff_t>(position));
  work_.DropColumn(position, aliased);
  if (position < model_.GetPositionCount()) model_.DropColumn(position, aliased);
  // Columns before the dropped position keep their reflections, but later ones were transformed by
  // the dropped column's reflection, so the count falls back: dropping position 2 of 5 factored
  // columns leaves 2 valid.
  if (factoredCount_ != -1)
    factoredCount_ = std::min<std::int64_t>(factoredCount_, static_cast<std::int64_t>(position));
  rInverseCurrent_ = false;
}

void OoHouseDecomposition::AddColumnAsExtra(std::uint64_t sourceColumn) {
  const arma::mat column = model_.SourceColumn(sourceColumn);
  extra_ = extra_.n_cols == 0 ? column : arma::mat(arma::join_rows(extra_, column));
  const std::uint64_t first = work_.GetPositionCount();
  work_.AppendColumns(column);
  qraux_.push_back(kMissingValue);
  initialNorms_.push_back(kMissingValue);
  TransformAppended(first);
}

void OoHouseDecomposition::TransformAppended(std::uint64_t first) {
  // Columns appended after some transformations were made get those
  // transformations now. Left raw, they would be read as transformed whenever
  // the next edit leaves the factored count equal to the model column count
  // (dropping the last model column does), and their residual sums of squares
  // would be those of the raw column. A later edit below the factored count
  // restores and transforms them again like every other column.
  if (factoredCount_ <= 0) return;
  const std::uint64_t n = work_.GetRowCount();
  const std::uint64_t count = work_.GetPositionCount();
  for (std::uint64_t k = first; k < count; ++k) {
    const double norm = NormOf(work_.ColumnData(k), n);
    qraux_[k] = norm;
    initialNorms_[k] = norm;
  }
  ReapplyReflections(static_cast<std::uint64_t>(factoredCount_), first);
}

// Returns the position the column takes, or a negative value before model_ and the per-column
// arrays are touched. Those arrays must shift at the same position, or qraux_ would pair values
// with the wrong columns.
std::int64_t OoHouseDecomposition::InsertColumn(std::uint64_t sourceColumn) {
  const std::int64_t position = work_.SelectColumn(sourceColumn);
  if (position < 0) return position;
  model_.SelectColumn(sourceColumn);
  const auto at = static_cast<std::ptrdiff_t>(position);
  qraux_.insert(qraux_.begin() + at, kMissingValue);
  initialNorms_.insert(initialNorms_.begin() + at, kMissingValue);
  if (static_cast<std::size_t>(position) <= columnSequentialSS_.size())
    columnSequentialSS_.insert(columnSequentialSS_.begin() + at, kMissingValue);
  if (factoredCount_ != -1) factoredCount_ = std::min(factoredCount_, position);
  rInverseCurrent_ = false;
  return position;
}

// ---------------------------------------------------------------- factorization

void OoHouseDecomposition::Reset() {
  work_.Assign(model_);
  work_.AppendColumns(extra_);
  const std::uint64_t count = work_.GetPositionCount();
  const std::uint64_t n = work_.GetRowCount();
  qraux_.assign(count, 0.0);
  initialNorms_.assign(count, 0.0);
  for (std::uint64_t k = 0; k < count; ++k) {
    const double norm = NormOf(work_.ColumnData(k), n);
    qraux_[k] = norm;
    initialNorms_[k] = norm;
  }
  lastRSS_ = kMissingValue;
  factoredCount_ = -1;
  rInverseCurrent_ = false;
}

// Near-dependent columns are removed on the way, so the model may be narrower afterwards; callers
// read the column count after this call.
void OoHouseDecomposition::Factor(OoTaskProgress* progress) {
  if (factoredCount_ == static_cast<std::int64_t>(model_.GetPositionCount())) return;
  rInverseCurrent_ = false;
  if (factoredCount_ != -1) {
    RestoreColumnsFrom(static_cast<std::uint64_t>(factoredCount_));
    const auto count = static_cast<std::uint64_t>(factoredCount_);
    ReapplyReflections(count, count);
  } else {
    factoredCount_ = 0;
  }
  const std::uint64_t n = work_.GetRowCount();
  std::uint64_t i = static_cast<std::uint64_t>(factoredCount_);
  while (i < model_.GetPositionCount()) {
    if (progress != nullptr) progress->Refresh();
    double nrm = work_.SubColumnNorm(i);
    // After the earlier reflections next to nothing is left of column i, so it is a combination of
    // the columns before it. The columns behind it already have those reflections, hence the loop
    // goes on without a restore.
    if (std::fabs(nrm) < kTolerance) {
      DropColumn(i, true);  // the next column moves into position i
      continue;
    }
    const double e = W(i, i);
    // The norm takes the sign of the diagonal entry, so that adding 1 to the scaled entry cannot
    // cancel it. For a column (3, 4) the norm is 5, the vector becomes (1.6, 0.8) and the diagonal
    // of R is -5.
    if (std::fabs(e) >= kTolerance && e < 0.0) nrm = -std::fabs(nrm);
    double* column = work_.ColumnData(i);
    for (std::uint64_t r = i; r < n; ++r) column[r] /= nrm;
    column[i] += 1.0;
    const std::uint64_t count = work_.GetPositionCount();
    for (std::uint64_t j = i + 1; j < count; ++j) ApplyReflection(i, j);
    // The diagonal slot is needed twice: the head of the reflection vector moves to qraux_ and R's
    // diagonal takes its place. This must follow the loop above, as ApplyReflection divides by the
    // head in W(i, i).
    qraux_[i] = W(i, i);
    W(i, i) = -nrm;
    if (trackSS_ && extra_.n_cols > 0) {
      const std::uint64_t response = model_.GetPositionCount();
      const double r = i + 1 < n ? SumOfSquaresOf(work_.ColumnData(response) + i + 1, n - i - 1) : 0.0;
      // The first column has no earlier residual and stores the residual itself. Residuals 10, 7
      // and 6.5 give the entries 10, 3 and 0.5.
      columnSequentialSS_[i] = IsMissing(lastRSS_) ? r : lastRSS_ - r;
      lastRSS_ = r;
    }
    ++i;
  }
  factoredCount_ = static_cast<std::int64_t>(model_.GetPositionCount());
}

// The vector v satisfies v'v = 2 v[0], so dividing by its head gives the full reflection: v =
// (1.6, 0.8) on (1, 2) has t = -3.2 / 1.6 = -2 and yields (-2.2, 0.4), with the length unchanged.
// W(l, l) must hold that head here, not the diagonal of R.
void OoHouseDecomposition::ApplyReflection(std::uint64_t l, std::uint64_t j) {
  const std::uint64_t n = work_.GetRowCount();
  const std::uint64_t length = n - l;
  const arma::vec v(work_.ColumnData(l) + l, length, false, true);
  arma::vec x(work_.ColumnData(j) + l, length, false, true);
  const double t = -arma::dot(v, x) / W(l, l);
  x += t * v;
  // Updates the norm of what remains below row l without a new pass: norm 5 with 3 moved into row
  // l gives tt = 0.64 and a new norm of 4. When too little is left compared with the norm last
  // computed directly, cancellation would spoil this, so it is computed afresh.
  if (std::fabs(qraux_[j]) >= kTolerance) {
    const double ratio = W(l, j) / qraux_[j];
    double tt = 1.0 - ratio * ratio;
    if (tt < 0.0) tt = 0.0;
    const double u = qraux_[j] / initialNorms_[j];
    if (std::fabs((tt * 0.05 * u * u + 1.0) - 1.0) >= kTolerance) {
      qraux_[j] *= std::sqrt(tt);
    } else if (length <= 1) {
      qraux_[j] = 0.0;
      initialNorms_[j] = 0.0;
    } else {
      const double norm = NormOf(work_.ColumnData(j) + l + 1, length - 1);
      qraux_[j] = norm;
      initialNorms_[j] = norm;
    }
  }
}

void OoHouseDecomposition::RestoreColumnsFrom(std::uint64_t a) {
  const std::uint64_t n = work_.GetRowCount();
  const std::uint64_t p = model_.GetPositionCount();
  const std::uint64_t count = work_.GetPositionCount();
  for (std::uint64_t k = a; k < count; ++k) {
    const double* source = k < p ? model_.ColumnData(k) : extra_.colptr(k - p);
    std::copy(source, source + n, work_.ColumnData(k));
    const double norm = NormOf(source, n);
    qraux_[k] = norm;
    initialNorms_[k] = norm;
  }
}

void OoHouseDecomposition::ReapplyReflections(std::uint64_t count, std::uint64_t from) {
  const std::uint64_t n = work_.GetRowCount();
  const std::uint64_t last = work_.GetPositionCount();
  for (std::uint64_t l = 0; l < count; ++l) {
    const double ss = SumOfSquaresOf(work_.ColumnData(l), n);
    if (IsNearlyEqual(ss, 0.0, kTolerance, true, kZeroFloor)) break;
    const double d = W(l, l);
    // Puts the head of the stored vector back on the diagonal for the replay; R's entry waits in
    // d.
    W(l, l) = qraux_[l];
    for (std::uint64_t j = from; j < last; ++j) ApplyReflection(l, j);
    qraux_[l] = W(l, l);
    W(l, l) = d;
  }
}

// ---------------------------------------------------------------- results

void OoHouseDecomposition::UpdateRInverse() {
  Factor();
  const std::uint64_t p = model_.GetPositionCount();
  if (rInverseCurrent_ && rInverse_.n_cols == p) return;
  // Below the diagonal work_ keeps the reflection vectors, so R is copied from the upper triangle
  // alone.
  arma::mat r(p, p, arma::fill::zeros);
  for (std::uint64_t j = 0; j < p; ++j)
    for (std::uint64_t i = 0; i <= j; ++i) r(i, j) = W(i, j);
  arma::mat inverse;
  if (!arma::inv(inverse, arma::trimatu(r))) throw std::runtime_error("inv(): matrix appears to be singular");
  rInverse_ = std::move(inverse);
  rInverseCurrent_ = true;
}

arma::mat OoHouseDecomposition::GetRInverse() {
  UpdateRInverse();
  return rInverse_;
}

std::vector<double> OoHouseDecomposition::GetCoefficients(bool expand) {
  if (extra_.n_cols == 0) throw std::logic_error("GetCoefficients: the decomposition has no response");
  UpdateRInverse();
  const std::uint64_t p = model_.GetPositionCount();
  const double* qty = work_.ColumnData(p);  // the transformed response Q'y
  // Solves R b = Q'y through the inverse; row i starts at j = i since the inverse is upper
  // triangular as well.
  std::vector<double> b(p, 0.0);
  for (std::uint64_t i = 0; i < p; ++i)
    for (std::uint64_t j = i; j < p; ++j) b[i] += rInverse_(i, j) * qty[j];
  return expand ? Expand(b) : b;
}

std::vector<double> OoHouseDecomposition::GetColumnSequentialSS(bool expand) {
  if (!trackSS_) {
    trackSS_ = true;
    // Columns factored without tracking left no residuals behind, so the factorization starts
    // over.
    if (factoredCount_ != -1) Reset();
  }
  Factor();
  return expand ? Expand(columnSequentialSS_) : columnSequentialSS_;
}

// Gives one entry per extra column: after p reflections, rows p and below hold the part the model
// does not explain, with n - p degrees of freedom.
std::vector<OoSumSquares> OoHouseDecomposition::ComputeTermSS(OoTaskProgress* progress) {
  Factor(progress);
  const std::uint64_t n = work_.GetRowCount();
  const std::uint64_t p = model_.GetPositionCount();
  const std::uint64_t count = work_.GetPositionCount();
  std::vector<OoSumSquares> out;
  out.reserve(count > p ? count - p : 0);
  for (std::uint64_t k = p; k < count; ++k) {
    const double ss = p < n ? SumOfSquaresOf(work_.ColumnData(k) + p, n - p) : 0.0;
    out.emplace_back(ss, static_cast<std::int32_t>(n - p));
  }
  return out;
}

// Puts the missing value back at the aliased source columns. Going upwards lets an earlier
// insertion shift the later ones into place: (2, 5) with the middle of three columns aliased
// becomes (2, missing, 5).
std::vector<double> OoHouseDecomposition::Expand(const std::vector<double>& values) const {
  std::vector<double> out(values);
  const std::vector<bool>& aliased = work_.Aliased();
  for (std::uint64_t s = 0; s < aliased.size(); ++s) {
    if (!aliased[s]) continue;
    const std::uint64_t at = std::min<std::uint64_t>(s, out.size());
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), kMissingValue);
  }
  return out;
}

std::unique_ptr<OoHouseDecomposition> CreateHouseDecompositionFromMatrix(const OoMatrix& matrix,
                                                                         const IRealArray& response) {
  return std::make_unique<OoHouseDecomposition>(OoColumnIndexedMatrix(matrix), response, false);
}
