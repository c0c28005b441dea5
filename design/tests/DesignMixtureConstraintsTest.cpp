// Bound constraints, duplicate removal, constrained factors, combining
// components and the mixture-constraint check of a loaded design.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/constraints/ConstraintDuplicates.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/UnitTestMode.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

OoConstraint Single(std::size_t i, double limit, bool atLeast, double coefficient = 1.0) {
  OoConstraint c;
  c.SetCoefficient(i, coefficient);
  if (atLeast)
    c.SetAtLeast(limit);
  else
    c.SetAtMost(limit);
  return c;
}

std::string TakeMessageText() {
  auto m = TakeNextQueuedMessage();
  return m ? m->text : std::string();
}

class DesignMixtureConstraints : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageQueue(); }
  void TearDown() override { ClearMessageQueue(); }
};

}  // namespace

TEST_F(DesignMixtureConstraints, RemoveDuplicatesKeepsTheEarlierBound) {
  std::vector<OoConstraint> list{Single(0, 0.1, true), Single(1, 0.0, true), Single(0, 0.9, false),
                                 Single(0, 0.3, true)};
  OoConstraint pair{1.0, 1.0};
  pair.SetAtMost(0.8);
  OoConstraint samePair{1.0, 1.0, 0.0};  // longer array, same coefficients
  samePair.SetAtMost(0.8);
  OoConstraint otherLimit{1.0, 1.0};
  otherLimit.SetAtMost(0.7);
  list.push_back(pair);
  list.push_back(samePair);
  list.push_back(otherLimit);
  RemoveDuplicates(list);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_DOUBLE_EQ(list[0].constant, -0.1);
  EXPECT_DOUBLE_EQ(list[1].GetCoefficient(1), 1.0);
  EXPECT_DOUBLE_EQ(list[2].sign, -1.0);  // the upper bound on A stays
  EXPECT_DOUBLE_EQ(list[3].constant, -0.8);
  EXPECT_DOUBLE_EQ(list[4].constant, -0.7);
}

