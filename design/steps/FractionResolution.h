#pragma once
// The fraction resolution table: for a regular two-level fraction with n
// factors in 2^k runs, split into 1, 2, 4 or 8 blocks, the resolution that the
// best available fraction reaches (3 to 10), or 0 when there is no such
// fraction. The table covers 4 to 512 runs (k = 2 .. 9) and 2 to 21 factors.
//
// Block codes: 0 no blocks, 1 two blocks, 2 four blocks, 3 eight blocks; any
// other code reads the no-blocks table.
#include <cstdint>

// A place in the table: column c = n - 2 (factors), row r = k - 2 (runs 2^k).
struct OoFractionKey {
  std::int32_t column = 0;
  std::int32_t row = 0;

  friend bool operator==(const OoFractionKey&, const OoFractionKey&) = default;
};

inline constexpr int kFractionTableRows = 8;
inline constexpr int kFractionTableColumns = 20;

// Resolution of n factors in 2^k runs with a block code: 0 when n < k; 2 for
// n = 1 with k of 1 or more (0 for k = 0); 0 outside 2 <= n <= 21, 2 <= k <= 9;
// otherwise the table entry.
int GetFractionResolution(int n, int k, int blockCode);
// The table entry at a key; 0 for a key outside the table.
int GetFractionResolutionAt(OoFractionKey key, int blockCode);
// True when the no-blocks table has a non-zero entry at the key.
bool IsFractionAvailable(OoFractionKey key);
// The nearest available fraction: the full factorial (c, c) when c < r; else
// the smallest run count at or above row r that has a fraction for c + 2
// factors; else, in row r, the largest factor count from column c down to
// column r that has a fraction, or (r, r) when none does.
OoFractionKey GetFractionChoice(OoFractionKey key);
