#pragma once
// OoCellBlock: a block of grid cells named by its first cell and its size, as
// a table hands it to a grid that must redraw the cells depending on an edited
// cell. The kind tells the grid how to read the block; tables name cell blocks
// with kind 7.
#include <cstdint>

struct OoCellBlock {
  // The kind of a block of cells.
  static constexpr std::int32_t kCellBlockKind = 7;

  std::int32_t kind = kCellBlockKind;
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int32_t columnCount = 0;
  std::int32_t rowCount = 0;

  constexpr bool operator==(const OoCellBlock&) const = default;
};
