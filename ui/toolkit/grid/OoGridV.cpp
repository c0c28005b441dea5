/*
 * Supplies defaults for a grid window: the range helpers convert cells to pixels through the
 * controller's layout, do nothing while there is none, and end in the virtual InvalidateRect.
 */
#include "ui/toolkit/grid/OoGridV.h"

#include "ui/toolkit/grid/OoGridLayout.h"

void OoGridV::ScrollOrInvalidate(const OoRect&, int, int) { InvalidateRect({-32767, -32767, 32767, 32767}); }

void OoGridV::InvalidateCell(const OoGridCell& cell) {
  InvalidateRange({OoCellRange::RangeCell, cell.column, cell.row, 1, 1});
}

bool OoGridV::OnOtherMouse(const OoMouseEvent&, const OoCellRange&, int) { return false; }

bool OoGridV::OnContextKey(const OoGridCell&, bool) { return false; }

void OoGridV::InvalidateRange(const OoCellRange& range) {
  if (layout != nullptr) InvalidateRect(layout->RangeRect(range));
}

void OoGridV::InvalidateRangeAndUpdate(const OoCellRange& range) {
  InvalidateRange(range);
  // The null record shifts nothing, leaving just the immediate repaint.
  ApplyScroll(nullptr);
}

void OoGridV::InvalidateLayout() {
  if (layout != nullptr) InvalidateRect(layout->bounds);
}
