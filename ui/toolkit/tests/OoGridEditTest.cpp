// The editable grid under the display: typing through the desktop's input
// into the editor over the cell, the undo record of a committed cell, a
// refused value, undo while editing, paste of clipboard text and SYLK, the
// list editors and the cell cursor's modes.
#include "ui/toolkit/grid/OoGridEdit.h"

#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/tables/OoTable.h"
#include "foundation/export/OoTableCell.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/controls/OoStaticText.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/MenuKeys.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGridId = 43;
constexpr int kListColumn = 4;

// Five columns of eight rows holding "c<column>r<row>"; "bad" is refused
// with a queued message. Column 4 is a list: row 0 of numbers, row 1 of
// texts, choices ("A", 7) and ("B", 9). Cell (3, 6) is read-only and holds
// the number 12.5.
constexpr int kReadOnlyColumn = 3;
constexpr int kReadOnlyRow = 6;
class EditTable : public OoValueTable {
 public:
  EditTable() : OoValueTable(5, 8) {
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 8; ++r) CellAt(c, r) = "c" + std::to_string(c) + "r" + std::to_string(r);
    CellAt(kReadOnlyColumn, kReadOnlyRow) = 12.5;
  }
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override {
    ++sets;
    if (value.Kind() == kValueText && value.Text() == "bad") {
      QueueMessage(2);
      return false;
    }
    return OoValueTable::SetCell(column, row, value);
  }
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override {
    OoValueTable::GetCellValue(column, row, out);
    if (column == kListColumn && row < 2) out.format.SetFlag(row == 0 ? 2 : 3);
    if (column == kReadOnlyColumn && row == kReadOnlyRow) out.format.SetFlag(1);
  }
  bool GetCellChoices(std::int32_t column, std::int32_t, OoChoiceList& out) const override {
    if (column != kListColumn) return false;
    out.Add("A", 7);
    out.Add("B", 9);
    return true;
  }
  void SetCellStatus(bool normal) override { statuses.push_back(normal ? 1 : 0); }
  std::string Text(int column, int row) const {
    OoValue v;
    GetCell(column, row, v);
    return v.ToString();
  }
  int sets = 0;
  std::vector<int> statuses;
};

// The number of pixel rows inside a cell (less its lines) holding ink: a
// pixel far from the cell's background, the colour of its top-right inside
// corner.
int InkRows(const wxImage& image, const wxPoint& origin, const OoRect& cell) {
  const int bx = origin.x + cell.right - 3;
  const int by = origin.y + cell.top + 1;
  const int back = image.GetRed(bx, by) + image.GetGreen(bx, by) + image.GetBlue(bx, by);
  int rows = 0;
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
    bool ink = false;
    for (int x = cell.left + 1; x < cell.right - 2 && !ink; ++x) {
      const int px = origin.x + x;
      const int py = origin.y + y;
      ink = std::abs(image.GetRed(px, py) + image.GetGreen(px, py) + image.GetBlue(px, py) - back) > 150;
    }
    if (ink) ++rows;
  }
  return rows;
}

class GridEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    ResetClipboardStore();
    m_frame = new wxFrame(nullptr, wxID_ANY, "editable grid", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(900, 600);
    m_frame->Show();
    table = std::make_shared<EditTable>();
    grid = new OoGridEdit(m_frame, kGridId, table, "grid");
    grid->CreateWnd(nullptr);
    grid->SetBounds(OoRect{0, 0, 800, 500}, true);
    PumpUntil([&] { return grid->GetClientSize().height > 0; });
  }
  void TearDown() override {
    m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
    ResetClipboardStore();
  }

  wxTextCtrl* Editor() { return static_cast<wxTextCtrl*>(grid->GetCellCursor().GetEditText()->GetPeer()); }

  // A click on the cell, as a person goes there: the cursor on it with its
  // editor open.
  void Click(int column, int row) {
    m_frame->Raise();
    ClickGridCell(*grid, column, row);
    ASSERT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{column, row}));
  }
  // Clicked, with the text editor focused.
  void GoTo(int column, int row) {
    Click(column, row);
    ASSERT_TRUE(PumpUntil([&] { return Editor()->HasFocus(); }, 2000));
  }
  // Types the text over the selected editor text, then Tab.
  void TypeAndTab(const std::string& text) {
    m_input.Text(text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue().ToStdString() == text; }));
    m_input.Char(WXK_TAB);
    PumpUntil([] { return false; }, 100);
  }
  // A right click by the pointer in the middle of the cell; the menu it
  // opens is closed with Escape. Answers the texts of the program's menu
  // shown, none when no menu of the program's opened (a desktop's menu is
  // closed with Escape too).
  std::vector<std::string> RightClickMenuAt(int column, int row) {
    const OoRect rect = grid->layout->GetCellRect(column, row);
    MovePointer(m_input,
                grid->GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
    ShownMenus shown(grid->GetPeer());
    bool closed = false;
    {
      MenuKeys keys({WXK_ESCAPE});
      m_input.MouseClick(wxMOUSE_BTN_RIGHT);
      closed = PumpUntil([&keys] { return keys.typed && !OoPopupMenu::IsTracking(); }, 3000);
    }
    if (!closed) m_input.Char(WXK_ESCAPE);
    FinishQueuedWork();
    return shown.menus.empty() ? std::vector<std::string>{} : shown.menus.back();
  }
  static void OfferClipboard(const std::string& text, const std::string& sylk) {
    ASSERT_TRUE(OpenClipboardStore());
    EmptyClipboardStore();
    SetClipboardText(text);
    if (!sylk.empty()) SetClipboardFormat("SYLK", sylk);
    CloseClipboardStore();
  }

  std::shared_ptr<EditTable> table;
  OoGridEdit* grid = nullptr;
  wxFrame* m_frame = nullptr;
  wxUIActionSimulator m_input;
};

TEST(GridEditUndoName, NamesColumnAndRowFromOne) {
  // Column index 3, row index 5: "col:" 4, " row:" 6.
  EXPECT_EQ(ModifiedCellUndoName(3, 5), "Modified cell at col:4 row:6");
}

// Typing the cell's own value writes nothing and records nothing; a changed
// value at (3, 5) is written under "Modified cell at col:4 row:6".
TEST_F(GridEditTest, TypedChangeIsCommittedWithItsUndoRecord) {
  GoTo(3, 5);
  EXPECT_EQ(Editor()->GetValue().ToStdString(), "c3r5");
  TypeAndTab("c3r5");
  EXPECT_EQ(table->sets, 0);
  EXPECT_FALSE(table->CanUndo());
  EXPECT_EQ(grid->Controller().GetCurrentCell().column, 4);

  GoTo(3, 5);
  TypeAndTab("xyz");
  EXPECT_EQ(table->Text(3, 5), "xyz");
  ASSERT_TRUE(table->CanUndo());
  EXPECT_EQ(table->PeekUndo()->GetDescription(), "Modified cell at col:4 row:6");
  table->Undo();
  EXPECT_EQ(table->Text(3, 5), "c3r5");
}

// A refused value keeps the cursor, shows the message once and puts the old
// value back into the editor.
TEST_F(GridEditTest, RefusedValueKeepsTheCursorAndRestoresTheEditor) {
  testsupport::MessageBoxRecorder boxes;
  GoTo(1, 2);
  TypeAndTab("bad");
  EXPECT_EQ(grid->Controller().GetCurrentCell().column, 1);
  EXPECT_EQ(grid->Controller().GetCurrentCell().row, 2);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{2}));
  EXPECT_EQ(Editor()->GetValue().ToStdString(), "c1r2");
  EXPECT_EQ(table->Text(1, 2), "c1r2");
  EXPECT_FALSE(table->CanUndo());
}

// Undo while an edit is pending drops the edit; the cell stays.
TEST_F(GridEditTest, UndoWhileEditingDropsTheEdit) {
  GoTo(0, 0);
  m_input.Text("new");
  ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue() == "new"; }));
  EXPECT_TRUE(grid->HasPendingEdit());
  grid->OnViewCommand(kEditUndo);
  EXPECT_EQ(table->Text(0, 0), "c0r0");
  EXPECT_EQ(table->sets, 0);
  EXPECT_FALSE(grid->Controller().IsCursorShown());
}

