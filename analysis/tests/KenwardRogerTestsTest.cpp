// Kenward-Roger tests: in balanced designs whose REML estimates are the ANOVA
// estimates the method reproduces the exact F tests (Kenward and Roger 1997),
// so the expected degrees of freedom and F values come from the classical
// ANOVA of the same data. The inputs (P_i, Phi, W, Phi_A) are formed here
// from their definitions with dense matrices. Unbalanced fits are checked
// against the same definitions written densely in R (krDense below) over
// nlme's REML estimates.
//
// krDense <- function(X, y, Bs, s2, L, observed=TRUE) {
//   V <- Reduce(`+`, Map(`*`, s2, Bs)); Vi <- solve(V)
//   Phi <- solve(t(X) %*% Vi %*% X); P <- Vi - Vi %*% X %*% Phi %*% t(X) %*% Vi
//   m <- length(Bs); I <- matrix(0, m, m)
//   for (i in 1:m) for (j in 1:m) { e <- 0.5*sum(diag(P %*% Bs[[i]] %*% P %*% Bs[[j]]))
//     I[i,j] <- if (observed) drop(t(y) %*% P %*% Bs[[j]] %*% P %*% Bs[[i]] %*% P %*% y) - e else e }
//   W <- solve(I); Pi <- lapply(Bs, function(b) t(X) %*% Vi %*% b %*% Vi %*% X); Adj <- 0*Phi
//   for (i in 1:m) for (j in 1:m) { Q <- t(X) %*% Vi %*% Bs[[i]] %*% Vi %*% Bs[[j]] %*% Vi %*% X
//     Adj <- Adj + W[i,j] * Phi %*% (Q - Pi[[i]] %*% Phi %*% Pi[[j]]) %*% Phi }
//   PhiA <- Phi + 2*Adj; beta <- Phi %*% t(X) %*% Vi %*% y
//   Th <- L %*% solve(t(L) %*% Phi %*% L) %*% t(L); l <- ncol(L)
//   M <- lapply(Pi, function(p) Th %*% Phi %*% p %*% Phi); A1 <- 0; A2 <- 0
//   for (i in 1:m) for (j in 1:m) { A1 <- A1 + W[i,j]*sum(diag(M[[i]]))*sum(diag(M[[j]]))
//     A2 <- A2 + W[i,j]*sum(diag(M[[i]] %*% M[[j]])) }
//   if (l == 1) { df <- 2/A1; lam <- 1 } else {
//     g <- ((l+1)*A1 - (l+4)*A2)/((l+2)*A2); d <- 3*l + 2*(1-g); Bb <- (A1+6*A2)/(2*l)
//     c1 <- g/d; c2 <- (l-g)/d; c3 <- (l+2-g)/d
//     Vs <- (2/l)*(1+c1*Bb)/((1-c2*Bb)^2*(1-c3*Bb)); rho <- 0.5*Vs*(1-A2/l)^2
//     df <- 4 + (l+2)/(l*rho-1); lam <- (1-A2/l)*df/(df-2) }
//   F <- lam/l * drop(t(beta) %*% L %*% solve(t(L) %*% PhiA %*% L) %*% t(L) %*% beta)
//   list(F=F, df=df, W=W, PhiA=PhiA) }
#include "analysis/mixed/KenwardRogerTests.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Everything a Kenward-Roger test reads, for X, the random-effect designs Z_i
// with their variances and the residual variance.
struct MixedFit {
  std::vector<std::shared_ptr<OoRandomTerm>> terms;
  arma::mat phi;
  arma::mat phiAdjusted;
  arma::mat W;
};

MixedFit FitOf(const arma::mat& X, const std::vector<arma::mat>& Z, const std::vector<double>& variances,
               double residualVariance) {
  const arma::uword n = X.n_rows;
  std::vector<arma::mat> B;
  arma::mat V = residualVariance * arma::eye(n, n);
  for (std::size_t i = 0; i < Z.size(); ++i) {
    B.push_back(Z[i] * Z[i].t());
    V += variances[i] * B.back();
  }
  B.push_back(arma::eye(n, n));
  const arma::mat Vi = arma::inv_sympd(V);
  MixedFit fit;
  fit.phi = arma::inv_sympd(X.t() * Vi * X);
  const arma::mat proj = Vi - Vi * X * fit.phi * X.t() * Vi;
  const std::size_t m = B.size();
  arma::mat info(m, m);
  for (std::size_t i = 0; i < m; ++i) {
    auto term = std::make_shared<OoRandomTerm>(0, 1, i + 1 < m ? 1 : 0, "");
    term->P = X.t() * Vi * B[i] * Vi * X;
    fit.terms.push_back(term);
    for (std::size_t j = 0; j < m; ++j) info(i, j) = 0.5 * arma::trace(proj * B[i] * proj * B[j]);
  }
  fit.W = arma::inv(info);
  // Phi_A = Phi + 2 sum_ij W_ij Phi (Q_ij - P_i Phi P_j) Phi, Q_ij = X'Vi B_i Vi B_j Vi X.
  arma::mat adjustment(X.n_cols, X.n_cols, arma::fill::zeros);
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const arma::mat Q = X.t() * Vi * B[i] * Vi * B[j] * Vi * X;
      adjustment += fit.W(i, j) * fit.phi * (Q - fit.terms[i]->P * fit.phi * fit.terms[j]->P) * fit.phi;
    }
  }
  fit.phiAdjusted = fit.phi + 2.0 * adjustment;
  return fit;
}

