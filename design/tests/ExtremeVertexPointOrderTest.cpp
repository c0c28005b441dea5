// The candidate point lists of the extreme-vertex enumeration keep their
// points and their order whatever way duplicates are looked up: the optimal
// builds pick candidates by position, so their runs, reports and stored files
// depend on it. Each case's counts and order-weighted sums were recorded from
// the linear search the index replaced.
#include "design/object/SpacePointTypes.h"
#include "design/points/OoExtremeVertices.h"
#include "optimal/tests/OptimalTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace optimal_test;

namespace {

// The point types a quadratic optimal build asks for, and every type.
const std::set<int> kQuadraticTypes{kPointCentEdge, kPointPlaneCent, kPointAxialCB, kPointInterior, kPointCenter};
// Adds kPointThirdEdge and kPointTripBlend to the quadratic set. In the recorded table these
// requests show up in lists 2 and 3, which hold points in the cases that ask for all types and are
// empty in the others.
const std::set<int> kAllTypes{kPointCentEdge, kPointThirdEdge, kPointTripBlend, kPointPlaneCent,
                              kPointAxialCB,  kPointInterior,  kPointCenter};

// Selects the limits and cuts MakeRegion gives a case. kCube has no cuts, kCutCube adds the two of
// CubeCuts, and kMixture has its own limits for each component plus one cut.
enum class Region { kCube, kCutCube, kMixture };

// One recorded enumeration. The rows in Cases() fill it by position, so the order of the fields
// here has to match the order of the values there.
struct OrderCase {
  const char* name;
  Region region;
  // Number of coordinates. A kCutCube case needs at least 3, because the second cut reads x2.
  int n;
  // Picks kAllTypes over kQuadraticTypes. The table sets it for regions of up to six coordinates,
  // where the two extra lists stay small: 960 points in list 3 of cubeAll6.
  bool allTypes;
  // Points of each list 0 to 7, and the sum over the points of each list of
  // (position + 1) * (coordinate + 1) * value.
  std::vector<int> counts;
  // Written with up to 17 significant digits, enough to restore the recorded double exactly. Like
  // counts, it needs an entry for each of the eight lists, with a 0 for an empty one.
  std::vector<double> sums;
};

// x0 + x1 <= 0.5 and x2 - x0 >= -1.2: two cuts across the cube.
std::vector<OoConstraint> CubeCuts() { return {AtMost({1, 1}, 0.5), AtLeast({-1, 0, 1}, -1.2)}; }

// Components with lower limits 0.02 and upper limits 0.3 + 0.02 i, and
// x0 + x1 <= 0.4.
OoExtremeVertices MakeMixture(int n) {
  OoFloatArray low(static_cast<std::size_t>(n), 0.02);
  OoFloatArray high(static_cast<std::size_t>(n), 0.0);
  // The upper limits differ from component to component, so the region isn't symmetric in its
  // components. For n = 4 they are 0.30, 0.32, 0.34 and 0.36. The first two could then reach 0.62
  // together, so the cut at 0.4 does remove part of the region.
  for (int i = 0; i < n; ++i) high[static_cast<std::size_t>(i)] = 0.3 + 0.02 * i;
  return OoExtremeVertices(n, OoExtremeVertices::kMixtureRegion, BoundConstraints(low, high), {AtMost({1, 1}, 0.4)});
}

// Builds a fresh region for each call, so nothing computed for one case carries over to the next.
OoExtremeVertices MakeRegion(const OrderCase& c) {
  switch (c.region) {
    case Region::kCube:
      return OoExtremeVertices(c.n, OoExtremeVertices::kProcessRegion, {}, {});
    case Region::kCutCube:
      return OoExtremeVertices(c.n, OoExtremeVertices::kProcessRegion, {}, CubeCuts());
    case Region::kMixture:
      // Leaves the switch instead of returning here, so that the function ends in a return
      // whatever value the region has.
      break;
  }
  return MakeMixture(c.n);
}

// Folds a list into one number that depends on where each value stands. For the points (1, 2) and
// (3, 4) it gives 1 + 4 + 6 + 16 = 27; with the two points exchanged it gives 3 + 8 + 2 + 8 = 21.
// The weights start at 1 so that the first point and the first coordinate count too. An empty list
// gives 0.
double OrderWeightedSum(const std::vector<OoFloatArray>& points) {
  double sum = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t m = 0; m < points[i].size(); ++m)
      sum += static_cast<double>(i + 1) * static_cast<double>(m + 1) * points[i][m];
  return sum;
}