// Text on the clipboard fills a 2 x 2 block at the current cell; with SYLK
// also offered, SYLK wins.
TEST_F(GridEditTest, PasteLandsAtTheCurrentCellAndSylkWins) {
  testsupport::MessageBoxRecorder boxes;
  GoTo(1, 1);
  table->SetRange(OoRect{0, 0, 0, 0});
  OfferClipboard("1\t2\r\n3\t4\r\n", "");
  {
    OoValueTable read;
    ASSERT_TRUE(grid->PasteFromClipboard(read));
    EXPECT_EQ(read.GetExtent().columns, 2);
    EXPECT_EQ(read.GetExtent().rows, 2);
  }
  grid->OnViewCommand(kEditPaste);
  EXPECT_EQ(table->GetRange().left, 1);
  EXPECT_EQ(table->GetRange().top, 1);
  EXPECT_EQ(table->Text(1, 1), "1");
  EXPECT_EQ(table->Text(2, 1), "2");
  EXPECT_EQ(table->Text(1, 2), "3");
  EXPECT_EQ(table->Text(2, 2), "4");
  EXPECT_EQ(table->Text(3, 1), "c3r1");
  EXPECT_EQ(table->Text(1, 3), "c1r3");

  OfferClipboard("1\t2\r\n3\t4\r\n", "ID;P\r\nC;Y1;X1;K9\r\nE\r\n");
  table->SetRange(OoRect{0, 5, 1, 6});
  grid->OnViewCommand(kEditPaste);
  EXPECT_EQ(table->Text(0, 5), "9");
  EXPECT_EQ(table->Text(1, 5), "c1r5");

  // No room for the block at the last cell: the table's message is shown and
  // nothing changes.
  OfferClipboard("1\t2\r\n3\t4\r\n", "");
  boxes.Clear();
  table->SetRange(OoRect{3, 7, 4, 8});
  grid->OnViewCommand(kEditPaste);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{84}));
  EXPECT_EQ(table->Text(3, 7), "c3r7");
}

// Nothing on the clipboard: paste changes nothing.
TEST_F(GridEditTest, PasteWithoutClipboardDataChangesNothing) {
  OoValueTable pasted;
  EXPECT_FALSE(grid->PasteFromClipboard(pasted));
  EXPECT_FALSE(IsClipboardStoreOpen());
}

// A list of numbers writes the id, a list of texts the label, "<missing>"
// the empty text.
TEST_F(GridEditTest, ListEditorsWriteIdsLabelsAndMissing) {
  OoCellCursor& cursor = grid->GetCellCursor();
  Click(kListColumn, 0);
  ASSERT_EQ(cursor.GetMode(), OoCellCursor::kDropList);
  EXPECT_EQ(cursor.GetDropList()->GetListText(), "7|9");
  cursor.GetDropList()->SetValue(OoPropertyKey(0, 0), OoValue(1));
  Click(kListColumn, 1);
  EXPECT_EQ(table->Text(kListColumn, 0), "9");
  ASSERT_EQ(cursor.GetMode(), OoCellCursor::kDropList);
  EXPECT_EQ(cursor.GetDropList()->GetListText(), "A|B");
  cursor.GetDropList()->SetValue(OoPropertyKey(0, 0), OoValue(1));
  Click(kListColumn, 2);
  EXPECT_EQ(table->Text(kListColumn, 1), "B");

  OoChoiceList choices;
  choices.Add("A", 7);
  choices.Add("B", 9);
  cursor.EditChoice(choices, true, true);
  EXPECT_EQ(cursor.GetDropList()->GetListText(), "A|B|<missing>");
  cursor.GetDropList()->SetValue(OoPropertyKey(0, 0), OoValue(2));
  OoValue value("untouched");
  cursor.GetValue(OoPropertyKey(0, 0), value);
  EXPECT_EQ(value.Kind(), kValueText);
  EXPECT_EQ(value.ToString(), "");
  // An unknown value falls back to "<missing>".
  cursor.SetValue(OoPropertyKey(0, 0), OoValue("Q"));
  OoValue index;
  cursor.GetDropList()->GetValue(OoPropertyKey(0, 0), index);
  EXPECT_EQ(index.ToInt(), 2);
}

