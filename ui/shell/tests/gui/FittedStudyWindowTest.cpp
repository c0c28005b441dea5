// A fitted study in the running program, driven by keys and clicks: the
// edit keys in a view's field (the main frame's accelerators hold Ctrl+A,
// Ctrl+Z, Ctrl+C, Ctrl+V and Ctrl+X for its Edit menu, and a field with the
// focus takes them first), Save As after the analysis views were shown, and
// a first visit of every analysis and optimization view, which changes nothing.
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/ProductIdentity.h"
#include "graphs/effects/EffectsGraphKinds.h"
#include "document/study/OoDocument.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoModelEditData.h"
#include "testsupport/FileContents.h"
#include "foundation/io/ClipboardStore.h"
#include "testsupport/KeptPictures.h"
#include "graphs/base/OoGraph.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/graphs/OoGraphWindow.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "foundation/runtime/MainFramePosting.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/tests/PrintDialogAnswers.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/analysis/diagnostics/OoDiagDialog.h"
#include "ui/views/analysis/diagnostics/OoDiagnosticsView.h"
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"
#include "ui/views/analysis/effects/OoEffectsView.h"
#include "ui/views/build/wizard/DesignWizard.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/optimization/OptimizationViews.h"
#include "ui/views/optimization/graphs/OoSetupOverlay.h"

#include <gtest/gtest.h>
#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shown text field of the given id among the window's children.
wxTextCtrl* ShownField(wxWindow* window, int id) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(window); field != nullptr && ControlIdOf(field) == id && field->IsShown())
    return field;
  for (wxWindow* child : window->GetChildren())
    if (wxTextCtrl* found = ShownField(child, id)) return found;
  return nullptr;
}

class FittedStudyWindow : public ::testing::Test {
 protected:
  FittedStudyWindow() : started("vq10-fitted-window") {}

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
  }
  void TearDown() override {
    // The confirmation view's side chosen on a visit is kept as the
    // interval preference of this process: put back the one found.
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue(boundAtStart));
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    m_input.Char(key, modifiers);
    PumpUntil([] { return false; }, 80);
  }
  void Type(const char* text) {
    m_input.Text(text);
    PumpUntil([] { return false; }, 80);
  }
  // The graphical optimization's criteria shown, its lower limit clicked into
  // and holding 78, then End, Ctrl+A and 79 typed by keys.
  void TypeTheGraphicalLowerLimit(wxTextCtrl*& low) {
    sent_events::ClickTreeRow(*tree, "Graphical");
    ASSERT_EQ(sent_events::ClickTab(*pane, "Criteria"), kNodeGraphicalCriteria);
    ASSERT_TRUE(PumpUntil([&] { return (low = ShownField(top, kOverlayLowerLimit)) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return low->IsShownOnScreen(); }));
    top->Raise();
    program_clicks::ClickMiddleOf(low);
    ASSERT_TRUE(PumpUntil([&] { return low->HasFocus(); }, 2000));
    low->ChangeValue("78");
    Key(WXK_END);
    Key('A', wxMOD_CONTROL);
    Type("79");
  }

  // The Design node shown and its first response cell of the given row
  // clicked; the text typed by keys and Enter.
  void TypeIntoTheResponseCell(int row, const char* text) {
    sent_events::ClickTreeRow(*tree, "Design");
    auto* view = dynamic_cast<OoDesignView*>(pane->GetCurrentView());
    ASSERT_NE(view, nullptr);
    auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
    ASSERT_NE(grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, ResponseColumn(*view), row));
    auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
    ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
    Type(text);
    Key(WXK_RETURN);
    FinishQueuedWork();
  }
  // The first response column of the view's table; -1 without one.
  static int ResponseColumn(OoDesignView& view) {
    const OoDesignTable& table = *view.GetTable();
    for (int column = 0; column < table.GetExtent().columns; ++column)
      if (table.GetColumnKind(column) == kColumnResponse) return column;
    return -1;
  }

  QuickStartInProgram started;
  const std::string boundAtStart = GetMathPrefs().GetText(OoMathPrefs::kIntervalBound);
  RegisteredViews<RegisterAnalysisViews> analysisViews;
  RegisteredViews<RegisterOptimizationViews> optimizationViews;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
  wxUIActionSimulator m_input;
};

// The study's file without its guiState element.
std::string WithoutGuiState(const std::string& file) {
  const std::size_t from = file.find("<guiState>");
  const std::size_t to = file.find("</guiState>");
  if (from == std::string::npos || to == std::string::npos) return file;
  return file.substr(0, from) + file.substr(to + std::string("</guiState>").size());
}

}  // namespace

// The graphical optimization's lower limit: End, Ctrl+A and 79 leave 79; the
// text cut and pasted back, then the paste undone, all in the field; the
// limit kept when the view is left changes the study.
TEST_F(FittedStudyWindow, TheGraphicalLowerLimitTakesTheEditKeys) {
  wxTextCtrl* low = nullptr;
  ASSERT_NO_FATAL_FAILURE(TypeTheGraphicalLowerLimit(low));
  EXPECT_EQ(low->GetValue().utf8_string(), "79");
  Key('A', wxMOD_CONTROL);
  Key('X', wxMOD_CONTROL);
  EXPECT_EQ(low->GetValue().utf8_string(), "");
  Key('V', wxMOD_CONTROL);
  Key('V', wxMOD_CONTROL);
  EXPECT_EQ(low->GetValue().utf8_string(), "7979");
  Key('Z', wxMOD_CONTROL);
  EXPECT_EQ(low->GetValue().utf8_string(), "79");
  // The limit typed is an edit of the study once the view is left.
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  sent_events::ClickTab(*pane, "Graphs");
  EXPECT_TRUE(started.app.GetDocument()->IsModified());
}

