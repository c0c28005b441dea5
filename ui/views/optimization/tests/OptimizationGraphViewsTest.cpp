// The graphs of numerical optimization and the graphical optimization views
// over the quick-start factorial fitted by A + B + C + AC, Y to be maximized
// between 45 and 90 (the example's script, saved by the built program).
//
// The fitted model is Y = 64.25 + 11.5A - 2.5B + 0.75C + 5AC; over the cube
// its best point is (A, B, C) = (1, -1, 1) with Y = 84, desirability
// (84 - 45) / 45 = 0.866667 (worked out in OoOptiResultsViewTest.cpp).
#include "ui/views/optimization/OoOptiClient.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "ui/views/optimization/OoRampControl.h"
#include "ui/views/optimization/graphs/OoOptiGraphWindow.h"
#include "ui/views/optimization/graphs/OoOptiGraphsView.h"
#include "ui/views/optimization/graphs/OoOverlayGraphView.h"
#include "ui/views/optimization/graphs/OoOverlaySelectView.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "ui/views/optimization/graphs/OoSetupOverlay.h"
#include "ui/views/optimization/tests/FittedDesign.h"
#include "ui/views/optimization/tests/PredictionFixture.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/model/OoModelGraphData.h"
#include "drawing/elements/TFlag.h"
#include "drawing/scales/TScale.h"
#include "graphs/xy/XYGraph.h"
#include "graphs/optimization/OverlayGraph.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoColorPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/tests/WindowPixels.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double FittedY(double a, double b, double c) { return 64.25 + 11.5 * a - 2.5 * b + 0.75 * c + 5 * a * c; }

// The texts of a menu's radio items of one group, in order.
std::vector<std::string> RadioTexts(const OoMenu& menu, int group) {
  std::vector<std::string> texts;
  for (const OoMenu::Item& item : menu.GetItems())
    if (item.key == group && item.radioValue >= 0) texts.push_back(item.text);
  return texts;
}

// The strip's response list: its items and its selection.
std::vector<std::string> ListItems(wxWindow* list, int& selection) {
  std::vector<std::string> items;
  selection = -1;
  if (auto* choice = dynamic_cast<wxChoice*>(list)) {
    for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i).utf8_string());
    selection = choice->GetSelection();
  } else if (auto* combo = dynamic_cast<wxComboBox*>(list)) {
    for (unsigned i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetString(i).utf8_string());
    selection = combo->GetSelection();
  }
  return items;
}

// The choice picked in a drop list as a user does.
void PickInList(wxWindow* list, int index) {
  ASSERT_NE(list, nullptr);
  wxEventType type = wxEVT_CHOICE;
  if (auto* choice = dynamic_cast<wxChoice*>(list)) {
    choice->SetSelection(index);
  } else if (auto* combo = dynamic_cast<wxComboBox*>(list)) {
    combo->SetSelection(index);
    type = wxEVT_COMBOBOX;
  }
  wxCommandEvent pick(type, list->GetId());
  pick.SetInt(index);
  pick.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(pick);
  PumpUntil([] { return false; }, 100);
}

void Tick(int id) {
  auto* box = dynamic_cast<wxCheckBox*>(FindAnyWindowById(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetValue(true);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetInt(1);
  event.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(event);
  PumpUntil([] { return false; }, 50);
}

void Choose(int id) {
  wxWindow* radio = FindAnyWindowById(id);
  ASSERT_NE(radio, nullptr) << id;
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetInt(1);
  event.SetEventObject(radio);
  radio->GetEventHandler()->ProcessEvent(event);
  PumpUntil([] { return false; }, 50);
}

std::string EditText(int id) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindAnyWindowById(id));
  return edit != nullptr ? edit->GetValue().utf8_string() : "(none)";
}

// Views whose preconditions the fixture has seen to.
class GraphsViewOverFit : public OoOptiGraphsView {
 public:
  using OoOptiGraphsView::OoOptiGraphsView;
  bool CanCreateWindow(std::string&) override { return true; }
};

class OptimizationGraphViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallContourGraph();
    InstallResponseLineGraphs();
    InstallCubeGraph();
    s_config = new testsupport::TempConfigFolder("vq10-opti-graphs");
    const fs::path folder(s_config->Root().string());
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", folder / "factorial.vqpx");
    fs::copy_file(fs::path(VQ10_TEST_DATA) / "optimized-quickstart.xml", folder / "optimized-quickstart.xml");
    s_run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "optimized-quickstart.xml"}, folder);
    s_file = folder / "optimized.vqpx";
  }
  static void TearDownTestSuite() {
    delete s_config;
    s_config = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(s_run.exitStatus, 0) << s_run.err;
    InstallWindowDrawingHooks();
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(s_file.string()), 0));
    OoDesign& design = document.GetDesign();
    auto analysis = document.GetOrCreateAnalysis(design.GetResponseId(0));
    ASSERT_TRUE(analysis);
    if (!analysis->IsModelReady()) analysis->Analyze(true);
    ASSERT_TRUE(analysis->IsModelReady());
    optimization = design.GetOptimization();
    ASSERT_TRUE(optimization);
    optimization->SetGraphCriterion(-2);
    frame = new wxFrame(nullptr, wxID_ANY, "optimization graphs", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(900, 640);
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    if (view != nullptr) OoView::DeleteView(view);
    view = nullptr;
    if (frame != nullptr) frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    RemoveWindowDrawingHooks();
  }

  template <typename V>
  V* Open(V* made) {
    view = made;
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 900, 640}, true);
    PumpUntil([] { return false; }, 150);
    return made;
  }
  OoOptiGraphsView* OpenGraphs() { return Open(new GraphsViewOverFit(document, OoNodeId(kOptiGraphsViewKind, 0))); }
  OoOptiGraphWindow* GraphWindow() const {
    auto* graphs = dynamic_cast<OoOptiGraphsView*>(view);
    return graphs != nullptr ? graphs->GetGraphWindow() : nullptr;
  }
  wxWindow* ResponseList() const {
    auto* client = dynamic_cast<OoOptiClient*>(view->GetWindow());
    if (client == nullptr || client->GetTool() == nullptr || client->GetTool()->GetResponseList() == nullptr)
      return nullptr;
    return client->GetTool()->GetResponseList()->GetPeer();
  }
  const OoFloatArray& HeldLevels() const { return optimization->GetModelGraphData(true)->GetFactorSettings().levels; }
  void AddTwoSolutions() {
    const OoFloatArray widths{1.0, 1.0, 1.0};
    optimization->AddSolution(OoFloatArray{1.0, 1.0, 1.0}, widths, 1e-9);
    optimization->AddSolution(OoFloatArray{1.0, -1.0, -1.0}, widths, 1e-9);
  }
  void Keep(const std::string& name) {
    const std::string png = (fs::path(s_config->Root().string()) / name).string();
    ASSERT_TRUE(SaveFrameOnlyPng(*frame, png));
    testsupport::KeepPicture(png);
  }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline fs::path s_file;

  testsupport::MessageBoxRecorder boxes;
  OoDocument document;
  std::shared_ptr<OoOptimization> optimization;
  wxFrame* frame = nullptr;
  OoView* view = nullptr;
};

}  // namespace

// "Numerical", tab "Graphs": the search runs, the held factors move to the
// first solution (1, -1, 1) where the desirability is 39 / 45, and with one
// graph criterion (Y) the first show picks All Responses, index n = 1.
TEST_F(OptimizationGraphViewsTest, TheFirstShowFollowsTheFirstSolution) {
  optimization->ClearSearchDone();
  OpenGraphs();
  ASSERT_TRUE(optimization->IsSearchDone());
  ASSERT_EQ(optimization->GetCurrentSolution(), 0);
  ASSERT_NE(GraphWindow(), nullptr);
  const OoFloatArray& levels = HeldLevels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_NEAR(levels[0], 1.0, 1e-3);
  EXPECT_NEAR(levels[1], -1.0, 1e-3);
  EXPECT_NEAR(levels[2], 1.0, 1e-3);
  OoDesirabilityFn* desirability = optimization->GetModelGraphData(true)->GetDesirabilityFn();
  ASSERT_NE(desirability, nullptr);
  EXPECT_NEAR(desirability->Evaluate(levels), 39.0 / 45.0, 1e-4);
  EXPECT_EQ(optimization->CountCriteria(kFilterResponseModels), 1);
  EXPECT_EQ(optimization->GetGraphCriterion(), 1);
  EXPECT_TRUE(optimization->GetModelGraphData(true)->ShowsAllResponses());
  EXPECT_EQ(GraphWindow()->GetHelpId(), kOptiAllResponsesHelpId);
  int selection = -1;
  EXPECT_EQ(ListItems(ResponseList(), selection), (std::vector<std::string>{"Desirability", "Y", "All Responses"}));
  EXPECT_EQ(selection, 2);
  // The first solution's flag sits at its point.
  const auto& flags = optimization->GetModelGraphData(true)->GetFlags();
  ASSERT_GE(flags.size(), 1u);
  ASSERT_TRUE(flags[0]);
  EXPECT_EQ(flags[0]->selectedRow, 0);
  Keep("opti-graphs-all-responses.png");

  // A rebuilt window does not move the factors again: the view followed 0.
  EXPECT_EQ(dynamic_cast<OoOptiGraphsView*>(view)->GetLastFollowed(), 0);
  optimization->GetModelGraphData(true)->GetFactorSettings().levels[1] = 0.5;
  view->RefreshLayout();
  PumpUntil([] { return false; }, 100);
  EXPECT_DOUBLE_EQ(HeldLevels()[1], 0.5);
}

