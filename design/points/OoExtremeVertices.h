#pragma once
// Extreme vertices of a constrained region of one space kind: the numeric
// (process) factors coded -1 to +1, or the components of one mixture group in
// pseudo units (the components sum to 1).
//
// The enumeration starts from the unconstrained region, whose corners are
// known (the cube, or the simplex of the pure components), and cuts it with one
// constraint at a time. For every vertex it keeps where the vertex lies against
// every active constraint (on, inside or outside): two vertices are joined by
// an edge when they lie on at least d - 1 of the same constraints (d the
// dimension of the region), and a constraint is redundant when the vertices on
// it all lie on another one. The derived candidate points (edge centres,
// thirds, triple blends, plane centroids, check blends and the overall
// centroid) fill the other point lists; see ExtremeVertexCentroids.cpp.
//
// Every constraint is used in the form sum of a_j x_j + c >= 0; coefficient j
// applies to coordinate j of the region, and coordinate j is the j-th factor
// of the space kind that is not held constant: callers hand in constraints
// reduced to those factors (OoCandidateSpace::RegionConstraints does so).
//
// A constraint with no vertex beyond it cuts nothing; when no vertex lies
// strictly inside it either (every vertex on it, as for a mixture's sum at
// least its total) it is dropped like one that every vertex satisfies
// strictly. One with some vertex beyond it and none strictly inside leaves at
// most a face of the region: the constraints are reported as inconsistent.
//
// Also here: CountMixtureVertices (vertex count of a mixture bounded by limits
// only), RecalculateFactorRanges (smallest and largest value of each factor by
// linear programming) and NextCombination (lexicographic k-subsets).
#include "design/object/SpacePointTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoFloatArray.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class OoTaskProgress;

class OoExtremeVertices {
 public:
  // Region kinds of the constructor.
  static constexpr int kMixtureRegion = 3;
  static constexpr int kProcessRegion = 4;
  // Number of point lists: one per space point type 0 (vertex) to 7 (centre).
  static constexpr int kPointListCount = 8;
  // Status of a vertex against an active constraint.
  static constexpr std::uint8_t kOn = 0;
  static constexpr std::uint8_t kInside = 1;
  static constexpr std::uint8_t kOutside = 2;

  // n coordinates; region kind kMixtureRegion or kProcessRegion. The bound
  // constraints (the components' own limits) are used for a mixture region
  // only, after the linear constraints. Throws CandidateOverflowException when
  // the initial corners cannot be held.
  OoExtremeVertices(int n, int regionKind, const std::vector<OoConstraint>& boundConstraints,
                    const std::vector<OoConstraint>& linearConstraints);

  // Adds every pending constraint, then finds the edges. Throws
  // std::runtime_error for inconsistent constraints, CandidateOverflowException
  // for too many vertices, CancelException on a cancel request (progress may
  // be null).
  void ComputeVertices(OoTaskProgress* progress);
  // Rebuilds the adjacency lists from the status table.
  void FindEdges(OoTaskProgress* progress);

  // ---------------------------------------------------------- derived points
  // Makes every requested point type (codes 1 to 7) whose list is still empty;
  // the overall centroid is always made. Throws CancelException on a cancel
  // request; the lists keep what was appended before it.
  void ComputeCentroids(std::set<int> request, OoTaskProgress* progress);
  // The mean of the vertices, when the centre list is empty and there are vertices.
  void ComputeOverallCentroid();
  // Centroids of the faces of dimension a cut out by d - a active constraints
  // together; flags: planeCentroids, interior.
  void ComputeFaceCentroids(int a, bool planeCentroids, bool interior, OoTaskProgress* progress);
  // One face: the mean of the vertices on every constraint of the combination.
  void AddFaceCentroid(const std::vector<int>& combination, bool planeCentroids, bool interior);
  // Edge centres, thirds, triple blends and edge interior check blends.
  void ComputeEdgePoints(bool centres, bool thirds, bool triples, bool interior, OoTaskProgress* progress);
  // (vertex i + vertex j + vertex k) / 3 unless present among the plane
  // centroids or triple blends; only with more than 3 vertices.
  void AddTripleBlend(int i, int j, int k);
  // Half-way between each vertex and the overall centroid.
  void ComputeAxialCheckBlends(OoTaskProgress* progress);

  // ---------------------------------------------------------- read access
  // Point type (0 to 7) -> number of points in its list; always eight entries.
  std::map<int, int> GetPointCounts() const;
  // The list of one point type 0 to 7.
  const std::vector<OoFloatArray>& GetPoints(int type) const;
  const std::vector<OoFloatArray>& GetVertices() const { return m_points[0]; }
  const std::vector<OoConstraint>& GetActiveConstraints() const { return m_active; }
  std::size_t GetPendingCount() const { return m_pending.size(); }
  // For vertex i the vertices j > i joined to it by an edge, ascending.
  const std::vector<OoSortableArray<int>>& GetAdjacency() const { return m_adjacency; }
  // Number of edges in the adjacency lists.
  int GetEdgeCount() const;
  // Status of vertex i against active constraint c (kOn, kInside, kOutside).
  std::uint8_t GetStatus(int vertex, int constraint) const {
    OO_ASSERT(vertex >= 0 && static_cast<std::size_t>(vertex) < m_status.size(), "vertex index out of range");
    OO_ASSERT(constraint >= 0 && static_cast<std::size_t>(constraint) < m_active.size(),
              "constraint index out of range");
    return m_status[static_cast<std::size_t>(vertex)][static_cast<std::size_t>(constraint)];
  }
  int GetFactorCount() const { return m_n; }
  int GetConstraintCount() const { return m_constraintCount; }
  bool IsMixture() const { return m_mixture; }
  // d = n - 1 for a mixture, n otherwise.
  int GetDimension() const { return m_mixture ? m_n - 1 : m_n; }

