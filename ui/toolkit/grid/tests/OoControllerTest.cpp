// A table of 10 columns and 100 rows in a grid of 420 x 230 pixels: a
// row-header column of 20 and a header band of 20, columns of 80 and rows of
// 20. The columns span 20 .. 420 and hold columns 0 .. 4 exactly; the rows
// span 20 .. 230: rows 0 .. 9 whole (20 .. 219) and row 10 cut at 230.
#include "foundation/tables/OoTable.h"
#include "foundation/text/TextBoxSize.h"
#include "ui/toolkit/grid/GridSelection.h"
#include "ui/toolkit/grid/OoTableController.h"
#include "ui/toolkit/grid/tests/FakeGridV.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class OoControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previousHook = SetTextBoxSizeHook([](int lines) { return OoTextBoxSize{80, lines * 16 + 8}; });
    table = std::make_shared<OoValueTable>(10, 100);
    controller = std::make_unique<OoTableController>(&grid, table, true, 20, 20, false);
    controller->OnSize({0, 0, 420, 230});
    controller->Activate(true);
    grid.Clear();
  }
  void TearDown() override {
    controller.reset();
    SetTextBoxSizeHook(m_previousHook);
  }

  bool Key(int key, bool shift = false, bool control = false) {
    OoKeyEvent event;
    event.key = key;
    event.shift = shift;
    event.control = control;
    return controller->OnKey(event);
  }
  bool Mouse(int kind, const OoGridCell& cell, bool shift = false) {
    OoMouseEvent event;
    event.kind = kind;
    event.shift = shift ? 1 : 0;
    // The middle of the cell while nothing is scrolled.
    event.point = {20 + cell.column * 80 + 40, 20 + cell.row * 20 + 10};
    return controller->OnMouse(event);
  }
  const OoGridLayout& Layout() const { return controller->GetLayout(); }
  OoGridCell Current() const { return controller->GetCurrentCell(); }

  FakeGridV grid;
  std::shared_ptr<OoValueTable> table;
  std::unique_ptr<OoTableController> controller;

 private:
  TextBoxSizeHook m_previousHook;
};

}  // namespace

TEST_F(OoControllerTest, SizeChangeLaysOutTheCellsAndTheScrollBars) {
  EXPECT_EQ(Layout().columns.spanStart, 20);
  EXPECT_EQ(Layout().rows.spanStart, 20);
  EXPECT_EQ(Layout().rows.lastVisible, 10);
  EXPECT_EQ(Layout().rows.lastFullyVisible, 9);
  // 10 columns of 80 in 400: the last five fit from column 5; 100 rows of
  // 20 in 210: rows 90 .. 99 take 200, 89 .. 99 would take 220.
  controller->UpdateScrollBars();
  EXPECT_EQ(grid.scrollRanges, (OoPoint{6, 91}));
  EXPECT_TRUE(controller->IsCursorShown());
}

TEST_F(OoControllerTest, ShiftTabAtTheTopLeftOfAScrolledGridGoesToTheRowAbove) {
  controller->ScrollTo(-1, 5);
  controller->SetCurrentCell({0, 5});
  EXPECT_TRUE(Key(kKeyTab, true));
  EXPECT_EQ(Layout().rows.first, 4);
  EXPECT_EQ(Current(), (OoGridCell{9, 4}));
}

TEST_F(OoControllerTest, TabAtTheLastVisibleColumnWrapsToTheNextRow) {
  // Columns 5 .. 9 lie right of the view.
  ASSERT_TRUE(controller->MoveCursorTo({4, 2}));
  EXPECT_TRUE(Key(kKeyTab));
  EXPECT_EQ(Current(), (OoGridCell{0, 3}));
  EXPECT_TRUE(Key(kKeyTab));
  EXPECT_EQ(Current(), (OoGridCell{1, 3}));
}

TEST_F(OoControllerTest, TabAtTheLastVisibleRowLeavesTheGridOnlyToANextWindow) {
  // Row 10 is the last one in view, cut at the bottom.
  controller->SetCurrentCell({4, 10});
  controller->OnRangeChanged({OoCellRange::RangeBlock, 1, 1, 2, 2}, false);
  const OoRect selected = table->GetClampedRange();
  EXPECT_TRUE(Key(kKeyTab));
  EXPECT_EQ(Current(), (OoGridCell{4, 10}));
  EXPECT_EQ(table->GetClampedRange(), selected);

  FocusRecorder next;
  controller->nextWindow = &next;
  controller->ShowCursor();
  EXPECT_TRUE(Key(kKeyTab));
  EXPECT_EQ(next.focusCalls, 1);
  EXPECT_FALSE(controller->IsCursorShown());
  EXPECT_EQ(Current(), (OoGridCell{4, 10}));
  EXPECT_EQ(table->GetClampedRange(), selected);
  controller->nextWindow = nullptr;
}