// The analysis, optimization and post-analysis views shown, then Save As
// under a new name: the study is unchanged, so leaving the run sheet and
// Exit ask nothing, and a Save of the same study writes the same file.
TEST_F(FittedStudyWindow, ExitAfterASaveAsOverTheAnalysisViewsAsksNothing) {
  const struct {
    const char* row;
    const char* tab;
  } views[] = {{"R1", "ANOVA"},
               {"Numerical", "Solutions"},
               {"Graphical", "Graphs"},
               {"Point Prediction", nullptr},
               {"Coefficients Table", nullptr},
               {"R1", "Diagnostics"},
               {"R1", "Model Graphs"},
               {"Design", nullptr}};
  for (const auto& v : views) {
    sent_events::ClickTreeRow(*tree, v.row);
    if (v.tab != nullptr) sent_events::ClickTab(*pane, v.tab);
  }
  const fs::path target = started.folder / "copy.vqpx";
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = target.string();
    answer.filterIndex = 0;
    return answer;
  });
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  SetFileDialogRunner(previous);
  FinishQueuedWork();
  ASSERT_TRUE(fs::exists(target));
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  const std::string written = testsupport::ReadFileBytes(target);
  for (const auto& v : views) {
    sent_events::ClickTreeRow(*tree, v.row);
    if (v.tab != nullptr) sent_events::ClickTab(*pane, v.tab);
    EXPECT_FALSE(started.app.GetDocument()->IsModified()) << v.row << " " << (v.tab != nullptr ? v.tab : "");
  }
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_EQ(testsupport::ReadFileBytes(target), written);
  started.boxes.Clear();
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}

// File > New Design over the study opened from its file, "Use previous
// design info?" answered Yes and then No, and the build window cancelled
// each time: the frame's title and the tree's first row name one file.
TEST_F(FittedStudyWindow, ACancelledNewDesignNamesOneStudyInTheTitleAndTheTree) {
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_NE(window, nullptr);
  const int newDesign = window->GetMenuBar()->GetMenu(0)->FindItem("&New Design...");
  ASSERT_NE(newDesign, wxNOT_FOUND);
  // The build window as the window program enters it.
  InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
    return CreateDesignBuildWindow(request.host, request.design, *request.descriptor, request.wizardResult != nullptr);
  });
  for (const int answer : {1, 0}) {
    SCOPED_TRACE(answer);
    started.boxes.answer = answer;
    wxCommandEvent click(wxEVT_MENU, newDesign);
    click.SetEventObject(window);
    wxPostEvent(window, click);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBuilding(); }));
    PostMainFrameCommand(kCmdCloseBuild);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBuilding(); }));
    PumpUntil([] { return false; }, 200);
    OoBrowserTree* shown = frame->GetNodeView()->GetTree();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->GetNodes().empty());
    const std::string row = shown->GetNodes()[0].text;
    const std::string notes = "Notes for ";
    ASSERT_TRUE(row.starts_with(notes)) << row;
    // The title holds the study's full path before the program's name.
    const std::string title = window->GetTitle().utf8_string();
    const std::string path = title.substr(0, title.rfind(" - "));
    EXPECT_EQ(fs::path(path).filename().string(), row.substr(notes.size())) << title;
  }
  InstallBuilderView({});
}

// The study opened from its file and every analysis and optimization node
// visited once, each tab of its strip clicked, with nothing typed: the study
// is unchanged, a Save writes the file as it was opened and Exit asks
// nothing. A limit typed afterwards still changes it.
TEST_F(FittedStudyWindow, AFirstVisitOfEveryAnalysisViewChangesNothing) {
  const fs::path opened = started.folder / "fitted.vqpx";
  const std::string original = testsupport::ReadFileBytes(opened);
  const int first = sent_events::TreeRow(*tree, "R1");
  ASSERT_GE(first, 0);
  const int rows = static_cast<int>(tree->GetNodes().size());
  for (int row = first; row < rows; ++row) {
    const std::string text = tree->GetNodes()[static_cast<std::size_t>(row)].text;
    sent_events::ClickTreeRow(*tree, row);
    const OoStringArray titles = pane->GetTabTitles();
    for (const auto& title : titles) {
      sent_events::ClickTab(*pane, title);
      EXPECT_FALSE(started.app.GetDocument()->IsModified()) << text << " " << title;
    }
    EXPECT_FALSE(started.app.GetDocument()->IsModified()) << text;
  }
  sent_events::ClickTreeRow(*tree, "Design");
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  // The views shown leave their layout and graph state in the file, and
  // nothing else changes.
  EXPECT_EQ(WithoutGuiState(testsupport::ReadFileBytes(opened)), WithoutGuiState(original));
  // A limit typed on the graphical criteria is an edit once the view is left.
  wxTextCtrl* low = nullptr;
  ASSERT_NO_FATAL_FAILURE(TypeTheGraphicalLowerLimit(low));
  ASSERT_EQ(low->GetValue().utf8_string(), "79");
  sent_events::ClickTab(*pane, "Graphs");
  EXPECT_TRUE(started.app.GetDocument()->IsModified());
  started.boxes.Clear();
  started.boxes.answer = 0;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts().size(), 1u);
}

// The study opened and its views visited once with nothing typed, the
// optimization graphs first (before any graph state is made): Exit asks
// nothing.
TEST_F(FittedStudyWindow, ExitAfterAFirstVisitOfTheViewsFromTheLastAsksNothing) {
  const int first = sent_events::TreeRow(*tree, "R1");
  ASSERT_GE(first, 0);
  for (int row = static_cast<int>(tree->GetNodes().size()) - 1; row >= first; --row) {
    sent_events::ClickTreeRow(*tree, row);
    const OoStringArray titles = pane->GetTabTitles();
    for (const auto& title : titles) sent_events::ClickTab(*pane, title);
  }
  sent_events::ClickTreeRow(*tree, "Design");
  started.boxes.Clear();
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}

namespace {

// The control of the id among the children of every top-level window.
wxWindow* ControlAnywhere(int id) {
  std::function<wxWindow*(wxWindow*)> find = [&find, id](wxWindow* window) -> wxWindow* {
    if (ControlIdOf(window) == id) return window;
    for (wxWindow* child : window->GetChildren())
      if (wxWindow* found = find(child)) return found;
    return nullptr;
  };
  for (wxWindow* top : wxTopLevelWindows)
    if (wxWindow* found = find(top)) return found;
  return nullptr;
}

}  // namespace

