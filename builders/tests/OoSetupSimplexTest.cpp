/*
 * Checks the simplex lattice and simplex centroid builders for mixtures: the points they generate,
 * the counts they announce, and the runs that reach the design with replicates, blocks, a fixed
 * component or two mixture groups. MixtureBuild describes the design and makes the context from
 * it. Choose then sets order, augmentation and replicates and has the builder derive its counts
 * again. MakePoints gives the points without a build, while BuildDesign writes runs to the design,
 * which Run reads back as pseudo values. Settings changed after Choose need another UpdateDerived
 * before the totals are read.
 */
#include "builders/setup/OoSetupSimplex.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

using Point = std::vector<double>;

// A build of a mixture described with the components' ranges (total 1), set
// up as a script sets it up.
struct MixtureBuild {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  // Made at the end of the constructor, from a design that is already described and a descriptor
  // that is already counted.
  std::unique_ptr<OoBuildContext> context;
  buildertest::RecordingPage page;

  // A component with equal limits is marked as the window marks it: ignored.
  MixtureBuild(int designType, const std::vector<std::pair<double, double>>& ranges) {
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Type(designType)
        .Components(ranges)
        .MixtureTotal(1.0)
        .Responses(1)
        .Build();
    // The mark is set once the factors exist and before the traits and factor counts are computed,
    // so that both are worked out with the fixed component already marked.
    for (std::size_t f = 0; f < ranges.size(); ++f)
      if (ranges[f].first == ranges[f].second) design.GetFactor(static_cast<int>(f))->ignored = true;
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }
  // Gives each component the full range 0 to 1, so none of them is fixed and the region is the
  // whole simplex.
  MixtureBuild(int designType, int components)
      : MixtureBuild(designType, std::vector<std::pair<double, double>>(static_cast<std::size_t>(components), {0, 1})) {
  }

  OoSetupSimplex& Builder() const { return dynamic_cast<OoSetupSimplex&>(context->FindBuilder()); }
  // The order of that label, the augment flag and the replicates.
  void Choose(const std::string& order, bool augment, int replicates) {
    OoSetupSimplex& b = Builder();
    // The order list depends on the component count and must be derived before a label can be
    // looked up in it.
    b.UpdateDerived();
    const OoChoiceList& orders = b.GetOrderChoices();
    int index = -1;
    for (int i = 0; i < orders.Count(); ++i)
      if (orders.LabelAt(i) == order) index = i;
    // An unknown label ends only this helper, before SetOrder; the test itself goes on with the
    // failure recorded.
    ASSERT_GE(index, 0) << order;
    // SetOrder takes the id of the entry and not its position, which shifts: Cubic is at position
    // 2 for two components and at 3 for three.
    b.SetOrder(orders.IdAt(index));
    b.SetAugmented(augment);
    b.SetReplicateCount(replicates);
    // Simplex points, augmentation points and total runs are brought up to date with the settings
    // just made.
    b.UpdateDerived();
  }
  Point Run(int row) const {
    Point values;
    for (int f = 0; f < design.GetFactorCount(); ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
    return values;
  }
};

// Thirds and sixths are not exact in binary, hence the tolerance. Points of different length are
// unequal, which also keeps the loop within both vectors.
bool Near(const Point& a, const Point& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-9) return false;
  return true;
}

// The points in order must be exactly the expected ones.
void ExpectPoints(const std::vector<Point>& points, const std::vector<Point>& expected) {
  // Stops the helper before the loop could read past the shorter list.
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Near(points[i], expected[i])) << "point " << i;
}

constexpr double kThird = 1.0 / 3.0;

}  // namespace

