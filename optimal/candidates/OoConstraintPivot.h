#pragma once
// A linear constraint solved for one factor: on the constraint's boundary
// sum of a_i x_i + k = 0 reads
//
//     x_p = limit / a_p + sum over i of substitution_i * x_i
//
// with limit = -k and substitution_i = -a_i / a_p (0 at i = p). The constrained
// step generator eliminates equalities with these records. Also here: a random
// direction of unit length, the order of pivot records and the removal of
// points that break a constraint.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"

#include <cstdint>
#include <vector>

class OoConstraintPivot {
 public:
  OoConstraintPivot() = default;
  // The record of the constraint for factor p. The limit and the pivot
  // coefficient become 0 below 3e-12 in magnitude; with a zero pivot
  // coefficient every substitution entry is 0.
  OoConstraintPivot(const OoConstraint& constraint, int p);

  // The constraint with x_p replaced through this record: coefficient p
  // becomes 0; coefficients and constant below 3e-12 in magnitude become 0;
  // sign and flags are kept. With a zero pivot coefficient the constant stays.
  OoConstraint ApplyTo(const OoConstraint& c) const;
  // A copy of the point with x_p computed from the other coordinates.
  OoFloatArray Solve(const OoFloatArray& y) const;

  double limit = 0.0;
  double pivotCoefficient = 0.0;
  std::int32_t pivot = 0;
  OoFloatArray substitution;
};

// Fills the array (its size kept) with a direction drawn uniformly on the unit
// sphere, from the calling thread's random generator.
void FillRandomDirection(OoFloatArray& direction);

// Sorts pivot records by ascending pivot index (records of one pivot in any
// order), the order in which the constrained step generator applies them.
void SortByPivot(std::vector<OoConstraintPivot>& pivots);

// Keeps, in their order, the points of [first, last) that satisfy every
// constraint over their first `count` coordinates, moved to the front of the
// range; answers the end of the kept points.
std::vector<OoFloatArray>::iterator RemoveInfeasiblePoints(std::vector<OoFloatArray>::iterator first,
                                                           std::vector<OoFloatArray>::iterator last,
                                                           const std::vector<OoConstraint>& constraints,
                                                           std::size_t count);
