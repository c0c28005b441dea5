// The analysis steps run on the user's choices: the hierarchy check of a
// chosen model, the record of hand edits after a selection, term texts.
#include <gtest/gtest.h>

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoFitTotals.h"
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

namespace {

// A 2^2 factorial with one centre run and factorial traits on its one response.
void FactorialDesign(OoDesign& d) {
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 7, 9, 6})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.PrepareAllAnalyses();
}

OoModelTerm Term(const std::string& text) { return OoUserModel(text).GetTerm(0); }

class AnalysisDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageQueue();
    FactorialDesign(m_design);
  }
  // A remembered answer (message 195 on dropped blocks) must not reach other tests.
  void TearDown() override {
    ClearMessageQueue();
    ResetMessageModes();
  }

  OoDesign m_design;
  MessageBoxRecorder m_shown;
  MainFrameRecorder m_frame;
};

TEST_F(AnalysisDriverTest, HierarchicalModelIsAcceptedWithoutAQuestion) {
  OoAnalysisData a(&m_design, 0);
  OoUserModel model("Intercept A B AB");
  EXPECT_TRUE(a.CheckModelHierarchy(model));
  EXPECT_EQ(model, OoUserModel("Intercept A B AB"));
  EXPECT_TRUE(m_shown.Ids().empty());
}

TEST_F(AnalysisDriverTest, CancelLeavesTheNonHierarchicalModelUnchanged) {
  OoAnalysisData a(&m_design, 0);
  OoUserModel model("Intercept A AB");
  m_shown.answer = -1;
  EXPECT_FALSE(a.CheckModelHierarchy(model));
  EXPECT_EQ(model, OoUserModel("Intercept A AB"));
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{kMsgModelNotHierarchical});
  EXPECT_TRUE(a.GetSelectionLog().hierarchicalTermsAdded.empty());
}

TEST_F(AnalysisDriverTest, YesAddsTheMissingParentAndRecordsIt) {
  OoAnalysisData a(&m_design, 0);
  a.GetSelectionLog().hierarchicalTermsAdded.insert(Term("A"));  // an earlier record is replaced
  OoUserModel model("Intercept A AB");
  m_shown.answer = 1;
  EXPECT_TRUE(a.CheckModelHierarchy(model));
  EXPECT_EQ(model, OoUserModel("Intercept A B AB"));
  EXPECT_EQ(a.GetSelectionLog().hierarchicalTermsAdded, OoStepwiseResults::TermSet{Term("B")});
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{kMsgModelNotHierarchical});
}

// No keeps the model; the second question decides whether the actual-unit
// equation of the non-hierarchical model is shown (Yes: coded model only).
TEST_F(AnalysisDriverTest, NoKeepsTheModelAndAsksWhichEquationToShow) {
  struct Case {
    int calcCoding;
    int secondAnswer;
    std::vector<int> ids;
    bool showActual;
  };
  const std::vector<Case> cases = {
      {kCalcCoded, 1, {kMsgModelNotHierarchical, kMsgShowCodedModelOnly}, false},
      {kCalcCoded, 0, {kMsgModelNotHierarchical, kMsgShowCodedModelOnly}, true},
      {kCalcActual, 1, {kMsgModelNotHierarchical}, true},
  };
  for (const Case& c : cases) {
    m_shown.Clear();
    m_shown.replies = {OoMessageBoxReply{0, false}, OoMessageBoxReply{c.secondAnswer, false}};
    OoResponse& r = *m_design.GetResponse(0);
    r.calcType = c.calcCoding;
    r.hierarchicalActual = !c.showActual;
    OoAnalysisData a(&m_design, 0);
    OoUserModel model("Intercept A AB");
    EXPECT_TRUE(a.CheckModelHierarchy(model));
    EXPECT_EQ(model, OoUserModel("Intercept A AB"));
    EXPECT_EQ(m_shown.Ids(), c.ids) << c.calcCoding << " " << c.secondAnswer;
    EXPECT_EQ(r.hierarchicalActual, c.showActual) << c.calcCoding << " " << c.secondAnswer;
  }
}

