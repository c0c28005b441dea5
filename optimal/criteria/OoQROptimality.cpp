#include "optimal/criteria/OoQROptimality.h"

#include "numerics/CholeskyFactor.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// The most entries of a model matrix whose factorisation a criterion keeps
// (see KeptFactor).
constexpr arma::uword kMostKeptFactorEntries = 1u << 16;
// The most changes, and the most of their rows' entries, that wait for R
// (see WaitChange).
constexpr std::size_t kMostWaitingChanges = 64;
constexpr std::size_t kMostWaitingEntries = std::size_t{1} << 16;
// A change that removes a row waits for R only while 1 - |R^-T x|^2 after
// it (from M) is at least this.
constexpr double kLeastWaitingMargin = 1e-3;

// M += q q' / c (add) or M -= q q' / c, element by element: the BLAS would
// take a work buffer (under its lock) for the outer product.
void ChangeByOuterProduct(arma::mat& M, const arma::vec& q, double c, bool add) {
  const arma::uword n = M.n_rows;
  for (arma::uword j = 0; j < M.n_cols; ++j) {
    double* const column = M.colptr(j);
    const double qj = q[j];
    if (add) {
      for (arma::uword i = 0; i < n; ++i) column[i] += (q[i] * qj) / c;
    } else {
      for (arma::uword i = 0; i < n; ++i) column[i] -= (q[i] * qj) / c;
    }
  }
}

const char* const kSingularText = "inv(): matrix appears to be singular";

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

}  // namespace

arma::mat UpperQRFactor(const arma::mat& X) {
  arma::mat R;
  if (X.is_empty()) {
    arma::mat Q;
    if (!arma::qr_econ(Q, R, X)) throw std::runtime_error("Aliased RMatrix");
  } else {
    // The Householder factorisation alone: Q is never formed. The work size
    // is the one qr_econ gives the same routine, so R is the same to the bit.
    arma::mat A = X;
    auto m = static_cast<arma::blas_int>(A.n_rows);
    auto n = static_cast<arma::blas_int>(A.n_cols);
    const arma::uword k = std::min(A.n_rows, A.n_cols);
    arma::vec tau(k);
    arma::blas_int info = 0;
    double query[2] = {};
    arma::blas_int lwork = -1;
    arma::lapack::geqrf(&m, &n, A.memptr(), &m, tau.memptr(), query, &lwork, &info);
    if (info != 0) throw std::runtime_error("Aliased RMatrix");
    lwork = std::max({static_cast<arma::blas_int>(query[0]), m, n, arma::blas_int(1)});
    arma::vec work(static_cast<arma::uword>(lwork));
    arma::lapack::geqrf(&m, &n, A.memptr(), &m, tau.memptr(), work.memptr(), &lwork, &info);
    if (info != 0) throw std::runtime_error("Aliased RMatrix");
    // qr_econ's R: n x n when X is taller than wide, else all of X's rows.
    R = A.n_rows > A.n_cols ? arma::mat(A.head_rows(A.n_cols)) : A;
    for (arma::uword col = 0; col < R.n_cols; ++col)
      for (arma::uword row = col + 1; row < R.n_rows; ++row) R(row, col) = 0.0;
  }
  R = arma::trimatu(R);
  // R'R does not change when a row of R changes sign.
  for (arma::uword k = 0; k < std::min(R.n_rows, R.n_cols); ++k)
    if (R(k, k) < 0.0) R.row(k) *= -1.0;
  return R;
}

arma::mat InvertUpperTriangular(const arma::mat& R) {
  arma::mat inverse;
  if (!arma::inv(inverse, arma::trimatu(R))) throw std::runtime_error(kSingularText);
  return inverse;
}