TEST_F(OoControllerTest, ControlShiftSpaceSelectsTheColumnAndShiftSpaceTheRow) {
  ASSERT_TRUE(controller->MoveCursorTo({2, 3}));
  EXPECT_TRUE(Key(kKeySpace, true, true));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{2, 0, 3, 100}));
  EXPECT_TRUE(Key(kKeySpace, true, false));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{0, 3, 10, 4}));
  EXPECT_FALSE(Key(kKeySpace));
}

TEST_F(OoControllerTest, PageDownMovesToTheLastFullyVisibleRowThenPages) {
  EXPECT_TRUE(Key(kKeyPageDown));
  EXPECT_EQ(Current(), (OoGridCell{0, 9}));
  EXPECT_EQ(Layout().rows.first, 0);
  // From row 9, 210 pixels hold 10 more rows with 10 to spare, 11 overshoot
  // by 10 (not more than 20 / 2): a page of 10. Row 10's cut-off 10 pixels
  // and rows 11 .. 19 need 190 pixels: rows 0 .. 9 scroll out.
  EXPECT_TRUE(Key(kKeyPageDown));
  EXPECT_EQ(Layout().rows.first, 10);
  EXPECT_EQ(Current(), (OoGridCell{0, 19}));
  EXPECT_TRUE(Key(kKeyPageUp));
  EXPECT_EQ(Current(), (OoGridCell{0, 10}));
  EXPECT_TRUE(Key(kKeyPageUp));
  EXPECT_EQ(Layout().rows.first, 0);
  EXPECT_EQ(Current(), (OoGridCell{0, 0}));
}

TEST_F(OoControllerTest, DragReleasedWhereItBeganMovesTheCursor) {
  Mouse(kMouseDragStart, {1, 2});
  EXPECT_EQ(controller->GetDragKind(), OoCellRange::RangeCell);
  Mouse(kMouseDragEnd, {1, 2});
  EXPECT_EQ(controller->GetDragKind(), 0);
  EXPECT_EQ(Current(), (OoGridCell{1, 2}));
  EXPECT_TRUE(grid.Invalidated(Layout().RangeRect({OoCellRange::RangeCell, 1, 2, 1, 1})));
}

TEST_F(OoControllerTest, DragReleasedElsewhereLeavesTheBlockAndNoCursor) {
  Mouse(kMouseLeftPress, {1, 2});
  EXPECT_EQ(Current(), (OoGridCell{1, 2}));
  EXPECT_TRUE(controller->IsCursorShown());
  Mouse(kMouseDragStart, {1, 2});
  Mouse(kMouseDragMove, {3, 5});
  Mouse(kMouseDragEnd, {3, 5});
  EXPECT_EQ(Current(), (OoGridCell{1, 2}));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 2, 4, 6}));
  EXPECT_FALSE(controller->IsCursorShown());
  EXPECT_EQ(GridSelection().selectionAnchor, (OoGridCell{1, 2}));
  EXPECT_EQ(GridSelection().selectionEnd, (OoGridCell{3, 5}));
}

TEST_F(OoControllerTest, DragPastTheRightEdgeScrollsOneColumnPerEvent) {
  Mouse(kMouseLeftPress, {1, 2});
  Mouse(kMouseDragStart, {1, 2});
  OoMouseEvent outside;
  outside.kind = kMouseDragMove;
  outside.point = {430, 70};
  controller->OnMouse(outside);
  EXPECT_EQ(Layout().columns.first, 1);
  controller->OnMouse(outside);
  EXPECT_EQ(Layout().columns.first, 2);
  // The end cell runs one past the last visible column each time.
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 2, 8, 3}));
}

