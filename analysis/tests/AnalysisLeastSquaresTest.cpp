// The least-squares analysis of variance of a response: the fit, its ANOVA
// rows and statistics, treatment means, the linear-mixture row and the
// prediction evaluator.
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

namespace {

// The fitted term of the model term named, or null.
std::shared_ptr<OoRegressionTerm> FindTerm(const AnovaResults& results, const std::string& name) {
  const OoModelTerm wanted = OoUserModel(name).GetTerm(0);
  for (const auto& term : results.anovaRows)
    if (term->GetTerm() == wanted) return term;
  return nullptr;
}

class AnalysisLeastSquaresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageQueue();
    for (std::size_t i = 0; i < kSavedCount; ++i) m_saved[i] = GetMathPrefs().GetValue(kIndices[i]);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kSavedCount; ++i) GetMathPrefs().SetValue(kIndices[i], m_saved[i]);
    ClearMessageQueue();
    ClearModelCaches(true, true);
  }
  static void SetPreference(std::size_t index, int value) { GetMathPrefs().SetValue(index, OoValue(value)); }

  static constexpr std::size_t kSavedCount = 3;
  static constexpr std::size_t kIndices[kSavedCount] = {OoMathPrefs::kNumericSSType, OoMathPrefs::kCategoricSSType,
                                                        OoMathPrefs::kUseAdjustedModel};
  OoValue m_saved[kSavedCount];
  testsupport::TempConfigFolder m_config;
  MessageBoxRecorder m_shown;
  MainFrameRecorder m_frame;
};

// A textbook 2^4 factorial in standard order (A fastest), factorial traits.
void Factorial16(OoDesign& d) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 16; ++r)
    rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0, r & 8 ? 1.0 : -1.0});
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A C D AC AD"));
  d.PrepareAllAnalyses();
}

}  // namespace

// Coefficients are the contrasts / 16; each term's sum of squares is 16 b^2
// (orthogonal columns, so types I, II and III agree). In R:
//   y <- c(45,71,48,65,68,60,80,65,43,100,45,104,75,86,70,96)
//   A <- rep(c(-1,1),8); C <- rep(c(-1,-1,-1,-1,1,1,1,1),2); D <- rep(c(-1,1),each=8)
//   f <- lm(y ~ A + C + D + A:C + A:D); anova(f); summary(f)
// gives residual 195.125 on 10 df, R^2 0.96595, adjusted 0.94893, s 4.4173;
// sum((resid(f) / (1 - hatvalues(f)))^2) = 499.52 (every leverage 6/16);
// adequate precision (max - min of fitted) sqrt(16 / 6) / s = 20.841.
TEST_F(AnalysisLeastSquaresTest, TextbookFactorialReference) {
  for (const int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    SetPreference(OoMathPrefs::kNumericSSType, type);
    OoDesign d;
    Factorial16(d);
    OoAnalysisData a(&d, 0);
    a.AnalyzeLeastSquares(true);
    const std::shared_ptr<AnovaResults> results = a.GetAnovaResults();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->ssType, type);
    ASSERT_NE(a.GetLeastSquaresRegressionData(false), nullptr);

    const struct {
      const char* term;
      double coefficient;
      double ss;
    } terms[] = {{"A", 10.8125, 1870.5625},
                 {"C", 4.9375, 390.0625},
                 {"D", 7.3125, 855.5625},
                 {"AC", -9.0625, 1314.0625},
                 {"AD", 8.3125, 1105.5625}};
    for (const auto& t : terms) {
      const auto term = FindTerm(*results, t.term);
      ASSERT_NE(term, nullptr) << t.term;
      EXPECT_NEAR(term->GetCoefficient(0, true), t.coefficient, 1e-9) << t.term;
      EXPECT_NEAR(term->ss.ss, t.ss, 1e-7) << t.term;
    }
    ASSERT_FALSE(results->anovaRows.empty());
    EXPECT_NEAR(results->anovaRows[0]->GetCoefficient(0, true), 70.0625, 1e-9);
    EXPECT_NEAR(results->residual.ss, 195.125, 1e-7);
    EXPECT_EQ(results->residual.df, 10);
    EXPECT_NEAR(results->model.ss, 5535.8125, 1e-6);
    EXPECT_EQ(results->model.df, 5);
    EXPECT_NEAR(results->correctedTotal.ss, 5730.9375, 1e-6);
    EXPECT_NEAR(results->mean, 70.0625, 1e-9);
    EXPECT_NEAR(results->rSquared, 0.96595, 5e-6);
    EXPECT_NEAR(results->adjustedRSquared, 0.94893, 5e-6);
    EXPECT_NEAR(results->press, 499.52, 5e-3);
    EXPECT_NEAR(results->adequatePrecision, 20.841, 5e-4);
    EXPECT_EQ(results->leverageFailure, 0);
    // The response's standard deviation and the evaluator's error mean square.
    EXPECT_NEAR(d.GetResponse(0)->stdDev, 4.4173, 5e-5);
    EXPECT_NEAR(a.GetPredictionEvaluator().errorVariance, 19.5125, 1e-9);
    // The centre of the design: standard error sqrt(19.5125 / 16).
    EXPECT_NEAR(a.GetPredictionEvaluator().GetStdError(OoFloatArray{1, 0, 0, 0, 0, 0}), std::sqrt(19.5125 / 16), 1e-9);
    EXPECT_TRUE(m_shown.Ids().empty());
  }
}