// Z of g groups of r consecutive runs each.
arma::mat Groups(arma::uword g, arma::uword r) {
  arma::mat Z(g * r, g, arma::fill::zeros);
  for (arma::uword k = 0; k < g * r; ++k) Z(k, k / r) = 1.0;
  return Z;
}

// Between-group and within-group mean squares of y in groups of r runs.
void GroupMeanSquares(const arma::vec& y, arma::uword r, double& between, double& within) {
  const arma::uword g = y.n_elem / r;
  const double grand = arma::mean(y);
  double ssb = 0.0, ssw = 0.0;
  for (arma::uword i = 0; i < g; ++i) {
    const arma::vec part = y.subvec(i * r, i * r + r - 1);
    ssb += r * std::pow(arma::mean(part) - grand, 2);
    ssw += arma::accu(arma::square(part - arma::mean(part)));
  }
  between = ssb / (g - 1);
  within = ssw / (g * (r - 1));
}

}  // namespace

TEST(KenwardRogerTest, OneWayRandomEffectsMeanHasTheGroupDegreesOfFreedom) {
  // Four groups of three: REML gives s_e^2 = MSW and s_a^2 = (MSB - MSW) / 3,
  // and the mean has variance MSB / 12 on a - 1 = 3 degrees of freedom; the
  // Kenward-Roger F of the mean is the squared t = mean^2 12 / MSB.
  const arma::vec y{10.1, 11.3, 9.8, 14.2, 13.1, 15.0, 8.2, 9.9, 8.7, 12.4, 11.1, 12.9};
  double msb = 0.0, msw = 0.0;
  GroupMeanSquares(y, 3, msb, msw);
  ASSERT_GT(msb, msw);
  const arma::mat X(12, 1, arma::fill::ones);
  const MixedFit fit = FitOf(X, {Groups(4, 3)}, {(msb - msw) / 3.0}, msw);
  EXPECT_NEAR(fit.phi(0, 0), msb / 12.0, 1e-12);

  const arma::vec beta{arma::mean(y)};
  const arma::mat L(1, 1, arma::fill::ones);
  const auto [f, df] = KenwardRogerFTest(beta, L, fit.terms, fit.phi, fit.phiAdjusted, fit.W);
  EXPECT_NEAR(df, 3.0, 1e-9);
  EXPECT_NEAR(f, beta(0) * beta(0) * 12.0 / msb, 1e-8 * f);

  // Without a coefficient vector only the degrees of freedom.
  const auto [noF, sameDf] = KenwardRogerFTest(arma::vec(), L, fit.terms, fit.phi, fit.phiAdjusted, fit.W);
  EXPECT_TRUE(IsMissing(noF));
  EXPECT_NEAR(sameDf, 3.0, 1e-9);
  // An all-zero contrast is no test.
  const auto [zeroF, zeroDf] =
      KenwardRogerFTest(beta, arma::mat(1, 1, arma::fill::zeros), fit.terms, fit.phi, fit.phiAdjusted, fit.W);
  EXPECT_TRUE(IsMissing(zeroF));
  EXPECT_EQ(zeroDf, 0.0);
  // A contrast of another length than the covariance.
  EXPECT_THROW(KenwardRogerFTest(beta, arma::mat(2, 1, arma::fill::ones), fit.terms, fit.phi, fit.phiAdjusted, fit.W),
               std::invalid_argument);
}

