/*
 * Checks the point lists that OoExtremeVertices derives from the vertices of a region: edge
 * centres, thirds of edges, face centres, triple blends, axial and interior blends. The vertices
 * must be computed first; ComputeCentroids then fills the requested lists, along with lists they
 * depend on, and GetPoints reads them. Small regions such as the square, cube, triangle and
 * tetrahedron are used because their points can be worked out by hand. The later tests cover
 * repeated requests, progress texts and cancelling.
 */
#include "design/points/OoExtremeVertices.h"

#include "foundation/runtime/CancelException.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::RecordingProgress;

using namespace optimal_test;

namespace {

// Compares point by point, so the order of a list is part of what is tested. A failed size check
// returns from this helper before an index could run past the end, but the calling test goes on;
// the text in where tells which list failed.
void ExpectPoints(const std::vector<OoFloatArray>& actual, const std::vector<std::vector<double>>& expected,
                  const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(actual[i].size(), expected[i].size()) << where << " point " << i;
    for (std::size_t j = 0; j < expected[i].size(); ++j)
      EXPECT_NEAR(actual[i][j], expected[i][j], 1e-12) << where << " point " << i << " [" << j << "]";
  }
}

// Returns a region with its vertices already computed, as ComputeCentroids builds on them. A
// process region of n factors has n dimensions and runs from -1 to 1 in each; the proportions of a
// mixture add up to 1, so it has one dimension fewer.
OoExtremeVertices Region(int n, int kind, const std::vector<OoConstraint>& bounds = {},
                         const std::vector<OoConstraint>& linear = {}) {
  OoExtremeVertices v(n, kind, bounds, linear);
  v.ComputeVertices(nullptr);
  return v;
}

const double kThird = 1.0 / 3.0;

}  // namespace

TEST(ExtremeVertexCentroids, TheSquare) {
  OoExtremeVertices v = Region(2, OoExtremeVertices::kProcessRegion);
  v.ComputeCentroids({kPointCentEdge, kPointThirdEdge, kPointPlaneCent, kPointAxialCB, kPointCenter}, nullptr);
  ExpectPoints(v.GetPoints(kPointCentEdge), {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}, "centres");
  ExpectPoints(
      v.GetPoints(kPointThirdEdge),
      {{-kThird, -1}, {kThird, -1}, {-1, -kThird}, {-1, kThird}, {1, -kThird}, {1, kThird}, {-kThird, 1}, {kThird, 1}},
      "thirds");
  ExpectPoints(v.GetPoints(kPointCenter), {{0, 0}}, "centre");
  // The square is itself the one two-dimensional piece, so it has no faces to give plane
  // centroids.
  EXPECT_TRUE(v.GetPoints(kPointPlaneCent).empty());
  // An axial blend lies half-way between the centre and a vertex: the vertex (-1, -1) gives (-0.5,
  // -0.5).
  ExpectPoints(v.GetPoints(kPointAxialCB), {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}}, "axial");
  EXPECT_TRUE(v.GetPoints(kPointTripBlend).empty());

  OoExtremeVertices interior = Region(2, OoExtremeVertices::kProcessRegion);
  interior.ComputeCentroids({kPointInterior}, nullptr);
  // Interior points lie half-way between the edge centres and the region's centre, so (0, -1)
  // gives (0, -0.5). The edge centres used for this are not kept as a list, since they were not
  // requested.
  ExpectPoints(interior.GetPoints(kPointInterior), {{0, -0.5}, {-0.5, 0}, {0.5, 0}, {0, 0.5}}, "interior");
  EXPECT_TRUE(interior.GetPoints(kPointCentEdge).empty());
}

// A line has one edge, whose centre is also the centre of the region, so no separate edge centre
// is listed. The thirds remain: from -1 to 1 they are -1/3 and 1/3, and between the mixtures (1,
// 0) and (0, 1) they are (2/3, 1/3) and (1/3, 2/3).
TEST(ExtremeVertexCentroids, OneDimensionalRegionsHaveOnlyThirds) {
  const std::set<int> all{kPointCentEdge, kPointThirdEdge, kPointTripBlend, kPointInterior};
  OoExtremeVertices line = Region(1, OoExtremeVertices::kProcessRegion);
  line.ComputeCentroids(all, nullptr);
  ExpectPoints(line.GetPoints(kPointThirdEdge), {{-kThird}, {kThird}}, "process thirds");
  OoExtremeVertices pair = Region(2, OoExtremeVertices::kMixtureRegion);
  pair.ComputeCentroids(all, nullptr);
  ExpectPoints(pair.GetPoints(kPointThirdEdge), {{2 * kThird, kThird}, {kThird, 2 * kThird}}, "mixture thirds");
  for (const OoExtremeVertices* v : {&line, &pair}) {
    EXPECT_TRUE(v->GetPoints(kPointCentEdge).empty());
    EXPECT_TRUE(v->GetPoints(kPointTripBlend).empty());
    EXPECT_TRUE(v->GetPoints(kPointInterior).empty());
  }
}

