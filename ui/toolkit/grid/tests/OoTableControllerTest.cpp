// Sizes from a text-box hook of width 80 and 16 pixels a line (plus the
// 8-pixel margin), and from a line measure of 7 pixels a character.
#include "foundation/tables/OoTable.h"
#include "foundation/text/TextBoxSize.h"
#include "ui/toolkit/grid/OoTableController.h"
#include "ui/toolkit/grid/tests/FakeGridV.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

// A table of any extent without cells.
class ExtentTable : public OoTable {
 public:
  // Reports an extent and stores no cells, so a test can claim 100000000 rows without the memory
  // for them. Reads give a default value and writes are refused.
  ExtentTable(int columns, int rows) : m_extent{columns, rows} {}
  OoTableExtent GetExtent() const override { return m_extent; }
  void GetCell(std::int32_t, std::int32_t, OoValue& out) const override { out = OoValue(); }
  bool SetCell(std::int32_t, std::int32_t, const OoValue&) override { return false; }
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }

 private:
  OoTableExtent m_extent;
};

// The font is ignored, so the widths don't depend on the fonts installed. size() counts bytes,
// which equals characters for the ASCII headings used here: "Order" measures 5 x 7 = 35.
OoSize SevenPixelCharacters(const OoFontSpec&, const std::string& line) {
  return {static_cast<std::int32_t>(line.size()) * 7, 16};
}

class OoTableControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook is shared state outside the fixture, so the previous one is kept and TearDown puts
    // it back. Otherwise the 80-pixel box would leak into tests that run later.
    m_previousHook = SetTextBoxSizeHook([](int lines) { return OoTextBoxSize{80, lines * 16 + 8}; });
  }
  void TearDown() override { SetTextBoxSizeHook(m_previousHook); }

  FakeGridV grid;

 private:
  TextBoxSizeHook m_previousHook;
};

}  // namespace

TEST_F(OoTableControllerTest, SizesComeFromTheTextBoxes) {
  auto table = std::make_shared<OoValueTable>(3, 5);
  const OoTableController controller(&grid, table, true, 0, 0, false);
  const OoGridLayout& layout = controller.GetLayout();
  EXPECT_EQ(layout.columns.count, 3);
  EXPECT_EQ(layout.rows.count, 5);
  // One text line: 1 x 16 + 8 = 24. The column default below is the box's width.
  EXPECT_EQ(layout.rows.defaultSize, 24);
  EXPECT_EQ(layout.columns.defaultSize, 80);
  EXPECT_EQ(layout.rows.minSize, 20);
  EXPECT_EQ(layout.columns.minSize, 20);
  // No OnSize has reached this controller, so its bounds are still one pixel square. The header
  // sizes are checked on a second controller that has been sized.
  EXPECT_EQ(layout.bounds, (OoRect{0, 0, 1, 1}));
  // Compares addresses, not contents: the grid works from the controller's own layout object, so
  // the controller must outlive the grid's use of it.
  EXPECT_EQ(grid.layout, &layout);

  OoTableController sized(&grid, table, true, 0, 0, false);
  sized.OnSize({0, 0, 300, 200});
  // No heading lines: 0 x 16 + 8 = 8, raised to 20; row headers 20 wide.
  EXPECT_EQ(sized.GetColumnHeaderHeight(), 20);
  EXPECT_EQ(sized.GetRowHeaderWidth(), 20);
  EXPECT_EQ(sized.GetLayout().rows.spanStart, 20);
  EXPECT_EQ(sized.GetLayout().columns.spanStart, 20);
}

TEST_F(OoTableControllerTest, HeadingLinesSetTheHeaderHeight) {
  auto table = std::make_shared<OoValueTable>(2, 5);
  // Column 1 has no heading, so the two lines of column 0 alone set the height of the whole
  // header.
  table->SetHeaderLines(0, "Run\nOrder");
  OoTableController controller(&grid, table, false, 0, 0, false);
  controller.OnSize({0, 0, 300, 200});
  // 2 x 16 + 8 = 40; no row headers asked for.
  EXPECT_EQ(controller.GetLayout().rows.spanStart, 40);
  EXPECT_EQ(controller.GetLayout().columns.spanStart, 0);
  // Given heights win.
  OoTableController given(&grid, table, false, 30, 25, false);
  given.OnSize({0, 0, 300, 200});
  // The fourth argument (30) is the row height and the fifth (25) the header height. 25 stands
  // although the two-line heading would ask for 40, and the minimum row size stays 20 whatever is
  // given.
  EXPECT_EQ(given.GetLayout().rows.spanStart, 25);
  EXPECT_EQ(given.GetLayout().rows.defaultSize, 30);
  EXPECT_EQ(given.GetLayout().rows.minSize, 20);
}

