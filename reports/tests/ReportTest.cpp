// The report base: visible rectangle, extent, hit tests and row marks.
#include <gtest/gtest.h>

#include <string>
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