TEST_F(AnalysisDriverTest, ForwardSelectionThenHandEditsAreRecorded) {
  OoAnalysisData a(&m_design, 0);
  a.GetSelectionSettings().method = OoStepwiseChoices::kForward;
  OoStepwiseResults& log = a.GetSelectionLog();
  for (const char* t : {"A", "B"}) {
    OoSelectionStep step;
    step.term = Term(t);
    step.added = true;
    log.steps.push_back(step);
  }
  a.UpdateTermRecords(OoUserModel("Intercept A C"));
  EXPECT_EQ(log.manuallyAdded, OoStepwiseResults::TermSet{Term("C")});
  EXPECT_EQ(log.manuallyRemoved, OoStepwiseResults::TermSet{Term("B")});
}

// Backward: the starting terms less those removed; forced and hierarchical
// terms are not hand edits.
TEST_F(AnalysisDriverTest, BackwardSelectionStartsFromTheStartingTerms) {
  OoAnalysisData a(&m_design, 0);
  a.GetSelectionSettings().method = OoStepwiseChoices::kBackward;
  OoStepwiseResults& log = a.GetSelectionLog();
  log.startingTerms = {Term("A"), Term("B"), Term("AB")};
  OoSelectionStep step;
  step.term = Term("AB");
  step.added = false;
  log.steps.push_back(step);
  log.forcedTerms = {Term("C")};
  log.hierarchicalTermsAdded = {Term("D")};
  a.UpdateTermRecords(OoUserModel("Intercept A C D E"));
  EXPECT_EQ(log.manuallyAdded, OoStepwiseResults::TermSet{Term("E")});
  EXPECT_EQ(log.manuallyRemoved, OoStepwiseResults::TermSet{Term("B")});
}

TEST_F(AnalysisDriverTest, NoSelectionMeansNothingToRecord) {
  OoAnalysisData a(&m_design, 0);
  a.GetSelectionLog().manuallyAdded = {Term("A")};
  a.UpdateTermRecords(OoUserModel("Intercept B"));
  EXPECT_EQ(a.GetSelectionLog().manuallyAdded, OoStepwiseResults::TermSet{Term("A")});
  EXPECT_TRUE(a.GetSelectionLog().manuallyRemoved.empty());
}

TEST(AnalysisDriverText, TermMarkupTextSuperscriptsExponents) {
  const OoUserModel model("A^2 AB");
  EXPECT_EQ(OoAnalysisData::GetTermMarkupText(0, model), "A\x01++2\x01+-");
  EXPECT_EQ(OoAnalysisData::GetTermMarkupText(1, model), "AB");
}

// Totals of the five fixture values 3, 5, 7, 9, 6: mean 6; corrected total
// 9 + 1 + 1 + 9 + 0 = 20 on 4 df; raw sum of squares 200, so the mean row is
// 200 - 20 = 180 = 5 * 6^2 on 1 df. No replicated point: pure error (0, 0).
TEST_F(AnalysisDriverTest, TotalsOfTheResponseValues) {
  OoAnalysisData a(&m_design, 0);
  OoFitTotals totals;
  OoSumSquares meanSS;
  a.ComputeTotals(OoFloatArray({3, 5, 7, 9, 6}), meanSS, totals);
  EXPECT_DOUBLE_EQ(totals.mean, 6.0);
  EXPECT_DOUBLE_EQ(totals.correctedTotal.ss, 20.0);
  EXPECT_EQ(totals.correctedTotal.df, 4);
  EXPECT_DOUBLE_EQ(meanSS.ss, 180.0);
  EXPECT_EQ(meanSS.df, 1);
  EXPECT_EQ(totals.values.size(), 5u);
}

// Model row = corrected total less residual; a constant response clamps to 0.
TEST(AnalysisDriverSums, ModelSumOfSquaresIsTheTotalLessTheResidual) {
  OoXRegressData data;
  OoFitTotals totals;
  totals.correctedTotal = OoSumSquares(20.0, 4);
  data.residual = OoSumSquares(5.0, 2);
  ComputeModelSumSquares(data, totals);
  EXPECT_DOUBLE_EQ(totals.model.ss, 15.0);
  EXPECT_EQ(totals.model.df, 2);

  totals.correctedTotal = OoSumSquares(-1e-30, 4);
  data.residual = OoSumSquares(1e-31, 1);
  ComputeModelSumSquares(data, totals);
  EXPECT_EQ(totals.correctedTotal.ss, 0.0);
  EXPECT_EQ(totals.model.ss, 0.0);
  EXPECT_EQ(totals.model.df, 3);
}

