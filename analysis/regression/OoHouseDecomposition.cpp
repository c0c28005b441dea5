#include "analysis/regression/OoHouseDecomposition.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "numerics/DoublePair.h"
#include "numerics/OoCompensatedSum.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

// The last factorization from scratch kept in the process: its unfactored
// working matrix and model selection, and what the factorization made of
// them.
struct KeptFactorization {
  OoColumnIndexedMatrix input;
  // The model's selection; its data are input's leading source columns.
  std::vector<std::uint64_t> modelColumns;
  std::vector<std::int64_t> modelPositions;
  std::vector<bool> modelAliased;
  bool trackSS = false;
  OoColumnIndexedMatrix factored;
  std::vector<std::uint64_t> dropped;
  OoFloatArray qraux;
  std::vector<double> columnSequentialSS;
  std::vector<double> positionResidualSS;
  double lastRSS = 0.0;
};

namespace {

// The squares summed with compensation: a residual sum of squares over many
// runs keeps its last digits, and with them the differences the sequential
// and partial sums of squares are made of.
double SumOfSquaresOf(const double* p, std::uint64_t count) {
  OoCompensatedSum sum;
  for (std::uint64_t i = 0; i < count; ++i) sum.Add(p[i] * p[i]);
  return sum.Value();
}

// The dot product of count elements, summed as arma::dot sums it: through
// BLAS above 32 elements, else the even and the odd elements apart and the
// two sums added at the end, which is what one pair of sums does here.
double DotOf(const double* a, const double* b, std::uint64_t count) {
  if (count > 32) return arma::op_dot::direct_dot(count, a, b);
  DoublePair sums = {0.0, 0.0};
  std::uint64_t i = 0;
  for (; i + 2 <= count; i += 2) sums += LoadPair(a + i) * LoadPair(b + i);
  if (i < count) sums[0] += a[i] * b[i];
  return sums[0] + sums[1];
}

// 2.225074e-308 / 3e-12: where a sum of squares counts as zero.
constexpr double kZeroFloor = 7.416913333333334e-297;
// A plain sum of squares above this (and finite) is far above the floor
// whatever order the squares are summed in.
constexpr double kClearlyNonZero = 1e-280;

// The column's compensated sum of squares is 0 or below the floor. The
// squares summed plainly answer nearly every column: for non-negative terms
// both sums lie within a few rounding errors of the exact one.
bool IsZeroColumn(const double* p, std::uint64_t count, double tolerance) {
  const double quick = DotOf(p, p, count);
  if (std::isfinite(quick) && quick > kClearlyNonZero) return false;
  return IsNearlyEqual(SumOfSquaresOf(p, count), 0.0, tolerance, true, kZeroFloor);
}

// A factorization from scratch is kept for the next one of the same input
// from about a million multiply-adds (n p^2) on, where taking it over costs a
// small part of repeating it, and up to 1M elements of the working matrix
// (8 MB a copy, four copies kept at most), so that a study of many runs does
// not hold copies it will not use.
constexpr double kSmallestKeptWork = 1.0e6;
constexpr std::uint64_t kLargestKeptElements = std::uint64_t{1} << 20;

bool SameBits(const arma::mat& a, const arma::mat& b) {
  return a.n_rows == b.n_rows && a.n_cols == b.n_cols &&
         (a.n_elem == 0 || std::memcmp(a.memptr(), b.memptr(), a.n_elem * sizeof(double)) == 0);
}

bool SameSelection(const OoColumnIndexedMatrix& a, const OoColumnIndexedMatrix& b) {
  return a.Columns() == b.Columns() && a.Positions() == b.Positions() && a.Aliased() == b.Aliased();
}

// Worker threads analyse at the same time: the kept factorizations are
// replaced whole under the lock and read through shared copies. Two are kept:
// the effects list and the fit each factor their own matrix more than once,
// one after the other.
constexpr std::size_t kKeptFactorizations = 2;

std::mutex& KeptFactorizationLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::shared_ptr<const KeptFactorization>>& KeptFactorizations() {
  static std::vector<std::shared_ptr<const KeptFactorization>> kept;
  return kept;
}

std::vector<std::shared_ptr<const KeptFactorization>> LastKeptFactorizations() {
  const std::lock_guard<std::mutex> guard(KeptFactorizationLock());
  return KeptFactorizations();
}

// The kept factorization goes first (a taken-over one moves there), the one
// used longest ago goes when there are too many.
void KeepFactorization(std::shared_ptr<const KeptFactorization> kept) {
  const std::lock_guard<std::mutex> guard(KeptFactorizationLock());
  std::vector<std::shared_ptr<const KeptFactorization>>& all = KeptFactorizations();
  all.erase(std::remove(all.begin(), all.end(), kept), all.end());
  all.insert(all.begin(), std::move(kept));
  if (all.size() > kKeptFactorizations) all.resize(kKeptFactorizations);
}

bool IsInputOf(const KeptFactorization& kept, const OoColumnIndexedMatrix& work, const OoColumnIndexedMatrix& model,
               bool trackSS) {
  return kept.trackSS == trackSS && kept.modelColumns == model.Columns() && kept.modelPositions == model.Positions() &&
         kept.modelAliased == model.Aliased() && SameSelection(kept.input, work) &&
         SameBits(kept.input.Data(), work.Data());
}

// The kept factorization is of the same model columns, bit for bit, with
// other extra columns of the same count; only where no sums of squares are
// recorded (they follow the extra columns).
bool IsModelInputOf(const KeptFactorization& kept, const OoColumnIndexedMatrix& work,
                    const OoColumnIndexedMatrix& model, bool trackSS) {
  if (trackSS || kept.trackSS || kept.modelColumns != model.Columns() || kept.modelPositions != model.Positions() ||
      kept.modelAliased != model.Aliased() || !SameSelection(kept.input, work))
    return false;
  const arma::mat& a = kept.input.Data();
  const arma::mat& b = work.Data();
  const std::uint64_t modelElements = model.GetSourceColumnCount() * b.n_rows;
  return a.n_rows == b.n_rows && a.n_cols == b.n_cols && modelElements <= b.n_elem &&
         (modelElements == 0 || std::memcmp(a.memptr(), b.memptr(), modelElements * sizeof(double)) == 0);
}

bool WorthKeeping(const OoColumnIndexedMatrix& work, std::uint64_t modelColumns) {
  const auto n = static_cast<double>(work.GetRowCount());
  const auto p = static_cast<double>(modelColumns);
  return n * p * p >= kSmallestKeptWork && work.Data().n_elem <= kLargestKeptElements;
}

}  // namespace

