// Response function models: bias correctors, predicted mean and standard
// deviation, propagation of error, interval ends and Cpk, with hand-worked
// values.
#include "optimization/OoCpkModel.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoIntervalHalfWidthModel.h"
#include "optimization/OoMeanBiasCorrector.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "optimization/OoResponseModel.h"
#include "optimization/OoResponseStdDevModel.h"
#include "optimization/OoVarianceBiasCorrector.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

OoFactorInfo Numeric() {
  OoFactorInfo f;
  f.SetNumericRange(-1.0, 1.0);
  return f;
}

OoModelSpace Space(int factors) {
  return OoModelSpace(std::vector<OoFactorInfo>(static_cast<std::size_t>(factors), Numeric()));
}

OoTransform Transform(int kind) {
  OoTransform t;
  MakeTransform(t, kind, false, 0.0, 0.0);
  return t;
}

std::shared_ptr<OoCompModel> Equation(const std::string& text, int factors = 1) {
  auto m = std::make_shared<OoCompModel>(Space(factors));
  m->SetExpression(text);
  return m;
}

// Propagation of error through fitted over two factors, both in the mask, with
// the given factor and residual variances; its terms built.
OoPoeModel BuildPoe(const OoModelSpace& space, const OoCompModel& fitted, const OoFloatArray& variances,
                    double residualVariance) {
  OoPoeModel poe;
  poe.SetModelSpace(space);
  poe.SetFactorVariances(&variances);
  poe.SetFactorMask(OoSortableArray<bool>{true, true});
  poe.SetResidualVariance(residualVariance);
  poe.SetResponseModel(fitted);
  poe.BuildTerms();
  return poe;
}

// Two-sided t quantile, alpha 0.05, 10 degrees of freedom.
constexpr double kT10 = 2.2281388519649;

// A fit with the given (X'X)^-1 and error variance, 10 residual degrees of
// freedom.
OoPredictionEvaluator Fit(const arma::mat& inverse, double errorVariance) {
  OoPredictionEvaluator fit;
  fit.SetCovariance(inverse, {}, {}, 0, false);
  fit.errorVariance = errorVariance;
  fit.residualDf = 10.0;
  fit.UpdateVarianceScale();
  return fit;
}

// An intercept-only fit: (X'X)^-1 = 0.25, 10 residual degrees of freedom; with
// error variance 4 the standard error of the mean is 1.
OoPredictionEvaluator InterceptFit(double errorVariance) {
  return Fit(arma::mat(1, 1, arma::fill::value(0.25)), errorVariance);
}

// Intercept A with (X'X)^-1 = diag(0.25, 0.5), error variance 4, 10 df.
OoPredictionEvaluator LinearFit() { return Fit(arma::diagmat(arma::vec{0.25, 0.5}), 4.0); }

// Standard errors of the model text over one factor, from fit.
std::shared_ptr<OoCompModelStdError> StdError(const OoPredictionEvaluator& fit, const std::string& model) {
  auto se = std::make_shared<OoCompModelStdError>();
  se->SetModelSpace(Space(1));
  se->SetModel(OoUserModel(model));
  se->SetPredictionEvaluator(&fit);
  return se;
}

// The low and high ends of the intervals (alpha 0.05) around mean, with the
// standard errors of the model text from fit.
void SetUpEnds(OoIntervalEndPointModel& low, OoIntervalEndPointModel& high, const OoResponseModel& mean,
               const OoPredictionEvaluator& fit, const std::string& model) {
  for (OoIntervalEndPointModel* m : {&low, &high}) {
    m->SetStdErrorModel(StdError(fit, model));
    m->SetAlpha(0.05);
    m->SetPrediction(mean);
  }
  low.SetEndSelector(0);
  high.SetEndSelector(1);
}

// Restores the math preferences and the response scale mode a test changes.
class ResponseFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i : kFlags) saved_.push_back(GetMathPrefs().GetValue(i));
    savedMode_ = GetResponseScaleMode();
    SetFlag(OoMathPrefs::kUsePOEAdjustment, true);
    SetFlag(OoMathPrefs::kUse2ndOrderPOE, true);
    SetFlag(OoMathPrefs::kCorrectTransBias, true);
  }
  void TearDown() override {
    for (std::size_t k = 0; k < kFlags.size(); ++k) GetMathPrefs().SetValue(kFlags[k], saved_[k]);
    SetResponseScaleMode(savedMode_);
  }
  static void SetFlag(std::size_t index, bool on) { GetMathPrefs().SetValue(index, OoValue(on ? 1 : 0)); }

  const std::vector<std::size_t> kFlags{OoMathPrefs::kUsePOEAdjustment, OoMathPrefs::kUse2ndOrderPOE,
                                        OoMathPrefs::kCorrectTransBias};
  std::vector<OoValue> saved_;
  int savedMode_ = 1;
};

}  // namespace

