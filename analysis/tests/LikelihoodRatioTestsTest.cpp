// Likelihood-ratio tests of mixed-model terms against nested ML fits of R's
// nlme (R calls beside the values) and the profiled ML deviance written out in
// R.
#include "analysis/mixed/LikelihoodRatioTests.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// R: s <- data.frame(y=c(5.7,7.6,9.6,14.1,6.8,10,7.9,11.7), wp=factor(rep(1:4, each=2)),
//      A=c(-1,-1,1,1,-1,-1,1,1), B=rep(c(-1,1), 4)); s$AB <- s$A*s$B
const std::vector<double> kSplitPlotY = {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7};
const arma::vec kA = {-1, -1, 1, 1, -1, -1, 1, 1};
const arma::vec kB = {-1, 1, -1, 1, -1, 1, -1, 1};

// Mixed-model data over the unscaled columns X: the intercept, then one term
// per name with the given column count.
std::shared_ptr<OoREMLData> MakeData(const std::vector<double>& y, const arma::mat& X,
                                     const std::vector<std::pair<const char*, int>>& terms,
                                     const OoLevelLabels& labels) {
  OoFloatArray response;
  for (double v : y) response.push_back(v);
  auto data = std::make_shared<OoREMLData>(&response);
  data->X = OoColumnIndexedMatrix(X);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  std::int64_t first = 1;
  for (const auto& [name, columns] : terms) {
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(name), first, columns));
    first += columns;
  }
  BuildRandomTerms(*data, labels);
  data->useML = true;
  return data;
}

OoLevelLabels WholePlotsOfTwo(int plots) {
  OoLevelLabels labels(2);
  for (int g = 0; g < plots; ++g) {
    labels[1].push_back(g);
    labels[1].push_back(g);
  }
  return labels;
}

std::shared_ptr<OoREMLData> SplitPlot() {
  return MakeData(kSplitPlotY, arma::join_rows(arma::join_rows(arma::ones(8), kA), kB, kA % kB),
                  {{"A", 1}, {"B", 1}, {"AB", 1}}, WholePlotsOfTwo(4));
}

void Fit(OoREML& reml, OoREMLData& data) {
  BuildREMLContext(reml, data);
  EstimateVarianceComponents(reml, data, {}, true);
  reml.ComputeFixedEffects(data, kMissingValue);
  StoreVInverse(data, kMissingValue);
}

// R: pchisq(x, 1, lower.tail=FALSE).
struct Expected {
  double delta;
  double p;
};

}  // namespace

TEST(LikelihoodRatioTest, SplitPlotTermsAgainstNestedMLFits) {
  // R: full <- lme(y ~ A + B + AB, random=~1|wp, data=s, method="ML"); noA, noB
  // and noAB the same without the term; 2 * (logLik(full) - logLik(noX)) with
  // the logLik -8.55852844656, -11.33008455541, -16.67238794081,
  // -10.97562738927. Without B the whole-plot variance goes to its bound.
  auto data = SplitPlot();
  OoREML reml;
  Fit(reml, *data);
  ASSERT_NEAR(data->logLikelihood, -8.55852844656, 1e-8);
  CalcLogLikelihoodRatios(reml, *data);
  const Expected expected[] = {
      {5.543112218, 0.0185535586291}, {16.227718988, 5.61662630489e-05}, {4.834197885, 0.0279006170076}};
  for (std::size_t t = 1; t < 4; ++t) {
    const double tolerance = t == 2 ? 1e-5 : 1e-7;
    EXPECT_NEAR(data->terms[t]->deltaDeviance, expected[t - 1].delta, tolerance) << t;
    // The chi-square tail is good to about 1e-6 of itself.
    EXPECT_NEAR(data->terms[t]->pValue, expected[t - 1].p, 1e-6 * expected[t - 1].p) << t;
  }
  // The intercept is never tested.
  EXPECT_TRUE(IsMissing(data->terms[0]->deltaDeviance));
  EXPECT_TRUE(IsMissing(data->terms[0]->pValue));
}

TEST(LikelihoodRatioTest, SeveralRatiosAreRefittedByBobyqa) {
  // Blocks of two whole plots of two runs, A on the whole plots, B within.
  // R: d <- data.frame(y=c(10.2,11.9,14.1,13.0,8.3,9.9,6.1,7.7,12.5,14.8,13.3,12.0),
  //      blk=factor(rep(1:3, each=4)), wp=factor(rep(1:6, each=2)), A=rep(c(-1,1), each=2, times=3),
  //      B=rep(c(-1,1), 6))
  //    full <- lme(y ~ A + B, random=~1|blk/wp, data=d, method="ML")   # logLik -23.7040860356
  //    noA <- lme(y ~ B, ...); noB <- lme(y ~ A, ...)                  # -23.7244888485, -24.5157234063
  const std::vector<double> y = {10.2, 11.9, 14.1, 13.0, 8.3, 9.9, 6.1, 7.7, 12.5, 14.8, 13.3, 12.0};
  arma::vec A(12);
  arma::vec B(12);
  OoLevelLabels labels(4);
  for (arma::uword r = 0; r < 12; ++r) {
    A(r) = (r / 2) % 2 == 0 ? -1.0 : 1.0;
    B(r) = r % 2 == 0 ? -1.0 : 1.0;
    labels[1].push_back(static_cast<int>(r / 2));
    labels[3].push_back(static_cast<int>(r / 4));
  }
  auto data = MakeData(y, arma::join_rows(arma::ones(12), A, B), {{"A", 1}, {"B", 1}}, labels);
  OoREML reml;
  Fit(reml, *data);
  ASSERT_EQ(reml.k, 2);
  ASSERT_NEAR(data->logLikelihood, -23.7040860356, 1e-6);
  CalcLogLikelihoodRatios(reml, *data);
  const Expected expected[] = {{0.04080562564, 0.83991357847}, {1.62327474125, 0.20263577558}};
  for (std::size_t t = 1; t < 3; ++t) {
    EXPECT_NEAR(data->terms[t]->deltaDeviance, expected[t - 1].delta, 1e-5) << t;
    EXPECT_NEAR(data->terms[t]->pValue, expected[t - 1].p, 1e-5) << t;
  }
}

