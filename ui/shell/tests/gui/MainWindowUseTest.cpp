// The main window used as a person alone would use it, on the quick-start
// design started in this process: every step is a click, a key or a menu
// command sent to the controls, and what it does is read back from the
// screen. A pop-out shows before it takes the focus and cascades; dialogs
// lie inside the screen; only a change of data asks "Save changes?"; Save As
// proposes the real extension and asks before replacing; nothing reaches
// standard error; Enter in the last row stores the value; New Design without
// its window changes nothing; the About box; Topic Help opens its page in the
// program's help window; the design summary shows its labels whole.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/runtime/MainFramePosting.h"
#include "testsupport/process/CapturedStandardError.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoStringExportStream.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/FileContents.h"
#include "testsupport/KeptPictures.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/dialogs/MessageDisplay.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/minifram.h>
#include <wx/prntbase.h>
#include <wx/toplevel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The palette buttons of the Design Tool, in their order.
constexpr int kColumnInfoButton = 2;
constexpr int kPopOutButton = 3;

using program_clicks::ClickMiddleOf;

// The program's main window on the quick-start design, with the handles a
// test reaches the screen through.
class MainWindowUse : public ::testing::Test {
 protected:
  MainWindowUse() : started("vq10-main-window-use") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started.Start(frame));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && DesignView() != nullptr; }));
    FinishQueuedWork();
  }

  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  OoDesignView* DesignView() const { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); }

  // Types text into the run sheet's first response cell by keys and leaves
  // it with Enter.
  void TypeIntoFirstResponseCell(const char* text) {
    OoDesignView* view = DesignView();
    auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
    ASSERT_NE(grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, ResponseColumn(*view), 0));
    auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
    ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
    wxUIActionSimulator input;
    input.Text(text);
    input.Char(WXK_RETURN);
    PumpUntil([] { return false; }, 100);
  }

  // The tree row whose text starts with the given text; -1 without one.
  int TreeRow(const std::string& text) const { return sent_events::TreeRow(*tree, text); }

  // A click on the text of that tree row, then the node it shows.
  int ClickTreeRow(const std::string& text) { return sent_events::ClickTreeRow(*tree, text); }

  // A click on button i of the Design Tool palette.
  void ClickDesignTool(int button) {
    OoDesignView* view = DesignView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetDesignToolPage(), nullptr);
    OoWnd* control = view->GetDesignToolPage()->GetButton(button);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return control->GetPeer()->IsShownOnScreen(); }));
    // The palette over the main window, as a person sees it.
    wxGetTopLevelParent(control->GetPeer())->Raise();
    PumpUntil([] { return false; }, 50);
    ClickMiddleOf(control->GetPeer());
  }

  // The first response column of the view's table.
  static int ResponseColumn(OoDesignView& view) {
    const OoDesignTable& table = *view.GetTable();
    for (int column = 0; column < table.GetExtent().columns; ++column)
      if (table.GetColumnKind(column) == kColumnResponse) return column;
    return -1;
  }

  // A click on the middle of a cell of the grid.
  void ClickCell(OoGridEdit& grid, int column, int row) { program_clicks::ClickCell(grid, column, row); }

  void VisitEveryNodeAndTheCodings();

  std::string Picture(wxWindow& window, const std::string& name) {
    const std::string png = (started.folder / name).string();
    if (SaveWindowPng(window, png)) testsupport::KeepPicture(png);
    return png;
  }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
};

// The screen of the tests' display server: 1280 x 1024.
void ExpectInsideTheScreen(const wxRect& rect) {
  const wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_GE(rect.x, screen.x) << rect.x << "," << rect.y;
  EXPECT_GE(rect.y, screen.y) << rect.x << "," << rect.y;
  EXPECT_LE(rect.GetRight(), screen.GetRight()) << rect.x << "," << rect.y;
  EXPECT_LE(rect.GetBottom(), screen.GetBottom()) << rect.x << "," << rect.y;
}

