// Point predictions: setup defaults and run ids, the ordinary and the
// propagation-of-error rows, the interval ends by side, and the factor
// counters. Reference values from R (lm, predict.lm) or worked by hand.
#include "reports/optimization/Prediction.h"

#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponseInfo.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <cmath>
#include <memory>
#include <vector>

namespace {

OoFactorInfo Numeric() {
  OoFactorInfo f;
  f.SetNumericRange(-1.0, 1.0);
  return f;
}

const OoModelSpace& TwoFactors() {
  static const OoModelSpace space({Numeric(), Numeric()});
  return space;
}

// Wires a response over A and B fitted with the model text, the coefficients,
// (X'X)^-1, the error variance and the residual degrees of freedom.
void Fit(OoResponseInfo& r, const std::string& model, const arma::vec& coefficients, const arma::mat& inverse,
         double errorVariance, double df) {
  r.GetCompModel()->SetModel(OoUserModel(model));
  OoFloatArray b(coefficients.n_elem);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = coefficients(i);
  r.GetCompModel()->SetCoefficients(b);
  r.GetStdErrorModel()->SetModel(OoUserModel(model));
  OoPredictionEvaluator& e = *r.GetEvaluator();
  e.SetCovariance(inverse, {}, {}, 0, false);
  e.errorVariance = errorVariance;
  e.residualDf = df;
  e.UpdateVarianceScale();
  r.ConnectModels(true, true);
}

// The 3^2 factorial in coded A, B (A fastest) with two centre points, fitted
// with the full quadratic model.
constexpr const char* kQuadratic = "Intercept A B AB A^2 B^2";

void FitQuadratic(OoResponseInfo& r) {
  std::vector<OoFloatArray> points;
  for (double b : {-1.0, 0.0, 1.0})
    for (double a : {-1.0, 0.0, 1.0}) points.push_back(OoFloatArray{a, b});
  points.push_back(OoFloatArray{0.0, 0.0});
  points.push_back(OoFloatArray{0.0, 0.0});
  const arma::vec y{45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5};
  const OoUserModel model(kQuadratic);
  arma::mat X(points.size(), 6);
  for (std::size_t i = 0; i < points.size(); ++i) {
    OoFloatArray row;
    TwoFactors().ModelRow(model, points[i], row);
    for (std::size_t j = 0; j < 6; ++j) X(i, j) = row[j];
  }
  // summary(lm(y ~ A + B + I(A*B) + I(A^2) + I(B^2)))$sigma^2 = 0.1735350877 on 5 df.
  Fit(r, kQuadratic, arma::solve(X, y), arma::inv_sympd(X.t() * X), 0.1735350877, 5.0);
}

class PredictionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i : kSaved) saved_.push_back(GetMathPrefs().GetValue(i));
    savedMode_ = GetResponseScaleMode();
    setup_.alpha = 0.05;
    setup_.side = kPredictionTwoSided;
    setup_.n = 1;
  }
  void TearDown() override {
    for (std::size_t k = 0; k < kSaved.size(); ++k) GetMathPrefs().SetValue(kSaved[k], saved_[k]);
    SetResponseScaleMode(savedMode_);
  }
  static void SetPref(std::size_t index, int value) { GetMathPrefs().SetValue(index, OoValue(value)); }

  const std::vector<std::size_t> kSaved{OoMathPrefs::kUsePOEAdjustment, OoMathPrefs::kUse2ndOrderPOE,
                                        OoMathPrefs::kCorrectTransBias};
  std::vector<OoValue> saved_;
  int savedMode_ = 1;
  PredictionSetup setup_;
};

}  // namespace

TEST(PredictionSetupTest, DefaultsAndRunIds) {
  const PredictionSetup setup;
  EXPECT_EQ(setup.n, 1);
  EXPECT_EQ(setup.sideChoices, "Lower only|Upper only|Two-sided");
  EXPECT_EQ(setup.confirmationAlpha, setup.alpha);
  EXPECT_DOUBLE_EQ(setup.alpha, OoMathPrefs::GetSignificanceThreshold());
  EXPECT_EQ(setup.side, ReadIntervalBoundPref());
  EXPECT_TRUE(setup.runIdText.empty());
  EXPECT_EQ(setup.GetRunId(), -1);

  PredictionSetup s;
  s.SetRunId(12);
  EXPECT_EQ(s.runIdText, "12");
  EXPECT_EQ(s.GetRunId(), 12);
  s.SetRunId(-1);
  EXPECT_TRUE(s.runIdText.empty());
  s.SetRunIdChoices({3, 7, 12});
  EXPECT_EQ(s.runIdChoices, "3|7|12");
  const Prediction p(s);
  for (double v : p.values) EXPECT_TRUE(IsMissing(v));
  EXPECT_EQ(p.isPoe + p.poeAvailable + p.meanAvailable, 0);
}

