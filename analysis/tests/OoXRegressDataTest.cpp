#include "analysis/regression/OoXRegressData.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoTerm.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

OoFactorInfo Numeric(const std::string& name) {
  OoFactorInfo f;
  f.name = name;
  return f;
}

// The 2^2 factorial in standard order: intercept, A and B columns.
const std::vector<std::vector<double>> kFactorialColumns{{1, 1, 1, 1}, {-1, 1, -1, 1}, {-1, -1, 1, 1}};

// Intercept + A + B fitted to y = (1, 3, 2, 6) by hand. The scaled columns are
// orthonormal (each had norm 2), so R = I and R inverse = I. Scaled
// coefficients Q'y: (12, 6, 4) / 2 = (6, 3, 2); unscaled (3, 1.5, 1).
// Fitted (0.5, 3.5, 2.5, 5.5), residuals (0.5, -0.5, -0.5, 0.5), SS 1 on 1 df.
struct FactorialFit {
  // BuildTerms replaces the process-wide column counts; restored afterwards.
  TermColumnCountScope counts{OoZRArray<int>()};
  OoFloatArray y{1, 3, 2, 6};
  OoModelSpace space{std::vector<OoFactorInfo>{Numeric("Temperature"), Numeric("Time")}};
  OoXRegressData data{&y};

  FactorialFit() {
    data.BuildTerms(OoUserModel("Intercept A B"), OoMatrix(kFactorialColumns), space, kModelColumnsTerms, 0, 0);
    data.NormalizeColumns();
    data.rInverse = arma::eye(3, 3);
    const double scaled[] = {6, 3, 2};
    for (int t = 0; t < 3; ++t) data.terms[static_cast<std::size_t>(t)]->SetCoefficient(0, scaled[t]);
    data.residual = OoSumSquares(1.0, 1);
  }
};

}  // namespace

TEST(OoXRegressDataTest, BuildTermsOfInterceptAndMainEffects) {
  FactorialFit fit;
  const OoXRegressData& data = fit.data;
  ASSERT_EQ(data.terms.size(), 3u);
  EXPECT_EQ(data.terms[0]->term.GetKind(), kTermIntercept);
  EXPECT_EQ(data.terms[0]->stratum, 1);
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(data.terms[t]->firstColumn, t);
    EXPECT_EQ(data.terms[t]->firstEstimable, static_cast<std::int64_t>(t));
  }
  ASSERT_EQ(data.terms[1]->names.size(), 1u);
  EXPECT_EQ(data.terms[1]->names[0], "Temperature");
  EXPECT_EQ(data.terms[2]->names[0], "Time");
  EXPECT_EQ(data.model.GetTermCount(), 3);
  // The process-wide column counts follow the space: one column per numeric factor.
  ASSERT_EQ(TermColumnCounts().size(), 2u);
  EXPECT_EQ(TermColumnCounts()[0], 1);
}

TEST(OoXRegressDataTest, BuildTermsWithBlocksPutsTheBlockTermAfterTheIntercept) {
  const TermColumnCountScope counts{OoZRArray<int>()};
  OoModelSpace mutableSpace(std::vector<OoFactorInfo>{Numeric("A"), Numeric("B")});
  OoXRegressData data;
  const OoMatrix columns(
      std::vector<std::vector<double>>{{1, 1, 1, 1}, {1, -1, 0, 0}, {0, 0, 1, -1}, {-1, 1, -1, 1}, {-1, -1, 1, 1}});
  data.BuildTerms(OoUserModel("Intercept A B"), columns, mutableSpace, kModelColumnsBlocks | kModelColumnsTerms, 0, 2);
  ASSERT_EQ(data.terms.size(), 4u);
  EXPECT_EQ(data.terms[0]->term.GetKind(), kTermIntercept);
  EXPECT_EQ(data.terms[1]->term.GetKind(), kTermBlock);
  EXPECT_EQ(data.terms[1]->firstColumn, 1u);
  EXPECT_EQ(data.terms[1]->GetColumnCount(true), 2);
  EXPECT_EQ(data.terms[2]->firstColumn, 3u);
  EXPECT_EQ(data.terms[3]->firstColumn, 4u);

  // The same model again adds no term but still appends the columns.
  data.BuildTerms(OoUserModel("Intercept A B"), columns, mutableSpace, kModelColumnsBlocks | kModelColumnsTerms, 0, 2);
  EXPECT_EQ(data.terms.size(), 4u);
  EXPECT_EQ(data.X.GetPositionCount(), 10u);
}

