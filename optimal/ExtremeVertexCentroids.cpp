// Candidate points derived from the vertices and edges of a region: the
// overall centroid, edge centres and thirds, triple blends, constraint-plane
// centroids, and the axial and interior check blends.
#include "foundation/CancelException.h"
#include "foundation/OoTaskProgress.h"
#include "numerics/FitStatistics.h"
#include "numerics/ThreadRng.h"
#include "optimal/OoExtremeVertices.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const char* const kCancelledBuild = "Cancelled during build. You will have to restart the build process again.";
const char* const kQuitText = "\nTo quit, hit Cancel.";
// Faces examined at most; beyond that a random sample of them.
constexpr std::uint32_t kMaxFaceCombinations = 2000000;

void StepOrCancel(OoTaskProgress* progress) {
  if (progress == nullptr) return;
  if (!progress->Step() || progress->IsCancelled()) throw CancelException(kCancelledBuild);
}

void StepOrCancel(OoTaskProgress* progress, const std::string& text) {
  if (progress == nullptr) return;
  progress->SetText(text);
  StepOrCancel(progress);
}

// (a + b) / 2 and (wa a + wb b) / (wa + wb).
OoFloatArray Blend(const OoFloatArray& a, const OoFloatArray& b, double wa, double wb) {
  OoFloatArray p(a.size(), 0.0);
  for (std::size_t m = 0; m < p.size(); ++m) p[m] = (wa * a[m] + wb * b[m]) / (wa + wb);
  return p;
}

}  // namespace

void OoExtremeVertices::ComputeCentroids(std::set<int> request, OoTaskProgress* progress) {
  if (points_[0].empty()) return;
  for (auto it = request.begin(); it != request.end();) {
    if (*it < 1 || *it >= kPointListCount || !points_[*it].empty())
      it = request.erase(it);
    else
      ++it;
  }
  ComputeOverallCentroid();
  if (request.empty()) return;

  const bool wantsPlane = request.count(kPointPlaneCent) != 0;
  const bool wantsInterior = request.count(kPointInterior) != 0;
  const bool wantsTriples = request.count(kPointTripBlend) != 0;
  if ((wantsPlane || wantsInterior || wantsTriples) && n_ > 2) {
    // Triple blends are compared with the plane centroids, so they need them.
    const int a = GetDimension() - 1;
    if (a >= 2) ComputeFaceCentroids(a, wantsPlane || wantsTriples, wantsInterior, progress);
  }

  const bool wantsCentres = request.count(kPointCentEdge) != 0;
  const bool wantsThirds = request.count(kPointThirdEdge) != 0;
  if (wantsCentres || wantsThirds || wantsTriples || wantsInterior)
    ComputeEdgePoints(wantsCentres, wantsThirds, wantsTriples, wantsInterior, progress);

  if (request.count(kPointAxialCB) != 0) ComputeAxialCheckBlends(progress);
}

void OoExtremeVertices::ComputeOverallCentroid() {
  const std::vector<OoFloatArray>& vertices = points_[0];
  if (!points_[kPointCenter].empty() || vertices.empty()) return;
  OoFloatArray centre(vertices[0].size(), 0.0);
  for (const OoFloatArray& v : vertices) centre += v;
  centre *= 1.0 / static_cast<double>(vertices.size());
  points_[kPointCenter].push_back(std::move(centre));
}

