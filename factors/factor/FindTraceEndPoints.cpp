#include "factors/factor/FindTraceEndPoints.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// A free component equal to the free total within this (relative) leaves no
// room for the others to move.
constexpr double kWholeTotalTolerance = 1e-6;
// The free coordinates of a direction point should add up to the free total.
constexpr double kSumTolerance = 5e-5;
// The largest coordinate a repaired direction point may take.
constexpr double kLargestCoordinate = 1.000000000003;

bool IsFixed(const OoSortableArray<bool>& fixed, std::size_t i) { return i < fixed.size() && fixed[i]; }

// The point one unit along component j from x, the other free components
// giving up their shares of the free total; false when the repair of a
// drifted sum overshoots.
bool DirectionPoint(const OoFloatArray& x, const OoSortableArray<bool>& fixed, std::size_t j, double freeTotal,
                    int freeCount, OoFloatArray& p) {
  const std::size_t q = x.size();
  p = x;
  p[j] = x[j] + 1.0;
  const double rest = freeTotal - x[j];
  double sum = 0.0;
  for (std::size_t k = 0; k < q; ++k) {
    if (IsFixed(fixed, k)) continue;
    if (k != j) {
      p[k] = x[k] - x[k] / rest;
      if (std::fabs(p[k]) < kNearlyEqualTolerance) p[k] = 0.0;
    }
    sum += p[k];
  }
  if (std::fabs(sum - freeTotal) <= kSumTolerance) return true;
  // A lone free component has nothing to share the difference with.
  if (freeCount < 2) return false;
  const double shift = (freeTotal - p[j]) / static_cast<double>(freeCount - 1);
  for (std::size_t k = 0; k < q; ++k) {
    if (k == j || IsFixed(fixed, k)) continue;
    p[k] += shift;
    if (p[k] > kLargestCoordinate) return false;
  }
  return true;
}

double Distance(const OoFloatArray& a, const IRealArray& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double d = a[i] - b.ValueAt(i);
    s += d * d;
  }
  return std::sqrt(s);
}

// The nearest crossings of the line start + t * direction with the
// constraints' boundaries, ahead and behind; the ends keep their values when
// nothing is crossed on their side.
void NearestCrossings(const OoFloatArray& start, const OoFloatArray& direction,
                      const std::vector<OoConstraint>& constraints, OoFloatArray& lower, OoFloatArray& upper) {
  double nearestAhead = std::numeric_limits<double>::infinity();
  double nearestBehind = std::numeric_limits<double>::infinity();
  for (const OoConstraint& c : constraints) {
    bool ahead = false;
    OoFloatArray crossing = c.LineIntersection(start, direction, ahead);
    if (crossing.empty() || IsMissing(crossing[0])) continue;
    const double distance = Distance(crossing, start);
    double& nearest = ahead ? nearestAhead : nearestBehind;
    if (!(distance < nearest)) continue;
    nearest = distance;
    (ahead ? upper : lower) = std::move(crossing);
  }
}

}  // namespace

bool FindTraceEndPoints(int count, const IRealArray& reference, const std::vector<OoConstraint>& constraints,
                        int direction, const OoSortableArray<bool>& fixed, OoFloatArray& usedReference,
                        OoFloatArrayArray& lowerEnds, OoFloatArrayArray& upperEnds, int only) {
  const std::size_t q = count > 0 ? static_cast<std::size_t>(count) : 0;
  const OoFloatArray start(reference.Data(), std::min(q, reference.Size()));
  usedReference = start;
  int fixedCount = 0;
  double fixedTotal = 0.0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (!IsFixed(fixed, i)) continue;
    ++fixedCount;
    fixedTotal += start[i];
  }
  const double freeTotal = 1.0 - fixedTotal;
  const int freeCount = count - fixedCount;
  if (direction == kTraceOrthogonal && count > 0 && freeCount > 0) usedReference.SetAll(freeTotal / freeCount);

  lowerEnds.assign(q, OoFloatArray());
  upperEnds.assign(q, OoFloatArray());
  OoFloatArray p;
  OoFloatArray d(start.size());
  for (std::size_t j = 0; j < start.size(); ++j) {
    if (only != -1 && static_cast<std::size_t>(only) != j) continue;
    lowerEnds[j] = start;
    upperEnds[j] = start;
    if (IsFixed(fixed, j)) continue;
    if (IsNearlyEqual(freeTotal, usedReference[j], kWholeTotalTolerance)) return false;
    if (!DirectionPoint(usedReference, fixed, j, freeTotal, freeCount, p)) return false;
    for (std::size_t k = 0; k < start.size(); ++k) d[k] = p[k] - usedReference[k];
    NearestCrossings(start, d, constraints, lowerEnds[j], upperEnds[j]);
  }
  return true;
}
