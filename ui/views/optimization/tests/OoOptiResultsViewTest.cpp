// The Solutions view of numerical optimization over the quick-start
// factorial fitted by A + B + C + AC, Y to be maximized between 45 and 90
// (the example's script, saved by the built program).
//
// The fitted model is Y = 64.25 + 11.5A - 2.5B + 0.75C + 5AC (the example's
// equation less its AB and ABC terms, which the eight runs estimate
// orthogonally). Over the cube dY/dA = 11.5 + 5C >= 6.5, so A = 1, and then
// Y = 75.75 - 2.5B + 5.75C is largest at B = -1, C = 1: Y = 64.25 + 11.5 +
// 2.5 + 0.75 + 5 = 84, desirability (84 - 45) / (90 - 45) = 0.8667.
#include "ui/views/optimization/OoOptiClient.h"
#include "ui/views/optimization/OoOptiRampWindow.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "ui/views/optimization/OptimizationViews.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "drawing/dc/OoDC.h"
#include "drawing/export/OoMetafilePicture.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/optimization/OoBarGraph.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/optimization/OoCategoryScale.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/palettes/OoButtonDialog.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The hand-worked fit at a point of the cube.
double FittedY(double a, double b, double c) { return 64.25 + 11.5 * a - 2.5 * b + 0.75 * c + 5 * a * c; }

// A recording back end that writes DrawText with its whole rectangle.
class TextLog : public drawingtest::RecordingBackEnd {
 public:
  TextLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_log(log) {
    charWidth = 6;
    charHeight = 10;
  }
  int DrawText(const std::string& text, const OoRect& r, bool) override {
    m_log.push_back("DrawText " + text + " (" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
                    std::to_string(r.right) + "," + std::to_string(r.bottom) + ")");
    return 0;
  }

 private:
  std::vector<std::string>& m_log;
};

std::vector<std::string> RampLog(OoOptimization& optimization, const OoRect& area) {
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<TextLog>(log, deletions));
  DrawOptiRamps(dc, area, optimization);
  return log;
}

std::string RunTool(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  pclose(pipe);
  return output;
}

bool Holds(const std::vector<std::string>& log, const std::string& prefix) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

int CountPrefix(const std::vector<std::string>& log, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

wxWindow* FindById(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindById(child, id)) return inner;
  }
  return nullptr;
}

wxWindow* FindAnywhere(int id) {
  for (wxWindow* top : wxTopLevelWindows)
    if (wxWindow* found = FindById(top, id)) return found;
  return nullptr;
}

void Click(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 50);
}

// A view whose precondition the fixture has seen to.
class ResultsViewOverFit : public OoOptiResultsView {
 public:
  using OoOptiResultsView::OoOptiResultsView;
  bool CanCreateWindow(std::string&) override { return true; }
};

// Records whether the clipboard held a picture when the export started.
class OfficeRecorder : public testsupport::GraphUiRecorder {
 public:
  bool StartOfficeExport(int command) override {
    pictureAtExport.push_back(GetClipboardPicture() != nullptr);
    return GraphUiRecorder::StartOfficeExport(command);
  }
  std::vector<bool> pictureAtExport;
};

class OptiResultsViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_config = new testsupport::TempConfigFolder("vq10-opti-results");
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
    ASSERT_EQ(design.GetResponseCount(), 1);
    auto analysis = document.GetOrCreateAnalysis(design.GetResponseId(0));
    ASSERT_TRUE(analysis);
    if (!analysis->IsModelReady()) analysis->Analyze(true);
    ASSERT_TRUE(analysis->IsModelReady());
    optimization = design.GetOptimization();
    ASSERT_TRUE(optimization);
    OoOptiCriterion* y = optimization->FindResponseCriterion(0);
    ASSERT_NE(y, nullptr);
    ASSERT_EQ(y->GetDisplayGoal().GetKind(), kGoalMaximize);
    ASSERT_DOUBLE_EQ(y->GetDisplayGoal().GetLimits().low, 45.0);
    ASSERT_DOUBLE_EQ(y->GetDisplayGoal().GetLimits().high, 90.0);
    frame = new wxFrame(nullptr, wxID_ANY, "solutions", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(900, 600);
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    if (view != nullptr) OoView::DeleteView(view);
    view = nullptr;
    for (OoView* other : others) OoView::DeleteView(other);
    if (frame != nullptr) frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    RemoveWindowDrawingHooks();
  }

  // The view over the document in the frame, its window made and its
  // palette shown.
  OoOptiResultsView* Open() {
    view = new ResultsViewOverFit(document);
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 900, 600}, true);
    PumpUntil([] { return false; }, 100);
    return view;
  }
  OoOptiSolutionWindow* Window() const { return dynamic_cast<OoOptiSolutionWindow*>(view->GetWindow()); }
  template <typename T>
  T* Content() const {
    OoOptiSolutionWindow* window = Window();
    return window != nullptr ? dynamic_cast<T*>(window->GetContent()) : nullptr;
  }
  // Two more solutions beside the search's: (1, 1, 1) and (1, -1, -1).
  void AddTwoSolutions() {
    const OoFloatArray widths{1.0, 1.0, 1.0};
    optimization->AddSolution(OoFloatArray{1.0, 1.0, 1.0}, widths, 1e-9);
    optimization->AddSolution(OoFloatArray{1.0, -1.0, -1.0}, widths, 1e-9);
  }
  // The position of Y among the reported criteria.
  int YPosition() const {
    return optimization->GetCriterionPosition(*optimization->FindResponseCriterion(0), kFilterReported);
  }
  void KeepFrame(const std::string& name) {
    const std::string png = (fs::path(s_config->Root().string()) / name).string();
    ASSERT_TRUE(SaveWindowPng(*frame, png));
    testsupport::KeepPicture(png);
  }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline fs::path s_file;

  testsupport::MessageBoxRecorder boxes;
  OoDocument document;
  std::shared_ptr<OoOptimization> optimization;
  wxFrame* frame = nullptr;
  OoOptiResultsView* view = nullptr;
  std::vector<OoView*> others;
};

}  // namespace

// A stored mode outside 0 to 2 opens the ramps; the window made writes the
// mode shown back.
TEST_F(OptiResultsViewTest, AStoredModeOutOfRangeOpensTheRamps) {
  for (const int stored : {5, -1}) {
    testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(stored));
    ResultsViewOverFit made(document);
    EXPECT_EQ(made.GetMode(), kOptiResultsRamps) << stored;
    EXPECT_EQ(made.GetModeCommand(), kOptiRampsCommand) << stored;
    made.SetHostPane(frame);
    made.RebuildWindow(false);
    EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kOptiResultsView), kOptiResultsRamps) << stored;
    made.DestroyWindow();
  }
}

// The search runs when the window is made; its best solution is the corner
// worked out above, and every kept solution's combined desirability is
// (Y - 45) / 45 at its point.
TEST_F(OptiResultsViewTest, TheFirstSolutionIsTheHandWorkedCorner) {
  optimization->ClearSearchDone();
  Open();
  ASSERT_TRUE(optimization->IsSearchDone());
  ASSERT_GE(optimization->GetSolutionCount(), 1);
  const OoOptiSolution& best = optimization->GetSolution(0);
  ASSERT_EQ(best.point.size(), 3u);
  EXPECT_NEAR(best.point[0], 1.0, 1e-3);
  EXPECT_NEAR(best.point[1], -1.0, 1e-3);
  EXPECT_NEAR(best.point[2], 1.0, 1e-3);
  const int y = YPosition();
  ASSERT_GE(y, 0);
  const OoOptiCriterion& response = optimization->GetCriterion(y, kFilterReported);
  EXPECT_NEAR(response.ToDisplayUnits(optimization->GetSolutionCriterionValue(0, y)), 84.0, 1e-3);
  EXPECT_NEAR(optimization->GetSolutionValue(0), 39.0 / 45.0, 1e-4);
  AddTwoSolutions();
  ASSERT_GE(optimization->GetSolutionCount(), 3);
  for (int i = 0; i < optimization->GetSolutionCount(); ++i) {
    const OoFloatArray& p = optimization->GetSolution(i).point;
    const double expected = (FittedY(p[0], p[1], p[2]) - 45.0) / 45.0;
    EXPECT_NEAR(optimization->GetSolutionValue(i), expected, 1e-4) << i;
  }
  // (1, 1, 1): Y = 79, d = 34/45; (1, -1, -1): Y = 72.5, d = 27.5/45.
  const int n = optimization->GetSolutionCount();
  EXPECT_NEAR(optimization->GetSolutionValue(n - 2), 34.0 / 45.0, 1e-9);
  EXPECT_NEAR(optimization->GetSolutionValue(n - 1), 27.5 / 45.0, 1e-9);
}