TEST(OoXRegressDataTest, NormalizeColumnsDropsAZeroColumnAsAliased) {
  const TermColumnCountScope counts{OoZRArray<int>()};
  OoModelSpace space(std::vector<OoFactorInfo>{Numeric("A"), Numeric("B")});
  OoXRegressData data;
  data.BuildTerms(OoUserModel("Intercept A B"),
                  OoMatrix(std::vector<std::vector<double>>{{1, 1, 1, 1}, {0, 0, 0, 0}, {3, 0, 4, 0}}), space,
                  kModelColumnsTerms, 0, 0);
  data.NormalizeColumns();
  EXPECT_TRUE(data.terms[1]->IsAliased(0));
  EXPECT_EQ(data.terms[1]->scales[0], 0.0);
  EXPECT_EQ(data.X.GetPositionCount(), 2u);
  EXPECT_EQ(data.normalizedCount, 2u);
  // B moves down to position 1; its column (3, 0, 4, 0) has norm 5.
  EXPECT_EQ(data.terms[2]->firstEstimable, 1);
  EXPECT_DOUBLE_EQ(data.terms[2]->scales[0], 5.0);
  EXPECT_DOUBLE_EQ(data.X.GetColumn(1)(2), 0.8);
  EXPECT_DOUBLE_EQ(data.terms[0]->scales[0], 2.0);
  // Columns already scaled are not scaled again.
  data.NormalizeColumns();
  EXPECT_DOUBLE_EQ(data.X.GetColumn(1)(2), 0.8);
}

TEST(OoXRegressDataTest, StandardErrorsResidualsVifsAndLikelihoodOfTheFactorial) {
  FactorialFit fit;
  OoXRegressData& data = fit.data;
  // sigma = sqrt(1 / 1); each SE = sigma * sqrt((X'X)^-1 diagonal) = 1 / 2.
  data.ComputeStandardErrors(kMissingValue);
  for (const auto& term : data.terms) EXPECT_DOUBLE_EQ(term->stdErrors[0], 0.5);

  data.ComputeResiduals();
  const std::vector<double> expected{0.5, -0.5, -0.5, 0.5};
  ASSERT_EQ(data.residuals.size(), 4u);
  for (std::size_t r = 0; r < 4; ++r) EXPECT_NEAR(data.residuals[r], expected[r], 1e-12);

  // Orthogonal columns: every VIF is 1; the intercept gets none.
  data.ComputeVIFs();
  EXPECT_TRUE(IsMissing(data.terms[0]->vif));
  EXPECT_NEAR(data.terms[1]->vif, 1.0, 1e-12);
  EXPECT_NEAR(data.terms[2]->vif, 1.0, 1e-12);

  // -2 ln(2 pi) - 2 ln(1/4) - 1 / (2 * 1/4); R: n <- 4; -n/2*log(2*pi) - n/2*log(1/n) - n/2
  EXPECT_NEAR(data.GetLogLikelihood(), -2.903165, 1e-6);
  EXPECT_NEAR(data.GetMinus2LogLikelihood(), 5.806330, 1e-6);

  // Unscaled R inverse: each row divided by its column's scale 2.
  const arma::mat unscaled = data.UnscaledRInverse();
  EXPECT_DOUBLE_EQ(unscaled(1, 1), 0.5);

  // Standard errors already present are kept.
  data.terms[1]->stdErrors[0] = 7.0;
  data.ComputeStandardErrors(2.0);
  EXPECT_DOUBLE_EQ(data.terms[1]->stdErrors[0], 7.0);
}

