/*
 * Reduces a bounded, linearly constrained region to its free factors and answers its corners and a
 * central point. The constructor does the reduction; the other methods work on free coordinates
 * only and pass their results through InsertFixedValues to get back to the caller's factor order.
 * Corners are read off the extreme points, which are computed at first need and shared with the
 * centroid search. The centroid starts from a closed formula or from midpoints, and is then pushed
 * away from the boundaries if linear constraints remain.
 */
#include "optimal/candidates/OoConstraintRegion.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "design/points/OoExtremeVertices.h"
#include "optimal/candidates/OoJackCandidates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// The sum of the first n factors equal to total.
OoConstraint SumEqualTo(std::size_t n, double total) {
  OoConstraint sum;
  for (std::size_t i = n; i-- > 0;) sum.SetCoefficient(i, 1.0);
  sum.SetEqualTo(total);
  return sum;
}

}  // namespace

OoConstraintRegion::OoConstraintRegion(const std::vector<OoConstraint>& constraints, const OoFloatArray& lower,
                                       const OoFloatArray& upper, double mixtureTotal, int firstFactorIndex,
                                       OoTaskProgress* progress)
    : lower_(lower),
      upper_(upper),
      fixedValues_(upper.size(), 0.0),
      fixed_(upper.size(), false),
      constraints_(constraints),
      n_(static_cast<int>(upper.size())),
      firstFactorIndex_(firstFactorIndex),
      progress_(progress) {
  if (lower.size() != upper.size())
    throw std::invalid_argument("The lower and upper limits of a constrained region differ in number.");

  // Runs from the last factor to the first, so that erasing entry i leaves the positions still to
  // be visited in step with the original arrays.
  for (std::size_t i = upper.size(); i-- > 0;) {
    if (!IsNearlyEqual(lower[i], upper[i], kSqrtNearlyEqualTolerance)) continue;
    const double value = lower[i];
    fixed_[i] = true;
    fixedValues_[i] = value;
    --n_;
    lower_.erase(lower_.begin() + static_cast<std::ptrdiff_t>(i));
    upper_.erase(upper_.begin() + static_cast<std::ptrdiff_t>(i));
    // The fixed factor's share of each constraint becomes part of its constant.
    for (OoConstraint& c : constraints_) c.constant += c.GetCoefficient(static_cast<std::ptrdiff_t>(i)) * value;
    RemoveFactor(constraints_, static_cast<int>(i), false);
  }
  DropEqualities(constraints_);
  DropMajorComponentConstraints(constraints_);

  // The free components share what the fixed ones leave: a total of 1 with one component fixed at
  // 0.2 gives 0.8.
  if (mixtureTotal > 0.0) {
    mixtureTotal_ = mixtureTotal;
    for (std::size_t i = 0; i < fixed_.size(); ++i)
      if (fixed_[i]) mixtureTotal_ -= fixedValues_[i];
  }
}

void OoConstraintRegion::ComputeExtremePoints() {
  std::vector<OoConstraint> bounds;
  AppendRangeBounds(bounds, lower_, upper_);
  std::vector<OoConstraint> mixture;
  if (mixtureTotal_ > 0.0 && n_ > 0) mixture.push_back(SumEqualTo(static_cast<std::size_t>(n_), mixtureTotal_));
  // Assigned only when the call returns, so an exception leaves the earlier state in place.
  extremePoints_ = RecalculateFactorRanges(constraints_, bounds, mixture, firstFactorIndex_, progress_);
}

OoFloatArray OoConstraintRegion::Corner(bool lowerCorner) {
  OoFloatArray& cache = lowerCorner ? lowerCorner_ : upperCorner_;
  if (!cache.empty()) return cache;
  if (extremePoints_.empty()) ComputeExtremePoints();
  // Without extreme points the plain limits stand in, and they are not cached.
  if (extremePoints_.empty()) return InsertFixedValues(lowerCorner ? lower_ : upper_);

  // The start values act as plus and minus infinity, which needs kMissingValue to exceed every
  // coordinate in size.
  OoFloatArray corner(static_cast<std::size_t>(n_), lowerCorner ? kMissingValue : -kMissingValue);
  // Each coordinate is taken on its own, so a corner need not lie in the region: the points (0, 1)
  // and (1, 0) give (0, 0) and (1, 1), neither of which sums to 1.
  for (const OoFloatArray& p : extremePoints_)
    for (std::size_t j = 0; j < corner.size() && j < p.size(); ++j)
      if (lowerCorner ? p[j] < corner[j] : p[j] > corner[j]) corner[j] = p[j];
  cache = InsertFixedValues(corner);
  return cache;
}

