#pragma once
// OoGridV: what a grid window offers its controller. The controller draws
// nothing itself: cursor frames, invalidation, scrolling and scroll bars all
// go through these calls, which the grid view implements and the editable
// grid refines (it refuses EraseCursor and MoveCursor while an in-place edit
// cannot be committed).
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "ui/toolkit/grid/OoCellRange.h"

struct OoGridLayout;

class OoGridV {
 public:
  virtual ~OoGridV() = default;

  virtual void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) = 0;
  // False refuses: the cursor frame stays.
  virtual bool EraseCursor(const OoGridCell& cell) = 0;
  virtual void DrawCursor(const OoGridCell& cell) = 0;
  virtual void ValidateRect(const OoRect& rect) = 0;
  virtual void InvalidateRect(const OoRect& rect) = 0;
  // Carries out the scroll record (none: nothing to shift), then repaints
  // what is pending at once.
  virtual void ApplyScroll(const OoGridScroll* scroll) = 0;
  // Shifts the pixels of the rectangle; this one invalidates everything.
  virtual void ScrollOrInvalidate(const OoRect& rect, int dx, int dy);
  virtual void InvalidateCell(const OoGridCell& cell);
  // False refuses the move.
  virtual bool MoveCursor(const OoGridCell& from, const OoGridCell& to) = 0;
  // Mouse events the controller leaves alone; false: not handled.
  virtual bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra);
  // Positions, minimums and ranges: x the horizontal bar, y the vertical one.
  virtual void UpdateScrollBars(const OoPoint& positions, const OoPoint& minimums, const OoPoint& ranges) = 0;
  // The context-menu key; false: not handled.
  virtual bool OnContextKey(const OoGridCell& cell, bool atCell);

  void InvalidateRange(const OoCellRange& range);
  void InvalidateRangeAndUpdate(const OoCellRange& range);
  void InvalidateLayout();

  // The controller's layout; set by the controller, not owned.
  OoGridLayout* layout = nullptr;
};
