#pragma once
// The nineteen Taguchi orthogonal arrays, in the order the design designation
// list offers them (builders/plans/TaguchiArrays.cpp, written by
// scripts/make-taguchi-arrays). Each array is one text of runs x columns
// digits, row after row; digit k is level index k - 1. The columns go by
// their number of levels: the two-level ones first, then the three-, four-
// and five-level ones.
#include <array>
#include <cstddef>

struct OoTaguchiArray {
  const char* designation;
  int runs;
  int columns;
  // Columns of 2, 3, 4 and 5 levels.
  std::array<int, 4> levelColumns;
  const char* digits;

  // The level index at run r, column c (both in range).
  int Level(int r, int c) const { return digits[r * columns + c] - '1'; }
  // The number of levels of column c.
  int LevelCount(int c) const {
    int first = 0;
    for (int k = 0; k < 4; ++k) {
      first += levelColumns[static_cast<std::size_t>(k)];
      if (c < first) return k + 2;
    }
    return 0;
  }
};

inline constexpr int kTaguchiArrayCount = 19;
extern const OoTaguchiArray kTaguchiArrays[kTaguchiArrayCount];
