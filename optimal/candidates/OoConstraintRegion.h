#pragma once
// A short-lived working object over the factors of one space kind (the
// process factors, or the components of one mixture group): per-factor lower
// and upper limits, optionally a mixture total the factors sum to, and linear
// constraints. It answers the actual range of every factor over the region
// (the lower and upper corners), by linear programming, and a central point
// of the region (the centroid).
//
// A factor whose lower and upper limits are nearly equal is fixed: it leaves
// the computation (its value is moved into the constraints' constants and taken
// off the mixture total) and is put back, at its own position and value, into
// every result. The others are free.
//
// Coordinates are those of the limits and constraints passed in; the region
// never converts units. Results are cached: the 2n linear programs run once.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"

#include <vector>

class OoTaskProgress;

class OoConstraintRegion {
 public:
  // constraints: one coefficient per factor, in the order of the limit arrays;
  // mixtureTotal 0 or negative for a region without one; firstFactorIndex names
  // the factors (letters) in progress texts; progress may be null and must
  // outlive the region. Throws std::invalid_argument when the limit arrays
  // differ in length.
  OoConstraintRegion(const std::vector<OoConstraint>& constraints, const OoFloatArray& lower, const OoFloatArray& upper,
                     double mixtureTotal, int firstFactorIndex, OoTaskProgress* progress);

  // Smallest / largest value of every factor over the region, one value per
  // factor passed in. Throw what the linear programs throw (no feasible point,
  // unbounded, CancelException "you cancelled the search"); the region is then
  // unchanged.
  OoFloatArray GetLowerCorner();
  OoFloatArray GetUpperCorner();
  // A point inside every constraint, as far from the constraint boundaries as
  // the search can make it; one value per factor passed in. For a mixture
  // bounded by its limits only, the exact centroid of the region. Throws what
  // the linear programs throw when the start point must be replaced by the
  // mean of the extreme points.
  OoFloatArray GetCentroid();

  // Number of free factors and the region's data after construction.
  int GetFreeFactorCount() const { return n_; }
  double GetMixtureTotal() const { return mixtureTotal_; }
  const OoFloatArray& GetLowerLimits() const { return lower_; }
  const OoFloatArray& GetUpperLimits() const { return upper_; }
  const std::vector<OoConstraint>& GetConstraints() const { return constraints_; }
  // For each free factor its minimising and then its maximising point (free
  // coordinates only); empty until a corner was asked for.
  const std::vector<OoFloatArray>& GetExtremePoints() const { return extremePoints_; }

 private:
  void ComputeExtremePoints();
  OoFloatArray Corner(bool lowerCorner);
  // The exact centroid of a mixture region bounded by its limits only, in
  // fractions of the mixture total; false when it cannot be computed.
  bool ExactMixtureCentroid(OoFloatArray& point) const;
  // Moves a feasible point towards the centre of the largest ball inside the
  // region by a randomised pattern search (steps of 0.01); a cancel request
  // ends it with the point reached.
  OoFloatArray MaximizeClearance(const OoFloatArray& start) const;
  // The point over the free factors with the fixed values put back.
  OoFloatArray InsertFixedValues(const OoFloatArray& point) const;

  OoFloatArray lower_;
  OoFloatArray upper_;
  OoFloatArray fixedValues_;
  std::vector<bool> fixed_;
  OoFloatArray lowerCorner_;
  OoFloatArray upperCorner_;
  OoFloatArray centroid_;
  std::vector<OoConstraint> constraints_;
  double mixtureTotal_ = 0.0;
  int n_ = 0;
  int firstFactorIndex_ = 0;
  std::vector<OoFloatArray> extremePoints_;
  OoTaskProgress* progress_ = nullptr;
};
