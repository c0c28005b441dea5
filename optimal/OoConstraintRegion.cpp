/*
 * Reduces a constrained factor region to its free factors and finds the lowest and highest corner
 * of what the constraints leave. The constructor takes out factors whose limits coincide, moving
 * their share into the constraints and the mixture total. The extreme points are computed when a
 * corner is first requested, and each corner is cached after that. Inside, points have only free
 * factors; InsertFixedValues restores the full factor order before a corner is returned.
 */
#include "optimal/OoConstraintRegion.h"

#include "foundation/MissingValues.h"
#include "foundation/StringUtils.h"
#include "optimal/OoExtremeVertices.h"

#include <cmath>
#include <stdexcept>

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
  // The loop below indexes both limits with one index, so this check has to come first.
  if (lower.size() != upper.size())
    throw std::invalid_argument("The lower and upper limits of a constrained region differ in number.");

  // Going from the last factor down keeps the lower positions valid after each erase. The limits
  // are read from the arguments, which still have their full length.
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
    // This has to follow the line above, which still needs the factor's coefficient.
    RemoveFactor(constraints_, static_cast<int>(i), false);
  }
  DropEqualities(constraints_);
  DropMajorComponentConstraints(constraints_);

  if (mixtureTotal > 0.0) {
    mixtureTotal_ = mixtureTotal;
    // The free components share what the fixed ones leave: a total of 1.0 with one component fixed
    // at 0.2 leaves 0.8.
    for (std::size_t i = 0; i < fixed_.size(); ++i)
      if (fixed_[i]) mixtureTotal_ -= fixedValues_[i];
  }
}

void OoConstraintRegion::ComputeExtremePoints() {
  std::vector<OoConstraint> bounds;
  bounds.reserve(2 * static_cast<std::size_t>(n_));
  for (int i = 0; i < n_; ++i) {
    const auto index = static_cast<std::size_t>(i);
    OoConstraint atLeast;
    atLeast.SetCoefficient(index, 1.0);
    atLeast.SetAtLeast(lower_[index]);
    bounds.push_back(atLeast);
    OoConstraint atMost;
    atMost.SetCoefficient(index, 1.0);
    atMost.SetAtMost(upper_[index]);
    bounds.push_back(atMost);
  }
  std::vector<OoConstraint> mixture;
  // The sum constraint is written only for a positive total and at least one free factor.
  if (mixtureTotal_ > 0.0 && n_ > 0) {
    OoConstraint sum;
    for (int i = n_; i-- > 0;) sum.SetCoefficient(static_cast<std::size_t>(i), 1.0);
    sum.SetEqualTo(mixtureTotal_);
    mixture.push_back(sum);
  }
  extremePoints_ = RecalculateFactorRanges(constraints_, bounds, mixture, firstFactorIndex_, progress_);
}

OoFloatArray OoConstraintRegion::Corner(bool lowerCorner) {
  OoFloatArray& cache = lowerCorner ? lowerCorner_ : upperCorner_;
  if (!cache.empty()) return cache;
  if (extremePoints_.empty()) ComputeExtremePoints();
  // Without extreme points the plain limits serve as the corner. This result is not cached, so the
  // next call tries the computation again.
  if (extremePoints_.empty()) return InsertFixedValues(lowerCorner ? lower_ : upper_);

  // The start values must lie beyond every real coordinate, so that the first point replaces them.
  // Points (0.2, 0.5) and (0.4, 0.1) give the lower corner (0.2, 0.1) and the upper corner (0.4,
  // 0.5), which need not be extreme points themselves.
  OoFloatArray corner(static_cast<std::size_t>(n_), lowerCorner ? kMissingValue : -kMissingValue);
  for (const OoFloatArray& p : extremePoints_)
    for (std::size_t j = 0; j < corner.size() && j < p.size(); ++j)
      if (lowerCorner ? p[j] < corner[j] : p[j] > corner[j]) corner[j] = p[j];
  cache = InsertFixedValues(corner);
  return cache;
}

OoFloatArray OoConstraintRegion::GetLowerCorner() { return Corner(true); }

OoFloatArray OoConstraintRegion::GetUpperCorner() { return Corner(false); }

OoFloatArray OoConstraintRegion::InsertFixedValues(const OoFloatArray& point) const {
  OoFloatArray full;
  full.reserve(fixed_.size());
  std::size_t next = 0;
  // With the second of three factors fixed at 5, the point (1, 2) becomes (1, 5, 2). If the point
  // runs out of coordinates, the remaining free places get kMissingValue.
  for (std::size_t i = 0; i < fixed_.size(); ++i) {
    if (fixed_[i])
      full.push_back(fixedValues_[i]);
    else
      full.push_back(next < point.size() ? point[next++] : kMissingValue);
  }
  return full;
}
