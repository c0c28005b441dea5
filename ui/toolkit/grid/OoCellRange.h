#pragma once
// The small records of the grid geometry: a cell (column, row), a named part
// of the grid (OoCellRange) for invalidation, selection and hit tests, and
// the records that tell a grid window how its pixels moved after a scroll.
#include "foundation/values/OoRect.h"

struct OoGridCell {
  int column = 0;
  int row = 0;

  constexpr bool operator==(const OoGridCell&) const = default;
};

struct OoCellRange {
  // Kind 2 is never produced.
  static constexpr int RangeNone = 0;
  static constexpr int RangeCorner = 1;
  // Hit tests only: the boundary at the right edge of column (-1: the right
  // edge of the row-header column).
  static constexpr int RangeColumnDivider = 3;
  static constexpr int RangeRowHeader = 4;
  static constexpr int RangeColumnHeader = 5;
  static constexpr int RangeCell = 6;
  // A negative count extends left or up.
  static constexpr int RangeBlock = 7;
  static constexpr int RangeColumns = 8;
  static constexpr int RangeRows = 9;
  // For hit tests: the empty band on the side away from the column header.
  static constexpr int RangeTitleBand = 10;
  static constexpr int RangeAll = 11;

  int kind = RangeNone;
  int column = 0;
  int row = 0;
  int columnCount = 1;
  int rowCount = 1;

  constexpr bool operator==(const OoCellRange&) const = default;
  constexpr OoGridCell Cell() const { return {column, row}; }
};

// The block of cells from one cell to another, whichever lies first, with
// positive counts.
OoCellRange BlockBetween(const OoGridCell& a, const OoGridCell& b);

// How one axis moved.
struct OoAxisScroll {
  static constexpr int ModeNone = 0;
  // Shift the pixels from startPixel to endPixel by delta.
  static constexpr int ModeShift = 1;
  // Repaint that span.
  static constexpr int ModeRepaint = 3;

  int mode = ModeNone;
  int startPixel = 0;
  int endPixel = 0;
  int delta = 0;

  constexpr bool operator==(const OoAxisScroll&) const = default;
};

// What a grid window must do after a scroll: the columns' and the rows'
// records and the layout's bounds at the time.
struct OoGridScroll {
  OoAxisScroll columns;
  OoAxisScroll rows;
  OoRect bounds;
};