TEST(OoXRegressDataTest, NoResidualDegreesOfFreedomLeaveStandardErrorsMissing) {
  FactorialFit fit;
  fit.data.residual = OoSumSquares(0.0, 0);
  fit.data.ComputeStandardErrors(kMissingValue);
  for (const auto& term : fit.data.terms) EXPECT_TRUE(IsMissing(term->stdErrors[0]));
  EXPECT_TRUE(IsMissing(fit.data.GetLogLikelihood()));
}

TEST(OoXRegressDataTest, TwoColumnTermsAndTheInterceptGetNoVif) {
  auto intercept = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1);
  auto pair = std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1, 2);
  auto single = std::make_shared<OoRegressionTerm>(OoModelTerm("B"), 3, 1);
  // Correlation 0.5 between the two columns of the pair and B's column 0 with
  // none: the inverse of [[1, .5, 0], [.5, 1, 0], [0, 0, 1]] has B's diagonal 1.
  arma::mat C = {{1, 0, 0, 0}, {0, 1, 0.5, 0}, {0, 0.5, 1, 0}, {0, 0, 0, 1}};
  OoXRegressData::SetVIFs(C, {intercept, pair, single}, true);
  EXPECT_TRUE(IsMissing(intercept->vif));
  EXPECT_TRUE(IsMissing(pair->vif));
  EXPECT_DOUBLE_EQ(single->vif, 1.0);
  // Second slot, with B correlated 0.6 to an intercept-free first column:
  // inverse of [[1, .6], [.6, 1]] has diagonal 1 / (1 - 0.36) = 1.5625.
  auto first = std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 0, 1);
  auto second = std::make_shared<OoRegressionTerm>(OoModelTerm("B"), 1, 1);
  OoXRegressData::SetVIFs(arma::mat{{1, 0.6}, {0.6, 1}}, {first, second}, false);
  EXPECT_DOUBLE_EQ(second->secondVif, 1.5625);
  EXPECT_TRUE(IsMissing(second->vif));
}

TEST(OoXRegressDataTest, StratumResidualDegreesOfFreedom) {
  // Whole plot: intercept and two hard-to-change factors (3 columns); split
  // plot: five columns. 8 - 3 = 5 and 24 - 8 - 5 = 11.
  OoRegressionTermList list;
  auto add = [&list](const char* text, int stratum) {
    auto term = std::make_shared<OoRegressionTerm>(OoModelTerm(text), static_cast<std::int64_t>(list.size()), 1);
    term->stratum = stratum;
    list.push_back(term);
  };
  list.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  list.back()->stratum = 1;
  add("A", 1);
  add("B", 1);
  for (const char* text : {"C", "D", "E", "AC", "BD"}) add(text, 0);
  EXPECT_EQ(ComputeStratumResidualDf(list, 24, 8, 0, false), (std::map<int, int>{{0, 11}, {1, 5}}));
  // Three blocks take 2 whole-plot degrees of freedom.
  EXPECT_EQ(ComputeStratumResidualDf(list, 24, 8, 3, false).at(1), 3);
  // Without coefficients and requireCoefficient, nothing is fixed.
  EXPECT_EQ(ComputeStratumResidualDf(list, 24, 8, 0, true), (std::map<int, int>{{0, 16}, {1, 8}}));
  EXPECT_EQ(StratumResidualDf(1, 3, 24, 8, 2), 3);
  EXPECT_EQ(StratumResidualDf(0, 20, 24, 8, 0), 0);
}