// A study whose file colours the diagnostics by factor C and puts B on the
// model graphs' second axis, opened in the window: after the Diagnostics and
// the Model Graphs are shown, the palette's colour-by drop-down shows C, and
// a Save keeps both in the file.
TEST_F(FittedStudyWindow, TheDiagnosticsShowTheColourBySavedInTheStudy) {
  const fs::path stated = started.folder / "stated.vqpx";
  std::string text = testsupport::ReadFileBytes(started.folder / "fitted.vqpx");
  const std::string area = "<graphArea name=\"Diagnostics\" index=\"0\">";
  const std::size_t at = text.find(area);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string saved = "<colorBy type=\"factor\" index=\"2\" />";
  const std::size_t from = text.find("<colorBy", at);
  ASSERT_NE(from, std::string::npos);
  text.replace(from, text.find("/>", from) + 2 - from, saved);
  // The Model Graphs with B, not the model's C, on the second axis.
  const std::string model = "<graphArea name=\"Model\" index=\"0\">";
  const std::string secondC = "<axis index=\"1\">2</axis>";
  const std::string secondB = "<axis index=\"1\">1</axis>";
  const std::size_t modelAt = text.find(model);
  ASSERT_NE(modelAt, std::string::npos) << text;
  const std::size_t second = text.find(secondC, modelAt);
  ASSERT_NE(second, std::string::npos) << text;
  text.replace(second, secondC.size(), secondB);
  testsupport::WriteFileBytes(stated, text);
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = stated.string();
    answer.filterIndex = 0;
    return answer;
  });
  frame->GetWindow().SendCommand(kCmdFileOpen);
  SetFileDialogRunner(previous);
  ASSERT_TRUE(PumpUntil([&] { return started.app.GetDocument()->GetPathName() == stated.string(); }));
  // The tree of the study opened, once it lists the response.
  ASSERT_TRUE(PumpUntil([&] {
    tree = frame->GetNodeView()->GetTree();
    return tree != nullptr && sent_events::TreeRow(*tree, "R1") >= 0;
  }));
  pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  sent_events::ClickTreeRow(*tree, "R1");
  // Shown first, and again after the Model Graphs.
  for (const char* tab : {"Diagnostics", "Model Graphs", "Diagnostics"}) {
    sent_events::ClickTab(*pane, tab);
  }
  ASSERT_NE(dynamic_cast<OoDiagnosticsView*>(pane->GetCurrentView()), nullptr);
  auto* colorBy = dynamic_cast<wxItemContainerImmutable*>(ControlAnywhere(kDiagColorByList));
  ASSERT_NE(colorBy, nullptr);
  EXPECT_TRUE(colorBy->GetStringSelection().utf8_string().starts_with("C:")) << colorBy->GetStringSelection();
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  const std::string again = testsupport::ReadFileBytes(stated);
  const std::size_t areaAgain = again.find(area);
  ASSERT_NE(areaAgain, std::string::npos);
  EXPECT_EQ(again.find("<colorBy", areaAgain), again.find(saved, areaAgain)) << again;
  const std::size_t modelAgain = again.find(model);
  ASSERT_NE(modelAgain, std::string::npos);
  EXPECT_EQ(again.find("<axis index=\"1\">", modelAgain), again.find(secondB, modelAgain)) << again;
}

namespace {

// The shown top-level windows titled so (a palette is a floating frame).
int ShownFramesTitled(const std::string& title) {
  int count = 0;
  for (wxWindow* top : wxTopLevelWindows)
    if (top->IsShown() && top->GetLabel().utf8_string() == title) ++count;
  return count;
}

}  // namespace

// The Confirmation shown, then the Design (a row its palettes, placed by the
// host's left edge, do not cover), twice: the confirmation's palettes go with
// their view and come back with it.
TEST_F(FittedStudyWindow, TheConfirmationPalettesGoWhenTheViewIsLeft) {
  for (int visit = 0; visit < 2; ++visit) {
    sent_events::ClickTreeRow(*tree, "Confirmation");
    ASSERT_TRUE(PumpUntil([] { return ShownFramesTitled("Confirmation Tool") == 1; }, 2000)) << visit;
    ASSERT_EQ(sent_events::ClickTreeRow(*tree, "Design"), kNodeDesign);
    EXPECT_EQ(ShownFramesTitled("Confirmation Tool"), 0) << visit;
    EXPECT_EQ(ShownFramesTitled("Factors Tool"), 0) << visit;
    EXPECT_EQ(ShownFramesTitled("Data Entry"), 0) << visit;
  }
}

namespace {

// The frame's menu items updated as the toolkit updates them before a menu
// opens: whether the item of the command is enabled.
bool MenuItemEnabled(wxWindow* top, int command) {
  auto* window = dynamic_cast<wxFrame*>(top);
  if (window == nullptr || window->GetMenuBar() == nullptr) return false;
  window->GetMenuBar()->UpdateMenus();
  const wxMenuItem* item = window->GetMenuBar()->FindItem(ToMenuItemId(command));
  return item != nullptr && item->IsEnabled();
}

// A menu command chosen in the frame's menu bar.
void ChooseMenuCommand(wxWindow* top, int command) {
  wxCommandEvent click(wxEVT_MENU, ToMenuItemId(command));
  click.SetEventObject(top);
  wxPostEvent(top, click);
  FinishQueuedWork();
}

}  // namespace

// The ANOVA report is read only: Edit > Copy and Select All are enabled and
// work from the menu, the editing commands are greyed. Before, the report's
// grid answered none of the Edit menu's states and all of them were greyed.
TEST_F(FittedStudyWindow, TheAnovaReportCopiesAndSelectsAllFromTheEditMenu) {
  const testsupport::ScopedClipboard clipboard;
  sent_events::ClickTreeRow(*tree, "R1");
  ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  const struct {
    int command;
    bool enabled;
  } states[] = {{kEditCopy, true},   {kEditSelectAll, true}, {kEditCut, false},
                {kEditPaste, false}, {kEditClear, false},    {kEditUndo, false}};
  for (const auto& state : states) EXPECT_EQ(MenuItemEnabled(top, state.command), state.enabled) << state.command;
  ChooseMenuCommand(top, kEditSelectAll);
  ChooseMenuCommand(top, kEditCopy);
  const std::optional<std::string> copied = GetClipboardText();
  ASSERT_TRUE(copied.has_value());
  // The whole report: the ANOVA table's rows and the fit statistics below it.
  EXPECT_NE(copied->find("Model"), std::string::npos) << *copied;
  EXPECT_NE(copied->find("Residual"), std::string::npos) << *copied;
  EXPECT_NE(copied->find("R-Squared"), std::string::npos) << *copied;
}

// The fields of each line of a copied text (tab-delimited, CR LF or LF ends).
std::vector<std::vector<std::string>> CopiedLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    fields.push_back(line.substr(start));
    lines.push_back(fields);
  }
  return lines;
}

