// The table grid: its clipboard copies (read back from the desktop's
// clipboard), the Office copy of report sections, column fitting and
// resizing, the widths kept in the preferences, the popup menu's help lines,
// the export command and the cut row headings.
#include "ui/toolkit/grid/OoExportableGridView.h"

#include "document/binary/MemoryIO.h"
#include "drawing/holder/GraphUiHook.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageIds.h"
#include "foundation/tables/OoTable.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/store/OoTestPrefs.h"
#include "reports/streams/OoDelimitedStream.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/grid/OoExportablePrint.h"
#include "ui/toolkit/grid/OoTableController.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/tests/WindowPixels.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGridId = 41;

// A value table with text cells, an optional width entry and a data item
// under every cell.
class TextTable : public OoValueTable {
 public:
  TextTable(int columns, int rows, int widthIndex = kNoColumnWidthPref)
      : OoValueTable(columns, rows), m_index(widthIndex) {}
  // The default kNoColumnWidthPref gives a table without a width entry; the width tests pass the
  // index of a preference entry instead.
  int GetColumnWidthPrefIndex() const override { return m_index; }
  int HitTest(std::int32_t, std::int32_t) override { return item; }
  void Put(int column, int row, const std::string& text) { SetCell(column, row, OoValue(text)); }
  // Sets the sort marks of the base class directly and leaves the rows as they are, which is
  // enough for drawing the mark.
  void SortMark(int column, bool ascending) {
    m_sortedPosition = column;
    m_sortedAscending = ascending;
  }

  // HitTest returns this for whatever position it is asked, so a test can set it after building
  // the table and have the same item under each cell.
  int item = -1;

 private:
  int m_index;
};

// Cell (0, 0) has the rest of its row depend on it.
class DependentTable : public TextTable {
 public:
  DependentTable() : TextTable(3, 2) {}
  bool GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const override {
    if (column != 0 || row != 0) return false;
    // Column 1, row 0, two columns wide and one row high: the cells (1, 0) and (2, 0). As a
    // rectangle with exclusive ends this is {1, 0, 3, 1}.
    out = OoCellBlock{OoCellBlock::kCellBlockKind, 1, 0, 2, 1};
    return true;
  }
};

// Records the rectangles invalidated.
class RecordingTableGrid : public OoExportableGridView {
 public:
  using OoExportableGridView::OoExportableGridView;
  // Records the rectangle and still passes it on, so the window is repainted as usual.
  void InvalidateRect(const OoRect& rect) override {
    invalidated.push_back(rect);
    OoExportableGridView::InvalidateRect(rect);
  }
  std::vector<OoRect> invalidated;
};

// Fills the rows from left to right: index 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1, so "e" is
// at (1, 1).
std::shared_ptr<TextTable> LetterTable() {
  auto table = std::make_shared<TextTable>(3, 2);
  const char* letters[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) table->Put(i % 3, i / 3, letters[i]);
  return table;
}

// The lines of a tab text.
int LineCount(const std::string& text) {
  // Counts line ends, so a last line without CR LF would be missed; the copied texts end each row
  // with one.
  int n = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
  return n;
}

// The number after "EndHTML:" in the clipboard description.
long EndHtmlOffset(const std::string& html) {
  const std::size_t at = html.find("EndHTML:");
  // Skips the eight characters of "EndHTML:" and reads the eight digits after it; -1 stands for a
  // description without the entry.
  return at == std::string::npos ? -1 : std::stol(html.substr(at + 8, 8));
}

// The menu's item of a command.
wxMenuItem* ItemOf(const OoPopupMenu& menu, int commandId) {
  // Command ids are not the ids used in the wx menu, so they are converted first. The result is
  // null when the menu lacks the command.
  return menu.GetPopup()->FindItem(ToMenuItemId(commandId));
}

// Needs the desktop clipboard to be open already. "(none)" tells a format that is not offered from
// one that is there but empty.
std::string DesktopData(const std::string& format) {
  wxCustomDataObject data{wxDataFormat(format)};
  if (!wxTheClipboard->GetData(data)) return "(none)";
  return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}

class ExportableGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    m_frame = new wxFrame(nullptr, wxID_ANY, "table grid", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(900, 600);
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    // The frame is deleted from the event loop, so the loop runs once before the drawing hooks are
    // taken away.
    wxYield();
    RemoveWindowDrawingHooks();
  }

  // The grid is a child of the frame and goes with it, so the tests hold a plain pointer. The wait
  // makes sure that the window has a real height before a test relies on the layout.
  OoExportableGridView* Make(std::shared_ptr<OoTable> table) {
    auto* grid = CreateExportableGridView(m_frame, kGridId, std::move(table), "grid", 0);
    grid->SetBounds(OoRect{0, 0, 800, 500}, true);
    PumpUntil([&] { return grid->GetClientSize().height > 0; });
    return grid;
  }

  wxFrame* m_frame = nullptr;
  testsupport::ScopedClipboard m_clipboard;
};

