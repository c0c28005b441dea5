// The view factory and the preparation of a node before its view is made,
// on small studies in the program's document.
#include "ui/shell/frame/NodeViewFactory.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "xml/simulation/OoSimulation.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/start/OoPlaceholderView.h"
#include "ui/toolkit/windows/OoView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view that says which node it was made for.
class MadeView : public OoEmptyView {
 public:
  explicit MadeView(OoNodeId made) : id(made) {}
  OoNodeId id;
  bool mayGoOn = true;
  bool AcceptsNextStep() override { return mayGoOn; }
};

// A document adapter that finds one cached view.
class CacheDocument : public OoShellDocument {
 public:
  bool SaveModified() override { return true; }
  bool OnNewDocument() override { return true; }
  bool OnOpenDocument(const std::string&) override { return true; }
  std::string GetPathName() const override { return {}; }
  void SetModified(bool) override {}
  OoView* FindCachedView(int code) const override { return code == cachedCode ? cached : nullptr; }
  int cachedCode = -1;
  OoView* cached = nullptr;
};

class NodeViewFactoryTest : public ::testing::Test {
 protected:
  NodeViewFactoryTest() {
    InitAllPreferences();
    GetDocument().Clear();
    for (int kind = 0; kind <= 42; ++kind) saved.push_back(RegisterViewCreator(kind, nullptr));
  }
  ~NodeViewFactoryTest() override {
    for (int kind = 0; kind <= 42; ++kind) RegisterViewCreator(kind, saved[static_cast<std::size_t>(kind)]);
    for (OoView* view : made) OoView::DeleteView(view);
    GetDocument().Clear();
  }
  // Creators for the kinds that record the nodes they were asked for.
  void RegisterRecording(std::initializer_list<int> kinds) {
    for (int kind : kinds)
      RegisterViewCreator(kind, [this](OoDocument&, OoNodeId id) {
        asked.push_back(id.GetCode());
        return new MadeView(id);
      });
  }
  OoView* Keep(OoView* view) {
    made.push_back(view);
    return view;
  }
  // A 2^3 factorial with one response Y in the document, its tree built.
  OoAnalysisData& MakeFactorial(const std::vector<double>& values) {
    OoDocument& document = GetDocument();
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 8; ++r) rows.push_back({r % 2 ? 1.0 : -1.0, (r / 2) % 2 ? 1.0 : -1.0, r / 4 ? 1.0 : -1.0});
    testsupport::DesignBuilder(document.GetDesign())
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, values)
        .Build();
    OoDesign& design = document.GetDesign();
    design.SetUserModel(OoUserModel("A B C"));
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
    design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.PrepareAllAnalyses();
    document.RebuildAnalyses(true, false);
    document.GetNodeTree().Rebuild(document, false);
    return *document.GetAnalysis(0);
  }

  testsupport::TempConfigFolder config{"vq10-node-views"};
  std::vector<OoViewCreator> saved;
  std::vector<OoView*> made;
  std::vector<int> asked;
};

// Y of the 2^3 runs in standard order: 60 72 54 68 52 83 45 80.
const std::vector<double> kYields{60, 72, 54, 68, 52, 83, 45, 80};

}  // namespace

TEST_F(NodeViewFactoryTest, KindsMapToTheirCreatorsEmptyViewsOrPlaceholders) {
  MakeFactorial(kYields);
  RegisterRecording({1, 6});
  OoDocument& document = GetDocument();
  for (int kind : {1, 6}) {
    auto* view = dynamic_cast<MadeView*>(Keep(CreateViewForNode(document, OoNodeId(kind, 0))));
    ASSERT_NE(view, nullptr) << kind;
    EXPECT_EQ(view->id.GetKind(), kind);
  }
  for (int kind : {3, 10, 13, 17, 18, 19, 24, 25, 43, -1}) {
    OoView* view = Keep(CreateViewForNode(document, OoNodeId(kind, 0)));
    EXPECT_NE(dynamic_cast<OoEmptyView*>(view), nullptr) << kind;
    EXPECT_EQ(dynamic_cast<MadeView*>(view), nullptr) << kind;
  }
  // Unregistered kinds: the node's title, a blank line and the note.
  const std::string rootTitle = document.GetNodeTree().GetRoot()->title;
  ASSERT_FALSE(rootTitle.empty());
  struct Case {
    int kind;
    std::string title;
  };
  for (const Case& c : {Case{0, rootTitle}, Case{22, document.GetNodeTree().GetKindName(22)}}) {
    auto* view = dynamic_cast<OoPlaceholderView*>(Keep(CreateViewForNode(document, OoNodeId(c.kind, 0))));
    ASSERT_NE(view, nullptr) << c.kind;
    EXPECT_EQ(view->GetText(), c.title + "\n\nThis view is not part of this version of Tessaryn yet.");
  }
  // 35: the design-build window keeping the previous design, an empty pane.
  testsupport::MainFrameRecorder frame;
  OoView* view = Keep(CreateViewForNode(document, OoNodeId(35, 0)));
  EXPECT_NE(dynamic_cast<OoEmptyView*>(view), nullptr);
  EXPECT_EQ(frame.Codes(), (std::vector<std::uint32_t>{10115}));
  EXPECT_TRUE(asked.empty() || asked == (std::vector<int>{10000, 60000}));
}

