#pragma once
// Two services of a build around linear constraints: whether the constrained
// region of the mixture components is still a simplex (which decides whether
// the simplex families can be used), and the editing of the active constraint
// list, which turns a bound on a single component into that component's limits.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoZRArray.h"

#include <vector>

class OoBuildContext;
class OoFactorTable;
class OoTaskProgress;

// Number of vertices of the region of the components (design factor indexes
// into the factor table) with their limits from the table, summing to total,
// cut by the constraints (actual units, one coefficient per design factor).
// Fixed components leave the count; an empty region has 0 vertices. Throws
// CancelException when progress (may be null) is cancelled.
int CountRegionVertices(const OoFactorTable& table, const std::vector<int>& components, double total,
                        const std::vector<OoConstraint>& constraints, OoTaskProgress* progress);

// The constrained region of every mixture group of the context (or, without
// groups, of the components and the active constraints) is a simplex.
// vertexCount: the vertex count of the last region counted (unchanged when
// none was). A cancel of the vertex search throws CancelException.
bool IsMixtureRegionSimplex(OoBuildContext& context, int& vertexCount);
// The same test for all components of the context with the active constraint
// list and the total of the current component group.
bool IsGroupRegionSimplex(OoBuildContext& context, int& vertexCount);
// One flag per factor of the context (none without one): true for a mixture
// component whose low and high limits are nearly equal, so fixed.
OoSortableArray<bool> FixedComponentFlags(const OoBuildContext* context);

// Runs the constraint editor on the active constraint list. Modes 1 and 3
// store the edited constraints (clearing the list's ranges-searched bit) and,
// for a mixture, make a bound on one component that component's limits where
// they were still 0 or the total (message 95, queued once, for a limit above
// the total); other modes only show the list. True when the editor was closed
// with OK; false (message 296) when a numeric factor follows a categoric one.
bool EditConstraints(OoBuildContext& context, int mode);

// The coefficients of the constraint that are not nearly 0.
int CountNonZeroCoefficients(const OoConstraint& constraint);