TEST_F(ExportableGridTest, CopyPutsFourFormatsOnTheDesktopsClipboard) {
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  // Ranges are left, top, right, bottom with exclusive ends, so this is the whole table of three
  // columns and two rows.
  table->SetRange({0, 0, 3, 2});
  grid->CopyToClipboard(false, false);

  EXPECT_EQ(GetClipboardText().value_or(""), "a\tb\tc\r\nd\te\tf\r\n");
  // The plain text is held apart from the named formats, so these three and the text make up the
  // four.
  EXPECT_EQ(GetClipboardFormatNames(), (std::vector<std::string>{"SYLK", "Rich Text Format", "HTML Format"}));
  const std::string html = GetClipboardFormat("HTML Format").value_or("");
  // The offset counts bytes from the start of the description, header included, so the end of the
  // HTML must equal the length of the whole block.
  EXPECT_EQ(EndHtmlOffset(html), static_cast<long>(html.size()));
  EXPECT_EQ(GetClipboardFormat("SYLK").value_or("").rfind("ID;", 0), 0u);
  EXPECT_EQ(GetClipboardFormat("Rich Text Format").value_or("").rfind("{\\rtf", 0), 0u);
  EXPECT_FALSE(table->GetExportMode());

  // The desktop data can be read only while the clipboard is open, so everything is fetched into
  // strings first and compared after Close.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject text;
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("text/html")));
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("text/rtf")));
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("SYLK")));
  EXPECT_TRUE(wxTheClipboard->GetData(text));
  const std::string desktopHtml = DesktopData("text/html");
  const std::string desktopSylk = DesktopData("SYLK");
  // The forms spreadsheets and text editors on the desktop look for.
  const std::string spreadsheetSylk = DesktopData("application/x-openoffice-sylk;windows_formatname=\"Sylk\"");
  const std::string tabSeparated = DesktopData("text/tab-separated-values");
  wxTheClipboard->Close();
  EXPECT_EQ(text.GetText().utf8_string(), "a\tb\tc\r\nd\te\tf\r\n");
  // The desktop's HTML is the document from the description's StartHTML on.
  const long startHtml = std::stol(html.substr(html.find("StartHTML:") + 10, 8));
  EXPECT_EQ(desktopHtml, html.substr(static_cast<std::size_t>(startHtml)));
  EXPECT_EQ(desktopSylk, GetClipboardFormat("SYLK").value_or(""));
  EXPECT_EQ(spreadsheetSylk, desktopSylk);
  // The same text is offered under a second name, for programs that ask for tab-separated values.
  EXPECT_EQ(tabSeparated, "a\tb\tc\r\nd\te\tf\r\n");
}

TEST_F(ExportableGridTest, CopyWithHeadingsWritesTheHeadingLineAndSelectsAll) {
  auto table = LetterTable();
  table->SetHeaderLines(0, "A");
  table->SetHeaderLines(1, "B");
  table->SetHeaderLines(2, "C");
  OoExportableGridView* grid = Make(table);
  // Row 1 of the columns 0 and 1, so the copy holds the headings A and B and the cells d and e.
  table->SetRange({0, 1, 2, 2});
  ASSERT_TRUE(grid->IsEditCommandEnabled(kCommandCopyWithHeadings));
  grid->OnViewCommand(kCommandCopyWithHeadings);
  EXPECT_EQ(GetClipboardText().value_or(""), "A\tB\r\nd\te\r\n");
  // The whole table is selected after the copy and not before it: the text above still has just
  // the two columns that were selected.
  EXPECT_EQ(table->GetRange(), (OoRect{0, 0, 3, 2}));
  EXPECT_FALSE(table->GetExportMode());
}

// Equal widths share the 10800 twips after the 180 offset: three columns
// stop at 180 + 3600 k, four (one more for the row headings) at 180 + 2700 k.
TEST_F(ExportableGridTest, RichTextColumnsAreEquallyWideWithOneMoreForRowHeadings) {
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  table->SetRange({0, 0, 3, 2});
  grid->CopyToClipboard(false, false);
  const std::string three = GetClipboardFormat("Rich Text Format").value_or("");
  EXPECT_NE(three.find("\\tx3780"), std::string::npos);
  // 2880 is 180 + 2700, the first stop of a four-column layout; finding it here would mean that a
  // column for row headings had been counted.
  EXPECT_EQ(three.find("\\tx2880"), std::string::npos);
  table->SetRowHeaderColumn(true);
  // The extra column appears when the table has row headings and the copy is asked to include
  // headings, the first argument.
  grid->CopyToClipboard(true, false);
  const std::string four = GetClipboardFormat("Rich Text Format").value_or("");
  EXPECT_NE(four.find("\\tx2880"), std::string::npos);
  // The second stop of four columns: 180 + 2 * 2700 = 5580.
  EXPECT_NE(four.find("\\tx5580"), std::string::npos);
}

