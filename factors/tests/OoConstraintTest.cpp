/*
 * Checks linear constraints over factors, stored as coefficients plus a constant compared with
 * zero, where the sign 1, -1 or 0 stands for at least, at most or equal. The first tests cover one
 * constraint: its limits, geometry, recoding, merging and text. The list tests follow mixture
 * groups into one-sided pairs, on to two-sided rows and back. The last ones reduce a constraint to
 * a linear function of two plot axes and compare it with points computed independently. Math
 * preferences are shared state, so the text test puts back what it changes.
 */
#include "factors/constraints/OoConstraint.h"

#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "factors/factor/OoFactorSettings.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(OoConstraint, DefaultsAndLimits) {
  OoConstraint c;
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.majorComponent, -1);
  EXPECT_FALSE(c.mIsMajorComponent);
  EXPECT_FALSE(c.isSingleTerm);
  EXPECT_EQ(c.constant, 0.0);
  EXPECT_EQ(c.sign, 1.0);

  // The limit moves to the left-hand side, so A <= 50 is kept as A - 50 <= 0 and the constant is
  // the negated limit.
  c.SetAtMost(50.0);
  EXPECT_EQ(c.constant, -50.0);
  EXPECT_EQ(c.sign, -1.0);
  c.SetEqualTo(2.0);
  EXPECT_EQ(c.sign, 0.0);
  c.SetAtLeast(1.0);
  EXPECT_EQ(c.constant, -1.0);
  EXPECT_EQ(c.sign, 1.0);
}

TEST(OoConstraint, CoefficientsBeyondTheStoredOnesAreZero) {
  OoConstraint c;
  // Setting index 2 on an empty constraint fills indexes 0 and 1 with zeros.
  c.SetCoefficient(2, 4.0);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c.GetCoefficient(2), 4.0);
  EXPECT_EQ(c.GetCoefficient(3), 0.0);
  EXPECT_EQ(c.GetCoefficient(-1), 0.0);
  EXPECT_EQ(c.LastNonZeroIndex(), 2);
  EXPECT_FALSE(c.HasSeveralFactors());
  c.SetCoefficient(0, -1.0);
  EXPECT_TRUE(c.HasSeveralFactors());

  // Later coefficients move down by one: {-1, 0, 4} becomes {0, 4}. The result tells whether the
  // removed coefficient was nonzero.
  EXPECT_TRUE(c.RemoveCoefficient(0));
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(c.GetCoefficient(1), 4.0);
  EXPECT_FALSE(c.RemoveCoefficient(0));  // was 0
  EXPECT_FALSE(c.RemoveCoefficient(5));  // outside
  // An empty constraint answers 0 as well, so this index alone does not prove that a nonzero
  // coefficient exists.
  EXPECT_EQ(OoConstraint().LastNonZeroIndex(), 0);
}

TEST(OoConstraint, MakeAtLeastAndAtMost) {
  OoConstraint c{1.0, 2.0};
  c.SetAtMost(3.0);  // A + 2B <= 3
  // Changing direction multiplies everything by -1: A + 2B - 3 <= 0 becomes -A - 2B + 3 >= 0,
  // which is the same region.
  c.MakeAtLeast();
  EXPECT_EQ(c[0], -1.0);
  EXPECT_EQ(c[1], -2.0);
  EXPECT_EQ(c.constant, 3.0);
  EXPECT_EQ(c.sign, 1.0);
  c.MakeAtLeast();  // already at least
  EXPECT_EQ(c[0], -1.0);
  c.MakeAtMost();
  EXPECT_EQ(c[0], 1.0);
  EXPECT_EQ(c.constant, -3.0);
  EXPECT_EQ(c.sign, -1.0);

  // An equality has no direction, so both calls must leave it as it is.
  OoConstraint e{1.0};
  e.SetEqualTo(2.0);
  e.MakeAtLeast();
  e.MakeAtMost();
  EXPECT_EQ(e[0], 1.0);
  EXPECT_EQ(e.constant, -2.0);
  EXPECT_EQ(e.sign, 0.0);
}

