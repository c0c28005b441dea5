// The mixed-model analysis of a split-plot response through OoAnalysisData:
// REML and ML estimates, Kenward-Roger tests, likelihood ratios, the fixed
// components of a saturated or exact fit, the random blocks, the linear
// mixture row, the groups absorbed by the model and the out-of-memory road.
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VMatrix.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// The reference split plot: six whole plots of two runs, A hard to change
// (-1, +1, -1, +1, -1, +1 by plot), B = -1 then +1 within each plot.
const std::vector<double> kY = {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9, 9.8, 12.1, 14.9, 17.0};

void SplitPlot(OoDesign& d, const std::vector<double>& y, int blocks = 1) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 12; ++r) rows.push_back({(r / 2) % 2 == 0 ? -1.0 : 1.0, r % 2 == 0 ? -1.0 : 1.0});
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Blocks(blocks).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 12; ++r) {
    d.SetRunGroup(r, r / 2 + 1);
    if (blocks > 1) d.SetRunBlock(r, r / 6);
  }
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetModel(OoUserModel("Intercept A B AB"));
  d.PrepareAllAnalyses();
}

std::shared_ptr<OoRegressionTerm> FindTerm(const OoREMLData& data, const std::string& name) {
  const OoModelTerm wanted = name == "Intercept" ? OoModelTerm::OfKind(kTermIntercept) : OoUserModel(name).GetTerm(0);
  for (const auto& term : data.terms)
    if (term->GetTerm() == wanted) return term;
  return nullptr;
}

class AnalysisMixedModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageQueue(); }
  void TearDown() override { ClearMessageQueue(); }

  // The analysis of the design's response by the estimation method.
  std::unique_ptr<OoAnalysisData> Analyze(OoDesign& d, int method) {
    d.GetResponse(0)->SetEstimationMethod(method);
    auto a = std::make_unique<OoAnalysisData>(&d, 0);
    EXPECT_TRUE(a->IsMixedModel());
    a->Analyze(false);
    return a;
  }

  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
};

}  // namespace

