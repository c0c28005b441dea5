// Level-balance tracker: imbalance and its bounds, the balance factor, the
// what-if queries, unbalanced levels and the tracker of a work group.
#include "optimal/search/OoWorkGroup.h"
#include "optimal/search/WorkBuffers.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One factor with three levels identified by 0, 1 and 2.
WorkBuffers ThreeLevels(double weight) { return WorkBuffers({{0.0, 1.0, 2.0}}, weight); }

// Adds count points at each level, level by level.
void AddCounts(WorkBuffers& tracker, const std::vector<int>& counts) {
  for (std::size_t level = 0; level < counts.size(); ++level)
    for (int k = 0; k < counts[level]; ++k) tracker.AddPoint(OoFloatArray{static_cast<double>(level)});
}

}  // namespace

TEST(WorkBuffers, ImbalanceBoundsAndFactorOverCountTables) {
  // s = n / 3; imbalance = sum (count - s)^2; maximum = (n - s)^2 + 2 s^2;
  // minimum from the most even allocation; factor = 1 + 99 w e with
  // e = (imbalance - minimum) / (maximum - minimum).
  struct Case {
    std::vector<int> counts;
    double weight;
    double imbalance;
    double minimum;
    double maximum;
    double factor;
  };
  const Case cases[] = {
      // n = 6, s = 2: balanced; maximum (6 - 2)^2 + 2 x 4 = 24.
      {{2, 2, 2}, 1.0, 0.0, 0.0, 24.0, 1.0},
      // All at one level: 16 + 4 + 4 = 24 = maximum, e = 1, factor 1 + 99.
      {{6, 0, 0}, 1.0, 24.0, 0.0, 24.0, 100.0},
      // n = 7, s = 7/3: (5/3)^2 + (1/3)^2 + (4/3)^2 = 42/9 = 14/3; maximum
      // (14/3)^2 + 2 (7/3)^2 = 294/9 = 98/3; allocation 3, 2, 2 gives
      // (2/3)^2 + 2 (1/3)^2 = 2/3; e = (36/9) / (288/9) = 1/8.
      {{4, 2, 1}, 1.0, 14.0 / 3.0, 2.0 / 3.0, 98.0 / 3.0, 1.0 + 99.0 / 8.0},        // 13.375
      {{4, 2, 1}, 0.3, 14.0 / 3.0, 2.0 / 3.0, 98.0 / 3.0, 1.0 + 99.0 * 0.3 / 8.0},  // 4.7125
      // n = 7 allocated 3, 2, 2: the imbalance is the minimum.
      {{3, 2, 2}, 1.0, 2.0 / 3.0, 2.0 / 3.0, 98.0 / 3.0, 1.0},
  };
  for (const Case& c : cases) {
    WorkBuffers tracker = ThreeLevels(c.weight);
    AddCounts(tracker, c.counts);
    SCOPED_TRACE(testing::Message() << c.counts[0] << "," << c.counts[1] << "," << c.counts[2] << " w " << c.weight);
    EXPECT_NEAR(tracker.GetImbalance(), c.imbalance, 1e-12);
    EXPECT_NEAR(tracker.GetMinImbalance(), c.minimum, 1e-12);
    EXPECT_NEAR(tracker.GetMaxImbalance(), c.maximum, 1e-12);
    EXPECT_NEAR(tracker.GetBalanceFactor(), c.factor, 1e-12);
  }
  EXPECT_DOUBLE_EQ(1.0 + 99.0 / 8.0, 13.375);
  EXPECT_DOUBLE_EQ(1.0 + 99.0 * 0.3 / 8.0, 4.7125);
}

TEST(WorkBuffers, WeightZeroSwitchesCountingOff) {
  WorkBuffers tracker = ThreeLevels(0.0);
  EXPECT_TRUE(tracker.IsDisabled());
  AddCounts(tracker, {6, 0, 0});
  EXPECT_EQ(tracker.GetCount(0, 0), 0);
  EXPECT_EQ(tracker.GetPointCount(), 0);
  EXPECT_EQ(tracker.GetBalanceFactor(), 1.0);
  EXPECT_EQ(tracker.BalanceFactorIfAdded(OoFloatArray{0.0}), 1.0);
  EXPECT_EQ(tracker.BalanceFactorIfRemoved(OoFloatArray{0.0}), 1.0);
  EXPECT_EQ(tracker.BalanceFactorIfChanged(0, 0.0, 1.0), 1.0);

  WorkBuffers first = ThreeLevels(1.0);
  EXPECT_TRUE(first.IsBalanceFirst());
  EXPECT_FALSE(ThreeLevels(0.5).IsBalanceFirst());
}

