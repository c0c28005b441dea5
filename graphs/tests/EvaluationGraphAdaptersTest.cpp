// The evaluation's graph data: what it shows follows the FDS results.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "graphs/OoGraphData.h"
#include "graphs/OoModelGraphData.h"
#include "model/ModelCodes.h"
#include "model/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

TEST(EvaluationGraphAdaptersTest, GraphDataFollowsTheFdsResults) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Runs(4).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  const int defaultMethod = OoModelGraphData(&design).GetGraphMethod();

  setup.results = std::make_shared<OoEvaluationResults>();
  FdsResult& fds = setup.results->fds;
  fds.minValue = 0.1;
  fds.maxValue = 0.5;
  fds.valueLevels = {0.1, 0.5};
  fds.valueFractions = {0.0, 1.0};
  setup.SetResponseIndex(1);
  const auto graph = setup.GetModelGraphData(design);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetResponseKind(), kShowFds);
  EXPECT_EQ(graph->GetGraphMethod(), kGraphFDS);
  EXPECT_EQ(graph->GetAnalysisResponseId(), 1);
  EXPECT_EQ(graph->GetToolWindowState(kToolFactors).shown, 0);  // nothing to move on an FDS graph
  EXPECT_EQ(graph->GetToolWindowState(kToolCrosshairs).enabled, 1);
  EXPECT_EQ(graph->GetToolWindowState(kToolGraphs).enabled, 1);
  EXPECT_EQ(setup.GetModelGraphData(design), graph);  // made once

  setup.results->ResetFds();
  setup.GetModelGraphData(design);
  EXPECT_EQ(graph->GetResponseKind(), kShowStdError);
  EXPECT_EQ(graph->GetGraphMethod(), defaultMethod);
}

TEST(EvaluationGraphAdaptersTest, WithoutFdsTheFactorsToolIsShown) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Runs(4).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  const auto graph = setup.GetModelGraphData(design);
  EXPECT_EQ(graph->GetResponseKind(), kShowStdError);
  EXPECT_EQ(graph->GetAnalysisResponseId(), -1);
  EXPECT_EQ(graph->GetToolWindowState(kToolFactors).shown, 1);
}