TEST_F(AnalysisDriverTest, SingleBlockHasNoBlockSumOfSquares) {
  OoAnalysisData a(&m_design, 0);
  const OoSumSquares blocks = a.ComputeBlockSumSquares(OoFloatArray({3, 5, 7, 9, 6}));
  EXPECT_EQ(blocks.ss, 0.0);
  EXPECT_EQ(blocks.df, 0);
}

// The least-squares residual of y = 1, 3, 2, 4 on (1, x) over x = 1..4:
// Syy = 5, Sxy = 4, Sxx = 5, so SSres = 5 - 16 / 5 = 1.8 on 4 - 2 df.
TEST(AnalysisDriverSums, DecompositionResidualIsWhatTheColumnsLeave) {
  arma::mat x(4, 2);
  for (int i = 0; i < 4; ++i) {
    x(i, 0) = 1.0;
    x(i, 1) = i + 1.0;
  }
  OoHouseTermDecomposition d(OoColumnIndexedMatrix(x), OoFloatArray({1, 3, 2, 4}));
  const OoSumSquares residual = GetDecompositionResidualSS(d);
  EXPECT_NEAR(residual.ss, 1.8, 1e-12);
  EXPECT_EQ(residual.df, 2);
}

TEST_F(AnalysisDriverTest, AnovaTaskFitsNewDataOfTheValues) {
  OoAnalysisData a(&m_design, 0);
  int calls = 0;
  const auto data = a.RunAnovaTask(OoFloatArray({3, 5, 7}), [&](OoXRegressData& d) {
    ++calls;
    d.residual = OoSumSquares(2.0, 1);
  });
  EXPECT_EQ(calls, 1);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->residual.ss, 2.0);
  EXPECT_EQ(data->response.size(), 3u);
}

// A job that ends after the user asked to cancel is a cancel, and the flag is cleared.
TEST_F(AnalysisDriverTest, CancelledAnovaTaskThrows) {
  OoAnalysisData a(&m_design, 0);
  EXPECT_THROW(a.RunAnovaTask(OoFloatArray({3, 5, 7}), [](OoXRegressData&) { SetCancelRequested(true); }),
               CancelException);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_THROW(a.RunAnovaTask(OoFloatArray({3, 5, 7}), [](OoXRegressData&) { throw CancelException("stop"); }),
               CancelException);
  EXPECT_FALSE(IsCancelRequested());
}

// Linear blends of three components on 0..1 (total 1, L-pseudo = real, range
// 1) with b = 10, 20, 30: S = 60, effect_i = b_i - (S - b_i) / 2, so
// 10 - 25 = -15, 20 - 20 = 0, 30 - 15 = 15.
TEST(AnalysisDriverMixture, ComponentEffectsCompareEachBlendWithTheOthers) {
  MessageBoxRecorder shown;
  OoDesign d;
  DesignBuilder(d)
      .Mixture(3, 0.0, 1.0)
      .MixtureTotal(1.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1. / 3, 1. / 3, 1. / 3}})
      .Responses(1)
      .ResponseValues(0, {10, 20, 30, 20})
      .Build();
  d.PrepareAllAnalyses();
  struct Case {
    std::vector<double> coefficients;
    std::vector<double> effects;
  };
  const std::vector<Case> cases = {
      {{10, 20, 30}, {-15, 0, 15}},
      // One blend alone has nothing to compare with: its effect is missing, not a division by zero.
      {{10}, {kMissingValue}},
  };
  for (const Case& c : cases) {
    OoAnalysisData a(&d, 0);
    a.CreateAnovaResults(OoSortableArray<bool>());
    AnovaResults& results = *a.GetAnovaResults();
    results.anovaRows.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(0), 0, 1));  // not a blend
    for (std::size_t i = 0; i < c.coefficients.size(); ++i) {
      auto term = std::make_shared<OoRegressionTerm>(OoModelTerm(std::string(1, static_cast<char>('A' + i))),
                                                     static_cast<std::int64_t>(i + 1), 1);
      term->linearMixture = true;
      term->SetCoefficient(0, c.coefficients[i]);
      results.anovaRows.push_back(term);
    }
    a.ComputeComponentEffects();
    ASSERT_EQ(results.adjustedEffects.size(), c.effects.size());
    ASSERT_EQ(results.componentRanges.size(), c.effects.size());
    ASSERT_EQ(results.adjustedEffectStdErrors.size(), c.effects.size());
    for (std::size_t i = 0; i < c.effects.size(); ++i) {
      EXPECT_NEAR(results.componentRanges[i], 1.0, 1e-12);
      if (IsMissing(c.effects[i])) {
        EXPECT_TRUE(IsMissing(results.adjustedEffects[i]));
      } else {
        EXPECT_NEAR(results.adjustedEffects[i], c.effects[i], 1e-12);
      }
    }
  }
}

