// Hand-worked regions and crossings: a mixture quadrilateral's derived points,
// and a combined design (categoric, numeric and mixture factors interleaved)
// whose candidate totals, crossing order and centre are worked out by hand.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/runtime/UnitTestMode.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateSpace.h"
#include "design/points/OoExtremeVertices.h"
#include "optimal/tests/OptimalTestSupport.h"

#include <string>
#include <vector>

using namespace optimal_test;

namespace {

void ExpectPoint(const OoFloatArray& actual, const std::vector<double>& expected, const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t j = 0; j < expected.size(); ++j)
    EXPECT_NEAR(actual[j], expected[j], 1e-9) << where << " [" << j << "]";
}

// Factors M1 (mixture), A (numeric), M2, M3 (mixture), C (categoric, 2 levels).
std::vector<OoFactorInfo> CombinedDesign(OoDesign& d) {
  d.SetSize(5, 1);
  for (int i : {0, 2, 3}) {
    OoFactor* f = d.GetFactor(i);
    f->kind = kFactorMixture;
    f->low = 0.0;
    f->high = 1.0;
    f->SetMixtureScales(1.0, 1.0, 1.0);
  }
  d.GetFactor(1)->SetRange(-1.0, 1.0, kFactorNumeric);
  d.GetFactor(4)->MakeCategoric(2, true);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  return factors;
}

}  // namespace

// Components x0 <= 0.5 and x1 <= 0.5 cut the triangle to the quadrilateral
// (0,0,1), (.5,.5,0), (.5,0,.5), (0,.5,.5): four edges, and the four paths of
// two edges give four triple blends.
TEST(CandidateRegions, MixtureQuadrilateral) {
  OoExtremeVertices v(3, OoExtremeVertices::kMixtureRegion, {}, {AtMost({1, 0, 0}, 0.5), AtMost({0, 1, 0}, 0.5)});
  v.ComputeVertices(nullptr);
  ASSERT_EQ(v.GetVertices().size(), 4u);
  ExpectPoint(v.GetVertices()[0], {0, 0, 1}, "v0");
  ExpectPoint(v.GetVertices()[1], {0.5, 0.5, 0}, "v1");
  ExpectPoint(v.GetVertices()[2], {0.5, 0, 0.5}, "v2");
  ExpectPoint(v.GetVertices()[3], {0, 0.5, 0.5}, "v3");
  EXPECT_EQ(v.GetEdgeCount(), 4);

  v.ComputeCentroids({kPointCentEdge, kPointTripBlend, kPointAxialCB, kPointCenter}, nullptr);
  ExpectPoint(v.GetPoints(kPointCenter).at(0), {0.25, 0.25, 0.5}, "centre");
  const std::vector<OoFloatArray>& centres = v.GetPoints(kPointCentEdge);
  ASSERT_EQ(centres.size(), 4u);
  ExpectPoint(centres[0], {0.25, 0, 0.75}, "edge 0-2");
  ExpectPoint(centres[1], {0, 0.25, 0.75}, "edge 0-3");
  ExpectPoint(centres[2], {0.5, 0.25, 0.25}, "edge 1-2");
  ExpectPoint(centres[3], {0.25, 0.5, 0.25}, "edge 1-3");
  const std::vector<OoFloatArray>& triples = v.GetPoints(kPointTripBlend);
  ASSERT_EQ(triples.size(), 4u);
  const double t = 1.0 / 3.0;
  const double s = 1.0 / 6.0;
  ExpectPoint(triples[0], {s, s, 2 * t}, "around v0");
  ExpectPoint(triples[1], {t, s, 0.5}, "around v2");
  ExpectPoint(triples[2], {s, t, 0.5}, "around v3");
  ExpectPoint(triples[3], {t, t, t}, "around v1");
  const std::vector<OoFloatArray>& axial = v.GetPoints(kPointAxialCB);
  ASSERT_EQ(axial.size(), 4u);
  ExpectPoint(axial[1], {0.375, 0.375, 0.25}, "axial v1");
  EXPECT_TRUE(v.GetPoints(kPointPlaneCent).empty());
}

// The categoric levels (2) cross the numeric vertices (2) and the mixture
// vertices (3): 12 candidates, the categoric level slowest and the mixture
// fastest, each point in the design's factor order M1, A, M2, M3, C.
TEST(CandidateRegions, CombinedDesignCrossing) {
  SetUnitTestMode(true);
  OoDesign d;
  const std::vector<OoFactorInfo> factors = CombinedDesign(d);
  OoCandidateCounts counts;
  counts.kindsPerType = {{}, {0}, {0}, {}};
  AlgCandidateData set(factors, &counts, 5, &d, false);
  set.SetModel(nullptr);
  ASSERT_EQ(set.spaces.size(), 2u);
  ASSERT_TRUE(set.Compute());
  EXPECT_EQ(set.spaces[0].chosenSum, 2);
  EXPECT_EQ(set.spaces[1].chosenSum, 3);
  EXPECT_EQ(set.spaces[0].categoricCombinations, 2);
  EXPECT_EQ(set.candidateTotal, 12);
  EXPECT_EQ(set.spaces[0].total, 12);
  EXPECT_EQ(set.spaces[1].total, 12);
  EXPECT_EQ(set.candidatesPresent, 1);
  ASSERT_EQ(set.GetPointCount(), 12u);

  const OoPointSet& points = set.GetPoints();
  const double level0 = points.GetPoint(0)[4];
  const double level1 = points.GetPoint(6)[4];
  EXPECT_NE(level0, level1);
  ExpectPoint(points.GetPoint(0), {1, -1, 0, 0, level0}, "point 0");
  ExpectPoint(points.GetPoint(1), {0, -1, 1, 0, level0}, "point 1");
  ExpectPoint(points.GetPoint(2), {0, -1, 0, 1, level0}, "point 2");
  ExpectPoint(points.GetPoint(3), {1, 1, 0, 0, level0}, "point 3");
  ExpectPoint(points.GetPoint(11), {0, 1, 0, 1, level1}, "point 11");
  EXPECT_EQ(points.GetPointTypes(5), (OoPointTypeMap{{0, 11}, {1, 0}, {2, 0}}));
  SetUnitTestMode(false);
}