// ln of a run holding 0 cannot be taken: the error, then the Transform step.
TEST_F(NodeViewFactoryTest, AnAnovaOfDataTheTransformCannotTakeOpensTheTransformStep) {
  std::vector<double> values = kYields;
  values[3] = 0.0;
  OoAnalysisData& analysis = MakeFactorial(values);
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  GetDocument().GetDesign().GetResponse(0)->SetTransform(log);
  RegisterRecording({6, 22});
  testsupport::MessageBoxRecorder boxes;
  for (int kind : {6, 4, 8}) {
    boxes.Clear();
    asked.clear();
    OoNodeId id(kind, 0);
    auto* view = dynamic_cast<MadeView*>(Keep(OpenNodeView(GetDocument(), id)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(id, OoNodeId(22, 0)) << kind;
    EXPECT_EQ(view->id, OoNodeId(22, 0));
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
  EXPECT_EQ(analysis.GetAnovaResults(), nullptr);
}

// An ordinary response whose model holds no term cannot be analysed: message
// 147, then its Model step, or Effects once the user chose the graphical road.
TEST_F(NodeViewFactoryTest, AResponseThatCannotBeAnalysedGoesToItsModelOrEffects) {
  OoAnalysisData& analysis = MakeFactorial(kYields);
  RegisterRecording({4, 6, 28});
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    int viewState;
    int kindOpened;
  };
  for (const Case& c : {Case{1, 28}, Case{2, 4}}) {
    boxes.Clear();
    analysis.SetViewState(c.viewState);
    OoNodeId id(6, 0);
    Keep(OpenNodeView(GetDocument(), id));
    EXPECT_EQ(id.GetKind(), c.kindOpened) << c.viewState;
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgModelNotAnalyzed}));
  }
}

// A response the document counts as analysable (an equation response) with no
// term at all: message 49 and Effects; the intercept alone is a model.
TEST_F(NodeViewFactoryTest, AnEmptyFactorialModelAsksForATermAndTheInterceptAloneIsAModel) {
  OoAnalysisData& analysis = MakeFactorial(kYields);
  GetDocument().GetDesign().GetResponse(0)->type = kResponseEquation;
  RegisterRecording({4, 6});
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    const char* model;
    std::vector<int> boxes;
    int kindOpened;
  };
  for (const Case& c : {Case{"", {kMsgEmptyModelChosen}, 4}, Case{"Intercept", {}, 6}}) {
    boxes.Clear();
    analysis.SetUserModel(*c.model == 0 ? OoUserModel() : OoUserModel(c.model));
    OoNodeId id(6, 0);
    auto* view = dynamic_cast<MadeView*>(Keep(OpenNodeView(GetDocument(), id)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(id, OoNodeId(c.kindOpened, 0)) << c.model;
    EXPECT_EQ(view->id, id);
    EXPECT_EQ(boxes.Ids(), c.boxes) << c.model;
  }
  EXPECT_EQ(boxes.Texts().size(), 0u);
}

// Model Graphs of a response simulated from an equation open at once, even
// with an empty model, which the ANOVA step refuses.
TEST_F(NodeViewFactoryTest, ModelGraphsOfAnEquationResponseOpenWithoutChecks) {
  OoAnalysisData& analysis = MakeFactorial(kYields);
  OoResponse* response = GetDocument().GetDesign().GetResponse(0);
  response->type = kResponseEquation;
  response->GetSimulation()->mMode = kSimulationEquationOnly;
  ASSERT_TRUE(analysis.IsSimulatedFromEquation());
  analysis.SetUserModel(OoUserModel());
  RegisterRecording({4, 6, 8});
  testsupport::MessageBoxRecorder boxes;
  OoNodeId graphs(8, 0);
  Keep(OpenNodeView(GetDocument(), graphs));
  EXPECT_EQ(graphs, OoNodeId(8, 0));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(analysis.GetAnovaResults(), nullptr);
  OoNodeId anova(6, 0);
  Keep(OpenNodeView(GetDocument(), anova));
  EXPECT_EQ(anova, OoNodeId(4, 0));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgEmptyModelChosen}));
}