// Lists up to this size are also searched pair by pair for near points.
constexpr std::size_t kMostPointsPaired = 3000;

// Some two points of the list are within the tolerance of each other in every coordinate.
bool HasNearPair(const std::vector<OoFloatArray>& points) {
  // Compares each unordered pair once, starting j after i so that a point is never held against
  // itself. Lists of no or one point have no pair and give false.
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      bool near = true;
      // The first coordinate further apart than 1e-7 clears the flag and ends the loop, so most
      // distinct points cost few comparisons. A difference of exactly the tolerance still counts
      // as near. The points of a list are taken to have the same length, since the size of the
      // first one bounds the index into both.
      for (std::size_t m = 0; m < points[i].size() && near; ++m) near = std::fabs(points[i][m] - points[j][m]) <= 1e-7;
      if (near) return true;
    }
  return false;
}

// Hands out a reference to a table built on the first call and kept until the program ends, so
// callers may hold on to its rows.
const std::vector<OrderCase>& Cases() {
  // The counts can be checked by hand when a row is added. A cube has 2^n points in list 0 and n *
  // 2^(n-1) in list 1: 8 and 12 for cube3. The cuts touch three coordinates, so the 12 vertices of
  // cut3 double with each further one, giving 48 for cut5. In all rows list 5 is as long as list
  // 0, and list 6 as long as lists 1 and 4 together, as in 18 = 12 + 6.
  static const std::vector<OrderCase> cases{
      {"cube3", Region::kCube, 3, false, {8, 12, 0, 0, 6, 8, 18, 1}, {68, 123, 0, 0, 6, 34, 64.5, 0}},
      {"cube4", Region::kCube, 4, false, {16, 32, 0, 0, 8, 16, 40, 1}, {392, 1320, 0, 0, 10, 196, 665, 0}},
      {"cube5", Region::kCube, 5, false, {32, 80, 0, 0, 10, 32, 90, 1}, {2064, 11144, 0, 0, 15, 1032, 5579.5, 0}},
      {"cube6", Region::kCube, 6, false, {64, 192, 0, 0, 12, 64, 204, 1}, {10272, 81328, 0, 0, 21, 5136, 40674.5, 0}},
      {"cube7",
       Region::kCube,
       7,
       false,
       {128, 448, 0, 0, 14, 128, 462, 1},
       {49216, 537872, 0, 0, 28, 24608, 268950, 0}},
      {"cube8",
       Region::kCube,
       8,
       false,
       {256, 1024, 0, 0, 16, 256, 1040, 1},
       {229504, 3313280, 0, 0, 36, 114752, 1656658, 0}},
      {"cube9",
       Region::kCube,
       9,
       false,
       {512, 2304, 0, 0, 18, 512, 2322, 1},
       {1048832, 19343360, 0, 0, 45, 524416, 9671702.5, 0}},
      {"cube10",
       Region::kCube,
       10,
       false,
       {1024, 5120, 0, 0, 20, 1024, 5140, 1},
       {4719104, 108292864, 0, 0, 55, 2359552, 54146459.5, 0}},
      {"cube11",
       Region::kCube,
       11,
       false,
       {2048, 11264, 0, 0, 22, 2048, 11286, 1},
       {20972544, 586225408, 0, 0, 66, 10486272, 293112737, 0}},
      {"cube12",
       Region::kCube,
       12,
       false,
       {4096, 24576, 0, 0, 24, 4096, 24600, 1},
       {92276736, 3087190016, 0, 0, 78, 46138368, 1543595047, 0}},
      {"cube13",
       Region::kCube,
       13,
       false,
       {8192, 53248, 0, 0, 26, 8192, 53274, 1},
       {402657280, 15888480256, 0, 0, 91, 201328640, 7944240173.5, 0}},
      {"cubeAll3",
       Region::kCube,
       3,
       true,
       {8, 12, 24, 24, 6, 8, 18, 1},
       {68, 123, 499.99999999999994, 384, 6, 34, 64.5, 0}},
      {"cubeAll4",
       Region::kCube,
       4,
       true,
       {16, 32, 64, 96, 8, 16, 40, 1},
       {392, 1320, 5306.6666666666661, 10098, 10, 196, 665, 0}},
      {"cubeAll5",
       Region::kCube,
       5,
       true,
       {32, 80, 160, 320, 10, 32, 90, 1},
       {2064, 11144, 44656.000000000007, 157044.00000000003, 15, 1032, 5579.5, 0}},
      {"cubeAll6",
       Region::kCube,
       6,
       true,
       {64, 192, 384, 960, 12, 64, 204, 1},
       {10272, 81328, 325535.99999999994, 1827053.3333333328, 21, 5136, 40674.5, 0}},
      {"cut3",
       Region::kCutCube,
       3,
       false,
       {12, 18, 0, 0, 8, 12, 26, 1},
       {-24.599999999999998, -34.699999999999982, 0, 0, -15.06, -29.199999999999985, -132.12999999999994,
        -0.43333333333333324}},
      {"cut5",
       Region::kCutCube,
       5,
       false,
       {48, 120, 0, 0, 12, 48, 132, 1},
       {424.79999999999984, 3242.1999999999989, 0, 0, -27.433333333333323, -42.39999999999992, -606.51666666666574,
        -0.4333333333333334}},
      {"cut8",
       Region::kCutCube,
       8,
       false,
       {384, 1536, 0, 0, 18, 384, 1554, 1},
       {94432.000000000015, 1550106.4000000008, 0, 0, -51.493333333333368, 31200.000000000011, 507252.80333333352,
        -0.43333333333333379}},
      {"cut10",
       Region::kCutCube,
       10,
       false,
       {1536, 7680, 0, 0, 22, 1536, 7702, 1},
       {2203724.7999999998, 55427369.600000091, 0, 0, -71.19999999999996, 846105.60000000009, 21249786.383333296,
        -0.43333333333333102}},
      {"cut13",
       Region::kCutCube,
       13,
       false,
       {12288, 79872, 0, 0, 28, 12288, 79900, 1},
       {207186124.79999998, 8718719743.9999657, 0, 0, -106.26000000000141, 87233945.59999983, 3667265522.9032845,
        -0.43333333333336183}},
      {"cutAll3",
       Region::kCutCube,
       3,
       true,
       {12, 18, 36, 36, 8, 12, 26, 1},
       {-24.599999999999998, -34.699999999999982, -125.4666666666666, -70.200000000000017, -15.06, -29.199999999999985,
        -132.12999999999994, -0.43333333333333324}},
      {"cutAll4",
       Region::kCutCube,
       4,
       true,
       {24, 48, 96, 144, 10, 24, 58, 1},
       {9.9999999999999858, 157.25000000000017, 676.86666666666576, 2293.6333333333328, -20.879999999999992, -60,
        -406.53166666666641, -0.43333333333333324}},
      {"cutAll6",
       Region::kCutCube,
       6,
       true,
       {96, 288, 576, 1440, 14, 96, 302, 1},
       {3140.7999999999997, 30892.200000000008, 123977.86666666657, 857372.80000000144, -34.719999999999985,
        561.60000000000025, 4641.990000000008, -0.43333333333333324}},
      {"mixture4",
       Region::kMixture,
       4,
       false,
       {10, 15, 0, 0, 7, 10, 22, 1},
       {157.49999999999997, 343.08999999999997, 0, 0, 79.031666666666652, 156.08000000000001, 714.40883333333318,
        2.8119999999999998}},
      {"mixture6",
       Region::kMixture,
       6,
       false,
       {72, 180, 0, 0, 13, 72, 193, 1},
       {10190.160000000003, 62300.030000000006, 0, 0, 337.79496969696976, 9939.3600000000024, 70141.355818181895,
        3.6866666666666656}},
      {"mixture8",
       Region::kMixture,
       8,
       false,
       {210, 735, 0, 0, 17, 210, 752, 1},
       {110686.13999999996, 1325422.8300000008, 0, 0, 725.35831868131811, 106753.21999999994, 1349060.2270164834,
        4.6409523809523758}},
      {"mixture10",
       Region::kMixture,
       10,
       false,
       {351, 1596, 0, 0, 21, 351, 1617, 1},
       {334020.68000000046, 6771368.4099999741, 0, 0, 1252.970320420334, 327858.50000000041, 6879867.9505875604,
        5.2074643874643964}},
      {"mixture13",
       Region::kMixture,
       13,
       false,
       {388, 2362, 0, 0, 27, 388, 2389, 1},
       {453394.55999999982, 16672092.790000038, 0, 0, 2543.1742830340904, 450356.71999999962, 16987235.385285813,
        5.9274226804123549}},
      {"mixtureAll4",
       Region::kMixture,
       4,
       true,
       {10, 15, 30, 24, 7, 10, 22, 1},
       {157.49999999999997, 343.08999999999997, 1330.4666666666665, 852.12666666666632, 79.031666666666652,
        156.08000000000001, 714.40883333333318, 2.8119999999999998}},
      {"mixtureAll5",
       Region::kMixture,
       5,
       true,
       {33, 66, 132, 178, 11, 33, 77, 1},
       {1883.8599999999992, 7353.4400000000005, 29201.126666666674, 52432.546666666647, 213.43542857142859,
        1850.069999999999, 9819.8977142857166, 3.2375757575757573}},
      {"mixtureAll6",
       Region::kMixture,
       6,
       true,
       {72, 180, 360, 608, 13, 72, 193, 1},
       {10190.160000000003, 62300.030000000006, 248539.14666666678, 693592.02000000037, 337.79496969696976,
        9939.3600000000024, 70141.355818181895, 3.6866666666666656}},
  };
  return cases;
}

}  // namespace