// A space whose chosen kinds give no point (a plane centroid of a line) is
// left out of the product and contributes its centre to every candidate.
TEST(CandidateRegions, SpaceWithoutPointsLeftOutOfTheTotal) {
  SetUnitTestMode(true);
  OoDesign d;
  const std::vector<OoFactorInfo> factors = CombinedDesign(d);
  OoCandidateCounts counts;
  counts.kindsPerType = {{}, {4}, {0, 7}, {}};
  AlgCandidateData set(factors, &counts, 5, &d, false);
  set.SetModel(nullptr);
  ASSERT_TRUE(set.Compute());
  EXPECT_EQ(set.spaces[0].chosenSum, 0);
  EXPECT_EQ(set.spaces[1].chosenSum, 4);
  EXPECT_EQ(set.candidateTotal, 8);
  ASSERT_EQ(set.GetPointCount(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(set.GetPoints().GetPoint(i)[1], 0.0, 1e-12) << i;
  ExpectPoint(set.GetPoints().GetPoint(3), {1.0 / 3, 0, 1.0 / 3, 1.0 / 3, set.GetPoints().GetPoint(0)[4]}, "centre");
  SetUnitTestMode(false);
}

// The centre of the combined factor space, in factor order.
TEST(CandidateRegions, CombinedDesignCentre) {
  OoDesign d;
  const std::vector<OoFactorInfo> factors = CombinedDesign(d);
  OoCandidateCounts counts;
  AlgCandidateData set(factors, &counts, 5, &d, false);
  ExpectPoint(set.GetCentroid(), {1.0 / 3, 0, 1.0 / 3, 1.0 / 3, 0}, "centre");
}

// Whatever kinds are chosen, the computed total is the number of crossed
// candidates (no constraint mixes kinds here, so none is removed).
TEST(CandidateRegions, TotalMatchesTheCrossedCandidatesForEveryChoice) {
  SetUnitTestMode(true);
  OoDesign d;
  std::vector<OoFactorInfo> factors = CombinedDesign(d);
  OoConstraint c({0, 1, 0, 0, 0});  // A <= 0.5
  c.SetAtMost(0.5);
  OoCandidateCounts counts;
  AlgCandidateData set(factors, &counts, 5, &d, false);
  set.SetConstraints({c});
  set.SetModel(nullptr);
  for (int mask = 0; mask < 256; mask += 7) {
    for (int s = 0; s < 2; ++s) {
      for (int k = 0; k < kCandidateKindCount; ++k)
        set.spaces[static_cast<std::size_t>(s)].SetKind(k, ((mask >> ((k + 3 * s) % 8)) & 1) != 0);
      set.spaces[static_cast<std::size_t>(s)].dirty = true;
    }
    ASSERT_TRUE(ComputeCandidatePoints(set, true, false)) << mask;
    int sums = set.spaces[0].chosenSum + set.spaces[1].chosenSum;
    if (sums == 0) continue;
    EXPECT_EQ(static_cast<std::size_t>(set.candidateTotal), set.GetPointCount()) << mask;
    EXPECT_EQ(set.removedCount, 0) << mask;
    for (std::size_t i = 0; i < set.GetPointCount(); ++i) {
      const OoFloatArray& p = set.GetPoints().GetPoint(i);
      ASSERT_EQ(p.size(), 5u);
      EXPECT_LE(p[1], 0.5 + 1e-9) << mask;
      EXPECT_NEAR(p[0] + p[2] + p[3], 1.0, 1e-9) << mask;
    }
  }
  SetUnitTestMode(false);
}

// A factor held constant between two others: the constraint A + C <= 1 is read
// over the region's own coordinates (A, C), and the held factor comes back as
// 0 in the middle of every candidate and of the centre.
TEST(CandidateRegions, HeldFactorBetweenConstrainedFactors) {
  OoFactorInfo a;
  a.SetRange(-1.0, 1.0, kFactorNumeric);
  OoFactorInfo held;
  held.SetRange(5.0, 5.0, kFactorNumeric);
  ASSERT_TRUE(held.IsHeldConstant());
  OoConstraint c({1, 0, 1});
  c.SetAtMost(1.0);
  OoCandidateSpace space({a, held, a}, {c});
  EXPECT_FALSE(space.HasMixedKinds());
  space.GenerateCandidates({{1, {0, 7}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 6u);
  ExpectPoint(set.GetPoint(0), {-1, 0, -1}, "v0");
  ExpectPoint(set.GetPoint(1), {1, 0, -1}, "v1");
  ExpectPoint(set.GetPoint(2), {-1, 0, 1}, "v2");
  ExpectPoint(set.GetPoint(3), {1, 0, 0}, "v3");
  ExpectPoint(set.GetPoint(4), {0, 0, 1}, "v4");
  ExpectPoint(set.GetPoint(5), {0, 0, 0}, "mean of the vertices");
  EXPECT_EQ(set.GetPointTypes(5), (OoPointTypeMap{{1, 7}}));
  const OoFloatArray centre = space.ComputeCentroid();
  ASSERT_EQ(centre.size(), 3u);
  EXPECT_EQ(centre[1], 0.0);
  EXPECT_LE(centre[0] + centre[2], 1.0 + 1e-9);
}
