/*
 * Removes later repeats from a constraint list by comparing each entry, from last to first, with
 * those before it. The comparisons run on a copy padded to equal width, and each removal is made
 * in both lists so that their indices stay in step.
 */
#include "factors/constraints/ConstraintDuplicates.h"

#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cstddef>

namespace {

// The factor of the one non-zero coefficient; -1 when there are none or several.
int SingleFactor(const OoConstraint& c) {
  int found = -1;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0.0) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(i);
  }
  return found;
}

// Reads b up to a's size, so both must already have the same width.
bool SameCoefficientsAndConstant(const OoConstraint& a, const OoConstraint& b) {
  if (!IsNearlyEqual(a.constant, b.constant, kNearlyEqualTolerance, true)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!IsNearlyEqual(a[i], b[i], kNearlyEqualTolerance, true)) return false;
  return true;
}

}  // namespace

void RemoveDuplicates(std::vector<OoConstraint>& list) {
  if (list.size() < 2) return;
  std::size_t width = 0;
  for (const OoConstraint& c : list) width = std::max(width, c.size());
  // A working copy with every coefficient array padded to the longest.
  std::vector<OoConstraint> padded(list);
  for (OoConstraint& c : padded) c.resize(width, 0.0);

  // Going backwards, an erased entry shifts only entries already visited.
  for (std::size_t c = padded.size(); c-- > 1;) {
    const int single = SingleFactor(padded[c]);
    for (std::size_t d = c; d-- > 0;) {
      if (padded[c].sign != padded[d].sign) continue;
      const bool sameBound = single >= 0 && SingleFactor(padded[d]) == single;
      if (!sameBound && !SameCoefficientsAndConstant(padded[c], padded[d])) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(c));
      padded.erase(padded.begin() + static_cast<std::ptrdiff_t>(c));
      // Entry c is gone from both lists, so it must not be compared further.
      break;
    }
  }
}
