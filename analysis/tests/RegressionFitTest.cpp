// The decomposition applied to regression data: aliased columns, R inverse,
// coefficients, residual and sequential sums of squares, leverage and alias
// links of a fit.
#include "analysis/regression/Leverage.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TermSpec {
  std::string text;  // "Intercept" or a factor-letter term
  std::int64_t first;
  int count;
};

// Regression data over the columns of x with the given terms; the columns are
// scaled to unit length when normalize.
std::shared_ptr<OoXRegressData> MakeData(const arma::mat& x, const OoFloatArray& y, const std::vector<TermSpec>& terms,
                                         bool normalize = true) {
  auto data = std::make_shared<OoXRegressData>(&y);
  data->X = OoColumnIndexedMatrix(x);
  for (const TermSpec& t : terms) {
    OoModelTerm term = t.text == "Intercept" ? OoModelTerm::OfKind(kTermIntercept) : OoModelTerm(t.text);
    data->terms.push_back(std::make_shared<OoRegressionTerm>(std::move(term), t.first, t.count));
  }
  if (normalize) data->NormalizeColumns();
  return data;
}

// The 2^2 factorial in standard order with y = (1, 3, 2, 6): intercept, A, B.
const arma::mat kFactorial{{1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {1, 1, 1}};
const OoFloatArray kFactorialY{1, 3, 2, 6};
const std::vector<TermSpec> kMainEffects{{"Intercept", 0, 1}, {"A", 1, 1}, {"B", 2, 1}};

std::shared_ptr<OoXRegressData> FittedFactorial(bool trackSS) {
  auto data = MakeData(kFactorial, kFactorialY, kMainEffects);
  auto decomposition = CreateHouseDecomposition(data, trackSS);
  ApplyHouseDecomposition(*decomposition, data);
  ApplySequentialSS(*decomposition, data->terms, false);
  return data;
}

}  // namespace

TEST(RegressionFit, FactorialCoefficientsResidualSequentialSSAndStandardErrors) {
  // By hand: b = (mean, A contrast / 4, B contrast / 4) = (3, 6/4, 4/4);
  // fitted (0.5, 3.5, 2.5, 5.5), residuals +-0.5, SS 1 on 1 df. Sequential SS:
  // intercept first gives the corrected total 4 + 0 + 1 + 9 = 14, then
  // A 4 * 1.5^2 = 9 and B 4 * 1^2 = 4. (X'X)^-1 = I / 4 and sigma = 1 give
  // standard errors 0.5; each run's leverage is 3 / 4.
  for (const bool trackSS : {true, false}) {
    auto data = FittedFactorial(trackSS);
    const double coefficients[] = {3.0, 1.5, 1.0};
    const double sequential[] = {14.0, 9.0, 4.0};
    for (std::size_t t = 0; t < 3; ++t) {
      const OoRegressionTerm& term = *data->terms[t];
      EXPECT_NEAR(term.GetCoefficient(0, true), coefficients[t], 1e-12) << t;
      EXPECT_NEAR(term.sequentialSS, sequential[t], 1e-12) << t;
      EXPECT_NEAR(term.ss.ss, sequential[t], 1e-12) << t;
      EXPECT_EQ(term.ss.df, 1);
    }
    EXPECT_NEAR(data->residual.ss, 1.0, 1e-12);
    EXPECT_EQ(data->residual.df, 1);
    EXPECT_EQ(data->rInverse.n_rows, 3u);

    data->ComputeStandardErrors(kMissingValue);
    for (const auto& term : data->terms) EXPECT_NEAR(term->stdErrors[0], 0.5, 1e-12);

    const OoFloatArray h = BuildLeverageData(data->rInverse, data->X.ToMatrix(), false);
    ASSERT_EQ(h.size(), 4u);
    for (double v : h) EXPECT_NEAR(v, 0.75, 1e-12);
  }
}

TEST(RegressionFit, KeepAnovaSSWritesOnlyTheSequentialValue) {
  auto data = MakeData(kFactorial, kFactorialY, kMainEffects);
  auto decomposition = CreateHouseDecomposition(data, true);
  ApplyHouseDecomposition(*decomposition, data);
  ApplySequentialSS(*decomposition, data->terms, true);
  EXPECT_NEAR(data->terms[1]->sequentialSS, 9.0, 1e-12);
  EXPECT_TRUE(IsMissing(data->terms[1]->ss.ss));
}