TEST(OoConstraint, EqualityToleratesTinyCoefficientDifferences) {
  OoConstraint a{1.0, 2.0};
  OoConstraint b{1.0 + 1e-13, 2.0};
  EXPECT_TRUE(a == b);
  // The tolerance lies between the two differences tried here: 1e-13 still counts as equal, 1e-11
  // does not.
  b[1] = 2.0 + 1e-11;
  EXPECT_FALSE(a == b);
  OoConstraint c{1.0, 2.0, 0.0};
  EXPECT_FALSE(a == c);  // a stored trailing zero counts
  OoConstraint d = a;
  d.sign = -1.0;
  EXPECT_TRUE(a != d);

  // b still carries the 1e-11 difference, so a single unequal element makes the lists unequal.
  OoConstraintList l1{a, a}, l2{a, b};
  EXPECT_FALSE(l1 == l2);
  l2[1] = a;
  EXPECT_TRUE(l1 == l2);
}

TEST(OoConstraint, IsSatisfied) {
  OoConstraint c{1.0, 1.0};
  c.SetAtLeast(1.0);  // A + B >= 1
  // The second point sums to 0.999999, a shortfall of 1e-6 that is still accepted, while 0.9 is
  // refused. A point that lacks a coordinate the constraint uses is refused, not read as zero.
  struct Case {
    OoFloatArray point;
    bool expected;
  } cases[] = {
      {{0.6, 0.5}, true},
      {{0.4, 0.5999990}, true},  // within the tolerance
      {{0.4, 0.5}, false},
      {{0.6}, false},  // too short
      {{kMissingValue, 1.0}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(c.IsSatisfied(k.point, 2), k.expected);

  // A missing coordinate does no harm where its coefficient is zero.
  OoConstraint onlyB{0.0, 1.0};
  onlyB.SetAtMost(1.0);
  EXPECT_TRUE(onlyB.IsSatisfied(OoFloatArray{kMissingValue, 0.5}, 2));
  // An equality is not enforced here: -7 passes A = 5, so a true answer says nothing about
  // equalities.
  OoConstraint eq{1.0};
  eq.SetEqualTo(5.0);
  EXPECT_TRUE(eq.IsSatisfied(OoFloatArray{-7.0}, 1));
}

// ---------------------------------------------------------------- geometry

TEST(OoConstraint, IsOnBoundary) {
  OoConstraint c{1.0, 1.0};
  c.SetAtLeast(1.0);
  // Being feasible is not enough: {0.6, 0.5} satisfies the constraint but lies 0.1 past the
  // boundary.
  struct Case {
    OoFloatArray point;
    bool expected;
  } cases[] = {
      {{0.5, 0.5}, true},
      {{0.5, 0.5000009}, true},  // within 1e-6
      {{0.5, 0.49}, false},
      {{0.6, 0.5}, false},
      {{1.0}, false},  // shorter than the coefficients
      {{kMissingValue, 1.0}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(c.IsOnBoundary(k.point), k.expected);
  // For an equality the position is not compared, as 3 + 4 is far from 1; only the length of the
  // point still matters.
  OoConstraint eq{1.0, 1.0};
  eq.SetEqualTo(1.0);
  EXPECT_TRUE(eq.IsOnBoundary(OoFloatArray{3.0, 4.0}));
  EXPECT_FALSE(eq.IsOnBoundary(OoFloatArray{3.0}));
}

TEST(OoConstraint, DistanceToPoint) {
  OoConstraint c{3.0, 4.0};
  // The normal {3, 4} has length 5, so the origin is |-5| / 5 = 1 away and the point (3, 4) is |9
  // + 16 - 5| / 5 = 4 away.
  c.constant = -5.0;
  EXPECT_DOUBLE_EQ(c.DistanceToPoint(OoFloatArray{0.0, 0.0}), 1.0);
  EXPECT_DOUBLE_EQ(c.DistanceToPoint(OoFloatArray{3.0, 4.0}), 4.0);
  // Only the point's coordinates count: A alone is 3x - 5 = 0.
  EXPECT_DOUBLE_EQ(c.DistanceToPoint(OoFloatArray{1.0}), 2.0 / 3.0);
  // With all coefficients zero there is no normal to divide by, so the distance is missing instead
  // of infinite.
  EXPECT_TRUE(IsMissing(OoConstraint{0.0, 0.0}.DistanceToPoint(OoFloatArray{1.0, 1.0})));
  EXPECT_TRUE(IsMissing(c.DistanceToPoint(OoFloatArray{kMissingValue, 1.0})));
}

TEST(OoConstraint, LineIntersection) {
  OoConstraint c{1.0, 1.0};
  c.SetAtLeast(1.0);  // A + B >= 1
  // Starts as true so that the first call has to write false.
  bool leaving = true;
  // The arguments are a start point and a direction. The sum grows by 2 per step, so it reaches 1
  // at step 0.5.
  OoFloatArray x = c.LineIntersection(OoFloatArray{0.0, 0.0}, OoFloatArray{1.0, 1.0}, leaving);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_DOUBLE_EQ(x[0], 0.5);
  EXPECT_DOUBLE_EQ(x[1], 0.5);
  EXPECT_FALSE(leaving);  // moving along +D enters the region

  // The same crossing point, approached from inside the region, so this time the line leaves it.
  x = c.LineIntersection(OoFloatArray{1.0, 1.0}, OoFloatArray{-1.0, -1.0}, leaving);
  EXPECT_DOUBLE_EQ(x[0], 0.5);
  EXPECT_TRUE(leaving);

  // Fewer coefficients than coordinates: the third factor is free.
  x = c.LineIntersection(OoFloatArray{0.0, 0.0, 7.0}, OoFloatArray{2.0, 0.0, 1.0}, leaving);
  // The step is 0.5, since A grows by 2 per unit; the free third coordinate still travels along,
  // from 7 to 7.5.
  ASSERT_EQ(x.size(), 3u);
  EXPECT_DOUBLE_EQ(x[0], 1.0);
  EXPECT_DOUBLE_EQ(x[2], 7.5);

  // A + B stays 0 along this direction. The result keeps its size, so callers have to test the
  // values for missing, not the length.
  x = c.LineIntersection(OoFloatArray{0.0, 0.0}, OoFloatArray{1.0, -1.0}, leaving);  // parallel
  ASSERT_EQ(x.size(), 2u);
  EXPECT_TRUE(IsMissing(x[0]) && IsMissing(x[1]));
}

TEST(OoConstraint, ProjectToFeasibleStepsOnceTowardTheCentre) {
  OoConstraint c{1.0, 1.0};
  c.SetAtLeast(1.0);
  const OoFloatArray centre{0.6, 0.6};
  // Starts as true to show that a point already feasible resets it.
  bool moved = true;

  OoFloatArray inside{0.7, 0.4};
  EXPECT_TRUE(c.ProjectToFeasible(inside, centre, 2, moved));
  EXPECT_FALSE(moved);
  EXPECT_EQ(inside[0], 0.7);

  // The sum is 0.4 here and 1.2 at the centre, so the boundary lies 0.6 / 0.8 = 0.75 of the way:
  // 0.2 + 0.75 * 0.4 = 0.5.
  OoFloatArray point{0.2, 0.2};
  EXPECT_TRUE(c.ProjectToFeasible(point, centre, 2, moved));
  EXPECT_TRUE(moved);
  EXPECT_NEAR(point[0], 0.5, 1e-15);
  EXPECT_NEAR(point[1], 0.5, 1e-15);

  // The line through point and centre runs parallel to A - B >= 1.
  OoConstraint d{1.0, -1.0};
  d.SetAtLeast(1.0);
  OoFloatArray p{0.0, 0.0};
  EXPECT_FALSE(d.ProjectToFeasible(p, OoFloatArray{1.0, 1.0}, 2, moved));
  EXPECT_FALSE(moved);
  // A failed projection leaves the point as it was.
  EXPECT_EQ(p[0], 0.0);

  // A missing coordinate the constraint uses cannot be moved; one it does not
  // use stays missing.
  OoFloatArray m{kMissingValue, 0.2};
  EXPECT_FALSE(c.ProjectToFeasible(m, centre, 2, moved));
  OoConstraint onlyB{0.0, 1.0};
  onlyB.SetAtLeast(0.5);
  OoFloatArray q{kMissingValue, 0.2};
  EXPECT_TRUE(onlyB.ProjectToFeasible(q, centre, 2, moved));
  EXPECT_TRUE(moved);
  EXPECT_TRUE(IsMissing(q[0]));
  // B goes from 0.2 towards 0.6 and stops at 0.5, its bound.
  EXPECT_NEAR(q[1], 0.5, 1e-15);
}

// ---------------------------------------------------------------- transformations

TEST(OoConstraint, ChangeCoding) {
  OoConstraint c{1.0};
  c.SetAtMost(50.0);  // A <= 50 with A = 10u + 40: u <= 1
  // Each pair is a scale and an offset from the new units to the old. Substitution gives 10u + 40
  // - 50 <= 0, and the result is also turned into the at-least form, -10u + 10 >= 0.
  c.ChangeCoding({{10.0, 40.0}});
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0], -10.0);
  EXPECT_DOUBLE_EQ(c.constant, 10.0);
  EXPECT_EQ(c.sign, 1.0);

  // A factor beyond the list keeps its units; a zero coefficient stays.
  OoConstraint d{2.0, 0.0, 1.0};
  d.SetAtLeast(3.0);  // 2A + C >= 3 with A = 0.5u + 1
  // 2(0.5u + 1) + C - 3 becomes u + C - 1. The pair for B has no effect because its coefficient is
  // zero.
  d.ChangeCoding({{0.5, 1.0}, {4.0, 4.0}});
  EXPECT_DOUBLE_EQ(d[0], 1.0);
  EXPECT_DOUBLE_EQ(d[1], 0.0);
  EXPECT_DOUBLE_EQ(d[2], 1.0);
  EXPECT_DOUBLE_EQ(d.constant, -1.0);  // u + C >= 1

  // An equality stays one: A + B = 10 with A = 2u + 1, B = 3v gives 2u + 3v = 9.
  OoConstraint e{1.0, 1.0};
  e.SetEqualTo(10.0);
  e.ChangeCoding({{2.0, 1.0}, {3.0, 0.0}});
  EXPECT_DOUBLE_EQ(e[0], 2.0);
  EXPECT_DOUBLE_EQ(e[1], 3.0);
  EXPECT_DOUBLE_EQ(e.constant, -9.0);
  EXPECT_EQ(e.sign, 0.0);
}

TEST(OoConstraint, MergeFactor) {
  // Two factors become one: the kept factor takes a coefficient chosen by the sign, then the
  // removed index is closed up. With {2, 1, 3}, removing 2 into 0 chooses between 2 and 3 and
  // leaves two entries.
  struct Case {
    OoConstraint c;
    double sign;
    int removed, kept;
    OoFloatArray expected;
  } cases[] = {
      {{1.0, 1.0, 1.0}, -1.0, 2, 0, {1.0, 1.0}},  // equal coefficients
      {{2.0, 1.0, 3.0}, 1.0, 2, 0, {3.0, 1.0}},   // ">=": the larger
      {{2.0, 1.0, 3.0}, -1.0, 2, 0, {2.0, 1.0}},  // "<=": the smaller
      {{2.0, 1.0, 3.0}, 0.0, 2, 0, {2.0, 1.0}},   // "=": the smaller
      {{1.0, 1.0}, -1.0, 2, 0, {0.0, 1.0}},       // removed unused: A + B <= 1 gives B <= 1
      {{0.0, 0.0, 2.0}, 1.0, 2, 0, {2.0, 0.0}},   // kept unused: takes the removed one
      {{0.5}, 1.0, 1, 0, {0.5}},                  // a bound on another factor stays
      {{1.0, 0.0, 2.0}, 1.0, 0, 2, {0.0, 2.0}},   // removed below kept: renumbered
  };
  for (auto& k : cases) {
    // The braces in the table give only the coefficients, so the sign has to be set before
    // merging, as it decides which coefficient wins.
    k.c.sign = k.sign;
    k.c.MergeFactor(k.removed, k.kept);
    EXPECT_TRUE(AreEqual(k.c, k.expected)) << k.c << " from removing " << k.removed;
  }

  OoConstraintList list{OoConstraint{1.0, 1.0, 1.0}};
  std::vector<OoMixtureGroup> groups(1);
  groups[0].components = {0, 1, 2};
  groups[0].coefficients = {1.0, 1.0, 1.0};
  groups[0].total = 1.0;
  // The list form also updates the groups, so constraints and groups keep the same factor
  // numbering; component 2 disappears from the group.
  MergeFactor(list, groups, 2, 1);
  EXPECT_TRUE(AreEqual(list[0], OoFloatArray{1.0, 1.0}));
  EXPECT_EQ(groups[0].components, (OoSortableArray<int>{0, 1}));
}

TEST(OoConstraint, ToText) {
  OoConstraint c{1.0, 2.0, 0.0, -1.0};
  c.SetAtLeast(5.0);
  // Zero terms are skipped and a coefficient of 1 prints as the bare letter. The stored constant
  // -5 appears on the right as 5.
  EXPECT_EQ(c.ToText(2), "A +  2.00 * B - D > 5.00");

  OoConstraint d{-1.0, 1.0, 0.5};
  d.SetAtMost(0.0);
  d.mIsMajorComponent = true;
  EXPECT_EQ(d.ToText(1), "  -1.0 * A + B +   0.5 * C < 0.0 mIsMajorComponent");
  OoConstraint e{0.0, 2.5};
  e.SetEqualTo(-1.0);
  // 2.5 without decimals is a tie and rounds to the even 2.
  EXPECT_EQ(e.ToText(0), "     2 * B = -1");

  // Forced exponential display forces the precision too.
  OoPreferences& prefs = GetMathPrefs();
  // The preferences outlive this test. The check in between is an EXPECT, which does not leave the
  // test on failure, so the old values are restored either way.
  const OoValue oldForce = prefs.GetValue(OoMathPrefs::kForceExponential);
  const OoValue oldPrecision = prefs.GetValue(OoMathPrefs::kForcedPrecision);
  prefs.SetValue(OoMathPrefs::kForceExponential, OoValue(1));
  prefs.SetValue(OoMathPrefs::kForcedPrecision, OoValue(3));
  EXPECT_EQ(c.ToText(1), "A + 2.000 * B - D > 5.000");
  prefs.SetValue(OoMathPrefs::kForceExponential, oldForce);
  prefs.SetValue(OoMathPrefs::kForcedPrecision, oldPrecision);
}

// ---------------------------------------------------------------- lists

namespace {

OoMixtureGroup Group(std::initializer_list<int> components, double total, int major) {
  OoMixtureGroup g;
  g.components = components;
  g.coefficients = OoFloatArray(components.size(), 1.0);
  g.total = total;
  g.majorComponent = major;
  // A zero total means that the components add up to the factor given as major, not to a fixed
  // number.
  g.totalIsFactor = total == 0.0;
  return g;
}

}  // namespace

TEST(OoConstraintList, MixtureGroupConstraints) {
  OoConstraintList list;
  // Each group with components gives a pair, at least and then at most, which together pin its
  // sum.
  AddMixtureGroupConstraints(list, {Group({0, 1, 2}, 1.0, -1), Group({0, 1, 2}, 0.0, 5), OoMixtureGroup()});
  ASSERT_EQ(list.size(), 4u);  // the empty group gives none
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(list[i].mIsMajorComponent);
    EXPECT_EQ(list[i].sign, i % 2 == 0 ? 1.0 : -1.0);
  }
  EXPECT_TRUE(AreEqual(list[0], OoFloatArray{1.0, 1.0, 1.0}));
  EXPECT_EQ(list[0].constant, -1.0);
  EXPECT_EQ(list[0].majorComponent, -1);
  EXPECT_EQ(list[0].ToText(0), "A + B + C > 1 mIsMajorComponent");
  // The sum is tied to factor 5, so the row grows to six entries: A + B + C - F compared with 0.
  EXPECT_TRUE(AreEqual(list[2], OoFloatArray{1.0, 1.0, 1.0, 0.0, 0.0, -1.0}));
  EXPECT_EQ(list[3].ToText(0), "A + B + C - F < 0 mIsMajorComponent");
  EXPECT_EQ(list[3].majorComponent, 5);

  // Two-sided form: one row per group, its sum fixed.
  const DoubleConstraintList rows = ToDoubleConstraints(list);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows.hasFixedSums);
  EXPECT_TRUE(rows.hasZeroSums);
  EXPECT_EQ(rows[0].low, 1.0);
  EXPECT_EQ(rows[0].high, 1.0);
  EXPECT_TRUE(rows[0].fixesSum);
  EXPECT_FALSE(rows[0].zeroSum);
  EXPECT_EQ(rows[0].linkedMajorComponent, -1);
  EXPECT_TRUE(rows[1].zeroSum);
  EXPECT_EQ(rows[1].linkedMajorComponent, 5);

  // And back: both constraints and the group.
  OoConstraintList back;
  std::vector<OoMixtureGroup> groups;
  rows.SplitToOneSided(back, groups);
  // Splitting restores the original order as well, at least before at most in each pair. List
  // equality is followed by a separate check of the major component fields.
  EXPECT_TRUE(back == list);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back[i].majorComponent, list[i].majorComponent);
    EXPECT_TRUE(back[i].mIsMajorComponent);
  }
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], Group({0, 1, 2}, 1.0, -1));
  EXPECT_EQ(groups[1], Group({0, 1, 2}, 0.0, 5));
}

