/*
 * Checks the vertices, edges and remaining constraints of regions cut out by linear limits, along
 * with the mixture vertex count, the subset walk and the search for factor ranges. Most region
 * tests go through Computed, because ComputeVertices has to run before the results are read.
 * Expected point lists are compared in order, so they fix the numbering that the adjacency lists
 * refer to as well as the coordinates. Two randomized tests compare separate algorithms:
 * CountMixtureVertices with the enumeration, and the enumeration with BruteForceVertices, which
 * solves for boundary intersections directly. RecordingProgress captures the progress texts and
 * values and brings about the cancels.
 */
#include "design/points/OoExtremeVertices.h"

#include "foundation/runtime/CancelException.h"
#include "design/points/CandidateOverflowException.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::RecordingProgress;

using namespace optimal_test;

namespace {

// ComputeVertices and CountMixtureVertices must both cancel with this text;
// RecalculateFactorRanges has a different one.
const char* const kCancelledBuild = "Cancelled during build. You will have to restart the build process again.";

// The loop runs over the length of a, so b must have at least as many coordinates.
double Distance(const OoFloatArray& a, const OoFloatArray& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

void ExpectPoint(const OoFloatArray& actual, const std::vector<double>& expected, const std::string& where) {
  // The size check must be fatal, since the loop indexes both sequences by the expected size.
  // ASSERT leaves only this helper, so the calling test carries on with its next check.
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-12) << where << " [" << i << "]";
}

void ExpectPoints(const std::vector<OoFloatArray>& actual, const std::vector<std::vector<double>>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  // Points are matched by position, so a right set of vertices in another order fails.
  for (std::size_t i = 0; i < expected.size(); ++i) ExpectPoint(actual[i], expected[i], "point " + std::to_string(i));
}

OoExtremeVertices Computed(int n, int kind, const std::vector<OoConstraint>& bounds,
                           const std::vector<OoConstraint>& linear) {
  // Component or factor bounds and multi-factor constraints reach the constructor as separate
  // lists. Computed passes no progress object, so nothing is reported and nothing can cancel the
  // run.
  OoExtremeVertices v(n, kind, bounds, linear);
  v.ComputeVertices(nullptr);
  return v;
}

}  // namespace

// ------------------------------------------------------------ unconstrained regions

TEST(OoExtremeVertices, ACubeHasItsCornersFirstCoordinateFastest) {
  for (int n : {1, 2, 3, 4}) {
    OoExtremeVertices v = Computed(n, OoExtremeVertices::kProcessRegion, {}, {});
    const auto& vertices = v.GetVertices();
    ASSERT_EQ(vertices.size(), std::size_t{1} << n);
    // Bit j of the vertex number gives coordinate j, 1 for a set bit and -1 for a clear one. With
    // n = 3, vertex 5 is binary 101 and so (1, -1, 1).
    for (std::size_t m = 0; m < vertices.size(); ++m)
      for (int j = 0; j < n; ++j) EXPECT_EQ(vertices[m][j], ((m >> j) & 1U) ? 1.0 : -1.0);
    // Each coordinate contributes two faces, one at -1 and one at 1.
    EXPECT_EQ(static_cast<int>(v.GetActiveConstraints().size()), 2 * n);
    // Each corner is joined to the corners that differ from it in one coordinate.
    const auto& adjacency = v.GetAdjacency();
    for (std::size_t a = 0; a < vertices.size(); ++a)
      for (int b : adjacency[a]) {
        // The XOR keeps the bits in which the two corners differ, and d & (d - 1) removes the
        // lowest of them, so zero means one differing coordinate at most. Corners 1 and 3 give 2 &
        // 1 = 0 and pass; corners 0 and 3 give 3 & 2 = 2 and would fail.
        const std::size_t differ = a ^ static_cast<std::size_t>(b);
        EXPECT_EQ(differ & (differ - 1), 0U) << a << "-" << b;
      }
    // Each of the 2^n corners has n edges and each edge has two ends, which leaves n * 2^(n-1)
    // edges. A cube has 3 * 4 = 12.
    EXPECT_EQ(v.GetEdgeCount(), n * (1 << (n - 1)));
  }
}