TEST(LikelihoodRatioTest, ReducedDevianceOfTheCrossProducts) {
  // R: dev <- function(X, Z, y, theta) { n <- nrow(X); V <- diag(n) + theta^2 * Z %*% t(Z);
  //      Vi <- solve(V); XtViX <- t(X) %*% Vi %*% X; b <- solve(XtViX, t(X) %*% Vi %*% y); r <- y - X %*% b;
  //      rss <- drop(t(r) %*% Vi %*% r); determinant(V)$modulus[1] + n*(log(2*pi*rss/n)+1) }
  //    dev(cbind(1, B, A*B), kronecker(diag(4), matrix(1,2,1)), y, 0.7)  # 30.5777009458
  auto data = SplitPlot();
  OoREML reml;
  BuildREMLContext(reml, *data);
  MLDevianceBOBYQA reduced(reml.C, reml.p, reml.n, reml.q, reml.boundaries);
  reduced.RemoveColumns(1, 1);
  EXPECT_EQ(reduced.Model().p, 3);
  EXPECT_EQ(reduced.Model().C.n_rows, 8u);
  EXPECT_NEAR(reduced.Deviance(arma::vec{0.7}), 30.5777009458, 1e-9);
  // The full model is untouched.
  EXPECT_EQ(reml.C.n_rows, 9u);
  EXPECT_THROW(reduced.RemoveColumns(2, 2), std::out_of_range);
}

TEST(LikelihoodRatioTest, RefitBelowTheFullDevianceGivesAPositiveStatistic) {
  // A full log-likelihood of -20 (deviance 40) lies above the refit without A
  // (22.66016911082): the statistic is |22.66016911082 - 40|;
  // pchisq(17.33983088918, 1, lower.tail=FALSE) = 3.12566312183e-05.
  auto data = SplitPlot();
  OoREML reml;
  Fit(reml, *data);
  data->logLikelihood = -20.0;
  RunLikelihoodRatioTests(reml, *data, 22, 5000, false);
  EXPECT_NEAR(data->terms[1]->deltaDeviance, 40.0 - 22.66016911082, 1e-7);
  EXPECT_NEAR(data->terms[1]->pValue, 3.12566312183e-05, 1e-11);
}

TEST(LikelihoodRatioTest, AliasedColumnsAreNotDeleted) {
  // A holds a second, aliased copy of its column, and C only an aliased copy
  // of AB: A deletes its one estimable column and is tested on 1 df as before;
  // C is not tested.
  const arma::mat X = arma::join_rows(arma::join_rows(arma::ones(8), kA, kA), arma::join_rows(kB, kA % kB, kA % kB));
  auto data = MakeData(kSplitPlotY, X, {{"A", 2}, {"B", 1}, {"AB", 1}, {"C", 1}}, WholePlotsOfTwo(4));
  OoRegressionTerm& a = *data->terms[1];
  OoRegressionTerm& c = *data->terms[4];
  data->DropXColumn(static_cast<std::uint64_t>(a.GetEstimableColumn(1)));
  MarkColumnAliased(data->terms, a, 1);
  data->DropXColumn(static_cast<std::uint64_t>(c.GetEstimableColumn(0)));
  MarkColumnAliased(data->terms, c, 0);
  ASSERT_EQ(data->X.GetPositionCount(), 4u);
  OoREML reml;
  Fit(reml, *data);
  CalcLogLikelihoodRatios(reml, *data);
  EXPECT_NEAR(a.deltaDeviance, 5.543112218, 1e-7);
  EXPECT_NEAR(a.pValue, 0.0185535586291, 1e-6 * 0.0185535586291);
  EXPECT_NEAR(data->terms[3]->deltaDeviance, 4.834197885, 1e-7);
  EXPECT_TRUE(IsMissing(c.deltaDeviance));
  EXPECT_TRUE(IsMissing(c.pValue));
}

TEST(LikelihoodRatioTest, RestrictedFitsAndCancelLeaveTheTerms) {
  // REML: nothing is tested.
  auto restricted = SplitPlot();
  restricted->useML = false;
  OoREML reml;
  Fit(reml, *restricted);
  CalcLogLikelihoodRatios(reml, *restricted);
  for (const auto& term : restricted->terms) EXPECT_TRUE(IsMissing(term->deltaDeviance));

  // Stopped after the first term that is tested: the later ones keep their
  // values; the progress reached 2 of 4 terms.
  auto data = SplitPlot();
  Fit(reml, *data);
  int polls = 0;
  SetProgressFraction(0.0);
  RunLikelihoodRatioTests(reml, *data, 22, 5000, true, [&polls] { return ++polls == 2; });
  EXPECT_DOUBLE_EQ(GetProgressFraction(), 0.5);
  SetProgressFraction(0.0);
  EXPECT_NEAR(data->terms[1]->deltaDeviance, 5.543112218, 1e-7);
  EXPECT_TRUE(IsMissing(data->terms[2]->deltaDeviance));
  EXPECT_TRUE(IsMissing(data->terms[3]->deltaDeviance));
}