TEST(OoSetupSimplex, TheTwoBuildersAnswerTheirIdentity) {
  MixtureBuild lattice(kDesignSimplexLattice, 3);
  MixtureBuild centroid(kDesignSimplexCentroid, 3);
  // References into the two contexts, so both builds must stay alive to the end of the test.
  const OoSetupSimplex& l = lattice.Builder();
  const OoSetupSimplex& c = centroid.Builder();
  EXPECT_EQ(l.GetDisplayName(), "Simplex Lattice");
  EXPECT_EQ(c.GetDisplayName(), "Simplex Centroid");
  EXPECT_EQ(l.GetDesignType(), kDesignSimplexLattice);
  EXPECT_EQ(c.GetDesignType(), kDesignSimplexCentroid);
  EXPECT_EQ(l.GetMinFactorCount(), 2);
  EXPECT_EQ(l.GetMaxFactorCount(), 30);
  EXPECT_EQ(c.GetMinFactorCount(), 3);
  EXPECT_EQ(c.GetMaxFactorCount(), 8);
  // The components' page, then the builder's own entry page (a plain page
  // on its dialog, no factor table).
  EXPECT_EQ(l.GetPageIds(0), (std::pair<int, int>{kBuildPageMixtureComponents, 5204}));
  EXPECT_EQ(c.GetPageIds(0), (std::pair<int, int>{kBuildPageMixtureComponents, 5205}));
  EXPECT_EQ(l.GetPageIds(1), (std::pair<int, int>{kBuildPageDialog, 5215}));
  EXPECT_EQ(c.GetPageIds(1), (std::pair<int, int>{kBuildPageDialog, 5215}));
  EXPECT_EQ(l.GetDesignDescription().rfind("Mixture design for 2 to 30 components where all the components", 0), 0u);
  EXPECT_EQ(c.GetDesignDescription().rfind("Mixture design for 3 to 8 components where all components", 0), 0u);
}

TEST(OoSetupSimplex, TheOrderListFollowsTheComponentCount) {
  struct Case {
    int type, components;
    const char* orders;
  };
  // The counts lie on both sides of each change: Cubic is offered up to 13 components and Special
  // Cubic up to 14. Two components have no Special Cubic, since its extra term is a product of
  // three different components.
  for (const Case& c :
       {Case{kDesignSimplexLattice, 2, "Linear|Quadratic|Cubic"},
        Case{kDesignSimplexLattice, 3, "Linear|Quadratic|Special Cubic|Cubic"},
        Case{kDesignSimplexLattice, 13, "Linear|Quadratic|Special Cubic|Cubic"},
        Case{kDesignSimplexLattice, 14, "Linear|Quadratic|Special Cubic"},
        Case{kDesignSimplexLattice, 15, "Linear|Quadratic"}, Case{kDesignSimplexLattice, 30, "Linear|Quadratic"},
        Case{kDesignSimplexCentroid, 5, "Linear|Quadratic|Special Cubic"}}) {
    MixtureBuild b(c.type, c.components);
    b.Builder().UpdateDerived();
    EXPECT_EQ(b.Builder().GetOrderChoices().Labels().Join("|"), c.orders) << c.components;
  }
}

