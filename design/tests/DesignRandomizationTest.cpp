// Run order randomization over the restricted tree, group numbers, design ids,
// the group queries and the group-structure tests of a model.
#include <gtest/gtest.h>

#include "design/steps/DesignRandomization.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/OoMatrix.h"
#include "numerics/ThreadRng.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

std::vector<int> RowsInRunOrder(const OoDesign& d) {
  std::vector<int> rows(d.GetRuns().size());
  std::iota(rows.begin(), rows.end(), 0);
  std::sort(rows.begin(), rows.end(), [&d](int a, int b) { return d.GetRuns()[a].runOrder < d.GetRuns()[b].runOrder; });
  return rows;
}

bool RunOrdersArePermutation(const OoDesign& d) {
  std::vector<int> orders;
  for (const auto& r : d.GetRuns()) orders.push_back(r.runOrder);
  std::sort(orders.begin(), orders.end());
  for (std::size_t k = 0; k < orders.size(); ++k)
    if (orders[k] != static_cast<int>(k)) return false;
  return true;
}

// Seeds the job worker's own generator, as a replayed program run would have it.
void SeedWorker(std::uint32_t seed) {
  RunWithProgress("", false, true, [seed] { SeedThreadRng(seed); });
}

}  // namespace

// ====================================================================== tree

TEST(RestrictedTree, InsertPathReusesNodesAndFlattens) {
  OoRestrictedNode root;
  // Paths [leaf, group, second group, block].
  const std::vector<std::vector<int>> paths = {{0, 0, 0, 1}, {1, 1, 0, 0}, {2, 0, 0, 1}, {3, 1, 0, 0}, {4, 0, 0, 0}};
  for (const auto& p : paths) {
    OoIndex path(p.begin(), p.end());
    root.InsertPath(path);
    EXPECT_TRUE(path.empty());
  }
  // Blocks in order of first appearance: 1, then 0.
  ASSERT_EQ(root.GetChildCount(), 2);
  EXPECT_EQ(root.GetChild(0)->id, 1);
  EXPECT_EQ(root.GetChild(0)->level, 3);
  EXPECT_EQ(root.GetChild(1)->id, 0);
  OoIndex leaves;
  root.FlattenToIndex(leaves, 0);
  EXPECT_EQ(std::vector<int>(leaves.begin(), leaves.end()), (std::vector<int>{0, 2, 1, 3, 4}));
  // Level 1: the group of each leaf id; level 3: its block.
  OoIndex groups;
  root.FlattenToIndex(groups, 1);
  EXPECT_EQ(std::vector<int>(groups.begin(), groups.end()), (std::vector<int>{0, 1, 0, 1, 0}));
  OoIndex blocks;
  root.FlattenToIndex(blocks, 3);
  EXPECT_EQ(std::vector<int>(blocks.begin(), blocks.end()), (std::vector<int>{1, 0, 1, 0, 0}));
  // Every run of one group gets a leaf of its own.
  const OoRestrictedNode* group = root.GetChild(1)->GetChild(0)->GetChild(0);
  EXPECT_EQ(group->level, 1);
  EXPECT_EQ(group->GetChildCount(), 2);
}

TEST(RestrictedTree, FlattenDropsUnsetEntries) {
  OoRestrictedNode root;
  for (std::vector<int> p : {std::vector<int>{5, 2, 0, 0}, std::vector<int>{1, 3, 0, 0}}) {
    OoIndex path(p.begin(), p.end());
    root.InsertPath(path);
  }
  OoIndex groups;
  root.FlattenToIndex(groups, 1);
  // Entries 1 and 5 were set, the four between them removed.
  EXPECT_EQ(std::vector<int>(groups.begin(), groups.end()), (std::vector<int>{3, 2}));
}

TEST(RestrictedTree, AddBranchAndNumberLevel) {
  OoRestrictedNode root;
  OoRestrictedNode* g = root.AddBranch(0);
  EXPECT_EQ(g->level, 1);
  EXPECT_EQ(g->AddBranch(1), g);
  OoRestrictedNode* g2 = g->parent->AddBranch(2);
  EXPECT_NE(g2, g);
  EXPECT_EQ(g2->parent, g->parent);
  OoRestrictedNode* g3 = root.AddBranch(3);
  root.NumberLevel(2);
  root.NumberLevel(1);
  EXPECT_EQ(g->id, 0);
  EXPECT_EQ(g2->id, 1);
  EXPECT_EQ(g3->id, 2);
  EXPECT_EQ(g->parent->id, 0);
  EXPECT_EQ(g3->parent->id, 1);
  EXPECT_EQ(root.GetChildCount(), 2);
}

