/*
 * Checks pasting, clearing, filling, undo and writing of value tables against exact cell texts,
 * selections, messages and recorded calls. Most tests label each cell with its own column and row,
 * run one operation, then look both at the cells it should change and at neighbours it should
 * leave alone. The paste tests go through a table that can refuse a value, and read the outcome
 * from the global message queue, which the fixture empties before and after each test. The writing
 * tests swap the output for a stream that keeps its calls as strings, so the order of calls counts
 * as much as their content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/tables/OoTable.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/export/OoExportStream.h"

namespace {

// A value table that refuses the text "bad" and records the paste flag at
// every cell it is asked to set.
class PickyTable : public OoValueTable {
 public:
  PickyTable(std::int32_t columns, std::int32_t rows) : OoValueTable(columns, rows) {}
  // The flag is noted before the refusal, so a refused call leaves an entry too. Returning false
  // without calling the base leaves the stored cell as it was.
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override {
    flagAtSet.push_back(PasteInProgress);
    if (value.Kind() == kValueText && value.Text() == "bad") return false;
    return OoValueTable::SetCell(column, row, value);
  }
  std::vector<bool> flagAtSet;
};

// Fills every cell with the text "c<column>r<row>".
void Label(OoValueTable& table) {
  // Writes through CellAt rather than SetCell, so labelling adds nothing to a PickyTable's
  // flagAtSet and leaves no undo record.
  const OoTableExtent e = table.GetExtent();
  for (std::int32_t c = 0; c < e.columns; ++c)
    for (std::int32_t r = 0; r < e.rows; ++r) table.CellAt(c, r) = "c" + std::to_string(c) + "r" + std::to_string(r);
}

// Reads through GetCell, so numbers come back as text too: a stored 2.5 compares as "2.5".
std::string Text(const OoTable& table, std::int32_t c, std::int32_t r) {
  OoValue v;
  table.GetCell(c, r, v);
  return v.ToString();
}

// A source of one column: x, y, z downwards.
std::unique_ptr<OoValueTable> ColumnSource() {
  auto source = std::make_unique<OoValueTable>(1, 3);
  source->CellAt(0, 0) = "x";
  source->CellAt(0, 1) = "y";
  source->CellAt(0, 2) = "z";
  return source;
}

// The message queue and the unit test mode outlive a single test. Both are reset on each side, so
// that a message left over from one test can't be taken for the result of the next.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageQueue();
    SetUnitTestMode(true);
  }
  void TearDown() override {
    SetUnitTestMode(false);
    ClearMessageQueue();
  }
  // Takes the message out of the queue, so a second call sees the following one. "none" stands for
  // an empty queue, which lets a test assert that nothing was reported.
  static std::string NextMessage() {
    auto m = TakeNextQueuedMessage();
    return m ? std::to_string(m->id) + ": " + m->text : std::string("none");
  }
};

TEST_F(TableTest, ColumnSourceFillsOneCellSelectionDownwards) {
  PickyTable table(2, 8);
  Label(table);
  // Rectangles are left, top, right, bottom, with right and bottom exclusive: this one is the
  // single cell at column 1, row 2.
  table.SetRange({1, 2, 2, 3});
  EXPECT_TRUE(table.PasteAtSelection(*ColumnSource()));
  EXPECT_EQ(Text(table, 1, 1), "c1r1");
  EXPECT_EQ(Text(table, 1, 2), "x");
  EXPECT_EQ(Text(table, 1, 3), "y");
  EXPECT_EQ(Text(table, 1, 4), "z");
  EXPECT_EQ(Text(table, 1, 5), "c1r5");
  EXPECT_EQ(Text(table, 0, 2), "c0r2");
  // The selection grows with the paste, from one row to the three rows 2 to 4.
  EXPECT_EQ(table.GetRange(), (OoRect{1, 2, 2, 5}));
  ASSERT_TRUE(table.CanUndo());
  // The description counts from one, so column 1 and row 2 read as col:2 row:3.
  EXPECT_EQ(table.PeekUndo()->GetDescription(), "Pasted to cells at col:2 row:3 width:1 height:3");
  EXPECT_EQ(NextMessage(), "none");
}

TEST_F(TableTest, SelectionOfTwiceTheSourceGetsItTwice) {
  PickyTable table(1, 8);
  Label(table);
  // Rows 1 to 6 are six rows, exactly two runs of the three-row source; rows 0 and 7 must keep
  // their labels.
  table.SetRange({0, 1, 1, 7});
  EXPECT_TRUE(table.PasteAtSelection(*ColumnSource()));
  const std::vector<std::string> expected{"c0r0", "x", "y", "z", "x", "y", "z", "c0r7"};
  for (std::int32_t r = 0; r < 8; ++r) EXPECT_EQ(Text(table, 0, r), expected[static_cast<std::size_t>(r)]) << r;
}

TEST_F(TableTest, SelectionBetweenMultiplesGrowsWhenThereIsRoom) {
  struct Case {
    std::int32_t tableRows;
    bool pasted;
  };
  // Four selected rows lie between one and two runs of the source, so the paste needs six. A table
  // of 8 rows has them and the selection becomes rows 0 to 5; a table of 5 rows does not, and the
  // paste is refused.
  for (const Case& c : {Case{8, true}, Case{5, false}}) {
    PickyTable table(1, c.tableRows);
    Label(table);
    table.SetRange({0, 0, 1, 4});
    EXPECT_EQ(table.PasteAtSelection(*ColumnSource()), c.pasted);
    if (c.pasted) {
      EXPECT_EQ(table.GetRange(), (OoRect{0, 0, 1, 6}));
      EXPECT_EQ(Text(table, 0, 5), "z");
      EXPECT_EQ(Text(table, 0, 6), "c0r6");
      EXPECT_EQ(NextMessage(), "none");
    } else {
      // The message gives rows before columns, the reverse of the constructor's order.
      EXPECT_EQ(NextMessage(), "84: Could not paste 3R x 1C table into 4R x 1C area.");
      EXPECT_EQ(Text(table, 0, 0), "c0r0");
      EXPECT_FALSE(table.CanUndo());
    }
  }
}

TEST_F(TableTest, BlockSourceIntoOneCellIsRefusedWithoutChange) {
  PickyTable table(5, 5);
  Label(table);
  OoValueTable source(3, 2);  // 3 columns, 2 rows
  Label(source);
  table.SetRange({1, 1, 2, 2});
  EXPECT_FALSE(table.PasteAtSelection(source));
  EXPECT_EQ(NextMessage(), "84: Could not paste 2R x 3C table into 1R x 1C area.");
  EXPECT_EQ(Text(table, 1, 1), "c1r1");
  EXPECT_FALSE(table.CanUndo());
  EXPECT_EQ(table.GetRange(), (OoRect{1, 1, 2, 2}));
  // The shape is checked before the first cell is set: no call to SetCell has been made, not even
  // one that was later taken back.
  EXPECT_TRUE(table.flagAtSet.empty());
}

TEST_F(TableTest, NothingToPasteOrNoRoomAnswersFalseQuietly) {
  PickyTable table(2, 2);
  OoValueTable empty;
  table.SetRange({0, 0, 1, 1});
  EXPECT_FALSE(table.PasteAtSelection(empty));
  // Column 2 is one past the last column of a two-column table, so there is no room for even one
  // cell. Unlike a shape mismatch, this queues no message.
  EXPECT_FALSE(table.PasteTable(*ColumnSource(), 2, 0));
  EXPECT_EQ(NextMessage(), "none");
}

TEST_F(TableTest, RefusedValueBecomesMissingAndUndoRedoReplayThePaste) {
  PickyTable table(2, 4);
  Label(table);
  table.SetRange({0, 0, 1, 1});
  {
    OoValueTable source(2, 2);
    source.CellAt(0, 0) = "a";
    source.CellAt(1, 0) = "bad";
    source.CellAt(0, 1) = 2.5;
    source.CellAt(1, 1) = "d";
    // A 2 x 2 source into a 1 x 1 selection needs both sides stretched: refused.
    EXPECT_FALSE(table.PasteAtSelection(source));
    EXPECT_EQ(NextMessage(), "84: Could not paste 2R x 2C table into 1R x 1C area.");
    table.SetRange({0, 0, 2, 2});
    table.flagAtSet.clear();
    // False here does not mean that nothing was pasted: the three accepted values stay in the
    // table and the paste can be undone.
    EXPECT_FALSE(table.PasteAtSelection(source));
  }
  EXPECT_EQ(NextMessage(),
            "83: Not all values pasted were valid.\nThere were 1 values not pasted.\n\nIf you want to undo the "
            "operation, use the Edit menu or press Ctrl + Z.");
  OoValue refused;
  // The refused cell loses its old label c1r0 and holds a missing value of the text kind.
  table.GetCell(1, 0, refused);
  EXPECT_EQ(refused.Kind(), kValueText);
  EXPECT_TRUE(refused.IsMissing());
  EXPECT_EQ(Text(table, 0, 0), "a");
  EXPECT_EQ(Text(table, 0, 1), "2.5");
  EXPECT_EQ(Text(table, 1, 1), "d");
  // The flag is set for every cell but the last, and cleared afterwards.
  EXPECT_EQ(table.flagAtSet, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_FALSE(PasteInProgress);

  // Moves the selection away first, so the check after Undo proves that the selection is restored
  // along with the cells.
  table.SetRange({1, 3, 2, 4});
  table.Undo();
  for (std::int32_t c = 0; c < 2; ++c)
    for (std::int32_t r = 0; r < 4; ++r)
      EXPECT_EQ(Text(table, c, r), "c" + std::to_string(c) + "r" + std::to_string(r));
  EXPECT_EQ(table.GetRange(), (OoRect{0, 0, 2, 2}));

  // The source is gone; the redo record holds the pasted cells.
  table.Redo();
  EXPECT_EQ(Text(table, 0, 0), "a");
  EXPECT_EQ(Text(table, 0, 1), "2.5");
  EXPECT_EQ(Text(table, 1, 1), "d");
  EXPECT_EQ(Text(table, 0, 2), "c0r2");
  table.GetCell(1, 0, refused);
  EXPECT_TRUE(refused.IsMissing());
}

TEST_F(TableTest, ClearSelectionRecordsAndEmptiesTheCells) {
  PickyTable table(5, 4);
  Label(table);
  // Left equals right and top equals bottom, so the selection is empty: nothing is cleared and no
  // undo record is made.
  table.SetRange({3, 3, 3, 3});
  table.ClearSelection();
  EXPECT_FALSE(table.CanUndo());
  EXPECT_EQ(Text(table, 3, 3), "c3r3");

  // Columns 2 and 3, rows 0 to 2. The checks on c4r0 and c2r3 look just past the exclusive right
  // and bottom edges.
  table.SetRange({2, 0, 4, 3});
  table.ClearSelection();
  ASSERT_TRUE(table.CanUndo());
  EXPECT_EQ(table.PeekUndo()->GetDescription(), "Cleared cells at col:3 row:1 width:2 height:3");
  EXPECT_EQ(Text(table, 2, 0), "");
  EXPECT_EQ(Text(table, 3, 2), "");
  EXPECT_EQ(Text(table, 4, 0), "c4r0");
  EXPECT_EQ(Text(table, 2, 3), "c2r3");
  // 81 + 24 + 2 x (3 x 48 + 56) + 176
  EXPECT_EQ(table.PeekUndo()->SizeInBytes(), 681);

  table.Undo();
  EXPECT_EQ(Text(table, 2, 0), "c2r0");
  EXPECT_EQ(Text(table, 3, 2), "c3r2");
}

TEST_F(TableTest, FillRectCutsTheRectangleAndAsksQueuedMessages) {
  PickyTable table(3, 3);
  Label(table);
  // Puts a message in the queue beforehand; it must neither stop the fill nor still be there after
  // it.
  QueueMessage(kMsgPasteShapeMismatch, 1, 2, 3, 4);
  // The rectangle reaches past both sides of the table and is cut to {0, 1, 3, 2}, the whole of
  // row 1.
  EXPECT_TRUE(table.FillRect(OoValue(std::int32_t{7}), {-4, 1, 10, 2}));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  EXPECT_EQ(Text(table, 0, 1), "7");
  EXPECT_EQ(Text(table, 2, 1), "7");
  EXPECT_EQ(Text(table, 0, 0), "c0r0");
  EXPECT_EQ(Text(table, 0, 2), "c0r2");
  EXPECT_FALSE(table.FillRect(OoValue("bad"), {0, 0, 1, 1}));
}

TEST_F(TableTest, CopyTableRegionTakesAnIndependentCopy) {
  OoValueTable table(3, 3);
  Label(table);
  // The copy counts its cells from its own corner: its (0, 0) is the table's (1, 1).
  auto copy = CopyTableRegion(table, {1, 1, 3, 3});
  EXPECT_EQ(copy->GetExtent(), (OoTableExtent{2, 2}));
  EXPECT_EQ(Text(*copy, 0, 0), "c1r1");
  EXPECT_EQ(Text(*copy, 1, 1), "c2r2");
  table.CellAt(1, 1) = "changed";
  EXPECT_EQ(Text(*copy, 0, 0), "c1r1");
}

TEST(ValueTableTest, ShapeOperations) {
  OoValueTable table(2, 2);
  OoValue v;
  // Cells of a newly made table are the short number 0, not empty text.
  table.GetCell(1, 1, v);
  EXPECT_EQ(v.Kind(), kValueShort);
  EXPECT_EQ(v.ToInt(), 0);

  // One value for two columns: the column left over gets a missing double.
  table.AppendRow({OoValue("a")});
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{2, 3}));
  EXPECT_EQ(table.CellAt(0, 2).Text(), "a");
  EXPECT_EQ(table.CellAt(1, 2).Kind(), kValueDouble);
  EXPECT_TRUE(table.CellAt(1, 2).IsMissing());

  // Two rows go in before row 1, so the appended row moves from 2 to 4. Inserted cells are empty
  // text, unlike the zeros of a new table.
  table.InsertRows(1, 2);
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{2, 5}));
  EXPECT_EQ(table.CellAt(1, 1).Kind(), kValueText);
  EXPECT_EQ(table.CellAt(1, 2).Text(), "");
  EXPECT_EQ(table.CellAt(0, 4).Text(), "a");

  table.DeleteRows(1, 2);
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{2, 3}));
  EXPECT_EQ(table.CellAt(0, 2).Text(), "a");

  // Four values for three rows make the table one row longer; the older columns get the short 0 in
  // that new row.
  table.AppendColumn({OoValue(1.5), OoValue(2.5), OoValue(3.5), OoValue(4.5)}, "Third");
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{3, 4}));
  EXPECT_EQ(table.CellAt(0, 3).Kind(), kValueShort);
  EXPECT_DOUBLE_EQ(table.CellAt(2, 3).ToDouble(), 4.5);

  // Out of the extent: refused and read as the default value.
  EXPECT_FALSE(table.SetCell(3, 0, OoValue(1.0)));
  table.GetCell(0, 9, v);
  EXPECT_EQ(v.Kind(), kValueShort);
}

TEST(ValueTableTest, HeaderLinesAreSplitPaddedAndMoveWithTheirColumns) {
  OoValueTable table(3, 1);
  // Each header is split at its line feeds and empty parts are dropped, so "B\n\nunits" gives two
  // lines. Shorter headers are filled up with empty lines to the longest, as "A" shows.
  table.SetHeaderLines(OoStringArray{"A", "B\n\nunits", "C\n"});
  OoStringArray lines;
  ASSERT_TRUE(table.GetColumnHeader(0, lines));
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), (std::vector<std::string>{"A", ""}));
  table.GetColumnHeader(1, lines);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), (std::vector<std::string>{"B", "units"}));
  EXPECT_EQ(table.GetHeaderRowCount(), 2);
  EXPECT_FALSE(table.GetColumnHeader(3, lines));
  EXPECT_FALSE(table.GetColumnHeader(-1, lines));

  table.CellAt(1, 0) = "second";
  // The arguments are the first column and a count: one column goes, and the second column's cell
  // and header both move to index 0.
  table.DeleteColumns(0, 1);
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{2, 1}));
  EXPECT_EQ(table.CellAt(0, 0).Text(), "second");
  table.GetColumnHeader(0, lines);
  EXPECT_EQ(lines[0], "B");

  table.Resize(4, 2);
  table.GetColumnHeader(1, lines);
  EXPECT_EQ(lines[0], "C");
  // A column added by Resize has no header, so the call must empty the array still holding the
  // lines of column 1.
  table.GetColumnHeader(3, lines);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 49);
}

// Records the writer's calls as text.
class RecordingStream : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  void BeginDocument(const OoRect& r) override {
    calls.push_back("doc " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                    "," + std::to_string(r.bottom) + " el" + std::to_string(GetDocumentElement()));
  }
  void SetColumnCount(int n) override { calls.push_back("columns " + std::to_string(n)); }
  void OnBeginRow() override { calls.push_back("row el" + std::to_string(GetRowElement())); }
  void OnEndRow() override { calls.push_back("end row"); }
  // The markup mark comes from the current format's style, not from which write method was called.
  // Empty text leaves two spaces in the record, as in "text  id101".
  void WriteText(const std::string& text, int id, int) override {
    calls.push_back("text " + text + (GetFormat().GetStyle() & OoCellFormat::kStyleMarkup ? " markup" : "") + " id" +
                    std::to_string(id));
  }
  void WriteMarkupText(const std::string& text, int id, int index) override { WriteText(text, id, index); }
  void EndTable() override { calls.push_back("end table"); }
  void EndDocument() override { calls.push_back("end doc"); }
  std::vector<std::string> calls;
};

// Gives table, header row, rows and columns ids from separate ranges, so a recorded id shows which
// of these methods it came from.
class IdTable : public OoValueTable {
 public:
  using OoValueTable::OoValueTable;
  int GetTableId() const override { return 10; }
  int GetHeaderRowId() const override { return 11; }
  int GetRowId(std::int32_t row) const override { return 20 + row; }
  OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t) const override { return {100 + column, -1}; }
  bool GetCornerHeader(OoStringArray& lines) const override {
    lines = OoStringArray{"Run"};
    return true;
  }
};

TEST(TableWriteTest, WritesHeaderRowsInExportModeAndCutsTheRange) {
  IdTable table(2, 2);
  table.SetHeaderLines(OoStringArray{"A", "B"});
  table.CellAt(0, 0) = "a";
  table.CellAt(1, 0) = std::int32_t{3};
  table.CellAt(0, 1) = 0.25;
  table.CellAt(1, 1) = std::int32_t{kMissingInt};

  RecordingStream screen;
  // The range is cut to the one cell (1, 1), whose missing integer is written as empty text.
  // Export mode is off, so no header row comes out, although headers are set.
  table.Write(screen, {1, 1, 5, 9});
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"doc 1,1,2,2 el10", "columns 1", "row el21", "text  id101",
                                                    "end row", "end table", "end doc"}));

  table.SetExportMode(true);
  table.SetRowHeaderColumn(true);
  RecordingStream file;
  table.Write(file, {0, 0, 2, 2});
  EXPECT_EQ(file.calls,
            (std::vector<std::string>{"doc 0,0,2,2 el10", "row el11", "text Run markup id-1", "text A markup id100",
                                      "text B markup id101", "end row", "columns 1", "row el20", "text a id100",
                                      "text 3 id101", "end row", "row el21", "text 0.25 id100", "text  id101",
                                      "end row", "end table", "end doc"}));
  // Counts the header row as well as the two data rows.
  EXPECT_EQ(file.GetRow(), 3);
}

}  // namespace

namespace {

TEST(TableSelectionUndoTest, OppositeAndAssignmentTakeFreshSnapshots) {
  OoValueTable table(3, 3);
  Label(table);
  // The snapshot of columns 0 and 1 in row 0 is taken here, before the edit below, so this record
  // keeps c0r0. The last argument is the redo flag.
  OoTableSelectionUndo record("Edit", &table, {0, 0, 2, 1}, 0);
  table.CellAt(0, 0) = "new";
  // The opposite reads the same region from the table as it is now, so it must be made before the
  // record is applied; afterwards the edited text would be gone.
  auto opposite = record.MakeOpposite();
  EXPECT_EQ(opposite->IsRedo(), 1);
  EXPECT_EQ(opposite->GetDescription(), "Edit");
  EXPECT_EQ(static_cast<OoTableSelectionUndo&>(*opposite).GetSnapshot()->CellAt(0, 0).Text(), "new");

  OoTableSelectionUndo other("Other", &table, {2, 2, 3, 3}, 1);
  // Assignment takes over description, region and redo flag but not the stored cells: they are
  // read afresh from the table, hence "new" where the source record has c0r0.
  other = record;
  EXPECT_EQ(other.GetDescription(), "Edit");
  EXPECT_EQ(other.IsRedo(), 0);
  EXPECT_EQ(other.GetRegion(), (OoRect{0, 0, 2, 1}));
  EXPECT_EQ(other.GetSnapshot()->CellAt(0, 0).Text(), "new");
  EXPECT_EQ(record.GetSnapshot()->CellAt(0, 0).Text(), "c0r0");

  // Applying writes the snapshot back and also selects its region.
  record.Apply();
  EXPECT_EQ(table.CellAt(0, 0).Text(), "c0r0");
  EXPECT_EQ(table.GetRange(), (OoRect{0, 0, 2, 1}));
}

}  // namespace

// A plain table never asks a grid to write an unchanged cell, and marking a
// status leaves its cells alone.
TEST_F(TableTest, PlainTableNeedsNoCommitAndKeepsCellsOnStatus) {
  OoValueTable table(2, 2);
  Label(table);
  EXPECT_FALSE(table.NeedsCommit(0, 0));
  EXPECT_FALSE(table.NeedsCommit(1, 1));
  table.SetRange(OoRect{0, 0, 2, 2});
  // The status is set both ways over the whole table, so neither value may touch a cell or leave
  // an undo record.
  table.SetCellStatus(false);
  table.SetCellStatus(true);
  EXPECT_EQ(Text(table, 0, 0), "c0r0");
  EXPECT_EQ(Text(table, 1, 1), "c1r1");
  EXPECT_FALSE(table.CanUndo());
}
