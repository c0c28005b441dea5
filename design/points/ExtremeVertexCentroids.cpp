// Candidate points derived from the vertices and edges of a region: the
// overall centroid, edge centres and thirds, triple blends, constraint-plane
// centroids, and the axial and interior check blends.
#include "foundation/runtime/OoTaskProgress.h"
#include "numerics/FitStatistics.h"
#include "numerics/ThreadRng.h"
#include "design/points/OoExtremeVertices.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const char* const kQuitText = "\nTo quit, hit Cancel.";
// Faces examined at most; beyond that a random sample of them.
constexpr std::uint32_t kMaxFaceCombinations = 2000000;

// The parts of the edge points' bar: the edge search, the loop over the edges
// and, when asked for, the triple blends.
constexpr double kEdgeSearchShare = 0.25;
constexpr double kEdgeLoopShareWithTriples = 0.5;

double ShareOf(std::size_t done, std::size_t all) {
  return all == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(all);
}

// (a + b) / 2 and (wa a + wb b) / (wa + wb).
OoFloatArray Blend(const OoFloatArray& a, const OoFloatArray& b, double wa, double wb) {
  // Both points need the same length and the weights a sum other than zero. Weights 2 and 1 give
  // the point a third of the way from a to b: for coordinates -1 and 1, (2 * -1 + 1 * 1) / 3 =
  // -1/3.
  OoFloatArray p(a.size(), 0.0);
  for (std::size_t m = 0; m < p.size(); ++m) p[m] = (wa * a[m] + wb * b[m]) / (wa + wb);
  return p;
}

}  // namespace

// The request is a copy, cut down to the lists that can be filled here and are still empty, so
// asking for a filled type again adds no second set of points. The overall centroid is computed
// even when nothing else is left of the request.
void OoExtremeVertices::ComputeCentroids(std::set<int> request, OoTaskProgress* progress) {
  if (m_points[0].empty()) return;
  for (auto it = request.begin(); it != request.end();) {
    if (*it < 1 || *it >= kPointListCount || !m_points[*it].empty())
      it = request.erase(it);
    else
      ++it;
  }
  ComputeOverallCentroid();
  if (request.empty()) return;

  const bool wantsPlane = request.count(kPointPlaneCent) != 0;
  const bool wantsInterior = request.count(kPointInterior) != 0;
  const bool wantsTriples = request.count(kPointTripBlend) != 0;
  const bool wantsCentres = request.count(kPointCentEdge) != 0;
  const bool wantsThirds = request.count(kPointThirdEdge) != 0;
  const bool wantsAxial = request.count(kPointAxialCB) != 0;
  // Triple blends are compared with the plane centroids, so they need them.
  const bool faces = (wantsPlane || wantsInterior || wantsTriples) && m_n > 2 && GetDimension() - 1 >= 2;
  const bool edges = wantsCentres || wantsThirds || wantsTriples || wantsInterior;

  // Each step that runs fills an equal part of the bar.
  const int steps = static_cast<int>(faces) + static_cast<int>(edges) + static_cast<int>(wantsAxial);
  // With faces, edges and axial blends all due, each gets a third of the bar: 0 to 1/3, 1/3 to 2/3
  // and 2/3 to 1. The max avoids a division by zero when no step runs.
  const double width = 1.0 / std::max(steps, 1);
  double from = 0.0;
  auto nextSpan = [&] {
    SetWorkSpan(from, from + width);
    from += width;
  };
  // Faces go before edges because AddTripleBlend, reached from the edge step, looks in the plane
  // centroid list for points it should leave out.
  if (faces) {
    nextSpan();
    ComputeFaceCentroids(GetDimension() - 1, wantsPlane || wantsTriples, wantsInterior, progress);
  }
  if (edges) {
    nextSpan();
    ComputeEdgePoints(wantsCentres, wantsThirds, wantsTriples, wantsInterior, progress);
  }
  if (wantsAxial) {
    nextSpan();
    ComputeAxialCheckBlends(progress);
  }
  // The steps narrowed the span to their own part; later reports are to cover the whole bar again.
  SetWorkSpan(0.0, 1.0);
}

// The plain mean of the vertices, stored once: a filled list makes this return at once, so any
// step that needs the centroid can call it first. The pure components of a three component mixture
// give (1/3, 1/3, 1/3).
void OoExtremeVertices::ComputeOverallCentroid() {
  const std::vector<OoFloatArray>& vertices = m_points[0];
  if (!m_points[kPointCenter].empty() || vertices.empty()) return;
  OoFloatArray centre(vertices[0].size(), 0.0);
  for (const OoFloatArray& v : vertices) centre += v;
  centre *= 1.0 / static_cast<double>(vertices.size());
  m_points[kPointCenter].push_back(std::move(centre));
}