TEST(KenwardRogerTest, TreatmentsOnNestedGroupsAreTestedAgainstTheGroups) {
  // Three treatments, two groups per treatment, two runs per group; y =
  // mu + treatment + group + error. The treatment test (two contrasts) is
  // the exact F = MS_treatment / MS_groups on t (g - 1) = 3 degrees of
  // freedom.
  const arma::vec y{20.3, 21.1, 23.4, 22.8, 25.2, 26.0, 24.1, 23.5, 19.0, 19.8, 21.7, 22.5};
  const arma::uword runs = 12;
  arma::mat X(runs, 3, arma::fill::zeros);
  for (arma::uword k = 0; k < runs; ++k) {
    const arma::uword t = k / 4;
    X(k, 0) = 1.0;
    X(k, 1) = t == 0 ? 1.0 : t == 2 ? -1.0 : 0.0;
    X(k, 2) = t == 1 ? 1.0 : t == 2 ? -1.0 : 0.0;
  }
  // Classical ANOVA of the nested layout.
  double msGroupsAll = 0.0, msw = 0.0;
  GroupMeanSquares(y, 2, msGroupsAll, msw);
  double msTreatments = 0.0, unused = 0.0;
  GroupMeanSquares(y, 4, msTreatments, unused);
  const double ssGroups = msGroupsAll * 5.0 - msTreatments * 2.0;
  const double msGroups = ssGroups / 3.0;
  ASSERT_GT(msGroups, msw);

  const MixedFit fit = FitOf(X, {Groups(6, 2)}, {(msGroups - msw) / 2.0}, msw);
  // Balanced: the generalised least-squares estimate is the ordinary one.
  const arma::vec ols = arma::solve(X, y);
  arma::mat L(3, 2, arma::fill::zeros);
  L(1, 0) = 1.0;
  L(2, 1) = 1.0;
  const auto [f, df] = KenwardRogerFTest(ols, L, fit.terms, fit.phi, fit.phiAdjusted, fit.W);
  EXPECT_NEAR(df, 3.0, 1e-8);
  EXPECT_NEAR(f, msTreatments / msGroups, 1e-8);
}

TEST(KenwardRogerTest, MixedModelDegreesOfFreedomOfOneRow) {
  const arma::vec y{10.1, 11.3, 9.8, 14.2, 13.1, 15.0, 8.2, 9.9, 8.7, 12.4, 11.1, 12.9};
  double msb = 0.0, msw = 0.0;
  GroupMeanSquares(y, 3, msb, msw);
  const arma::mat X(12, 1, arma::fill::ones);
  const MixedFit fit = FitOf(X, {Groups(4, 3)}, {(msb - msw) / 3.0}, msw);
  OoREMLData data;
  data.randomTerms = fit.terms;
  data.informationInverse = fit.W;
  const auto [f, df] = MixedModelDegreesOfFreedom(arma::vec{1.0}, fit.phi, data);
  EXPECT_TRUE(IsMissing(f));
  EXPECT_NEAR(df, 3.0, 1e-9);
  // Twice the mean: the same degrees of freedom.
  EXPECT_NEAR(MixedModelDegreesOfFreedom(arma::vec{2.0}, fit.phi, data).second, 3.0, 1e-9);

  // Data that do not fit the row give 0.
  EXPECT_EQ(MixedModelDegreesOfFreedom(arma::vec{1.0, 0.0}, fit.phi, data).second, 0.0);
  EXPECT_EQ(MixedModelDegreesOfFreedom(arma::vec{0.0}, fit.phi, data).second, 0.0);
  OoREMLData untested;
  untested.randomTerms = fit.terms;
  EXPECT_EQ(MixedModelDegreesOfFreedom(arma::vec{1.0}, fit.phi, untested).second, 0.0);
  EXPECT_EQ(MixedModelDegreesOfFreedom(arma::vec{1.0}, fit.phi, OoREMLData()).second, 0.0);
}

