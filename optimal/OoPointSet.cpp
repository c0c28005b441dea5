/*
 * Stores candidate points with the type each has in its factor spaces, and combines, searches and
 * filters them. Points and types are two parallel lists, so whatever adds or erases in one has to
 * do the same in the other at the same index. The first point appended sets the dimension; later
 * ones are not checked against it, which is why the loops are bounded by the point's own length as
 * well. Cross builds a new set, while the insert and remove methods change this one in place.
 */
#include "optimal/OoPointSet.h"

#include "factors/OoConstraint.h"
#include "foundation/CancelException.h"
#include "foundation/MissingValues.h"
#include "foundation/OoTaskProgress.h"
#include "foundation/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

constexpr const char* kCancelText = "Cancelled during build. You will have to restart the build process again.";
constexpr const char* kTooManyText = "Too many candidates to calculate. Reduce the size of the candidate set.";

}  // namespace

void OoPointSet::Clear() {
  dimension_ = 0;
  points_.clear();
  types_.clear();
}

void OoPointSet::Append(const OoFloatArray& point, const OoPointTypeMap& types) {
  if (dimension_ == 0) dimension_ = point.size();
  points_.push_back(point);
  types_.push_back(types);
}

void OoPointSet::AddPoint(const OoFloatArray& point, int type) { Append(point, OoPointTypeMap{{spaceKind_, type}}); }

OoPointSet OoPointSet::Cross(const OoPointSet& other, OoTaskProgress* progress) const {
  // An empty set acts as the neutral element, so sets can be crossed one after another from an
  // empty start. It also keeps countB from being zero in the division below.
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  const std::uint64_t countA = points_.size();
  const std::uint64_t countB = other.points_.size();
  // Dividing the limit tests the product without computing it, since the product itself could wrap
  // around.
  if (std::numeric_limits<std::uint64_t>::max() / countB < countA) throw std::runtime_error(kTooManyText);

  OoPointSet result;  // space kind 1
  result.points_.reserve(static_cast<std::size_t>(countA * countB));
  result.types_.reserve(static_cast<std::size_t>(countA * countB));
  const std::size_t dimA = dimension_;
  const std::size_t dimB = other.dimension_;
  // The other set runs fastest: 2 points crossed with 3 give 6, the first three sharing this set's
  // first point. This set's coordinates come first in each.
  for (std::size_t a = 0; a < points_.size(); ++a) {
    const OoFloatArray& p = points_[a];
    for (std::size_t b = 0; b < other.points_.size(); ++b) {
      // A cancelled run throws away only the local result; both operands are unchanged.
      if (progress != nullptr && (!progress->Refresh() || progress->IsCancelled())) throw CancelException(kCancelText);
      const OoFloatArray& q = other.points_[b];
      // Coordinates a short point does not supply stay marked as missing instead of reading as
      // zero.
      OoFloatArray point(dimA + dimB, kMissingValue);
      for (std::size_t j = 0; j < p.size() && j < dimA; ++j) point[j] = p[j];
      for (std::size_t j = 0; j < q.size() && j < dimB; ++j) point[dimA + j] = q[j];
      OoPointTypeMap types = types_[a];
      types.insert(other.types_[b].begin(), other.types_[b].end());  // existing kinds are kept
      result.Append(point, types);
    }
  }
  return result;
}

OoFloatArray OoPointSet::Centroid() const {
  if (IsEmpty()) return {};
  OoFloatArray sum(dimension_, 0.0);
  std::size_t vertexCount = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    // The first center point found wins over any average. A point with an empty type map passes
    // this test too.
    if (IsCenterPointTypes(types_[i])) return points_[i];
    if (IsVertexPointTypes(types_[i])) {
      const OoFloatArray& p = points_[i];
      for (std::size_t j = 0; j < dimension_ && j < p.size(); ++j) sum[j] += p[j];
      ++vertexCount;
    }
  }
  // Fewer vertices than dimensions cannot surround a region, so two vertices in three dimensions
  // give way to the mean of all points.
  if (vertexCount > 0 && vertexCount >= dimension_) {
    for (double& v : sum) v /= static_cast<double>(vertexCount);
    return sum;
  }
  return Mean();
}

OoFloatArray OoPointSet::Mean() const {
  if (IsEmpty()) return {};
  OoFloatArray sum(dimension_, 0.0);
  for (const OoFloatArray& p : points_)
    for (std::size_t j = 0; j < dimension_ && j < p.size(); ++j) sum[j] += p[j];
  for (double& v : sum) v /= static_cast<double>(points_.size());
  return sum;
}

bool OoPointSet::IsSamePoint(const OoFloatArray& held, const IRealArray& point) const {
  const std::size_t n = held.size();
  // Extra coordinates in the point sought are ignored, but a shorter point does not match.
  if (point.Size() < n) return false;
  for (std::size_t j = 0; j < n; ++j)
    if (!IsNearlyEqual(held[j], point.ValueAt(j), kPointTolerance) &&
        !(std::fabs(held[j] - point.ValueAt(j)) <= kPointTolerance))
      return false;
  return true;
}

int OoPointSet::FindPoint(const IRealArray& point) const {
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (IsSamePoint(points_[i], point)) return static_cast<int>(i);
  return -1;
}

OoPointTypeMap OoPointSet::FindPointTypes(const IRealArray& point) const {
  const int i = FindPoint(point);
  if (i >= 0) return types_[static_cast<std::size_t>(i)];
  // Type -1 under this set's own space kind tells the caller that no point matched.
  return OoPointTypeMap{{spaceKind_, -1}};
}

void OoPointSet::InsertZeroCoordinate(std::size_t position) {
  if (IsEmpty() || points_.front().size() < position) return;
  for (OoFloatArray& p : points_) {
    // A position equal to the length appends. Inserting at 1 turns (4, 7) into (4, 0, 7).
    const std::size_t at = position < p.size() ? position : p.size();
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(at), 0.0);
  }
  ++dimension_;
}

// An index past the end is ignored. The dimension stays, even when the last point goes.
void OoPointSet::RemovePoint(std::size_t i) {
  if (i >= points_.size()) return;
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(i));
  types_.erase(types_.begin() + static_cast<std::ptrdiff_t>(i));
}

int OoPointSet::RemovePointsOutside(const std::vector<OoConstraint>& constraints) {
  if (IsEmpty()) return 0;
  int removed = 0;
  for (const OoConstraint& c : constraints) {
    // Walking backwards keeps the indices still to be visited valid after an erase. A point goes
    // at the first constraint it violates, so it is counted once.
    for (std::size_t i = points_.size(); i-- > 0;) {
      if (!c.IsSatisfied(points_[i], points_[i].size())) {
        RemovePoint(i);
        ++removed;
      }
    }
  }
  return removed;
}
