// The analysis object of one response: construction, the invalidation that
// drops its results, the transformation check, graph data and the reference point.
#include <gtest/gtest.h>

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

namespace {

// Short form for the value tables below. A run given M has no response value, so it doesn't count
// as a used run: {3, 5, M, M, 6} leaves runs 0, 1 and 4.
const double M = kMissingValue;

// A 2^2 factorial with one centre run (run 4), study type factorial, one
// response named "Yield" with the given values; factorial traits on the response.
void FactorialDesign(OoDesign& d, const std::vector<double>& values = {3, 5, 7, 9, 6}) {
  // Values pair with the rows by position, so callers pass five. Index 4 is the centre run, and
  // its default value 6 is the mean of the corners 3, 5, 7 and 9.
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, values)
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.name = "Yield";
  // Starts off so that a test can see InvalidateResults turn curvature on because of the centre
  // run.
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  // Comes after the values and traits are set. A test that changes the blocks later has to call it
  // again before it builds an analysis.
  d.PrepareAllAnalyses();
}

// The message queue is shared by the whole process, so it is emptied before and after each test;
// otherwise a message left by one test would be taken as the result of another.
class AnalysisDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageQueue(); }
  void TearDown() override { ClearMessageQueue(); }

  // As members, the recorders exist before SetUp runs and until after TearDown, so they also
  // record what the design setup and the analysis constructor show or post.
  MessageBoxRecorder m_shown;
  MainFrameRecorder m_frame;
};

TEST_F(AnalysisDataTest, NewAnalysisHoldsNoResultAndGivesTheModelToTheComputationalModel) {
  OoDesign d;
  FactorialDesign(d);
  OoResponse& r = *d.GetResponse(0);
  OoUserModel model("A B AB");
  ASSERT_EQ(model.GetTermCount(), 3);
  // Differs from 1.0 on purpose: the check on the computational terms below can then tell a reset
  // coefficient from a copied one.
  model.GetTerm(0).SetCoefficient(2.5);
  r.SetModel(model);
  OoTransform ln;
  MakeTransform(ln, kTransformNaturalLog, false, 1.0, 0.0);
  r.SetTransform(ln);

  // Construction has effects outside the object: it hands the response's model and transformation
  // to the response's computational model, which the last checks read back through r.
  const OoAnalysisData a(&d, 0);
  EXPECT_EQ(a.GetAnovaResults(), nullptr);
  EXPECT_EQ(a.GetEffects(), nullptr);
  EXPECT_EQ(a.GetLeastSquaresRegressionData(false), nullptr);
  EXPECT_EQ(a.GetLeastSquaresRegressionData(true), nullptr);
  EXPECT_EQ(a.GetRegressionData(), nullptr);
  EXPECT_EQ(a.GetCaseDiagnostics(false), nullptr);
  EXPECT_EQ(a.GetSelectionSettings(), OoStepwiseChoices());
  EXPECT_TRUE(a.GetSelectionLog().steps.empty());
  EXPECT_FALSE(a.IsTransformApplied());
  EXPECT_FALSE(a.IsMixedModel());
  // Factorial traits, 5 runs, numeric selection off: the effects road.
  ASSERT_FALSE(OoMathPrefs::GetUseNumericSelection());
  EXPECT_EQ(a.GetViewState(), kViewStateEffects);
  EXPECT_EQ(a.GetPreanalysis().GetUsedRunCount(), 5);

  const OoUserModel& terms = a.GetCompModelTerms();
  ASSERT_EQ(terms.GetTermCount(), 3);
  // Holds although the first coefficients are 2.5 and 1.0, so equality of models here doesn't
  // cover coefficients. That is why the loop checks them separately.
  EXPECT_EQ(terms, model);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(terms.GetTerm(i).GetCoefficient(), 1.0) << i;
  EXPECT_EQ(r.GetCompModel()->outputTransform, ln);
}