TEST_F(OoControllerTest, ClicksMoveSelectAndExtend) {
  Mouse(kMouseLeftPress, {1, 1});
  Mouse(kMouseLeftPress, {3, 4}, true);
  // Shift extends from the anchor and leaves the cursor.
  EXPECT_EQ(Current(), (OoGridCell{1, 1}));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 1, 4, 5}));
  Mouse(kMouseLeftPress, {2, 2});
  EXPECT_EQ(Current(), (OoGridCell{2, 2}));
  EXPECT_TRUE(table->GetClampedRange().IsEmpty());
  EXPECT_TRUE(controller->IsCursorShown());
  // The corner selects everything; a column header its column.
  OoMouseEvent corner;
  corner.point = {5, 5};
  controller->OnMouse(corner);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{0, 0, 10, 100}));
  OoMouseEvent header;
  header.point = {150, 5};
  controller->OnMouse(header);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 0, 2, 100}));
  // A right press goes to the grid.
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  right.point = {150, 50};
  controller->OnMouse(right);
  ASSERT_EQ(grid.otherMouse.size(), 1u);
  EXPECT_EQ(grid.otherMouse[0].kind, OoCellRange::RangeCell);
}

TEST_F(OoControllerTest, ABlockWhollyScrolledOutChangesTheTableOnly) {
  controller->OnRangeChanged({OoCellRange::RangeBlock, 0, 50, 2, 2}, false);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{0, 50, 2, 52}));
  EXPECT_TRUE(grid.invalidated.empty());
  EXPECT_EQ(grid.applyCount, 0);
}

TEST_F(OoControllerTest, SelectionChangesRepaintOnlyWhatChanged) {
  controller->OnRangeChanged({OoCellRange::RangeBlock, 1, 1, 2, 2}, false);
  grid.Clear();
  controller->OnRangeChanged({OoCellRange::RangeBlock, 1, 1, 3, 3}, false);
  // Old cut columns 1, 2, rows 1, 2: 100 .. 260 across, 40 .. 80 down.
  EXPECT_TRUE(grid.Invalidated({100, 40, 260, 80}));
  EXPECT_TRUE(grid.Invalidated({100, 40, 340, 100}));
  EXPECT_TRUE(grid.Invalidated(Layout().RangeRect({OoCellRange::RangeColumnHeader, 3, 0, 1, 1})));
  EXPECT_TRUE(grid.Invalidated(Layout().RangeRect({OoCellRange::RangeRowHeader, 0, 3, 1, 1})));
  EXPECT_TRUE(grid.Invalidated(Layout().RangeRect({OoCellRange::RangeCorner, 0, 0, 1, 1})));
  ASSERT_EQ(grid.validated.size(), 1u);
  EXPECT_EQ(grid.validated[0], (OoRect{100, 40, 260, 80}));
  EXPECT_EQ(grid.applyCount, 1);
  // Extending joins the old block.
  controller->OnRangeChanged({OoCellRange::RangeCell, 6, 0, 1, 1}, true);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 0, 7, 4}));
  // The same selection again changes nothing.
  grid.Clear();
  controller->OnRangeChanged({OoCellRange::RangeBlock, 1, 0, 6, 4}, false);
  EXPECT_TRUE(grid.invalidated.empty());
}

TEST_F(OoControllerTest, ALetterOnAScrolledOutCurrentCellScrollsItIntoView) {
  // Scrolling leaves the current cell (0, 0) behind.
  controller->ScrollBy(0, 30);
  EXPECT_GT(Layout().rows.first, 0);
  EXPECT_EQ(Current(), (OoGridCell{0, 0}));
  EXPECT_FALSE(Key('A'));
  EXPECT_EQ(Layout().rows.first, 0);
  EXPECT_TRUE(Layout().IsCellFullyVisible(Current()));
}

TEST_F(OoControllerTest, ARefusedEraseOrMoveKeepsTheCurrentCell) {
  ASSERT_TRUE(controller->MoveCursorTo({0, 9}));
  grid.refuseErase = true;
  // Row 10 is cut: the cursor must be hidden before the grid scrolls.
  EXPECT_TRUE(Key(kKeyDown));
  EXPECT_EQ(Current(), (OoGridCell{0, 9}));
  EXPECT_EQ(Layout().rows.first, 0);
  EXPECT_FALSE(controller->ScrollBy(0, 3));
  EXPECT_EQ(Layout().rows.first, 0);
  EXPECT_TRUE(controller->IsCursorShown());
  // Inserts and selection changes go on.
  controller->InsertRows(0, 1);
  EXPECT_EQ(Layout().rows.count, 101);
  controller->OnRangeChanged({OoCellRange::RangeCell, 1, 1, 1, 1}, false);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 1, 2, 2}));
  grid.refuseErase = false;
  grid.refuseMove = true;
  EXPECT_FALSE(controller->MoveCursorTo({1, 1}));
  EXPECT_EQ(Current(), (OoGridCell{0, 9}));
}

