#include "optimal/criteria/OoDOptimality.h"

#include "numerics/CholeskyFactor.h"
#include "optimal/search/OoCandidateWorkMatrix.h"

#include <cmath>
#include <stdexcept>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

}  // namespace

double OoDOptimality::Evaluate(const OoWorkMatrix& wm, bool refresh) {
  try {
    const bool refreshed = Refresh(wm, refresh);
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

std::unique_ptr<OoOptimalityCriterion> OoDOptimality::Clone() const { return std::make_unique<OoDOptimality>(*this); }

double OoDOptimality::RemovalRatio(const OoWorkMatrix& wm, int row) {
  const double d = RemovalValue(wm, row);
  return IsInvalid(d) ? kInvalidCriterionValue : 1.0 - d;
}

double OoDOptimality::AdditionRatio(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                    std::int64_t wholePlot) {
  const double d = AdditionValue(wm, cands, candidate, wholePlot);
  return IsInvalid(d) ? kInvalidCriterionValue : d + 1.0;
}
