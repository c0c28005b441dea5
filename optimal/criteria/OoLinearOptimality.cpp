#include "optimal/criteria/OoLinearOptimality.h"

#include "numerics/NarrowProduct.h"
#include "foundation/runtime/CancelException.h"
#include "optimal/criteria/OoCandidatePassCancel.h"
#include "optimal/search/OoCandidateWorkMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// Exact comparison is right here, because the invalid value is a marker passed on unchanged and
// not a computed result.
bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

}  // namespace

// The value is the reciprocal of the trace, so a smaller trace scores higher: a trace of 4 gives
// 0.25. A failed factorisation becomes the invalid value and leaves the version stamp alone, so
// the next call does not mistake m_value for a current result.
double OoLinearOptimality::TraceValue(const OoWorkMatrix& wm, bool refresh) {
  try {
    const bool refreshed = Refresh(wm, refresh);
    // Both tests are needed: LinearForm or a bulk method may already have refreshed the dispersion
    // for this version, in which case Refresh has nothing to do although m_value is still old.
    if (!refreshed && m_valueVersion == wm.GetVersion()) return m_value;
    const double t = WeightedTrace();
    m_value = std::fabs(t) < kCriterionTolerance ? 0.0 : 1.0 / t;
    m_valueVersion = wm.GetVersion();
    return m_value;
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
}

// Turns exceptions into the invalid value, so callers must test the result before using it in
// arithmetic.
double OoLinearOptimality::LinearForm(const OoWorkMatrix& wm, const arma::vec& u, const arma::vec& v) {
  try {
    Refresh(wm, false);
    return Phi(u, v);
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
}

// Gives the decrease of trace(L M) when row x is replaced by y; a negative result means the trace
// grows. With l = 0.5, b = 0.3, m = 1, c = 0.6 and h = e = 0, o is 1 and the result is 0.5 * 0.6 -
// 2 * 0.3 = -0.3. Replacing x by itself gives 0.
double OoLinearOptimality::ReplacementValue(const OoWorkMatrix& wm, int row, const arma::vec& y) {
  const arma::vec x = wm.GetModelRow(row);
  const double b = LinearForm(wm, x, x);
  const double c = LinearForm(wm, y, y);
  const double e = LinearForm(wm, x, y);
  const double l = Variance(wm, x);
  const double m = Variance(wm, y);
  const double h = CrossVariance(wm, y, x);
  if (IsInvalid(b) || IsInvalid(c) || IsInvalid(e) || IsInvalid(l) || IsInvalid(m) || IsInvalid(h))
    return kInvalidCriterionValue;
  // Fedorov's ratio of the exchange: 0 means the design would be singular.
  const double o = h * h - m * l + (m - l + 1.0);
  if (std::fabs(o) < kSingularityGuard) return kInvalidCriterionValue;
  return ((1.0 - l) * c + 2.0 * h * e - (1.0 + m) * b) / o;
}

double OoLinearOptimality::TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya,
                                               const arma::vec& yb) {
  try {
    Refresh(wm, false);
    const arma::mat44 SG = TwoRowExchangeMatrix(wm, a, b, ya, yb);
    arma::mat44 adjugate;
    const double det = ExpandedDeterminant4(SG, &adjugate);
    // The inverse is formed as adjugate / det, so a determinant near zero has to be rejected
    // before the division.
    if (std::fabs(det) < kSingularityGuard) return kInvalidCriterionValue;
    // The order is old rows first, then new ones; it has to match the row and column order of SG.
    const arma::vec* U[4] = {nullptr, nullptr, &ya, &yb};
    const arma::vec xa = wm.GetModelRow(a);
    const arma::vec xb = wm.GetModelRow(b);
    U[0] = &xa;
    U[1] = &xb;
    // trace((S + G)^-1 Phi), Phi(l, k) = phi(u_l, u_k), by Woodbury the
    // decrease of trace(L M).
    double sum = 0.0;
    for (arma::uword k = 0; k < 4; ++k)
      for (arma::uword l = 0; l < 4; ++l) sum += adjugate(k, l) * Phi(*U[l], *U[k]);
    return sum / det;
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
}

double OoLinearOptimality::CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) {
  return ReplacementValue(wm, row, wm.ModelRowWithChange(row, factor, value));
}

double OoLinearOptimality::ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                         int candidate, int /*wholePlot*/) {
  return ReplacementValue(wm, row, cands.GetModelRow(candidate));
}

// The result is the increase of trace(L M) caused by the removal, so the cheapest row to drop has
// the smallest value. With phi = 0.2 and d = 0.5 it is 0.4. As d approaches 1 the design cannot
// spare the row, and the guard rejects it.
double OoLinearOptimality::RemovalValue(const OoWorkMatrix& wm, int row) {
  const arma::vec x = wm.GetModelRow(row);
  const double d = Variance(wm, x);
  const double phi = LinearForm(wm, x, x);
  if (IsInvalid(d) || IsInvalid(phi)) return kInvalidCriterionValue;
  const double c = 1.0 - d;
  if (std::fabs(c) < kSingularityGuard) return kInvalidCriterionValue;
  return phi / c;
}

