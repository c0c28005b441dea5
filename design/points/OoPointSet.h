#pragma once
// OoPointSet: a list of candidate points, each with its point-type map (space
// kind -> ESpacePointType), so that runs made from candidates know whether
// they are vertices, edge centres, centroids or blends in each space.
//
// The candidate generation makes one set per space kind and crosses them into
// one set for the whole factor space; the candidate set of a build keeps that
// set and answers the point types of the runs of a new design from it.
//
// Coordinates are in the factors' default coding; categoric coordinates are
// level values. Two points are equal when every coordinate of the held point
// is nearly equal (relative 1e-7, or within 1e-7 absolutely, so that a
// rounding residue near 0 still matches 0) to the coordinate of the same index
// of the other; a held point without coordinates equals any point.
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoFloatArray.h"
#include "design/points/PointTypeMaps.h"

#include <cstddef>
#include <vector>

class OoConstraint;
class OoTaskProgress;

class OoPointSet {
 public:
  // Space kind 1, no points.
  OoPointSet() = default;
  explicit OoPointSet(int spaceKind) : m_spaceKind(spaceKind) {}

  // Dimension 0, no points, no maps; the space kind stays.
  void Clear();
  // Sets the dimension from the first point added; appends the point and its map.
  void Append(const OoFloatArray& point, const OoPointTypeMap& types);
  // Append with the map {space kind: type}.
  void AddPoint(const OoFloatArray& point, int type);
  // Every point of this set followed by every point of other (other's points
  // fastest), coordinates concatenated and maps merged (this set's entries
  // win); space kind 1. An empty side gives a copy of the other side. Throws
  // std::runtime_error "Too many candidates to calculate. Reduce the size of
  // the candidate set." when the count does not fit 64 bits, and
  // CancelException when the progress asks to stop.
  OoPointSet Cross(const OoPointSet& other, OoTaskProgress* progress) const;
  // The first point whose map is all Center; else the mean of the all-Vertex
  // points when there are at least dimension of them; else Mean. Empty for an
  // empty set.
  OoFloatArray Centroid() const;
  // Coordinate-wise mean of every point; empty for an empty set.
  OoFloatArray Mean() const;
  // A copy of the map of the first held point equal to point; {space kind: -1}
  // when there is none.
  OoPointTypeMap FindPointTypes(const IRealArray& point) const;
  // Whether some held point equals point.
  bool Contains(const IRealArray& point) const { return FindPoint(point) >= 0; }
  // Index of the first held point equal to point; -1 when none.
  int FindPoint(const IRealArray& point) const;
  // A 0 at position in every point, when the set has points and the first
  // point has at least position coordinates; otherwise nothing.
  void InsertZeroCoordinate(std::size_t position);
  // Removes point i and its map; the later ones move down.
  void RemovePoint(std::size_t i);
  // For each constraint in order, the points that do not satisfy it over
  // their full length are removed (scanning from the last point to the
  // first). Returns the number removed.
  int RemovePointsOutside(const std::vector<OoConstraint>& constraints);

  std::size_t GetDimension() const { return m_dimension; }
  std::size_t Size() const { return m_points.size(); }
  bool IsEmpty() const { return m_points.empty(); }
  int GetSpaceKind() const { return m_spaceKind; }
  void SetSpaceKind(int kind) { m_spaceKind = kind; }
  const OoFloatArray& GetPoint(std::size_t i) const {
    OO_ASSERT(i < m_points.size(), "point index out of range");
    return m_points[i];
  }
  const OoPointTypeMap& GetPointTypes(std::size_t i) const {
    OO_ASSERT(i < m_types.size(), "point index out of range");
    return m_types[i];
  }
  const std::vector<OoFloatArray>& GetPoints() const { return m_points; }
  const std::vector<OoPointTypeMap>& GetPointTypeMaps() const { return m_types; }

  // The tolerance of the point comparison (relative).
  static constexpr double kPointTolerance = 1e-7;

 private:
  bool IsSamePoint(const OoFloatArray& held, const IRealArray& point) const;

  std::size_t m_dimension = 0;
  int m_spaceKind = 1;
  std::vector<OoFloatArray> m_points;
  std::vector<OoPointTypeMap> m_types;
};
