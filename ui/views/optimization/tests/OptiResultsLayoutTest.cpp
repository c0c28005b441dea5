// The layout arithmetic of the optimization results: the ramp grid's choice
// and cells, and the strip above the content, worked by hand.
#include "ui/views/optimization/OoOptiClient.h"
#include "ui/views/optimization/OoOptiRampWindow.h"

#include <gtest/gtest.h>

namespace {

struct GridCase {
  int cells;
  int width;
  int height;
  int columns;
  int rows;
};

// g = W / H; for c columns r = ceil(k / c), a = 2c / r, score g/a or a/g.
TEST(OptiResultsLayout, TheGridWhoseCellsComeNearestTwiceAsWideAsHigh) {
  const GridCase cases[] = {
      // g = 4: 1 column 8, 2 columns 2, 3 columns 4/3, 4 columns 2.
      {4, 400, 100, 3, 2},
      // g = 2: one column of two rows and two columns of one row both 2.
      {2, 200, 100, 1, 2},
      // g = 2.5: 6.25, 1.875, 1.2, 1.6, 4.
      {5, 1000, 400, 3, 2},
      // A single cell, whatever the shape.
      {1, 100, 700, 1, 1},
      // g = 0.5: 1 column a = 2/3 (4/3), 2 columns a = 2 (4), 3 columns a = 6 (12).
      {3, 100, 200, 1, 3},
  };
  for (const GridCase& c : cases) {
    const OoRampGrid grid = ChooseRampGrid(c.cells, c.width, c.height);
    EXPECT_EQ(grid.columns, c.columns) << c.cells << " in " << c.width << " x " << c.height;
    EXPECT_EQ(grid.rows, c.rows) << c.cells << " in " << c.width << " x " << c.height;
  }
}

// 3 x 2 in 1000 x 400: cells 333 x 200, margins 33 and 20.
TEST(OptiResultsLayout, CellsLieRowByRowWithATenthOfMargin) {
  const OoRampGrid grid{3, 2};
  const OoRect area{0, 0, 1000, 400};
  EXPECT_EQ(RampCellRect(area, grid, 0), (OoRect{33, 20, 300, 180}));
  EXPECT_EQ(RampCellRect(area, grid, 2), (OoRect{699, 20, 966, 180}));
  EXPECT_EQ(RampCellRect(area, grid, 4), (OoRect{366, 220, 633, 380}));
  // An area that does not start at the origin moves every cell with it.
  EXPECT_EQ(RampCellRect(OoRect{10, 5, 1010, 405}, grid, 4), (OoRect{376, 225, 643, 385}));
}

TEST(OptiResultsLayout, TheStripIsTheSelectorsHeightLessTheBarWhenTheRowFits) {
  OoOptiStripMeasures m;
  m.selector = OoSize{300, 40};
  m.scrollBarHeight = 15;
  EXPECT_EQ(OptiStripHeight(500, m), 40 - 15 + 10);
  // The row just fills the client: its bar stays.
  EXPECT_EQ(OptiStripHeight(300, m), 40 + 10);
  // The list and its label count when shown: 300 + 150 + 80 = 530 > 500.
  m.showList = true;
  m.list = OoSize{150, 20};
  m.labelWidth = 80;
  EXPECT_EQ(OptiStripHeight(500, m), 40 + 10);
  EXPECT_EQ(OptiStripHeight(600, m), 40 - 15 + 10);
}

TEST(OptiResultsLayout, TheSelectorGivesWayToTheListWhenTheStripIsNarrow) {
  OoOptiStripMeasures m;
  m.selector = OoSize{300, 40};
  m.scrollBarHeight = 15;
  m.list = OoSize{150, 20};
  m.labelWidth = 80;
  // Without the list: a = 300, b = 0, c = a.
  OoOptiStripPlaces p = LayoutOptiStrip(OoRect{0, 0, 500, 50}, m);
  EXPECT_EQ(p.selector, (OoRect{5, 5, 295, 45}));
  EXPECT_EQ(p.label, (OoRect{300, 0, 380, 50}));
  // With it: b = 230, 500 < 530, so c = 500 - 230 = 270.
  m.showList = true;
  p = LayoutOptiStrip(OoRect{0, 0, 500, 50}, m);
  EXPECT_EQ(p.selector, (OoRect{5, 5, 265, 45}));
  EXPECT_EQ(p.label, (OoRect{270, 0, 350, 35}));
  EXPECT_EQ(p.list, (OoRect{355, 4, 495, 195}));
  // Wide enough: c = a = 300 and the label keeps the full height.
  p = LayoutOptiStrip(OoRect{0, 0, 800, 50}, m);
  EXPECT_EQ(p.selector, (OoRect{5, 5, 295, 45}));
  EXPECT_EQ(p.label, (OoRect{300, 0, 380, 50}));
  EXPECT_EQ(p.list, (OoRect{385, 4, 525, 195}));
  // Narrower than the list itself: c = 100 - 230 < 0 becomes 1.
  p = LayoutOptiStrip(OoRect{0, 0, 100, 50}, m);
  EXPECT_EQ(p.label, (OoRect{1, 0, 81, 35}));
  EXPECT_EQ(p.list, (OoRect{86, 4, 226, 195}));
}

}  // namespace