// The response graph of Y at the first solution (1, -1, 1) draws that
// solution's flag with its pole at the point, read on the two axes.
TEST_F(OptimizationGraphViewsTest, TheSolutionsFlagStandsAtItsPoint) {
  optimization->ClearSearchDone();
  OpenGraphs();
  ASSERT_EQ(optimization->GetCurrentSolution(), 0);
  PickInList(ResponseList(), 1);
  ASSERT_EQ(optimization->GetGraphCriterion(), 0);
  PumpUntil([] { return false; }, 100);
  ASSERT_NE(GraphWindow(), nullptr);
  auto* graph = dynamic_cast<XYGraph*>(GraphWindow()->GetFirstGraph());
  ASSERT_NE(graph, nullptr);
  std::shared_ptr<TFlag> flag;
  for (const auto& g : graph->GetGraphics())
    if (auto f = std::dynamic_pointer_cast<TFlag>(g)) flag = f;
  Keep("opti-graphs-solution-flag.png");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->GetRecord()->selectedRow, 0);
  const OoFactorSettings& settings = optimization->GetModelGraphData(true)->GetFactorSettings();
  const double point[] = {1.0, -1.0, 1.0};
  const int x = settings.GetAxisFactor(0);
  const int y = settings.GetAxisFactor(1);
  ASSERT_TRUE(x >= 0 && x < 3 && y >= 0 && y < 3 && x != y);
  EXPECT_NEAR(graph->GetXScale()->PositionToValue(flag->GetTarget().x), point[x], 0.01);
  EXPECT_NEAR(graph->GetYScale()->PositionToValue(flag->GetTarget().y), point[y], 0.01);
}