TEST(OoXRegressDataTest, NegligibleRatioAndLargestCoefficient) {
  EXPECT_TRUE(IsNegligibleRatio(1e-13, 1));
  EXPECT_FALSE(IsNegligibleRatio(1e-11, 1));
  EXPECT_FALSE(IsNegligibleRatio(0, 1));
  FactorialFit fit;
  EXPECT_DOUBLE_EQ(MaxAbsCoefficient(fit.data.terms), 6.0);
  EXPECT_TRUE(IsMissing(MaxAbsCoefficient({})));
}

TEST(OoXRegressDataTest, CopiesHoldIndependentTermsAndClearModelKeepsTheResponse) {
  FactorialFit fit;
  OoXRegressData copy(fit.data);
  ASSERT_EQ(copy.terms.size(), 3u);
  EXPECT_NE(copy.terms[1].get(), fit.data.terms[1].get());
  copy.terms[1]->SetCoefficient(0, 99);
  EXPECT_DOUBLE_EQ(fit.data.terms[1]->coefficients[0], 3.0);
  EXPECT_EQ(copy.normalizedCount, 3u);

  copy.UpdateIncluded(nullptr);
  EXPECT_TRUE(copy.terms[2]->included);
  const OoUserModel onlyA("A");
  copy.UpdateIncluded(&onlyA);
  EXPECT_TRUE(copy.terms[0]->included);
  EXPECT_TRUE(copy.terms[1]->included);
  EXPECT_FALSE(copy.terms[2]->included);

  copy.ClearModel();
  EXPECT_TRUE(copy.terms.empty());
  EXPECT_EQ(copy.model.GetTermCount(), 0);
  EXPECT_EQ(copy.X.GetPositionCount(), 0u);
  EXPECT_EQ(copy.response.size(), 4u);
}

TEST(OoXRegressDataTest, DropExcludedColumnsKeepsIncludedAndForcedTerms) {
  FactorialFit fit;
  OoXRegressData& data = fit.data;
  data.terms[0]->included = true;
  data.terms[1]->forced = true;
  data.DropExcludedColumns();
  EXPECT_FALSE(data.terms[0]->IsAliased(0));
  EXPECT_FALSE(data.terms[1]->IsAliased(0));
  EXPECT_TRUE(data.terms[2]->IsAliased(0));
  EXPECT_EQ(data.X.GetPositionCount(), 2u);
  EXPECT_EQ(data.normalizedCount, 2u);
}

TEST(OoXRegressDataTest, InfluenceMatrixOfAnOrthonormalFit) {
  // R inverse = I: C = I, so element (k, r) is the scaled X(r, k).
  FactorialFit fit;
  const OoMatrix influence = fit.data.ComputeInfluenceMatrix();
  ASSERT_EQ(influence.GetColumnCount(), 3u);
  ASSERT_EQ(influence.GetRowCount(), 4u);
  EXPECT_DOUBLE_EQ(influence.Get(1, 0), -0.5);
  EXPECT_DOUBLE_EQ(influence.Get(2, 3), 0.5);
  // R inverse [[1, 1], [0, 1]] over the first two columns: C = [[2, 1], [1, 1]];
  // run 1 (scaled X row (0.5, 0.5)): (2 * 0.5 + 1 * 0.5) / sqrt(2).
  fit.data.rInverse = arma::mat{{1, 1}, {0, 1}};
  const OoMatrix two = fit.data.ComputeInfluenceMatrix();
  ASSERT_EQ(two.GetColumnCount(), 2u);
  EXPECT_NEAR(two.Get(0, 1), 1.5 / std::sqrt(2.0), 1e-12);
}