OoHouseDecomposition::OoHouseDecomposition(const OoColumnIndexedMatrix& x) { Construct(x, false); }

OoHouseDecomposition::OoHouseDecomposition(const OoColumnIndexedMatrix& x, const IRealArray& y, bool trackSS) {
  const std::uint64_t n = y.Size();
  m_extra.set_size(n, 1);
  for (std::uint64_t i = 0; i < n; ++i) m_extra(i, 0) = y.ValueAt(i);
  Construct(x, trackSS);
}

void OoHouseDecomposition::Construct(const OoColumnIndexedMatrix& x, bool trackSS) {
  m_model.Assign(x);
  Reset();
  m_trackSS = trackSS;
  m_columnSequentialSS.assign(m_model.GetPositionCount(), 0.0);
  m_positionResidualSS.assign(m_model.GetPositionCount(), 0.0);
}

// ---------------------------------------------------------------- editing

void OoHouseDecomposition::AddExtraColumns(const arma::mat& m) {
  if (m.n_cols == 0) return;
  m_extra = m_extra.n_cols == 0 ? m : arma::mat(arma::join_rows(m_extra, m));
  const std::uint64_t first = m_work.GetPositionCount();
  m_work.AppendColumns(m);
  for (arma::uword c = 0; c < m.n_cols; ++c) m_qraux.push_back(kMissingValue);
  TransformAppended(first);
}