double ExpandedDeterminant4(const arma::mat44& m, arma::mat44* adjugate) {
  // The 2 x 2 minors of rows 0, 1 (s) and of rows 2, 3 (c).
  const double s0 = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
  const double s1 = m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2);
  const double s2 = m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3);
  const double s3 = m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2);
  const double s4 = m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3);
  const double s5 = m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3);
  const double c5 = m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3);
  const double c4 = m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3);
  const double c3 = m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2);
  const double c2 = m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3);
  const double c1 = m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2);
  const double c0 = m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1);
  if (adjugate != nullptr) {
    arma::mat44& a = *adjugate;
    a(0, 0) = m(1, 1) * c5 - m(1, 2) * c4 + m(1, 3) * c3;
    a(0, 1) = -m(0, 1) * c5 + m(0, 2) * c4 - m(0, 3) * c3;
    a(0, 2) = m(3, 1) * s5 - m(3, 2) * s4 + m(3, 3) * s3;
    a(0, 3) = -m(2, 1) * s5 + m(2, 2) * s4 - m(2, 3) * s3;
    a(1, 0) = -m(1, 0) * c5 + m(1, 2) * c2 - m(1, 3) * c1;
    a(1, 1) = m(0, 0) * c5 - m(0, 2) * c2 + m(0, 3) * c1;
    a(1, 2) = -m(3, 0) * s5 + m(3, 2) * s2 - m(3, 3) * s1;
    a(1, 3) = m(2, 0) * s5 - m(2, 2) * s2 + m(2, 3) * s1;
    a(2, 0) = m(1, 0) * c4 - m(1, 1) * c2 + m(1, 3) * c0;
    a(2, 1) = -m(0, 0) * c4 + m(0, 1) * c2 - m(0, 3) * c0;
    a(2, 2) = m(3, 0) * s4 - m(3, 1) * s2 + m(3, 3) * s0;
    a(2, 3) = -m(2, 0) * s4 + m(2, 1) * s2 - m(2, 3) * s0;
    a(3, 0) = -m(1, 0) * c3 + m(1, 1) * c1 - m(1, 2) * c0;
    a(3, 1) = m(0, 0) * c3 - m(0, 1) * c1 + m(0, 2) * c0;
    a(3, 2) = -m(3, 0) * s3 + m(3, 1) * s1 - m(3, 2) * s0;
    a(3, 3) = m(2, 0) * s3 - m(2, 1) * s1 + m(2, 2) * s0;
  }
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

arma::mat44 OoQROptimality::TwoRowExchangeMatrix(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya,
                                                 const arma::vec& yb) const {
  arma::mat U(ya.n_elem, 4);
  U.col(0) = wm.GetModelRow(a);
  U.col(1) = wm.GetModelRow(b);
  U.col(2) = ya;
  U.col(3) = yb;
  arma::mat44 out = U.t() * m_dispersion * U;
  out(0, 0) -= 1.0;
  out(1, 1) -= 1.0;
  out(2, 2) += 1.0;
  out(3, 3) += 1.0;
  return out;
}

bool OoQROptimality::RefreshFailedBefore(const OoWorkMatrix& wm) const {
  return m_factorVersion != wm.GetVersion() && m_failed.wm == &wm && m_failed.version == wm.GetVersion();
}

bool OoQROptimality::Refresh(const OoWorkMatrix& wm, bool force) {
  if (!force && m_factorVersion == wm.GetVersion()) return false;
  // Each change of the work matrix takes a new version, and a version names
  // one content of one matrix: a factor made from this one at this version
  // is what a new factorisation would make, to the last bit.
  if (force && m_fresh.wm == &wm && m_fresh.version == wm.GetVersion() && m_factorVersion == wm.GetVersion() &&
      !m_aliased)
    return false;
  // A design that failed at this version fails again: the same error
  // without the factorisation (exchange passes over a singular design ask
  // before every trial).
  FailedRefresh& failed = m_failed;
  if (!force && failed.wm == &wm && failed.version == wm.GetVersion()) throw std::runtime_error(failed.text);
  failed.Clear();
  try {
    return RefreshFactor(wm);
  } catch (const std::runtime_error& e) {
    failed.wm = &wm;
    failed.version = wm.GetVersion();
    failed.text = e.what();
    throw;
  }
}