TEST(OoSetupSimplex, LatticePointsAndCounts) {
  // Three components, quadratic, augmented: the vertices, the binary blends,
  // the check blends (2/3, 1/6, 1/6) and the centroid.
  MixtureBuild b(kDesignSimplexLattice, 3);
  b.Choose("Quadratic", true, 4);
  const OoSetupSimplex& s = b.Builder();
  // 3 vertices + 3 binary blends make 6 points; 3 check blends + the centroid make 4 more, and 4
  // replicates bring the total to 14.
  EXPECT_EQ(s.GetSimplexPoints(), 6);
  EXPECT_EQ(s.GetAugmentPoints(), 4);
  EXPECT_EQ(s.GetTotalRuns(), 14);
  // A check blend lies halfway between the centroid and a vertex: (1/3 + 1) / 2 = 2/3 for one
  // component and (1/3 + 0) / 2 = 1/6 for the others.
  const double h = 1.0 / 6.0;
  ExpectPoints(s.MakePoints(), {{1, 0, 0},
                                {0, 1, 0},
                                {0, 0, 1},
                                {0.5, 0.5, 0},
                                {0.5, 0, 0.5},
                                {0, 0.5, 0.5},
                                {2.0 / 3, h, h},
                                {h, 2.0 / 3, h},
                                {h, h, 2.0 / 3},
                                {kThird, kThird, kThird}});

  // Two components, quadratic, augmented: (1/2, 1/2) once.
  MixtureBuild two(kDesignSimplexLattice, 2);
  two.Choose("Quadratic", true, 0);
  EXPECT_EQ(two.Builder().GetSimplexPoints(), 3);
  // The centroid of two components is the binary blend already in the lattice, so only the two
  // check blends are added.
  EXPECT_EQ(two.Builder().GetAugmentPoints(), 2);
  ExpectPoints(two.Builder().MakePoints(), {{1, 0}, {0, 1}, {0.5, 0.5}, {0.75, 0.25}, {0.25, 0.75}});

  // Three components, special cubic or cubic: the 10 points of the degree-3
  // lattice, the 3 check blends and no centroid (it is in the lattice).
  for (const char* order : {"Special Cubic", "Cubic"}) {
    // Both orders need the lattice of degree 3 and so give the same points, C(5, 3) = 10.
    MixtureBuild cubic(kDesignSimplexLattice, 3);
    cubic.Choose(order, true, 0);
    EXPECT_EQ(cubic.Builder().GetSimplexPoints(), 10) << order;
    EXPECT_EQ(cubic.Builder().GetAugmentPoints(), 3) << order;
    const std::vector<Point> points = cubic.Builder().MakePoints();
    ASSERT_EQ(points.size(), 13u);
    // The vertices take places 0 to 2. In the triples each number names a component that gets one
    // third, so (1, 1, 2) is 2/3 of the first and 1/3 of the second.
    EXPECT_TRUE(Near(points[3], {2.0 / 3, kThird, 0}));      // (1, 1, 2)
    EXPECT_TRUE(Near(points[4], {2.0 / 3, 0, kThird}));      // (1, 1, 3)
    EXPECT_TRUE(Near(points[5], {kThird, 2.0 / 3, 0}));      // (1, 2, 2)
    EXPECT_TRUE(Near(points[6], {kThird, kThird, kThird}));  // (1, 2, 3)
  }

  // Four components, linear, augmented: 4 vertices, 4 check blends (5/8 on
  // one, 1/8 on the others) and the centroid.
  MixtureBuild four(kDesignSimplexLattice, 4);
  four.Choose("Linear", true, 0);
  const std::vector<Point> points = four.Builder().MakePoints();
  ASSERT_EQ(points.size(), 9u);
  // Halfway from the centroid to the first vertex: (1/4 + 1) / 2 = 5/8 and (1/4) / 2 = 1/8. Place
  // 4 comes right after the four vertices, and the centroid closes the list at place 8.
  EXPECT_TRUE(Near(points[4], {0.625, 0.125, 0.125, 0.125}));
  EXPECT_TRUE(Near(points[8], {0.25, 0.25, 0.25, 0.25}));

  // C(q + m - 1, m) lattice points: q = 10, m = 3 gives 220.
  MixtureBuild ten(kDesignSimplexLattice, 10);
  // C(12, 3) = 12 x 11 x 10 / 6 = 220.
  ten.Choose("Cubic", false, 0);
  EXPECT_EQ(ten.Builder().GetSimplexPoints(), 220);
  EXPECT_EQ(ten.Builder().MakePoints().size(), 220u);
}