TEST(OoXRegressDataTest, InfluenceMatrixOfManyRunsWithZerosInX) {
  // 600 runs (more than one block of runs, the last one short) of an
  // intercept, a two-level column with zeros at every third run and a
  // trend, under a full upper-triangular R inverse. Element (k, r) is
  // (C X')(k, r) / sqrt(C(k, k)) with C = R^-1 R^-T, taken here from
  // Armadillo's products.
  const std::size_t n = 600;
  std::vector<std::vector<double>> columns(3, std::vector<double>(n));
  for (std::size_t r = 0; r < n; ++r) {
    columns[0][r] = 1.0;
    columns[1][r] = r % 3 == 0 ? 0.0 : (r % 2 == 0 ? 1.0 : -1.0);
    columns[2][r] = static_cast<double>(r) / static_cast<double>(n) - 0.5;
  }
  const TermColumnCountScope counts{OoZRArray<int>()};
  OoModelSpace space{std::vector<OoFactorInfo>{Numeric("A"), Numeric("B")}};
  OoXRegressData data;
  data.BuildTerms(OoUserModel("Intercept A B"), OoMatrix(columns), space, kModelColumnsTerms, 0, 0);
  data.rInverse = arma::mat{{0.5, -0.25, 0.125}, {0, 2, 0.75}, {0, 0, 1.5}};
  const arma::mat C = data.rInverse * data.rInverse.t();
  const arma::mat expected = C * data.X.ToArmaMatrix().t();
  const OoMatrix influence = data.ComputeInfluenceMatrix();
  ASSERT_EQ(influence.GetColumnCount(), 3u);
  ASSERT_EQ(influence.GetRowCount(), n);
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t r = 0; r < n; r += 7)
      EXPECT_NEAR(influence.Get(k, r), expected(k, r) / std::sqrt(C(k, k)), 1e-13) << k << ", " << r;
  EXPECT_NEAR(influence.Get(1, n - 1), expected(1, n - 1) / std::sqrt(C(1, 1)), 1e-13);
}

TEST(OoXRegressDataTest, InfluenceMatrixRunsInTilesAreEachRunAloneToTheBit) {
  // 53 runs: three whole tiles of runs and five left over. Every element is
  // the plain sum over j of X(r, j) C(j, k) in the order of j, divided by
  // sqrt(C(k, k)), to the bit, zeros in X included.
  const std::size_t n = 53;
  std::vector<std::vector<double>> columns(3, std::vector<double>(n));
  for (std::size_t r = 0; r < n; ++r) {
    columns[0][r] = 1.0;
    columns[1][r] = r % 4 == 0 ? 0.0 : std::sin(static_cast<double>(r));
    columns[2][r] = std::cos(0.3 * static_cast<double>(r)) / 3.0;
  }
  const TermColumnCountScope counts{OoZRArray<int>()};
  OoModelSpace space{std::vector<OoFactorInfo>{Numeric("A"), Numeric("B")}};
  OoXRegressData data;
  data.BuildTerms(OoUserModel("Intercept A B"), OoMatrix(columns), space, kModelColumnsTerms, 0, 0);
  data.rInverse = arma::mat{{0.7, -0.3, 0.1}, {0, 1.9, 0.6}, {0, 0, 1.3}};
  const arma::mat C = arma::symmatu(data.rInverse * data.rInverse.t());
  const arma::mat x = data.X.ToArmaMatrix();
  const OoMatrix influence = data.ComputeInfluenceMatrix();
  ASSERT_EQ(influence.GetRowCount(), n);
  for (arma::uword k = 0; k < 3; ++k)
    for (arma::uword r = 0; r < n; ++r) {
      double sum = 0.0;
      for (arma::uword j = 0; j < 3; ++j) sum += x(r, j) * C(j, k);
      EXPECT_EQ(influence.Get(k, r), sum / std::sqrt(C(k, k))) << k << ", " << r;
    }
}

