#include "factors/factor/FindTraceEndPoints.h"

#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// x_k >= low_k and x_k <= high_k for every component.
std::vector<OoConstraint> Bounds(const std::vector<std::pair<double, double>>& ranges) {
  std::vector<OoConstraint> list;
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    OoConstraint low;
    low.SetCoefficient(k, 1.0);
    low.SetAtLeast(ranges[k].first);
    list.push_back(low);
    OoConstraint high;
    high.SetCoefficient(k, 1.0);
    high.SetAtMost(ranges[k].second);
    list.push_back(high);
  }
  return list;
}

std::vector<OoConstraint> Simplex3() { return Bounds({{0, 1}, {0, 1}, {0, 1}}); }

void ExpectBlend(const OoFloatArray& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "coordinate " << i;
}

}  // namespace

// At the centroid every direction is the same: component j runs from the
// opposite edge's midpoint to its vertex.
TEST(FindTraceEndPoints, CentroidOfTheSimplex) {
  const OoFloatArray reference{1.0 / 3, 1.0 / 3, 1.0 / 3};
  for (int direction : {kTraceCox, kTracePiepel, kTraceOrthogonal}) {
    OoFloatArray used;
    OoFloatArrayArray lower;
    OoFloatArrayArray upper;
    ASSERT_TRUE(FindTraceEndPoints(3, reference, Simplex3(), direction, OoSortableArray<bool>(3, false), used, lower,
                                   upper, -1));
    ExpectBlend(used, {1.0 / 3, 1.0 / 3, 1.0 / 3});
    ExpectBlend(lower[0], {0, 0.5, 0.5});
    ExpectBlend(upper[0], {1, 0, 0});
    ExpectBlend(lower[2], {0.5, 0.5, 0});
    ExpectBlend(upper[2], {0, 0, 1});
  }
}

// Away from the centroid the Cox line keeps the others' ratio (B:C = 1:3),
// the orthogonal line moves them equally, both through the reference.
TEST(FindTraceEndPoints, CoxAndOrthogonalDirectionsThroughTheReference) {
  const OoFloatArray reference{0.2, 0.2, 0.6};
  OoFloatArray used;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  ASSERT_TRUE(
      FindTraceEndPoints(3, reference, Simplex3(), kTraceCox, OoSortableArray<bool>(3, false), used, lower, upper, -1));
  ExpectBlend(used, {0.2, 0.2, 0.6});
  // d = (1, -0.25, -0.75): A = 0 at t = -0.2, B = C = 0 at t = 0.8.
  ExpectBlend(lower[0], {0, 0.25, 0.75});
  ExpectBlend(upper[0], {1, 0, 0});

  ASSERT_TRUE(FindTraceEndPoints(3, reference, Simplex3(), kTraceOrthogonal, OoSortableArray<bool>(3, false), used,
                                 lower, upper, -1));
  ExpectBlend(used, {1.0 / 3, 1.0 / 3, 1.0 / 3});
  // d = (1, -0.5, -0.5): A = 0 at t = -0.2; B reaches 0 first, at t = 0.4.
  ExpectBlend(lower[0], {0, 0.3, 0.7});
  ExpectBlend(upper[0], {0.6, 0, 0.4});
}

// A fixed component keeps both ends at the reference; the others share the
// free total 0.8 and never move it.
TEST(FindTraceEndPoints, FixedComponentStaysAtTheReference) {
  const OoFloatArray reference{0.4, 0.4, 0.2};
  OoSortableArray<bool> fixed(3, false);
  fixed[2] = true;
  OoFloatArray used;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  ASSERT_TRUE(FindTraceEndPoints(3, reference, Bounds({{0, 1}, {0, 1}, {0.2, 0.2}}), kTraceOrthogonal, fixed, used,
                                 lower, upper, -1));
  ExpectBlend(used, {0.4, 0.4, 0.4});
  ExpectBlend(lower[2], {0.4, 0.4, 0.2});
  ExpectBlend(upper[2], {0.4, 0.4, 0.2});
  ExpectBlend(lower[0], {0, 0.8, 0.2});
  ExpectBlend(upper[0], {0.8, 0, 0.2});
}