// Each solution chosen by a click on its number in the strip puts its flag
// at its point on the response graph of Y: the solutions (1, -1, 1), then
// (1, 1, 1) and (1, -1, -1) added, read on the graph's two axes.
TEST_F(OptimizationGraphViewsTest, EachSolutionClickedInTheStripPutsItsFlagAtItsPoint) {
  optimization->SearchOptimum();
  AddTwoSolutions();
  ASSERT_EQ(optimization->GetSolutionCount(), 3);
  optimization->SelectSolution(0);
  OpenGraphs();
  PickInList(ResponseList(), 1);
  ASSERT_EQ(optimization->GetGraphCriterion(), 0);
  PumpUntil([] { return false; }, 100);
  for (int solution : {1, 2, 0}) {
    SCOPED_TRACE(solution);
    auto* client = dynamic_cast<OoOptiClient*>(view->GetWindow());
    ASSERT_NE(client, nullptr);
    ASSERT_NE(client->GetTool(), nullptr);
    OoHorzPointView* selector = client->GetTool()->GetSelector();
    ASSERT_NE(selector, nullptr);
    const OoRect cell = selector->GetCellRect(solution);
    ASSERT_FALSE(cell.IsEmpty());
    SendMouse(selector->GetPeer(), wxEVT_LEFT_DOWN, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMouse(selector->GetPeer(), wxEVT_LEFT_UP, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    ASSERT_TRUE(PumpUntil([this, solution] { return optimization->GetCurrentSolution() == solution; }));
    PumpUntil([] { return false; }, 100);
    ASSERT_NE(GraphWindow(), nullptr);
    auto* graph = dynamic_cast<XYGraph*>(GraphWindow()->GetFirstGraph());
    ASSERT_NE(graph, nullptr);
    std::shared_ptr<TFlag> flag;
    for (const auto& g : graph->GetGraphics())
      if (auto f = std::dynamic_pointer_cast<TFlag>(g))
        if (f->GetRecord() != nullptr && f->GetRecord()->selectedRow == solution) flag = f;
    Keep("opti-graphs-solution-" + std::to_string(solution + 1) + "-flag.png");
    ASSERT_NE(flag, nullptr);
    const OoFloatArray& point = optimization->GetSolution(solution).point;
    const OoFactorSettings& settings = optimization->GetModelGraphData(true)->GetFactorSettings();
    const int x = settings.GetAxisFactor(0);
    const int y = settings.GetAxisFactor(1);
    ASSERT_TRUE(x >= 0 && x < 3 && y >= 0 && y < 3 && x != y);
    EXPECT_NEAR(graph->GetXScale()->PositionToValue(flag->GetTarget().x), point[static_cast<std::size_t>(x)], 0.01);
    EXPECT_NEAR(graph->GetYScale()->PositionToValue(flag->GetTarget().y), point[static_cast<std::size_t>(y)], 0.01);
  }
}

// A factor moved within the relative tolerance 0.0003 of the current
// solution keeps it; further clears it and evaluates the current point there.
// A = 0.9995: |1 - 0.9995| / 1.9995 = 0.00025; A = 0.998: 0.002 / 1.998 =
// 0.001. At (0.998, -1, 1): Y = 64.25 + 11.477 + 2.5 + 0.75 + 4.99 = 83.967,
// desirability 38.967 / 45 = 0.865933.
TEST_F(OptimizationGraphViewsTest, AFactorMovedAwayEndsFollowing) {
  OpenGraphs();
  ASSERT_EQ(optimization->GetCurrentSolution(), 0);
  OoFactorSettings& settings = optimization->GetModelGraphData(true)->GetFactorSettings();
  struct Case {
    double a;
    int current;
  };
  for (const Case& c : {Case{0.9995, 0}, Case{0.998, -1}}) {
    settings.levels[0] = c.a;
    // What the Factors Tool sends the view after a move.
    view->Notify(OoPropertyKey(kFactorSettingChanged, 0));
    EXPECT_EQ(optimization->GetCurrentSolution(), c.current) << c.a;
  }
  EXPECT_NEAR(FittedY(0.998, -1, 1), 83.967, 1e-9);
  EXPECT_NEAR(optimization->GetSolutionValue(-1), 38.967 / 45.0, 1e-6);
  EXPECT_NEAR(optimization->GetSolution(-1).point[0], 0.998, 1e-12);
}

// Control with plus (32809, as the shell hands it to the view) at the last
// solution changes nothing; at solution 0 the factors and the flag move to
// solution 1. Control with minus goes back.
TEST_F(OptimizationGraphViewsTest, PlusAndMinusStepTheShownSolution) {
  optimization->SearchOptimum();
  AddTwoSolutions();
  const int count = optimization->GetSolutionCount();
  ASSERT_GE(count, 3);
  optimization->SelectSolution(count - 1);
  OpenGraphs();
  const OoFloatArray last = HeldLevels();
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(optimization->GetCurrentSolution(), count - 1);
  EXPECT_EQ(HeldLevels(), last);

  optimization->SelectSolution(0);
  view->RefreshLayout();
  PumpUntil([] { return false; }, 100);
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  PumpUntil([] { return false; }, 100);
  ASSERT_EQ(optimization->GetCurrentSolution(), 1);
  EXPECT_EQ(HeldLevels(), optimization->GetSolution(1).point);
  const auto& flags = optimization->GetModelGraphData(true)->GetFlags();
  ASSERT_GE(flags.size(), 2u);
  EXPECT_EQ(flags[1]->selectedRow, 1);
  EXPECT_EQ(dynamic_cast<OoOptiGraphsView*>(view)->GetLastFollowed(), 1);
  view->OnCommand(OoPropertyKey(kCmdPreviousSolution));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(optimization->GetCurrentSolution(), 0);
  EXPECT_EQ(HeldLevels(), optimization->GetSolution(0).point);
}

// Stepping to another solution stands the graphs at its point: the held
// levels, the trace reference point and that solution's flag take it, and
// the graph data is marked as standing at a set point; a copy of the data
// (a pop-out's) starts unmarked.
TEST_F(OptimizationGraphViewsTest, AShownSolutionIsTheSetPointAndTheTraceReference) {
  optimization->SearchOptimum();
  AddTwoSolutions();
  ASSERT_GE(optimization->GetSolutionCount(), 2);
  optimization->SelectSolution(0);
  OpenGraphs();
  const std::shared_ptr<OoModelGraphData> data = optimization->GetModelGraphData(true);
  EXPECT_TRUE(data->IsPointSet());
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  PumpUntil([] { return false; }, 100);
  ASSERT_EQ(optimization->GetCurrentSolution(), 1);
  const OoFloatArray& point = optimization->GetSolution(1).point;
  EXPECT_TRUE(data->IsPointSet());
  EXPECT_EQ(HeldLevels(), point);
  EXPECT_EQ(data->GetTraceReference(), point);
  ASSERT_GE(data->GetFlags().size(), 2u);
  const OoFlagInfo& flag = *data->GetFlags()[1];
  EXPECT_FALSE(flag.isNew);
  EXPECT_EQ(static_cast<const OoFloatArray&>(flag), point);
  EXPECT_FALSE(OoModelGraphData(*data).IsPointSet());
}

// The 3D Surface button while All Responses shows: message 404, the method
// stays. All Responses chosen in the list while 3D Surface shows: the box,
// the list back at Y.
TEST_F(OptimizationGraphViewsTest, ThreeDAndAllResponsesExcludeEachOther) {
  OpenGraphs();
  ASSERT_EQ(optimization->GetGraphCriterion(), 1);
  OoModelGraphData& data = *optimization->GetModelGraphData(true);
  const int before = data.GetGraphMethod();
  ASSERT_NE(before, kGraph3D);
  boxes.Clear();
  ClickButton(3415);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgNo3DForAllResponses}));
  EXPECT_EQ(data.GetGraphMethod(), before);

  PickInList(ResponseList(), 1);
  ASSERT_EQ(optimization->GetGraphCriterion(), 0);
  EXPECT_FALSE(data.ShowsAllResponses());
  ClickButton(3415);
  PumpUntil([] { return false; }, 100);
  ASSERT_EQ(data.GetGraphMethod(), kGraph3D);
  boxes.Clear();
  PickInList(ResponseList(), 2);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], kAllResponses2DOnlyText);
  EXPECT_EQ(optimization->GetGraphCriterion(), 0);
  int selection = -1;
  ListItems(ResponseList(), selection);
  EXPECT_EQ(selection, 1);
  EXPECT_FALSE(data.ShowsAllResponses());
  Keep("opti-graphs-3d-of-y.png");
}

