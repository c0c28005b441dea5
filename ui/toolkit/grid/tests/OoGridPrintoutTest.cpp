// Grid pagination: pages across then down, cut columns printed again,
// selection-only walks, the empty page, and the footer's shrinking font.
#include "ui/toolkit/grid/OoGridPrintout.h"

#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"

#include <memory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OoGridLayout Layout(int columns, int rows, int width, int height) {
  OoGridLayout layout;
  const OoRect bounds{0, 0, 800, 600};
  layout.ResetLayout(OoSize{columns, rows}, OoSize{width, height}, OoSize{20, 20}, bounds);
  layout.SetLayout(bounds, bounds, 0, 0, true, 0);
  return layout;
}

// Records the footer heights tried; too wide while the height is above the
// limit.
class MeasuredPrintout : public OoGridPrintout {
 public:
  MeasuredPrintout(const OoGridLayout& layout, int fitsAt)
      : OoGridPrintout(nullptr, layout, 0, 0, "grid"), m_fitsAt(fitsAt) {}
  std::vector<int> heights;

 protected:
  int FooterWidth(OoDC&, const std::string&, int height) override {
    heights.push_back(height);
    return height > m_fitsAt ? 100000 : 10;
  }

 private:
  int m_fitsAt;
};

std::vector<int> FirstColumns(OoGridPrintout& printout, int pages) {
  std::vector<int> columns;
  for (int page = 1; page <= pages; ++page) {
    OoGridCell origin;
    EXPECT_EQ(printout.PageOrigin(page, origin), page);
    columns.push_back(origin.column);
  }
  return columns;
}

}  // namespace

TEST(GridPrintoutTest, PagesGoAcrossAndReprintCutColumns) {
  OoGridPrintout printout(nullptr, Layout(20, 1, 100, 20), 0, 0, "grid");
  // 450 pixels hold columns 0..3 whole and column 4 cut, which then starts
  // page 2; the last page, from 16, holds 16..19 (400) whole.
  EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 450, 1000}), 5);
  EXPECT_EQ(FirstColumns(printout, 5), (std::vector<int>{0, 4, 8, 12, 16}));
}

TEST(GridPrintoutTest, PagesGoDownAfterAcross) {
  // 6 columns of 100 in 450: from 0, 0..3 whole and 4 cut; the second page
  // starts at 4 and holds 4 and 5, though a screen could scroll only to 2
  // (2..5 = 400 fit), so that 2 and 3 are not printed twice; 30 rows of 20 in
  // 210: rows 0..9 whole, 10 cut; from 10: 10..19, cut 20; from 20: 20..29 =
  // 200 whole. 2 x 3 pages.
  OoGridPrintout printout(nullptr, Layout(6, 30, 100, 20), 0, 0, "grid");
  EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 450, 210}), 6);
  OoGridCell origin;
  printout.PageOrigin(3, origin);
  EXPECT_EQ(origin, (OoGridCell{0, 10}));
  printout.PageOrigin(6, origin);
  EXPECT_EQ(origin, (OoGridCell{4, 20}));
}

// Rows of 20 in 210 hold ten whole rows a page. Sections start at rows 0, 8
// (4 rows) and 12 (25 rows, longer than a page): the section from 8 would be
// cut at the first page's foot and fits on a page, so the second page starts
// at 8; the one from 12, too long for any page, is cut where the page ends.
TEST(GridPrintoutTest, ASectionThatFitsOnAPageIsNotCut) {
  OoGridPrintout printout(nullptr, Layout(1, 37, 100, 20), 0, 0, "grid");
  printout.SetSectionStarts({0, 8, 12});
  EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 450, 210}), 4);
  std::vector<int> rows;
  for (int page = 1; page <= 4; ++page) {
    OoGridCell origin;
    printout.PageOrigin(page, origin);
    rows.push_back(origin.row);
  }
  EXPECT_EQ(rows, (std::vector<int>{0, 8, 18, 28}));
}

TEST(GridPrintoutTest, SelectionOnlyWalksTheSelectedBlock) {
  OoGridPrintout printout(nullptr, Layout(20, 1, 100, 20), 0, 0, "grid");
  printout.selectionOnly = 1;
  printout.GetSelection()->cells = OoRect{2, 0, 10, 1};
  // From 2: 2..5 whole, 6 cut; from 6: 6..9 whole and 10 (outside) cut.
  EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 450, 1000}), 2);
  EXPECT_EQ(FirstColumns(printout, 2), (std::vector<int>{2, 6}));
}

TEST(GridPrintoutTest, EmptyPageRectIsOnePageFromTheStart) {
  OoGridPrintout printout(nullptr, Layout(20, 50, 100, 20), 0, 0, "grid");
  EXPECT_EQ(printout.GetPageCount(OoRect{}), 1);
  OoGridCell origin{7, 7};
  EXPECT_EQ(printout.PageOrigin(3, origin), 1);
  EXPECT_EQ(origin, (OoGridCell{0, 0}));
}

TEST(GridPrintoutTest, ColumnWiderThanThePageStillAdvances) {
  // Each 500-pixel column is cut by a 450 page: one page per column.
  OoGridPrintout printout(nullptr, Layout(3, 1, 500, 20), 0, 0, "grid");
  EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 450, 1000}), 3);
}

TEST(GridPrintoutTest, FooterShrinksInFivePercentSteps) {
  OoDC dc;
  dc.SetBackEnd(std::make_unique<CairoDC>(kDrawingFile, OoSize{100, 4700}, OoFileName("memory.image")));
  MeasuredPrintout printout(Layout(1, 1, 100, 20), 50);
  printout.footerText = "page 1 of 1";
  // Band 4500 / 45 = 100, first height 100 * 2 / 3 = 66, then h * 19 / 20:
  // 62.7 -> 62, 58.9 -> 58, 55.1 -> 55, 52.25 -> 52, 49.4 -> 49 (fits).
  printout.heights.clear();
  printout.DrawTitle(dc, OoRect{0, 0, 100, 4500});
  EXPECT_EQ(printout.heights, (std::vector<int>{66, 62, 58, 55, 52, 49}));
}

TEST(GridPrintoutTest, FooterTooWideForEveryHeightStops) {
  OoDC dc;
  dc.SetBackEnd(std::make_unique<CairoDC>(kDrawingFile, OoSize{100, 500}, OoFileName("memory.image")));
  MeasuredPrintout printout(Layout(1, 1, 100, 20), -1);
  printout.DrawTitle(dc, OoRect{0, 0, 100, 450});
  // Band 10, height 6: 5.7 -> 5, 4.75 -> 4, 3.8 -> 3, 2.85 -> 2, 1.9 -> 1,
  // 0.95 -> 0, and 0 no longer gets smaller.
  EXPECT_EQ(printout.heights, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
}

TEST(GridPrintoutTest, SetGridLinesAnswersTheOldValue) {
  OoGridPrintout printout(nullptr, Layout(1, 1, 100, 20), 0, 0, "grid");
  EXPECT_TRUE(printout.GetGridLines());
  EXPECT_TRUE(printout.SetGridLines(false));
  EXPECT_FALSE(printout.SetGridLines(true));
}
