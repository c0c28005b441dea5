// The Box-Cox plot: the scan of the normalized power family, the residual
// curve of a least-squares fit, the best lambda with its interval and the
// recommendation. The reference curve is the textbook one:
//   R: x <- 1:12; y <- c(10.2, 7, 10.8, 15, 17.7, 22.2, 32.8, 35.6, 42.8, 58.6, 57.9, 77.7)
//      g <- exp(mean(log(y / mean(y))))
//      bc <- function(l) { z <- if (l == 0) g * log(y / mean(y)) else ((y / mean(y))^l - 1) / (l * g^(l - 1))
//                          log(deviance(lm(z ~ x)) * mean(y)^2) }
#include "analysis/response/OoBoxCox.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "analysis/tests/SplitPlotTestData.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<double> kY = {10.2, 7, 10.8, 15, 17.7, 22.2, 32.8, 35.6, 42.8, 58.6, 57.9, 77.7};

// Intercept and x = 1 .. n.
OoMatrix LineModel(std::size_t n) {
  OoMatrix X(2, n);
  for (std::size_t r = 0; r < n; ++r) {
    X.Set(0, r, 1.0);
    X.Set(1, r, static_cast<double>(r + 1));
  }
  return X;
}

OoTransform None() {
  OoTransform t;
  return MakeTransform(t, kTransformNone, false, 0.0, 0.0);
}

// A plot whose curve is the parabola k (lambda - vertex)^2 on the deviance scale.
OoBoxCox ParabolicPlot(double vertex, double k) {
  OoBoxCox boxCox;
  boxCox.likelihoodScale = true;
  boxCox.lambdas.clear();
  boxCox.minimum = 1e100;
  for (int m = 0; m < boxCox.lambdaCount; ++m) {
    const double lambda = -3.0 + 0.2 * m;
    boxCox.lambdas.push_back(lambda);
    boxCox.curve[static_cast<std::size_t>(m)] = k * (lambda - vertex) * (lambda - vertex);
    if (boxCox.curve[static_cast<std::size_t>(m)] < boxCox.minimum) {
      boxCox.minimum = boxCox.curve[static_cast<std::size_t>(m)];
      boxCox.minimumIndex = m;
    }
  }
  return boxCox;
}

}  // namespace

TEST(OoBoxCox, StartsWithAMissingCurveAndNoRecommendation) {
  const OoBoxCox boxCox;
  EXPECT_EQ(boxCox.lambdaCount, 31);
  EXPECT_EQ(boxCox.curve.size(), 31u);
  EXPECT_TRUE(IsMissing(boxCox.curve[0]));
  EXPECT_TRUE(boxCox.lambdas.empty());
  EXPECT_TRUE(IsMissing(boxCox.intervalLow));
  EXPECT_DOUBLE_EQ(boxCox.currentLambda, 1.0);
  EXPECT_TRUE(boxCox.recommendedName.empty());
  EXPECT_TRUE(IsMissing(boxCox.recommendedLambda));
}

TEST(OoBoxCox, ResidualCurveBestLambdaAndIntervalOfTheTextbookLine) {
  OoBoxCox boxCox;
  BoxCoxScan(boxCox, None(), kY);
  EXPECT_DOUBLE_EQ(boxCox.shift, 0.0);
  ASSERT_EQ(boxCox.lambdas.size(), 31u);
  EXPECT_NEAR(boxCox.lambdas[0], -3.0, 1e-12);
  EXPECT_NEAR(boxCox.lambdas[30], 3.0, 1e-12);
  EXPECT_NEAR(boxCox.scale, 388.3 / 12.0, 1e-12);

  const OoMatrix X = LineModel(kY.size());
  boxCox.ComputeResidualCurve(X);
  // bc(-1), bc(0), bc(0.2), bc(1) of the R function above.
  EXPECT_NEAR(boxCox.curve[10], 7.159709, 1e-6);
  EXPECT_NEAR(boxCox.curve[15], 5.010712, 1e-6);
  EXPECT_NEAR(boxCox.curve[16], 4.801608, 1e-6);
  EXPECT_NEAR(boxCox.curve[20], 6.111210, 1e-6);
  EXPECT_EQ(boxCox.minimumIndex, 16);
  EXPECT_DOUBLE_EQ(boxCox.minimum, boxCox.curve[16]);

  boxCox.Compute(None(), X);
  // The parabola through lambda 0, 0.2, 0.4 has its vertex at 0.24; the
  // threshold is its vertex value + 3.841459 / 10. The lower end stays the
  // parabola's (-0.08); the upper end is refined on the window of the grid
  // point nearest the threshold, 0.56 -> 0.58.
  EXPECT_DOUBLE_EQ(boxCox.bestLambda, 0.24);
  EXPECT_DOUBLE_EQ(boxCox.intervalLow, -0.08);
  EXPECT_DOUBLE_EQ(boxCox.intervalHigh, 0.58);
  EXPECT_EQ(boxCox.recommendedName, "Log");
  EXPECT_DOUBLE_EQ(boxCox.recommendedLambda, 0.0);
  EXPECT_DOUBLE_EQ(boxCox.currentLambda, 1.0);
}

