// Partial sums of squares: adjusted and hierarchical values of a fit, the
// values of the effects calculation and its effect scale, and the per-term
// noncentralities of power.
#include "analysis/effects/OoEffectsPartialSS.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoPartialSSRegression.h"
#include "analysis/power/OoPowerPartialSS.h"

#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TermSpec {
  std::string text;  // "Intercept" or a factor-letter term
  std::int64_t first;
  int count;
};

std::shared_ptr<OoXRegressData> MakeData(const arma::mat& x, const OoFloatArray& y,
                                         const std::vector<TermSpec>& terms) {
  auto data = std::make_shared<OoXRegressData>(&y);
  data->X = OoColumnIndexedMatrix(x);
  for (const TermSpec& t : terms) {
    OoModelTerm term = t.text == "Intercept" ? OoModelTerm::OfKind(kTermIntercept) : OoModelTerm(t.text);
    data->terms.push_back(std::make_shared<OoRegressionTerm>(std::move(term), t.first, t.count));
  }
  return data;
}

// Runs (A, B) = (-1, -1), (1, -1), (-1, 1), (1, 1), (1, 1): intercept, A, B, AB.
arma::mat Unbalanced() {
  const arma::vec a{-1, 1, -1, 1, 1};
  const arma::vec b{-1, -1, 1, 1, 1};
  return arma::join_rows(arma::ones(5), a, b, a % b);
}
const std::vector<TermSpec> kInteractionModel{{"Intercept", 0, 1}, {"A", 1, 1}, {"B", 2, 1}, {"AB", 3, 1}};

// y = (1, 3, 2, 6, 8): corrected total 34 on 4 df, full-model residual 2 on 1 df.
// Each value is a difference of residual sums of squares of lm fits in R, e.g.
// Type III A: sum(resid(lm(y ~ B + AB))^2) - sum(resid(lm(y ~ A + B + AB))^2).
TEST(OoPartialSSRegression, AdjustedAndHierarchicalSums) {
  const struct {
    bool hierarchical;
    double a, b, ab;
  } cases[] = {
      {false, 14.0, 7.142857142857143, 2.571428571428571},
      // Type II A: RSS(y ~ B) - RSS(y ~ A + B); B likewise; AB as Type III.
      {true, 16.095238095238095, 8.595238095238095, 2.571428571428571},
  };
  for (const auto& c : cases) {
    auto data = MakeData(Unbalanced(), OoFloatArray{1, 3, 2, 6, 8}, kInteractionModel);
    OoPartialSSRegression regression(data, true);
    OoSumSquares residual(kMissingValue, 0);
    const OoSumSquares out = regression.Compute(OoSumSquares(34.0, 4), c.hierarchical, residual);
    EXPECT_NEAR(out.ss, 2.0, 1e-10);
    EXPECT_EQ(out.df, 1);
    EXPECT_NEAR(residual.ss, 2.0, 1e-10);
    EXPECT_NEAR(data->terms[1]->ss.ss, c.a, 1e-10) << c.hierarchical;
    EXPECT_NEAR(data->terms[2]->ss.ss, c.b, 1e-10) << c.hierarchical;
    EXPECT_NEAR(data->terms[3]->ss.ss, c.ab, 1e-10) << c.hierarchical;
    // The intercept is not measured; degrees of freedom stay the estimable count.
    EXPECT_TRUE(IsMissing(data->terms[0]->ss.ss));
    EXPECT_EQ(data->terms[1]->ss.df, 1);
  }
}

