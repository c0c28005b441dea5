// Expected values are counted by hand from the item sizes and spans given in
// each test; the derivation sits beside each value.
#include "ui/toolkit/grid/OoGridAxis.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// n items of 100 pixels laid into the span 0 .. end.
OoGridAxis HundredPixelAxis(int n, int end) {
  OoGridAxis axis;
  axis.Init(n, 100, 50, 600, 0, end);
  return axis;
}

}  // namespace

TEST(OoGridAxisTest, NewAxisHasOneItemOfTheDefaults) {
  const OoGridAxis axis;
  EXPECT_EQ(axis.count, 1);
  EXPECT_EQ(axis.defaultSize, 100);
  EXPECT_EQ(axis.minSize, 50);
  EXPECT_EQ(axis.maxSize, 600);
  EXPECT_EQ(axis.limitToEnd, 1);
  EXPECT_FALSE(axis.frozen);
  EXPECT_EQ(axis.frozenCount, -1);
  EXPECT_EQ(axis.maxScrolledOut, axis.count);
  EXPECT_EQ(axis.spanStart, 0);
  EXPECT_EQ(axis.spanEnd, 0);
  EXPECT_EQ(axis.SizeOf(0), 100);
}

TEST(OoGridAxisTest, LaysItemsIntoTheSpan) {
  // 100-pixel items from 0: item 5 covers 500 .. 599, cut at 560.
  const OoGridAxis axis = HundredPixelAxis(20, 560);
  EXPECT_EQ(axis.lastVisible, 5);
  EXPECT_EQ(axis.lastFullyVisible, 4);
  EXPECT_EQ(axis.Position(3), 300);
  EXPECT_EQ(axis.PositionOf(3), 399);
  EXPECT_EQ(axis.totalSize, 2000);
  EXPECT_EQ(axis.PositionOf(20), 0);
  EXPECT_EQ(axis.PositionOf(-1), 0);
}

TEST(OoGridAxisTest, PageCountsFollowTheOvershootRule) {
  struct Case {
    int span;
    int forward;
  };
  // From the last fully visible item 4, the items after it are counted until
  // the span runs out: 560 leaves -40 after 6 items (6 - 1 = 5, and 40 is
  // not more than 100 / 2); 540 leaves -60 after 6 (60 > 50: 6 - 2 = 4).
  for (const Case& c : {Case{560, 5}, Case{540, 4}}) {
    const OoGridAxis axis = HundredPixelAxis(30, c.span);
    EXPECT_EQ(axis.lastFullyVisible, 4) << c.span;
    EXPECT_EQ(axis.PageForwardCount(), c.forward) << c.span;
  }
  // Back from first 10 the same walk mirrored: items 9 .. 4 leave -40.
  OoGridAxis axis = HundredPixelAxis(30, 560);
  axis.SetFirst(10);
  EXPECT_EQ(axis.PageBackCount(), -5);
  // Only 3 items before first: the span is not used up, all 3 count.
  axis.SetFirst(3);
  EXPECT_EQ(axis.PageBackCount(), -3);
}

TEST(OoGridAxisTest, ScrollLimits) {
  // Everything fits: no scrolling.
  OoGridAxis fits = HundredPixelAxis(3, 500);
  EXPECT_EQ(fits.maxFirst, 0);
  EXPECT_EQ(fits.GetScrollRange(), 1);
  struct Case {
    int span;
    int maxFirst;
  };
  // 10 items: from 5 on 500 pixels remain, from 4 on 600. A span of 500
  // fits items 5 .. 9 exactly; 560 and 550 fit them with room to spare.
  for (const Case& c : {Case{560, 5}, Case{550, 5}, Case{500, 5}, Case{499, 6}}) {
    const OoGridAxis axis = HundredPixelAxis(10, c.span);
    EXPECT_EQ(axis.maxFirst, c.maxFirst) << c.span;
    EXPECT_EQ(axis.GetScrollRange(), c.maxFirst + 1) << c.span;
  }
  OoGridAxis open = HundredPixelAxis(10, 560);
  open.limitToEnd = 0;
  open.Update();
  EXPECT_EQ(open.maxFirst, 9);
}

TEST(OoGridAxisTest, WideningTheSpanPullsTheScrollPositionBack) {
  OoGridAxis axis = HundredPixelAxis(20, 560);
  // Items 15 .. 19 take 500 of 560 pixels; 14 .. 19 would take 600.
  EXPECT_EQ(axis.maxFirst, 15);
  axis.SetScrollPos(15);
  EXPECT_FALSE(axis.SetExtent(0, 560));
  // 1000 pixels hold items 10 .. 19 exactly.
  EXPECT_TRUE(axis.SetExtent(0, 1000));
  EXPECT_EQ(axis.first, 10);
  EXPECT_EQ(axis.maxFirst, 10);
}