TEST(OoBoxCox, ResidualCurveFromTheFitsFactorIsTheTextbookCurve) {
  // The inverse triangular factor of the line's model matrix, as the fit
  // leaves it; a factor of the wrong size or with an aliased column falls
  // back to solving again. Every road gives the R values of the test above.
  const OoMatrix X = LineModel(kY.size());
  const arma::mat x(const_cast<double*>(X.data()), kY.size(), 2, false, true);
  arma::mat q;
  arma::mat r;
  ASSERT_TRUE(arma::qr_econ(q, r, x));
  const arma::mat rInverse = arma::inv(arma::trimatu(r));
  arma::mat aliased = rInverse;
  aliased(1, 1) = 0.0;
  struct Case {
    const char* name;
    arma::mat factor;
  };
  const Case cases[] = {{"the fit's factor", rInverse},
                        {"no factor", arma::mat()},
                        {"a factor of another size", arma::mat(3, 3, arma::fill::eye)},
                        {"an aliased column", aliased}};
  for (const Case& c : cases) {
    OoBoxCox boxCox;
    BoxCoxScan(boxCox, None(), kY);
    boxCox.ComputeResidualCurve(X, c.factor);
    EXPECT_NEAR(boxCox.curve[10], 7.159709, 1e-6) << c.name;
    EXPECT_NEAR(boxCox.curve[15], 5.010712, 1e-6) << c.name;
    EXPECT_NEAR(boxCox.curve[16], 4.801608, 1e-6) << c.name;
    EXPECT_NEAR(boxCox.curve[20], 6.111210, 1e-6) << c.name;
    EXPECT_EQ(boxCox.minimumIndex, 16) << c.name;
  }
}

TEST(OoBoxCox, ResidualCurveOfALargeOffsetFromTheFactorKeepsItsDigits) {
  // y = 1e6 + x + e with e the alternating +-0.1 (x = 1 .. 12): on the
  // transformed scale the fit leaves residuals 1e-7 of the values. Both roads
  // agree to 1e-9 in ln(residual SS) at every lambda.
  std::vector<double> y(kY.size());
  for (std::size_t r = 0; r < y.size(); ++r) y[r] = 1.0e6 + static_cast<double>(r + 1) + (r % 2 == 0 ? 0.1 : -0.1);
  const OoMatrix X = LineModel(y.size());
  const arma::mat x(const_cast<double*>(X.data()), y.size(), 2, false, true);
  arma::mat q;
  arma::mat r;
  ASSERT_TRUE(arma::qr_econ(q, r, x));
  OoBoxCox solved;
  BoxCoxScan(solved, None(), y);
  solved.ComputeResidualCurve(X);
  OoBoxCox factored;
  BoxCoxScan(factored, None(), y);
  factored.ComputeResidualCurve(X, arma::inv(arma::trimatu(r)));
  ASSERT_EQ(solved.minimumIndex, factored.minimumIndex);
  for (std::size_t m = 0; m < solved.curve.size(); ++m) EXPECT_NEAR(factored.curve[m], solved.curve[m], 1e-9) << m;
}

TEST(OoBoxCox, ShiftRules) {
  struct Case {
    std::vector<double> y;
    double shift;
  };
  const Case cases[] = {
      // Negative values without a constant: -1.1 x min.
      {{-2.0, 1.0, 3.0, 5.0}, 2.2},
      // A minimum of exactly 0: 0.001 x the range.
      {{0.0, 1.0, 3.0, 5.0}, 0.005},
      // Positive values: none.
      {{1.0, 2.0, 4.0}, 0.0},
  };
  for (const Case& c : cases) {
    OoBoxCox boxCox;
    BoxCoxScan(boxCox, None(), c.y);
    EXPECT_NEAR(boxCox.shift, c.shift, 1e-15);
    // The shift is added before scaling: scale = mean(y) + shift.
    double mean = 0.0;
    for (double v : c.y) mean += v / static_cast<double>(c.y.size());
    EXPECT_NEAR(boxCox.scale, mean + c.shift, 1e-12);
  }
}

