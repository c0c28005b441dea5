// The selection step and the selection log.
#include <gtest/gtest.h>

#include "analysis/selection/OoStepwiseResults.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"

#include <vector>

namespace {

TEST(StepwiseChoices, Defaults) {
  const OoStepwiseChoices c;
  EXPECT_EQ(c.method, OoStepwiseChoices::kManual);
  EXPECT_EQ(c.criterion, OoStepwiseChoices::kAICc);
  EXPECT_TRUE(IsMissing(c.alphaIn));
  EXPECT_TRUE(IsMissing(c.alphaOut));
  EXPECT_TRUE(c.byDegree);
  EXPECT_FALSE(c.useTypeIISS);
  EXPECT_FALSE(c.fullSelectionLog);
  EXPECT_FALSE(c.includeCurvature);
}

TEST(StepwiseChoices, MethodAndCriterionLabels) {
  const char* const methods[] = {"Manual", "Forward", "Backward", "Stepwise", "All Hierarchical"};
  for (int code = 0; code < 5; ++code) EXPECT_STREQ(OoStepwiseChoices::GetMethodName(code), methods[code]);
  EXPECT_STREQ(OoStepwiseChoices::GetMethodName(5), "");
  // The choices come in list order, not code order: Manual, Backward, Stepwise, Forward. Code 4,
  // All Hierarchical, is offered only when the argument is true.
  EXPECT_EQ(OoStepwiseChoices::GetMethodChoices(true), (std::vector<int>{0, 2, 3, 1, 4}));
  EXPECT_EQ(OoStepwiseChoices::GetMethodChoices(false), (std::vector<int>{0, 2, 3, 1}));
  EXPECT_STREQ(OoStepwiseChoices::GetCriterionName(0, false), "p-value");
  // The flag asks for the plural, which changes only the p-value label among those tested; an
  // unknown code gives an empty string.
  EXPECT_STREQ(OoStepwiseChoices::GetCriterionName(0, true), "p-values");
  EXPECT_STREQ(OoStepwiseChoices::GetCriterionName(1, true), "AICc");
  EXPECT_STREQ(OoStepwiseChoices::GetCriterionName(2, false), "BIC");
  EXPECT_STREQ(OoStepwiseChoices::GetCriterionName(3, false), "Adj R-Squared");
  EXPECT_STREQ(OoStepwiseChoices::GetCriterionName(4, false), "");
}

TEST(SelectionStep, ValueIsThePValueOrTheCriterion) {
  OoSelectionStep step;
  EXPECT_TRUE(IsMissing(step.GetValue()));
  step.test.p = 0.04;
  EXPECT_EQ(step.GetValue(), 0.04);
  // With a criterion code of 1 the step reports criterionValue, 12.5, although test.p still holds
  // 0.04.
  step.criterionCode = 1;
  step.criterionValue = 12.5;
  EXPECT_EQ(step.GetValue(), 12.5);
  step.ClearResult();
  EXPECT_TRUE(IsMissing(step.GetValue()));
  EXPECT_TRUE(IsMissing(step.test.F));
  // Clearing sets the degrees of freedom to 0, while p and F become missing.
  EXPECT_EQ(step.test.numeratorDf, 0);
}

TEST(StepwiseResults, ResetEmptiesEverythingAndCopiesAreIndependent) {
  OoStepwiseResults log;
  const OoModelTerm a = OoUserModel("A").GetTerm(0);
  // Each member checked after Reset is first given a non-empty or non-default value, so one that
  // Reset skipped would show up.
  log.steps.emplace_back();
  log.models[{0.9, 3}] = {a};
  log.forcedTerms.insert(a);
  log.manuallyRemoved.insert(a);
  log.largestSizeAssessed = 4;
  log.searchCutShort = true;

  // Independence is checked both ways: clearing the copy's steps leaves the log's one step, and
  // resetting the log later leaves the copy's forced term.
  OoStepwiseResults copy = log;
  copy.steps.clear();
  EXPECT_EQ(log.steps.size(), 1u);

  log.Reset();
  EXPECT_TRUE(log.steps.empty());
  EXPECT_TRUE(log.models.empty());
  EXPECT_TRUE(log.forcedTerms.empty());
  EXPECT_TRUE(log.manuallyRemoved.empty());
  EXPECT_EQ(log.largestSizeAssessed, 0);
  EXPECT_FALSE(log.searchCutShort);
  EXPECT_EQ(copy.forcedTerms.size(), 1u);
}

}  // namespace
