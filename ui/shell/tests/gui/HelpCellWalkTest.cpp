// The walk over the report cells: in the started program on a fitted
// factorial and on each tutorial's study, every report view a person opens
// from the tree (the design's evaluation, fit summary, ANOVA, diagnostics
// report, point
// prediction and the numerical solutions) is hit-tested cell by cell, and
// every data item a cell shows has its definition in the popup book.
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/shell/tests/gui/TutorialStudies.h"

#include "document/study/OoNodeTree.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/optimization/OoOptiClient.h"
#include "ui/views/optimization/OptimizationViews.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/helpdata.h>
#include <wx/menu.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using RegisteredAnalysisViews = RegisteredViews<RegisterAnalysisViews>;
using RegisteredOptimizationViews = RegisteredViews<RegisterOptimizationViews>;

std::string PopupBook() { return (fs::path(GetProgramFolder()) / "resources" / "help" / kPopupBookName).string(); }

// A report view reached by a click on its tree row, then on its tab, then
// on the View menu's item that shows its report (none: the view is one).
struct ReportStep {
  const char* node;
  const char* tab;
  const char* viewItem;
};

// A study the walk starts on: a tutorial's, or (none) the fitted factorial
// of the graph tests.
struct Study {
  const char* name;
  const tutorial_studies::Tutorial* tutorial;
};
const Study kStudies[] = {{"factorial", nullptr},
                          {"screening", &tutorial_studies::kTutorials[0]},
                          {"surface", &tutorial_studies::kTutorials[1]},
                          {"mixture", &tutorial_studies::kTutorials[2]}};

class HelpCellWalk : public ::testing::TestWithParam<Study> {
 protected:
  HelpCellWalk() : started("vq10-help-cells") {}

  void SetUp() override {
    const fs::path script =
        fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "views" / "graphs" / "tests" / "data" / "fitted-factorial.xml";
    if (GetParam().tutorial != nullptr)
      ASSERT_NO_FATAL_FAILURE(tutorial_studies::StartTutorial(started, frame, *GetParam().tutorial));
    else
      ASSERT_NO_FATAL_FAILURE(started.Start(frame, script.lexically_normal().string(), "fitted.vqpx"));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
  }
  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }
  // The report grid the step shows, null without one.
  OoExportableGridView* Open(const ReportStep& step) {
    sent_events::ClickTreeRow(*tree, step.node);
    if (step.tab != nullptr) sent_events::ClickTab(*pane, step.tab);
    if (step.viewItem != nullptr) {
      auto* window = dynamic_cast<wxFrame*>(top);
      const int item = window != nullptr ? window->GetMenuBar()->FindMenuItem("View", step.viewItem) : wxNOT_FOUND;
      EXPECT_NE(item, wxNOT_FOUND) << step.viewItem;
      if (item == wxNOT_FOUND) return nullptr;
      wxCommandEvent click(wxEVT_MENU, item);
      click.SetEventObject(window);
      window->ProcessWindowEvent(click);
    }
    OoExportableGridView* grid = nullptr;
    PumpUntil([&] {
      OoView* view = pane->GetCurrentView();
      OoWnd* window = view != nullptr ? view->GetWindow() : nullptr;
      // The optimization's reports sit inside their client window.
      if (auto* client = dynamic_cast<OoOptiClient*>(window)) window = client->GetContent();
      grid = dynamic_cast<OoExportableGridView*>(window);
      return grid != nullptr && grid->GetTable() != nullptr;
    });
    return grid;
  }

  RegisteredAnalysisViews analysisViews;
  RegisteredOptimizationViews optimizationViews;
  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
};

}  // namespace

TEST_P(HelpCellWalk, EveryDataItemOfTheReportsCellsHasItsDefinition) {
  wxHtmlHelpData popups;
  ASSERT_TRUE(popups.AddBook(wxString::FromUTF8(PopupBook())));
  std::vector<ReportStep> steps = {{"Evaluation", "Results", nullptr},
                                   {"R1", "ANOVA", nullptr},
                                   {"R1", "Diagnostics", "Case Statistics Report"},
                                   {"Point Prediction", nullptr, nullptr},
                                   {"Numerical", "Solutions", "Solutions Report"}};
  // A factorial's analysis has no fit summary.
  if (GetParam().tutorial != nullptr && std::string(GetParam().name) != "screening")
    steps.insert(steps.begin() + 1, {"R1", "Fit Summary", nullptr});
  std::map<int, std::string> missing;
  for (const ReportStep& step : steps) {
    SCOPED_TRACE(std::string(step.node) + " " + (step.tab != nullptr ? step.tab : ""));
    OoExportableGridView* grid = Open(step);
    EXPECT_NE(grid, nullptr);
    if (grid == nullptr) continue;
    const std::shared_ptr<OoTable> table = grid->GetTable();
    std::set<int> items;
    const auto extent = table->GetExtent();
    for (int row = 0; row < extent.rows; ++row)
      for (int column = 0; column < extent.columns; ++column)
        if (const int item = table->HitTest(column, row); item >= 0) items.insert(item);
    EXPECT_GE(items.size(), 3u);
    for (const int item : items)
      if (popups.FindPageById(item).empty()) missing[item] = step.node;
  }
  for (const auto& [item, node] : missing) ADD_FAILURE() << "data item " << item << " of " << node << " has no popup";
}

INSTANTIATE_TEST_SUITE_P(EveryStudy, HelpCellWalk, ::testing::ValuesIn(kStudies),
                         [](const ::testing::TestParamInfo<Study>& info) { return std::string(info.param.name); });
