#include "analysis/equations/OoCoxEquation.h"

#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The Cox polynomial with intercept of order d over q components.
OoUserModel CoxTerms(int d, int q) { return BuildStandardModel(kModelKindPolynomial, d, q); }

// The full Scheffe model of order d over q components.
OoUserModel ScheffeTerms(int d, int q) { return BuildStandardModel(kModelKindScheffe, d, q); }

// Sum of coefficient times term value at the point.
double Predict(const OoUserModel& terms, const std::vector<double>& coefficients, const OoFloatArray& x) {
  double sum = 0.0;
  for (int i = 0; i < terms.GetTermCount(); ++i) {
    OoModelTerm term = terms.GetTerm(i);
    term.SetCoefficient(1.0);
    sum += coefficients[static_cast<std::size_t>(i)] * term.Evaluate(x);
  }
  return sum;
}

// A random blend of q components (sum 1).
OoFloatArray RandomBlend(std::mt19937& rng, int q) {
  std::uniform_real_distribution<double> u(0.05, 1.0);
  OoFloatArray x(static_cast<std::size_t>(q));
  double total = 0.0;
  for (double& v : x) total += (v = u(rng));
  for (double& v : x) v /= total;
  return x;
}

std::vector<double> RandomCoefficients(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> u(-50.0, 50.0);
  std::vector<double> gamma(static_cast<std::size_t>(n));
  for (double& g : gamma) g = u(rng);
  return gamma;
}

double Beta(const OoCoxEquation& cox, const OoModelTerm& term) {
  const int i = cox.terms.IndexOf(term);
  return i < 0 ? 0.0 : cox.coefficients[static_cast<std::size_t>(i)];
}

// Exponents of one monomial with factor i raised by one.
OoModelTerm Raise(std::vector<short> exponents, int i, int q) {
  exponents.resize(static_cast<std::size_t>(q));
  ++exponents[static_cast<std::size_t>(i)];
  OoTerm m;
  for (int k = 0; k < q; ++k) m.SetExponent(k, exponents[static_cast<std::size_t>(k)]);
  return OoModelTerm(m);
}

}  // namespace

TEST(OoCoxEquationTest, LinearThreeComponentsAboutTheCentroid) {
  // beta_0 + beta_k = gamma_k and sum s_k beta_k = 0 with s = 1/3 each:
  // beta_0 = mean(gamma) = 20, beta = gamma - 20; effect = beta_k / (1 - 1/3).
  const OoFloatArray s{1.0 / 3, 1.0 / 3, 1.0 / 3};
  auto cox = BuildMixtureEquations(s, arma::mat(), CoxTerms(1, 3), ScheffeTerms(1, 3), {10, 20, 30}, 3, 10,
                                   OoSumSquares(5, 6), OoSumSquares(1, 2));
  ASSERT_EQ(cox->coefficients.size(), 4u);
  const double beta[] = {20, -10, 0, 10};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(cox->coefficients[i], beta[i], 1e-12) << i;
  ASSERT_EQ(cox->coxEffects.size(), 3u);
  EXPECT_NEAR(cox->coxEffects[0], -15, 1e-12);
  EXPECT_NEAR(cox->coxEffects[1], 0, 1e-12);
  EXPECT_NEAR(cox->coxEffects[2], 15, 1e-12);
  // Without V no standard errors.
  for (double v : cox->stdErrors) EXPECT_TRUE(IsMissing(v));
  EXPECT_EQ(cox->terms, CoxTerms(1, 3));
}

TEST(OoCoxEquationTest, ComponentAtReferenceOneHasNoEffect) {
  // s = (1, 0, 0): beta_1 = 0, so beta_0 = gamma_1 = 10, beta = (10, 0, 10, 20);
  // effects beta_{i+1} / (1 - s_i) for i = 1, 2: 10 and 20.
  auto cox = BuildMixtureEquations({1.0, 0.0, 0.0}, arma::mat(), CoxTerms(1, 3), ScheffeTerms(1, 3), {10, 20, 30}, 3,
                                   10, OoSumSquares(5, 6), OoSumSquares(1, 2));
  ASSERT_EQ(cox->coefficients.size(), 4u);
  EXPECT_NEAR(cox->coefficients[0], 10, 1e-12);
  EXPECT_NEAR(cox->coefficients[1], 0, 1e-12);
  EXPECT_TRUE(IsMissing(cox->coxEffects[0]));
  EXPECT_NEAR(cox->coxEffects[1], 10, 1e-12);
  EXPECT_NEAR(cox->coxEffects[2], 20, 1e-12);
}

