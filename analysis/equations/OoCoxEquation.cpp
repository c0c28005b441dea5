/*
 * Rewrites the Scheffe coefficients of a mixture fit as the equivalent Cox equation around a
 * reference blend. BuildMixtureEquations fills a square matrix T with one row per Cox term:
 * ExpansionCoefficient gives the columns that say how each Cox term expands into Scheffe terms,
 * ConstraintColumns the remaining ones that tie the solution to the blend. Inverting T yields the
 * coefficients, and the same inverse carries the Scheffe covariance over to the standard errors. A
 * step that cannot go on returns the result as filled so far, never null.
 */
#include "analysis/equations/OoCoxEquation.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <cmath>
#include <utility>

namespace {

// The numbers of Cox terms E and Scheffe terms J of a fit of order d over q
// components; (0, 0) for an order without a Cox form.
std::pair<int, int> CoxSizes(int d, int q) {
  // For q = 3 the pairs are (4, 3), (10, 6) and (20, 10) for orders 1 to 3. The surplus E - J,
  // here 1, 4 and 10, is the number of constraint columns.
  switch (d) {
    case 1:
      return {q + 1, q};
    case 2:
      return {(q + 1) * (q + 2) / 2, q * (q + 1) / 2};
    case 3:
      return {(q + 3) * (q + 2) * (q + 1) / 6, (q + 2) * (q + 1) * q / 6};
    default:
      return {0, 0};
  }
}

// The exponent of factor i in the first monomial of the term.
short FirstExponent(const OoModelTerm& term, int i) { return term.GetMonomialExponent(0, i); }

// One monomial term of the given factors and exponents.
OoModelTerm Monomial(std::initializer_list<std::pair<int, short>> powers) {
  OoTerm monomial;
  for (const auto& [factor, exponent] : powers) monomial.SetExponent(factor, exponent);
  return OoModelTerm(monomial);
}

// The numbers pick out a shape: 2, 3, 2 matches x_k^2 x_l, and 3, 3, 1 matches x_k x_l x_m.
bool IsSingleMonomial(const OoModelTerm& term, int factors, short degree, short maxExponent) {
  return term.GetMonomialCount() == 1 && term.GetFactorCount() == factors && term.GetDegree() == degree &&
         term.GetMaxExponent() == maxExponent;
}

// Coefficient of Scheffe term scheffe in the Scheffe expansion of Cox term
// cox, both over the simplex.
double ExpansionCoefficient(const OoModelTerm& cox, const OoModelTerm& scheffe) {
  if (cox == scheffe) return 1.0;
  // The components sum to 1, so the constant 1 equals the sum of all the linear terms.
  if (cox.IsIntercept() && scheffe.IsMainEffect()) return 1.0;
  if (cox.GetFactorCount() == 1 && scheffe.GetFactorCount() == 1 && scheffe.UsesAllFactorsOf(cox)) return 1.0;
  if (cox.IsMainEffect() || !scheffe.UsesAllFactorsOf(cox)) return 0.0;

  const bool coxSquare = IsSingleMonomial(cox, 1, 2, 2);
  const bool coxCube = IsSingleMonomial(cox, 1, 3, 3);
  const bool coxSquareTimesLinear = IsSingleMonomial(cox, 2, 3, 2);
  // These values follow from the components summing to 1. In a blend with x_k = x_l = 0.5, x_k^3 =
  // 0.5 - 1.5 * 0.25 = 0.125.
  if (IsSingleMonomial(scheffe, 2, 2, 1)) {
    if (coxSquare) return -1.0;
    if (coxCube) return -1.5;
    if (coxSquareTimesLinear) return 0.5;
    return 0.0;
  }
  if (IsSingleMonomial(scheffe, 3, 3, 1)) {
    if (coxCube) return 1.0;
    if (coxSquareTimesLinear) return -0.5;
    return 0.0;
  }
  if (scheffe.GetMonomialCount() >= 2) {
    // x_k x_l (x_k - x_l): the factor with the largest exponent of the first
    // monomial carries the sign.
    const int leading = scheffe.GetMonomials().begin()->GetMaxExponentFactor();
    // The cube x_k^3 takes -0.5 when x_k leads the difference and 0.5 when x_l does, as exchanging
    // the two reverses the sign of the difference.
    if (coxCube) return cox.UsesFactor(leading) ? -0.5 : 0.5;
    if (coxSquareTimesLinear) return FirstExponent(cox, leading) == 2 ? 0.5 : -0.5;
  }
  return 0.0;
}

// Writes the Cox constraint columns of T from column j on.
class ConstraintColumns {
 public:
  ConstraintColumns(arma::mat& t, const OoUserModel& coxTerms, const OoFloatArray& s, int q)
      : m_t(t), m_terms(coxTerms), m_s(s), m_q(q) {}

