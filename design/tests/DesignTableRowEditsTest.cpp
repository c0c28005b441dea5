// Run-sheet row edits, row filters, ignored response cells, column formats
// and the writers.
#include <gtest/gtest.h>

#include "design/tables/OoDesignTable.h"
#include "design/tests/RunSheetTestSupport.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/export/OoExportStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

using runsheettest::RowMap;
using runsheettest::RunOrders;

namespace {

// Records what a writer sends: rows of cell texts with their data items, and
// the attributes present when each section begins.
class RecordingStream : public OoExportStream {
 public:
  // The two flags stand in for the kind of target, so one recorder can take the XML, graphic and
  // plain paths of the writers.
  explicit RecordingStream(bool xml, bool graphic = false) : m_xml(xml), m_graphic(graphic) {}
  bool IsXmlStream() const override { return m_xml; }
  bool IsGraphicStream() const override { return m_graphic; }
  bool SupportsRichText() const override { return false; }
  // Copies the attributes as they are at this moment. The stream's own set can change from section
  // to section, so a test that looked after the writing had ended could not tell which section had
  // carried which attribute.
  void BeginSection() override {
    sectionAttributes.push_back(GetAttributes());
    sections.push_back(GetSectionElement());
  }
  // Opens an empty row in the texts and in the item ids together, so that both keep the same
  // index. WriteText appends to the last row, so a row must have begun before the first cell
  // arrives.
  void OnBeginRow() override {
    rows.emplace_back();
    items.emplace_back();
    rowElements.push_back(GetRowElement());
  }
  // Keeps the text and the item id of a cell at the same position in their rows. The style is
  // taken while the row is still empty, which gives one style per row that has cells; a row
  // without cells would add none and shift the later indexes.
  void WriteText(const std::string& text, int id, int) override {
    if (rows.back().empty()) rowStyles.push_back(GetFormat().GetStyle());
    rows.back().push_back(text);
    items.back().push_back(id);
    // Entry 3 of the sides with the value 2 is recorded as a separator, as a pair of zero-based
    // row and column. The row index counts heading rows too when the writer sends them.
    if (GetFormat().GetSides()[3] == 2) separators.push_back({static_cast<int>(rows.size()) - 1, GetColumn()});
  }
  bool m_xml;
  bool m_graphic;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::vector<int>> items;
  std::vector<std::uint8_t> rowStyles;  // style of each row's first cell
  std::vector<int> rowElements;
  std::vector<int> sections;
  std::vector<AttributeMap> sectionAttributes;
  std::vector<std::pair<int, int>> separators;
};

}  // namespace

// New ids continue from the highest one in use: with 7 on the second run, the two new runs get 8
// and 9. Standard and run orders are stored from zero, so the fourth run holds 3 in both. Factor
// and response columns must grow with the runs, filled with missing values.
TEST(DesignTableRowEdits, AppendGivesNewIdsOrdersAndMissingValues) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  d.GetRuns()[1].designId = 7;
  OoDesignTable t;
  t.AssignFromDesign(d);
  EXPECT_TRUE(t.AppendRuns(2));
  const OoDesign& c = t.GetDesign();
  ASSERT_EQ(c.GetRunCount(), 4);
  EXPECT_EQ(c.GetRuns()[2].designId, 8);
  EXPECT_EQ(c.GetRuns()[3].designId, 9);
  EXPECT_EQ(c.GetRuns()[3].standardOrder, 3);
  EXPECT_EQ(c.GetRuns()[3].runOrder, 3);
  EXPECT_TRUE(IsMissing((*c.GetFactor(0))[3]));
  EXPECT_TRUE(IsMissing((*c.GetResponse(0))[3]));
  EXPECT_EQ(c.GetResponse(0)->size(), 4u);
  EXPECT_EQ(RowMap(t), (std::vector<int>{0, 1, 2, 3}));
}