TEST(OoCoxEquationTest, FewerThanTwoComponentsOrNoOrderGiveNoCoefficients) {
  auto one = BuildMixtureEquations({1.0}, arma::mat(), CoxTerms(1, 1), ScheffeTerms(1, 1), {10}, 1, 5,
                                   OoSumSquares(5, 4), OoSumSquares(0, 0));
  EXPECT_TRUE(one->coefficients.empty());
  EXPECT_EQ(one->terms, CoxTerms(1, 1));
  auto quartic = BuildMixtureEquations({0.5, 0.5}, arma::mat(), CoxTerms(4, 2), ScheffeTerms(4, 2),
                                       std::vector<double>(5, 1.0), 2, 20, OoSumSquares(5, 4), OoSumSquares(0, 0));
  EXPECT_TRUE(quartic->coefficients.empty());
}

TEST(OoCoxEquationTest, SpecialCubicGivesASingularMatrixAndNoCoxForm) {
  // Special cubic: q + C(q,2) + C(q,3) = 7 Scheffe terms for q = 3, against
  // the cubic's J = 10 columns: three columns stay zero.
  const OoUserModel scheffe = ScheffeTerms(kOrderSpecialCubic, 3);
  ASSERT_EQ(scheffe.GetTermCount(), 7);
  auto cox = BuildMixtureEquations({0.2, 0.3, 0.5}, arma::mat(), CoxTerms(3, 3), scheffe, std::vector<double>(7, 1.0),
                                   3, 20, OoSumSquares(5, 10), OoSumSquares(0, 0));
  EXPECT_TRUE(cox->coefficients.empty());
}

// The Cox polynomial reproduces the Scheffe predictions on the simplex and
// meets Cox's constraints: sum_m s_m d^r f_r / dx_m dK = 0 for every order r
// and multiset K of r - 1 components.
class CoxFormOfOrder : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CoxFormOfOrder, ReproducesTheScheffePredictionsAndMeetsTheConstraints) {
  const auto [d, q] = GetParam();
  std::mt19937 rng(7919u * static_cast<unsigned>(d * 10 + q));
  const OoUserModel scheffe = ScheffeTerms(d, q);
  const OoUserModel coxTerms = CoxTerms(d, q);
  const std::vector<double> gamma = RandomCoefficients(rng, scheffe.GetTermCount());
  const OoFloatArray s = RandomBlend(rng, q);
  auto cox =
      BuildMixtureEquations(s, arma::mat(), coxTerms, scheffe, gamma, q, 40, OoSumSquares(5, 10), OoSumSquares(0, 0));
  ASSERT_EQ(static_cast<int>(cox->coefficients.size()), coxTerms.GetTermCount());

  for (int trial = 0; trial < 10; ++trial) {
    const OoFloatArray x = RandomBlend(rng, q);
    const double expected = Predict(scheffe, gamma, x);
    EXPECT_NEAR(Predict(coxTerms, cox->coefficients, x), expected, 1e-9 * std::fabs(expected)) << trial;
  }

  // Linear part: sum_k s_k beta_k = 0.
  double linear = 0.0;
  for (int k = 0; k < q; ++k) linear += s[static_cast<std::size_t>(k)] * Beta(*cox, Raise({}, k, q));
  EXPECT_NEAR(linear, 0.0, 1e-9);