TEST(OoXRegressDataTest, ComponentEffectStandardErrors) {
  // Three blends with R inverse = I and residual mean square 1:
  // a = (1, -1/2, -1/2), v = x_j^2 (1 + 1/4 + 1/4) = 1.5 x_j^2.
  OoXRegressData data;
  for (int k = 0; k < 3; ++k) {
    data.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(std::string(1, 'A' + k)), k, 1));
    data.terms.back()->linearMixture = true;
  }
  data.rInverse = arma::eye(3, 3);
  data.residual = OoSumSquares(2.0, 2);
  const OoFloatArray three = data.ComputeComponentEffectStdErrors({1.0, 2.0, 1.0});
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0], std::sqrt(1.5), 1e-12);
  EXPECT_NEAR(three[1], 2.0 * std::sqrt(1.5), 1e-12);

  // Two blends and a process column after them. R inverse
  // [[1, 0, 1], [0, 1, -1], [0, 0, 1]] gives C = R^-1 R^-T with C(0, 0) = 2,
  // C(1, 1) = 2, C(0, 1) = -1 (the process column contributes): a = (1, -1),
  // v = 2 + 2 + 2 = 6.
  OoXRegressData mixed;
  for (int k = 0; k < 2; ++k) {
    mixed.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(std::string(1, 'A' + k)), k, 1));
    mixed.terms.back()->linearMixture = true;
  }
  mixed.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("C"), 2, 1));
  mixed.rInverse = arma::mat{{1, 0, 1}, {0, 1, -1}, {0, 0, 1}};
  mixed.residual = OoSumSquares(2.0, 2);
  const OoFloatArray two = mixed.ComputeComponentEffectStdErrors({1.0, 1.0});
  EXPECT_NEAR(two[0], std::sqrt(6.0), 1e-12);
  EXPECT_NEAR(two[1], std::sqrt(6.0), 1e-12);

  // No residual degrees of freedom: every entry missing.
  mixed.residual = OoSumSquares(0.0, 0);
  EXPECT_TRUE(IsMissing(mixed.ComputeComponentEffectStdErrors({1.0, 1.0})[0]));
}

TEST(OoXRegressDataTest, BuildForEffectsKeepsTheModelsTermsInItsOrder) {
  const TermColumnCountScope counts{OoZRArray<int>()};
  OoModelSpace space(std::vector<OoFactorInfo>{Numeric("A"), Numeric("B")});
  OoXRegressData data;
  const OoMatrix columns(
      std::vector<std::vector<double>>{{1, 1, 1, 1}, {1, -1, 0, 0}, {0, 0, 1, -1}, {-1, 1, -1, 1}, {-1, -1, 1, 1}});
  data.BuildTerms(OoUserModel("Intercept A B"), columns, space, kModelColumnsBlocks | kModelColumnsTerms, 0, 2);
  data.BuildForEffects(OoUserModel("Intercept B AB"), space, kModelColumnsTerms, 0, 0);
  // The block term and A leave; AB is added without columns.
  ASSERT_EQ(data.terms.size(), 3u);
  EXPECT_EQ(data.terms[0]->term.GetKind(), kTermIntercept);
  EXPECT_TRUE(data.terms[1]->term == OoModelTerm("B"));
  EXPECT_EQ(data.terms[1]->firstColumn, 1u);
  EXPECT_EQ(data.terms[1]->firstEstimable, 1);
  EXPECT_TRUE(data.terms[2]->term == OoModelTerm("AB"));
  EXPECT_EQ(data.terms[2]->firstColumn, 2u);
  EXPECT_EQ(data.X.GetPositionCount(), 5u);
}