 private:
  // sum of a_j x_j + c over the region's coordinates.
  double ValueAt(const OoConstraint& c, const OoFloatArray& x) const;
  std::uint8_t StatusOf(double value) const;
  void MakeBoundingConstraints();
  void MakeInitialVertices();
  void UpdateStatuses();
  void SetStatusRow(std::size_t vertex);
  void PruneConstraints();
  void RemoveConstraint(std::size_t c);
  // Removes the vertices with the flag set, with their status rows.
  void RemoveVertices(const std::vector<bool>& remove);
  void ClearVertices();
  void AddConstraint(int k, OoTaskProgress* progress);
  void CutVertices(const std::vector<double>& values, int k, OoTaskProgress* progress);
  void CutEdge(const std::vector<double>& values, std::size_t i, std::size_t j, const std::uint64_t* onMasks,
               std::size_t words);
  // For each of the first count vertices, words 64-bit words whose bit c is
  // set when the vertex lies on active constraint c.
  std::vector<std::uint64_t> OnMasks(std::size_t count, std::size_t& words) const;
  // Points of one list by the grid cell of their coordinates, so that looking
  // for an equal point compares only the points of the cells within the
  // tolerance of it. The cells' keys sit in an open-addressed table whose
  // slots hold the cell's latest point; each point links to the one before it
  // in its cell. The points from `indexed` on are entered at the next lookup;
  // a list that loses points has its index emptied.
  struct PointIndex {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t indexed = 0;
    std::size_t used = 0;
    struct Slot {
      std::uint64_t key = 0;
      std::size_t head = kNone;  // kNone: empty slot
    };
    std::vector<Slot> slots;
    std::vector<std::size_t> next;  // per point
    // The latest point of the cell with this key, or kNone.
    std::size_t Find(std::uint64_t key) const;
    void Insert(std::uint64_t key, std::size_t point);
    void Grow();
  };
  // Some point of the list of the type equals p within the tolerance in every
  // coordinate.
  bool Contains(int type, const OoFloatArray& p);
  // The keys of the cells a lookup of p reads (m_lookupKeys; none for a point
  // with a missing coordinate, which equals none), or false when p is near
  // too many cell edges and the lookup reads the whole list.
  bool PrepareLookup(const OoFloatArray& p);
  // Contains for the p of the last PrepareLookup that returned true.
  bool ContainsPrepared(int type, const OoFloatArray& p);
  void AppendUnlessPresent(int type, const OoFloatArray& p);
  // Enters the points appended to the list since the last lookup.
  void UpdateIndex(int type);
  void ResetIndex(int type) { m_index[type] = PointIndex(); }
  // The part of the progress range (fractions 0 to 1) the step under way fills.
  void SetWorkSpan(double from, double to) {
    m_workFrom = from;
    m_workTo = to;
  }
  // Shows the text (unless empty) and puts the progress at the share (0 to 1)
  // of the step under way, so that the bar follows the work; a cancel request
  // ends the build with CancelException.
  void ReportWork(OoTaskProgress* progress, const std::string& text, double share) const;

  int m_n = 0;
  int m_constraintCount = 0;
  std::vector<OoConstraint> m_active;
  std::deque<OoConstraint> m_pending;
  std::vector<OoFloatArray> m_points[kPointListCount];
  PointIndex m_index[kPointListCount];
  std::vector<OoSortableArray<int>> m_adjacency;
  unsigned m_edgeVertex = 0;
  unsigned m_edgePosition = 0;
  bool m_mixture = false;
  double m_tolerance = 1e-7;
  double m_workFrom = 0.0;
  double m_workTo = 1.0;
  std::vector<std::vector<std::uint8_t>> m_status;
  // Scratch of the lookups and the derived points, kept to spare allocations.
  std::vector<double> m_lowCells;
  std::vector<double> m_cells;
  std::vector<std::size_t> m_split;
  std::vector<std::uint64_t> m_lookupKeys;
  OoFloatArray m_scratch;
};

// Number of vertices of {L_i <= x_i <= U_i, sum of x_i = 1} for n components
// (limits in pseudo units). Equal to n exactly when the region is a simplex.
// Progress (may be null) goes from 1/n to 1; a cancel request throws
// CancelException. The arguments are not changed.
int CountMixtureVertices(int n, const OoFloatArray& lower, const OoFloatArray& upper, OoTaskProgress* progress);

// For each factor k of the region bounded by the three lists (in that order)
// the point that minimises x_k and then the point that maximises it: 2n points,
// n the number of factors the constraints use. Factor letters in the progress
// text count from firstFactorIndex. The linear program's failures pass through;
// a cancel request throws CancelException "you cancelled the search".
std::vector<OoFloatArray> RecalculateFactorRanges(const std::vector<OoConstraint>& linear,
                                                  const std::vector<OoConstraint>& bounds,
                                                  const std::vector<OoConstraint>& mixture, int firstFactorIndex,
                                                  OoTaskProgress* progress);

// The lexicographic successor of the k-subset indices of 0 .. n-1. With calls 0
// it starts at 0, 1, ..., k-1 (false when k < 1 or k > n); false after the
// last subset. calls counts the successful calls.
bool NextCombination(int n, int k, std::vector<int>& indices, std::int64_t& calls);