wxTopLevelWindow* ShownTopLevelTitled(const std::string& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    if (frame != nullptr && frame->GetTitle().utf8_string() == title && frame->IsShownOnScreen()) return frame;
  }
  return nullptr;
}

}  // namespace

// Column Info Sheet, Summary, the design again and Pop-Out View: the pop-out
// frame shows with the copy's sheet, its cell editor has the focus, and it
// does so every time.
TEST_F(MainWindowUse, APopOutAfterTheColumnInfoSheetShowsAndTakesTheFocus) {
  std::vector<wxRect> places;
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(ClickDesignTool(kColumnInfoButton));
    ASSERT_TRUE(PumpUntil([&] { return DesignView()->GetModeButton() == kKeyModeColumnInfo; }));
    ASSERT_EQ(ClickTreeRow("Summary"), kNodeSummary);
    ASSERT_EQ(ClickTreeRow("Design"), kNodeDesign);
    ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr && DesignView()->GetWindow() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(ClickDesignTool(kPopOutButton));
    const std::string title = "Pop-Out View " + std::to_string(round);
    wxTopLevelWindow* popOut = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popOut = ShownTopLevelTitled(title)) != nullptr; })) << title;
    // The focus is inside the pop-out frame.
    EXPECT_TRUE(PumpUntil([&] {
      wxWindow* focus = wxWindow::FindFocus();
      return focus != nullptr && wxGetTopLevelParent(focus) == popOut;
    }));
    // Inside the screen, each new frame below and right of the one before.
    const wxRect placed = popOut->GetScreenRect();
    ExpectInsideTheScreen(placed);
    if (!places.empty() && round <= 3) {
      EXPECT_GT(placed.x, places.back().x);
      EXPECT_GT(placed.y, places.back().y);
    }
    places.push_back(placed);
    if (round == 1) Picture(*popOut, "pop-out.png");
    popOut->Close();
    ASSERT_TRUE(PumpUntil([&] { return ShownTopLevelTitled(title) == nullptr; }));
    top->Raise();
    PumpUntil([] { return false; }, 50);
  }
}

// With the run sheet's cell editor holding the focus, Exit's question on a
// modified study comes up inside the screen, over the main window.
TEST_F(MainWindowUse, ExitsQuestionOverTheRunSheetLiesInsideTheScreen) {
  OoDesignView* view = DesignView();
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, ResponseColumn(*view), 0));
  auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  PostSetModified(true);
  ASSERT_TRUE(PumpUntil([&] { return started.app.GetDocument()->IsModified(); }));

  std::vector<wxRect> shownAt;
  std::vector<std::string> texts;
  {
    testsupport::ScopedMessageDisplay real(ShowMessageDisplay);
    ShownDialogs dialogs([&](wxDialog* box) {
      shownAt.push_back(box->GetScreenRect());
      std::set<std::string> labels;
      CollectLabels(box, labels);
      texts.insert(texts.end(), labels.begin(), labels.end());
      Picture(*box, "exit-question.png");
    });
    dialogs.closeWith = 2;
    frame->GetWindow().Close();
    PumpUntil([] { return false; }, 200);
  }
  ASSERT_EQ(shownAt.size(), 1u);
  EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Save changes to factorial-runs.vqpx?") != texts.end());
  ExpectInsideTheScreen(shownAt[0]);
  // Cancel kept the window.
  EXPECT_TRUE(frame->GetWindow().IsAlive());
}

using testsupport::CapturedStandardError;