TEST_F(DesignMixtureConstraints, FactorBoundConstraintsSkipHeldFactors) {
  OoDesign d;
  d.SetSize(4, 0);
  d.GetFactor(0)->low = 10.0;
  d.GetFactor(0)->high = 20.0;
  d.GetFactor(1)->heldConstant = true;
  d.GetFactor(2)->low = 1.0;
  d.GetFactor(2)->high = 3.0;
  d.GetFactor(3)->kind = kFactorCategoric;
  std::vector<OoConstraint> list;
  d.AddFactorBoundConstraints(list, false, false);
  ASSERT_EQ(list.size(), 4u);
  // C follows the held B and takes its position 1.
  EXPECT_DOUBLE_EQ(list[2].GetCoefficient(1), 1.0);
  EXPECT_EQ(list[2].size(), 2u);
  EXPECT_DOUBLE_EQ(list[2].constant, -1.0);
  EXPECT_DOUBLE_EQ(list[2].sign, 1.0);
  EXPECT_DOUBLE_EQ(list[3].constant, -3.0);
  EXPECT_DOUBLE_EQ(list[3].sign, -1.0);
  list.clear();
  d.AddFactorBoundConstraints(list, false, true);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_DOUBLE_EQ(list[4].GetCoefficient(2), 1.0);
  // A discrete factor of kind 0 qualifies; components only without processOnly.
  d.GetFactor(3)->subtype = kSubtypeDiscrete;
  d.GetFactor(0)->kind = kFactorMixture;
  list.clear();
  d.AddFactorBoundConstraints(list, true, true);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_DOUBLE_EQ(list[0].GetCoefficient(1), 1.0);
  EXPECT_DOUBLE_EQ(list[4].GetCoefficient(3), 1.0);
  list.clear();
  d.AddComponentBoundConstraints(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(list[0].constant, -10.0);
  EXPECT_DOUBLE_EQ(list[1].constant, -20.0);
}

TEST_F(DesignMixtureConstraints, MarkConstrainedFactors) {
  OoDesign d;
  DesignBuilder(d).Components({{0, 1}, {0, 1}, {0, 1}}).Numeric(1).MixtureTotal(1.0).Responses(1).Build();
  OoUserModel model("A B C AB AC BC D");
  std::vector<OoConstraint> bounds;
  d.AddComponentBoundConstraints(bounds);
  d.SetConstraints(bounds);
  OoSortableArray<bool> marks;
  EXPECT_EQ(d.MarkConstrainedFactors(marks, model), 0);
  ASSERT_EQ(marks.size(), 4u);
  // A multi-factor constraint ties A and D; an upper bound below 1 on B
  // constrains the whole mixture.
  OoConstraint tie{1.0, 0.0, 0.0, 1.0};
  tie.SetAtMost(1.0);
  bounds.push_back(tie);
  d.SetConstraints(bounds);
  EXPECT_EQ(d.MarkConstrainedFactors(marks, model), 2);
  EXPECT_TRUE(marks[0]);
  EXPECT_TRUE(marks[3]);
  EXPECT_FALSE(marks[1]);
  d.GetFactor(1)->high = 0.6;
  d.SetComponentTotal(0, 1.0);
  EXPECT_EQ(d.MarkConstrainedFactors(marks, model), 4);
}

TEST_F(DesignMixtureConstraints, CombineComponents) {
  OoDesign d;
  // A, B, C, D, E components; runs in actual units (total 1, lows 0).
  DesignBuilder(d)
      .Components({{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}})
      .MixtureTotal(1.0)
      .Rows({{0.1, 0.2, 0.3, 0.1, 0.3}, {0.2, 0.2, 0.2, 0.2, 0.2}, {0.0, 0.5, 0.1, kMissingValue, 0.4}})
      .Responses(1)
      .Build();
  d.SetUserModel(OoUserModel("A B C D E AB AC CD BE"));
  // 2A + 2C <= 1 becomes 2(A + C + D) <= 1, which the second run breaks.
  OoConstraint pair{2.0, 0.0, 2.0};
  pair.SetAtMost(1.0);
  OoConstraint onB = Single(1, 1.2, false, 2.0);  // 2B <= 1.2 stays met
  std::vector<OoConstraint> list{pair, onB};
  d.AddComponentBoundConstraints(list);
  d.SetConstraints(list);

  d.studyType = 2;  // a mixture study has optimization criteria
  d.GetOptimization()->RebuildCriteria(true);
  ASSERT_FALSE(d.GetOptimization()->HasNoCriteria());

  int target = 0;
  ASSERT_TRUE(d.CombineComponents(target, OoSortableArray<int>{0, 2, 3}));
  EXPECT_EQ(target, 0);
  // The criteria named the removed components: they are gone.
  EXPECT_TRUE(d.GetOptimization()->HasNoCriteria());
  ASSERT_EQ(d.GetFactorCount(), 3);
  EXPECT_EQ(d.GetFactor(0)->name, "A + C + D");
  const std::vector<double> expected{0.5, 0.6, 0.1};
  // Stored in the new L-pseudo coding: A runs from 0.1 to 0.6 now.
  for (std::size_t r = 0; r < 3; ++r)
    EXPECT_NEAR(d.GetFactor(0)->DefaultToActual((*d.GetFactor(0))[r]), expected[r], 1e-12);
  EXPECT_DOUBLE_EQ(d.GetFactor(0)->low, 0.1);
  EXPECT_DOUBLE_EQ(d.GetFactor(0)->high, 0.6);
  EXPECT_NEAR(d.GetFactor(1)->DefaultToActual((*d.GetFactor(1))[2]), 0.5, 1e-12);
  // Only terms of A, B and E are left, renumbered: A B E AB BE -> A B C AB BC.
  EXPECT_EQ(d.GetUserModel().GetTermCount(), 5);
  EXPECT_FALSE(d.GetUserModel().UsesFactor(3));
  // The merged pair constraint is gone from both lists; 2B <= 0.6 and the
  // bounds stay.
  ASSERT_EQ(d.GetConstraintList().size(), d.GetCheckConstraints().size());
  bool hasPair = false;
  bool hasOnB = false;
  for (const OoConstraint& c : d.GetConstraintList()) {
    if (c.GetCoefficient(0) == 2.0) hasPair = true;
    if (c.GetCoefficient(1) == 2.0) hasOnB = true;
  }
  EXPECT_FALSE(hasPair);
  EXPECT_TRUE(hasOnB);
  // 2B <= 1.2, A >= 0.1, B >= 0, E >= 0, E <= 1: the upper bounds of A and B
  // went as duplicates of the earlier 2A <= 1 and 2B <= 1.2 (same factor, same
  // direction), and 2A <= 1 then went as violated.
  EXPECT_EQ(d.GetConstraintList().size(), 5u);
  // Point types unknown for every kind present.
  EXPECT_EQ(d.GetRuns()[0].GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{kFactorMixture, -1}}));
}