// The ramps of the first solution on a recording back end: four criteria
// and the closing cell in 1000 x 400 make 3 x 2 cells of 333 x 200.
TEST_F(OptiResultsViewTest, TheRampsOfTheFirstSolution) {
  optimization->SearchOptimum();
  ASSERT_GE(optimization->GetSolutionCount(), 1);
  optimization->SelectSolution(0);
  ASSERT_EQ(optimization->CountCriteria(kFilterReported), 4);
  const std::vector<std::string> log = RampLog(*optimization, OoRect{0, 0, 1000, 400});
  EXPECT_TRUE(Holds(log, "DrawText Desirability = 0.867 (366,220)-(633,380)"));
  EXPECT_TRUE(Holds(log, "TextOut Y = 84 ")) << ::testing::PrintToString(log);
  // The factors' ramps span their ranges (a design read from its file
  // keeps them): A, B and C at 1, -1 and 1. The quick start's factors have
  // no names, and its binary file keeps them blank: "A:  = 1".
  EXPECT_FALSE(Holds(log, "TextOut Response is empty"));
  for (const char* title : {"TextOut A:  = 1 ", "TextOut B:  = -1 ", "TextOut C:  = 1 "})
    EXPECT_TRUE(Holds(log, title)) << title;
  // Every ramp draws its title; no other cell holds the closing text.
  EXPECT_EQ(CountPrefix(log, "DrawText "), 1);

  // Without solutions only the message is drawn.
  OoOptimization empty(*optimization, &document.GetDesign());
  empty.ClearSolutions();
  const std::vector<std::string> none = RampLog(empty, OoRect{0, 0, 1000, 400});
  EXPECT_EQ(CountPrefix(none, "DrawText "), 1);
  EXPECT_TRUE(Holds(none, "DrawText No Solutions! (0,0)-(1000,400)"));
  EXPECT_FALSE(Holds(none, "Polyline"));
  EXPECT_FALSE(Holds(none, "TextOut"));

  // No criterion in the report: one cell, 1000 x 400 less its tenths.
  OoOptimization unlisted(*optimization, &document.GetDesign());
  for (OoOptiCriterion& c : unlisted.GetCriteria()) c.included = false;
  ASSERT_EQ(unlisted.CountCriteria(kFilterReported), 0);
  const std::vector<std::string> alone = RampLog(unlisted, OoRect{0, 0, 1000, 400});
  EXPECT_EQ(CountPrefix(alone, "DrawText "), 1);
  EXPECT_TRUE(Holds(alone, "DrawText No criteria specified. (100,40)-(900,360)"));
  EXPECT_FALSE(Holds(alone, "Polyline"));

  // No height: nothing.
  EXPECT_TRUE(RampLog(*optimization, OoRect{0, 0, 1000, 0}).empty());
}

