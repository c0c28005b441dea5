// The selection loop over degrees and the alphas of a run.
#include "analysis/AutomaticSelection.h"
#include "analysis/tests/SelectionTestData.h"

#include "factors/OoStepwiseChoices.h"
#include "foundation/MissingValues.h"
#include "preferences/OoMathPrefs.h"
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
