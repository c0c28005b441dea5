// The bookkeeping of the analysis of one response: the view state chosen by
// ComputeBlocks, the results record and its sums-of-squares type, the
// aliased-term and whole-plot checks, the estimation-road queries, the
// readiness queries and the setters.
#include <gtest/gtest.h>

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/terms/ModelCodes.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/process/RefusedPreferenceFile.h"
#include "testsupport/TempConfigFolder.h"

#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

// A two-factor factorial of the given number of runs (the corners repeated),
// one response with values 1, 2, 3, ... and factorial analysis rules.
void Factorial(OoDesign& d, int runs) {
  std::vector<std::vector<double>> rows;
  std::vector<double> values;
  for (int r = 0; r < runs; ++r) {
    // The run number counts through the corners: runs 0 to 3 give (-1,-1), (1,-1), (-1,1), (1,1),
    // and run 4 starts again at (-1,-1). With 6 runs the first two corners therefore appear twice.
    rows.push_back({r % 2 == 0 ? -1.0 : 1.0, (r / 2) % 2 == 0 ? -1.0 : 1.0});
    values.push_back(r + 1.0);
  }
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, values).Build();
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  // Comes last, when values, curvature setting and traits are in place. Tests that later change
  // the run groups, or the model through the response, call it again.
  d.PrepareAllAnalyses();
}

// The math preferences are shared by the whole test program, so the fixture saves the three it
// touches and puts them back. Its members outlive TearDown, so the temporary folder and the
// message recorder are still there during the restore.
class AnalysisBookkeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageQueue();
    for (std::size_t i = 0; i < 3; ++i) m_saved[i] = GetMathPrefs().GetValue(kIndices[i]);
    // With this preference on, the view state would be the model one whatever the run count, so
    // the tests start with it off.
    GetMathPrefs().SetValue(OoMathPrefs::kUseNumericSelection, OoValue(false));
  }
  // Runs after a failed ASSERT as well, so a test that stops early does not leave its preferences
  // to the next one.
  void TearDown() override {
    for (std::size_t i = 0; i < 3; ++i) GetMathPrefs().SetValue(kIndices[i], m_saved[i]);
    ClearMessageQueue();
  }
  static void SetPreference(std::size_t index, int value) { GetMathPrefs().SetValue(index, OoValue(value)); }

  // A test that changes another preference must add its index here and raise the 3 in the array
  // sizes and in both loops.
  static constexpr std::size_t kIndices[3] = {OoMathPrefs::kNumericSSType, OoMathPrefs::kCategoricSSType,
                                              OoMathPrefs::kUseNumericSelection};
  OoValue m_saved[3];
  testsupport::TempConfigFolder m_config;
  MessageBoxRecorder m_shown;
};

TEST_F(AnalysisBookkeepingTest, ViewStateByRunCountAndGroups) {
  // The limit is tested on both sides: 2000 runs still take the effects view, 2001 are the first
  // to take the model view.
  const struct {
    int runs;
    int viewState;
  } cases[] = {{2000, kViewStateEffects}, {2001, kViewStateModel}};
  for (const auto& c : cases) {
    OoDesign d;
    Factorial(d, c.runs);
    OoAnalysisData a(&d, 0);
    EXPECT_EQ(a.GetViewState(), c.viewState) << c.runs;
    EXPECT_TRUE(a.HasViewState());
  }
  // Numeric selection preferred: the model road whatever the size.
  SetPreference(OoMathPrefs::kUseNumericSelection, 1);
  {
    // Eight runs are far below the limit of 2000, so only the preference can lead to the model
    // view here.
    OoDesign d;
    Factorial(d, 8);
    EXPECT_EQ(OoAnalysisData(&d, 0).GetViewState(), kViewStateModel);
  }
  SetPreference(OoMathPrefs::kUseNumericSelection, 0);
  // A hard-to-change factor whose runs lie in two groups: undecided.
  OoDesign d;
  Factorial(d, 8);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  // Runs 0 to 3 form group 1 and runs 4 to 7 group 2. The analyses are prepared again afterwards
  // because both the factor's change class and the groups are new.
  for (int r = 0; r < 8; ++r) d.SetRunGroup(r, r < 4 ? 1 : 2);
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);
  // A precondition of the checks below: if the response did not count as group-varied, they would
  // say nothing about the undecided case.
  ASSERT_TRUE(d.IsGroupVaried(a.GetResponseId()));
  EXPECT_FALSE(a.HasViewState());
  // The same analysis object answers for both methods, so the queries follow the response's
  // current setting: 2 means ML and not EMS, 4 the reverse.
  for (const int method : {2, 4}) {
    d.GetResponse(0)->SetEstimationMethod(method);
    EXPECT_EQ(a.UsesML(), method == 2);
    EXPECT_EQ(a.UsesEMS(), method == 4);
  }
}

