// Term selection on p-values: forward selection by degree, backward
// elimination of a saturated model, ties between candidates, stepwise
// alternation and the hierarchy partners of Type II tests.
#include "analysis/selection/StepwiseTermSelector.h"
#include "analysis/tests/SelectionTestData.h"

#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using selectiontest::Factorial22;
using selectiontest::IncludedNames;
using selectiontest::kReplicatedY;
using Recorder = selectiontest::LogRecorder;

const OoSumSquares kReplicatedTotal(120.0, 8);

// Forward by degree from the intercept with alpha in 0.05. A against the
// intercept: F = 24.5 / (11 / 6) = 13.364 on (1, 6), p = 0.01063
// (R: pf(13.364, 1, 6, lower.tail = FALSE)); then B and AB each against
// A: F = 4.5 / (6.5 / 5) = 3.4615 on (1, 5), p = 0.1219, above alpha.
TEST(OLSPValueSelector, ForwardByDegreeEntersOnlyA) {
  auto data = Factorial22(kReplicatedY, 2);
  auto selector = MakeOLSPValueSelector(data, 0.05, kMissingValue, kReplicatedTotal, false, false, false);
  selector->SetByDegree(true);
  selector->Initialize();
  ASSERT_TRUE(selector->IsByDegree());
  EXPECT_EQ(selector->CountEligibleTerms(1, true), 2);
  EXPECT_EQ(selector->CountEligibleTerms(2, true), 1);
  Recorder log;

  const std::vector<OoSelectionStep> first = selector->Select(log.Callback(), 1, false, nullptr);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].name, "A");
  EXPECT_TRUE(first[0].added);
  EXPECT_NEAR(first[0].test.p, 0.01063, 5e-6);
  EXPECT_NEAR(first[0].termMeanSquare, 24.5, 1e-10);
  EXPECT_NEAR(first[0].residual.ss, 11.0, 1e-10);
  EXPECT_EQ(first[0].residual.df, 6);
  EXPECT_EQ(first[0].GetValue(), first[0].test.p);
  EXPECT_TRUE(log.Has("Searching for a term with p-value < 0.05 at degree 1", true, false));
  EXPECT_TRUE(log.Has("*** Selecting A to be included in the final model (p = 0.0106).", false, false));

  for (const int degree : {1, 2}) {
    const std::vector<OoSelectionStep> none = selector->Select(log.Callback(), degree, false, nullptr);
    EXPECT_TRUE(none.empty()) << degree;
  }
  EXPECT_TRUE(log.Has("   B: p-value = 0.1219", true, false));
  EXPECT_TRUE(log.Has("   AB: p-value = 0.1219", true, false));
  EXPECT_TRUE(log.Has("Searching for a term with p-value < 0.05 at degree 2 and lower", true, false));
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A"}));

  // A degree with nothing left to enter says so on a suppressed line.
  for (const auto& term : data->terms) term->included = true;
  EXPECT_TRUE(selector->Select(log.Callback(), 1, false, nullptr).empty());
  EXPECT_TRUE(log.Has("No terms remaining at degree 1.", false, true));
}

// Of candidates with equal p-values the first in term order is taken: after
// A, B and AB both have p = 0.1219 and alpha in 0.5 takes B.
TEST(OLSPValueSelector, FirstOfEqualPValuesWins) {
  auto data = Factorial22(kReplicatedY, 2);
  data->terms[1]->included = true;
  auto selector = MakeOLSPValueSelector(data, 0.5, kMissingValue, kReplicatedTotal, false, false, false);
  selector->Initialize();
  Recorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 6, false, nullptr);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "B");
}

// A saturated 2^2 (y = 1, 3, 2, 6): SS A 9, B 4, AB 1 and no residual df.
// Backward removes the smallest mean square, AB, whatever alpha out is.
// With AB gone the residual is 1 on 1 df: B (F = 4, p = 0.2952) leaves
// before A (F = 9, p = 0.2048) at alpha out 0.001 or 0.25, nothing at 0.99
// (R: pf(4, 1, 1, lower.tail = FALSE)).
TEST(OLSPValueSelector, BackwardOnASaturatedModelRemovesTheSmallestMeanSquare) {
  for (const double alphaOut : {0.001, 0.25, 0.99}) {
    auto data = Factorial22(OoFloatArray{1, 3, 2, 6}, 1);
    auto selector = MakeOLSPValueSelector(data, kMissingValue, alphaOut, OoSumSquares(50.0, 4), false, false, false);
    selector->Initialize();
    ASSERT_TRUE(selector->IsBackward());
    EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A", "B", "AB"}));
    Recorder log;
    const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 0, false, nullptr);
    ASSERT_EQ(steps.size(), 1u) << alphaOut;
    EXPECT_EQ(steps[0].name, "AB");
    EXPECT_FALSE(steps[0].added);
    EXPECT_NEAR(steps[0].termMeanSquare, 1.0, 1e-10);
    EXPECT_TRUE(log.Has("*** Selecting AB to be excluded from the final model (p = ).", false, false));

    const std::vector<OoSelectionStep> next = selector->Select(log.Callback(), 0, false, nullptr);
    if (alphaOut < 0.29) {
      ASSERT_EQ(next.size(), 1u);
      EXPECT_EQ(next[0].name, "B");
      EXPECT_NEAR(next[0].test.p, 0.2952, 5e-5);
      EXPECT_NEAR(next[0].test.F, 4.0, 1e-9);
    } else {
      EXPECT_TRUE(next.empty()) << alphaOut;  // both p-values below 0.99
    }
  }
}