TEST(DoubleConstraintList, AddMergesRowsWithTheSameCoefficients) {
  // Takes the limit as a reader would write it and stores it negated, as the constraint expects.
  auto make = [](double sign, double limit, std::initializer_list<double> c = {1.0, 1.0}) {
    OoConstraint k(c);
    k.constant = -limit;
    k.sign = sign;
    return k;
  };
  DoubleConstraintList rows;
  rows.Add(make(1.0, 2.0));
  rows.Add(make(-1.0, 5.0));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].low, 2.0);
  EXPECT_EQ(rows[0].high, 5.0);
  // The limits now live in low and high, so the row's own constant is cleared and its sign is
  // fixed at 1.
  EXPECT_EQ(rows[0].constant, 0.0);
  EXPECT_EQ(rows[0].sign, 1.0);
  rows.Add(make(1.0, 3.0));
  EXPECT_EQ(rows[0].low, 3.0);
  // Only a tighter limit replaces the held one: 3 raised the low end from 2, but 1 would loosen it
  // and is dropped.
  rows.Add(make(1.0, 1.0));
  EXPECT_EQ(rows[0].low, 3.0);
  rows.Add(make(-1.0, 4.0));
  EXPECT_EQ(rows[0].high, 4.0);
  EXPECT_FALSE(rows.hasFixedSums);

  rows.Add(make(1.0, 0.0, {1.0, 1.0 + 1e-5}));  // different coefficients: a new row
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].low, 0.0);
  EXPECT_TRUE(IsMissing(rows[1].high));

  // An equality gives both limits, and over two factors a fixed sum.
  rows.Add(make(0.0, 0.0, {1.0, -1.0}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].low, 0.0);
  EXPECT_EQ(rows[2].high, 0.0);
  EXPECT_TRUE(rows[2].fixesSum && rows[2].zeroSum);
  EXPECT_TRUE(rows.hasFixedSums && rows.hasZeroSums);
  // Limits that come to coincide fix the sum too; a one-factor equality does not.
  rows.Add(make(-1.0, 3.0));
  EXPECT_TRUE(rows[0].fixesSum);
  EXPECT_FALSE(rows[0].zeroSum);
  rows.Add(make(0.0, 0.5, {1.0}));
  EXPECT_EQ(rows[3].low, 0.5);
  EXPECT_EQ(rows[3].high, 0.5);
  EXPECT_FALSE(rows[3].fixesSum);
  // An equality matching a row tightens both sides.
  rows.Add(make(0.0, 0.25, {1.0, 1.0 + 1e-5}));
  EXPECT_EQ(rows[1].low, 0.25);
  EXPECT_EQ(rows[1].high, 0.25);
  EXPECT_TRUE(rows[1].fixesSum);
}