TEST_F(AnalysisLeastSquaresTest, QuestionsANonDefaultSumOfSquaresTypeUnlessQuiet) {
  SetPreference(OoMathPrefs::kNumericSSType, 1);
  OoDesign d;
  Factorial16(d);
  OoAnalysisData a(&d, 0);
  a.AnalyzeLeastSquares(true);
  EXPECT_TRUE(m_shown.Ids().empty());
  m_shown.answer = 1;  // Yes: keep Type I
  a.AnalyzeLeastSquares(false);
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{kMsgSSTypeNotDefault});
  EXPECT_EQ(a.GetAnovaResults()->ssType, 1);
}

// One categoric factor at three levels, y = 10, 12 | 15, 17, 16 | 20. The
// level means are 11, 16 and 20; the error mean square is (2 + 2) / 3 on 3
// df, so the standard errors are sqrt(4 / 3 / n_l): 0.8165, 0.6667, 1.1547.
// The run alone in the third level has leverage 1: PRESS is missing.
TEST_F(AnalysisLeastSquaresTest, TreatmentMeansOfOneCategoricFactor) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Kinds({kFactorCategoric}, {3})
      .Rows({{0}, {0}, {1}, {1}, {1}, {2}})
      .Responses(1)
      .ResponseValues(0, {10, 12, 15, 17, 16, 20})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A"));
  d.PrepareAllAnalyses();

  OoAnalysisData a(&d, 0);
  a.AnalyzeLeastSquares(true);
  const AnovaResults& results = *a.GetAnovaResults();
  ASSERT_EQ(results.treatments.size(), 3u);
  EXPECT_EQ(results.treatments[0], 2);
  EXPECT_EQ(results.treatments[1], 3);
  EXPECT_EQ(results.treatments[2], 1);
  ASSERT_EQ(results.treatmentMeans.size(), 3u);
  EXPECT_NEAR(results.treatmentMeans[0], 11.0, 1e-9);
  EXPECT_NEAR(results.treatmentMeans[1], 16.0, 1e-9);
  EXPECT_NEAR(results.treatmentMeans[2], 20.0, 1e-9);
  ASSERT_EQ(results.treatmentStdErrors.size(), 3u);
  EXPECT_NEAR(results.treatmentStdErrors[0], std::sqrt(4.0 / 3.0 / 2.0), 1e-9);
  EXPECT_NEAR(results.treatmentStdErrors[1], std::sqrt(4.0 / 3.0 / 3.0), 1e-9);
  EXPECT_NEAR(results.treatmentStdErrors[2], std::sqrt(4.0 / 3.0), 1e-9);
  EXPECT_NEAR(results.residual.ss, 4.0, 1e-9);
  EXPECT_EQ(results.residual.df, 3);
  EXPECT_TRUE(IsMissing(results.press));
}