TEST_F(ExportableGridTest, EmptySelectionCopiesTheCurrentCellOrNothing) {
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  // Left equals right and top equals bottom, so nothing is selected and the copy falls back on the
  // current cell, (1, 1), which holds "e".
  table->SetRange({0, 0, 0, 0});
  grid->Controller().SetCurrentCell({1, 1});
  grid->CopyToClipboard(false, false);
  EXPECT_EQ(GetClipboardText().value_or(""), "e\r\n");

  ASSERT_TRUE(OpenClipboardStore());
  // A known text on the clipboard tells a copy that does nothing from one that clears the
  // clipboard or puts an empty text there.
  SetClipboardText("kept");
  CloseClipboardStore();
  // Lies outside the table of 3 by 2, so there is neither a selection nor a cell to copy.
  grid->Controller().SetCurrentCell({7, 9});
  grid->CopyToClipboard(false, false);
  EXPECT_EQ(GetClipboardText().value_or(""), "kept");
  EXPECT_TRUE(GetClipboardFormatNames().empty());
}

// A report of 30 rows in the sections [0, 12) and [12, 30): rows 0-11 are
// 12 lines, rows 12-29 are 18.
TEST_F(ExportableGridTest, OfficeCopyTakesTheSectionHoldingTheSelectedRow) {
  auto table = std::make_shared<TextTable>(2, 30);
  for (int row = 0; row < 30; ++row) table->Put(0, row, "r" + std::to_string(row));
  OoExportableGridView* grid = Make(table);
  // Only the inner boundary is given: the first section starts at row 0 by itself and the last one
  // ends with the table.
  grid->SetSectionStarts({12});
  // Takes the place of the Office link while it lives, so the exports are recorded here and no
  // message about a missing link comes up.
  testsupport::GraphUiRecorder office;
  const struct {
    int row;
    int lines;
    // The tab belongs to the comparison: without it a text starting at row 12 would also match
    // "r1".
    const char* first;
  } cases[] = {{11, 12, "r0\t"}, {12, 18, "r12\t"}, {13, 18, "r12\t"}, {0, 12, "r0\t"}, {29, 18, "r12\t"}};
  for (const auto& c : cases) {
    // Just one cell of column 1 is selected, yet the copied lines begin with column 0, so the
    // section is taken in its full width.
    table->SetRange({1, c.row, 2, c.row + 1});
    grid->OnViewCommand(kCommandTablesToWord);
    const std::string text = GetClipboardText().value_or("");
    EXPECT_EQ(LineCount(text), c.lines) << "row " << c.row;
    EXPECT_EQ(text.rfind(c.first, 0), 0u) << "row " << c.row;
    // The section is selected for the copy alone; the user's cell must be selected again
    // afterwards.
    EXPECT_EQ(table->GetRange(), (OoRect{1, c.row, 2, c.row + 1})) << "row " << c.row;
  }
  // One export for each of the five commands.
  EXPECT_EQ(office.officeExports, (std::vector<int>{7002, 7002, 7002, 7002, 7002}));
}

TEST_F(ExportableGridTest, OfficeCopyWithoutSectionsSelectsTheWholeTable) {
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  table->SetRange({2, 1, 3, 2});
  testsupport::MessageBoxRecorder boxes;
  grid->OnViewCommand(kCommandTablesToPowerPoint);
  // Unlike a copy by sections, this one leaves its wider selection in place.
  EXPECT_EQ(table->GetRange(), (OoRect{0, 0, 3, 2}));
  EXPECT_EQ(GetClipboardText().value_or(""), "a\tb\tc\r\nd\te\tf\r\n");
  // Without the Office link the user hears once that it is not available.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgOfficeExportUnavailable}));
}

