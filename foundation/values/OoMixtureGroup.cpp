#include "foundation/values/OoMixtureGroup.h"

#include "foundation/text/StringUtils.h"

namespace {

// Position of the last entry equal to factor, or -1.
long LastIndexOf(const OoSortableArray<int>& components, int factor) {
  for (std::size_t i = components.size(); i-- > 0;)
    if (components[i] == factor) return static_cast<long>(i);
  return -1;
}

void DropIndicesAbove(OoSortableArray<int>& components, int removed) {
  for (int& factor : components)
    if (factor > removed) --factor;
}

}  // namespace

void OoMixtureGroup::RemoveFactor(int removed, int kept) {
  if (coefficients.empty()) return;
  const long keptAt = LastIndexOf(components, kept);
  const long removedAt = LastIndexOf(components, removed);
  if (keptAt >= 0 && removedAt >= 0) {
    const double keptCoefficient = coefficients[static_cast<std::size_t>(keptAt)];
    const double removedCoefficient = coefficients[static_cast<std::size_t>(removedAt)];
    if (!IsNearlyEqual(keptCoefficient, removedCoefficient, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) {
      components.clear();
      coefficients.clear();
      return;
    }
    // kept itself moves down by one when it lies above removed.
    if (majorComponent == removed)
      majorComponent = kept > removed ? kept - 1 : kept;
    else if (majorComponent > removed)
      --majorComponent;
    coefficients.Erase(static_cast<std::size_t>(removedAt), 1);
    components.Erase(static_cast<std::size_t>(removedAt), 1);
    DropIndicesAbove(components, removed);
    return;
  }
  // The removed factor no longer exists: its entry cannot stay, and indices
  // above it must keep naming the same factors.
  for (long at = removedAt; at >= 0; at = LastIndexOf(components, removed)) {
    coefficients.Erase(static_cast<std::size_t>(at), 1);
    components.Erase(static_cast<std::size_t>(at), 1);
  }
  if (majorComponent == removed)
    majorComponent = -1;
  else if (majorComponent > removed)
    --majorComponent;
  DropIndicesAbove(components, removed);
}
