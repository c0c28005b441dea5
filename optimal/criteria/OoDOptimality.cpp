#include "optimal/criteria/OoDOptimality.h"

#include "foundation/runtime/OoAssert.h"
#include "numerics/CholeskyFactor.h"
#include "numerics/NarrowProduct.h"
#include "optimal/criteria/OoCandidatePassCancel.h"
#include "optimal/search/OoCandidateWorkMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// Two doubles in one register: the two lanes of a pair of candidates.
typedef double Pair __attribute__((vector_size(16)));
// The most changed columns whose pairs sit on the stack.
constexpr std::size_t kMostPairColumns = 64;

// out[j] -= a[j] alpha + b[j] beta for j < n (the arrays do not overlap).
void SubtractTwoScaled(double* __restrict out, const double* __restrict a, double alpha, const double* __restrict b,
                       double beta, arma::uword n) {
  for (arma::uword j = 0; j < n; ++j) out[j] -= a[j] * alpha + b[j] * beta;
}

// The largest e_j^2 - d_i d_j + (d_j - d_i + 1) over j < n, invalid d_j
// included (their values are far below any threshold); -inf for none.
double LargestExchangeValue(const double* __restrict e, const double* __restrict d, double di, std::size_t n) {
  constexpr std::size_t kLanes = 4;
  double top[kLanes] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  std::size_t j = 0;
  for (; j + kLanes <= n; j += kLanes)
    for (std::size_t l = 0; l < kLanes; ++l) {
      const double dj = d[j + l];
      const double ej = e[j + l];
      const double v = ej * ej - di * dj + (dj - di + 1.0);
      top[l] = v > top[l] ? v : top[l];
    }
  for (; j < n; ++j) {
    const double v = e[j] * e[j] - di * d[j] + (d[j] - di + 1.0);
    top[0] = v > top[0] ? v : top[0];
  }
  return std::max(std::max(top[0], top[1]), std::max(top[2], top[3]));
}

}  // namespace

double OoDOptimality::Evaluate(const OoWorkMatrix& wm, bool refresh) {
  if (!refresh && RefreshFailedBefore(wm)) return kInvalidCriterionValue;
  try {
    const bool refreshed = Refresh(wm, refresh);
    if (!refreshed && m_valueVersion == wm.GetVersion()) return m_value;
    if (m_aliased) {
      const arma::mat X = wm.GetModelMatrix().t();
      m_value = X.n_rows == 0 ? 0.0 : LogDetFromFactor(UpperQRFactor(X * X.t()));
    } else {
      m_value = FactorLogDet();
    }
    m_valueVersion = wm.GetVersion();
    return m_value;
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
}

double OoDOptimality::TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya,
                                          const arma::vec& yb) {
  try {
    Refresh(wm, false);
    // det(S + G) = det(S) det(I + S G) with det(S) = 1.
    return ExpandedDeterminant4(TwoRowExchangeMatrix(wm, a, b, ya, yb));
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
}

double OoDOptimality::CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) {
  if (RefreshFailedBefore(wm)) return kInvalidCriterionValue;
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
  return ReplacementRatio(wm, row, wm.ModelRowWithChange(row, factor, value));
}

double OoDOptimality::ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                                    int /*wholePlot*/) {
  const double e = CrossVariance(wm, wm.GetModelRow(row), cands.GetModelRow(candidate));
  const double dj = AdditionValue(wm, cands, candidate, -1);
  const double di = RemovalValue(wm, row);
  if (IsInvalid(e) || IsInvalid(dj) || IsInvalid(di)) return kInvalidCriterionValue;
  return e * e - di * dj + (dj - di + 1.0);
}

double OoDOptimality::RemovalValue(const OoWorkMatrix& wm, int row) { return Variance(wm, wm.GetModelRow(row)); }

double OoDOptimality::AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                    std::int64_t /*wholePlot*/) {
  const double v = Variance(wm, cands.GetModelRow(candidate));
  if (std::fabs(v) < kSingularityGuard) return kInvalidCriterionValue;
  return v;
}

bool OoDOptimality::DispersionIsCurrent(const OoWorkMatrix& wm) {
  if (RefreshFailedBefore(wm)) return false;
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    return false;
  }
  return m_aliased || m_dispersion.n_cols == wm.GetModelRowLength();
}

bool OoDOptimality::DispersionFor(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                  std::vector<double>& values) {
  const auto count = static_cast<std::size_t>(cands.GetCandidateCount());
  if (!DispersionIsCurrent(wm)) {
    values.assign(count, kInvalidCriterionValue);
    return false;
  }
  // On success the callers overwrite every entry: values keeps its size, so
  // that a scan of many candidates does not clear them first.
  if (count == 0 || cands.GetModelRowLength() == m_dispersion.n_cols) return true;
  values.clear();
  return false;
}

