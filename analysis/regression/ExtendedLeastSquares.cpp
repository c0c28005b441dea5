#include "analysis/regression/ExtendedLeastSquares.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// What is left of a column that depends on the earlier ones, relative to its
// norm.
constexpr long double kDependent = 3e-12L;

// The Householder factorization of the columns, kept to solve for several
// right-hand sides: the reflections applied to one, then back substitution.
class ExtendedHouseholder {
 public:
  explicit ExtendedHouseholder(const std::vector<ExtendedColumn>& columns)
      : m_a(columns), m_n(columns.front().size()), m_beta(columns.size(), 0.0L), m_diagonal(columns.size(), 0.0L) {
    for (const ExtendedColumn& column : columns) {
      long double sum = 0.0L;
      for (const long double v : column) sum += v * v;
      m_norms.push_back(std::sqrt(sum));
    }
    for (std::size_t k = 0; k < m_a.size(); ++k) Reflect(k);
  }

  // Every column keeps a length beyond the earlier ones: each diagonal
  // element of R above 3e-12 of its column's norm.
  bool IsFullRank() const {
    for (std::size_t k = 0; k < m_diagonal.size(); ++k)
      if (!(std::fabs(m_diagonal[k]) > kDependent * m_norms[k])) return false;
    return true;
  }

  // The diagonal of (R'R)^-1 = (X'X)^-1, the variance factors of the
  // coefficients: element k is the squared length of row k of R^-1, whose
  // columns come from back substitution on the unit vectors.
  std::vector<long double> CovarianceDiagonal() const {
    const std::size_t p = m_a.size();
    std::vector<long double> diagonal(p, 0.0L);
    ExtendedColumn unit(p, 0.0L);
    for (std::size_t j = 0; j < p; ++j) {
      unit[j] = 1.0L;
      const std::vector<long double> column = BackSubstitute(unit);
      unit[j] = 0.0L;
      for (std::size_t k = 0; k <= j; ++k) diagonal[k] += column[k] * column[k];
    }
    return diagonal;
  }

  // The least-squares solution of the columns on b (b becomes Q'b).
  std::vector<long double> Solve(ExtendedColumn& b) const {
    ApplyQTransposed(b);
    return BackSubstitute(b);
  }

  // One step of the refinement of the least-squares pair (residual r,
  // coefficients x) through the augmented system [I X; X' 0] [r; x] = [y; 0]:
  // its residuals f = y - r - X x and g = -X'r give the corrections
  // x += R^-1 (d1 - h) and r += Q [h; d2], with h = R^-T g and d = Q'f.
  // Unlike refining x alone, this converges to the solution however large
  // the residual is.
  void Refine(const std::vector<ExtendedColumn>& columns, const ExtendedColumn& y, ExtendedColumn& r,
              std::vector<long double>& x) const {
    const std::size_t p = m_a.size();
    ExtendedColumn f = y;
    for (std::size_t i = 0; i < m_n; ++i) f[i] -= r[i];
    for (std::size_t k = 0; k < p; ++k)
      for (std::size_t i = 0; i < m_n; ++i) f[i] -= columns[k][i] * x[k];
    std::vector<long double> h(p, 0.0L);
    for (std::size_t k = 0; k < p; ++k) {
      long double g = 0.0L;
      for (std::size_t i = 0; i < m_n; ++i) g -= columns[k][i] * r[i];
      for (std::size_t j = 0; j < k; ++j) g -= m_a[k][j] * h[j];
      h[k] = g / m_diagonal[k];
    }
    ApplyQTransposed(f);
    for (std::size_t k = 0; k < p; ++k) f[k] -= h[k];
    const std::vector<long double> dx = BackSubstitute(f);
    for (std::size_t k = 0; k < p; ++k) f[k] = h[k];
    for (std::size_t k = p; k-- > 0;) ApplyTo(k, f);
    for (std::size_t k = 0; k < p; ++k) x[k] += dx[k];
    for (std::size_t i = 0; i < m_n; ++i) r[i] += f[i];
  }