// Rebuilds each region and compares its lists with the record in three ways: the length, the
// order-weighted sum and, for lists short enough, the absence of near duplicates. The EXPECT
// macros let the run go on after a mismatch, so one run shows all the lists that differ.
TEST(ExtremeVertexPointOrder, EveryListKeepsItsPointsInTheirOrder) {
  for (const OrderCase& c : Cases()) {
    OoExtremeVertices region = MakeRegion(c);
    // Centroids are means of vertices, so the vertices have to be computed first.
    region.ComputeVertices(nullptr);
    region.ComputeCentroids(c.allTypes ? kAllTypes : kQuadraticTypes, nullptr);
    // Type numbers double as indices into counts and sums, so the list count of the class must not
    // exceed the eight values in each row.
    for (int type = 0; type < OoExtremeVertices::kPointListCount; ++type) {
      const std::vector<OoFloatArray>& points = region.GetPoints(type);
      const auto list = static_cast<std::size_t>(type);
      EXPECT_EQ(static_cast<int>(points.size()), c.counts[list]) << c.name << " type " << type;
      // The tolerance is relative, since the sums range from 0 to over 10^10 and collect rounding
      // error as they grow. A recorded 68 allows 6.8e-8. The floor of 1.0 keeps an allowance of
      // 1e-9 where the recorded sum is 0 or small.
      EXPECT_NEAR(OrderWeightedSum(points), c.sums[list], 1e-9 * std::max(1.0, std::fabs(c.sums[list])))
          << c.name << " type " << type;
      // The search is quadratic: 3000 points make about 4.5 million pairs, while the 79900 points
      // of list 6 in cut13 would make over 3 billion. Longer lists rest on their count and sum.
      if (points.size() <= kMostPointsPaired) {
        EXPECT_FALSE(HasNearPair(points)) << c.name << " type " << type;
      }
    }
  }
}
