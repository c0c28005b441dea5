// Case-deletion diagnostics of a mixed model, against REML refits without
// each run written out in R over the profiled restricted likelihood:
//   y <- c(5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7)
//   A <- rep(c(-1,-1,1,1),2); B <- rep(c(-1,1),4); wp <- rep(1:4, each=2)
//   X <- cbind(1, A, B, A*B); Z <- outer(wp, 1:4, "==")*1
//   reml <- function(X, Z, y) { n <- nrow(X); p <- ncol(X)
//     dev <- function(r) { V <- diag(n) + r * Z %*% t(Z); Vi <- solve(V)
//       b <- solve(t(X) %*% Vi %*% X, t(X) %*% Vi %*% y); e <- y - X %*% b
//       s2 <- drop(t(e) %*% Vi %*% e)/(n-p)
//       (n-p)*log(s2) + determinant(V)$modulus + determinant(t(X)%*%Vi%*%X)$modulus }
//     r <- optimize(dev, c(0, 100), tol=1e-12)$minimum; V <- diag(n) + r * Z %*% t(Z); Vi <- solve(V)
//     b <- solve(t(X) %*% Vi %*% X, t(X) %*% Vi %*% y); e <- y - X %*% b
//     s2 <- drop(t(e) %*% Vi %*% e)/(n-p); list(r=r, b=b, s2=s2, phi=s2*solve(t(X)%*%Vi%*%X)) }
// The full fit has sigma_wp^2 = 1.68 and sigma^2 = 0.2725. For run i, with
// g <- reml(X[-i,], Z[-i,], y[-i]), psi_(i) = (g$r g$s2, g$s2), Cov_(i) = g$phi:
// Cook's D = d' Phi^-1 d / 4 (d the change of b), "Cook's D Random" =
// (psi - psi_(i))' I (psi - psi_(i)) with the expected information I of the
// full fit, DFFITS and the externally studentized residual over
// s_(i) = sqrt(sum psi_(i) + x_i' Cov_(i) x_i), the trace |tr(Phi^-1 Cov_(i)) - 4|
// and the ratio det(Cov_(i)) / det(Phi).
#include "analysis/mixed/MixedModelDiagnostics.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/tests/SplitPlotTestData.h"
#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using splitplottest::Fit;
using splitplottest::kY;
using splitplottest::SplitPlot;

TEST(MixedModelDiagnostics, SplitPlotRunsAgainstTheirRefits) {
  auto data = SplitPlot();
  OoREML fitted;
  Fit(fitted, *data, true);
  ASSERT_FALSE(data->informationMatrix.is_empty());

  OoREML reml;
  BuildREMLContext(reml, *data);
  arma::vec theta = data->thetaEstimates;
  const double before = reml.Deviance(theta, true);
  const arma::mat crossProducts = reml.C;

  OoMixedDiagnosticArrays out;
  CalcMixedModelDiagnostics(reml, out, *data);
  EXPECT_FALSE(out.cancelled);
  ASSERT_EQ(out.deletedPrediction.size(), 8u);
  ASSERT_EQ(out.randomCooksDistance.size(), 8u);

  struct Expected {
    std::size_t run;
    double cook, random, dffits, external, trace, ratio, prediction;
  };
  const Expected expected[] = {
      {0, 0.34480859, 0.42337196, 0.29984387, 0.020934383, 0.074422912, 0.74134705, 5.6587181},
      {3, 0.32014719, 0.33227568, 0.34159148, 1.0610535, 2.0381128, 2.7979761, 12.330255},
  };
  for (const Expected& e : expected) {
    EXPECT_NEAR(out.deletedPrediction[e.run], e.prediction, 1e-6) << e.run;
    EXPECT_NEAR(out.cooksDistance[e.run], e.cook, 1e-6) << e.run;
    EXPECT_NEAR(out.randomCooksDistance[e.run], e.random, 1e-5) << e.run;
    EXPECT_NEAR(out.dffits[e.run], e.dffits, 1e-6) << e.run;
    EXPECT_NEAR(out.externallyStudentized[e.run], e.external, 1e-6) << e.run;
    EXPECT_NEAR(out.covarianceTrace[e.run], e.trace, 1e-5) << e.run;
    EXPECT_NEAR(out.covarianceRatio[e.run], e.ratio, 1e-5) << e.run;
  }
  // R: the runs 5 .. 8 mirror 1 .. 4 (the same refit predictions for run 5
  // as 6.8412819 = 12.5 - 5.6587181 ...): run 5's deleted prediction.
  EXPECT_NEAR(out.deletedPrediction[4], 6.8412819, 1e-6);

  // n, C and Z'Z are as before: the deviance is unchanged.
  EXPECT_EQ(reml.n, 8);
  EXPECT_TRUE(arma::approx_equal(reml.C, crossProducts, "absdiff", 1e-9));
  EXPECT_NEAR(reml.Deviance(theta, true), before, 1e-9);
}

TEST(MixedModelDiagnostics, WithoutInformationMatrixNoRandomCooksDistance) {
  auto data = SplitPlot();
  OoREML fitted;
  Fit(fitted, *data, false);
  ASSERT_TRUE(data->informationMatrix.is_empty());
  OoREML reml;
  BuildREMLContext(reml, *data);
  OoMixedDiagnosticArrays out;
  CalcMixedModelDiagnostics(reml, out, *data);
  EXPECT_TRUE(out.randomCooksDistance.empty());
  EXPECT_NEAR(out.deletedPrediction[0], 5.6587181, 1e-6);
}

TEST(MixedModelDiagnostics, CancelLeavesTheRemainingRunsMissing) {
  auto data = SplitPlot();
  OoREML fitted;
  Fit(fitted, *data, false);
  OoREML reml;
  BuildREMLContext(reml, *data);
  const arma::mat crossProducts = reml.C;
  int polls = 0;
  OoMixedDiagnosticArrays out;
  CalcMixedModelDiagnostics(reml, out, *data, [&polls] { return ++polls > 2; });
  EXPECT_TRUE(out.cancelled);
  EXPECT_FALSE(IsMissing(out.deletedPrediction[1]));
  for (std::size_t i = 2; i < 8; ++i) EXPECT_TRUE(IsMissing(out.deletedPrediction[i])) << i;
  EXPECT_EQ(reml.n, 8);
  EXPECT_TRUE(arma::approx_equal(reml.C, crossProducts, "absdiff", 1e-9));
}
