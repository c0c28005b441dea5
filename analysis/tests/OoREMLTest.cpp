// REML and ML fits of small mixed models against independent results: the
// ANOVA estimators of balanced designs and R's nlme (R calls beside the
// values), and the profiled deviance written out in R.
#include "analysis/mixed/BobyqaSearch.h"
#include "analysis/mixed/OoREML.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VMatrix.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "numerics/SplitPlotWeight.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// One-way data: three groups of two runs.
const std::vector<double> kOneWay = {1, 3, 6, 8, 4, 8};
// Split plot: four whole plots of two runs; A per plot, B within.
const std::vector<double> kSplitPlot = {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7};
const arma::vec kA = {-1, -1, 1, 1, -1, -1, 1, 1};
const arma::vec kB = {-1, 1, -1, 1, -1, 1, -1, 1};

// A mixed-model data over unscaled columns X (first the intercept, then one
// one-column term per further name) and the random levels given by labels.
std::shared_ptr<OoREMLData> MakeData(const std::vector<double>& y, const arma::mat& X,
                                     const std::vector<const char*>& names, const OoLevelLabels& labels, bool ml) {
  OoFloatArray response;
  for (double v : y) response.push_back(v);
  auto data = std::make_shared<OoREMLData>(&response);
  data->X = OoColumnIndexedMatrix(X);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  for (std::size_t i = 0; i < names.size(); ++i)
    data->terms.push_back(
        std::make_shared<OoRegressionTerm>(OoModelTerm(names[i]), static_cast<std::int64_t>(i + 1), 1));
  BuildRandomTerms(*data, labels);
  data->useML = ml;
  return data;
}

OoLevelLabels GroupsOfTwo(int groups) {
  OoLevelLabels labels(2);
  for (int g = 0; g < groups; ++g) {
    labels[1].push_back(g);
    labels[1].push_back(g);
  }
  return labels;
}

std::shared_ptr<OoREMLData> OneWay(const std::vector<double>& y, bool ml) {
  return MakeData(y, arma::ones(6, 1), {}, GroupsOfTwo(3), ml);
}

std::shared_ptr<OoREMLData> SplitPlot(bool ml) {
  return MakeData(kSplitPlot, arma::join_rows(arma::join_rows(arma::ones(8), kA), kB, kA % kB), {"A", "B", "AB"},
                  GroupsOfTwo(4), ml);
}

// The analysis' calling order for a fit with variance components.
void Fit(OoREML& reml, OoREMLData& data) {
  BuildREMLContext(reml, data);
  EstimateVarianceComponents(reml, data, {}, true);
  reml.ComputeFixedEffects(data, kMissingValue);
  StoreVInverse(data, kMissingValue);
}

}  // namespace

static_assert(std::is_base_of_v<std::bad_alloc, vqx::v_matrix_bad_alloc>);