TEST_F(ExportableGridTest, DividerDoubleClickFitsEverySelectedColumn) {
  auto table = std::make_shared<TextTable>(4, 2);
  const std::string longest[] = {"A rather long cell text", "Short", "Medium text", "Untouched column text"};
  for (int column = 0; column < 4; ++column) {
    table->Put(column, 0, "x");
    // The long text is in the second row, below a short "x", so a fit that looked at the first row
    // alone would come out too narrow.
    table->Put(column, 1, longest[column]);
  }
  OoExportableGridView* grid = Make(table);
  // Taken before any fitting, so that the unselected column can be shown to have kept its width.
  const int before = grid->layout->ColumnWidth(3);
  table->SetRange({0, 0, 3, 2});
  OoMouseEvent click;
  click.kind = kMouseLeftDoubleClick;
  // The divider of column 1 is clicked, which is inside the selected columns 0 to 2, so all three
  // are fitted and not just the one clicked.
  EXPECT_TRUE(grid->OnOtherMouse(click, OoCellRange{OoCellRange::RangeColumnDivider, 1, 0}, 0));
  const OoGridAxis& columns = grid->layout->columns;
  for (int column = 0; column < 3; ++column) {
    // The widest text in the sheet font and 4 pixels, within the axis' bounds.
    const int expected =
        std::min(columns.maxSize, std::max(columns.minSize, MeasureText(GetSheetFont(), longest[column]).width + 4));
    EXPECT_EQ(grid->layout->ColumnWidth(column), expected) << "column " << column;
  }
  EXPECT_EQ(grid->layout->ColumnWidth(3), before);
  // A column outside the selection is fitted alone.
  table->SetRange({0, 0, 1, 1});
  EXPECT_TRUE(grid->OnOtherMouse(click, OoCellRange{OoCellRange::RangeColumnDivider, 3, 0}, 0));
  EXPECT_EQ(grid->layout->ColumnWidth(3), std::min(columns.maxSize, MeasureText(GetSheetFont(), longest[3]).width + 4));
}

TEST_F(ExportableGridTest, DividerDraggedLeftOfTheColumnGivesTheMinimum) {
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  // This is a reference to the grid's own layout, not a copy, so the positions read from it below
  // follow each resize.
  const OoGridLayout& layout = *grid->layout;
  const OoPoint divider{layout.columns.PositionOf(1), 2};
  // Two pixels from the top is inside the heading row. The check makes sure that the drag starts
  // on a divider, as the steps below would otherwise test nothing.
  ASSERT_EQ(layout.HitTest(divider, false).kind, OoCellRange::RangeColumnDivider);
  OoController& controller = grid->Controller();
  OoMouseEvent event;
  event.kind = kMouseDragStart;
  event.point = divider;
  controller.OnMouse(event);
  // The line exists from the start of the drag to its end; the column itself gets its new width
  // when the drag ends.
  ASSERT_TRUE(grid->GetResizeLineX().has_value());
  event.kind = kMouseDragMove;
  event.point = OoPoint{layout.ColumnPosition(1) - 30, 2};
  controller.OnMouse(event);
  // The line follows the pointer even to the left of the column's start. The implied width of -30
  // is raised to the minimum at the end of the drag.
  EXPECT_EQ(grid->GetResizeLineX().value_or(-1), layout.ColumnPosition(1) - 30);
  event.kind = kMouseDragEnd;
  controller.OnMouse(event);
  EXPECT_FALSE(grid->GetResizeLineX().has_value());
  EXPECT_EQ(grid->layout->ColumnWidth(1), grid->layout->columns.minSize);

  // Dragged right: the distance from the column's start.
  const int start = layout.ColumnPosition(2);
  event.kind = kMouseDragStart;
  // The divider's position is read anew, because shrinking column 1 has moved the columns after
  // it.
  event.point = OoPoint{layout.columns.PositionOf(2), 2};
  controller.OnMouse(event);
  event.kind = kMouseDragEnd;
  event.point = OoPoint{start + 57, 2};
  controller.OnMouse(event);
  // No move event was sent in this drag: the point of the end event decides, start + 57 - start =
  // 57.
  EXPECT_EQ(grid->layout->ColumnWidth(2), 57);
}

