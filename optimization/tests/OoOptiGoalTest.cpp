// Optimization goals: defaults, goal values, equality and the desirability ramps.
#include <gtest/gtest.h>

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "optimization/OoOptiGoal.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>

namespace {

const double M = kMissingValue;

OoOptiGoal Goal(int kind, double lo, double hi, double w1 = 1.0, double w2 = 1.0) {
  OoOptiGoal g;
  g.SetKind(kind);
  g.SetLimits(lo, hi);
  g.SetWeights(w1, w2);
  return g;
}

}  // namespace

TEST(OoOptiGoal, Defaults) {
  OoOptiGoal g;
  EXPECT_EQ(g.GetKind(), kGoalNone);
  EXPECT_EQ(g.GetImportance(), 2);
  EXPECT_EQ(g.IsNumeric(), 1);
  EXPECT_EQ(g.GetWeights(), std::make_pair(1.0, 1.0));
  EXPECT_EQ(g.GetCpkRange(), OoFloatRange(0.0, 1.5));
  EXPECT_EQ(g.CpkLimits(), OoFloatRange(0.0, 1.5));
  EXPECT_TRUE(IsMissing(g.GetLimits().low) && IsMissing(g.GetLimits().high));
  EXPECT_TRUE(IsMissing(g.DataRange().low) && IsMissing(g.GetOverlayLimits().high));
  EXPECT_TRUE(IsMissing(g.GetTargetValue()));
  EXPECT_EQ(g.GetTargetLevel(), 0);
  EXPECT_EQ(g.GetCoding(), 1);
  EXPECT_EQ(g.UsesOriginalScale(), 0);
  EXPECT_EQ(g.GetIntervalType(), 0);
  EXPECT_EQ(*g.GetIntervalControlId(), 1229);
  EXPECT_EQ(g.GetIntervalFlag(), 0);
  EXPECT_EQ(g.GetSecondIntervalFlag(), 0);
  EXPECT_DOUBLE_EQ(g.GetAlpha(), 0.05);
  EXPECT_DOUBLE_EQ(g.GetToleranceProportion(), 0.99);

  g.SetText("kept");
  g.SetKind(kGoalMaximize);
  g.SetDefaults();
  EXPECT_EQ(g.GetText(), "kept");
  EXPECT_EQ(g.GetKind(), kGoalNone);
}

TEST(OoOptiGoal, DefaultsReadTheMathPreferencesAgain) {
  auto& prefs = GetMathPrefs();
  const OoValue alpha = prefs.GetValue(OoMathPrefs::kSignificanceThreshold);
  const OoValue proportion = prefs.GetValue(OoMathPrefs::kToleranceLevel);
  prefs.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.1));
  prefs.SetValue(OoMathPrefs::kToleranceLevel, OoValue(0.95));
  OoOptiGoal g = Goal(kGoalMaximize, 2, 4);
  EXPECT_EQ(g.GetAlpha(), 0.1);
  EXPECT_EQ(g.GetToleranceProportion(), 0.95);
  EXPECT_EQ(*g.GetIntervalParams(), std::make_pair(0.1, 0.95));
  EXPECT_FALSE(g.GetRestrictDiscrete());
  EXPECT_EQ(g.GetHideOnReport(), 0);
  EXPECT_TRUE(IsMissing(g.GetOverlayLimits().low) && IsMissing(*g.GetOverlayHighPtr()));
  EXPECT_TRUE(IsMissing(g.DataRange().high));

  // SetDefaults reads the preferences as they are now and leaves the text and
  // the penalty of the last evaluation alone.
  EXPECT_EQ(g.ComputeDesirability(1, false, false, M, M, M), 0.0);
  ASSERT_EQ(g.GetPenalty(), 0.5);  // (2 - 1) / (4 - 2)
  g.SetText("High");
  g.SetIntervalType(2);
  g.SetRestrictDiscrete(true);
  prefs.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.01));
  g.SetDefaults();
  EXPECT_EQ(g.GetAlpha(), 0.01);
  EXPECT_EQ(g.GetToleranceProportion(), 0.95);
  EXPECT_EQ(g.GetPenalty(), 0.5);
  EXPECT_EQ(g.GetText(), "High");
  EXPECT_EQ(g.GetKind(), kGoalNone);
  EXPECT_TRUE(IsMissing(g.GetLimits().low));
  EXPECT_EQ(g.GetIntervalType(), 0);
  EXPECT_EQ(*g.GetIntervalControlId(), 1229);
  EXPECT_FALSE(g.GetRestrictDiscrete());
  prefs.SetValue(OoMathPrefs::kSignificanceThreshold, alpha);
  prefs.SetValue(OoMathPrefs::kToleranceLevel, proportion);
}

