/*
 * Stores a fit's covariance factor in reduced form and answers variance queries on model rows from
 * it. Load trims the matrix and bit lists and passes them to SetCovariance; SetMixedModel adds the
 * REML data. Queries on a row go through MapRow first, and its length check decides whether there
 * is an answer. The variance scale is cached, so UpdateVarianceScale has to run after a change to
 * the error variance or the switches it reads.
 */
#include "model/functions/OoPredictionEvaluator.h"

#include "model/functions/MixedModelReaders.h"
#include "model/space/OoModelSpace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Erases count bits from first on; clipped to the list, nothing when first is past its end.
void EraseBits(std::vector<bool>& bits, long long first, long long count) {
  if (first < 0 || count <= 0 || first >= static_cast<long long>(bits.size())) return;
  const long long last = std::min<long long>(first + count, static_cast<long long>(bits.size()));
  bits.erase(bits.begin() + first, bits.begin() + last);
}

}  // namespace

void OoPredictionEvaluator::Assign(const OoPredictionEvaluator& other) {
  if (this == &other) return;
  errorVariance = other.errorVariance;
  mixedModelVariance = other.mixedModelVariance;
  residualDf = other.residualDf;
  extraFactor = other.extraFactor;
  returnVariance = other.returnVariance;
  fdsMode = other.fdsMode;
  plainStdError = other.plainStdError;
  mixedModelBound = other.mixedModelBound;
  m_varianceScale = other.m_varianceScale;
  m_matrix = other.m_matrix;
  m_skip = other.m_skip;
  m_zero = other.m_zero;
  m_factorFlag = other.m_factorFlag;
  m_loaderFlag = other.m_loaderFlag != 0 ? 1 : 0;
  m_mixedModel = other.m_mixedModel;
  // Sized from the matrix just copied, so this has to follow that assignment.
  m_workRow.assign(m_matrix.n_cols, 0.0);
}

// With skip 0,1,0, zero 0,1,0 and three columns, the row (5, 6, 7) gives (5, 0, 7): the 6 is
// dropped and the 7 passes over column 1. A short row leaves trailing zeros.
OoFloatArray OoPredictionEvaluator::MapRow(const IRealArray& row) const {
  // The row passes at its own length here, so callers compare the size with the column count.
  if (m_skip.empty() && m_zero.empty()) return OoFloatArray(row);
  const std::size_t columns = m_matrix.n_cols;
  OoFloatArray out(columns, 0.0);
  std::size_t j = 0;
  for (std::size_t i = 0; i < row.Size(); ++i) {
    if (i < m_skip.size() && m_skip[i]) continue;
    while (j < m_zero.size() && m_zero[j]) ++j;
    if (j >= columns) return OoFloatArray();
    out[j++] = row.ValueAt(i);
  }
  return out;
}

double OoPredictionEvaluator::GetLeverage(const IRealArray& row) const {
  const OoFloatArray x = MapRow(row);
  if (x.empty() || x.size() != m_matrix.n_cols) return kMissingValue;
  // A view on x's memory, not a copy: x must outlive v. The cast only satisfies the constructor,
  // as nothing is written.
  const arma::rowvec v(const_cast<double*>(x.data()), x.size(), false, true);
  if (m_factorFlag) {
    const arma::rowvec p = v * m_matrix;
    return arma::dot(p, p);
  }
  return arma::as_scalar(v * m_matrix * v.t());
}

double OoPredictionEvaluator::GetStdError(const IRealArray& row) const {
  const double q = GetLeverage(row);
  // Tested before the sign and the square root, so that the marker itself is returned.
  if (IsMissing(q)) return kMissingValue;
  if (q < 0.0) return 0.0;
  if (plainStdError) return std::sqrt(q * errorVariance);
  const double v = q * m_varianceScale;
  return returnVariance ? v : std::sqrt(v);
}

// With e = 4, s = 8 and q = 0.5, the returned variance is 4 and sqrt(4 * 4 / 8) gives sqrt(2),
// which is sqrt(e * q).
double OoPredictionEvaluator::ToStandardError(double x) const {
  const double s = m_varianceScale;
  const double e = errorVariance;
  if (s <= 0.0 || e <= 0.0 || IsMissing(e)) return 0.0;
  if (returnVariance) return std::sqrt(e * x / s);
  return x / std::sqrt(s / e);
}

