#include "design/steps/FractionResolution.h"

namespace {

// Four tables of 8 rows (2^k runs, k = 2 .. 9) by 20 columns (n = 2 .. 21
// factors), one per block code.
constexpr std::uint8_t kResolution[4][kFractionTableRows][kFractionTableColumns] = {
    {
        {5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // 4 runs, k = 2
        {0, 5, 4, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // 8 runs, k = 3
        {0, 0, 5, 5, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0},    // 16 runs, k = 4
        {0, 0, 0, 6, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3},    // 32 runs, k = 5
        {0, 0, 0, 0, 7, 7, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},    // 64 runs, k = 6
        {0, 0, 0, 0, 0, 8, 8, 6, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},    // 128 runs, k = 7
        {0, 0, 0, 0, 0, 0, 9, 9, 6, 6, 6, 5, 5, 5, 5, 5, 4, 4, 4, 4},    // 256 runs, k = 8
        {0, 0, 0, 0, 0, 0, 0, 10, 10, 7, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5},  // 512 runs, k = 9
    },
    {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // 4 runs, k = 2
        {0, 5, 4, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // 8 runs, k = 3
        {0, 0, 5, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0},   // 16 runs, k = 4
        {0, 0, 0, 6, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3},   // 32 runs, k = 5
        {0, 0, 0, 0, 7, 6, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},   // 64 runs, k = 6
        {0, 0, 0, 0, 0, 8, 6, 6, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},   // 128 runs, k = 7
        {0, 0, 0, 0, 0, 0, 9, 7, 6, 6, 6, 6, 5, 5, 5, 4, 4, 4, 4, 4},   // 256 runs, k = 8
        {0, 0, 0, 0, 0, 0, 0, 10, 7, 7, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5},  // 512 runs, k = 9
    },
    {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 4 runs, k = 2
        {0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 8 runs, k = 3
        {0, 0, 4, 4, 4, 4, 4, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 16 runs, k = 4
        {0, 0, 0, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3},  // 32 runs, k = 5
        {0, 0, 0, 0, 6, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // 64 runs, k = 6
        {0, 0, 0, 0, 0, 6, 6, 6, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // 128 runs, k = 7
        {0, 0, 0, 0, 0, 0, 7, 6, 6, 6, 6, 5, 5, 5, 5, 4, 4, 4, 4, 4},  // 256 runs, k = 8
        {0, 0, 0, 0, 0, 0, 0, 8, 7, 7, 6, 6, 6, 6, 6, 6, 5, 4, 4, 4},  // 512 runs, k = 9
    },
    {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 4 runs, k = 2
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 8 runs, k = 3
        {0, 0, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 16 runs, k = 4
        {0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3},  // 32 runs, k = 5
        {0, 0, 0, 0, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // 64 runs, k = 6
        {0, 0, 0, 0, 0, 6, 6, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // 128 runs, k = 7
        {0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 5, 5, 4, 4, 4, 4, 4, 4, 4},  // 256 runs, k = 8
        {0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4},  // 512 runs, k = 9
    },
};

const std::uint8_t (&TableFor(int blockCode))[kFractionTableRows][kFractionTableColumns] {
  return (blockCode >= 1 && blockCode <= 3) ? kResolution[blockCode] : kResolution[0];
}

bool InTable(OoFractionKey key) {
  return key.column >= 0 && key.column < kFractionTableColumns && key.row >= 0 && key.row < kFractionTableRows;
}

}  // namespace

int GetFractionResolution(int n, int k, int blockCode) {
  if (n < k) return 0;
  if (n == 1) return k >= 1 ? 2 : 0;
  // Outside the table; the flat index alone would read a neighbouring row.
  if (n < 2 || n > kFractionTableColumns + 1 || k < 2 || k > kFractionTableRows + 1) return 0;
  return TableFor(blockCode)[k - 2][n - 2];
}

int GetFractionResolutionAt(OoFractionKey key, int blockCode) {
  if (!InTable(key)) return 0;
  return TableFor(blockCode)[key.row][key.column];
}

bool IsFractionAvailable(OoFractionKey key) { return InTable(key) && kResolution[0][key.row][key.column] != 0; }

OoFractionKey GetFractionChoice(OoFractionKey key) {
  const int c = key.column;
  const int r = key.row;
  if (c < r) return {c, c};
  for (int j = r; j < kFractionTableRows; ++j)
    if (IsFractionAvailable({c, j})) return {c, j};
  for (int col = c; col >= r; --col)
    if (IsFractionAvailable({col, r})) return {col, r};
  return {r, r};
}
