/*
 * Calls script commands directly with XML argument fragments and checks what they leave in the
 * open document. A test first builds a factorial or mixture design through the fixture, then runs
 * a command and reads back the response's model, selection settings, transform or analysis, or the
 * runs' row status. Refusals show as a false return, and mostly also as texts collected in boxes;
 * view refreshes show as messages posted to frame. Boxes gather over a whole test, so a comparison
 * with the full list also proves that the earlier calls in that test showed nothing. The name
 * lookups that turn script words into codes are tested on their own, without a document.
 */
#include "script/ScriptAnalysisCommands.h"

#include "analysis/response/AnovaResults.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "script/tests/ScriptDocumentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script_test {
namespace {

using AnalysisCommandsTest = ScriptDocumentTest;

// Script indexes count from 1 while Response() counts from 0, so Index(2) addresses Response(1).
// The element is put in front of a command's other arguments; tests that leave it out reach the
// first response.
std::string Index(int responseIndex) { return "<responseIndex>" + std::to_string(responseIndex) + "</responseIndex>"; }

// The codes are written as plain numbers, so renumbering a list fails here. A text has to match a
// whole name: "Step" does not find "stepwise", and an empty text finds nothing, both giving
// kNoChoiceId.
TEST(ScriptNameListsTest, TextsBecomeCodesIgnoringLetterCase) {
  const struct {
    OoChoiceList list;
    const char* text;
    int code;
  } cases[] = {
      {GetSelectionMethodList(), "manual", 0},
      {GetSelectionMethodList(), "FORWARD", 1},
      {GetSelectionMethodList(), "Backward", 2},
      {GetSelectionMethodList(), "stepwise", 3},
      {GetSelectionMethodList(), "all hierarchical", 4},
      {GetSelectionMethodList(), "Step", kNoChoiceId},
      {GetSelectionCriterionList(), "P-Values", 0},
      {GetSelectionCriterionList(), "aicc", 1},
      {GetSelectionCriterionList(), "BIC", 2},
      {GetSelectionCriterionList(), "adj r-squared", 3},
      {GetModelTypeList(), "polynomial", 1},
      {GetModelTypeList(), "SCHEFFE", 2},
      {GetModelTypeList(), "Factorial", 3},
      {GetModelTypeList(), "cox", 4},
      {GetModelTypeList(), "slack", 5},
      {GetCalculationTypeList(), "pseudo", 0},
      {GetCalculationTypeList(), "Real", 1},
      {GetCalculationTypeList(), "ACTUAL", 2},
      {GetCalculationTypeList(), "", kNoChoiceId},
  };
  for (const auto& c : cases) EXPECT_EQ(FindScriptChoice(c.list, c.text), c.code) << c.text;
  // Aliases are the order names written without their space, again in any letter case. A name that
  // is no alias comes back unchanged, as "Quadratic" does, so callers can pass every base model
  // text through.
  EXPECT_EQ(ResolveBaseModelAlias("SpecialCubic"), "Special Cubic");
  EXPECT_EQ(ResolveBaseModelAlias("specialquartic"), "Special Quartic");
  EXPECT_EQ(ResolveBaseModelAlias("MAINEFFECTS"), "Main Effects");
  EXPECT_EQ(ResolveBaseModelAlias("Quadratic"), "Quadratic");
}

TEST_F(AnalysisCommandsTest, ResponseIndexZeroAndOneAddressTheFirstResponse) {
  BuildFactorial({kFactorialY, kFactorialY});
  // Kept to show that none of the calls for the first response reaches the second.
  const OoUserModel second = Response(1).GetModel();
  for (const int index : {0, 1, -4}) {
    ASSERT_TRUE(SetResponseModel(1, Args(Index(index) + "<model>A B</model>"))) << index;
    EXPECT_EQ(Response(0).GetModel(), OoUserModel("Intercept A B")) << index;
    // Puts back a model without B, so the next index has to make the change itself and cannot pass
    // on what the previous one left.
    Response(0).SetModel(OoUserModel("Intercept A"));
  }
  EXPECT_EQ(Response(1).GetModel(), second);
  ASSERT_TRUE(SetResponseModel(1, Args(Index(2) + "<model>A B</model>")));
  EXPECT_EQ(Response(1).GetModel(), OoUserModel("Intercept A B"));

  // Past the last response: 231 with the index as given.
  EXPECT_FALSE(SetResponseModel(1, Args(Index(3) + "<model>A</model>")));
  // One id in the whole list: the refused index 3 showed its message once, and the accepted calls
  // above it showed none.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotAnalyzeResponse});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. Invalid response index 3."});
}

// Index 1 means something else here than in SetResponseModel: it stands for all responses, as 0
// does, and only from 2 on does an index pick a single response.
TEST_F(AnalysisCommandsTest, SetAnalysisTypeOfIndexZeroOrOneChangesEveryResponse) {
  BuildFactorial({kFactorialY, kFactorialY}, "A B");
  for (const int index : {0, 1}) {
    // Both responses go back to factorial before each index, so the polynomial kind found
    // afterwards comes from this pass.
    for (int r = 0; r < 2; ++r) Response(r).SetAnalysisTraits(*Design().MakeAnalysisTraits(kModelKindFactorial, -1));
    ASSERT_TRUE(SetAnalysisType(1, Args(Index(index) + "<analysisType>POLYNOMIAL</analysisType>")));
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(Response(r).GetAnalysisTraits()->GetModelKind(), kModelKindPolynomial) << index << " " << r;
      // The models are dropped and the response marked changed.
      EXPECT_FALSE(Response(r).hasModel);
      EXPECT_TRUE(Response(r).changeFlag1);
      EXPECT_TRUE(Response(r).changeFlag2);
    }
  }
  EXPECT_TRUE(frame.Has(kMsgReplaceCurrentView, 0));

