#pragma once
// A grid position that a grid showing an exportable keeps with it; it lives
// with whoever attaches it (the run sheet, the evaluation results).
#include <cstdint>

struct OoAnchorCell {
  std::int32_t column = 0;
  std::int32_t row = 0;
};