TEST(RowHeadingFit, LongHeadingsEndInDotsAndKeepOneCharacter) {
  // Eight pixels a character; the text must fit the width less 4.
  const auto measure = [](const std::string& text) { return 8 * static_cast<int>(text.size()); };
  // The second case meets the limit exactly: seven characters of "Resp..." need 56 and 60 - 4
  // leaves 56. In the third, 30 - 4 leaves 26, less than the 32 of "R...", and the text is still
  // kept, so the result can be wider than its space.
  const struct {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {
      {"Response", 100, "Response"},  // 64 <= 96
      {"Response", 60, "Resp..."},    // 56 <= 56
      {"Response", 30, "R..."},       // nothing fits: one character stays
      {"Abc", 10, "A"},               // three characters get no dots
  };
  for (const auto& c : cases) EXPECT_EQ(FitRowHeading(c.text, c.width, measure), c.shown) << c.text << " " << c.width;
  // Counts characters and not bytes: each "ä" takes two bytes in UTF-8, so these 14 characters are
  // 16 bytes, and a cut by bytes would end earlier or split a letter.
  EXPECT_EQ(FirstCharacters("Wärmeleitfähigkeit|Länge", 14), "Wärmeleitfähig");
}

TEST_F(ExportableGridTest, MissingHelpIdsAddFourDisabledLines) {
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  OoPopupMenu plain = grid->BuildContextMenu({0, 0});
  ASSERT_TRUE(plain.HasMenu());
  // The size of the ordinary menu is the base for the count with the extra lines.
  const int plainCount = plain.GetPopup()->GetMenuItemCount();
  ASSERT_NE(ItemOf(plain, kCommandHelp), nullptr);
  // A cell without a definition of its own: Help gives the grid's tip.
  EXPECT_TRUE(ItemOf(plain, kCommandHelp)->IsEnabled());
  EXPECT_TRUE(ItemOf(plain, kEditCopy)->IsEnabled());
  EXPECT_FALSE(ItemOf(plain, kCommandCopyWithHeadings)->IsEnabled());

  OoTestPrefs& prefs = GetTestPrefs();
  const OoValue previous = prefs.GetValue(OoTestPrefs::kShowMissingHelpIDs);
  prefs.SetValue(OoTestPrefs::kShowMissingHelpIDs, OoValue(1));
  table->item = 1036;
  OoPopupMenu menu = grid->BuildContextMenu({0, 0});
  // The preference is shared by the whole process. It is put back before the first ASSERT that
  // could leave the test, and the menu built above keeps its lines.
  prefs.SetValue(OoTestPrefs::kShowMissingHelpIDs, previous);
  wxMenu* popup = menu.GetPopup();
  // Five more entries than before: a separator and the four lines.
  ASSERT_EQ(static_cast<int>(popup->GetMenuItemCount()), plainCount + 5);
  EXPECT_TRUE(popup->FindItemByPosition(plainCount)->IsSeparator());
  for (const int id : {kCommandHelpItemName, kCommandHelpItemId, kCommandHelpItemDescription, kCommandHelpItemTag}) {
    ASSERT_NE(ItemOf(menu, id), nullptr) << id;
    EXPECT_FALSE(ItemOf(menu, id)->IsEnabled()) << id;
  }
  // The line is built with a tab after "ID:", which the menu shows as two spaces, since a tab in a
  // menu label would start the shortcut column. 1036 is 4 * 256 + 12, hence 0x40c.
  EXPECT_EQ(ItemOf(menu, kCommandHelpItemId)->GetItemLabel().utf8_string(), "ID:  0x40c (1036)");
  const auto lines = MissingHelpIdLines(1036);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], (std::pair<int, std::string>{kCommandHelpItemId, "ID:\t0x40c (1036)"}));
  EXPECT_EQ(lines[0].second.rfind("Name:\t", 0), 0u);
  EXPECT_EQ(lines[2].second.rfind("Description:\t", 0), 0u);
  EXPECT_EQ(lines[3].second.rfind("Tag:\t", 0), 0u);
  EXPECT_TRUE(ItemOf(menu, kCommandHelp)->IsEnabled());
}

TEST_F(ExportableGridTest, TablesWithoutAWidthEntryNeitherLoadNorSave) {
  testsupport::TempConfigFolder config;
  auto table = LetterTable();
  OoExportableGridView* grid = Make(table);
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  std::vector<std::string> before;
  // Takes the texts of these entries beforehand, so that a width written to any of them would show
  // as a difference.
  for (std::size_t i = 0; i < 49; ++i) before.push_back(prefs.GetText(i));
  grid->SetColumnWidth(1, 133, false);
  EXPECT_EQ(grid->layout->ColumnWidth(1), 133);
  for (std::size_t i = 0; i < 49; ++i) EXPECT_EQ(prefs.GetText(i), before[i]) << i;
  // Starts with values in it to show that a failed load empties the list and does not leave old
  // widths behind.
  std::vector<int> widths{1, 2};
  EXPECT_FALSE(grid->LoadColumnWidths(widths));
  EXPECT_TRUE(widths.empty());
}

// Adds the locale name as a parameter to the grid fixture, so the same test body runs once for
// each name in the list below.
class ColumnWidthEntryTest : public ExportableGridTest, public ::testing::WithParamInterface<const char*> {};