// Against the closed form on a larger fit with terms of two columns: the
// adjusted (Type III) sum of squares of a term T is b_T' [(X'X)^-1_TT]^-1 b_T
// with b the least-squares coefficients, the hierarchical (Type II) one the
// same form on the fit without the terms that contain T. The oracle goes
// through the normal equations, not through a factorization of X. A sixth
// column repeating the intercept is aliased and stays out of every fit.
TEST(OoPartialSSRegression, TermsOfALargerFitMatchTheClosedForm) {
  arma::arma_rng::set_seed(5);
  constexpr arma::uword kRuns = 40;
  arma::mat x(kRuns, 7, arma::fill::randn);
  x.col(0).ones();
  x.col(6) = x.col(0);
  const arma::vec y = 10.0 + x.cols(1, 5) * arma::vec{1.0, -0.5, 2.0, 0.3, 0.0} + arma::vec(kRuns, arma::fill::randn);
  // Intercept (0), A (1, 2), B (3), AB (4, 5), and the aliased copy as C (6).
  const std::vector<TermSpec> terms{{"Intercept", 0, 1}, {"A", 1, 2}, {"B", 3, 1}, {"AB", 4, 2}, {"C", 6, 1}};
  const std::vector<std::vector<arma::uword>> columns{{0}, {1, 2}, {3}, {4, 5}};

  // The closed form for the term of the given columns on the fit of the
  // columns kept.
  auto closedForm = [&](const std::vector<arma::uword>& kept, const std::vector<arma::uword>& term) {
    const arma::mat xs = x.cols(arma::uvec(kept));
    const arma::mat c = arma::inv_sympd(xs.t() * xs);
    const arma::vec b = c * xs.t() * y;
    arma::uvec at(term.size());
    for (std::size_t i = 0; i < term.size(); ++i)
      at[i] = static_cast<arma::uword>(std::find(kept.begin(), kept.end(), term[i]) - kept.begin());
    const arma::vec bt = b.elem(at);
    return arma::as_scalar(bt.t() * arma::inv_sympd(c.submat(at, at)) * bt);
  };
  const std::vector<arma::uword> all{0, 1, 2, 3, 4, 5};
  const std::vector<arma::uword> withoutAB{0, 1, 2, 3};
  const double typeIII[] = {closedForm(all, columns[1]), closedForm(all, columns[2]), closedForm(all, columns[3])};
  const double typeII[] = {closedForm(withoutAB, columns[1]), closedForm(withoutAB, columns[2]), typeIII[2]};

  for (const bool hierarchical : {false, true}) {
    OoFloatArray response;
    for (const double v : y) response.push_back(v);
    auto data = MakeData(x, response, terms);
    OoPartialSSRegression regression(data, true);
    OoSumSquares residual(kMissingValue, 0);
    const double mean = arma::mean(y);
    regression.Compute(OoSumSquares(arma::dot(y - mean, y - mean), kRuns - 1), hierarchical, residual);
    for (int t = 0; t < 3; ++t) {
      const double expected = hierarchical ? typeII[t] : typeIII[t];
      EXPECT_NEAR(data->terms[static_cast<std::size_t>(t) + 1]->ss.ss, expected, 1e-9 * expected)
          << hierarchical << " " << t;
    }
    EXPECT_TRUE(regression.GetDecomposition().GetWork().IsAliased(6));
  }
}

TEST(OoPartialSSRegression, OneTermWritesNothing) {
  auto data = MakeData(arma::ones(3, 1), OoFloatArray{1, 2, 4}, {{"Intercept", 0, 1}});
  OoPartialSSRegression regression(data, true);
  OoSumSquares residual(kMissingValue, 0);
  const OoSumSquares out = regression.Compute(OoSumSquares(4.6666, 2), false, residual);
  EXPECT_EQ(out.ss, 0.0);
  EXPECT_EQ(out.df, 0);
  EXPECT_TRUE(IsMissing(residual.ss));
}

// Without response: the residual sum of squares of the term's columns on the
// rest of the model, later containing terms taken out too. R:
// sum(resid(lm(A ~ B))^2) = 14/3 (AB contains A), likewise B on A;
// sum(resid(lm(AB ~ A + B))^2) = 32/7.
TEST(OoPowerPartialSS, TermColumnsOnTheRemainingModel) {
  auto data = MakeData(Unbalanced(), OoFloatArray{}, kInteractionModel);
  OoPowerPartialSS power(data);
  const OoSumSquares out = power.Compute();
  EXPECT_EQ(out.ss, 0.0);  // no response: no first pair
  EXPECT_NEAR(data->terms[1]->ss.ss, 14.0 / 3.0, 1e-10);
  EXPECT_NEAR(data->terms[2]->ss.ss, 14.0 / 3.0, 1e-10);
  EXPECT_NEAR(data->terms[3]->ss.ss, 32.0 / 7.0, 1e-10);
  EXPECT_TRUE(IsMissing(data->terms[0]->ss.ss));
}