void OoDOptimality::RemovalValues(const OoWorkMatrix& wm, int firstRow, std::vector<double>& values) {
  const auto count = static_cast<std::size_t>(wm.GetRowCount());
  const auto first = static_cast<std::size_t>(std::max(firstRow, 0));
  bool current = true;
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    current = false;
  }
  if (current && !m_aliased && m_dispersion.n_cols != wm.GetModelRowLength()) current = false;
  values.assign(count, kInvalidCriterionValue);
  if (!current || first >= count) return;
  const arma::mat& X = wm.GetModelMatrix();
  if (X.n_rows != m_dispersion.n_cols || X.n_cols != count) {
    OoOptimalityCriterion::RemovalValues(wm, firstRow, values);
    return;
  }
  // The pass's variances when they describe this design (they follow its
  // changes), else from M times the rows.
  if (PassDescribesDesign(wm)) {
    const PassCross& pass = m_pass;
    std::copy(pass.d.begin() + static_cast<std::ptrdiff_t>(first), pass.d.end(),
              values.begin() + static_cast<std::ptrdiff_t>(first));
    return;
  }
  const arma::mat rows = X.cols(first, count - 1);
  const arma::rowvec d = arma::sum(rows % (m_dispersion * rows), 0);
  std::copy(d.begin(), d.end(), values.begin() + static_cast<std::ptrdiff_t>(first));
}

void OoDOptimality::AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                   std::vector<double>& values) {
  if (!DispersionFor(wm, cands, values)) {
    if (values.empty()) OoOptimalityCriterion::AdditionValues(wm, cands, values);
    return;
  }
  values.resize(static_cast<std::size_t>(cands.GetCandidateCount()));
  if (values.empty()) return;
  MakeVariancesCurrent(wm, cands);
  const arma::rowvec& d = m_variances.d;
  for (std::size_t j = 0; j < values.size(); ++j)
    values[j] = std::fabs(d[j]) < kSingularityGuard ? kInvalidCriterionValue : d[j];
}

void OoDOptimality::MakeVariancesCurrent(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands) {
  CandidateVariances& kept = m_variances;
  const arma::mat& C = cands.GetModelMatrix();
  const bool current = kept.cands != nullptr && kept.stamp == cands.GetContentStamp() && kept.wm == &wm &&
                       kept.version == wm.GetVersion() &&
                       kept.d.n_elem == static_cast<arma::uword>(cands.GetCandidateCount()) &&
                       kept.C.n_rows == C.n_rows && kept.C.n_cols == C.n_cols;
  if (!current && C.n_cols > kFormBlockThreshold && C.n_elem > kMaxKeptEntries) {
    // Too large to copy: the variances that follow every change of the
    // design without a copy of the candidates (OoCandidateForms).
    kept.Clear();
    m_candidateForms.MakeCurrent(wm, cands, m_dispersion, {},
                                 [this](const arma::mat& all, arma::rowvec& d, arma::rowvec&) {
                                   // QuadraticForms a block at a time, looking at the cancel between blocks.
                                   d.set_size(all.n_cols);
                                   arma::mat G;
                                   ForEachColumnBlock(all, [&](arma::uword first, const arma::mat& block) {
                                     OoCandidatePassCancel::Check(first, all.n_cols);
                                     MultiplyNarrow(m_dispersion, block, G);
                                     d.subvec(first, first + block.n_cols - 1) = arma::sum(block % G, 0);
                                   });
                                 });
    kept.d = m_candidateForms.GetVariances();
    return;
  }
  if (!current) {
    kept.Clear();
    kept.d = QuadraticForms(m_dispersion, C);
    if (C.n_elem <= kMaxKeptEntries) {
      kept.C = C;
      kept.wm = &wm;
      kept.cands = &cands;
      kept.stamp = cands.GetContentStamp();
      kept.version = wm.GetVersion();
      kept.followed = 0;
    }
  }
}

void OoDOptimality::ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                   std::vector<double>& additions, std::vector<double>& values) {
  if (!DispersionFor(wm, cands, values)) {
    if (values.empty()) OoOptimalityCriterion::ExchangeValues(wm, cands, row, additions, values);
    return;
  }
  if (additions.empty() && ExchangeValuesFromDifferences(wm, cands, row, additions, values)) return;
  if (additions.empty()) AdditionValues(wm, cands, additions);
  if (additions.size() != static_cast<std::size_t>(cands.GetCandidateCount())) {
    OoOptimalityCriterion::ExchangeValues(wm, cands, row, additions, values);
    return;
  }
  values.resize(additions.size());
  if (values.empty()) return;
  double di = 0.0;
  arma::vec own;
  const double* e = nullptr;
  if (const PassCross* pass = CrossForRow(wm, cands, row)) {
    di = pass->d[static_cast<arma::uword>(row)];
    e = pass->e.colptr(static_cast<arma::uword>(row));
  } else {
    const arma::vec x = wm.GetModelRow(row);
    const arma::vec u = m_dispersion * x;
    di = arma::dot(x, u);
    own = cands.GetModelMatrix().t() * u;
    e = own.memptr();
  }
  for (std::size_t j = 0; j < values.size(); ++j) {
    const double dj = additions[j];
    values[j] = IsInvalid(dj) ? kInvalidCriterionValue : e[j] * e[j] - di * dj + (dj - di + 1.0);
  }
}