// The seven blends of the simplex-centroid design in three components with
// y = 10.2, 19.8, 30.1, 15.3, 19.9, 25.2, 20.1 and the linear Scheffe model.
// In R:
//   X <- rbind(c(1,0,0),c(0,1,0),c(0,0,1),c(.5,.5,0),c(.5,0,.5),c(0,.5,.5),c(1,1,1)/3)
//   y <- c(10.2,19.8,30.1,15.3,19.9,25.2,20.1); f <- lm(y ~ X - 1)
// gives residual SS 0.1632381 on 4 df; the blends' row is the corrected total
// less the residual, 247.1886 - 0.1632381 = 247.0254 on 2 df. The effects
// b_i - (sum of the others) / 2 over a range of 1 are -14.84, -0.14, 14.98,
// with standard errors sqrt(t(U) %*% solve(t(X) %*% X) %*% U * 0.1632381 / 4)
// = 0.2213 for U = (1, -1/2, -1/2) and its permutations.
TEST_F(AnalysisLeastSquaresTest, LinearMixtureRowAndRangeAdjustedEffects) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .ResponseValues(0, {10.2, 19.8, 30.1, 15.3, 19.9, 25.2, 20.1})
      .Blocks(1)
      .Build();
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  OoResponse& r = *d.GetResponse(0);
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindScheffe, -1));
  r.SetModel(OoUserModel("A B C"));
  d.PrepareAllAnalyses();

  OoAnalysisData a(&d, 0);
  a.AnalyzeLeastSquares(true);
  const AnovaResults& results = *a.GetAnovaResults();
  ASSERT_FALSE(results.anovaRows.empty());
  const OoRegressionTerm& first = *results.anovaRows[0];
  EXPECT_EQ(first.GetTerm().GetKind(), kTermLinearMixture);
  EXPECT_NEAR(first.ss.ss, 247.0254, 5e-4);
  EXPECT_EQ(first.ss.df, 2);
  EXPECT_NEAR(results.residual.ss, 0.1632381, 1e-6);
  EXPECT_EQ(results.residual.df, 4);
  ASSERT_EQ(results.adjustedEffects.size(), 3u);
  const double effects[] = {-14.84, -0.14, 14.98};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(results.adjustedEffects[i], effects[i], 1e-9) << i;
    EXPECT_NEAR(results.adjustedEffectStdErrors[i], 0.2212948905, 1e-9) << i;
  }
}

// A 2^2 factorial, y = 3, 5, 7, 9 (exactly 6 + A + 2B), with three centre
// runs 6.5, 7, 7.5. The curvature sum of squares is
// nF nC (6 - 7)^2 / (nF + nC) = 12 / 7 on 1 df; the residual is the centre
// runs' pure error, 0.5, on 7 - 4 = 3 df; the model keeps A (4) and B (16).
TEST_F(AnalysisLeastSquaresTest, CurvatureRowFromTheCentreRuns) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 7, 9, 6.5, 7, 7.5})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = true;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A B"));
  d.PrepareAllAnalyses();

  OoAnalysisData a(&d, 0);
  ASSERT_TRUE(a.IsCurvatureInModel());
  a.AnalyzeLeastSquares(true);
  const AnovaResults& results = *a.GetAnovaResults();
  EXPECT_NEAR(results.curvature.ss, 12.0 / 7.0, 1e-9);
  EXPECT_EQ(results.curvature.df, 1);
  EXPECT_NEAR(results.residual.ss, 0.5, 1e-9);
  EXPECT_EQ(results.residual.df, 3);
  EXPECT_NEAR(results.model.ss, 20.0, 1e-9);
  EXPECT_EQ(results.model.df, 2);
  EXPECT_TRUE(r.curvature);
}

// The textbook factorial with a standard deviation entered by the user: it
// is kept, and its square is the evaluator's error mean square.
TEST_F(AnalysisLeastSquaresTest, EnteredStandardDeviationIsKept) {
  OoDesign d;
  Factorial16(d);
  OoResponse& r = *d.GetResponse(0);
  r.changeFlag4 = true;
  r.SetStdDev(2.0);
  OoAnalysisData a(&d, 0);
  a.AnalyzeLeastSquares(true);
  EXPECT_EQ(r.stdDev, 2.0);
  // The fitted standard deviation is kept beside it: sqrt(195.125 / 10).
  EXPECT_NEAR(r.storedStdDev, 4.4172955528, 1e-9);
  EXPECT_NEAR(a.GetPredictionEvaluator().errorVariance, 4.0, 1e-12);
  EXPECT_NEAR(a.GetAnovaResults()->residual.ss, 195.125, 1e-7);
}

// A model without intercept on a non-mixture design, y = 3, 5, 7, 9 over the
// orthogonal columns A and B: b = X'y / 4, and the residual is uncentred.
TEST_F(AnalysisLeastSquaresTest, ModelWithoutInterceptOnANonMixtureDesign) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 7, 9})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("A B"));
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);
  a.AnalyzeLeastSquares(true);
  const AnovaResults& results = *a.GetAnovaResults();
  // b_A = 1, b_B = 2; residual = sum(y^2) - 4 (1 + 4) = 164 - 20 = 144 on 2 df.
  EXPECT_NEAR(results.residual.ss, 144.0, 1e-9);
  EXPECT_EQ(results.residual.df, 2);
  EXPECT_NEAR(FindTerm(results, "A")->GetCoefficient(0, true), 1.0, 1e-12);
  EXPECT_NEAR(FindTerm(results, "B")->GetCoefficient(0, true), 2.0, 1e-12);
}

