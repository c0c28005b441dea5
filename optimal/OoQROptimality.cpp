/*
 * Maintains the triangular factor R and the dispersion matrix of a design's model matrix, from
 * which variances and exchange ratios are computed. Refresh rebuilds both when the work matrix has
 * a newer version, and the OnRow methods try to carry them along cheaply after one row has
 * changed. m_factorVersion ties the two together: it may advance only when both describe the
 * current design. An update that gives up leaves it alone, so the next refresh can rebuild.
 */
#include "optimal/OoQROptimality.h"

#include "numerics/CholeskyFactor.h"

#include <cmath>
#include <stdexcept>

namespace {

const char* const kSingularText = "inv(): matrix appears to be singular";

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

}  // namespace

arma::mat UpperQRFactor(const arma::mat& X) {
  arma::mat Q;
  arma::mat R;
  if (!arma::qr_econ(Q, R, X)) throw std::runtime_error("Aliased RMatrix");
  // Clears what rounding leaves below the diagonal.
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

// Returns true only if the matrices were rebuilt, which lets a caller keep values derived from
// them. Throws when the design is singular.
bool OoQROptimality::Refresh(const OoWorkMatrix& wm, bool force) {
  if (!force && m_factorVersion == wm.GetVersion()) return false;
  const arma::uword n = static_cast<arma::uword>(wm.GetRowCount());
  const arma::uword p = wm.GetModelRowLength();
  m_aliased = n < p;
  const arma::mat X = wm.GetModelMatrix().t();
  if (!m_aliased) {
    arma::mat R = UpperQRFactor(X);
    R = R.head_rows(p);
    // A diagonal element near zero means that a model column is almost a combination of those
    // before it. Inverting R would then blow up rounding errors.
    for (arma::uword k = 0; k < p; ++k) {
      if (std::fabs(R(k, k)) <= kCriterionTolerance) {
        m_aliased = true;
        throw std::runtime_error("Aliased RMatrix");
      }
    }
    const arma::mat inverse = InvertUpperTriangular(R);
    m_factor = R;
    // Since X'X = R'R, its inverse is R^-1 times its own transpose, which avoids forming X'X.
    m_dispersion = inverse * inverse.t();
  } else {
    // With fewer runs than coefficients X'X has no inverse, so the span of the existing rows is
    // projected out of the prior. With an identity prior and rows (1,0,0) and (0,1,0), the vector
    // (0,3,4) scores 4 * 4 = 16, and a row already present scores 0. A prior of matching size is
    // kept.
    if (m_prior.n_rows != p || m_prior.n_cols != p) m_prior = arma::eye(p, p);
    arma::mat inverse;
    if (!arma::inv(inverse, X * X.t())) throw std::runtime_error(kSingularText);
    m_dispersion = m_prior - X.t() * inverse * X;
  }
  // A build that throws does not get here, so the version does not vouch for half-built matrices.
  m_factorVersion = wm.GetVersion();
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
  // The form is (1 + dy)(1 - di) + e * e. Replacing a row by itself makes e, dy and di equal, and
  // the ratio is exactly 1.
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
  CholeskyUpdate(m_factor, newRow);
  const arma::vec q = m_dispersion * newRow;
  const double s = arma::dot(newRow, q);
  // The rank-one inverse update needs the dispersion from before the addition, hence q and s come
  // first. In one dimension, 0.5 with a new row of 1 becomes 0.5 - 0.25 / 1.5 = 1/3, as the
  // information goes from 2 to 3.
  m_dispersion -= q * q.t() / (1.0 + s);
  m_factorVersion = wm.GetVersion();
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
  // A refused downdate leaves everything to the next refresh (1 - s is then
  // about 0 and the rank-one update would be meaningless).
  if (!CholeskyDowndate(m_factor, oldRow)) return;
  const arma::vec q = m_dispersion * oldRow;
  const double s = arma::dot(oldRow, q);
  // The reverse of the addition: 1/3 with a row of 1 removed becomes 1/3 + (1/9) / (2/3) = 0.5.
  m_dispersion += q * q.t() / (1.0 - s);
  m_factorVersion = wm.GetVersion();
}

void OoQROptimality::OnRowChanged(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow,
                                  int /*row*/) {
  if (m_factor.is_empty()) {
    Refresh(wm, true);
    return;
  }
  if (m_aliased) return;
  if (!WasCurrent(wm) || m_factor.n_cols != newRow.n_elem) return;
  // The new row goes in before the old one comes out. In the other order a design with just as
  // many runs as coefficients would be singular in between.
  CholeskyUpdate(m_factor, newRow);
  // A refusal leaves R with the new row added, but the version is not advanced, so R does not
  // count as current.
  if (!CholeskyDowndate(m_factor, oldRow)) return;
  const arma::mat inverse = InvertUpperTriangular(m_factor);
  m_dispersion = inverse * inverse.t();
  m_factorVersion = wm.GetVersion();
}