int OoDOptimality::BestExchange(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, const int* blocks,
                                int block, double threshold, std::vector<double>& additions,
                                std::vector<double>& values, double& value) {
  value = threshold;
  if (!DispersionFor(wm, cands, values)) {
    if (values.empty())
      return OoOptimalityCriterion::BestExchange(wm, cands, row, blocks, block, threshold, additions, values, value);
    return -1;
  }
  if (additions.empty()) AdditionValues(wm, cands, additions);
  const arma::mat& X = wm.GetModelMatrix();
  const arma::mat& C = cands.GetModelMatrix();
  const arma::uword p = m_dispersion.n_cols;
  const auto count = static_cast<std::size_t>(cands.GetCandidateCount());
  if (additions.size() != count || X.n_rows != p || C.n_rows != p || C.n_cols != count || m_dispersion.n_rows != p ||
      row < 0 || static_cast<arma::uword>(row) >= X.n_cols)
    return OoOptimalityCriterion::BestExchange(wm, cands, row, blocks, block, threshold, additions, values, value);
  double di = 0.0;
  const double* e = nullptr;
  if (const PassCross* pass = CrossForRow(wm, cands, row)) {
    di = pass->d[static_cast<arma::uword>(row)];
    e = pass->e.colptr(static_cast<arma::uword>(row));
  } else {
    const arma::vec x(const_cast<double*>(X.colptr(static_cast<arma::uword>(row))), p, false, true);
    m_rowProduct = m_dispersion * x;
    di = arma::dot(x, m_rowProduct);
    m_rowCross = C.t() * m_rowProduct;
    e = m_rowCross.memptr();
  }
  const double* const d = additions.data();
  // Most rows of a pass have no candidate that beats the threshold: one
  // branch-free sweep for the largest value tells them, before the scan
  // that keeps the first best of the row's block.
  if (LargestExchangeValue(e, d, di, count) <= threshold + kCriterionTolerance) return -1;
  int chosen = -1;
  double best = threshold;
  for (std::size_t j = 0; j < count; ++j) {
    const double dj = d[j];
    const double v = e[j] * e[j] - di * dj + (dj - di + 1.0);
    if (v > best + kCriterionTolerance && !IsInvalid(dj) && (blocks == nullptr || blocks[j] == block)) {
      chosen = static_cast<int>(j);
      best = v;
    }
  }
  value = best;
  return chosen;
}

const OoDOptimality::PassCross* OoDOptimality::CrossForRow(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                                           int row) {
  PassCross& pass = m_pass;
  if (pass.wm == &wm && pass.version == wm.GetVersion() && pass.cands == &cands &&
      pass.stamp == cands.GetContentStamp() && static_cast<arma::uword>(row) < pass.columns &&
      pass.columns == static_cast<arma::uword>(wm.GetRowCount())) {
    if (pass.pending > 0) ApplyPendingMoves(wm.GetModelMatrix());
    return &pass;
  }
  pass.Clear();
  // Only a pass that starts at the first free row reads the later rows.
  const int free = wm.GetRowCount() - wm.GetFixedRowCount();
  if (row != wm.GetFixedRowCount() || free < 2 || m_aliased) return nullptr;
  const arma::mat& X = wm.GetModelMatrix();
  const arma::mat& C = cands.GetModelMatrix();
  if (X.n_rows != m_dispersion.n_cols || C.n_rows != m_dispersion.n_cols) return nullptr;
  // Over a large candidate set each row's products are made as it is met,
  // so that a pass holds no matrix of candidates by rows.
  if (C.n_cols > kFormBlockThreshold) return nullptr;
  const arma::mat U = m_dispersion * X;
  pass.e = C.t() * U;
  const arma::rowvec d = arma::sum(X % U, 0);
  pass.d.assign(d.begin(), d.end());
  pass.columns = X.n_cols;
  pass.wm = &wm;
  pass.cands = &cands;
  pass.stamp = cands.GetContentStamp();
  pass.version = wm.GetVersion();
  return &pass;
}

namespace {

// The columns in which some candidate differs from the row x, in column
// order, for candidates that the store made near a base point: outside the
// terms it rewrote every candidate holds the base's row, so there one
// candidate's column stands for all of them. False (nothing found) when the
// store does not say which terms it wrote, or when the base's row differs
// from x outside them; the caller then compares every column.
// A base row found equal to x in every entry (nearStore and nearStamp, kept
// with the row) stands for that check at every later call over the same base.
bool ChangedColumnsOfNearCandidates(const OoWorkRows& store, const double* x, arma::uword p,
                                    std::vector<arma::uword>& changed, const void*& nearStore, OoVersion& nearStamp) {
  const std::vector<std::size_t>* terms = store.GetNearChangedTerms();
  const arma::mat& C = store.GetModelMatrix();
  const arma::uword n = C.n_cols;
  if (terms == nullptr || n == 0 || C.n_rows != p) return false;
  const arma::uword b = store.GetBlockEntryCount();
  const double* const c = C.memptr();
  for (const std::size_t t : *terms)
    if (b + t >= p) return false;
  if (nearStore != &store || nearStamp != store.GetNearRowStamp()) {
    // The first candidate's column differs from x only in the rewritten
    // terms: as many differences in all columns as in those.
    std::size_t differences = 0;
    for (arma::uword k = 0; k < p; ++k) differences += c[k] != x[k] ? 1U : 0U;
    for (const std::size_t t : *terms) differences -= c[b + t] != x[b + t] ? 1U : 0U;
    if (differences != 0) return false;
    const arma::vec& base = store.GetNearRow();
    bool same = base.n_elem == p;
    for (arma::uword k = 0; same && k < p; ++k) same = base[k] == x[k];
    if (same) {
      nearStore = &store;
      nearStamp = store.GetNearRowStamp();
    }
  }
  for (const std::size_t t : *terms) {
    const arma::uword k = b + t;
    for (arma::uword j = 0; j < n; ++j)
      if (c[j * p + k] != x[k]) {
        changed.push_back(k);
        break;
      }
  }
  return true;
}

}  // namespace