void OoHouseDecomposition::DropColumn(std::uint64_t position, bool aliased) {
  m_qraux.Erase(position, 1);
  if (position < m_columnSequentialSS.size())
    m_columnSequentialSS.erase(m_columnSequentialSS.begin() + static_cast<std::ptrdiff_t>(position));
  if (position < m_positionResidualSS.size())
    m_positionResidualSS.erase(m_positionResidualSS.begin() + static_cast<std::ptrdiff_t>(position));
  m_work.DropColumn(position, aliased);
  if (position < m_model.GetPositionCount()) m_model.DropColumn(position, aliased);
  if (m_factoredCount != -1)
    m_factoredCount = std::min<std::int64_t>(m_factoredCount, static_cast<std::int64_t>(position));
  m_rInverseCurrent = false;
}

void OoHouseDecomposition::AddColumnAsExtra(std::uint64_t sourceColumn) {
  const arma::mat column = m_model.SourceColumn(sourceColumn);
  m_extra = m_extra.n_cols == 0 ? column : arma::mat(arma::join_rows(m_extra, column));
  const std::uint64_t first = m_work.GetPositionCount();
  m_work.AppendColumns(column);
  m_qraux.push_back(kMissingValue);
  TransformAppended(first);
}

void OoHouseDecomposition::TransformAppended(std::uint64_t first) {
  // Columns appended after some transformations were made get those
  // transformations now. Left raw, they would be read as transformed whenever
  // the next edit leaves the factored count equal to the model column count
  // (dropping the last model column does), and their residual sums of squares
  // would be those of the raw column. A later edit below the factored count
  // restores and transforms them again like every other column.
  if (m_factoredCount <= 0) return;
  ReapplyReflections(static_cast<std::uint64_t>(m_factoredCount), first);
}

std::int64_t OoHouseDecomposition::InsertColumn(std::uint64_t sourceColumn) {
  // A column in the model already keeps its place; placeholders for it would
  // put the norm arrays out of step with the positions.
  if (sourceColumn >= m_model.GetSourceColumnCount()) return -1;
  if (m_work.GetPosition(sourceColumn) != -1) return m_work.GetPosition(sourceColumn);
  const std::int64_t position = m_work.SelectColumn(sourceColumn);
  if (position < 0) return position;
  m_model.SelectColumn(sourceColumn);
  const auto at = static_cast<std::ptrdiff_t>(position);
  m_qraux.insert(m_qraux.begin() + at, kMissingValue);
  if (static_cast<std::size_t>(position) <= m_columnSequentialSS.size())
    m_columnSequentialSS.insert(m_columnSequentialSS.begin() + at, kMissingValue);
  if (static_cast<std::size_t>(position) <= m_positionResidualSS.size())
    m_positionResidualSS.insert(m_positionResidualSS.begin() + at, kMissingValue);
  if (m_factoredCount != -1) m_factoredCount = std::min(m_factoredCount, position);
  m_rInverseCurrent = false;
  return position;
}

// ---------------------------------------------------------------- factorization

void OoHouseDecomposition::Reset() {
  m_work.AssignWithColumns(m_model, m_extra);
  m_qraux.assign(m_work.GetPositionCount(), 0.0);
  m_lastRSS = kMissingValue;
  m_factoredCount = -1;
  m_rInverseCurrent = false;
}

void OoHouseDecomposition::Factor(OoTaskProgress* progress) {
  if (m_factoredCount == static_cast<std::int64_t>(m_model.GetPositionCount())) return;
  m_rInverseCurrent = false;
  if (m_factoredCount != -1)
    FactorGrown(progress);
  else
    FactorFromScratch(progress);
}

void OoHouseDecomposition::FactorGrown(OoTaskProgress* progress) {
  RestoreColumnsFrom(static_cast<std::uint64_t>(m_factoredCount));
  const auto count = static_cast<std::uint64_t>(m_factoredCount);
  const bool reapplied = ReapplyReflections(count, count);
  std::vector<std::uint64_t> dropped;
  FactorFromCurrent(progress, &dropped);
  const std::vector<bool>& aliased = m_model.Aliased();
  if (m_inTrial || !reapplied || !dropped.empty() || m_trackSS ||
      std::find(aliased.begin(), aliased.end(), true) != aliased.end())
    return;
  // The unfactored input of a decomposition built on the grown model.
  OoColumnIndexedMatrix input;
  input.AssignWithColumns(m_model, m_extra);
  if (!WorthKeeping(input, m_model.GetPositionCount())) return;
  KeepFactorization(std::make_shared<KeptFactorization>(KeptFactorization{std::move(input),
                                                                          m_model.Columns(),
                                                                          m_model.Positions(),
                                                                          aliased,
                                                                          m_trackSS,
                                                                          m_work,
                                                                          {},
                                                                          m_qraux,
                                                                          m_columnSequentialSS,
                                                                          m_positionResidualSS,
                                                                          m_lastRSS}));
}