TEST(OoBoxCox, TransformationConstantIsTheStartingShift) {
  // Natural log with k = 2 over values from 1: the constant stays; Power with
  // its own constant 0.5 likewise.
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 2.0, 0.0);
  OoBoxCox boxCox;
  BoxCoxScan(boxCox, log, {1.0, 2.0, 5.0});
  EXPECT_DOUBLE_EQ(boxCox.shift, 2.0);
  EXPECT_DOUBLE_EQ(boxCox.scale, (3.0 + 4.0 + 7.0) / 3.0);

  OoTransform power;
  MakeTransform(power, kTransformPower, false, 2.0, 0.5);
  BoxCoxScan(boxCox, power, {1.0, 2.0, 5.0});
  EXPECT_DOUBLE_EQ(boxCox.shift, 0.5);
}

TEST(OoBoxCox, ScanOfTransformedColumns) {
  // y = (1, 4): scale 2.5, y' = (0.4, 1.6), g = sqrt(0.64) = 0.8. lambda 1:
  // (y' - 1) / 1 = (-0.6, 0.6); lambda 0: g ln y'.
  OoBoxCox boxCox;
  BoxCoxScan(boxCox, None(), {1.0, 4.0});
  EXPECT_NEAR(boxCox.transformed.Get(20, 0), -0.6, 1e-12);
  EXPECT_NEAR(boxCox.transformed.Get(20, 1), 0.6, 1e-12);
  EXPECT_NEAR(boxCox.transformed.Get(15, 0), 0.8 * std::log(0.4), 1e-12);
  // lambda 2: (y'^2 - 1) / (2 g).
  EXPECT_NEAR(boxCox.transformed.Get(25, 1), (1.6 * 1.6 - 1.0) / 1.6, 1e-12);
}

TEST(OoBoxCox, ZeroResponseHasNoCurve) {
  OoBoxCox boxCox;
  BoxCoxScan(boxCox, None(), {0.0, 0.0, 0.0});
  EXPECT_TRUE(boxCox.lambdas.empty());
  EXPECT_EQ(boxCox.transformed.GetRowCount(), 0u);
  for (double v : boxCox.curve) EXPECT_TRUE(IsMissing(v));
  boxCox.ComputeResidualCurve(LineModel(3));
  boxCox.Compute(None(), LineModel(3));
  EXPECT_TRUE(IsMissing(boxCox.bestLambda));
  EXPECT_EQ(boxCox.recommendedName, "None");
}

TEST(OoBoxCox, MinimumAtAnEndOfTheGridHasNoInterval) {
  for (const double vertex : {-4.0, 4.0}) {
    OoBoxCox boxCox = ParabolicPlot(vertex, 1.0);
    boxCox.Compute(None(), LineModel(3));
    EXPECT_DOUBLE_EQ(boxCox.bestLambda, vertex < 0 ? -3.0 : 3.0);
    EXPECT_TRUE(IsMissing(boxCox.intervalLow));
    EXPECT_TRUE(IsMissing(boxCox.intervalHigh));
    EXPECT_EQ(boxCox.recommendedName, "None");
    EXPECT_DOUBLE_EQ(boxCox.recommendedLambda, 1.0);
  }
}

TEST(OoBoxCox, RecommendationsOfAnIntervalWithoutOne) {
  // Deviance curves 1000 (lambda - v)^2: the interval is v -/+ sqrt(3.841459 / 1000).
  struct Case {
    double vertex;
    const char* name;
    double lambda;
  };
  const Case cases[] = {
      {0.2, "Log", 0.0},       {0.5, "Square Root", 0.5}, {1.1, "Power", 1.1}, {-0.6, "Inverse Sqrt", -0.5},
      {-1.0, "Inverse", -1.0}, {-2.0, "Power", -2.0},
  };
  for (const Case& c : cases) {
    OoBoxCox boxCox = ParabolicPlot(c.vertex, 1000.0);
    boxCox.Compute(None(), LineModel(3));
    EXPECT_DOUBLE_EQ(boxCox.bestLambda, c.vertex) << c.vertex;
    const double half = std::sqrt(3.841459 / 1000.0);
    EXPECT_NEAR(boxCox.intervalLow, c.vertex - half, 0.005 + 1e-12) << c.vertex;
    EXPECT_NEAR(boxCox.intervalHigh, c.vertex + half, 0.005 + 1e-12) << c.vertex;
    EXPECT_EQ(boxCox.recommendedName, c.name) << c.vertex;
    EXPECT_NEAR(boxCox.recommendedLambda, c.lambda, 1e-12) << c.vertex;
  }
}