// A combo box given a value it does not list adds it as a choice.
TEST_F(GridEditTest, ComboAddsAnUnknownValue) {
  OoCellCursor& cursor = grid->GetCellCursor();
  OoChoiceList choices;
  choices.Add("A", 7);
  choices.Add("B", 9);
  cursor.EditChoiceOfList(choices, true, false);
  ASSERT_EQ(cursor.GetMode(), OoCellCursor::kComboBox);
  EXPECT_EQ(cursor.GetComboBox()->GetListText(), "A|B");
  cursor.SetValue(OoPropertyKey(0, 0), OoValue("Z"));
  EXPECT_EQ(cursor.GetComboBox()->GetListText(), "A|B|Z");
  EXPECT_EQ(cursor.GetChoices().Count(), 3);
  OoValue value;
  cursor.GetValue(OoPropertyKey(0, 0), value);
  EXPECT_EQ(value.ToString(), "Z");
}

// With editing off, moving the cursor keeps the last editor kind; the
// editors' key masks and ids.
TEST_F(GridEditTest, EditingOffKeepsTheLastEditorKind) {
  OoCellCursor& cursor = grid->GetCellCursor();
  Click(kListColumn, 0);
  ASSERT_EQ(cursor.GetMode(), OoCellCursor::kDropList);
  grid->SetEditable(false);
  Click(0, 3);
  EXPECT_EQ(cursor.GetMode(), OoCellCursor::kDropList);
  EXPECT_EQ(grid->CanEditCell({kListColumn, 1}), 0);
  grid->SetEditable(true);
  Click(0, 4);
  EXPECT_EQ(cursor.GetMode(), OoCellCursor::kEditText);
  EXPECT_EQ(cursor.GetEditText()->GetKeyMask(), 31u);
  EXPECT_EQ(cursor.GetDropList()->GetKeyMask(), 29u);
  EXPECT_EQ(cursor.GetComboBox()->GetKeyMask(), 29u);
  EXPECT_EQ(cursor.GetEditText()->GetControlId(), 999);
  EXPECT_EQ(cursor.GetComboBox()->GetControlId(), 991);
}

// A read-only current cell shows its text once: the grid draws it in the
// cell's own alignment (a number to the right) and the read-only label, which
// keeps the value, is not laid over it.
TEST_F(GridEditTest, ReadOnlyCurrentCellShowsItsTextOnce) {
  OoCellCursor& cursor = grid->GetCellCursor();
  Click(kReadOnlyColumn, kReadOnlyRow);
  ASSERT_EQ(cursor.GetMode(), OoCellCursor::kStaticText);
  OoValue shown;
  ASSERT_TRUE(cursor.GetValue(OoPropertyKey(0, 0), shown));
  EXPECT_EQ(shown.ToString(), "12.5");
  const OoRect cell = grid->layout->GetCellRect(kReadOnlyColumn, kReadOnlyRow);
  const wxRect label = cursor.GetStaticText()->GetPeer()->GetRect();
  EXPECT_FALSE(label.Intersects(wxRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top)));
  PumpUntil([] { return false; }, 300);
  const auto path = std::filesystem::temp_directory_path() / "vq10_grid_edit_read_only.png";
  ASSERT_TRUE(SaveWindowPng(*m_frame, path.string()));
  // The rows of ink in the cell match those of the plain cell above it: a
  // second, smaller copy of "12.5" at the top left would add rows of its own.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler());
  wxImage image;
  ASSERT_TRUE(image.LoadFile(path.string(), wxBITMAP_TYPE_PNG));
  const wxPoint origin = grid->GetPeer()->GetPosition();
  const int current = InkRows(image, origin, cell);
  const int plain = InkRows(image, origin, grid->layout->GetCellRect(kReadOnlyColumn, kReadOnlyRow - 1));
  EXPECT_GT(plain, 3);
  EXPECT_LE(current, plain + 1);
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}

// A left press while the edit cannot be committed takes no capture.
TEST_F(GridEditTest, PressWithUncommittableEditTakesNoCapture) {
  testsupport::MessageBoxRecorder boxes;
  GoTo(1, 1);
  m_input.Text("bad");
  ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue() == "bad"; }));
  const OoRect rect = grid->layout->GetCellRect(2, 3);
  m_input.MouseMove(grid->GetPeer()->ClientToScreen(wxPoint(rect.left + 5, rect.top + 5)));
  PumpUntil([] { return false; }, 50);
  m_input.MouseDown();
  PumpUntil([] { return false; }, 100);
  EXPECT_FALSE(grid->GetPeer()->HasCapture());
  m_input.MouseUp();
  PumpUntil([] { return false; }, 100);
  // The refused value is dropped and the cell keeps its own.
  EXPECT_EQ(table->Text(1, 1), "c1r1");
  EXPECT_FALSE(grid->HasPendingEdit());
}