// The graph types of the View menu by the design's factors: three numeric
// process factors; three with one categoric; a single numeric factor, whose
// view hides and disables the Factors Tool.
TEST_F(OptimizationGraphViewsTest, TheMenuOffersTheGraphTypesTheFactorsAllow) {
  struct Case {
    std::vector<int> kinds;  // 0 numeric, 1 categoric
    std::vector<std::string> types;
    int factorsToolEnabled;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0},
       {"&Perturbation", "&One Factor", "&All Factors", "&Interaction", "&Contour", "&3D Surface", "C&ube"},
       1},
      {{0, 0, 1},
       {"&Perturbation", "&One Factor", "&All Factors", "&Interaction", "&Contour", "&3D Surface", "C&ube"},
       1},
      {{0}, {"&One Factor"}, 0},
  };
  for (const Case& c : cases) {
    OoDocument study;
    testsupport::DesignBuilder builder(study.GetDesign());
    builder.Study(kStudyResponseSurface);
    for (const int k : c.kinds) k == 1 ? builder.Categoric(1) : builder.Numeric(1);
    builder.Runs(8).Responses(1).Blocks(1).Build();
    study.GetDesign().GetOptimization()->RebuildCriteria(true);
    OoOptiGraphsView made(study, OoNodeId(kOptiGraphsViewKind, 0));
    made.BuildMenu();
    EXPECT_EQ(RadioTexts(made.GetViewMenu(), kOptiGraphTypeGroup), c.types) << c.kinds.size();
    const OoToolWindowState& tool = made.GetGraphData()->GetToolWindowState(kToolFactors);
    EXPECT_EQ(tool.enabled, c.factorsToolEnabled) << c.kinds.size();
    if (c.factorsToolEnabled == 0) {
      EXPECT_EQ(tool.shown, 0);
    }
  }
}

// ---------------------------------------------------------------- graphical optimization

// The reversed pair against the data range 0 to 20: (10, 5) only exchanged;
// (30, 5) the low above 20 becomes 0; (10, -4) the high below 0 becomes 20;
// (25, 22) the low becomes 0.
TEST(OoSetupOverlayTest, ReversedLimitsArePutRight) {
  struct Case {
    double low, high, wantLow, wantHigh;
  };
  for (const Case& c : {Case{10, 5, 5, 10}, Case{30, 5, 0, 5}, Case{10, -4, 10, 20}, Case{25, 22, 0, 22}}) {
    const OoFloatRange got = OoSetupOverlay::CorrectReversedLimits(OoFloatRange(c.low, c.high), OoFloatRange(0, 20));
    EXPECT_DOUBLE_EQ(got.low, c.wantLow) << c.low << " " << c.high;
    EXPECT_DOUBLE_EQ(got.high, c.wantHigh) << c.low << " " << c.high;
  }
}

// Which designs the graphical views open for, and the message of each
// refusal: every factor categoric 152 with the post-analysis node asked for
// (1040); one numeric factor and one component 154; two numeric factors, or
// one numeric and two components, pass those checks and stop only for want
// of an analysed response (153); the fitted quick-start opens.
TEST_F(OptimizationGraphViewsTest, WhenTheGraphicalViewsOpen) {
  struct Case {
    std::vector<int> kinds;  // 0 numeric, 1 categoric, 2 mixture component
    int message;
  };
  const std::vector<Case> cases = {
      {{1, 1}, kMsgGraphicalAllCategoric},
      {{0, 2}, kMsgGraphicalTooFewFactors},
      {{0, 0}, kMsgAnalyzeBeforeOptimization},
      {{0, 2, 2}, kMsgAnalyzeBeforeOptimization},
  };
  for (const Case& c : cases) {
    OoDocument study;
    int components = 0;
    for (const int k : c.kinds)
      if (k == 2) ++components;
    testsupport::DesignBuilder builder(study.GetDesign());
    builder.Study(components > 0 ? kStudyCombined : kStudyResponseSurface);
    for (const int k : c.kinds) k == 2 ? builder.Mixture(1) : k == 1 ? builder.Categoric(1) : builder.Numeric(1);
    builder.Runs(8).Responses(1);
    if (components > 0) builder.MixtureTotal(1.0);
    builder.Blocks(1).Build();
    study.GetDesign().GetOptimization()->RebuildCriteria(true);
    testsupport::MainFrameRecorder frames;
    boxes.Clear();
    std::string reason;
    EXPECT_FALSE(CanOpenGraphicalOptimization(study, false, reason)) << c.kinds.size();
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{c.message})) << c.kinds.size();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(frames.Has(1040, kNodePostAnalysis), c.message == kMsgGraphicalAllCategoric) << c.kinds.size();
  }
  boxes.Clear();
  std::string reason;
  EXPECT_TRUE(CanOpenGraphicalOptimization(document, false, reason)) << reason;
  EXPECT_TRUE(CanOpenGraphicalOptimization(document, true, reason)) << reason;
  EXPECT_TRUE(boxes.Ids().empty());
}