TEST(RestrictedTree, ShuffleIndicesSortsByKeysInElementOrder) {
  // One key per element, drawn in element order; the elements end sorted by
  // their keys. Short lists and long ones (sorted in different ways), with
  // elements that are not their own positions.
  for (const int n : {2, 3, 9, 32, 33, 100}) {
    SeedThreadRng(11);
    std::vector<double> keys;
    for (int i = 0; i < n; ++i) keys.push_back(RandomUniform01(1.0));
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    std::vector<int> expected;
    for (const int i : order) expected.push_back(7 * i + 100);
    SeedThreadRng(11);
    std::vector<int> range;
    for (int i = 0; i < n; ++i) range.push_back(7 * i + 100);
    ShuffleIndices(range);
    EXPECT_EQ(range, expected) << n << " elements";
    // The next draw is the one after the n keys.
    const double next = RandomUniform01(1.0);
    SeedThreadRng(11);
    for (int i = 0; i < n; ++i) RandomUniform01(1.0);
    EXPECT_EQ(next, RandomUniform01(1.0)) << n << " elements";
  }
}

TEST(RestrictedTree, ShuffleOfOneBlockLeavesTheOtherAlone) {
  // Block 0: leaves 0..4, block 1: leaves 5..9, one group each.
  OoRestrictedNode root;
  for (int leaf = 0; leaf < 10; ++leaf) {
    OoIndex path{leaf, 0, 0, leaf < 5 ? 0 : 1};
    root.InsertPath(path);
  }
  SeedThreadRng(3);
  bool moved = false;
  for (int attempt = 0; attempt < 20; ++attempt) {
    root.Shuffle(3, 1);
    OoIndex order;
    root.FlattenToIndex(order, 0);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<int> rest(order.begin() + 5, order.end());
    moved = moved || rest != std::vector<int>{5, 6, 7, 8, 9};
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{5, 6, 7, 8, 9}));
  }
  EXPECT_TRUE(moved);
  // A block that is not there: nothing changes.
  OoIndex before, after;
  root.FlattenToIndex(before, 0);
  root.Shuffle(3, 7);
  root.FlattenToIndex(after, 0);
  EXPECT_EQ(before, after);
}

// ====================================================================== randomization

TEST(DesignRandomization, WithoutBlocksAndGroupsAllRunsAreShuffled) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {1}, {-1}, {1}, {-1}, {1}, {-1}, {1}}).Responses(1).Build();
  SeedWorker(5);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 10; ++i) {
    RandomizeRuns(d, -1, 3);
    ASSERT_TRUE(RunOrdersArePermutation(d));
    for (const auto& r : d.GetRuns()) EXPECT_EQ(r.group, 0);
    seen.insert(RowsInRunOrder(d));
  }
  EXPECT_GT(seen.size(), 5u);
}

TEST(DesignRandomization, BlocksStayTogetherInTheirOrder) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {1}, {-1}, {1}, {-1}, {1}, {-1}, {1}}).Responses(1).Build();
  d.SetBlockCount(2);
  for (int r = 0; r < 8; ++r) (*d.GetBlockFactor())[r] = r < 4 ? 0 : 1;
  SeedWorker(6);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 10; ++i) {
    RandomizeRuns(d, -1, 3);
    ASSERT_TRUE(RunOrdersArePermutation(d));
    for (int r = 0; r < 8; ++r) {
      if (r < 4)
        EXPECT_LT(d.GetRuns()[r].runOrder, 4);
      else
        EXPECT_GE(d.GetRuns()[r].runOrder, 4);
    }
    seen.insert(RowsInRunOrder(d));
  }
  EXPECT_GT(seen.size(), 3u);
}