// Copy With Headings in the ANOVA report's cell menu over the selected
// Model row copies the row under the two heading lines of its table. The
// eight runs follow 64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC
// exactly and A + B + C + AC is fitted: the model's sum of squares is
// 8 x (11.5² + 2.5² + 0.75² + 5²) = 1312.5 on 4 df, its mean square 328.125;
// the residual 8 x (0.75² + 0.25²) = 5 on 3 df, so F = 328.125 / (5 / 3) =
// 196.875. Over the fit statistics below, a table without heading lines,
// the item stays greyed.
TEST_F(FittedStudyWindow, CopyWithHeadingsInTheAnovaCellMenuCopiesTheRowUnderItsTablesHeadings) {
  const testsupport::ScopedClipboard clipboard;
  sent_events::ClickTreeRow(*tree, "R1");
  ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  auto* grid = dynamic_cast<OoExportableGridView*>(pane->GetCurrentView()->GetWindow());
  ASSERT_NE(grid, nullptr);
  // The Model row's source (item 544) to its p-value (549).
  const OoGridCell source = program_clicks::CellOfItem(*grid, 544);
  const OoGridCell pValue = program_clicks::CellOfItem(*grid, 549);
  ASSERT_GE(source.column, 0);
  ASSERT_EQ(pValue.row, source.row);
  program_clicks::ClickGridCell(*grid, source.column, source.row);
  program_clicks::ClickGridCell(*grid, pValue.column, pValue.row, wxMOUSE_BTN_LEFT, 0, true);
  ASSERT_EQ(grid->GetTable()->GetClampedRange(),
            (OoRect{source.column, source.row, pValue.column + 1, source.row + 1}));
  program_clicks::ClickGridCell(*grid, pValue.column, pValue.row, wxMOUSE_BTN_RIGHT, 'w');
  const std::optional<std::string> copied = GetClipboardText();
  ASSERT_TRUE(copied.has_value());
  const std::vector<std::vector<std::string>> lines = CopiedLines(*copied);
  ASSERT_EQ(lines.size(), 3u) << *copied;
  EXPECT_EQ(lines[0], (std::vector<std::string>{"", "Sum of", "", "Mean", "F", "p-value"})) << *copied;
  EXPECT_EQ(lines[1], (std::vector<std::string>{"Source", "Squares", "df", "Square", "Value", "Prob > F"})) << *copied;
  ASSERT_EQ(lines[2].size(), 6u) << *copied;
  EXPECT_EQ(lines[2][0], "Model");
  EXPECT_NEAR(std::stod(lines[2][1]), 1312.5, 1e-9);
  EXPECT_EQ(lines[2][2], "4");
  EXPECT_NEAR(std::stod(lines[2][3]), 328.125, 1e-9);
  EXPECT_NEAR(std::stod(lines[2][4]), 196.875, 1e-3);

  // The R-Squared of the fit statistics (item 631): the copy stays as it was.
  const OoGridCell rSquared = program_clicks::CellOfItem(*grid, 631);
  ASSERT_GE(rSquared.column, 0);
  program_clicks::ClickGridCell(*grid, rSquared.column, rSquared.row);
  std::vector<std::int32_t> rows;
  EXPECT_FALSE(grid->GetTable()->GetTableHeadingRows(grid->GetTable()->GetClampedRange(), rows));
  program_clicks::ClickGridCell(*grid, rSquared.column, rSquared.row, wxMOUSE_BTN_RIGHT, 'w');
  EXPECT_EQ(GetClipboardText(), copied);
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}

// File > Print Preview over a model graph shows the graph on one page, as
// over a report. Before, the preview was greyed on every graph view.
TEST_F(FittedStudyWindow, PrintPreviewShowsTheModelGraphOnAPage) {
  sent_events::ClickTreeRow(*tree, "R1");
  sent_events::ClickTab(*pane, "Model Graphs");
  ASSERT_TRUE(PumpUntil([&] { return pane->GetCurrentView() != nullptr; }));
  ASSERT_TRUE(MenuItemEnabled(top, kCmdPrintPreview));
  frame->GetWindow().SendCommand(kCmdPrintPreview);
  wxPreviewFrame* preview = ShownPrintPreview();
  ASSERT_NE(preview, nullptr);
  PumpUntil([] { return false; }, 200);
  const std::string png = (started.folder / "preview-model-graph.png").string();
  if (SaveWindowPng(*preview, png)) testsupport::KeepPicture(png);
  ASSERT_NE(preview->GetControlBar(), nullptr);
  wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->GetMaxPage(), 1);
  preview->Close(true);
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}

// The ANOVA of the first response as the document holds it; null without one.
std::shared_ptr<AnovaResults> FirstAnova() {
  const std::shared_ptr<OoAnalysisData>& analysis = GetDocument().GetAnalysis(0);
  return analysis != nullptr ? analysis->GetAnovaResults() : nullptr;
}

// The quick-start's equation at a run's coded settings.
double QuickStartResponse(double a, double b, double c) {
  return 64.25 + 11.5 * a - 2.5 * b + 0.75 * c + 0.75 * a * b + 5 * a * c + 0.25 * a * b * c;
}

// A value typed into the run sheet, a look at the ANOVA and back: Edit >
// Undo is offered and takes the value back, the ANOVA follows, and the saved
// file holds the value as measured. The first row's run holds the
// quick-start's equation at its settings; the eight runs have the mean
// 64.25 and the corrected total 8 x (11.5² + 2.5² + 0.75² + 0.75² + 5² +
// 0.25²) = 1317.5; 61 in place of the first value y moves the mean by
// (61 - y) / 8.
TEST_F(FittedStudyWindow, UndoAfterALookAtTheAnovaTakesBackTheTypedValue) {
  sent_events::ClickTreeRow(*tree, "Design");
  auto* view = dynamic_cast<OoDesignView*>(pane->GetCurrentView());
  ASSERT_NE(view, nullptr);
  const OoDesign& design = GetDocument().GetDesign();
  const int run = view->GetTable()->GetDesignRow(0);
  const auto setting = [&](int factor) { return design.GetFactor(factor)->RunValues()[static_cast<std::size_t>(run)]; };
  const double measured = QuickStartResponse(setting(0), setting(1), setting(2));
  ASSERT_EQ(design.GetResponse(0)->RunValues()[static_cast<std::size_t>(run)], measured);
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseCell(0, "61"));
  sent_events::ClickTreeRow(*tree, "R1:Y");
  ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  ASSERT_NE(FirstAnova(), nullptr);
  EXPECT_NEAR(FirstAnova()->mean, 64.25 + (61 - measured) / 8, 1e-9);

  ASSERT_EQ(sent_events::ClickTreeRow(*tree, "Design"), kNodeDesign);
  view = dynamic_cast<OoDesignView*>(pane->GetCurrentView());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(frame->GetWindow().IsCommandEnabled(kEditUndo));
  frame->GetWindow().SendCommand(kEditUndo);
  FinishQueuedWork();
  OoValue shown;
  view->GetTable()->GetCell(ResponseColumn(*view), 0, shown);
  EXPECT_EQ(shown.ToDouble(), measured);
  EXPECT_TRUE(frame->GetWindow().IsCommandEnabled(kEditRedo));

  sent_events::ClickTreeRow(*tree, "R1:Y");
  ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  ASSERT_NE(FirstAnova(), nullptr);
  EXPECT_NEAR(FirstAnova()->mean, 64.25, 1e-9);
  EXPECT_NEAR(FirstAnova()->correctedTotal.ss, 1317.5, 1e-9);
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  std::ostringstream value;
  value << "<resVal id=\"1\">" << measured << "</resVal>";
  const std::string saved = testsupport::ReadFileBytes((started.folder / "fitted.vqpx").string());
  EXPECT_NE(saved.find(value.str()), std::string::npos) << value.str();
  EXPECT_EQ(saved.find("<resVal id=\"1\">61</resVal>"), std::string::npos);

  // The history goes with the study: the file opened again has nothing to
  // undo or redo.
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = (started.folder / "fitted.vqpx").string();
    return answer;
  });
  frame->GetWindow().SendCommand(kCmdFileOpen);
  SetFileDialogRunner(previous);
  FinishQueuedWork();
  ASSERT_EQ(sent_events::ClickTreeRow(*tree, "Design"), kNodeDesign);
  ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()) != nullptr; }));
  EXPECT_FALSE(frame->GetWindow().IsCommandEnabled(kEditUndo));
  EXPECT_FALSE(frame->GetWindow().IsCommandEnabled(kEditRedo));
}

