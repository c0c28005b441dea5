// Typing a column of the run sheet by hand, as a person does it in the main
// window on the quick-start design: a value, Enter, a click on the next cell
// and the next value, with the ways back into a cell in between (Escape,
// Undo, Redo, a cell's menu closed unused, a refused value). Every key and
// click is a real one; after each way in, the value typed is the value the
// cell holds, and the typed column comes back whole from the saved files
// (XML, saved again, and binary).
#include "design/tables/OoDesignTable.h"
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
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/MenuKeys.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <gtest/gtest.h>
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
  // closed with Escape.
  void MenuClosedByEscape(int row) {
    const OoRect rect = Grid()->layout->GetCellRect(column, row);
    wxUIActionSimulator input;
    MovePointer(input,
                Grid()->GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
    MenuKeys keys({WXK_ESCAPE});
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpUntil([&keys] { return keys.typed && !OoPopupMenu::IsTracking(); }, 5000);
    FinishQueuedWork();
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