TEST(DesignRandomization, SplitPlotGroupsStayConsecutiveAndAreRenumbered) {
  OoDesign d;
  // Hard-to-change A sets the groups 0 0 | 1 1 | 2 2 | 3 3; B is easy.
  DesignBuilder(d).Rows({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}).Responses(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.randomizationKind = kSplitPlotRuns;
  AssignGroupNumbers(d, false);
  EXPECT_EQ(d.GetRuns()[0].group, 0);
  EXPECT_EQ(d.GetRuns()[3].group, 1);
  EXPECT_EQ(d.GetRuns()[4].group, 2);
  EXPECT_EQ(d.GetRuns()[7].group, 3);
  std::vector<int> members(8);
  for (int r = 0; r < 8; ++r) members[r] = r / 2;  // the plot each row belongs to
  SeedWorker(8);
  bool plotsMoved = false;
  for (int i = 0; i < 10; ++i) {
    RandomizeRuns(d, -1, 3);
    ASSERT_TRUE(RunOrdersArePermutation(d));
    const std::vector<int> rows = RowsInRunOrder(d);
    for (int k = 0; k < 8; k += 2) {
      EXPECT_EQ(members[rows[k]], members[rows[k + 1]]);
      EXPECT_EQ(d.GetRuns()[rows[k]].group, k / 2);
      EXPECT_EQ(d.GetRuns()[rows[k + 1]].group, k / 2);
    }
    plotsMoved = plotsMoved || members[rows[0]] != 0;
  }
  EXPECT_TRUE(plotsMoved);
}

TEST(DesignRandomization, FourRunsGiveAllOrdersEvenlyAndReplay) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {1}, {-1}, {1}}).Responses(1).Build();
  auto draw = [&d](std::uint32_t seed, int times) {
    SeedWorker(seed);
    std::vector<std::vector<int>> orders;
    for (int r = 0; r < 4; ++r) d.GetRuns()[r].runOrder = r;
    for (int i = 0; i < times; ++i) {
      RandomizeRuns(d, -1, 3);
      orders.push_back(RowsInRunOrder(d));
    }
    return orders;
  };
  const auto orders = draw(2100, 24000);
  std::map<std::vector<int>, int> counts;
  for (const auto& o : orders) ++counts[o];
  ASSERT_EQ(counts.size(), 24u);
  double chi = 0.0;
  for (const auto& [order, count] : counts) chi += (count - 1000.0) * (count - 1000.0) / 1000.0;
  EXPECT_GT(ChiSquareDistribution(23.0, chi), 0.001);
  EXPECT_EQ(draw(2100, 200), std::vector<std::vector<int>>(orders.begin(), orders.begin() + 200));
}

TEST(DesignRandomization, CompactRunOrderKeepsTheSequence) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}, {0}, {0}, {0}}).Responses(1).Build();
  const int orders[] = {7, 2, 9, 2};
  for (int r = 0; r < 4; ++r) d.GetRuns()[r].runOrder = orders[r];
  d.CompactRunOrder();
  EXPECT_EQ(d.GetRuns()[0].runOrder, 2);
  EXPECT_EQ(d.GetRuns()[1].runOrder, 0);
  EXPECT_EQ(d.GetRuns()[2].runOrder, 3);
  EXPECT_EQ(d.GetRuns()[3].runOrder, 1);
}

TEST(DesignRandomization, NothingForADesignWithoutRuns) {
  OoDesign d;
  RandomizeRuns(d, -1, 3);
  EXPECT_TRUE(d.GetRuns().empty());
}

// ====================================================================== groups and ids