  // Index 2 changes the second alone.
  ASSERT_TRUE(SetAnalysisType(1, Args(Index(2) + "<analysisType>factorial</analysisType>")));
  // Still polynomial from the loop above, which shows that index 2 left the first response alone.
  EXPECT_EQ(Response(0).GetAnalysisTraits()->GetModelKind(), kModelKindPolynomial);
  EXPECT_EQ(Response(1).GetAnalysisTraits()->GetModelKind(), kModelKindFactorial);

  // Past the last response, or a type that is neither: false without a message.
  EXPECT_FALSE(SetAnalysisType(1, Args(Index(3) + "<analysisType>Factorial</analysisType>")));
  EXPECT_FALSE(SetAnalysisType(1, Args(Index(1) + "<analysisType>REML</analysisType>")));
  EXPECT_FALSE(SetAnalysisType(1, Args(Index(1))));
  EXPECT_TRUE(boxes.Ids().empty());
  // Index 1 addresses both responses, so an accepted type would have reached this one too; it
  // keeps the factorial kind set by index 2.
  EXPECT_EQ(Response(1).GetAnalysisTraits()->GetModelKind(), kModelKindFactorial);
}

// The one word "polynomial" gives two model kinds: Scheffe for a mixture without a slack component
// (-1), slack for a mixture that has one. In both cases the slack component itself must survive
// the change of kind.
TEST_F(AnalysisCommandsTest, PolynomialRulesFollowTheMixtureAndItsSlackComponent) {
  const std::vector<double> y = {10, 20, 30, 15, 20, 25, 20};
  const struct {
    int slack;
    int kind;
    int slackAfter;
  } cases[] = {{-1, kModelKindScheffe, -1}, {0, kModelKindSlack, 0}};
  for (const auto& c : cases) {
    // Each case needs a fresh document, since the slack component is chosen when the mixture is
    // built.
    GetDocument().Clear();
    BuildMixture(c.slack, y);
    // Guards the starting point: without the intended slack component the checks below would say
    // nothing about the rule.
    ASSERT_EQ(Response(0).GetAnalysisTraits()->GetSlackComponent(), c.slack);
    ASSERT_TRUE(SetAnalysisType(1, Args("<analysisType>polynomial</analysisType>")));
    EXPECT_EQ(Response(0).GetAnalysisTraits()->GetModelKind(), c.kind) << c.slack;
    EXPECT_EQ(Response(0).GetAnalysisTraits()->GetSlackComponent(), c.slackAfter) << c.slack;
  }
}