// The bar graph: A, B, C (in range, desirability 1), Y and Combined
// (0.8667), all marked; factors in the highlighted line colour, the rest in
// the highlighted point colour.
TEST_F(OptiResultsViewTest, TheBarGraphOfTheFirstSolution) {
  Open();
  optimization->SetCurrentSolution(-1);
  Click(FindAnywhere(kOptiBarGraphCommand));
  auto* bars = Content<OoOptiHistogramWindow>();
  ASSERT_NE(bars, nullptr);
  // The graph turned the current point into the first solution.
  EXPECT_EQ(optimization->GetCurrentSolution(), 0);
  auto* graph = dynamic_cast<OoBarGraph*>(bars->GetFirstGraph());
  ASSERT_NE(graph, nullptr);
  const OoFloatArray& values = graph->GetBars()->GetValues();
  const std::vector<double> expected{1.0, 1.0, 1.0, 39.0 / 45.0, 39.0 / 45.0};
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4) << i;
  std::vector<std::string> labels;
  for (int i = 0; i < 4; ++i) labels.push_back(optimization->GetCriterion(i, kFilterReported).GetName(false));
  labels.push_back("Combined");
  const OoStringArray& shown = graph->GetCategoryScale()->GetLabels();
  ASSERT_EQ(shown.size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(shown[i], labels[i]) << i;
  const OoColorPrefs& colours = GetColorPrefs();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(graph->GetBars()->GetSelected()[static_cast<std::size_t>(i)]) << i;
    const OoColor want =
        colours.GetColor(i < 3 ? OoColorPrefs::kHighlightedLineColor : OoColorPrefs::kHighlightedPointColor);
    EXPECT_EQ(graph->GetBars()->GetBarColor(i), want) << i;
  }
  KeepFrame("solutions-bar-graph.png");
}

// A click on the strip's cell numbered 3 makes solution index 2 current,
// with the current point a copy of its record; the commands of Control with
// plus and minus stop at the ends.
TEST_F(OptiResultsViewTest, TheStripChoosesTheSolution) {
  // In Ramps mode (the bar graph would make solution 0 current itself).
  testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(1));
  optimization->SearchOptimum();
  AddTwoSolutions();
  const int count = optimization->GetSolutionCount();
  ASSERT_GE(count, 3);
  Open();
  OoOptiSolTool* tool = Window()->GetTool();
  ASSERT_NE(tool, nullptr);
  OoHorzPointView* selector = tool->GetSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->Controller().GetLayout().columns.count, count);
  const OoRect cell = selector->GetCellRect(2);
  ASSERT_FALSE(cell.IsEmpty());
  const wxPoint at =
      selector->GetPeer()->ClientToScreen(wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  wxUIActionSimulator input;
  input.MouseMove(at);
  PumpUntil([] { return false; }, 50);
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([this] { return optimization->GetCurrentSolution() == 2; }));
  const OoOptiSolution& current = optimization->GetSolution(-1);
  const OoOptiSolution& chosen = optimization->GetSolution(2);
  EXPECT_EQ(current.point, chosen.point);
  EXPECT_EQ(current.values, chosen.values);
  EXPECT_EQ(current.desirabilities, chosen.desirabilities);
  EXPECT_DOUBLE_EQ(current.overall, chosen.overall);
  KeepFrame("solutions-strip-third.png");

  // The current point moved away from the solutions: no cell is current,
  // and a click on "1" chooses the first solution.
  optimization->SetCurrentSolution(-1);
  view->RefreshLayout();
  PumpUntil([] { return false; }, 100);
  selector = Window()->GetTool()->GetSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_FALSE(selector->HasCurrentSolution());
  ASSERT_EQ(optimization->GetCurrentSolution(), -1);
  const OoRect first = selector->GetCellRect(0);
  input.MouseMove(
      selector->GetPeer()->ClientToScreen(wxPoint((first.left + first.right) / 2, (first.top + first.bottom) / 2)));
  PumpUntil([] { return false; }, 600);
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([this] { return optimization->GetCurrentSolution() == 0; }));
  EXPECT_EQ(optimization->GetSolution(-1).point, optimization->GetSolution(0).point);
  EXPECT_TRUE(selector->HasCurrentSolution());

  optimization->SetCurrentSolution(count - 1);
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  EXPECT_EQ(optimization->GetCurrentSolution(), count - 1);
  view->OnCommand(OoPropertyKey(kCmdPreviousSolution));
  EXPECT_EQ(optimization->GetCurrentSolution(), count - 2);
  optimization->SetCurrentSolution(0);
  view->OnCommand(OoPropertyKey(kCmdPreviousSolution));
  EXPECT_EQ(optimization->GetCurrentSolution(), 0);
  view->OnCommand(OoPropertyKey(kCmdNextSolution));
  EXPECT_EQ(optimization->GetCurrentSolution(), 1);
}

