/*
 * Turns a table model into grid dimensions and keeps the model's selection in step with the ranges
 * the user picks. The constructor derives header sizes, row height and column widths from the
 * table and the sheet font and writes them into the layout. After that, a picked range is
 * converted to a cell rectangle, compared with the table's current one and stored there. Both
 * rectangles are then cut to the visible cells, and those cuts decide what is repainted.
 */
#include "ui/toolkit/grid/OoTableController.h"

#include "foundation/text/TextBoxSize.h"
#include "preferences/groups/OoFontPrefs.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The row-header column of a table without header texts, and the least
// height of a column-header band that shows heading lines.
constexpr int kPlainRowHeaderWidth = 20;
constexpr int kMinimumHeaderHeight = 20;
// The least default cell size.
constexpr int kSmallestMinimum = 20;

int HeadingLineCount(const OoTable& table, int column) {
  OoStringArray lines;
  if (!table.GetColumnHeader(column, lines)) return 0;
  return static_cast<int>(lines.size());
}

// The height that keeps rows x height below the 31-bit limit.
int RowHeightFor(int height, int rowCount) {
  if (rowCount <= 0) return height;
  // With 100,000,000 rows the limit is 21, so a height of 24 becomes 21. A quotient of 0 is raised
  // to 1, so a row never loses its height.
  const long long limit = (static_cast<long long>(INT_MAX) - 1) / rowCount;
  return static_cast<int>(std::max<long long>(std::min<long long>(height, limit), 1));
}

OoRect Intersection(const OoRect& a, const OoRect& b) {
  const OoRect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
  // Disjoint inputs give reversed edges; these become the zero rectangle, so callers need only
  // test IsEmpty.
  return cut.IsEmpty() ? OoRect{} : cut;
}

OoRect Union(const OoRect& a, const OoRect& b) {
  // An empty side must not take part in min and max: joining {0, 0, 0, 0} with cell (3, 3) would
  // otherwise select everything from (0, 0).
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

int FittedWidth(const std::vector<std::string>& lines, const LineMeasure& measure) {
  const OoFontSpec& font = GetSheetFont();
  // The width of two blanks is added as room beside the widest line.
  const int spaces = measure ? measure(font, "  ").width : MeasureText(font, "  ").width;
  return MeasureTextLines(font, lines, measure).width + spaces;
}

}  // namespace

OoTableController::OoTableController(OoGridV* grid, std::shared_ptr<OoTable> table, bool wantRowHeader, int rowHeight,
                                     int columnHeaderHeight, bool fitColumns, const LineMeasure& measure)
    : OoController(grid), m_table(std::move(table)) {
  const OoTextBoxSize oneLine = GetTextBoxSize(1);
  m_rowHeaderWidth = m_table->HasRowHeaderColumn() ? oneLine.width : (wantRowHeader ? kPlainRowHeaderWidth : 0);
  // Column 0 alone stands for all headings: its line count sets the measured band height, and 0
  // lines also turns off column fitting below.
  const int headingLines = HeadingLineCount(*m_table, 0);
  if (columnHeaderHeight > 0) {
    m_columnHeaderHeight = columnHeaderHeight;
  } else {
    m_columnHeaderHeight = GetTextBoxSize(headingLines).height;
    // Measured heights of 1 to 19 become 20; 0 or less stays, so a table without headings is not
    // forced to show a band.
    if (m_columnHeaderHeight >= 1 && m_columnHeaderHeight < kMinimumHeaderHeight) {
      m_columnHeaderHeight = kMinimumHeaderHeight;
    }
  }
  const OoTableExtent extent = m_table->GetExtent();
  const int height = RowHeightFor(rowHeight > 0 ? rowHeight : oneLine.height, extent.rows);
  const int width = oneLine.width;
  // The minimum never exceeds the default size: a row height of 12 gets the minimum 12, not 20.
  // The reset comes before fitting, which overrides single column widths.
  m_layout.ResetLayout({extent.columns, extent.rows}, {width, height},
                       {std::min(width, kSmallestMinimum), std::min(height, kSmallestMinimum)}, {0, 0, 1, 1});
  if (!fitColumns || headingLines == 0) return;
  for (int column = 0; column < extent.columns; ++column) {
    OoStringArray lines;
    if (!m_table->GetColumnHeader(column, lines) || lines.empty()) continue;
    const std::vector<std::string> texts(lines.begin(), lines.end());
    m_layout.columns.SetSize(column, FittedWidth(texts, measure));
  }
}