TEST(OoExtremeVertices, AnUnconstrainedMixtureIsTheSimplexOfPureComponents) {
  OoExtremeVertices v = Computed(3, OoExtremeVertices::kMixtureRegion, {}, {});
  ExpectPoints(v.GetVertices(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  ASSERT_EQ(v.GetAdjacency().size(), 3U);
  // An edge is listed once, under its lower-numbered vertex: 0 names 1 and 2, while 1 names only 2
  // and not 0 again.
  EXPECT_EQ(v.GetAdjacency()[0], (OoSortableArray<int>{1, 2}));
  EXPECT_EQ(v.GetAdjacency()[1], (OoSortableArray<int>{2}));
  // The fixed sum of the components takes away one degree of freedom, so three components span a
  // plane.
  EXPECT_EQ(v.GetDimension(), 2);
}

// ------------------------------------------------------------ cuts

TEST(OoExtremeVertices, ACutThroughACubeMakesTenVerticesInOrder) {
  OoExtremeVertices v = Computed(3, OoExtremeVertices::kProcessRegion, {}, {AtMost({1, 1}, 1)});
  // The cut x0 + x1 <= 1 removes the two corners with x0 = x1 = 1. The six survivors keep their
  // relative order, and the four new points, where the cut crosses an edge from a kept to a
  // removed corner, follow them.
  ExpectPoints(v.GetVertices(), {{-1, -1, -1},
                                 {1, -1, -1},
                                 {-1, 1, -1},
                                 {-1, -1, 1},
                                 {1, -1, 1},
                                 {-1, 1, 1},
                                 {1, 0, -1},
                                 {0, 1, -1},
                                 {1, 0, 1},
                                 {0, 1, 1}});
  // Six cube faces and the cut remain active. Three edges meet at each of the ten vertices, which
  // gives 10 * 3 / 2 = 15 edges.
  EXPECT_EQ(v.GetActiveConstraints().size(), 7U);
  EXPECT_EQ(v.GetEdgeCount(), 15);
  // Euler's formula for the faces of a polyhedron: V - E + F = 2.
  EXPECT_EQ(
      static_cast<int>(v.GetVertices().size()) - v.GetEdgeCount() + static_cast<int>(v.GetActiveConstraints().size()),
      2);
  EXPECT_EQ(v.GetPendingCount(), 0U);
  EXPECT_EQ(v.GetConstraintCount(), 1);
  // The new constraint is kept in at-least form: -x0 - x1 + 1 >= 0.
  const OoConstraint& cut = v.GetActiveConstraints().back();
  EXPECT_EQ(cut.sign, 1.0);
  EXPECT_EQ(cut.GetCoefficient(0), -1.0);
  EXPECT_EQ(cut.constant, 1.0);
}

TEST(OoExtremeVertices, AnUpperLimitCutsACornerOffTheTriangle) {
  // x0 <= 0.5 in pseudo units, given as a component bound.
  OoExtremeVertices v = Computed(3, OoExtremeVertices::kMixtureRegion, {AtMost({1}, 0.5)}, {});
  // Only (1, 0, 0) breaks the limit. Its two edges are cut halfway, so one vertex is replaced by
  // two and the triangle becomes a quadrilateral.
  ExpectPoints(v.GetVertices(), {{0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}});
  EXPECT_EQ(v.GetEdgeCount(), 4);
}

TEST(OoExtremeVertices, AConstraintNoVertexReachesIsDropped) {
  // The largest x0 + x1 on the square is 2, so a limit of 5 touches nothing and must not stay
  // among the active constraints.
  OoExtremeVertices v = Computed(2, OoExtremeVertices::kProcessRegion, {}, {AtMost({1, 1}, 5)});
  EXPECT_EQ(v.GetVertices().size(), 4U);
  EXPECT_EQ(v.GetActiveConstraints().size(), 4U);
  // Bounds of a mixture region that every vertex meets strictly are dropped too.
  OoExtremeVertices m = Computed(3, OoExtremeVertices::kMixtureRegion, BoundConstraints({-1, -1, -1}, {2, 2, 2}), {});
  EXPECT_EQ(m.GetVertices().size(), 3U);
  EXPECT_EQ(m.GetActiveConstraints().size(), 3U);
}

TEST(OoExtremeVertices, AConstraintEveryVertexLiesOnIsDropped) {
  // The components' sum at least (or at most) their total holds on the whole
  // triangle: nothing is cut and the space is kept.
  for (const OoConstraint& sum : {AtLeast({1, 1, 1}, 1), AtMost({1, 1, 1}, 1)}) {
    OoExtremeVertices v = Computed(3, OoExtremeVertices::kMixtureRegion, {}, {sum});
    ExpectPoints(v.GetVertices(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_EQ(v.GetActiveConstraints().size(), 3U);
    EXPECT_EQ(v.GetEdgeCount(), 3);
  }
  // A constraint without coefficients and limit 0 (0 >= 0) holds everywhere.
  OoExtremeVertices empty = Computed(2, OoExtremeVertices::kProcessRegion, {}, {AtLeast({}, 0)});
  EXPECT_EQ(empty.GetVertices().size(), 4U);
  EXPECT_EQ(empty.GetActiveConstraints().size(), 4U);
}

TEST(OoExtremeVertices, ConstraintsThatLeaveNoRegionAreInconsistent) {
  struct Case {
    int n;
    int kind;
    OoConstraint c;
  };
  const std::vector<Case> cases{
      // Beyond the cube.
      {2, OoExtremeVertices::kProcessRegion, AtLeast({1}, 2)},
      // Touching the square at one corner only: (1, 1) on it, the rest beyond.
      {2, OoExtremeVertices::kProcessRegion, AtLeast({1, 1}, 2)},
      // Beyond the triangle: no component can exceed its total.
      {3, OoExtremeVertices::kMixtureRegion, AtLeast({1}, 1.5)},
  };
  for (const Case& c : cases) {
    // The constructor stays outside the try block: inconsistency is reported by ComputeVertices,
    // not on construction.
    OoExtremeVertices v(c.n, c.kind, {}, {c.c});
    try {
      v.ComputeVertices(nullptr);
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Can't create vertices for design!\n\nInconsistent constraints--there is no design space\n"
                "left from which to build a candidate set.\n\nCheck your multiple linear constraints as well as\n"
                "simple range constraints for inconsistencies.");
    }
    // A failed computation must leave the vertex list empty, so a caller that catches the error
    // finds no partial region.
    EXPECT_TRUE(v.GetVertices().empty());
  }
}

TEST(OoExtremeVertices, ACutThroughVerticesAddsNoPointTwice) {
  // x0 + x1 <= 0 passes through (1, -1) and (-1, 1).
  OoExtremeVertices v = Computed(2, OoExtremeVertices::kProcessRegion, {}, {AtMost({1, 1}, 0)});
  // Only (1, 1) is removed. Its edges end at (1, -1) and (-1, 1), which already lie on the cut, so
  // computing crossings there would repeat points that are in the list.
  ExpectPoints(v.GetVertices(), {{-1, -1}, {1, -1}, {-1, 1}});
  EXPECT_EQ(v.GetEdgeCount(), 3);
}

TEST(OoExtremeVertices, OfTwoConstraintsOnTheSameVerticesTheLaterStays) {
  // Both constraints describe the line x0 = 0.5, the second with doubled numbers. The later one
  // replaces the earlier, which the coefficient -2 in at-least form proves. The face x0 <= 1 has
  // no vertex left, so four active constraints remain: the other three sides and the cut.
  OoExtremeVertices v = Computed(2, OoExtremeVertices::kProcessRegion, {}, {AtMost({1}, 0.5), AtMost({2}, 1)});
  ExpectPoints(v.GetVertices(), {{-1, -1}, {-1, 1}, {0.5, -1}, {0.5, 1}});
  ASSERT_EQ(v.GetActiveConstraints().size(), 4U);
  EXPECT_EQ(v.GetActiveConstraints().back().GetCoefficient(0), -2.0);
}

TEST(OoExtremeVertices, AHexagonFromTwoCorners) {
  // The square cut by x0 + x1 <= 1 and x0 + x1 >= -1.
  OoExtremeVertices v = Computed(2, OoExtremeVertices::kProcessRegion, {}, {AtMost({1, 1}, 1), AtLeast({1, 1}, -1)});
  // The first cut replaces (1, 1) with (1, 0) and (0, 1), the second replaces (-1, -1) with (0,
  // -1) and (-1, 0). New points are appended after each cut, so the list is not in order around
  // the hexagon.
  ExpectPoints(v.GetVertices(), {{1, -1}, {-1, 1}, {1, 0}, {0, 1}, {0, -1}, {-1, 0}});
  EXPECT_EQ(v.GetEdgeCount(), 6);
}

TEST(OoExtremeVertices, CancellingStopsTheComputation) {
  // Different allowances make the cancel arrive at different points of the work, and each must
  // surface as a CancelException with the same text.
  for (int allowed : {0, 1, 3}) {
    OoExtremeVertices v(3, OoExtremeVertices::kProcessRegion, {}, {AtMost({1, 1}, 1)});
    RecordingProgress progress(allowed);
    try {
      v.ComputeVertices(&progress);
      FAIL() << "no cancel after " << allowed;
    } catch (const CancelException& e) {
      EXPECT_STREQ(e.what(), kCancelledBuild);
    }
  }
  // A recorder without an allowance lets the run finish, so its texts cover both phases: adding
  // the constraint to the 8 cube corners, then finding edges among the 10 resulting vertices.
  RecordingProgress progress;
  OoExtremeVertices v(3, OoExtremeVertices::kProcessRegion, {}, {AtMost({1, 1}, 1)});
  v.ComputeVertices(&progress);
  ASSERT_GE(progress.texts.size(), 2U);
  EXPECT_EQ(progress.texts[0], "Computing Extreme Vertices\nTo quit, hit Cancel.");
  EXPECT_EQ(progress.texts[1],
            "Computing Extreme Vertices\n4 of 8 vertices processed while adding good constraint 1 out of 1"
            "\nTo quit, hit Cancel.");
  EXPECT_EQ(progress.texts.back(),
            "Computing Extreme Vertices\nFinding edges for vertex 5 of 10\nTo quit, hit Cancel.");
}

TEST(OoExtremeVertices, PointCountsHaveEightEntries) {
  OoExtremeVertices v = Computed(2, OoExtremeVertices::kProcessRegion, {}, {});
  const std::map<int, int> counts = v.GetPointCounts();
  // The map has a key for each type from 0 to 7, including types without points, so a lookup with
  // at() doesn't throw. Type 8 is the first that GetPoints refuses.
  ASSERT_EQ(counts.size(), 8U);
  EXPECT_EQ(counts.at(0), 4);
  for (int t = 1; t < 8; ++t) EXPECT_EQ(counts.at(t), 0);
  EXPECT_THROW(v.GetPoints(8), std::out_of_range);
}

TEST(OoExtremeVertices, MoreCornersThanTheVertexListHoldsOverflow) {
  // The corner count 2^n must be rejected before anything is allocated from it. From n = 64 on,
  // shifting a 64-bit one by n is undefined in C++, so the test covers sizes on both sides of that
  // limit.
  for (int n : {63, 64, 100}) {
    try {
      // The overflow must come from the constructor; ComputeVertices is not reached.
      OoExtremeVertices v(n, OoExtremeVertices::kProcessRegion, {}, {});
      FAIL() << "no overflow for " << n;
    } catch (const std::length_error& e) {
      EXPECT_STREQ(e.what(), "There are too many vertices to calculate.") << n;
      // Callers may catch either the standard length_error or the more specific type, so the
      // thrown object has to be both.
      EXPECT_NE(dynamic_cast<const CandidateOverflowException*>(&e), nullptr) << n;
    }
  }
}

// With no factors there are no faces to start from. This is an empty result, not the
// inconsistent-constraints error.
TEST(OoExtremeVertices, NoConstraintsAtAllLeaveNoVertices) {
  OoExtremeVertices v(0, OoExtremeVertices::kProcessRegion, {}, {});
  v.ComputeVertices(nullptr);
  EXPECT_TRUE(v.GetVertices().empty());
}

// ------------------------------------------------------------ vertex count of a bounded mixture

TEST(CountMixtureVertices, KnownRegions) {
  struct Case {
    const char* name;
    OoFloatArray low;
    OoFloatArray high;
    int vertices;
  };
  // The counts can be checked by hand. With all three highs at 0.5, only the arrangements of (0.5,
  // 0.5, 0) remain, which makes 3; at 0.6 the vertices are the 6 arrangements of (0.6, 0.4, 0).
  // With A and B at most 0.5 of four, there are pure C, pure D, the A-B midpoint and four points
  // that pair A or B with C or D, so 7.
  const std::vector<Case> cases{
      {"full simplex", {0, 0, 0}, {1, 1, 1}, 3},
      {"lower bounds only", {0.1, 0.1, 0.1}, {1, 1, 1}, 3},
      {"A at most 0.5", {0, 0, 0}, {0.5, 1, 1}, 4},
      // (0.6, 0.4, 0), (0.4, 0.6, 0), (0.6, 0.2, 0.2), (0.2, 0.6, 0.2).
      {"C at most 0.2", {0, 0, 0}, {0.6, 0.6, 0.2}, 4},
      {"two components", {0, 0}, {1, 1}, 2},
      {"two components bounded", {0.2, 0.3}, {0.7, 0.8}, 2},
      {"A and B at most 0.5 of four", {0, 0, 0, 0}, {0.5, 0.5, 1, 1}, 7},
      {"inverted triangle", {0, 0, 0}, {0.5, 0.5, 0.5}, 3},
      {"three corners cut", {0, 0, 0}, {0.6, 0.6, 0.6}, 6},
      {"hexagon", {0, 0, 0}, {0.5, 0.6, 0.7}, 6},
      {"five full components", {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, 5},
  };
  for (const Case& c : cases) {
    // The limits are copied before the call so that the checks after it can show that counting
    // leaves the caller's arrays unchanged.
    const OoFloatArray low = c.low;
    const OoFloatArray high = c.high;
    EXPECT_EQ(CountMixtureVertices(static_cast<int>(c.low.size()), c.low, c.high, nullptr), c.vertices) << c.name;
    EXPECT_EQ(c.low, low) << c.name;
    EXPECT_EQ(c.high, high) << c.name;
  }
}

TEST(CountMixtureVertices, AgreesWithTheVertexEnumeration) {
  // The fixed seed gives the engine the same number sequence on each run, so a failing trial can
  // be repeated by its number.
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int nonSimplex = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int n = 3 + trial % 4;
    OoFloatArray low(static_cast<std::size_t>(n), 0.0);
    OoFloatArray high(static_cast<std::size_t>(n), 1.0);
    for (int i = 0; i < n; ++i) {
      // Limits are rounded to hundredths. A low is at most about 0.3 / n, which keeps the sum of
      // the lows well under 1, and a high is either 1 or at least about 0.15 above its low, so no
      // component is fixed.
      low[i] = unit(rng) < 0.5 ? 0.0 : std::round(unit(rng) * 0.3 / n * 100) / 100;
      high[i] = unit(rng) < 0.3 ? 1.0 : std::round((low[i] + 0.15 + unit(rng) * 0.6) * 100) / 100;
    }
    // The components must sum to 1, so highs that add up to 1 or less leave a single point or
    // nothing. Highs of 0.3, 0.3 and 0.3 reach only 0.9. Such trials are skipped.
    if (low.Sum(false) >= 1.0 || high.Sum(false) <= 1.0) continue;
    OoExtremeVertices v = Computed(n, OoExtremeVertices::kMixtureRegion, BoundConstraints(low, high), {});
    const int count = CountMixtureVertices(n, low, high, nullptr);
    EXPECT_EQ(count, static_cast<int>(v.GetVertices().size())) << "trial " << trial;
    // A simplex in n components has n vertices, so another count means the limits really cut the
    // region. The final check demands more than 10 such trials, or the agreement would prove
    // little.
    if (count != n) ++nonSimplex;
  }
  EXPECT_GT(nonSimplex, 10);
}

TEST(CountMixtureVertices, ReportsProgressPerSubsetSizeAndCancels) {
  RecordingProgress progress;
  EXPECT_EQ(CountMixtureVertices(3, {0, 0, 0}, {0.5, 1, 1}, &progress), 4);
  // Each size s sets s / n, then refreshes at its first subset.
  EXPECT_EQ(progress.values, (std::vector<double>{1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0, 1.0}));

  for (int allowed : {0, 1, 4}) {
    RecordingProgress stopping(allowed);
    try {
      CountMixtureVertices(3, {0, 0, 0}, {1, 1, 1}, &stopping);
      FAIL() << "no cancel";
    } catch (const CancelException& e) {
      EXPECT_STREQ(e.what(), kCancelledBuild);
    }
  }
}

// ------------------------------------------------------------ subsets

TEST(NextCombination, WalksTheSubsetsInLexicographicOrder) {
  std::vector<int> indices;
  // The counter has to start at 0 for a new walk, and NextCombination advances it together with
  // the indices. It ends at 6, the number of pairs out of 4, so the last call, which returns
  // false, doesn't count.
  std::int64_t calls = 0;
  std::vector<std::vector<int>> seen;
  while (NextCombination(4, 2, indices, calls)) seen.push_back(indices);
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
  EXPECT_EQ(calls, 6);
  std::int64_t none = 0;
  // Asking for more elements than exist, or for none, yields no subset at all, not even an empty
  // one, and leaves the counter alone.
  EXPECT_FALSE(NextCombination(3, 4, indices, none));
  EXPECT_FALSE(NextCombination(3, 0, indices, none));
  EXPECT_EQ(none, 0);
}

// ------------------------------------------------------------ factor ranges

TEST(RecalculateFactorRanges, NothingToSolveGivesNoPoints) {
  EXPECT_TRUE(RecalculateFactorRanges({}, {}, {}, 0, nullptr).empty());
}

TEST(RecalculateFactorRanges, LowAndHighPointOfEveryFactor) {
  // Components A, B, C with B >= 0.3, C >= 0.4, all at most 1, summing to 1,
  // and A - B <= 0.1: A ranges 0 .. 0.3 (A + B <= 0.6 with B >= 0.3).
  const std::vector<OoConstraint> linear{AtMost({1, -1}, 0.1)};
  const std::vector<OoConstraint> bounds = BoundConstraints({0, 0.3, 0.4}, {1, 1, 1});
  const std::vector<OoConstraint> mixture{EqualTo({1, 1, 1}, 1)};
  RecordingProgress progress;
  const std::vector<OoFloatArray> points = RecalculateFactorRanges(linear, bounds, mixture, 0, &progress);
  ASSERT_EQ(points.size(), 6U);
  // B reaches 0.6 when A is 0 and C sits at its low of 0.4. C reaches 0.7 when A is 0 and B is at
  // 0.3.
  const std::vector<std::pair<double, double>> ranges{{0.0, 0.3}, {0.3, 0.6}, {0.4, 0.7}};
  for (std::size_t k = 0; k < 3; ++k) {
    // The result holds two points per factor: 2k where factor k is lowest and 2k + 1 where it is
    // highest. Each is a complete point, so it must also meet the sum and the linear constraint.
    EXPECT_NEAR(points[2 * k][k], ranges[k].first, 1e-9) << k;
    EXPECT_NEAR(points[2 * k + 1][k], ranges[k].second, 1e-9) << k;
    for (const OoFloatArray& p : {points[2 * k], points[2 * k + 1]}) {
      EXPECT_NEAR(p.Sum(false), 1.0, 1e-9);
      EXPECT_LE(p[0] - p[1], 0.1 + 1e-9);
    }
  }
  EXPECT_EQ(progress.GetMinimum(), 1.0);
  EXPECT_EQ(progress.GetMaximum(), 7.0);
  // One text is recorded per search, in the order of the points, so text 3 belongs to the high
  // side of factor 1, which is B.
  ASSERT_EQ(progress.texts.size(), 6U);
  EXPECT_EQ(progress.texts[0],
            "Recalculating component ranges\nChecking the low range of factor A\nTo quit, hit Cancel.");
  EXPECT_EQ(progress.texts[3],
            "Recalculating component ranges\nChecking the high range of factor B\nTo quit, hit Cancel.");

  RecordingProgress later;
  // The first-factor offset of 3 moves the reported letter from A to D. Without mixture
  // constraints the text speaks of factors instead of components.
  RecalculateFactorRanges({}, BoundConstraints({-1, -1}, {1, 1}), {}, 3, &later);
  EXPECT_EQ(later.texts[0], "Recalculating factor ranges\nChecking the low range of factor D\nTo quit, hit Cancel.");
}

TEST(RecalculateFactorRanges, CancelAndInfeasibleRegions) {
  RecordingProgress stopping(2);
  try {
    RecalculateFactorRanges({}, BoundConstraints({-1, -1}, {1, 1}), {}, 0, &stopping);
    FAIL() << "no cancel";
  } catch (const CancelException& e) {
    EXPECT_STREQ(e.what(), "you cancelled the search");
  }
  // On the square x0 + x1 is at most 2, so demanding 3 leaves nothing to search. This must throw
  // rather than return an empty list, which is the answer when there is nothing to solve.
  EXPECT_THROW(RecalculateFactorRanges({AtLeast({1, 1}, 3)}, BoundConstraints({-1, -1}, {1, 1}), {}, 0, nullptr),
               std::runtime_error);
}

// ------------------------------------------------------------ independent check

namespace {

// Every feasible intersection of n constraint boundaries (the cube's faces
// and the constraints), without repeats: the vertices of the region.
std::vector<OoFloatArray> BruteForceVertices(int n, const std::vector<OoConstraint>& linear) {
  // The cube's faces are added as ordinary constraints, two per coordinate, so the solving and the
  // feasibility test below need no special case for them.
  std::vector<OoConstraint> all = linear;
  for (int i = 0; i < n; ++i) {
    OoConstraint low;
    low.SetCoefficient(static_cast<std::size_t>(i), 1.0);
    low.SetAtLeast(-1.0);
    all.push_back(low);
    OoConstraint high;
    high.SetCoefficient(static_cast<std::size_t>(i), 1.0);
    high.SetAtMost(1.0);
    all.push_back(high);
  }
  std::vector<OoFloatArray> found;
  std::vector<int> pick;
  std::int64_t calls = 0;
  while (NextCombination(static_cast<int>(all.size()), n, pick, calls)) {
    std::vector<std::vector<double>> m(static_cast<std::size_t>(n), std::vector<double>(n + 1));
    for (int r = 0; r < n; ++r) {
      for (int j = 0; j < n; ++j) m[r][j] = all[pick[r]].GetCoefficient(j);
      // A constraint's expression is its constant plus the weighted coordinates, and it is zero on
      // the boundary. Moving the constant to the right side changes its sign.
      m[r][n] = -all[pick[r]].constant;
    }
    bool singular = false;
    // Gauss-Jordan elimination with the largest available pivot clears each column in the rows
    // above and below, so the matrix ends up diagonal and each coordinate is one division. A
    // vanishing pivot means that the boundaries share no single point, as with x0 = -1 and x0 = 1.
    for (int col = 0; col < n && !singular; ++col) {
      int p = col;
      for (int r = col + 1; r < n; ++r)
        if (std::fabs(m[r][col]) > std::fabs(m[p][col])) p = r;
      if (std::fabs(m[p][col]) < 1e-12) {
        singular = true;
        break;
      }
      std::swap(m[p], m[col]);
      for (int r = 0; r < n; ++r) {
        if (r == col) continue;
        const double f = m[r][col] / m[col][col];
        for (int j = col; j <= n; ++j) m[r][j] -= f * m[col][j];
      }
    }
    if (singular) continue;
    OoFloatArray x(static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j) x[j] = m[j][n] / m[j][j];
    bool feasible = true;
    for (const OoConstraint& k : all) {
      double s = k.constant;
      for (int j = 0; j < n; ++j) s += k.GetCoefficient(j) * x[j];
      // Multiplying by the sign brings both directions of constraint to the form "at least zero".
      // The small tolerance is needed because a vertex lies on its own boundaries, where rounding
      // may put it slightly below zero.
      if (s * k.sign < -1e-9) feasible = false;
    }
    if (!feasible) continue;
    bool seen = false;
    // When more than n boundaries pass through a point, several picks produce it with different
    // rounding. Comparing within 1e-7 keeps one copy, without which the vertex counts could not
    // match.
    for (const OoFloatArray& y : found)
      if (Distance(y, x) < 1e-7) seen = true;
    if (!seen) found.push_back(x);
  }
  return found;
}

}  // namespace

TEST(OoExtremeVertices, AgreesWithEveryIntersectionOfBoundaries) {
  std::mt19937 rng(42);
  // Small whole coefficients and limits in steps of 0.5 make cuts run exactly through corners or
  // through each other fairly often, which exercises ties and repeated points.
  std::uniform_int_distribution<int> coefficient(-3, 3);
  std::uniform_int_distribution<int> limit(-4, 4);
  int checked = 0;
  for (int trial = 0; trial < 200; ++trial) {
    // Trials alternate between 2 and 3 factors and draw one to three constraints; trial 5 has
    // three of each. Draws that HasSeveralFactors rejects are left out, so some regions have fewer
    // cuts or are the plain cube.
    const int n = 2 + trial % 2;
    std::vector<OoConstraint> linear;
    for (int c = 0; c < 1 + trial % 3; ++c) {
      OoConstraint k;
      for (int j = 0; j < n; ++j) k.SetCoefficient(static_cast<std::size_t>(j), coefficient(rng));
      if (!k.HasSeveralFactors()) continue;
      if (trial % 2 == 0)
        k.SetAtMost(limit(rng) * 0.5);
      else
        k.SetAtLeast(limit(rng) * 0.5);
      linear.push_back(k);
    }
    const std::vector<OoFloatArray> expected = BruteForceVertices(n, linear);
    OoExtremeVertices v(n, OoExtremeVertices::kProcessRegion, {}, linear);
    // Where no boundary intersection is feasible the enumeration has to throw; returning an empty
    // list would fail the trial.
    if (expected.empty()) {
      EXPECT_THROW(v.ComputeVertices(nullptr), std::runtime_error) << "trial " << trial;
      continue;
    }
    try {
      v.ComputeVertices(nullptr);
    } catch (const std::runtime_error&) {
      // A region without interior (a single point or segment) is reported as
      // inconsistent, as no vertex lies strictly inside the cutting constraint.
      EXPECT_LE(expected.size(), 2U) << "trial " << trial;
      continue;
    }
    ++checked;
    // Equal sizes, together with finding each expected point, show that both sets are the same.
    // Order is not compared, since the brute-force walk finds the points in another sequence.
    ASSERT_EQ(v.GetVertices().size(), expected.size()) << "trial " << trial;
    for (const OoFloatArray& x : expected) {
      bool present = false;
      for (const OoFloatArray& y : v.GetVertices())
        if (Distance(x, y) < 1e-9) present = true;
      EXPECT_TRUE(present) << "trial " << trial;
    }
  }
  // Trials that end in an exception are not counted, so this guards against a run in which the
  // comparison is hardly ever reached.
  EXPECT_GT(checked, 100);
}
