#pragma once
// The response copies an undo record keeps: a range of the design's
// responses copied (definitions and run values), and the memory the copies
// reserve: per copy its run values and computational-model coefficients (8
// bytes each) and its model terms (4 bytes each), plus the copies' fixed size.
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Copies of the design's responses first .. first + count - 1, cut to the
// responses the design has.
inline std::vector<OoResponse> CopyResponseRange(const OoDesign& design, int first, int count) {
  std::vector<OoResponse> copies;
  const int end = std::min(first + count, design.GetResponseCount());
  copies.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (int r = std::max(first, 0); r < end; ++r) copies.push_back(*design.GetResponse(r));
  return copies;
}

inline std::int64_t ResponseCopiesSize(const std::vector<OoResponse>& copies) {
  std::int64_t size = static_cast<std::int64_t>(copies.capacity() * sizeof(OoResponse));
  for (const OoResponse& copy : copies) {
    size += 8 * static_cast<std::int64_t>(copy.capacity());
    if (copy.GetCompModel()) size += 8 * static_cast<std::int64_t>(copy.GetCompModel()->GetCoefficients().capacity());
    size += 4 * static_cast<std::int64_t>(copy.GetModel().GetTermCount());
  }
  return size;
}