OoFloatArray OoConstraintRegion::GetLowerCorner() { return Corner(true); }

OoFloatArray OoConstraintRegion::GetUpperCorner() { return Corner(false); }

// Walks the original positions and takes the next free coordinate wherever the factor is not
// fixed: (0.5, 0.3) with the middle factor fixed at 0.2 becomes (0.5, 0.2, 0.3). A point that is
// too short is filled up with kMissingValue.
OoFloatArray OoConstraintRegion::InsertFixedValues(const OoFloatArray& point) const {
  OoFloatArray full;
  full.reserve(fixed_.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < fixed_.size(); ++i) {
    if (fixed_[i])
      full.push_back(fixedValues_[i]);
    else
      full.push_back(next < point.size() ? point[next++] : kMissingValue);
  }
  return full;
}

// ---------------------------------------------------------------- centroid

OoFloatArray OoConstraintRegion::GetCentroid() {
  if (!centroid_.empty()) return centroid_;
  const auto n = static_cast<std::size_t>(n_);
  OoFloatArray c(n, 0.0);
  if (mixtureTotal_ > 0.0) {
    const double total = mixtureTotal_;
    // The exact formula runs over subsets of the components, about a million for 20 of them, hence
    // the limit. When it fails it has not touched c.
    if (!(constraints_.empty() && n_ <= 20 && ExactMixtureCentroid(c))) {
      // The midpoints moved along the ranges, in proportion to them, until
      // they sum to 1.
      double s = 0.0;
      double w = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        s += (lower_[i] + upper_[i]) * 0.5 / total;
        w += (upper_[i] - lower_[i]) / total;
      }
      for (std::size_t i = 0; i < n; ++i) {
        const double mid = (lower_[i] + upper_[i]) * 0.5 / total;
        const double range = (upper_[i] - lower_[i]) / total;
        // Three components with limits 0 to 1 have s = 1.5 and w = 3, so each moves from 0.5 to
        // 0.5 - 0.5 / 3 = 1/3. The result stays within the limits as long as the total lies
        // between the sum of the lower and the sum of the upper limits.
        c[i] = w > 0.0 ? mid - (s - 1.0) * range / w : mid;
      }
    }
    // Both ways above work in fractions of the total.
    c *= total;
  } else {
    for (std::size_t i = 0; i < n; ++i) c[i] = (lower_[i] + upper_[i]) * 0.5;
  }

  if (!constraints_.empty()) {
    if (!AllConstraintsSatisfied(c, constraints_, n)) {
      if (extremePoints_.empty()) ComputeExtremePoints();
      if (!extremePoints_.empty()) {
        // The region is convex, so the mean of its extreme points satisfies the constraints even
        // where the midpoint does not.
        OoFloatArray mean(n, 0.0);
        for (const OoFloatArray& p : extremePoints_)
          for (std::size_t j = 0; j < n && j < p.size(); ++j) mean[j] += p[j];
        mean *= 1.0 / static_cast<double>(extremePoints_.size());
        c = mean;
      }
    }
    c = MaximizeClearance(c);
  }
  centroid_ = InsertFixedValues(c);
  return centroid_;
}

namespace {

// Centroid, in scaled units, of {y >= 0, y_v <= r_v, sum of y = 1} over the q
// open components: the simplex less the corner simplices cut off by the upper
// limits, by inclusion and exclusion. False when a coordinate comes out too
// near either end of its range.
bool ScaledSimplexBoxCentroid(const std::vector<double>& r, std::vector<double>& x) {
  const int q = static_cast<int>(r.size());
  x.assign(r.size(), 0.0);
  if (q == 0) return true;
  std::vector<double> a(r.size(), 0.0);
  double e = 1.0;
  for (int s = 1; s <= q; ++s) {
    std::vector<double> c(r.size(), 0.0);
    double sigma = 0.0;
    bool used = false;
    std::vector<int> subset;
    std::int64_t calls = 0;
    while (NextCombination(q, s, subset, calls)) {
      double h = 1.0;
      for (int j : subset) h -= r[static_cast<std::size_t>(j)];
      if (!(h > 1e-6)) continue;
      used = true;
      const double u = std::pow(h, q - 1);
      for (std::size_t v = 0; v < r.size(); ++v) c[v] += u * h / q;
      for (int j : subset) c[static_cast<std::size_t>(j)] += u * r[static_cast<std::size_t>(j)];
      sigma += u;
    }
    // The ranges are positive, so if no subset of this size leaves room, no larger one can.
    if (!used) break;
    // Odd sizes are cut off and even sizes given back, because overlapping corners have been
    // counted more than once.
    const double sign = s % 2 == 1 ? 1.0 : -1.0;
    for (std::size_t v = 0; v < r.size(); ++v) a[v] += sign * c[v];
    e -= sign * sigma;
  }
  for (std::size_t k = 0; k < r.size(); ++k) {
    x[k] = (1.0 / q - a[k]) / e;
    if (r[k] - x[k] < 5e-5 || x[k] < 5e-5) return false;
  }
  return true;
}

}  // namespace