// Undo and redo follow the table's stacks; copy needs a selection while the
// cursor is hidden.
TEST_F(GridEditTest, EditCommandsFollowTheCursorState) {
  EXPECT_FALSE(grid->IsEditCommandEnabled(kEditUndo));
  grid->Controller().HideCursor();
  table->SetRange(OoRect{0, 0, 0, 0});
  EXPECT_FALSE(grid->IsEditCommandEnabled(kEditCopy));
  EXPECT_FALSE(grid->IsEditCommandEnabled(kCommandIgnoreCells));
  table->SetRange(OoRect{0, 0, 2, 2});
  EXPECT_TRUE(grid->IsEditCommandEnabled(kEditCopy));
  EXPECT_TRUE(grid->IsEditCommandEnabled(kEditClear));
  EXPECT_FALSE(grid->IsEditCommandEnabled(kEditPaste));
  OfferClipboard("x", "");
  EXPECT_TRUE(grid->IsEditCommandEnabled(kEditPaste));
  grid->OnViewCommand(kEditClear);
  EXPECT_EQ(table->Text(1, 1), "");
  EXPECT_TRUE(grid->IsEditCommandEnabled(kEditUndo));
  grid->OnViewCommand(kEditUndo);
  EXPECT_EQ(table->Text(1, 1), "c1r1");
  EXPECT_TRUE(grid->IsEditCommandEnabled(kEditRedo));
}

// Leaving the grid writes the pending edit without a record; storing the
// input writes it with one.
TEST_F(GridEditTest, LeavingWritesWithoutRecordAndStoringWithOne) {
  GoTo(2, 2);
  m_input.Text("left");
  ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue() == "left"; }));
  EXPECT_TRUE(grid->CanLeave());
  EXPECT_EQ(table->Text(2, 2), "left");
  EXPECT_FALSE(table->CanUndo());

  GoTo(2, 3);
  m_input.Text("kept");
  ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue() == "kept"; }));
  EXPECT_TRUE(grid->StoreInput());
  EXPECT_EQ(table->Text(2, 3), "kept");
  ASSERT_TRUE(table->CanUndo());
  EXPECT_EQ(table->PeekUndo()->GetDescription(), "Modified cell at col:3 row:4");
  EXPECT_FALSE(grid->HasPendingEdit());
}

// A grid destroyed with an edit pending writes it first.
TEST_F(GridEditTest, DestroyedGridWritesThePendingEdit) {
  GoTo(0, 1);
  m_input.Text("last");
  ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue() == "last"; }));
  grid->GetPeer()->Destroy();
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(table->Text(0, 1), "last");
}

// Ignore and Normal mark the current cell when the cursor is shown.
TEST_F(GridEditTest, IgnoreAndNormalMarkTheCurrentCell) {
  GoTo(1, 4);
  grid->OnViewCommand(kCommandIgnoreCells);
  EXPECT_EQ(table->GetRange(), (OoRect{1, 4, 2, 5}));
  grid->OnViewCommand(kCommandNormalCells);
  EXPECT_EQ(table->statuses, (std::vector<int>{0, 1}));
}