// The Solutions page's Ramps button checks "Ramp &Function Graph"; the menu's
// "Solutions &Report" presses the Report button. Report offers table formats,
// the other modes picture formats.
TEST_F(OptiResultsViewTest, ThePageAndTheMenuShowTheSameMode) {
  testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(2));
  Open();
  ASSERT_NE(view->GetModePage(), nullptr);
  // The bar graph writes its data beside its picture; the ramps only a picture.
  EXPECT_TRUE(Window()->ExportsPictureData());
  Click(FindAnywhere(kOptiRampsCommand));
  ASSERT_NE(Content<OoOptiRampWindow>(), nullptr);
  EXPECT_FALSE(Window()->ExportsPictureData());
  OoValue marked;
  ASSERT_TRUE(view->GetViewMenu().GetValue(OoPropertyKey(kOptiModeKey1000, 0), marked));
  EXPECT_EQ(marked.ToInt(), kOptiResultsRamps);
  EXPECT_TRUE(Window()->ExportsAsPicture());
  const OoMenu::Item& report = view->GetViewMenu().GetItems().front();
  ASSERT_EQ(report.text, "Solutions &Report");
  EXPECT_EQ(report.commandId, 1000);
  view->GetViewMenu().OnCommandRange(report.commandId);
  ASSERT_TRUE(PumpUntil([this] { return Content<OoOptiTextGridView>() != nullptr; }));
  ASSERT_NE(view->GetModePage(), nullptr);
  const int pressed = view->GetModePage()->GetCurrentIndex();
  ASSERT_GE(pressed, 0);
  EXPECT_EQ(view->GetModePage()->GetChoices().GetCommandId(pressed), kOptiReportCommand);
  EXPECT_FALSE(Window()->ExportsAsPicture());
  KeepFrame("solutions-report.png");
  EXPECT_EQ(view->GetHelpMessage(1001), "Show desirability ramp for each factor and response");
}

// Copy with the custom screen size gives a 640 x 480 picture whatever the
// window's size; "Export Graph to Word" from the ramps' menu copies first and
// starts the export once; a clipboard held elsewhere gets nothing and no
// export starts.
TEST_F(OptiResultsViewTest, CopyAndExportOfTheRamps) {
  testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(1));
  testsupport::ScopedGraphPref custom(OoGraphPrefs::kCustomScreenSize, OoValue(1));
  testsupport::ScopedGraphPref width(OoGraphPrefs::kScreenWidth, OoValue(640));
  testsupport::ScopedGraphPref height(OoGraphPrefs::kScreenHeight, OoValue(480));
  testsupport::ScopedClipboard clipboard;
  OfficeRecorder ui;
  Open();
  auto* ramps = Content<OoOptiRampWindow>();
  ASSERT_NE(ramps, nullptr);
  ASSERT_NE(ramps->GetClientSize(), (OoSize{640, 480}));
  // Each click at a new place and after a pause, so that none is a double click.
  int clicks = 0;
  const auto rightClick = [&] {
    ++clicks;
    wxUIActionSimulator input;
    input.MouseMove(ramps->GetPeer()->ClientToScreen(wxPoint(100 + 80 * clicks, 150 + 40 * clicks)));
    PumpUntil([] { return false; }, 600);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpUntil([] { return false; }, 100);
  };
  ui.menuAnswers = {kEditCopy};
  rightClick();
  ASSERT_EQ(ui.menus.size(), 1u);
  ASSERT_EQ(ui.menus[0].size(), 3u);
  EXPECT_EQ(ui.menus[0][0].text, "Copy");
  EXPECT_EQ(ui.menus[0][1].text, "Export Graph to Word");
  EXPECT_EQ(ui.menus[0][1].id, 7021);
  EXPECT_EQ(ui.menus[0][2].text, "Export Graph to Powerpoint");
  EXPECT_EQ(ui.menus[0][2].id, 7004);
  auto picture = std::dynamic_pointer_cast<const OoMetafilePicture>(GetClipboardPicture());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetBounds(), (OoRect{0, 0, 640, 480}));
  EXPECT_FALSE(picture->IsEmpty());
  EXPECT_TRUE(ui.officeExports.empty());

  ASSERT_TRUE(OpenClipboardStore());
  EmptyClipboardStore();
  ASSERT_TRUE(CloseClipboardStore());
  ui.menuAnswers = {kCommandExportWord};
  rightClick();
  EXPECT_EQ(ui.officeExports, std::vector<int>{kCommandExportWord});
  EXPECT_EQ(ui.pictureAtExport, std::vector<bool>{true});

  // Someone else holds the clipboard: nothing copied, nothing exported.
  ASSERT_TRUE(OpenClipboardStore());
  EmptyClipboardStore();
  SetClipboardText("held");
  ui.menuAnswers = {kCommandExportWord};
  ramps->OnViewCommand(kCommandExportWord);
  EXPECT_EQ(ui.officeExports.size(), 1u);
  EXPECT_EQ(GetClipboardPicture(), nullptr);
  EXPECT_EQ(GetClipboardText(), std::optional<std::string>("held"));
  CloseClipboardStore();
}