TEST_F(AnalysisDataTest, ConstructionRefusesAMissingDesignOrResponse) {
  OoDesign d;
  FactorialDesign(d);
  // A null design and a bad response index are told apart by exception type. With one response
  // only index 0 is valid, so 1 and -1 test both sides of the range.
  EXPECT_THROW(OoAnalysisData(nullptr, 0), std::runtime_error);
  EXPECT_THROW(OoAnalysisData(&d, 1), std::out_of_range);
  EXPECT_THROW(OoAnalysisData(&d, -1), std::out_of_range);
}

TEST_F(AnalysisDataTest, ResponseWithoutModelKeepsTheComputationalTermsAndTakesTheTransformation) {
  OoDesign d;
  FactorialDesign(d);
  OoResponse& r = *d.GetResponse(0);
  // Placed directly in the computational model, not in the response. With hasModel false the
  // constructor has no model to hand over and must leave these terms alone, while the
  // transformation is still passed on.
  r.GetCompModel()->SetModel(OoUserModel("A"));
  ASSERT_FALSE(r.hasModel);
  OoTransform root;
  MakeTransform(root, kTransformSquareRoot, false, 0.5, 0.0);
  r.SetTransform(root);

  const OoAnalysisData a(&d, 0);
  EXPECT_EQ(a.GetCompModelTerms(), OoUserModel("A"));
  EXPECT_EQ(r.GetCompModel()->outputTransform, root);
}

// Each piece of state is first moved away from its reset value, so that every check after the call
// shows a real change.
TEST_F(AnalysisDataTest, InvalidateResultsDropsStateAndResetsTheTransformation) {
  OoDesign d;
  FactorialDesign(d);
  OoResponse& r = *d.GetResponse(0);
  OoAnalysisData a(&d, 0);
  OoTransform ln;
  MakeTransform(ln, kTransformNaturalLog, false, 0.0, 0.0);
  r.SetTransform(ln);
  // changeFlag4 isn't set here, so the value counts as computed and becomes missing. The next test
  // sets the flag and keeps the same 2.5.
  r.SetStdDev(2.5);
  a.GetSelectionSettings().method = OoStepwiseChoices::kBackward;
  a.GetSelectionLog().steps.emplace_back();
  a.GetSelectionLog().searchCutShort = true;
  a.SetCaseDiagnostics(false, std::make_unique<OoCaseDiagnostics>());
  a.SetCaseDiagnostics(true, std::make_unique<OoCaseDiagnostics>());
  a.SetViewState(kViewStateEffects);
  ASSERT_FALSE(a.IsCurvatureInModel());
  // Drops whatever was posted during setup, so the two posting checks at the end can be met only
  // by InvalidateResults.
  m_frame.Clear();

  // The third argument resets the response's models and the fourth resets the view state. Here the
  // models stay and the view state goes.
  a.InvalidateResults(false, true, false, true);
  EXPECT_EQ(r.GetTransform().kind, kTransformNone);
  EXPECT_TRUE(IsMissing(r.stdDev));
  EXPECT_EQ(a.GetSelectionSettings().method, OoStepwiseChoices::kManual);
  EXPECT_TRUE(a.GetSelectionLog().steps.empty());
  EXPECT_FALSE(a.GetSelectionLog().searchCutShort);
  EXPECT_EQ(a.GetCaseDiagnostics(false), nullptr);
  EXPECT_EQ(a.GetCaseDiagnostics(true), nullptr);
  // The member holds 0 (undecided), read as the model road.
  EXPECT_EQ(a.GetViewState(), kViewStateModel);
  // The centre run of the factorial sets the curvature flag.
  EXPECT_TRUE(a.IsCurvatureInModel());
  EXPECT_TRUE(m_frame.Has(kMsgDiscardOptimizationViews, 0));
  EXPECT_TRUE(m_frame.Has(kMsgDiscardCachedView, 23));
}

