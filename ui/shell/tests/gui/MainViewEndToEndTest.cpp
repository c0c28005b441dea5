// The main view end to end, in this process: the start-up given the
// quick-start's design file opens it in the main frame, a click on the
// response row shows its tabs, Save As writes a copy the program reads,
// the About box, a pop-out, and the save question when the frame closes.
// A picture of every state is saved and checked for more than one colour.
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "foundation/runtime/MainFramePosting.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProcessTempFolder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/start/OoPlaceholderView.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The distinct colours at a grid of points of a saved picture, read once (a
// point outside the picture counts as one colour of its own).
std::size_t ColourCount(const std::string& png, int width, int height) {
  constexpr std::uint32_t kOutside = 0xFF000000u;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  const bool read = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (read) cairo_surface_flush(surface);
  const int shownWidth = read ? cairo_image_surface_get_width(surface) : 0;
  const int shownHeight = read ? cairo_image_surface_get_height(surface) : 0;
  std::set<std::uint32_t> colours;
  for (int x = 3; x < width; x += std::max(1, width / 12))
    for (int y = 3; y < height; y += std::max(1, height / 12)) {
      std::uint32_t pixel = kOutside;
      if (x < shownWidth && y < shownHeight) {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::memcpy(&pixel, row + 4 * x, 4);
        pixel &= 0x00FFFFFFu;
      }
      colours.insert(pixel);
    }
  cairo_surface_destroy(surface);
  return colours.size();
}

wxWindow* FindById(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindById(child, id)) return inner;
  }
  return nullptr;
}

wxDialog* ShownModalBox() {
  wxDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxDialog*>(window);
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  PumpUntil([] { return false; }, 50);
  return found;
}

wxTopLevelWindow* TopLevelTitled(const std::string& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    if (top != nullptr && top->GetTitle().utf8_string() == title && !top->IsBeingDeleted()) return top;
  }
  return nullptr;
}

std::string PlaceholderText(CVQXView& pane) {
  auto* placeholder = dynamic_cast<OoPlaceholderView*>(pane.GetCurrentView());
  return placeholder != nullptr ? placeholder->GetText() : std::string("(no placeholder)");
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class MainViewEndToEndTest : public ::testing::Test {
 protected:
  // A picture of the window, which must show more than one colour.
  void Picture(wxWindow& window, const std::string& name) {
    PumpUntil([] { return false; }, 100);
    const std::string png = (fs::path(config.Root().string()) / name).string();
    ASSERT_TRUE(SaveWindowPng(window, png)) << name;
    const wxSize size = window.GetSize();
    EXPECT_GT(ColourCount(png, size.x, size.y), 1u) << name;
    // Kept beside the other pictures of the display tests.
    std::error_code error;
    fs::copy_file(png, testsupport::ProcessTempPath("vq10-main-view-" + name), fs::copy_options::overwrite_existing,
                  error);
  }

  testsupport::TempConfigFolder config{"vq10-main-view-end-to-end"};
};

}  // namespace

