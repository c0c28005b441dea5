// Typing a column of the run sheet by hand, as a person does it in the main
// window on the quick-start design: a value, Enter, a click on the next cell
// and the next value, with the ways back into a cell in between (Escape,
// Undo, Redo, a cell's menu closed unused, a refused value). Every key and
// click is a real one; after each way in, the value typed is the value the
// cell holds, and the typed column comes back whole from the saved files
// (XML, saved again, and binary).
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoDesignTable.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "testsupport/FileContents.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/shell/tests/SentEvents.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/MenuKeys.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/build/entry/OoBaseFactorsEntry.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoResponseEdit.h"
#include "ui/views/build/entry/OoResponseEntry.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignInfoWindow.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CellTyping : public ::testing::Test {
 public:
  CellTyping() : started("vq10-cell-typing") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started.Start(frame));
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetWindow().GetWindow()->IsShownOnScreen() && Grid() != nullptr; }));
    FinishQueuedWork();
    column = ResponseColumn();
    ASSERT_GE(column, 0);
  }

  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  OoDesignView* View() const { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); }
  OoDesignLayout* Grid() const {
    OoDesignView* view = View();
    return view != nullptr ? dynamic_cast<OoDesignLayout*>(view->GetWindow()) : nullptr;
  }
  int ResponseColumn() const {
    const OoDesignTable& table = *View()->GetTable();
    for (int c = 0; c < table.GetExtent().columns; ++c)
      if (table.GetColumnKind(c) == kColumnResponse) return c;
    return -1;
  }
  double Cell(int row) const {
    OoValue value;
    View()->GetTable()->GetCell(column, row, value);
    return value.ToDouble();
  }

  // A click on the response cell of the row, by the pointer.
  void Click(int row) { program_clicks::ClickCell(*Grid(), column, row); }
  // The text typed and Enter, at whatever has the keyboard.
  void Enter(const std::string& text) {
    TypeText(text);
    PressKey(WXK_RETURN);
  }
  // A key with Ctrl held (Ctrl+Z, Ctrl+Y).
  void Control(char key) {
    DispatchedEvents released(wxEVT_KEY_UP, key);
    wxUIActionSimulator().Char(key, wxMOD_CONTROL);
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
  }
  // A right click on the response cell of the row; the menu it opens is
  // closed with Escape. Answers the texts of the program's menu shown, none
  // when none of the program's opened (a desktop's menu is closed with
  // Escape too).
  std::vector<std::string> MenuClosedByEscape(int row) {
    const OoRect rect = Grid()->layout->GetCellRect(column, row);
    wxUIActionSimulator input;
    MovePointer(input,
                Grid()->GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
    ShownMenus shown(Grid()->GetPeer());
    bool closed = false;
    {
      MenuKeys keys({WXK_ESCAPE});
      input.MouseClick(wxMOUSE_BTN_RIGHT);
      closed = PumpUntil([&keys] { return keys.typed && !OoPopupMenu::IsTracking(); }, 5000);
    }
    if (!closed) input.Char(WXK_ESCAPE);
    FinishQueuedWork();
    return shown.menus.empty() ? std::vector<std::string>{} : shown.menus.back();
  }
  // The text in the editor of the sheet's current cell.
  std::string EditorText() const {
    auto* text = dynamic_cast<wxTextCtrl*>(Grid()->GetCellCursor().GetEditText()->GetPeer());
    return text != nullptr ? text->GetValue().utf8_string() : std::string();
  }

  // A right click on the response cell of the row; the menu it opens is
  // closed by a left click on the cell of the row above, outside the menu.
  void MenuClosedByAClickElsewhere(int row) {
    const OoRect rect = Grid()->layout->GetCellRect(column, row);
    const OoRect above = Grid()->layout->GetCellRect(column, row - 1);
    wxWindow* peer = Grid()->GetPeer();
    const wxPoint elsewhere = peer->ClientToScreen(wxPoint(above.left + 4, (above.top + above.bottom) / 2));
    wxUIActionSimulator input;
    MovePointer(input, peer->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
    // The click comes from a timer, inside the menu's own loop, once the
    // menu has been open for a few ticks.
    bool clicked = false;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (clicked || !OoPopupMenu::IsTracking() || ++ticks < 5) return;
      clicked = true;
      wxUIActionSimulator click;
      click.MouseMove(elsewhere);
      click.MouseClick();
    });
    timer.Start(20);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool closed = PumpUntil([&clicked] { return clicked && !OoPopupMenu::IsTracking(); }, 5000);
    timer.Stop();
    ASSERT_TRUE(closed);
    FinishQueuedWork();
  }
  // The row header's menu by a right click, its "Delete Row" chosen by keys;
  // the question it asks is answered No.
  void DeleteRowAnsweredNo(int row) {
    const OoRect rect = Grid()->layout->RangeRect(OoCellRange{OoCellRange::RangeRowHeader, -1, row});
    wxUIActionSimulator input;
    MovePointer(input,
                Grid()->GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
    started.boxes.answer = 0;
    const std::size_t asked = started.boxes.boxes.size();
    MenuKeys keys({WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN});
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool asks =
        PumpUntil([&] { return keys.typed && !OoPopupMenu::IsTracking() && started.boxes.boxes.size() > asked; }, 5000);
    FinishQueuedWork();
    started.boxes.answer = 1;
    ASSERT_TRUE(asks);
  }
  // A click on a button of the Design Tool palette, the pointer's.
  void ClickDesignTool(int button) {
    ASSERT_NE(View()->GetDesignToolPage(), nullptr);
    OoWnd* control = View()->GetDesignToolPage()->GetButton(button);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return control->GetPeer()->IsShownOnScreen(); }));
    wxGetTopLevelParent(control->GetPeer())->Raise();
    program_clicks::ClickMiddleOf(control->GetPeer());
  }
  OoBrowserTree& Tree() const { return *frame->GetNodeView()->GetTree(); }
  // File > Open from the menu, the file dialog answered with the path.
  void OpenFile(const std::string& path) {
    const FileDialogRunner before = SetFileDialogRunner([path](const OoFileDialogRequest&) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = path;
      return answer;
    });
    OoDesignLayout* old = Grid();
    wxWindow* top = frame->GetWindow().GetWindow();
    wxCommandEvent open(wxEVT_MENU, kCmdFileOpen);
    open.SetEventObject(top);
    wxPostEvent(top, open);
    const bool opened = PumpUntil([&] { return View() != nullptr && Grid() != nullptr && Grid() != old; }, 5000);
    FinishQueuedWork();
    SetFileDialogRunner(before);
    ASSERT_TRUE(opened);
  }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  CVQXView* pane = nullptr;
  int column = -1;
};

