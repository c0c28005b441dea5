// The derived candidate points of a region and the candidate set of an
// optimal build, recomputed here the plain way: edges by counting the
// constraints two vertices share, every new point compared with every point
// of its list before it. The lists must agree bit for bit and in order, since
// the optimal builds pick candidates by position.
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "design/points/OoExtremeVertices.h"
#include "model/functions/OoUserModel.h"
#include "model/terms/ModelGeneration.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/tests/OptimalTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace optimal_test;

namespace {

// Both tests hand this set to ComputeCentroids. Recompute and the comparisons read the region's
// lists for these types, so a type dropped here would leave its list unrequested.
const std::set<int> kAllTypes{kPointCentEdge, kPointThirdEdge, kPointTripBlend, kPointPlaneCent,
                              kPointAxialCB,  kPointInterior,  kPointCenter};

// Stricter than ==: 0.0 and -0.0 differ here. Sizes are compared first so that memcmp stays inside
// both arrays, and empty arrays skip it because their data pointer may be null.
bool SameBits(const OoFloatArray& a, const OoFloatArray& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The tolerance applies to each coordinate on its own, not to the distance. The negated <= makes a
// NaN count as not near.
bool Near(const OoFloatArray& a, const OoFloatArray& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t m = 0; m < a.size(); ++m)
    if (!(std::fabs(a[m] - b[m]) <= 1e-7)) return false;
  return true;
}

bool AnyNear(const std::vector<OoFloatArray>& list, const OoFloatArray& p) {
  for (const OoFloatArray& q : list)
    if (Near(q, p)) return true;
  return false;
}

// The first point of a cluster stays and later ones are dropped, so the outcome depends on the
// order of calls. With one coordinate, 0, 0.8e-7 and 1.6e-7 leave 0 and 1.6e-7: the third is
// compared only with points that were kept.
void AppendUnlessNear(std::vector<OoFloatArray>& list, const OoFloatArray& p) {
  if (!AnyNear(list, p)) list.push_back(p);
}

// Weights needn't sum to 1: -1 and 1 with weights 2 and 1 give (-2 + 1) / 3 = -1/3. The results
// are compared bit for bit, so scaling the weights beforehand, though equal on paper, could change
// the last bit.
OoFloatArray Blend(const OoFloatArray& a, const OoFloatArray& b, double wa, double wb) {
  OoFloatArray p(a.size(), 0.0);
  for (std::size_t m = 0; m < p.size(); ++m) p[m] = (wa * a[m] + wb * b[m]) / (wa + wb);
  return p;
}

// The derived lists of a region from its vertices and their statuses.
struct Recomputed {
  // Each edge is held once, under its lower vertex index, with the higher ends ascending.
  std::vector<std::vector<int>> adjacency;
  std::vector<OoFloatArray> centres, thirds, triples, interior;
};

// Vertices, statuses, plane centroids and the centre are taken from the region; edges and the
// blends built on them are worked out here. ComputeVertices and ComputeCentroids must have run
// first, with kPointCenter requested, as front() needs a non-empty list.
Recomputed Recompute(const OoExtremeVertices& region) {
  const std::vector<OoFloatArray>& v = region.GetVertices();
  const int constraints = static_cast<int>(region.GetActiveConstraints().size());
  // An edge of a d-dimensional region lies on at least d - 1 common constraints. In a three-factor
  // cube, (-1,-1,-1) and (1,-1,-1) share two and are joined; (-1,-1,-1) and (1,1,-1) share one and
  // are not.
  const int needed = region.GetDimension() - 1;
  Recomputed r;
  r.adjacency.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = i + 1; j < v.size(); ++j) {
      int common = 0;
      for (int c = 0; c < constraints; ++c)
        if (region.GetStatus(static_cast<int>(i), c) == OoExtremeVertices::kOn &&
            region.GetStatus(static_cast<int>(j), c) == OoExtremeVertices::kOn)
          ++common;
      if (common >= needed) r.adjacency[i].push_back(static_cast<int>(j));
    }
  const OoFloatArray& centre = region.GetPoints(kPointCenter).front();
  const std::vector<OoFloatArray>& planes = region.GetPoints(kPointPlaneCent);
  // The face interior blends come first, one per plane centroid.
  const std::vector<OoFloatArray>& interior = region.GetPoints(kPointInterior);
  // These are copied from the region, and the edge blends added below are compared with them too,
  // so they must be in place before the loop.
  r.interior.assign(interior.begin(), interior.begin() + static_cast<std::ptrdiff_t>(planes.size()));
  std::vector<std::vector<int>> neighbours(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    for (int j : r.adjacency[i]) {
      // Filling both directions while i rises leaves every neighbour list ascending: lower
      // vertices are entered during their own turns, higher ones during i's. The order of the
      // triple blends rests on this.
      neighbours[i].push_back(j);
      neighbours[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
      const OoFloatArray c = Blend(v[i], v[static_cast<std::size_t>(j)], 1.0, 1.0);
      AppendUnlessNear(r.centres, c);
      // Halfway from the edge centre to the region's centre: for the edge (-1,-1) to (1,-1) around
      // (0,0), c is (0,-1) and the blend (0,-0.5). It is tried even when c itself was dropped as a
      // duplicate.
      AppendUnlessNear(r.interior, Blend(c, centre, 1.0, 1.0));
      // Two points per edge, the one nearer the lower vertex first.
      AppendUnlessNear(r.thirds, Blend(v[i], v[static_cast<std::size_t>(j)], 2.0, 1.0));
      AppendUnlessNear(r.thirds, Blend(v[i], v[static_cast<std::size_t>(j)], 1.0, 2.0));
    }
  auto triple = [&](std::size_t i, int j, int k) {
    // With three vertices or fewer the list stays empty.
    if (v.size() <= 3) return;
    const OoFloatArray& a = v[i];
    const OoFloatArray& b = v[static_cast<std::size_t>(j)];
    const OoFloatArray& c = v[static_cast<std::size_t>(k)];
    OoFloatArray p(a.size(), 0.0);
    // Floating-point addition isn't associative, so the order a, b, c can affect the last bit; it
    // follows the way the triple was reached.
    for (std::size_t m = 0; m < p.size(); ++m) p[m] = (a[m] + b[m] + c[m]) / 3.0;
    // The mean of a triangular face's corners is that face's centroid, which already stands in the
    // plane list.
    if (!AnyNear(planes, p) && !AnyNear(r.triples, p)) r.triples.push_back(p);
  };
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    const std::vector<int>& around = neighbours[i];
    for (std::size_t p = 0; p < around.size(); ++p) {
      // Two kinds of path are tried: i in the middle of two neighbours, then i at the end of a
      // walk through a neighbour. Path 0-1-3 is met first from vertex 0 through 1, and again from
      // 1 as the pair 0 and 3, when it is dropped. Swapping the loops would change the order of
      // the list.
      for (std::size_t q = p + 1; q < around.size(); ++q) triple(i, around[p], around[q]);
      for (int k : neighbours[static_cast<std::size_t>(around[p])])
        if (k != static_cast<int>(i)) triple(i, around[p], k);
    }
  }
  return r;
}

// An ASSERT here leaves only this helper, so the caller still goes on to its next list. The size
// check comes first to keep the indexing within both lists.
void ExpectSameList(const std::vector<OoFloatArray>& actual, const std::vector<OoFloatArray>& expected,
                    const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_TRUE(SameBits(actual[i], expected[i])) << where << " " << i;
}

// kind 0 is a plain cube, 1 a cube cut by three constraints, and any other value a bounded
// mixture; n is the number of factors.
struct RegionCase {
  const char* name;
  int kind;
  int n;
};

OoExtremeVertices MakeRegion(const RegionCase& c) {
  if (c.kind == 0) return OoExtremeVertices(c.n, OoExtremeVertices::kProcessRegion, {}, {});
  // The longest coefficient list has four entries, so this kind is used with four factors or more.
  if (c.kind == 1)
    return OoExtremeVertices(c.n, OoExtremeVertices::kProcessRegion, {},
                             {AtMost({1, 1}, 0.5), AtLeast({-1, 0, 1}, -1.2), AtMost({0.3, 0, 0, 1}, 0.9)});
  OoFloatArray low(static_cast<std::size_t>(c.n), 0.02);
  OoFloatArray high(static_cast<std::size_t>(c.n), 0.0);
  // The upper bounds differ by component: for n = 4 they are 0.30, 0.32, 0.34 and 0.36.
  for (int i = 0; i < c.n; ++i) high[static_cast<std::size_t>(i)] = 0.3 + 0.02 * i;
  return OoExtremeVertices(c.n, OoExtremeVertices::kMixtureRegion, BoundConstraints(low, high), {AtMost({1, 1}, 0.4)});
}

}  // namespace