// R (nlme 3.1-162): lme(y ~ A*B, random = ~1|wp, method = "REML") gives the
// components 0.543333 (whole plot) and 0.0866667, the coefficients 13.416667,
// 1.733333, 1.133333, -0.05, standard errors 0.312694 (intercept, A) and
// 0.0849837 (B, AB), log-likelihood -11.749647. By hand the balanced plot
// gives var(b_A) = (0.543333 + 0.086667 / 2) / 6 and var(b_B) = 0.086667 / 12.
// lmerTest's anova(ddf = "Kenward-Roger") puts 4 denominator df on A, B and
// AB; pbkrtest's vcovAdj equals vcov here. The fitted values with the BLUPs
// give R^2 = 0.9820578, adjusted with k = 4 + 2 - 1 = 5 of n = 12 runs
// 0.9671059; diag(X Phi X' V^-1) is 1/3 for every run.
TEST_F(AnalysisMixedModelTest, RemlReferenceSplitPlot) {
  OoDesign d;
  SplitPlot(d, kY);
  const auto a = Analyze(d, kEstimationReml);
  const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->useML);
  EXPECT_FALSE(a->AreVarianceComponentsAtZero());
  ASSERT_EQ(data->randomTerms.size(), 2u);
  EXPECT_NEAR(data->randomTerms[0]->varianceComponent, 0.5433333, 2e-5);
  EXPECT_NEAR(data->randomTerms[1]->varianceComponent, 0.0866667, 2e-6);
  EXPECT_NEAR(data->logLikelihood, -11.749647, 1e-5);

  const struct {
    const char* name;
    double b, se, df;
  } terms[] = {{"Intercept", 13.4166667, 0.3126944, kMissingValue},
               {"A", 1.7333333, 0.3126944, 4.0},
               {"B", 1.1333333, 0.0849837, 4.0},
               {"AB", -0.05, 0.0849837, 4.0}};
  for (const auto& t : terms) {
    SCOPED_TRACE(t.name);
    const auto term = FindTerm(*data, t.name);
    ASSERT_NE(term, nullptr);
    EXPECT_NEAR(term->GetCoefficient(0, true), t.b, 1e-6);
    EXPECT_NEAR(term->GetStdError(0), t.se, 2e-6);
    if (!IsMissing(t.df)) {
      EXPECT_NEAR(term->denominatorDf, t.df, 1e-4);
    }
  }

  const std::shared_ptr<AnovaResults> results = a->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  EXPECT_NEAR(results->rSquared, 0.9820578, 1e-6);
  EXPECT_NEAR(results->adjustedRSquared, 0.9671059, 1e-6);
  EXPECT_EQ(results->statusFlags[1], 0);
  EXPECT_EQ(results->statusFlags[2], 0);
  EXPECT_EQ(results->GetStatusFlag4(), 0);
  EXPECT_EQ(results->anovaRows.size(), data->terms.size());

  // The Kenward-Roger covariance feeds the evaluator; the response's standard
  // deviation is the root of the total variance 0.63.
  ASSERT_NE(a->GetAdjustedCovariance(), nullptr);
  EXPECT_EQ(a->GetAdjustedCovariance()->GetColumnCount(), 4u);
  const OoPredictionEvaluator& evaluator = a->GetPredictionEvaluator();
  EXPECT_TRUE(evaluator.mixedModelBound);
  EXPECT_EQ(evaluator.GetMatrix().n_cols, 4u);
  EXPECT_DOUBLE_EQ(evaluator.errorVariance, 1.0);
  EXPECT_NEAR(evaluator.mixedModelVariance, 0.63, 2e-5);
  EXPECT_NEAR(d.GetResponse(0)->stdDev, std::sqrt(0.63), 2e-5);
  // A prediction at a design point: var = x' Phi x = 0.097778 + 0.097778 +
  // 0.0072222 + 0.0072222 at (A, B) = (1, 1).
  EXPECT_NEAR(evaluator.GetLeverage(OoFloatArray{1.0, 1.0, 1.0, 1.0}), 0.21, 2e-6);

  OoCaseDiagnostics diagnostics(*a, false);
  ASSERT_EQ(diagnostics.leverage.size(), 12u);
  for (double h : diagnostics.leverage) EXPECT_NEAR(h, 1.0 / 3.0, 1e-6);
}

// R: lme(..., method = "ML") gives the components 0.362222 and 0.0577778,
// the same coefficients, standard errors 0.255314 and 0.0693889 (the REML
// forms with the ML components), log-likelihood -7.736960. Refitted by ML
// without a term: 2 (logLik(full) - logLik(reduced)) = 12.967386 for A,
// 24.979475 for B and 0.497982 for AB; pchisq(0.497982, 1, lower = FALSE) =
// 0.480388.
TEST_F(AnalysisMixedModelTest, MlReferenceSplitPlot) {
  OoDesign d;
  SplitPlot(d, kY);
  const auto a = Analyze(d, kEstimationMl);
  const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->useML);
  ASSERT_EQ(data->randomTerms.size(), 2u);
  EXPECT_NEAR(data->randomTerms[0]->varianceComponent, 0.3622222, 2e-5);
  EXPECT_NEAR(data->randomTerms[1]->varianceComponent, 0.0577778, 2e-6);
  EXPECT_NEAR(data->logLikelihood, -7.736960, 1e-5);

  const struct {
    const char* name;
    double b, se, deltaDeviance;
  } terms[] = {{"Intercept", 13.4166667, 0.2553139, kMissingValue},
               {"A", 1.7333333, 0.2553139, 12.967386},
               {"B", 1.1333333, 0.0693889, 24.979475},
               {"AB", -0.05, 0.0693889, 0.497982}};
  for (const auto& t : terms) {
    SCOPED_TRACE(t.name);
    const auto term = FindTerm(*data, t.name);
    ASSERT_NE(term, nullptr);
    EXPECT_NEAR(term->GetCoefficient(0, true), t.b, 1e-6);
    EXPECT_NEAR(term->GetStdError(0), t.se, 2e-5);
    if (!IsMissing(t.deltaDeviance)) {
      EXPECT_NEAR(term->deltaDeviance, t.deltaDeviance, 1e-4);
    }
    EXPECT_TRUE(IsMissing(term->denominatorDf));
  }
  EXPECT_NEAR(FindTerm(*data, "AB")->pValue, 0.480388, 1e-5);

  // No Kenward-Roger matrix: the evaluator has none either.
  ASSERT_NE(a->GetAdjustedCovariance(), nullptr);
  EXPECT_EQ(a->GetAdjustedCovariance()->GetColumnCount(), 0u);
  EXPECT_TRUE(a->GetPredictionEvaluator().GetMatrix().is_empty());
  EXPECT_NEAR(d.GetResponse(0)->stdDev, std::sqrt(0.42), 2e-5);
}