// One way back into a cell: what is done at the row before the value is
// typed there.
struct WayIn {
  const char* name;
  std::function<void(CellTyping&, int row)> before;
};

// The response column of the sheet's rows as numbers, from a design file.
std::vector<double> ResponseColumnIn(const std::string& path) {
  OoDocument document;
  EXPECT_TRUE(LoadDocumentFile(document, OoFileName(path), 0)) << path;
  OoDesignTable table;
  EXPECT_TRUE(document.SetUpDesignTable(table));
  std::vector<double> values;
  for (int c = 0; c < table.GetExtent().columns; ++c) {
    if (table.GetColumnKind(c) != kColumnResponse) continue;
    for (int row = 0; row < table.GetExtent().rows; ++row) {
      OoValue value;
      table.GetCell(c, row, value);
      values.push_back(value.ToDouble());
    }
    break;
  }
  return values;
}

}  // namespace

// A way back into a cell, then a value typed and Enter: the cell holds the
// value typed, not the old text with the typed one joined to it. Each way
// uses a row of its own; the typed column survives save, reopen, save again
// and the binary file.
TEST_F(CellTyping, EveryWayBackIntoACellStoresExactlyWhatIsTypedThere) {
  const std::vector<WayIn> ways = {
      // The commonest: a value and Enter (the row below is current), then a
      // click on that current cell.
      {"Enter",
       [](CellTyping& t, int row) {
         t.Click(row - 1);
         t.Enter("52");
         t.Click(row);
       }},
      {"Escape",
       [](CellTyping& t, int row) {
         t.Click(row);
         PressKey(WXK_ESCAPE);
         t.Click(row);
       }},
      {"Undo",
       [](CellTyping& t, int row) {
         t.Click(row);
         t.Enter("77");
         t.Control('Z');
         t.Click(row);
       }},
      {"Redo",
       [](CellTyping& t, int row) {
         t.Click(row);
         t.Enter("78");
         t.Control('Z');
         t.Control('Y');
         t.Click(row);
       }},
      // No click after the menu: the cell it was opened on takes the keys.
      {"menu closed by Escape", [](CellTyping& t, int row) { t.MenuClosedByEscape(row); }},
      {"refused value",
       [](CellTyping& t, int row) {
         t.Click(row);
         t.Enter("abc");
         t.Click(row);
       }},
  };
  // Rows 1, 2, ...: the Enter way types 52 into the row above its own.
  std::vector<double> expected(8);
  for (int row = 0; row < 8; ++row) expected[static_cast<std::size_t>(row)] = Cell(row);
  expected[0] = 52;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    SCOPED_TRACE(ways[i].name);
    ways[i].before(*this, row);
    const std::string typed = std::to_string(11 * (row + 1));
    Enter(typed);
    expected[static_cast<std::size_t>(row)] = 11 * (row + 1);
    EXPECT_EQ(Cell(row), 11 * (row + 1)) << ways[i].name;
    EXPECT_EQ(Grid()->Controller().GetCurrentCell(), (OoGridCell{column, row + 1})) << ways[i].name;
  }
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{"Value must be numeric."});

  // File > Save writes the study's XML file; it reopens with the typed
  // column, and so do the same study saved again and saved as binary.
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  const std::string xml = (started.folder / "factorial-runs.vqpx").string();
  EXPECT_EQ(ResponseColumnIn(xml), expected);
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(xml), 0));
  const std::string again = (started.folder / "again.vqpx").string();
  const std::string binary = (started.folder / "again.vq8").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  EXPECT_EQ(ResponseColumnIn(again), expected);
  EXPECT_EQ(ResponseColumnIn(binary), expected);

  // A last value typed and taken back: the cell holds its earlier value.
  Click(1);
  Enter("99");
  ASSERT_EQ(Cell(1), 99);
  Control('Z');
  EXPECT_EQ(Cell(1), expected[1]);
}