void OoHouseDecomposition::FactorFromScratch(OoTaskProgress* progress) {
  // Unfactored, the working matrix is the model's source columns followed by
  // the extra columns: its bits and selection with the model's selection are
  // the whole input.
  const std::vector<std::shared_ptr<const KeptFactorization>> lastKept = LastKeptFactorizations();
  for (const std::shared_ptr<const KeptFactorization>& last : lastKept) {
    if (!IsInputOf(*last, m_work, m_model, m_trackSS)) continue;
    TakeOver(last);
    return;
  }
  for (const std::shared_ptr<const KeptFactorization>& last : lastKept) {
    if (!IsModelInputOf(*last, m_work, m_model, m_trackSS) || !HasReflectionsToReapply(*last)) continue;
    TakeOverForOtherExtras(last);
    return;
  }
  m_factoredCount = 0;
  if (!WorthKeeping(m_work, m_model.GetPositionCount())) {
    FactorFromCurrent(progress, nullptr);
    return;
  }
  auto kept = std::make_shared<KeptFactorization>();
  kept->input = m_work;
  kept->modelColumns = m_model.Columns();
  kept->modelPositions = m_model.Positions();
  kept->modelAliased = m_model.Aliased();
  kept->trackSS = m_trackSS;
  FactorFromCurrent(progress, &kept->dropped);
  kept->factored = m_work;
  kept->qraux = m_qraux;
  kept->columnSequentialSS = m_columnSequentialSS;
  kept->positionResidualSS = m_positionResidualSS;
  kept->lastRSS = m_lastRSS;
  KeepFactorization(std::move(kept));
}

void OoHouseDecomposition::TakeOver(const std::shared_ptr<const KeptFactorization>& last) {
  KeepFactorization(last);
  for (const std::uint64_t position : last->dropped) m_model.DropColumn(position, true);
  m_work.Assign(last->factored);
  m_qraux = last->qraux;
  m_columnSequentialSS = last->columnSequentialSS;
  m_positionResidualSS = last->positionResidualSS;
  m_lastRSS = last->lastRSS;
  m_factoredCount = static_cast<std::int64_t>(m_model.GetPositionCount());
}

bool OoHouseDecomposition::HasReflectionsToReapply(const KeptFactorization& last) const {
  // The test ReapplyReflections makes of every factored column.
  const std::uint64_t n = last.factored.GetRowCount();
  const std::uint64_t p = last.factored.GetPositionCount() - m_extra.n_cols;
  for (std::uint64_t l = 0; l < p; ++l)
    if (IsZeroColumn(last.factored.ColumnData(l), n, kTolerance)) return false;
  return true;
}

void OoHouseDecomposition::TakeOverForOtherExtras(const std::shared_ptr<const KeptFactorization>& last) {
  // The model columns' reflections depend on the model columns alone, and
  // each extra column gets them one after the other in the same order
  // whenever it gets them: the kept factored model columns with this input's
  // own extra columns, given every reflection now, are what factoring this
  // input from scratch makes, to the bit.
  TakeOver(last);
  const std::uint64_t firstExtra = m_model.GetSourceColumnCount();
  for (arma::uword e = 0; e < m_extra.n_cols; ++e) m_work.SourceColumn(firstExtra + e) = m_extra.col(e);
  const std::uint64_t p = m_model.GetPositionCount();
  ReapplyReflections(p, p);
}