TEST(OoBiasCorrectorTest, NaturalLogMeanAndVariance) {
  const OoTransform ln = Transform(kTransformNaturalLog);
  const OoMeanBiasCorrector mean;
  const OoVarianceBiasCorrector variance;
  // e (1 + 0.02) and e^2 0.04 + (e 0.04)^2 / 2.
  EXPECT_NEAR(mean.Correct(1.0, ln, 0.04), 2.772647, 1e-6);
  EXPECT_NEAR(variance.Correct(1.0, ln, 0.04), 0.301473, 1e-6);
  // No variance: the plain back-transform, and no spread.
  EXPECT_DOUBLE_EQ(mean.Correct(1.0, ln, 0.0), std::exp(1.0));
  EXPECT_DOUBLE_EQ(mean.Correct(1.0, ln, kMissingValue), std::exp(1.0));
  EXPECT_DOUBLE_EQ(variance.Correct(1.0, ln, 0.0), 0.0);
  EXPECT_TRUE(IsMissing(variance.Correct(1.0, ln, kMissingValue)));
}

TEST_F(ResponseFunctionTest, MeanAndStdDevOnBothScales) {
  const auto fitted = Equation("A");
  OoResponseStdDevModel sd;
  sd.SetMeanModel(fitted);
  sd.SetVariance(0.04);
  sd.outputTransform = Transform(kTransformNaturalLog);
  OoResponseModel mean;
  mean.SetFittedModel(fitted);
  mean.SetVariance(0.04);
  mean.SetTransform(Transform(kTransformNaturalLog));
  const OoFloatArray x{1.0};

  SetResponseScaleMode(1);
  EXPECT_NEAR(sd.Evaluate(x), 0.549066, 1e-6);
  EXPECT_NEAR(mean.Evaluate(x), 2.772647, 1e-6);
  SetFlag(OoMathPrefs::kCorrectTransBias, false);
  EXPECT_DOUBLE_EQ(mean.Evaluate(x), std::exp(1.0));
  mean.SetBiasCorrection(false);
  SetFlag(OoMathPrefs::kCorrectTransBias, true);
  EXPECT_DOUBLE_EQ(mean.Evaluate(x), std::exp(1.0));

  // Transformed scale: the prediction and the root of the variance as they are.
  SetResponseScaleMode(0);
  EXPECT_DOUBLE_EQ(mean.Evaluate(x), 1.0);
  EXPECT_DOUBLE_EQ(sd.Evaluate(x), 0.2);
  EXPECT_DOUBLE_EQ(mean.PredictTransformed(x), 1.0);

  // Validity: a negative variance without propagation of error.
  sd.SetVariance(-1.0);
  EXPECT_FALSE(sd.IsValid());
  EXPECT_TRUE(IsMissing(sd.Evaluate(x)));
  EXPECT_TRUE(mean.IsValid());
  EXPECT_FALSE(OoResponseModel().IsValid());
  EXPECT_TRUE(IsMissing(OoResponseModel().Evaluate(x)));
}

TEST_F(ResponseFunctionTest, AssignKeepsPointersTheSourceLacks) {
  const auto fitted = Equation("2 * A");
  OoResponseModel target;
  target.SetFittedModel(fitted);
  target.SetReady(false);
  OoResponseModel source;
  source.SetReady(true);
  source.SetBiasCorrection(false);
  target.Assign(source);
  EXPECT_EQ(target.GetFittedModel(), fitted);
  EXPECT_TRUE(target.IsReady());
  EXPECT_FALSE(target.GetBiasCorrection());
  EXPECT_FALSE(target.GetStdDevMember().GetBackTransform());

  OoResponseModel copy(target);
  EXPECT_EQ(copy.GetFittedModel(), fitted);
  EXPECT_NE(copy.GetCorrector(), target.GetCorrector());
  EXPECT_DOUBLE_EQ(copy.Evaluate(OoFloatArray{3.0}), 6.0);
}

TEST_F(ResponseFunctionTest, PropagationOfErrorLinearModel) {
  // y = 3A + 4B, factor variances 0.01 and 0.04, residual variance 1.
  OoCompModel fitted(Space(2));
  fitted.SetModel(OoUserModel("Intercept A B"));
  fitted.SetCoefficients(OoFloatArray{0.0, 3.0, 4.0});
  OoPoeModel poe = BuildPoe(Space(2), fitted, OoFloatArray{0.01, 0.04}, 1.0);

  ASSERT_EQ(poe.GetFirstDerivatives().size(), 2u);
  EXPECT_TRUE(poe.IsValid());
  EXPECT_TRUE(poe.IsEmpty());  // constant derivatives
  EXPECT_FALSE(poe.HasCurvature());
  EXPECT_TRUE(poe.HasVariation());
  const OoFloatArray x{0.3, -0.5};
  EXPECT_NEAR(poe.GetStdDev(x), std::sqrt(1.73), 1e-12);
  EXPECT_NEAR(poe.Evaluate(x), std::sqrt(1.73), 1e-12);
  EXPECT_DOUBLE_EQ(poe.GetMeanShift(x), 0.0);
  EXPECT_EQ(poe.GetName(), "POE Model");

  // A copy is independent of its source.
  OoPoeModel copy(poe);
  poe.Invalidate();
  EXPECT_FALSE(poe.IsValid());
  EXPECT_TRUE(poe.GetFirstDerivatives().empty());
  EXPECT_NEAR(copy.GetStdDev(x), std::sqrt(1.73), 1e-12);

  // Missing residual variance: neither valid nor empty.
  copy.SetResidualVariance(kMissingValue);
  EXPECT_FALSE(copy.IsValid());
  EXPECT_FALSE(copy.IsEmpty());
}

