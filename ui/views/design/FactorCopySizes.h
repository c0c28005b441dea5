#pragma once
// The memory the factor copies of an undo record reserve, for the undo
// manager's size budget: the copies' fixed size, and per copy 8 bytes a
// reserved run value and level value and 36 a level name.
#include "factors/OoFactor.h"

#include <cstdint>
#include <vector>

inline std::int64_t FactorCopiesSize(const std::vector<OoFactor>& copies) {
  std::int64_t size = static_cast<std::int64_t>(copies.capacity() * sizeof(OoFactor));
  for (const OoFactor& factor : copies)
    size += 8 * static_cast<std::int64_t>(factor.capacity() + factor.levelValues.capacity()) +
            36 * static_cast<std::int64_t>(factor.levels.Count());
  return size;
}