void OoExtremeVertices::ComputeFaceCentroids(int a, bool planeCentroids, bool interior, OoTaskProgress* progress) {
  if (!planeCentroids && !interior) return;
  // A face of dimension a lies where b constraints hold with equality together. ComputeCentroids
  // passes one less than the region's dimension, so b is 1 and each active constraint is looked at
  // by itself.
  const int b = GetDimension() - a;
  if (b <= 0) return;
  if (progress != nullptr) {
    char line[96];
    std::snprintf(line, sizeof line, "Computing %d dimensional %s Centroids", a, m_mixture ? "Mixture" : "Process");
    ReportWork(progress, std::string(line) + kQuitText, 0.0);
  }

  const int constraintCount = static_cast<int>(m_active.size());
  const std::uint32_t combinations = std::min<std::uint32_t>(BinomialCoefficient(constraintCount, b), 2147483647U);
  if (combinations == 0) return;
  const bool sampled = combinations > kMaxFaceCombinations;
  std::vector<std::uint64_t> drawn;
  if (sampled) {
    drawn.resize(kMaxFaceCombinations);
    for (std::uint64_t& number : drawn) number = RandomUnsigned(combinations);
    // NextCombination can only walk forward, so the sorted draws are met in a single pass over the
    // combinations.
    std::sort(drawn.begin(), drawn.end());
  }

  std::vector<int> combination;
  std::int64_t calls = 0;
  std::size_t next = 0;
  // The loop ends after the last draw, so the bar is measured against that and not against all
  // combinations. Draws 4, 4 and 9 give 10: combinations 4 and 9 are used once each and the loop
  // stops at number 10.
  const std::uint64_t examined = sampled ? drawn.back() + 1 : combinations;
  for (std::uint64_t number = 0; NextCombination(constraintCount, b, combination, calls); ++number) {
    ReportWork(progress, std::string(), static_cast<double>(number) / static_cast<double>(examined));
    if (!sampled) {
      AddFaceCentroid(combination, planeCentroids, interior);
      continue;
    }
    if (next >= drawn.size()) break;
    if (drawn[next] == number) {
      AddFaceCentroid(combination, planeCentroids, interior);
      while (next < drawn.size() && drawn[next] == number) ++next;  // repeated draws count once
    }
  }
}

// Averages the vertices that lie on all constraints of the combination. It relies on m_status
// having a current row for each vertex and a column for each active constraint, in the order the
// combination's numbers refer to.
void OoExtremeVertices::AddFaceCentroid(const std::vector<int>& combination, bool planeCentroids, bool interior) {
  if (!planeCentroids && !interior) return;
  const int b = static_cast<int>(combination.size());
  OoFloatArray sum(static_cast<std::size_t>(m_n), 0.0);
  int m = 0;
  for (std::size_t v = 0; v < m_points[0].size(); ++v) {
    bool onAll = true;
    for (int c : combination)
      if (m_status[v][static_cast<std::size_t>(c)] != kOn) {
        onAll = false;
        break;
      }
    if (!onAll) continue;
    sum += m_points[0][v];
    ++m;
  }
  // A face needs at least one vertex more than its dimension to be spanned. In three dimensions
  // with one constraint that is 3: a square side with 4 vertices counts, a constraint touching the
  // region along an edge with 2 does not. The test for zero also guards the division below.
  if (m == 0 || m < GetDimension() - b + 1) return;
  sum *= 1.0 / m;
  if (planeCentroids) m_points[kPointPlaneCent].push_back(sum);
  // The interior point is halfway between the face's centroid and the overall centroid.
  if (interior) {
    ComputeOverallCentroid();
    m_points[kPointInterior].push_back(Blend(sum, m_points[kPointCenter][0], 1.0, 1.0));
  }
}