TEST_F(AnalysisCommandsTest, ShortSelectionFormSetsTheMethodAndBothAlphas) {
  BuildFactorial({kFactorialY});
  // Read from the preferences rather than written as a number, because the short form derives both
  // alphas from it: Stepwise doubles it, Forward takes it as it is. A preference of 0.05 would
  // give 0.1 and 0.05.
  const double alpha = OoMathPrefs::GetAlphaStepwise();
  ASSERT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>stepwise</stringData>")));
  EXPECT_EQ(Response(0).GetSelectionSettings().method, OoStepwiseChoices::kStepwise);
  EXPECT_DOUBLE_EQ(Response(0).GetSelectionSettings().alphaIn, 2.0 * alpha);
  EXPECT_DOUBLE_EQ(Response(0).GetSelectionSettings().alphaOut, 2.0 * alpha);

  // The modelSelection arguments are not read beside stringData.
  const OoUserModel model = Response(0).GetModel();
  // Every modelSelection attribute differs from the value expected below, so reading any one of
  // them beside stringData would fail a check.
  ASSERT_TRUE(ResponseAnalysisSelectionType(
      1, Args("<stringData>Forward</stringData><modelSelection baseModel=\"Linear\" selectionMethod=\"Backward\" "
              "selectionCriteria=\"BIC\" alphaIn=\"0.2\" alphaOut=\"0.3\"/>")));
  EXPECT_EQ(Response(0).GetSelectionSettings().method, OoStepwiseChoices::kForward);
  EXPECT_DOUBLE_EQ(Response(0).GetSelectionSettings().alphaIn, alpha);
  EXPECT_DOUBLE_EQ(Response(0).GetSelectionSettings().alphaOut, alpha);
  EXPECT_EQ(Response(0).GetSelectionSettings().criterion, OoStepwiseChoices::kAICc);
  EXPECT_EQ(Response(0).GetModel(), model);

  // A text that is no method is Manual.
  ASSERT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>sideways</stringData>")));
  // The method was Forward until this call, so an unknown text does set Manual and does not merely
  // leave the old method standing.
  EXPECT_EQ(Response(0).GetSelectionSettings().method, OoStepwiseChoices::kManual);
  EXPECT_TRUE(frame.Has(kMsgReplaceCurrentView, 0));

  EXPECT_FALSE(ResponseAnalysisSelectionType(1, Args(Index(2) + "<stringData>Forward</stringData>")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. Invalid response index 2."});
}

TEST_F(AnalysisCommandsTest, LongSelectionFormSetsWhatItIsGiven) {
  BuildFactorial({kFactorialY});
  ASSERT_TRUE(ResponseAnalysisSelectionType(
      1, Args("<modelSelection selectionMethod=\"backward\" selectionCriteria=\"p-values\" alphaOut=\"0.2\" "
              "calcType=\"Actual\"/>")));
  // A reference into the response, taken after the command has run; the checks on it come before
  // the next command changes the selection again.
  const OoStepwiseChoices& settings = Response(0).GetSelectionSettings();
  EXPECT_EQ(settings.method, OoStepwiseChoices::kBackward);
  EXPECT_EQ(settings.criterion, OoStepwiseChoices::kPValue);
  // Backward uses no alpha to enter: it stays missing; the given alpha out stays.
  EXPECT_TRUE(IsMissing(settings.alphaIn));
  EXPECT_DOUBLE_EQ(settings.alphaOut, 0.2);
  // "Actual" is code 2 in the calculation type list checked at the top.
  EXPECT_EQ(Response(0).calcType, 2);

  // The base model: a factorial order name by its alias.
  ASSERT_TRUE(ResponseAnalysisSelectionType(1, Args("<modelSelection baseModel=\"maineffects\"/>")));
  // "maineffects" resolves to "Main Effects", which for the three factors of this design means the
  // intercept with A, B and C.
  EXPECT_EQ(Response(0).GetModel(), OoUserModel("Intercept A B C"));
  EXPECT_TRUE(Response(0).hasModel);
}

// Terms may be separated by plus signs or by spaces, and the intercept is added though the script
// does not write it. A model with an unknown factor is refused as a whole: the valid A of "A+D" is
// not applied either.
TEST_F(AnalysisCommandsTest, ResponseModelIsCompletedForTheDesign) {
  BuildFactorial({kFactorialY});
  ASSERT_TRUE(SetResponseModel(1, Args("<model>A+B+AB</model>")));
  EXPECT_EQ(Response(0).GetModel(), OoUserModel("Intercept A B AB"));
  // stringData serves when model is empty.
  ASSERT_TRUE(SetResponseModel(1, Args("<stringData>C</stringData>")));
  EXPECT_EQ(Response(0).GetModel(), OoUserModel("Intercept C"));

  // A factor the design does not have: the model stays.
  EXPECT_FALSE(SetResponseModel(1, Args("<model>A+D</model>")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. Invalid response model for Response 1."});
  EXPECT_EQ(Response(0).GetModel(), OoUserModel("Intercept C"));
}

TEST_F(AnalysisCommandsTest, MixtureModelGainsEveryComponentsLinearTerm) {
  BuildMixture(-1, {10, 20, 30, 15, 20, 25, 20});
  // Completion works in place on the model passed in. Starting from "AB" alone, it must add even
  // C, which appears in no given term.
  OoUserModel model("AB");
  CompleteModelForDesign(model, Design());
  // Every component's linear term, in term order, and no intercept.
  EXPECT_EQ(model, OoUserModel("A B C AB"));
  EXPECT_FALSE(model.Contains(OoModelTerm("Intercept")));

  // The same completion through the command: only C is missing here, and it lands before AC.
  ASSERT_TRUE(SetResponseModel(1, Args("<model>A B AC</model>")));
  EXPECT_EQ(Response(0).GetModel(), OoUserModel("A B C AC"));
}

// The text is a transform name followed by up to two numbers, with semicolon, comma or tab between
// the parts. "log" is no complete name and gives no transform, yet the command still succeeds.
TEST_F(AnalysisCommandsTest, TransformTextNamesTheKindAndItsParameters) {
  BuildFactorial({kFactorialY});
  const struct {
    const char* text;
    int kind;
    double first;
    double second;
  } cases[] = {
      {"Power;0.5,1", kTransformPower, 0.5, 1.0},
      {"natural log\t2", kTransformNaturalLog, 2.0, 0.0},
      {"log", kTransformNone, 0.0, 0.0},
      {"", kTransformNone, 0.0, 0.0},
  };
  // All cases run on the same response, so the order matters: the natural log must clear the
  // second parameter 1.0 left by Power, and "log" must clear the 2.0 left by the natural log.
  for (const auto& c : cases) {
    ASSERT_TRUE(SetResponseTransform(1, Args(std::string("<stringData>") + c.text + "</stringData>"))) << c.text;
    const OoTransform& transform = Response(0).GetTransform();
    EXPECT_EQ(transform.kind, c.kind) << c.text;
    EXPECT_DOUBLE_EQ(transform.parameter1, c.first) << c.text;
    EXPECT_DOUBLE_EQ(transform.parameter2, c.second) << c.text;
  }
  EXPECT_FALSE(SetResponseTransform(1, Args(Index(2) + "<stringData>Inverse</stringData>")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. Invalid response index 2."});
}

TEST_F(AnalysisCommandsTest, RowStatusGoesToTheRunsNamed) {
  BuildFactorial({kFactorialY}, "A B C");
  // Run order reversed: run order r holds standard order 7 - r.
  for (int row = 0; row < 8; ++row) Design().SetRunOrder(row, 7 - row);

  // Run order 3 (written 1-based) is standard order 5; stdIndex 9 lies past the runs.
  ASSERT_TRUE(SetRowStatus(1, Args("<rowStatus>Ignored</rowStatus><runIndex>3</runIndex><stdIndex>9</stdIndex>")));
  // Run 3 is run order 2 counted from 0, which the reversal puts at row 7 - 2 = 5. The stdIndex
  // past the last run is passed over without failing the command, and no other row changes.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Design().GetRowStatus(row), row == 5 ? kRowIgnored : kRowNormal) << row;

  // stringData when rowStatus is empty; stdIndex 2 is row 1.
  ASSERT_TRUE(SetRowStatus(1, Args("<stringData>highlight</stringData><stdIndex>2</stdIndex>")));
  EXPECT_EQ(Design().GetRowStatus(1), kRowHighlighted);

  // "all" in place of a number names every run, so this also resets the rows marked by the two
  // calls above.
  ASSERT_TRUE(SetRowStatus(1, Args("<rowStatus>normal</rowStatus><runIndex>all</runIndex>")));
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Design().GetRowStatus(row), kRowNormal) << row;
  EXPECT_TRUE(frame.Has(kMsgReplaceCurrentView, 0));
}

// The 2^3 factorial of A + B + C + AC by hand: the mean 514 / 8 = 64.25 and
// the effects (contrast / 8) A 92 / 8 = 11.5, B -20 / 8 = -2.5, C 6 / 8 = 0.75,
// AC 40 / 8 = 5; model SS 8 (11.5^2 + 2.5^2 + 0.75^2 + 5^2) = 1312.5, total SS
// 34342 - 8 * 64.25^2 = 1317.5, residual 5 on 3 df.
TEST_F(AnalysisCommandsTest, AnalyzeResponseFitsTheModelTheScriptGave) {
  BuildFactorial({kFactorialY});
  ASSERT_TRUE(SetResponseModel(1, Args("<model>A+B+C+AC</model>")));
  // With Manual the fit keeps the given terms; the 4 model degrees of freedom checked below are A,
  // B, C and AC.
  ASSERT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
  ASSERT_TRUE(AnalyzeResponse(1, Args(Index(1) + "<estimateMethod>ML</estimateMethod>")));
  // The estimate method is stored on the response as a code, 2 for "ML".
  EXPECT_EQ(Response(0).GetEstimationMethod(), 2);
  const std::shared_ptr<AnovaResults> results = Document().GetAnalysis(0)->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  EXPECT_NEAR(results->mean, 64.25, 1e-12);
  EXPECT_NEAR(results->model.ss, 1312.5, 1e-9);
  EXPECT_EQ(results->model.df, 4);
  EXPECT_NEAR(results->residual.ss, 5.0, 1e-9);
  // 8 runs less 5 coefficients, the intercept included.
  EXPECT_EQ(results->residual.df, 3);
  EXPECT_NEAR(results->correctedTotal.ss, 1317.5, 1e-9);
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(AnalysisCommandsTest, AnalyzeResponseWithoutAnAnalysisShowsBothMessages) {
  // The second response is built without values, so index 2 exists but has nothing to analyze,
  // while index 3 does not exist at all.
  BuildFactorial({kFactorialY, {}});
  EXPECT_FALSE(AnalyzeResponse(1, Args(Index(2))));
  EXPECT_FALSE(AnalyzeResponse(1, Args(Index(3))));
  const std::vector<std::string> expected = {
      "Cannot analyze response. Response 2 is empty.",
      "Cannot analyze response. Invalid analysis.",
      "Cannot analyze response. Invalid response index 3.",
      "Cannot analyze response. Invalid analysis.",
  };
  // Each failing call shows its own cause first and then the general message, so the two calls
  // give four texts in this order.
  EXPECT_EQ(boxes.Texts(), expected);
}

}  // namespace
}  // namespace script_test
