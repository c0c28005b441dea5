/*
 * Input ends in a few primitives: MoveCursorTo changes the current cell, ScrollBy and ScrollTo
 * change what the layout shows, and OnRangeChanged announces a new selection, doing nothing here
 * unless a derived class overrides it. Unless the grid can move the frame by itself, a move takes
 * the cursor frame down, changes the layout, lets the grid shift or invalidate pixels, and then
 * draws the frame again. The frame is erased at m_current, so it has to come down before that cell
 * changes. The anchor and end of the selection live in the record that GridSelection() returns,
 * while m_dragKind remembers on which part of the grid a drag began.
 */
#include "ui/toolkit/grid/OoController.h"

#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/grid/GridSelection.h"

#include <algorithm>

namespace {

// A range test, so it holds only while the arrow codes form one unbroken run from kKeyLeft to
// kKeyDown.
bool IsArrowKey(int key) { return key >= kKeyLeft && key <= kKeyDown; }

// Letters count by their capital codes: 'A' answers true and 'a' false.
bool IsDigitOrLetter(int key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// Both ends are included; a span whose last lies below its first contains nothing.
bool Between(int index, int first, int last) { return index >= first && index <= last; }

// The counts are 0 here, unlike the record's default of 1, so a cleared selection covers no cell.
OoCellRange NoRange() { return {OoCellRange::RangeNone, 0, 0, 0, 0}; }

}  // namespace

// A null grid is accepted here and in the destructor, but the methods that draw or invalidate need
// a real one.
OoController::OoController(OoGridV* grid) : m_grid(grid) {
  if (m_grid != nullptr) m_grid->layout = &m_layout;
}

OoController::~OoController() {
  // Cleared only while it still points at this layout: a grid that has meanwhile been given
  // another controller keeps that one's pointer.
  if (m_grid != nullptr && m_grid->layout == &m_layout) m_grid->layout = nullptr;
}

void OoController::Activate(bool showCursor) {
  // This already brings back a frame that was up at the last Deactivate; the test below adds one
  // when the caller asks for it and none is shown.
  ShowCursorIfFocused();
  m_focusTracking = true;
  if (showCursor && m_active && m_cursorShown <= 0) ShowCursor();
}

void OoController::OnSetFocus() {
  if (m_focusTracking && m_active && m_cursorShown <= 0) ShowCursor();
}

void OoController::OnKillFocus() {}

// True means that no frame is up afterwards, which includes the case that none was up before. A
// frame whose cell is out of view needs no erasing, so then just the flag changes.
bool OoController::HideCursor() {
  if (!m_active) return false;
  if (m_cursorShown <= 0) return true;
  // Lowered before the grid is called, so that code reached from EraseCursor sees the cursor as
  // hidden; a refusal raises it again.
  m_cursorShown = 0;
  if (IsCellVisible(m_current, m_headerOnTop) && !m_grid->EraseCursor(m_current)) {
    m_cursorShown = 1;
    return false;
  }
  return true;
}

void OoController::ShowCursor() {
  if (!m_active || m_cursorShown > 0) return;
  // The flag says that the frame is wanted, not that pixels were drawn: for a cell out of view it
  // becomes 1 with nothing on the screen.
  m_cursorShown = 1;
  if (IsCellVisible(m_current, m_headerOnTop)) m_grid->DrawCursor(m_current);
}

bool OoController::IsCellVisible(const OoGridCell& cell, bool fully) const {
  return fully ? m_layout.IsCellFullyVisible(cell) : m_layout.IsCellInsideGrid(cell);
}

bool OoController::Deactivate() {
  // Saved before HideCursor lowers it, so that ShowCursorIfFocused can restore the frame. If the
  // grid refuses, the controller stays active.
  m_savedCursorShown = m_cursorShown;
  if (!HideCursor()) return false;
  m_active = false;
  m_focusTracking = false;
  return true;
}

// No focus is tested here. The method makes the controller active and follows what Deactivate
// saved, so without a saved frame it draws nothing.
void OoController::ShowCursorIfFocused() {
  m_active = true;
  m_focusTracking = true;
  if (m_savedCursorShown > 0) ShowCursor();
}

// Hide the frame before calling this, as SyncToTable does: HideCursor erases at m_current and
// could no longer find the old cell.
void OoController::SetCurrentCell(const OoGridCell& cell) {
  m_previous = m_current;
  m_current = cell;
}

// The sizes are just stored and reach the layout at the next OnSize, so a caller that wants them
// on screen has to run one. headerOnTop also acts at once, since it decides how strictly the
// cursor's visibility is tested.
void OoController::SetHeaderValues(int rowHeaderWidth, int columnHeaderHeight, bool headerOnTop, int titleHeight) {
  m_rowHeaderWidth = rowHeaderWidth;
  m_columnHeaderHeight = columnHeaderHeight;
  m_headerOnTop = headerOnTop;
  m_titleHeight = titleHeight;
}

// Key handling steps over the edges on purpose, to column -1 or to a row equal to the count, and
// relies on this test to refuse.
bool OoController::IsInsideGrid(const OoGridCell& cell) const {
  return cell.column >= 0 && cell.column < m_layout.columns.count && cell.row >= 0 && cell.row < m_layout.rows.count;
}

// A grid may draw the headings of the current cell highlighted, so a move needs this for the old
// cell as well as for the new one.
void OoController::InvalidateHeaders(const OoGridCell& cell) {
  m_grid->InvalidateRange({OoCellRange::RangeColumnHeader, cell.column, cell.row, 1, 1});
  m_grid->InvalidateRange({OoCellRange::RangeRowHeader, cell.column, cell.row, 1, 1});
}

// There are two ways to move. With the frame up and both cells fully visible the grid moves the
// frame itself; otherwise the frame comes down, the layout scrolls as far as the target needs, and
// the frame is drawn again. A refusal by the grid in either way leaves m_current as it was.
bool OoController::MoveCursorTo(const OoGridCell& cell) {
  if (!IsInsideGrid(cell)) return false;
  m_grid->InvalidateRange({OoCellRange::RangeTitleBand, 0, 0, 1, 1});
  const OoGridCell old = m_current;
  // A target that either axis reports as scrolled out takes the scrolling way, whatever the
  // visibility tests say about it.
  const bool targetInRun = m_layout.columns.IsScrolledOut(cell.column) || m_layout.rows.IsScrolledOut(cell.row);
  if (m_cursorShown > 0 && !targetInRun && m_layout.IsCellFullyVisible(old) && m_layout.IsCellFullyVisible(cell)) {
    if (!m_grid->MoveCursor(old, cell)) return false;
    m_previous = old;
    m_current = cell;
    InvalidateHeaders(old);
    InvalidateHeaders(cell);
    m_grid->InvalidateRange({OoCellRange::RangeCorner, 0, 0, 1, 1});
    m_grid->CurrentCellChanged(cell, old);
    return true;
  }
  const bool wasShown = m_cursorShown > 0;
  if (wasShown && !HideCursor()) return false;
  OoGridScroll scroll;
  // A copy goes into ScrollToShow together with the distance, for instance 3 and 0 from (2,3) to
  // (5,3). What the call leaves in it is not used, since m_current takes the requested cell.
  OoGridCell moved = old;
  m_layout.ScrollToShow(moved, cell.column - old.column, cell.row - old.row, scroll);
  // The pixels are shifted while the frame is down, so that it is not carried along with them.
  m_grid->ApplyScroll(&scroll);
  m_previous = old;
  m_current = cell;
  InvalidateHeaders(old);
  InvalidateHeaders(cell);
  m_grid->CurrentCellChanged(cell, old);
  UpdateScrollBars();
  if (wasShown) ShowCursor();
  return true;
}

// With 3 columns and 10 rows, Enter on (1,9) first tries (1,10), which lies outside, and then
// moves to (2,0). On (2,9) both attempts fail and the cursor stays.
bool OoController::MoveToNextCell() {
  if (MoveCursorTo({m_current.column, m_current.row + 1})) return true;
  if (MoveCursorTo({m_current.column + 1, 0})) return true;
  // The frame is erased and drawn again where it is: an editing grid stores
  // what was typed into the cell as it does on any move.
  if (m_cursorShown > 0 && IsCellVisible(m_current, m_headerOnTop) && HideCursor()) ShowCursor();
  m_grid->InvalidateCell(m_current);
  // The cell is reported as moved onto itself, so that the grid hears of the key although nothing
  // changed place.
  m_grid->CurrentCellChanged(m_current, m_current);
  return false;
}

// Only the view moves; the current cell stays, even when it leaves the shown part. ScrollTo
// differs in this.
bool OoController::ScrollBy(int columnDelta, int rowDelta) {
  const bool wasShown = m_cursorShown > 0;
  if (wasShown) {
    if (!HideCursor()) return false;
    const bool inRun = m_layout.columns.IsScrolledOut(m_current.column) || m_layout.rows.IsScrolledOut(m_current.row);
    if (m_layout.IsCellInsideGrid(m_current) && !inRun) {
      // Repainted before the shift, so that no stale frame moves with the pixels.
      m_grid->InvalidateCell(m_current);
      m_grid->ApplyScroll(nullptr);
    }
  }
  OoGridScroll scroll;
  m_layout.ScrollPages(columnDelta, rowDelta, scroll);
  m_grid->ApplyScroll(&scroll);
  UpdateScrollBars();
  InvalidateHeaders(m_current);
  // With the cell out of view the flag stays 0, so scrolling back does not restore the frame. A
  // later key does, through EnsureCurrentVisible or the ShowCursor in OnKey.
  if (wasShown && m_layout.IsCellFullyVisible(m_current)) ShowCursor();
  return true;
}

bool OoController::ScrollTo(int columnPosition, int rowPosition) {
  const bool wasShown = m_cursorShown > 0;
  if (wasShown && !HideCursor()) return false;
  if (columnPosition != -1) m_layout.columns.SetScrollPos(columnPosition);
  if (rowPosition != -1) m_layout.rows.SetScrollPos(rowPosition);
  // The whole area is repainted, since a jump to an absolute position yields no record of how the
  // pixels moved.
  m_grid->InvalidateRect(m_layout.bounds);
  UpdateScrollBars();
  // Runs while the frame is down and may pull the current cell into view, so the frame drawn next
  // stands on the cell it settled on.
  KeepCurrentVisible();
  if (wasShown) ShowCursor();
  return true;
}

// Moves the cell to the view, where EnsureCurrentVisible moves the view to the cell. Neither
// m_previous nor CurrentCellChanged is involved, so the grid is not told of the new cell.
bool OoController::KeepCurrentVisible() {
  const bool inRun = m_layout.columns.IsScrolledOut(m_current.column) || m_layout.rows.IsScrolledOut(m_current.row);
  if (m_layout.IsCellFullyVisible(m_current) && !inRun) return true;
  const bool wasShown = m_cursorShown > 0;
  if (wasShown && !HideCursor()) return false;
  m_current.column = m_layout.columns.ClampToVisible(m_current.column);
  m_current.row = m_layout.rows.ClampToVisible(m_current.row);
  if (wasShown) ShowCursor();
  return true;
}

void OoController::EnsureCurrentVisible() {
  if (m_layout.IsCellFullyVisible(m_current)) return;
  m_layout.EnsureVisible(m_current);
  m_grid->InvalidateRect(m_layout.bounds);
  if (m_cursorShown <= 0) ShowCursor();
}

void OoController::UpdateScrollBars() {
  m_grid->UpdateScrollBars({m_layout.columns.GetScrollPos(), m_layout.rows.GetScrollPos()}, {0, 0},
                           {m_layout.columns.GetScrollRange(), m_layout.rows.GetScrollRange()});
}

// With a window of 400 by 300, a row heading 50 wide, a column heading 20 high, no title and a
// footer of 30, the client ends at 270. The cells get (50, 20) to (400, 270) with the headings on
// top, and (50, 0) to (400, 250) with them below.
bool OoController::OnSize(const OoRect& whole) {
  OoRect client = whole;
  client.bottom = std::max(client.top + 1, client.bottom - m_footerHeight);
  OoRect area{client.left + m_rowHeaderWidth, client.top + m_titleHeight + (m_headerOnTop ? m_columnHeaderHeight : 0),
              client.right, client.bottom - (m_headerOnTop ? 0 : m_columnHeaderHeight)};
  // A window smaller than its headings would turn the area inside out; it gets one pixel in that
  // direction instead.
  if (area.left > area.right) area.right = area.left + 1;
  if (area.top > area.bottom) area.bottom = area.top + 1;
  m_layout.SetLayout(area, client, m_rowHeaderWidth, m_columnHeaderHeight, m_headerOnTop, m_titleHeight);
  UpdateScrollBars();
  return true;
}

// The horizontal bar sends the same codes raised by kHorizontalOffset, so one switch serves both
// bars. True means that the code was known, even if the grid kept its frame and nothing scrolled.
bool OoController::OnScroll(const OoScrollEvent& event) {
  const bool horizontal = event.code >= OoScrollEvent::kHorizontalOffset;
  const int code = horizontal ? event.code - OoScrollEvent::kHorizontalOffset : event.code;
  const OoGridAxis& axis = horizontal ? m_layout.columns : m_layout.rows;
  const auto scroll = [&](int delta) {
    if (horizontal) {
      ScrollBy(delta, 0);
    } else {
      ScrollBy(0, delta);
    }
  };
  switch (code) {
    case OoScrollEvent::kLineUp:
      scroll(-1);
      return true;
    case OoScrollEvent::kLineDown:
      scroll(1);
      return true;
    case OoScrollEvent::kPageUp:
      // Passed on unchanged, so the count has to carry its own sign, as the -1 of a line up does.
      scroll(axis.PageBackCount());
      return true;
    case OoScrollEvent::kPageDown:
      scroll(axis.PageForwardCount());
      return true;
    case OoScrollEvent::kThumbPosition:
    case OoScrollEvent::kThumbTrack:
      if (horizontal) {
        ScrollTo(event.position, -1);
      } else {
        ScrollTo(-1, event.position);
      }
      return true;
    default:
      return false;
  }
}

bool OoController::MoveRight() {
  // Scrolled-out columns are stepped over, so the cursor goes to the next one on show without
  // scrolling back. If none is left, the loop ends at the column count and MoveCursorTo refuses.
  int column = m_current.column + 1;
  while (column < m_layout.columns.count && m_layout.columns.IsScrolledOut(column)) ++column;
  return MoveCursorTo({column, m_current.row});
}

bool OoController::LeaveTo(OoWnd* window) {
  if (window == nullptr) {
    // Nowhere to go: the frame is erased and drawn again where it is, so
    // that an editing grid stores what was typed, as Enter does there.
    if (m_cursorShown > 0 && IsCellVisible(m_current, m_headerOnTop) && HideCursor()) ShowCursor();
    return false;
  }
  // The answer is not looked at: the focus moves on even when the grid keeps its frame.
  HideCursor();
  m_grid->InvalidateCell(m_current);
  window->SetFocus();
  return true;
}

bool OoController::MoveToNextTabCell() {
  const OoGridAxis& columns = m_layout.columns;
  const OoGridAxis& rows = m_layout.rows;
  const int column = m_current.column;
  // Copied, because ScrollTo below may change m_current before the move uses the row.
  const int row = m_current.row;
  // With columns 0 to 4 and rows 0 to 9 shown, Tab goes from (3,3) to (4,3), from (4,3) to (0,4),
  // and from (4,9) to nextWindow.
  if (Between(column + 1, columns.first, columns.lastVisible) && Between(row, rows.first, rows.lastVisible)) {
    return MoveRight();
  }
  if (!Between(column, columns.first, columns.lastVisible) || !Between(row + 1, rows.first, rows.lastVisible)) {
    // Leaving the grid is no move of the cursor: the selection stays.
    LeaveTo(nextWindow);
    return false;
  }
  ScrollTo(0, -1);
  return MoveCursorTo({0, row + 1});
}

bool OoController::MoveToPreviousTabCell() {
  const OoGridAxis& columns = m_layout.columns;
  // A reference, not a copy: ScrollBy below changes the shown rows, and the test after it has to
  // see the new ones.
  const OoGridAxis& rows = m_layout.rows;
  if (Between(m_current.column - 1, columns.first, columns.lastVisible) &&
      Between(m_current.row, rows.first, rows.lastVisible)) {
    return MoveCursorTo({m_current.column - 1, m_current.row});
  }
  const bool columnShown = Between(m_current.column, columns.first, columns.lastVisible);
  // At the first shown cell, with no row above on show, the view goes up one row. From (0,5) with
  // row 5 on top this reveals row 4, and the cursor wraps to its last column. If no row appears,
  // the focus leaves the grid.
  if ((!columnShown || !Between(m_current.row - 1, rows.first, rows.lastVisible)) &&
      m_current == OoGridCell{columns.first, rows.first}) {
    ScrollBy(0, -1);
  }
  if (Between(m_current.column, columns.first, columns.lastVisible) &&
      Between(m_current.row - 1, rows.first, rows.lastVisible)) {
    return MoveCursorTo({columns.count - 1, m_current.row - 1});
  }
  LeaveTo(prevWindow);
  return false;
}

bool OoController::OnKey(const OoKeyEvent& event) {
  if (event.kind != OoKeyEvent::kKeyDown) return false;
  // Brings a current cell that was scrolled away back into view, so that the key acts where the
  // user can see it.
  if (!m_layout.IsCellFullyVisible(m_current) && (IsArrowKey(event.key) || IsDigitOrLetter(event.key))) {
    EnsureCurrentVisible();
  }
  if (event.key == kKeySpace) {
    if (event.control) {
      OnRangeChanged({OoCellRange::RangeColumns, m_current.column, 0, 1, 1}, false);
      return true;
    }
    if (event.shift) {
      OnRangeChanged({OoCellRange::RangeRows, 0, m_current.row, 1, 1}, false);
      return true;
    }
    return false;
  }
  if (event.key == kKeyApps) return m_grid->OnContextKey(m_current, true);
  bool moved = false;
  if (!HandleKey(event, moved)) return false;
  OoGridSelectionCells& selection = GridSelection();
  if (!event.shift) {
    // A Tab that did not move has left the grid or was refused, and the selection stays. Shift+Tab
    // changes none in either case.
    if (event.key == kKeyTab && !moved) return true;
    OnRangeChanged(NoRange(), false);
    // The anchor follows each plain move, so that a later Shift+arrow extends from here: from
    // (1,2), Shift+Down selects the block from (1,2) to (1,3).
    selection.selectionAnchor = m_current;
    ShowCursor();
  } else if (event.key != kKeyTab) {
    selection.selectionEnd = m_current;
    OnRangeChanged(BlockBetween(selection.selectionAnchor, m_current), false);
  }
  return true;
}

// The result says whether the key is known, and moved whether the cursor reached its target. OnKey
// looks at moved for Tab alone.
bool OoController::HandleKey(const OoKeyEvent& event, bool& moved) {
  const OoGridAxis& columns = m_layout.columns;
  const OoGridAxis& rows = m_layout.rows;
  // Moves to the target unless it is the current cell already.
  const auto moveUnlessCurrent = [this](const OoGridCell& target) {
    return target == m_current || MoveCursorTo(target);
  };
  switch (event.key) {
    case kKeyTab:
      moved = event.shift ? MoveToPreviousTabCell() : MoveToNextTabCell();
      return true;
    case kKeyReturn:
      moved = MoveToNextCell();
      return true;
    case kKeyPageUp:
      // The first press goes to the top shown row, and a press there turns the page. The axis is a
      // reference, so the target below is the new top row.
      if (m_current.row == rows.first) ScrollBy(0, rows.PageBackCount());
      moved = moveUnlessCurrent({m_current.column, rows.first});
      return true;
    case kKeyPageDown:
      if (m_current.row == rows.lastFullyVisible) ScrollBy(0, rows.PageForwardCount());
      moved = moveUnlessCurrent({m_current.column, rows.lastFullyVisible});
      return true;
    case kKeyEnd: {
      const OoGridCell target{columns.count - 1, event.control ? rows.count - 1 : m_current.row};
      if (target == m_current) return true;
      if (!m_layout.IsCellFullyVisible(target)) {
        // Scrolls to the last positions first, so that the move finds its target at the end of the
        // sheet.
        ScrollTo(columns.GetScrollRange() - 1, event.control ? rows.GetScrollRange() - 1 : -1);
      }
      moved = MoveCursorTo(target);
      return true;
    }
    case kKeyHome: {
      ScrollTo(0, event.control ? 0 : -1);
      moved = moveUnlessCurrent({0, event.control ? 0 : m_current.row});
      return true;
    }
    case kKeyLeft:
      moved = MoveCursorTo({m_current.column - 1, m_current.row});
      return true;
    case kKeyUp:
      // Ctrl+Up stops at the top shown row, not at row 0, and does not scroll.
      moved = event.control ? moveUnlessCurrent({m_current.column, rows.first})
                            : MoveCursorTo({m_current.column, m_current.row - 1});
      return true;
    case kKeyRight:
      moved = MoveRight();
      return true;
    case kKeyDown:
      if (event.control) {
        moved = moveUnlessCurrent({m_current.column, rows.lastFullyVisible});
      } else {
        moved = MoveCursorTo({m_current.column, m_current.row + 1});
        // No row below: the frame is erased and drawn again where it is, so
        // that an editing grid stores what was typed, as Enter does there.
        if (!moved && m_cursorShown > 0 && IsCellVisible(m_current, m_headerOnTop) && HideCursor()) ShowCursor();
      }
      return true;
    default:
      return false;
  }
}

bool OoController::OnMouse(const OoMouseEvent& event) {
  const OoCellRange hit = m_layout.HitTest(event.point, !m_plainCorner);
  OoGridSelectionCells& selection = GridSelection();
  if (event.kind == kMouseDragStart) {
    // Remembered for the whole drag: the moves and the release go by where it began, not by what
    // lies under the pointer then.
    m_dragKind = hit.kind;
    if (hit.kind != OoCellRange::RangeCell) return HandleSelection(event, hit, 0);
    selection.selectionAnchor = selection.selectionEnd = selection.lastDragCell = hit.Cell();
    return true;
  }
  if (event.kind == kMouseDragMove && m_dragKind == OoCellRange::RangeCell) {
    OoGridCell cell;
    OoPoint direction;
    m_layout.PointToCellForDrag(event.point, cell, direction);
    selection.selectionEnd = cell;
    const bool outside = direction.x != 0 || direction.y != 0;
    // Movement inside one cell changes nothing, but a pointer outside the cells goes on, so that
    // repeated moves keep scrolling.
    if (cell == selection.lastDragCell && !outside) return true;
    if (outside) {
      // One cell further in the direction of the pointer: (7,4) with a direction of 1 across
      // becomes (8,4), held inside the grid by ClampCell.
      selection.selectionEnd =
          m_layout.ClampCell({selection.selectionEnd.column + direction.x, selection.selectionEnd.row + direction.y});
    }
    ExtendDrag();
    selection.lastDragCell = selection.selectionEnd;
    return true;
  }
  if (event.kind == kMouseDragEnd && m_dragKind == OoCellRange::RangeCell) {
    selection.selectionEnd = hit.Cell();
    m_dragKind = 0;
    if (selection.selectionEnd == selection.selectionAnchor) {
      // A click without movement.
      MoveCursorTo(selection.selectionEnd);
      m_grid->InvalidateCell(selection.selectionEnd);
      m_grid->ApplyScroll(nullptr);
    }
    return true;
  }
  return HandleSelection(event, hit, 0);
}

// Scrolls by one column or one row per event, columns first when the end lies beyond both. The
// right and bottom limits are exclusive: with columns 2 to 5 shown, shown.right is 6 and an end at
// 6 scrolls.
void OoController::ExtendDrag() {
  OoGridSelectionCells& selection = GridSelection();
  const OoRect shown = m_layout.GetFullyVisibleCells();
  const OoGridCell end = selection.selectionEnd;
  if (end.column < shown.left) {
    ScrollBy(-1, 0);
  } else if (end.column >= shown.right) {
    ScrollBy(1, 0);
  } else if (end.row < shown.top) {
    ScrollBy(0, -1);
  } else if (end.row >= shown.bottom) {
    ScrollBy(0, 1);
  }
  OnRangeChanged(BlockBetween(selection.selectionAnchor, selection.selectionEnd), false);
}

bool OoController::HandleSelection(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  OoGridSelectionCells& selection = GridSelection();
  if (event.kind == kMouseDragMove && hit.kind == OoCellRange::RangeCell && hit.Cell() == selection.selectionEnd) {
    return false;
  }
  if (event.kind == kMouseLeftPress) {
    const bool shift = event.shift != 0;
    switch (hit.kind) {
      case OoCellRange::RangeCorner:
        OnRangeChanged({OoCellRange::RangeAll, 0, 0, 1, 1}, shift);
        return true;
      case OoCellRange::RangeCell: {
        const OoGridCell cell = hit.Cell();
        if (!shift) selection.selectionAnchor = cell;
        selection.selectionEnd = cell;
        if (!shift && !MoveCursorTo(cell)) {
          // The grid refused to leave its cell, so the drag is ended and the moves that follow
          // cannot extend a selection.
          m_dragKind = 0;
          return false;
        }
        // Without Shift the anchor was just set to this cell, so Ctrl selects that one cell; a
        // plain press clears the selection.
        if (shift || event.control != 0) {
          OnRangeChanged(BlockBetween(selection.selectionAnchor, cell), false);
        } else {
          OnRangeChanged(NoRange(), false);
        }
        if (!shift && m_cursorShown <= 0) ShowCursor();
        return true;
      }
      case OoCellRange::RangeColumns:
      case OoCellRange::RangeRows:
        OnRangeChanged(hit, shift);
        return true;
      default:
        break;
    }
  }
  return m_grid->OnOtherMouse(event, hit, extra);
}

void OoController::OnRangeChanged(const OoCellRange&, bool) {}

// The current cell is not adjusted, so a caller that removes its row has to hide the frame first
// and move the cell itself.
void OoController::DeleteRows(int first, int n) {
  const bool wasShown = m_cursorShown > 0;
  HideCursor();
  m_layout.rows.Delete(first, n, false);
  m_grid->InvalidateRect(m_layout.bounds);
  if (wasShown) ShowCursor();
}

void OoController::InsertRows(int first, int n) {
  const bool wasShown = m_cursorShown > 0;
  HideCursor();
  m_layout.rows.Insert(first, n);
  m_grid->InvalidateRect(m_layout.bounds);
  if (wasShown) ShowCursor();
}

void OoController::DeleteColumns(int first, int n) {
  const bool wasShown = m_cursorShown > 0;
  HideCursor();
  m_layout.columns.Delete(first, n, true);
  m_grid->InvalidateRect(m_layout.bounds);
  if (wasShown) ShowCursor();
}

void OoController::InsertColumns(int first, int n) {
  const bool wasShown = m_cursorShown > 0;
  HideCursor();
  m_layout.columns.Insert(first, n);
  m_grid->InvalidateRect(m_layout.bounds);
  if (wasShown) ShowCursor();
}

void OoController::SetDimensions(int columnCount, int rowCount) {
  m_layout.columns.SetCount(columnCount);
  m_layout.rows.SetCount(rowCount);
  // The outer max deals with an empty grid: cell 7 of 5 columns becomes 4, and with 0 columns the
  // -1 becomes 0.
  m_current.column = std::max(std::min(m_current.column, columnCount - 1), 0);
  m_current.row = std::max(std::min(m_current.row, rowCount - 1), 0);
  m_grid->InvalidateRect(m_layout.bounds);
  UpdateScrollBars();
}

void OoController::SetColumnWidth(int column, int width, bool redraw) {
  m_layout.columns.SetSize(column, width);
  // Without redraw neither the frame nor the screen is touched; the caller refreshes once after
  // setting several widths.
  if (!redraw) return;
  const bool wasShown = m_cursorShown > 0;
  HideCursor();
  m_grid->InvalidateRect(m_layout.bounds);
  if (wasShown) ShowCursor();
}

void OoController::SetRowHeight(int row, int height, bool redraw) {
  m_layout.rows.SetSize(row, height);
  if (redraw) m_grid->InvalidateRect(m_layout.bounds);
}

void OoController::SetColumnWidths(const std::vector<int>& widths, bool redraw) {
  m_layout.columns.SetSizes(widths);
  if (!redraw) return;
  const bool wasShown = m_cursorShown > 0;
  HideCursor();
  m_grid->InvalidateRect(m_layout.bounds);
  if (wasShown) ShowCursor();
}

void OoController::GetColumnWidths(std::vector<int>& widths, bool redraw) {
  m_layout.columns.GetSizes(widths);
  if (redraw) m_grid->InvalidateRect(m_layout.bounds);
}

void OoController::SetDefaultColumnWidth(int width) { m_layout.columns.SetDefaultSize(width, width); }

void OoController::SetDefaultRowHeight(int height) { m_layout.rows.SetDefaultSize(height, height); }

void OoController::SetFrozenColumns(bool on, int n) { m_layout.columns.SetFrozen(on, n); }

// OoExportableGridView stores this pair as the table's anchor and hands it back to ScrollTo later.
OoPoint OoController::GetScrollOrigin() const {
  return {m_layout.columns.first + m_layout.columns.scrolledOut, m_layout.rows.first + m_layout.rows.scrolledOut};
}
