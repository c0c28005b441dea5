// Factor variation checks over the analysed runs, whole-plot placement and
// change-class counts.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// 8 runs of three numeric factors (2^3 in standard order), one block, run
// orders = rows, one response; the design-level record prepared.
void MakeFactorial(OoDesign& d) {
  d.SetRunCount(8);
  d.SetSize(3, 1);
  d.SetBlockCount(1);
  for (int r = 0; r < 8; ++r) {
    d.GetRuns()[r].runOrder = r;
    for (int i = 0; i < 3; ++i) (*d.GetFactor(i))[r] = (r >> i) & 1 ? 1.0 : -1.0;
  }
}

}  // namespace

TEST(DesignFactorChecks, SingleValuedNumericFactorAskedAndHeldOnYes) {
  for (int answer : {1, 0}) {
    MessageBoxRecorder hook(answer);
    OoDesign d;
    MakeFactorial(d);
    // Runs 0, 2, 4, 6 are analysed: factor A is -1 in all of them.
    for (int r = 1; r < 8; r += 2) d.GetRuns()[r].rowStatus = kRowIgnored;
    d.SetUserModel(OoUserModel("A B AB"));
    d.PrepareAnalysis(-1);
    ASSERT_EQ(d.GetPreanalysisDesignLevel()->GetUsedRunCount(), 4);
    EXPECT_FALSE(d.CheckFactorVariation(0, *d.GetPreanalysisDesignLevel()));
    EXPECT_EQ(hook.Ids(), std::vector<int>{196});
    EXPECT_EQ(d.GetFactor(0)->IsHeldConstant(), answer == 1);
    EXPECT_EQ(d.GetUserModel().GetTermCount(), answer == 1 ? 1 : 3);
    // B varies over the analysed runs: no question.
    hook.Clear();
    EXPECT_FALSE(d.CheckFactorVariation(1, *d.GetPreanalysisDesignLevel()));
    EXPECT_TRUE(hook.Ids().empty());
  }
}

TEST(DesignFactorChecks, FactorHeldByTheUserIsNotQuestioned) {
  MessageBoxRecorder hook(1);
  OoDesign d;
  MakeFactorial(d);
  for (int r = 0; r < 8; ++r) (*d.GetFactor(2))[r] = 0.5;
  d.GetFactor(2)->heldConstant = true;
  d.PrepareAnalysis(-1);
  EXPECT_FALSE(d.CheckFactorVariation(2, *d.GetPreanalysisDesignLevel()));
  EXPECT_TRUE(hook.Ids().empty());
}

TEST(DesignFactorChecks, CategoricFactorLosesUnusedLevels) {
  MessageBoxRecorder hook(1);
  OoDesign d;
  MakeFactorial(d);
  OoFactor& c = *d.GetFactor(2);
  c.MakeCategoric(3, true);
  for (int r = 0; r < 8; ++r) c[r] = r % 3;
  d.PrepareAnalysis(-1);
  // Every level is used: nothing happens.
  EXPECT_FALSE(d.CheckFactorVariation(2, *d.GetPreanalysisDesignLevel()));
  EXPECT_TRUE(hook.Ids().empty());
  EXPECT_EQ(c.GetLevelCount(), 3);
  // Level 2 no longer used: message 195, two levels left, not held.
  for (int r = 0; r < 8; ++r) c[r] = r % 2;
  d.PrepareAnalysis(-1);
  EXPECT_FALSE(d.CheckFactorVariation(2, *d.GetPreanalysisDesignLevel()));
  EXPECT_EQ(hook.Ids(), std::vector<int>{195});
  EXPECT_EQ(c.GetLevelCount(), 2);
  EXPECT_FALSE(c.IsHeldConstant());
}

TEST(DesignFactorChecks, CategoricFactorAtOneLevelBecomesHeld) {
  MessageBoxRecorder hook(1);
  OoDesign d;
  MakeFactorial(d);
  OoFactor& c = *d.GetFactor(2);
  c.MakeCategoric(2, true);
  for (int r = 0; r < 8; ++r) c[r] = 1.0;
  d.SetUserModel(OoUserModel("A C AC"));
  d.PrepareAnalysis(-1);
  EXPECT_TRUE(d.CheckFactorVariation(2, *d.GetPreanalysisDesignLevel()));
  EXPECT_EQ(hook.Ids(), std::vector<int>{196});
  EXPECT_TRUE(c.IsHeldConstant());
  EXPECT_EQ(d.GetUserModel().GetTermCount(), 1);
  // Already held: nothing further.
  hook.Clear();
  EXPECT_FALSE(d.CheckFactorVariation(2, *d.GetPreanalysisDesignLevel()));
  EXPECT_TRUE(hook.Ids().empty());
}

TEST(DesignFactorChecks, WholePlotOfAnEditedRun) {
  OoDesign d;
  MakeFactorial(d);
  // C hard to change; groups by C along the rows: 0 for C = -1 (rows 0..3), 1 for C = +1.
  d.GetFactor(2)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) {
    d.GetRuns()[r].group = r / 4;
    d.GetRuns()[r].runOrder = 7 - r;
  }
  // Row 5 (C = +1) matches row 4 first: its run order 3, group 1.
  EXPECT_EQ(d.FindWholePlotFor(5), std::make_pair(3, 1));
  // Row 0 edited to C = 0.5: no match; the largest other run order (6) and a new group 2.
  (*d.GetFactor(2))[0] = 0.5;
  EXPECT_EQ(d.FindWholePlotFor(0), std::make_pair(6, 2));
  // The block counts too: row 7 in block 1 matches nothing.
  d.SetBlockCount(2);
  (*d.GetBlockFactor())[7] = 1.0;
  EXPECT_EQ(d.FindWholePlotFor(7), std::make_pair(7, 2));
  // Runs whose run order or group was never set take no part: the largest set
  // ones are 6 and 1, so the new group is 2 (not an overflowed int).
  constexpr int kUnset = 2147483647;
  d.GetRuns()[0].runOrder = kUnset;
  d.GetRuns()[6].group = kUnset;
  EXPECT_EQ(d.FindWholePlotFor(7), std::make_pair(6, 2));
}

TEST(DesignFactorChecks, WholePlotWithoutHardFactorsMatchesTheBlock) {
  OoDesign d;
  MakeFactorial(d);
  d.SetBlockCount(2);
  for (int r = 0; r < 8; ++r) (*d.GetBlockFactor())[r] = r < 3 ? 0.0 : 1.0;
  // Row 5's block 1 first occurs in row 3.
  EXPECT_EQ(d.FindWholePlotFor(5), std::make_pair(3, 0));
  EXPECT_EQ(d.FindWholePlotFor(0), std::make_pair(1, 0));
  // A single run has no other run.
  OoDesign one;
  one.SetRunCount(1);
  one.SetSize(1, 0);
  EXPECT_EQ(one.FindWholePlotFor(0), std::make_pair(-1, 0));
}

TEST(DesignFactorChecks, CountsFactorsOfEachChangeClass) {
  OoDesign d;
  MakeFactorial(d);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.GetFactor(2)->changeClass = kChangeClassHard;
  EXPECT_EQ(d.CountFactorsOfHardness(kChangeClassEasy), 1);
  EXPECT_EQ(d.CountFactorsOfHardness(kChangeClassHard), 2);
  EXPECT_EQ(d.CountFactorsOfHardness(kChangeClassVeryHard), 0);
}