// Widths 80, 120, 80 give the entry "3" and " %d " per width; a new grid
// over a table of the same entry takes them, whatever the locale.
TEST_P(ColumnWidthEntryTest, WidthsAreSavedAndLoaded) {
  const std::string localeName = GetParam();
  // A default-constructed std::locale is a copy of the current global one, kept to be set again at
  // the end.
  std::locale previous;
  // With a null name setlocale only asks. The answer is copied because a later call may overwrite
  // the buffer it points to.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  if (!localeName.empty()) {
    try {
      std::locale::global(std::locale(localeName));
    } catch (const std::runtime_error&) {
      // The std::locale constructor throws before the global locale is replaced, so leaving here
      // needs nothing restored.
      GTEST_SKIP() << "the locale " << localeName << " is not installed";
    }
  }
  testsupport::TempConfigFolder config;
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  // The test overwrites entry 5, so its old value is kept and written back after the checks.
  const OoValue previousEntry = prefs.GetValue(5);
  {
    OoExportableGridView* grid = Make(std::make_shared<TextTable>(3, 2, 5));
    grid->SetColumnWidth(0, 80, false);
    grid->SetColumnWidth(1, 120, false);
    grid->SetColumnWidth(2, 80, false);
    EXPECT_EQ(prefs.GetText(5), "3 80  120  80 ");
    // The first grid is gone and the next one gets a new table, so the widths found there can come
    // only from the stored entry.
    grid->Destroy();
  }
  OoExportableGridView* again = Make(std::make_shared<TextTable>(3, 2, 5));
  EXPECT_EQ(again->layout->ColumnWidth(0), 80);
  EXPECT_EQ(again->layout->ColumnWidth(1), 120);
  EXPECT_EQ(again->layout->ColumnWidth(2), 80);
  std::vector<int> widths;
  EXPECT_TRUE(again->LoadColumnWidths(widths));
  EXPECT_EQ(widths, (std::vector<int>{80, 120, 80}));
  prefs.SetValue(5, previousEntry);
  std::locale::global(previous);
  // Setting the global C++ locale can change the C locale too, so the C one is restored last.
  std::setlocale(LC_ALL, previousC.c_str());
}

// The empty name runs the test in the locale already in force; the German one has other number
// signs than the C locale and would show an entry that is written or read by locale.
INSTANTIATE_TEST_SUITE_P(Locales, ColumnWidthEntryTest, ::testing::Values("", "de_DE.UTF-8"));

TEST_F(ExportableGridTest, ExportWritesTheWholeTableWithHeadings) {
  auto table = LetterTable();
  table->SetHeaderLines(0, "A");
  table->SetHeaderLines(1, "B");
  table->SetHeaderLines(2, "C");
  // A selection of one cell, which the export must ignore in favour of the whole table.
  table->SetRange({1, 1, 2, 2});
  OoExportableGridView* grid = Make(table);
  try {
    grid->ExportCommand(kCommandExportToFile, nullptr);
    // Reached only if no exception came. The call is caught by hand, and not with EXPECT_THROW, so
    // that the message can be compared as well.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid command.");
  }
  OoMemoryStream memory;
  memory.Open(kStreamWrite);
  memory.SetSeparator(OoStream::kSeparatorTab);
  {
    // The delimited stream lives in a block of its own so that it is finished before the memory
    // beneath it is detached.
    OoDelimitedStream stream(&memory);
    grid->ExportCommand(kCommandExportToFile, &stream);
    // Other commands write nothing.
    grid->ExportCommand(kEditCopy, &stream);
  }
  const auto block = memory.Detach();
  ASSERT_TRUE(block.has_value());
  std::string text(block->begin(), block->end());
  // Cuts the text at the first zero byte. If there is none, find gives npos and the whole text
  // stays.
  text = text.substr(0, text.find('\0'));
  EXPECT_EQ(text, "A\tB\tC\r\na\tb\tc\r\nd\te\tf\r\n");
  EXPECT_FALSE(table->GetExportMode());
}

// The selection gets a frame two black lines wide; the sorted column's
// heading a grey triangle at its bottom right.
TEST_F(ExportableGridTest, PaintingFramesTheSelectionAndMarksTheSortedColumn) {
  auto table = LetterTable();
  table->SetHeaderLines(0, "A");
  table->SetHeaderLines(1, "B");
  table->SetHeaderLines(2, "C");
  table->SortMark(0, true);
  // Columns 1 and 2 are selected and column 0 is the sorted one, so the frame does not run around
  // the sorted column.
  table->SetRange({1, 0, 3, 2});
  OoExportableGridView* grid = Make(table);
  const OoGridLayout& layout = *grid->layout;
  const OoRect frame = layout.ClipRange(OoRect{1, 0, 3, 2});
  const OoRect heading = layout.RangeRect(OoCellRange{OoCellRange::RangeColumnHeader, 0, 0});
  const OoSize size = grid->GetClientSize();
  const WindowPixels pixels(*grid, size, "table-grid.png");
  // Half way down, the probes meet the left and right sides of the frame away from its corners.
  const int y = (frame.top + frame.bottom) / 2;
  EXPECT_EQ(pixels.At(frame.left, y), StandardColor(1));
  EXPECT_EQ(pixels.At(frame.left + 1, y), StandardColor(1));
  // The right end is exclusive, so the two outermost pixels of the frame are right - 1 and right -
  // 2.
  EXPECT_EQ(pixels.At(frame.right - 1, y), StandardColor(1));
  EXPECT_EQ(pixels.At(frame.right - 2, y), StandardColor(1));
  // Ascending: the flat side at b - 9 from r - 13 to r - 5, the tip at b - 5.
  const int r = heading.right;
  const int b = heading.bottom;
  // The triangle spans r - 13 to r - 5, so its middle is r - 9. Each probe is two pixels square
  // around that middle, which allows for a pixel of difference in drawing.
  EXPECT_TRUE(pixels.Holds(StandardColor(2), OoRect{r - 10, b - 10, r - 8, b - 8}));
  EXPECT_TRUE(pixels.Holds(StandardColor(2), OoRect{r - 10, b - 6, r - 8, b - 4}));
  // The heading of an unsorted column is searched over the whole area where the triangle would be.
  const OoRect other = layout.RangeRect(OoCellRange{OoCellRange::RangeColumnHeader, 1, 0});
  EXPECT_FALSE(
      pixels.Holds(StandardColor(2), OoRect{other.right - 14, other.bottom - 10, other.right - 4, other.bottom - 4}));
}