bool OoDOptimality::RowDispersionFor(const OoWorkMatrix& wm, int row) {
  const arma::uword p = m_dispersion.n_cols;
  if (m_dispersion.n_rows != p || row < 0 || row >= wm.GetRowCount()) return false;
  RowDispersion& kept = m_row;
  if (kept.wm != &wm || kept.version != wm.GetVersion() || kept.row != row || kept.u.n_elem != p) {
    kept.Clear();
    // The row read where it stands in the model matrix (no copy).
    const arma::mat& X = wm.GetModelMatrix();
    if (X.n_rows != p) return false;
    const arma::vec x(const_cast<double*>(X.colptr(static_cast<arma::uword>(row))), p, false, true);
    kept.u = m_dispersion * x;
    kept.d = arma::dot(x, kept.u);
    kept.wm = &wm;
    kept.version = wm.GetVersion();
    kept.row = row;
    kept.nearStore = nullptr;
    kept.pricedCands = nullptr;
  }
  return true;
}

bool OoDOptimality::ExchangeValuesFromDifferences(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                                  std::vector<double>& additions, std::vector<double>& values) {
  const arma::mat& C = cands.GetModelMatrix();
  const arma::uword p = m_dispersion.n_cols;
  const arma::uword n = C.n_cols;
  if (n == 0 || n != static_cast<arma::uword>(cands.GetCandidateCount()) || C.n_rows != p) return false;
  if (!RowDispersionFor(wm, row)) return false;
  RowDispersion& kept = m_row;
  kept.pricedCands = nullptr;
  const arma::mat& X = wm.GetModelMatrix();
  if (X.n_rows != p) return false;
  const double* const x = X.colptr(static_cast<arma::uword>(row));
  // The model columns in which some candidate differs from the row.
  std::vector<arma::uword>& changed = kept.changed;
  changed.clear();
  const double* const c = C.memptr();
  if (!ChangedColumnsOfNearCandidates(cands.GetRowStore(), x, p, changed, kept.nearStore, kept.nearStamp))
    for (arma::uword k = 0; k < p; ++k)
      for (arma::uword j = 0; j < n; ++j)
        if (c[j * p + k] != x[k]) {
          changed.push_back(k);
          break;
        }
  const std::size_t m = changed.size();
  if (2 * m > p) return false;
  // Each candidate's differences from the row over the changed columns.
  std::vector<double>& v = kept.difference;
  v.resize(n * m);
  for (arma::uword j = 0; j < n; ++j) {
    const double* const y = C.colptr(j);
    double* const out = &v[j * m];
    for (std::size_t a = 0; a < m; ++a) out[a] = y[changed[a]] - x[changed[a]];
  }
  PriceDifferences(changed.data(), m, v.data(), n, additions, values);
  kept.pricedCands = &cands;
  kept.pricedStamp = cands.GetContentStamp();
  return true;
}

bool OoDOptimality::PricesDifferences() const { return true; }

bool OoDOptimality::ExchangeValuesOfDifferences(const OoWorkMatrix& wm, int row, const arma::uword* changed,
                                                std::size_t m, const double* differences, std::size_t n,
                                                std::vector<double>& additions, std::vector<double>& values) {
  // What ExchangeValues asks first (DispersionFor), then what its pricing
  // from differences asks: any other answer goes the whole way.
  if (n == 0 || !DispersionIsCurrent(wm) || m_aliased) return false;
  const arma::uword p = m_dispersion.n_cols;
  if (2 * m > p) return false;
  for (std::size_t a = 0; a < m; ++a)
    if (changed[a] >= p) return false;
  if (!RowDispersionFor(wm, row)) return false;
  PriceDifferences(changed, m, differences, n, additions, values);
  return true;
}

bool OoDOptimality::LastPricedDifferences(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                          std::vector<arma::uword>& changed, std::vector<double>& differences) const {
  const RowDispersion& kept = m_row;
  if (kept.wm != &wm || kept.version != wm.GetVersion() || kept.row != row || kept.pricedCands != &cands ||
      kept.pricedStamp != cands.GetContentStamp())
    return false;
  changed.assign(kept.changed.begin(), kept.changed.end());
  differences.assign(kept.difference.begin(), kept.difference.end());
  return true;
}

