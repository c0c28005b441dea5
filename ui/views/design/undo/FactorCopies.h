#pragma once
// The factor copies an undo record keeps: a range of the design's factors
// copied (definitions and run values), and the memory the copies reserve, for
// the undo manager's size budget: the copies' fixed size, and per copy 8 bytes
// a reserved run value and level value and 36 a level name.
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Copies of the design's factors first .. first + count - 1, cut to the
// factors the design has.
inline std::vector<OoFactor> CopyFactorRange(const OoDesign& design, int first, int count) {
  std::vector<OoFactor> copies;
  const int end = std::min(first + count, design.GetFactorCount());
  copies.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (int f = std::max(first, 0); f < end; ++f) copies.push_back(*design.GetFactor(f));
  return copies;
}

inline std::int64_t FactorCopiesSize(const std::vector<OoFactor>& copies) {
  std::int64_t size = static_cast<std::int64_t>(copies.capacity() * sizeof(OoFactor));
  for (const OoFactor& factor : copies)
    size += 8 * static_cast<std::int64_t>(factor.capacity() + factor.levelValues.capacity()) +
            36 * static_cast<std::int64_t>(factor.levels.Count());
  return size;
}