namespace {

// The lines with text of a page of a PDF file as pdftotext lays them out, the
// footer left out, each with its runs of spaces made one.
std::vector<std::string> PdfPageLines(const std::string& path, int page) {
  const std::string text = CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " '" + path + "' -");
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (std::size_t at = from; at < end; ++at) {
      const char c = text[at];
      const bool space = c == ' ' || c == '\t' || c == '\f' || c == '\r';
      if (space && (line.empty() || line.back() == ' ')) continue;
      line += space ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty() && !line.starts_with("page ")) lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

}  // namespace

// File > Print of the ANOVA into a PDF file: each page goes on from where
// the page before it stopped, so the pages hold the report's lines once
// each, and the table of coefficients, which would be cut at the foot of the
// first page, starts the second with its headings. Before, the last page
// started at the last screenful's first row and printed again the rows the
// page before it ended with, and the second page began with the table's
// rows below headings left on the first.
TEST_F(FittedStudyWindow, ThePrintedAnovaPrintsEachLineOnceAndATableWithItsHeadings) {
  const OoPageSettings saved = GetPageSettings();
  PrinterData() = wxPrintData();
  sent_events::ClickTreeRow(*tree, "R1");
  ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  const std::string path = (started.folder / "anova.pdf").string();
  PrintIntoFile(path);
  int polls = 0;
  g_timeout_add(50, PressPrintWhenReady, &polls);
  frame->GetWindow().SendCommand(kCmdPrint);
  PumpUntil([&path] { return PdfPageCount(path) >= 1; }, 10000);
  const int pages = PdfPageCount(path);
  ASSERT_GE(pages, 2);
  std::vector<std::vector<std::string>> printed;
  for (int page = 1; page <= pages; ++page) printed.push_back(PdfPageLines(path, page));
  // The last line of the report, its pointer to the model graphs, once, on
  // the last page; the coded equation's heading once.
  int graphsLines = 0;
  int codedHeadings = 0;
  for (const std::vector<std::string>& lines : printed)
    for (const std::string& line : lines) {
      if (line.find("finish up with the Model Graphs icon") != std::string::npos) ++graphsLines;
      if (line == "Final Equation in Terms of Coded Factors:") ++codedHeadings;
    }
  EXPECT_EQ(graphsLines, 1);
  EXPECT_EQ(codedHeadings, 1);
  // No page starts with a line the page before it ended with.
  for (std::size_t page = 1; page < printed.size(); ++page) {
    ASSERT_FALSE(printed[page].empty()) << page + 1;
    const std::vector<std::string>& before = printed[page - 1];
    EXPECT_EQ(std::find(before.begin(), before.end(), printed[page].front()), before.end())
        << "page " << page + 1 << " starts with " << printed[page].front();
  }
  // The coefficients' table starts a page with its two heading lines.
  bool headed = false;
  for (std::size_t page = 1; page < printed.size(); ++page)
    headed = headed || (printed[page].size() > 1 && printed[page][0].starts_with("Coefficient Standard") &&
                        printed[page][1].starts_with("Term Estimate df"));
  EXPECT_TRUE(headed) << printed[1].front();
  PrinterData() = wxPrintData();
  GetPageSettings() = saved;
}

namespace {

// The menu paths of a menu ("Export To File", "Tutorials, Load tutorial data")
// under the path before them, as a person reads them: no mnemonic, key or
// trailing dots.
void AddMenuPaths(const wxMenu& menu, const std::string& before, std::set<std::string>& paths) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    std::string label = item->GetItemLabelText().utf8_string();
    while (label.ends_with(".")) label.pop_back();
    const std::string path = before + ", " + label;
    paths.insert(path);
    if (item->GetSubMenu() != nullptr) AddMenuPaths(*item->GetSubMenu(), path, paths);
  }
}

void AddMenuBarPaths(wxWindow* top, std::set<std::string>& paths) {
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_NE(window, nullptr);
  wxMenuBar* bar = window->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
    AddMenuPaths(*bar->GetMenu(i), wxMenuItem::GetLabelText(bar->GetMenuLabel(i)).utf8_string(), paths);
}

// The menu paths the help pages name in bold, "File, Print" or "View &gt;
// Annotated ANOVA", whose first part is one of the menu bar's menus; each with
// the page that names it.
std::vector<std::pair<std::string, std::string>> NamedMenuPaths(const std::set<std::string>& menus) {
  std::vector<std::pair<std::string, std::string>> named;
  const fs::path pages = fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources" / "help";
  for (const fs::directory_entry& entry : fs::directory_iterator(pages)) {
    if (entry.path().extension() != ".html") continue;
    const std::string text = testsupport::ReadFileBytes(entry.path());
    for (std::size_t at = text.find("<b>"); at != std::string::npos; at = text.find("<b>", at + 3)) {
      const std::size_t end = text.find("</b>", at);
      if (end == std::string::npos) break;
      std::string path = text.substr(at + 3, end - at - 3);
      for (std::size_t gt = path.find(" &gt; "); gt != std::string::npos; gt = path.find(" &gt; "))
        path.replace(gt, 6, ", ");
      const std::size_t comma = path.find(", ");
      if (comma == std::string::npos || !menus.contains(path.substr(0, comma))) continue;
      named.emplace_back(path, entry.path().filename().string());
    }
  }
  return named;
}

}  // namespace