TEST(RegressionFit, DependentColumnIsMarkedAliasedInItsTerm) {
  // Intercept, x = 0..4 and z = 1 + x: z depends on the first two and is taken
  // out. y = 1.2 + x + (-0.2, 0.3, -0.2, 0.3, -0.2) by hand: slope
  // Sxy / Sxx = 10 / 10, intercept 3.2 - 2; residual SS 0.3 on 3 df.
  arma::mat x(5, 3);
  for (arma::uword i = 0; i < 5; ++i) {
    x(i, 0) = 1.0;
    x(i, 1) = static_cast<double>(i);
    x(i, 2) = 1.0 + static_cast<double>(i);
  }
  auto data = MakeData(x, OoFloatArray{1.0, 2.5, 3.0, 4.5, 5.0}, {{"Intercept", 0, 1}, {"A", 1, 1}, {"B", 2, 1}});
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);

  EXPECT_EQ(decomposition->GetModelColumnCount(), 2u);
  EXPECT_TRUE(data->terms[2]->IsAliased(0));
  EXPECT_EQ(data->terms[2]->firstEstimable, -1);
  EXPECT_TRUE(data->X.IsAliased(2));
  EXPECT_EQ(data->X.GetPositionCount(), 2u);
  EXPECT_EQ(data->rInverse.n_rows, 2u);
  EXPECT_NEAR(data->terms[0]->GetCoefficient(0, true), 1.2, 1e-12);
  EXPECT_NEAR(data->terms[1]->GetCoefficient(0, true), 1.0, 1e-12);
  EXPECT_TRUE(IsMissing(data->terms[2]->GetCoefficient(0, true)));
  EXPECT_NEAR(data->residual.ss, 0.3, 1e-12);
  EXPECT_EQ(data->residual.df, 3);
  const std::vector<double> b = decomposition->GetCoefficients(true);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_TRUE(IsMissing(b[2]));
}

TEST(RegressionFit, WithoutResponseOnlyAliasingAndRInverse) {
  auto data = MakeData(kFactorial, OoFloatArray{}, kMainEffects);
  auto decomposition = CreateHouseDecomposition(data, false);
  EXPECT_EQ(decomposition->GetExtraColumnCount(), 0u);
  ApplyHouseDecomposition(*decomposition, data);
  // Scaled orthonormal columns: R is the identity up to the signs of its
  // diagonal.
  EXPECT_TRUE(arma::approx_equal(arma::abs(data->rInverse), arma::eye(3, 3), "absdiff", 1e-14));
  EXPECT_TRUE(IsMissing(data->terms[0]->GetCoefficient(0, false)));
}

TEST(RegressionFit, NormalEquationsResidualSS) {
  // The residual of the factorial fit, and a singular X'X.
  const arma::vec y{1, 3, 2, 6};
  EXPECT_NEAR(NormalEquationsResidualSS(y, kFactorial), 1.0, 1e-12);
  const arma::mat twice = arma::join_rows(kFactorial, kFactorial.col(1));
  EXPECT_THROW(NormalEquationsResidualSS(y, twice), std::runtime_error);
}

// ---------------------------------------------------------------- alias links

TEST(TermAliasLinks, OrthogonalMainEffectsHaveNoLinks) {
  // The AB column of the 2^2 factorial is orthogonal to I, A and B.
  auto data = FittedFactorial(false);
  const arma::mat ab(arma::vec{1, -1, -1, 1});
  auto second = MakeData(ab, OoFloatArray{}, {{"AB", 0, 1}});
  OoTermAliasLinks links(data, second);
  EXPECT_EQ(second->terms[0]->firstColumn, 3u);  // after the main data's three columns
  links.LinkAliases();
  for (const auto& term : data->terms) EXPECT_EQ(term->CountAliasLinks(), 0u);
  EXPECT_EQ(second->terms[0]->CountAliasLinks(), 0u);
}