// Export To File in Ramps mode writes the picture file of the path's
// extension at the custom screen size; a data file has nothing to write.
TEST_F(OptiResultsViewTest, TheRampsExportAsAPictureFile) {
  testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(1));
  testsupport::ScopedGraphPref custom(OoGraphPrefs::kCustomScreenSize, OoValue(1));
  testsupport::ScopedGraphPref width(OoGraphPrefs::kScreenWidth, OoValue(640));
  testsupport::ScopedGraphPref height(OoGraphPrefs::kScreenHeight, OoValue(480));
  Open();
  ASSERT_TRUE(Window()->ExportsAsPicture());
  for (const char* name : {"ramps.png", "ramps.bmp"}) {
    const fs::path file = fs::path(s_config->Root().string()) / name;
    OoCommandArgument argument;
    argument.path = file.string();
    view->OnCommandWithArgument(kCommandExportToFile, argument);
    wxImage image(wxString::FromUTF8(file.string()));
    ASSERT_TRUE(image.IsOk()) << name;
    EXPECT_EQ(image.GetWidth(), 640) << name;
    EXPECT_EQ(image.GetHeight(), 480) << name;
  }
  OoCommandArgument data;
  data.path = (fs::path(s_config->Root().string()) / "ramps.csv").string();
  EXPECT_THROW(view->OnCommandWithArgument(kCommandExportToFile, data), std::runtime_error);
  EXPECT_FALSE(fs::exists(data.path));
}

// A pop-out copy has its own optimization: no pop-out, toolbar or status
// bar items, three buttons, and its solutions stay when the design's
// criteria are built again.
TEST_F(OptiResultsViewTest, APopOutCopyKeepsItsSolutions) {
  optimization->SearchOptimum();
  Open();
  const int count = optimization->GetSolutionCount();
  ASSERT_GE(count, 1);
  OoView* copy = view->Clone();
  ASSERT_NE(copy, nullptr);
  others.push_back(copy);
  copy->SetPopOut(true);
  copy->SetHostPane(frame);
  copy->BuildMenu();
  for (const OoMenu::Item& item : copy->GetViewMenu().GetItems()) {
    EXPECT_NE(item.commandId, kCmdPopOutView) << item.text;
    EXPECT_NE(item.commandId, kCmdToolbar) << item.text;
    EXPECT_NE(item.commandId, kCmdStatusBar) << item.text;
  }
  std::set<int> main;
  for (const OoMenu::Item& item : view->GetViewMenu().GetItems()) main.insert(item.commandId);
  EXPECT_TRUE(main.count(kCmdPopOutView) == 1 && main.count(kCmdToolbar) == 1 && main.count(kCmdStatusBar) == 1);
  copy->CreateToolboxes();
  auto* results = dynamic_cast<OoOptiResultsView*>(copy);
  ASSERT_NE(results, nullptr);
  ASSERT_NE(results->GetModePage(), nullptr);
  const OoViewChoiceList& buttons = results->GetModePage()->GetChoices();
  ASSERT_EQ(buttons.Count(), 3);
  EXPECT_EQ(buttons.IndexOf(kCmdPopOutView), -1);
  EXPECT_EQ(view->GetModePage()->GetChoices().Count(), 4);
  EXPECT_EQ(view->GetModePage()->GetChoices().IndexOf(kCmdPopOutView), 3);
  EXPECT_NE(results->GetOptimization(), optimization);

  optimization->RebuildCriteria(true);
  optimization->ClearSolutions();
  EXPECT_EQ(optimization->GetSolutionCount(), 0);
  EXPECT_EQ(results->GetOptimization()->GetSolutionCount(), count);
}