// Fits that leave the components nothing to estimate: a saturated split plot
// (two plots of two runs, four coefficients) and a response the fixed effects
// reproduce exactly (y = 10 + 2A + 3B). Every component is 0, nothing is
// tested, the evaluator has no matrix and no total variance, the results are
// marked (byte 3 bit 2, byte 2) and the standard deviation is missing.
TEST_F(AnalysisMixedModelTest, ComponentsFixedAtZero) {
  OoDesign saturated;
  DesignBuilder(saturated)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {3.1, 4.7, 6.2, 9.9})
      .Blocks(1)
      .Build();
  saturated.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 4; ++r) saturated.SetRunGroup(r, r / 2 + 1);
  saturated.GetResponse(0)->SetAnalysisTraits(*saturated.MakeAnalysisTraits(kModelKindFactorial, -1));
  saturated.GetResponse(0)->SetModel(OoUserModel("Intercept A B AB"));
  saturated.GetResponse(0)->curvature = false;
  saturated.PrepareAllAnalyses();

  OoDesign exact;
  std::vector<double> y;
  for (int r = 0; r < 12; ++r) y.push_back(10.0 + 2.0 * ((r / 2) % 2 == 0 ? -1 : 1) + 3.0 * (r % 2 == 0 ? -1 : 1));
  SplitPlot(exact, y);

  for (OoDesign* d : {&saturated, &exact}) {
    SCOPED_TRACE(d == &saturated ? "saturated" : "exact");
    const auto a = Analyze(*d, kEstimationReml);
    EXPECT_TRUE(a->AreVarianceComponentsAtZero());
    const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
    ASSERT_NE(data, nullptr);
    for (const auto& term : data->randomTerms) EXPECT_EQ(term->varianceComponent, 0.0);
    for (const auto& term : data->terms) {
      EXPECT_TRUE(IsMissing(term->denominatorDf));
      EXPECT_TRUE(IsMissing(term->GetStdError(0)));
    }
    if (d == &exact) {
      EXPECT_NEAR(FindTerm(*data, "B")->GetCoefficient(0, true), 3.0, 1e-9);
    }
    EXPECT_TRUE(a->GetPredictionEvaluator().GetMatrix().is_empty());
    EXPECT_TRUE(IsMissing(a->GetPredictionEvaluator().mixedModelVariance));
    const std::shared_ptr<AnovaResults> results = a->GetAnovaResults();
    EXPECT_EQ(results->statusFlags[1], 1);
    // Two whole plots leave A no whole-plot error as well (bit 1).
    EXPECT_EQ(results->statusFlags[2], d == &saturated ? 3 : 2);
    EXPECT_TRUE(IsMissing(d->GetResponse(0)->stdDev));
  }
}

