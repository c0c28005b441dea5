#pragma once
// OoController: the behaviour of a grid. It owns the grid's layout, the
// current cell and the cell cursor frame, and turns keys, mouse events,
// scroll-bar events and size changes into cursor moves, scrolls, selection
// changes and invalidations, all through the grid window's OoGridV. Every
// change under the cursor first hides the cursor frame and afterwards shows
// it again if it had been shown; when the grid refuses to erase or move the
// frame, moves, scrolls and Deactivate give up and answer false, while
// inserts, deletes and selection changes carry on with the frame left drawn.
// Window thread only.
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/grid/OoGridV.h"

#include <vector>

class OoWnd;

class OoController {
 public:
  // The grid is not owned; its layout pointer is set to this controller's.
  explicit OoController(OoGridV* grid);
  virtual ~OoController();
  OoController(const OoController&) = delete;
  OoController& operator=(const OoController&) = delete;

  virtual void Activate(bool showCursor);
  virtual void OnSetFocus();
  // The cursor frame stays drawn while the grid lacks the focus.
  virtual void OnKillFocus();
  virtual bool OnMouse(const OoMouseEvent& event);
  // Whether the key was handled.
  virtual bool OnKey(const OoKeyEvent& event);
  // Whether the scroll-bar code was handled.
  virtual bool OnScroll(const OoScrollEvent& event);
  virtual bool OnSize(const OoRect& client);
  // The selection rules of presses and of mouse events the drags leave.
  virtual bool HandleSelection(const OoMouseEvent& event, const OoCellRange& hit, int extra);
  // False when the cell is outside the grid or the grid refuses.
  virtual bool MoveCursorTo(const OoGridCell& cell);
  // Enter: one row down, else the top of the next column.
  virtual bool MoveToNextCell();
  // The selection became the range (extend: joined to the old selection).
  virtual void OnRangeChanged(const OoCellRange& range, bool extend);
  virtual void DeleteRows(int first, int n);
  virtual void InsertRows(int first, int n);
  virtual void DeleteColumns(int first, int n);
  virtual void InsertColumns(int first, int n);
  // Both counts, every size the default; the current cell kept inside.
  virtual void SetDimensions(int columnCount, int rowCount);

  // False when inactive or when the grid refuses to erase the frame.
  bool HideCursor();
  void ShowCursor();
  bool IsCellVisible(const OoGridCell& cell, bool fully) const;
  bool Deactivate();
  void ShowCursorIfFocused();
  // Focus events are ignored until the next Activate.
  void ClearActive() { m_focusTracking = false; }
  bool IsCursorShown() const { return m_cursorShown > 0; }
  bool IsActive() const { return m_active; }
  OoGridCell GetCurrentCell() const { return m_current; }
  OoGridCell GetPreviousCell() const { return m_previous; }
  // Nothing is redrawn.
  void SetCurrentCell(const OoGridCell& cell);
  void SetColumnWidth(int column, int width, bool redraw);
  void SetRowHeight(int row, int height, bool redraw);
  void SetColumnWidths(const std::vector<int>& widths, bool redraw);
  void GetColumnWidths(std::vector<int>& widths, bool redraw);
  // The minimum becomes the default too.
  void SetDefaultColumnWidth(int width);
  void SetDefaultRowHeight(int height);
  void SetFrozenColumns(bool on, int n);
  OoPoint GetScrollOrigin() const;
  bool ScrollBy(int columnDelta, int rowDelta);
  // -1 leaves an axis alone.
  bool ScrollTo(int columnPosition, int rowPosition);
  void EnsureCurrentVisible();
  bool KeepCurrentVisible();
  void UpdateScrollBars();

  OoGridLayout& GetLayout() { return m_layout; }
  const OoGridLayout& GetLayout() const { return m_layout; }
  int GetDragKind() const { return m_dragKind; }
  // A drag under way stops where it is (before a menu or a sort).
  void EndDragSelection() { m_dragKind = 0; }
  // The header values handed to the layout on every size change.
  void SetHeaderValues(int rowHeaderWidth, int columnHeaderHeight, bool headerOnTop, int titleHeight);
  int GetRowHeaderWidth() const { return m_rowHeaderWidth; }
  int GetColumnHeaderHeight() const { return m_columnHeaderHeight; }
  bool IsHeaderOnTop() const { return m_headerOnTop; }
  int GetTitleHeight() const { return m_titleHeight; }
  // A band of that height below the cells that the grid draws itself (a
  // legend); the layout's bounds stop above it.
  void SetFooterHeight(int height) { m_footerHeight = height; }
  int GetFooterHeight() const { return m_footerHeight; }
  // False asks hit tests for the wide corner.
  void SetPlainCorner(bool plain) { m_plainCorner = plain; }
  bool IsPlainCorner() const { return m_plainCorner; }

  // The windows Shift+Tab and Tab leave the grid to, and the windows from
  // which an arriving focus jumps to the first or the last cell; may be null.
  OoWnd* prevWindow = nullptr;
  OoWnd* nextWindow = nullptr;
  OoWnd* homeEntryWindow = nullptr;
  OoWnd* endEntryWindow = nullptr;

 protected:
  OoGridV* Grid() const { return m_grid; }
  void InvalidateHeaders(const OoGridCell& cell);

  OoGridV* m_grid;
  bool m_active = true;
  bool m_focusTracking = true;
  int m_cursorShown = 0;
  int m_savedCursorShown = 0;
  OoGridCell m_current;
  OoGridCell m_previous;
  int m_dragKind = 0;
  int m_rowHeaderWidth = 0;
  int m_columnHeaderHeight = 0;
  bool m_headerOnTop = true;
  int m_titleHeight = 0;
  int m_footerHeight = 0;
  OoGridLayout m_layout;
  bool m_plainCorner = true;

 private:
  bool HandleKey(const OoKeyEvent& event, bool& moved);
  bool MoveToNextTabCell();
  bool MoveToPreviousTabCell();
  bool LeaveTo(OoWnd* window);
  bool MoveRight();
  void ExtendDrag();
  bool IsInsideGrid(const OoGridCell& cell) const;
};