// A right click on the current cell of the run sheet, a value typed there
// and not stored yet, shows the sheet's cell menu, the one a right click on
// another cell shows, and never the text field's own. Closed, the menu
// leaves the typed value in the editor, and Enter stores it: the saved
// files hold it.
TEST_F(CellTyping, ARightClickOnTheCurrentCellShowsTheCellMenuAndKeepsWhatIsTyped) {
  const std::vector<std::string> other = MenuClosedByEscape(3);
  ASSERT_FALSE(other.empty());
  std::vector<double> expected(8);
  for (int row = 0; row < 8; ++row) expected[static_cast<std::size_t>(row)] = Cell(row);
  Click(2);
  TypeText("64");
  ASSERT_EQ(EditorText(), "64");
  EXPECT_EQ(MenuClosedByEscape(2), other);
  EXPECT_EQ(Grid()->Controller().GetCurrentCell(), (OoGridCell{column, 2}));
  EXPECT_EQ(EditorText(), "64");
  EXPECT_EQ(Cell(2), expected[2]);
  PressKey(WXK_RETURN);
  expected[2] = 64;
  EXPECT_EQ(Cell(2), 64);
  EXPECT_TRUE(started.boxes.Texts().empty());

  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  const std::string xml = (started.folder / "factorial-runs.vqpx").string();
  EXPECT_EQ(ResponseColumnIn(xml), expected);
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(xml), 0));
  const std::string again = (started.folder / "again.vqpx").string();
  const std::string binary = (started.folder / "again.vq8").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  EXPECT_EQ(ResponseColumnIn(again), expected);
  EXPECT_EQ(ResponseColumnIn(binary), expected);
}