// The same blends under Cox traits: the linear Scheffe fit gamma is
// re-expressed about the centroid s as beta_0 + sum beta_i x_i with
// sum s_i beta_i = 0, so beta_0 = mean(gamma) = 20.0857142857 and
// beta_i = gamma_i - beta_0 = -9.8933333, -0.0933333, 9.9866667.
TEST_F(AnalysisLeastSquaresTest, CoxFitReexpressedAboutTheReferenceBlend) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .ResponseValues(0, {10.2, 19.8, 30.1, 15.3, 19.9, 25.2, 20.1})
      .Blocks(1)
      .Build();
  d.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  OoResponse& r = *d.GetResponse(0);
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindCox, -1));
  r.SetModel(OoUserModel("A B C"));
  d.PrepareAllAnalyses();

  OoAnalysisData a(&d, 0);
  a.AnalyzeLeastSquares(true);
  const AnovaResults& results = *a.GetAnovaResults();
  const std::vector<double>& beta = results.coxEquation->coefficients;
  ASSERT_EQ(beta.size(), 4u);
  const double expected[] = {20.0857142857, -9.8933333333, -0.0933333333, 9.9866666667};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(beta[i], expected[i], 1e-8) << i;
  EXPECT_EQ(results.hasCoxEquation, 1);
  EXPECT_EQ(r.GetCoxModel().GetTermCount(), 4);
  ASSERT_EQ(results.coxEquation->names.size(), 4u);
}

// ---------------------------------------------------------------- through the analysis driver

namespace {

// A 3^2 design in coded A, B (A fastest) plus two more centre runs, with the
// full quadratic model under response-surface traits.
void ThreeLevelQuadratic(OoDesign& d) {
  DesignBuilder(d)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  r.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
  d.PrepareAllAnalyses();
}

}  // namespace

// The quadratic fitted by Analyze, Type III. In R:
//   A <- c(-1,0,1,-1,0,1,-1,0,1,0,0); B <- c(-1,-1,-1,0,0,0,1,1,1,0,0)
//   y <- c(45.2,48.1,46.0,49.3,53.0,50.2,46.8,49.9,47.1,52.4,53.5)
//   f <- lm(y ~ A + B + A:B + I(A^2) + I(B^2)); summary(f); drop1(f, scope = ~ .)
// Partial sums of squares A 0.6666667, B 3.375, AB 0.0625, A^2 22.16449123,
// B^2 34.82949123; residual 0.86767544 on 5 df; coefficients 52.86315789,
// 0.33333333, 0.75, -0.125, -2.95789474, -3.70789474 with standard errors
// 0.2136987 (intercept), 0.1700662 (A, B), 0.2082877 (AB), 0.2617264 (A^2, B^2);
// R^2 0.98945483, adjusted 0.97890967, s 0.41657543;
// PRESS sum((resid(f) / (1 - hatvalues(f)))^2) = 3.2925784;
// adequate precision diff(range(fitted(f))) * sqrt(11 / 6) / s = 25.593475;
// pure error of the three centre runs var(c(53.0, 52.4, 53.5)) * 2 = 0.6066667 on 2 df;
// corrected total sum((y - mean(y))^2) = 82.281818 on 10 df, mean 49.227273.
TEST_F(AnalysisLeastSquaresTest, AnalyzeFitsTheQuadraticOfAThreeLevelDesign) {
  SetPreference(OoMathPrefs::kNumericSSType, 3);
  OoDesign d;
  ThreeLevelQuadratic(d);
  OoAnalysisData a(&d, 0);
  a.Analyze(false);
  EXPECT_TRUE(m_shown.Ids().empty());
  const std::shared_ptr<AnovaResults> results = a.GetAnovaResults();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(a.GetAlternativeAnovaResults(), nullptr);
  EXPECT_EQ(results->ssType, 3);

  const struct {
    const char* term;
    double coefficient;
    double stdError;
    double ss;
  } terms[] = {{"Intercept", 52.8631578947, 0.2136986859, kMissingValue},
               {"A", 0.3333333333, 0.1700662066, 0.6666666667},
               {"B", 0.75, 0.1700662066, 3.375},
               {"AB", -0.125, 0.2082877143, 0.0625},
               {"A^2", -2.9578947368, 0.2617263696, 22.16449123},
               {"B^2", -3.7078947368, 0.2617263696, 34.82949123}};
  for (const auto& t : terms) {
    const auto term = FindTerm(*results, t.term);
    ASSERT_NE(term, nullptr) << t.term;
    EXPECT_NEAR(term->GetCoefficient(0, true), t.coefficient, 1e-9) << t.term;
    EXPECT_NEAR(term->GetStdError(0), t.stdError, 1e-9) << t.term;
    if (!IsMissing(t.ss)) {
      EXPECT_NEAR(term->ss.ss, t.ss, 1e-8) << t.term;
      EXPECT_EQ(term->ss.df, 1) << t.term;
    }
  }
  EXPECT_NEAR(results->model.ss, 81.41414274, 1e-7);
  EXPECT_EQ(results->model.df, 5);
  EXPECT_NEAR(results->residual.ss, 0.86767544, 1e-8);
  EXPECT_EQ(results->residual.df, 5);
  EXPECT_NEAR(results->pureError.ss, 0.6066666667, 1e-9);
  EXPECT_EQ(results->pureError.df, 2);
  EXPECT_NEAR(results->correctedTotal.ss, 82.28181818, 1e-8);
  EXPECT_EQ(results->correctedTotal.df, 10);
  EXPECT_NEAR(results->mean, 49.22727273, 1e-8);
  EXPECT_NEAR(results->rSquared, 0.9894548339, 1e-9);
  EXPECT_NEAR(results->adjustedRSquared, 0.9789096678, 1e-9);
  EXPECT_NEAR(results->press, 3.292578401, 1e-8);
  EXPECT_NEAR(results->adequatePrecision, 25.59347467, 1e-7);
  // The regression data keeps the leverages, hatvalues(f): corners 0.79385965,
  // edge midpoints 0.50877193, centre runs 0.26315789.
  const OoFloatArray& leverage = a.GetLeastSquaresRegressionData(false)->leverage;
  ASSERT_EQ(leverage.size(), 11u);
  const double corner = 0.7938596491, edge = 0.5087719298, centre = 0.2631578947;
  const double hat[] = {corner, edge, corner, edge, centre, edge, corner, edge, corner, centre, centre};
  for (std::size_t i = 0; i < 11; ++i) EXPECT_NEAR(leverage[i], hat[i], 1e-9) << i;
  EXPECT_NEAR(d.GetResponse(0)->stdDev, 0.4165754286, 1e-9);
  EXPECT_NEAR(d.GetResponse(0)->storedStdDev, 0.4165754286, 1e-9);
  // The response's evaluator: the residual mean square on 5 df.
  EXPECT_NEAR(d.GetResponse(0)->GetEvaluator()->errorVariance, 0.86767544 / 5, 1e-9);
  EXPECT_EQ(d.GetResponse(0)->GetEvaluator()->residualDf, 5);
}

