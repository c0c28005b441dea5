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

bool OoDOptimality::DispersionFor(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                  std::vector<double>& values) {
  const auto count = static_cast<std::size_t>(cands.GetCandidateCount());
  values.clear();
  bool current = true;
  try {
    Refresh(wm, false);
  } catch (const std::exception&) {
    current = false;
  }
  if (current && !m_aliased && m_dispersion.n_cols != wm.GetModelRowLength()) current = false;
  if (!current) {
    values.assign(count, kInvalidCriterionValue);
    return false;
  }
  return count == 0 || cands.GetModelRowLength() == m_dispersion.n_cols;
}

void OoDOptimality::AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                   std::vector<double>& values) {
  if (!DispersionFor(wm, cands, values)) {
    if (values.empty()) OoOptimalityCriterion::AdditionValues(wm, cands, values);
    return;
  }
  values.resize(static_cast<std::size_t>(cands.GetCandidateCount()));
  if (values.empty()) return;
  const arma::mat& C = cands.GetModelMatrix();
  const arma::rowvec d = arma::sum(C % (m_dispersion * C), 0);
  for (std::size_t j = 0; j < values.size(); ++j)
    values[j] = std::fabs(d[j]) < kSingularityGuard ? kInvalidCriterionValue : d[j];
}

void OoDOptimality::ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                   std::vector<double>& additions, std::vector<double>& values) {
  if (!DispersionFor(wm, cands, values)) {
    if (values.empty()) OoOptimalityCriterion::ExchangeValues(wm, cands, row, additions, values);
    return;
  }
  if (additions.empty()) AdditionValues(wm, cands, additions);
  if (additions.size() != static_cast<std::size_t>(cands.GetCandidateCount())) {
    OoOptimalityCriterion::ExchangeValues(wm, cands, row, additions, values);
    return;
  }
  values.resize(additions.size());
  if (values.empty()) return;
  const arma::vec x = wm.GetModelRow(row);
  const arma::vec u = m_dispersion * x;
  const double di = arma::dot(x, u);
  const arma::vec e = cands.GetModelMatrix().t() * u;
  for (std::size_t j = 0; j < values.size(); ++j) {
    const double dj = additions[j];
    values[j] = IsInvalid(dj) ? kInvalidCriterionValue : e[j] * e[j] - di * dj + (dj - di + 1.0);
  }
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
