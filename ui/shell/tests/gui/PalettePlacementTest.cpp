// Where the palettes of a study come up: by the laid-out host pane (under a
// window manager the main frame is maximized only after the palettes are
// made), never over the navigation tree or the menu bar, clear of each
// other and of the graphs' plot areas with their axes, also after Close
// Design and reopening, in a small frame, for the palettes of the Graph
// Columns, ANOVA, Model Graphs and Diagnostics views, and with a window
// manager (openbox, started by the test on the test's display) placing and
// sizing the windows.
#include "foundation/runtime/DisplayMetrics.h"
#include "testsupport/KeptPictures.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/design/OoDesignView.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/minifram.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

OoRect ScreenRect(const wxWindow* window) { return ScreenRectOf(window); }

bool Overlap(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The whole screen as a person sees it, kept under VQ10_KEEP_PICTURES.
void KeepScreen(const std::string& path) {
  wxScreenDC screen;
  const wxSize size = screen.GetSize();
  wxBitmap bitmap(size.x, size.y);
  {
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  }
  if (bitmap.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) testsupport::KeepPicture(path);
}

// The recent files' first item of the File menu (the study just closed).
int FirstRecentFileItem(wxFrame& frame) {
  wxMenu* file = frame.GetMenuBar() != nullptr ? frame.GetMenuBar()->GetMenu(0) : nullptr;
  if (file == nullptr) return wxID_NONE;
  bool afterSeparator = false;
  for (wxMenuItem* item : file->GetMenuItems()) {
    if (item->IsSeparator()) {
      afterSeparator = true;
      continue;
    }
    if (afterSeparator && item->GetItemLabel().StartsWith("&1 ")) return item->GetId();
  }
  return wxID_NONE;
}

// A window manager on the test's display for as long as the object lives:
// openbox, when installed, started and waited for until it maximizes a
// probe frame (without one, a frame is not maximized).
class WindowManagerRun {
 public:
  WindowManagerRun() {
    const char* path = std::getenv("PATH");
    std::string found;
    for (std::string rest = path != nullptr ? path : ""; !rest.empty();) {
      const std::size_t colon = rest.find(':');
      const std::string folder = rest.substr(0, colon);
      rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
      if (std::filesystem::exists(std::filesystem::path(folder) / "openbox")) {
        found = (std::filesystem::path(folder) / "openbox").string();
        break;
      }
    }
    if (found.empty()) return;
    char* args[] = {const_cast<char*>(found.c_str()), nullptr};
    if (posix_spawn(&m_pid, found.c_str(), nullptr, nullptr, args, environ) != 0) {
      m_pid = -1;
      return;
    }
    auto* probe = new wxFrame(nullptr, wxID_ANY, "probe", wxPoint(10, 10), wxSize(200, 150));
    probe->Show();
    const OoRect screen = GetVirtualScreenRect();
    m_running = PumpUntil(
        [&] {
          probe->Maximize();
          return probe->GetSize().x > (screen.right - screen.left) / 2;
        },
        10000);
    probe->Destroy();
    PumpUntil([] { return false; }, 100);
  }
  ~WindowManagerRun() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  WindowManagerRun(const WindowManagerRun&) = delete;
  WindowManagerRun& operator=(const WindowManagerRun&) = delete;
  bool IsRunning() const { return m_running; }

 private:
  pid_t m_pid = -1;
  bool m_running = false;
};

// The item of the menu bar's View menu whose text, without its mnemonic,
// is the label; wxID_NONE when there is none.
int ViewMenuItem(wxFrame& frame, const std::string& label) {
  wxMenuBar* bar = frame.GetMenuBar();
  if (bar == nullptr) return wxID_NONE;
  const int at = bar->FindMenu("View");
  if (at == wxNOT_FOUND) return wxID_NONE;
  for (wxMenuItem* item : bar->GetMenu(static_cast<std::size_t>(at))->GetMenuItems())
    if (!item->IsSeparator() && item->GetItemLabelText().ToStdString() == label) return item->GetId();
  return wxID_NONE;
}

// A menu item chosen: its command posted to the frame as a click gives it.
void ChooseMenuItem(wxFrame& frame, int itemId) {
  wxCommandEvent click(wxEVT_MENU, itemId);
  click.SetEventObject(&frame);
  wxPostEvent(&frame, click);
}

// How a case brings the program to the palettes it looks at: the study
// closed and reopened from the recent files, the frame restored to a small
// size, then the view of a tree row (and a tab of it) shown.
struct PlacementCase {
  const char* name;
  // On the fitted factorial in place of the quick-start example's.
  bool fitted;
  bool closeAndReopen;
  bool restoreSmall;
  const char* row;
  const char* tab;
  // The View menu's item then chosen (a graph type), or none.
  const char* viewItem;
  // A palette that must be among those shown.
  const char* palette;
  // The view shows graphs: its palettes keep off each graph's plot area
  // with its axes and their labels.
  bool graph;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class PalettePlacementTest : public testing::TestWithParam<PlacementCase> {};

// The same cases with a window manager placing and sizing the windows: one
// for the whole suite (started once, the toolkit keeps what it learned of
// it). The display keeps traces of a manager gone (grabs, the toolkit's
// notes of it), so it is started only in a process that runs these tests
// alone, as ctest runs every test.
class PalettePlacementUnderAWindowManager : public PalettePlacementTest {
 protected:
  static void SetUpTestSuite() {
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    alone = program.current_test_suite() != nullptr &&
            program.test_to_run_count() == program.current_test_suite()->test_to_run_count();
    if (alone) manager = std::make_unique<WindowManagerRun>();
  }
  static void TearDownTestSuite() { manager.reset(); }
  void SetUp() override {
    if (!alone) GTEST_SKIP() << "run alone (as ctest runs it): a window manager would stay for the other tests";
    if (manager == nullptr || !manager->IsRunning()) GTEST_SKIP() << "no window manager (openbox) to start";
  }
  static inline bool alone = false;
  static std::unique_ptr<WindowManagerRun> manager;
};

std::unique_ptr<WindowManagerRun> PalettePlacementUnderAWindowManager::manager;

namespace {

void CheckPlacement(const PlacementCase& c) {
  // A fresh program remembers no palette's place.
  RememberedPalettePositions().clear();
  QuickStartInProgram started("vq10-palette-placement");
  RegisteredViews<RegisterAnalysisViews> analysisViews;
  CMainFrame* frame = nullptr;
  if (c.fitted) {
    const std::filesystem::path script = std::filesystem::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "views" /
                                         "graphs" / "tests" / "data" / "fitted-factorial.xml";
    ASSERT_NO_FATAL_FAILURE(started.Start(frame, script.lexically_normal().string(), "fitted.vqpx"));
  } else {
    ASSERT_NO_FATAL_FAILURE(started.Start(frame));
  }
  auto* top = dynamic_cast<wxFrame*>(frame->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  const auto designView = [&] { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); };
  ASSERT_TRUE(PumpUntil([&] { return designView() != nullptr; }));
  PumpUntil([] { return false; }, 500);

  if (c.closeAndReopen) {
    ChooseMenuItem(*top, ToMenuItemId(kCmdCloseDesign));
    ASSERT_TRUE(PumpUntil([&] { return designView() == nullptr && sent_events::TreeRow(*tree, "Design") < 0; }));
    const int recent = FirstRecentFileItem(*top);
    ASSERT_NE(recent, wxID_NONE);
    ChooseMenuItem(*top, recent);
    ASSERT_TRUE(PumpUntil([&] { return designView() != nullptr; }));
    PumpUntil([] { return false; }, 500);
  }
  if (c.restoreSmall) {
    top->SetSize(0, 0, 640, 461);
    PumpUntil([&] { return top->GetSize() == wxSize(640, 461); });
    PumpUntil([] { return false; }, 500);
  }
  if (c.row != nullptr) {
    sent_events::ClickTreeRow(*tree, c.row);
    if (c.tab != nullptr) sent_events::ClickTab(*pane, c.tab);
    PumpUntil([] { return false; }, 500);
  }
  if (c.viewItem != nullptr) {
    const int item = ViewMenuItem(*top, c.viewItem);
    ASSERT_NE(item, wxID_NONE) << c.viewItem;
    ChooseMenuItem(*top, item);
    FinishQueuedWork();
    PumpUntil([] { return false; }, 500);
  }

  OoView* view = pane->GetCurrentView();
  ASSERT_NE(view, nullptr);
  std::vector<OoToolbox*> shown;
  for (OoToolbox* toolbox : view->GetToolboxes())
    if (toolbox->IsVisible() && toolbox->GetFrame() != nullptr && toolbox->GetFrame()->IsShown())
      shown.push_back(toolbox);
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const OoToolbox* t) { return t->GetTitle() == c.palette; }));
  KeepScreen((started.config.Root() / (std::string("palettes-") + c.name + ".png")).string());

  // The tree's rows and the menu bar as they stand on the screen.
  const OoRect treeRect = ScreenRect(tree->GetPeer());
  ASSERT_NE(top->GetMenuBar(), nullptr);
  const OoRect menuBar = ScreenRect(top->GetMenuBar());
  const OoRect screen = GetVirtualScreenRect();
  SCOPED_TRACE(testing::Message() << c.name << ": tree " << treeRect.left << "," << treeRect.top << ","
                                  << treeRect.right << "," << treeRect.bottom << " menu bar " << menuBar.left << ","
                                  << menuBar.top << "," << menuBar.right << "," << menuBar.bottom);
  ASSERT_GT(treeRect.right - treeRect.left, 0);
  ASSERT_GT(menuBar.bottom - menuBar.top, 0);
  // The Design Tool's place by the laid-out pane lies over the tree's right
  // part: the least move that clears the tree (the tree is far taller than
  // the palette) takes it to the tree's right edge at the same height.
  if (c.row == nullptr) {
    ASSERT_EQ(shown.front()->GetCommandId(), kDesignToolId);
    const OoPoint byTable = OoToolbox::PlacementFor(kDesignToolId, ScreenRect(shown.front()->GetParent()));
    EXPECT_LT(byTable.x, treeRect.right);
    EXPECT_EQ(shown.front()->GetScreenPosition(), (OoPoint{treeRect.right, byTable.y}));
  }
  // Each graph's plot area with its axes and their labels, on the screen.
  std::vector<OoRect> graphAreas;
  if (c.graph) {
    ASSERT_NE(view->GetWindow(), nullptr);
    graphAreas = view->GetWindow()->GetPaletteKeepOutRects();
    ASSERT_FALSE(graphAreas.empty());
    const OoRect window = ScreenRect(view->GetWindow()->GetPeer());
    for (const OoRect& area : graphAreas) {
      SCOPED_TRACE(testing::Message() << "graph " << area.left << "," << area.top << "," << area.right << ","
                                      << area.bottom);
      // Inside the graph window, and most of it: the plot takes 70 % of the
      // graph's width and height.
      EXPECT_TRUE(area.left >= window.left && area.top >= window.top && area.right <= window.right &&
                  area.bottom <= window.bottom);
      EXPECT_GT(area.right - area.left, (window.right - window.left) / 2);
      EXPECT_GT(area.bottom - area.top, (window.bottom - window.top) / 2);
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const OoRect r = ScreenRect(shown[i]->GetFrame());
    SCOPED_TRACE(testing::Message() << shown[i]->GetTitle() << " at " << r.left << "," << r.top << "," << r.right << ","
                                    << r.bottom);
    for (const OoRect& area : graphAreas)
      EXPECT_FALSE(Overlap(r, area)) << "over a graph's axes " << area.left << "," << area.top << "," << area.right
                                     << "," << area.bottom;
    EXPECT_FALSE(Overlap(r, treeRect));
    EXPECT_FALSE(Overlap(r, menuBar));
    EXPECT_TRUE(r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom);
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Overlap(r, ScreenRect(shown[j]->GetFrame()))) << shown[j]->GetTitle();
  }
  // A click on rows near the top of the tree reaches the tree.
  EXPECT_EQ(sent_events::ClickTreeRow(*tree, "Summary"), kNodeSummary);
  EXPECT_EQ(sent_events::ClickTreeRow(*tree, "Design"), kNodeDesign);
  started.app.ExitInstance();
}

