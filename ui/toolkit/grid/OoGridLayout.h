#pragma once
// OoGridLayout: the geometry of a whole grid. Two axes (columns across, rows
// down) inside the grid's bounds, with a row-header column at the left, a
// column-header band above the cells (or right below the last fully visible
// row) and a title band at the top. It turns cells and named parts of the
// grid into pixel rectangles and points back into cells, and tells how the
// screen moves when the grid scrolls. It knows nothing of windows, drawing or
// data. A plain record: the controller owns one, a printout copies it.
// Rectangles have exclusive right and bottom; cell blocks too.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/toolkit/grid/OoGridAxis.h"

struct OoGridLayout {
  OoGridAxis columns;
  OoGridAxis rows;
  OoRect bounds;
  int rowHeaderWidth = 0;
  int columnHeaderHeight = 0;
  bool headerOnTop = true;
  int titleHeight = 0;

  // Stores the bounds and header values and lays the axes into the cell
  // area; true when either scroll position had to be pulled back.
  bool SetLayout(const OoRect& cellArea, const OoRect& gridBounds, int rowHeader, int columnHeader, bool onTop,
                 int title);
  // Resets the columns with the first of each pair and the rows with the
  // second, over the bounds' spans.
  void ResetLayout(const OoSize& counts, const OoSize& defaultSizes, const OoSize& minimumSizes,
                   const OoRect& gridBounds);

  OoRect GetCellRect(int column, int row) const;
  // The pixels of the shown part of a block of cells; empty when none of it
  // is shown.
  OoRect ClipRange(const OoRect& cells) const;
  OoRect RangeRect(const OoCellRange& range) const;
  OoGridCell ClampCell(const OoGridCell& cell) const;
  OoRect GetFullyVisibleCells() const;
  // With the header at the bottom the rows stop at the last fully visible one.
  OoRect GetVisibleCells() const;
  OoRect GetCellAreaRect() const;
  OoSize GetTotalSizes() const { return {columns.totalSize, rows.totalSize}; }
  OoRect GetCounts() const { return {0, 0, columns.count, rows.count}; }
  // 0 inside the scrolled-out run.
  int ColumnWidth(int column) const;
  int ColumnPosition(int column) const { return columns.Position(column); }
  bool IsCellFullyVisible(const OoGridCell& cell) const;
  // Partly visible cells count.
  bool IsCellInsideGrid(const OoGridCell& cell) const;
  OoGridCell CellAt(const OoPoint& point) const;
  OoRect RectToCells(const OoRect& pixels) const;
  // The part of the grid under a point; the wide corner widens the corner's
  // divider to 3 pixels into the first column.
  OoCellRange HitTest(const OoPoint& point, bool wideCorner) const;
  // The cell under the pointer during a drag, and the direction (-1, 0, 1
  // each way) when the pointer is outside the cells.
  void PointToCellForDrag(const OoPoint& point, OoGridCell& cell, OoPoint& direction) const;
  void EnsureVisible(const OoGridCell& cell);
  // Moves the cell by the deltas, scrolling as little as needed to show it.
  void ScrollToShow(OoGridCell& cell, int columnDelta, int rowDelta, OoGridScroll& scroll);
  // Scrolls by the deltas from the edge of the shown items.
  void ScrollPages(int columnDelta, int rowDelta, OoGridScroll& scroll);
};
