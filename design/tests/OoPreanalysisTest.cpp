/*
 * Checks the record that says which runs of a response take part in an analysis. Small hand-filled
 * records are asked whether a run is used, in which order the used runs were made and which
 * computing mode fits their size. Point codes are indexed by run number, while the lists of used
 * runs and run orders are indexed by position and must stay in step.
 */
#include "factors/response/OoPreanalysis.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

OoPreanalysis MakeRecord() {
  // Five runs; runs 1 and 3 are set aside, runs 0, 2, 4 are used with run
  // orders 3, 1, 2.
  OoPreanalysis p;
  p.responseId = 0;
  p.pointCodes = {0, -1, 5, -1, 1};
  p.usedRuns = {0, 2, 4};
  // Entry i belongs to entry i of usedRuns: run 0 has order 3, run 2 has order 1 and run 4 has
  // order 2.
  p.usedRunOrders = {3, 1, 2};
  p.usedRunCount = 3;
  p.groupCount = 1;
  return p;
}

}  // namespace

TEST(OoPreanalysis, DefaultRecord) {
  const OoPreanalysis p;
  EXPECT_EQ(p.responseId, -1);
  EXPECT_EQ(p.usedRunCount, 0);
  EXPECT_EQ(p.groupCount, 0);
  EXPECT_EQ(p.centerPointCount, 0);
  EXPECT_TRUE(p.usedRuns.empty());
  EXPECT_TRUE(p.centerPointMasks.empty());
  EXPECT_TRUE(IsMissing(p.responseMinimum));
  EXPECT_TRUE(IsMissing(p.responseMaximum));
  EXPECT_FALSE(p.IsRunUsed(0));
  EXPECT_TRUE(p.GetUsedRunsInRunOrder().empty());
}

TEST(OoPreanalysis, IsRunUsedReadsThePointCodes) {
  const OoPreanalysis p = MakeRecord();
  const bool expected[] = {true, false, true, false, true};
  for (int run = 0; run < 5; ++run) EXPECT_EQ(p.IsRunUsed(run), expected[run]) << run;
  // Run numbers outside the table simply count as not used, whereas GetUsedRun below throws for a
  // bad position.
  EXPECT_FALSE(p.IsRunUsed(-1));
  EXPECT_FALSE(p.IsRunUsed(5));
}

TEST(OoPreanalysis, UsedRunsInRunOrder) {
  const OoPreanalysis p = MakeRecord();
  // The argument is a position in the list of used runs, not a run number: position 1 holds run 2.
  EXPECT_EQ(p.GetUsedRun(1), 2);
  EXPECT_THROW(p.GetUsedRun(3), std::out_of_range);
  EXPECT_THROW(p.GetUsedRun(-1), std::out_of_range);
  const OoIndex sorted = p.GetUsedRunsInRunOrder();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], 2);  // run order 1
  EXPECT_EQ(sorted[1], 4);  // run order 2
  EXPECT_EQ(sorted[2], 0);  // run order 3
}

TEST(OoPreanalysis, EqualRunOrdersKeepRunTableOrder) {
  OoPreanalysis p = MakeRecord();
  // Run 4 comes first with order 1. Runs 0 and 2 tie at 7 and keep their listed order, so the sort
  // has to be stable.
  p.usedRunOrders = {7, 7, 1};
  const OoIndex sorted = p.GetUsedRunsInRunOrder();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], 4);
  EXPECT_EQ(sorted[1], 0);
  EXPECT_EQ(sorted[2], 2);
}

TEST(OoPreanalysis, CopyTakesEveryField) {
  OoPreanalysis p = MakeRecord();
  p.centerPointMasks.resize(1);
  p.centerPointMasks[0] = {true, false, false, false, true};
  p.centerPointCount = 2;
  p.responseMinimum = 1.5;
  const OoPreanalysis copy = p;
  EXPECT_EQ(copy.usedRuns, p.usedRuns);
  EXPECT_EQ(copy.usedRunOrders, p.usedRunOrders);
  EXPECT_EQ(copy.pointCodes, p.pointCodes);
  EXPECT_EQ(copy.centerPointMasks, p.centerPointMasks);
  EXPECT_EQ(copy.centerPointCount, 2);
  EXPECT_EQ(copy.responseMinimum, 1.5);
}

TEST(OoPreanalysis, ComputeMode) {
  struct Case {
    int studyType, randomization, groups, runs, mode;
  };
  // ML needs many groups and many runs at once; either one being low gives REML. The cases place
  // the limits between 400 and 600 groups and between 2000 and 3000 runs, without testing the
  // exact edges. With study type 5, randomization 1 gives REML even at the high counts.
  const Case cases[] = {
      {3, 0, 600, 3000, kComputeModeML},    // many groups and many runs
      {3, 0, 400, 3000, kComputeModeREML},  // few groups
      {3, 0, 600, 2000, kComputeModeREML},  // few runs
      {5, 1, 600, 3000, kComputeModeREML},  // combined split-plot
      {5, 0, 600, 3000, kComputeModeML},
  };
  for (const Case& c : cases) {
    OoPreanalysis p;
    p.studyType = c.studyType;
    p.randomizationKind = c.randomization;
    p.groupCount = c.groups;
    p.usedRunCount = c.runs;
    EXPECT_EQ(p.GetComputeMode(), c.mode) << c.groups << " groups, " << c.runs << " runs";
  }
}