void OoDOptimality::PriceDifferences(const arma::uword* changed, std::size_t m, const double* differences,
                                     std::size_t n, std::vector<double>& additions, std::vector<double>& values) {
  RowDispersion& kept = m_row;
  const arma::uword p = m_dispersion.n_cols;
  kept.uChanged.resize(m);
  kept.offsets.resize(m);
  for (std::size_t a = 0; a < m; ++a) {
    kept.offsets[a] = changed[a] * p;
    kept.uChanged[a] = kept.u[changed[a]];
  }
  // M over the changed columns is read where it is used, M(ca, cb) at
  // off[b] + ca: a gather into a matrix of its own cost more than the reads.
  const double* const M = m_dispersion.memptr();
  const arma::uword* const off = kept.offsets.data();
  const double di = kept.d;
  additions.resize(n);
  values.resize(n);
  const double* const uc = kept.uChanged.data();
  const auto finish = [&](std::size_t j, double t, double q) {
    const double e = di + t;
    const double dj = di + 2.0 * t + q;
    additions[j] = std::fabs(dj) < kSingularityGuard ? kInvalidCriterionValue : dj;
    values[j] = IsInvalid(additions[j]) ? kInvalidCriterionValue : e * e - di * dj + (dj - di + 1.0);
  };
  // Two candidates at a time, one in each lane: every lane does the
  // operations of one candidate in the same order as alone, so that each
  // value is the same to the bit.
  Pair w[kMostPairColumns];
  std::size_t j = 0;
  for (; m <= kMostPairColumns && j + 2 <= n; j += 2) {
    const double* const v0 = differences + j * m;
    const double* const v1 = v0 + m;
    for (std::size_t a = 0; a < m; ++a) w[a] = Pair{v0[a], v1[a]};
    Pair t = {0.0, 0.0};
    Pair q = {0.0, 0.0};
    for (std::size_t a = 0; a < m; ++a) {
      t += w[a] * uc[a];
      const double* const mrow = M + changed[a];
      Pair r = {0.0, 0.0};
      // Unrolled, each lane's sum still runs in column order.
#pragma GCC unroll 4
      for (std::size_t b = 0; b < m; ++b) r += mrow[off[b]] * w[b];
      q += w[a] * r;
    }
    finish(j, t[0], q[0]);
    finish(j + 1, t[1], q[1]);
  }
  for (; j < n; ++j) {
    const double* const v = differences + j * m;
    double t = 0.0;
    double q = 0.0;
    for (std::size_t a = 0; a < m; ++a) {
      t += v[a] * uc[a];
      const double* const mrow = M + changed[a];
      double r = 0.0;
#pragma GCC unroll 4
      for (std::size_t b = 0; b < m; ++b) r += mrow[off[b]] * v[b];
      q += v[a] * r;
    }
    finish(j, t, q);
  }
}

bool OoDOptimality::Refresh(const OoWorkMatrix& wm, bool force) {
  if (!force && m_factorVersion == wm.GetVersion()) return false;
  // A forced refresh of the design the matrices already follow renews R and
  // M from a new factorisation; the candidates' variances and the pass's
  // cross values differ from what the new M gives only by rounding, and
  // their count of followed moves still brings their own renewal.
  const bool same = force && m_factorVersion == wm.GetVersion() && !m_aliased;
  if (!same) {
    m_variances.Clear();
    m_pass.Clear();
  }
  m_row.Clear();
  m_preview.Clear();
  return OoQROptimality::Refresh(wm, force);
}

bool OoDOptimality::FollowsChange(const OoWorkMatrix& wm) const {
  const CandidateVariances& kept = m_variances;
  return kept.cands != nullptr && kept.wm == &wm && kept.version == wm.GetVersion() - 1 && WasCurrent(wm) &&
         !m_aliased && kept.followed < kMaxFollowed;
}

bool OoDOptimality::PassFollowsChange(const OoWorkMatrix& wm) const {
  const PassCross& pass = m_pass;
  const CandidateVariances& kept = m_variances;
  return pass.wm == &wm && pass.version == wm.GetVersion() - 1 && kept.cands != nullptr && pass.cands == kept.cands &&
         pass.stamp == kept.stamp && pass.e.n_rows == kept.C.n_cols && pass.d.size() == pass.columns &&
         pass.columns <= pass.e.n_cols;
}

bool OoDOptimality::PassDescribesDesign(const OoWorkMatrix& wm) const {
  const PassCross& pass = m_pass;
  const arma::uword rows = wm.GetModelMatrix().n_cols;
  return pass.wm == &wm && pass.version == wm.GetVersion() && pass.pending == 0 && pass.columns == rows &&
         pass.d.size() == rows;
}

OoDOptimality::RankOneFollowing OoDOptimality::BeginRankOne(const OoWorkMatrix& wm) {
  m_row.Clear();
  m_preview.Clear();
  RankOneFollowing following;
  following.pass = PassFollowsChange(wm) && m_pass.pending == 0;
  if (!following.pass) m_pass.Clear();
  following.variances = FollowsChange(wm);
  return following;
}