// Here the result is the decrease of trace(L M), so larger is better: phi = 0.6 and d = 0.5 give
// 0.4.
double OoLinearOptimality::AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                         std::int64_t /*wholePlot*/) {
  const arma::vec y = cands.GetModelRow(candidate);
  const double d = Variance(wm, y);
  const double phi = LinearForm(wm, y, y);
  if (IsInvalid(d) || IsInvalid(phi)) return kInvalidCriterionValue;
  const double c = 1.0 + d;
  if (std::fabs(c) < kSingularityGuard) return kInvalidCriterionValue;
  return phi / c;
}

// Refreshes as well as checks, so after a true result the bulk methods can use m_dispersion
// directly. A failed refresh counts as not fitting.
bool OoLinearOptimality::DispersionFits(const OoWorkMatrix& wm, arma::uword rowLength) {
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    return false;
  }
  if (!m_aliased && m_dispersion.n_cols != wm.GetModelRowLength()) return false;
  return rowLength == m_dispersion.n_cols;
}

void OoLinearOptimality::RemovalValues(const OoWorkMatrix& wm, int firstRow, std::vector<double>& values) {
  const auto count = static_cast<std::size_t>(wm.GetRowCount());
  const auto first = static_cast<std::size_t>(std::max(firstRow, 0));
  // Entries before firstRow stay invalid, and the vector keeps one entry per design row. With
  // firstRow 4, the first computed result goes to values[4].
  values.assign(count, kInvalidCriterionValue);
  if (first >= count) return;
  const arma::mat& X = wm.GetModelMatrix();
  if (X.n_cols != count || !DispersionFits(wm, X.n_rows)) {
    OoOptimalityCriterion::RemovalValues(wm, firstRow, values);
    return;
  }
  try {
    const arma::mat rows = X.cols(first, count - 1);
    const arma::mat G = m_dispersion * rows;
    // The column sums of an elementwise product give just the diagonal of X'MX, which avoids
    // building a square matrix over all rows.
    const arma::rowvec d = arma::sum(rows % G, 0);
    // Each column of G is M x, so this sum is x'M L M x, the value of Phi(x, x).
    const arma::rowvec phi = arma::sum(G % Weighted(G), 0);
    for (arma::uword k = 0; k < d.n_elem; ++k) {
      const double c = 1.0 - d[k];
      values[first + k] = std::fabs(c) < kSingularityGuard ? kInvalidCriterionValue : phi[k] / c;
    }
  } catch (const std::exception&) {
    OoOptimalityCriterion::RemovalValues(wm, firstRow, values);
  }
}

// Fills d and phi for every column of C, using the dispersion matrix as it stands; the caller must
// have refreshed it.
void OoLinearOptimality::CandidateForms(const arma::mat& C, arma::rowvec& d, arma::rowvec& phi) const {
  d.set_size(C.n_cols);
  phi.set_size(C.n_cols);
  arma::mat G;
  ForEachColumnBlock(C, [&](arma::uword first, const arma::mat& block) {
    // Checked once per block, so a long pass can be cancelled between blocks.
    OoCandidatePassCancel::Check(first, C.n_cols);
    MultiplyNarrow(m_dispersion, block, G);
    const arma::uword last = first + block.n_cols - 1;
    d.subvec(first, last) = arma::sum(block % G, 0);
    phi.subvec(first, last) = arma::sum(G % Weighted(G), 0);
  });
}

// The returned pointers refer either to the caller's d and phi or to the cached vectors in
// m_candidateForms. The caller's vectors must therefore outlive the pointers, and may remain
// unfilled.
std::pair<const arma::rowvec*, const arma::rowvec*> OoLinearOptimality::FormsOf(const OoWorkMatrix& wm,
                                                                                const OoCandidateWorkMatrix& cands,
                                                                                arma::rowvec& d, arma::rowvec& phi) {
  const arma::mat& C = cands.GetModelMatrix();
  if (C.n_cols <= kFormBlockThreshold) {
    CandidateForms(C, d, phi);
    return {&d, &phi};
  }
  // The callbacks supply this criterion's weighting and a full pass over the candidates, so the
  // cache needs no knowledge of L.
  m_candidateForms.MakeCurrent(
      wm, cands, m_dispersion, [this](const arma::mat& G) { return Weighted(G); },
      [this](const arma::mat& all, arma::rowvec& dAll, arma::rowvec& phiAll) { CandidateForms(all, dAll, phiAll); });
  return {&m_candidateForms.GetVariances(), &m_candidateForms.GetWeightedForms()};
}

