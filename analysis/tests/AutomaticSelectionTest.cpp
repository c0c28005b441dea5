// The automatic selection of a response, the selection loop over degrees
// and the alphas of a run.
#include "analysis/selection/AutomaticSelection.h"
#include "analysis/tests/SelectionTestData.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using selectiontest::Factorial22;
using selectiontest::IncludedNames;
using selectiontest::kReplicatedY;
using selectiontest::LogRecorder;

TEST(ResolveSelectionAlphas, MissingAlphasTakeThePreferenceWhereTheMethodUsesThem) {
  testsupport::TempConfigFolder config;
  const OoValue saved = GetMathPrefs().GetValue(OoMathPrefs::kAlphaStepwise);
  GetMathPrefs().SetValue(OoMathPrefs::kAlphaStepwise, OoValue(0.1));
  const double m = kMissingValue;
  const struct {
    int method;
    double in, out;
    double expectedIn, expectedOut;
  } cases[] = {
      {OoStepwiseChoices::kManual, m, m, m, m},
      {OoStepwiseChoices::kForward, m, m, 0.1, m},
      {OoStepwiseChoices::kBackward, m, m, m, 0.1},
      {OoStepwiseChoices::kStepwise, m, m, 0.1, 0.1},
      {OoStepwiseChoices::kAllHierarchical, m, m, m, 0.1},
      {OoStepwiseChoices::kStepwise, 0.05, 0.2, 0.05, 0.2},
      {OoStepwiseChoices::kForward, 0.3, 0.4, 0.3, 0.4},
  };
  for (const auto& c : cases) {
    const auto [in, out] = ResolveSelectionAlphas(c.method, c.in, c.out);
    EXPECT_EQ(in, c.expectedIn) << c.method;
    EXPECT_EQ(out, c.expectedOut) << c.method;
  }
  GetMathPrefs().SetValue(OoMathPrefs::kAlphaStepwise, saved);
}

// Forward by degree on the replicated 2^2 with alpha in 0.05: A enters at
// degree 1 (p = 0.0106), B stays out (p = 0.1219), the loop moves to degree
// 2 where neither B nor AB (p = 0.1219) enters, and stops above the highest
// degree with candidates.
TEST(SelectTermsByDegree, ForwardWalksUpTheDegrees) {
  auto data = Factorial22(kReplicatedY, 2);
  auto selector = MakeOLSPValueSelector(data, 0.05, kMissingValue, OoSumSquares(120.0, 8), false, false, false);
  selector->SetByDegree(true);
  auto progress = std::make_shared<testsupport::RecordingProgress>();
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = SelectTermsByDegree(*selector, progress, log.Callback());
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "A");
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A"}));
  EXPECT_TRUE(log.Has("Moving to next degree.", true, false));
  EXPECT_TRUE(log.Has("Searching for a term with p-value < 0.05 at degree 2 and lower", true, false));
  ASSERT_FALSE(progress->texts.empty());
  EXPECT_EQ(progress->texts[0], "Selecting Terms");
  EXPECT_EQ(progress->GetValue(), progress->GetMaximum());
  EXPECT_EQ(progress->GetMaximum(), 4.0);  // the selector's term count
}

// A selector whose second Select throws: the first step is kept and the
// error's text is logged as a shown line.
class FailingSelector : public StepwiseTermSelector {
 public:
  FailingSelector() : StepwiseTermSelector(nullptr) {}
  std::vector<OoSelectionStep> Select(const SelectionLogCallback&, int, bool,
                                      const std::shared_ptr<OoTaskProgress>&) override {
    if (++calls > 1) throw std::runtime_error("matrix appears to be singular");
    OoSelectionStep step;
    step.name = "A";
    return {step};
  }
  void Initialize() override {}
  int GetTermCount() const override { return 3; }
  int CountEligibleTerms(int, bool) const override { return 1; }
  void ResetCache() override {}
  bool IsBackward() const override { return false; }
  bool ContinueStepwise() const override { return true; }
  int calls = 0;
};

TEST(SelectTermsByDegree, AnErrorFromSelectEndsTheLoopWithTheStepsSoFar) {
  FailingSelector selector;
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = SelectTermsByDegree(selector, nullptr, log.Callback());
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "A");
  EXPECT_EQ(selector.calls, 2);
  EXPECT_TRUE(log.Has("Selection stopped: matrix appears to be singular", false, false));
}