TEST_F(OoTableControllerTest, ATableWithRowHeadersGetsATextBoxWideColumn) {
  auto table = std::make_shared<OoValueTable>(2, 5);
  // The controller's third argument is false here, so the header column comes from the table's own
  // flag. It is as wide as the text box, 80, not the 20 of the plain row headers in the first
  // test.
  table->SetRowHeaderColumn(true);
  OoTableController controller(&grid, table, false, 0, 0, false);
  controller.OnSize({0, 0, 300, 200});
  EXPECT_EQ(controller.GetLayout().columns.spanStart, 80);
}

TEST_F(OoTableControllerTest, ManyRowsKeepTheTotalInside31Bits) {
  // At the usual 24 pixels these rows would total 2400000000, more than a 32-bit int holds
  // (2147483647), so the default row size has to shrink.
  auto table = std::make_shared<ExtentTable>(3, 100000000);
  const OoTableController controller(&grid, table, true, 0, 0, false);
  const OoGridAxis& rows = controller.GetLayout().rows;
  // floor(2147483646 / 100000000) = 21.
  EXPECT_EQ(rows.defaultSize, 21);
  // Widened before multiplying, so that a row size that is too large fails the check instead of
  // overflowing inside it.
  EXPECT_LT(static_cast<long long>(rows.count) * rows.defaultSize, INT_MAX);
  EXPECT_EQ(rows.totalSize, 2100000000);
  EXPECT_EQ(rows.minSize, 20);
}

TEST_F(OoTableControllerTest, FittedColumnsTakeTheirHeadingWidths) {
  auto table = std::make_shared<OoValueTable>(3, 5);
  table->SetHeaderLines(0, "Run\nOrder");
  table->SetHeaderLines(1, "Factor 1\nA:Temperature");
  OoTableController controller(&grid, table, true, 0, 0, true, SevenPixelCharacters);
  const OoGridAxis& columns = controller.GetLayout().columns;
  // The widest line and two spaces: (5 + 2) x 7 and (13 + 2) x 7; column 2
  // has two empty lines: the spaces alone.
  EXPECT_EQ(columns.SizeOf(0), 49);
  EXPECT_EQ(columns.SizeOf(1), 105);
  EXPECT_EQ(columns.SizeOf(2), 14);
  // Without fitting every column keeps the default.
  OoTableController plain(&grid, table, true, 0, 0, false, SevenPixelCharacters);
  // The measure is passed again, so the sixth argument alone decides about fitting: 80 here
  // against 105 above.
  EXPECT_EQ(plain.GetLayout().columns.SizeOf(1), 80);
}

TEST_F(OoTableControllerTest, WholeColumnsAndRowsSelectAcrossTheTable) {
  auto table = std::make_shared<OoValueTable>(4, 6);
  OoTableController controller(&grid, table, true, 20, 20, false);
  controller.OnSize({0, 0, 300, 200});
  controller.OnRangeChanged({OoCellRange::RangeColumns, 1, 0, 2, 1}, false);
  // The range gives a start and counts, the rectangle edges with the right and bottom ones
  // exclusive: 2 columns from 1 end at 3, and the row part widens to all 6 rows.
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 0, 3, 6}));
  controller.OnRangeChanged({OoCellRange::RangeRows, 0, 2, 1, 3}, false);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{0, 2, 4, 5}));
  controller.OnRangeChanged({OoCellRange::RangeRows, 0, 0, 1, 1}, true);
  // With true the new range extends the selection: row 0 joined to rows 2 to 4 gives rows 0 to 4,
  // with row 1 taken in although neither range named it.
  EXPECT_EQ(table->GetClampedRange(), (OoRect{0, 0, 4, 5}));
  controller.OnRangeChanged({OoCellRange::RangeAll, 0, 0, 1, 1}, false);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{0, 0, 4, 6}));
  controller.OnRangeChanged({OoCellRange::RangeNone, 0, 0, 1, 1}, false);
  // RangeNone clears the selection even though it carries a cell of its own.
  EXPECT_TRUE(table->GetClampedRange().IsEmpty());
}
