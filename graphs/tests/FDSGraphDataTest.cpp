/*
 * These tests follow FDS results into FDSGraphData and on to plotted values. The settings record
 * comes first, because its error type decides which curve SetFromEvaluation copies. ToPlotted then
 * turns a stored relative variance into the unit of the y axis, using the error type, the variance
 * switch and the scale. The last test checks how the extremes of that data set the default
 * response range of OoModelGraphData.
 */
#include "graphs/evaluation/FDSGraphData.h"

#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An evaluation whose FDS result has both curves.
OoEvaluationResults MakeResults() {
  OoEvaluationResults r;
  r.fds.spaceKind = 1;
  r.fds.radius = 1.5;
  r.fds.pointCount = 200;
  r.fds.minValue = 0.25;
  r.fds.meanValue = 0.5;
  r.fds.maxValue = 1.0;
  // Fractions and levels pair up by index. This curve has three points and the difference curve
  // two, so the sizes alone tell which one was taken.
  r.fds.valueFractions = {0.0, 0.5, 1.0};
  r.fds.valueLevels = {0.25, 0.5, 1.0};
  r.fds.minDifference = 0.5;
  r.fds.meanDifference = 1.0;
  r.fds.maxDifference = 2.0;
  r.fds.differenceFractions = {0.0, 1.0};
  r.fds.differenceLevels = {0.5, 2.0};
  r.residualDf = 6;
  return r;
}

TEST(FDSGraphDataTest, TakesTheCurveOfTheErrorType) {
  const OoEvaluationResults results = MakeResults();
  struct Case {
    int errorType;
    double minimum, average, maximum;
    std::vector<double> values;
  };
  // Pred is one error variance more than Mean; Diff takes the difference curve.
  const Case cases[] = {
      {OoGraphSettingsRecord::kMean, 0.25, 0.5, 1.0, {0.25, 0.5, 1.0}},
      {OoGraphSettingsRecord::kPred, 1.25, 1.5, 2.0, {1.25, 1.5, 2.0}},
      {OoGraphSettingsRecord::kDiff, 0.5, 1.0, 2.0, {0.5, 2.0}},
      {OoGraphSettingsRecord::kTolerance, 0.25, 0.5, 1.0, {0.25, 0.5, 1.0}},
  };
  for (const Case& c : cases) {
    FDSGraphData data;
    OoGraphSettingsRecord record;
    record.SetErrorType(c.errorType);
    data.SetSettings(record);
    data.SetFromEvaluation(results);
    EXPECT_EQ(data.regionKind, 1);
    EXPECT_EQ(data.radius, 1.5);
    EXPECT_EQ(data.pointCount, 200);
    EXPECT_EQ(data.minimum, c.minimum) << c.errorType;
    EXPECT_EQ(data.average, c.average) << c.errorType;
    EXPECT_EQ(data.maximum, c.maximum) << c.errorType;
    EXPECT_EQ(data.values, c.values) << c.errorType;
    EXPECT_EQ(data.fractions.size(), c.values.size());
    // The record was given no error df, so the 6 comes from the results, and with it the two-sided
    // t can be computed.
    EXPECT_EQ(data.GetSettings().GetErrorDf(), 6);
    EXPECT_FALSE(IsMissing(data.GetSettings().GetTwoSidedT()));
  }
}

TEST(FDSGraphDataTest, VarianceSwitchFollowsTheMathPreference) {
  // The preferences are shared by the whole process, so the old value is kept and put back for the
  // tests that run later.
  const OoValue previous = GetMathPrefs().GetValue(OoMathPrefs::kUseVarianceForEvaluation);
  GetMathPrefs().SetValue(OoMathPrefs::kUseVarianceForEvaluation, OoValue(1));
  FDSGraphData data;
  data.SetFromEvaluation(MakeResults());
  // SetFromEvaluation has already stored the switch in the data, so the preference can be restored
  // before the checks.
  GetMathPrefs().SetValue(OoMathPrefs::kUseVarianceForEvaluation, previous);
  EXPECT_TRUE(data.ShowsVariance());
  EXPECT_EQ(data.showInterval, 0);
}

TEST(FDSGraphDataTest, ToPlottedByErrorType) {
  FDSGraphData data;
  OoGraphSettingsRecord record;
  record.SetVarianceScale(3.0);
  data.SetSettings(record);
  // With the switch off the scale of 3 plays no part: the result is the plain root, 1.5.
  data.showVariance = 0;
  EXPECT_DOUBLE_EQ(data.ToPlotted(2.25), 1.5);  // sqrt(2.25)
  data.showVariance = 1;
  EXPECT_DOUBLE_EQ(data.ToPlotted(2.25), 6.75);  // 2.25 x 3
  EXPECT_TRUE(IsMissing(data.ToPlotted(kMissingValue)));

  record.SetErrorType(OoGraphSettingsRecord::kTolerance);
  // The df must be in place before the critical t is recomputed from it, and the tolerance width
  // returned by SetSettings needs that t.
  record.SetErrorDf(10);
  record.RecomputeCriticalT();
  const double width = data.SetSettings(record);
  EXPECT_EQ(width, record.GetScaledWidth());
  ASSERT_FALSE(IsMissing(width));
  // The variance switch is still on from above, yet neither the square nor the scale of 3 shows in
  // the result.
  EXPECT_DOUBLE_EQ(data.ToPlotted(2.25), 1.5 + width);  // sqrt(2.25) + width, whatever the switch
}

TEST(FDSGraphDataTest, StandardErrorAxisOfTheFdsData) {
  OoDesign d;
  testsupport::DesignBuilder(d).Numeric(2).Build();
  OoModelGraphData graph(&d);
  graph.SetResponseKind(kShowStdError);
  EXPECT_EQ(graph.GetDefaultResponseRange(), OoFloatRange(0.0, 1.0));
  auto fds = std::make_shared<FDSGraphData>();
  fds->minimum = 0.25;
  fds->maximum = 4.0;
  graph.SetFdsData(fds);
  // Standard errors: sqrt(0.25) and sqrt(4).
  EXPECT_EQ(graph.GetDefaultResponseRange(), OoFloatRange(0.5, 2.0));
  graph.SetResponseKind(kShowFds);
  // The FDS data is still attached, but this response kind does not use its extremes, so the range
  // is 0 to 1 again and not 0.5 to 2.
  EXPECT_EQ(graph.GetDefaultResponseRange(), OoFloatRange(0.0, 1.0));
}

}  // namespace