// What a person sees: the view opened in Report, switched by a click on the
// palette's "Ramps" button; one strip cell per solution, ramps drawn.
TEST_F(OptiResultsViewTest, TheRampsOnTheScreen) {
  testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(0));
  optimization->SearchOptimum();
  AddTwoSolutions();
  Open();
  ASSERT_NE(Content<OoOptiTextGridView>(), nullptr);
  wxWindow* button = FindAnywhere(kOptiRampsCommand);
  ASSERT_NE(button, nullptr);
  Click(button);
  ASSERT_TRUE(PumpUntil([this] { return Content<OoOptiRampWindow>() != nullptr; }));
  PumpUntil([] { return false; }, 200);
  OoHorzPointView* selector = Window()->GetTool()->GetSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->Controller().GetLayout().columns.count, optimization->GetSolutionCount());
  const std::string png = (fs::path(s_config->Root().string()) / "solutions-ramps.png").string();
  ASSERT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);
  // The ramp area below the strip holds more than its background.
  wxImage image(wxString::FromUTF8(png));
  ASSERT_TRUE(image.IsOk());
  const wxWindow* area = Content<OoOptiRampWindow>()->GetPeer();
  const wxPoint origin = frame->ScreenToClient(area->GetScreenPosition());
  std::set<unsigned long> colours;
  for (int y = origin.y; y < origin.y + area->GetSize().y && y < image.GetHeight(); y += 3)
    for (int x = origin.x; x < origin.x + area->GetSize().x && x < image.GetWidth(); x += 3)
      colours.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) |
                     image.GetBlue(x, y));
  EXPECT_GE(colours.size(), 4u);
}

// The tree's Solutions node (kind 15) opens this view.
TEST_F(OptiResultsViewTest, TheSolutionsNodeOpensTheView) {
  std::map<int, OoDesignViewCreator> entered;
  RegisterOptimizationViews([&](int kind, OoDesignViewCreator creator) {
    OoDesignViewCreator before = entered[kind];
    entered[kind] = std::move(creator);
    return before;
  });
  ASSERT_TRUE(entered[kOptiResultsViewKind]);
  OoView* made = entered[kOptiResultsViewKind](document, OoNodeId(kOptiResultsViewKind, 0));
  others.push_back(made);
  auto* results = dynamic_cast<OoOptiResultsView*>(made);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->GetOptimization(), optimization);
  // The fitted, goaled study may be optimized: the window is made.
  std::string reason;
  EXPECT_TRUE(results->CanCreateWindow(reason)) << reason;
}

// The frame of the graphs views shows the response list: "Desirability",
// the graph criteria, "All Responses"; choosing Y makes it the graph
// response (index 0, the list's 1 less one).
TEST_F(OptiResultsViewTest, TheStripsResponseListChoosesTheGraphResponse) {
  optimization->SearchOptimum();
  optimization->SetGraphCriterion(-1);
  auto* client = new OoOptiClient(frame, optimization, true);
  ASSERT_EQ(client->CreateWnd(nullptr), 1);
  client->SetBounds(OoRect{0, 0, 900, 600}, true);
  client->SetContent(new OoEmptyWindow(client->GetPeer(), "content"));
  PumpUntil([] { return false; }, 100);
  OoOptiSolTool* tool = client->GetTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->IsResponseListShown());
  ASSERT_NE(tool->GetResponseList(), nullptr);
  wxWindow* list = tool->GetResponseList()->GetPeer();
  ASSERT_NE(list, nullptr);
  std::vector<std::string> items;
  int selection = -1;
  if (auto* choice = dynamic_cast<wxChoice*>(list)) {
    for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i).utf8_string());
    selection = choice->GetSelection();
  } else if (auto* combo = dynamic_cast<wxComboBox*>(list)) {
    for (unsigned i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetString(i).utf8_string());
    selection = combo->GetSelection();
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Desirability", "Y", "All Responses"}));
  EXPECT_EQ(selection, 0);
  // The list lies right of the selector and its label, inside the strip.
  const OoRect label = tool->GetLabelRect();
  EXPECT_GT(label.Width(), 0);
  const wxPoint listAt = tool->GetPeer()->ScreenToClient(list->GetScreenPosition());
  EXPECT_GE(listAt.x, label.right);
  KeepFrame("solutions-response-list.png");

  wxEventType type = wxEVT_CHOICE;
  if (auto* choice = dynamic_cast<wxChoice*>(list)) {
    choice->SetSelection(1);
  } else if (auto* combo = dynamic_cast<wxComboBox*>(list)) {
    combo->SetSelection(1);
    type = wxEVT_COMBOBOX;
  }
  wxCommandEvent pick(type, list->GetId());
  pick.SetInt(1);
  pick.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(pick);
  ASSERT_TRUE(PumpUntil([this] { return optimization->GetGraphCriterion() == 0; }));
}