TEST(OoGridAxisTest, SizesWhoseSumOverflowsAreShrunk) {
  OoGridAxis axis;
  axis.Init(3000000, 1000, 50, 600, 0, 800);
  // 2147483647 / 3000000 = 715 (rest 2147483647 - 2145000000 = 2483647).
  EXPECT_EQ(axis.defaultSize, 715);
  EXPECT_EQ(axis.minSize, 713);
  EXPECT_EQ(axis.SizeOf(0), 715);
  EXPECT_EQ(axis.SizeOf(2999999), 715);
  EXPECT_EQ(axis.totalSize, 2145000000);
  // The last item ends at 3000000 * 715 - 1 once scrolled to the end.
  axis.SetScrollPos(axis.maxFirst);
  EXPECT_EQ(axis.lastVisible, 2999999);
}

TEST(OoGridAxisTest, SizesFromAListAreKeptInsideTheBounds) {
  OoGridAxis axis = HundredPixelAxis(5, 1000);
  axis.SetSizes({700, 10, 120});
  std::vector<int> sizes;
  axis.GetSizes(sizes);
  // 700 is lowered to 600, 10 raised to 50; the list ends after three: 80.
  EXPECT_EQ(sizes, (std::vector<int>{600, 50, 120, 80, 80}));
  EXPECT_EQ(axis.totalSize, 930);
  // A single size is stored unchecked.
  axis.SetSize(1, 5);
  EXPECT_EQ(axis.SizeOf(1), 5);
  axis.SetDefaultSize(30, 20);
  EXPECT_EQ(axis.totalSize, 150);
  EXPECT_EQ(axis.minSize, 20);
}

TEST(OoGridAxisTest, InsertAndDeleteRefuseOutOfRange) {
  OoGridAxis columns = HundredPixelAxis(4, 1000);
  EXPECT_FALSE(columns.Delete(0, 4, true));  // one column always stays
  EXPECT_EQ(columns.count, 4);
  EXPECT_TRUE(columns.Delete(1, 3, true));
  EXPECT_EQ(columns.count, 1);

  OoGridAxis rows = HundredPixelAxis(4, 1000);
  EXPECT_FALSE(rows.Delete(2, 3, false));  // past the end
  EXPECT_FALSE(rows.Delete(-1, 1, false));
  EXPECT_FALSE(rows.Delete(0, 0, false));
  EXPECT_TRUE(rows.Delete(0, 4, false));  // every row may go
  EXPECT_EQ(rows.count, 0);
  EXPECT_EQ(rows.totalSize, 0);
  // An empty axis takes items at 0 only.
  EXPECT_FALSE(rows.Insert(1, 2));
  EXPECT_TRUE(rows.Insert(0, 2));
  EXPECT_EQ(rows.count, 2);
  // At count is refused once the axis holds items; n must be positive.
  EXPECT_FALSE(rows.Insert(2, 1));
  EXPECT_FALSE(rows.Insert(0, 0));
  EXPECT_FALSE(rows.Insert(-1, 1));
}

TEST(OoGridAxisTest, InsertedItemsTakeTheDefaultAndMoveTheOthers) {
  OoGridAxis axis = HundredPixelAxis(4, 1000);
  axis.SetSize(2, 70);
  EXPECT_TRUE(axis.Insert(1, 2));
  std::vector<int> sizes;
  axis.GetSizes(sizes);
  EXPECT_EQ(sizes, (std::vector<int>{100, 100, 100, 100, 70, 100}));
  EXPECT_TRUE(axis.Delete(3, 2, false));
  axis.GetSizes(sizes);
  EXPECT_EQ(sizes, (std::vector<int>{100, 100, 100, 100}));
}

TEST(OoGridAxisTest, FrozenItemsStayAndTheScrolledOutRunTakesNoPixels) {
  OoGridAxis axis = HundredPixelAxis(10, 560);
  axis.SetFrozen(true, 2);
  // 360 pixels after the two frozen items: walking back from item 9 the room
  // is used up at item 6 (360 - 400 < 0), which stops at index 5:
  // 5 - 2 + 2 = 5 items may scroll out.
  EXPECT_EQ(axis.maxScrolledOut, 5);
  EXPECT_EQ(axis.GetScrollRange(), 6);
  axis.SetScrollPos(3);
  EXPECT_EQ(axis.GetScrollPos(), 3);
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(axis.IsScrolledOut(i)) << i;
  EXPECT_FALSE(axis.IsScrolledOut(5));
  EXPECT_EQ(axis.Position(5), 200);
  EXPECT_EQ(axis.PositionOf(3), 199);
  EXPECT_EQ(axis.FirstScrolling(), 5);
  // The run [2, 5): below (5 + 1) / 2 = 3 an index goes to 1, else to 5.
  EXPECT_EQ(axis.ClampToVisible(2), 1);
  EXPECT_EQ(axis.ClampToVisible(4), 5);
  EXPECT_EQ(axis.ClampToVisible(7), 7);
  axis.SetScrollPos(9);
  EXPECT_EQ(axis.scrolledOut, 5);
}