// The three runs start with the ids 1, 2 and 3. Once the third is cleared the highest remaining id
// is 2, so the new runs take 3 and 4; the cleared cell must not take part in the search for the
// highest id.
TEST(DesignTableRowEdits, AppendPassesOverAClearedDesignId) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnDesignId}, true);
  // Clearing the ID cell leaves the run without a design id.
  EXPECT_TRUE(t.SetCell(0, 2, OoValue(std::string())));
  EXPECT_TRUE(t.AppendRuns(2));
  EXPECT_EQ(t.GetDesign().GetRuns()[3].designId, 3);
  EXPECT_EQ(t.GetDesign().GetRuns()[4].designId, 4);
}

// New runs are stored after the existing ones, whatever display row they are inserted at; the run
// orders and the row map give them their place.
TEST(DesignTableRowEdits, InsertWhileSortedByRunOrderShiftsLaterRuns) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnRunOrder, -1, true);
  // Two rows at display row 1 take the run orders 1 and 2. The runs that held 1, 2 and 3 move up
  // by two to 3, 4 and 5, while run 0 stays. The new runs have the indexes 4 and 5, hence the row
  // map 0, 4, 5, 1, 2, 3.
  EXPECT_TRUE(t.InsertRuns(1, 2));
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 3, 4, 5, 1, 2}));
  EXPECT_EQ(RowMap(t), (std::vector<int>{0, 4, 5, 1, 2, 3}));
  // At the end: after the last displayed run.
  EXPECT_TRUE(t.InsertRuns(6, 1));
  EXPECT_EQ(t.GetDesign().GetRuns()[6].runOrder, 6);
  EXPECT_EQ(t.GetDesignRow(6), 6);
}

TEST(DesignTableRowEdits, InsertAtRunsWithoutRunOrderFollowsTheLastOrderedRun) {
  // Sorted by run order, the runs without one are shown last; rows inserted
  // among them (or at the end) take the run order after the last ordered run.
  for (int row : {3, 4}) {
    OoDesign d;
    DesignBuilder(d).Rows({{-1.0}, {1.0}, {-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
    // Runs 0 to 2 keep the orders 0, 1 and 2, so the new run gets 3 for both insert positions. It
    // is then shown before the unordered run, even when it was inserted at row 4, below that run.
    d.GetRuns()[3].runOrder = kUnsetRunNumber;
    OoDesignTable t;
    t.AssignFromDesign(d);
    t.SortBy(kColumnRunOrder, -1, true);
    EXPECT_TRUE(t.InsertRuns(row, 1));
    EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1, 2, kUnsetRunNumber, 3})) << row;
    EXPECT_EQ(RowMap(t), (std::vector<int>{0, 1, 2, 4, 3})) << row;
  }
}

// In a sort other than by run order, the insert position can't be expressed through run orders.
// The new run takes the next free run order, 3, and no existing run is renumbered.
TEST(DesignTableRowEdits, InsertWhileSortedOtherwisePlacesRowsAndUnsorts) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {-1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnStdOrder, kColumnRunOrder}, true);
  t.SortBy(kColumnStdOrder, -1, false);
  ASSERT_EQ(RowMap(t), (std::vector<int>{2, 1, 0}));
  // Descending standard order shows runs 2, 1, 0. The new run, index 3, goes to display row 1 and
  // gives 2, 3, 1, 0. That sequence no longer follows the sort column, so the table must stop
  // reporting itself as sorted.
  EXPECT_TRUE(t.InsertRuns(1, 1));
  EXPECT_EQ(RowMap(t), (std::vector<int>{2, 3, 1, 0}));
  EXPECT_EQ(t.GetSortKind(), kColumnNone);
  EXPECT_EQ(t.GetSortedColumnPosition(), -1);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1, 2, 3}));
}