TEST(DesignGroups, GroupsFollowHardFactorsAndBlocks) {
  OoDesign d;
  // Along the run order A (hard) reads -1 -1 1 1 1 1; the block changes at row 4.
  DesignBuilder(d).Rows({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}}).Responses(1).Build();
  d.SetBlockCount(2);
  for (int r = 4; r < 6; ++r) (*d.GetBlockFactor())[r] = 1;
  // Rows visited in run order, not row order.
  std::swap(d.GetRuns()[0].runOrder, d.GetRuns()[1].runOrder);
  // Without a hard-to-change factor every group is 0.
  AssignGroupNumbers(d, true);
  for (const auto& r : d.GetRuns()) EXPECT_EQ(r.group, 0);
  EXPECT_EQ(d.GetGroupCount(-1, true), 1);
  EXPECT_EQ(d.GetMaxGroup(), 0);
  EXPECT_FALSE(d.HasHardToChangeFactors(0));

  d.GetFactor(0)->changeClass = kChangeClassVeryHard;
  d.GetFactor(0)->SetChangeFlag(1, false);
  d.GetFactor(0)->SetChangeFlag(2, false);
  AssignGroupNumbers(d, true);
  const int expected[] = {0, 0, 1, 1, 2, 2};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(d.GetRuns()[r].group, expected[r]) << r;
  EXPECT_TRUE(d.GetFactor(0)->GetChangeFlag(1));
  EXPECT_TRUE(d.GetFactor(0)->GetChangeFlag(2));
  EXPECT_EQ(d.GetGroupCount(-1, true), 3);
  EXPECT_EQ(d.GetMaxGroup(), 2);
  EXPECT_TRUE(d.HasHardToChangeFactors(0));
  EXPECT_TRUE(d.HasHardToChangeFactors(kChangeClassVeryHard));
  EXPECT_FALSE(d.HasHardToChangeFactors(kChangeClassHard));
  EXPECT_EQ(d.GetRunGroup(5), 2);
  d.SetRunGroup(17, 4);  // out of range: ignored
  d.groupsSwitchedOff = true;
  EXPECT_EQ(d.GetRunGroup(5), 0);
  EXPECT_FALSE(d.HasHardToChangeFactors(0));
  AssignGroupNumbers(d, false);
  for (const auto& r : d.GetRuns()) EXPECT_EQ(r.group, 0);
}

TEST(DesignGroups, IsGroupVariedOverTheUsedRuns) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {-1}, {1}, {1}}).Responses(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  AssignGroupNumbers(d, false);
  d.designPreanalysis->usedRuns = {0, 1};
  EXPECT_FALSE(d.IsGroupVaried(-1));
  d.designPreanalysis->usedRuns = {0, 1, 3};
  EXPECT_TRUE(d.IsGroupVaried(-1));
  d.GetFactor(0)->changeClass = kChangeClassEasy;
  EXPECT_FALSE(d.IsGroupVaried(-1));
}

TEST(DesignGroups, GroupResetReminderShownOnce) {
  MessageBoxRecorder shown;
  OoDesign d;
  // A is hard to change; groups 0 0 | 1 1 | 2 2 and A keeps -1 across both boundaries.
  DesignBuilder(d).Rows({{-1, -1}, {-1, 1}, {-1, -1}, {-1, 1}, {-1, -1}, {-1, 1}}).Responses(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 6; ++r) d.GetRuns()[r].group = r / 2;
  d.CheckGroupResets();
  EXPECT_EQ(shown.Ids(), std::vector<int>{341});
  // The settings change at every boundary: nothing shown.
  shown.Clear();
  for (int r = 2; r < 4; ++r) (*d.GetFactor(0))[r] = 1;
  d.CheckGroupResets();
  EXPECT_TRUE(shown.Ids().empty());
  // Easy factors alone are not looked at.
  for (int r = 0; r < 6; ++r) (*d.GetFactor(0))[r] = -1;
  d.GetFactor(0)->changeClass = kChangeClassEasy;
  d.CheckGroupResets();
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(DesignGroups, RecordFactorChangeClasses) {
  OoDesign d;
  DesignBuilder(d).Rows({{0, 0, 0, 0}}).Responses(1).Build();
  d.GetFactor(1)->changeClass = kChangeClassHard;
  d.GetFactor(2)->changeClass = kChangeClassHard;
  d.RecordFactorChangeClasses();
  EXPECT_EQ(FactorLetterCase().changeClassCount, 3);
  ASSERT_EQ(FactorLetterCase().changeClasses.size(), 4u);
  EXPECT_EQ(FactorLetterCase().changeClasses[1], 1);
  ResetFactorLetterCase();
}

TEST(DesignIds, ReplicatesShareAndTheReferencePointGetsZero) {
  OoDesign d;
  DesignBuilder(d).Rows({{0, 0}, {-1, -1}, {1, -1}, {-1, -1}, {0, 0}, {1, 1}, {1, -1.0001}}).Responses(1).Build();
  d.SetReferencePoint({0.0, 0.0});
  AssignDesignIds(d);
  const int expected[] = {0, 1, 2, 1, 0, 3, 2};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(d.GetRuns()[r].designId, expected[r]) << r;
}

// Many runs at a few hundred points, some a hair apart: every run gets the id
// that FindRunWithPoint gives it from the runs before it (the scan the index
// replaces).
TEST(DesignIds, ManyRunsAgreeWithTheRunByRunSearch) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> level(-2, 2);
  std::uniform_int_distribution<int> jitter(-3, 3);
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 3000; ++r) {
    std::vector<double> row;
    for (int i = 0; i < 4; ++i) row.push_back(level(rng) * 0.5 * (1.0 + jitter(rng) * 1e-4));
    rows.push_back(row);
  }
  OoDesign d;
  DesignBuilder(d).Rows(rows).Responses(1).Build();
  d.SetReferencePoint({0.0, 0.0, 0.0, 0.0});
  AssignDesignIds(d);
  OoFloatArray point;
  int replicates = 0;
  for (int r = 0; r < 3000; ++r) {
    d.GetRunPoint(point, r);
    ASSERT_EQ(d.GetRuns()[r].designId, d.FindRunWithPoint(point, r)) << r;
    if (d.GetRuns()[r].designId <= r && d.GetRuns()[r].designId > 0) ++replicates;
  }
  EXPECT_GT(replicates, 1000);
}