void OoHouseDecomposition::FactorFromCurrent(OoTaskProgress* progress, std::vector<std::uint64_t>* dropped) {
  const std::uint64_t n = m_work.GetRowCount();
  std::uint64_t i = static_cast<std::uint64_t>(m_factoredCount);
  // A model column gets the reflections of the columns before it only when
  // its turn comes (the extra columns get each one at once): every column
  // still sees the same reflections in the same order, so the numbers are
  // those of applying each reflection to all later columns at its step, but a
  // column that comes up once every row holds a pivot is dropped untouched.
  // reflected[k]: how many reflections the column at position k has had.
  std::vector<std::uint64_t> reflected(m_model.GetPositionCount(), i);
  while (i < m_model.GetPositionCount()) {
    if (progress != nullptr) progress->Refresh();
    if (i < n) CatchUpReflections(i, reflected[i]);
    double nrm = m_work.SubColumnNorm(i);
    if (std::fabs(nrm) < kTolerance) {
      if (dropped != nullptr) dropped->push_back(i);
      DropColumn(i, true);  // the next column moves into position i
      reflected.erase(reflected.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const double e = W(i, i);
    if (std::fabs(e) >= kTolerance && e < 0.0) nrm = -std::fabs(nrm);
    double* column = m_work.ColumnData(i);
    for (std::uint64_t r = i; r < n; ++r) column[r] /= nrm;
    column[i] += 1.0;
    const std::uint64_t count = m_work.GetPositionCount();
    for (std::uint64_t j = m_model.GetPositionCount(); j < count; ++j) ApplyReflection(i, j);
    m_qraux[i] = W(i, i);
    W(i, i) = -nrm;
    if (m_trackSS && m_extra.n_cols > 0) {
      const std::uint64_t response = m_model.GetPositionCount();
      const double r = i + 1 < n ? SumOfSquaresOf(m_work.ColumnData(response) + i + 1, n - i - 1) : 0.0;
      m_columnSequentialSS[i] = IsMissing(m_lastRSS) ? r : m_lastRSS - r;
      m_positionResidualSS[i] = r;
      m_lastRSS = r;
    }
    ++i;
  }
  m_factoredCount = static_cast<std::int64_t>(m_model.GetPositionCount());
}

void OoHouseDecomposition::ApplyReflection(std::uint64_t l, std::uint64_t j) {
  const std::uint64_t n = m_work.GetRowCount();
  const std::uint64_t length = n - l;
  const double* v = m_work.ColumnData(l) + l;
  double* x = m_work.ColumnData(j) + l;
  const double t = -DotOf(v, x, length) / W(l, l);
  AddScaled(x, v, t, length);
}

void OoHouseDecomposition::CatchUpReflections(std::uint64_t j, std::uint64_t first) {
  // Each reflection l < j is factored already: its vector's first element
  // waits in qraux[l] and the diagonal holds R's element.
  for (std::uint64_t l = first; l < j; ++l) {
    const double d = W(l, l);
    W(l, l) = m_qraux[l];
    ApplyReflection(l, j);
    W(l, l) = d;
  }
}

void OoHouseDecomposition::RestoreColumnsFrom(std::uint64_t a) {
  const std::uint64_t n = m_work.GetRowCount();
  const std::uint64_t p = m_model.GetPositionCount();
  const std::uint64_t count = m_work.GetPositionCount();
  for (std::uint64_t k = a; k < count; ++k) {
    const double* source = k < p ? m_model.ColumnData(k) : m_extra.colptr(k - p);
    std::copy(source, source + n, m_work.ColumnData(k));
    m_qraux[k] = 0.0;
  }
}

bool OoHouseDecomposition::ReapplyReflections(std::uint64_t count, std::uint64_t from) {
  const std::uint64_t n = m_work.GetRowCount();
  const std::uint64_t last = m_work.GetPositionCount();
  for (std::uint64_t l = 0; l < count; ++l) {
    if (IsZeroColumn(m_work.ColumnData(l), n, kTolerance)) return false;
    const double d = W(l, l);
    W(l, l) = m_qraux[l];
    for (std::uint64_t j = from; j < last; ++j) ApplyReflection(l, j);
    m_qraux[l] = W(l, l);
    W(l, l) = d;
  }
  return true;
}

// ---------------------------------------------------------------- results

void OoHouseDecomposition::UpdateRInverse() {
  Factor();
  const std::uint64_t p = m_model.GetPositionCount();
  if (m_rInverseCurrent && m_rInverse.n_cols == p) return;
  arma::mat r(p, p, arma::fill::zeros);
  for (std::uint64_t j = 0; j < p; ++j)
    for (std::uint64_t i = 0; i <= j; ++i) r(i, j) = W(i, j);
  arma::mat inverse;
  if (!arma::inv(inverse, arma::trimatu(r))) throw std::runtime_error("inv(): matrix appears to be singular");
  m_rInverse = std::move(inverse);
  m_rInverseCurrent = true;
}

arma::mat OoHouseDecomposition::GetRInverse() {
  UpdateRInverse();
  return m_rInverse;
}

std::vector<double> OoHouseDecomposition::GetCoefficients(bool expand) {
  if (m_extra.n_cols == 0) throw std::logic_error("GetCoefficients: the decomposition has no response");
  UpdateRInverse();
  const std::uint64_t p = m_model.GetPositionCount();
  const double* qty = m_work.ColumnData(p);  // the transformed response Q'y
  std::vector<double> b(p, 0.0);
  for (std::uint64_t i = 0; i < p; ++i)
    for (std::uint64_t j = i; j < p; ++j) b[i] += m_rInverse(i, j) * qty[j];
  return expand ? Expand(b) : b;
}

void OoHouseDecomposition::StartTracking() {
  if (m_trackSS) return;
  m_trackSS = true;
  if (m_factoredCount != -1) Reset();
}

std::vector<double> OoHouseDecomposition::GetColumnSequentialSS(bool expand) {
  StartTracking();
  Factor();
  return expand ? Expand(m_columnSequentialSS) : m_columnSequentialSS;
}

std::vector<double> OoHouseDecomposition::GetPositionResidualSS() {
  if (m_extra.n_cols == 0) throw std::logic_error("GetPositionResidualSS: the decomposition has no response");
  StartTracking();
  Factor();
  return m_positionResidualSS;
}

arma::mat OoHouseDecomposition::GetThinQ() {
  Factor();
  const std::uint64_t n = m_work.GetRowCount();
  const std::uint64_t p = std::min<std::uint64_t>(m_model.GetPositionCount(), n);
  arma::mat q(n, p, arma::fill::zeros);
  for (std::uint64_t k = 0; k < p; ++k) q(k, k) = 1.0;
  // The reflections from the last back: reflection l leaves the columns
  // before l alone (they are 0 from row l down).
  std::vector<double> v(n);
  for (std::uint64_t l = p; l-- > 0;) {
    const std::uint64_t length = n - l;
    const double* stored = m_work.ColumnData(l);
    v[0] = m_qraux[l];
    std::copy(stored + l + 1, stored + n, v.begin() + 1);
    for (std::uint64_t k = l; k < p; ++k) {
      double* x = q.colptr(k) + l;
      AddScaled(x, v.data(), -DotOf(v.data(), x, length) / v[0], length);
    }
  }
  return q;
}

std::vector<double> OoHouseDecomposition::GetTransformedResponse() {
  if (m_extra.n_cols == 0) throw std::logic_error("GetTransformedResponse: the decomposition has no response");
  Factor();
  const std::uint64_t p = m_model.GetPositionCount();
  const double* qty = m_work.ColumnData(p);
  return std::vector<double>(qty, qty + std::min<std::uint64_t>(p, m_work.GetRowCount()));
}

std::vector<OoSumSquares> OoHouseDecomposition::ComputeTermSS(OoTaskProgress* progress) {
  Factor(progress);
  const std::uint64_t n = m_work.GetRowCount();
  const std::uint64_t p = m_model.GetPositionCount();
  const std::uint64_t count = m_work.GetPositionCount();
  std::vector<OoSumSquares> out;
  out.reserve(count > p ? count - p : 0);
  for (std::uint64_t k = p; k < count; ++k) {
    const double ss = p < n ? SumOfSquaresOf(m_work.ColumnData(k) + p, n - p) : 0.0;
    out.emplace_back(ss, static_cast<std::int32_t>(n - p));
  }
  return out;
}

std::vector<double> OoHouseDecomposition::Expand(const std::vector<double>& values) const {
  std::vector<double> out(values);
  const std::vector<bool>& aliased = m_work.Aliased();
  for (std::uint64_t s = 0; s < aliased.size(); ++s) {
    if (!aliased[s]) continue;
    const std::uint64_t at = std::min<std::uint64_t>(s, out.size());
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), kMissingValue);
  }
  return out;
}