TEST_F(MainViewEndToEndTest, TheQuickStartDesignThroughTheMainView) {
  // The quick-start's script, run headless, saves the design file.
  const fs::path folder(config.Root().string());
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "quickstart.xml"}, folder);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const fs::path design = folder / "factorial-runs.vqpx";
  ASSERT_TRUE(fs::exists(design));

  // The start-up with the file as its command line.
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const std::string path = design.string();
  const char* argv[] = {"vq10", "-nosplash", path.c_str()};
  ASSERT_TRUE(info.Parse(3, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  wxWindow* top = frame->GetWindow().GetWindow();
  ASSERT_NE(top, nullptr);
  top->SetSize(0, 0, 1000, 700);
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetWindow()->GetParent(), frame->GetWindow().GetPane(1));
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);

  // The tree's 14 rows; the Design row is selected and shown.
  PumpUntil([&] { return tree->GetNodes().size() == 14u && pane->GetCurrentView() != nullptr; });
  ASSERT_EQ(tree->GetNodes().size(), 14u);
  EXPECT_EQ(GetDocument().GetNodeTree().GetCurrentRow(), 1);
  EXPECT_TRUE(StartsWith(PlaceholderText(*pane), "Design (Actual)")) << PlaceholderText(*pane);
  Picture(*top, "opened.png");

  // A click on the response row: its tabs, Transform first and shown.
  int responseRow = -1;
  for (std::size_t i = 0; i < tree->GetNodes().size(); ++i)
    if (StartsWith(tree->GetNodes()[i].text, "R1:Y")) responseRow = static_cast<int>(i);
  ASSERT_EQ(responseRow, 6);
  const OoRect cell = tree->Controller().GetLayout().GetCellRect(0, responseRow);
  wxUIActionSimulator input;
  top->Raise();
  const wxPoint at = tree->GetPeer()->ClientToScreen(wxPoint(cell.left + 60, (cell.top + cell.bottom) / 2));
  input.MouseMove(at);
  PumpUntil([] { return false; }, 50);
  input.MouseClick();
  PumpUntil([&] { return pane->HasTabStrip() && StartsWith(PlaceholderText(*pane), "Transform"); });
  ASSERT_TRUE(pane->HasTabStrip());
  EXPECT_EQ(pane->GetTabTitles()[0], "Transform");
  EXPECT_EQ(pane->GetTabStrip()->GetTitles()[0], "Transform");
  EXPECT_EQ(pane->GetTabStrip()->GetSelectedTab(), 0);
  EXPECT_TRUE(pane->GetTabStrip()->GetPeer()->IsShown());
  EXPECT_TRUE(StartsWith(PlaceholderText(*pane), "Transform")) << PlaceholderText(*pane);
  Picture(*top, "response-tabs.png");

  // Save As, the dialog answered with copy.vqpx: the program reads the copy.
  const fs::path copy = folder / "copy.vqpx";
  const FileDialogRunner previousRunner = SetFileDialogRunner([&copy](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = copy.string();
    answer.filterIndex = 0;
    return answer;
  });
  EXPECT_TRUE(frame->GetWindow().IsCommandEnabled(kCmdFileSaveAs));
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  SetFileDialogRunner(previousRunner);
  ASSERT_TRUE(fs::exists(copy));
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_file(copy.string().c_str()));
  EXPECT_EQ(saved.select_nodes("//run").size(), 8u);
  const testsupport::ProgramRun check = testsupport::RunProgram(VQ10_PROGRAM, {"-ut", "copy.vqpx"}, folder);
  EXPECT_EQ(check.exitStatus, 0) << check.err;
  const std::string copyBytes = testsupport::ReadFileBytes(copy.string());
  Picture(*top, "saved.png");

  // The About box.
  std::string aboutTitle;
  std::string aboutVersion;
  const std::string aboutPng = (folder / "about.png").string();
  bool aboutSaved = false;
  wxTheApp->CallAfter([&] {
    wxDialog* box = ShownModalBox();
    if (box == nullptr) return;
    aboutTitle = box->GetTitle().utf8_string();
    wxWindow* version = FindById(box, 102);
    aboutVersion = version != nullptr ? version->GetLabel().utf8_string() : std::string();
    aboutSaved = SaveWindowPng(*box, aboutPng);
    box->EndModal(1);
  });
  frame->GetWindow().SendCommand(kCmdAppAbout);
  EXPECT_EQ(aboutTitle, "About Tessaryn");
  EXPECT_EQ(aboutVersion, "Version: 10.0.7.0 64-bit");
  ASSERT_TRUE(aboutSaved);
  EXPECT_GT(ColourCount(aboutPng, 200, 150), 1u);
  std::error_code copied;
  fs::copy_file(aboutPng, testsupport::ProcessTempPath("vq10-main-view-about.png"),
                fs::copy_options::overwrite_existing, copied);

  // The frame's menu shows the view options' states: on the Transform page
  // the stored "TwoSided" checks only "&Two-sided"; the file commands carry
  // the main view's texts.
  EXPECT_TRUE(frame->GetWindow().QueryCommandState(10715).checked.value_or(false));
  EXPECT_FALSE(frame->GetWindow().QueryCommandState(10713).checked.value_or(true));
  EXPECT_EQ(frame->GetWindow().QueryCommandState(kCmdExportToFile).text.value_or(""), "&Export to File...");
  // A view's second menu is the fourth popup while it is in, then goes.
  OoMenu second;
  second.AddCommand(6018, "&First");
  const std::size_t popups = frame->GetWindow().GetMenuTitles().size();
  pane->InsertViewMenu(second, "&Second");
  ASSERT_EQ(frame->GetWindow().GetMenuTitles().size(), popups + 1);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles()[3], "&Second");
  pane->RemoveViewMenu(second);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles().size(), popups);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles()[3], "Display &Options");

  // A pop-out of the current view.
  EXPECT_TRUE(frame->GetWindow().IsCommandEnabled(kCmdPopOutView));
  frame->GetWindow().SendCommand(kCmdPopOutView);
  wxTopLevelWindow* popOut = nullptr;
  PumpUntil([&popOut] {
    popOut = TopLevelTitled("Pop-Out View 1");
    return popOut != nullptr && popOut->IsShown();
  });
  ASSERT_NE(popOut, nullptr);
  // The copy of the Transform placeholder, cached beside it, shows its text.
  auto* adapter = dynamic_cast<CVQXDoc*>(app.GetDocument());
  ASSERT_NE(adapter, nullptr);
  std::string copyText;
  for (std::size_t i = 0; i < adapter->GetViewCache().Count(); ++i)
    if (OoView* cached = adapter->GetViewCache().GetView(i); cached != nullptr && cached->IsPopOut())
      if (auto* placeholder = dynamic_cast<OoPlaceholderView*>(cached)) copyText = placeholder->GetText();
  EXPECT_TRUE(StartsWith(copyText, "Transform")) << copyText;
  Picture(*popOut, "pop-out.png");

  // A modified study asks before the frame closes: Cancel keeps it, No
  // closes it and leaves the saved copy as it was.
  PostSetModified(true);
  PumpUntil([&app] { return app.GetDocument()->IsModified(); });
  ASSERT_TRUE(app.GetDocument()->IsModified());
  boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([] { return false; }, 100);
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().back(), "Save changes to copy.vqpx?");
  EXPECT_TRUE(frame->GetWindow().IsAlive());
  Picture(*top, "close-cancelled.png");
  boxes.Clear();
  boxes.answer = 0;
  frame->GetWindow().Close();
  PumpUntil([frame] { return !frame->GetWindow().IsAlive(); });
  EXPECT_FALSE(frame->GetWindow().IsAlive());
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().back(), "Save changes to copy.vqpx?");
  EXPECT_EQ(testsupport::ReadFileBytes(copy.string()), copyBytes);
  app.ExitInstance();
  EXPECT_EQ(GetMainFrame(), nullptr);
}