TEST(DoubleConstraintList, ToOneSided) {
  DoubleConstraintList rows;
  DoubleConstraint r = DoubleConstraint::WithCoefficientsOf(OoConstraint{1.0, 2.0});
  r.low = 0.5;
  r.high = 2.0;
  r.isSingleTerm = true;
  rows.push_back(r);
  // A missing limit yields no constraint, so the two rows give three constraints, not four.
  r.low = kMissingValue;
  rows.push_back(r);
  // Holds an old entry to show that the output is replaced, not extended.
  OoConstraintList out{OoConstraint{9.0}};
  rows.ToOneSided(out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].ToText(1), "A +   2.0 * B > 0.5");
  EXPECT_EQ(out[1].ToText(1), "A +   2.0 * B < 2.0");
  EXPECT_EQ(out[2].ToText(1), "A +   2.0 * B < 2.0");
  EXPECT_TRUE(out[0].isSingleTerm);

  // Without fixed sums coinciding limits stay plain constraints.
  std::vector<OoMixtureGroup> groups{OoMixtureGroup()};
  OoConstraintList split;
  rows.SplitToOneSided(split, groups);
  EXPECT_TRUE(split == out);
  EXPECT_TRUE(groups.empty());
}

TEST(OoConstraintList, RemoveFactor) {
  // One constraint on A alone, one shared with B and one that does not use A, to cover the three
  // outcomes of removing A.
  auto list = [] {
    OoConstraint a{1.0};
    a.SetAtLeast(0.1);  // A >= 0.1
    OoConstraint ab{1.0, 1.0};
    ab.SetAtMost(1.0);  // A + B <= 1
    OoConstraint c{0.0, 0.0, 1.0};
    c.SetAtMost(0.5);  // C <= 0.5
    return OoConstraintList{a, ab, c};
  };
  OoConstraintList l = list();
  // A >= 0.1 has nothing left and goes. A + B <= 1 loses its A term and remains as a bound on B,
  // and the bound on C moves from index 2 to 1.
  EXPECT_TRUE(RemoveFactor(l, 0, false));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].ToText(1), "A < 1.0");  // B <= 1, renumbered: the former B is now factor A
  EXPECT_TRUE(AreEqual(l[0], OoFloatArray{1.0}));
  EXPECT_TRUE(AreEqual(l[1], OoFloatArray{0.0, 1.0}));

  l = list();
  EXPECT_TRUE(RemoveFactor(l, 0, true));
  ASSERT_EQ(l.size(), 1u);  // strict: A + B <= 1 leaves with A
  EXPECT_TRUE(AreEqual(l[0], OoFloatArray{0.0, 1.0}));

  l = list();
  // The single-term mark exempts A + B <= 1 from the strict rule, so only A >= 0.1 is dropped.
  l[1].isSingleTerm = true;
  EXPECT_TRUE(RemoveFactor(l, 0, true));
  EXPECT_EQ(l.size(), 2u);

  l = list();
  EXPECT_FALSE(RemoveFactor(l, 3, true));  // used by none
  EXPECT_EQ(l.size(), 3u);
}

