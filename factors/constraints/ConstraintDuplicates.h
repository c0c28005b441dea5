#pragma once
// Removing constraints that repeat an earlier one from a design's list.
#include "factors/constraints/OoConstraint.h"

#include <vector>

// Removes every constraint that repeats an earlier one: the same sign and
// either a single term on the same factor as an earlier single-term
// constraint, or the same constant and the same coefficients. Of two bounds in
// the same direction on one factor the earlier stays, whatever the limits.
// Takes the list as a std::vector so that OoConstraintList and the plain
// vectors of graph settings both work.
void RemoveDuplicates(std::vector<OoConstraint>& list);
