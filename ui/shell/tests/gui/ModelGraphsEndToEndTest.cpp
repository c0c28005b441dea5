// The Model Graphs of the quick-start factorial fitted by A + B + C + AC, as a
// person reaches them: the response's node in the navigation tree, the tab
// "Model Graphs", the Graphs Tool's Contour button, the pointer over the plot
// and the Crosshairs Window's "Full" page; then "Standard &Error".
//
// The fitted model is Y = 64.25 + 11.5A - 2.5B + 0.75C + 5AC. In R:
//   d <- expand.grid(A = c(-1, 1), B = c(-1, 1), C = c(-1, 1))
//   d$y <- c(60, 72, 54, 68, 52, 83, 45, 80)
//   f <- lm(y ~ A + B + C + A:C, d)
//   predict(f, data.frame(A = 0.5, B = 0, C = -0.5), se.fit = TRUE)
//   # fit 68.375, se.fit 0.570544
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ModelGraphProbe.h"

#include "drawing/holder/OoGraphHolder.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYGraph.h"
#include "testsupport/KeptPictures.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/factors_tool/OoFlagWindow.h"
#include "ui/views/graphs/OoGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/graphs/OoModelGraphView.h"

#include <gtest/gtest.h>
#include <wx/minifram.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

void Pause(int ms) {
  PumpUntil([] { return false; }, ms);
}

void ClickAt(const wxPoint& screen) {
  wxUIActionSimulator input;
  input.MouseMove(screen);
  Pause(30);
  input.MouseClick();
  Pause(100);
}

// The whole screen, palettes included, as a PNG.
bool SaveScreenPng(const std::string& path) {
#if defined(VQ10_HAVE_GTK)
  // Every window drawn and the drawing on the server before it is read back.
  for (wxWindow* window : wxTopLevelWindows) window->Update();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_display_sync(gdk_display_get_default());
  GdkWindow* root = gdk_get_default_root_window();
  const int width = gdk_window_get_width(root);
  const int height = gdk_window_get_height(root);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  gdk_cairo_set_source_window(context, root, 0, 0);
  cairo_paint(context);
  cairo_destroy(context);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
#else
  (void)path;
  return false;
#endif
}

class ModelGraphsEndToEnd : public ::testing::Test {
 protected:
  ModelGraphsEndToEnd() : started("vq10-model-graphs-e2e") {}

  void SetUp() override {
    const fs::path script =
        fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "views" / "graphs" / "tests" / "data" / "fitted-factorial.xml";
    ASSERT_NO_FATAL_FAILURE(started.Start(frame, script.lexically_normal().string(), "fitted.vqpx"));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
    Pause(100);
  }
  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  // A click on the tree row whose text starts with the text.
  void ClickTreeRow(const std::string& text) {
    const std::vector<OoTreeNode>& nodes = tree->GetNodes();
    int row = -1;
    for (std::size_t r = 0; r < nodes.size() && row < 0; ++r)
      if (nodes[r].text.starts_with(text)) row = static_cast<int>(r);
    ASSERT_GE(row, 0) << text;
    const OoRect cell = tree->layout->GetCellRect(0, row);
    ClickAt(tree->GetPeer()->ClientToScreen(wxPoint(cell.left + 40, (cell.top + cell.bottom) / 2)));
    PumpUntil([&] { return tree->Controller().GetCurrentCell().row == row; }, 2000);
    Pause(200);
  }

  // A click on the tab of that title.
  void ClickTab(const std::string& title) {
    OoTabControl* strip = pane->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    int tab = -1;
    for (int i = 0; i < strip->GetTabCount(); ++i)
      if (strip->GetTitles()[static_cast<std::size_t>(i)] == title) tab = i;
    ASSERT_GE(tab, 0) << title;
    const OoRect r = strip->GetTabRect(tab);
    ClickAt(strip->GetPeer()->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
    Pause(300);
  }

  OoModelGraphView* View() const { return dynamic_cast<OoModelGraphView*>(pane->GetCurrentView()); }

  OoToolbox* Palette(int commandId) const { return model_graph_probe::PaletteOf(*View(), commandId); }

  // The model graph window and its first graph.
  OoGraphWindow* GraphWindow() const { return model_graph_probe::GraphWindowOf(View()); }
  XYGraph* FirstGraph() const { return model_graph_probe::FirstGraphOf(GraphWindow()); }

  // The client pixel whose A and C read back nearest (a, c), and how far off
  // they are.
  double NearestPixel(double a, double c, OoPoint& pixel) const {
    return GraphWindow() != nullptr ? model_graph_probe::NearestPixel(*GraphWindow(), 0, 2, a, c, pixel) : 1e300;
  }

  // The pointer moved onto that pixel of the plot; the text the Crosshairs
  // Window's "Full" page then shows.
  std::string PointAt(const OoPoint& pixel) { return model_graph_probe::PointAt(*View(), pixel); }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
};

}  // namespace