TEST(WorkBuffers, NoPointsAndNoTrackedFactor) {
  WorkBuffers tracker = ThreeLevels(1.0);
  EXPECT_EQ(tracker.GetBalanceFactor(), 1.0);
  EXPECT_EQ(tracker.GetMaxImbalance(), kMissingValue);
  // No tracked factor: maximum = minimum = 0 and the factor is 1.
  WorkBuffers none({{}, {}}, 1.0);
  none.AddPoint(OoFloatArray{1.0, 2.0});
  EXPECT_EQ(none.GetMaxImbalance(), 0.0);
  EXPECT_EQ(none.GetMinImbalance(), 0.0);
  EXPECT_EQ(none.GetBalanceFactor(), 1.0);
}

TEST(WorkBuffers, WhatIfQueriesLeaveTheCounts) {
  WorkBuffers tracker = ThreeLevels(1.0);
  AddCounts(tracker, {4, 2, 1});
  // Removing a level-2 point: counts 4, 2, 0, n = 6, s = 2: imbalance 4 + 0 + 4
  // = 8, minimum 0, maximum 24: e = 1/3, factor 1 + 33 = 34.
  EXPECT_NEAR(tracker.BalanceFactorIfRemoved(OoFloatArray{2.0}), 34.0, 1e-12);
  // Adding a level-0 point: counts 5, 2, 1, n = 8, s = 8/3: imbalance
  // (49 + 4 + 25)/9 = 78/9; maximum (16/3)^2 + 2 (8/3)^2 = 384/9; allocation
  // 3, 3, 3 is one too many, so 2, 3, 3: minimum (4 + 1 + 1)/9 = 6/9;
  // e = 72/378 = 4/21, factor 1 + 396/21 = 139/7.
  EXPECT_NEAR(tracker.BalanceFactorIfAdded(OoFloatArray{0.0}), 139.0 / 7.0, 1e-12);
  // Moving one count from level 0 to level 2 gives 3, 2, 2: the minimum.
  EXPECT_NEAR(tracker.BalanceFactorIfChanged(0, 0.0, 2.0), 1.0, 1e-12);
  EXPECT_EQ(tracker.GetCount(0, 0), 4);
  EXPECT_EQ(tracker.GetCount(0, 1), 2);
  EXPECT_EQ(tracker.GetCount(0, 2), 1);
  EXPECT_EQ(tracker.GetPointCount(), 7);
  EXPECT_NEAR(tracker.GetBalanceFactor(), 13.375, 1e-12);
}

