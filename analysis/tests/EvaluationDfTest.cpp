// The df table of a design evaluation, worked by hand from the counts.
#include "analysis/evaluation/EvaluationDf.h"

#include "analysis/evaluation/EvaluationRegression.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

TEST(EvaluationDfTest, OneLevelWithAnIntercept) {
  // 8 runs, the intercept, 4 estimable columns from model column 1, no
  // blocks: model 4 - 1 = 3, total 8 - 1 = 7, residual 7 - 3 = 4.
  OoEvaluationResults r;
  OoEvaluationDfInputs in;
  in.runs = 8;
  in.estimableColumns = 4;
  ComputeEvaluationDf(r, in, 1);
  EXPECT_TRUE(r.subplotMeanFlag);
  EXPECT_TRUE(r.wholePlotMeanFlag);
  EXPECT_EQ(r.modelDf, 3);
  EXPECT_EQ(r.totalDf, 7);
  EXPECT_EQ(r.residualDf, 4);
  EXPECT_EQ(r.totalModelDf, 3);
  r.runCount = 8;
  EXPECT_EQ(r.GetResidualDf(), 4);

  // Blocks take their df from the residual; no model column gives model df 0.
  in.blockDf = 1;
  ComputeEvaluationDf(r, in, -1);
  EXPECT_EQ(r.modelDf, 0);
  EXPECT_EQ(r.residualDf, 6);
}

TEST(EvaluationDfTest, SplitPlotLevels) {
  // 16 runs in 4 groups, 2 estimable columns in each stratum, the intercept:
  // subplot total 16 - 4 = 12, model 2, residual 10; whole plot total
  // 4 - 1 = 3, model 2 - 1 = 1, residual 2; total model 3; the residual of
  // power 16 - 1 - 0 - 3 = 12.
  OoEvaluationResults r;
  r.stratumModelDf = {{0, 2}, {1, 2}};
  r.isSplitPlot = true;
  r.runCount = 16;
  OoEvaluationDfInputs in;
  in.splitPlot = true;
  in.runs = 16;
  in.groups = 4;
  ComputeEvaluationDf(r, in, 1);
  EXPECT_FALSE(r.subplotMeanFlag);
  EXPECT_TRUE(r.wholePlotMeanFlag);
  EXPECT_EQ(r.totalDf, 12);
  EXPECT_EQ(r.modelDf, 2);
  EXPECT_EQ(r.residualDf, 10);
  EXPECT_EQ(r.wholePlotTotalDf, 3);
  EXPECT_EQ(r.wholePlotModelDf, 1);
  EXPECT_EQ(r.wholePlotResidualDf, 2);
  EXPECT_EQ(r.totalModelDf, 3);
  EXPECT_EQ(r.GetResidualDf(), 12);
}

TEST(EvaluationDfTest, ClampsKeepEveryDfAtZeroOrAbove) {
  // 4 runs in 4 groups: no subplot df (total 0, model 1 cut to 0, residual
  // -1 to 0); the whole-plot model 5 - 1 = 4 over 4 - 1 = 3 df is cut to 3
  // after the total model df took 4 + 1 = 5.
  OoEvaluationResults r;
  r.stratumModelDf = {{0, 1}, {1, 5}};
  OoEvaluationDfInputs in;
  in.splitPlot = true;
  in.runs = 4;
  in.groups = 4;
  ComputeEvaluationDf(r, in, 1);
  EXPECT_EQ(r.totalDf, 0);
  EXPECT_EQ(r.modelDf, 0);
  EXPECT_EQ(r.residualDf, 0);
  EXPECT_EQ(r.wholePlotTotalDf, 3);
  EXPECT_EQ(r.totalModelDf, 5);
  EXPECT_EQ(r.wholePlotModelDf, 3);
  EXPECT_EQ(r.wholePlotResidualDf, 0);
}

