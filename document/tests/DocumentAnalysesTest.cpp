#include "document/study/OoDocument.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoPoeModel.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FailingPoeModel.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

// The document actions posted, in order.
std::vector<std::uint64_t> PostedActions(const MainFrameRecorder& frame) { return frame.WParams(kMsgDocumentAction); }

// A 3^2 response-surface study with linear models on its responses.
void BuildSurfaceStudy(OoDocument& document, const std::vector<std::vector<double>>& responseValues) {
  OoDesign& design = document.GetDesign();
  DesignBuilder builder(design);
  builder.Study(kStudyResponseSurface)
      .Type(kDesignCentralComposite)
      .Numeric(2)
      .Responses(static_cast<int>(responseValues.size()))
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}});
  for (std::size_t r = 0; r < responseValues.size(); ++r)
    builder.ResponseValues(static_cast<int>(r), responseValues[r]);
  builder.Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoUserModel linear;
  for (const char* term : {"Intercept", "A", "B"}) linear.AddTerm(OoModelTerm(term));
  for (int r = 0; r < design.GetResponseCount(); ++r) {
    design.GetResponse(r)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.GetResponse(r)->SetModel(linear);
  }
  design.PrepareAllAnalyses();
}

TEST(DocumentAnalysesTest, DesignWithoutRunsMakesNothing) {
  MainFrameRecorder frame;
  OoDocument document;
  document.RebuildAnalyses(true, false);
  EXPECT_FALSE(document.HasEvaluation());
  EXPECT_EQ(document.GetAnalysisCount(), 0);
  EXPECT_EQ(document.GetNodeTree().GetRowCount(), 1);
  EXPECT_TRUE(PostedActions(frame).empty());
  EXPECT_EQ(document.GetTitle(), "Untitled");

  // With the post flag the tree refresh is posted as action 12 (1, 0).
  document.RebuildAnalyses(false, true);
  ASSERT_EQ(PostedActions(frame), std::vector<std::uint64_t>{kActionRefreshNodeTree});
  EXPECT_EQ(frame.messages.back().lParam, 1);
}

TEST(DocumentAnalysesTest, RebuildMakesOneAnalysisPerResponseAndTheEvaluation) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildSurfaceStudy(document, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 1, 4, 1, 5, 9, 2, 6, 5}});
  // A kept entry stays the same object.
  const auto kept = std::make_shared<OoAnalysisData>(&document.GetDesign(), 1);
  document.SetAnalysis(1, kept);
  document.RebuildAnalyses(true, false);
  ASSERT_EQ(document.GetAnalysisCount(), 2);
  EXPECT_EQ(document.GetAnalysis(0)->GetResponseId(), document.GetDesign().GetResponseId(0));
  EXPECT_EQ(document.GetAnalysis(1), kept);
  EXPECT_TRUE(document.HasEvaluation());
  EXPECT_EQ(document.GetNodeTree().GetRowCount(), 15);
  EXPECT_FALSE(document.GetColumnSettings().chosen);

  // Both responses are fitted. The second by hand on the orthogonal 3^2 grid:
  // mean 36/9 = 4, b_A = 12/6 = 2, b_B = 5/6, total SS = 198 - 9 * 16 = 54,
  // model SS = 6 * 2^2 + 6 * (5/6)^2 = 24 + 25/6, residual SS = 155/6 on 6 df.
  ASSERT_TRUE(document.GetAnalysis(0)->IsModelReady());
  ASSERT_TRUE(kept->IsModelReady());
  const std::shared_ptr<AnovaResults> results = kept->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  EXPECT_NEAR(results->mean, 4.0, 1e-12);
  EXPECT_NEAR(results->residual.ss, 155.0 / 6.0, 1e-10);
  EXPECT_EQ(results->residual.df, 6);
  EXPECT_NEAR(results->model.ss, 24.0 + 25.0 / 6.0, 1e-10);
  // Something was fitted: action 10 shows the first view.
  EXPECT_EQ(PostedActions(frame), std::vector<std::uint64_t>{kActionShowFirstView});
}

TEST(DocumentAnalysesTest, BadTransformLeavesOneResponseUnfittedQuietly) {
  MainFrameRecorder frame;
  MessageBoxRecorder boxes;
  OoDocument document;
  // The first response has a negative value under a natural log.
  BuildSurfaceStudy(document, {{-1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 1, 4, 1, 5, 9, 2, 6, 5}});
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  document.GetDesign().GetResponse(0)->SetTransform(log);
  document.RebuildAnalyses(false, false);
  ASSERT_EQ(document.GetAnalysisCount(), 2);
  EXPECT_FALSE(document.GetAnalysis(0)->IsModelReady());
  EXPECT_TRUE(document.GetAnalysis(1)->IsModelReady());
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(QueuedMessageCount(), 0U);
  // Something was fitted: action 10 shows the first view.
  EXPECT_EQ(PostedActions(frame), std::vector<std::uint64_t>{kActionShowFirstView});
  EXPECT_EQ(document.GetAnalysisState(document.GetDesign().GetResponseId(1)), 3);
  EXPECT_EQ(document.GetAnalysisState(document.GetDesign().GetResponseId(0)), 2);
}