  void Write(int d, int j) {
    // The column order is fixed: one column for the linear terms, then q for order 2, then one per
    // pair k, l with l at least k for order 3. With q = 3 that is 1 + 3 + 6 = 10, the E - J of
    // CoxSizes.
    int column = j;
    for (int k = 0; k < m_q; ++k) Set(Monomial({{k, 1}}), column, S(k));
    ++column;
    if (d < 2) return;
    for (int k = 0; k < m_q; ++k, ++column) {
      Set(Monomial({{k, 2}}), column, 2.0 * S(k));
      for (int m = 0; m < m_q; ++m)
        if (m != k) Set(Monomial({{k, 1}, {m, 1}}), column, S(m));
    }
    if (d < 3) return;
    for (int k = 0; k < m_q; ++k) {
      for (int l = k; l < m_q; ++l, ++column) {
        if (k == l) {
          Set(Monomial({{k, 3}}), column, 6.0 * S(k));
          for (int m = 0; m < m_q; ++m)
            if (m != k) Set(Monomial({{k, 2}, {m, 1}}), column, 2.0 * S(m));
          continue;
        }
        Set(Monomial({{k, 2}, {l, 1}}), column, 2.0 * S(k));
        Set(Monomial({{k, 1}, {l, 2}}), column, 2.0 * S(l));
        for (int m = 0; m < m_q; ++m)
          if (m != k && m != l) Set(Monomial({{k, 1}, {l, 1}, {m, 1}}), column, S(m));
      }
    }
  }

 private:
  double S(int k) const {
    const std::size_t slot = static_cast<std::size_t>(k);
    return slot < m_s.size() && !IsMissing(m_s[slot]) ? m_s[slot] : 0.0;
  }
  // The entry in the row of the Cox term equal to term, when T has that row.
  void Set(const OoModelTerm& term, int column, double value) {
    // A term the Cox model lacks is passed over, so no entry is written for it.
    const int row = m_terms.IndexOf(term);
    if (row < 0 || row >= static_cast<int>(m_t.n_rows) || column >= static_cast<int>(m_t.n_cols)) return;
    m_t(static_cast<arma::uword>(row), static_cast<arma::uword>(column)) = value;
  }

  arma::mat& m_t;
  const OoUserModel& m_terms;
  const OoFloatArray& m_s;
  const int m_q;
};

// Standard errors and t ratios of beta from the covariance of the Scheffe
// coefficients, C = V V' (unscaled), padded with zeros to E x E.
void FillStandardErrors(OoCoxEquation& result, const arma::mat& tInverse, const arma::mat& v, const arma::vec& beta,
                        int j, int runCount, const OoSumSquares& residual) {
  const arma::uword e = tInverse.n_rows;
  arma::mat c(e, e, arma::fill::zeros);
  c.submat(0, 0, static_cast<arma::uword>(j) - 1, static_cast<arma::uword>(j) - 1) = v * v.t();
  const arma::mat w = c * tInverse;
  const double scale = residual.ss / static_cast<double>(runCount - j);
  for (arma::uword col = 0; col < e; ++col) {
    // A diagonal element of T^-T C T^-1, taken column by column so that the full product is not
    // formed.
    const double variance = arma::dot(w.col(col), tInverse.col(col));
    const double sigma = std::sqrt(scale * variance);
    result.stdErrors[col] = sigma;
    // A standard error of practically 0 leaves the ratio at the missing value instead of dividing
    // by it.
    if (std::fabs(sigma) > kNearlyEqualTolerance) result.tRatios[col] = beta(col) / sigma;
  }
}

}  // namespace