// A fit standing in for the least-squares road: new results with the given
// residual, noting the curvature setting and quiet flag it was run with.
struct StandInFit {
  OoSumSquares residual{10.0, 5};
  std::vector<std::pair<bool, bool>> calls;  // (curvature in model, quiet)
  OoAnalysisData::LeastSquaresFit Fit() {
    return [this](OoAnalysisData& a, bool quiet) {
      calls.emplace_back(a.IsCurvatureInModel(), quiet);
      a.CreateAnovaResults(OoSortableArray<bool>());
      a.GetAnovaResults()->residual = residual;
    };
  }
};

class AnalyzeTest : public AnalysisDriverTest {
 protected:
  void SetUp() override {
    AnalysisDriverTest::SetUp();
    m_savedAdjusted = GetMathPrefs().GetValue(OoMathPrefs::kUseAdjustedModel);
    m_design.GetResponse(0)->SetModel(OoUserModel("Intercept A B"));
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, m_savedAdjusted);
    AnalysisDriverTest::TearDown();
  }
  OoValue m_savedAdjusted;
};

TEST_F(AnalyzeTest, NoModelIsRefusedAndDropsTheLeastSquaresResults) {
  OoAnalysisData a(&m_design, 0);
  StandInFit fit;
  a.SetLeastSquaresFit(fit.Fit());
  a.Analyze(false);
  ASSERT_NE(a.GetAnovaResults(), nullptr);
  ASSERT_NE(a.GetAlternativeAnovaResults(), nullptr);

  m_design.GetResponse(0)->model->Clear();
  try {
    a.Analyze(false);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No model specified.");
  }
  EXPECT_EQ(a.GetAnovaResults(), nullptr);
  EXPECT_EQ(a.GetAlternativeAnovaResults(), nullptr);
}

TEST_F(AnalyzeTest, NoUsedRunIsRefusedAndEmptiesTheModel) {
  OoResponse& r = *m_design.GetResponse(0);
  for (std::size_t i = 0; i < r.RunValues().size(); ++i) r.RunValues()[i] = kMissingValue;
  m_design.PrepareAllAnalyses();
  OoAnalysisData a(&m_design, 0);
  StandInFit fit;
  a.SetLeastSquaresFit(fit.Fit());
  try {
    a.Analyze(false);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No response data.");
  }
  EXPECT_FALSE(r.hasModel);
  EXPECT_TRUE(fit.calls.empty());
}

// A factorial with a centre run and the curvature term: the setting the
// preference does not prefer is fitted first (asked as the caller asked) and
// kept as the alternative; the preferred one is fitted quietly and current.
TEST_F(AnalyzeTest, BothCurvatureSettingsAreFittedWithThePreferredOneCurrent) {
  for (const int adjusted : {0, 1}) {
    GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, OoValue(adjusted));
    OoAnalysisData a(&m_design, 0);
    ASSERT_TRUE(a.FitsBothCurvatureModels());
    StandInFit fit;
    a.SetLeastSquaresFit(fit.Fit());
    a.Analyze(false);
    const bool preferred = adjusted != 0;
    const std::vector<std::pair<bool, bool>> expected = {{!preferred, false}, {preferred, true}};
    EXPECT_EQ(fit.calls, expected) << adjusted;
    ASSERT_NE(a.GetAnovaResults(), nullptr);
    ASSERT_NE(a.GetAlternativeAnovaResults(), nullptr);
    EXPECT_NE(a.GetAnovaResults(), a.GetAlternativeAnovaResults());
    EXPECT_EQ(a.GetAnovaResults()->curvatureInModel, preferred) << adjusted;
    EXPECT_EQ(a.GetAlternativeAnovaResults()->curvatureInModel, !preferred) << adjusted;
    EXPECT_TRUE(a.IsCurvatureInModel());
    // The response model carries the current fit's curvature setting.
    EXPECT_EQ(m_design.GetResponse(0)->IsResponseModelReady(), preferred) << adjusted;
  }
}