TEST(OoXRegressDataTest, BuildForEffectsTellsApartTermsOfTheSameFactorsAndDegree) {
  // A^2B and AB^2 use the same factors to the same degree; each must take its
  // own place in the order asked for, and B leaves.
  const TermColumnCountScope counts{OoZRArray<int>()};
  OoModelSpace space(std::vector<OoFactorInfo>{Numeric("A"), Numeric("B")});
  OoXRegressData data;
  const OoMatrix columns(std::vector<std::vector<double>>{
      {1, 1, 1, 1, 1, 1}, {1, -1, 1, -1, 0, 0}, {1, 1, -1, -1, 1, 0}, {1, 1, -1, -1, 0, 0}, {1, -1, 1, -1, 0, 0}});
  data.BuildTerms(OoUserModel("Intercept A B A^2B AB^2"), columns, space, kModelColumnsTerms, 0, 0);
  const OoUserModel wanted("Intercept AB^2 A A^2B");
  data.BuildForEffects(wanted, space, kModelColumnsTerms, 0, 0);
  ASSERT_EQ(data.terms.size(), 4u);
  for (std::size_t i = 0; i < data.terms.size(); ++i) {
    EXPECT_TRUE(data.terms[i]->term == wanted.GetTerm(static_cast<int>(i))) << i;
    EXPECT_EQ(data.terms[i]->firstColumn, i) << i;
  }
  EXPECT_FALSE(data.terms[1]->term == data.terms[3]->term);
}

TEST(OoXRegressDataTest, CategoricPowerMatricesAddThePairwiseLevelComparisons) {
  // Three levels, standard contrasts: level 0 (1, 0), level 1 (0, 1), level 2
  // (-1, -1); the pair (0, 1) they leave out adds (1, -1, 0). One point per level.
  OoFactorInfo categoric;
  categoric.MakeCategoric(3, true);
  const std::vector<OoFactorInfo> factors{categoric, Numeric("B")};
  OoModelSpace space(factors);
  auto main = std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1, 2);
  auto single = std::make_shared<OoRegressionTerm>(OoModelTerm("B"), 3, 1);
  const OoMatrix points(std::vector<std::vector<double>>{{0, 1, 2}, {0, 0, 0}});
  ASSERT_TRUE(BuildCategoricPowerMatrices({main, single}, factors, space, points, 0, false));
  ASSERT_TRUE(main->powerMatrix);
  const arma::mat expected{{1, 0, 1}, {0, 1, -1}, {-1, -1, 0}};
  ASSERT_EQ(main->powerMatrix->n_rows, 3u);
  ASSERT_EQ(main->powerMatrix->n_cols, 3u);
  EXPECT_LT(arma::abs(*main->powerMatrix - expected).max(), 1e-12);
  EXPECT_FALSE(single->powerMatrix);

  // Numeric factors only: nothing to build.
  EXPECT_FALSE(BuildCategoricPowerMatrices({single}, {Numeric("A"), Numeric("B")}, space, points, 0, false));
}

TEST(OoXRegressDataTest, AppendedBlockColumnsAreScaledByTheNextNormalization) {
  FactorialFit fit;
  OoXRegressData& data = fit.data;
  data.AppendBlockTerm(OoMatrix(std::vector<std::vector<double>>{{1, -1, 1, -1}}));
  ASSERT_EQ(data.terms.size(), 4u);
  EXPECT_EQ(data.terms[3]->term.GetKind(), kTermBlock);
  EXPECT_EQ(data.terms[3]->firstEstimable, 3);
  data.NormalizeColumns();
  EXPECT_DOUBLE_EQ(data.terms[3]->scales[0], 2.0);
  EXPECT_DOUBLE_EQ(data.X.GetColumn(3)(1), -0.5);
  // The columns scaled before keep their scale.
  EXPECT_DOUBLE_EQ(data.X.GetColumn(1)(1), 0.5);

  data.PrependTerm(std::make_shared<OoRegressionTerm>(OoModelTerm("AB"), 4, 1));
  EXPECT_TRUE(data.terms[0]->term == OoModelTerm("AB"));
}

TEST(OoXRegressDataTest, MarkColumnAliasedMovesLaterTermsDown) {
  FactorialFit fit;
  MarkColumnAliased(fit.data.terms, *fit.data.terms[1], 0);
  EXPECT_TRUE(fit.data.terms[1]->IsAliased(0));
  EXPECT_EQ(fit.data.terms[0]->firstEstimable, 0);
  EXPECT_EQ(fit.data.terms[2]->firstEstimable, 1);
}