bool OoConstraintRegion::ExactMixtureCentroid(OoFloatArray& point) const {
  const double total = mixtureTotal_;
  if (!(total > 0.0)) return false;
  const auto n = static_cast<std::size_t>(n_);
  std::vector<double> low(n);
  std::vector<double> high(n);
  double sumLow = 0.0;
  double sumHigh = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    low[i] = lower_[i] / total;
    high[i] = upper_[i] / total;
    sumLow += low[i];
    sumHigh += high[i];
  }
  // Work from whichever limits leave the smaller room: above the lower limits
  // (x = L + room * y) or below the upper ones (x = U - room * y).
  const bool fromLower = 1.0 - sumLow <= sumHigh - 1.0;
  const double room = fromLower ? 1.0 - sumLow : sumHigh - 1.0;
  if (!(room > 0.0)) return false;

  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return high[a] - low[a] < high[b] - low[b]; });
  std::vector<std::size_t> open;
  std::vector<double> ranges;
  for (std::size_t i : order)
    if (std::fabs(high[i] - low[i]) > 5e-5) {
      open.push_back(i);
      ranges.push_back((high[i] - low[i]) / room);
    }
  std::vector<double> y;
  if (!ScaledSimplexBoxCentroid(ranges, y)) return false;

  point.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) point[i] = fromLower ? low[i] : high[i];
  // y follows the sorted list of open components; open[k] leads back to the component's own
  // position.
  for (std::size_t k = 0; k < open.size(); ++k) point[open[k]] += (fromLower ? room : -room) * y[k];
  return true;
}

OoFloatArray OoConstraintRegion::MaximizeClearance(const OoFloatArray& start) const {
  const auto n = static_cast<std::size_t>(n_);
  std::vector<OoConstraint> search = constraints_;
  if (mixtureTotal_ > 0.0 && n > 0) search.push_back(SumEqualTo(n, mixtureTotal_));
  AppendRangeBounds(search, lower_, upper_);
  std::vector<int> factors(n);
  for (std::size_t i = 0; i < n; ++i) factors[i] = static_cast<int>(i);
  const OoJackCandidates steps(search, factors, n_, 1, 0);
  // Has to follow the construction of the generator, which needs the mixture sum to stay on it.
  // The clearance must not see that sum, since every valid mixture point is at distance 0 from it.
  DropEqualities(search);

  // The distance from the nearest constraint boundary.
  auto clearance = [&](const OoFloatArray& x) {
    double smallest = 3.37e38;
    for (const OoConstraint& c : search) {
      const double d = c.DistanceToPoint(x);
      if (d < smallest - kNearlyEqualTolerance) smallest = d;
    }
    return smallest;
  };

  OoFloatArray c = start;
  double best = clearance(c);
  for (;;) {
    const std::vector<OoFloatArray> candidates = steps.Generate(c, 2, 0.01, 0);
    double bestCandidate = -3.37e38;
    const OoFloatArray* bestPoint = nullptr;
    for (const OoFloatArray& candidate : candidates) {
      // Returns the last accepted point, not the best of the unfinished batch.
      if (progress_ != nullptr && (!progress_->Step() || progress_->IsCancelled())) return c;
      const double value = clearance(candidate);
      if (value > bestCandidate + kNearlyEqualTolerance) {
        bestCandidate = value;
        bestPoint = &candidate;
      }
    }
    // Each accepted move must gain more than the tolerance, so the search ends instead of
    // wandering between equally good points.
    if (bestPoint == nullptr || !(bestCandidate > best + kNearlyEqualTolerance)) return c;
    // Copies the point while the candidate list that bestPoint refers to is still alive.
    c = *bestPoint;
    best = bestCandidate;
  }
}
