// Model graph settings filled from the design, and the runs on a graph's slice.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "factors/factor/OoFactorSettings.h"

#include <vector>

namespace {

// Numeric factors with runs in coded units.
void MakeNumeric(OoDesign& d, const std::vector<std::vector<double>>& rows) {
  d.SetRunCount(static_cast<int>(rows.size()));
  d.SetSize(static_cast<int>(rows[0].size()), 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t i = 0; i < rows[r].size(); ++i) (*d.GetFactor(static_cast<int>(i)))[r] = rows[r][i];
}

}  // namespace

TEST(DesignFactorSettings, GraphRangesFromTheRuns) {
  OoDesign d;
  // A spans -2 .. 2, B 0.5 .. 3, C is 0.3 in every run, D categoric of 3 levels.
  MakeNumeric(d, {{-2, 0.5, 0.3, 0}, {2, 3, 0.3, 2}, {0, 1, 0.3, 1}});
  d.GetFactor(3)->MakeCategoric(3, true);
  d.GetFactor(0)->name = "Temperature";
  d.SetReferencePoint({0.0, 0.1, 0.3, 0.0});
  OoFactorSettings s;
  d.InitFactorSettings(s);
  ASSERT_EQ(s.GetFactorCount(), 4u);
  struct Case {
    double low, high;
  };
  const Case expected[] = {{-1, 1}, {0.5, 1}, {0.3, 0.3}, {0, 2}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(s.displayLow[i], expected[i].low) << i;
    EXPECT_DOUBLE_EQ(s.displayHigh[i], expected[i].high) << i;
    EXPECT_DOUBLE_EQ(s.limitLow[i], expected[i].low) << i;
    EXPECT_DOUBLE_EQ(s.limitHigh[i], expected[i].high) << i;
  }
  EXPECT_EQ(s.names[0], "Temperature");
  EXPECT_DOUBLE_EQ(s.levels[1], 0.1);
  EXPECT_DOUBLE_EQ(s.referenceLevels[1], 0.1);
  // Centre values: averages of the runs; categoric -2 with its level at the low end.
  EXPECT_DOUBLE_EQ(s.averageLevel[0], 0.0);
  EXPECT_NEAR(s.averageLevel[1], 1.5, 1e-15);
  EXPECT_DOUBLE_EQ(s.averageLevel[3], -2.0);
  EXPECT_DOUBLE_EQ(s.levels[3], 0.0);
  EXPECT_DOUBLE_EQ(s.levelStep[0], 0.1);
  EXPECT_DOUBLE_EQ(s.levelStep[3], 0.5);
  EXPECT_EQ(s.continuous[3], 0);
  EXPECT_EQ(s.continuous[0], 1);
  EXPECT_EQ(s.activeFactors, (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST(DesignFactorSettings, HeldFactorStandsAtItsValueInTheFirstAnalysedRun) {
  OoDesign d;
  MakeNumeric(d, {{-1, 0.7}, {1, 0.4}, {0, 0.4}});
  d.GetFactor(1)->heldConstant = true;
  d.SetReferencePoint({0.0, 0.0});
  d.GetPreanalysisDesignLevel()->pointCodes = {-1, 0, 0};
  OoFactorSettings s;
  d.InitFactorSettings(s);
  EXPECT_DOUBLE_EQ(s.levels[1], 0.4);
  EXPECT_TRUE(s.heldConstant[1]);
  EXPECT_EQ(s.activeFactors, (std::vector<std::int32_t>{0}));
}

TEST(DesignFactorSettings, ConstraintsWithoutMixtureGroups) {
  OoDesign d;
  MakeNumeric(d, {{-1, -1}, {1, 1}});
  d.GetFactor(0)->low = 10;
  d.GetFactor(0)->high = 20;
  OoConstraint c{1.0, 1.0};
  c.SetAtMost(21.0);
  d.SetConstraints({c});
  OoFactorSettings s;
  d.InitFactorSettings(s);
  // The coded list as it is; without a mixture total the actual list is copied.
  ASSERT_EQ(s.GetConstraints().size(), 1u);
  EXPECT_TRUE(s.GetConstraints()[0] == d.GetCheckConstraints()[0]);
  ASSERT_EQ(s.GetRealConstraints().size(), 1u);
  EXPECT_DOUBLE_EQ(s.GetRealConstraints()[0].constant, -21.0);
  // With a mixture total the constants are divided by it.
  d.mixtureTotal = 2.0;
  d.InitFactorSettings(s);
  EXPECT_DOUBLE_EQ(s.GetRealConstraints()[0].constant, -10.5);
}

TEST(DesignFactorSettings, RunsOnSlice) {
  OoDesign d;
  MakeNumeric(d, {{0, 0}, {0, 0.01}, {1, 0}, {0, 0.5}});
  d.GetRuns()[1].rowStatus = kRowIgnored;
  OoSortableArray<int> runs;
  d.GetRunsOnSlice(runs, nullptr, false);
  EXPECT_EQ(runs, (OoSortableArray<int>{0, 2, 3}));
  d.GetRunsOnSlice(runs, nullptr, true);
  EXPECT_EQ(runs, (OoSortableArray<int>{0, 1, 2, 3}));
  // Both factors held at 0: runs within 0.02 of (0, 0).
  d.SetReferencePoint({0.0, 0.0});
  OoFactorSettings s;
  d.InitFactorSettings(s);
  d.GetRunsOnSlice(runs, &s, true);
  EXPECT_EQ(runs, (OoSortableArray<int>{0, 1}));
  d.GetRunsOnSlice(runs, &s, false);
  EXPECT_EQ(runs, (OoSortableArray<int>{0}));
}

TEST(DesignFactorSettings, CopyFactorNames) {
  OoDesign d;
  MakeNumeric(d, {{0, 0}});
  OoFactorSettings s(2);
  d.GetFactor(1)->name = "Time";
  d.CopyFactorNamesTo(s);
  EXPECT_EQ(s.names[1], "Time");
  EXPECT_TRUE(s.filters[1]);
}

TEST(DesignFactorSettings, MixtureGroupsLeaveTheirSumsOutOfTheCodedList) {
  OoDesign d;
  // A, B of the first mixture (total 0.6) and C, D of the second (total 0.4).
  MakeNumeric(d, {{0.5, 0.7, 0.5, 0.5}});
  d.mixtureTotal = 1.0;
  OoMixtureGroup first;
  first.components = {0, 1};
  first.coefficients = {1.0, 1.0};
  first.total = 0.6;
  OoMixtureGroup second;
  second.components = {2, 3};
  second.coefficients = {1.0, 1.0};
  second.total = 0.4;
  d.SetMixtureGroups({first, second});
  for (int i = 0; i < 4; ++i) {
    d.GetFactor(i)->low = 0.0;
    d.GetFactor(i)->high = i < 2 ? 0.6 : 0.4;
  }
  d.SetComponentTotal(0, kMissingValue);
  d.SetComponentTotal(2, kMissingValue);
  EXPECT_DOUBLE_EQ(d.GetFactor(1)->mixtureTotal, 0.6);
  EXPECT_DOUBLE_EQ(d.GetFactor(3)->mixtureTotal, 0.4);
  std::vector<OoConstraint> list;
  AddMixtureGroupConstraints(list, d.GetMixtureGroups());
  OoConstraint bound{0.0, 1.0};
  bound.SetAtMost(0.5);
  list.push_back(bound);
  d.SetConstraints(list);
  OoFactorSettings s;
  d.InitFactorSettings(s);
  ASSERT_EQ(s.GetConstraints().size(), 1u);
  // B <= 0.5 in B's L-pseudo coding (range 0.6): 0.6 u <= 0.5.
  EXPECT_NEAR(s.GetConstraints()[0].GetCoefficient(1), -0.6, 1e-15);
  EXPECT_EQ(s.mixtureGroups.size(), 2u);
  EXPECT_EQ(s.kinds[3], 3u);
  EXPECT_EQ(s.GetRealConstraints().size(), 5u);
  // The design checks its runs against both sums: coded 0.5 + 0.7 is no 1.
  OoSortableArray<int> bad;
  EXPECT_FALSE(d.CheckRunsAgainstConstraints(bad));
  EXPECT_EQ(bad, (OoSortableArray<int>{0}));
  ClearMessageQueue();
}
