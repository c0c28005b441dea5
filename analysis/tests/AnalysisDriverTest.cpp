// The analysis steps run on the user's choices: the hierarchy check of a
// chosen model, the record of hand edits after a selection, term texts.
#include <gtest/gtest.h>

#include "analysis/AnovaResults.h"
#include "analysis/OoAnalysisData.h"
#include "analysis/OoFitTotals.h"
#include "analysis/OoHouseTermDecomposition.h"
#include "analysis/OoRegressionTerm.h"
#include "analysis/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "factors/EnumerationVocabularies.h"
#include "factors/OoResponse.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/CancelException.h"
#include "foundation/MessageIds.h"
#include "foundation/RunWithProgress.h"
#include "model/ModelCodes.h"
#include "model/OoAnalysisTraits.h"
#include "model/OoUserModel.h"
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
  void TearDown() override { ClearMessageQueue(); }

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
  a.RecordManualModelChanges(OoUserModel("Intercept A C"));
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
  a.RecordManualModelChanges(OoUserModel("Intercept A C D E"));
  EXPECT_EQ(log.manuallyAdded, OoStepwiseResults::TermSet{Term("E")});
  EXPECT_EQ(log.manuallyRemoved, OoStepwiseResults::TermSet{Term("B")});
}

TEST_F(AnalysisDriverTest, NoSelectionMeansNothingToRecord) {
  OoAnalysisData a(&m_design, 0);
  a.GetSelectionLog().manuallyAdded = {Term("A")};
  a.RecordManualModelChanges(OoUserModel("Intercept B"));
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

}  // namespace