TEST(ExtremeVertexCentroids, FacesAndTripleBlends) {
  // The triangle: no faces of dimension 2 or more, and only three vertices.
  OoExtremeVertices triangle = Region(3, OoExtremeVertices::kMixtureRegion);
  triangle.ComputeCentroids({kPointPlaneCent, kPointTripBlend}, nullptr);
  EXPECT_TRUE(triangle.GetPoints(kPointPlaneCent).empty());
  EXPECT_TRUE(triangle.GetPoints(kPointTripBlend).empty());
  // The centre is present without having been requested. It is also the average of the only three
  // vertices, so a triple blend there would repeat it.
  ExpectPoints(triangle.GetPoints(kPointCenter), {{kThird, kThird, kThird}}, "triangle centre");

  // The cube: its six face centres, in the order of the bounding constraints.
  OoExtremeVertices cube = Region(3, OoExtremeVertices::kProcessRegion);
  cube.ComputeCentroids({kPointPlaneCent}, nullptr);
  ExpectPoints(cube.GetPoints(kPointPlaneCent), {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}},
               "cube faces");

  // Triple blends alone still make the plane centroids; the cube has one blend
  // per corner of each face (24), none at a face centre.
  OoExtremeVertices triples = Region(3, OoExtremeVertices::kProcessRegion);
  triples.ComputeCentroids({kPointTripBlend}, nullptr);
  EXPECT_EQ(triples.GetPoints(kPointPlaneCent).size(), 6U);
  ASSERT_EQ(triples.GetPoints(kPointTripBlend).size(), 24U);
  // The average of three corners of one face: (-1, -1), (1, -1) and (-1, 1) on the face at -1 give
  // (-1/3, -1/3, -1). A square face has four such triples, which makes 24 for six faces.
  ExpectPoints({triples.GetPoints(kPointTripBlend)[0]}, {{-kThird, -kThird, -1}}, "first blend");
  // Each blend lies on one face, a third of the way from the face centre to a
  // corner: two coordinates +-1/3, one +-1; never a face centre.
  for (const OoFloatArray& p : triples.GetPoints(kPointTripBlend)) {
    int thirds = 0;
    int ones = 0;
    for (double x : p) {
      if (std::fabs(std::fabs(x) - kThird) < 1e-12) ++thirds;
      if (std::fabs(std::fabs(x) - 1.0) < 1e-12) ++ones;
    }
    EXPECT_EQ(thirds, 2);
    EXPECT_EQ(ones, 1);
  }

  // The tetrahedron: every triple of vertices is a face, so no triple blend survives.
  OoExtremeVertices tetrahedron = Region(4, OoExtremeVertices::kMixtureRegion);
  tetrahedron.ComputeCentroids({kPointTripBlend}, nullptr);
  // A face centre has a zero for the component missing from that face and a third for the others.
  // These points are the averages of the vertex triples, which is why they already cover the
  // blends.
  ExpectPoints(tetrahedron.GetPoints(kPointPlaneCent),
               {{0, kThird, kThird, kThird},
                {kThird, 0, kThird, kThird},
                {kThird, kThird, 0, kThird},
                {kThird, kThird, kThird, 0}},
               "tetrahedron faces");
  EXPECT_TRUE(tetrahedron.GetPoints(kPointTripBlend).empty());

  // A triangle with a corner cut off has four vertices and four triple blends.
  OoExtremeVertices cut = Region(3, OoExtremeVertices::kMixtureRegion, {AtMost({1}, 0.5)});
  // The limit replaces one corner by two, and four vertices have four different triples.
  cut.ComputeCentroids({kPointTripBlend}, nullptr);
  EXPECT_EQ(cut.GetPoints(kPointTripBlend).size(), 4U);

  // Interior check blends of the cube: half-way to the centre from its 6 face
  // centres and its 12 edge centres.
  OoExtremeVertices inner = Region(3, OoExtremeVertices::kProcessRegion);
  inner.ComputeCentroids({kPointInterior}, nullptr);
  ASSERT_EQ(inner.GetPoints(kPointInterior).size(), 18U);
  // Blends from faces come before those from edges: index 0 is half of the face centre (-1, 0, 0),
  // and index 6 is half of the first edge centre, (0, -1, -1).
  ExpectPoints({inner.GetPoints(kPointInterior)[0], inner.GetPoints(kPointInterior)[6]},
               {{-0.5, 0, 0}, {0, -0.5, -0.5}}, "cube interior");
}

