/*
 * Keeps candidate points and their point-type maps in two parallel vectors, where index i of one
 * belongs to index i of the other, so code that appends or erases must touch both. Append is the
 * path by which AddPoint and Cross fill a set. The lookups scan the points from the front through
 * FindPoint, and the first match answers. Centroid sorts points by their maps and falls back on
 * Mean.
 */
#include "design/points/OoPointSet.h"

#include "factors/constraints/OoConstraint.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

constexpr const char* kCancelText = "Cancelled during build. You will have to restart the build process again.";
constexpr const char* kTooManyText = "Too many candidates to calculate. Reduce the size of the candidate set.";

}  // namespace

void OoPointSet::Clear() {
  m_dimension = 0;
  m_points.clear();
  m_types.clear();
}

void OoPointSet::Append(const OoFloatArray& point, const OoPointTypeMap& types) {
  // The test is on the dimension, not on an empty list: a set whose points were all removed keeps
  // its old dimension until Clear.
  if (m_dimension == 0) m_dimension = point.size();
  m_points.push_back(point);
  m_types.push_back(types);
}

void OoPointSet::AddPoint(const OoFloatArray& point, int type) { Append(point, OoPointTypeMap{{m_spaceKind, type}}); }

OoPointSet OoPointSet::Cross(const OoPointSet& other, OoTaskProgress* progress) const {
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  const std::uint64_t countA = m_points.size();
  const std::uint64_t countB = other.m_points.size();
  // Dividing tests the product without forming it, so nothing wraps round; countB cannot be 0
  // because empty sides returned above.
  if (std::numeric_limits<std::uint64_t>::max() / countB < countA) throw std::runtime_error(kTooManyText);

  OoPointSet result;  // space kind 1
  // A product the lists cannot hold gets the same answer as one beyond 64 bits,
  // rather than a bare allocation failure.
  const std::uint64_t count = countA * countB;
  // Beyond max_size, reserve throws length_error, which the bad_alloc handler below would not
  // catch.
  if (count > result.m_points.max_size() || count > result.m_types.max_size()) throw std::runtime_error(kTooManyText);
  try {
    result.m_points.reserve(static_cast<std::size_t>(count));
    result.m_types.reserve(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(kTooManyText);
  }
  const std::size_t dimA = m_dimension;
  const std::size_t dimB = other.m_dimension;
  for (std::size_t a = 0; a < m_points.size(); ++a) {
    const OoFloatArray& p = m_points[a];
    for (std::size_t b = 0; b < other.m_points.size(); ++b) {
      if (progress != nullptr && (!progress->Refresh() || progress->IsCancelled())) throw CancelException(kCancelText);
      const OoFloatArray& q = other.m_points[b];
      // Starting from missing values keeps the second part aligned: with dimA 3 and a p of 2
      // coordinates, index 2 stays missing and q still begins at index 3.
      OoFloatArray point(dimA + dimB, kMissingValue);
      for (std::size_t j = 0; j < p.size() && j < dimA; ++j) point[j] = p[j];
      for (std::size_t j = 0; j < q.size() && j < dimB; ++j) point[dimA + j] = q[j];
      OoPointTypeMap types = m_types[a];
      types.insert(other.m_types[b].begin(), other.m_types[b].end());  // existing kinds are kept
      result.Append(point, types);
    }
  }
  return result;
}

OoFloatArray OoPointSet::Centroid() const {
  if (IsEmpty()) return {};
  OoFloatArray sum(m_dimension, 0.0);
  std::size_t vertexCount = 0;
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    // A centre point ends the search even after vertices have been summed. A point with an empty
    // map also passes this test and is returned.
    if (IsCenterPointTypes(m_types[i])) return m_points[i];
    if (IsVertexPointTypes(m_types[i])) {
      const OoFloatArray& p = m_points[i];
      for (std::size_t j = 0; j < m_dimension && j < p.size(); ++j) sum[j] += p[j];
      ++vertexCount;
    }
  }
  // The first condition guards the division when the dimension is 0. Two vertices in 3 dimensions
  // are too few and lead to Mean; four in 2 dimensions are averaged.
  if (vertexCount > 0 && vertexCount >= m_dimension) {
    for (double& v : sum) v /= static_cast<double>(vertexCount);
    return sum;
  }
  return Mean();
}

OoFloatArray OoPointSet::Mean() const {
  if (IsEmpty()) return {};
  OoFloatArray sum(m_dimension, 0.0);
  for (const OoFloatArray& p : m_points)
    for (std::size_t j = 0; j < m_dimension && j < p.size(); ++j) sum[j] += p[j];
  // The divisor counts every point, so one shorter than the dimension acts as if its absent
  // coordinates were 0.
  for (double& v : sum) v /= static_cast<double>(m_points.size());
  return sum;
}

bool OoPointSet::IsSamePoint(const OoFloatArray& held, const IRealArray& point) const {
  const std::size_t n = held.size();
  // A longer point can still match, since only the held point's coordinates are compared.
  if (point.Size() < n) return false;
  for (std::size_t j = 0; j < n; ++j)
    if (!IsNearlyEqual(held[j], point.ValueAt(j), kPointTolerance) &&
        !(std::fabs(held[j] - point.ValueAt(j)) <= kPointTolerance))
      return false;
  return true;
}

int OoPointSet::FindPoint(const IRealArray& point) const {
  for (std::size_t i = 0; i < m_points.size(); ++i)
    if (IsSamePoint(m_points[i], point)) return static_cast<int>(i);
  return -1;
}

OoPointTypeMap OoPointSet::FindPointTypes(const IRealArray& point) const {
  const int i = FindPoint(point);
  if (i >= 0) return m_types[static_cast<std::size_t>(i)];
  return OoPointTypeMap{{m_spaceKind, -1}};
}

void OoPointSet::InsertZeroCoordinate(std::size_t position) {
  if (IsEmpty() || m_points.front().size() < position) return;
  for (OoFloatArray& p : m_points) {
    // Only the first point's length was checked above, so a shorter one gets its 0 at the end
    // instead of past it.
    const std::size_t at = position < p.size() ? position : p.size();
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(at), 0.0);
  }
  ++m_dimension;
}

void OoPointSet::RemovePoint(std::size_t i) {
  if (i >= m_points.size()) return;
  m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
  m_types.erase(m_types.begin() + static_cast<std::ptrdiff_t>(i));
}

int OoPointSet::RemovePointsOutside(const std::vector<OoConstraint>& constraints) {
  if (IsEmpty()) return 0;
  int removed = 0;
  for (const OoConstraint& c : constraints) {
    // Going backwards, an erase shifts only points already tested, so none is skipped. A point
    // breaking several constraints is counted once, being gone before the next constraint is
    // tried.
    for (std::size_t i = m_points.size(); i-- > 0;) {
      if (!c.IsSatisfied(m_points[i], m_points[i].size())) {
        RemovePoint(i);
        ++removed;
      }
    }
  }
  return removed;
}