 private:
  void Reflect(std::size_t k) {
    ExtendedColumn& v = m_a[k];
    long double norm = 0.0L;
    for (std::size_t i = k; i < m_n; ++i) norm += v[i] * v[i];
    norm = std::sqrt(norm);
    const long double alpha = v[k] >= 0.0L ? -norm : norm;
    v[k] -= alpha;
    long double length = 0.0L;
    for (std::size_t i = k; i < m_n; ++i) length += v[i] * v[i];
    m_beta[k] = length > 0.0L ? 2.0L / length : 0.0L;
    m_diagonal[k] = alpha;
    for (std::size_t j = k + 1; j < m_a.size(); ++j) ApplyTo(k, m_a[j]);
  }

  void ApplyQTransposed(ExtendedColumn& b) const {
    for (std::size_t k = 0; k < m_a.size(); ++k) ApplyTo(k, b);
  }

  // R^-1 times the leading elements of b.
  std::vector<long double> BackSubstitute(const ExtendedColumn& b) const {
    std::vector<long double> x(m_a.size(), 0.0L);
    for (std::size_t i = m_a.size(); i-- > 0;) {
      long double sum = b[i];
      for (std::size_t j = i + 1; j < m_a.size(); ++j) sum -= m_a[j][i] * x[j];
      x[i] = sum / m_diagonal[i];
    }
    return x;
  }

  // Reflection k applied to the rows k.. of x.
  void ApplyTo(std::size_t k, ExtendedColumn& x) const {
    const ExtendedColumn& v = m_a[k];
    long double dot = 0.0L;
    for (std::size_t i = k; i < m_n; ++i) dot += v[i] * x[i];
    const long double t = dot * m_beta[k];
    for (std::size_t i = k; i < m_n; ++i) x[i] -= t * v[i];
  }

  // Column k: R above the diagonal, the Householder vector from row k down.
  std::vector<ExtendedColumn> m_a;
  std::size_t m_n;
  std::vector<long double> m_beta;
  std::vector<long double> m_diagonal;
  std::vector<long double> m_norms;
};

ExtendedColumn ResidualOf(const std::vector<ExtendedColumn>& columns, const ExtendedColumn& y,
                          const std::vector<long double>& b) {
  ExtendedColumn r = y;
  for (std::size_t k = 0; k < columns.size(); ++k)
    for (std::size_t i = 0; i < r.size(); ++i) r[i] -= b[k] * columns[k][i];
  return r;
}

}  // namespace

std::vector<long double> SolveExtendedLeastSquares(const std::vector<ExtendedColumn>& columns, const ExtendedColumn& y,
                                                   int passes, std::vector<long double>* covarianceDiagonal) {
  if (columns.empty() || columns.size() > y.size()) return {};
  for (const ExtendedColumn& column : columns)
    if (column.size() != y.size()) return {};
  const ExtendedHouseholder factors(columns);
  if (!factors.IsFullRank()) return {};
  ExtendedColumn right = y;
  std::vector<long double> b = factors.Solve(right);
  ExtendedColumn r = ResidualOf(columns, y, b);
  for (int pass = 1; pass < passes; ++pass) factors.Refine(columns, y, r, b);
  if (covarianceDiagonal != nullptr) *covarianceDiagonal = factors.CovarianceDiagonal();
  return b;
}