bool OoQROptimality::RefreshFactor(const OoWorkMatrix& wm) {
  m_fresh.wm = nullptr;
  m_waiting.Clear();
  const arma::uword n = static_cast<arma::uword>(wm.GetRowCount());
  const arma::uword p = wm.GetModelRowLength();
  m_aliased = n < p;
  arma::mat X = wm.GetModelMatrix().t();
  KeptFactor& kept = m_kept;
  if (!m_aliased && kept.x.n_rows == X.n_rows && kept.x.n_cols == X.n_cols && !X.is_empty() &&
      std::equal(X.begin(), X.end(), kept.x.begin())) {
    m_factor = kept.r;
    m_dispersion = kept.m;
  } else if (!m_aliased) {
    kept.x.reset();
    arma::mat R = UpperQRFactor(X);
    R = R.head_rows(p);
    for (arma::uword k = 0; k < p; ++k) {
      if (std::fabs(R(k, k)) <= kCriterionTolerance) {
        m_aliased = true;
        throw std::runtime_error("Aliased RMatrix");
      }
    }
    const arma::mat inverse = InvertUpperTriangular(R);
    m_factor = R;
    m_dispersion = inverse * inverse.t();
    if (X.n_elem <= kMostKeptFactorEntries) {
      kept.x = std::move(X);
      kept.r = m_factor;
      kept.m = m_dispersion;
    }
  } else {
    if (m_prior.n_rows != p || m_prior.n_cols != p) m_prior = arma::eye(p, p);
    arma::mat inverse;
    if (!arma::inv(inverse, X * X.t())) throw std::runtime_error(kSingularText);
    m_dispersion = m_prior - X.t() * inverse * X;
  }
  m_factorVersion = wm.GetVersion();
  m_fresh.wm = &wm;
  m_fresh.version = wm.GetVersion();
  return true;
}

double OoQROptimality::Variance(const OoWorkMatrix& wm, const arma::vec& x) {
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
  if (!m_aliased && m_dispersion.n_cols != wm.GetModelRowLength()) return kInvalidCriterionValue;
  return arma::as_scalar(x.t() * m_dispersion * x);
}

double OoQROptimality::CrossVariance(const OoWorkMatrix& wm, const arma::vec& x, const arma::vec& y) {
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
  if (!m_aliased && m_dispersion.n_cols != wm.GetModelRowLength()) return kInvalidCriterionValue;
  return arma::as_scalar(x.t() * m_dispersion * y);
}

double OoQROptimality::ReplacementRatio(const OoWorkMatrix& wm, int row, const arma::vec& y) {
  const double e = CrossVariance(wm, wm.GetModelRow(row), y);
  const double dy = Variance(wm, y);
  const double di = RemovalValue(wm, row);
  if (IsInvalid(e) || IsInvalid(dy) || IsInvalid(di)) return kInvalidCriterionValue;
  return e * e - di * dy + (dy - di + 1.0);
}

void OoQROptimality::OnRowAdded(const OoWorkMatrix& wm, const arma::vec& newRow) {
  if (m_aliased) return;
  if (m_factor.is_empty()) {
    // A design that cannot be factorised yet is factorised at its next use.
    try {
      Refresh(wm, true);
    } catch (const std::exception&) {
    }
    return;
  }
  if (!WasCurrent(wm) || m_factor.n_cols != newRow.n_elem) return;
  arma::vec& q = m_rowProducts[0];
  q = m_dispersion * newRow;
  const double s = arma::dot(newRow, q);
  const bool followForms = m_candidateForms.FollowsChange(wm);
  arma::mat V;
  arma::mat Q;
  if (followForms) MoveProducts(q, V, Q);
  // det(X'X + x x') = det(X'X) (1 + d(x)); the update never refuses.
  if (!WaitChange(kWaitingAddition, newRow.memptr(), nullptr, newRow.n_elem, 1.0, 1.0 + s)) {
    if (!ApplyWaitingChanges()) return;
    CholeskyUpdate(m_factor, newRow);
  }
  ChangeByOuterProduct(m_dispersion, q, 1.0 + s, false);
  m_factorVersion = wm.GetVersion();
  // M - q q' / (1 + s).
  if (followForms) m_candidateForms.Follow(wm, q, arma::mat{1.0 / (1.0 + s)}, V, Q);
}