using testsupport::FailingPoeModel;

// A step after the fits that throws is shown with what failed and why, and
// the rebuild answers false; the steps after it still run (the tree has its
// rows), and the fitted analysis stays.
TEST(DocumentAnalysesTest, FailedStepAfterTheFitsIsShownAndAnswersFalse) {
  MainFrameRecorder frame;
  MessageBoxRecorder boxes;
  OoDocument document;
  BuildSurfaceStudy(document, {{1, 2, 3, 4, 5, 6, 7, 8, 9}});
  ASSERT_TRUE(document.RebuildAnalyses(false, false));
  ASSERT_NE(document.GetDesign().GetOptimization(), nullptr);
  ASSERT_TRUE(document.GetAnalysis(0)->IsModelReady());
  const int rows = document.GetNodeTree().GetRowCount();
  EXPECT_TRUE(boxes.Ids().empty());

  document.GetDesign().GetResponse(0)->poeModel = std::make_shared<FailingPoeModel>();
  EXPECT_FALSE(document.RebuildAnalyses(false, false));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgPlainText});
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"The optimization criteria could not be rebuilt: No variance at the point."});
  EXPECT_TRUE(document.GetAnalysis(0)->IsModelReady());
  EXPECT_TRUE(document.HasEvaluation());
  EXPECT_EQ(document.GetNodeTree().GetRowCount(), rows);

  // A sound model again: the rebuild answers true without a message.
  document.GetDesign().GetResponse(0)->poeModel = std::make_shared<OoPoeModel>();
  boxes.Clear();
  EXPECT_TRUE(document.RebuildAnalyses(false, false));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(DocumentAnalysesTest, RenewedEvaluationInvalidatesEveryAnalysis) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildSurfaceStudy(document, {{1, 2, 3, 4, 5, 6, 7, 8, 9}});
  document.RebuildAnalyses(false, false);
  const std::shared_ptr<OoEvaluationData> before = document.GetEvaluation();
  document.ResetAnalyses();
  EXPECT_NE(document.GetEvaluation(), before);
  EXPECT_FALSE(document.GetAnalysis(0)->IsModelReady());
  // The design's traits hold a design model that covers the user model.
  const OoUserModel* designModel = document.GetDesign().GetAnalysisTraits()->GetDesignModel();
  ASSERT_NE(designModel, nullptr);
  EXPECT_TRUE(designModel->Contains(OoModelTerm("A")));
  EXPECT_TRUE(frame.Has(kMsgDiscardEvaluationViews, 0));
}

TEST(DocumentAnalysesTest, SelectAnalysisNodeDecidesTheSelectionRoad) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildSurfaceStudy(document, {{1, 2, 3, 4, 5, 6, 7, 8, 9}});
  document.RebuildAnalyses(false, false);
  OoAnalysisData& analysis = *document.GetAnalysis(0);
  analysis.SetViewState(kViewStateUndecided);
  // Not a report kind, or a response past the analyses.
  EXPECT_FALSE(document.SelectAnalysisNode(OoNodeId(kNodeDesign, 0)));
  EXPECT_FALSE(document.SelectAnalysisNode(OoNodeId(kNodeAnova, 1)));
  // Polynomial rules: numeric selection, no tree change.
  EXPECT_FALSE(document.SelectAnalysisNode(OoNodeId(kNodeAnova, 0)));
  EXPECT_EQ(analysis.GetViewState(), kViewStateModel);
  EXPECT_TRUE(analysis.HasViewState());
  // Decided already.
  EXPECT_FALSE(document.SelectAnalysisNode(OoNodeId(kNodeAnova, 0)));
}

TEST(DocumentAnalysesTest, TransformGoesToTheDesignAndTheAnalysis) {
  OoDocument document;
  BuildSurfaceStudy(document, {{1, 2, 3, 4, 5, 6, 7, 8, 9}});
  OoTransform root;
  root.kind = kTransformSquareRoot;
  const int id = document.GetDesign().GetResponseId(0);
  EXPECT_TRUE(document.SetResponseTransform(id, root));
  EXPECT_EQ(document.GetDesign().GetResponse(0)->GetTransform().kind, kTransformSquareRoot);
  ASSERT_EQ(document.GetAnalysisCount(), 1);
  EXPECT_EQ(document.GetAnalysis(0)->GetTransform().kind, kTransformSquareRoot);
}

}  // namespace
