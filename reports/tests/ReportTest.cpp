// The report base: visible rectangle, extent, hit tests and row marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "document/binary/MemoryIO.h"
#include "reports/streams/OoDelimitedStream.h"
#include "reports/streams/OoReport.h"
#include "reports/streams/OoReportStreams.h"

namespace {

// A title line and two rows of a name and a number.
class ExampleReport : public OoReport {
 public:
  void Write(OoExportStream& stream, const OoRect& range) override {
    ClearRowMarks();
    stream.SetDocumentElement(10);
    BeginReport(stream, range);
    SetColumnCount(2);
    AddRowMark(3300);
    WriteLine("Title", 7, -1);
    stream.SetRowElement(17);
    AddRowMark(3336);
    if (IsRowVisible()) {
      BeginRow();
      WriteText("A", 145, -1);
      WriteNumber(1.5, 153, -1);
      EndRow();
    }
    if (IsRowVisible()) {
      BeginRow();
      WriteText("B", 145, -1);
      WriteEmptyCell();
      EndRow();
    }
    EndTable();
    EndReport();
  }
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }
};

// Twenty rows of five cells, each cell's id its column * 100 + row.
class GridReport : public OoReport {
 public:
  void Write(OoExportStream& stream, const OoRect& range) override {
    BeginReport(stream, range);
    SetColumnCount(5);
    for (int row = 0; row < 20; ++row) {
      if (!IsRowVisible()) continue;
      BeginRow();
      for (int column = 0; column < 5; ++column) WriteInteger(row, column * 100 + row, -1);
      EndRow();
    }
    EndReport();
  }
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }
  int GetMinimumColumns() const override { return minimumColumns; }
  int minimumColumns = 1;
};

// Keeps "row:column=text" for every text that reaches it.
class CellRecorder : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  void WriteText(const std::string& text, int, int) override {
    cells.push_back(std::to_string(GetRow()) + ":" + std::to_string(GetColumn()) + "=" + text);
  }
  void EndDocument() override { rowElementAtEnd = GetRowElement(); }
  std::vector<std::string> cells;
  int rowElementAtEnd = -1;
};

}  // namespace

TEST(OoReport, ExampleReportThroughTheTabStream) {
  OoMemoryStream memory;
  memory.Open(kStreamWrite);
  memory.SetSeparator(OoStream::kSeparatorTab);
  ExampleReport report;
  {
    OoDelimitedStream stream(&memory);
    report.Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  }
  auto block = memory.Detach();
  ASSERT_TRUE(block.has_value());
  std::string text;
  for (unsigned char c : *block) {
    if (c == 0) break;
    text += static_cast<char>(c);
  }
  EXPECT_EQ(text, "Title\r\nA\t1.5\r\nB\t\r\n");
}

TEST(OoReport, ExtentHitTestAndRowMarks) {
  ExampleReport report;
  EXPECT_EQ(report.GetExtent(), (OoTableExtent{2, 3}));

  for (int column = 0; column < 3; ++column)
    EXPECT_EQ(report.HitTest(column, 0), 7) << column;  // the title line's id in every column
  EXPECT_EQ(report.HitTest(0, 1), 145);
  EXPECT_EQ(report.HitTest(1, 1), 153);
  EXPECT_EQ(report.HitTest(1, 2), -1);  // the empty cell
  EXPECT_EQ(report.HitTest(4, 2), -1);  // nothing written there

  report.Write(*std::make_unique<OoMeasurementStream>(), OoRect{0, 0, 2147483647, 2147483647});
  EXPECT_EQ(report.GetRowMarkAt(0), 3300);
  EXPECT_EQ(report.GetRowMarkAt(1), 3336);
  EXPECT_EQ(report.GetRowMarkAt(2), 3336);
  EXPECT_EQ(report.GetRowMarkAt(-5), 3300);  // above the first mark
  EXPECT_EQ(GridReport().GetRowMarkAt(0), -1);
}

