#pragma once
// The memory the undo records' response copies reserve: per copy its run
// values and computational-model coefficients (8 bytes each) and its model
// terms (4 bytes each), plus the copies' fixed size.
#include "factors/OoResponse.h"
#include "model/OoCompModel.h"
#include "model/OoUserModel.h"

#include <cstdint>
#include <vector>

inline std::int64_t ResponseCopiesSize(const std::vector<OoResponse>& copies) {
  std::int64_t size = static_cast<std::int64_t>(copies.capacity() * sizeof(OoResponse));
  for (const OoResponse& copy : copies) {
    size += 8 * static_cast<std::int64_t>(copy.capacity());
    if (copy.GetCompModel()) size += 8 * static_cast<std::int64_t>(copy.GetCompModel()->GetCoefficients().capacity());
    size += 4 * static_cast<std::int64_t>(copy.GetModel().GetTermCount());
  }
  return size;
}