// The ways back into a cell that lead out of the sheet and back: a cell's
// menu closed by a click elsewhere, a question answered No, File > Open, a
// visit to another node, a click on the Design Tool palette. After each, a
// click on the cell and a value typed with Enter: the cell holds the value
// typed, and the column comes back whole from the saved files.
TEST_F(CellTyping, EveryWayBackFromOutsideTheSheetStoresExactlyWhatIsTypedThere) {
  const std::string xml = (started.folder / "factorial-runs.vqpx").string();
  const std::vector<WayIn> ways = {
      {"menu closed by a click elsewhere",
       [](CellTyping& t, int row) {
         // The menu of a cell that is not the current one.
         t.Click(row - 1);
         ASSERT_NO_FATAL_FAILURE(t.MenuClosedByAClickElsewhere(row));
         t.Click(row);
       }},
      {"question answered No",
       [](CellTyping& t, int row) {
         t.Click(row);
         ASSERT_NO_FATAL_FAILURE(t.DeleteRowAnsweredNo(row));
         t.Click(row);
       }},
      {"another node and back",
       [](CellTyping& t, int row) {
         t.Click(row);
         ASSERT_EQ(sent_events::ClickTreeRow(t.Tree(), "Summary"), kNodeSummary);
         ASSERT_EQ(sent_events::ClickTreeRow(t.Tree(), "Design"), kNodeDesign);
         ASSERT_TRUE(PumpUntil([&t] { return t.Grid() != nullptr; }));
         t.Click(row);
       }},
      {"palette click",
       [](CellTyping& t, int row) {
         t.Click(row);
         ASSERT_NO_FATAL_FAILURE(t.ClickDesignTool(0));
         ASSERT_TRUE(PumpUntil([&t] { return t.Grid() != nullptr; }));
         t.Click(row);
       }},
      {"File > Open",
       [xml](CellTyping& t, int row) {
         ASSERT_NO_FATAL_FAILURE(t.OpenFile(xml));
         t.Click(row);
       }},
  };
  std::vector<double> expected(8);
  for (int row = 0; row < 8; ++row) expected[static_cast<std::size_t>(row)] = Cell(row);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    SCOPED_TRACE(ways[i].name);
    ASSERT_NO_FATAL_FAILURE(ways[i].before(*this, row));
    const int typed = 13 * (row + 1);
    Enter(std::to_string(typed));
    expected[static_cast<std::size_t>(row)] = typed;
    EXPECT_EQ(Cell(row), typed) << ways[i].name;
    EXPECT_EQ(Grid()->Controller().GetCurrentCell(), (OoGridCell{column, row + 1})) << ways[i].name;
  }
  // The boxes: the question about the row, then Open's question about the
  // changed study (answered Yes: it is saved first).
  ASSERT_EQ(started.boxes.Texts().size(), 2u) << started.boxes.Texts().back();
  EXPECT_NE(started.boxes.Texts()[0].find("delete"), std::string::npos) << started.boxes.Texts()[0];
  EXPECT_EQ(started.boxes.Texts()[1], "Save changes to factorial-runs.vqpx?");

  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_EQ(ResponseColumnIn(xml), expected);
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(xml), 0));
  const std::string again = (started.folder / "again.vqpx").string();
  const std::string binary = (started.folder / "again.vq8").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  EXPECT_EQ(ResponseColumnIn(again), expected);
  EXPECT_EQ(ResponseColumnIn(binary), expected);
}