// The Criteria tab of "Graphical" with typed limits: 10 into Lower with
// Upper empty is never compared; 5 into Upper (data range 0 to 20) puts the
// pair right as (5, 10) with message 68. Ticking 1310 without a type selects
// Confidence; alpha 0.7 becomes 0.5 with message 59; a new interval type on a
// criterion the search judges by its interval clears the search-done flag
// when the window is left.
TEST_F(OptimizationGraphViewsTest, TypedOverlayLimitsAndIntervals) {
  optimization->SearchOptimum();
  ASSERT_TRUE(optimization->IsSearchDone());
  OoOptiCriterion* y = optimization->FindResponseCriterion(0);
  ASSERT_NE(y, nullptr);
  for (OoOptiGoal* goal : {&y->GetGoal(), &y->GetDisplayGoal()}) {
    goal->SetDataRangeValues(0, 20);
    goal->SetOverlayLimits(kMissingValue, kMissingValue);
    goal->SetSecondIntervalFlag(0);
    goal->SetIntervalType(0);
    goal->SetIntervalFlag(1);
  }
  y->intervalsOffered = true;
  ASSERT_TRUE(y->UsesIntervalNotTarget());
  auto* select = Open(new OoOverlaySelectView(document));
  ASSERT_NE(dynamic_cast<OoOverlaySelectWindow*>(view->GetWindow()), nullptr);
  OoSetupOverlay& setup = select->GetSetup();
  ASSERT_EQ(setup.GetTitle(), y->GetName(false));
  boxes.Clear();
  TypeIntoEdit(kOverlayLowerLimit, "10");
  EXPECT_TRUE(boxes.Ids().empty());
  TypeIntoEdit(kOverlayUpperLimit, "5");
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgUpperNotAboveLower}));
  EXPECT_EQ(EditText(kOverlayLowerLimit), "5");
  EXPECT_EQ(EditText(kOverlayUpperLimit), "10");
  EXPECT_DOUBLE_EQ(setup.GetDisplayRecord().goal.GetOverlayLimits().low, 5.0);
  EXPECT_DOUBLE_EQ(setup.GetDisplayRecord().goal.GetOverlayLimits().high, 10.0);

  boxes.Clear();
  EXPECT_FALSE(setup.ShowsAlpha());
  Tick(kOverlayShowInterval);
  EXPECT_EQ(setup.GetDisplayRecord().goal.GetIntervalType(), 1);
  EXPECT_TRUE(setup.ShowsAlpha());
  auto* confidence = dynamic_cast<wxRadioButton*>(FindAnyWindowById(kOverlayConfidenceRadio));
  ASSERT_NE(confidence, nullptr);
  EXPECT_TRUE(confidence->GetValue());
  EXPECT_TRUE(confidence->IsShown());
  TypeIntoEdit(kOverlayAlphaEdit, "0.7");
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgRealValueOutOfRange}));
  EXPECT_EQ(EditText(kOverlayAlphaEdit), "0.5");
  EXPECT_DOUBLE_EQ(setup.GetDisplayRecord().goal.GetAlpha(), 0.5);
  Keep("graphical-criteria.png");

  Choose(kOverlayPredictionRadio);
  EXPECT_EQ(setup.GetDisplayRecord().goal.GetIntervalType(), 2);
  EXPECT_TRUE(setup.AreSolutionsOutdated());
  EXPECT_TRUE(optimization->IsSearchDone());
  ASSERT_TRUE(view->Deactivate(true));
  EXPECT_FALSE(optimization->IsSearchDone());
  // What was typed is the criterion's now.
  EXPECT_DOUBLE_EQ(y->GetDisplayGoal().GetOverlayLimits().low, 5.0);
  EXPECT_DOUBLE_EQ(y->GetDisplayGoal().GetOverlayLimits().high, 10.0);
  EXPECT_EQ(y->GetDisplayGoal().GetIntervalType(), 2);
}

// "Graphical" on the quick-start: 70 and 90 typed into the Criteria tab's
// limits, then the Graphs tab with A on X, B on Y and C at 0. There Y =
// 64.25 + 11.5A - 2.5B never reaches 90, so the feasible region is 11.5A -
// 2.5B >= 5.75, a quarter of the plot (R: g <- expand.grid(a = seq(-1, 1,
// length = 2001), b = seq(-1, 1, length = 2001)); mean(11.5*g$a - 2.5*g$b >=
// 5.75) gives 0.2501). (0.9, 0) (Y 74.6) is left clear, (-0.5, 0) (Y 58.5)
// is shaded in OutsideLimitsColor (224, 224, 224).
// The overlay's set-up dialog is made under the wait cursor, fills the
// window at its first size and after a resize, and takes the window's focus.
TEST_F(OptimizationGraphViewsTest, TheOverlayDialogIsMadeUnderTheWaitCursorFillsTheWindowAndTakesItsFocus) {
  // What the cursor showed: "wait" with the dialog not made yet, "back" with
  // it made or not.
  OoOverlaySelectView* select = nullptr;
  const auto made = [&select] {
    auto* window = select != nullptr ? dynamic_cast<OoOverlaySelectWindow*>(select->GetWindow()) : nullptr;
    return window != nullptr && window->GetDialog() != nullptr;
  };
  std::vector<std::string> cursor;
  const WaitCursorHooks previous =
      SetWaitCursorHooks({[&] {
                            cursor.push_back(made() ? "wait, made" : "wait");
                            return std::intptr_t{7};
                          },
                          [&](std::intptr_t) { cursor.push_back(made() ? "back, made" : "back"); }});
  select = new OoOverlaySelectView(document);
  Open(select);
  SetWaitCursorHooks(previous);
  ASSERT_GE(cursor.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(cursor.end() - 2, cursor.end()), (std::vector<std::string>{"wait", "back, made"}))
      << cursor.size();

  auto* window = dynamic_cast<OoOverlaySelectWindow*>(view->GetWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetDialog(), nullptr);
  wxWindow* page = window->GetDialog()->GetWindow();
  wxWindow* root = window->GetPeer();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetSize(), root->GetClientSize());
  view->SetWindowBounds(OoRect{0, 0, 800, 560}, true);
  PumpUntil([root] { return root->GetClientSize() == wxSize(800, 560); });
  PumpUntil([page, root] { return page->GetSize() == root->GetClientSize(); });
  EXPECT_EQ(root->GetClientSize(), wxSize(800, 560));
  EXPECT_EQ(page->GetSize(), wxSize(800, 560));

  window->Activate();
  const auto focusInPage = [page] {
    for (wxWindow* at = wxWindow::FindFocus(); at != nullptr; at = at->GetParent())
      if (at == page) return true;
    return false;
  };
  PumpUntil(focusInPage);
  EXPECT_TRUE(focusInPage());
}