TEST_F(PredictionTest, QuadraticFitAgainstPredictLm) {
  // R: predict(lm(y ~ A + B + I(A*B) + I(A^2) + I(B^2)), data.frame(A = -0.25,
  // B = 0.75), se.fit = TRUE, interval = "confidence" / "prediction").
  OoResponseInfo r(&TwoFactors());
  FitQuadratic(r);
  const OoFloatArray x{-0.25, 0.75};
  const auto p = ComputePrediction(r, x, setup_, false);
  const auto& v = p->values;
  EXPECT_EQ(p->meanAvailable, 1);
  EXPECT_NEAR(v[kPredictedMean], 51.09520285, 1e-6);
  EXPECT_NEAR(v[kPredictedMedian], 51.09520285, 1e-6);
  EXPECT_NEAR(v[kResidualVariance], 0.1735350877, 1e-10);
  EXPECT_NEAR(v[kPredictedStdDev], 0.4165754286, 1e-9);
  EXPECT_NEAR(v[kStdErrorMean], 0.227323128, 1e-8);
  EXPECT_NEAR(v[kConfidenceLow], 50.51085015, 1e-6);
  EXPECT_NEAR(v[kConfidenceHigh], 51.67955555, 1e-6);
  EXPECT_NEAR(v[kStdErrorPrediction], 0.474564, 1e-6);
  EXPECT_NEAR(v[kPredictionLow], 49.87529752, 1e-6);
  EXPECT_NEAR(v[kPredictionHigh], 52.31510818, 1e-6);
  EXPECT_FALSE(IsMissing(v[kToleranceLow]));
  EXPECT_LT(v[kToleranceLow], v[kPredictionLow]);
  EXPECT_GT(v[kToleranceHigh], v[kPredictionHigh]);
  EXPECT_TRUE(IsMissing(v[kPredictedCpk]));

  // n = 0 counts as one observation.
  setup_.n = 0;
  const auto zero = ComputePrediction(r, x, setup_, false);
  EXPECT_NEAR(zero->values[kStdErrorPrediction], 0.474564, 1e-6);
  EXPECT_NEAR(zero->values[kPredictionHigh], 52.31510818, 1e-6);
}

TEST_F(PredictionTest, IntervalEndsBySide) {
  // One-sided 95% bounds are the ends of the two-sided 90% interval: R
  // predict(..., interval = "confidence", level = 0.90) gives 50.63713575 and
  // 51.55326995.
  OoResponseInfo r(&TwoFactors());
  FitQuadratic(r);
  const OoFloatArray x{-0.25, 0.75};
  struct Case {
    int side;
    bool low, high;
  };
  for (const Case c : {Case{kPredictionLowerOnly, true, false}, Case{kPredictionUpperOnly, false, true},
                       Case{kPredictionTwoSided, true, true}, Case{0, true, true}}) {
    setup_.side = c.side;
    const auto p = ComputePrediction(r, x, setup_, false);
    const auto& v = p->values;
    for (int k : {kConfidenceLow, kPredictionLow, kToleranceLow}) EXPECT_EQ(!IsMissing(v[k]), c.low) << c.side << k;
    for (int k : {kConfidenceHigh, kPredictionHigh, kToleranceHigh}) EXPECT_EQ(!IsMissing(v[k]), c.high) << c.side << k;
    if (c.side == kPredictionLowerOnly) {
      EXPECT_NEAR(v[kConfidenceLow], 50.63713575, 1e-6);
    }
    if (c.side == kPredictionUpperOnly) {
      EXPECT_NEAR(v[kConfidenceHigh], 51.55326995, 1e-6);
    }
    if (c.side == 0) {
      EXPECT_NEAR(v[kConfidenceLow], 50.51085015, 1e-6);
    }
  }
}

TEST_F(PredictionTest, UncorrectedMeanOnTheOriginalScaleIsNotAvailable) {
  // ln-transformed y = 1: intercept-only covariance 0.25, error variance
  // 0.04 (standard error 0.1), response standard deviation 0.2. Without bias correction the mean is
  // not available, the median is e, and the standard error of the mean is
  // still reported.
  OoResponseInfo r(&TwoFactors());
  OoTransform ln;
  MakeTransform(ln, kTransformNaturalLog, false, 0.0, 0.0);
  r.SetTransform(ln);
  r.stdDev = 0.2;  // the variance of the bias correction, 0.04
  Fit(r, "Intercept", arma::vec{1.0}, arma::mat(1, 1, arma::fill::value(0.25)), 0.04, 10.0);
  SetResponseScaleMode(1);
  SetPref(OoMathPrefs::kCorrectTransBias, 0);
  const auto p = ComputePrediction(r, OoFloatArray{0.0, 0.0}, setup_, false);
  EXPECT_EQ(p->meanAvailable, 0);
  EXPECT_TRUE(IsMissing(p->values[kPredictedMean]));
  EXPECT_NEAR(p->values[kPredictedMedian], std::exp(1.0), 1e-12);
  EXPECT_NEAR(p->values[kStdErrorMean], 0.1, 1e-12);
  EXPECT_NEAR(p->values[kStdErrorPrediction], std::sqrt(0.05), 1e-12);

  // With the correction: e (1 + 0.5 x 0.04).
  SetPref(OoMathPrefs::kCorrectTransBias, 1);
  const auto corrected = ComputePrediction(r, OoFloatArray{0.0, 0.0}, setup_, false);
  EXPECT_EQ(corrected->meanAvailable, 1);
  EXPECT_NEAR(corrected->values[kPredictedMean], std::exp(1.0) * 1.02, 1e-12);
}