TEST_F(ResponseFunctionTest, PropagationOfErrorSecondOrder) {
  // y = A^2: f_A = 2A, f_AA = 2. At A = 1 with s_A = 0.01: first order 0.04,
  // second order adds 0.5 x 4 x 0.0001; the mean shift is 0.5 x 2 x 0.01.
  OoCompModel fitted(Space(2));
  fitted.SetModel(OoUserModel("Intercept A^2"));
  fitted.SetCoefficients(OoFloatArray{0.0, 1.0});
  // B is not in the model: its derivative has no term and it leaves the mask.
  OoPoeModel poe = BuildPoe(Space(2), fitted, OoFloatArray{0.01, 0.01}, 0.0);
  ASSERT_EQ(poe.GetFirstDerivatives().size(), 1u);
  EXPECT_EQ(poe.GetFactorMask(), (OoSortableArray<bool>{true, false}));
  EXPECT_EQ(poe.GetMaskedCount(), 1);
  EXPECT_FALSE(poe.IsEmpty());
  EXPECT_TRUE(poe.HasCurvature());

  const OoFloatArray x{1.0, 0.0};
  EXPECT_NEAR(poe.GetSecondDerivative(0, 0, x), 2.0, 1e-12);
  EXPECT_NEAR(poe.GetMeanShift(x), 0.01, 1e-12);
  EXPECT_NEAR(poe.GetStdDev(x), std::sqrt(0.0402), 1e-12);
  SetFlag(OoMathPrefs::kUse2ndOrderPOE, false);
  EXPECT_NEAR(poe.GetStdDev(x), 0.2, 1e-12);

  // The response model adds the mean shift when propagation of error and
  // second order are on.
  SetFlag(OoMathPrefs::kUse2ndOrderPOE, true);
  auto shared = std::make_shared<OoPoeModel>(poe);
  OoResponseModel mean;
  mean.SetFittedModel(std::make_shared<OoCompModel>(fitted));
  mean.SetPoeModel(shared);
  mean.SetVariance(0.0);
  EXPECT_TRUE(mean.HasPoeMeanShift());
  EXPECT_NEAR(mean.PredictTransformed(x), 1.01, 1e-12);
  mean.SetPropagatedError(false);
  EXPECT_NEAR(mean.PredictTransformed(x), 1.0, 1e-12);
  SetFlag(OoMathPrefs::kUsePOEAdjustment, false);
  mean.SetPropagatedError(true);
  EXPECT_NEAR(mean.PredictTransformed(x), 1.0, 1e-12);
}

TEST_F(ResponseFunctionTest, PropagationOfErrorPassesOverAMaskedCategoricFactor) {
  // y = 3A + (B contrasts) + 4C with B categoric: B gets no derivative and
  // leaves the mask, so C pairs with its own variance 0.04, not with B's:
  // sqrt(9 x 0.01 + 16 x 0.04 + 1) = sqrt(1.73).
  OoFactorInfo categoric;
  categoric.MakeCategoric(3, true);
  const OoModelSpace space({Numeric(), categoric, Numeric()});
  OoCompModel fitted(space);
  fitted.SetModel(OoUserModel("Intercept A B C"));
  fitted.SetCoefficients(OoFloatArray{0.0, 3.0, 1.0, 2.0, 4.0});
  const OoFloatArray variances{0.01, 0.09, 0.04};
  OoPoeModel poe;
  poe.SetModelSpace(space);
  poe.SetFactorVariances(&variances);
  poe.SetFactorMask(OoSortableArray<bool>{true, true, true});
  poe.SetResidualVariance(1.0);
  poe.SetResponseModel(fitted);
  poe.BuildTerms();
  EXPECT_EQ(poe.GetFactorMask(), (OoSortableArray<bool>{true, false, true}));
  EXPECT_EQ(poe.GetMaskedFactors(), (OoSortableArray<int>{0, 2}));
  ASSERT_EQ(poe.GetFirstDerivatives().size(), 2u);
  EXPECT_NEAR(poe.GetStdDev(OoFloatArray{0.3, 0.0, -0.5}), std::sqrt(1.73), 1e-12);
  EXPECT_NEAR(poe.GetStdDev(OoFloatArray{0.3, 0.0, -0.5}), 1.3152946, 1e-7);
}

