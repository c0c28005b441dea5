// Pixel values are worked by hand from the header sizes and item sizes of
// each layout; the arithmetic sits beside the values.
#include "ui/toolkit/grid/OoGridLayout.h"

#include <gtest/gtest.h>

namespace {

// A row-header column of 20, a header band of 20 on top, columns of 100 and
// rows of 20 inside 0, 0 .. 520, 300: the columns span 20 .. 520 (items
// 0 .. 4 exactly), the rows 20 .. 300.
OoGridLayout SheetLayout(int columnCount, int rowCount) {
  OoGridLayout layout;
  const OoRect bounds{0, 0, 520, 300};
  layout.ResetLayout({columnCount, rowCount}, {100, 20}, {50, 10}, bounds);
  layout.SetLayout({20, 20, 520, 300}, bounds, 20, 20, true, 0);
  return layout;
}

}  // namespace

TEST(OoGridLayoutTest, HitTestsCellsHeadersAndDividers) {
  // Five rows: the cells end at 20 + 5 x 20 = 120; below them lies the
  // empty band. Column 1 starts at 120, column 0 ends at 119.
  const OoGridLayout layout = SheetLayout(10, 5);
  struct Case {
    OoPoint point;
    bool wide;
    OoCellRange hit;
  };
  const Case cases[] = {
      // The first pixel of column 1 belongs to column 0 among the cells ...
      {{120, 50}, false, {OoCellRange::RangeCell, 0, 1, 1, 1}},
      {{121, 50}, false, {OoCellRange::RangeCell, 1, 1, 1, 1}},
      // ... and is column 0's divider in the header band; so is 121, two
      // pixels right of 119; 150 is 31 away from it: column 1's header.
      {{120, 10}, false, {OoCellRange::RangeColumnDivider, 0, 0, 1, 1}},
      {{121, 10}, false, {OoCellRange::RangeColumnDivider, 0, 0, 1, 1}},
      {{150, 10}, false, {OoCellRange::RangeColumns, 1, 0, 1, 1}},
      {{10, 10}, false, {OoCellRange::RangeCorner, -1, 0, 1, 1}},
      // The wide corner: up to 3 pixels left of the span start is the
      // row-header divider, and so are the first 3 pixels right of it.
      {{17, 10}, true, {OoCellRange::RangeColumnDivider, -1, 0, 1, 1}},
      {{22, 10}, true, {OoCellRange::RangeColumnDivider, -1, 0, 1, 1}},
      {{16, 10}, true, {OoCellRange::RangeCorner, -1, 0, 1, 1}},
      {{10, 50}, false, {OoCellRange::RangeRows, 0, 1, 1, 1}},
      {{200, 200}, false, {OoCellRange::RangeTitleBand, 0, 0, 1, 1}},
      {{521, 50}, false, {OoCellRange::RangeNone, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout.HitTest(c.point, c.wide), c.hit) << c.point.x << ", " << c.point.y;
  }
}

TEST(OoGridLayoutTest, RangeRectsByKind) {
  const OoGridLayout layout = SheetLayout(10, 30);
  struct Case {
    OoCellRange range;
    OoRect rect;
  };
  const Case cases[] = {
      {{OoCellRange::RangeNone, 0, 0, 1, 1}, {}},
      {{OoCellRange::RangeCorner, 0, 0, 1, 1}, {0, 0, 20, 20}},
      {{OoCellRange::RangeColumnHeader, 1, 0, 1, 1}, {120, 0, 220, 20}},
      {{OoCellRange::RangeRowHeader, 0, 2, 1, 1}, {0, 60, 20, 80}},
      {{OoCellRange::RangeCell, 1, 2, 1, 1}, {120, 60, 220, 80}},
      // Two columns left and three rows up from cell (3, 5): columns 1, 2
      // and rows 2 .. 4.
      {{OoCellRange::RangeBlock, 3, 5, -2, -3}, {120, 60, 320, 120}},
      {{OoCellRange::RangeColumns, 1, 0, 2, 1}, {120, 0, 320, 300}},
      {{OoCellRange::RangeRows, 0, 2, 1, 2}, {0, 60, 520, 100}},
      // No title: the band is empty, ending where the header band starts.
      {{OoCellRange::RangeTitleBand, 0, 0, 1, 1}, {0, 0, 520, 0}},
      {{OoCellRange::RangeAll, 0, 0, 1, 1}, {0, 0, 521, 301}},
  };
  for (const Case& c : cases) EXPECT_EQ(layout.RangeRect(c.range), c.rect) << c.range.kind;
}

TEST(OoGridLayoutTest, ClipRangeKeepsTheShownPart) {
  // Rows 20 .. 300 hold rows 0 .. 13 exactly (14 x 20 = 280).
  OoGridLayout layout = SheetLayout(10, 30);
  EXPECT_EQ(layout.ClipRange({3, 12, 8, 20}), (OoRect{320, 260, 520, 300}));
  // Wholly below the shown rows: nothing.
  EXPECT_EQ(layout.ClipRange({0, 20, 2, 25}), OoRect{});
  layout.rows.SetFirst(10);
  // Row 10 is now at 20; rows 0 .. 11 are cut to 10 and 11.
  EXPECT_EQ(layout.ClipRange({0, 0, 1, 12}), (OoRect{20, 20, 120, 60}));
}

TEST(OoGridLayoutTest, HeaderAtTheBottomStartsOnTheLastFullyVisibleRow) {
  // Rows of 30 over 0 .. 280: rows 0 .. 8 end at 269, row 9 is cut.
  OoGridLayout layout;
  const OoRect bounds{0, 0, 520, 300};
  layout.ResetLayout({10, 30}, {100, 30}, {50, 10}, bounds);
  layout.SetLayout({20, 0, 520, 280}, bounds, 20, 20, false, 0);
  EXPECT_EQ(layout.rows.lastVisible, 9);
  EXPECT_EQ(layout.rows.lastFullyVisible, 8);
  EXPECT_EQ(layout.RangeRect({OoCellRange::RangeColumnHeader, 2, 0, 1, 1}), (OoRect{220, 269, 320, 289}));
  EXPECT_EQ(layout.GetVisibleCells(), (OoRect{0, 0, 5, 9}));
  EXPECT_EQ(layout.GetCellAreaRect(), (OoRect{20, 0, 520, 270}));
  layout.headerOnTop = true;
  EXPECT_EQ(layout.GetVisibleCells(), (OoRect{0, 0, 5, 10}));
}

TEST(OoGridLayoutTest, FrozenColumnsCloseOverTheScrolledOutRun) {
  OoGridLayout layout = SheetLayout(10, 30);
  layout.columns.SetFrozen(true, 2);
  layout.columns.SetScrollPos(3);
  for (int column = 2; column <= 4; ++column) EXPECT_EQ(layout.ColumnWidth(column), 0) << column;
  EXPECT_EQ(layout.ColumnWidth(1), 100);
  EXPECT_EQ(layout.ColumnWidth(5), 100);
  // Column 1 covers 120 .. 219; column 5 follows at 220.
  EXPECT_EQ(layout.ColumnPosition(5), layout.columns.PositionOf(1) + 1);
  EXPECT_EQ(layout.ColumnPosition(5), 220);
}

TEST(OoGridLayoutTest, VisibilityAndCellsOfPoints) {
  const OoGridLayout layout = SheetLayout(10, 30);
  EXPECT_TRUE(layout.IsCellFullyVisible({4, 13}));
  EXPECT_FALSE(layout.IsCellFullyVisible({5, 13}));
  EXPECT_EQ(layout.GetFullyVisibleCells(), (OoRect{0, 0, 5, 14}));
  EXPECT_EQ(layout.CellAt({250, 75}), (OoGridCell{2, 2}));
  EXPECT_EQ(layout.RectToCells({130, 30, 250, 75}), (OoRect{1, 0, 3, 3}));
  EXPECT_EQ(layout.ClampCell({12, -3}), (OoGridCell{9, 0}));
  EXPECT_EQ(layout.GetCounts(), (OoRect{0, 0, 10, 30}));
  EXPECT_EQ(layout.GetTotalSizes(), (OoSize{1000, 600}));
}

TEST(OoGridLayoutTest, DragPointsOutsideTheCellsGiveADirection) {
  const OoGridLayout layout = SheetLayout(10, 30);
  OoGridCell cell;
  OoPoint direction;
  layout.PointToCellForDrag({250, 75}, cell, direction);
  EXPECT_EQ(cell, (OoGridCell{2, 2}));
  EXPECT_EQ(direction, (OoPoint{0, 0}));
  // Right of the cells: the column after the last visible one (4).
  layout.PointToCellForDrag({600, 75}, cell, direction);
  EXPECT_EQ(cell, (OoGridCell{5, 2}));
  EXPECT_EQ(direction, (OoPoint{1, 0}));
  // Above and left: first - 1 limited to 0.
  layout.PointToCellForDrag({5, 5}, cell, direction);
  EXPECT_EQ(cell, (OoGridCell{0, 0}));
  EXPECT_EQ(direction, (OoPoint{-1, -1}));
}

TEST(OoGridLayoutTest, ScrollPagesStartsFromTheEdgeItem) {
  OoGridLayout layout = SheetLayout(10, 30);
  OoGridScroll scroll;
  // Rows 0 .. 13 shown exactly; a page of 5 from row 13 shows rows 5 .. 18.
  layout.ScrollPages(0, 5, scroll);
  EXPECT_EQ(layout.rows.first, 5);
  EXPECT_EQ(scroll.rows, (OoAxisScroll{OoAxisScroll::ModeShift, 20, 300, -100}));
  EXPECT_EQ(scroll.columns, OoAxisScroll{});
  EXPECT_EQ(scroll.bounds, (OoRect{0, 0, 520, 300}));
  layout.ScrollPages(0, -2, scroll);
  EXPECT_EQ(layout.rows.first, 3);
  EXPECT_EQ(scroll.rows, (OoAxisScroll{OoAxisScroll::ModeShift, 20, 300, 40}));
}