OoRect OoTableController::RangeCells(const OoCellRange& range) const {
  const OoTableExtent extent = m_table->GetExtent();
  switch (range.kind) {
    case OoCellRange::RangeCell:
    case OoCellRange::RangeBlock: {
      OoRect cells{range.column, range.row, range.column + range.columnCount, range.row + range.rowCount};
      // A negative count reverses the edges: column 5 with count -2 gives 5 .. 3, swapped to 3 ..
      // 5 with the right edge exclusive.
      if (cells.right < cells.left) std::swap(cells.left, cells.right);
      if (cells.bottom < cells.top) std::swap(cells.top, cells.bottom);
      return cells;
    }
    case OoCellRange::RangeColumns:
      return {range.column, m_headerOnTop ? range.row : 0, range.column + range.columnCount, extent.rows};
    case OoCellRange::RangeRows:
      return {0, range.row, extent.columns, range.row + range.rowCount};
    case OoCellRange::RangeAll:
      return {0, 0, extent.columns, extent.rows};
    default:
      // Other kinds select no cells: a plain change then empties the selection, while an extending
      // one leaves an existing selection as it is.
      return {};
  }
}

void OoTableController::OnRangeChanged(const OoCellRange& range, bool extend) {
  const OoRect old = m_table->GetClampedRange();
  OoRect selected = RangeCells(range);
  if (extend) selected = Union(old, selected);
  // Returning before HideCursor keeps the cursor frame on screen when the selection stays the
  // same.
  if (selected == old) return;
  // A refused erase leaves the frame drawn; the selection changes all the same.
  HideCursor();
  m_table->SetRange(selected);
  const OoRect visible = m_layout.GetVisibleCells();
  const OoRect oldCut = Intersection(old, visible);
  const OoRect newCut = Intersection(selected, visible);
  // Rows 50 and 51 picked while rows 0 .. 10 are in view change the table but repaint nothing.
  if (oldCut.IsEmpty() && newCut.IsEmpty()) return;
  InvalidateSelectionChange(oldCut, newCut);
}

void OoTableController::InvalidateSelectionChange(const OoRect& oldCut, const OoRect& newCut) {
  OoGridV& grid = *Grid();
  for (const OoRect& cut : {oldCut, newCut}) {
    if (cut.IsEmpty()) continue;
    for (int column = cut.left; column < cut.right; ++column) {
      grid.InvalidateRange({OoCellRange::RangeColumnHeader, column, 0, 1, 1});
    }
    for (int row = cut.top; row < cut.bottom; ++row) grid.InvalidateRange({OoCellRange::RangeRowHeader, 0, row, 1, 1});
  }
  // The current cell can lie outside both cuts, so its headers are marked separately.
  InvalidateHeaders(m_current);
  grid.InvalidateRange({OoCellRange::RangeCorner, 0, 0, 1, 1});
  grid.InvalidateRange({OoCellRange::RangeTitleBand, 0, 0, 1, 1});
  if (!oldCut.IsEmpty()) grid.InvalidateRect(m_layout.ClipRange(oldCut));
  if (!newCut.IsEmpty()) grid.InvalidateRect(m_layout.ClipRange(newCut));
  // The cells in both selections look the same before and after.
  const OoRect common = Intersection(oldCut, newCut);
  // This must follow both invalidations, or they would mark the shared cells again. Growing {1, 1,
  // 3, 3} to {1, 1, 4, 4} leaves only column 3 and row 3 of the block to repaint.
  if (!common.IsEmpty()) grid.ValidateRect(m_layout.ClipRange(common));
  grid.ApplyScroll(nullptr);
}