TEST(OoGridAxisTest, ScrollByReportsHowThePixelsMove) {
  OoGridAxis axis = HundredPixelAxis(20, 560);
  // Inside the span: the index moves, nothing scrolls.
  int index = 1;
  OoAxisScroll record;
  axis.ScrollBy(index, 2, record);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(record, OoAxisScroll{});
  // Onto the cut item 5: its 40 hidden pixels need item 0 to go.
  index = 4;
  axis.ScrollBy(index, 1, record);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(axis.first, 1);
  EXPECT_EQ(record, (OoAxisScroll{OoAxisScroll::ModeShift, 0, 560, -100}));
  // Back above first: item 0 comes back, the pixels shift down.
  index = 1;
  axis.ScrollBy(index, -1, record);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(axis.first, 0);
  EXPECT_EQ(record, (OoAxisScroll{OoAxisScroll::ModeShift, 0, 560, 100}));
  // A jump back by more than the span repaints it: 8 items of 100 > 561.
  axis.SetFirst(10);
  index = 10;
  axis.ScrollBy(index, -8, record);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(axis.first, 2);
  EXPECT_EQ(record, (OoAxisScroll{OoAxisScroll::ModeRepaint, 0, 560, 0}));
  // Clamped to the items: nothing left to move.
  index = 19;
  record = OoAxisScroll{};
  axis.ScrollBy(index, 5, record);
  EXPECT_EQ(index, 19);
  EXPECT_EQ(record, OoAxisScroll{});
}

TEST(OoGridAxisTest, ScrollingOntoAnItemTallerThanTheDroppedOnesRepaints) {
  OoGridAxis axis = HundredPixelAxis(10, 560);
  axis.SetSize(5, 1000);
  // Item 5 covers 500 .. 1499: 940 pixels are missing, items 0 .. 4 give 500.
  int index = 4;
  OoAxisScroll record;
  axis.ScrollBy(index, 1, record);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(axis.first, 5);
  EXPECT_EQ(record, (OoAxisScroll{OoAxisScroll::ModeRepaint, 0, 560, 0}));
}

TEST(OoGridAxisTest, IndexAtGivesAFirstPixelToTheItemBefore) {
  const OoGridAxis axis = HundredPixelAxis(20, 560);
  EXPECT_EQ(axis.IndexAt(150), 1);
  EXPECT_EQ(axis.IndexAt(200), 1);
  EXPECT_EQ(axis.IndexAt(201), 2);
  EXPECT_EQ(axis.IndexAt(0), 0);
  OoGridAxis empty = HundredPixelAxis(1, 560);
  empty.Delete(0, 1, false);
  EXPECT_EQ(empty.IndexAt(50), 0);
}

TEST(OoGridAxisTest, EnsureVisibleMakesTheItemFirst) {
  OoGridAxis axis = HundredPixelAxis(20, 560);
  axis.EnsureVisible(3);
  EXPECT_EQ(axis.first, 0);
  axis.EnsureVisible(12);
  EXPECT_EQ(axis.first, 12);
  // Never past the scroll limit (15).
  axis.EnsureVisible(19);
  EXPECT_EQ(axis.first, 15);
}

TEST(OoGridAxisTest, FrozenScrollingShrinksAndGrowsTheRun) {
  // Two frozen items of 100, items 2 .. 4 scrolled out: item 5 starts at 200,
  // item 8 is cut at 560 (500 .. 599).
  OoGridAxis axis = HundredPixelAxis(10, 560);
  axis.SetFrozen(true, 2);
  axis.SetScrollPos(3);
  EXPECT_EQ(axis.lastVisible, 8);
  EXPECT_EQ(axis.lastFullyVisible, 7);
  // Back onto item 4: it leaves the run and pushes the pixels from 200 on.
  int index = 5;
  OoAxisScroll record;
  axis.ScrollBy(index, -1, record);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(axis.scrolledOut, 2);
  EXPECT_EQ(axis.first, 0);
  EXPECT_EQ(record, (OoAxisScroll{OoAxisScroll::ModeShift, 200, 560, 100}));
  // Forward onto the cut item 8 (now at 600 .. 699, 140 pixels missing):
  // items 4 and 5 go into the run.
  index = 7;
  axis.ScrollBy(index, 1, record);
  EXPECT_EQ(index, 8);
  EXPECT_EQ(axis.scrolledOut, 4);
  EXPECT_EQ(record, (OoAxisScroll{OoAxisScroll::ModeShift, 200, 560, -200}));
  // A frozen page: 360 pixels after the frozen items, counted from item 6:
  // 6 .. 9 take 400, overshooting by 40 (not more than 50): 4 - 1 = 3.
  EXPECT_EQ(axis.PageForwardCount(), 3);
  // Back through the run 2 .. 5: 4 items take 400 of 360: 3.
  EXPECT_EQ(axis.PageBackCount(), -3);
}

TEST(OoGridAxisTest, InsertRefusesACountPastTheLargestInt) {
  OoGridAxis axis = HundredPixelAxis(4, 1000);
  EXPECT_FALSE(axis.Insert(0, INT_MAX - 3));
  EXPECT_EQ(axis.count, 4);
  EXPECT_TRUE(axis.Insert(0, 1000));
  EXPECT_EQ(axis.count, 1004);
}