TEST_F(DesignMixtureConstraints, FindRunWithBadMixtureSum) {
  OoDesign d;
  DesignBuilder(d).Components({{0, 1}, {0, 1}}).MixtureTotal(1.0).Rows({{0.3, 0.6}, {0.5, 0.5}}).Responses(1).Build();
  int run = -7;
  EXPECT_EQ(d.FindRunWithBadMixtureSum(1.0, run), -1);
  EXPECT_EQ(run, 0);
  (*d.GetFactor(1))[0] = 0.7;
  EXPECT_EQ(d.FindRunWithBadMixtureSum(1.0, run), 2);
  (*d.GetFactor(1))[1] = kMissingValue;
  EXPECT_EQ(d.FindRunWithBadMixtureSum(1.0, run), -1);
  EXPECT_EQ(run, 1);
}

TEST_F(DesignMixtureConstraints, CheckRunsAgainstConstraints) {
  OoDesign d;
  DesignBuilder(d)
      .Components({{0, 1}, {0, 1}})
      .MixtureTotal(1.0)
      .Rows({{0.3, 0.6}, {0.5, 0.5}, {0.9, 0.1}})
      .Responses(1)
      .Build();
  OoSortableArray<int> bad;
  // Run 0 with a bad sum is a finding: message 69.
  EXPECT_FALSE(d.CheckRunsAgainstConstraints(bad));
  EXPECT_EQ(bad, (OoSortableArray<int>{0}));
  EXPECT_EQ(TakeMessageText(),
            "For this mixture experiment, the component sum for run 1 is not equal to the mixture total, "
            "1.000.\n\nPlease edit the design data.");
  // Historical data is not checked.
  d.designType = 21;
  bad.clear();
  EXPECT_TRUE(d.CheckRunsAgainstConstraints(bad));
  d.designType = 19;
  // Sums fixed, but A <= 0.8 broken by run 3: message 87.
  (*d.GetFactor(1))[0] = 0.7;
  d.SetConstraints({Single(0, 0.8, false)});
  bad.clear();
  EXPECT_FALSE(d.CheckRunsAgainstConstraints(bad));
  EXPECT_EQ(bad, (OoSortableArray<int>{2}));
  EXPECT_EQ(TakeMessageText(), "Run 3 does not meet design constraint 1.");
  // An ignored run is not tested.
  d.GetRuns()[2].rowStatus = kRowIgnored;
  bad.clear();
  EXPECT_TRUE(d.CheckRunsAgainstConstraints(bad));
  // No runs.
  OoDesign empty;
  EXPECT_FALSE(empty.CheckRunsAgainstConstraints(bad));
  EXPECT_EQ(TakeMessageText(), "There are no rows in the design.");
}