TEST_F(ModelGraphsEndToEnd, TheContourOfTheFittedFactorialShowsItsPredictionAndStandardError) {
  ClickTreeRow("R1");
  ClickTab("Model Graphs");
  OoModelGraphView* view = View();
  ASSERT_NE(view, nullptr) << "the Model Graphs tab shows the model graph view";
  const std::shared_ptr<OoModelGraphData> data = view->GetGraphData();
  EXPECT_EQ(data->GetGraphMethod(), kGraphInteraction);

  // The Graphs Tool's Contour button, clicked where it shows.
  OoViewMenuChoices* page = view->GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  const int contour = view->GetGraphChoices().IndexOf(3412);
  ASSERT_GE(contour, 0);
  OoWnd* button = page->GetButton(contour);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return button->GetPeer()->IsShownOnScreen(); }));
  wxGetTopLevelParent(button->GetPeer())->Raise();
  Pause(50);
  const wxRect rect = button->GetPeer()->GetScreenRect();
  ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  ASSERT_TRUE(PumpUntil([&] { return data->GetGraphMethod() == kGraphContour; }, 2000));
  Pause(200);
  // Its default axes: A across, C up, B held at 0.
  const OoFactorSettings& settings = data->GetFactorSettings();
  EXPECT_EQ(settings.GetAxisFactor(0), 0);
  EXPECT_EQ(settings.GetAxisFactor(1), 2);
  EXPECT_DOUBLE_EQ(settings.GetFactorLevel(1), 0.0);

  // The Crosshairs Window on, from the View menu's item, if it is not.
  if (data->GetToolWindowState(kToolCrosshairs).shown == 0) {
    frame->GetWindow().SendCommand(1013);
    Pause(200);
  }
  // A main window of a width at which a pixel of the plot falls on
  // A = 0.5, C = -0.5 exactly (a person moves the pointer until the
  // Crosshairs Window reads so).
  OoPoint pixel{0, 0};
  bool exact = false;
  for (int width = 1000; width <= 1100 && !exact; ++width) {
    top->SetSize(0, 0, width, 700);
    Pause(60);
    ASSERT_NE(FirstGraph(), nullptr);
    exact = NearestPixel(0.5, -0.5, pixel) < 1e-12;
  }
  ASSERT_TRUE(exact) << "no pixel on (0.5, -0.5)";
  const std::string prediction = PointAt(pixel);
  EXPECT_NE(prediction.find("X1 0.5\n"), std::string::npos) << prediction;
  EXPECT_NE(prediction.find("X2 -0.5"), std::string::npos) << prediction;
  EXPECT_NE(prediction.find("Prediction 68.375\n"), std::string::npos) << prediction;
  const std::string png = (started.folder / "model-graphs-contour.png").string();
  if (SaveScreenPng(png)) testsupport::KeepPicture(png);

  frame->GetWindow().SendCommand(1001);
  ASSERT_TRUE(PumpUntil([&] { return data->GetResponseKind() == kShowStdError; }, 2000));
  Pause(300);
  ASSERT_NE(FirstGraph(), nullptr);
  ASSERT_LT(NearestPixel(0.5, -0.5, pixel), 1e-12);
  const std::string error = PointAt(pixel);
  // 0.570544 as the standard-error graph's format shows it.
  const std::size_t at = error.find("SE Mean ");
  ASSERT_NE(at, std::string::npos) << error;
  const std::string shown = error.substr(at + 8, error.find('\n', at) - at - 8);
  EXPECT_EQ(shown, "0.571") << error;
  // The main window as drawn (the palettes float above it), and the
  // Crosshairs Window on its "Full" page.
  const std::string framePng = (started.folder / "model-graphs-std-error-frame.png").string();
  if (SaveWindowPng(*top, framePng)) testsupport::KeepPicture(framePng);
  OoToolbox* crosshairs = Palette(kCrosshairsToolId);
  ASSERT_NE(crosshairs, nullptr);
  crosshairs->SelectPage(1);
  Pause(200);
  const std::string palettePng = (started.folder / "model-graphs-crosshairs.png").string();
  if (crosshairs->GetFrame() != nullptr && SaveWindowPng(*crosshairs->GetFrame(), palettePng))
    testsupport::KeepPicture(palettePng);
}

// The Graphs Tool's "Pop-Out &View": a frame of its own with the same graph,
// and the graph type chosen in it leaves the main view's graph alone.
TEST_F(ModelGraphsEndToEnd, APopOutShowsItsOwnCopyOfTheGraph) {
  ClickTreeRow("R1");
  ClickTab("Model Graphs");
  OoModelGraphView* view = View();
  ASSERT_NE(view, nullptr);
  OoViewMenuChoices* page = view->GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  const int popOut = view->GetGraphChoices().IndexOf(kCmdPopOutView);
  ASSERT_GE(popOut, 0);
  OoWnd* button = page->GetButton(popOut);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return button->GetPeer()->IsShownOnScreen(); }));
  wxGetTopLevelParent(button->GetPeer())->Raise();
  Pause(50);
  const wxRect rect = button->GetPeer()->GetScreenRect();
  ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  wxTopLevelWindow* copyFrame = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* shown = dynamic_cast<wxTopLevelWindow*>(window);
      if (shown != nullptr && shown->GetTitle().utf8_string() == "Pop-Out View 1" && shown->IsShownOnScreen())
        copyFrame = shown;
    }
    return copyFrame != nullptr;
  }));
  Pause(300);
  const std::string png = (started.folder / "model-graphs-pop-out.png").string();
  if (SaveWindowPng(*copyFrame, png)) testsupport::KeepPicture(png);
  // The main view still shows its own graph data, on the interaction graph.
  EXPECT_EQ(View(), view);
  EXPECT_EQ(view->GetGraphData()->GetGraphMethod(), kGraphInteraction);
  copyFrame->Close();
  ASSERT_TRUE(PumpUntil([&] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* shown = dynamic_cast<wxTopLevelWindow*>(window);
      if (shown != nullptr && shown->GetTitle().utf8_string() == "Pop-Out View 1" && shown->IsShownOnScreen())
        return false;
    }
    return true;
  }));
  Pause(100);
}