double OoPredictionEvaluator::GetDegreesOfFreedom(const IRealArray& row) const {
  if (!mixedModelBound) return residualDf;
  const OoFloatArray x = MapRow(row);
  if (x.empty() || x.size() != m_matrix.n_cols) return 0.0;
  // The lock keeps the fit's data alive until the reader returns.
  const std::shared_ptr<const OoREMLData> data = m_mixedModel.lock();
  const MixedModelReaders readers = GetMixedModelReaders();
  if (!data || !readers.degreesOfFreedom) return 0.0;
  return readers.degreesOfFreedom(arma::vec(x.data(), x.size()), GetCovariance(), *data);
}

arma::mat OoPredictionEvaluator::GetCovariance() const {
  return m_factorFlag ? arma::mat(m_matrix * m_matrix.t()) : m_matrix;
}

void OoPredictionEvaluator::SetMixedModel(const std::shared_ptr<const OoREMLData>& data) {
  if (!data) return;
  const MixedModelReaders readers = GetMixedModelReaders();
  // Checked before any member changes, so this throw leaves the evaluator as it was.
  if (!readers.varianceAndResidualDf)
    throw std::logic_error("a mixed model is bound to a prediction evaluator before its readers are installed");
  m_mixedModel = data;
  const auto [variance, df] = readers.varianceAndResidualDf(*data);
  mixedModelVariance = variance;
  residualDf = df;
  mixedModelBound = true;
}

void OoPredictionEvaluator::UpdateVarianceScale() {
  if (IsMissing(errorVariance)) {
    m_varianceScale = 1.0;
    return;
  }
  m_varianceScale = errorVariance;
  // An error variance of 2 with an extra factor of 10 gives a scale of 20.
  if (returnVariance && fdsMode && extraFactor > 0.0) m_varianceScale = extraFactor * errorVariance;
}

void OoPredictionEvaluator::SetCovariance(const arma::mat& matrix, std::vector<bool> skip, std::vector<bool> zero,
                                          int loaderFlag, bool factorFlag) {
  m_loaderFlag = loaderFlag != 0 ? 1 : 0;
  m_matrix = matrix;
  m_skip = std::move(skip);
  m_zero = std::move(zero);
  m_factorFlag = factorFlag;
  m_workRow.assign(m_matrix.n_cols, 0.0);
}

void OoPredictionEvaluator::Load(const arma::mat& matrix, const OoModelMatrixShape& shape, std::vector<bool>& skip,
                                 bool factorFlag) {
  std::vector<bool> zero;
  if (shape.blockColumnCount > 0) {
    zero.assign(matrix.n_cols, false);
    const long long first = shape.firstBlockColumn;
    const long long count = shape.blockColumnCount;
    for (long long j = std::max(0LL, first); j < first + count && j < static_cast<long long>(zero.size()); ++j)
      zero[static_cast<std::size_t>(j)] = true;
    // A zero column takes no position of the row, so the later skip bits move down to stay aligned
    // with it.
    EraseBits(skip, first, count);
  }
  arma::mat copy = matrix;
  if (shape.firstGroupColumn > 0 && shape.groupColumnCount > 0) {
    const long long k = std::count(skip.begin(), skip.end(), true);
    // A group at 6 with two skip bits left starts at 4; with three columns and n = 9, rows and
    // columns 4 to 6 go.
    const long long first = shape.firstGroupColumn - k;
    const long long count = shape.groupColumnCount;
    const long long n = static_cast<long long>(std::min(copy.n_rows, copy.n_cols));
    if (first >= 0 && first < n) {
      // shed_rows and shed_cols include both ends, hence the minus one.
      const long long last = std::min(first + count, n) - 1;
      copy.shed_rows(static_cast<arma::uword>(first), static_cast<arma::uword>(last));
      copy.shed_cols(static_cast<arma::uword>(first), static_cast<arma::uword>(last));
    }
    EraseBits(skip, first, count);
    EraseBits(zero, first, count);
  }
  SetCovariance(copy, std::move(skip), std::move(zero), shape.interceptColumn != -1 ? 1 : 0, factorFlag);
  // A moved-from vector has unspecified contents; clearing makes it reliably empty for the caller.
  skip.clear();
}