TEST_F(ResponseFunctionTest, SecondDerivativeLookups) {
  // y = A^2 + AB: f_AA = 2, f_AB = 1, f_BB = 0 (no model).
  OoCompModel fitted(Space(2));
  fitted.SetModel(OoUserModel("Intercept A^2 AB"));
  fitted.SetCoefficients(OoFloatArray{0.0, 1.0, 1.0});
  const OoPoeModel poe = BuildPoe(Space(2), fitted, OoFloatArray{0.01, 0.04}, 1.0);
  const OoFloatArray x{0.5, -0.5};
  EXPECT_NEAR(poe.GetSecondDerivative(0, 0, x), 2.0, 1e-12);
  EXPECT_NEAR(poe.GetSecondDerivative(1, 0, x), 1.0, 1e-12);
  EXPECT_EQ(poe.GetSecondDerivative(1, 1, x), 0.0);
  try {
    poe.GetSecondDerivative(0, 2, x);
    ADD_FAILURE() << "a pair never built";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid map<K, T> key");
  }
  // Second order at x: f_A = 2A + B = 0.5, f_B = A = 0.5: V1 = 0.25 x 0.01 +
  // 0.25 x 0.04; V2 adds 0.5 x 4 x 0.01^2 + 1 x 0.01 x 0.04.
  const double v1 = 0.25 * 0.01 + 0.25 * 0.04;
  EXPECT_NEAR(poe.GetStdDev(x), std::sqrt(v1 + 0.0002 + 0.0004 + 1.0), 1e-12);
  EXPECT_NEAR(poe.GetMeanShift(x), 0.5 * 2.0 * 0.01, 1e-12);
  // A linear model has no second derivatives: every lookup is 0.
  OoCompModel linear(Space(2));
  linear.SetModel(OoUserModel("Intercept A B"));
  linear.SetCoefficients(OoFloatArray{0.0, 3.0, 4.0});
  const OoPoeModel flat = BuildPoe(Space(2), linear, OoFloatArray{0.01, 0.04}, 1.0);
  EXPECT_TRUE(flat.GetSecondDerivatives().empty());
  EXPECT_EQ(flat.GetSecondDerivative(0, 5, x), 0.0);
}

TEST_F(ResponseFunctionTest, PropagationOfErrorBackThroughASquareRoot) {
  // Square-root transformed y = 3A + 4B at (0.5, 0.5): t = 3.5, W = 1.73.
  // Back on the original scale y = t^2, and for T ~ N(t, W) the variance of
  // T^2 is 4 t^2 W + 2 W^2 = (0.5 g''^2 W + g'^2) W with g' = 2t, g'' = 2.
  OoCompModel fitted(Space(2));
  fitted.SetModel(OoUserModel("Intercept A B"));
  fitted.SetCoefficients(OoFloatArray{0.0, 3.0, 4.0});
  OoPoeModel poe = BuildPoe(Space(2), fitted, OoFloatArray{0.01, 0.04}, 1.0);
  poe.SetTransform(Transform(kTransformSquareRoot));
  SetResponseScaleMode(1);
  const double w = 1.73;
  EXPECT_NEAR(poe.Evaluate(OoFloatArray{0.5, 0.5}), std::sqrt(4 * 3.5 * 3.5 * w + 2 * w * w), 1e-12);
  poe.SetBackTransform(false);
  EXPECT_NEAR(poe.Evaluate(OoFloatArray{0.5, 0.5}), std::sqrt(w), 1e-12);
}

TEST(OoCpkTest, CapabilityIndexCases) {
  const double M = kMissingValue;
  struct Case {
    double mu, sigma, lower, upper, expected;
  };
  const Case cases[] = {
      {10, 1, 4, 19, 2.0},       // min(9, 6) / 3
      {10, 1, M, 13, 1.0},       // upper limit only
      {14, 1, M, 13, -1.0 / 3},  // mean above the upper limit
      {10, 1, 4, M, 2.0},        // lower limit only
      {10, 1, 10, 10, 0.0},      // L = U = mu
      {10, 1, 19, 4, M},         // crossed limits
      {10, 0, 4, 19, M},         // no spread
      {10, 1, M, M, M},          // no limits
      {M, 1, 4, 19, M},
  };
  for (const Case& c : cases) {
    const double cpk = CapabilityIndex(c.mu, c.sigma, c.lower, c.upper);
    if (IsMissing(c.expected)) {
      EXPECT_TRUE(IsMissing(cpk)) << c.mu << " " << c.lower << " " << c.upper;
    } else {
      EXPECT_NEAR(cpk, c.expected, 1e-12) << c.mu << " " << c.lower << " " << c.upper;
    }
  }
  EXPECT_EQ(CapabilityIndex(10, 1, 10, 10), 0.0);
}

