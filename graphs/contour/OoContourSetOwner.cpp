/*
 * Supplies default lookup and removal on whatever level list the graph hands out, doing nothing
 * harmful when that is null.
 */
#include "graphs/contour/OoContourSetOwner.h"

#include "foundation/values/OoFloatArray.h"

int OoContourSetOwner::FindContourLevelIndex(double level) {
  const OoFloatArray* levels = GetContourLevelList();
  if (levels == nullptr) return kNoLevel;
  // With duplicates, the lowest index is returned.
  for (std::size_t i = 0; i < levels->size(); ++i)
    if ((*levels)[i] == level) return static_cast<int>(i);
  return kNoLevel;
}

void OoContourSetOwner::EraseContourLevel(std::size_t index) {
  OoFloatArray* levels = GetContourLevelList();
  if (levels != nullptr && index < levels->size()) levels->erase(levels->begin() + static_cast<std::ptrdiff_t>(index));
}