// Blocks with a degree of freedom are a random level of their own: block 1
// holds plots 1-3, block 2 plots 4-6 with the response 3 higher. R:
// lme(y ~ A*B, random = ~1|blk/wp, method = "REML") gives the components
// 3.113333 (blocks), 0.667778 (whole plots), 0.0866667 and b_A = 1.834188.
TEST_F(AnalysisMixedModelTest, BlocksAreRandom) {
  std::vector<double> y = kY;
  for (std::size_t r = 6; r < 12; ++r) y[r] += 3.0;
  OoDesign d;
  SplitPlot(d, y, 2);
  const auto a = Analyze(d, kEstimationReml);
  ASSERT_EQ(a->GetBlockFactor().GetDegreesOfFreedom(), 1);
  const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->randomTerms.size(), 3u);
  EXPECT_NEAR(data->randomTerms[0]->varianceComponent, 3.113333, 1e-3);
  EXPECT_NEAR(data->randomTerms[1]->varianceComponent, 0.667778, 1e-4);
  EXPECT_NEAR(data->randomTerms[2]->varianceComponent, 0.0866667, 1e-5);
  EXPECT_NEAR(FindTerm(*data, "A")->GetCoefficient(0, true), 1.834188, 1e-5);
  // No block columns among the fixed effects.
  EXPECT_EQ(data->X.GetPositionCount(), 4u);
}

// Four whole plots carry every combination of the hard-to-change A and C:
// the intercept, A, C and AC absorb the groups (byte 4, and byte 2 with it);
// the reference plot, whose six plots keep four degrees of freedom, does not.
TEST_F(AnalysisMixedModelTest, GroupsAbsorbedByTheModel) {
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  const double wholePlot[] = {0.4, -0.3, 0.2, -0.1};
  for (int r = 0; r < 8; ++r) {
    const int plot = r / 2;
    const double A = plot % 2 == 0 ? -1 : 1, C = plot < 2 ? -1 : 1, B = r % 2 == 0 ? -1 : 1;
    rows.push_back({A, B, C});
    y.push_back(20 + 2 * A + 1.5 * B - C + 0.5 * A * C + wholePlot[plot] + (r % 3) * 0.1);
  }
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Blocks(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.GetFactor(2)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) d.SetRunGroup(r, r / 2 + 1);
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.GetResponse(0)->SetModel(OoUserModel("Intercept A B C AC"));
  d.GetResponse(0)->curvature = false;
  d.PrepareAllAnalyses();
  const auto absorbed = Analyze(d, kEstimationReml);
  ASSERT_NE(absorbed->GetAnovaResults(), nullptr);
  EXPECT_EQ(absorbed->GetAnovaResults()->GetStatusFlag4(), 1);
  EXPECT_EQ(absorbed->GetAnovaResults()->statusFlags[1], 1);

  OoDesign reference;
  SplitPlot(reference, kY);
  const auto kept = Analyze(reference, kEstimationReml);
  EXPECT_EQ(kept->GetAnovaResults()->GetStatusFlag4(), 0);
}

// Eight runs in four whole plots (every combination of the hard-to-change A
// and C) over two blocks, model A B C AC AB BC: p = 7 columns and three
// components give k = 7 + 3 - 1 = 9 parameters for n = 8 runs. R-squared is
// formed; its adjustment, which would divide by n - k - 1 = -2, is missing.
TEST_F(AnalysisMixedModelTest, AdjustedRSquaredNeedsRunsToSpare) {
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  const double wholePlot[] = {0.4, -0.3, 0.2, -0.1};
  for (int r = 0; r < 8; ++r) {
    const int plot = r / 2;
    const double A = plot % 2 == 0 ? -1 : 1, C = plot < 2 ? -1 : 1, B = r % 2 == 0 ? -1 : 1;
    rows.push_back({A, B, C});
    y.push_back(20 + 2 * A + 1.5 * B - C + 0.5 * A * C + wholePlot[plot] + (r % 3) * 0.1);
  }
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Blocks(2).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.GetFactor(2)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) {
    d.SetRunGroup(r, r / 2 + 1);
    d.SetRunBlock(r, (r / 2 == 0 || r / 2 == 3) ? 0 : 1);
  }
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.GetResponse(0)->SetModel(OoUserModel("Intercept A B C AC AB BC"));
  d.GetResponse(0)->curvature = false;
  d.PrepareAllAnalyses();
  const auto a = Analyze(d, kEstimationReml);
  const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->randomTerms.size(), 3u);
  ASSERT_EQ(data->X.GetPositionCount(), 7u);
  ASSERT_FALSE(a->AreVarianceComponentsAtZero());
  const std::shared_ptr<AnovaResults> results = a->GetAnovaResults();
  EXPECT_FALSE(IsMissing(results->rSquared));
  EXPECT_TRUE(IsMissing(results->adjustedRSquared));
}