// Every menu path a help page names in bold is in the program's menus: the
// menu bar over the run sheet, and the View menus of every view of the study.
TEST_F(FittedStudyWindow, EveryMenuPathAHelpPageNamesIsInTheMenus) {
  std::set<std::string> paths;
  ASSERT_NO_FATAL_FAILURE(AddMenuBarPaths(top, paths));
  const std::vector<OoTreeNode> nodes = tree->GetNodes();
  for (int row = 0; row < static_cast<int>(nodes.size()); ++row) {
    sent_events::ClickTreeRow(*tree, row);
    ASSERT_NO_FATAL_FAILURE(AddMenuBarPaths(top, paths));
    const OoStringArray tabs = pane->GetTabTitles();
    for (const std::string& tab : tabs) {
      sent_events::ClickTab(*pane, tab);
      ASSERT_NO_FATAL_FAILURE(AddMenuBarPaths(top, paths));
    }
  }
  std::set<std::string> menus;
  for (const std::string& path : paths) menus.insert(path.substr(0, path.find(", ")));
  ASSERT_TRUE(menus.contains("File") && menus.contains("View") && menus.contains("Help"));
  // "Design Tools" and "Display Options" are menus of the bar; "Tools" is none.
  menus.insert("Tools");
  const std::vector<std::pair<std::string, std::string>> named = NamedMenuPaths(menus);
  EXPECT_GT(named.size(), 50u);
  for (const auto& [path, page] : named) EXPECT_TRUE(paths.contains(path)) << page << " names " << path;
}

// The run sheet's page names the items of the sheet's menus in bold: each is
// an item of the menu the page puts it in.
TEST_F(FittedStudyWindow, TheRunSheetPageNamesTheItemsOfTheSheetsMenus) {
  const fs::path page = fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources" / "help" / "topic-2003.html";
  const std::string text = testsupport::ReadFileBytes(page);
  const struct {
    const char* menu;
    std::vector<std::string> items;
  } menus[] = {
      {"MENU_DESIGNROW",
       {"Set Row Status", "Set Row Status, Normal", "Set Row Status, Ignore", "Set Row Status, Highlight",
        "Set Row Status, Verification"}},
      {"MENU_RESPONSECOLUMN",
       {"Edit Info", "Insert Response", "Delete Response", "Simulate", "Clear Simulation Equation",
        "Fill With Random"}},
      {"POPUP_EDIT_RESPONSE_MENU", {"Copy", "Copy With Headings", "Select All", "Ignore", "Normal"}},
  };
  for (const auto& m : menus) {
    const OoPopupMenu popup = OoPopupMenu::FromResourceName(m.menu);
    ASSERT_NE(popup.GetPopup(), nullptr) << m.menu;
    std::set<std::string> paths;
    AddMenuPaths(*popup.GetPopup(), "", paths);
    for (const std::string& item : m.items) {
      EXPECT_TRUE(paths.contains(", " + item)) << m.menu << " has no " << item;
      const std::string last = item.substr(item.rfind(", ") == std::string::npos ? 0 : item.rfind(", ") + 2);
      EXPECT_NE(text.find("<b>" + last + "</b>"), std::string::npos) << "the page does not name " << last;
    }
  }
}

namespace {

// A menu's items as paths from its top, ", Item" and ", Submenu, Item",
// without mnemonics and trailing dots, as AddMenuPaths gives them.
void AddItemPaths(const std::vector<OoMenuItem>& items, const std::string& before, std::set<std::string>& paths) {
  for (const OoMenuItem& item : items) {
    std::string label;
    for (const char c : item.text)
      if (c != '&') label += c;
    while (label.ends_with(".")) label.pop_back();
    if (label.empty()) continue;
    paths.insert(before + ", " + label);
    AddItemPaths(item.submenu, before + ", " + label, paths);
  }
}

// What a help page says is in a right-click menu: the items it sets in bold
// after "right-click" up to the end of that sentence, each with the words
// between (what is clicked).
struct RightClickClaim {
  std::string page;
  std::string what;
  std::string item;
};

std::vector<RightClickClaim> RightClickClaims() {
  std::vector<RightClickClaim> claims;
  const fs::path pages = fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources" / "help";
  for (const fs::directory_entry& entry : fs::directory_iterator(pages)) {
    if (entry.path().extension() != ".html") continue;
    std::string text = testsupport::ReadFileBytes(entry.path());
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t at = lower.find("right-click"); at != std::string::npos; at = lower.find("right-click", at + 1)) {
      std::size_t end = text.size();
      for (const char* stop : {". ", ".<", "</li>", "</p>", "; ", ", or "}) end = std::min(end, text.find(stop, at));
      const std::string sentence = text.substr(at + 11, end - at - 11);
      std::size_t first = sentence.find("<b>");
      std::string what = sentence.substr(0, first);
      // "Right-click a <b>row heading</b>: ..." names what is clicked in bold.
      if (const std::size_t close = sentence.find("</b>", first);
          first != std::string::npos && close != std::string::npos && sentence.compare(close + 4, 1, ":") == 0) {
        what = sentence.substr(first + 3, close - first - 3);
        first = sentence.find("<b>", close);
      }
      for (std::size_t b = first; b != std::string::npos; b = sentence.find("<b>", b + 3)) {
        const std::size_t close = sentence.find("</b>", b);
        if (close == std::string::npos) break;
        claims.push_back({entry.path().filename().string(), what, sentence.substr(b + 3, close - b - 3)});
      }
    }
  }
  return claims;
}

}  // namespace