TEST(OoOptiGoal, GoalValuesAndIntervals) {
  OoOptiGoal g;
  g.SetNumeric(0);
  g.SetTargetValue(2.9);
  EXPECT_EQ(g.GetTargetLevel(), 2);
  EXPECT_EQ(g.GetGoalValue(), 2.0);

  OoOptiGoal h = Goal(kGoalMaximize, 1.0, 5.0);
  h.SetTargetValue(3.0);
  h.SetCpkPair(0.5, 1.33);
  EXPECT_EQ(h.GetGoalValue(), 5.0);
  h.SetKind(kGoalMinimize);
  EXPECT_EQ(h.GetGoalValue(), 1.0);
  h.SetKind(kGoalCpk);
  EXPECT_EQ(h.GetGoalValue(), 1.33);
  h.SetIntervalFlag(1);
  EXPECT_FALSE(h.UsesInterval());
  h.SetKind(kGoalTarget);
  EXPECT_TRUE(h.UsesInterval());

  h.SetIntervalType(7);
  EXPECT_EQ(h.GetIntervalType(), 7);
  EXPECT_EQ(*h.GetIntervalControlId(), 0);
  h.SetIntervalType(3);
  EXPECT_EQ(*h.GetIntervalControlId(), 1097);

  EXPECT_EQ(
      Goal(kGoalTarget, 2, 4).GetGoalText(OoFormat::General()), " is target = " + [] {
        std::string s;
        OoFormat::General().FormatValue(kMissingValue, s);
        return s;
      }());
  OoOptiGoal t = Goal(kGoalTarget, 2, 4);
  t.SetTargetValue(3.0);
  EXPECT_EQ(t.GetGoalText(OoFormat::General()), " is target = 3");
  EXPECT_EQ(Goal(kGoalInRange, 2, 4).GetGoalText(OoFormat::General()), " is in range ");
  OoOptiGoal e;
  e.SetKind(kGoalEqualTo);
  e.SetNumeric(0);
  e.SetText("Steel");
  EXPECT_EQ(e.GetGoalText(OoFormat::General()), " is equal to Steel");
}

TEST(OoOptiGoal, Equality) {
  OoOptiGoal a = Goal(kGoalMaximize, 1, 2);
  OoOptiGoal b = a;
  b.SetAlpha(0.1);
  b.SetHideOnReport(1);
  b.SetRestrictDiscrete(true);
  EXPECT_TRUE(a.Equals(b));
  b.SetIntervalFlag(1);
  EXPECT_FALSE(a.Equals(b));
  a.SetIntervalFlag(1);
  EXPECT_FALSE(a.Equals(b));  // both use an interval: alpha counts
  a.SetAlpha(0.1);
  EXPECT_TRUE(a.Equals(b));
  // Tolerance proportion counts only for tolerance intervals.
  a.SetToleranceProportion(0.9);
  EXPECT_TRUE(a.Equals(b));
  a.SetIntervalType(3);
  b.SetIntervalType(3);
  EXPECT_FALSE(a.Equals(b));

  OoOptiGoal c;
  c.SetKind(kGoalEqualTo);
  c.SetNumeric(0);
  c.SetTargetValue(1);
  OoOptiGoal d = c;
  c.SetText("Red");
  d.SetText("Blue");
  EXPECT_FALSE(c.Equals(d));
}

struct DesirabilityCase {
  int kind;
  double lo, hi, w1, w2, target, x;
  double expected, penalty;
};