TEST(DesignTableRowEdits, DuplicatesFollowTheBlockAndKeepIdGroupStatus) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.5}, {0.0}}).Responses(1).Blocks(1).Build();
  d.GetRuns()[1].group = 2;
  d.GetRuns()[2].rowStatus = kRowHighlighted;
  d.GetRuns()[2].comment = "check";
  (*d.GetResponse(0))[1] = 12.0;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnRunOrder, -1, true);
  // Copies display rows 1 and 2. The copies are stored as runs 4 and 5 and take the run orders 3
  // and 4, right after the copied block; run 3, which held order 3, moves to 5.
  t.DuplicateRows(1, 2);
  const OoDesign& c = t.GetDesign();
  ASSERT_EQ(c.GetRunCount(), 6);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1, 2, 5, 3, 4}));
  EXPECT_EQ(RowMap(t), (std::vector<int>{0, 1, 2, 4, 5, 3}));
  // A copy shares the design id of its source, here run 1 with id 2, unlike an appended run, which
  // gets a new id. Its standard order is new: 4, the next one after 0 to 3.
  EXPECT_EQ(c.GetRuns()[4].designId, 2);
  EXPECT_EQ(c.GetRuns()[4].group, 2);
  EXPECT_EQ(c.GetRuns()[4].standardOrder, 4);
  EXPECT_EQ(c.GetRuns()[4].buildPointType, kBuildPointNotApplicable);
  EXPECT_EQ(c.GetRuns()[5].rowStatus, kRowHighlighted);
  EXPECT_EQ(c.GetRuns()[5].comment, "check");
  EXPECT_DOUBLE_EQ((*c.GetFactor(0))[5], 0.5);
  // Run 1 has the response 12.0, but its copy starts with a missing value: factor settings are
  // duplicated, measured results are not.
  EXPECT_TRUE(IsMissing((*c.GetResponse(0))[4]));
}

TEST(DesignTableRowEdits, DuplicatesAboveARunWithoutRunOrderFollowTheLastOrderedRun) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.5}, {0.0}}).Responses(1).Blocks(1).Build();
  d.GetRuns()[3].runOrder = kUnsetRunNumber;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnRunOrder, -1, true);
  // The copies take 3 and 4, the orders after the last ordered run, and are shown before run 3.
  // That run has no order to shift and must stay unset.
  t.DuplicateRows(1, 2);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1, 2, kUnsetRunNumber, 3, 4}));
  EXPECT_EQ(RowMap(t), (std::vector<int>{0, 1, 2, 4, 5, 3}));
}

TEST(DesignTableRowEdits, DeleteClosesGapsAndRestoreGivesOrdersBack) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.5}, {0.0}, {0.25}}).Responses(1).Blocks(1).Build();
  const int orders[] = {2, 0, 4, 1, 3};
  for (int r = 0; r < 5; ++r) d.GetRuns()[r].runOrder = orders[r];
  (*d.GetResponse(0))[4] = 40.0;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnStdOrder, -1, true);
  // These are copies of the two runs, taken before the deletion, because RestoreRuns needs their
  // former run orders and the table no longer holds them afterwards.
  const std::vector<OoDesignPointInfo> saved{t.GetDesign().GetRuns()[1], t.GetDesign().GetRuns()[2]};

  // The second argument is a count, not a last row. Runs 1 and 2 go, with the run orders 0 and 4;
  // the remaining orders 2, 1, 3 close up to 1, 0, 2, and the standard orders are renumbered from
  // zero.
  EXPECT_TRUE(t.DeleteRows(1, 2));
  const OoDesign& c = t.GetDesign();
  ASSERT_EQ(c.GetRunCount(), 3);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{1, 0, 2}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(c.GetRuns()[r].standardOrder, r);
  // The value columns must lose the same entries as the runs: index 1 now holds the setting of
  // former run 3, and index 2 the response of former run 4.
  EXPECT_DOUBLE_EQ((*c.GetFactor(0))[1], 0.0);
  EXPECT_DOUBLE_EQ((*c.GetResponse(0))[2], 40.0);
  EXPECT_TRUE(t.AreRunsEdited());

  // Puts the runs back at index 1 and makes room for their old orders: with 0 and 4 returned, the
  // survivors go from 1, 0, 2 back to 2, 1, 3. The reference c still shows the table's design, so
  // it sees five runs again.
  t.RestoreRuns(1, 2, saved);
  ASSERT_EQ(c.GetRunCount(), 5);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{2, 0, 4, 1, 3}));
  for (int r = 0; r < 5; ++r) EXPECT_EQ(c.GetRuns()[r].standardOrder, r);
  EXPECT_EQ(RowMap(t), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ((*c.GetResponse(0))[4], 40.0);
  EXPECT_EQ(c.GetFactor(0)->size(), 5u);
}