// ====================================================================== group structure

namespace {
// The model matrix with one row per model column and one column per run.
OoMatrix ModelRows(const std::vector<std::vector<double>>& columns) {
  OoMatrix m(columns[0].size(), columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c)
    for (std::size_t r = 0; r < columns[c].size(); ++r) m.Set(r, c, columns[c][r]);
  return m;
}
// A tree of runs 0..n-1 in the given groups.
std::unique_ptr<OoRestrictedNode> GroupTree(const std::vector<int>& groups) {
  auto root = std::make_unique<OoRestrictedNode>();
  for (std::size_t r = 0; r < groups.size(); ++r) {
    OoIndex path{static_cast<int>(r), groups[r], 0, 0};
    root->InsertPath(path);
  }
  return root;
}
}  // namespace

TEST(GroupStructure, Residual) {
  // Groups of two: an intercept and a whole-plot column hold their group totals.
  const auto even = GroupTree({0, 0, 1, 1, 2, 2});
  const OoMatrix wholePlot = ModelRows({{1, 1, 1, 1, 1, 1}, {-1, -1, 1, 1, -1, -1}});
  EXPECT_NEAR(even->GroupStructureResidual(wholePlot), 0.0, 1e-20);
  EXPECT_TRUE(even->IsGroupStructureExplained(wholePlot));
  // Adding a sub-plot column changes nothing: its totals are 0.
  const OoMatrix withSubPlot = ModelRows({{1, 1, 1, 1, 1, 1}, {-1, -1, 1, 1, -1, -1}, {-1, 1, -1, 1, 1, -1}});
  EXPECT_NEAR(even->GroupStructureResidual(withSubPlot), 0.0, 1e-20);
  // Groups of sizes 2, 3, 1 and the intercept alone: Z·1 = (2, 2, 3, 3, 3, 1),
  // whose residual from its mean 7/3 is 2·1/9 + 3·4/9 + 16/9 = 10/3.
  const auto tree = GroupTree({0, 0, 1, 1, 1, 2});
  const OoMatrix intercept = ModelRows({{1, 1, 1, 1, 1, 1}});
  EXPECT_NEAR(tree->GroupStructureResidual(intercept), 10.0 / 3.0, 1e-12);
  EXPECT_FALSE(tree->IsGroupStructureExplained(intercept));
  // Singular X'X.
  const OoMatrix singular = ModelRows({{1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(tree->GroupStructureResidual(singular), kMissingValue);
  EXPECT_FALSE(tree->IsGroupStructureExplained(singular));
}

// Groups of two: an intercept and w = (-1, -1, 1, 1, -1, -1) span
// Z1 + Z3 and Z2, which leave Z1 and Z3 the residuals (Z1 - Z3) / 2 and
// (Z3 - Z1) / 2, 1 + 1 = 2 in all; a third column (1, 1, 0, 0, -1, -1)
// absorbs every group. Singular X'X: missing, not absorbed.
TEST(GroupStructure, GroupingAbsorbed) {
  const auto even = GroupTree({0, 0, 1, 1, 2, 2});
  const OoMatrix twoColumns = ModelRows({{1, 1, 1, 1, 1, 1}, {-1, -1, 1, 1, -1, -1}});
  EXPECT_NEAR(even->GroupingResidual(twoColumns), 2.0, 1e-12);
  EXPECT_FALSE(even->IsGroupingAbsorbed(twoColumns));
  const OoMatrix threeColumns = ModelRows({{1, 1, 1, 1, 1, 1}, {-1, -1, 1, 1, -1, -1}, {1, 1, 0, 0, -1, -1}});
  EXPECT_NEAR(even->GroupingResidual(threeColumns), 0.0, 1e-20);
  EXPECT_TRUE(even->IsGroupingAbsorbed(threeColumns));
  const OoMatrix singular = ModelRows({{1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(even->GroupingResidual(singular), kMissingValue);
  EXPECT_FALSE(even->IsGroupingAbsorbed(singular));
}

TEST(GroupStructure, GlsEquivalence) {
  // 8 runs in the groups {1,2}, {3,4}, {5,6}, {7,8}; model 1 + W + S with the
  // whole-plot column W = (-1,-1,1,1,-1,-1,1,1).
  const auto tree = GroupTree({0, 0, 1, 1, 2, 2, 3, 3});
  const std::vector<double> one(8, 1.0);
  const std::vector<double> w = {-1, -1, 1, 1, -1, -1, 1, 1};
  // A sub-plot S that sums to 0 in every group: Z Z' S = 0 and Z Z' W = 2 W
  // lie in the column space, so OLS and GLS agree.
  EXPECT_LT(ComputeGlsEquivalence(*tree, ModelRows({one, w, {-1, 1, -1, 1, -1, 1, -1, 1}})), 3e-12);
  // S constant in the last two groups: d = Z Z' S = (0,0,0,0,-2,-2,2,2) leaves
  // the column space. By hand: X'X = [8 0 0; 0 8 4; 0 4 8], X'd = (0, 8, 8),
  // so d is fitted by 2/3 (W + S) and leaves (4,0,0,-4,-2,-2,2,2) / 3: the
  // largest entry 4/3 (R: max(abs((diag(8) - X %*% solve(crossprod(X), t(X)))
  // %*% Z %*% X)) with Z <- kronecker(diag(4), matrix(1, 2, 2)) gives 1.333333).
  EXPECT_NEAR(ComputeGlsEquivalence(*tree, ModelRows({one, w, {-1, 1, -1, 1, -1, -1, 1, 1}})), 4.0 / 3.0, 1e-6);
  // The intercept over groups of 2, 3 and 1 (see Residual): the largest
  // entry of Z 1 - 7/3 is 1 - 7/3.
  EXPECT_NEAR(ComputeGlsEquivalence(*GroupTree({0, 0, 1, 1, 1, 2}), ModelRows({std::vector<double>(6, 1.0)})),
              4.0 / 3.0, 1e-12);
  // X'X singular: missing.
  EXPECT_EQ(ComputeGlsEquivalence(*tree, ModelRows({one, std::vector<double>(8, 0.0)})), kMissingValue);
}

TEST(GroupStructure, ClassifyColumnsByGroup) {
  // Runs 0..5 in groups {0, 1}, {2, 3}, {4, 5}.
  const OoGroupIncidence s = {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}};
  // Columns (runs in rows): constant, whole-plot, sub-plot with zero totals,
  // varying with non-zero totals.
  OoMatrix x(4, 6);
  const double cols[4][6] = {{1, 1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0, 0}, {-1, 1, -1, 1, 1, -1}, {1, 2, 0, 0, 3, 3}};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 6; ++r) x.Set(c, r, cols[c][r]);
  EXPECT_EQ(ClassifyColumnsByGroup(x, s, 0), (std::vector<int>{1, 1, 0, 5}));
  // Only the groups from 2 on: the last column is constant there.
  EXPECT_EQ(ClassifyColumnsByGroup(x, s, 2), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_TRUE(ClassifyColumnsByGroup(x, OoGroupIncidence{{1}}, 0).empty());
  EXPECT_TRUE(ClassifyColumnsByGroup(OoMatrix(), s, 0).empty());
}