TEST(EvaluationDfTest, MeanFlagsWithoutAnIntercept) {
  OoEvaluationResults r;
  OoEvaluationDfInputs in;
  in.hasIntercept = false;
  in.runs = 7;
  in.estimableColumns = 3;
  // A process design: the subplot level keeps every df.
  ComputeEvaluationDf(r, in, 0);
  EXPECT_FALSE(r.subplotMeanFlag);
  EXPECT_TRUE(r.wholePlotMeanFlag);
  EXPECT_EQ(r.totalDf, 7);
  EXPECT_EQ(r.modelDf, 3);
  // A mixture: the components carry the mean, one df less for the model.
  in.hasMixtureComponents = true;
  ComputeEvaluationDf(r, in, 0);
  EXPECT_TRUE(r.subplotMeanFlag);
  EXPECT_EQ(r.totalDf, 6);
  EXPECT_EQ(r.modelDf, 2);
  EXPECT_EQ(r.residualDf, 4);
  // Split-plot mixture: each level by where its linear-mixture terms are tested.
  in.splitPlot = true;
  in.groups = 3;
  in.wholePlotMixtureTerm = true;
  ComputeEvaluationDf(r, in, 0);
  EXPECT_TRUE(r.wholePlotMeanFlag);
  EXPECT_FALSE(r.subplotMeanFlag);
}

namespace {

// The full 2^3 in standard order.
const std::vector<std::vector<double>> kFactorialRows = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                         {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

OoMatrix InterceptAndMainEffects(const std::vector<std::vector<double>>& rows) {
  std::vector<std::vector<double>> columns(1, std::vector<double>(rows.size(), 1.0));
  for (std::size_t j = 0; j < rows.front().size(); ++j) {
    columns.emplace_back();
    for (const auto& row : rows) columns.back().push_back(row[j]);
  }
  return OoMatrix(columns);
}

}  // namespace

TEST(EvaluationDfTest, SetupCountsTheModelDataColumns) {
  // The 2^3 with intercept and main effects: 4 estimable columns from model
  // column 1 over 8 runs: model 3, total 7, residual 4.
  OoDesign design;
  testsupport::DesignBuilder(design).Rows(kFactorialRows).Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  OoEvaluationData setup(&design, *traits);
  ComputeEvaluationDf(setup, 1);  // no results: nothing to fill
  EXPECT_FALSE(setup.HasResults());

  setup.results = std::make_shared<OoEvaluationResults>();
  setup.results->hasIntercept = true;
  setup.results->runCount = 8;
  setup.modelData = BuildEvaluationRegressionData(design, OoUserModel("Intercept A B C"),
                                                  InterceptAndMainEffects(kFactorialRows), -1, 0, 1.0, 0.0, false);
  ComputeEvaluationDf(setup, 1);
  EXPECT_EQ(setup.results->modelDf, 3);
  EXPECT_EQ(setup.results->totalDf, 7);
  EXPECT_EQ(setup.results->residualDf, 4);
  EXPECT_EQ(setup.results->GetResidualDf(), 4);
}

TEST(EvaluationDfTest, SetupLeavesAliasedColumnsOut) {
  // 2^(3-1) with C = AB: in the model A B C AB the AB column repeats C and is
  // aliased, 4 estimable columns over 4 runs: model 3, total 3, residual 0.
  OoDesign design;
  const std::vector<std::vector<double>> rows = {{-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, 1}};
  testsupport::DesignBuilder(design).Rows(rows).Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  OoEvaluationData setup(&design, *traits);
  setup.results = std::make_shared<OoEvaluationResults>();
  setup.results->hasIntercept = true;
  setup.results->runCount = 4;
  OoMatrix x = InterceptAndMainEffects(rows);
  std::vector<std::vector<double>> columns;
  for (std::uint64_t j = 0; j < x.GetColumnCount(); ++j) {
    columns.emplace_back();
    for (std::uint64_t r = 0; r < x.GetRowCount(); ++r) columns.back().push_back(x.Get(j, r));
  }
  columns.push_back({1, -1, -1, 1});
  setup.modelData = BuildEvaluationRegressionData(design, OoUserModel("Intercept A B C AB"), OoMatrix(columns), -1, 0,
                                                  1.0, 0.0, false);
  ComputeEvaluationDf(setup, 1);
  EXPECT_EQ(setup.results->modelDf, 3);
  EXPECT_EQ(setup.results->totalDf, 3);
  EXPECT_EQ(setup.results->residualDf, 0);
}
