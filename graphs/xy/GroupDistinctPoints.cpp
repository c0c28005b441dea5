/*
 * Compares each incoming point with the distinct ones in order and either appends it or raises a
 * count, so first appearance sets the order and repeated calls accumulate.
 */
#include "graphs/xy/GroupDistinctPoints.h"

#include <cstddef>
#include <limits>

namespace {

constexpr double kDistinctTolerance = 3e-12;
constexpr double kDistinctFloor = 7.416913333333334e-297;

}  // namespace

void GroupDistinctPoints(const OoZRArray<OoFloatArray>& points, OoZRArray<OoFloatArray>& distinct,
                         OoZRArray<std::int16_t>& counts) {
  if (points.empty()) {
    distinct.clear();
    counts.clear();
    return;
  }
  // Distinct points that came without a count start at 0, so counts[k] below is in range.
  counts.resize(distinct.size(), 0);
  for (const OoFloatArray& point : points) {
    std::size_t k = 0;
    while (k < distinct.size() && !point.IsNearlyEqualTo(distinct[k], kDistinctTolerance, true, kDistinctFloor)) ++k;
    if (k == distinct.size()) {
      distinct.push_back(point);
      counts.push_back(1);
    } else if (counts[k] < std::numeric_limits<std::int16_t>::max()) {
      ++counts[k];
    }
  }
}