// Without the first run, the first factor is left with the settings 1.0 and 1.0, a single level,
// which makes the table ask before it deletes. The second factor would still have two levels, so
// one such factor is enough.
TEST(DesignTableRowEdits, DeletingToOneLevelAsksAndNoCancels) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  {
    // The recorder answers 0, which counts as No: DeleteRows returns false and the design keeps
    // its three runs. The answer 1 below lets the same deletion through.
    MessageBoxRecorder no(0);
    EXPECT_FALSE(t.DeleteRows(0, 1));
    EXPECT_EQ(no.Ids(), (std::vector<int>{128}));
  }
  EXPECT_EQ(t.GetDesign().GetRunCount(), 3);
  {
    MessageBoxRecorder yes(1);
    EXPECT_TRUE(t.DeleteRows(0, 1));
  }
  EXPECT_EQ(t.GetDesign().GetRunCount(), 2);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1}));
}

TEST(DesignTableRowEdits, RunOrderCommands) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.0}, {0.5}}).Responses(1).Blocks(1).Build();
  const int orders[] = {7, 3, kUnsetRunNumber, 5};
  for (int r = 0; r < 4; ++r) d.GetRuns()[r].runOrder = orders[r];
  OoDesignTable t;
  t.AssignFromDesign(d);
  // Closes the gaps but keeps the sequence: 3, 5 and 7 become 0, 1 and 2, and the run without an
  // order comes last with 3.
  t.ResetRunOrder();
  EXPECT_EQ(RunOrders(t), (std::vector<int>{2, 0, 3, 1}));

  t.SortBy(kColumnStdOrder, -1, false);
  // Numbers the runs from the top of the display. Descending standard order shows run 3 first, so
  // run 3 gets 0 and run 0 gets 3.
  t.RenumberRunsAsDisplayed();
  EXPECT_EQ(RunOrders(t), (std::vector<int>{3, 2, 1, 0}));

  t.Randomize(-1, 3);
  // Sorting a copy tests that the result is a permutation of 0 to 3, without tying the test to one
  // random sequence.
  std::vector<int> sorted = RunOrders(t);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(t.GetSortKind(), kColumnRunOrder);
  // The menu has two entries per column kind: ascending at twice the kind, descending one after
  // it. Randomize sorts by run order, so the check mark of the earlier descending sort must be
  // gone.
  EXPECT_TRUE(t.GetSortMenuChecks()[2 * kColumnRunOrder]);
  EXPECT_FALSE(t.GetSortMenuChecks()[2 * kColumnStdOrder + 1]);
  // GetRunOrderValue gives the number as displayed, counted from one, while the design stores it
  // from zero.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(t.GetRunOrderValue(row), row + 1);
}