TEST_F(AnalysisBookkeepingTest, OneGroupNeverTakesTheMixedRoad) {
  OoDesign d;
  Factorial(d, 8);
  OoAnalysisData a(&d, 0);
  // Codes 2 and 4 are the ones that switch on ML and EMS when the runs lie in several groups; with
  // the groups left alone they must change nothing.
  for (const int method : {1, 2, 3, 4}) {
    d.GetResponse(0)->SetEstimationMethod(method);
    EXPECT_FALSE(a.UsesML()) << method;
    EXPECT_FALSE(a.UsesEMS()) << method;
  }
  EXPECT_FALSE(a.HasUntestableWholePlotTerm());
}

// Sums-of-squares type: the categoric case (a three-level categoric factor in
// the model, default Type II) and the numeric case (default Type III).
TEST_F(AnalysisBookkeepingTest, SumOfSquaresTypeQuestionAndDefault) {
  // Answer 1 keeps the preferred type, answer 0 takes the default and also stores it. For example
  // {false, 2, 0}: Type II is preferred, the numeric default is III, so the result is type 3 and
  // the preference goes from 2 to 3. Where preference and default agree there is no question, and
  // the answer has no effect.
  const struct {
    bool categoric;
    int preference;
    int answer;
    std::vector<std::string> texts;  // the three arguments of message 207; empty: not asked
    int ssType;
    int stored;
  } cases[] = {
      {true, 3, 1, {"Type III", "Type II", "Type III"}, 3, 3},
      {true, 3, 0, {"Type III", "Type II", "Type III"}, 2, 2},
      {true, 1, 1, {"Type I", "Type II", "Type I"}, 1, 1},
      {true, 2, 1, {}, 2, 2},
      {false, 1, 1, {"Type I", "Type III", "Type I"}, 1, 1},
      {false, 2, 0, {"Type II", "Type III", "Type II"}, 3, 3},
      {false, 3, 1, {}, 3, 3},
  };
  for (const auto& c : cases) {
    OoDesign d;
    if (c.categoric) {
      // Six runs cross the two levels of A with the three levels of the categoric factor, one run
      // for each combination.
      DesignBuilder(d)
          .Study(kStudyFactorial)
          .Kinds({kFactorNumeric, kFactorCategoric}, {3})
          .Rows({{-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, 2}, {1, 2}})
          .Responses(1)
          .ResponseValues(0, {1, 2, 4, 3, 6, 5})
          .Build();
    } else {
      Factorial(d, 6);
    }
    OoResponse& response = *d.GetResponse(0);
    response.SetModel(OoUserModel("A+B"));
    d.PrepareAllAnalyses();
    // Only the preference that belongs to the case is set and later read back; a categoric factor
    // in the model decides which one that is.
    const std::size_t index = c.categoric ? OoMathPrefs::kCategoricSSType : OoMathPrefs::kNumericSSType;
    SetPreference(index, c.preference);
    OoAnalysisData a(&d, 0);
    // The recorder lives as long as the test, so message ids from the previous case would
    // otherwise be counted in this one.
    m_shown.Clear();
    m_shown.answer = c.answer;
    a.CreateAnovaResults(OoSortableArray<bool>());
    ASSERT_NE(a.GetAnovaResults(), nullptr);
    EXPECT_EQ(a.GetAnovaResults()->categoricSSSource, c.categoric ? 1 : 0);
    EXPECT_TRUE(a.GetAnovaResults()->hasModelTerms);

    // The quiet call takes the preference as it stands, even when it is not the default. It has to
    // come before the asking call, which may overwrite the preference: in case {true, 3, 0} the
    // stored value becomes 2, and a quiet call after that would no longer give 3.
    a.ChooseSSType(true);
    EXPECT_EQ(a.GetAnovaResults()->ssType, c.preference);
    EXPECT_TRUE(m_shown.Ids().empty());

    a.ChooseSSType(false);
    EXPECT_EQ(a.GetAnovaResults()->ssType, c.ssType) << c.preference;
    EXPECT_EQ(GetMathPrefs().GetInt(index), c.stored);
    if (c.texts.empty()) {
      EXPECT_TRUE(m_shown.Ids().empty());
    } else {
      ASSERT_EQ(m_shown.Ids(), std::vector<int>{kMsgSSTypeNotDefault});
      const std::string expected = "The Sum of Squares type [" + c.texts[0] +
                                   "] is not the default for this analysis, the default is [" + c.texts[1] +
                                   "].\nAre you sure you want to use [" + c.texts[2] + "]?";
      // rfind with position 0 can match only at the start, so this is a prefix test; the message
      // may go on after the expected text.
      EXPECT_EQ(m_shown.Texts()[0].rfind(expected, 0), 0u) << m_shown.Texts()[0];
    }
  }
}