// A 2^2 factorial, y = 3, 5, 7, 9, with three centre runs 6.5, 7, 7.5: both
// curvature settings are fitted and kept, the current one the preference's.
// In R, with C the centre-run indicator:
//   y <- c(3,5,7,9,6.5,7,7.5); A <- c(-1,1,-1,1,0,0,0); B <- c(-1,-1,1,1,0,0,0)
//   C <- c(0,0,0,0,1,1,1); anova(lm(y ~ A + B + C)); anova(lm(y ~ A + B))
// With curvature: C 1.7142857 on 1 df, residual 0.5 on 3 df; R^2 counts the
// model terms only, 1 - 0.5 / (0.5 + 4 + 16) = 0.97560976 (R's 0.97749196
// counts C in the model). Without: residual 2.2142857 on 4 df (curvature and
// pure error), R^2 0.90032154.
TEST_F(AnalysisLeastSquaresTest, AnalyzeKeepsBothCurvatureFitsWithThePreferredOneCurrent) {
  for (const int adjusted : {0, 1}) {
    SCOPED_TRACE(adjusted);
    SetPreference(OoMathPrefs::kUseAdjustedModel, adjusted);
    OoDesign d;
    DesignBuilder(d)
        .Study(kStudyFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {3, 5, 7, 9, 6.5, 7, 7.5})
        .Blocks(1)
        .Build();
    OoResponse& r = *d.GetResponse(0);
    r.curvature = true;
    r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel("Intercept A B"));
    d.PrepareAllAnalyses();

    OoAnalysisData a(&d, 0);
    a.Analyze(false);
    const std::shared_ptr<AnovaResults> current = a.GetAnovaResults();
    const std::shared_ptr<AnovaResults> other = a.GetAlternativeAnovaResults();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(current->curvatureInModel, adjusted != 0);
    EXPECT_EQ(other->curvatureInModel, adjusted == 0);
    const AnovaResults& with = adjusted != 0 ? *current : *other;
    const AnovaResults& without = adjusted != 0 ? *other : *current;
    EXPECT_NEAR(with.curvature.ss, 1.714285714, 1e-9);
    EXPECT_EQ(with.curvature.df, 1);
    EXPECT_NEAR(with.residual.ss, 0.5, 1e-9);
    EXPECT_EQ(with.residual.df, 3);
    EXPECT_NEAR(with.rSquared, 1.0 - 0.5 / 20.5, 1e-12);
    EXPECT_EQ(without.curvature.df, 0);
    EXPECT_NEAR(without.residual.ss, 2.214285714, 1e-9);
    EXPECT_EQ(without.residual.df, 4);
    EXPECT_NEAR(without.rSquared, 0.9003215434, 1e-9);
    // The residuals of the fit with curvature include the centre-point
    // coefficient: resid(lm(y ~ A + B + C)) is 0 at the corners and -0.5, 0,
    // 0.5 at the centre, and sum((resid(f) / (1 - hatvalues(f)))^2) = 1.125
    // (7.7738889 for lm(y ~ A + B)).
    const auto& residuals =
        (adjusted != 0 ? a.GetLeastSquaresRegressionData(false) : a.GetLeastSquaresRegressionData(true))->residuals;
    ASSERT_EQ(residuals.size(), 7u);
    const double centred[] = {0, 0, 0, 0, -0.5, 0, 0.5};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(residuals[i], centred[i], 1e-12) << i;
    EXPECT_NEAR(with.press, 1.125, 1e-12);
    EXPECT_NEAR(without.press, 7.773888889, 1e-9);
    for (const AnovaResults* results : {&with, &without}) {
      EXPECT_NEAR(FindTerm(*results, "A")->ss.ss, 4.0, 1e-9);
      EXPECT_NEAR(FindTerm(*results, "B")->ss.ss, 16.0, 1e-9);
      EXPECT_NEAR(results->model.ss, 20.0, 1e-9);
    }
    // The evaluator and the residual the analysis keeps are the current fit's.
    EXPECT_EQ(a.GetResidualSS().df, current->residual.df);
    EXPECT_NEAR(r.GetEvaluator()->errorVariance, current->residual.ss / current->residual.df, 1e-12);
    // Two fits, one question: the sums-of-squares type is the default.
    EXPECT_TRUE(m_shown.Ids().empty());
  }
}