TEST(OoBoxCox, IntervalHoldingOneRecommendsNone) {
  OoBoxCox boxCox = ParabolicPlot(0.8, 10.0);
  boxCox.Compute(None(), LineModel(3));
  EXPECT_EQ(boxCox.recommendedName, "None");
  EXPECT_DOUBLE_EQ(boxCox.recommendedLambda, 1.0);
}

TEST(OoBoxCox, CurrentLambdaOfTheTransformation) {
  struct Case {
    int kind;
    double first;
    double lambda;
  };
  const Case cases[] = {{kTransformNone, 0, 1.0},         {kTransformSquareRoot, 0, 0.5},
                        {kTransformNaturalLog, 0, 0.0},   {kTransformBase10Log, 0, 0.0},
                        {kTransformInverseSqrt, 0, -0.5}, {kTransformInverse, 0, -1.0},
                        {kTransformPower, 1.7, 1.7},      {kTransformArcSinSqrt, 0, kMissingValue}};
  for (const Case& c : cases) {
    OoTransform t;
    MakeTransform(t, c.kind, false, c.first, 0.0);
    OoBoxCox boxCox = ParabolicPlot(0.0, 1000.0);
    boxCox.Compute(t, LineModel(3));
    if (IsMissing(c.lambda)) {
      EXPECT_TRUE(IsMissing(boxCox.currentLambda)) << c.kind;
    } else {
      EXPECT_DOUBLE_EQ(boxCox.currentLambda, c.lambda) << c.kind;
    }
  }
}

TEST(OoBoxCox, StraightLineWindowGivesOneEnd) {
  // Points (-1, 0), (0, 1), (1, 2) on a rising line, threshold 1.5: the
  // crossing 0.5 is the upper end; falling, it is the lower end.
  OoBoxCox boxCox;
  boxCox.lambdas = {-1.0, 0.0, 1.0};
  boxCox.curve = {0.0, 1.0, 2.0};
  boxCox.threshold = 1.5;
  auto ends = boxCox.FitParabola(1, 1.0, true);
  EXPECT_TRUE(IsMissing(ends.first));
  EXPECT_NEAR(ends.second, 0.5, 1e-12);
  boxCox.curve = {2.0, 1.0, 0.0};
  ends = boxCox.FitParabola(1, 1.0, true);
  EXPECT_NEAR(ends.first, -0.5, 1e-12);
  EXPECT_TRUE(IsMissing(ends.second));
  // Three equal lambdas: nothing.
  boxCox.lambdas = {0.0, 0.0, 0.0};
  ends = boxCox.FitParabola(1, 1.0, true);
  EXPECT_TRUE(IsMissing(ends.first));
  EXPECT_TRUE(IsMissing(ends.second));
}

TEST(OoBoxCox, MixedModelCurveIsTheMinimizedDeviance) {
  // At lambda 1 the transformed response is y / mean(y) - 1: the residuals
  // shrink by the mean, so the minimized REML deviance is that of the fit of
  // y less (n - p) ln(mean^2) = 4 ln(9.175^2).
  auto data = splitplottest::SplitPlot();
  OoREML reml;
  BuildREMLContext(reml, *data);
  EstimateVarianceComponents(reml, *data, {}, true);
  const double deviance = -2.0 * data->logLikelihood;

  OoBoxCox boxCox;
  boxCox.likelihoodScale = true;
  BoxCoxScan(boxCox, None(), splitplottest::kY);
  ComputeBoxCoxPlot(boxCox, *data);
  EXPECT_FALSE(boxCox.cancelled);
  EXPECT_NEAR(boxCox.curve[20], deviance - 4.0 * std::log(9.175 * 9.175), 1e-6);
  ASSERT_GE(boxCox.minimumIndex, 0);
  for (double v : boxCox.curve) EXPECT_GE(v, boxCox.minimum);
  EXPECT_EQ(boxCox.lambdas.size(), 31u);
}

TEST(OoBoxCox, CancelledMixedModelPlotHasNoCurve) {
  auto data = splitplottest::SplitPlot();
  OoBoxCox boxCox;
  boxCox.likelihoodScale = true;
  BoxCoxScan(boxCox, None(), splitplottest::kY);
  int polls = 0;
  ComputeBoxCoxPlot(boxCox, *data, [&polls] { return ++polls > 3; });
  EXPECT_TRUE(boxCox.cancelled);
  EXPECT_TRUE(boxCox.lambdas.empty());
  for (double v : boxCox.curve) EXPECT_TRUE(IsMissing(v));
}