// Backward with removeAll takes every term above alpha out in one call, in
// the order of their p-values: replicated data, full model residual 2 on 4
// df: B and AB (F = 9, p = 0.0399) go at alpha out 0.01, A (F = 49) stays.
TEST(OLSPValueSelector, BackwardRemoveAllTakesEveryQualifyingTerm) {
  auto data = Factorial22(kReplicatedY, 2);
  auto selector = MakeOLSPValueSelector(data, kMissingValue, 0.01, kReplicatedTotal, false, false, false);
  selector->Initialize();
  Recorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 0, true, nullptr);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].name, "B");
  EXPECT_NEAR(steps[0].test.p, 0.03994, 5e-5);  // R: pf(9, 1, 4, lower.tail = FALSE)
  EXPECT_EQ(steps[1].name, "AB");
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A"}));
}

TEST(OLSPValueSelector, StepwiseStopsWhenNeitherDirectionChangesTheModel) {
  auto data = Factorial22(kReplicatedY, 2);
  auto selector = MakeOLSPValueSelector(data, 0.001, 0.002, kReplicatedTotal, false, false, false);
  selector->SetByDegree(true);
  selector->Initialize();
  EXPECT_FALSE(selector->IsByDegree());  // stepwise never goes by degree
  Recorder log;
  EXPECT_TRUE(selector->Select(log.Callback(), 1, false, nullptr).empty());  // A's p = 0.0106 > 0.001
  EXPECT_TRUE(selector->IsBackward());
  EXPECT_TRUE(selector->ContinueStepwise());
  EXPECT_TRUE(selector->Select(log.Callback(), 1, false, nullptr).empty());
  EXPECT_FALSE(selector->IsBackward());
  EXPECT_FALSE(selector->ContinueStepwise());

  // With alpha in 0.05 the forward call enters A and the run goes on.
  auto data2 = Factorial22(kReplicatedY, 2);
  auto stepwise = MakeOLSPValueSelector(data2, 0.05, 0.1, kReplicatedTotal, false, false, false);
  stepwise->Initialize();
  EXPECT_EQ(stepwise->Select(log.Callback(), 1, false, nullptr).size(), 1u);
  EXPECT_TRUE(stepwise->ContinueStepwise());
  EXPECT_TRUE(stepwise->Select(log.Callback(), 1, false, nullptr).empty());  // A stays (p = 0.0106 < 0.1)
  EXPECT_TRUE(stepwise->ContinueStepwise());
}

// Type II tests move the hierarchy partners with the term: after A, AB is
// tested with B added for the time of its test, against A + B: F = 4.5 / (2 / 4)
// = 9 on (1, 4), p = 0.0399, below alpha in 0.045, while B alone has p = 0.1219.
TEST(OLSPValueSelector, TypeIITestMovesTheHierarchyPartners) {
  auto data = Factorial22(kReplicatedY, 2);
  data->terms[1]->included = true;
  auto selector = MakeOLSPValueSelector(data, 0.045, kMissingValue, kReplicatedTotal, true, false, false);
  selector->Initialize();
  Recorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 6, false, nullptr);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "AB");
  EXPECT_TRUE(steps[0].hierarchyMoved);
  EXPECT_NEAR(steps[0].test.p, 0.03994, 5e-5);
  EXPECT_NEAR(steps[0].residual.ss, 2.0, 1e-10);
  EXPECT_TRUE(
      log.Has("To maintain hierarchy with AB the following terms were temporarily added to the model:", true, false));
  EXPECT_TRUE(log.Has("B", true, false));
  // The partner went back out; only the tested term entered.
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A", "AB"}));
}

TEST(OLSPValueSelector, AliasedCandidateIsSkipped) {
  // A fifth column equal to A's: C can add nothing once A is in.
  auto data = Factorial22(kReplicatedY, 2);
  const arma::mat full = data->X.ToArmaMatrix();
  const arma::mat x = arma::join_rows(full, full.col(1));
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("C"), 4, 1));
  data->terms[1]->included = true;
  auto selector = MakeOLSPValueSelector(data, 0.5, kMissingValue, kReplicatedTotal, false, false, false);
  selector->Initialize();
  Recorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 6, false, nullptr);
  EXPECT_TRUE(log.Has("Skipping C due to aliasing.", true, false));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "B");
}

TEST(OLSPValueSelector, CancelReturnsNothing) {
  auto data = Factorial22(kReplicatedY, 2);
  auto selector = MakeOLSPValueSelector(data, 0.05, kMissingValue, kReplicatedTotal, false, false, false);
  selector->Initialize();
  auto progress = std::make_shared<testsupport::RecordingProgress>(1);
  Recorder log;
  EXPECT_TRUE(selector->Select(log.Callback(), 6, false, progress).empty());
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept"}));
}

TEST(StepwiseTermSelector, DegreePhrases) {
  auto data = Factorial22(kReplicatedY, 2);
  auto forward = MakeOLSPValueSelector(data, 0.05, kMissingValue, kReplicatedTotal, false, false, false);
  auto backward = MakeOLSPValueSelector(data, kMissingValue, 0.05, kReplicatedTotal, false, false, false);
  const struct {
    int degree;
    const char* forward;
    const char* backward;
  } cases[] = {
      {0, " at all degrees", " at all degrees"},
      {1, " at degree 1", " at all degrees"},
      {2, " at degree 2 and lower", " at degree 2 and higher"},
      {5, " at degree 5 and lower", " at degree 5 and higher"},
      {6, " at all degrees", " at degree 6 and higher"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forward->DegreePhrase(c.degree), c.forward) << c.degree;
    EXPECT_EQ(backward->DegreePhrase(c.degree), c.backward) << c.degree;
  }
}

}  // namespace