// A model without intercept on a non-mixture design: the mean's mean square
// m (4 runs, mean 1: m = 4) is the scale against which rows vanish. A = -1,
// 1, 1, 1 and y = -2, 2, 2 + e, 2 - e: y = 2A leaves residual 2 e^2 on 3 df,
// all of it pure error of the three replicates (2 e^2 on 2 df). In R:
//   A <- c(-1,1,1,1); y <- c(-2, 2, 2 + e, 2 - e); anova(lm(y ~ A - 1))
// e = 1e-6: both mean squares are below 3e-12 m, so both rows are exactly 0;
// e = 1e-3: residual 2e-6 and pure error 2e-6 stay.
TEST_F(AnalysisLeastSquaresTest, RowsTinyBesideTheMeanSquareOfTheMeanAreZero) {
  const struct {
    double e;
    double residual;
  } cases[] = {{1e-6, 0.0}, {1e-3, 2e-6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.e);
    OoDesign d;
    DesignBuilder(d)
        .Study(kStudyResponseSurface)
        .Rows({{-1}, {1}, {1}, {1}})
        .Responses(1)
        .ResponseValues(0, {-2, 2, 2 + c.e, 2 - c.e})
        .Blocks(1)
        .Build();
    OoResponse& r = *d.GetResponse(0);
    r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel("A"));
    d.PrepareAllAnalyses();
    OoAnalysisData a(&d, 0);
    a.Analyze(true);
    const AnovaResults& results = *a.GetAnovaResults();
    EXPECT_NEAR(FindTerm(results, "A")->GetCoefficient(0, true), 2.0, 1e-9);
    EXPECT_EQ(results.residual.df, 3);
    EXPECT_EQ(results.pureError.df, 2);
    if (c.residual == 0.0) {
      EXPECT_EQ(results.residual.ss, 0.0);
      EXPECT_EQ(results.pureError.ss, 0.0);
    } else {
      EXPECT_NEAR(results.residual.ss, c.residual, 1e-12);
      EXPECT_NEAR(results.pureError.ss, c.residual, 1e-12);
    }
  }
}

// A model without intercept whose one column is 0 in every run (B never
// leaves its centre): nothing is estimable, the model row has -1 df, and the
// residual row is the corrected total, sum((y - 5)^2) = 8 on 3 df for
// y = 3, 5, 7, 5 (not R's uncentred lm(y ~ B - 1) residual, 108 on 4 df).
TEST_F(AnalysisLeastSquaresTest, FitWithNoEstimableColumnReportsTheCorrectedTotal) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyResponseSurface)
      .Rows({{-1, 0}, {1, 0}, {-1, 0}, {1, 0}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 7, 5})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  r.SetModel(OoUserModel("B"));
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);
  a.Analyze(true);
  const AnovaResults& results = *a.GetAnovaResults();
  EXPECT_EQ(results.model.df, -1);
  EXPECT_NEAR(results.residual.ss, 8.0, 1e-9);
  EXPECT_EQ(results.residual.df, 3);
  EXPECT_NEAR(results.correctedTotal.ss, 8.0, 1e-9);
  EXPECT_EQ(results.aliasedTerm, 1);
}