// Every node of the tree visited by a click, the display coding changed to
// coded and back: the study counts as unchanged.
void MainWindowUse::VisitEveryNodeAndTheCodings() {
  const int rows = static_cast<int>(tree->GetNodes().size());
  ASSERT_GT(rows, 5);
  for (int row = 0; row < static_cast<int>(tree->GetNodes().size()); ++row) {
    const std::string text = tree->GetNodes()[static_cast<std::size_t>(row)].text;
    ClickTreeRow(text);
    EXPECT_FALSE(started.app.GetDocument()->IsModified()) << "after visiting " << text;
    // A node with tab pages: each tab clicked in turn.
    for (int tab = 1; pane->GetTabStrip() != nullptr && tab < pane->GetTabStrip()->GetTabCount(); ++tab) {
      const std::string title = pane->GetTabTitles()[static_cast<std::size_t>(tab)];
      sent_events::ClickTab(*pane, title);
      EXPECT_FALSE(started.app.GetDocument()->IsModified()) << "after tab " << tab << " of " << text;
    }
  }
  ASSERT_EQ(ClickTreeRow("Design"), kNodeDesign);
  for (const int coding : {kCmdCodedFactors, kCmdActualFactors}) {
    frame->GetWindow().SendCommand(coding);
    FinishQueuedWork();
    EXPECT_FALSE(started.app.GetDocument()->IsModified()) << "after the display option " << coding;
  }
}

// That session and Exit: no question, and the window goes.
TEST_F(MainWindowUse, VisitingNodesAndCodingsAsksNothingOnExit) {
  ASSERT_NO_FATAL_FAILURE(VisitEveryNodeAndTheCodings());
  Picture(*top, "session.png");
  // The optimization pages tell that the model is not analysed yet: notices,
  // no question.
  for (const OoMessageBoxRequest& box : started.boxes.boxes)
    EXPECT_TRUE(box.isError || box.buttonKind <= 0) << box.text;
  started.boxes.Clear();
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
  EXPECT_FALSE(frame->GetWindow().IsAlive());
}

// A value typed and saved: Exit right after the save asks nothing.
TEST_F(MainWindowUse, ExitRightAfterASaveAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(TypeIntoFirstResponseCell("61"));
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  ClickTreeRow("Summary");
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
  // What was typed is in the saved file.
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_file((started.folder / "factorial-runs.vqpx").c_str()));
  EXPECT_NE(testsupport::ReadFileBytes((started.folder / "factorial-runs.vqpx").string()).find("61"),
            std::string::npos);
}

// The same session writes nothing on standard error.
TEST_F(MainWindowUse, ASessionWritesNothingOnStandardError) {
  std::string written;
  {
    CapturedStandardError captured(started.folder / "stderr.txt");
    // The program's log target: what the toolkit logs goes to standard error.
    wxLog* testLog = wxLog::SetActiveTarget(new wxLogStderr);
    ASSERT_NO_FATAL_FAILURE(ClickDesignTool(kColumnInfoButton));
    ASSERT_NO_FATAL_FAILURE(VisitEveryNodeAndTheCodings());
    ASSERT_NO_FATAL_FAILURE(ClickDesignTool(kPopOutButton));
    ASSERT_TRUE(PumpUntil([&] { return ShownTopLevelTitled("Pop-Out View 1") != nullptr; }));
    PumpUntil([] { return false; }, 200);
    started.boxes.answer = 0;
    frame->GetWindow().Close();
    PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    delete wxLog::SetActiveTarget(testLog);
    written = captured.Text();
  }
  EXPECT_EQ(written, "");
}

#if defined(VQ10_HAVE_GTK)
namespace {

// The desktop's file chooser on the screen, a toplevel of GTK's own; null
// while none is mapped.
GtkWidget* ShownFileChooser() {
  GtkWidget* chooser = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    auto* widget = static_cast<GtkWidget*>(item->data);
    if (GTK_IS_FILE_CHOOSER(widget) && gtk_widget_get_mapped(widget)) chooser = widget;
  }
  g_list_free(toplevels);
  return chooser;
}

}  // namespace