// A three-level factor with 3, 2 and 1 runs in effect coding, and one pairwise
// comparison as its power matrix. About the mean: column 1 (1,1,1,0,0,-1) has
// 4 - 6 (1/3)^2 = 10/3, column 2 (0,0,0,1,1,-1) 3 - 6 (1/6)^2 = 17/6, the
// comparison (1,1,1,-1,-1,0) 5 - 6 (1/6)^2 = 29/6; the smallest is kept.
TEST(OoPowerPartialSS, SmallestComparisonOfACategoricTerm) {
  const arma::mat x{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 1}, {1, -1, -1}};
  auto data = MakeData(x, OoFloatArray{}, {{"Intercept", 0, 1}, {"A", 1, 2}});
  data->terms[1]->powerMatrix.reset(new arma::mat(arma::vec{1, 1, 1, -1, -1, 0}));
  OoPowerPartialSS(data).Compute();
  EXPECT_NEAR(data->terms[1]->ss.ss, 17.0 / 6.0, 1e-10);
  EXPECT_EQ(data->terms[1]->ss.df, 2);
}

TEST(OoPowerPartialSS, SkipsLinearMixtureTermsAndStopsWhenATermCannotBeDropped) {
  {
    auto data = MakeData(Unbalanced(), OoFloatArray{}, kInteractionModel);
    data->terms[1]->linearMixture = true;
    OoPowerPartialSS(data).Compute();
    EXPECT_TRUE(IsMissing(data->terms[1]->ss.ss));
    EXPECT_NEAR(data->terms[2]->ss.ss, 14.0 / 3.0, 1e-10);
  }
  {
    // B's column is out of the model matrix although the term counts it as
    // estimable: nothing can be dropped, and the later terms stay unwritten.
    auto data = MakeData(Unbalanced(), OoFloatArray{}, kInteractionModel);
    data->X.DropColumn(2, false);
    const OoSumSquares out = OoPowerPartialSS(data).Compute();
    EXPECT_EQ(out.ss, 0.0);
    EXPECT_EQ(out.df, 0);
    EXPECT_FALSE(IsMissing(data->terms[1]->ss.ss));
    EXPECT_TRUE(IsMissing(data->terms[2]->ss.ss));
    EXPECT_TRUE(IsMissing(data->terms[3]->ss.ss));
  }
}

// The sequential sums of the same fit, beside the partial ones: A after the
// intercept is Sxy^2 / Sxx = 10^2 / 4.8 = 20.8333 (by hand, sum(a y) = 14,
// mean a = 0.2, mean y = 4); B after A equals its Type II value and AB its
// Type III value.
TEST(OoPartialSSRegression, SequentialSumsOfTheSameFit) {
  auto data = MakeData(Unbalanced(), OoFloatArray{1, 3, 2, 6, 8}, kInteractionModel);
  auto decomposition = CreateHouseDecomposition(data, true);
  ApplyHouseDecomposition(*decomposition, data);
  ApplySequentialSS(*decomposition, data->terms, false);
  EXPECT_NEAR(data->terms[1]->sequentialSS, 20.833333333333333, 1e-10);
  EXPECT_NEAR(data->terms[2]->sequentialSS, 8.595238095238095, 1e-10);
  EXPECT_NEAR(data->terms[3]->sequentialSS, 2.571428571428571, 1e-10);
}

// Estimated model A + B (AB neither included nor forced): residual
// RSS(y ~ A + B) = 2 + 2.5714 = 32/7 on 2 df; A and B lose their Type II
// values when taken out of A + B, AB gains its Type III value when put in.
TEST(OoEffectsPartialSS, FlaggedTermsByRemovalOthersByAddition) {
  for (const bool forced : {false, true}) {
    auto data = MakeData(Unbalanced(), OoFloatArray{1, 3, 2, 6, 8}, kInteractionModel);
    data->terms[1]->included = !forced;
    data->terms[1]->forced = forced;
    data->terms[2]->included = true;
    OoEffectsPartialSS effects(data);
    OoSumSquares residual(kMissingValue, 0);
    const OoSumSquares out = effects.Compute(OoSumSquares(34.0, 4), false, residual);
    EXPECT_NEAR(out.ss, 32.0 / 7.0, 1e-10);
    EXPECT_EQ(out.df, 2);
    EXPECT_NEAR(data->terms[1]->ss.ss, 16.095238095238095, 1e-10) << forced;
    EXPECT_NEAR(data->terms[2]->ss.ss, 8.595238095238095, 1e-10) << forced;
    EXPECT_NEAR(data->terms[3]->ss.ss, 2.571428571428571, 1e-10) << forced;
  }
}