// Every item a help page names in a right-click menu is in the menu of what
// it says is clicked, as the windows show it: the run sheet's row and column
// headings and response cells, the Column Info Sheet's response rows, a
// report's cells (the ANOVA's) and the graphs of the Model Graphs view (a
// right press on the plot of each of its graph types).
TEST_F(FittedStudyWindow, EveryItemAPageNamesInARightClickMenuIsInThatMenu) {
  const auto resourcePaths = [](std::initializer_list<const char*> names) {
    std::set<std::string> paths;
    for (const char* name : names) {
      const OoPopupMenu popup = OoPopupMenu::FromResourceName(name);
      if (popup.GetPopup() != nullptr) AddMenuPaths(*popup.GetPopup(), "", paths);
    }
    return paths;
  };
  const std::set<std::string> runRows = resourcePaths({"MENU_DESIGNROW"});
  const std::set<std::string> headings = resourcePaths(
      {"MENU_RESPONSECOLUMN", "MENU_FACTORCOLUMN_NUM", "MENU_FACTORCOLUMN_CAT", "MENU_FACTORCOLUMN_DISCRETE"});
  const std::set<std::string> responseCells = resourcePaths({"POPUP_EDIT_RESPONSE_MENU"});
  const std::set<std::string> infoRows = resourcePaths({"MENU_DESIGNINFO"});
  ASSERT_FALSE(runRows.empty() || headings.empty() || responseCells.empty() || infoRows.empty());

  sent_events::ClickTreeRow(*tree, "R1");
  ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  auto* grid = dynamic_cast<OoExportableGridView*>(pane->GetCurrentView()->GetWindow());
  ASSERT_NE(grid, nullptr);
  std::set<std::string> reportCells;
  const OoGridCell model = program_clicks::CellOfItem(*grid, 544);
  ASSERT_GE(model.column, 0);
  const OoPopupMenu cellMenu = grid->BuildContextMenu(model);
  ASSERT_NE(cellMenu.GetPopup(), nullptr);
  AddMenuPaths(*cellMenu.GetPopup(), "", reportCells);

  std::set<std::string> graphs;
  {
    testsupport::GraphUiRecorder menus;
    sent_events::ClickTab(*pane, "Model Graphs");
    ASSERT_TRUE(
        PumpUntil([&] { return dynamic_cast<OoGraphWindow*>(pane->GetCurrentView()->GetWindow()) != nullptr; }));
    auto* bar = dynamic_cast<wxFrame*>(top)->GetMenuBar();
    wxMenu* view = bar->GetMenu(static_cast<std::size_t>(bar->FindMenu("View")));
    std::vector<int> types;
    for (const char* type : {"One Factor", "Interaction", "Contour", "3D Surface", "Cube"}) {
      const int id = view->FindItem(type);
      if (id != wxNOT_FOUND) types.push_back(id);
    }
    ASSERT_GE(types.size(), 3u);
    for (const int type : types) {
      ChooseMenuCommand(top, type);
      FinishQueuedWork();
      auto* window = dynamic_cast<OoGraphWindow*>(pane->GetCurrentView()->GetWindow());
      ASSERT_NE(window, nullptr);
      OoGraph* graph = nullptr;
      ASSERT_TRUE(PumpUntil([&] { return (graph = window->GetHolder()->GetFirstGraph()) != nullptr; }));
      PumpUntil([] { return false; }, 100);
      // A right press in the middle of the plot, as the pointer gives it.
      const OoRect plot = graph->GetPlotArea();
      const OoRect place = window->GetHolder()->GetGraphRectAt(0);
      OoPoint centre{place.left + (plot.left + plot.right) / 2 * place.Width() / 10000,
                     place.top + (plot.top + plot.bottom) / 2 * place.Height() / 10000};
      ASSERT_TRUE(window->GetHolder()->LogicalToClient(centre));
      const std::size_t before = menus.menus.size();
      wxUIActionSimulator input;
      input.MouseMove(window->GetPeer()->ClientToScreen(wxPoint(centre.x, centre.y)));
      PumpUntil([] { return false; }, 40);
      input.MouseClick(wxMOUSE_BTN_RIGHT);
      ASSERT_TRUE(PumpUntil([&] { return menus.menus.size() > before; })) << graph->GetName();
      std::set<std::string> shown;
      AddItemPaths(menus.menus.back(), "", shown);
      // Every graph's menu holds its preferences, as the graph pages say.
      EXPECT_TRUE(shown.contains(", Graph preferences")) << graph->GetName();
      graphs.insert(shown.begin(), shown.end());
    }
  }

  const std::vector<RightClickClaim> claims = RightClickClaims();
  EXPECT_GT(claims.size(), 10u);
  for (const RightClickClaim& claim : claims) {
    const std::string& w = claim.what;
    const std::set<std::string>* menu = nullptr;
    if (w.find("row heading") != std::string::npos)
      menu = claim.page == "topic-2022.html" ? &infoRows : &runRows;
    else if (w.find("heading") != std::string::npos || w.find("header") != std::string::npos)
      menu = &headings;
    else if (w.find("response cell") != std::string::npos)
      menu = &responseCells;
    else if (w.find("graph") != std::string::npos || w.find("triangle") != std::string::npos)
      menu = &graphs;
    else if (w.find("cell") != std::string::npos || w.find_first_not_of(" ,") == std::string::npos)
      menu = &reportCells;
    if (menu == nullptr) {
      ADD_FAILURE() << claim.page << ": no menu for a right-click on \"" << w << "\" (" << claim.item << ")";
      continue;
    }
    EXPECT_TRUE(menu->contains(", " + claim.item)) << claim.page << " names " << claim.item << " for \"" << w << "\"";
  }
}

namespace {

// One command or visit of a person, with the study's changed state and the
// start of the window's title after it.
struct ChangedStateStep {
  const char* what;
  std::function<void()> act;
  bool changed;
  std::string title;  // the file the title names, or "Untitled"
};

}  // namespace

