// The evaluation's graph data: what it shows follows the FDS results.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

// These tests check how OoModelGraphData takes its response kind, graph method and tool windows
// from an evaluation. The first three go through OoEvaluationData, which makes the graph data once
// and updates that same object when it is asked again. The last two call RefreshFromEvaluation
// directly, without and with results. There the graph data shares ownership of the results it was
// given until a refresh with others lets them go.
TEST(EvaluationGraphAdaptersTest, GraphDataFollowsTheFdsResults) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Runs(4).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  setup.model = std::make_unique<OoUserModel>("Intercept A B");

  // The FDS result is filled in by hand, so no evaluation has to run. The two-point curve rises
  // from 0.1 at fraction 0 to 0.5 at fraction 1.
  setup.results = std::make_shared<OoEvaluationResults>();
  FdsResult& fds = setup.results->fds;
  fds.minValue = 0.1;
  fds.maxValue = 0.5;
  fds.valueLevels = {0.1, 0.5};
  fds.valueFractions = {0.0, 1.0};
  // The index set here comes back as the analysis response id, 1. The next test leaves it unset
  // and reads -1.
  setup.SetResponseIndex(1);
  const auto graph = setup.GetModelGraphData(design);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetResponseKind(), kShowFds);
  EXPECT_EQ(graph->GetGraphMethod(), kGraphFDS);
  EXPECT_EQ(graph->GetViewKind(), kGraphViewEvaluation);
  EXPECT_EQ(graph->GetViewOptionT(), 0);
  EXPECT_EQ(graph->GetAnalysisResponseId(), 1);
  EXPECT_EQ(graph->GetToolWindowState(kToolFactors).shown, 0);  // nothing to move on an FDS graph
  EXPECT_EQ(graph->GetToolWindowState(kToolCrosshairs).enabled, 1);
  EXPECT_EQ(graph->GetToolWindowState(kToolGraphs).enabled, 1);
  EXPECT_EQ(setup.GetModelGraphData(design), graph);  // made once

  // The second call is made for its effect, so its return value is dropped: it updates the object
  // that graph already points to. Without that call graph would still show the FDS kind.
  setup.results->ResetFds();
  setup.GetModelGraphData(design);
  EXPECT_EQ(graph->GetResponseKind(), kShowStdError);
  // Back to the default graph of the model: main effects only, the one-factor graph.
  EXPECT_EQ(graph->GetGraphMethod(), kGraphOneFactor);
  EXPECT_EQ(graph->GetFactorSettings().GetAxisFactor(0), 0);
}

TEST(EvaluationGraphAdaptersTest, WithoutFdsTheFactorsToolIsShown) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Runs(4).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  // The test assigns neither a model nor results here, so the graph data has to come from the
  // setup alone.
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  const auto graph = setup.GetModelGraphData(design);
  EXPECT_EQ(graph->GetResponseKind(), kShowStdError);
  EXPECT_EQ(graph->GetAnalysisResponseId(), -1);
  EXPECT_EQ(graph->GetToolWindowState(kToolFactors).shown, 1);
}

TEST(EvaluationGraphAdaptersTest, TheMethodIsTheDefaultOfTheEvaluatedModel) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(3).Runs(8).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  setup.model = std::make_unique<OoUserModel>("Intercept A B C");
  const auto graph = setup.GetModelGraphData(design);
  // Main effects only: the one-factor graph of the first factor; a new data
  // of the design alone would draw the contour.
  EXPECT_EQ(graph->GetGraphMethod(), kGraphOneFactor);
  EXPECT_EQ(graph->GetFactorSettings().GetAxisFactor(0), 0);
  // The value -1 means that no factor is on the second axis, as a one-factor graph varies a single
  // factor.
  EXPECT_EQ(graph->GetFactorSettings().GetAxisFactor(1), -1);
  EXPECT_EQ(OoModelGraphData(&design).GetGraphMethod(), kGraphContour);
}

TEST(EvaluationGraphAdaptersTest, RefreshWithoutResultsChangesOnlyViewOptionT) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Runs(4).Build();
  OoModelGraphData data(&design);
  // Both values differ from what a refresh with results would leave, so a refresh that touched
  // them would show up below.
  data.SetResponseKind(kShowPoe);
  data.SetGraphMethod(kGraph3D);
  data.RefreshFromEvaluation(nullptr, 2.0);
  EXPECT_EQ(data.GetViewOptionT(), 0);
  EXPECT_EQ(data.GetResponseKind(), kShowPoe);
  EXPECT_EQ(data.GetGraphMethod(), kGraph3D);
  EXPECT_EQ(data.GetViewKind(), kGraphViewModel);
  EXPECT_EQ(data.GetGraphStdErrorModel(), nullptr);
}

TEST(EvaluationGraphAdaptersTest, RefreshFromResultsBindsTheirEvaluator) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Runs(4).Build();
  OoModelGraphData data(&design);
  auto results = std::make_shared<OoEvaluationResults>();
  results->isSplitPlot = true;
  results->varianceRatio = 2.5;
  // The method is set before the refresh because the response kind follows it: kGraphFDS gives
  // kShowFds here, and kGraphContour gives kShowStdError further down.
  data.SetGraphMethod(kGraphFDS);
  data.RefreshFromEvaluation(results, 4.0);
  EXPECT_EQ(data.GetViewKind(), kGraphViewEvaluation);
  EXPECT_EQ(data.GetResponseKind(), kShowFds);
  EXPECT_EQ(data.GetVarianceRatio(), 2.5);
  // The evaluator is taken by reference because its address is compared below. It belongs to the
  // results, so it must not be read once they are gone.
  const OoPredictionEvaluator& evaluator = results->GetPredictionEvaluator();
  EXPECT_TRUE(evaluator.fdsMode);
  // The second argument of the refresh, 4.0, arrives in the evaluator held by the results, so a
  // refresh also changes the results it is given.
  EXPECT_EQ(evaluator.extraFactor, 4.0);
  ASSERT_NE(data.GetGraphStdErrorModel(), nullptr);
  EXPECT_EQ(data.GetGraphStdErrorModel()->GetPredictionEvaluator(), &evaluator);
  EXPECT_EQ(data.GetStdErrorFunction().get(), results->GetStdErrorModel());

  // A later evaluation replaces the results; the graph's models keep the old ones alive.
  const std::weak_ptr<OoEvaluationResults> old = results;
  // The weak pointer owns nothing, so after this reset only the graph data can be keeping the
  // results alive.
  results.reset();
  EXPECT_FALSE(old.expired());

  data.SetGraphMethod(kGraphContour);
  auto plain = std::make_shared<OoEvaluationResults>();
  data.RefreshFromEvaluation(plain, 1.0);
  EXPECT_EQ(data.GetResponseKind(), kShowStdError);
  EXPECT_TRUE(IsMissing(data.GetVarianceRatio()));
  EXPECT_FALSE(plain->GetPredictionEvaluator().fdsMode);
  // The second refresh has to replace every share in the old results. One model still bound to
  // them would keep them from expiring.
  EXPECT_TRUE(old.expired());
}