TEST_F(AnalyzeTest, WithoutTheCurvatureTermOneFitIsMade) {
  m_design.GetResponse(0)->curvature = false;
  OoAnalysisData a(&m_design, 0);
  EXPECT_FALSE(a.FitsBothCurvatureModels());
  StandInFit fit;
  a.SetLeastSquaresFit(fit.Fit());
  a.Analyze(true);
  const std::vector<std::pair<bool, bool>> expected = {{false, true}};
  EXPECT_EQ(fit.calls, expected);
  EXPECT_EQ(a.GetAlternativeAnovaResults(), nullptr);
  EXPECT_FALSE(a.IsCurvatureInModel());
}

// Error mean square: the entered standard deviation squared (2^2 = 4),
// else the residual mean square 10 / 5 = 2, else missing without residual df.
// The evaluator takes the residual df and goes to the response.
TEST_F(AnalyzeTest, ErrorMeanSquareOfTheEvaluator) {
  struct Case {
    bool entered;
    double stdDev;
    OoSumSquares residual;
    double errorVariance;
  };
  const std::vector<Case> cases = {
      {true, 2.0, {10.0, 5}, 4.0},
      {false, 2.0, {10.0, 5}, 2.0},
      {true, kMissingValue, {10.0, 5}, 2.0},
      {false, kMissingValue, {0.0, 0}, kMissingValue},
  };
  m_design.GetResponse(0)->curvature = false;
  for (const Case& c : cases) {
    OoResponse& r = *m_design.GetResponse(0);
    OoAnalysisData a(&m_design, 0);
    r.changeFlag4 = c.entered;
    r.stdDev = c.stdDev;
    StandInFit fit;
    fit.residual = c.residual;
    a.SetLeastSquaresFit(fit.Fit());
    a.Analyze(false);
    EXPECT_EQ(a.GetResidualSS().ss, c.residual.ss);
    EXPECT_EQ(a.GetPredictionEvaluator().errorVariance, c.errorVariance) << c.entered << " " << c.stdDev;
    EXPECT_EQ(r.GetEvaluator()->errorVariance, c.errorVariance);
    EXPECT_EQ(r.GetEvaluator()->residualDf, c.residual.df);
  }
}

// A response simulated from an equation without a model: no fit, residual
// (0, 0), the evaluator's residual df 0, the computational model bound to the equation.
TEST_F(AnalyzeTest, SimulatedResponseWithoutModel) {
  OoResponse& r = *m_design.GetResponse(0);
  OoSimulation simulation;
  simulation.mMode = kSimulationEquationOnly;
  simulation.mEquationText = "3 + 2*A";
  r.SetSimulation(simulation);
  r.model->Clear();
  ASSERT_TRUE(r.IsSimulated());
  OoAnalysisData a(&m_design, 0);
  StandInFit fit;
  a.SetLeastSquaresFit(fit.Fit());
  r.GetEvaluator()->residualDf = 7;
  a.Analyze(false);
  EXPECT_TRUE(fit.calls.empty());
  EXPECT_EQ(a.GetResidualSS().ss, 0.0);
  EXPECT_EQ(a.GetResidualSS().df, 0);
  EXPECT_EQ(r.GetEvaluator()->residualDf, 0.0);
  EXPECT_EQ(a.GetAnovaResults(), nullptr);
  EXPECT_TRUE(r.GetCompModel()->IsValid());
}

// ---------------------------------------------------------------- selection support

std::vector<int> TermKinds(const OoXRegressData& data) {
  std::vector<int> kinds;
  for (const auto& t : data.terms) kinds.push_back(t->GetTerm().GetKind());
  return kinds;
}

std::vector<bool> ForcedFlags(const OoXRegressData& data) {
  std::vector<bool> flags;
  for (const auto& t : data.terms) flags.push_back(t->forced);
  return flags;
}