TEST(OoReport, VisibleRectangleSendsOnlyItsCells) {
  GridReport report;
  CellRecorder stream;
  report.Write(stream, OoRect{0, 5, 3, 10});
  std::vector<std::string> expected;
  for (int row = 5; row < 10; ++row)
    for (int column = 0; column < 3; ++column)
      expected.push_back(std::to_string(row - 5) + ":" + std::to_string(column) + "=" + std::to_string(row));
  EXPECT_EQ(stream.cells, expected);
  EXPECT_EQ(stream.rowElementAtEnd, 0);  // the last row (20) is not visible: the row element is untouched

  CellRecorder whole;
  report.Write(whole, OoRect{0, 0, 2147483647, 2147483647});
  EXPECT_EQ(whole.cells.size(), 100u);
  EXPECT_EQ(whole.rowElementAtEnd, OoReport::kNoRowElement);

  EXPECT_EQ(report.HitTest(4, 19), 419);
  EXPECT_EQ(report.GetExtent(), (OoTableExtent{5, 20}));
  report.minimumColumns = 8;
  EXPECT_EQ(report.GetExtent(), (OoTableExtent{5, 20}));  // measured once
  EXPECT_EQ(report.RemeasureExtent(), (OoTableExtent{8, 20}));
}

TEST(OoReport, AnchorCellLivesWithItsOwner) {
  ExampleReport report;
  report.SetAnchorCell(OoAnchorCell{3, 4});  // none attached: nothing stored
  EXPECT_EQ(report.GetAnchorCell().column, 0);
  EXPECT_EQ(report.GetAnchorCell().row, 0);

  OoAnchorCell owned{1, 2};
  report.AttachAnchorCell(&owned);
  EXPECT_EQ(report.GetAnchorCell().column, 1);
  report.SetAnchorCell(OoAnchorCell{5, 6});
  EXPECT_EQ(owned.column, 5);
  EXPECT_EQ(owned.row, 6);

  const ExampleReport copy(report);  // the copy does not share the owner's cell
  EXPECT_EQ(copy.GetAnchorCell().column, 0);
}

namespace {

// Two tables. The first: its title (row 0), two bold heading lines (rows 1
// and 2: "", "Sum of", "Mean" and "Source", "Squares", "Square"), three rows
// of a name and two numbers (3 to 5), then a note after its end (row 6). The
// second: a bold label beside a number on each of its two rows (7 and 8),
// no heading line.
class TwoTableReport : public OoReport {
 public:
  void Write(OoExportStream& stream, const OoRect& range) override {
    BeginReport(stream, range);
    SetColumnCount(3);
    SetStyle(1, true);
    WriteSpanningText("Analysis", 3, -1, -1);
    const std::vector<std::vector<std::string>> headings = {{"", "Sum of", "Mean"}, {"Source", "Squares", "Square"}};
    for (const std::vector<std::string>& line : headings) {
      if (!IsRowVisible()) continue;
      BeginRow();
      for (const std::string& text : line) WriteText(text, -1, -1);
      EndRow();
    }
    SetStyle(0, true);
    for (const auto& [name, value] : {std::pair{"Model", 12.5}, std::pair{"A", 10.0}, std::pair{"Residual", 2.0}}) {
      if (!IsRowVisible()) continue;
      BeginRow();
      WriteText(name, -1, -1);
      WriteNumber(value, -1, -1);
      WriteNumber(value / 2, -1, -1);
      EndRow();
    }
    EndTable();
    WriteLine("Note", -1, -1);
    for (const auto& [name, value] : {std::pair{"Std. Dev.", 1.5}, std::pair{"Mean", 4.0}}) {
      if (!IsRowVisible()) continue;
      BeginRow();
      SetStyle(1, true);
      WriteText(name, -1, -1);
      SetStyle(0, true);
      WriteNumber(value, -1, -1);
      EndRow();
    }
    EndTable();
    EndReport();
  }
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }
};

std::string TabText(OoReport& report, const OoRect& range) {
  OoMemoryStream memory;
  memory.Open(kStreamWrite);
  memory.SetSeparator(OoStream::kSeparatorTab);
  {
    OoDelimitedStream stream(&memory);
    report.Write(stream, range);
  }
  auto block = memory.Detach();
  std::string text;
  if (block.has_value())
    for (unsigned char c : *block) {
      if (c == 0) break;
      text += static_cast<char>(c);
    }
  return text;
}

}  // namespace

TEST(OoReport, ARangeInATableWithHeadingLinesHasThoseAboveIt) {
  TwoTableReport report;
  ASSERT_EQ(report.GetExtent(), (OoTableExtent{3, 9}));
  const struct {
    OoRect range;
    bool inTable;
    std::vector<std::int32_t> rows;
  } cases[] = {
      {{0, 3, 2, 4}, true, {1, 2}},  // the Model row
      {{1, 4, 2, 6}, true, {1, 2}},  // the numbers of A and Residual
      {{0, 2, 2, 5}, true, {1}},     // from the second heading line down
      {{0, 0, 2, 4}, true, {}},      // the title and the headings with the row
      {{0, 5, 2, 7}, false, {}},     // Residual and the note of the next table
      {{0, 7, 2, 8}, false, {}},     // the table without heading lines
      {{0, 3, 2, 3}, false, {}},     // no row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range.top << " to " << c.range.bottom);
    std::vector<std::int32_t> rows{99};
    EXPECT_EQ(report.GetTableHeadingRows(c.range, rows), c.inTable);
    EXPECT_EQ(rows, c.rows);
  }
}