TEST(OoREML, ContextHoldsCrossProductsAndBoundaries) {
  auto data = SplitPlot(false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  EXPECT_EQ(reml.n, 8);
  EXPECT_EQ(reml.p, 4);
  EXPECT_EQ(reml.q, 4);
  EXPECT_EQ(reml.k, 1);
  ASSERT_EQ(reml.C.n_rows, 9u);
  // Z'Z = 2 I; X'y of the intercept = sum of y = 73.4; y'y.
  EXPECT_DOUBLE_EQ(reml.C(0, 0), 2.0);
  EXPECT_DOUBLE_EQ(reml.C(0, 1), 0.0);
  EXPECT_NEAR(reml.C(4, 8), 73.4, 1e-12);
  EXPECT_NEAR(reml.C(8, 8), arma::accu(arma::square(arma::vec(kSplitPlot))), 1e-9);
  // One random term: Z'Z kept as its diagonal.
  EXPECT_EQ(reml.ZtZ->n_cols, 1u);
  EXPECT_TRUE(arma::approx_equal(reml.boundaries, arma::vec{0, 3}, "absdiff", 0.0));
  arma::vec d;
  reml.FillRatioVector(d, arma::vec{0.5});
  EXPECT_TRUE(arma::approx_equal(d, arma::vec(4, arma::fill::value(0.5)), "absdiff", 0.0));
}

TEST(OoREML, DevianceAgainstItsClosedForm) {
  // R: the profiled deviance at theta = 0.7 with V = I + theta^2 Z Z',
  //   dev <- function(X, Z, y, theta, ml) { n <- nrow(X); p <- ncol(X); V <- diag(n) + theta^2 * Z %*% t(Z);
  //     Vi <- solve(V); XtViX <- t(X) %*% Vi %*% X; b <- solve(XtViX, t(X) %*% Vi %*% y); r <- y - X %*% b;
  //     rss <- drop(t(r) %*% Vi %*% r); ld <- determinant(V)$modulus[1];
  //     if (ml) ld + n*(log(2*pi*rss/n)+1) else ld + determinant(XtViX)$modulus[1] + (n-p)*(log(2*pi*rss/(n-p))+1) }
  // gives 21.2441221076094 (REML) and 20.3075344373006 (ML).
  struct Case {
    bool ml;
    double expected;
  };
  for (const Case& c : {Case{false, 21.2441221076094}, Case{true, 20.3075344373006}}) {
    auto data = SplitPlot(c.ml);
    OoREML reml;
    BuildREMLContext(reml, *data);
    const double shortcut = reml.Deviance(arma::vec{0.7}, false);
    const double full = reml.Deviance(arma::vec{0.7}, true);
    EXPECT_NEAR(shortcut, c.expected, 1e-10) << c.ml;
    EXPECT_NEAR(full, shortcut, 1e-10) << c.ml;
    EXPECT_EQ(reml.evaluations, 2u);
  }
  // ML and REML at one theta differ by 2 log|Rxx| and by n against n - p in
  // the profile term.
  auto data = SplitPlot(false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  const double restricted = reml.Deviance(arma::vec{0.7}, true);
  reml.useML = true;
  const double ml = reml.Deviance(arma::vec{0.7}, true);
  const double rss = reml.ryy * reml.ryy;
  const double logRxx = arma::accu(arma::log(arma::abs(reml.Rxx.diag())));
  const double profile = [&](double m) { return m * (std::log(6.283185307179586 * rss) + 1.0 - std::log(m)); }(4.0) -
                         8.0 * (std::log(6.283185307179586 * rss) + 1.0 - std::log(8.0));
  EXPECT_NEAR(restricted - ml, 2.0 * logRxx + profile, 1e-10);
}

TEST(OoREML, OneWayComponentsAreTheAnovaEstimates) {
  // Group means 2, 7, 6; MS between 14, MS within 4: sigma_g^2 = (14 - 4) / 2 = 5.
  // R: library(nlme); d <- data.frame(y=c(1,3,6,8,4,8), g=factor(rep(1:3, each=2)));
  //    lme(y~1, random=~1|g, data=d, method="REML")  # 5, 4, logLik -12.70907127
  //    lme(..., method="ML")                          # 2.666667, 4, logLik -13.94346107
  // Second data: means 2, 17, 6, MS between 120.6667: sigma_g^2 = 58.33333 (theta 3.82,
  // beyond the first bound 2); logLik -14.8630458655 from the deviance above.
  struct Case {
    std::vector<double> y;
    bool ml;
    double group;
    double residual;
    double logLikelihood;
    double mean;
  };
  const Case cases[] = {
      {kOneWay, false, 5.0, 4.0, -12.70907127, 5.0},
      {kOneWay, true, 8.0 / 3.0, 4.0, -13.94346107, 5.0},
      {{1, 3, 16, 18, 4, 8}, false, 175.0 / 3.0, 4.0, -14.8630458655, 25.0 / 3.0},
  };
  for (const Case& c : cases) {
    auto data = OneWay(c.y, c.ml);
    OoREML reml;
    Fit(reml, *data);
    const arma::vec components = data->GetVarianceComponents();
    ASSERT_EQ(components.n_elem, 2u);
    EXPECT_NEAR(components(0), c.group, 1e-4 * c.group) << c.group;
    EXPECT_NEAR(components(1), c.residual, 1e-4) << c.group;
    EXPECT_NEAR(data->logLikelihood, c.logLikelihood, 1e-8) << c.group;
    EXPECT_NEAR(data->terms[0]->coefficients[0], c.mean, 1e-9) << c.group;
    EXPECT_NEAR(data->thetaEstimates(0), std::sqrt(c.group / c.residual), 1e-5) << c.group;
    EXPECT_TRUE(data->converged);
    EXPECT_GT(data->iterations, 0u);
    EXPECT_EQ(data->iterations, reml.evaluations);
    EXPECT_DOUBLE_EQ(data->convergeValue, 888.0);
    EXPECT_FALSE(IsMissing(data->elapsedMs));
    // Balanced groups: the random effects are the shrunken group deviations
    // (mean_g - mean) * 2 sigma_g^2 / (2 sigma_g^2 + sigma^2), and Z u repeats them.
    ASSERT_EQ(data->randomEffects.n_elem, 3u);
    const double shrink = 2.0 * components(0) / (2.0 * components(0) + components(1));
    for (arma::uword g = 0; g < 3; ++g) {
      const double groupMean = (c.y[2 * g] + c.y[2 * g + 1]) / 2.0;
      EXPECT_NEAR(data->randomEffects(g), (groupMean - c.mean) * shrink, 1e-5) << g;
      EXPECT_DOUBLE_EQ(data->randomContribution(2 * g + 1), data->randomEffects(g));
    }
  }
}

TEST(OoREML, SplitPlotFitsAgainstNlme) {
  // R: s <- data.frame(y=c(5.7,7.6,9.6,14.1,6.8,10,7.9,11.7), wp=factor(rep(1:4, each=2)),
  //      A=c(-1,-1,1,1,-1,-1,1,1), B=rep(c(-1,1), 4))
  //    f <- lme(y~A*B, random=~1|wp, data=s, method="REML"); VarCorr(f); fixef(f); logLik(f); sqrt(diag(vcov(f)))
  //    the same with method="ML".
  struct Case {
    bool ml;
    double wholePlot;
    double residual;
    double logLikelihood;
    double seWholePlot;
    double seSplitPlot;
  };
  const Case cases[] = {
      {false, 1.68, 0.2725, -9.824441668, 0.6738415976, 0.1845602885},
      {true, 0.84, 0.13625, -8.558528447, 0.4764778899, 0.1305038516},
  };
  const double coefficients[] = {9.175, 1.650, 1.675, 0.400};
  for (const Case& c : cases) {
    auto data = SplitPlot(c.ml);
    OoREML reml;
    Fit(reml, *data);
    const arma::vec components = data->GetVarianceComponents();
    EXPECT_NEAR(components(0), c.wholePlot, 1e-5) << c.ml;
    EXPECT_NEAR(components(1), c.residual, 1e-6) << c.ml;
    EXPECT_NEAR(data->logLikelihood, c.logLikelihood, 1e-8) << c.ml;
    for (std::size_t t = 0; t < 4; ++t) EXPECT_NEAR(data->terms[t]->coefficients[0], coefficients[t], 1e-9) << t;
    EXPECT_TRUE(
        arma::approx_equal(data->GetEstimableCoefficients(), arma::vec{9.175, 1.650, 1.675, 0.400}, "absdiff", 1e-9));
    // V inverse of the fit and the fixed-effect covariance from it.
    ASSERT_EQ(data->vInverse->Rows(), 8u);
    reml.ComputeFixedEffectsCovariance(*data);
    SetTermStdErrors(data->fixedCovariance, data->terms);
    EXPECT_NEAR(data->terms[0]->stdErrors[0], c.seWholePlot, 1e-5) << c.ml;
    EXPECT_NEAR(data->terms[1]->stdErrors[0], c.seWholePlot, 1e-5) << c.ml;
    EXPECT_NEAR(data->terms[2]->stdErrors[0], c.seSplitPlot, 1e-5) << c.ml;
    EXPECT_NEAR(data->terms[3]->stdErrors[0], c.seSplitPlot, 1e-5) << c.ml;
    // The GLS coefficients from that covariance are the same.
    for (auto& term : data->terms) term->coefficients[0] = 0.0;
    reml.ComputeGLSFixedEffects(*data);
    for (std::size_t t = 0; t < 4; ++t) EXPECT_NEAR(data->terms[t]->coefficients[0], coefficients[t], 1e-9) << t;
  }
}

TEST(OoREML, NestedBlocksAndGroupsBySeveralRatios) {
  // Three blocks of two whole plots of two runs, intercept only. Balanced, so
  // REML gives the ANOVA estimates; R: nd <- data.frame(y=c(10.2,11.9,14.1,13.0,8.3,9.9,6.1,7.7,12.5,14.8,13.3,12.0),
  //   blk=factor(rep(1:3, each=4)), wp=factor(rep(1:6, each=2)))
  //   lme(y~1, random=~1|blk/wp, data=nd, method="REML")  # 6.615, 1.340, 1.350; logLik -23.25913929
  //   lme(..., method="ML")                                # 4.074167, 1.340, 1.350; logLik -24.53612622
  const std::vector<double> y = {10.2, 11.9, 14.1, 13.0, 8.3, 9.9, 6.1, 7.7, 12.5, 14.8, 13.3, 12.0};
  struct Case {
    bool ml;
    double block;
    double logLikelihood;
  };
  for (const Case& c : {Case{false, 6.615, -23.25913929}, Case{true, 4.074166667, -24.53612622}}) {
    OoLevelLabels labels(4);
    for (int r = 0; r < 12; ++r) {
      labels[1].push_back(r / 2);
      labels[3].push_back(r / 4);
    }
    auto data = MakeData(y, arma::ones(12, 1), {}, labels, c.ml);
    OoREML reml;
    Fit(reml, *data);
    const arma::vec components = data->GetVarianceComponents();
    ASSERT_EQ(components.n_elem, 3u);
    EXPECT_NEAR(components(0), c.block, 1e-3) << c.ml;
    EXPECT_NEAR(components(1), 1.34, 1e-3) << c.ml;
    EXPECT_NEAR(components(2), 1.35, 1e-3) << c.ml;
    EXPECT_NEAR(data->logLikelihood, c.logLikelihood, 1e-6) << c.ml;
    EXPECT_NEAR(data->terms[0]->coefficients[0], 11.15, 1e-6) << c.ml;
    EXPECT_EQ(data->thetaEstimates.n_elem, 2u);
    // The components belong to the returned ratios.
    EXPECT_NEAR(components(0) / components(2), std::pow(data->thetaEstimates(0), 2), 1e-12);
  }
}

TEST(OoREML, SmallRatiosGiveZeroComponents) {
  auto data = SplitPlot(false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  reml.Deviance(arma::vec{5e-5}, true);
  const arma::vec components = reml.VarianceComponents(arma::vec{5e-5});
  ASSERT_EQ(components.n_elem, 2u);
  EXPECT_EQ(components(0), 0.0);
  // sigma^2 = ryy^2 / (n - p).
  EXPECT_NEAR(components(1), reml.ryy * reml.ryy / 4.0, 1e-15);
  EXPECT_GT(components(1), 0.0);
}

TEST(OoREML, FitWithoutComponentsIsLeastSquares) {
  auto data = SplitPlot(false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  reml.ComputeFixedEffects(*data, 1.0);
  // Orthogonal +-1 columns: the least-squares coefficients are the GLS ones here.
  const double coefficients[] = {9.175, 1.650, 1.675, 0.400};
  for (std::size_t t = 0; t < 4; ++t) EXPECT_NEAR(data->terms[t]->coefficients[0], coefficients[t], 1e-12) << t;
  StoreVInverse(*data, 1.0);
  ASSERT_EQ(data->vInverse->Rows(), 1u);
  EXPECT_DOUBLE_EQ(data->vInverse->Blocks()[0](0, 0), 1.0);
  reml.ComputeFixedEffectsCovariance(*data);
  EXPECT_TRUE(data->fixedCovariance.is_empty());
  // Every component 0: V is singular, nothing is stored and the marker stays.
  for (auto& term : data->randomTerms) term->varianceComponent = 0.0;
  StoreVInverse(*data, kMissingValue);
  EXPECT_EQ(data->vInverse->Rows(), 1u);
}

TEST(OoREML, VMatrixFromTheComponents) {
  auto data = SplitPlot(false);
  data->randomTerms[0]->varianceComponent = 1.68;
  data->randomTerms[1]->varianceComponent = 0.2725;
  arma::mat Z(8, 4, arma::fill::zeros);
  for (arma::uword r = 0; r < 8; ++r) Z(r, r / 2) = 1.0;
  // x I + sigma_g^2 Z Z', and its inverse three ways.
  const arma::mat V = 0.2725 * arma::eye(8, 8) + 1.68 * Z * Z.t();
  EXPECT_TRUE(arma::approx_equal(BuildVMatrix(data->randomTerms, 0.2725).ToDense(), V, "absdiff", 1e-12));
  EXPECT_TRUE(
      arma::approx_equal(BuildVMatrixChecked(data->randomTerms, 0.2725).ToDense(), arma::inv(V), "absdiff", 1e-10));
  EXPECT_TRUE(arma::approx_equal(BuildEstimatedVInverse(data->randomTerms).ToDense(), arma::inv(V), "absdiff", 1e-10));
  EXPECT_TRUE(arma::approx_equal(BuildSplitPlotWeight(arma::vec(4, arma::fill::value(1.68)), 0.2725, Z), arma::inv(V),
                                 "absdiff", 1e-10));
}

TEST(VarianceComponentEstimation, Tolerance) {
  struct Case {
    int digits;
    double expected;
  };
  for (const Case& c : {Case{26, 1e-7}, Case{20, 1e-5}, Case{11, 1e-2}, Case{16, 2.154434690031884e-4}})
    EXPECT_NEAR(REMLTolerance(c.digits), c.expected, 1e-12 * c.expected / 1e-7) << c.digits;
}

TEST(VarianceComponentEstimation, BrentWidensItsBoundUntilTheOptimumIsInside) {
  // theta = sqrt(58.3333 / 4) = 3.8188: beyond 2 + 1e-6, inside 4 + 1e-6.
  auto data = OneWay({1, 3, 16, 18, 4, 8}, false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  arma::vec theta;
  double deviance = 0.0;
  BrentMinimize(reml, theta, deviance, 22, 100, false, 1e-6, {2.000001});
  EXPECT_NEAR(theta(0), 2.000001, 1e-4);
  BrentMinimize(reml, theta, deviance, 22, 100, false, 1e-6);
  EXPECT_NEAR(theta(0), std::sqrt(175.0 / 12.0), 1e-5);
  EXPECT_NEAR(deviance, 2.0 * 14.8630458655, 1e-8);
}

TEST(VarianceComponentEstimation, EvaluationLimitLeavesTheFitUnconverged) {
  OoMathPrefs& prefs = GetMathPrefs();
  const OoValue saved = prefs.GetValue(OoMathPrefs::kMLMaxIterations);
  prefs.SetValue(OoMathPrefs::kMLMaxIterations, OoValue(5));
  auto data = OneWay(kOneWay, false);
  OoREML reml;
  Fit(reml, *data);
  prefs.SetValue(OoMathPrefs::kMLMaxIterations, saved);
  EXPECT_FALSE(data->converged);
  EXPECT_GE(data->iterations, 5u);
  // Stored as found: the components still belong to the ratio found.
  const arma::vec components = data->GetVarianceComponents();
  EXPECT_NEAR(components(0) / components(1), std::pow(data->thetaEstimates(0), 2), 1e-12);
}

TEST(VarianceComponentEstimation, BobyqaStoppedByItsLimitKeepsTheBestPoint) {
  OoLevelLabels labels(4);
  for (int r = 0; r < 12; ++r) {
    labels[1].push_back(r / 2);
    labels[3].push_back(r / 4);
  }
  auto data = MakeData({10.2, 11.9, 14.1, 13.0, 8.3, 9.9, 6.1, 7.7, 12.5, 14.8, 13.3, 12.0}, arma::ones(12, 1), {},
                       labels, false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  arma::vec theta;
  double deviance = 0.0;
  // Five evaluations: the four interpolation points and one step.
  EXPECT_NO_THROW(BobyqaMinimize(reml, theta, deviance, 0.5, kMissingValue, 5, arma::vec(), arma::vec(), arma::vec()));
  ASSERT_EQ(theta.n_elem, 2u);
  EXPECT_EQ(reml.evaluations, 5u);
  EXPECT_NEAR(reml.Deviance(theta, true), deviance, 1e-10);
  const double atStart = reml.Deviance(arma::vec{1.0, 1.0}, true);
  EXPECT_LE(deviance, atStart);
}

TEST(VarianceComponentEstimation, BobyqaWidensItsBoundsForLargeRatios) {
  // The nested data with the blocks moved apart by 60 and -40: MS blocks 9088,
  // so sigma_b^2 = (9088 - 4) / 4 = 2270.948 and theta_b = 41, beyond 10 and 30.
  // R: y <- c(10.2,11.9,14.1,13.0,8.3,9.9,6.1,7.7,12.5,14.8,13.3,12.0) + rep(c(0,60,-40), each=4)
  //    lme(y~1, random=~1|blk/wp, method="REML")  # 2270.947, 1.340, 1.350; logLik -28.95643123
  std::vector<double> y = {10.2, 11.9, 14.1, 13.0, 8.3, 9.9, 6.1, 7.7, 12.5, 14.8, 13.3, 12.0};
  OoLevelLabels labels(4);
  for (int r = 0; r < 12; ++r) {
    labels[1].push_back(r / 2);
    labels[3].push_back(r / 4);
    y[static_cast<std::size_t>(r)] += r < 4 ? 0.0 : (r < 8 ? 60.0 : -40.0);
  }
  auto data = MakeData(y, arma::ones(12, 1), {}, labels, false);
  OoREML reml;
  Fit(reml, *data);
  EXPECT_GT(data->thetaEstimates(0), 30.0);
  const arma::vec components = data->GetVarianceComponents();
  EXPECT_NEAR(components(0), 2270.948333, 2270.95 * 1e-3);
  EXPECT_NEAR(components(1), 1.34, 1e-3);
  EXPECT_NEAR(components(2), 1.35, 1e-3);
  EXPECT_NEAR(data->logLikelihood, -28.95643123, 1e-5);
}

TEST(OoREML, SetResponseRefitsANewResponse) {
  // Doubling y multiplies the generalized residual sum of squares by 4: the
  // REML deviance grows by (n - p) log 4.
  auto data = SplitPlot(false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  const double before = reml.Deviance(arma::vec{0.7}, false);
  arma::mat Z(8, 4, arma::fill::zeros);
  for (arma::uword r = 0; r < 8; ++r) Z(r, r / 2) = 1.0;
  reml.SetResponse(Z, 2.0 * arma::vec(kSplitPlot));
  EXPECT_NEAR(reml.Deviance(arma::vec{0.7}, false) - before, 4.0 * std::log(4.0), 1e-10);
  EXPECT_TRUE(arma::approx_equal(reml.y, arma::vec(kSplitPlot), "absdiff", 0.0));
}

// A model with no variance component to estimate is no search: the minimum
// is the objective's value at the empty point, and dlib, which refuses a
// search of fewer than two variables, is not asked (a fuzzed design file's
// mixed model reached it with none).
TEST(BobyqaSearch, NothingToSearchGivesTheObjectivesValue) {
  int calls = 0;
  const BobyqaObjective objective = [&calls](const std::vector<double>& x) {
    ++calls;
    return 3.5 + static_cast<double>(x.size());
  };
  std::vector<double> x;
  EXPECT_EQ(MinimizeBobyqa(objective, x, 2, {}, {}, 0.5, 1e-6, 500), 3.5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(x.empty());
}

// No random columns: the diagonal shortcut takes nothing off the fixed part
// (it once asked C for the rows 0 .. -1). X = 1, y = 1, 2, 3, 6: the mean is
// 3 and the residual sum of squares 4 + 1 + 0 + 9 = 14, so the REML deviance
// is (n - p)(log(2 pi RSS / (n - p)) + 1) + log|X'X|
// = 3 (log(2 pi 14 / 3) + 1) + log 4. A C that does not fit the columns is
// refused before any block is taken.
TEST(OoREML, DevianceWithoutRandomColumns) {
  OoREML reml;
  reml.Initialize(std::make_shared<arma::mat>(arma::ones(4, 1)), arma::mat(4, 0), arma::vec{1, 2, 3, 6}, {});
  const double expected = 3.0 * (std::log(2.0 * M_PI * 14.0 / 3.0) + 1.0) + std::log(4.0);
  EXPECT_NEAR(reml.Deviance(arma::vec(), false), expected, 1e-12);
  EXPECT_NEAR(reml.Deviance(arma::vec(), true), expected, 1e-12);
  reml.C = arma::mat(3, 3, arma::fill::eye);
  EXPECT_THROW(reml.Deviance(arma::vec(), false), std::runtime_error);
}
