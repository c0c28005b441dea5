#include "factors/OoConstraint.h"

#include "foundation/MissingValues.h"

#include <gtest/gtest.h>

TEST(OoConstraint, DefaultsAndLimits) {
  OoConstraint c;
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.majorComponent, -1);
  EXPECT_FALSE(c.mIsMajorComponent);
  EXPECT_FALSE(c.isSingleTerm);
  EXPECT_EQ(c.constant, 0.0);
  EXPECT_EQ(c.sign, 1.0);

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

  EXPECT_TRUE(c.RemoveCoefficient(0));
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(c.GetCoefficient(1), 4.0);
  EXPECT_FALSE(c.RemoveCoefficient(0));  // was 0
  EXPECT_FALSE(c.RemoveCoefficient(5));  // outside
  EXPECT_EQ(OoConstraint().LastNonZeroIndex(), 0);
}

TEST(OoConstraint, MakeAtLeastAndAtMost) {
  OoConstraint c{1.0, 2.0};
  c.SetAtMost(3.0);  // A + 2B <= 3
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
  b[1] = 2.0 + 1e-11;
  EXPECT_FALSE(a == b);
  OoConstraint c{1.0, 2.0, 0.0};
  EXPECT_FALSE(a == c);  // a stored trailing zero counts
  OoConstraint d = a;
  d.sign = -1.0;
  EXPECT_TRUE(a != d);

  OoConstraintList l1{a, a}, l2{a, b};
  EXPECT_FALSE(l1 == l2);
  l2[1] = a;
  EXPECT_TRUE(l1 == l2);
}

TEST(OoConstraint, IsSatisfied) {
  OoConstraint c{1.0, 1.0};
  c.SetAtLeast(1.0);  // A + B >= 1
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

  OoConstraint onlyB{0.0, 1.0};
  onlyB.SetAtMost(1.0);
  EXPECT_TRUE(onlyB.IsSatisfied(OoFloatArray{kMissingValue, 0.5}, 2));
  OoConstraint eq{1.0};
  eq.SetEqualTo(5.0);
  EXPECT_TRUE(eq.IsSatisfied(OoFloatArray{-7.0}, 1));
}