TEST(DesignTableRowEdits, RowFiltersCompareNumbersAsNumbers) {
  OoDesign d;
  std::vector<std::vector<double>> rows(12, std::vector<double>{1.0});
  DesignBuilder(d).Rows(rows).Responses(1).Blocks(1).Build();
  d.GetRuns()[3].rowStatus = kRowIgnored;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnStdOrder, -1, true);
  // Collects the display rows that pass the current filters. Filtering doesn't renumber rows, and
  // in ascending standard order a display row equals its run index, so the results below can be
  // read as run indexes.
  auto shown = [&t] {
    std::vector<int> out;
    for (int row = 0; row < 12; ++row)
      if (t.IsRowShown(row)) out.push_back(row);
    return out;
  };
  // "runorder gt 9" keeps runs 10, 11 and 12 (as texts "10" < "9").
  t.AddRowFilter(OoRowFilter(0, kColumnRunOrder, 1, OoValue("9")));
  // Rows 9 to 11 hold the displayed run numbers 10 to 12; the filter compares with the displayed
  // number, not with the stored zero-based order.
  EXPECT_EQ(shown(), (std::vector<int>{9, 10, 11}));
  t.ClearRowFilters();
  // "1.0" equals the factor value 1 and the run number 1.
  t.AddRowFilter(OoRowFilter(0, kColumnFactor, 4, OoValue("1.0")));
  t.AddRowFilter(OoRowFilter(0, kColumnRunOrder, -1, OoValue("1.0")));
  // Filters combine: the first lets all twelve runs pass, since their factor is 1, and the second
  // leaves just the run with number 1.
  EXPECT_EQ(shown(), (std::vector<int>{0}));
  t.ClearRowFilters();
  // Row status by name; comments as lower-case texts.
  t.AddRowFilter(OoRowFilter(0, kColumnRowStatus, 5, OoValue("Ignored")));
  // Relation 5 means "not equal", so the one ignored run is left out and the eleven others remain.
  EXPECT_EQ(shown().size(), 11u);
  t.ClearRowFilters();
  t.GetDesign().GetRuns()[5].comment = "Spill";
  t.AddRowFilter(OoRowFilter(0, kColumnComments, 4, OoValue("SPILL")));
  EXPECT_EQ(shown(), (std::vector<int>{5}));
  // An unknown relation lets every row pass.
  t.ClearRowFilters();
  t.AddRowFilter(OoRowFilter(0, kColumnRunOrder, 9, OoValue("3")));
  EXPECT_EQ(shown().size(), 12u);
}

TEST(DesignTableRowEdits, ResponseCellsIgnoredAndRestored) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.0}}).Responses(2).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnRunOrder}, true);
  t.SortBy(kColumnStdOrder, -1, false);  // display row k shows run 2 - k
  t.SetRange(OoRect{2, 0, 3, 2});        // the first response, display rows 0 and 1
  // The status goes through the row map: display rows 0 and 1 are runs 2 and 1, and run 0 stays in
  // use. The range ends before column 3, so the second response is untouched.
  t.SetCellStatus(false);
  const OoResponse& r0 = *t.GetDesign().GetResponse(0);
  EXPECT_TRUE(r0.IsRunIgnored(2));
  EXPECT_TRUE(r0.IsRunIgnored(1));
  EXPECT_FALSE(r0.IsRunIgnored(0));
  EXPECT_FALSE(t.GetDesign().GetResponse(1)->HasIgnoredRuns());
  EXPECT_TRUE(r0.changeFlag1);
  t.SetCellStatus(true);
  EXPECT_FALSE(r0.HasIgnoredRuns());
}