namespace {

// One regression term of a test data: its model term, its column count and
// whether it is the linear blending term of a single mixture component.
struct TermSpec {
  OoModelTerm term;
  int columns = 1;
  bool linearMixture = false;
};

// Mixed-model data over the unscaled columns X, with the terms in column
// order and the random levels of labels.
std::shared_ptr<OoREMLData> MakeData(const std::vector<double>& y, const arma::mat& X,
                                     const std::vector<TermSpec>& specs, const OoLevelLabels& labels) {
  OoFloatArray response;
  for (double v : y) response.push_back(v);
  auto data = std::make_shared<OoREMLData>(&response);
  data->X = OoColumnIndexedMatrix(X);
  std::int64_t first = 0;
  for (const TermSpec& spec : specs) {
    auto term = std::make_shared<OoRegressionTerm>(spec.term, first, spec.columns);
    term->linearMixture = spec.linearMixture;
    data->terms.push_back(term);
    first += spec.columns;
  }
  BuildRandomTerms(*data, labels);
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

// Whole plots of two runs, A constant in a plot (-1, 1, -1, 1, ...), B = -1, 1
// within; the model A + B + AB.
std::shared_ptr<OoREMLData> SplitPlot(const std::vector<double>& y) {
  const arma::uword n = y.size();
  arma::vec A(n);
  arma::vec B(n);
  for (arma::uword r = 0; r < n; ++r) {
    A(r) = (r / 2) % 2 == 0 ? -1.0 : 1.0;
    B(r) = r % 2 == 0 ? -1.0 : 1.0;
  }
  const arma::mat X = arma::join_rows(arma::join_rows(arma::ones(n), A), B, A % B);
  return MakeData(y, X,
                  {{OoModelTerm::OfKind(kTermIntercept)}, {OoModelTerm("A")}, {OoModelTerm("B")}, {OoModelTerm("AB")}},
                  WholePlotsOfTwo(static_cast<int>(n / 2)));
}

const std::vector<double> kSplitPlotY = {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7};

// The analysis' calling order up to the tests: REML estimation, coefficients,
// V inverse and the strata of the terms.
void Fit(OoREML& reml, OoREMLData& data) {
  BuildREMLContext(reml, data);
  EstimateVarianceComponents(reml, data, {}, true);
  reml.ComputeFixedEffects(data, kMissingValue);
  StoreVInverse(data, kMissingValue);
  AssignStrata(data, 0);
}

// The math preference ObservedInfoKR, set for the life of the object.
class ObservedInformation {
 public:
  explicit ObservedInformation(bool on) : m_saved(GetMathPrefs().GetValue(OoMathPrefs::kObservedInfoKR)) {
    GetMathPrefs().SetValue(OoMathPrefs::kObservedInfoKR, OoValue(on ? 1 : 0));
  }
  ~ObservedInformation() { GetMathPrefs().SetValue(OoMathPrefs::kObservedInfoKR, m_saved); }
  ObservedInformation(const ObservedInformation&) = delete;
  ObservedInformation& operator=(const ObservedInformation&) = delete;

 private:
  OoValue m_saved;
};

}  // namespace

TEST(KenwardRogerTest, SplitPlotTermsAndStrataAreTheSplitPlotAnova) {
  // R: summary(aov(y ~ A*B + Error(wp))) over the data of SplitPlot: A (SS
  // 21.78) against the whole-plot error MS 3.6325 on 2 df, B (22.445) and AB
  // (1.28) against the split-plot error MS 0.2725 on 2 df; REML gives
  // sigma_wp^2 = (3.6325 - 0.2725) / 2 = 1.68 and sigma^2 = 0.2725, at which the
  // observed and the expected information agree.
  for (bool observed : {false, true}) {
    ObservedInformation setting(observed);
    auto data = SplitPlot(kSplitPlotY);
    OoREML reml;
    Fit(reml, *data);
    std::unique_ptr<arma::mat> adjusted;
    CalcMixedModelHypothesisTests(reml, adjusted, data.get());
    ASSERT_TRUE(adjusted) << observed;
    const double expectedF[] = {21.78 / 3.6325, 22.445 / 0.2725, 1.28 / 0.2725};
    for (std::size_t t = 1; t < 4; ++t) {
      EXPECT_NEAR(data->terms[t]->fValue, expectedF[t - 1], 1e-5 * expectedF[t - 1]) << t << observed;
      EXPECT_NEAR(data->terms[t]->denominatorDf, 2.0, 1e-5) << t << observed;
    }
    EXPECT_TRUE(IsMissing(data->terms[0]->fValue));
    EXPECT_EQ(data->terms[1]->stratum, 1);
    EXPECT_EQ(data->terms[2]->stratum, 0);
    const auto [wholeF, wholeDf] = data->GetGroupTest(1);
    EXPECT_NEAR(wholeF, expectedF[0], 1e-5 * expectedF[0]);
    EXPECT_NEAR(wholeDf, 2.0, 1e-5);
    // B and AB jointly have exactly 2 denominator df, where the approximation
    // of several contrasts has no moments to match; see
    // JointTestOfTheSplitPlotStratum for a stratum that has them.
    ASSERT_EQ(data->groupTests.count(0), 1u);

    // krDense(X, y, list(Z %*% t(Z), diag(8)), c(1.68, 0.2725), L) gives W;
    // Phi_A is Phi: diag(3.6325, 3.6325, 0.2725, 0.2725) / 8.
    const arma::mat W{{3.317328125, -0.037128125}, {-0.037128125, 0.07425625}};
    EXPECT_TRUE(arma::approx_equal(data->informationInverse, W, "absdiff", 1e-5)) << observed;
    EXPECT_NEAR(data->randomTerms[0]->componentStdError, std::sqrt(W(0, 0)), 1e-5);
    EXPECT_NEAR(data->randomTerms[1]->componentStdError, std::sqrt(W(1, 1)), 1e-5);
    const arma::mat phi = arma::diagmat(arma::vec{3.6325, 3.6325, 0.2725, 0.2725}) / 8.0;
    EXPECT_TRUE(arma::approx_equal(*adjusted, phi, "absdiff", 1e-6)) << observed;
    EXPECT_TRUE(arma::approx_equal(data->fixedCovariance, phi, "absdiff", 1e-6)) << observed;
    // P of the whole-plot term: X'V^-1 Z Z' V^-1 X = diag(8, 8, 0, 0) / (2 1.68 + 0.2725)^2 * 2.
    const double wholePlotVariance = 2.0 * 1.68 + 0.2725;
    EXPECT_NEAR(data->randomTerms[0]->P(1, 1), 16.0 / (wholePlotVariance * wholePlotVariance), 1e-4);
    EXPECT_NEAR(data->randomTerms[0]->P(2, 2), 0.0, 1e-9);

    // The report's stratum rows: R pf(21.78/3.6325, 1, 2, lower.tail=FALSE).
    const std::map<int, OoFTest> strata = SumGroupDf(*data);
    ASSERT_EQ(strata.size(), 2u);
    EXPECT_EQ(strata.at(1).numeratorDf, 1);
    EXPECT_NEAR(strata.at(1).F, expectedF[0], 1e-5 * expectedF[0]);
    EXPECT_NEAR(strata.at(1).p, 0.134049141118, 1e-6);
    EXPECT_EQ(strata.at(0).numeratorDf, 2);
  }
}

TEST(KenwardRogerTest, ColumnsScaledToUnitLengthGiveTheSameTests) {
  // The fit's columns scaled by 1 / sqrt(8): the coefficients and Phi are
  // both in the units of the scaled columns, and every F stays the ANOVA one.
  auto data = SplitPlot(kSplitPlotY);
  data->NormalizeColumns();
  ASSERT_NEAR(data->terms[1]->GetColumnScale(0), std::sqrt(8.0), 1e-12);
  OoREML reml;
  Fit(reml, *data);
  std::unique_ptr<arma::mat> adjusted;
  CalcMixedModelHypothesisTests(reml, adjusted, data.get());
  const double expectedF[] = {21.78 / 3.6325, 22.445 / 0.2725, 1.28 / 0.2725};
  for (std::size_t t = 1; t < 4; ++t)
    EXPECT_NEAR(data->terms[t]->fValue, expectedF[t - 1], 1e-5 * expectedF[t - 1]) << t;
  // Phi_A of the scaled columns: 8 times that of the unit ones.
  EXPECT_NEAR((*adjusted)(1, 1), 3.6325, 1e-5);
}

TEST(KenwardRogerTest, ExpectedInformationOfAnMLFit) {
  // ML components 0.84 and 0.13625 (nlme, see the REML tests). R: Z <-
  // kronecker(diag(4), matrix(1,2,1)); Bs <- list(Z %*% t(Z), diag(8)); Vi <-
  // solve(0.84*Bs[[1]] + 0.13625*Bs[[2]]); I[i,j] <- 0.5*sum(diag(Bs[[i]] %*%
  // Vi %*% Bs[[j]] %*% Vi)): 2.42515070749, 1.21257535374, 108.341326815.
  ObservedInformation setting(false);
  auto data = SplitPlot(kSplitPlotY);
  data->useML = true;
  OoREML reml;
  Fit(reml, *data);
  std::unique_ptr<arma::mat> adjusted;
  CalcMixedModelHypothesisTests(reml, adjusted, data.get());
  ASSERT_TRUE(adjusted);
  const arma::mat expected{{2.42515070749, 1.21257535374}, {1.21257535374, 108.341326815}};
  EXPECT_TRUE(arma::approx_equal(data->informationMatrix, expected, "reldiff", 1e-4));
  EXPECT_TRUE(arma::approx_equal(data->informationInverse, arma::inv(expected), "reldiff", 1e-4));
  EXPECT_GT(data->terms[1]->fValue, 0.0);
}

TEST(KenwardRogerTest, JointTestOfTheSplitPlotStratum) {
  // Six whole plots. R: summary(aov(y ~ A*B + Error(wp))): whole plot A SS
  // 93.5208333 against MS 0.6366667 on 4 df; within B 22.1408333 and AB 0.9075
  // against MS 0.5616667 on 4 df, jointly F = (22.1408333 + 0.9075) / 2 /
  // 0.5616667 = 20.5178041543; pf(20.5178041543, 2, 4, lower.tail=FALSE) =
  // 0.00788874496769.
  auto data = SplitPlot({12.1, 14.3, 15.2, 19.8, 11.4, 12.9, 16.8, 20.1, 10.7, 13.5, 17.3, 19.2});
  OoREML reml;
  Fit(reml, *data);
  std::unique_ptr<arma::mat> adjusted;
  CalcMixedModelHypothesisTests(reml, adjusted, data.get());
  ASSERT_TRUE(adjusted);
  const double expectedF[] = {146.891361257, 39.4198813056, 1.61572700297};
  for (std::size_t t = 1; t < 4; ++t) {
    EXPECT_NEAR(data->terms[t]->fValue, expectedF[t - 1], 1e-5 * expectedF[t - 1]) << t;
    EXPECT_NEAR(data->terms[t]->denominatorDf, 4.0, 1e-5) << t;
  }
  const auto [splitF, splitDf] = data->GetGroupTest(0);
  EXPECT_NEAR(splitF, 20.5178041543, 1e-5 * 20.5178041543);
  EXPECT_NEAR(splitDf, 4.0, 1e-5);
  const std::map<int, OoFTest> strata = SumGroupDf(*data);
  EXPECT_EQ(strata.at(0).numeratorDf, 2);
  EXPECT_NEAR(strata.at(0).p, 0.00788874496769, 1e-7);
  EXPECT_EQ(strata.at(1).numeratorDf, 1);
  EXPECT_NEAR(strata.at(1).F, expectedF[0], 1e-5 * expectedF[0]);
}

TEST(KenwardRogerTest, NegligibleComponentContributesNothing) {
  // The whole-plot component set to 0 and sigma^2 to the least-squares
  // residual MS 7.81 / 4 = 1.9525: only the residual term is uncertain,
  // W = 2 sigma^4 / (n - p) for it, A = 0 and every test is the ordinary F test
  // on n - p = 4 df (R: anova(lm(y ~ A*B)): F 11.15493, 11.49552, 0.65557).
  // With the whole-plot term in W its information would change df and F.
  for (bool observed : {false, true}) {
    ObservedInformation setting(observed);
    auto data = SplitPlot(kSplitPlotY);
    OoREML reml;
    Fit(reml, *data);
    data->randomTerms[0]->varianceComponent = 0.0;
    data->randomTerms[1]->varianceComponent = 1.9525;
    StoreVInverse(*data, kMissingValue);
    std::unique_ptr<arma::mat> adjusted;
    CalcMixedModelHypothesisTests(reml, adjusted, data.get());
    ASSERT_TRUE(adjusted);
    const double expectedF[] = {21.78 / 1.9525, 22.445 / 1.9525, 1.28 / 1.9525};
    for (std::size_t t = 1; t < 4; ++t) {
      EXPECT_NEAR(data->terms[t]->fValue, expectedF[t - 1], 1e-8 * expectedF[t - 1]) << t << observed;
      EXPECT_NEAR(data->terms[t]->denominatorDf, 4.0, 1e-8) << t << observed;
    }
    const arma::mat W{{0.0, 0.0}, {0.0, 2.0 * 1.9525 * 1.9525 / 4.0}};
    EXPECT_TRUE(arma::approx_equal(data->informationInverse, W, "absdiff", 1e-10)) << observed;
    EXPECT_EQ(data->randomTerms[0]->componentStdError, 0.0);
    EXPECT_TRUE(arma::approx_equal(*adjusted, arma::eye(4, 4) * 1.9525 / 8.0, "absdiff", 1e-12)) << observed;
  }
  // No component above 3e-12: no tests and no result.
  auto data = SplitPlot(kSplitPlotY);
  OoREML reml;
  Fit(reml, *data);
  for (auto& term : data->randomTerms) term->varianceComponent = 2e-12;
  std::unique_ptr<arma::mat> adjusted = std::make_unique<arma::mat>();
  CalcMixedModelHypothesisTests(reml, adjusted, data.get());
  EXPECT_FALSE(adjusted);
  EXPECT_TRUE(data->fixedCovariance.is_empty());
  EXPECT_TRUE(data->groupTests.empty());
  CalcMixedModelHypothesisTests(reml, adjusted, nullptr);
  EXPECT_FALSE(adjusted);
}

TEST(KenwardRogerTest, MixtureTermsInTheirStrata) {
  // Three mixture components and x1 x2 in six whole plots of two runs, no
  // intercept. R: lme(y ~ 0 + x1 + x2 + x3 + I(x1*x2), random=~1|wp,
  // method="REML", control=lmeControl(tolerance=1e-12, msTol=1e-14)) gives the
  // components 1.50375238018 and 1.16441395659, over which krDense(X, y, Bs,
  // vc, L, observed) gives (F, df) for L = the two differences of the
  // components (the combined linear-mixture term), x1 x2 alone, each
  // component alone, and the split-plot stratum (the differences and x1 x2).
  const std::vector<double> y = {11.7, 15.4, 6.9, 10.1, 13.8, 13.0, 11.8, 9.0, 11.5, 12.2, 11.9, 15.6};
  const arma::vec x1 = {1, 0, 0, 1, .5, 0, 0, .5, 1, .5, 0, 0};
  const arma::vec x2 = {0, 1, 0, 0, .5, .5, 1, 0, 0, 0, .5, 1};
  const arma::vec x3 = 1.0 - x1 - x2;
  struct Expected {
    double f;
    double df;
  };
  struct Case {
    bool observed;
    Expected mixture;
    Expected x12;
    Expected stratum;
    Expected components[3];
  };
  const Case cases[] = {
      {true,
       {8.684871184, 4.622611503},
       {0.01348176207, 5.452039419},
       {6.062527998, 4.737008761},
       {{161.0760898, 7.987025712}, {258.9668489, 7.994539227}, {75.00461858, 7.261258353}}},
      {false,
       {8.249774765, 4.153800485},
       {0.01262718703, 5.024665297},
       {5.765861504, 4.271082407},
       {{156.0860179, 7.983568765}, {250.6505398, 7.993082657}, {73.37182858, 7.086499631}}},
  };
  auto near = [](const std::pair<double, double>& got, const Expected& want, const std::string& what) {
    EXPECT_NEAR(got.first, want.f, 2e-4 * want.f) << what;
    EXPECT_NEAR(got.second, want.df, 2e-4 * want.df) << what;
  };
  auto test = [](const OoRegressionTerm& term) { return std::make_pair(term.fValue, term.denominatorDf); };
  for (const Case& c : cases) {
    ObservedInformation setting(c.observed);
    const std::string label = c.observed ? "observed" : "expected";
    // The combined term first, then x1 x2.
    {
      auto data = MakeData(y, arma::join_rows(arma::join_rows(x1, x2), x3, x1 % x2),
                           {{OoModelTerm::OfKind(kTermLinearMixture), 3}, {OoModelTerm("AB")}}, WholePlotsOfTwo(6));
      OoREML reml;
      Fit(reml, *data);
      EXPECT_NEAR(data->randomTerms[0]->varianceComponent, 1.50375238018, 1e-5);
      std::unique_ptr<arma::mat> adjusted;
      CalcMixedModelHypothesisTests(reml, adjusted, data.get());
      near(test(*data->terms[0]), c.mixture, label + " mixture");
      near(test(*data->terms[1]), c.x12, label + " x1 x2");
      near(data->GetGroupTest(0), c.stratum, label + " stratum");
      EXPECT_EQ(data->groupTests.count(1), 0u);
      EXPECT_EQ(SumGroupDf(*data).at(0).numeratorDf, 3);
    }
    // x1 x2 first: the stratum compares the components at their own
    // positions in its column list, so its test is the same.
    {
      auto data = MakeData(y, arma::join_rows(arma::join_rows(x1 % x2, x1), x2, x3),
                           {{OoModelTerm("AB")}, {OoModelTerm::OfKind(kTermLinearMixture), 3}}, WholePlotsOfTwo(6));
      OoREML reml;
      Fit(reml, *data);
      std::unique_ptr<arma::mat> adjusted;
      CalcMixedModelHypothesisTests(reml, adjusted, data.get());
      near(test(*data->terms[1]), c.mixture, label + " mixture second");
      near(data->GetGroupTest(0), c.stratum, label + " stratum, mixture second");
      EXPECT_EQ(SumGroupDf(*data).at(0).numeratorDf, 3);
    }
    // One linear blending term per component: each is tested alone and stays
    // out of the stratum, which tests x1 x2 only.
    {
      auto data = MakeData(
          y, arma::join_rows(arma::join_rows(x1, x2), x3, x1 % x2),
          {{OoModelTerm("A"), 1, true}, {OoModelTerm("B"), 1, true}, {OoModelTerm("C"), 1, true}, {OoModelTerm("AB")}},
          WholePlotsOfTwo(6));
      OoREML reml;
      Fit(reml, *data);
      std::unique_ptr<arma::mat> adjusted;
      CalcMixedModelHypothesisTests(reml, adjusted, data.get());
      for (std::size_t t = 0; t < 3; ++t)
        near(test(*data->terms[t]), c.components[t], label + " component " + std::to_string(t));
      near(data->GetGroupTest(0), c.x12, label + " stratum of x1 x2");
      EXPECT_EQ(SumGroupDf(*data).at(0).numeratorDf, 1);
    }
  }
}

TEST(KenwardRogerTest, ContrastMatrices) {
  struct Case {
    std::vector<std::int64_t> columns;
    std::uint64_t p;
    std::vector<OoPositionPair> pairs;
    arma::mat expected;  // p x l
  };
  const Case cases[] = {
      // Unit columns.
      {{1, 3}, 4, {}, arma::mat{{0, 0}, {1, 0}, {0, 0}, {0, 1}}},
      // Three columns compared by two differences.
      {{0, 1, 2}, 3, {{0, 2}}, arma::mat{{1, 0}, {-1, 1}, {0, -1}}},
      // A pair after a unit column.
      {{0, 1, 2, 3}, 4, {{1, 3}}, arma::mat{{1, 0, 0}, {0, 1, 0}, {0, -1, 1}, {0, 0, -1}}},
      // More pairs than columns: the pairs are ignored.
      {{2}, 3, {{0, 1}, {1, 2}}, arma::mat(arma::vec{0, 0, 1})},
      // A column beyond p is left out.
      {{0, 5}, 2, {}, arma::mat(arma::vec{1, 0})},
      // No columns.
      {{}, 3, {}, arma::mat(3, 0)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const arma::mat L = BuildContrastMatrix(c.columns, c.p, c.pairs);
    ASSERT_EQ(L.n_rows, c.expected.n_rows) << i;
    ASSERT_EQ(L.n_cols, c.expected.n_cols) << i;
    EXPECT_TRUE(arma::approx_equal(L, c.expected, "absdiff", 0.0)) << i;
  }
}

TEST(KenwardRogerTest, SeveralContrastsWithoutMomentsGiveNoTest) {
  // Phi = I, L = I (two contrasts) and one variance component with P = I and
  // W = 1: A1 = 4, A2 = 2, so g = 0, 1 - c2 B = 0 and 1 - A2 / l = 0; the
  // approximation has no finite moments (an exact F on 2 df).
  auto term = std::make_shared<OoRandomTerm>(0, 1, 1, "");
  term->P = arma::eye(2, 2);
  const arma::mat I = arma::eye(2, 2);
  const auto [f, df] = KenwardRogerFTest(arma::vec{1.0, 2.0}, I, {term}, I, I, arma::mat(1, 1, arma::fill::ones));
  EXPECT_TRUE(IsMissing(f));
  EXPECT_TRUE(IsMissing(df));
}

TEST(KenwardRogerTest, CancelLeavesWhatWasWritten) {
  auto data = SplitPlot(kSplitPlotY);
  OoREML reml;
  Fit(reml, *data);
  // Stopped after the first row of the information matrix (the second poll).
  int polls = 0;
  arma::mat adjusted;
  RunKenwardRogerTests(reml, *data, data->randomTerms, adjusted, false, [&polls] { return ++polls == 2; });
  EXPECT_EQ(polls, 2);
  EXPECT_FALSE(data->fixedCovariance.is_empty());
  EXPECT_EQ(data->randomTerms[0]->P.n_rows, 4u);
  EXPECT_TRUE(data->informationMatrix.is_empty());
  EXPECT_TRUE(data->informationInverse.is_empty());
  EXPECT_TRUE(adjusted.is_empty());
  EXPECT_TRUE(IsMissing(data->terms[1]->fValue));
  EXPECT_TRUE(data->groupTests.empty());

  // Through the job: the cancel flag set before it runs (inline, as inside
  // another job) ends it at the information matrix, and the caller still
  // receives the empty result holder.
  auto cancelled = SplitPlot(kSplitPlotY);
  Fit(reml, *cancelled);
  const bool wasRunning = SetJobRunning(true);
  SetCancelRequested(true);
  std::unique_ptr<arma::mat> out;
  CalcMixedModelHypothesisTests(reml, out, cancelled.get());
  SetCancelRequested(false);
  SetJobRunning(wasRunning);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->is_empty());
  EXPECT_FALSE(cancelled->fixedCovariance.is_empty());
  EXPECT_TRUE(cancelled->informationMatrix.is_empty());
}

TEST(KenwardRogerTest, ProgressCountsTheOuterSteps) {
  // Two random terms and four terms, three of them tested: 2 + 2 + 3 steps
  // reported as 0/8 .. 6/8.
  auto data = SplitPlot(kSplitPlotY);
  OoREML reml;
  Fit(reml, *data);
  SetProgressFraction(0.0);
  arma::mat adjusted;
  RunKenwardRogerTests(reml, *data, data->randomTerms, adjusted, true, [] { return false; });
  EXPECT_DOUBLE_EQ(GetProgressFraction(), 6.0 / 8.0);
  EXPECT_FALSE(adjusted.is_empty());
  SetProgressFraction(0.0);
}