void OoDOptimality::FollowRankOne(const OoWorkMatrix& wm, const arma::vec& x, int sign, int row,
                                  const RankOneFollowing& following) {
  CandidateVariances& kept = m_variances;
  PassCross& pass = m_pass;
  if (!following.variances || m_aliased || m_factorVersion != wm.GetVersion() || m_dispersion.n_cols != x.n_elem ||
      kept.C.n_rows != x.n_elem) {
    kept.Clear();
    pass.Clear();
    return;
  }
  arma::vec& g = m_change.a;
  g = m_dispersion * x;
  const double t = arma::dot(x, g);
  const double denominator = sign > 0 ? 1.0 - t : 1.0 + t;
  if (std::fabs(denominator) < kSingularityGuard) {
    kept.Clear();
    pass.Clear();
    return;
  }
  arma::rowvec& w = m_change.wa;
  w = g.t() * kept.C;
  kept.d += (sign > 0 ? -1.0 : 1.0) * arma::square(w) / denominator;
  kept.version = wm.GetVersion();
  ++kept.followed;
  if (!following.pass) {
    pass.Clear();
    return;
  }
  // With g = M x from the new M, the old M is the new one plus (sign) g g' /
  // denominator, so the cross value of candidate c with a kept row x_k
  // moves by -(sign) w_c (g'x_k) / denominator and d(x_k) by
  // -(sign) (g'x_k)^2 / denominator: one number per candidate and row. An
  // added row (the last) has d(x, c) = w_c and d(x) = t; a removed row's
  // column goes.
  const arma::mat& X = wm.GetModelMatrix();
  const arma::uword count = pass.e.n_rows;
  const arma::uword p = x.n_elem;
  const arma::uword keptColumns = sign > 0 ? pass.columns : pass.columns - 1;
  if (X.n_rows != p || w.n_elem != count || X.n_cols != (sign > 0 ? pass.columns + 1 : pass.columns - 1) ||
      (sign < 0 && (row < 0 || static_cast<arma::uword>(row) >= pass.columns))) {
    pass.Clear();
    return;
  }
  if (sign < 0) {
    const auto r = static_cast<arma::uword>(row);
    if (r + 1 < pass.columns)
      std::memmove(pass.e.colptr(r), pass.e.colptr(r + 1), (pass.columns - r - 1) * count * sizeof(double));
    pass.d.erase(pass.d.begin() + row);
  }
  const double scale = (sign > 0 ? -1.0 : 1.0) / denominator;
  const double* const wp = w.memptr();
  for (arma::uword k = 0; k < keptColumns; ++k) {
    const double* const xk = X.colptr(k);
    double s = 0.0;
    for (arma::uword r = 0; r < p; ++r) s += g[r] * xk[r];
    const double alpha = s * scale;
    pass.d[k] += s * alpha;
    double* const column = pass.e.colptr(k);
    for (arma::uword j = 0; j < count; ++j) column[j] += wp[j] * alpha;
  }
  if (sign > 0) {
    // Room for the new column, with a few more for the next additions.
    if (pass.e.n_cols <= pass.columns) pass.e.resize(count, pass.columns + 8);
    std::copy(wp, wp + count, pass.e.colptr(pass.columns));
    pass.d.push_back(t);
  }
  pass.columns = X.n_cols;
  pass.version = wm.GetVersion();
}

void OoDOptimality::OnRowAdded(const OoWorkMatrix& wm, const arma::vec& newRow) {
  const RankOneFollowing following = BeginRankOne(wm);
  OoQROptimality::OnRowAdded(wm, newRow);
  FollowRankOne(wm, newRow, 1, wm.GetRowCount() - 1, following);
}

void OoDOptimality::OnRowRemoved(const OoWorkMatrix& wm, const arma::vec& oldRow, int row) {
  const RankOneFollowing following = BeginRankOne(wm);
  OoQROptimality::OnRowRemoved(wm, oldRow, row);
  FollowRankOne(wm, oldRow, -1, row, following);
}

void OoDOptimality::OnRowChanged(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow, int row) {
  // M x of the replaced row, when the row's values were priced from it just
  // before the change (a coordinate exchange's replacement). It is read below
  // after m_row.Clear(), which forgets the design but keeps u.
  const RowDispersion& priced = m_row;
  const bool oldRowProduct = priced.wm == &wm && priced.version == wm.GetVersion() - 1 && priced.row == row &&
                             priced.u.n_elem == oldRow.n_elem;
  m_row.Clear();
  m_preview.Clear();
  CandidateVariances& kept = m_variances;
  PassCross& pass = m_pass;
  // The pass's cross values follow the replacement for the rows after it
  // when they described the design just before it.
  const bool followPass = PassFollowsChange(wm) && row >= 0 && static_cast<arma::uword>(row) < pass.columns;
  if (!followPass) pass.Clear();
  if (!FollowsChange(wm) || m_dispersion.n_cols != newRow.n_elem || kept.C.n_rows != newRow.n_elem) {
    kept.Clear();
    pass.Clear();
    if (oldRowProduct && FollowsReplacement(wm, newRow)) {
      m_change.a = m_dispersion * newRow;
      FollowReplacement(wm, newRow, oldRow, m_change.a, priced.u);
    } else {
      OoQROptimality::OnRowChanged(wm, newRow, oldRow, row);
    }
    return;
  }
  // The replacement moves M by W K^-1 W' (W = (M y, M x), K as in the
  // rank-two update of M), so d(c) falls by w'K^-1 w with w = W'c.
  arma::vec& a = m_change.a;
  arma::vec& b = m_change.b;
  a = m_dispersion * newRow;
  b = m_dispersion * oldRow;
  const double dyy = arma::dot(newRow, a);
  const double dxx = arma::dot(oldRow, b);
  const double dxy = arma::dot(newRow, b);
  const double det = (1.0 + dyy) * (dxx - 1.0) - dxy * dxy;
  if (FollowsReplacement(wm, newRow)) {
    FollowReplacement(wm, newRow, oldRow, a, b);
  } else {
    OoQROptimality::OnRowChanged(wm, newRow, oldRow, row);
  }
  if (std::fabs(det) <= kSingularityGuard || m_aliased || m_factorVersion != wm.GetVersion()) {
    kept.Clear();
    pass.Clear();
    return;
  }
  arma::rowvec& wa = m_change.wa;
  arma::rowvec& wb = m_change.wb;
  wa = a.t() * kept.C;
  wb = b.t() * kept.C;
  kept.d -=
      ((dxx - 1.0) / det) * arma::square(wa) + (-2.0 * dxy / det) * (wa % wb) + ((1.0 + dyy) / det) * arma::square(wb);
  kept.version = wm.GetVersion();
  ++kept.followed;
  if (!followPass) return;
  const arma::mat& X = wm.GetModelMatrix();
  if (X.n_rows != newRow.n_elem || X.n_cols != pass.columns || wa.n_elem != pass.e.n_rows) {
    pass.Clear();
    return;
  }
  if (pass.pending == kMaxPendingMoves) ApplyPendingMoves(X);
  if (pass.moves.size() <= pass.pending) pass.moves.resize(pass.pending + 1);
  PendingMove& move = pass.moves[pass.pending++];
  move.row = row;
  move.k00 = (dxx - 1.0) / det;
  move.k01 = -dxy / det;
  move.k11 = (1.0 + dyy) / det;
  move.dyy = dyy;
  move.a = a;
  move.b = b;
  move.wa = wa;
  move.wb = wb;
  pass.version = wm.GetVersion();
}

