#pragma once
// GroupDistinctPoints: folds repeated design points into distinct points with
// repeat counts, so a graph places one marker per location and labels it with
// the number of runs there.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>

// Appends each point not yet among the distinct ones (equal: same length and
// every coordinate nearly equal, 3e-12 relative with the floor
// 7.416913333333334e-297) with count 1, and adds 1 to the count of the first
// equal one otherwise; counts are kept in step with the distinct points and
// stop at 32767. An empty input empties both lists.
void GroupDistinctPoints(const OoZRArray<OoFloatArray>& points, OoZRArray<OoFloatArray>& distinct,
                         OoZRArray<std::int16_t>& counts);