TEST_F(ResponseFunctionTest, CpkModelFromItsMembers) {
  OoResponseModel mean;
  mean.SetFittedModel(Equation("10"));
  OoResponseStdDevModel sd;
  sd.SetVariance(1.0);
  OoCpkModel cpk;
  cpk.SetResponseModel(mean);
  cpk.SetStdDevModel(sd);
  EXPECT_FALSE(cpk.IsValid());  // no limits yet
  cpk.SetSpecLimits(OoFloatRange(4.0, 19.0), 0);
  EXPECT_TRUE(cpk.IsValid());
  EXPECT_NEAR(cpk.Evaluate(OoFloatArray{0.0}), 2.0, 1e-12);
  OoCpkModel copy(cpk);
  EXPECT_NEAR(copy.Evaluate(OoFloatArray{0.0}), 2.0, 1e-12);

  // Limits on the original scale of an inverse transformation are swapped
  // on the transformed scale and come back as given.
  OoCpkModel inverse;
  inverse.outputTransform = Transform(kTransformInverse);
  inverse.SetSpecLimits(OoFloatRange(2.0, 4.0), 1);
  const OoFloatRange transformed = inverse.GetSpecLimits(0);
  EXPECT_DOUBLE_EQ(transformed.low, 0.25);
  EXPECT_DOUBLE_EQ(transformed.high, 0.5);
  const OoFloatRange original = inverse.GetSpecLimits(1);
  EXPECT_DOUBLE_EQ(original.low, 2.0);
  EXPECT_DOUBLE_EQ(original.high, 4.0);
}

TEST_F(ResponseFunctionTest, IntervalHalfWidthsAndEnds) {
  const double t = kT10;
  const OoPredictionEvaluator evaluator = InterceptFit(4.0);
  OoIntervalHalfWidthModel h;
  h.SetAlpha(0.05);
  h.SetModel(StdError(evaluator, "Intercept"));
  EXPECT_DOUBLE_EQ(h.GetVariance(), 4.0);
  EXPECT_DOUBLE_EQ(h.GetSigma(), 2.0);
  const OoFloatArray x{0.0};
  ASSERT_TRUE(h.IsValid());
  EXPECT_NEAR(h.Evaluate(x), t, 1e-9);
  h.SetIntervalKind(kIntervalPrediction);  // sqrt(4 + 1)
  EXPECT_NEAR(h.Evaluate(x), t * std::sqrt(5.0), 1e-9);
  EXPECT_EQ(h.GetName(), "PI");
  h.SetIntervalKind(7);
  EXPECT_EQ(h.GetName(), "Unknown");

  // A prediction interval without variance has no width.
  const OoPredictionEvaluator exact = InterceptFit(0.0);
  OoIntervalHalfWidthModel p;
  p.SetModel(StdError(exact, "Intercept"));
  p.SetIntervalKind(kIntervalPrediction);
  EXPECT_DOUBLE_EQ(p.Evaluate(x), 0.0);

  // End points around the mean 10.
  OoResponseModel mean;
  mean.SetFittedModel(Equation("10"));
  OoIntervalEndPointModel low, high;
  SetUpEnds(low, high, mean, evaluator, "Intercept");
  EXPECT_NEAR(low.Evaluate(x), 10.0 - t, 1e-9);
  EXPECT_NEAR(high.Evaluate(x), 10.0 + t, 1e-9);
  EXPECT_EQ(low.GetName(), "CI Low");
  high.SetIntervalKind(kIntervalTolerance);
  EXPECT_EQ(high.GetName(), "TI High");
  high.SetIntervalKind(4);
  high.SetIntervalKind(-1);
  EXPECT_EQ(high.GetHalfWidthMember().GetIntervalKind(), kIntervalTolerance);
  high.SetSampleCount(0);
  EXPECT_EQ(high.GetHalfWidthMember().GetSampleCount(), 1);
  OoIntervalEndPointModel copy(low);
  EXPECT_NEAR(copy.Evaluate(x), 10.0 - t, 1e-9);
}

TEST_F(ResponseFunctionTest, EndPointNamesMarkPropagationOfError) {
  // A valid propagation-of-error model of y = 3A + 4B marks the name while
  // the adjustment preference is on.
  const OoModelSpace space = Space(2);
  OoCompModel fitted(space);
  fitted.SetModel(OoUserModel("Intercept A B"));
  fitted.SetCoefficients(OoFloatArray{0.0, 3.0, 4.0});
  const auto poe = std::make_shared<OoPoeModel>(BuildPoe(space, fitted, OoFloatArray{0.01, 0.04}, 1.0));
  OoIntervalEndPointModel high;
  high.SetEndSelector(1);
  high.SetIntervalKind(kIntervalTolerance);
  EXPECT_EQ(high.GetName(), "TI High");
  high.SetPoeModel(poe);
  EXPECT_EQ(high.GetName(), "TI High*");
  SetFlag(OoMathPrefs::kUsePOEAdjustment, false);
  EXPECT_EQ(high.GetName(), "TI High");
}