TEST(OoOptiGoal, DesirabilityRamps) {
  const DesirabilityCase cases[] = {
      {kGoalMaximize, 2, 4, 1, 1, M, 3, 0.5, 0},
      {kGoalMaximize, 2, 4, 1, 1, M, 4, 1, 0},
      {kGoalMaximize, 2, 4, 1, 1, M, 9, 1, 0},
      {kGoalMaximize, 2, 4, 1, 1, M, 1, 0, 0.5},
      {kGoalMaximize, 2, 4, 2, 1, M, 3, 0.25, 0},
      {kGoalMaximize, 4, 2, 1, 1, M, 3, 0.5, 0},  // reversed limits
      {kGoalMinimize, 2, 4, 1, 1, M, 1, 1, 0},
      {kGoalMinimize, 2, 4, 1, 1, M, 5, 0, 0.5},
      {kGoalMinimize, 2, 4, 1, 1, M, 3, 0.5, 0},
      {kGoalTarget, 2, 4, 1, 2, 3, 3.5, 0.25, 0},
      {kGoalTarget, 2, 4, 1, 2, 3, 2.5, 0.5, 0},
      {kGoalTarget, 2, 4, 1, 2, 3, 3, 1, 0},
      {kGoalTarget, 2, 4, 1, 2, 4, 3, 0.5, 0},
      {kGoalTarget, 2, 4, 1, 2, 4, 4.5, 0, 0},  // target on the upper limit: nothing above it
      {kGoalTarget, 2, 4, 1, 2, 2, 3, 0, 0},    // target on the lower limit: checked below
      {kGoalInRange, 2, 4, 1, 1, M, 4.0000005, 1, 0},
      {kGoalInRange, 2, 4, 1, 1, M, 5, 0, 1.5},
      {kGoalInRange, 2, 4, 1, 1, M, 1, 0, 1.5},
      {kGoalMaximize, 0, 1, 1, 1, M, 1e-30, 1e-6, 0},  // ramp floor
  };
  for (const DesirabilityCase& c : cases) {
    OoOptiGoal g = Goal(c.kind, c.lo, c.hi, c.w1, c.w2);
    g.SetTargetValue(c.target);
    const double d = g.ComputeDesirability(c.x, false, false, M, M, M);
    if (c.kind == kGoalTarget && c.target == 2) {
      // Target on the lower limit: the upper side still ramps (x = 3 halfway to 4, weight 2).
      EXPECT_DOUBLE_EQ(d, 0.25);
      EXPECT_EQ(g.ComputeDesirability(1.5, false, false, M, M, M), 0.0);
      continue;
    }
    EXPECT_NEAR(d, c.expected, 1e-12) << "kind " << c.kind << " x " << c.x;
    EXPECT_NEAR(g.GetPenalty(), c.penalty, 1e-12) << "kind " << c.kind << " x " << c.x;
  }
}

TEST(OoOptiGoal, DesirabilityIntervalsCpkAndMissing) {
  OoOptiGoal range = Goal(kGoalInRange, 2, 4);
  EXPECT_NEAR(range.ComputeDesirability(2.5, false, false, 1, 1, M), std::sqrt(0.5), 1e-12);
  EXPECT_DOUBLE_EQ(range.ComputeDesirability(3, false, false, 1, 1, M), 1.0);
  // Maximize with an interval distance: the upper limit moves out by a, and
  // within the ramp the desirability is 1.
  EXPECT_DOUBLE_EQ(Goal(kGoalMaximize, 2, 4).ComputeDesirability(4.5, false, false, 1, M, M), 1.0);
  EXPECT_DOUBLE_EQ(Goal(kGoalMaximize, 2, 4).ComputeDesirability(3, false, false, 1, M, M), 1.0);

  OoOptiGoal cpk;
  cpk.SetKind(kGoalCpk);
  EXPECT_DOUBLE_EQ(cpk.ComputeDesirability(M, false, false, M, M, 0.75), 0.5);
  EXPECT_DOUBLE_EQ(cpk.ComputeDesirability(M, false, false, M, M, 1.5), 1.0);
  EXPECT_DOUBLE_EQ(cpk.ComputeDesirability(M, false, false, M, M, 2.0), 1.0);
  EXPECT_DOUBLE_EQ(cpk.ComputeDesirability(M, false, false, M, M, -0.1), 0.0);
  EXPECT_DOUBLE_EQ(cpk.ComputeDesirability(M, false, false, M, M, M), 0.0);

  for (int kind : {kGoalNone, kGoalMaximize, kGoalMinimize, kGoalTarget, kGoalInRange, kGoalEqualTo})
    EXPECT_EQ(Goal(kind, 2, 4).ComputeDesirability(M, false, false, M, M, M), 0.0) << kind;

  // A mixture component at 0.
  EXPECT_EQ(Goal(kGoalMaximize, 0, 1).ComputeDesirability(0, true, true, M, M, M), 0.0);
  OoOptiGoal target = Goal(kGoalTarget, 0, 1);
  target.SetTargetValue(0.5);
  EXPECT_EQ(target.ComputeDesirability(0, true, true, M, M, M), 0.0);
  EXPECT_EQ(Goal(kGoalMinimize, 0.2, 1).ComputeDesirability(0, true, true, M, M, M), 1.0);
  EXPECT_EQ(Goal(kGoalInRange, 0.2, 1).ComputeDesirability(0, true, true, M, M, M), 1.0);

  // Equal to on a factor near 0: the absolute test catches what the relative one misses.
  OoOptiGoal equal;
  equal.SetKind(kGoalEqualTo);
  equal.SetTargetValue(0.0);
  EXPECT_EQ(equal.ComputeDesirability(1e-13, true, false, M, M, M), 1.0);
  EXPECT_EQ(equal.ComputeDesirability(1e-13, false, false, M, M, M), 0.0);
}