TEST_F(PredictionTest, PropagationOfErrorRow) {
  // y = 10 + 3A + 4B, (X'X)^-1 = 0.25 I, error variance 1, 10 df; factor
  // variances 0.01 and 0.04: the transmitted standard deviation is sqrt(1.73)
  // everywhere. At (0.3, -0.5): mean 8.9, q = 0.25 (1 + 0.09 + 0.25) = 0.335,
  // SE Mean sqrt(0.335 x 1.73), SE Pred sqrt(0.335 x 1.73 + 1.73), and the
  // ends use t(0.025, 10) = 2.2281388519649.
  OoResponseInfo r(&TwoFactors());
  Fit(r, "Intercept A B", arma::vec{10.0, 3.0, 4.0}, 0.25 * arma::eye(3, 3), 1.0, 10.0);
  OoPoeModel& poe = *r.GetPoeModel();
  const OoFloatArray variances{0.01, 0.04};
  poe.SetModelSpace(TwoFactors());
  poe.SetFactorVariances(&variances);
  poe.SetFactorMask(OoSortableArray<bool>{true, true});
  poe.SetResidualVariance(1.0);
  poe.SetResponseModel(*r.GetCompModel());
  poe.BuildTerms();
  SetPref(OoMathPrefs::kUsePOEAdjustment, 1);
  SetPref(OoMathPrefs::kUse2ndOrderPOE, 0);
  setup_.secondOrder = 1;

  const OoFloatArray x{0.3, -0.5};
  const auto ordinary = ComputePrediction(r, x, setup_, false);
  EXPECT_NEAR(ordinary->values[kStdErrorMean], std::sqrt(0.335), 1e-12);
  const auto p = ComputePoePrediction(r, false, x, *ordinary, setup_, false);
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kUse2ndOrderPOE), 0);
  const auto& v = p->values;
  const double t = 2.2281388519649;
  EXPECT_EQ(p->isPoe, 1);
  EXPECT_EQ(p->poeAvailable, 1);
  EXPECT_EQ(p->meanAvailable, 1);
  EXPECT_NEAR(v[kPredictedStdDev], std::sqrt(1.73), 1e-12);
  EXPECT_NEAR(v[kPredictedMean], 8.9, 1e-12);
  EXPECT_NEAR(v[kPredictedMedian], 8.9, 1e-12);
  EXPECT_NEAR(v[kStdErrorMean], std::sqrt(0.335 * 1.73), 1e-12);
  EXPECT_NEAR(v[kStdErrorPrediction], std::sqrt(0.335 * 1.73 + 1.73), 1e-12);
  EXPECT_NEAR(v[kConfidenceLow], 8.9 - t * std::sqrt(0.335 * 1.73), 1e-9);
  EXPECT_NEAR(v[kPredictionHigh], 8.9 + t * std::sqrt(0.335 * 1.73 + 1.73), 1e-9);

  // Skipped, or without a valid propagation-of-error model: only the flags,
  // and the preference is back either way.
  SetPref(OoMathPrefs::kUse2ndOrderPOE, 1);
  setup_.secondOrder = 0;
  const auto skipped = ComputePoePrediction(r, true, x, *ordinary, setup_, false);
  EXPECT_EQ(skipped->isPoe, 1);
  EXPECT_EQ(skipped->poeAvailable, 0);
  EXPECT_TRUE(IsMissing(skipped->values[kPredictedStdDev]));
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kUse2ndOrderPOE), 1);
  poe.SetResidualVariance(kMissingValue);
  const auto invalid = ComputePoePrediction(r, false, x, *ordinary, setup_, false);
  EXPECT_EQ(invalid->isPoe, 1);
  EXPECT_TRUE(IsMissing(invalid->values[kPredictedMean]));
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kUse2ndOrderPOE), 1);
}

TEST(PredictionCountersTest, HiddenAndComponentFactors) {
  std::vector<std::shared_ptr<OoFactor>> factors;
  for (int i = 0; i < 4; ++i) factors.push_back(std::make_shared<OoFactor>());
  factors[0]->kind = kFactorMixture;
  factors[1]->kind = kFactorMixture2;
  factors[1]->heldConstant = true;
  factors[2]->ignored = true;
  EXPECT_EQ(CountHiddenFactors(factors.begin(), factors.end()), 2);
  EXPECT_EQ(CountComponentFactors(factors.begin(), factors.end(), true), 2);
  EXPECT_EQ(CountComponentFactors(factors.begin(), factors.end(), false), 1);
}