TEST_F(ExportableGridTest, InvalidatingACellRepaintsTheCellsThatDependOnIt) {
  // The recording class cannot come from the factory function, so it is constructed here, and its
  // window has to be created by hand before it is given bounds.
  auto* grid = new RecordingTableGrid(m_frame, kGridId, std::make_shared<DependentTable>(), "grid", GetSheetFont());
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  grid->SetBounds(OoRect{0, 0, 600, 300}, true);
  PumpUntil([&] { return grid->GetClientSize().height > 0; });
  // Creating and sizing the window may invalidate it as well; those rectangles are dropped.
  grid->invalidated.clear();
  grid->InvalidateCell({0, 0});
  // The list holds the dependent block alone: the cell's own rectangle does not come through the
  // overridden method.
  EXPECT_EQ(grid->invalidated, (std::vector<OoRect>{grid->layout->ClipRange(OoRect{1, 0, 3, 1})}));
  grid->invalidated.clear();
  grid->InvalidateCell({1, 1});
  EXPECT_TRUE(grid->invalidated.empty());
}

// Printed through the grid's own printout: eight columns of 100 pixels do
// not fit one letter page inside its 36-point margins (540 wide), so two grid
// pages, and the notes of the "Comments" column on a third.
TEST_F(ExportableGridTest, PrintingAddsTheNotesPageAfterTheGridPages) {
  class NotesTable : public TextTable {
   public:
    // The last column is the one for comments, marked as such by the second line of its heading.
    NotesTable() : TextTable(8, 3) { SetHeaderLines(7, "Note\nComments"); }
    // Run 2 has an empty note, so the notes page is printed from a list with a gap.
    OoStringArray GetRowNotes() const override { return {"Run 1: first", "", "Run 3: third"}; }
  };
  OoExportableGridView* grid = Make(std::make_shared<NotesTable>());
  for (int column = 0; column < 8; ++column) grid->Controller().SetColumnWidth(column, 100, false);
  // The window shows every column, the comments column among them.
  grid->SetBounds(OoRect{0, 0, 890, 300}, true);
  grid->SyncToTable(true, false);
  PumpUntil([&] { return grid->layout->columns.lastFullyVisible == 7; });
  // This printout is made only to check its type; the printing below starts from the window
  // itself.
  std::unique_ptr<OoPrintout> printout(grid->CreatePrintout(nullptr));
  ASSERT_NE(dynamic_cast<OoExportablePrint*>(printout.get()), nullptr);
  const ScratchFolder folder("table-grid-print");
  const std::string path = (folder.Path() / "table.pdf").string();
  std::string error;
  // A letter page is 612 by 792 points, and 612 - 2 * 36 gives the 540 between the margins. The
  // eight columns are 800 wide together.
  ASSERT_TRUE(PrintWindowToPdfFile(*grid, path, OoSize{612, 792}, &error)) << error;
  std::string info;
  // Needs the pdfinfo tool. Its error output is dropped, so without the tool info stays empty and
  // the search for "Pages:" fails.
  if (FILE* pipe = ::popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) info += buffer;
    ::pclose(pipe);
  }
  const std::size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  // Skips the six characters of "Pages:"; std::stoi passes over the blanks before the number.
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 3);
}