TEST(OoSetupSimplex, CentroidPointsAndCounts) {
  MixtureBuild b(kDesignSimplexCentroid, 3);
  b.Choose("Quadratic", true, 0);
  // One point for each non-empty subset of the components, mixed in equal parts: 2^3 - 1 = 7. The
  // centroid is the full subset, so augmentation adds the three check blends alone, and they
  // follow it in the list.
  EXPECT_EQ(b.Builder().GetSimplexPoints(), 7);
  EXPECT_EQ(b.Builder().GetAugmentPoints(), 3);
  const double h = 1.0 / 6.0;
  ExpectPoints(b.Builder().MakePoints(), {{1, 0, 0},
                                          {0, 1, 0},
                                          {0, 0, 1},
                                          {0.5, 0.5, 0},
                                          {0.5, 0, 0.5},
                                          {0, 0.5, 0.5},
                                          {kThird, kThird, kThird},
                                          {2.0 / 3, h, h},
                                          {h, 2.0 / 3, h},
                                          {h, h, 2.0 / 3}});
  MixtureBuild eight(kDesignSimplexCentroid, 8);
  eight.Choose("Linear", false, 0);
  EXPECT_EQ(eight.Builder().GetSimplexPoints(), 255);  // 2^8 - 1
  EXPECT_EQ(eight.Builder().MakePoints().size(), 255u);
}

TEST(OoSetupSimplex, TheReplicatedLatticeOfThreeComponents) {
  MessageBoxRecorder boxes;
  MixtureBuild b(kDesignSimplexLattice, 3);
  // -1 stands for a replicate count not yet chosen, which lets the page change below put in the
  // default; 0 would be a choice of none.
  b.Choose("Quadratic", true, -1);
  b.Builder().OnPageChange(1, *b.context);
  EXPECT_EQ(b.Builder().GetReplicateCount(), 4);  // min(q + 1, 5)
  // The total is derived again with the default just set: 6 + 4 + 4 = 14.
  b.Builder().UpdateDerived();
  EXPECT_EQ(b.Builder().GetTotalRuns(), 14);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 14);
  int replicates = 0;
  std::set<Point> distinct;
  for (int row = 0; row < 14; ++row) {
    if (b.design.GetRun(row).buildPointType == kBuildPointReplicate) ++replicates;
    // A replicate repeats its point exactly and so falls together with it in the set: 14 runs
    // leave 10 distinct points.
    distinct.insert(b.Run(row));
  }
  EXPECT_EQ(replicates, 4);
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_EQ(b.design.designType, kDesignSimplexLattice);
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoSetupSimplex, WithoutReplicatesOrBlocksTheDesignIsThePoints) {
  MixtureBuild b(kDesignSimplexLattice, 3);
  b.Choose("Quadratic", false, 0);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 6);
  for (int row = 0; row < 6; ++row) EXPECT_NE(b.design.GetRun(row).buildPointType, kBuildPointReplicate);

  // Three blocks: two leverage rows more, and every block holds runs.
  MixtureBuild blocked(kDesignSimplexLattice, 3);
  // Augmentation gives 6 + 4 = 10 points, and the 2 extra rows for the three blocks make 12.
  blocked.Choose("Quadratic", true, 0);
  blocked.Builder().ChooseBlockCount(3);
  blocked.Builder().UpdateDerived();
  EXPECT_EQ(blocked.Builder().GetTotalRuns(), 12);
  ASSERT_TRUE(BuildDesign(*blocked.context));
  ASSERT_EQ(blocked.design.GetRunCount(), 12);
  std::set<int> used;
  // The block factor holds a zero-based block index for each run, so the set shows that none of
  // the three blocks stayed empty.
  for (int row = 0; row < 12; ++row) used.insert(static_cast<int>(blocked.design.GetBlockFactor()->RunValues()[row]));
  EXPECT_EQ(used, (std::set<int>{0, 1, 2}));
}

TEST(OoSetupSimplex, AFixedComponentTakesNoPart) {
  // The fourth component is held at 0.2; the other three share the rest.
  MixtureBuild b(kDesignSimplexLattice, {{0, 0.8}, {0, 0.8}, {0, 0.8}, {0.2, 0.2}});
  b.Choose("Quadratic", true, 0);
  // The fixed component does not count, so the points are those of a mixture of three: 6 + 4 = 10
  // runs.
  EXPECT_EQ(b.Builder().GetActiveCount(), 3);
  EXPECT_EQ(b.Builder().GetSimplexPoints(), 6);
  EXPECT_EQ(b.Builder().GetAugmentPoints(), 4);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 10);
  // The zero is a pseudo value; the component's actual amount stays at 0.2.
  for (int row = 0; row < 10; ++row) EXPECT_EQ(b.design.GetFactor(3)->RunValues()[row], 0.0) << row;
  // The builder's reference point, 1/4 on every component, lies outside the
  // region on the fixed component; the design's mixture check puts the
  // centroid of the region in its place: 1/3 on the active ones, 0 (its only
  // pseudo value) on the fixed one.
  ASSERT_EQ(b.design.referencePoint.size(), 4u);
  for (int f = 0; f < 3; ++f) EXPECT_NEAR(b.design.referencePoint[static_cast<std::size_t>(f)], kThird, 1e-12);
  EXPECT_EQ(b.design.referencePoint[3], 0.0);
}