TEST_F(OoControllerTest, CursorMovesWithinTheViewAskTheGrid) {
  EXPECT_TRUE(Key(kKeyRight));
  ASSERT_FALSE(grid.cursorCalls.empty());
  EXPECT_EQ(grid.cursorCalls.back().kind, FakeGridV::CursorCall::kMove);
  EXPECT_EQ(grid.cursorCalls.back().to, (OoGridCell{1, 0}));
  ASSERT_FALSE(grid.changes.empty());
  EXPECT_EQ(grid.changes.back().first, (OoGridCell{1, 0}));
  EXPECT_EQ(grid.changes.back().second, (OoGridCell{0, 0}));
  EXPECT_EQ(controller->GetPreviousCell(), (OoGridCell{0, 0}));
  EXPECT_TRUE(Key(kKeyLeft));
  EXPECT_EQ(Current(), (OoGridCell{0, 0}));
  // At the left edge the move fails; the key is still handled.
  EXPECT_TRUE(Key(kKeyLeft));
  EXPECT_EQ(Current(), (OoGridCell{0, 0}));
}

TEST_F(OoControllerTest, ShiftArrowsExtendFromTheAnchor) {
  ASSERT_TRUE(controller->MoveCursorTo({1, 1}));
  EXPECT_TRUE(Key(kKeyDown));
  EXPECT_EQ(GridSelection().selectionAnchor, (OoGridCell{1, 2}));
  EXPECT_TRUE(Key(kKeyDown, true));
  EXPECT_TRUE(Key(kKeyRight, true));
  EXPECT_EQ(Current(), (OoGridCell{2, 3}));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{1, 2, 3, 4}));
  // A plain move collapses the selection.
  EXPECT_TRUE(Key(kKeyUp));
  EXPECT_TRUE(table->GetClampedRange().IsEmpty());
}

TEST_F(OoControllerTest, HomeEndAndEnter) {
  EXPECT_TRUE(Key(kKeyEnd, false, true));
  EXPECT_EQ(Current(), (OoGridCell{9, 99}));
  EXPECT_EQ(Layout().rows.first, 90);
  EXPECT_EQ(Layout().columns.first, 5);
  EXPECT_TRUE(Key(kKeyHome));
  EXPECT_EQ(Current(), (OoGridCell{0, 99}));
  EXPECT_EQ(Layout().columns.first, 0);
  EXPECT_TRUE(Key(kKeyHome, false, true));
  EXPECT_EQ(Current(), (OoGridCell{0, 0}));
  EXPECT_EQ(Layout().rows.first, 0);
  EXPECT_TRUE(Key(kKeyReturn));
  EXPECT_EQ(Current(), (OoGridCell{0, 1}));
  // Enter on the last row goes to the top of the next column.
  controller->ScrollTo(-1, 90);
  controller->SetCurrentCell({3, 99});
  EXPECT_TRUE(Key(kKeyReturn));
  EXPECT_EQ(Current(), (OoGridCell{4, 0}));
  EXPECT_FALSE(Key(kKeyF1));
}

TEST_F(OoControllerTest, ScrollBarCodes) {
  struct Case {
    int code;
    int position;
    OoPoint origin;
  };
  // Lines, the thumb and a page back: from column 5 the columns 4 .. 0 use
  // up the 400 pixels exactly, so the page is 5 - 1 = 4.
  const Case cases[] = {
      {OoScrollEvent::kLineDown, 0, {0, 1}},
      {OoScrollEvent::kLineUp, 0, {0, 0}},
      {OoScrollEvent::kThumbTrack, 40, {0, 40}},
      {OoScrollEvent::kHorizontalOffset + OoScrollEvent::kLineDown, 0, {1, 40}},
      {OoScrollEvent::kHorizontalOffset + OoScrollEvent::kThumbPosition, 5, {5, 40}},
      {OoScrollEvent::kHorizontalOffset + OoScrollEvent::kPageUp, 0, {1, 40}},
  };
  for (const Case& c : cases) {
    OoScrollEvent event;
    event.code = c.code;
    event.position = c.position;
    EXPECT_TRUE(controller->OnScroll(event)) << c.code;
    EXPECT_EQ(controller->GetScrollOrigin(), c.origin) << c.code;
  }
  OoScrollEvent end;
  end.code = OoScrollEvent::kEndScroll;
  EXPECT_FALSE(controller->OnScroll(end));
}