TEST(CandidatePointsRecomputed, EdgesAndDerivedPointsOfCubesCutRegionsAndMixturesMatchAPlainSearch) {
  const std::vector<RegionCase> cases{{"cube3", 0, 3}, {"cube5", 0, 5}, {"cube7", 0, 7}, {"cut4", 1, 4},
                                      {"cut6", 1, 6},  {"mix4", 2, 4},  {"mix6", 2, 6}};
  for (const RegionCase& c : cases) {
    OoExtremeVertices region = MakeRegion(c);
    region.ComputeVertices(nullptr);
    region.ComputeCentroids(kAllTypes, nullptr);
    const Recomputed r = Recompute(region);
    ASSERT_EQ(region.GetAdjacency().size(), r.adjacency.size()) << c.name;
    for (std::size_t i = 0; i < r.adjacency.size(); ++i) {
      // Compared as whole vectors, so the order of neighbours counts as well as their presence.
      const auto& list = region.GetAdjacency()[i];
      ASSERT_EQ(std::vector<int>(list.begin(), list.end()), r.adjacency[i]) << c.name << " vertex " << i;
    }
    ExpectSameList(region.GetPoints(kPointCentEdge), r.centres, std::string(c.name) + " edge centres");
    ExpectSameList(region.GetPoints(kPointThirdEdge), r.thirds, std::string(c.name) + " thirds");
    ExpectSameList(region.GetPoints(kPointTripBlend), r.triples, std::string(c.name) + " triple blends");
    ExpectSameList(region.GetPoints(kPointInterior), r.interior, std::string(c.name) + " interior blends");
  }
}