std::unique_ptr<OoCoxEquation> BuildMixtureEquations(const OoFloatArray& referenceBlend, const arma::mat& rInverse,
                                                     const OoUserModel& coxTerms, const OoUserModel& scheffeTerms,
                                                     const std::vector<double>& gamma, int q, int runCount,
                                                     const OoSumSquares& residual, const OoSumSquares& pureError) {
  auto result = std::make_unique<OoCoxEquation>();
  result->terms = coxTerms;
  if (q < 2) return result;

  const auto [e, j] = CoxSizes(coxTerms.GetMaxDegree(true), q);
  if (e == 0) return result;

  arma::mat t(static_cast<arma::uword>(e), static_cast<arma::uword>(e), arma::fill::zeros);
  // If a model holds fewer terms than its order calls for, rows or columns of T stay 0, T is
  // singular and the inversion below fails.
  const int rows = std::min(e, coxTerms.GetTermCount());
  const int columns = std::min(j, scheffeTerms.GetTermCount());
  for (int h = 0; h < rows; ++h)
    for (int i = 0; i < columns; ++i)
      t(static_cast<arma::uword>(h), static_cast<arma::uword>(i)) =
          ExpansionCoefficient(coxTerms.GetTerm(h), scheffeTerms.GetTerm(i));
  ConstraintColumns(t, coxTerms, referenceBlend, q).Write(coxTerms.GetMaxDegree(true), j);

  arma::mat tInverse;
  if (!arma::inv(tInverse, t)) return result;

  arma::vec p(static_cast<arma::uword>(e), arma::fill::zeros);
  for (int i = 0; i < j && static_cast<std::size_t>(i) < gamma.size(); ++i)
    p(static_cast<arma::uword>(i)) = gamma[static_cast<std::size_t>(i)];
  // Solves T' beta = p. The zeros behind the J Scheffe coefficients are the right-hand sides of
  // the constraints.
  const arma::vec beta = tInverse.t() * p;
  result->coefficients.assign(beta.begin(), beta.end());
  result->stdErrors = OoFloatArray(static_cast<std::size_t>(e), kMissingValue);
  result->tRatios = OoFloatArray(static_cast<std::size_t>(e), kMissingValue);

  if (pureError.df < residual.df && !rInverse.is_empty()) {
    // With another column count the build ends here: the coefficients are kept, errors and ratios
    // stay missing and coxEffects is not assigned.
    if (rInverse.n_cols != static_cast<arma::uword>(j)) return result;
    FillStandardErrors(*result, tInverse, rInverse, beta, j, runCount, residual);
  }

  result->coxEffects = OoFloatArray(static_cast<std::size_t>(q), kMissingValue);
  for (int i = 0; i < q && i + 1 < e; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    if (slot >= referenceBlend.size() || IsMissing(referenceBlend[slot])) continue;
    const double s = referenceBlend[slot];
    if (IsNearlyEqual(s, 1.0, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) continue;
    // Coefficient 0 belongs to the intercept, so component i sits at i + 1. With s = 0.2 and a
    // coefficient of 4 the effect is 5; a blend value near 1 was skipped above because the divisor
    // would vanish.
    result->coxEffects[slot] = beta(static_cast<arma::uword>(i) + 1) / (1.0 - s);
  }
  return result;
}