void OoQROptimality::OnRowRemoved(const OoWorkMatrix& wm, const arma::vec& oldRow, int /*row*/) {
  if (m_factor.is_empty()) {
    try {
      Refresh(wm, false);
    } catch (const std::exception&) {
    }
    return;
  }
  if (m_aliased) return;
  if (!WasCurrent(wm) || m_factor.n_cols != oldRow.n_elem) return;
  arma::vec& q = m_rowProducts[0];
  q = m_dispersion * oldRow;
  const double s = arma::dot(oldRow, q);
  const bool followForms = m_candidateForms.FollowsChange(wm);
  arma::mat V;
  arma::mat Q;
  if (followForms) MoveProducts(q, V, Q);
  // det(X'X - x x') = det(X'X) (1 - d(x)), and the downdate refuses when
  // 1 - |R^-T x|^2 = 1 - d(x) is about 0.
  if (!WaitChange(kWaitingRemoval, nullptr, oldRow.memptr(), oldRow.n_elem, 1.0 - s, 1.0 - s)) {
    if (!ApplyWaitingChanges()) return;
    // A refused downdate leaves everything to the next refresh (1 - s is
    // then about 0 and the rank-one update would be meaningless).
    if (!CholeskyDowndate(m_factor, oldRow)) return;
  }
  ChangeByOuterProduct(m_dispersion, q, 1.0 - s, true);
  m_factorVersion = wm.GetVersion();
  // M + q q' / (1 - s).
  if (followForms) m_candidateForms.Follow(wm, q, arma::mat{-1.0 / (1.0 - s)}, V, Q);
}

bool OoQROptimality::FollowsReplacement(const OoWorkMatrix& wm, const arma::vec& newRow) const {
  return !m_factor.is_empty() && !m_aliased && WasCurrent(wm) && m_factor.n_cols == newRow.n_elem;
}

void OoQROptimality::OnRowChanged(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow,
                                  int /*row*/) {
  if (m_factor.is_empty()) {
    Refresh(wm, true);
    return;
  }
  if (!FollowsReplacement(wm, newRow)) return;
  m_rowProducts[0] = m_dispersion * newRow;
  m_rowProducts[1] = m_dispersion * oldRow;
  FollowReplacement(wm, newRow, oldRow, m_rowProducts[0], m_rowProducts[1]);
}

void OoQROptimality::FollowReplacement(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow,
                                       const arma::vec& a, const arma::vec& b) {
  // M follows by the rank-two update of the replacement, M - W K^-1 W' with
  // W = (M y, M x) = (a, b) and K = [1 + d(y), d(x, y); d(x, y), d(x) - 1],
  // whose determinant is minus the replacement's determinant ratio; close to
  // a singular replacement M is inverted from the factor instead.
  const double dyy = arma::dot(newRow, a);
  const double dxx = arma::dot(oldRow, b);
  const double dxy = arma::dot(newRow, b);
  const double det = (1.0 + dyy) * (dxx - 1.0) - dxy * dxy;
  // The downdate by the old row after the update by the new one refuses when
  // 1 - |R^-T x|^2 = ratio / (1 + d(y)) is about 0 (ratio = -det).
  if (!WaitChange(kWaitingReplacement, newRow.memptr(), oldRow.memptr(), newRow.n_elem, -det / (1.0 + dyy), -det)) {
    if (!ApplyWaitingChanges()) return;
    CholeskyUpdate(m_factor, newRow);
    if (!CholeskyDowndate(m_factor, oldRow)) return;
  }
  bool followForms = false;
  arma::mat W;
  arma::mat V;
  arma::mat Q;
  if (std::fabs(det) > kSingularityGuard) {
    const double k00 = (dxx - 1.0) / det;
    const double k01 = -dxy / det;
    const double k11 = (1.0 + dyy) / det;
    followForms = m_candidateForms.FollowsChange(wm);
    if (followForms) {
      W = arma::join_rows(a, b);
      MoveProducts(W, V, Q);
    }
    // M -= k00 a a' + k01 (a b' + b a') + k11 b b', element by element (two
    // elements at a time, each by the same operations in the same order).
    using Pair = double __attribute__((vector_size(16)));
    const arma::uword p = m_dispersion.n_rows;
    const double* const ap = a.memptr();
    const double* const bp = b.memptr();
    for (arma::uword j = 0; j < m_dispersion.n_cols; ++j) {
      double* const column = m_dispersion.colptr(j);
      const double aj = a[j];
      const double bj = b[j];
      arma::uword i = 0;
      for (; i + 2 <= p; i += 2) {
        Pair ai;
        Pair bi;
        Pair ci;
        std::memcpy(&ai, ap + i, sizeof(Pair));
        std::memcpy(&bi, bp + i, sizeof(Pair));
        std::memcpy(&ci, column + i, sizeof(Pair));
        ci -= k00 * (ai * aj) + k01 * (ai * bj + bi * aj) + k11 * (bi * bj);
        std::memcpy(column + i, &ci, sizeof(Pair));
      }
      for (; i < p; ++i) column[i] -= k00 * (ap[i] * aj) + k01 * (ap[i] * bj + bp[i] * aj) + k11 * (bp[i] * bj);
    }
  } else {
    // Never a waiting replacement (see WaitChange): R is current.
    const arma::mat inverse = InvertUpperTriangular(m_factor);
    m_dispersion = inverse * inverse.t();
  }
  m_factorVersion = wm.GetVersion();
  if (followForms) {
    const double k00 = (dxx - 1.0) / det;
    const double k01 = -dxy / det;
    const double k11 = (1.0 + dyy) / det;
    m_candidateForms.Follow(wm, W, arma::mat{{k00, k01}, {k01, k11}}, V, Q);
  }
}