TEST(TermAliasLinks, AFullRankFitLinksNoneOfItsOwnColumns) {
  // Every column estimable: each is regressed on the columns that hold it, a
  // coefficient of 1 on itself and none elsewhere. The factorial's scaled
  // columns are orthonormal; the trend (1, 2, 3, 4) beside the intercept
  // has a scaled inner product of 10 / sqrt(4 * 30) = 0.913 with it.
  auto orthogonal = FittedFactorial(false);
  OoTermAliasLinks(orthogonal).LinkAliases();
  for (const auto& term : orthogonal->terms) EXPECT_EQ(term->CountAliasLinks(), 0u);

  const arma::mat trend{{1, 1}, {1, 2}, {1, 3}, {1, 4}};
  auto correlated = MakeData(trend, kFactorialY, {{"Intercept", 0, 1}, {"A", 1, 1}});
  auto decomposition = CreateHouseDecomposition(correlated, false);
  ApplyHouseDecomposition(*decomposition, correlated);
  OoTermAliasLinks(correlated).LinkAliases();
  for (const auto& term : correlated->terms) EXPECT_EQ(term->CountAliasLinks(), 0u);

  // A column within 1e-9 of the intercept stays estimable (its scaled
  // remainder, about 4.5e-10, is far above the aliasing tolerance) and,
  // however close, is its own regression.
  const arma::mat nearIntercept{{1, 1 - 1e-9}, {1, 1}, {1, 1}, {1, 1 + 1e-9}};
  auto close = MakeData(nearIntercept, kFactorialY, {{"Intercept", 0, 1}, {"A", 1, 1}});
  auto closeDecomposition = CreateHouseDecomposition(close, false);
  ApplyHouseDecomposition(*closeDecomposition, close);
  ASSERT_FALSE(close->terms[1]->IsAliased(0));
  OoTermAliasLinks(close).LinkAliases();
  for (const auto& term : close->terms) EXPECT_EQ(term->CountAliasLinks(), 0u);
}

TEST(TermAliasLinks, ColumnDuplicatingTheInterceptLinksBothWays) {
  const arma::mat x = arma::join_rows(kFactorial.cols(0, 1), kFactorial.col(0));
  auto data = MakeData(x, kFactorialY, {{"Intercept", 0, 1}, {"A", 1, 1}, {"B", 2, 1}});
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  ASSERT_TRUE(data->terms[2]->IsAliased(0));

  OoTermAliasLinks(data).LinkAliases();
  const OoRegressionTerm& intercept = *data->terms[0];
  const OoRegressionTerm& copy = *data->terms[2];
  ASSERT_EQ(intercept.CountAliasLinks(), 1u);
  ASSERT_EQ(copy.CountAliasLinks(), 1u);
  EXPECT_EQ(data->terms[1]->CountAliasLinks(), 0u);
  const OoAliasLink toCopy = intercept.GetAliasLinks(0)[0];
  EXPECT_NEAR(toCopy.coefficient, 1.0, 1e-12);
  EXPECT_EQ(toCopy.other.lock(), data->terms[2]);
  EXPECT_EQ(toCopy.degree, 1);
  const OoAliasLink toIntercept = copy.GetAliasLinks(0)[0];
  EXPECT_NEAR(toIntercept.coefficient, 1.0, 1e-12);
  EXPECT_EQ(toIntercept.other.lock(), data->terms[0]);
  EXPECT_EQ(toIntercept.degree, 0);
}

TEST(TermAliasLinks, CoefficientMustExceedTheThreshold) {
  // X1 is the identity, so the alias coefficients are the candidate column
  // itself, exactly.
  struct Case {
    double coefficient;
    unsigned links;
  };
  for (const Case c : {Case{3e-4, 0}, Case{3.0001e-4, 1}, Case{-3.0001e-4, 1}}) {
    auto data = MakeData(arma::eye(2, 2), OoFloatArray{}, {{"A", 0, 1}, {"B", 1, 1}}, false);
    auto second = MakeData(arma::mat(arma::vec{c.coefficient, 0.0}), OoFloatArray{}, {{"C", 0, 1}}, false);
    OoTermAliasLinks(data, second).LinkAliases();
    EXPECT_EQ(data->terms[0]->CountAliasLinks(), c.links) << c.coefficient;
    EXPECT_EQ(second->terms[0]->CountAliasLinks(), c.links) << c.coefficient;
    EXPECT_EQ(data->terms[1]->CountAliasLinks(), 0u);
  }
}