TEST_F(ResponseFunctionTest, NoTransformationReportsTheTransformedPrediction) {
  // Original scale asked, but nothing to back-transform: the prediction as it is.
  OoResponseModel mean;
  mean.SetFittedModel(Equation("2 + A"));
  mean.SetVariance(0.04);
  SetResponseScaleMode(1);
  EXPECT_DOUBLE_EQ(mean.Evaluate(OoFloatArray{1.0}), mean.PredictTransformed(OoFloatArray{1.0}));
  EXPECT_DOUBLE_EQ(mean.Evaluate(OoFloatArray{1.0}), 3.0);
}

TEST_F(ResponseFunctionTest, IntervalEndsStayOrderedUnderAnInverseTransformation) {
  const OoPredictionEvaluator evaluator = InterceptFit(0.0004);  // standard error 0.01
  OoResponseModel mean;
  mean.SetFittedModel(Equation("0.25"));
  mean.SetTransform(Transform(kTransformInverse));
  OoIntervalEndPointModel low, high;
  SetUpEnds(low, high, mean, evaluator, "Intercept");
  SetFlag(OoMathPrefs::kCorrectTransBias, false);
  SetResponseScaleMode(1);
  const double t = kT10;
  const OoFloatArray x{0.0};
  // The low end is the back-transform of the upper transformed end.
  EXPECT_NEAR(low.Evaluate(x), 1.0 / (0.25 + 0.01 * t), 1e-9);
  EXPECT_NEAR(high.Evaluate(x), 1.0 / (0.25 - 0.01 * t), 1e-9);
  EXPECT_LT(low.Evaluate(x), high.Evaluate(x));
}

TEST_F(ResponseFunctionTest, PropagationOfErrorWithMixtureComponents) {
  // Two components summing to 1, y = 10 A + 4 B at A = 0.3, B = 0.7. A change
  // of one component is taken from both in proportion: J = [[0.7, -0.7],
  // [-0.3, 0.3]], J v = (4.2, -1.8), variance 0.01 x 4.2^2 + 0.04 x 1.8^2.
  std::vector<OoFactorInfo> factors(2);
  for (OoFactorInfo& f : factors) {
    f.SetRange(0.0, 1.0, kFactorMixture);
    f.mixtureTotal = 1.0;
    f.lPseudoRange = 1.0;
  }
  const OoModelSpace space(factors);
  OoCompModel fitted(space);
  fitted.SetModel(OoUserModel("A B"));
  fitted.SetCoefficients(OoFloatArray{10.0, 4.0});
  const OoPoeModel poe = BuildPoe(space, fitted, OoFloatArray{0.01, 0.04}, 0.0);
  ASSERT_EQ(poe.GetFirstDerivatives().size(), 2u);
  EXPECT_TRUE(poe.HasMixtureComponents());
  EXPECT_EQ(poe.GetMaskedMixtureCount(), 2);
  EXPECT_TRUE(poe.GetSecondDerivatives().empty());
  EXPECT_FALSE(poe.IsEmpty());
  EXPECT_FALSE(poe.HasCurvature());
  const OoFloatArray x{0.3, 0.7};
  EXPECT_NEAR(poe.GetStdDev(x), std::sqrt(0.306), 1e-12);
  EXPECT_DOUBLE_EQ(poe.GetMeanShift(x), 0.0);
}

TEST_F(ResponseFunctionTest, ToleranceAndDifferenceHalfWidths) {
  // Two-sided tolerance interval, P = 0.99, alpha 0.05, 10 df, standard error
  // 1, sigma 2 (r = 0.5, alpha unchanged): k = sqrt(10 / 3.940299) z(0.995)
  // = 4.103482, t(0.10 two-sided) = 1.812461; half width 2k + t.
  const OoPredictionEvaluator evaluator = InterceptFit(4.0);
  OoIntervalHalfWidthModel h;
  h.SetAlpha(0.05);
  h.SetToleranceProportion(0.99);
  h.SetModel(StdError(evaluator, "Intercept"));
  h.SetIntervalKind(kIntervalTolerance);
  EXPECT_NEAR(h.Evaluate(OoFloatArray{0.0}), 10.019424, 1e-4);

  // Difference of the predictions at A = 1 and A = -1 of a fit Intercept A
  // with (X'X)^-1 = diag(0.25, 0.5) and error variance 4: the difference row
  // (0, 2) has q = 2, standard error sqrt(8), half width t sqrt(8).
  const OoPredictionEvaluator fit = LinearFit();
  OoIntervalHalfWidthModel d;
  d.SetAlpha(0.05);
  d.SetModel(StdError(fit, "Intercept A"));
  EXPECT_NEAR(d.GetDifferenceHalfWidth(OoFloatArray{1.0}, OoFloatArray{-1.0}), 6.302128, 1e-6);
  EXPECT_EQ(d.GetDifferenceHalfWidth(OoFloatArray{1.0}, OoFloatArray{1.0}), 0.0);
  EXPECT_EQ(d.GetDifferenceHalfWidth(OoFloatArray{1.0}, OoFloatArray{1.0, 2.0}), 0.0);
}