// An entered standard deviation of 2 replaces the evaluator's error mean
// square of 1 by 4.
TEST_F(AnalysisMixedModelTest, EnteredStandardDeviationScalesTheEvaluator) {
  OoDesign d;
  SplitPlot(d, kY);
  OoResponse& response = *d.GetResponse(0);
  response.changeFlag4 = true;
  response.stdDev = 2.0;
  const auto a = Analyze(d, kEstimationReml);
  EXPECT_DOUBLE_EQ(a->GetPredictionEvaluator().errorVariance, 4.0);
  EXPECT_DOUBLE_EQ(a->GetPredictionEvaluator().GetVarianceScale(), 4.0);
}

// A V inverse that cannot be allocated: message 384 once, the analysis
// completes with its estimates, and what needs the matrix stays missing.
TEST_F(AnalysisMixedModelTest, VMatrixAllocationFailureIsReported) {
  OoDesign d;
  SplitPlot(d, kY);
  const std::uint64_t previous = SetVMatrixRowLimit(4);
  std::unique_ptr<OoAnalysisData> a;
  EXPECT_NO_THROW(a = Analyze(d, kEstimationReml));
  SetVMatrixRowLimit(previous);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{kMsgSplitPlotVMatrixOutOfMemory});
  const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->vInverse, nullptr);
  EXPECT_NEAR(data->randomTerms[0]->varianceComponent, 0.5433333, 2e-5);
  EXPECT_NEAR(FindTerm(*data, "B")->GetCoefficient(0, true), 1.1333333, 1e-6);
  // No tests without V inverse: the covariance holds nothing.
  ASSERT_NE(a->GetAdjustedCovariance(), nullptr);
  EXPECT_EQ(a->GetAdjustedCovariance()->GetColumnCount(), 0u);
  EXPECT_TRUE(a->GetPredictionEvaluator().GetMatrix().is_empty());
  EXPECT_TRUE(IsMissing(FindTerm(*data, "B")->GetStdError(0)));
}

// A mixture of three components (easy to change) within whole plots of the
// hard-to-change process factor D, model without intercept: the fit gains a
// "Linear Mixture" row over the three linear blends, holding their
// coefficients.
TEST_F(AnalysisMixedModelTest, MixtureWithoutInterceptGetsALinearMixtureRow) {
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  const double blends[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};
  const double wholePlot[] = {0.3, -0.2, 0.1, -0.4, 0.25, -0.05};
  for (int plot = 0; plot < 6; ++plot) {
    const double D = plot % 2 == 0 ? -1 : 1;
    for (int k = 0; k < 4; ++k) {
      const double* x = blends[k];
      rows.push_back({x[0], x[1], x[2], D});
      y.push_back(10 * x[0] + 14 * x[1] + 8 * x[2] + D * (x[0] - x[2]) + wholePlot[plot] + 0.1 * ((plot + k) % 3));
    }
  }
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyMixture)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorNumeric})
      .MixtureTotal(1.0)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Blocks(1)
      .Build();
  d.GetFactor(3)->changeClass = kChangeClassHard;
  for (int r = 0; r < 24; ++r) d.SetRunGroup(r, r / 4 + 1);
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindScheffe, -1));
  d.GetResponse(0)->SetModel(OoUserModel("A B C AD CD"));
  d.PrepareAllAnalyses();
  const auto a = Analyze(d, kEstimationReml);
  const std::shared_ptr<OoREMLData> data = a->GetRegressionData();
  ASSERT_NE(data, nullptr);
  std::shared_ptr<OoRegressionTerm> row;
  std::vector<double> linear;
  for (const auto& term : data->terms) {
    if (term->GetTerm().GetKind() == kTermLinearMixture) row = term;
    if (term->IsLinearMixture()) linear.push_back(term->GetCoefficient(0, true));
  }
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(linear.size(), 3u);
  ASSERT_EQ(row->GetColumnCount(true), 3);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(row->GetCoefficient(i, true), linear[static_cast<std::size_t>(i)]);
}