TEST(OoSetupSimplex, ReplicatesOutsideTheLimitsAreClampedAfterTheMessage) {
  MessageBoxRecorder boxes;
  MixtureBuild b(kDesignSimplexLattice, 3);
  b.Builder().UpdateDerived();
  // An entry below 0 and one above 1000. The validation answers true in both cases, because the
  // builder has put the limit in place of the entry by the time it returns.
  for (const auto& [typed, kept] : std::vector<std::pair<int, int>>{{-5, 0}, {2000, 1000}}) {
    boxes.Clear();
    b.page.SetValue(OoPropertyKey(OoSetupSimplex::kControlReplicates), OoValue(typed));
    EXPECT_TRUE(b.Builder().ValidateEntries(b.page, OoSetupSimplex::kControlReplicates));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgReplicatesOutOfRange})) << typed;
    EXPECT_EQ(b.Builder().GetReplicateCount(), kept);
  }
}

TEST(OoSetupSimplex, ARegionThatIsNoSimplexGetsNoRuns) {
  MessageBoxRecorder boxes;
  // With a total of 1 and each share at most 0.6, the corners are the six orderings of (0.6, 0.4,
  // 0). A simplex of three components has three corners, so this region is a hexagon and the build
  // is refused.
  MixtureBuild b(kDesignSimplexLattice, {{0, 0.6}, {0, 0.6}, {0, 0.6}});
  b.Choose("Quadratic", false, 0);
  EXPECT_FALSE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 0);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgMixtureNotSimplex}));
}

TEST(OoSetupSimplex, TwoMixtureGroupsAreCrossed) {
  MixtureBuild b(kDesignSimplexLattice, 6);
  OoMixtureGroup first;
  // Zero-based factor indexes; the two groups share no component.
  first.components = {0, 1, 2};
  first.total = 1.0;
  first.modelOrder = 1;
  OoMixtureGroup second = first;
  second.components = {3, 4, 5};
  // The groups are set before Choose, whose first UpdateDerived makes the order list. That list
  // differs from a single mixture's: it offers 2FI and no Special Cubic.
  b.Builder().SetMixtureGroups({first, second});
  b.Choose("Linear", false, 0);
  EXPECT_EQ(b.Builder().GetOrderChoices().Labels().Join("|"), "Linear|2FI|Quadratic|Cubic");
  // 3 vertices x 3 vertices.
  EXPECT_EQ(b.Builder().GetSimplexPoints(), 9);
  EXPECT_EQ(b.Builder().GetAugmentPoints(), 0);
  EXPECT_EQ(b.Builder().GetTotalRuns(), 9);
  // Every pair (vertex of the first group, vertex of the second) once.
  std::set<Point> expected;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j) {
      // Each point has two ones, since either group has its own total of 1; the whole row
      // therefore sums to 2.
      Point point(6, 0.0);
      point[static_cast<std::size_t>(i)] = 1.0;
      point[static_cast<std::size_t>(j)] = 1.0;
      expected.insert(point);
    }
  const std::vector<Point> points = b.Builder().MakePoints();
  // The count is checked on the vector, because the set compared below would hide a repeated
  // point.
  EXPECT_EQ(points.size(), 9u);
  EXPECT_EQ(std::set<Point>(points.begin(), points.end()), expected);
}