TEST_F(ResponseFunctionTest, LsdBarsAndPairwiseComparisonEnds) {
  const double t = kT10;
  const OoPredictionEvaluator fit = LinearFit();
  OoDesign design;
  design.SetRunCount(0);
  design.SetSize(1, 0);
  OoFactorSettings settings(1);
  settings.SetFactorKind(0, 1);
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  settings.SetDisplayLow(0, -1.0);
  settings.SetDisplayHigh(0, 1.0);

  // At A = 0 the comparison points are the range ends -1 and 1: each
  // difference row (0, 1) has variance 4 x 0.5 = 2, so d = sqrt(2).
  OoIntervalHalfWidthModel h;
  h.SetAlpha(0.05);
  h.SetModel(StdError(fit, "Intercept A"));
  EXPECT_NEAR(h.GetLsdHalfWidth(OoFloatArray{0.0}, settings, design), 0.5 * t * std::sqrt(2.0), 1e-9);
  // At A = 1 the point itself is passed over: one difference of variance 8.
  EXPECT_NEAR(h.GetLsdHalfWidth(OoFloatArray{1.0}, settings, design), 0.5 * t * std::sqrt(8.0), 1e-9);

  // y = 10 + 2A: 8 at A = -1, 12 at A = 1.
  OoResponseModel mean;
  mean.SetFittedModel(Equation("10 + 2 * A"));
  OoIntervalEndPointModel low, high;
  SetUpEnds(low, high, mean, fit, "Intercept A");
  const OoFloatArray x{-1.0}, other{1.0};
  // The prediction at x lies below the other: the low end stays at it, the
  // high end moves up by the difference half width t sqrt(8).
  EXPECT_DOUBLE_EQ(low.EvaluateBackTransformed(x, other, settings, design), 8.0);
  EXPECT_NEAR(high.EvaluateBackTransformed(x, other, settings, design), 8.0 + t * std::sqrt(8.0), 1e-9);
  EXPECT_NEAR(low.EvaluateBackTransformed(other, x, settings, design), 12.0 - t * std::sqrt(8.0), 1e-9);
  // An LSD bar around the prediction.
  EXPECT_NEAR(high.EvaluateBackTransformed(OoFloatArray{0.0}, OoFloatArray(), settings, design),
              10.0 + 0.5 * t * std::sqrt(2.0), 1e-9);
}

TEST_F(ResponseFunctionTest, OneSidedAndAdjustedToleranceAndMeanHalfWidths) {
  const OoFloatArray x{0.0};
  // Standard error 1, sigma 2, 10 df, alpha 0.05.
  const OoPredictionEvaluator evaluator = InterceptFit(4.0);
  OoIntervalHalfWidthModel h;
  h.SetAlpha(0.05);
  h.SetModel(StdError(evaluator, "Intercept"));
  // One-sided confidence interval: the one-sided t(0.05, 10) = 1.812461.
  h.SetSides(1);
  EXPECT_NEAR(h.Evaluate(x), 1.8124611228, 1e-8);
  // One-sided tolerance interval, P = 0.99: r = 0.5, noncentrality
  // z(0.99) / r = 4.652696, t' = 8.139268 (noncentral t at 0.95, 10 df);
  // half width |u t'|.
  h.SetToleranceProportion(0.99);
  h.SetIntervalKind(kIntervalTolerance);
  EXPECT_NEAR(h.Evaluate(x), 8.139268, 1e-5);
  // Prediction interval of the mean of 4 future observations:
  // t(0.05, 10) sqrt(4 / 4 + 1).
  h.SetSides(2);
  h.SetIntervalKind(kIntervalPrediction);
  h.SetSampleCount(4);
  EXPECT_NEAR(h.Evaluate(x), kT10 * std::sqrt(2.0), 1e-9);

  // Two-sided tolerance interval with standard error 4 and sigma 2 (r = 2):
  // level (3 x 0.05 / 2 + 0.05) / 4 = 0.03125, k = sqrt(10 / chi2(0.03125; 10))
  // z(0.995) = 4.385018, t = 2.095961; half width 2k + 4t = 17.153882.
  const OoPredictionEvaluator wide = Fit(arma::mat(1, 1, arma::fill::value(4.0)), 4.0);
  OoIntervalHalfWidthModel w;
  w.SetAlpha(0.05);
  w.SetToleranceProportion(0.99);
  w.SetModel(StdError(wide, "Intercept"));
  w.SetIntervalKind(kIntervalTolerance);
  EXPECT_NEAR(w.Evaluate(x), 17.153882, 1e-5);
}