// ---------------------------------------------------------------- regression data

std::unique_ptr<OoHouseDecomposition> CreateHouseDecomposition(const std::shared_ptr<OoXRegressData>& data,
                                                               bool trackSS) {
  if (data->response.empty()) return std::make_unique<OoHouseDecomposition>(data->X);
  return std::make_unique<OoHouseDecomposition>(data->X, data->response, trackSS);
}

std::unique_ptr<OoHouseDecomposition> CreateHouseDecompositionFromMatrix(const OoMatrix& matrix,
                                                                         const IRealArray& response) {
  return std::make_unique<OoHouseDecomposition>(OoColumnIndexedMatrix(matrix), response, false);
}

namespace {

// Drops from the regression data's X every column the factorization took out
// as aliased and marks it aliased in its term. Walking backwards keeps the
// estimable indices of the columns still to be visited valid.
void MarkAliasedColumns(const std::vector<bool>& aliased, OoXRegressData& data) {
  const OoRegressionTermList terms = data.terms;
  for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
    OoRegressionTerm& term = **it;
    for (int k = term.GetColumnCount(true) - 1; k >= 0; --k) {
      const std::uint64_t s = term.GetFirstColumn(k);
      if (term.IsAliased(k) || s >= aliased.size() || !aliased[s]) continue;
      const std::int64_t e = term.GetEstimableColumn(k);
      if (e >= 0 && static_cast<std::uint64_t>(e) < data.X.GetPositionCount())
        data.DropXColumn(static_cast<std::uint64_t>(e));
      MarkColumnAliased(terms, term, k);
    }
  }
}

}  // namespace