TEST(WorkBuffers, ValuesMatchingNoLevelNeverScoreBelowOne) {
  // 2, 2, 2 and one point whose value names no level: n = 7, s = 7/3, the
  // imbalance 3 (1/3)^2 = 1/3 lies below the minimum 2/3. The factor divides
  // criterion values, so it stays 1 rather than 0.
  WorkBuffers tracker = ThreeLevels(1.0);
  AddCounts(tracker, {2, 2, 2});
  EXPECT_EQ(tracker.BalanceFactorIfAdded(OoFloatArray{9.0}), 1.0);
  tracker.AddPoint(OoFloatArray{9.0});
  EXPECT_EQ(tracker.GetPointCount(), 7);
  EXPECT_NEAR(tracker.GetImbalance(), 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(tracker.GetMinImbalance(), 2.0 / 3.0, 1e-12);
  EXPECT_EQ(tracker.GetBalanceFactor(), 1.0);
}

TEST(WorkBuffers, UnbalancedLevelsAndRandomPicks) {
  // n = 7 over 3 levels counted 4, 2, 1: g = 2; level 0 (4 > 3) and level 2
  // (1 < 2) are unbalanced, level 1 is not.
  WorkBuffers tracker({{10.0, 20.0, 30.0}}, 1.0);
  for (double v : {10.0, 10.0, 10.0, 10.0, 20.0, 20.0, 30.0}) tracker.AddPoint(OoFloatArray{v});
  EXPECT_FALSE(tracker.IsFactorBalanced(0));
  const std::vector<UnbalancedLevel> levels = tracker.GetUnbalancedLevels();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].level, 0);
  EXPECT_FALSE(levels[0].under);
  EXPECT_EQ(levels[0].value, 10.0);
  EXPECT_EQ(levels[1].level, 2);
  EXPECT_TRUE(levels[1].under);
  EXPECT_EQ(levels[1].value, 30.0);
  // Only level 0 is used more than g = 2 times, only level 2 fewer.
  EXPECT_EQ(tracker.RandomOverUsedLevel(0).level, 0);
  EXPECT_EQ(tracker.RandomUnderUsedLevel(0).level, 2);
  EXPECT_TRUE(tracker.RandomUnderUsedLevel(0).under);

  // Counts 3, 2, 2: g = 2, no level below g, so the under-used pick is one
  // used at most g times (level 1 or 2); no level is over g + 1 but level 0
  // is over g.
  WorkBuffers even = ThreeLevels(1.0);
  AddCounts(even, {3, 2, 2});
  EXPECT_TRUE(even.IsFactorBalanced(0));
  EXPECT_NE(even.RandomUnderUsedLevel(0).level, 0);
  EXPECT_EQ(even.RandomOverUsedLevel(0).level, 0);
  // 2, 2, 2: nothing over g = 2.
  WorkBuffers balanced = ThreeLevels(1.0);
  AddCounts(balanced, {2, 2, 2});
  EXPECT_EQ(balanced.RandomOverUsedLevel(0).level, -1);
  EXPECT_EQ(balanced.RandomOverUsedLevel(0).value, kMissingValue);
}

TEST(WorkBuffers, PointsPerFactorOrPerTrackedFactor) {
  // Factor 0 is not tracked: a full point skips its coordinate, a short one
  // carries the tracked coordinates only.
  WorkBuffers tracker({{}, {0.0, 1.0}}, 1.0);
  tracker.AddPoint(OoFloatArray{5.0, 1.0});
  tracker.AddPoint(OoFloatArray{1.0});
  EXPECT_EQ(tracker.GetCount(1, 1), 2);
  tracker.ChangeLevel(1, 1.0, 0.0);
  EXPECT_EQ(tracker.GetCount(1, 0), 1);
  // A value matching no level changes no count but counts as a point.
  tracker.AddPoint(OoFloatArray{0.5});
  EXPECT_EQ(tracker.GetPointCount(), 3);
  EXPECT_EQ(tracker.GetCount(1, 0) + tracker.GetCount(1, 1), 2);
}

TEST(OoWorkGroup, TrackerIgnoresHardToChangeFactorsAndValuesMatch) {
  const WorkBuffers owner({{0.0, 1.0}, {0.0, 1.0, 2.0}}, 1.0);
  OoWorkGroup group(owner, std::make_shared<const std::vector<int>>(std::vector<int>{0}));
  EXPECT_EQ(group.GetMaxSize(), 1);
  EXPECT_FALSE(group.Matches(OoFloatArray{1.0, 2.0}));
  group.TakeValues(OoFloatArray{1.0, 2.0});
  group.AddPoint(OoFloatArray{1.0, 2.0});
  EXPECT_TRUE(group.Matches(OoFloatArray{1.0 + 1e-14, 0.0}));
  EXPECT_FALSE(group.Matches(OoFloatArray{0.0, 2.0}));
  EXPECT_FALSE(group.GetTracker().IsTracked(0));
  EXPECT_EQ(group.GetTracker().GetCount(1, 2), 1);
  group.SetValue(1, 5.0);  // not hard to change: ignored
  group.SetValue(0, 0.0);
  ASSERT_EQ(group.GetValues().size(), 1u);
  EXPECT_EQ(group.GetValues()[0], 0.0);
  group.RemovePoint(OoFloatArray{1.0, 2.0});
  group.RemovePoint(OoFloatArray{1.0, 2.0});
  EXPECT_EQ(group.GetSize(), 0);
  EXPECT_EQ(group.GetAvailable(), 0);
}
