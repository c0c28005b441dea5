#pragma once
// End points of the trace lines of a mixture: for every component, the
// straight line through a reference blend on which that component changes
// while the other free components move with it, cut where it leaves the
// region bounded by a list of linear constraints. The trace graphs draw the
// response along these lines; the bounded component effects of a linear
// mixture fit are measured between their ends.
//
// Plain computation: no drawing.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <vector>

// Trace directions, in the order the effects and graphs number them.
enum ETraceDirection : std::int32_t {
  // The other free components keep their ratios to each other.
  kTraceCox = 0,
  // The Cox direction taken in the components' pseudo units.
  kTracePiepel = 1,
  // The other free components share the change equally.
  kTraceOrthogonal = 2,
};
inline constexpr int kTraceDirectionCount = 3;

// count components (q), the reference blend (q values), the constraints that
// bound the region (every bound the caller wants respected), the direction
// (ETraceDirection), the fixed mask (q bits; a set bit holds that component
// at its reference value).
//
// usedReference receives the blend that sets the direction: the reference
// itself, or for the orthogonal direction equal shares T / (q - m) of the free
// total T = 1 - (reference total of the m fixed components) in every entry.
// The line of component j runs through the reference with the direction
// e_j - (share of each other free component in usedReference); lowerEnds[j]
// and upperEnds[j] are its nearest constraint crossings behind (component j
// decreasing) and ahead (j increasing), full blends of q values, equal to the
// reference when no constraint is crossed on that side. A fixed component
// gets both ends equal to the reference. With only other than -1, every
// entry but only's is left empty.
//
// False when a direction cannot be formed: a free component holds the whole
// free total (relative 1e-6), or the repair of a direction whose free sum
// drifted pushes a coordinate above 1.000000000003. The outputs are then
// incomplete.
bool FindTraceEndPoints(int count, const IRealArray& reference, const std::vector<OoConstraint>& constraints,
                        int direction, const OoSortableArray<bool>& fixed, OoFloatArray& usedReference,
                        OoFloatArrayArray& lowerEnds, OoFloatArrayArray& upperEnds, int only);