void OoDOptimality::ApplyPendingMoves(const arma::mat& X) {
  PassCross& pass = m_pass;
  const std::size_t n = pass.pending;
  pass.pending = 0;
  const arma::uword count = pass.e.n_rows;
  for (std::size_t t = 0; t < n; ++t) {
    const PendingMove& move = pass.moves[t];
    // M moves by -[a b] K^-1 [a b]', so the cross value of candidate c with
    // a row x_k moves by -[w_a w_b](c) K^-1 [a'x_k; b'x_k], and d(x_k) by
    // -[a'x_k b'x_k] K^-1 [a'x_k; b'x_k]: two numbers per candidate and row,
    // instead of a product of M with the row and of the candidates with
    // that. A row that a later move replaces starts again from that move,
    // so this one leaves it alone (and its model row then is no longer the
    // one of this move's time).
    const double* const wap = move.wa.memptr();
    const double* const wbp = move.wb.memptr();
    const double* const a = move.a.memptr();
    const double* const b = move.b.memptr();
    const arma::uword p = move.a.n_elem;
    // The replaced row's column starts from its new row: C'M y = w_a, d(y).
    std::copy(wap, wap + count, pass.e.colptr(static_cast<arma::uword>(move.row)));
    pass.d[static_cast<std::size_t>(move.row)] = move.dyy;
    for (arma::uword k = 0; k < X.n_cols; ++k) {
      bool replacedLater = false;
      for (std::size_t later = t + 1; later < n && !replacedLater; ++later)
        replacedLater = static_cast<arma::uword>(pass.moves[later].row) == k;
      if (replacedLater) continue;
      const double* const xk = X.colptr(k);
      double ax = 0.0;
      double bx = 0.0;
      for (arma::uword r = 0; r < p; ++r) {
        ax += a[r] * xk[r];
        bx += b[r] * xk[r];
      }
      const double alpha = move.k00 * ax + move.k01 * bx;
      const double beta = move.k01 * ax + move.k11 * bx;
      pass.d[k] -= ax * alpha + bx * beta;
      SubtractTwoScaled(pass.e.colptr(k), wap, alpha, wbp, beta, count);
    }
  }
}

std::unique_ptr<OoOptimalityCriterion> OoDOptimality::Clone() const { return std::make_unique<OoDOptimality>(*this); }

namespace {

// M += sign g g' / c, element by element as (g / sqrt(c)) times its
// transpose: no division per element (which would cost most of the update),
// and M stays exactly symmetric. Both previews stop before a move whose c
// (1 + t of an addition, 1 - h of a removal) is not above kSingularityGuard,
// so c is positive here.
void MoveByOuterProduct(arma::mat& M, const arma::vec& g, double c, double sign) {
  OO_ASSERT(c > kSingularityGuard, "a rank-one move of M by a near-singular change");
  const arma::uword p = M.n_rows;
  const double scale = 1.0 / std::sqrt(c);
  for (arma::uword j = 0; j < M.n_cols; ++j) {
    double* const column = M.colptr(j);
    const double gj = sign * (g[j] * scale);
    for (arma::uword i = 0; i < p; ++i) column[i] += (g[i] * scale) * gj;
  }
}

// The variances v of the rows Y after M moved by sign g g' / c: each moves
// by sign (g'y)^2 / c, times the reciprocal of c (q takes g'Y).
template <class Rows, class Variances>
void MoveVariances(Variances&& v, arma::rowvec& q, const arma::vec& g, const Rows& Y, double c, double sign) {
  q = g.t() * Y;
  v += arma::square(q) * (sign * (1.0 / c));
}

// M and the variances v of the rows Y move by sign g g' / c.
template <class Rows, class Variances>
void MoveRankOne(arma::mat& M, Variances&& v, arma::rowvec& q, const arma::vec& g, const Rows& Y, double c,
                 double sign) {
  MoveVariances(v, q, g, Y, c, sign);
  MoveByOuterProduct(M, g, c, sign);
}

}  // namespace

