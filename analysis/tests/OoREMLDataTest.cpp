#include "analysis/mixed/OoREMLData.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A REML data with n runs, two selected X columns and one random term plus
// the residual term: k = 2 + 2 = 4 parameters.
OoREMLData WithRuns(arma::uword n, double logLikelihood) {
  OoREMLData data;
  data.X = OoColumnIndexedMatrix(arma::mat(n, 2, arma::fill::ones));
  data.randomTerms.push_back(std::make_shared<OoRandomTerm>(0, 2, 1, "Group"));
  data.randomTerms.push_back(std::make_shared<OoRandomTerm>(0, 0, 0, "Residual"));
  data.logLikelihood = logLikelihood;
  return data;
}

std::shared_ptr<OoRegressionTerm> Term(const char* text, std::int64_t first, int count) {
  return std::make_shared<OoRegressionTerm>(OoModelTerm(text), first, count);
}

}  // namespace

TEST(OoREMLDataTest, InformationCriteria) {
  // k = 4, lnL = -5: AIC = 8 + 10 = 18; BIC = 4 ln 8 + 10; AICc = 18 + 2*4*5 / (8 - 4 - 1).
  // R: k <- 4; n <- 8; 2*k + 10; k*log(n) + 10; 18 + 2*k*(k+1)/(n-k-1)
  const OoREMLData data = WithRuns(8, -5.0);
  EXPECT_DOUBLE_EQ(data.GetAIC(), 18.0);
  EXPECT_NEAR(data.GetBIC(), 18.317766166719343, 1e-12);
  EXPECT_NEAR(data.GetAICc(), 18.0 + 40.0 / 3.0, 1e-12);
  // Runs exceed the parameters by exactly 1: no AICc.
  EXPECT_TRUE(IsMissing(WithRuns(5, -5.0).GetAICc()));
  const OoREMLData none = WithRuns(8, kMissingValue);
  EXPECT_TRUE(IsMissing(none.GetAIC()));
  EXPECT_TRUE(IsMissing(none.GetAICc()));
  EXPECT_TRUE(IsMissing(none.GetBIC()));
}

TEST(OoREMLDataTest, CopySharesVInverseAndCopiesTheRest) {
  OoREMLData data = WithRuns(4, -3.0);
  EXPECT_FALSE(data.useML);
  EXPECT_TRUE(IsMissing(data.convergeValue));
  data.vInverse = std::make_shared<block_mat>(block_mat::Uniform(2, 2, 1.0));
  arma::Mat<std::int16_t> Z(4, 2, arma::fill::zeros);
  Z(0, 0) = Z(1, 0) = Z(2, 1) = Z(3, 1) = 1;
  *data.randomStructure = Z;
  data.informationInverse = arma::mat(1, 1, arma::fill::value(4.0));
  data.useML = true;
  data.iterations = 12;
  data.converged = true;
  data.convergeValue = 1e-9;
  data.fixedCovariance = arma::eye(2, 2);

  const OoREMLData copy(data);
  EXPECT_EQ(copy.vInverse.get(), data.vInverse.get());
  EXPECT_NE(copy.randomStructure.get(), data.randomStructure.get());
  EXPECT_TRUE(arma::all(arma::vectorise(*copy.randomStructure == *data.randomStructure)));
  ASSERT_EQ(copy.randomTerms.size(), 2u);
  EXPECT_NE(copy.randomTerms[0].get(), data.randomTerms[0].get());
  EXPECT_EQ(copy.randomTerms[0]->name, "Group");
  EXPECT_DOUBLE_EQ(copy.logLikelihood, -3.0);
  EXPECT_TRUE(copy.useML);
  EXPECT_EQ(copy.iterations, 12u);
  EXPECT_DOUBLE_EQ(copy.informationInverse(0, 0), 4.0);
  // Not copied: left as initialised.
  EXPECT_FALSE(copy.converged);
  EXPECT_TRUE(IsMissing(copy.convergeValue));
  EXPECT_EQ(copy.fixedCovariance.n_elem, 0u);
  EXPECT_TRUE(copy.HasMixedModel());
}

TEST(OoREMLDataTest, ComponentCovarianceAndGroupTests) {
  OoREMLData data = WithRuns(4, -3.0);
  data.SetComponentCovariance(arma::mat{{4.0, 0.5}, {0.5, -1.0}});
  EXPECT_DOUBLE_EQ(data.randomTerms[0]->componentStdError, 2.0);
  EXPECT_TRUE(IsMissing(data.randomTerms[1]->componentStdError));
  data.groupTests[1] = {3.5, 6.0};
  EXPECT_DOUBLE_EQ(data.GetGroupTest(1).first, 3.5);
  EXPECT_TRUE(IsMissing(data.GetGroupTest(0).second));
}