// The ramps printed on a page: every title, the closing cell and the footer.
TEST_F(OptiResultsViewTest, TheRampsPrintWithTheirFooter) {
  testsupport::ScopedPreference pref(GetGeneralPrefs(), OoGeneralPrefs::kOptiResultsView, OoValue(1));
  optimization->SearchOptimum();
  optimization->SelectSolution(0);
  Open();
  ASSERT_TRUE(Window()->CanPrint());
  const fs::path pdf = fs::path(s_config->Root().string()) / "ramps.pdf";
  std::string error;
  ASSERT_TRUE(PrintWindowToPdfFile(*Window(), pdf.string(), OoSize{792, 612}, &error)) << error;
  const std::string text = RunTool("pdftotext '" + pdf.string() + "' -");
  // The quick start's factors have no names (see TheRampsOfTheFirstSolution);
  // the text of the page holds one blank between the colon and "=".
  for (const char* shown : {"A: = 1", "B: = -1", "C: = 1", "Y = 84", "Desirability = 0.867", "page 1 of 1"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  const std::string png = (fs::path(s_config->Root().string()) / "solutions-ramps-printed").string();
  RunTool("pdftoppm -png -r 60 -singlefile '" + pdf.string() + "' '" + png + "'");
  if (fs::exists(png + ".png")) testsupport::KeepPicture(png + ".png");
}

// A search of many starts (the preference raised as a person may raise it)
// runs under the progress window with Cancel: Cancel pressed a second after
// the window asked for the search ends it within a second; the window thread
// is at rest again, the solutions of the search before are kept whole, the
// search counts as not done and the view tells of the cancel in place of
// solutions.
TEST_F(OptiResultsViewTest, CancelEndsALongSearchAndKeepsTheEarlierSolutions) {
  optimization->SearchOptimum();
  ASSERT_GE(optimization->GetSolutionCount(), 1);
  optimization->SelectSolution(0);
  const int count = optimization->GetSolutionCount();
  std::vector<OoFloatArray> points;
  for (int i = 0; i < count; ++i) points.push_back(optimization->GetSolution(i).point);
  const int starts = optimization->GetStartPointCount();
  optimization->ClearSearchDone();  // as a changed goal does

  testsupport::ScopedPreference cycles(GetMathPrefs(), OoMathPrefs::kOptiCycleCount, OoValue(400000));
  long long afterPress = -1;
  {
    const ProgressCancelPress cancel(std::chrono::seconds(1));
    Open();
    ASSERT_TRUE(cancel.Pressed()) << "no Cancel was offered";
    afterPress = cancel.MillisecondsSincePress();
    EXPECT_EQ(cancel.Caption(), " Cancel ");
  }
  EXPECT_LT(afterPress, 1000);
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_FALSE(optimization->IsSearchDone());
  ASSERT_EQ(optimization->GetSolutionCount(), count);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(optimization->GetSolution(i).point, points[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(optimization->GetCurrentSolution(), 0);
  EXPECT_EQ(optimization->GetStartPointCount(), starts);
  auto* message = dynamic_cast<OoMessageWindow*>(view->GetWindow());
  ASSERT_NE(message, nullptr) << "the view shows solutions after a cancel";
  EXPECT_EQ(message->GetMessage(), "The numerical optimization was cancelled.");
}