void OoExtremeVertices::ComputeFaceCentroids(int a, bool planeCentroids, bool interior, OoTaskProgress* progress) {
  if (!planeCentroids && !interior) return;
  const int b = GetDimension() - a;
  if (b <= 0) return;
  if (progress != nullptr) {
    char line[96];
    std::snprintf(line, sizeof line, "Computing %d dimensional %s Centroids", a, mixture_ ? "Mixture" : "Process");
    StepOrCancel(progress, std::string(line) + kQuitText);
  }

  const int constraintCount = static_cast<int>(active_.size());
  const std::uint32_t combinations = std::min<std::uint32_t>(BinomialCoefficient(constraintCount, b), 2147483647U);
  if (combinations == 0) return;
  const bool sampled = combinations > kMaxFaceCombinations;
  std::vector<std::uint64_t> drawn;
  if (sampled) {
    drawn.resize(kMaxFaceCombinations);
    for (std::uint64_t& number : drawn) number = RandomUnsigned(combinations);
    std::sort(drawn.begin(), drawn.end());
  }

  std::vector<int> combination;
  std::int64_t calls = 0;
  std::size_t next = 0;
  for (std::uint64_t number = 0; NextCombination(constraintCount, b, combination, calls); ++number) {
    StepOrCancel(progress);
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

void OoExtremeVertices::AddFaceCentroid(const std::vector<int>& combination, bool planeCentroids, bool interior) {
  if (!planeCentroids && !interior) return;
  const int b = static_cast<int>(combination.size());
  OoFloatArray sum(static_cast<std::size_t>(n_), 0.0);
  int m = 0;
  for (std::size_t v = 0; v < points_[0].size(); ++v) {
    bool onAll = true;
    for (int c : combination)
      if (status_[v][static_cast<std::size_t>(c)] != kOn) {
        onAll = false;
        break;
      }
    if (!onAll) continue;
    sum += points_[0][v];
    ++m;
  }
  if (m == 0 || m < GetDimension() - b + 1) return;
  sum *= 1.0 / m;
  if (planeCentroids) points_[kPointPlaneCent].push_back(sum);
  if (interior) {
    ComputeOverallCentroid();
    points_[kPointInterior].push_back(Blend(sum, points_[kPointCenter][0], 1.0, 1.0));
  }
}

void OoExtremeVertices::ComputeEdgePoints(bool centres, bool thirds, bool triples, bool interior,
                                          OoTaskProgress* progress) {
  if (GetDimension() <= 1) centres = triples = interior = false;
  if (!centres && !thirds && !triples && !interior) return;
  StepOrCancel(progress, std::string("Computing One Dimensional Centroids") + kQuitText);
  FindEdges(progress);
  if (interior) ComputeOverallCentroid();

  const std::vector<OoFloatArray>& vertices = points_[0];
  std::vector<std::vector<int>> neighbours(triples ? vertices.size() : 0);
  edgeVertex_ = 0;
  edgePosition_ = 0;
  int edge = 0;
  for (std::size_t i = 0; i < adjacency_.size(); ++i) {
    edgeVertex_ = static_cast<unsigned>(i);
    for (std::size_t p = 0; p < adjacency_[i].size(); ++p) {
      edgePosition_ = static_cast<unsigned>(p);
      const auto j = static_cast<std::size_t>(adjacency_[i][p]);
      ++edge;
      if (progress != nullptr) {
        char line[48];
        std::snprintf(line, sizeof line, "%d edges", edge);
        StepOrCancel(progress, std::string("Looping over edges\n") + line + kQuitText);
      }
      if (triples) {
        neighbours[i].push_back(static_cast<int>(j));
        neighbours[j].push_back(static_cast<int>(i));
      }
      if (centres || interior) {
        const OoFloatArray c = Blend(vertices[i], vertices[j], 1.0, 1.0);
        if (centres) AppendUnlessPresent(points_[kPointCentEdge], c);
        if (interior) AppendUnlessPresent(points_[kPointInterior], Blend(c, points_[kPointCenter][0], 1.0, 1.0));
      }
      if (thirds) {
        AppendUnlessPresent(points_[kPointThirdEdge], Blend(vertices[i], vertices[j], 2.0, 1.0));
        AppendUnlessPresent(points_[kPointThirdEdge], Blend(vertices[i], vertices[j], 1.0, 2.0));
      }
    }
    edgePosition_ = static_cast<unsigned>(adjacency_[i].size());
  }

  if (!triples) return;
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    const std::vector<int>& around = neighbours[i];
    for (std::size_t p = 0; p < around.size(); ++p) {
      const int j = around[p];
      for (std::size_t q = p + 1; q < around.size(); ++q) AddTripleBlend(static_cast<int>(i), j, around[q]);
      for (int k : neighbours[static_cast<std::size_t>(j)])
        if (k != static_cast<int>(i)) AddTripleBlend(static_cast<int>(i), j, k);
      if (progress != nullptr) {
        char line[64];
        std::snprintf(line, sizeof line, "%d of %d vertices", static_cast<int>(i), static_cast<int>(vertices.size()));
        StepOrCancel(progress, std::string("Computing Triple Blends\n") + line + kQuitText);
      }
    }
  }
}

void OoExtremeVertices::AddTripleBlend(int i, int j, int k) {
  const std::vector<OoFloatArray>& vertices = points_[0];
  if (vertices.size() <= 3) return;
  const OoFloatArray& a = vertices[static_cast<std::size_t>(i)];
  const OoFloatArray& b = vertices[static_cast<std::size_t>(j)];
  const OoFloatArray& c = vertices[static_cast<std::size_t>(k)];
  OoFloatArray p(a.size(), 0.0);
  for (std::size_t m = 0; m < p.size(); ++m) p[m] = (a[m] + b[m] + c[m]) / 3.0;
  if (Contains(points_[kPointPlaneCent], p) || Contains(points_[kPointTripBlend], p)) return;
  points_[kPointTripBlend].push_back(std::move(p));
}

void OoExtremeVertices::ComputeAxialCheckBlends(OoTaskProgress* progress) {
  if (progress != nullptr) {
    char line[64];
    std::snprintf(line, sizeof line, "Computing %d Axial Check Blends", static_cast<int>(points_[0].size()));
    StepOrCancel(progress, std::string(line) + kQuitText);
  }
  ComputeOverallCentroid();
  if (points_[kPointCenter].empty()) return;
  for (const OoFloatArray& v : points_[0]) {
    points_[kPointAxialCB].push_back(Blend(v, points_[kPointCenter][0], 1.0, 1.0));
    StepOrCancel(progress);
  }
}
