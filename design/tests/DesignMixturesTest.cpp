// Mixture groups, component totals, mixture sums, point feasibility and the
// completion of mixture points.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/values/MissingValues.h"

#include <vector>

namespace {

// A design of components with the given ranges (actual units), total 1 and
// runs runs, followed by numeric factors.
void MakeMixture(OoDesign& d, const std::vector<std::pair<double, double>>& ranges, int numeric = 0, int runs = 0) {
  d.SetRunCount(runs);
  d.SetSize(static_cast<int>(ranges.size()) + numeric, 1);
  d.mixtureTotal = 1.0;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    OoFactor& f = *d.GetFactor(static_cast<int>(i));
    f.kind = kFactorMixture;
    f.low = ranges[i].first;
    f.high = ranges[i].second;
  }
  d.SetComponentTotal(0, 1.0);
}

void ExpectPoint(const OoFloatArray& actual, const std::vector<double>& expected, double tol = 1e-12) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "entry " << i;
}

}  // namespace

TEST(DesignMixtures, SetMixtureGroupsSkipsExcludedRecordsButCountsThem) {
  OoDesign d;
  d.SetSize(5, 0);
  OoMixtureGroup excluded;
  excluded.components = {0, 1};
  excluded.totalIsFactor = true;
  OoMixtureGroup second;
  second.components = {2, 3};
  second.total = 0.5;
  d.SetMixtureGroups({excluded, second});
  ASSERT_EQ(d.GetMixtureGroups().size(), 1u);
  EXPECT_EQ(d.GetFactor(0)->kind, kFactorNumeric);
  EXPECT_EQ(d.GetFactor(2)->kind, kFactorMixture2);
  EXPECT_EQ(d.GetFactor(3)->kind, kFactorMixture2);
  EXPECT_EQ(d.GetMixtureGroupOf(3), 0);
  EXPECT_EQ(d.GetMixtureGroupOf(0), -1);
  EXPECT_EQ(d.GetMixtureGroupOf(4), -1);
}

TEST(DesignMixtures, ComponentTotalsAndDefaultCoding) {
  OoDesign d;
  d.SetSize(2, 0);
  EXPECT_EQ(d.GetMixtureDefaultCoding(), kCodingLPseudo);
  MakeMixture(d, {{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}}, 1);
  const OoFactor& a = *d.GetFactor(0);
  EXPECT_DOUBLE_EQ(a.mixtureTotal, 1.0);
  EXPECT_NEAR(a.lPseudoRange, 0.7, 1e-15);
  EXPECT_NEAR(a.uPseudoRange, 0.8, 1e-15);
  // A missing total keeps the factor's own and recomputes the pseudo ranges.
  d.GetFactor(2)->low = 0.1;
  d.SetComponentTotal(1, kMissingValue);
  EXPECT_DOUBLE_EQ(d.GetFactor(2)->mixtureTotal, 1.0);
  EXPECT_NEAR(d.GetFactor(2)->lPseudoRange, 0.6, 1e-15);
  // A numeric factor and an index past the factors change nothing.
  d.SetComponentTotal(3, 5.0);
  d.SetComponentTotal(9, 5.0);
  EXPECT_DOUBLE_EQ(a.mixtureTotal, 1.0);
  d.GetFactor(0)->lPseudo = false;
  EXPECT_EQ(d.GetMixtureDefaultCoding(), kCodingUPseudo);
}

TEST(DesignMixtures, MixtureSums) {
  OoDesign d;
  MakeMixture(d, {{0, 1}, {0, 1}, {0, 1}}, 1);
  EXPECT_TRUE(d.CheckMixtureSums({0.2, 0.3, 0.5, 7.0}, 1e-12, 0));
  EXPECT_FALSE(d.CheckMixtureSums({0.2, 0.3, 0.6, 7.0}, 1e-12, 0));
  EXPECT_FALSE(d.CheckMixtureSums({0.2, 0.3, 0.5, kMissingValue}, 1e-12, 0));
  // A held component takes its value off the target.
  d.GetFactor(2)->heldConstant = true;
  EXPECT_TRUE(d.CheckMixtureSums({0.2, 0.3, 0.5, 0.0}, 1e-12, 0));
  EXPECT_FALSE(d.CheckMixtureSums({0.2, 0.3, 0.4, 0.0}, 1e-12, 0));
  // Actual units compare with the total.
  d.GetFactor(2)->heldConstant = false;
  d.SetComponentTotal(0, 2.0);
  EXPECT_TRUE(d.CheckMixtureSums({0.5, 0.5, 1.0, 0.0}, 1e-12, 2));
  EXPECT_FALSE(d.CheckMixtureSums({0.5, 0.5, 1.0, 0.0}, 1e-12, 0));
}