TEST(OoConstraintList, SmallListOperations) {
  OoConstraint eq{1.0};
  eq.SetEqualTo(0.5);
  OoConstraint ge{0.0, 1.0};
  ge.SetAtLeast(0.2);
  OoConstraint major{1.0, 1.0, 1.0};
  major.mIsMajorComponent = true;
  const OoConstraintList all{eq, ge, major};

  OoConstraintList l = all;
  // The argument is an index, not a size: index 1 must exist afterwards, so short constraints grow
  // to two entries and longer ones are not cut.
  EnsureCoefficientIndex(l, 1);
  EXPECT_EQ(l[0].size(), 2u);
  EXPECT_EQ(l[1].size(), 2u);
  EXPECT_EQ(l[2].size(), 3u);

  l = all;
  DropEqualities(l);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(l[0] == ge);
  l = all;
  DropMajorComponentConstraints(l);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(l[1] == ge);

  // A = 0 misses the equality A = 0.5, which does not count here; the answer turns on B >= 0.2.
  EXPECT_TRUE(AllConstraintsSatisfied(OoFloatArray{0.0, 0.3, 0.0}, all, 3));
  EXPECT_FALSE(AllConstraintsSatisfied(OoFloatArray{0.0, 0.1, 0.0}, all, 3));
  EXPECT_TRUE(AllConstraintsSatisfied(OoFloatArray{}, OoConstraintList(), 0));
}