// A description (factors, no runs) has nothing to check: no message 157 is
// queued or shown when it is opened or built from.
TEST_F(DesignMixtureConstraints, CheckMixtureConstraintsOfADesignWithoutRunsShowsNothing) {
  testsupport::MessageBoxRecorder shown;
  OoDesign d;
  DesignBuilder(d).Components({{0, 1}, {0, 1}, {0, 1}}).MixtureTotal(1.0).Responses(1).Build();
  ASSERT_EQ(d.GetRunCount(), 0);
  d.CheckMixtureConstraints();
  EXPECT_EQ(QueuedMessageCount(), 0u);
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(DesignMixtureConstraints, CheckMixtureConstraintsCompletesAndIgnoresRuns) {
  SetUnitTestMode(true);
  OoDesign d;
  // Components A, B, C and a numeric factor D (-1 .. 1).
  DesignBuilder(d)
      .Components({{0, 1}, {0, 1}, {0, 1}})
      .Numeric(1)
      .MixtureTotal(1.0)
      .Rows({{0.5, 0.5, 0.5, 0.0}, {0.2, 0.3, 0.5, 0.0}, {0.1, 0.1, 0.8, 0.9}})
      .Responses(1)
      .Build();
  d.SetReferencePoint({0.2, 0.3, 0.5, 0.0});
  // D <= 0.5: the completion moves only components into the runs, so run 3
  // still breaks it; not a group sum, so the run is ignored.
  d.SetConstraints({Single(3, 0.5, false)});
  d.CheckMixtureConstraints();
  const double third = 1.0 / 3.0;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR((*d.GetFactor(i))[0], third, 1e-12);
  EXPECT_NEAR((*d.GetFactor(0))[1], 0.2, 1e-15);
  EXPECT_EQ(d.GetRuns()[2].rowStatus, kRowIgnored);
  EXPECT_EQ(d.GetRuns()[0].rowStatus, kRowNormal);
  EXPECT_EQ(d.GetRuns()[1].rowStatus, kRowNormal);
  // The message was shown, so none is left waiting.
  EXPECT_EQ(QueuedMessageCount(), 0u);
  SetUnitTestMode(false);
}

// A mixture-process design (components A, B, C; D and E 0 to 10) under
// D + E <= 12: the run (0.5, 0.5, 0, 8, 8) breaks a constraint on process
// factors only. Opening the design keeps its every value and ignores it
// (message 87); opening it again changes nothing more.
TEST_F(DesignMixtureConstraints, ARunBreakingAProcessConstraintKeepsItsValues) {
  SetUnitTestMode(true);
  OoDesign d;
  DesignBuilder(d)
      .Components({{0, 1}, {0, 1}, {0, 1}})
      .Numeric(2, 0.0, 10.0)
      .MixtureTotal(1.0)
      // Stored in the default codings: D and E coded, (x - 5) / 5.
      .Rows({{1, 0, 0, -1, -1},
             {0, 1, 0, 1, -1},
             {0, 0, 1, -1, 1},
             {0.5, 0.5, 0, 0.6, 0.6},
             {1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0}})
      .Responses(1)
      .Build();
  OoConstraint sum;
  sum.SetCoefficient(3, 1.0);
  sum.SetCoefficient(4, 1.0);
  sum.SetAtMost(12.0);
  d.SetConstraints({sum});
  const std::vector<double> broken = {0.5, 0.5, 0, 8, 8};
  for (int open = 0; open < 2; ++open) {
    d.CheckMixtureConstraints();
    for (int f = 0; f < 5; ++f) {
      const OoFactor& factor = *d.GetFactor(f);
      EXPECT_NEAR(factor.DefaultToActual(factor[3]), broken[f], 1e-12) << "open " << open << " factor " << f;
    }
    EXPECT_EQ(d.GetRuns()[3].rowStatus, kRowIgnored) << open;
    for (int run : {0, 1, 2, 4}) EXPECT_EQ(d.GetRuns()[run].rowStatus, kRowNormal) << open << " run " << run;
    // Message 87 was shown, so none is left waiting.
    EXPECT_EQ(QueuedMessageCount(), 0u) << open;
  }
  SetUnitTestMode(false);
}