TEST_F(AnalysisDataTest, InvalidateResultsKeepsAnEnteredStandardDeviationAndTheViewStateWhenAsked) {
  OoDesign d;
  FactorialDesign(d);
  OoResponse& r = *d.GetResponse(0);
  OoAnalysisData a(&d, 0);
  r.SetStdDev(2.5);
  r.changeFlag4 = true;  // entered by the user
  a.SetViewState(kViewStateModel);

  // Two things differ from the call in the test before: the flag on the standard deviation and the
  // last argument, now false.
  a.InvalidateResults(false, true, false, false);
  EXPECT_EQ(r.stdDev, 2.5);
  EXPECT_EQ(a.GetViewState(), kViewStateModel);
}

TEST_F(AnalysisDataTest, InvalidateResultsWithResetModelsResetsTheResponseModelsAndTheOptimizationRange) {
  OoDesign d;
  FactorialDesign(d);
  OoResponse& r = *d.GetResponse(0);
  r.SetModel(OoUserModel("A B"));
  ASSERT_TRUE(r.hasModel);
  OoOptimization& o = *d.GetOptimization();
  // The criteria have to be built before the lookup, which otherwise may find none for this
  // response.
  o.RebuildCriteria(true);
  OoOptiCriterion* c = o.FindResponseCriterion(r.index);
  ASSERT_NE(c, nullptr);
  c->GetGoal().SetKind(kGoalMaximize);
  ASSERT_TRUE(o.HasResponseGoal(r.index));
  // Lies outside the data on purpose: 0 to 1 shares no value with the responses 3 to 9, so a range
  // left as it was can't pass the final checks.
  c->GetGoal().SetDataRangeValues(0.0, 1.0);
  OoAnalysisData a(&d, 0);

  // With the third argument true, the response loses its model as well. The goal is read
  // afterwards through the pointer c taken earlier, so the criterion must be updated in place and
  // not replaced.
  a.InvalidateResults(false, true, true, true);
  EXPECT_FALSE(r.hasModel);
  // Responses 3, 5, 7, 9, 6: the goal's data range follows them again.
  EXPECT_EQ(c->GetGoal().DataRange().low, 3.0);
  EXPECT_EQ(c->GetGoal().DataRange().high, 9.0);
}

TEST_F(AnalysisDataTest, ComputeBlocksDropsBlocksTheUsedRunsDoNotHave) {
  OoDesign d;
  FactorialDesign(d, {3, 5, M, M, 6});
  d.SetBlockCount(2);
  // Runs 0, 1 and 4 go to block 0, runs 2 and 3 to block 1. Both runs of block 1 have missing
  // values, so no used run is left in it.
  for (int run = 0; run < 5; ++run) d.SetRunBlock(run, run < 2 || run == 4 ? 0 : 1);
  d.PrepareAllAnalyses();
  ASSERT_EQ(d.GetBlockCount(), 2);

  const OoAnalysisData a(&d, 0);
  // The analysis keeps its own block factor, cut down to the blocks of its used runs: one level
  // here, against two in the design.
  EXPECT_EQ(a.GetBlockFactor().GetLevelCount(), 1);
  // Compares the whole list, so exactly one box may appear in the entire test, setup included.
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{kMsgContrastsAdjusted});
  ASSERT_EQ(m_shown.Texts().size(), 1u);
  EXPECT_NE(m_shown.Texts()[0].find("Adjusting contrasts for:\nBlocks"), std::string::npos);
}

// One row of the validation table. The meaning of first and second depends on the kind: lower and
// upper limit for the logit, lambda and K for the power. In "power with K -5" the low end is 1 +
// (-5) = -4, which a power of 0.5 can't take. Code 0 means accepted, and texts lists fragments
// that the message must contain.
struct TransformCase {
  const char* label;
  std::vector<double> values;
  int kind;
  double first;
  double second;
  int code;
  int message;  // -1: nothing queued
  std::vector<std::string> texts;
};

