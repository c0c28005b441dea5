#pragma once
// OoRect: a rectangle of integer coordinates {left, top, right, bottom} with
// right and bottom exclusive. Tables use it for cell ranges (columns across,
// rows down, both from 0).
#include <cstdint>

struct OoRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  // Empty when it holds no cell in one of the two directions.
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool operator==(const OoRect&) const = default;
};