TEST(OoREMLDataTest, VifsFromTheGeneralisedLeastSquaresCovariance) {
  // X = [a b] with a = (1, 0), b = (1, 1), V inverse = I: X'X = [[1, 1], [1, 2]],
  // its inverse [[2, -1], [-1, 1]] has correlation -1/sqrt(2); the inverse of
  // that correlation matrix has diagonal 1 / (1 - 1/2) = 2.
  OoREMLData data;
  data.X = OoColumnIndexedMatrix(arma::mat{{1, 1}, {0, 1}});
  data.terms = {Term("A", 0, 1), Term("B", 1, 1)};
  data.vInverse = std::make_shared<block_mat>(block_mat::Uniform(1, 2, 1.0));
  data.ComputeVIFs();
  EXPECT_NEAR(data.terms[0]->vif, 2.0, 1e-12);
  EXPECT_NEAR(data.terms[1]->vif, 2.0, 1e-12);

  // A V inverse of another size leaves the VIFs missing.
  OoREMLData mismatched;
  mismatched.X = OoColumnIndexedMatrix(arma::mat{{1, 1}, {0, 1}});
  mismatched.terms = {Term("A", 0, 1), Term("B", 1, 1)};
  mismatched.vInverse = std::make_shared<block_mat>(block_mat::Uniform(1, 3, 1.0));
  mismatched.ComputeVIFs();
  EXPECT_TRUE(IsMissing(mismatched.terms[0]->vif));
}

TEST(OoREMLDataTest, TermPValues) {
  // Least squares: term SS 8 on 1 df against residual (2, 2): F = 8 on (1, 2).
  // R: pf(8, 1, 2, lower.tail = FALSE) = 0.1055728
  auto intercept = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1);
  auto a = Term("A", 1, 1);
  a->ss.ss = 8.0;
  auto kept = Term("B", 2, 1);
  kept->pValue = 0.25;
  ComputeTermPValues({intercept, a, kept}, OoSumSquares(2.0, 2), false);
  EXPECT_TRUE(std::isnan(intercept->pValue));
  EXPECT_NEAR(a->pValue, 0.1055728, 1e-7);
  EXPECT_DOUBLE_EQ(kept->pValue, 0.25);

  // Mixed model: F = 8 on (2, 2) for a two-column term: 1 / (1 + 8).
  // R: pf(8, 2, 2, lower.tail = FALSE) = 0.1111111
  auto pair = Term("C", 0, 2);
  pair->fValue = 8.0;
  pair->denominatorDf = 2.0;
  // The linear-mixture term tests b - 1 = 2 numerator df over its 3 columns.
  auto mixture = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermLinearMixture), 2, 3);
  mixture->fValue = 8.0;
  mixture->denominatorDf = 2.0;
  // Change of deviance 2 on 2 columns: R: pchisq(2, 2, lower.tail = FALSE) = exp(-1)
  auto deviance = Term("D", 5, 2);
  deviance->deltaDeviance = 2.0;
  deviance->denominatorDf = 4.0;
  auto noDf = Term("E", 7, 1);
  noDf->fValue = 8.0;
  noDf->denominatorDf = 0.0;
  ComputeTermPValues({pair, mixture, deviance, noDf}, OoSumSquares(), true);
  EXPECT_NEAR(pair->pValue, 1.0 / 9.0, 1e-9);
  EXPECT_NEAR(mixture->pValue, 1.0 / 9.0, 1e-9);
  EXPECT_NEAR(deviance->pValue, std::exp(-1.0), 1e-9);
  EXPECT_TRUE(std::isnan(noDf->pValue));
}

TEST(OoREMLDataTest, EffectValuesAndTheirStandardError) {
  // Coefficient 3 (scaled) with scale 2 -> 1.5 unscaled; standard error 0.5:
  // effect = 1.5 x 2 / 0.5 = 6, t = 1.5 / 0.5 = 3.
  OoXRegressData data;
  auto a = Term("A", 0, 1);
  a->scales[0] = 2.0;
  a->SetCoefficient(0, 3.0);
  a->stdErrors[0] = 0.5;
  auto b = Term("B", 1, 1);
  b->SetCoefficient(0, 4.0);
  data.terms = {a, b};
  EXPECT_DOUBLE_EQ(data.EffectStdError(), 1.0);
  data.ComputeEffectValues(2.0);
  EXPECT_DOUBLE_EQ(a->effect, 6.0);
  EXPECT_DOUBLE_EQ(a->tValue, 3.0);
  // No standard error: x times the unscaled coefficient, no t value.
  EXPECT_DOUBLE_EQ(b->effect, 8.0);
  EXPECT_TRUE(IsMissing(b->tValue));
  EXPECT_DOUBLE_EQ(OoXRegressData().EffectStdError(), 0.0);
}