// Domain codes and messages worked from the domain rules of each kind.
const std::vector<TransformCase> kTransformCases = {
    // ln(y + 0) over -3 .. 9: the shifted low end is below 0 (code 1).
    {"natural log",
     {-3, 5, 7, 9, 6},
     kTransformNaturalLog,
     0.0,
     0.0,
     1,
     kMsgTransformConstantBelowZero,
     {"Natural Log", "smallest response value -3.00 plus the constant, K of 0.00"}},
    // 1 / (y + 0) over -2 .. 9: a pole inside the range (code 3).
    {"inverse", {-2, 5, 7, 9, 6}, kTransformInverse, 0.0, 0.0, 3, kMsgInverseMixedSigns, {}},
    // 1 / sqrt(y) over -1 .. 9: a pole inside the range (code 3).
    {"inverse square root", {-1, 5, 7, 9, 6}, kTransformInverseSqrt, 0.0, 0.0, 3, kMsgTransformNonPositive, {}},
    {"logit without limits", {5, 25, 50, 95, 60}, kTransformLogit, M, M, 4, kMsgLogitLimitsMissing, {}},
    {"logit 0 to 100", {5, 25, 50, 95, 60}, kTransformLogit, 0.0, 100.0, 0, -1, {}},
    // Lower limit 10 above the smallest value 5 (code 1).
    {"logit 10 to 100", {5, 25, 50, 95, 60}, kTransformLogit, 10.0, 100.0, 1, kMsgLogitLowerLimit, {"less than 5.00"}},
    // |lambda| below 0.01 (code 5).
    {"power 0.005", {1, 2, 3, 4, 5}, kTransformPower, 0.005, 0.0, 5, kMsgPowerLambdaNearZero, {}},
    // |lambda| above 3 (code 5).
    {"power 5", {1, 2, 3, 4, 5}, kTransformPower, 5.0, 0.0, 5, kMsgPowerLambdaOutOfRange, {"Lambda = 5.00"}},
    // (y - 5)^0.5 over 1 .. 5: the shifted low end is negative (code 3).
    {"power with K -5",
     {1, 2, 3, 4, 5},
     kTransformPower,
     0.5,
     -5.0,
     3,
     kMsgPowerConstantNotPositive,
     {"smallest response value 1.00 plus the constant, K of -5.00"}},
    // Values above 1 (code 2).
    {"arcsine square root",
     {0.2, 0.5, 1.4, 0.7, 0.3},
     kTransformArcSinSqrt,
     0.0,
     0.0,
     2,
     kMsgArcSinSqrtRange,
     {"For Yield the range is 0.20 to 1.40."}},
    // No used run: the range is missing (code 4).
    {"none without data",
     {M, M, M, M, M},
     kTransformNone,
     0.0,
     0.0,
     4,
     kMsgMissingResponseValues,
     {"Missing response values."}},
};

TEST_F(AnalysisDataTest, ValidateTransformCodesAndMessages) {
  for (const TransformCase& c : kTransformCases) {
    SCOPED_TRACE(c.label);
    OoDesign d;
    FactorialDesign(d, c.values);
    const OoAnalysisData a(&d, 0);
    OoTransform t;
    MakeTransform(t, c.kind, false, c.first, c.second);
    // Must follow the construction of the design and the analysis, so that anything found in the
    // queue afterwards comes from ValidateTransform.
    ClearMessageQueue();

    EXPECT_EQ(a.ValidateTransform(t), c.code);
    const std::optional<OoMessage> queued = TakeNextQueuedMessage();
    if (c.message < 0) {
      EXPECT_FALSE(queued.has_value());
      // An accepted transformation ends here; the remaining checks describe a rejection.
      continue;
    }
    ASSERT_TRUE(queued.has_value());
    EXPECT_EQ(queued->id, c.message);
    for (const std::string& text : c.texts) EXPECT_NE(queued->text.find(text), std::string::npos) << queued->text;
    // The one message was already taken, so zero left means that a rejection queues exactly one.
    EXPECT_EQ(QueuedMessageCount(), 0u);
    // A rejection is queued, not shown at once, and the checked transformation is never stored in
    // the response.
    EXPECT_TRUE(m_shown.Ids().empty());
    EXPECT_EQ(d.GetResponse(0)->GetTransform().kind, kTransformNone);
  }
}