// A 2^2 factorial without centre points or blocks: flags 2, the intercept and
// the model terms; values centred on their mean (3 + 5 + 7 + 9) / 4 = 6.
TEST(AnalysisSelectionSupport, WithoutBlocksOrCentrePointsOnlyInterceptAndModelTerms) {
  MessageBoxRecorder shown;
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Responses(1).Build();
  for (int i = 0; i < 4; ++i) (*d.GetResponse(0))[static_cast<std::size_t>(i)] = 3.0 + 2.0 * i;
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);
  const auto [data, mean] = a.BuildSelectionRegressionData(OoUserModel("Intercept A B"), {Term("B")}, true);
  EXPECT_DOUBLE_EQ(mean, 6.0);
  const std::vector<int> kinds = {kTermIntercept, kTermPolynomial, kTermPolynomial};
  EXPECT_EQ(TermKinds(*data), kinds);
  EXPECT_EQ(ForcedFlags(*data), (std::vector<bool>{true, false, true}));
  ASSERT_EQ(data->response.size(), 4u);
  EXPECT_DOUBLE_EQ(data->response[0], -3.0);
  EXPECT_DOUBLE_EQ(data->response[3], 3.0);
  EXPECT_EQ(data->X.GetSourceColumnCount(), 3u);

  // Without the intercept a process model keeps the raw values; the mean is still returned.
  const auto [raw, rawMean] = a.BuildSelectionRegressionData(OoUserModel("A B"), {}, true);
  EXPECT_DOUBLE_EQ(rawMean, 6.0);
  EXPECT_DOUBLE_EQ(raw->response[0], 3.0);
}

// A factorial with a centre run: with allowCurvature the curvature term is in
// every candidate (forced), except for definitive-screening traits.
TEST_F(AnalysisDriverTest, CurvatureTermIsForcedIntoSelectionCandidates) {
  struct Case {
    bool allowCurvature;
    bool definitiveScreening;
    bool curvature;
  };
  for (const Case& c : std::vector<Case>{{true, false, true}, {false, false, false}, {true, true, false}}) {
    OoResponse& r = *m_design.GetResponse(0);
    auto traits = m_design.MakeAnalysisTraits(kModelKindFactorial, -1);
    traits->SetDefinitiveScreening(c.definitiveScreening);
    r.SetAnalysisTraits(*traits);
    OoAnalysisData a(&m_design, 0);
    const auto data = a.BuildSelectionRegressionData(OoUserModel("Intercept A B"), {}, c.allowCurvature).first;
    std::vector<int> kinds = {kTermIntercept, kTermPolynomial, kTermPolynomial};
    if (c.curvature) kinds.insert(kinds.begin() + 1, kTermCurvature);
    EXPECT_EQ(TermKinds(*data), kinds) << c.allowCurvature << c.definitiveScreening;
    for (const auto& t : data->terms) {
      EXPECT_EQ(t->forced, t->GetTerm().GetKind() != kTermPolynomial) << t->GetFullName();
    }
  }
}

// Block 1 holds only runs the response does not use: no block column.
TEST_F(AnalysisDriverTest, UnusedBlockLevelsMakeNoBlockColumn) {
  m_design.SetBlockCount(2);
  for (int run = 0; run < 5; ++run) m_design.SetRunBlock(run, run < 3 ? 0 : 1);
  OoResponse& r = *m_design.GetResponse(0);
  r[3] = kMissingValue;
  r[4] = kMissingValue;
  m_design.PrepareAllAnalyses();
  OoAnalysisData a(&m_design, 0);
  const auto data = a.BuildSelectionRegressionData(OoUserModel("Intercept A"), {}, false).first;
  EXPECT_EQ(TermKinds(*data), (std::vector<int>{kTermIntercept, kTermPolynomial}));
  EXPECT_EQ(data->response.size(), 3u);

  // With both blocks used the block term comes after the intercept.
  r[3] = 9;
  m_design.PrepareAllAnalyses();
  OoAnalysisData b(&m_design, 0);
  const auto blocked = b.BuildSelectionRegressionData(OoUserModel("Intercept A"), {}, false).first;
  EXPECT_EQ(TermKinds(*blocked), (std::vector<int>{kTermIntercept, kTermBlock, kTermPolynomial}));
}

}  // namespace