// Save As in the desktop's dialog proposes the design file's own extension,
// inside the screen; Escape closes it and nothing is written.
TEST_F(MainWindowUse, SaveAsProposesTheDesignFilesExtension) {
  std::string proposed;
  std::vector<std::string> matched;
  wxRect shownAt;
  bool sawDialog = false;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    GtkWidget* chooser = ShownFileChooser();
    if (chooser == nullptr || ++ticks < 10 || sawDialog) return;
    sawDialog = true;
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
    proposed = name != nullptr ? name : "";
    g_free(name);
    // The chosen filter matches a design file's name in any case.
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser));
    for (const char* file : {"upper.VQPX", "lower.vqpx"}) {
      GtkFileFilterInfo info{};
      info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
      info.display_name = file;
      if (filter != nullptr && gtk_file_filter_filter(filter, &info)) matched.push_back(file);
    }
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(chooser), &x, &y);
    shownAt = wxRect(x, y, gtk_widget_get_allocated_width(chooser), gtk_widget_get_allocated_height(chooser));
    wxUIActionSimulator input;
    input.MouseMove(x + shownAt.width / 2, y + 10);
    PumpUntil([] { return false; }, 100);
    input.Char(WXK_ESCAPE);
  });
  timer.Start(50);
  const std::string before = testsupport::ReadFileBytes((started.folder / "factorial-runs.vqpx").string());
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  timer.Stop();
  ASSERT_TRUE(sawDialog);
  EXPECT_EQ(proposed, "factorial-runs.vqpx");
  EXPECT_EQ(matched, (std::vector<std::string>{"upper.VQPX", "lower.vqpx"}));
  ExpectInsideTheScreen(shownAt);
  EXPECT_EQ(testsupport::ReadFileBytes((started.folder / "factorial-runs.vqpx").string()), before);
  EXPECT_TRUE(started.boxes.Texts().empty());
}
#endif

// A name with an extension the save does not know: Yes to the question
// gives it the design file's extension, and a file of that name is not
// replaced unasked: No keeps it.
TEST_F(MainWindowUse, SaveAsToAnUnknownExtensionAsksBeforeReplacingAFile) {
  const fs::path kept = started.folder / "kept.vqpx";
  testsupport::WriteFileBytes(kept.string(), "kept");
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = (started.folder / "kept.vqz").string();
    answer.filterIndex = 0;
    return answer;
  });
  started.boxes.replies = {OoMessageBoxReply{1, false}, OoMessageBoxReply{0, false}};
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  SetFileDialogRunner(previous);
  const std::vector<std::string> texts = started.boxes.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(started.boxes.Ids().front(), 124);
  EXPECT_EQ(texts[1], kept.string() + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(testsupport::ReadFileBytes(kept.string()), "kept");
}

// New Design while the design-build window cannot open: it says so and
// changes nothing; the title, the tree and the runs stay the open design's.
TEST_F(MainWindowUse, NewDesignThatCannotOpenItsWindowChangesNothing) {
  const std::string title = dynamic_cast<wxTopLevelWindow*>(top)->GetTitle().utf8_string();
  const std::string root = tree->GetNodes().front().text;
  ASSERT_EQ(GetDocument().GetDesign().GetRunCount(), 8);
  frame->GetWindow().SendCommand(kCmdFileNew);
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{kNoDesignBuildWindowText});
  EXPECT_EQ(dynamic_cast<wxTopLevelWindow*>(top)->GetTitle().utf8_string(), title);
  EXPECT_EQ(tree->GetNodes().front().text, root);
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 8);
  EXPECT_EQ(dynamic_cast<CVQXDoc*>(started.app.GetDocument())->GetPathName(),
            (started.folder / "factorial-runs.vqpx").string());
  Picture(*top, "new-design-refused.png");
}

// A value typed into the last row of the run sheet and Enter: the sheet
// holds it, though the cursor cannot move on.
TEST_F(MainWindowUse, EnterInTheLastRowStoresTheValueTyped) {
  OoDesignView* view = DesignView();
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  const int column = ResponseColumn(*view);
  const int last = view->GetTable()->GetExtent().rows - 1;
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, column, last));
  auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  wxUIActionSimulator input;
  input.Text("42.5");
  input.Char(WXK_RETURN);
  PumpUntil([] { return false; }, 150);
  OoValue stored;
  view->GetTable()->GetCell(column, last, stored);
  EXPECT_EQ(stored.ToDouble(), 42.5);
  EXPECT_FALSE(view->HasPendingEdit() && grid->HasPendingEdit());
  Picture(*top, "last-row-entered.png");
}