// A linear constraint A + B <= 0.7 cuts the vertex of A off: A's upper end
// lies on it.
TEST(FindTraceEndPoints, ConstraintCutsTheVertexOff) {
  std::vector<OoConstraint> constraints = Simplex3();
  OoConstraint ab{1.0, 1.0};
  ab.SetAtMost(0.7);
  constraints.push_back(ab);
  OoFloatArray used;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  ASSERT_TRUE(FindTraceEndPoints(3, OoFloatArray{0.2, 0.2, 0.6}, constraints, kTraceCox,
                                 OoSortableArray<bool>(3, false), used, lower, upper, -1));
  // d = (1, -0.25, -0.75): A + B = 0.4 + 0.75 t reaches 0.7 at t = 0.4.
  ExpectBlend(upper[0], {0.6, 0.1, 0.3});
  ExpectBlend(lower[0], {0, 0.25, 0.75});
}

TEST(FindTraceEndPoints, PureComponentCannotFormADirection) {
  OoFloatArray used;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  EXPECT_FALSE(FindTraceEndPoints(3, OoFloatArray{0, 1, 0}, Simplex3(), kTraceCox, OoSortableArray<bool>(3, false),
                                  used, lower, upper, -1));
  // Component 0 alone can still be traced.
  EXPECT_TRUE(FindTraceEndPoints(3, OoFloatArray{0, 1, 0}, Simplex3(), kTraceCox, OoSortableArray<bool>(3, false), used,
                                 lower, upper, 0));
  ExpectBlend(upper[0], {1, 0, 0});
}

TEST(FindTraceEndPoints, OnlyOneComponent) {
  OoFloatArray used;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  ASSERT_TRUE(FindTraceEndPoints(3, OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3}, Simplex3(), kTraceCox,
                                 OoSortableArray<bool>(3, false), used, lower, upper, 2));
  ASSERT_EQ(lower.size(), 3u);
  EXPECT_TRUE(lower[0].empty());
  EXPECT_TRUE(upper[1].empty());
  ExpectBlend(upper[2], {0, 0, 1});
  ExpectBlend(lower[2], {0.5, 0.5, 0});
}

// Only the simplex's own bounds x_k >= 0: the Cox line of component 0 runs
// from where it vanishes (the others in their ratio) to its vertex.
TEST(FindTraceEndPoints, CoxLinesUnderTheNonNegativityBounds) {
  std::vector<OoConstraint> nonNegative;
  for (std::size_t k = 0; k < 3; ++k) {
    OoConstraint c;
    c.SetCoefficient(k, 1.0);
    c.SetAtLeast(0.0);
    nonNegative.push_back(c);
  }
  struct Case {
    std::vector<double> reference;
    std::vector<double> lower;
    std::vector<double> upper;
  } cases[] = {
      // d = (1, -1/2, -1/2): A = 0 at t = -1/3, B = C = 0 at t = 2/3.
      {{1.0 / 3, 1.0 / 3, 1.0 / 3}, {0, 0.5, 0.5}, {1, 0, 0}},
      // d = (1, -0.6, -0.4): A = 0 at t = -0.5, B = C = 0 at t = 0.5.
      {{0.5, 0.3, 0.2}, {0, 0.6, 0.4}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    OoFloatArray reference;
    reference.assign(c.reference.begin(), c.reference.end());
    OoFloatArray used;
    OoFloatArrayArray lower;
    OoFloatArrayArray upper;
    ASSERT_TRUE(FindTraceEndPoints(3, reference, nonNegative, kTraceCox, OoSortableArray<bool>(3, false), used, lower,
                                   upper, 0));
    ExpectBlend(lower[0], c.lower);
    ExpectBlend(upper[0], c.upper);
  }

  // A fixed component: both ends are the reference.
  OoSortableArray<bool> fixed(3, false);
  fixed[1] = true;
  OoFloatArray used;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  ASSERT_TRUE(
      FindTraceEndPoints(3, OoFloatArray{0.5, 0.3, 0.2}, nonNegative, kTraceCox, fixed, used, lower, upper, -1));
  ExpectBlend(lower[1], {0.5, 0.3, 0.2});
  ExpectBlend(upper[1], {0.5, 0.3, 0.2});
}