void OoExtremeVertices::ComputeEdgePoints(bool centres, bool thirds, bool triples, bool interior,
                                          OoTaskProgress* progress) {
  if (!centres && !thirds && !triples && !interior) return;
  if (GetDimension() <= 1) centres = triples = interior = false;  // an edge is the whole region
  // The edge search, the loop and the triple blends share this step's part of the bar.
  const double from = m_workFrom;
  // Both ends of the step's span are read before SetWorkSpan overwrites them. With triple blends
  // the search takes the first quarter, the loop the second and the blends the last half; without
  // them the loop runs on to the end.
  const double width = m_workTo - m_workFrom;
  const double loopEnd = from + width * (triples ? kEdgeLoopShareWithTriples : 1.0);
  SetWorkSpan(from, from + width * kEdgeSearchShare);
  ReportWork(progress, std::string("Computing One Dimensional Centroids") + kQuitText, 0.0);
  // Rebuilds m_adjacency from the current statuses, so the loop below does not depend on edges
  // found earlier.
  FindEdges(progress);
  SetWorkSpan(from + width * kEdgeSearchShare, loopEnd);
  const std::size_t edgeCount = static_cast<std::size_t>(GetEdgeCount());
  if (interior) ComputeOverallCentroid();

  const std::vector<OoFloatArray>& vertices = m_points[0];
  // m_adjacency lists an edge only under its lower vertex. Triple blends have to walk edges both
  // ways, so each edge is entered here under both its ends.
  std::vector<std::vector<int>> neighbours(triples ? vertices.size() : 0);
  m_edgeVertex = 0;
  m_edgePosition = 0;
  int edge = 0;
  for (std::size_t i = 0; i < m_adjacency.size(); ++i) {
    m_edgeVertex = static_cast<unsigned>(i);
    for (std::size_t p = 0; p < m_adjacency[i].size(); ++p) {
      m_edgePosition = static_cast<unsigned>(p);
      const auto j = static_cast<std::size_t>(m_adjacency[i][p]);
      ++edge;
      if (progress != nullptr) {
        char line[48];
        std::snprintf(line, sizeof line, "%d edges", edge);
        ReportWork(progress, std::string("Looping over edges\n") + line + kQuitText,
                   ShareOf(static_cast<std::size_t>(edge), edgeCount));
      }
      if (triples) {
        neighbours[i].push_back(static_cast<int>(j));
        neighbours[j].push_back(static_cast<int>(i));
      }
      if (centres || interior) {
        const OoFloatArray c = Blend(vertices[i], vertices[j], 1.0, 1.0);
        // Midpoints of different edges can coincide, so points are compared with the list before
        // they are added.
        if (centres) AppendUnlessPresent(kPointCentEdge, c);
        if (interior) AppendUnlessPresent(kPointInterior, Blend(c, m_points[kPointCenter][0], 1.0, 1.0));
      }
      if (thirds) {
        // One point near each end: an edge from -1 to 1 gives -1/3 and then 1/3.
        AppendUnlessPresent(kPointThirdEdge, Blend(vertices[i], vertices[j], 2.0, 1.0));
        AppendUnlessPresent(kPointThirdEdge, Blend(vertices[i], vertices[j], 1.0, 2.0));
      }
    }
    m_edgePosition = static_cast<unsigned>(m_adjacency[i].size());
  }

  if (!triples) return;
  SetWorkSpan(loopEnd, from + width);
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    const std::vector<int>& around = neighbours[i];
    for (std::size_t p = 0; p < around.size(); ++p) {
      const int j = around[p];
      // These triples have i in the middle, with two of its neighbours; the loop after it takes
      // those that run from i through j to k. A path 0-1-2 is thus met from each of its three
      // vertices, and AddTripleBlend keeps the first.
      for (std::size_t q = p + 1; q < around.size(); ++q) AddTripleBlend(static_cast<int>(i), j, around[q]);
      for (int k : neighbours[static_cast<std::size_t>(j)])
        if (k != static_cast<int>(i)) AddTripleBlend(static_cast<int>(i), j, k);
      if (progress != nullptr) {
        char line[64];
        std::snprintf(line, sizeof line, "%d of %d vertices", static_cast<int>(i), static_cast<int>(vertices.size()));
        ReportWork(progress, std::string("Computing Triple Blends\n") + line + kQuitText,
                   ShareOf(i, neighbours.size()));
      }
    }
  }
}

void OoExtremeVertices::AddTripleBlend(int i, int j, int k) {
  const std::vector<OoFloatArray>& vertices = m_points[0];
  // With just three vertices their blend would be the overall centroid again.
  if (vertices.size() <= 3) return;
  const OoFloatArray& a = vertices[static_cast<std::size_t>(i)];
  const OoFloatArray& b = vertices[static_cast<std::size_t>(j)];
  const OoFloatArray& c = vertices[static_cast<std::size_t>(k)];
  OoFloatArray& p = m_scratch;
  // The scratch point keeps its storage from call to call, as most triples here are repeats; the
  // list gets a copy at the end.
  p.resize(a.size());
  for (std::size_t m = 0; m < p.size(); ++m) p[m] = (a[m] + b[m] + c[m]) / 3.0;
  // Both lookups read the same cells.
  if (PrepareLookup(p)) {
    // A triangular face has the same centroid as the blend of its three corners, so such a point
    // stays a plane centroid and is not stored twice.
    if (ContainsPrepared(kPointPlaneCent, p) || ContainsPrepared(kPointTripBlend, p)) return;
  } else if (Contains(kPointPlaneCent, p) || Contains(kPointTripBlend, p)) {
    return;
  }
  m_points[kPointTripBlend].push_back(p);
}

void OoExtremeVertices::ComputeAxialCheckBlends(OoTaskProgress* progress) {
  if (progress != nullptr) {
    char line[64];
    std::snprintf(line, sizeof line, "Computing %d Axial Check Blends", static_cast<int>(m_points[0].size()));
    ReportWork(progress, std::string(line) + kQuitText, 0.0);
  }
  ComputeOverallCentroid();
  if (m_points[kPointCenter].empty()) return;
  const std::vector<OoFloatArray>& vertices = m_points[0];
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    // Halfway from the vertex to the centroid: (1, 0, 0) with centre (1/3, 1/3, 1/3) gives (2/3,
    // 1/6, 1/6). No comparison is needed, since different vertices have different midpoints with
    // one common centre.
    m_points[kPointAxialCB].push_back(Blend(vertices[v], m_points[kPointCenter][0], 1.0, 1.0));
    ReportWork(progress, std::string(), ShareOf(v + 1, vertices.size()));
  }
}