TEST(SelectTermsByDegree, CancelEndsTheLoop) {
  FailingSelector selector;
  auto progress = std::make_shared<testsupport::RecordingProgress>(0);
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = SelectTermsByDegree(selector, progress, log.Callback());
  EXPECT_EQ(steps.size(), 1u);  // the step of the call before the progress step reported the cancel
  EXPECT_EQ(selector.calls, 1);
}

}  // namespace

namespace {

// The replicated 2^2 with y = 1, 3, 2, 6, 2, 4, 1, 7 (standard order twice)
// as a design with factorial analysis rules, and its analysis.
std::shared_ptr<OoAnalysisData> ReplicatedFactorial(OoDesign& d) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({r % 2 == 0 ? -1.0 : 1.0, (r / 2) % 2 == 0 ? -1.0 : 1.0});
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {1, 3, 2, 6, 2, 4, 1, 7})
      .Build();
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.PrepareAllAnalyses();
  return std::make_shared<OoAnalysisData>(&d, 0);
}

const std::pair<OoUserModel, OoUserModel> kStart{OoUserModel("Intercept+A+B+AB"), OoUserModel()};

// Forward on p-values by degree, alpha in 0.05: A enters (p = 0.0106), B and
// AB stay out (p = 0.1219); the selection settings of the caller and the
// analysis stay as they were.
TEST(RunAutomaticSelection, ForwardOnPValuesChoosesInterceptAndA) {
  OoDesign d;
  const std::shared_ptr<OoAnalysisData> analysis = ReplicatedFactorial(d);
  OoStepwiseChoices settings;
  settings.method = OoStepwiseChoices::kForward;
  settings.criterion = OoStepwiseChoices::kPValue;
  settings.alphaIn = 0.05;
  settings.alphaOut = 0.1;  // not used forward
  const OoStepwiseChoices before = settings;
  LogRecorder log;
  const auto [model, results] = RunAutomaticSelection(kStart, settings, analysis, log.Callback(), nullptr);
  EXPECT_EQ(model, OoUserModel("Intercept+A"));
  ASSERT_EQ(results.steps.size(), 1u);
  EXPECT_EQ(results.steps[0].name, "A");
  EXPECT_TRUE(results.forcedTerms.empty());
  EXPECT_TRUE(log.Has("*** Adding intercept to the final model. ***", false, false));
  EXPECT_TRUE(log.Has("Selecting...", false, false));
  EXPECT_TRUE(log.Has("NOTE: Verbose lines marked with '>' will be removed in the release version.", false, true));
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back().text.rfind("Finished! Elapsed Time: ", 0), 0u);
  EXPECT_EQ(settings, before);
  EXPECT_EQ(analysis->GetSelectionSettings(), OoStepwiseChoices());
}

// AICc with Stepwise runs the least-squares criterion selector forward.
TEST(RunAutomaticSelection, AICcStepwiseRunsTheCriterionSelectorForward) {
  OoDesign d;
  const std::shared_ptr<OoAnalysisData> analysis = ReplicatedFactorial(d);
  OoStepwiseChoices settings;
  settings.method = OoStepwiseChoices::kStepwise;
  settings.criterion = OoStepwiseChoices::kAICc;
  settings.alphaIn = 0.05;
  settings.alphaOut = 0.1;
  LogRecorder log;
  const auto [model, results] = RunAutomaticSelection(kStart, settings, analysis, log.Callback(), nullptr);
  ASSERT_FALSE(results.steps.empty());
  EXPECT_EQ(results.steps[0].criterionCode, OoStepwiseChoices::kAICc);
  EXPECT_TRUE(results.steps[0].added);
  EXPECT_EQ(model, OoUserModel("Intercept+A"));
}