// The About box names the program and its licence, not the program's inside
// name nor a postal address; without web addresses set, its two link buttons
// are not shown (no button that does nothing).
TEST_F(MainWindowUse, TheAboutBoxNamesTheProgramAndItsLicence) {
  std::set<std::string> labels;
  std::vector<bool> linksShown;
  ShownDialogs dialogs([&](wxDialog* box) {
    CollectLabels(box, labels);
    for (int id : {OoAboutData::kHomePageButton, OoAboutData::kUpdatePageButton}) {
      wxWindow* button = FindControl(box, id);
      linksShown.push_back(button != nullptr && button->IsShownOnScreen());
    }
    Picture(*box, "about.png");
  });
  dialogs.closeWith = 1;
  frame->GetWindow().SendCommand(kCmdAppAbout);
  PumpUntil([] { return false; }, 100);
  ASSERT_EQ(dialogs.shown, 1);
  bool program = false;
  bool licence = false;
  for (const std::string& label : labels) {
    EXPECT_EQ(label.find("VQ10"), std::string::npos) << label;
    EXPECT_EQ(label.find("Example"), std::string::npos) << label;
    if (label.starts_with("Tessaryn 10")) program = true;
    if (label.find("licence") != std::string::npos) licence = true;
  }
  EXPECT_TRUE(program);
  EXPECT_TRUE(licence);
  EXPECT_EQ(linksShown, (std::vector<bool>{false, false}));
}

// Topic Help on the run sheet opens the run sheet's page of the help beside
// the program in the program's own help window, with no browser (none
// starts here) and no box saying it could not be opened.
TEST_F(MainWindowUse, TopicHelpOpensTheHelpBesideTheProgram) {
  std::vector<std::string> opened;
  OoBrowserLauncher before = SetBrowserLauncher([&](const std::string& address) {
    opened.push_back(address);
    return false;
  });
  frame->GetWindow().SendCommand(kCmdTopicHelp);
  const fs::path pages = fs::path(GetProgramFolder()) / "resources" / "help";
  // The run sheet answers a help id of the map whose topic, 2003, is the run
  // sheet's own.
  EXPECT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith("topic-2003.html"); })) << OpenedHelpPage();
  EXPECT_EQ(HelpPageWindow()->GetOpenedPageTitle(), "Run sheet");
  SetBrowserLauncher(before);
  CloseHelpViewer();
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
  EXPECT_TRUE(opened.empty());
  // The first page leads to a page for each main task, each beside it.
  const std::string index = testsupport::ReadFileBytes((pages / "topic-2019.html").string());
  int links = 0;
  for (std::size_t at = index.find("href=\""); at != std::string::npos; at = index.find("href=\"", at + 1)) {
    const std::size_t end = index.find('"', at + 6);
    const std::string page = index.substr(at + 6, end - at - 6);
    EXPECT_TRUE(fs::exists(pages / page)) << page;
    ++links;
  }
  EXPECT_EQ(links, 6);
}

// The preview draws the page at the printer's 88 by 90 units to the inch in
// the pixels of the picture it shows: the run sheet's eight runs fit on one
// A4 page, and the design summary on two, its twelve columns of at least 61
// units (8.3 inches) running over the page's width onto a second page.
// Before, the preview took the printer's 600 pixels to the inch for its
// picture's: 24 and 72 pages, a heading filling one.
TEST_F(MainWindowUse, PrintPreviewShowsAScreenOfTheViewOnAPage) {
  struct Case {
    const char* node;
    int pages;
  };
  for (const Case c : {Case{"Design", 1}, Case{"Summary", 2}}) {
    SCOPED_TRACE(c.node);
    ClickTreeRow(c.node);
    frame->GetWindow().SendCommand(kCmdPrintPreview);
    wxPreviewFrame* preview = ShownPrintPreview();
    ASSERT_NE(preview, nullptr);
    PumpUntil([] { return false; }, 200);
    Picture(*preview, std::string("preview-") + c.node + ".png");
    ASSERT_NE(preview->GetControlBar(), nullptr);
    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetMaxPage(), c.pages);
    preview->Close(true);
    PumpUntil([] { return false; }, 200);
  }
}

