// Evaluation results: construction values, the FDS record, copies and the
// residual df of power and FDS.
#include "analysis/evaluation/OoEvaluationResults.h"

#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoPredictionEvaluator.h"

#include <gtest/gtest.h>

namespace {

// Each test builds its own OoEvaluationResults, sets public fields directly and reads them back
// through the accessors, so no design is evaluated here. FillCurve supplies the small curve that
// makes HasFdsResult true, and both the reset test and the copy test start from it. The remaining
// checks cover how the standard error model is tied to the evaluator of its own results object,
// and how the residual df switches to a count for split plots.
void FillCurve(FdsResult& fds) {
  fds.minValue = 0.1;
  fds.maxValue = 0.5;
  fds.valueLevels = {0.1, 0.3, 0.5};
  fds.valueFractions = {0.0, 0.5, 1.0};
}

}  // namespace

TEST(OoEvaluationResultsTest, ConstructionValues) {
  const OoEvaluationResults results;
  EXPECT_TRUE(results.leverage.empty());
  EXPECT_FALSE(results.HasFdsResult());
  EXPECT_TRUE(IsMissing(results.conditionNumber));
  EXPECT_TRUE(IsMissing(results.conditionNumberWithBlocks));
  EXPECT_EQ(results.olsGlsEquivalence, 1.0);
  EXPECT_EQ(results.blockVarianceRatio, 0.0);
  // Math preference defaults: DefaultVarianceRatio 1, EvalAnnotation on.
  EXPECT_EQ(results.varianceRatio, 1.0);
  EXPECT_TRUE(results.annotate);
  EXPECT_EQ(results.modelDf, 0);
  EXPECT_EQ(results.residualDf, 0);
  EXPECT_FALSE(results.isSplitPlot);
  EXPECT_TRUE(IsMissing(results.GetPredictionEvaluator().errorVariance));
  ASSERT_NE(results.GetStdErrorModel(), nullptr);
  // Compares addresses: the model must read the evaluator held by this same object, not an equal
  // one elsewhere.
  EXPECT_EQ(results.GetStdErrorModel()->GetPredictionEvaluator(), &results.GetPredictionEvaluator());
}

TEST(OoEvaluationResultsTest, FdsResultGoesWithReset) {
  OoEvaluationResults results;
  FillCurve(results.fds);
  EXPECT_TRUE(results.HasFdsResult());
  results.ResetFds();
  EXPECT_FALSE(results.HasFdsResult());
}

TEST(OoEvaluationResultsTest, CopyHasItsOwnBoundEvaluator) {
  OoEvaluationResults results;
  FillCurve(results.fds);
  results.fds.differenceLevels = {0.2};
  results.fds.differenceFractions = {1.0};
  results.residualDf = 4;
  results.factors.resize(2);
  results.powerNote = "no power";
  // A value other than the missing one set at construction, so the copy can't pass by merely being
  // freshly constructed.
  results.GetPredictionEvaluator().errorVariance = 2.5;
  const OoEvaluationResults copy(results);
  EXPECT_TRUE(copy.HasFdsResult());
  EXPECT_EQ(copy.fds.differenceLevels, results.fds.differenceLevels);
  EXPECT_EQ(copy.residualDf, 4);
  EXPECT_EQ(copy.GetFactors().size(), 2u);
  EXPECT_EQ(copy.powerNote, "no power");
  EXPECT_EQ(copy.GetPredictionEvaluator().errorVariance, 2.5);
  EXPECT_NE(&copy.GetPredictionEvaluator(), &results.GetPredictionEvaluator());
  // Copying the model's pointer as it stands would leave the copy predicting from the source's
  // evaluator.
  EXPECT_EQ(copy.GetStdErrorModel()->GetPredictionEvaluator(), &copy.GetPredictionEvaluator());
}

TEST(OoEvaluationResultsTest, ResidualDfOfPowerAndFds) {
  OoEvaluationResults results;
  results.residualDf = 7;
  EXPECT_EQ(results.GetResidualDf(), 7);
  // Split plot: 16 runs - 1 (mean) - 1 block df - (2 + 4) model df = 8.
  results.isSplitPlot = true;
  results.runCount = 16;
  results.subplotMeanFlag = true;
  results.blockDf = 1;
  results.totalModelDf = 6;
  // residualDf still holds 7, so 8 shows that the split-plot case ignores it.
  EXPECT_EQ(results.GetResidualDf(), 8);
  results.subplotMeanFlag = false;
  // Without the mean nothing is taken off for it: 16 - 1 - 6 = 9.
  EXPECT_EQ(results.GetResidualDf(), 9);
}