// An unbalanced design of a three-level categoric factor A and a numeric B,
// model A + B + AB: the multilevel categoric factor makes CategoricSSType the
// preference in force, and the three types differ for B. In R:
//   A <- factor(c(0,0,0,1,1,1,1,2,2,2)); B <- c(-1,1,0,-1,1,1,-1,-1,1,0)
//   y <- c(12.1,15.3,13.0,18.2,22.9,21.7,17.5,9.8,16.4,13.9)
//   options(contrasts = c("contr.sum", "contr.poly")); f <- lm(y ~ A + B + A:B)
//   anova(f)                                        # Type I: B 43.71125
//   rss <- function(m) sum(resid(m)^2)
//   rss(lm(y ~ A)) - rss(lm(y ~ A + B))             # Type II: B 43.71125
//   X <- model.matrix(f); rss(lm(y ~ X[, -4] - 1)) - rss(f)   # Type III: B 40.6125
// A is 106.4151667 on 2 df and AB 2.99125 on 2 df in every type; residual
// 1.7183333 on 4 df; intercept 15.6361111 and B 2.375.
TEST_F(AnalysisLeastSquaresTest, AnalyzeWithAMultilevelCategoricFactorInEachSumOfSquaresType) {
  const struct {
    int type;
    double b;
  } cases[] = {{1, 43.71125}, {2, 43.71125}, {3, 40.6125}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SetPreference(OoMathPrefs::kCategoricSSType, c.type);
    SetPreference(OoMathPrefs::kNumericSSType, 3);
    OoDesign d;
    DesignBuilder(d)
        .Study(kStudyFactorial)
        .Kinds({kFactorCategoric, kFactorNumeric}, {3})
        .Rows({{0, -1}, {0, 1}, {0, 0}, {1, -1}, {1, 1}, {1, 1}, {1, -1}, {2, -1}, {2, 1}, {2, 0}})
        .Responses(1)
        .ResponseValues(0, {12.1, 15.3, 13.0, 18.2, 22.9, 21.7, 17.5, 9.8, 16.4, 13.9})
        .Blocks(1)
        .Build();
    OoResponse& r = *d.GetResponse(0);
    r.curvature = false;
    r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel("Intercept A B AB"));
    d.PrepareAllAnalyses();
    OoAnalysisData a(&d, 0);
    a.Analyze(true);
    const AnovaResults& results = *a.GetAnovaResults();
    EXPECT_EQ(results.ssType, c.type);
    const auto A = FindTerm(results, "A");
    const auto B = FindTerm(results, "B");
    const auto AB = FindTerm(results, "AB");
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    ASSERT_NE(AB, nullptr);
    EXPECT_NEAR(A->ss.ss, 106.4151666667, 1e-8);
    EXPECT_EQ(A->ss.df, 2);
    EXPECT_NEAR(B->ss.ss, c.b, 1e-8);
    EXPECT_NEAR(AB->ss.ss, 2.99125, 1e-8);
    EXPECT_EQ(AB->ss.df, 2);
    EXPECT_NEAR(results.residual.ss, 1.7183333333, 1e-8);
    EXPECT_EQ(results.residual.df, 4);
    EXPECT_NEAR(results.anovaRows[0]->GetCoefficient(0, true), 15.6361111111, 1e-8);
    EXPECT_NEAR(B->GetCoefficient(0, true), 2.375, 1e-9);
  }
}

namespace {

// The one-way data of the NIST StRD sets SmLs02, 03, 05, 06, 08 and 09: nine
// groups of count values each (count odd) on a common base: group g starts
// with base.m_g, then alternates base.(m_g - 1) and base.(m_g + 1), with
// m = 4, 3, 5, 3, 5, 3, 5, 3, 5. Each value is the double nearest its decimal
// text. The factor's level of each run goes into rows.
std::vector<double> OneWayStRDData(const std::string& base, int count, std::vector<std::vector<double>>& rows) {
  const int middles[] = {4, 3, 5, 3, 5, 3, 5, 3, 5};
  std::vector<double> y;
  for (int g = 0; g < 9; ++g) {
    auto add = [&](int digit) {
      y.push_back(std::stod(base + "." + std::to_string(digit)));
      rows.push_back({static_cast<double>(g)});
    };
    add(middles[g]);
    for (int i = 0; i < (count - 1) / 2; ++i) {
      add(middles[g] - 1);
      add(middles[g] + 1);
    }
  }
  return y;
}

// Log relative error: the number of correct leading digits of x as an
// estimate of c (99 when equal).
double LogRelativeError(double x, double c) {
  if (x == c) return 99.0;
  return -std::log10(std::fabs(x - c) / std::fabs(c));
}

}  // namespace