void OoQROptimality::MoveProducts(const arma::mat& W, arma::mat& V, arma::mat& Q) const {
  if (!WeighsCandidateForms()) {
    V.reset();
    Q.reset();
    return;
  }
  const arma::mat LW = WeighForCandidateForms(W);
  V = m_dispersion * LW;
  Q = W.t() * LW;
}

bool OoQROptimality::WaitChange(WaitingKind kind, const double* added, const double* removed, arma::uword p,
                                double margin, double ratio) {
  // Only far from where the downdate refuses, so that R takes the change
  // later exactly as it would now.
  if (!(margin >= kLeastWaitingMargin)) return false;
  WaitingChanges& waiting = m_waiting;
  if (p == 0 || waiting.count >= std::min<std::size_t>(kMostWaitingChanges, kMostWaitingEntries / (2 * p)))
    return false;
  const std::size_t at = 2 * p * waiting.count;
  if (waiting.rows.size() < at + 2 * p) waiting.rows.resize(at + 2 * p);
  if (waiting.kinds.size() <= waiting.count) waiting.kinds.resize(waiting.count + 1);
  if (added != nullptr) std::copy(added, added + p, waiting.rows.begin() + static_cast<std::ptrdiff_t>(at));
  if (removed != nullptr) std::copy(removed, removed + p, waiting.rows.begin() + static_cast<std::ptrdiff_t>(at + p));
  waiting.kinds[waiting.count] = kind;
  ++waiting.count;
  waiting.logRatio += std::log(ratio);
  return true;
}

bool OoQROptimality::ApplyWaitingChanges() {
  WaitingChanges& waiting = m_waiting;
  const std::size_t count = waiting.count;
  waiting.Clear();
  const arma::uword p = m_factor.n_cols;
  for (std::size_t t = 0; t < count; ++t) {
    double* const rows = waiting.rows.data() + 2 * p * t;
    const WaitingKind kind = waiting.kinds[t];
    if (kind != kWaitingRemoval) CholeskyUpdate(m_factor, arma::vec(rows, p, false, true));
    if (kind != kWaitingAddition && !CholeskyDowndate(m_factor, arma::vec(rows + p, p, false, true))) {
      // Not expected (see WaitChange): the next use factorises afresh.
      m_factorVersion = 0;
      return false;
    }
  }
  return true;
}

double OoQROptimality::FactorLogDet() const {
  const double logDet = LogDetFromFactor(m_factor);
  return m_waiting.count == 0 ? logDet : logDet + m_waiting.logRatio;
}