namespace {

// Two tables whose first heading line holds a single bold text. The first:
// a line of two empty cells and "Power at 5 %" spanning the last two columns
// (row 0) over the bold "Term", "df", "1 SD" and "2 SD" (row 1), then two
// rows of a term and three numbers (2 and 3). The second: its bold title
// "Constraints" written as a line (row 4), an empty row (5), the bold
// "Fixed" in the first column (6) over the bold "Component" and
// "Components" (7) and one row of a letter and a text (8).
class SingleTextHeadingReport : public OoReport {
 public:
  void Write(OoExportStream& stream, const OoRect& range) override {
    BeginReport(stream, range);
    SetColumnCount(4);
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(1, true);
      WriteEmptyCell();
      WriteEmptyCell();
      WriteSpannedCell("Power at 5 %", 2, -1, -1);
      EndRow();
    }
    Line({"Term", "df", "1 SD", "2 SD"});
    SetStyle(0, true);
    for (const auto& [name, power] : {std::pair{"A", 0.25}, std::pair{"B", 0.5}}) {
      if (!IsRowVisible()) continue;
      BeginRow();
      WriteText(name, -1, -1);
      WriteInteger(1, -1, -1);
      WriteNumber(power, -1, -1);
      WriteNumber(2 * power, -1, -1);
      EndRow();
    }
    EndTable();
    SetStyle(1, true);
    WriteLine("Constraints", -1, -1);
    NextRow();
    Line({"Fixed"});
    Line({"Component", "Components"});
    SetStyle(0, true);
    Line({"A", "A + B = 1"});
    EndTable();
    EndReport();
  }
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }

 private:
  void Line(const std::vector<std::string>& texts) {
    if (!IsRowVisible()) return;
    BeginRow();
    for (const std::string& text : texts) WriteText(text, -1, -1);
    EndRow();
  }
};

}  // namespace

// A line of one bold text just above a line of headings heads the columns
// with it; a bold title line with a gap under it does not.
TEST(OoReport, ASingleBoldTextJustAboveTheHeadingsIsOneOfThem) {
  SingleTextHeadingReport report;
  ASSERT_EQ(report.GetExtent(), (OoTableExtent{4, 9}));
  const struct {
    OoRect range;
    bool inTable;
    std::vector<std::int32_t> rows;
  } cases[] = {
      {{0, 2, 4, 4}, true, {0, 1}},  // both terms
      {{2, 3, 4, 4}, true, {0, 1}},  // B's powers
      {{0, 1, 4, 3}, true, {0}},     // from the column headings down
      {{0, 8, 2, 9}, true, {6, 7}},  // the component's row, without the title
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range.top << " to " << c.range.bottom);
    std::vector<std::int32_t> rows{99};
    EXPECT_EQ(report.GetTableHeadingRows(c.range, rows), c.inTable);
    EXPECT_EQ(rows, c.rows);
  }
  // Copied under them.
  report.SetLeadingRows({0, 1});
  EXPECT_EQ(TabText(report, OoRect{2, 3, 4, 4}), "Power at 5 %\r\n1 SD\t2 SD\r\n0.5\t1\r\n");
}

TEST(OoReport, LeadingRowsAreWrittenJustAboveTheRange) {
  TwoTableReport report;
  ASSERT_EQ(report.GetExtent().rows, 9);
  report.SetLeadingRows({2, 1});
  EXPECT_EQ(TabText(report, OoRect{0, 4, 3, 6}),
            "\tSum of\tMean\r\nSource\tSquares\tSquare\r\nA\t10\t5\r\nResidual\t2\t1\r\n");
  EXPECT_EQ(TabText(report, OoRect{1, 3, 2, 4}), "Sum of\r\nSquares\r\n12.5\r\n");
  // Without them, the range alone.
  report.SetLeadingRows({});
  EXPECT_EQ(TabText(report, OoRect{0, 4, 3, 6}), "A\t10\t5\r\nResidual\t2\t1\r\n");
}