void OoLinearOptimality::AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                        std::vector<double>& values) {
  const auto count = static_cast<std::size_t>(cands.GetCandidateCount());
  values.clear();
  if (count == 0) return;
  const arma::mat& C = cands.GetModelMatrix();
  if (C.n_cols != count || !DispersionFits(wm, C.n_rows)) {
    OoOptimalityCriterion::AdditionValues(wm, cands, values);
    return;
  }
  try {
    arma::rowvec dOwn;
    arma::rowvec phiOwn;
    const auto [dp, phip] = FormsOf(wm, cands, dOwn, phiOwn);
    const arma::rowvec& d = *dp;
    const arma::rowvec& phi = *phip;
    values.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
      const double c = 1.0 + d[j];
      values[j] = std::fabs(c) < kSingularityGuard ? kInvalidCriterionValue : phi[j] / c;
    }
  } catch (const CancelException&) {
    // Passed on ahead of the general handler, so that a cancelled pass is not answered by starting
    // the base class's computation.
    throw;
  } catch (const std::exception&) {
    OoOptimalityCriterion::AdditionValues(wm, cands, values);
  }
}

void OoLinearOptimality::ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                        std::vector<double>& additions, std::vector<double>& values) {
  const auto count = static_cast<std::size_t>(cands.GetCandidateCount());
  values.clear();
  if (count == 0) return;
  const arma::mat& C = cands.GetModelMatrix();
  if (C.n_cols != count || !DispersionFits(wm, C.n_rows)) {
    OoOptimalityCriterion::ExchangeValues(wm, cands, row, additions, values);
    return;
  }
  try {
    // additions carries the candidates' forms from one row to the next: first all variances, then
    // all weighted forms. With 3 candidates, candidate 1 uses entries 1 and 4. Only the size is
    // tested, so the caller must empty the vector when the design or the candidates change.
    if (additions.size() != 2 * count) {
      arma::rowvec dOwn;
      arma::rowvec phiOwn;
      const auto [d, phi] = FormsOf(wm, cands, dOwn, phiOwn);
      additions.assign(d->begin(), d->end());
      additions.insert(additions.end(), phi->begin(), phi->end());
    }
    const arma::vec x = wm.GetModelRow(row);
    // The work that depends on the row is done once here. As M is symmetric, u'y is the cross
    // variance of x and y, and w'y is Phi(x, y), so each candidate costs two dot products.
    const arma::vec u = m_dispersion * x;
    const arma::vec Lu = Weighted(u);
    const arma::vec w = m_dispersion * Lu;
    const double l = arma::dot(x, u);
    const double b = arma::dot(u, Lu);
    const arma::rowvec h = u.t() * C;
    const arma::rowvec e = w.t() * C;
    values.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
      const double m = additions[j];
      const double c = additions[count + j];
      // Fedorov's ratio of the exchange, as in ReplacementValue.
      const double o = h[j] * h[j] - m * l + (m - l + 1.0);
      values[j] = std::fabs(o) < kSingularityGuard ? kInvalidCriterionValue
                                                   : ((1.0 - l) * c + 2.0 * h[j] * e[j] - (1.0 + m) * b) / o;
    }
  } catch (const CancelException&) {
    throw;
  } catch (const std::exception&) {
    // The base version then starts from an empty vector and not from this method's paired layout.
    additions.clear();
    OoOptimalityCriterion::ExchangeValues(wm, cands, row, additions, values);
  }
}

// ---------------------------------------------------------------- A

std::unique_ptr<OoOptimalityCriterion> OoAOptimality::Clone() const { return std::make_unique<OoAOptimality>(*this); }

// L is the identity here, so the form reduces to the dot product of M u and M v.
double OoAOptimality::Phi(const arma::vec& u, const arma::vec& v) const {
  return arma::dot(m_dispersion * u, m_dispersion * v);
}

double OoAOptimality::WeightedTrace() { return arma::trace(m_dispersion); }

// ---------------------------------------------------------------- I

OoIVOptimality::OoIVOptimality(const arma::mat& weight) : m_weight(weight) {}

std::unique_ptr<OoOptimalityCriterion> OoIVOptimality::Clone() const { return std::make_unique<OoIVOptimality>(*this); }

double OoIVOptimality::Phi(const arma::vec& u, const arma::vec& v) const {
  return arma::dot(v.t() * m_dispersion, m_weight * (m_dispersion * u));
}

// Has to apply the same weight as Phi, or bulk and single trials would rank changes differently.
arma::mat OoIVOptimality::Weighted(const arma::mat& G) const {
  arma::mat out;
  MultiplyNarrow(m_weight, G, out);
  return out;
}

// trace(M W) equals trace(W M), so the order of the factors does not affect the value.
double OoIVOptimality::WeightedTrace() {
  m_dispersionWeight = m_dispersion * m_weight;
  return arma::trace(m_dispersionWeight);
}