// The default type chosen in answer to the question, with a preference file
// that refuses the write: the user is told which file could not be written,
// and the analysis goes on with the type chosen.
TEST_F(AnalysisBookkeepingTest, ADefaultTypeThePreferenceFileRefusesIsTold) {
  OoDesign d;
  Factorial(d, 6);
  d.GetResponse(0)->SetModel(OoUserModel("A+B"));
  d.PrepareAllAnalyses();
  SetPreference(OoMathPrefs::kNumericSSType, 1);
  // A local object, so it is gone before TearDown puts the saved preferences back.
  const testsupport::RefusedPreferenceFile refused(m_config.Root().string(), {&GetMathPrefs()});
  OoAnalysisData a(&d, 0);
  a.CreateAnovaResults(OoSortableArray<bool>());
  m_shown.Clear();
  m_shown.answer = 0;
  a.ChooseSSType(false);
  EXPECT_EQ(a.GetAnovaResults()->ssType, 3);
  // The refused write does not undo the choice: the value in memory is 3 although the file could
  // not take it.
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kNumericSSType), 3);
  ASSERT_EQ(m_shown.Ids(), (std::vector<int>{kMsgSSTypeNotDefault, kMsgCannotWrite}));
  EXPECT_EQ(m_shown.Texts()[1].rfind("Can't write to " + refused.Path() + ". ", 0), 0u) << m_shown.Texts()[1];
}

TEST_F(AnalysisBookkeepingTest, AliasedModelTermAfterAnAliasedBlockTerm) {
  OoDesign d;
  Factorial(d, 4);
  OoAnalysisData a(&d, 0);
  EXPECT_FALSE(a.HasAliasedModelTerm());  // no results yet
  a.CreateAnovaResults(OoSortableArray<bool>());
  auto data = std::make_shared<OoXRegressData>();
  auto block = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermBlock), 0, 1);
  auto term = std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1, 1);
  data->terms = {block, term};
  a.GetAnovaResults()->regressionData = data;
  EXPECT_FALSE(a.HasAliasedModelTerm());
  EXPECT_FALSE(a.GetAnovaResults()->nonModelTermAliased);

  // An aliased block does not count as an aliased model term, but the query has a side effect: it
  // records the block in nonModelTermAliased.
  block->MarkAliased(0);
  EXPECT_FALSE(a.HasAliasedModelTerm());
  EXPECT_TRUE(a.GetAnovaResults()->nonModelTermAliased);

  // Cleared by hand so that the next query has to set it again. The block is still aliased and
  // stands before A, so the query must note it and still go on to find A.
  a.GetAnovaResults()->nonModelTermAliased = false;
  term->MarkAliased(0);
  EXPECT_TRUE(a.HasAliasedModelTerm());
  EXPECT_TRUE(a.GetAnovaResults()->nonModelTermAliased);
}

}  // namespace