// A new study typed by hand: New Design, the central composite page's factor
// names typed down their column (a name, Enter, a click on the next cell),
// the response's name on the response page the same way, Finish, then the
// response column of the new run sheet. Enter in a build page's table stores
// the cell and moves, and leaves the page where it is; after Finish the
// first click on a cell of the sheet replaces what it holds. The names and
// the values come back from the saved files.
TEST_F(CellTyping, ATypedNewStudyStoresExactlyWhatIsTypedInTheBuildTablesAndAfterFinish) {
  InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
    static const OoDesignTypeDescriptor none;
    return CreateDesignBuildWindow(request.host, request.design,
                                   request.descriptor != nullptr ? *request.descriptor : none,
                                   request.wizardResult != nullptr);
  });
  // "Use previous design info?" answered No.
  started.boxes.answer = 0;
  started.boxes.Clear();
  frame->GetWindow().SendCommand(kCmdFileNew);
  ASSERT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000));
  auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(host, nullptr);
  OoDesignBuildWindow* window = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    window = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    return window != nullptr && window->GetCatalog() != nullptr;
  }));
  started.boxes.answer = 1;
  ASSERT_NO_FATAL_FAILURE(build_clicks::ChooseByClicks(*window, kStudyResponseSurface, "   Central Composite"));
  auto* page = dynamic_cast<OoBaseFactorsEntry*>(window->GetPage());
  ASSERT_NE(page, nullptr);
  const std::size_t boxesBefore = started.boxes.Texts().size();

  // A cell of a build page's table clicked, the text typed and Enter: the
  // cell holds the text, the cell below (or the next column's first) is
  // current, and the page stays.
  const auto typeDown = [&](OoGridEdit& grid, int column, int row, const std::string& text) {
    const OoRect rect = grid.Controller().GetLayout().GetCellRect(column, row);
    build_clicks::Click(grid.GetPeer(), wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] { return grid.Controller().GetCurrentCell() == (OoGridCell{column, row}); })) << text;
    ASSERT_TRUE(PumpUntil([&] { return grid.GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000)) << text;
    OoBaseEntry* shown = window->GetPage();
    Enter(text);
    OoValue value;
    grid.GetTable()->GetCell(column, row, value);
    EXPECT_EQ(value.ToString(), text);
    EXPECT_EQ(window->GetPage(), shown) << text;
    EXPECT_NE(grid.Controller().GetCurrentCell(), (OoGridCell{column, row})) << text;
  };
  OoFactorEdit* factors = page->GetFactorGrid();
  ASSERT_NE(factors, nullptr);
  const OoFactorTable& factorTable = *window->GetContext().GetFactorTable();
  const int name = factorTable.GetColumns().name;
  // The names' cells down a column or along a row, as the table is shown.
  const bool asRows = OoFactorTable::FactorsAsRows();
  const int factorCount = window->GetContext().GetCountByKind(kFactorNumeric);
  ASSERT_GE(factorCount, 2);
  std::vector<std::string> names;
  for (int i = 0; i < factorCount; ++i) {
    names.push_back(i == 1 ? "PP" : "Heat" + std::to_string(i));
    ASSERT_NO_FATAL_FAILURE(typeDown(*factors, asRows ? name : i, asRows ? i : name, names.back()));
  }
  EXPECT_EQ(started.boxes.Texts().size(), boxesBefore) << started.boxes.Texts().back();

  for (int step = 0; step < 3 && dynamic_cast<OoResponseEntry*>(window->GetPage()) == nullptr; ++step) {
    wxWindow* next = build_clicks::ContinueButton(*window);
    ASSERT_NE(next, nullptr);
    sent_events::Press(next);
  }
  auto* responses = dynamic_cast<OoResponseEntry*>(window->GetPage());
  ASSERT_NE(responses, nullptr);
  ASSERT_NE(responses->GetResponseGrid(), nullptr);
  ASSERT_NO_FATAL_FAILURE(typeDown(*responses->GetResponseGrid(), 0, 0, "Strength"));
  ASSERT_EQ(build_clicks::ContinueButton(*window)->GetLabel().utf8_string(), "Finish");
  sent_events::Press(build_clicks::ContinueButton(*window));
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsBuilding() && View() != nullptr && Grid() != nullptr; }, 10000));
  FinishQueuedWork();
  InstallBuilderView(nullptr);

  // The new run sheet: values typed down the response column from its first
  // cell, each cell clicked first.
  column = ResponseColumn();
  ASSERT_GE(column, 0);
  const int rows = View()->GetTable()->GetExtent().rows;
  ASSERT_GE(rows, 4);
  std::vector<double> expected;
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    Click(row);
    Enter(std::to_string(40 + row));
    EXPECT_EQ(Cell(row), 40 + row);
    expected.push_back(40 + row);
  }

  // Save As writes the new study; it reopens with the names and values
  // typed, and so do the same study saved again and saved as binary.
  const std::string xml = (started.folder / "typed-study.vqpx").string();
  const FileDialogRunner before = SetFileDialogRunner([xml](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = xml;
    answer.filterIndex = 0;
    return answer;
  });
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  FinishQueuedWork();
  SetFileDialogRunner(before);
  ASSERT_TRUE(fs::exists(xml));
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(xml), 0));
  const std::string again = (started.folder / "typed-again.vqpx").string();
  const std::string binary = (started.folder / "typed-again.vq8").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  for (const std::string& path : {xml, again, binary}) {
    SCOPED_TRACE(path);
    OoDocument document;
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(path), 0));
    const OoDesign& design = document.GetDesign();
    ASSERT_EQ(design.GetFactorCount(false), factorCount);
    for (int i = 0; i < factorCount; ++i) EXPECT_EQ(design.GetFactor(i)->name, names[static_cast<std::size_t>(i)]);
    ASSERT_GE(design.GetResponseCount(), 1);
    EXPECT_EQ(design.GetResponse(0)->name, "Strength");
    std::vector<double> column = ResponseColumnIn(path);
    column.resize(expected.size());
    EXPECT_EQ(column, expected);
  }
}