TEST(OoOptiGoal, KindNames) {
  const auto names = BuildGoalKindNames();
  EXPECT_EQ(names->size(), 7u);
  EXPECT_EQ(names->at(3), "target ->");
  EXPECT_EQ(names->at(5), "equal to ->");
}

TEST(OoOptiGoal, PenaltiesOfEveryRampAndTheExtendedRamps) {
  struct Case {
    int kind;
    double lo, hi, w1, w2, target, x, a, b;
    double expected, penalty;
  };
  const Case cases[] = {
      // Target 3 in (2, 4): beyond the upper end (x - hi) / (hi - t), below the lower (lo - x) / (t - lo).
      {kGoalTarget, 2, 4, 1, 1, 3, 4.5, M, M, 0, 0.5},
      {kGoalTarget, 2, 4, 1, 1, 3, 1, M, M, 0, 1},
      // Minimize with upper weight 2: r = (3.5 - 4) / (2 - 4) = 0.25, d = 0.0625.
      {kGoalMinimize, 2, 4, 1, 2, M, 3.5, M, M, 0.0625, 0},
      // Minimize extended by b = 1: the lower end moves to 1; inside the ramp d = 1; beyond the upper end
      // the penalty is (5 - 4) / (4 - 1).
      {kGoalMinimize, 2, 4, 1, 1, M, 1.5, M, 1, 1, 0},
      {kGoalMinimize, 2, 4, 1, 1, M, 5, M, 1, 0, 1.0 / 3.0},
      // Maximize extended by a = 2: the upper end moves to 6; below the lower end the penalty is
      // (2 - 1) / (6 - 2).
      {kGoalMaximize, 2, 4, 1, 1, M, 1, 2, M, 0, 0.25},
      // Reversed limits with an interval distance: the ramp is (2, 4) extended at its upper end to 5.
      {kGoalMaximize, 4, 2, 1, 1, M, 4.5, 1, M, 1, 0},
      {kGoalMaximize, 4, 2, 1, 1, M, 1, 1, M, 0, 1.0 / 3.0},
      {kGoalMaximize, 4, 2, 1, 1, M, 2.5, 1, M, 1, 0},
      {kGoalMinimize, 4, 2, 1, 1, M, 1.5, M, 1, 1, 0},
      // In range with a zero interval distance: plainly 1 inside.
      {kGoalInRange, 2, 4, 1, 1, M, 2.5, 0, 1, 1, 0},
      // In range with distances (1, 0.5): r1 = 1 (clamped), r2 = (4 - 3.8) / 0.5 = 0.4.
      {kGoalInRange, 2, 4, 1, 1, M, 3.8, 1, 0.5, std::sqrt(0.4), 0},
  };
  for (const Case& c : cases) {
    OoOptiGoal g = Goal(c.kind, c.lo, c.hi, c.w1, c.w2);
    g.SetTargetValue(c.target);
    const double d = g.ComputeDesirability(c.x, false, false, c.a, c.b, M);
    EXPECT_NEAR(d, c.expected, 1e-12) << "kind " << c.kind << " lo " << c.lo << " x " << c.x;
    EXPECT_NEAR(g.GetPenalty(), c.penalty, 1e-12) << "kind " << c.kind << " lo " << c.lo << " x " << c.x;
  }
}

TEST(OoOptiGoal, AMissingValueLeavesNoPenaltyBehind) {
  OoOptiGoal g = Goal(kGoalMaximize, 2, 4);
  EXPECT_EQ(g.ComputeDesirability(1, false, false, M, M, M), 0.0);
  EXPECT_NEAR(g.GetPenalty(), 0.5, 1e-12);
  // The next evaluation cannot compute a value: its penalty is 0, not the previous one.
  EXPECT_EQ(g.ComputeDesirability(M, false, false, M, M, M), 0.0);
  EXPECT_EQ(g.GetPenalty(), 0.0);
}