TEST_F(AnalysisBookkeepingTest, ModelSuggestionAndReadiness) {
  OoDesign factorial;
  Factorial(factorial, 4);
  OoAnalysisData a(&factorial, 0);
  EXPECT_FALSE(a.CanSuggestModel());  // factorial rules choose terms from the effects
  EXPECT_EQ(a.GetStudyTypeName(), AnalysisStudyTypeName(*a.GetAnalysisTraits()));
  EXPECT_FALSE(a.DesignModelHasInverseTerms());

  // Readiness: a model, then results in use, then the model function decides.
  EXPECT_FALSE(a.IsModelReady());
  // A model alone is not enough: readiness stays false until results exist as well.
  a.SetUserModel(OoUserModel("A+B"));
  EXPECT_TRUE(a.HasModel());
  EXPECT_FALSE(a.IsModelReady());
  a.CreateAnovaResults(OoSortableArray<bool>());
  EXPECT_EQ(a.IsModelReady(), a.GetModelFunction()->IsValid());

  // Response-surface rules suggest a model until a fit summary exists.
  OoDesign rsm;
  // Same runs and values as the first design; the polynomial traits set before the analysis is
  // built are what make the difference.
  Factorial(rsm, 4);
  rsm.GetResponse(0)->SetAnalysisTraits(*rsm.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoAnalysisData b(&rsm, 0);
  EXPECT_TRUE(b.CanSuggestModel());
}

TEST_F(AnalysisBookkeepingTest, SettersReachTheResponseAndTheLog) {
  OoDesign d;
  Factorial(d, 4);
  OoResponse& response = *d.GetResponse(0);
  OoAnalysisData a(&d, 0);

  a.SetResponseAnalysisKind(2);
  EXPECT_EQ(response.calcType, 2);
  a.SetIncludeActualModel(true);
  EXPECT_TRUE(response.hierarchicalActual);
  a.SetResponseModelSpec(OoUserModel("A+B+AB"));
  EXPECT_EQ(a.GetCompModelTerms().GetTermCount(), 3);
  // The point is passed by pointer, and null stands for no point: it empties the one stored
  // before.
  const OoFloatArray point{0.5, -0.5};
  a.SetPredictionVector(&point);
  EXPECT_EQ(response.GetCoxReferencePoint(), point);
  a.SetPredictionVector(nullptr);
  EXPECT_TRUE(response.GetCoxReferencePoint().empty());

  // Selection settings: the response's stored copy, or the given one.
  response.SetSelectionMethod(OoStepwiseChoices::kBackward);
  response.SetAlphaOut(0.1);
  // The response was changed after the analysis was built, so its settings are fetched explicitly
  // before the two are compared.
  a.LoadSelectionSettings();
  EXPECT_EQ(a.GetSelectionSettings(), response.GetSelectionSettings());
  OoStepwiseChoices choices;
  choices.method = OoStepwiseChoices::kForward;
  a.SetSelectionSettings(choices);
  EXPECT_EQ(a.GetSelectionSettings(), choices);

  // The hierarchical terms of the log are replaced as a whole; a copy of the
  // log does not follow later changes.
  a.GetSelectionLog().hierarchicalTermsAdded.insert(OoModelTerm("C"));
  a.SetSelectionLogTerms({OoModelTerm("A"), OoModelTerm("B")});
  const OoStepwiseResults copy = a.CopySelectionLog();
  EXPECT_EQ(copy.hierarchicalTermsAdded, (OoStepwiseResults::TermSet{OoModelTerm("A"), OoModelTerm("B")}));
  a.SetSelectionLogTerms({});
  EXPECT_TRUE(a.GetSelectionLog().hierarchicalTermsAdded.empty());
  EXPECT_EQ(copy.hierarchicalTermsAdded.size(), 2u);
}

TEST_F(AnalysisBookkeepingTest, SetTransformInvalidatesAndResetsTheStandardDeviation) {
  OoTransform log;
  log.kind = kTransformNaturalLog;
  // changeFlag4 marks a standard deviation entered by the user. An entered 2.5 survives the new
  // transform, otherwise it falls to 0; storedStdDev is reset in both cases.
  for (const bool entered : {false, true}) {
    OoDesign d;
    Factorial(d, 4);
    OoResponse& response = *d.GetResponse(0);
    response.changeFlag4 = entered;
    response.SetStdDev(2.5);
    response.storedStdDev = 1.5;
    OoAnalysisData a(&d, 0);
    // Results and a view state are created so that the transform has something to discard. Neither
    // step counts as a change, as the IsChanged check before SetTransform shows.
    a.CreateAnovaResults(OoSortableArray<bool>());
    a.SetViewState(kViewStateModel);
    EXPECT_FALSE(a.IsChanged());

    a.SetTransform(log);
    EXPECT_EQ(a.GetAnovaResults(), nullptr);
    EXPECT_FALSE(a.HasViewState());
    EXPECT_EQ(a.GetTransform().kind, kTransformNaturalLog);
    EXPECT_EQ(response.stdDev, entered ? 2.5 : 0.0);
    EXPECT_EQ(response.storedStdDev, 0.0);
    EXPECT_TRUE(a.IsChanged());
  }
}

TEST_F(AnalysisBookkeepingTest, ResultRecordSetters) {
  AnovaResults results;
  OoAnalysisData::SetStudyTypeName(results, "Factorial");
  OoAnalysisData::SetModelOrderCode(results, 99);
  OoAnalysisData::SetStudyType(results, 1);
  EXPECT_EQ(results.studyTypeName, "Factorial");
  EXPECT_EQ(results.modelOrderCode, 99);
  EXPECT_EQ(results.studyType, 1);

  // Starts with a value of its own to show that the setter overwrites and does not append: {1}
  // becomes {2, 3}, and null then leaves it empty.
  OoFloatArray record{1.0};
  const OoFloatArray values{2.0, 3.0};
  OoAnalysisData::SetModelRecordValues(record, &values);
  EXPECT_EQ(record, values);
  OoAnalysisData::SetModelRecordValues(record, nullptr);
  EXPECT_TRUE(record.empty());
}

TEST_F(AnalysisBookkeepingTest, ExtraFactorRescalesTheVarianceOfAnFdsEvaluator) {
  OoPredictionEvaluator evaluator;
  evaluator.errorVariance = 4.0;
  evaluator.returnVariance = true;
  evaluator.fdsMode = true;
  OoAnalysisData::SetPredictionExtraFactor(evaluator, 2.5);
  EXPECT_EQ(evaluator.extraFactor, 2.5);
  EXPECT_DOUBLE_EQ(evaluator.GetVarianceScale(), 10.0);  // 2.5 * 4
}