// The Column Info Sheet typed as a column: the units of every factor and
// response, each reached by a way back into a cell (Enter and a click on the
// cell it made current, Escape, a visit to another node, a click on the
// Design Tool palette). Each cell holds the units typed, and the saved files
// hold them too.
TEST_F(CellTyping, EveryWayBackIntoAColumnInfoCellStoresExactlyWhatIsTypedThere) {
  const auto sheet = [this] {
    return View() != nullptr ? dynamic_cast<OoDesignInfoWindow*>(View()->GetWindow()) : nullptr;
  };
  const auto showSheet = [&] {
    ASSERT_NO_FATAL_FAILURE(ClickDesignTool(2));
    ASSERT_TRUE(PumpUntil([&] { return sheet() != nullptr && sheet()->GetPeer()->IsShownOnScreen(); }));
    FinishQueuedWork();
  };
  ASSERT_NO_FATAL_FAILURE(showSheet());
  const int units = OoDesignInfoTable::kColumnUnits;
  const auto click = [&](int row) { program_clicks::ClickCell(*sheet(), units, row); };
  const auto unitsOf = [&](int row) {
    OoValue value;
    sheet()->GetInfoTable().GetCell(units, row, value);
    return value.ToString();
  };
  const std::vector<WayIn> ways = {
      {"Enter",
       [&](CellTyping&, int row) {
         click(row - 1);
         Enter("first");
         click(row);
       }},
      {"Escape",
       [&](CellTyping&, int row) {
         click(row);
         PressKey(WXK_ESCAPE);
         click(row);
       }},
      {"another node and back",
       [&](CellTyping& t, int row) {
         click(row);
         ASSERT_EQ(sent_events::ClickTreeRow(t.Tree(), "Summary"), kNodeSummary);
         ASSERT_EQ(sent_events::ClickTreeRow(t.Tree(), "Design"), kNodeDesign);
         ASSERT_TRUE(PumpUntil([&] { return t.View() != nullptr && t.View()->GetWindow() != nullptr; }));
         if (sheet() == nullptr) {
           ASSERT_NO_FATAL_FAILURE(showSheet());
         }
         click(row);
       }},
      {"palette click",
       [&](CellTyping&, int row) {
         click(row);
         ASSERT_NO_FATAL_FAILURE(showSheet());
         click(row);
       }},
  };
  const int rows = sheet()->GetInfoTable().GetExtent().rows;
  // Three factors and a response: the last way goes round to the first row.
  ASSERT_EQ(rows, static_cast<int>(ways.size()));
  std::vector<std::string> expected(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) expected[static_cast<std::size_t>(row)] = unitsOf(row);
  expected[0] = "first";
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const int row = (static_cast<int>(i) + 1) % rows;
    SCOPED_TRACE(ways[i].name);
    ASSERT_NO_FATAL_FAILURE(ways[i].before(*this, row));
    const std::string typed = "u" + std::to_string(row);
    Enter(typed);
    expected[static_cast<std::size_t>(row)] = typed;
    EXPECT_EQ(unitsOf(row), typed);
  }
  for (int row = 0; row < rows; ++row) EXPECT_EQ(unitsOf(row), expected[static_cast<std::size_t>(row)]) << row;

  // The units of the factors, then of the responses, from a design file.
  const auto unitsIn = [](const std::string& path) {
    OoDocument document;
    EXPECT_TRUE(LoadDocumentFile(document, OoFileName(path), 0)) << path;
    const OoDesign& design = document.GetDesign();
    std::vector<std::string> found;
    for (int i = 0; i < design.GetFactorCount(); ++i) found.push_back(design.GetFactor(i)->units);
    for (int i = 0; i < design.GetResponseCount(); ++i) found.push_back(design.GetResponse(i)->units);
    return found;
  };
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  const std::string xml = (started.folder / "factorial-runs.vqpx").string();
  EXPECT_EQ(unitsIn(xml), expected);
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(xml), 0));
  const std::string again = (started.folder / "again.vqpx").string();
  const std::string binary = (started.folder / "again.vq8").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  EXPECT_EQ(unitsIn(again), expected);
  EXPECT_EQ(unitsIn(binary), expected);

  // Units typed and taken back by Ctrl+Z: the cell holds its earlier units.
  click(1);
  Enter("zz");
  ASSERT_EQ(unitsOf(1), "zz");
  Control('Z');
  EXPECT_EQ(unitsOf(1), expected[1]);
}
