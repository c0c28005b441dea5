#include "analysis/regression/ExtendedLeastSquares.h"

#include <cmath>
#include <cstddef>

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
                                                   int passes) {
  if (columns.empty() || columns.size() > y.size()) return {};
  for (const ExtendedColumn& column : columns)
    if (column.size() != y.size()) return {};
  const ExtendedHouseholder factors(columns);
  if (!factors.IsFullRank()) return {};
  ExtendedColumn right = y;
  std::vector<long double> b = factors.Solve(right);
  ExtendedColumn r = ResidualOf(columns, y, b);
  for (int pass = 1; pass < passes; ++pass) factors.Refine(columns, y, r, b);
  return b;
}