std::string CaseName(const testing::TestParamInfo<PlacementCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != 0; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

}  // namespace

TEST_P(PalettePlacementTest, NoShownPaletteCoversTheTreeTheMenuBarOrAnotherPalette) { CheckPlacement(GetParam()); }

TEST_P(PalettePlacementUnderAWindowManager, NoShownPaletteCoversTheTreeTheMenuBarOrAnotherPalette) {
  CheckPlacement(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PalettePlacementTest,
    testing::Values(
        PlacementCase{"command-line", false, false, false, nullptr, nullptr, nullptr, "Design Tool", false},
        PlacementCase{"close-design-and-reopen", false, true, false, nullptr, nullptr, nullptr, "Design Tool", false},
        PlacementCase{"restored-640x461", false, false, true, nullptr, nullptr, nullptr, "Design Tool", false},
        PlacementCase{"graph-columns-loess", false, false, false, "Graph Columns", nullptr, nullptr, "LOESS Bandwidth",
                      true},
        PlacementCase{"anova-bookmarks", true, false, false, "R1", "ANOVA", nullptr, "Bookmarks", false},
        PlacementCase{"anova-bookmarks-restored-640x461", true, false, true, "R1", "ANOVA", nullptr, "Bookmarks",
                      false},
        PlacementCase{"model-graphs-interaction", true, false, false, "R1", "Model Graphs", nullptr, "Factors Tool",
                      true},
        PlacementCase{"model-graphs-contour", true, false, false, "R1", "Model Graphs", "Contour", "Factors Tool",
                      true},
        PlacementCase{"model-graphs-3d-surface", true, false, false, "R1", "Model Graphs", "3D Surface", "Factors Tool",
                      true},
        PlacementCase{"diagnostics", true, false, false, "R1", "Diagnostics", nullptr, "Diagnostics Tool", true}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Cases, PalettePlacementUnderAWindowManager,
    testing::Values(PlacementCase{"command-line", false, false, false, nullptr, nullptr, nullptr, "Design Tool", false},
                    PlacementCase{"graph-columns-loess", false, false, false, "Graph Columns", nullptr, nullptr,
                                  "LOESS Bandwidth", true},
                    PlacementCase{"anova-bookmarks", true, false, false, "R1", "ANOVA", nullptr, "Bookmarks", false},
                    PlacementCase{"model-graphs-contour", true, false, false, "R1", "Model Graphs", "Contour",
                                  "Factors Tool", true}),
    CaseName);