// ---------------------------------------------------------------- graph plane

namespace {

// Builds plot settings in which slots[s] is the factor shown on axis s and the other factors are
// held at their given levels.
OoFactorSettings PlaneSettings(const std::vector<std::uint32_t>& kinds, const std::vector<int>& slots,
                               const std::vector<double>& levels) {
  OoFactorSettings settings(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    settings.SetFactorKind(i, kinds[i]);
    settings.SetFactorLevel(i, levels[i]);
  }
  settings.ClearAxes(0);
  for (std::size_t s = 0; s < slots.size(); ++s) settings.SetAxisFactor(slots[s], static_cast<int>(s));
  return settings;
}

}  // namespace

TEST(OoConstraint, ToLinearXY) {
  OoConstraint c{1.0, 2.0, -1.0, 1.0};
  c.SetAtLeast(1.0);  // A + 2B - C + D >= 1
  // C across, A up; B held at 0.5, D at -1: A - C - 1 >= 0.
  OoFactorSettings settings = PlaneSettings({1, 1, 1, 1}, {2, 0}, {0.0, 0.5, 0.0, -1.0});
  OoFnLinearXY f;
  // Nonzero leftovers show that all three terms are overwritten, not added to.
  f.Set(9.0, 9.0, 9.0);
  c.ToLinearXY(settings, f, kDefaultUnits);
  EXPECT_DOUBLE_EQ(f.c0, -1.0);
  EXPECT_DOUBLE_EQ(f.c1, -1.0);
  EXPECT_DOUBLE_EQ(f.c2, 1.0);

  c.MakeAtMost();  // the same region written as "<=": the same function
  c.ToLinearXY(settings, f, kDefaultUnits);
  EXPECT_DOUBLE_EQ(f.c0, -1.0);
  EXPECT_DOUBLE_EQ(f.c1, -1.0);
  EXPECT_DOUBLE_EQ(f.c2, 1.0);

  // A factor held constant in the design takes no part.
  settings.SetHeldConstant(3, true);
  c.ToLinearXY(settings, f, kDefaultUnits);
  EXPECT_DOUBLE_EQ(f.c0, 0.0);
  EXPECT_DOUBLE_EQ(f.c1, -1.0);
  EXPECT_DOUBLE_EQ(f.c2, 1.0);
}