TEST(DesignMixtures, PointFeasibility) {
  OoDesign d;
  MakeMixture(d, {{0, 1}, {0, 1}, {0, 1}}, 1);
  EXPECT_TRUE(d.IsPointFeasible({kMissingValue, kMissingValue, kMissingValue, kMissingValue}));
  EXPECT_FALSE(d.IsPointFeasible({0.2, kMissingValue, 0.5, 0.0}));
  EXPECT_TRUE(d.IsPointFeasible({0.2, 0.3, 0.5, 0.0}));
  EXPECT_TRUE(d.IsPointFeasible({0.2, 0.3, 0.5001, 0.0}));  // within 3e-4
  EXPECT_FALSE(d.IsPointFeasible({0.2, 0.3, 0.6, 0.0}));
  // A coded constraint: A <= 0.4 (actual, and coded since lows are 0).
  OoConstraint c;
  c.SetCoefficient(0, 1.0);
  c.SetAtMost(0.4);
  d.SetConstraints({c});
  EXPECT_TRUE(d.IsPointFeasible({0.2, 0.3, 0.5, 0.0}));
  EXPECT_FALSE(d.IsPointFeasible({0.5, 0.3, 0.2, 0.0}));
}

TEST(DesignMixtures, CompletionRescalesFreeComponents) {
  OoDesign d;
  MakeMixture(d, {{0, 1}, {0, 1}, {0, 1}});
  const OoFloatArray reference{0.2, 0.3, 0.5};
  struct Case {
    std::vector<double> in;
    std::vector<double> out;
    bool adjusted;
  };
  const double third = 1.0 / 3.0;
  const Case cases[] = {
      // Already adds up within 1e-12: left alone.
      {{0.1, 0.1, 0.8}, {0.1, 0.1, 0.8}, false},
      // Nothing to rescale: the reference point.
      {{0.0, 0.0, 0.0}, {0.2, 0.3, 0.5}, true},
      {{0.5, 0.5, 0.5}, {third, third, third}, true},
      // Missing components count as 0.
      {{kMissingValue, 0.2, 0.6}, {0.0, 0.25, 0.75}, true},
  };
  for (const Case& c : cases) {
    OoFloatArray point(c.in.data(), c.in.size());
    bool adjusted = false;
    EXPECT_TRUE(d.CompleteAndCheckPoint(point, reference, adjusted));
    EXPECT_EQ(adjusted, c.adjusted);
    ExpectPoint(point, c.out);
  }
  OoFloatArray missing{kMissingValue, kMissingValue, kMissingValue};
  bool adjusted = false;
  EXPECT_FALSE(d.CompleteAndCheckPoint(missing, reference, adjusted));
}

TEST(DesignMixtures, CompletionClampsAndPassesTheOverflowOn) {
  OoDesign d;
  MakeMixture(d, {{0, 0.5}, {0, 1}, {0, 1}});
  OoFloatArray point{0.8, 0.4, 0.2};
  bool adjusted = false;
  ASSERT_TRUE(d.CompleteAndCheckPoint(point, {0.2, 0.4, 0.4}, adjusted));
  EXPECT_TRUE(adjusted);
  ExpectPoint(point, {0.5, 0.357142857142857, 0.142857142857143}, 1e-14);
}

TEST(DesignMixtures, CompletionKeepsMarkedValues) {
  OoDesign d;
  MakeMixture(d, {{0, 1}, {0, 1}, {0, 1}}, 1);
  // The user typed 0.4 for B; A and C share the rest in proportion.
  OoFloatArray point{0.3, 0.4, 0.9, 0.25};
  bool adjusted = false;
  ASSERT_TRUE(
      d.CompleteMixturePoint(point, {0.2, 0.3, 0.5, 0.0}, adjusted, OoZRArray<bool>{false, true, false, false}));
  EXPECT_TRUE(adjusted);
  ExpectPoint(point, {0.15, 0.4, 0.45, 0.25});
}

TEST(DesignMixtures, CompletionOffersOverflowToEarlierFactors) {
  OoDesign d;
  MakeMixture(d, {{0, 1}, {0, 0.5}, {0, 0.2}});
  // A is kept at 0.1; B and C can't take the remaining 0.9 (highs 0.5 and
  // 0.2 after B's 0.45), so the overflow goes back to A, the first factor.
  OoFloatArray point{0.1, 0.5, 0.5};
  bool adjusted = false;
  ASSERT_TRUE(d.CompleteMixturePoint(point, {0.4, 0.4, 0.2}, adjusted, OoZRArray<bool>{true, false, false}));
  EXPECT_TRUE(adjusted);
  ExpectPoint(point, {0.35, 0.45, 0.2});
}

TEST(DesignMixtures, CompletionProjectsAcrossViolatedConstraints) {
  OoDesign d;
  MakeMixture(d, {{0, 1}, {0, 1}, {0, 1}});
  OoConstraint c;
  c.SetCoefficient(0, 1.0);
  c.SetAtMost(0.5);
  d.SetConstraints({c});
  // Adds up, but A = 0.9 breaks A <= 0.5: moved toward the reference point
  // (0.2, 0.3, 0.5) until A = 0.5, i.e. 4/7 of the way.
  OoFloatArray point{0.9, 0.1, 0.0};
  bool adjusted = false;
  ASSERT_TRUE(d.CompleteAndCheckPoint(point, {0.2, 0.3, 0.5}, adjusted));
  EXPECT_TRUE(adjusted);
  ExpectPoint(point, {0.5, 0.1 + 0.2 * 4.0 / 7.0, 0.5 * 4.0 / 7.0}, 1e-12);
  // A fallback with the same A gives no way onto the boundary.
  OoFloatArray bad{0.9, 0.1, 0.0};
  adjusted = false;
  EXPECT_FALSE(d.CompleteAndCheckPoint(bad, {0.9, 0.0, 0.1}, adjusted));
}