// The I criterion asks for every kind of point: the build's candidate set is
// the region's lists one after another, vertices first, each point typed by
// its list.
TEST(CandidatePointsRecomputed, TheIOptimalCandidateSetOfACubeIsItsRegionsListsInOrder) {
  for (int n : {4, 8}) {
    OoDesign design;
    design.SetSize(n, 1);
    design.SetBlockCount(1);
    for (int i = 0; i < n; ++i) design.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
    OoUserModel model = BuildStandardModel(1, 2, n);
    design.SetUserModel(model);
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    counts.optimalityCriterion = kCriterionI;
    AlgCandidateData set(factors, &counts, 3, &design, false);
    set.chosenAlgorithm = kAlgorithmBest;
    set.RefreshChoices();
    set.SetModel(&model);
    ASSERT_TRUE(ComputeCandidatePoints(set, true, false));

    // Built apart from the candidate set, over the same number of factors and without extra
    // constraints, to give the expected lists.
    OoExtremeVertices region(n, OoExtremeVertices::kProcessRegion, {}, {});
    region.ComputeVertices(nullptr);
    region.ComputeCentroids(kAllTypes, nullptr);
    const Recomputed r = Recompute(region);
    // The position in this vector is the type number expected below, from 0 for vertices to 7 for
    // the centre, so the entries can't be reordered freely. They are pointers into region and r,
    // which must outlive the loop.
    const std::vector<const std::vector<OoFloatArray>*> lists{&region.GetVertices(),
                                                              &r.centres,
                                                              &r.thirds,
                                                              &r.triples,
                                                              &region.GetPoints(kPointPlaneCent),
                                                              &region.GetPoints(kPointAxialCB),
                                                              &r.interior,
                                                              &region.GetPoints(kPointCenter)};
    const OoPointSet& points = set.GetPoints();
    // Counts on across all the lists. The check inside the loop catches a set that is too short
    // before GetPoint is called, and the one after it catches points left over.
    std::size_t at = 0;
    for (int type = 0; type < static_cast<int>(lists.size()); ++type)
      for (const OoFloatArray& p : *lists[static_cast<std::size_t>(type)]) {
        ASSERT_LT(at, points.Size()) << n;
        ASSERT_TRUE(SameBits(points.GetPoint(at), p)) << n << " factors, point " << at;
        ASSERT_EQ(points.GetPointTypes(at), (OoPointTypeMap{{kFactorNumeric, type}})) << n << " factors, point " << at;
        ++at;
      }
    EXPECT_EQ(at, points.Size()) << n;
  }
}