TEST(OoConstraint, ToLinearXYAgreesWithThePlanePoints) {
  // The function's value at a plane position is the constraint's signed value
  // at the factor point of that position, for a numeric plane, a ternary plot
  // and two components against a numeric factor.
  struct Case {
    std::vector<std::uint32_t> kinds;
    std::vector<int> slots;
    std::vector<double> levels;
  } cases[] = {
      {{1, 1, 1}, {1, 2}, {0.3, 0.0, 0.0}},
      {{2, 2, 2, 2}, {0, 2, 3}, {0.0, 0.2, 0.0, 0.0}},
      {{2, 2, 1, 2}, {0, 1, 2}, {0.0, 0.0, 0.0, 0.3}},
  };
  OoConstraint c{0.5, -2.0, 1.5, 1.0};
  c.SetAtMost(0.25);
  for (const auto& k : cases) {
    const OoFactorSettings settings = PlaneSettings(k.kinds, k.slots, k.levels);
    OoFnLinearXY f;
    c.ToLinearXY(settings, f, kDefaultUnits);
    for (double x : {0.1, 0.25, 0.4}) {
      for (double y : {0.05, 0.15}) {
        OoFloatArray point;
        // A position without a point is recorded as a failure and skipped, so the remaining
        // positions are still compared.
        if (!settings.PointFromPlot(point, x, y, kDefaultUnits)) {
          ADD_FAILURE() << "no point at " << x << ", " << y << " on axes kind " << settings.GetAxesKind();
          continue;
        }
        double value = c.constant;
        // The first case has three factors for four coefficients, so the sum stops at the shorter
        // of the two.
        for (std::size_t i = 0; i < std::min(c.size(), point.size()); ++i) value += c[i] * point[i];
        // The sign is -1 here, so the function is positive inside the region although the stored
        // form is negative there.
        EXPECT_NEAR(f.At(x, y), c.sign * value, 1e-12)
            << "axes kind " << settings.GetAxesKind() << " at " << x << ", " << y;
      }
    }
  }
}
