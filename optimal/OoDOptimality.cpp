/*
 * Scores a design by the log determinant of its information matrix and rates row changes by the
 * factor by which they multiply that determinant. Evaluate gives the score itself; the other
 * methods work from the dispersion matrix that Refresh keeps current, so a trial exchange needs no
 * new factorisation. Values from RemovalValue and AdditionValue are variances, whereas the Ratio
 * and Exchange methods return determinant ratios, where above 1 means a gain. A failed refresh
 * comes back as kInvalidCriterionValue instead of an exception.
 */
#include "optimal/OoDOptimality.h"

#include "numerics/CholeskyFactor.h"
#include "optimal/OoCandidateWorkMatrix.h"

#include <cmath>
#include <stdexcept>

namespace {

// The marker is compared exactly, so it has to be tested before any arithmetic is done on it.
bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

}  // namespace

double OoDOptimality::Evaluate(const OoWorkMatrix& wm, bool refresh) {
  try {
    const bool refreshed = Refresh(wm, refresh);
    // Both tests are needed: the row updates can bring the factor up to date without touching
    // m_value, and then Refresh reports nothing rebuilt although the value is stale.
    if (!refreshed && m_valueVersion == wm.GetVersion()) return m_value;
    if (m_aliased) {
      const arma::mat X = wm.GetModelMatrix().t();
      m_value = X.n_rows == 0 ? 0.0 : LogDetFromFactor(UpperQRFactor(X * X.t()));
    } else {
      m_value = LogDetFromFactor(m_factor);
    }
    m_valueVersion = wm.GetVersion();
    return m_value;
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
}

// Rates replacing rows a and b by ya and yb at once, using det(M + U S U') / det(M) = det(I + S U'
// D U), where D is the inverse of M. The work is four matrix-vector products and one 4 x 4
// determinant, whatever the model size. Two single exchanges rated separately would miss how the
// rows act on each other.
double OoDOptimality::TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya,
                                          const arma::vec& yb) {
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    return kInvalidCriterionValue;
  }
  const arma::vec xa = wm.GetModelRow(a);
  const arma::vec xb = wm.GetModelRow(b);
  const arma::vec Mxa = m_dispersion * xa;
  const arma::vec Mxb = m_dispersion * xb;
  const arma::vec Mya = m_dispersion * ya;
  const arma::vec Myb = m_dispersion * yb;
  // The four variances and six cross values.
  const double daa = arma::dot(xa, Mxa);
  // The dispersion matrix is symmetric, so six cross products fill all twelve places off the
  // diagonal.
  const double dbb = arma::dot(xb, Mxb);
  const double dAA = arma::dot(ya, Mya);
  const double dBB = arma::dot(yb, Myb);
  const double daA = arma::dot(xa, Mya);
  const double dab = arma::dot(xa, Mxb);
  const double daB = arma::dot(xa, Myb);
  const double dAb = arma::dot(ya, Mxb);
  const double dAB = arma::dot(ya, Myb);
  const double dbB = arma::dot(xb, Myb);
  // I + S G over (x_a, x_b, y_a, y_b) with S = diag(-1, -1, 1, 1).
  const double m00 = 1.0 - daa, m01 = -dab, m02 = -daA, m03 = -daB;
  const double m10 = -dab, m11 = 1.0 - dbb, m12 = -dAb, m13 = -dbB;
  const double m20 = daA, m21 = dAb, m22 = 1.0 + dAA, m23 = dAB;
  const double m30 = daB, m31 = dbB, m32 = dAB, m33 = 1.0 + dBB;
  // The 4 x 4 determinant by its expansion along the 2 x 2 minors of the
  // first two rows.
  const double s0 = m00 * m11 - m10 * m01;
  const double s1 = m00 * m12 - m10 * m02;
  const double s2 = m00 * m13 - m10 * m03;
  const double s3 = m01 * m12 - m11 * m02;
  const double s4 = m01 * m13 - m11 * m03;
  const double s5 = m02 * m13 - m12 * m03;
  // Each c is the minor of the last two rows over the columns its partner s leaves out: s0 uses
  // columns 0 and 1, c5 columns 2 and 3. The signs in the return line depend on this pairing.
  const double c5 = m22 * m33 - m32 * m23;
  const double c4 = m21 * m33 - m31 * m23;
  const double c3 = m21 * m32 - m31 * m22;
  const double c2 = m20 * m33 - m30 * m23;
  const double c1 = m20 * m32 - m30 * m22;
  const double c0 = m20 * m31 - m30 * m21;
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

double OoDOptimality::CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) {
  try {
    // Refreshing first lets a singular design return before the changed model row is built.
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
  // This equals (1 + dj)(1 - di) + e * e. With di = 0.4, dj = 0.9 and e = 0.2 it is 1.9 * 0.6 +
  // 0.04 = 1.18, a gain of 18 percent in the determinant.
  return e * e - di * dj + (dj - di + 1.0);
}

double OoDOptimality::RemovalValue(const OoWorkMatrix& wm, int row) { return Variance(wm, wm.GetModelRow(row)); }

double OoDOptimality::AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                    std::int64_t /*wholePlot*/) {
  const double v = Variance(wm, cands.GetModelRow(candidate));
  // A candidate whose variance is practically zero would add nothing to the design, so it is
  // reported as invalid.
  if (std::fabs(v) < kSingularityGuard) return kInvalidCriterionValue;
  return v;
}

std::unique_ptr<OoOptimalityCriterion> OoDOptimality::Clone() const { return std::make_unique<OoDOptimality>(*this); }

double OoDOptimality::RemovalRatio(const OoWorkMatrix& wm, int row) {
  const double d = RemovalValue(wm, row);
  // A row with variance 0.25 leaves 0.75 of the determinant when removed; near 0 the design cannot
  // do without the row.
  return IsInvalid(d) ? kInvalidCriterionValue : 1.0 - d;
}

double OoDOptimality::AdditionRatio(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                    std::int64_t wholePlot) {
  const double d = AdditionValue(wm, cands, candidate, wholePlot);
  return IsInvalid(d) ? kInvalidCriterionValue : d + 1.0;
}