TEST_F(ExportableGridTest, FormulaCopyPutsTheCellsNotesOnTheClipboard) {
  class EquationTable : public TextTable {
   public:
    EquationTable() : TextTable(2, 2) {}
    // Form 0 is the plain text and form 2 the spreadsheet XML. Any other form gives "unused",
    // which would show up on the clipboard if it were asked for.
    std::string GetNote(std::int32_t column, std::int32_t row, int form) override {
      if (column != 1 || row != 1) return {};
      return form == 0 ? "Y =\n+1.5" : form == 2 ? "<Workbook/>" : "unused";
    }
  };
  OoExportableGridView* grid = Make(std::make_shared<EquationTable>());
  grid->CopyReportToClipboard({1, 1});
  // The text goes through the clipboard's text mode: CR LF line ends.
  EXPECT_EQ(GetClipboardText().value_or(""), "Y =\r\n+1.5");
  // The plain text is not in this list, so the copy leaves one named format beside it.
  EXPECT_EQ(GetClipboardFormatNames(), (std::vector<std::string>{"XML Spreadsheet"}));
  EXPECT_EQ(GetClipboardFormat("XML Spreadsheet").value_or(""), "<Workbook/>");
  // A cell without notes leaves an emptied clipboard.
  grid->CopyReportToClipboard({0, 0});
  EXPECT_FALSE(GetClipboardText().has_value());
  EXPECT_TRUE(GetClipboardFormatNames().empty());
}

TEST_F(ExportableGridTest, PressesSetTheHelpTopicAndDividersTheSizingCursor) {
  auto table = LetterTable();
  table->item = 1036;
  OoExportableGridView* grid = Make(table);
  // A value that no press here would set, so that a topic set by the press can be recognised.
  SetPendingHelpTopic(-1);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  // The topic is stored although the press is reported as not handled.
  EXPECT_FALSE(grid->OnOtherMouse(press, OoCellRange{OoCellRange::RangeCell, 1, 1}, 0));
  EXPECT_EQ(GetPendingHelpTopic(), 1036);
  // The pending topic is global, so it is cleared again for whatever runs next.
  SetPendingHelpTopic(-1);

  testsupport::GraphUiRecorder ui;
  const OoGridLayout& layout = *grid->layout;
  EXPECT_TRUE(grid->OnSetCursor(OoPoint{layout.columns.PositionOf(0), 2}));
  const OoRect cell = layout.GetCellRect(1, 1);
  EXPECT_FALSE(grid->OnSetCursor(OoPoint{cell.left + 5, cell.top + 5}));
  // One entry for two calls: over a cell the grid sets no cursor and says so by returning false.
  EXPECT_EQ(ui.cursors, (std::vector<int>{kCursorSizeWestEast}));
}

// The grid opens scrolled to the anchor the table keeps, and keeps the
// anchor up to date as it scrolls.
TEST_F(ExportableGridTest, TheAnchorCellIsTheTopLeftCellShown) {
  auto table = std::make_shared<TextTable>(2, 200);
  OoAnchorCell anchor{0, 40};
  // Attached before the grid is made, since the grid takes its first scroll position from it.
  table->AttachAnchorCell(&anchor);
  auto* grid = CreateExportableGridView(m_frame, kGridId, table, "grid", 0);
  grid->SetBounds(OoRect{0, 0, 400, 200}, true);
  PumpUntil([&] { return grid->GetClientSize().height > 0 && grid->layout->rows.first == 40; });
  EXPECT_EQ(grid->layout->rows.first, 40);
  OoScrollEvent down;
  down.axis = 1;
  down.code = OoScrollEvent::kLineDown;
  ASSERT_TRUE(grid->OnScroll(down));
  // One line down from row 40. The grid writes through the table's pointer into this test's own
  // variable.
  EXPECT_EQ(anchor.row, 41);
  EXPECT_EQ(anchor.column, 0);
  // The anchor lives in this test only; the grid goes later, with the frame.
  table->AttachAnchorCell(nullptr);
}

TEST_F(ExportableGridTest, SyncFollowsTheTablesExtent) {
  auto table = std::make_shared<TextTable>(3, 4);
  OoExportableGridView* grid = Make(table);
  grid->Controller().SetCurrentCell({2, 3});
  // The current cell (2, 3) falls outside, as row 3 no longer exists. It goes back to (0, 0),
  // although its column would still fit.
  table->Resize(5, 2);
  grid->SyncToTable(true, false);
  EXPECT_EQ(grid->layout->columns.count, 5);
  EXPECT_EQ(grid->layout->rows.count, 2);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 0}));
  grid->Controller().SetCurrentCell({4, 1});
  table->Resize(2, 0);
  grid->SyncToTable(false, false);
  EXPECT_EQ(grid->layout->columns.count, 2);
  EXPECT_EQ(grid->layout->rows.count, 0);
  // With no rows left the current cell is still reported as (0, 0), so that position does not
  // prove that a cell exists.
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 0}));
}

}  // namespace