  // Order r: for every monomial K of degree r - 1, sum over m of s_m times the
  // coefficient of x_m K times the factorial product of its exponents (the
  // r-th derivative of that monomial).
  auto derivativeWeight = [q](const OoModelTerm& term) {
    double w = 1.0;
    for (int k = 0; k < q; ++k)
      for (short e = term.GetMonomialExponent(0, k); e > 1; --e) w *= e;
    return w;
  };
  for (int r = 2; r <= d; ++r) {
    const OoUserModel lower = BuildStandardModel(kModelKindPolynomial, r - 1, q);
    for (const OoModelTerm& k : lower.terms) {
      if (k.GetDegree() != r - 1) continue;
      std::vector<short> exponents(static_cast<std::size_t>(q));
      for (int i = 0; i < q; ++i) exponents[static_cast<std::size_t>(i)] = k.GetMonomialExponent(0, i);
      double sum = 0.0;
      for (int m = 0; m < q; ++m) {
        const OoModelTerm term = Raise(exponents, m, q);
        sum += s[static_cast<std::size_t>(m)] * Beta(*cox, term) * derivativeWeight(term);
      }
      EXPECT_NEAR(sum, 0.0, 1e-8) << "order " << r << " K " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, CoxFormOfOrder,
                         testing::Values(std::make_pair(1, 2), std::make_pair(2, 2), std::make_pair(2, 3),
                                         std::make_pair(2, 4), std::make_pair(3, 2), std::make_pair(3, 3),
                                         std::make_pair(3, 4)));

TEST(OoCoxEquationTest, StandardErrorsFromTheScheffeCovariance) {
  // Two components, runs (1,0), (1,0), (0,1), (0,1): X'X = diag(2, 2), so
  // V = diag(1/sqrt 2, 1/sqrt 2) and C = V V' = diag(1/2, 1/2). With s = (1/2,
  // 1/2): beta_0 = (g1 + g2) / 2, beta_1 = -beta_2 = (g1 - g2) / 2, each a
  // half-sum or half-difference, var = (1/2 + 1/2) / 4 = 1/4. SS_res / (n -
  // J) = 2 / 2 = 1, so every standard error is 1/2; gamma = (10, 20) gives
  // beta = (15, -5, 5) and t = (30, -10, 10).
  arma::mat v(2, 2, arma::fill::zeros);
  v(0, 0) = v(1, 1) = 1.0 / std::sqrt(2.0);
  auto cox = BuildMixtureEquations({0.5, 0.5}, v, CoxTerms(1, 2), ScheffeTerms(1, 2), {10, 20}, 2, 4,
                                   OoSumSquares(2.0, 2), OoSumSquares(1.0, 1));
  ASSERT_EQ(cox->coefficients.size(), 3u);
  const double beta[] = {15, -5, 5};
  const double t[] = {30, -10, 10};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(cox->coefficients[i], beta[i], 1e-12);
    EXPECT_NEAR(cox->stdErrors[i], 0.5, 1e-12);
    EXPECT_NEAR(cox->tRatios[i], t[i], 1e-11);
  }
  EXPECT_NEAR(cox->coxEffects[0], -10, 1e-12);

  // Pure-error df not below the residual df: no standard errors, effects kept.
  auto noLackOfFit = BuildMixtureEquations({0.5, 0.5}, v, CoxTerms(1, 2), ScheffeTerms(1, 2), {10, 20}, 2, 4,
                                           OoSumSquares(2.0, 2), OoSumSquares(2.0, 2));
  EXPECT_TRUE(IsMissing(noLackOfFit->stdErrors[0]));
  EXPECT_NEAR(noLackOfFit->coxEffects[0], -10, 1e-12);

  // A covariance of another size: coefficients alone.
  auto otherSize =
      BuildMixtureEquations({0.5, 0.5}, arma::mat(3, 3, arma::fill::eye), CoxTerms(1, 2), ScheffeTerms(1, 2), {10, 20},
                            2, 4, OoSumSquares(2.0, 2), OoSumSquares(1.0, 1));
  EXPECT_EQ(otherSize->coefficients.size(), 3u);
  EXPECT_TRUE(IsMissing(otherSize->stdErrors[0]));
  EXPECT_TRUE(otherSize->coxEffects.empty());
}