// The study's changed state and the title through commands and visits: a
// term picked on the Effects tab counts as a change; the Design Wizard
// cancelled keeps the study's name; a failed open keeps the study open as it
// was, and the next Open asks nothing; the title names only a file that is
// open, "Untitled" after Close Design.
TEST_F(FittedStudyWindow, TheChangedStateAndTheTitleFollowWhatTheFileKeeps) {
  const std::string file = (started.folder / "fitted.vqpx").string();
  const std::string damaged = (started.folder / "damaged.vqpx").string();
  testsupport::WriteFileBytes(damaged, "<?xml version=\"1.0\"?>\n<VQXXMLDoc><design");
  const auto title = [&] { return dynamic_cast<wxTopLevelWindow*>(top)->GetTitle().utf8_string(); };
  const auto open = [&](const std::string& path) {
    const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = path;
      return answer;
    });
    frame->GetWindow().SendCommand(kCmdFileOpen);
    SetFileDialogRunner(previous);
    FinishQueuedWork();
    PumpUntil([] { return false; }, 100);
  };
  const auto pickATerm = [&](bool saveBeforeLeaving) {
    // The effects graphs as the program enters them at its start.
    InstallEffectsGraphs();
    sent_events::ClickTreeRow(*tree, "R1:Y");
    ASSERT_EQ(sent_events::ClickTab(*pane, "Effects"), kNodeEffects);
    auto* effects = dynamic_cast<OoEffectsView*>(pane->GetCurrentView());
    ASSERT_NE(effects, nullptr);
    OoEffectsGraphWindow* window = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      window = dynamic_cast<OoEffectsGraphWindow*>(effects->GetWindow());
      return window != nullptr && window->GetEffectsGraph() != nullptr;
    }));
    const OoModelTerm term = OoUserModel("ABC").GetTerm(0);
    const int index = effects->GetEditData()->master.IndexOf(term);
    ASSERT_GE(index, 0);
    const bool was = effects->GetEditData()->IsSelected(term);
    ASSERT_NO_FATAL_FAILURE(program_clicks::ClickEffect(*window, index));
    ASSERT_TRUE(PumpUntil([&] { return effects->GetEditData()->IsSelected(term) != was; }, 2000));
    if (saveBeforeLeaving) {
      frame->GetWindow().SendCommand(kCmdFileSave);
      FinishQueuedWork();
      ASSERT_FALSE(started.app.GetDocument()->IsModified());
    }
    ASSERT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
  };
  const auto wizardCancelled = [&] {
    SetDesignWizardStartHook([](OoPropertySheet& sheet) {
      wxTheApp->CallAfter([&sheet] {
        PumpUntil([&] { return sheet.GetBox() != nullptr && sheet.GetBox()->IsShownOnScreen(); });
        program_clicks::ClickMiddleOf(sheet.GetBox()->FindWindow(wxID_CANCEL));
      });
    });
    frame->GetWindow().SendCommand(kCmdDesignWizard);
    SetDesignWizardStartHook(nullptr);
    FinishQueuedWork();
  };
  const auto newDesignClosed = [&] {
    auto* window = dynamic_cast<wxFrame*>(top);
    ASSERT_NE(window, nullptr);
    const int newDesign = window->GetMenuBar()->GetMenu(0)->FindItem("&New Design...");
    ASSERT_NE(newDesign, wxNOT_FOUND);
    // The build window as the window program enters it.
    InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
      return CreateDesignBuildWindow(request.host, request.design, *request.descriptor,
                                     request.wizardResult != nullptr);
    });
    wxCommandEvent click(wxEVT_MENU, newDesign);
    click.SetEventObject(window);
    wxPostEvent(window, click);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBuilding(); }));
    PostMainFrameCommand(kCmdCloseBuild);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBuilding(); }));
    InstallBuilderView({});
  };
  const ChangedStateStep steps[] = {
      {"the study as opened", [] {}, false, file},
      {"a term picked on the half-normal plot, then the ANOVA", [&] { pickATerm(false); }, true, file},
      {"Save", [&] { frame->GetWindow().SendCommand(kCmdFileSave); }, false, file},
      // The file keeps the term: leaving the Effects tab changes nothing.
      {"a term picked and saved on the Effects tab, then the ANOVA", [&] { pickATerm(true); }, false, file},
      {"the Design Wizard opened and cancelled", wizardCancelled, false, file},
      {"a damaged file opened", [&] { open(damaged); }, false, file},
      {"the study opened again", [&] { open(file); }, false, file},
      {"Close Design", [&] { frame->GetWindow().SendCommand(kCmdCloseDesign); }, false, "Untitled"},
      {"a damaged file opened on no design", [&] { open(damaged); }, false, "Untitled"},
      {"the study opened on no design", [&] { open(file); }, false, file},
      // "Use previous design info?" Yes: the runs kept are a new study, not
      // yet saved.
      {"New Design, its window closed at once", newDesignClosed, true, "Untitled"},
  };
  for (const ChangedStateStep& step : steps) {
    SCOPED_TRACE(step.what);
    started.boxes.Clear();
    ASSERT_NO_FATAL_FAILURE(step.act());
    FinishQueuedWork();
    EXPECT_EQ(started.app.GetDocument()->IsModified(), step.changed);
    EXPECT_EQ(title(), step.title + " - " + GetProductNameWithVersion());
    // No step asks whether to save: each starts unchanged or saves first.
    for (const std::string& text : started.boxes.Texts()) EXPECT_EQ(text.find("Save changes"), std::string::npos);
  }
  // The runs kept are the study's.
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 8);
}

// A term picked on the half-normal plot, the Effects tab still shown: File >
// New Design, the Design Wizard and File > Open each ask whether to save
// the change first (Cancel keeps the study and the term).
TEST_F(FittedStudyWindow, ATermPickedOnTheEffectsTabIsAskedAboutBeforeTheStudyGoes) {
  InstallEffectsGraphs();
  sent_events::ClickTreeRow(*tree, "R1:Y");
  ASSERT_EQ(sent_events::ClickTab(*pane, "Effects"), kNodeEffects);
  auto* effects = dynamic_cast<OoEffectsView*>(pane->GetCurrentView());
  ASSERT_NE(effects, nullptr);
  OoEffectsGraphWindow* window = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    window = dynamic_cast<OoEffectsGraphWindow*>(effects->GetWindow());
    return window != nullptr && window->GetEffectsGraph() != nullptr;
  }));
  const OoModelTerm term = OoUserModel("ABC").GetTerm(0);
  const int index = effects->GetEditData()->master.IndexOf(term);
  ASSERT_GE(index, 0);
  const bool was = effects->GetEditData()->IsSelected(term);
  ASSERT_NO_FATAL_FAILURE(program_clicks::ClickEffect(*window, index));
  ASSERT_TRUE(PumpUntil([&] { return effects->GetEditData()->IsSelected(term) != was; }, 2000));

  SetBuilderHostFactory([](const OoDesignBuildRequest&) -> std::unique_ptr<OoBuilderHost> { return nullptr; });
  const std::string question = "Save changes to fitted.vqpx?";
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = (started.folder / "fitted.vqpx").string();
    return answer;
  });
  for (const int command :
       {static_cast<int>(kCmdFileNew), static_cast<int>(kCmdDesignWizard), static_cast<int>(kCmdFileOpen)}) {
    SCOPED_TRACE(command);
    started.boxes.Clear();
    started.boxes.answer = -1;
    frame->GetWindow().SendCommand(command);
    FinishQueuedWork();
    EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(effects->GetEditData()->IsSelected(term), !was);
    EXPECT_EQ(pane->GetCurrentView(), effects);
  }
  SetFileDialogRunner(previous);
  SetBuilderHostFactory(nullptr);
}