TEST_F(OoControllerTest, DeactivateHidesAndActivateBringsTheCursorBack) {
  EXPECT_TRUE(controller->Deactivate());
  EXPECT_FALSE(controller->IsCursorShown());
  EXPECT_FALSE(controller->IsActive());
  EXPECT_FALSE(controller->HideCursor());
  controller->Activate(false);
  EXPECT_TRUE(controller->IsCursorShown());
  EXPECT_EQ(grid.cursorCalls.back().kind, FakeGridV::CursorCall::kDraw);
  grid.refuseErase = true;
  EXPECT_FALSE(controller->Deactivate());
  EXPECT_TRUE(controller->IsActive());
}

TEST_F(OoControllerTest, DimensionsKeepTheCurrentCellInside) {
  controller->SetCurrentCell({8, 60});
  controller->SetDimensions(4, 30);
  EXPECT_EQ(Current(), (OoGridCell{3, 29}));
  EXPECT_EQ(Layout().columns.count, 4);
  EXPECT_EQ(Layout().rows.count, 30);
  controller->DeleteColumns(0, 4);
  EXPECT_EQ(Layout().columns.count, 4);
  controller->DeleteRows(0, 30);
  EXPECT_EQ(Layout().rows.count, 0);
  EXPECT_TRUE(grid.Invalidated(Layout().bounds));
}

TEST_F(OoControllerTest, RightSkipsTheScrolledOutRunAndLeftBringsItBack) {
  // One frozen column of 80; columns 1 .. 3 scrolled out: column 4 follows
  // column 0 at 100.
  controller->SetFrozenColumns(true, 1);
  controller->ScrollTo(3, -1);
  EXPECT_EQ(Layout().columns.scrolledOut, 3);
  EXPECT_TRUE(Key(kKeyRight));
  EXPECT_EQ(Current(), (OoGridCell{4, 0}));
  // Column 3 leaves the run and pushes the pixels from 100 on by its 80.
  grid.Clear();
  EXPECT_TRUE(Key(kKeyLeft));
  EXPECT_EQ(Current(), (OoGridCell{3, 0}));
  EXPECT_EQ(Layout().columns.scrolledOut, 2);
  ASSERT_FALSE(grid.scrolls.empty());
  EXPECT_EQ(grid.scrolls[0].columns, (OoAxisScroll{OoAxisScroll::ModeShift, 100, 420, 80}));
  EXPECT_EQ(controller->GetScrollOrigin(), (OoPoint{2, 0}));
}

TEST_F(OoControllerTest, ExtendingAnEmptySelectionStartsFromTheNewRange) {
  ASSERT_TRUE(table->GetClampedRange().IsEmpty());
  controller->OnRangeChanged({OoCellRange::RangeCell, 3, 3, 1, 1}, true);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{3, 3, 4, 4}));
}

TEST_F(OoControllerTest, TheFrameGoesOnACutCellOnlyWithTheHeaderAtTheBottom) {
  // Header on top: row 10 is cut, so the frame is not drawn there.
  controller->SetCurrentCell({0, 10});
  EXPECT_TRUE(controller->HideCursor());
  grid.Clear();
  controller->ShowCursor();
  EXPECT_TRUE(controller->IsCursorShown());
  EXPECT_TRUE(grid.cursorCalls.empty());
  // Header at the bottom of 420 x 250: the rows span 0 .. 230, row 11 is
  // cut (220 .. 239) and gets the frame.
  EXPECT_TRUE(controller->HideCursor());
  controller->SetHeaderValues(20, 20, false, 0);
  controller->OnSize({0, 0, 420, 250});
  EXPECT_EQ(Layout().rows.spanEnd, 230);
  EXPECT_EQ(Layout().rows.lastVisible, 11);
  controller->SetCurrentCell({0, 11});
  grid.Clear();
  controller->ShowCursor();
  ASSERT_EQ(grid.cursorCalls.size(), 1u);
  EXPECT_EQ(grid.cursorCalls[0].kind, FakeGridV::CursorCall::kDraw);
  EXPECT_EQ(grid.cursorCalls[0].cell, (OoGridCell{0, 11}));
}