TEST_F(AnalysisDataTest, ReleaseGraphDataKeepsEffectsEntriesAndRemakesDiagnostics) {
  OoDesign d;
  FactorialDesign(d);
  OoAnalysisData a(&d, 0);
  const std::shared_ptr<OoEffectsGraphData> effects = a.GetEffectsGraphData(5, nullptr);
  const std::shared_ptr<OoDiagGraphData> diagnostics = a.GetDiagGraphData();
  EXPECT_EQ(effects->GetViewKind(), kGraphViewEffectsNoRestriction);
  EXPECT_EQ(diagnostics->GetViewKind(), kGraphViewDiagnostics);
  EXPECT_EQ(diagnostics->GetResponse(), 0);
  // A second request returns the same object, so views that ask for the data share it until it is
  // released.
  EXPECT_EQ(a.GetDiagGraphData(), diagnostics);

  const std::shared_ptr<OoModelGraphData> model = a.GetModelGraphData();
  EXPECT_EQ(model->GetDesign(), &d);
  EXPECT_EQ(model->GetAnalysis(), &a);
  EXPECT_EQ(model->GetAnalysisResponseId(), d.GetResponseId(0));
  EXPECT_EQ(model->GetResponse(), 0);
  // The graph data refers to the response's own computational model and evaluator, not to copies,
  // so graphs predict with the same function as the analysis.
  EXPECT_EQ(model->GetResponseFunction(), d.GetResponse(0)->GetCompModel());
  EXPECT_EQ(model->GetGraphStdErrorModel()->GetPredictionEvaluator(), d.GetResponse(0)->GetEvaluator().get());
  EXPECT_EQ(a.GetModelGraphData(), model);

  a.ReleaseGraphData();
  // The local shared pointers keep the old objects alive, so a new object can't land at the same
  // address and the inequality proves that it was remade.
  EXPECT_NE(a.GetModelGraphData(), model);
  EXPECT_EQ(a.GetEffectsGraphData(5, nullptr), effects);
  EXPECT_EQ(a.FindEffectsGraphData(5), effects);
  // Find only looks up: kind 1 was never requested, so the result is null and no entry is made,
  // unlike with GetEffectsGraphData.
  EXPECT_EQ(a.FindEffectsGraphData(1), nullptr);
  EXPECT_NE(a.GetDiagGraphData(), diagnostics);
}

TEST_F(AnalysisDataTest, ReferencePointAndItsDeviation) {
  OoDesign d;
  FactorialDesign(d);
  OoResponse& r = *d.GetResponse(0);
  d.SetReferencePoint(OoFloatArray{0.5, -0.5});
  // One coordinate for a design of two factors. It is set before the analysis is built, and the
  // response is then expected to hold the design's point (0.5, -0.5) instead.
  const OoFloatArray shortPoint{0.25};
  r.SetCoxReferencePoint(&shortPoint);
  OoAnalysisData a(&d, 0);

  EXPECT_EQ(a.GetReferencePoint(), (OoFloatArray{0.5, -0.5}));
  EXPECT_EQ(r.GetCoxReferencePoint(), (OoFloatArray{0.5, -0.5}));

  const OoFloatArray point{3, 4};
  // Replaces the response's point after construction. The deviation is measured from this point,
  // not from the design's (0.5, -0.5), which would give about 0.71 from the origin.
  r.SetCoxReferencePoint(&point);
  // sqrt(3^2 + 4^2)
  EXPECT_DOUBLE_EQ(a.ReferencePointDeviation(OoFloatArray{0, 0}), 5.0);
  // The argument needs as many coordinates as the stored point; one against two throws instead of
  // measuring over the shorter length.
  EXPECT_THROW(a.ReferencePointDeviation(OoFloatArray{0}), std::out_of_range);
  // Null clears the stored point. An empty argument then matches it, and the sum over no
  // coordinates gives exactly 0.
  r.SetCoxReferencePoint(nullptr);
  EXPECT_EQ(a.ReferencePointDeviation(OoFloatArray{}), 0.0);
}

}  // namespace