TEST(DesignTableRowEdits, WriteProducesTheDesignLayoutDocument) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.0}}).Responses(1).Blocks(1).Build();
  d.GetFactor(0)->name = "Temp";
  d.GetFactor(0)->units = "C";
  d.GetResponse(0)->name = "Yield";
  d.GetRuns()[1].comment = "two\r\nlines\nand\rmore";
  // The stored order 5 is displayed as 6, which the "not equal to 6" filter below takes out. The
  // third run therefore lies inside the written rectangle but produces no row.
  d.GetRuns()[2].runOrder = 5;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnRunOrder, kColumnComments}, true);
  t.SortBy(kColumnStdOrder, -1, true);
  t.AddRowFilter(OoRowFilter(0, kColumnRunOrder, 5, OoValue("6")));

  RecordingStream stream(true);
  t.Write(stream, OoRect{0, 0, 4, 3});
  // Two sections are sent: 3 for the headings and 7 for the data rows. Attribute 4 belongs to the
  // headings and must not be carried over into the data section, which has attribute 8.
  ASSERT_EQ(stream.sections, (std::vector<int>{3, 7}));
  const auto& header = stream.sectionAttributes[0];
  EXPECT_EQ(header.at({4, false}), "1");
  EXPECT_EQ(header.at({5, false}), "1");
  EXPECT_EQ(stream.sectionAttributes[1].count({4, false}), 0u);
  EXPECT_EQ(stream.sectionAttributes[1].count({8, false}), 1u);
  EXPECT_EQ(stream.GetDocumentElement(), 2);

  ASSERT_EQ(stream.rows.size(), 4u);  // Name, Units, two of the three runs
  // The heading rows begin with a label cell that the data rows lack, so a column's index is one
  // higher here than in the data: Comments is cell 2 in this row and cell 1 in the data rows.
  EXPECT_EQ(stream.rows[0], (std::vector<std::string>{"Name", "Run", "Comments", "A:Temp", "Yield"}));
  EXPECT_EQ(stream.items[0], (std::vector<int>{112, 119, 131, 125, 128}));
  EXPECT_EQ(stream.rows[1], (std::vector<std::string>{"Units", "", "", "C", ""}));
  // The id -1 marks cells without a data item; the Run and Comments columns have no units.
  EXPECT_EQ(stream.items[1], (std::vector<int>{112, -1, -1, 126, 129}));
  EXPECT_EQ(stream.rowElements[0], 6);
  EXPECT_EQ(stream.rowElements[2], 9);
  EXPECT_EQ(stream.rows[2][0], "1");
  // Line breaks become slashes, and a carriage return followed by a line feed counts as one break,
  // so no empty part appears between "two" and "lines".
  EXPECT_EQ(stream.rows[3][1], "two/lines/and/more");
  EXPECT_EQ(stream.items[3], (std::vector<int>{120, 132, 127, 130}));
  EXPECT_FALSE(t.IsLayoutWritten());
}

TEST(DesignTableRowEdits, WriteMarksStatusesSeparatorsAndIgnoredRunOrders) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {0.0}}).Responses(1).Blocks(1).Build();
  d.GetRuns()[0].rowStatus = kRowIgnored;
  d.GetRuns()[2].rowStatus = kRowVerification;
  d.GetRuns()[2].group = 1;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnGroup, kColumnRunOrder}, true);
  t.SortBy(kColumnStdOrder, -1, true);

  RecordingStream graphic(false, true);
  t.Write(graphic, OoRect{0, 0, 2, 3});
  // The graphic stream gets no heading rows, so the row indexes are those of the displayed runs,
  // and cell 1 is the run order.
  ASSERT_EQ(graphic.rows.size(), 3u);
  EXPECT_EQ(graphic.rows[0][1], "{1}");
  EXPECT_EQ(graphic.rows[1][1], "2");
  EXPECT_EQ(graphic.rows[2][1], "[3]");
  // Styles are bit flags, so the expected bit is masked out and other bits may be set as well. An
  // ignored run is struck out, a verification run is bold, and a normal run has no style.
  EXPECT_EQ(graphic.rowStyles[0] & OoCellFormat::kStyleStrikeOut, OoCellFormat::kStyleStrikeOut);
  EXPECT_EQ(graphic.rowStyles[1], 0);
  EXPECT_EQ(graphic.rowStyles[2] & OoCellFormat::kStyleBold, OoCellFormat::kStyleBold);
  // The group changes between the second and third rows.
  EXPECT_EQ(graphic.separators, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));

  RecordingStream xml(true);
  t.Write(xml, OoRect{0, 0, 2, 3});
  // Two heading rows come first in XML, so index 2 is the first run. Its number is written without
  // the braces, which are for display and would spoil the value for a reader of the data.
  EXPECT_EQ(xml.rows[2][1], "1");
}