// The design summary, opened from the tree: its bold labels and its values
// show whole, each column at least as wide as its texts in the font they
// are drawn in ("Build Time (ms)" bold, "2 Level Factorial" plain). Before,
// every column had the default width and both were cut.
TEST_F(MainWindowUse, TheDesignSummaryShowsItsLabelsWhole) {
  ClickTreeRow("Summary");
  auto* grid = dynamic_cast<OoExportableGridView*>(pane->GetCurrentView()->GetWindow());
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return grid->GetPeer()->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 100);
  Picture(*top, "summary.png");
  OoFontSpec bold = GetSheetFont();
  bold.SetStyleBits(OoCellFormat::kStyleBold);
  const struct {
    const char* text;
    const OoFontSpec& font;
  } cases[] = {{"Build Time (ms)", bold}, {"Design Type", bold}, {"2 Level Factorial", GetSheetFont()}};
  const std::shared_ptr<OoTable> table = grid->GetTable();
  for (const auto& c : cases) {
    int found = -1;
    for (int row = 0; row < table->GetExtent().rows && found < 0; ++row)
      for (int column = 0; column < table->GetExtent().columns && found < 0; ++column) {
        OoStringExportStream cell;
        table->Write(cell, OoRect{column, row, column + 1, row + 1});
        if (cell.GetText() == c.text) found = column;
      }
    ASSERT_GE(found, 0) << c.text;
    EXPECT_GE(grid->layout->ColumnWidth(found), MeasureText(c.font, c.text).width) << c.text;
  }
}

namespace {

// Save As answered with a name in the folder, under the filter of its ending.
struct SaveAsCase {
  const char* name;
  bool editAndUndo;  // a value typed and undone before the Save As
};

}  // namespace

// The study opened from the command line, saved under another name (in the
// XML and in the binary format, and after a typed value undone): Exit right
// after asks nothing, and the file written is the study.
TEST_F(MainWindowUse, ExitRightAfterASaveAsAsksNothing) {
  const SaveAsCase cases[] = {{"copy.vqpx", false}, {"copy.vqp", false}, {"undone.vqpx", true}};
  for (const SaveAsCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.editAndUndo) {
      ASSERT_NO_FATAL_FAILURE(TypeIntoFirstResponseCell("61"));
      wxUIActionSimulator input;
      input.Char('Z', wxMOD_CONTROL);
      PumpUntil([] { return false; }, 200);
    }
    const std::filesystem::path target = started.folder / c.name;
    const std::string ending = target.extension().string().substr(1);
    const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest& request) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = target.string();
      answer.filterIndex = 0;
      for (std::size_t i = 0; i < request.filters.size(); ++i)
        if (request.filters[i].text.find("(*." + ending + ")") != std::string::npos)
          answer.filterIndex = static_cast<int>(i);
      return answer;
    });
    frame->GetWindow().SendCommand(kCmdFileSaveAs);
    SetFileDialogRunner(previous);
    PumpUntil([] { return false; }, 200);
    std::string written;
    for (const std::string& name : testsupport::FileNamesIn(started.folder.string())) written += name + " ";
    ASSERT_TRUE(std::filesystem::exists(target)) << written;
    EXPECT_FALSE(started.app.GetDocument()->IsModified());
    ClickTreeRow("Summary");
    ClickTreeRow("Design");
    EXPECT_FALSE(started.app.GetDocument()->IsModified());
  }
  started.boxes.Clear();
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}