namespace {

// A fit whose scaled R has a diagonal element below 1 / kIllConditioned (R
// inverse a diagonal element above it) loses digits to double precision.
constexpr double kIllConditioned = 100.0;
// Least-squares passes of the extended solve: the solve alone. On the NIST
// sets a refinement pass through the augmented system keeps fewer digits
// (Wampler5 9.0 against 9.2, Filip 10.6 against 11.7): the long double
// solve is already as near as the double data allow.
constexpr int kExtendedPasses = 1;
// How near a column formed in extended precision must come to the double one
// for the two to be the same column.
constexpr double kSameColumn = 1e-12;

bool IsIllConditioned(const arma::mat& scaledRInverse) {
  for (arma::uword k = 0; k < scaledRInverse.n_rows && k < scaledRInverse.n_cols; ++k)
    if (std::fabs(scaledRInverse(k, k)) > kIllConditioned) return true;
  return false;
}

// Column i of the term over the runs in extended precision: a one-monomial
// term of numeric factors formed from the points in actual units; otherwise,
// or when it does not come out as the double column x holds, that column.
ExtendedColumn ExtendedModelColumn(const OoRegressionTerm& term, int i, const OoMatrix& x, const OoMatrix& points,
                                   const OoModelSpace& space) {
  const std::uint64_t source = term.GetFirstColumn(i);
  const std::uint64_t n = x.GetRowCount();
  ExtendedColumn column(n);
  for (std::uint64_t r = 0; r < n; ++r) column[r] = x.Get(source, r);
  const OoModelTerm& model = term.term;
  if (term.GetColumnCount(true) != 1 || model.GetMonomialCount() > 1 || model.GetCoefficient() != 1.0 ||
      points.GetRowCount() != n)
    return column;
  const bool intercept = model.GetKind() == kTermIntercept;
  if (!intercept && (model.GetKind() != kTermPolynomial || model.GetMonomialCount() != 1 ||
                     model.GetMonomialCoefficient(0, false) != 1.0))
    return column;
  ExtendedColumn formed(n, 1.0L);
  const int factors = std::min<int>(space.GetFactorCount(true), static_cast<int>(points.GetColumnCount()));
  for (int f = 0; !intercept && f < factors; ++f) {
    const int power = model.GetMonomialExponent(0, f);
    if (power == 0) continue;
    const OoFactorInfo& factor = space.GetFactor(f);
    if (power < 0 || factor.IsCategoric() || factor.IsMixture()) return column;
    for (std::uint64_t r = 0; r < n; ++r) {
      // The actual value as the model matrix has it (a typed value comes
      // back to the double it was); only its powers gain digits.
      const long double value =
          factor.ConvertUnits(points.Get(static_cast<std::uint64_t>(f), r), factor.GetDefaultCoding(), kCodingActual);
      long double product = 1.0L;
      for (int e = 0; e < power; ++e) product *= value;
      formed[r] *= product;
    }
  }
  for (std::uint64_t r = 0; r < n; ++r) {
    const long double held = column[r];
    if (std::fabs(formed[r] - held) > kSameColumn * std::fabs(held)) return column;
  }
  return formed;
}

}  // namespace

std::vector<double> SolveFitInExtendedPrecision(const OoXRegressData& data, const OoMatrix& x, const OoMatrix& points,
                                                const OoModelSpace& space, double* residualSS,
                                                std::vector<double>* covarianceDiagonal) {
  if (data.response.empty() || !IsIllConditioned(data.rInverse)) return {};
  std::vector<ExtendedColumn> columns;
  std::vector<std::size_t> slots;
  std::size_t slot = 0;
  for (const auto& term : data.terms) {
    for (int i = 0; i < term->GetColumnCount(true); ++i, ++slot) {
      if (term->IsAliased(i)) continue;
      if (term->GetFirstColumn(i) >= x.GetColumnCount() || x.GetRowCount() != data.response.size()) return {};
      columns.push_back(ExtendedModelColumn(*term, i, x, points, space));
      slots.push_back(slot);
    }
  }
  const ExtendedColumn response(data.response.begin(), data.response.end());
  std::vector<long double> variances;
  const std::vector<long double> b = SolveExtendedLeastSquares(columns, response, kExtendedPasses, &variances);
  if (b.size() != slots.size()) return {};
  std::vector<double> out(slot, kMissingValue);
  for (std::size_t k = 0; k < b.size(); ++k) out[slots[k]] = static_cast<double>(b[k]);
  if (covarianceDiagonal != nullptr) {
    covarianceDiagonal->assign(slot, kMissingValue);
    for (std::size_t k = 0; k < variances.size(); ++k)
      (*covarianceDiagonal)[slots[k]] = static_cast<double>(variances[k]);
  }
  if (residualSS != nullptr) {
    long double sum = 0.0L;
    for (std::size_t r = 0; r < response.size(); ++r) {
      long double e = response[r];
      for (std::size_t k = 0; k < b.size(); ++k) e -= b[k] * columns[k][r];
      sum += e * e;
    }
    *residualSS = static_cast<double>(sum);
  }
  return out;
}
