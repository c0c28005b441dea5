#pragma once
// OoSize: a width and a height in integer units, as text extents and drawing
// targets are measured.
#include <cstdint>

struct OoSize {
  std::int32_t width = 0;
  std::int32_t height = 0;

  constexpr bool operator==(const OoSize&) const = default;
};