// The NIST StRD one-way sets: nine groups of n values at a common offset
// (1, 1e6, 1e12). In exact arithmetic on the decimal data (Python's
// fractions; the group means are base.4, base.3, base.5, ... and every other
// value lies 0.1 from its mean) the between-groups sum of squares is
// n x 8 x 0.01 (16.08 for n = 201, 160.08 for 2001) on 8 df, the within
// 9 (n - 1) 0.01 (18, 180) on 9n - 9 df, so the mean squares are 2.01 or
// 20.01 and 0.01, F = n, R^2 = 67/142 or 667/1417 and s = 0.1. The same
// computation in exact arithmetic on the doubles nearest the data gives the
// log relative errors below (between SS and MS, within SS and MS, F, R^2, s),
// -log10(|exact on doubles - exact| / exact), capped at NIST's 15 digits;
// every reported value must come within half a digit of them. In Python:
//   from fractions import Fraction as F
//   d = [[F(float(text)) for text in group] for group in data]
//   ssw = sum(sum((v - sum(g) / len(g)) ** 2 for v in g) for g in d)
//   m = sum(map(sum, d)) / sum(map(len, d)); ssb = sum((v - m) ** 2 for g in d for v in g) - ssw
TEST_F(AnalysisLeastSquaresTest, OneWayStRDDataKeepTheirDigitsAtALargeOffset) {
  const struct {
    const char* base;
    int count;
    double between, within, f, r2, s;
  } cases[] = {
      {"1", 201, 15, 15, 15, 15, 15},
      {"1", 2001, 15, 15, 15, 15, 15},
      {"1000000", 201, 9.94, 10.29, 10.21, 10.49, 10.59},
      {"1000000", 2001, 9.94, 10.29, 10.19, 10.47, 10.59},
      {"1000000000000", 201, 3.92, 4.26, 4.19, 4.47, 4.57},
      {"1000000000000", 2001, 3.91, 4.26, 4.17, 4.45, 4.57},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " x " + std::to_string(c.count));
    std::vector<std::vector<double>> rows;
    const std::vector<double> y = OneWayStRDData(c.base, c.count, rows);
    OoDesign d;
    DesignBuilder(d)
        .Study(kStudyFactorial)
        .Kinds({kFactorCategoric}, {9})
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, y)
        .Blocks(1)
        .Build();
    OoResponse& r = *d.GetResponse(0);
    r.curvature = false;
    r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel("Intercept A"));
    d.PrepareAllAnalyses();
    OoAnalysisData a(&d, 0);
    a.AnalyzeLeastSquares(true);
    const AnovaResults& results = *a.GetAnovaResults();

    const double n = c.count;
    const double between = n * 0.08;
    const double within = 9.0 * (n - 1.0) * 0.01;
    ASSERT_EQ(results.model.df, 8);
    ASSERT_EQ(results.residual.df, 9 * c.count - 9);
    const auto A = FindTerm(results, "A");
    ASSERT_NE(A, nullptr);
    const double fValue = results.model.MeanSquare() / results.residual.MeanSquare();
    const struct {
      const char* what;
      double value, exact, digits;
    } reported[] = {
        {"model SS", results.model.ss, between, c.between},
        {"A SS", A->ss.ss, between, c.between},
        {"model MS", results.model.MeanSquare(), between / 8.0, c.between},
        {"residual SS", results.residual.ss, within, c.within},
        {"residual MS", results.residual.MeanSquare(), 0.01, c.within},
        {"F", fValue, n, c.f},
        {"R^2", results.rSquared, between / (between + within), c.r2},
        {"s", r.stdDev, 0.1, c.s},
    };
    for (const auto& v : reported)
      EXPECT_GE(LogRelativeError(v.value, v.exact), std::min(v.digits, 15.0) - 0.5)
          << v.what << " = " << std::setprecision(17) << v.value;
    // The fit stays in the response's own units: the grand mean and the
    // intercept (the mean of the equal groups' means) are base.4, the second
    // group's mean base.3.
    const double grandMean = std::stod(std::string(c.base) + ".4");
    EXPECT_NEAR(results.mean, grandMean, 1e-3);
    EXPECT_NEAR(results.anovaRows[0]->GetCoefficient(0, true), grandMean, 1e-3);
    ASSERT_EQ(results.treatmentMeans.size(), 9u);
    EXPECT_NEAR(results.treatmentMeans[1], std::stod(std::string(c.base) + ".3"), 1e-3);
  }
}
