/*
 * Translates between cells and pixels for a grid by pairing two axes, columns and rows, which hold
 * the positions, the sizes and the scrolled range. SetLayout and ResetLayout give the axes their
 * extents, and the drawing rectangles, visibility tests and hit tests are worked out from that
 * state, so they are valid only after a layout has been set. Cell rectangles and pixel rectangles
 * both exclude their right and bottom ends, hence the many + 1 and - 1 steps. The column header
 * band may lie above or below the rows, and headerOnTop decides which edge several methods measure
 * from.
 */
#include "ui/toolkit/grid/OoGridLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {

// In a header band a point this close to a column boundary is on its divider.
constexpr int kDividerReach = 3;

// The right and bottom edges lie outside: with left 0 and right 10, x = 9 is in and x = 10 is not.
bool Contains(const OoRect& rect, const OoPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// The corners may come in any order and both belong to the block: cells (4, 2) and (1, 5) give
// column 1, row 2, 4 columns and 4 rows.
OoCellRange BlockBetween(const OoGridCell& a, const OoGridCell& b) {
  const int left = std::min(a.column, b.column);
  const int top = std::min(a.row, b.row);
  return {OoCellRange::RangeBlock, left, top, std::max(a.column, b.column) - left + 1,
          std::max(a.row, b.row) - top + 1};
}

bool OoGridLayout::SetLayout(const OoRect& cellArea, const OoRect& gridBounds, int rowHeader, int columnHeader,
                             bool onTop, int title) {
  bounds = gridBounds;
  rowHeaderWidth = rowHeader;
  columnHeaderHeight = columnHeader;
  headerOnTop = onTop;
  titleHeight = title;
  // Both calls are made before the results are joined; inside the || a move of the rows would skip
  // the update of the columns.
  const bool rowsMoved = rows.SetExtent(cellArea.top, cellArea.bottom);
  const bool columnsMoved = columns.SetExtent(cellArea.left, cellArea.right);
  return rowsMoved || columnsMoved;
}

// Both axes span the whole grid bounds until SetLayout narrows them to the cell area. Header
// sizes, title height and headerOnTop keep their earlier values.
void OoGridLayout::ResetLayout(const OoSize& counts, const OoSize& defaultSizes, const OoSize& minimumSizes,
                               const OoRect& gridBounds) {
  columns.Reset(counts.width, defaultSizes.width, minimumSizes.width, gridBounds.left, gridBounds.right);
  rows.Reset(counts.height, defaultSizes.height, minimumSizes.height, gridBounds.top, gridBounds.bottom);
  bounds = gridBounds;
}

OoRect OoGridLayout::GetCellRect(int column, int row) const {
  return {columns.Position(column), rows.Position(row), columns.PositionOf(column) + 1, rows.PositionOf(row) + 1};
}

// Takes cell indices, not pixels, and cuts them to the cells on screen. With first = 3 and
// lastVisible = 8, columns 1 up to but not including 6 become 3 to 5. A range wholly scrolled away
// gives an empty rectangle.
OoRect OoGridLayout::ClipRange(const OoRect& cells) const {
  const int left = std::max(cells.left, columns.first);
  const int top = std::max(cells.top, rows.first);
  const int right = std::min(cells.right, columns.lastVisible + 1);
  const int bottom = std::min(cells.bottom, rows.lastVisible + 1);
  if (right <= left || bottom <= top) return {};
  return {columns.Position(left), rows.Position(top), columns.PositionOf(right - 1) + 1,
          rows.PositionOf(bottom - 1) + 1};
}

OoRect OoGridLayout::RangeRect(const OoCellRange& range) const {
  switch (range.kind) {
    case OoCellRange::RangeCorner:
    case OoCellRange::RangeColumnHeader: {
      OoRect rect;
      if (headerOnTop) {
        rect.top = bounds.top + titleHeight;
        rect.bottom = rows.spanStart;
      } else {
        // With the header below, the band starts at the end of the last row that fits entirely, so
        // it moves with the row sizes and the scrolling.
        rect.top = rows.PositionOf(rows.lastFullyVisible);
        rect.bottom = rect.top + columnHeaderHeight;
      }
      if (range.kind == OoCellRange::RangeCorner) {
        rect.left = bounds.left;
        rect.right = columns.spanStart;
      } else {
        rect.left = columns.Position(range.column);
        rect.right = columns.PositionOf(range.column) + 1;
      }
      return rect;
    }
    case OoCellRange::RangeRowHeader:
      return {bounds.left, rows.Position(range.row), columns.spanStart, rows.PositionOf(range.row) + 1};
    case OoCellRange::RangeCell:
      return ClipRange({range.column, range.row, range.column + 1, range.row + 1});
    case OoCellRange::RangeBlock: {
      OoRect cells{range.column, range.row, range.column + range.columnCount, range.row + range.rowCount};
      // A negative count runs backwards: column 5 with count -2 gives the ends 5 and 3, swapped to
      // 3 and 5, so columns 3 and 4. Without the swap ClipRange would take the block for empty.
      if (cells.right < cells.left) std::swap(cells.left, cells.right);
      if (cells.bottom < cells.top) std::swap(cells.top, cells.bottom);
      return ClipRange(cells);
    }
    case OoCellRange::RangeColumns:
      // Unlike a block, whole columns and rows are not cut to the visible cells. The last one is
      // start + count - 1: column 2 with count 3 ends at column 4.
      return {columns.Position(range.column), 0, columns.PositionOf(range.column + range.columnCount - 1) + 1,
              rows.spanEnd};
    case OoCellRange::RangeRows:
      return {0, rows.Position(range.row), columns.spanEnd, rows.PositionOf(range.row + range.rowCount - 1) + 1};
    case OoCellRange::RangeTitleBand:
      return {bounds.left, bounds.top, bounds.right, rows.spanStart - (headerOnTop ? columnHeaderHeight : 0)};
    case OoCellRange::RangeAll:
      return {0, 0, columns.spanEnd + 1, rows.spanEnd + 1};
    default:
      return {};
  }
}

// The inner max keeps the upper limit at 0 for an empty table, since std::clamp needs limits in
// order. The result is then cell 0, which does not exist in that table.
OoGridCell OoGridLayout::ClampCell(const OoGridCell& cell) const {
  return {std::clamp(cell.column, 0, std::max(columns.count - 1, 0)),
          std::clamp(cell.row, 0, std::max(rows.count - 1, 0))};
}

OoRect OoGridLayout::GetFullyVisibleCells() const {
  return {columns.first, rows.first, columns.lastFullyVisible + 1, rows.lastFullyVisible + 1};
}

// With the header below, a partly visible last row is left out, because the header band is laid
// over its place.
OoRect OoGridLayout::GetVisibleCells() const {
  return {columns.first, rows.first, columns.lastVisible + 1,
          (headerOnTop ? rows.lastVisible : rows.lastFullyVisible) + 1};
}

OoRect OoGridLayout::GetCellAreaRect() const {
  const OoRect cells = GetVisibleCells();
  return {columns.spanStart, rows.spanStart, columns.PositionOf(cells.right - 1) + 1,
          rows.PositionOf(cells.bottom - 1) + 1};
}

int OoGridLayout::ColumnWidth(int column) const {
  if (columns.IsScrolledOut(column)) return 0;
  return columns.SizeOf(column);
}

bool OoGridLayout::IsCellFullyVisible(const OoGridCell& cell) const {
  return cell.column >= columns.first && cell.column <= columns.lastFullyVisible && cell.row >= rows.first &&
         cell.row <= rows.lastFullyVisible;
}

// Cells cut off by the edge count here, whereas IsCellFullyVisible rejects them.
bool OoGridLayout::IsCellInsideGrid(const OoGridCell& cell) const {
  return cell.column >= columns.first && cell.column <= columns.lastVisible && cell.row >= rows.first &&
         cell.row <= rows.lastVisible;
}

OoGridCell OoGridLayout::CellAt(const OoPoint& point) const {
  return {columns.IndexAt(point.x), rows.IndexAt(point.y)};
}

// The cells under the right and bottom coordinates are included; the + 1 then turns them into
// excluded ends.
OoRect OoGridLayout::RectToCells(const OoRect& pixels) const {
  const OoGridCell topLeft = CellAt({pixels.left, pixels.top});
  const OoGridCell bottomRight = CellAt({pixels.right, pixels.bottom});
  return {topLeft.column, topLeft.row, bottomRight.column + 1, bottomRight.row + 1};
}

// The order of the tests matters: cells first, then the header band, and the row header last, when
// y can only be level with the rows. A point that fits nowhere returns the default range.
OoCellRange OoGridLayout::HitTest(const OoPoint& point, bool wideCorner) const {
  OoCellRange hit;
  const int right = columns.PositionOf(columns.lastVisible) + 1;
  const int bottom = rows.PositionOf(rows.lastVisible) + 1;
  // A point exactly at right passes, so the divider of the last column can still be hit one pixel
  // beyond it.
  if (point.x > right) return hit;
  if (Contains({columns.spanStart, rows.spanStart, right, bottom}, point)) {
    const OoGridCell cell = CellAt(point);
    hit.kind = OoCellRange::RangeCell;
    hit.column = cell.column;
    hit.row = cell.row;
    return hit;
  }
  if (!Contains(bounds, point)) return hit;
  const bool inHeaderBand = headerOnTop ? point.y < rows.spanStart : point.y >= bottom;
  if (inHeaderBand) {
    // Column -1 stands for the edge between row header and cells. With wideCorner and spanStart =
    // 40, x from 37 to 42 hits that divider and smaller x the corner.
    if (point.x < columns.spanStart || (wideCorner && point.x < columns.spanStart + kDividerReach)) {
      hit.column = -1;
      hit.kind = wideCorner && columns.spanStart - point.x <= kDividerReach ? OoCellRange::RangeColumnDivider
                                                                            : OoCellRange::RangeCorner;
      return hit;
    }
    const int column = columns.IndexAt(point.x);
    hit.row = headerOnTop ? 0 : rows.IndexAt(bottom);
    // A divider belongs to the column on its left and can be hit from both sides. If column 5 ends
    // at 100, x = 98 matches here, while x = 102, already in column 6, matches the next test and
    // also reports column 5.
    if (std::abs(point.x - columns.PositionOf(column)) < kDividerReach) {
      hit.kind = OoCellRange::RangeColumnDivider;
      hit.column = column;
    } else if (column > 0 && std::abs(point.x - columns.PositionOf(column - 1)) < kDividerReach) {
      hit.kind = OoCellRange::RangeColumnDivider;
      hit.column = column - 1;
    } else {
      hit.kind = OoCellRange::RangeColumns;
      hit.column = column;
    }
    return hit;
  }
  if (headerOnTop ? point.y >= bottom : point.y < rows.spanStart) {
    hit.kind = OoCellRange::RangeTitleBand;
    return hit;
  }
  if (point.x < columns.spanStart) {
    hit.kind = OoCellRange::RangeRows;
    hit.row = rows.IndexAt(point.y);
  }
  return hit;
}

// Outside the cells, direction tells which way to scroll on each axis. With first = 4, a point
// left of the cells gives column 3 and direction.x = -1; with first = 0 the final clamp turns -1
// back into 0, but the direction stays -1.
void OoGridLayout::PointToCellForDrag(const OoPoint& point, OoGridCell& cell, OoPoint& direction) const {
  const int right = columns.PositionOf(columns.lastVisible) + 1;
  const int lastShownRow = headerOnTop ? rows.lastVisible : rows.lastFullyVisible;
  const int bottom = rows.PositionOf(lastShownRow) + 1;
  cell = CellAt(point);
  direction = {0, 0};
  if (Contains({columns.spanStart, rows.spanStart, right, bottom}, point)) return;
  if (point.x < columns.spanStart) {
    cell.column = columns.first - 1;
    direction.x = -1;
  } else if (point.x >= right) {
    cell.column = columns.lastVisible + 1;
    direction.x = 1;
  }
  if (point.y < rows.spanStart) {
    cell.row = rows.first - 1;
    direction.y = -1;
  } else if (point.y >= bottom) {
    cell.row = lastShownRow;
    direction.y = 1;
  }
  cell = ClampCell(cell);
}

void OoGridLayout::EnsureVisible(const OoGridCell& cell) {
  columns.EnsureVisible(cell.column);
  rows.EnsureVisible(cell.row);
}

// The grid bounds are always recorded, but an axis with a zero delta is neither scrolled nor
// written to scroll.
void OoGridLayout::ScrollToShow(OoGridCell& cell, int columnDelta, int rowDelta, OoGridScroll& scroll) {
  scroll.bounds = bounds;
  if (columnDelta != 0) columns.ScrollBy(cell.column, columnDelta, scroll.columns);
  if (rowDelta != 0) rows.ScrollBy(cell.row, rowDelta, scroll.rows);
}

void OoGridLayout::ScrollPages(int columnDelta, int rowDelta, OoGridScroll& scroll) {
  scroll.bounds = bounds;
  if (columnDelta != 0) {
    // Paging starts from the edge cell facing the direction of travel, not from the cursor. The
    // edge is a local copy, so the caller learns the outcome only through scroll.
    int edge = columnDelta < 0 ? columns.FirstScrolling() : columns.lastFullyVisible;
    columns.ScrollBy(edge, columnDelta, scroll.columns);
  }
  if (rowDelta != 0) {
    int edge = rowDelta < 0 ? rows.FirstScrolling() : rows.lastFullyVisible;
    rows.ScrollBy(edge, rowDelta, scroll.rows);
  }
}
