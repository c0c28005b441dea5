#include "graphs/contour/OoContourSetOwner.h"

#include "foundation/OoFloatArray.h"

int OoContourSetOwner::FindContourLevelIndex(double level) {
  const OoFloatArray* levels = GetContourLevelList();
  if (levels == nullptr) return kNoLevel;
  for (std::size_t i = 0; i < levels->size(); ++i)
    if ((*levels)[i] == level) return static_cast<int>(i);
  return kNoLevel;
}