// A grid activated and given the focus shows its current cell but opens no
// editor: that waits for the user to go to a cell. Typed on the grid, the
// characters start an edit in the current cell in place of its value; F2
// opens the editor with the cell's text selected.
TEST_F(GridEditTest, NoEditorOpensUntilTheUserGoesToACell) {
  OoCellCursor& cursor = grid->GetCellCursor();
  m_frame->Raise();
  grid->Activate();
  ASSERT_TRUE(PumpUntil([&] { return grid->GetPeer()->HasFocus(); }, 2000));
  EXPECT_TRUE(grid->Controller().IsCursorShown());
  EXPECT_TRUE(cursor.IsHidden()) << "after activation";
  auto* other = new OoEditText(m_frame, 62);
  ASSERT_EQ(other->CreateWnd(nullptr), 1);
  other->SetBounds(OoRect{0, 520, 100, 545}, true);
  other->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return other->GetPeer()->HasFocus(); }, 2000));
  grid->GetPeer()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return grid->GetPeer()->HasFocus(); }, 2000));
  EXPECT_TRUE(cursor.IsHidden()) << "after the focus came back";
  EXPECT_EQ(table->sets, 0);

  // Typed on the grid: the value of cell (0, 0) becomes the typed text.
  TypeText("78");
  EXPECT_FALSE(cursor.IsHidden());
  EXPECT_EQ(Editor()->GetValue().ToStdString(), "78");
  PressKey(WXK_TAB);
  EXPECT_EQ(table->Text(0, 0), "78");
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{1, 0}));

  // Shown again: no editor, until F2 opens one over the current cell.
  ASSERT_TRUE(grid->CanDeactivate(true));
  grid->Activate();
  ASSERT_TRUE(PumpUntil([&] { return grid->GetPeer()->HasFocus(); }, 2000));
  EXPECT_TRUE(cursor.IsHidden()) << "after a second activation";
  PressKey(WXK_F2);
  EXPECT_FALSE(cursor.IsHidden());
  ASSERT_TRUE(PumpUntil([&] { return Editor()->HasFocus(); }, 2000));
  TypeText("q");
  PressKey(WXK_RETURN);
  EXPECT_EQ(table->Text(1, 0), "q");
}

// Tab in the last cell, where the cursor cannot move on and no window
// follows the grid, stores what was typed there as Enter does; Shift+Tab in
// the first cell likewise.
TEST_F(GridEditTest, TabInTheLastCellStoresTheTypedValue) {
  GoTo(4, 7);
  TypeAndTab("end");
  EXPECT_EQ(table->Text(4, 7), "end");
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{4, 7}));
  EXPECT_FALSE(grid->HasPendingEdit());
  GoTo(0, 0);
  m_input.Text("top");
  ASSERT_TRUE(PumpUntil([&] { return Editor()->GetValue() == "top"; }));
  m_input.Char(WXK_TAB, wxMOD_SHIFT);
  PumpUntil([&] { return table->Text(0, 0) == "top"; }, 1000);
  EXPECT_EQ(table->Text(0, 0), "top");
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 0}));
}

// Focus arriving from the end entry window goes to the last cell, from the
// home entry window to the first.
TEST_F(GridEditTest, EntryWindowsSendTheFocusToTheEnds) {
  auto* before = new OoEditText(m_frame, 61);
  ASSERT_EQ(before->CreateWnd(nullptr), 1);
  before->SetBounds(OoRect{0, 520, 100, 545}, true);
  grid->Controller().endEntryWindow = before;
  GoTo(1, 1);
  m_frame->Raise();
  before->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return before->GetPeer()->HasFocus(); }, 2000));
  grid->GetPeer()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell().row == 7; }, 2000));
  EXPECT_EQ(grid->Controller().GetCurrentCell().column, 4);
  grid->Controller().endEntryWindow = nullptr;
  grid->Controller().homeEntryWindow = before;
  before->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return before->GetPeer()->HasFocus(); }, 2000));
  grid->GetPeer()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell().row == 0; }, 2000));
  EXPECT_EQ(grid->Controller().GetCurrentCell().column, 0);
}

// A right click on the current cell, its editor holding a text not stored
// yet, shows the grid's cell menu, the one a right click on another cell
// shows, and never the text field's own. The text stays in the editor with
// its caret, what is typed after the menu follows it, and Enter stores it.
TEST_F(GridEditTest, RightClickOnTheCurrentCellShowsTheCellMenu) {
  GoTo(0, 0);
  const std::vector<std::string> other = RightClickMenuAt(1, 1);
  ASSERT_FALSE(other.empty());
  GoTo(2, 4);
  TypeText("typed");
  ASSERT_EQ(Editor()->GetValue().utf8_string(), "typed");
  EXPECT_EQ(RightClickMenuAt(2, 4), other);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{2, 4}));
  EXPECT_EQ(Editor()->GetValue().utf8_string(), "typed");
  EXPECT_EQ(table->Text(2, 4), "c2r4");
  // The keys go on into the editor, after the text typed before the menu.
  ASSERT_TRUE(PumpUntil([&] { return Editor()->HasFocus(); }, 2000));
  TypeText("2");
  EXPECT_EQ(Editor()->GetValue().utf8_string(), "typed2");
  PressKey(WXK_RETURN);
  EXPECT_EQ(table->Text(2, 4), "typed2");
}

}  // namespace