// A two-column curvature term is neither taken out nor measured; a flagged
// one-column one is. Runs 1..6 with y = run number squared, curvature columns
// c1 = (0, 0, 1, 1, 0, 0) and c2 = (0, 0, 0, 0, 1, 1), a linear term x.
TEST(OoEffectsPartialSS, TwoColumnCurvatureIsSkipped) {
  const arma::vec x{1, 2, 3, 4, 5, 6};
  const arma::vec c1{0, 0, 1, 1, 0, 0};
  const arma::vec c2{0, 0, 0, 0, 1, 1};
  const OoFloatArray y{1, 4, 9, 16, 25, 36};
  for (const int curvatureColumns : {2, 1}) {
    const arma::mat columns =
        curvatureColumns == 2 ? arma::join_rows(arma::ones(6), c1, c2, x) : arma::join_rows(arma::ones(6), c1, x);
    auto data = std::make_shared<OoXRegressData>(&y);
    data->X = OoColumnIndexedMatrix(columns);
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermCurvature), 1, curvatureColumns));
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1 + curvatureColumns, 1));
    data->terms[1]->included = true;
    data->terms[2]->included = true;
    OoEffectsPartialSS effects(data);
    OoSumSquares residual(kMissingValue, 0);
    effects.Compute(OoSumSquares(700.0, 5), false, residual);
    EXPECT_EQ(IsMissing(data->terms[1]->ss.ss), curvatureColumns == 2);
    EXPECT_FALSE(IsMissing(data->terms[2]->ss.ss));
    if (curvatureColumns == 2) {
      EXPECT_FALSE(effects.DropTerm(data->terms[1], true));
    }
  }
}

// The 2x2 factorial with a fifth run at (1, 1): X'X = 4 I + J, whose inverse
// (I - J / 8) / 4 has diagonal 7/32 (by hand), and A's unscaled coefficient
// (X'X)^-1 X'y = 1.75, so 1.75^2 / (7/32) = 14, A's Type III value. The
// fitted columns are scaled to unit length, A's by sqrt(5): the scale is
// 2 sqrt(5) sqrt(7/32) = sqrt(35/8).
TEST(ComputeEffectScale, TwiceTheScaledStandardErrorOfTheFirstTerm) {
  auto data = MakeData(Unbalanced(), OoFloatArray{1, 3, 2, 6, 8}, kInteractionModel);
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, true);
  ApplyHouseDecomposition(*decomposition, data);
  EXPECT_NEAR(data->terms[1]->GetCoefficient(0, true), 1.75, 1e-10);

  OoPartialSSRegression regression(data, true);
  OoSumSquares residual(kMissingValue, 0);
  EXPECT_NEAR(ComputeEffectScale(regression, OoSumSquares(34.0, 4), residual), std::sqrt(35.0 / 8.0), 1e-10);
  EXPECT_NEAR(residual.ss, 2.0, 1e-10);

  // An aliased first term is passed over: B's unscaled coefficient is 1.25,
  // its Type III value 7.1429 = 1.25^2 / (7/32), the scale again sqrt(35/8).
  data->terms[1]->MarkAliased(0);
  OoPartialSSRegression second(data, true);
  OoSumSquares unset(kMissingValue, 0);
  EXPECT_NEAR(ComputeEffectScale(second, OoSumSquares(34.0, 4), unset), std::sqrt(35.0 / 8.0), 1e-10);

  // A negligible total gives missing.
  OoPartialSSRegression third(data, true);
  EXPECT_TRUE(IsMissing(ComputeEffectScale(third, OoSumSquares(0.0, 4), unset)));
}

// The same scale from the fit's factor alone: A's (R^-1 R^-T)_kk on the unit
// length columns is 5 x 7/32, so 2 sqrt(35/32) = sqrt(35/8) again. An aliased
// column anywhere, or a negligible total, leaves it to the refactoring.
TEST(ComputeEffectScale, FromTheFactorIsTwiceTheScaledStandardErrorOfTheFirstTerm) {
  auto data = MakeData(Unbalanced(), OoFloatArray{1, 3, 2, 6, 8}, kInteractionModel);
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, true);
  ApplyHouseDecomposition(*decomposition, data);
  const std::optional<double> scale = EffectScaleFromFactor(*data, OoSumSquares(34.0, 4));
  ASSERT_TRUE(scale.has_value());
  EXPECT_NEAR(*scale, std::sqrt(35.0 / 8.0), 1e-10);
  EXPECT_FALSE(EffectScaleFromFactor(*data, OoSumSquares(0.0, 4)).has_value());
  data->terms[1]->MarkAliased(0);
  EXPECT_FALSE(EffectScaleFromFactor(*data, OoSumSquares(34.0, 4)).has_value());
}

}  // namespace
