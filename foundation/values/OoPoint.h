#pragma once
// OoPoint: a point of integer coordinates {x, y}, as window positions and
// logical drawing positions are given.
#include <cstdint>

struct OoPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr bool operator==(const OoPoint&) const = default;
};