bool OoDOptimality::PreviewAdditions(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int depth) {
  PreviewScratch& s = m_preview;
  const CandidateVariances& kept = m_variances;
  const arma::uword p = m_dispersion.n_cols;
  const arma::uword count = kept.d.n_elem;
  if (s.wm != &wm || s.version != wm.GetVersion() || s.cands != &cands || s.stamp != cands.GetContentStamp()) {
    const arma::mat& X = wm.GetModelMatrix();
    if (X.n_rows != p) return false;
    s.Clear();
    s.designRows = X.n_cols;
    s.added = 0;
    s.exhausted = false;
    s.pending = false;
    s.gain = 0.0;
    s.M = m_dispersion;
    s.d = kept.d;
    s.rows.set_size(p, X.n_cols + kPreviewRows);
    s.rows.head_cols(X.n_cols) = X;
    s.leverage.set_size(X.n_cols + kPreviewRows);
    // The rows' variances: the pass's when they describe this design (they
    // follow its changes), else from M times the rows.
    if (PassDescribesDesign(wm)) {
      std::copy(m_pass.d.begin(), m_pass.d.end(), s.leverage.begin());
    } else {
      const arma::mat U = m_dispersion * X;
      s.leverage.head(X.n_cols) = arma::sum(X % U, 0);
    }
    s.wm = &wm;
    s.cands = &cands;
    s.stamp = cands.GetContentStamp();
    s.version = wm.GetVersion();
  }
  while (static_cast<int>(s.added) < depth && !s.exhausted) {
    if (s.added == kPreviewRows) return false;
    if (s.pending) {
      // The candidates' variances fall by (g'c)^2 / (1 + t) for the last
      // addition.
      MoveVariances(s.d, s.w, s.g, kept.C, 1.0 + s.pendingT, -1.0);
      s.pending = false;
    }
    arma::uword winner = count;
    double best = 0.0;
    for (arma::uword j = 0; j < count; ++j) {
      const double v = s.d[j];
      if (v > best + kCriterionTolerance && v > kCriterionTolerance && std::fabs(v) >= kSingularityGuard) {
        winner = j;
        best = v;
      }
    }
    if (winner == count) {
      s.exhausted = true;
      break;
    }
    const arma::uword at = s.designRows + s.added;
    s.rows.col(at) = kept.C.col(winner);
    const auto y = s.rows.col(at);
    s.g = s.M * y;
    const double t = arma::dot(y, s.g);
    if (!(1.0 + t > kSingularityGuard)) {
      s.Clear();
      return false;
    }
    s.gain += std::log1p(t);
    // The rows' variances fall with M; the new row's is t / (1 + t).
    MoveRankOne(s.M, s.leverage.head(at), s.q, s.g, s.rows.head_cols(at), 1.0 + t, -1.0);
    s.leverage[at] = t / (1.0 + t);
    s.pending = true;
    s.pendingT = t;
    ++s.added;
  }
  return true;
}

bool OoDOptimality::PreviewExcursion(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int depth,
                                     double& change, bool& returns) {
  change = 0.0;
  returns = false;
  PreviewScratch& s = m_preview;
  // The kept variances made current (what AdditionValues would give, not
  // copied out).
  if (!DispersionFor(wm, cands, s.values) || cands.GetCandidateCount() == 0) {
    s.Clear();
    return false;
  }
  MakeVariancesCurrent(wm, cands);
  const CandidateVariances& kept = m_variances;
  const arma::uword p = m_dispersion.n_cols;
  const arma::uword count = static_cast<arma::uword>(cands.GetCandidateCount());
  if (m_aliased || m_factorVersion != wm.GetVersion() || kept.cands != &cands || kept.wm != &wm ||
      kept.version != wm.GetVersion() || kept.d.n_elem != count || kept.C.n_rows != p || count == 0 || depth < 1) {
    s.Clear();
    return false;
  }
  if (!PreviewAdditions(wm, cands, depth)) return false;
  const arma::uword added = std::min(s.added, static_cast<arma::uword>(depth));
  returns = true;
  if (added == 0) return true;
  // The kept additions must all belong to this depth (a shallower one asked
  // after a deeper one at the same version is not previewed).
  if (added != s.added) return false;
  change = s.gain;
  // Removals: each the free row of smallest variance, the first of ties, in
  // the order the rows then have (the added ones last).
  const arma::uword total = s.designRows + added;
  const auto all = s.rows.head_cols(total);
  s.removalM = s.M;
  s.removalLeverage = s.leverage.head(total);
  s.alive.assign(total, 1);
  const auto first = static_cast<arma::uword>(std::max(wm.GetFixedRowCount(), 0));
  for (arma::uword r = 0; r < added; ++r) {
    arma::uword winner = total;
    double best = kLargestCriterionValue;
    for (arma::uword i = first; i < total; ++i) {
      if (s.alive[i] == 0) continue;
      if (s.removalLeverage[i] < best - kCriterionTolerance) {
        winner = i;
        best = s.removalLeverage[i];
      }
    }
    if (winner == total) return false;
    const double h = s.removalLeverage[winner];
    if (!(1.0 - h > kSingularityGuard)) return false;
    change += std::log1p(-h);
    s.alive[winner] = 0;
    if (winner < s.designRows) returns = false;
    if (r + 1 < added) {
      s.removalG = s.removalM * all.col(winner);
      MoveRankOne(s.removalM, s.removalLeverage, s.q, s.removalG, all, 1.0 - h, 1.0);
    }
  }
  return std::isfinite(change);
}

double OoDOptimality::RemovalRatio(const OoWorkMatrix& wm, int row) {
  const double d = RemovalValue(wm, row);
  return IsInvalid(d) ? kInvalidCriterionValue : 1.0 - d;
}

double OoDOptimality::AdditionRatio(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                    std::int64_t wholePlot) {
  const double d = AdditionValue(wm, cands, candidate, wholePlot);
  return IsInvalid(d) ? kInvalidCriterionValue : d + 1.0;
}