TEST_F(OptimizationGraphViewsTest, TheOverlayShadesWhatFailsTheLimits) {
  auto* select = Open(new OoOverlaySelectView(document));
  ASSERT_NE(select, nullptr);
  TypeIntoEdit(kOverlayLowerLimit, "70");
  TypeIntoEdit(kOverlayUpperLimit, "90");
  ASSERT_TRUE(view->Deactivate(true));
  OoOptiCriterion* y = optimization->FindResponseCriterion(0);
  ASSERT_NE(y, nullptr);
  EXPECT_DOUBLE_EQ(y->GetDisplayGoal().GetOverlayLimits().low, 70.0);
  EXPECT_DOUBLE_EQ(y->GetDisplayGoal().GetOverlayLimits().high, 90.0);
  OoView::DeleteView(view);
  view = nullptr;

  optimization->SetCurrentSolution(-1);
  OoFactorSettings& settings = optimization->GetModelGraphData(false)->GetFactorSettings();
  settings.ClearAxes(0);
  for (std::size_t i = 0; i < 3; ++i) settings.SetFactorLevel(i, 0.0);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  auto* graphs = Open(new OoOverlayGraphView(document));
  OoOverlayGraphWindow* window = graphs->GetGraphWindow();
  ASSERT_NE(window, nullptr);
  OoGraph* graph = window->GetFirstGraph();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(dynamic_cast<MessageGraph*>(graph), nullptr);
  ASSERT_NE(dynamic_cast<OverlayGraph*>(graph), nullptr);
  EXPECT_EQ(window->GetHelpId(), kOverlayGraphHelpId);
  EXPECT_EQ(RadioTexts(view->GetViewMenu(), kOverlayGraphTypeGroup), (std::vector<std::string>{"&Contour"}));
  Keep("graphical-overlay.png");

  const OoRect plot = graph->GetPlotArea();
  OoPoint topLeft{plot.left, plot.top};
  OoPoint bottomRight{plot.right, plot.bottom};
  OoWindowGraphHolder& holder = *window->GetHolder();
  holder.GraphToHolder(topLeft, graph);
  holder.GraphToHolder(bottomRight, graph);
  holder.LogicalToClient(topLeft);
  holder.LogicalToClient(bottomRight);
  const int width = bottomRight.x - topLeft.x;
  const int height = bottomRight.y - topLeft.y;
  ASSERT_GT(width, 100);
  ASSERT_GT(height, 100);
  const OoRect client = GetClientRectOf(window->GetPeer());
  const WindowPixels pixels(*window, OoSize{client.Width(), client.Height()}, "graphical-overlay-window.png");
  // (A, B) over -1 .. 1 on both axes, B upwards.
  const auto at = [&](double a, double b) {
    const int x = topLeft.x + static_cast<int>(std::lround((a + 1) / 2 * width));
    const int yPixel = bottomRight.y - static_cast<int>(std::lround((b + 1) / 2 * height));
    return pixels.At(x, yPixel);
  };
  const OoColor outside(224, 224, 224);
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kOutsideLimitsColor), outside);
  EXPECT_NE(at(0.9, 0.0), outside);
  EXPECT_EQ(at(-0.5, 0.0), outside);
  EXPECT_GE(FittedY(0.9, 0, 0), 70.0);
  EXPECT_LT(FittedY(-0.5, 0, 0), 70.0);
  // Over a grid inside the plot a quarter is clear: the shaded share lies
  // near 0.75 (lines and labels take a little of either side).
  int shaded = 0;
  int samples = 0;
  for (int i = 1; i < 40; ++i)
    for (int j = 1; j < 40; ++j) {
      ++samples;
      if (at(-1 + i / 20.0, -1 + j / 20.0) == outside) ++shaded;
    }
  const double share = static_cast<double>(shaded) / samples;
  EXPECT_NEAR(share, 0.75, 0.05) << shaded << " of " << samples;
}