// All hierarchical with alpha out missing: no backward pass, no correction
// lines; the models found by size are in the log.
TEST(RunAutomaticSelection, AllHierarchicalWithoutBackwardPass) {
  OoDesign d;
  const std::shared_ptr<OoAnalysisData> analysis = ReplicatedFactorial(d);
  OoStepwiseChoices settings;
  settings.method = OoStepwiseChoices::kAllHierarchical;
  settings.criterion = OoStepwiseChoices::kPValue;
  LogRecorder log;
  const auto [model, results] = RunAutomaticSelection(kStart, settings, analysis, log.Callback(), nullptr);
  EXPECT_TRUE(results.steps.empty());
  EXPECT_FALSE(results.models.empty());
  EXPECT_FALSE(results.searchCutShort);
  for (const auto& line : log.lines) EXPECT_EQ(line.text.find("back into the model"), std::string::npos);
  // Adjusted R-squared 1 - (7 / (7 - J))(RSS / 35.5), J the terms besides the
  // intercept: A alone (RSS 11) 0.6385, A + B (RSS 6.5) 0.7437, the full model
  // (RSS 2) 0.9014. The full model leaves nothing out and so has no entry,
  // yet it is the best and keeps every term.
  ASSERT_EQ(results.models.size(), 2u);
  EXPECT_NEAR(results.models.rbegin()->first.first, 1.0 - 7.0 / 5.0 * 6.5 / 35.5, 1e-12);
  EXPECT_EQ(model, OoUserModel("Intercept+A+B+AB"));
}

// A response whose runs lie in two groups takes the mixed-model road, which
// runs only Forward and Backward.
TEST(RunAutomaticSelection, MixedModelAllHierarchicalReturnsNothing) {
  OoDesign d;
  ReplicatedFactorial(d);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) d.SetRunGroup(r, r < 4 ? 1 : 2);
  d.PrepareAllAnalyses();
  const auto analysis = std::make_shared<OoAnalysisData>(&d, 0);
  ASSERT_TRUE(analysis->IsMixedModel());
  OoStepwiseChoices settings;
  settings.method = OoStepwiseChoices::kAllHierarchical;
  LogRecorder log;
  const auto [model, results] = RunAutomaticSelection(kStart, settings, analysis, log.Callback(), nullptr);
  EXPECT_EQ(model.GetTermCount(), 0);
  EXPECT_TRUE(results.steps.empty());
  EXPECT_TRUE(results.models.empty());
  EXPECT_TRUE(results.forcedTerms.empty());
  EXPECT_TRUE(log.Has("Variance components are estimated using Maximum Likelihood.", false, false));
}

// A cancel ends the run normally with what was chosen so far and the closing line.
TEST(RunAutomaticSelection, CancelReturnsTheModelSoFar) {
  OoDesign d;
  const std::shared_ptr<OoAnalysisData> analysis = ReplicatedFactorial(d);
  OoStepwiseChoices settings;
  settings.method = OoStepwiseChoices::kForward;
  settings.criterion = OoStepwiseChoices::kPValue;
  settings.alphaIn = 0.05;
  auto progress = std::make_shared<testsupport::RecordingProgress>(0);
  LogRecorder log;
  const auto [model, results] = RunAutomaticSelection(kStart, settings, analysis, log.Callback(), progress);
  EXPECT_EQ(model, OoUserModel("Intercept"));
  EXPECT_TRUE(results.steps.empty());
  EXPECT_EQ(log.lines.back().text.rfind("Finished! Elapsed Time: ", 0), 0u);
}

// Three distinct points (-1, -1), (1, -1), (-1, 1), twice: AB = -1 - A - B
// is aliased. Backward records it among the aliased terms and never selects it.
TEST(RunAutomaticSelection, BackwardRecordsAnAliasedTerm) {
  OoDesign d;
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {-1, -1}, {1, -1}, {-1, 1}})
      .Responses(1)
      .ResponseValues(0, {1, 5, 2, 2, 6, 2})
      .Build();
  d.GetResponse(0)->curvature = false;
  d.GetResponse(0)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.PrepareAllAnalyses();
  const auto analysis = std::make_shared<OoAnalysisData>(&d, 0);
  OoStepwiseChoices settings;
  settings.method = OoStepwiseChoices::kBackward;
  settings.criterion = OoStepwiseChoices::kPValue;
  settings.alphaOut = 0.1;
  LogRecorder log;
  const auto [model, results] = RunAutomaticSelection(kStart, settings, analysis, log.Callback(), nullptr);
  EXPECT_EQ(results.aliasedTerms, OoStepwiseResults::TermSet{OoModelTerm("AB")});
  for (const OoSelectionStep& step : results.steps) EXPECT_NE(step.name, "AB");
  // The full fit leaves the pure error, RSS 1 on 3 df. Without B the RSS is
  // 1.25 (F = 0.25 / (1 / 3) = 0.75, p about 0.45): B leaves; without A it
  // would be 17, and against intercept + A (RSS 1.25 on 4 df) A has F = 60.
  EXPECT_EQ(model, OoUserModel("Intercept+A"));
}

}  // namespace