TEST(DesignTableRowEdits, ExportLeavesResponsesOutAndNotesNameRuns) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0, 0.5}, {1.0, -0.5}}).Responses(1).Blocks(1).Build();
  d.GetFactor(1)->name = "Time";
  d.GetRuns()[0].runOrder = kUnsetRunNumber;
  d.GetRuns()[1].runOrder = 0;
  d.GetRuns()[1].rowStatus = kRowHighlighted;
  d.GetRuns()[1].comment = "late";
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnStdOrder}, true);
  t.SortBy(kColumnStdOrder, -1, true);

  RecordingStream stream(false);
  // The export has its own choice of columns: Run and Block are written although the selection
  // names just the standard order, and the response is left out although the rectangle covers it.
  t.WriteForExport(stream, OoRect{0, 0, 4, 2});
  ASSERT_EQ(stream.rows.size(), 3u);
  EXPECT_EQ(stream.rows[0], (std::vector<std::string>{"Std", "Run", "Block", "A:", "B:Time"}));
  ASSERT_EQ(stream.rows[1].size(), 5u);
  EXPECT_EQ(stream.rows[1][0], "1");
  EXPECT_EQ(stream.rows[1][1], "");
  EXPECT_EQ(stream.rows[2][1], "1");
  // Index 2 is the second run, since the export sends one heading row first. Highlighted runs are
  // written in italics.
  EXPECT_EQ(stream.rowStyles[2] & OoCellFormat::kStyleItalic, OoCellFormat::kStyleItalic);

  // There is one note per row, with an empty text for a run without a comment. The prefix gives
  // the displayed run number: the second row has the stored order 0 and so becomes "Run 1".
  const OoStringArray notes = t.GetRowNotes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "");
  EXPECT_EQ(notes[1], "Run 1: late");
}

TEST(DesignTableRowEdits, ColumnFormatsAndAnchorCell) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  d.GetResponse(0)->format = OoFormat::FromBits(0x0003);
  OoDesignTable t;
  EXPECT_EQ(t.GetAnchorCell().column, 0);
  EXPECT_EQ(t.GetAnchorCell().row, 0);
  // The anchor cell is plain state of the table: it can be set before a design is assigned and
  // isn't limited to existing rows.
  t.SetAnchorCell(OoAnchorCell{2, 7});
  EXPECT_EQ(t.GetAnchorCell().column, 2);
  EXPECT_EQ(t.GetAnchorCell().row, 7);
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnRunOrder}, true);
  // With run order as the one selected column, column 1 is the factor and column 2 the response.
  // Run order uses the default format; the response column takes its format from the response
  // itself.
  EXPECT_EQ(t.GetColumnFormat(0).GetBits(), OoFormat().GetBits());
  EXPECT_EQ(t.GetColumnFormat(2).GetBits(), d.GetResponse(0)->GetNumberFormat(1).GetBits());
}

TEST(DesignTableRowEdits, LargeDeletionKeepsOrdersConsecutive) {
  OoDesign d;
  std::vector<std::vector<double>> rows;
  // Seven different settings repeat through the runs, so the survivors still have several levels
  // and the deletion doesn't raise the question about a single level.
  for (int r = 0; r < 1100; ++r) rows.push_back({static_cast<double>(r % 7) / 7.0});
  DesignBuilder(d).Rows(rows).Responses(1).Blocks(1).Build();
  for (int r = 0; r < 1100; ++r) d.GetRuns()[r].runOrder = 1099 - r;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnRunOrder, -1, true);
  // Run orders are the reverse of the run indexes. Removing display rows 25 to 1074 leaves the
  // orders 0 to 24 and 1075 to 1099, and the latter must close up to 25 to 49.
  ASSERT_TRUE(t.DeleteRows(25, 1050));
  const OoDesign& c = t.GetDesign();
  ASSERT_EQ(c.GetRunCount(), 50);
  std::vector<int> orders = RunOrders(t);
  std::sort(orders.begin(), orders.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(orders[static_cast<std::size_t>(i)], i);
  for (int row = 0; row < 50; ++row) EXPECT_EQ(t.GetRunOrderValue(row), row + 1);
  EXPECT_EQ(c.GetFactor(0)->size(), 50u);
}