// A solution shown for the first time starts the graphs on All Responses
// (index n) while the list's rows (the desirability and the n criteria) are
// at most 9: five and eight fitted responses do, nine keep the never-set
// index -2 and no response is chosen.
TEST_F(OptimizationGraphViewsTest, AllResponsesStartsWhenAtMostNineRowsShow) {
  struct Case {
    int responses;
    int index;
  };
  for (const Case& c : {Case{5, 5}, Case{8, 8}, Case{9, -2}}) {
    // The model space outlives the design's responses that use it.
    std::unique_ptr<OoModelSpace> space;
    OoDesign design;
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0});
    testsupport::DesignBuilder builder(design);
    builder.Study(kStudyResponseSurface).Rows(rows).Responses(c.responses);
    for (int i = 0; i < c.responses; ++i) builder.ResponseValues(i, {5, 25, 10, 15, 20, 12, 18, 8});
    builder.Blocks(1).Build();
    design.PrepareAllAnalyses();
    space = std::make_unique<OoModelSpace>(&design);
    OoUserModel model;
    model.AddTerm(OoModelTerm(OoTerm()));
    model.AddTerm(OoModelTerm("A"));
    for (int i = 0; i < c.responses; ++i) {
      OoResponse& r = *design.GetResponse(i);
      r.BindModelSpace(space.get());
      r.SetModel(model);
      r.GetCompModel()->SetModel(model);
      r.GetCompModel()->SetCoefficients(OoFloatArray{15.0, 5.0});
      r.stdDev = 2.0;
      r.ConnectModels(false, true);
    }
    OoOptimization& optimization = *design.GetOptimization();
    optimization.RebuildCriteria(true);
    ASSERT_EQ(optimization.CountCriteria(kFilterResponseModels), c.responses);
    ASSERT_TRUE(optimization.AddSolution(OoFloatArray{0.5, -0.5}, OoFloatArray{1.0, 1.0}, 1e-9));
    optimization.SetCurrentSolution(0);
    optimization.SetGraphCriterion(-2);
    int followed = -1;
    const std::shared_ptr<OoModelGraphData> data = optimization.GetModelGraphData(true);
    auto* window = new OoOptiGraphWindow(frame, nullptr, design.GetOptimization(), data, &followed);
    EXPECT_EQ(optimization.GetGraphCriterion(), c.index) << c.responses;
    EXPECT_EQ(data->ShowsAllResponses(), c.index >= 0) << c.responses;
    EXPECT_EQ(followed, 0);
    EXPECT_EQ(data->GetFactorSettings().levels, (OoFloatArray{0.5, -0.5}));
    delete window;
    optimization.ReleaseModels();
  }
}

// The overlay graph types by the design's factors: four components in two
// mixture groups of two and one process factor give no "&Contour" (no group
// holds more than two components and one process factor is not two); three
// components of one mixture and a process factor give it.
TEST_F(OptimizationGraphViewsTest, TheOverlayMenuFollowsTheMixtureGroups) {
  struct Case {
    int components;
    bool twoGroups;
    std::vector<std::string> types;
  };
  const std::vector<Case> cases = {
      {4, true, {"Contour &Mix-Mix", "Contour Mix-P&rocess"}},
      {3, false, {"&Contour", "Contour Mix-P&rocess"}},
  };
  for (const Case& c : cases) {
    OoDocument study;
    OoDesign& design = study.GetDesign();
    testsupport::DesignBuilder(design)
        .Study(kStudyCombined)
        .Mixture(c.components)
        .Numeric(1)
        .MixtureTotal(1.0)
        .Runs(8)
        .Responses(1)
        .Blocks(1)
        .Build();
    if (c.twoGroups) {
      OoMixtureGroup first;
      first.components = {0, 1};
      first.coefficients = {1.0, 1.0};
      OoMixtureGroup second;
      second.components = {2, 3};
      second.coefficients = {1.0, 1.0};
      design.GetMixtureGroups() = {first, second};
    }
    design.GetOptimization()->RebuildCriteria(true);
    OoOverlayGraphView made(study);
    made.BuildMenu();
    EXPECT_EQ(RadioTexts(made.GetViewMenu(), kOverlayGraphTypeGroup), c.types) << c.components;
  }
}

// A pop-out copy of either graphs view works on its own graph data and its
// own optimization: the view it came from choosing another solution leaves
// the copy's alone.
TEST_F(OptimizationGraphViewsTest, PopOutCopiesKeepTheirOwnState) {
  optimization->SearchOptimum();
  AddTwoSolutions();
  optimization->SelectSolution(0);
  OoOptiGraphsView graphs(document, OoNodeId(kOptiGraphsViewKind, 0));
  OoOverlayGraphView overlay(document);
  for (OoView* original : std::vector<OoView*>{&graphs, &overlay}) {
    std::unique_ptr<OoView> copy(original->Clone());
    ASSERT_NE(copy, nullptr);
    std::shared_ptr<OoOptimization> own;
    if (auto* g = dynamic_cast<OoOptiGraphsView*>(copy.get())) {
      own = g->GetOptimization();
      EXPECT_NE(g->GetGraphData(), graphs.GetGraphData());
    } else if (auto* o = dynamic_cast<OoOverlayGraphView*>(copy.get())) {
      own = o->GetOptimization();
      EXPECT_NE(o->GetGraphData(), overlay.GetGraphData());
    }
    ASSERT_TRUE(own);
    EXPECT_NE(own, optimization);
    EXPECT_EQ(own->GetSolutionCount(), optimization->GetSolutionCount());
    optimization->SelectSolution(1);
    EXPECT_EQ(own->GetCurrentSolution(), 0);
    optimization->SelectSolution(0);
  }
}