// A cached effects view that keeps the user there is answered itself; one
// that lets the user go on leaves the ANOVA to the factory.
TEST_F(NodeViewFactoryTest, ACachedEffectsViewThatRefusesTheNextStepIsShownAgain) {
  OoAnalysisData& analysis = MakeFactorial(kYields);
  const OoUserModel model("A B C AB AC BC");
  analysis.SetUserModel(analysis.ComputeEffects(model));
  analysis.Analyze(true);
  ASSERT_NE(analysis.GetEffects(), nullptr);
  ASSERT_TRUE(GetDocument().IsResponseAnalyzable(analysis.GetResponseId()));
  CacheDocument document;
  CMainFrame frame(document);
  MadeView effects(OoNodeId(4, 0));
  document.cachedCode = OoNodeId(4, 0).GetCode();
  document.cached = &effects;
  RegisterRecording({4, 6});
  for (bool mayGoOn : {false, true}) {
    effects.mayGoOn = mayGoOn;
    asked.clear();
    OoNodeId id(6, 0);
    OoView* view = OpenNodeView(GetDocument(), id);
    if (mayGoOn) {
      Keep(view);
      EXPECT_EQ(id, OoNodeId(6, 0));
      EXPECT_EQ(asked, (std::vector<int>{60000}));
    } else {
      EXPECT_EQ(view, &effects);
      EXPECT_EQ(id, OoNodeId(4, 0));
      EXPECT_TRUE(asked.empty());
    }
  }
  // The fitted model is ready, so a cached ANOVA view may be shown again;
  // once the results are dropped it may not. Kinds without an analysis may.
  EXPECT_TRUE(CanReuseCachedView(OoNodeId(6, 0)));
  analysis.InvalidateResults(false, false, false, false);
  EXPECT_FALSE(analysis.IsModelReady());
  for (int kind : {4, 6, 7, 8, 40, 41, 42}) EXPECT_FALSE(CanReuseCachedView(OoNodeId(kind, 0))) << kind;
  for (int kind : {1, 5, 22, 28}) EXPECT_TRUE(CanReuseCachedView(OoNodeId(kind, 0))) << kind;
}

// The evaluation of an empty design model has nothing to show: its model step.
TEST_F(NodeViewFactoryTest, EvaluationResultsOfAnEmptyModelOpenTheEvaluationModel) {
  MakeFactorial(kYields);
  OoDocument& document = GetDocument();
  ASSERT_TRUE(document.HasEvaluation());
  RegisterRecording({11, 12, 29});
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    const char* model;
    int kind;
    int kindOpened;
    std::vector<int> boxes;
  };
  for (const Case& c : {Case{"", 11, 29, {}}, Case{"", 12, 29, {kMsgEmptyModelChosen}}, Case{"A B C", 11, 11, {}},
                        Case{"A B C", 12, 12, {}}}) {
    boxes.Clear();
    document.GetDesign().SetUserModel(*c.model == 0 ? OoUserModel() : OoUserModel(c.model));
    document.GetEvaluation()->responseIndex = -1;
    document.GetEvaluation()->ClearResults();
    OoNodeId id(c.kind, 0);
    Keep(OpenNodeView(document, id));
    EXPECT_EQ(id.GetKind(), c.kindOpened) << c.model << " " << c.kind;
    EXPECT_EQ(boxes.Ids(), c.boxes) << c.model << " " << c.kind;
    if (c.kindOpened != 29) {
      EXPECT_TRUE(document.GetEvaluation()->HasResults());
    }
  }
}

// Installed, the factory is what the document adapter opens nodes with: a
// node whose view is not registered shows its placeholder, cached under it.
TEST_F(NodeViewFactoryTest, TheDocumentAdapterOpensNodesThroughTheFactory) {
  MakeFactorial(kYields);
  const OoNodeViewFactory before = SetNodeViewFactory({});
  InstallNodeViewFactory();
  {
    CVQXDoc adapter;
    OoNodeId id(0, 0);
    OoView* view = adapter.GetNodeView(id);
    ASSERT_NE(dynamic_cast<OoPlaceholderView*>(view), nullptr);
    EXPECT_EQ(adapter.FindCachedView(OoNodeId(0, 0)), view);
  }
  SetNodeViewFactory(before);
}