TEST(ExtremeVertexCentroids, ComputedListsAreNotMadeAgain) {
  OoExtremeVertices v = Region(2, OoExtremeVertices::kProcessRegion);
  v.ComputeCentroids({kPointVertex}, nullptr);
  // The counts have an entry for each point type, also for empty lists. Asking for vertices alone
  // still yields the centre, counted under 7.
  EXPECT_EQ(v.GetPointCounts(), (std::map<int, int>{{0, 4}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}}));
  v.ComputeCentroids({kPointCentEdge, kPointAxialCB}, nullptr);
  // Asks again for two lists that are already filled. The counts stay at 4 edge centres and 4
  // axial blends; adding to the lists would give 8.
  v.ComputeCentroids({kPointCentEdge, kPointAxialCB, kPointCenter}, nullptr);
  EXPECT_EQ(v.GetPointCounts(), (std::map<int, int>{{0, 4}, {1, 4}, {2, 0}, {3, 0}, {4, 0}, {5, 4}, {6, 0}, {7, 1}}));

  // No vertices: nothing at all.
  OoExtremeVertices none(0, OoExtremeVertices::kProcessRegion, {}, {});
  none.ComputeVertices(nullptr);
  none.ComputeCentroids({kPointCentEdge, kPointCenter}, nullptr);
  // Even the centre, which the other regions get unasked, is absent when there are no vertices to
  // average.
  EXPECT_TRUE(none.GetPoints(kPointCenter).empty());
}

TEST(ExtremeVertexCentroids, ProgressTextsAndCancel) {
  RecordingProgress progress;
  OoExtremeVertices cube = Region(3, OoExtremeVertices::kProcessRegion);
  cube.ComputeCentroids({kPointPlaneCent, kPointCentEdge, kPointAxialCB}, &progress);
  // Searches the whole record, so the tests depend neither on the number of progress reports nor
  // on their order.
  auto has = [&](const std::string& text) {
    return std::find(progress.texts.begin(), progress.texts.end(), text) != progress.texts.end();
  };
  EXPECT_TRUE(has("Computing 2 dimensional Process Centroids\nTo quit, hit Cancel."));
  EXPECT_TRUE(has("Computing One Dimensional Centroids\nTo quit, hit Cancel."));
  EXPECT_TRUE(has("Looping over edges\n12 edges\nTo quit, hit Cancel."));
  EXPECT_TRUE(has("Computing 8 Axial Check Blends\nTo quit, hit Cancel."));
  RecordingProgress blends;
  Region(3, OoExtremeVertices::kProcessRegion).ComputeCentroids({kPointTripBlend}, &blends);
  ASSERT_FALSE(blends.texts.empty());
  EXPECT_EQ(blends.texts.back(), "Computing Triple Blends\n7 of 8 vertices\nTo quit, hit Cancel.");
  RecordingProgress mixture;
  Region(4, OoExtremeVertices::kMixtureRegion).ComputeCentroids({kPointPlaneCent}, &mixture);
  ASSERT_FALSE(mixture.texts.empty());
  EXPECT_EQ(mixture.texts[0], "Computing 2 dimensional Mixture Centroids\nTo quit, hit Cancel.");

  // The allowances let the cancel come at different stages of the work, from the very start to
  // some way into it.
  for (int allowed : {0, 3, 10}) {
    RecordingProgress stopping(allowed);
    OoExtremeVertices v = Region(3, OoExtremeVertices::kProcessRegion);
    try {
      v.ComputeCentroids({kPointPlaneCent, kPointCentEdge, kPointThirdEdge}, &stopping);
      FAIL() << "no cancel after " << allowed;
    } catch (const CancelException& e) {
      EXPECT_STREQ(e.what(), "Cancelled during build. You will have to restart the build process again.");
    }
    // The region stays usable after the exception, and its centre exists even with an allowance of
    // 0. It is declared outside the try block so that it can still be examined here.
    EXPECT_EQ(v.GetPoints(kPointCenter).size(), 1U);
  }
}