TEST_F(ResponseFunctionTest, HalfWidthWithPropagationOfError) {
  // Fit Intercept A B with (X'X)^-1 = 0.25 I and error variance 1, 10 df: the
  // standard error at (0.3, -0.5) is sqrt(0.25 (1 + 0.09 + 0.25)) =
  // sqrt(0.335). Propagation of error of y = 3A + 4B with factor variances
  // 0.01, 0.04 and residual variance 1 gives V = 1.73 there, so the
  // standard error becomes sqrt(0.335 x 1.73) and the prediction interval
  // sqrt(0.335 x 1.73 + 1.73).
  const OoModelSpace space = Space(2);
  OoCompModel fitted(space);
  fitted.SetModel(OoUserModel("Intercept A B"));
  fitted.SetCoefficients(OoFloatArray{0.0, 3.0, 4.0});
  const auto poe = std::make_shared<OoPoeModel>(BuildPoe(space, fitted, OoFloatArray{0.01, 0.04}, 1.0));
  const OoPredictionEvaluator fit = Fit(0.25 * arma::eye(3, 3), 1.0);
  auto se = std::make_shared<OoCompModelStdError>();
  se->SetModelSpace(space);
  se->SetModel(OoUserModel("Intercept A B"));
  se->SetPredictionEvaluator(&fit);

  OoIntervalHalfWidthModel h;
  h.SetAlpha(0.05);
  h.SetModel(se);
  h.SetPoeModel(poe);
  const OoFloatArray x{0.3, -0.5};
  EXPECT_NEAR(h.GetStdDev(x), std::sqrt(1.73), 1e-12);
  EXPECT_NEAR(h.Evaluate(x), kT10 * std::sqrt(0.335 * 1.73), 1e-9);
  h.SetIntervalKind(kIntervalPrediction);
  EXPECT_NEAR(h.Evaluate(x), kT10 * std::sqrt(0.335 * 1.73 + 1.73), 1e-9);
  // Without the adjustment preference: the plain standard error and variance.
  SetFlag(OoMathPrefs::kUsePOEAdjustment, false);
  EXPECT_NEAR(h.Evaluate(x), kT10 * std::sqrt(0.335 + 1.0), 1e-9);
  EXPECT_DOUBLE_EQ(h.GetStdDev(x), 1.0);
}

TEST_F(ResponseFunctionTest, PropagationOfErrorBackOnTheOriginalScale) {
  // ln-transformed y = 3A + 4B at (0.3, -0.5): t = -1.1, W = 1.73,
  // g' = g'' = e^t: variance (0.5 e^2t W + e^2t) W.
  const OoModelSpace space = Space(2);
  OoCompModel fitted(space);
  fitted.SetModel(OoUserModel("Intercept A B"));
  fitted.SetCoefficients(OoFloatArray{0.0, 3.0, 4.0});
  OoPoeModel poe = BuildPoe(space, fitted, OoFloatArray{0.01, 0.04}, 1.0);
  poe.SetTransform(Transform(kTransformNaturalLog));
  const OoFloatArray x{0.3, -0.5};
  SetResponseScaleMode(1);
  const double e2t = std::exp(-2.2);
  EXPECT_NEAR(poe.Evaluate(x), std::sqrt((0.5 * e2t * 1.73 + e2t) * 1.73), 1e-12);
  // The transformed-scale standard deviation is unchanged.
  EXPECT_NEAR(poe.GetStdDev(x), std::sqrt(1.73), 1e-12);
  SetResponseScaleMode(0);
  EXPECT_NEAR(poe.Evaluate(x), std::sqrt(1.73), 1e-12);
}

TEST_F(ResponseFunctionTest, IntervalEndsBackTransformedWithBiasCorrection) {
  // ln-transformed mean 1, standard error 0.1 (q = 0.25, variance 0.04):
  // the confidence interval ends are corrected by 0.5 g''(e) V = 0.02 e^e,
  // the prediction interval ends are plain back-transforms.
  const OoPredictionEvaluator evaluator = InterceptFit(0.04);
  OoResponseModel mean;
  mean.SetFittedModel(Equation("1"));
  mean.SetTransform(Transform(kTransformNaturalLog));
  OoIntervalEndPointModel low, high;
  SetUpEnds(low, high, mean, evaluator, "Intercept");
  SetResponseScaleMode(1);
  const OoFloatArray x{0.0};
  const double lowEnd = 1.0 - kT10 * 0.1;
  const double highEnd = 1.0 + kT10 * 0.1;
  EXPECT_NEAR(low.Evaluate(x), std::exp(lowEnd) * 1.02, 1e-9);
  EXPECT_NEAR(high.Evaluate(x), std::exp(highEnd) * 1.02, 1e-9);
  SetFlag(OoMathPrefs::kCorrectTransBias, false);
  EXPECT_NEAR(high.Evaluate(x), std::exp(highEnd), 1e-9);
  SetFlag(OoMathPrefs::kCorrectTransBias, true);
  high.SetIntervalKind(kIntervalPrediction);
  EXPECT_NEAR(high.Evaluate(x), std::exp(1.0 + kT10 * std::sqrt(0.05)), 1e-9);
  // The transformed scale: the ends themselves.
  SetResponseScaleMode(0);
  EXPECT_NEAR(low.Evaluate(x), lowEnd, 1e-9);
}