void ApplyHouseAliasing(OoHouseDecomposition& decomposition, OoXRegressData& data) {
  decomposition.Factor();
  MarkAliasedColumns(decomposition.GetWork().Aliased(), data);
}

void ApplyHouseDecomposition(OoHouseDecomposition& decomposition, const std::shared_ptr<OoXRegressData>& data) {
  ApplyHouseAliasing(decomposition, *data);
  data->rInverse = decomposition.GetRInverse();
  if (decomposition.GetExtraColumnCount() == 0) return;
  const std::vector<double> b = decomposition.GetCoefficients(false);
  for (auto it = data->terms.rbegin(); it != data->terms.rend(); ++it) {
    OoRegressionTerm& term = **it;
    for (int k = term.GetColumnCount(true) - 1; k >= 0; --k) {
      const std::int64_t e = term.GetEstimableColumn(k);
      if (e >= 0 && static_cast<std::size_t>(e) < b.size()) term.SetCoefficient(k, b[static_cast<std::size_t>(e)]);
    }
  }
  data->residual = decomposition.ComputeTermSS()[0];
}

void ApplySequentialSS(OoHouseDecomposition& decomposition, std::vector<std::shared_ptr<OoRegressionTerm>> terms,
                       bool keepAnovaSS) {
  const std::vector<double> s = decomposition.GetColumnSequentialSS(false);
  for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
    OoRegressionTerm& term = **it;
    term.sequentialSS = 0.0;
    for (int k = term.GetColumnCount(true) - 1; k >= 0; --k) {
      const std::int64_t e = term.GetEstimableColumn(k);
      if (e >= 0 && static_cast<std::size_t>(e) < s.size()) term.sequentialSS += s[static_cast<std::size_t>(e)];
    }
    if (!keepAnovaSS) term.ss.ss = term.sequentialSS;
  }
}

double NormalEquationsResidualSS(const arma::vec& y, const arma::mat& X) {
  arma::mat projector;
  if (!arma::solve(projector, X.t() * X, X.t(), arma::solve_opts::no_approx))
    throw std::runtime_error("solve(): solution not found");
  const arma::vec residual = y - X * (projector * y);
  return arma::dot(residual, residual);
}
