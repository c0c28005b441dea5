// Foldovers, replicates, run order by block and row statuses of run sets.
#include <gtest/gtest.h>

#include "design/steps/DesignRunSetEdits.h"
#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/MessageBoxRecorder.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// The 2^3 factorial in standard order, design ids 1..8, run orders = rows, one block.
void MakeFactorial(OoDesign& d) {
  d.SetRunCount(8);
  d.SetSize(3, 1);
  d.SetBlockCount(1);
  for (int r = 0; r < 8; ++r) {
    d.GetRuns()[r].runOrder = r;
    d.GetRuns()[r].designId = r + 1;
    // Bit i of the row index sets factor i, so factor 0 alternates fastest: row 5 (binary 101)
    // gets 1, -1, 1. Row r therefore has design id r + 1, which the tests below use to get from an
    // id back to its row.
    for (int i = 0; i < 3; ++i) (*d.GetFactor(i))[r] = (r >> i) & 1 ? 1.0 : -1.0;
  }
}

// Covers the rows from "from" up to but not including "to". Sorting drops which run got which
// order, so a test can check the set of orders a block holds without fixing their arrangement
// inside it.
std::vector<int> SortedRunOrders(const OoDesign& d, int from, int to) {
  std::vector<int> orders;
  for (int r = from; r < to; ++r) orders.push_back(d.GetRuns()[r].runOrder);
  std::sort(orders.begin(), orders.end());
  return orders;
}

}  // namespace

// Row 3 is ignored and gets no copy, so the eight runs grow by seven to 15. A factor of -1 for all
// three factors, with none flagged categoric, makes each copy the mirror image of its source.
TEST(DesignRunSetEdits, FoldoverOfTheUsableRunsInANewBlock) {
  OoDesign d;
  MakeFactorial(d);
  d.GetRuns()[3].rowStatus = kRowIgnored;
  AddFoldover(d, OoFloatArray{-1.0, -1.0, -1.0}, OoZRArray<bool>(3, false));
  ASSERT_EQ(d.GetRuns().size(), 15u);
  std::vector<int> ids;
  for (int r = 8; r < 15; ++r) {
    // A folded run carries its source's design id plus 1000, and the source id is its row plus 1:
    // id 1005 leads back to row 4.
    const int source = d.GetRuns()[r].designId - 1001;
    ids.push_back(d.GetRuns()[r].designId);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*d.GetFactor(i))[r], -(*d.GetFactor(i))[source]);
    EXPECT_EQ((*d.GetBlockFactor())[r], 1.0);
  }
  // 1004 is absent because it would come from the ignored row 3.
  EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1003, 1005, 1006, 1007, 1008}));
  // The originals keep their order; the new block holds the orders after them.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(d.GetRuns()[r].runOrder, r);
  EXPECT_EQ(SortedRunOrders(d, 8, 15), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
}

TEST(DesignRunSetEdits, FoldoverByFlagsSwapsTwoLevelCategoricLevels) {
  OoDesign d;
  MakeFactorial(d);
  for (int r = 0; r < 8; ++r) (*d.GetFactor(2))[r] = (r >> 2) & 1;  // a two-level categoric factor, levels 0 and 1
  (*d.GetFactor(1))[0] = kMissingValue;
  // This overload takes a yes or no per factor instead of multipliers: factor 0 is copied as it
  // is, factor 1 is negated and factor 2 swaps its levels.
  OoZRArray<bool> fold{false, true, true};
  OoZRArray<bool> categoric{false, false, true};
  AddFoldover(d, fold, categoric);
  ASSERT_EQ(d.GetRuns().size(), 16u);
  EXPECT_EQ((*d.GetFactor(0))[8], (*d.GetFactor(0))[0]);
  // A missing setting must stay missing in the copy; negating the missing value would turn it into
  // an ordinary number.
  EXPECT_TRUE(IsMissing((*d.GetFactor(1))[8]));
  EXPECT_EQ((*d.GetFactor(1))[9], -(*d.GetFactor(1))[1]);
  // Levels 0 and 1 are exchanged, not negated, since -1 is no level: row 0 at level 0 gives row 8
  // level 1, and row 4 at level 1 gives row 12 level 0.
  EXPECT_EQ((*d.GetFactor(2))[8], 1.0);
  EXPECT_EQ((*d.GetFactor(2))[12], 0.0);
}

TEST(DesignRunSetEdits, FoldOnFactorTakesTheRunsAtOneLevel) {
  struct Case {
    int folded, selector, choice;
    double selectorValue;  // of the copied runs
  };
  // Choice 0 takes the runs at -1 and choice 1 those at 1 when the selector is another factor. In
  // the third case the folded factor is its own selector, and choice 0 takes the runs at 1, so
  // that the copies land at -1.
  for (const Case& c : {Case{0, 1, 0, -1.0}, Case{0, 1, 1, 1.0}, Case{2, 2, 0, 1.0}}) {
    OoDesign d;
    MakeFactorial(d);
    FoldOnFactor(d, c.folded, c.selector, c.choice);
    // Half of the eight runs sit at the chosen level, which adds four copies.
    ASSERT_EQ(d.GetRuns().size(), 12u);
    for (int r = 8; r < 12; ++r) {
      const int source = d.GetRuns()[r].designId - 1001;
      EXPECT_EQ((*d.GetFactor(c.selector))[source], c.selectorValue);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*d.GetFactor(i))[r], i == c.folded ? -(*d.GetFactor(i))[source] : (*d.GetFactor(i))[source]);
    }
  }
}

TEST(DesignRunSetEdits, ReplicatesInNewBlocks) {
  OoDesign d;
  MakeFactorial(d);
  d.SetBlockCount(3);
  for (int r = 0; r < 8; ++r) (*d.GetBlockFactor())[r] = r % 3;
  // Two copies of eight runs make 24. Blocks 0 to 2 are in use, so the copies go to blocks 3 and
  // 4. Unlike a foldover, a replicate keeps the design id of its source.
  ReplicateRuns(d, 2, true);
  ASSERT_EQ(d.GetRuns().size(), 24u);
  for (int r = 8; r < 24; ++r) {
    EXPECT_EQ((*d.GetBlockFactor())[r], r < 16 ? 3.0 : 4.0);
    EXPECT_EQ(d.GetRuns()[r].designId, d.GetRuns()[r % 8].designId);
    EXPECT_EQ((*d.GetFactor(1))[r], (*d.GetFactor(1))[r % 8]);
  }
  // Each new block holds its copy, in copy order after the original runs.
  EXPECT_EQ(SortedRunOrders(d, 8, 16), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(SortedRunOrders(d, 16, 24), (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23}));
  // Outside the limits nothing happens.
  ReplicateRuns(d, 0, false);
  // With 24 runs, 5000 copies would lead to 120024 runs; on the next line, 998 new blocks would
  // join the five already used.
  ReplicateRuns(d, 5000, false);
  ReplicateRuns(d, 998, true);
  EXPECT_EQ(d.GetRuns().size(), 24u);
}

TEST(DesignRunSetEdits, ReplicatesMoveGroupsPastTheExistingOnes) {
  OoDesign d;
  MakeFactorial(d);
  d.GetFactor(2)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) d.GetRuns()[r].group = r / 4;
  // The originals hold groups 0 and 1, so the copies must become 2 and 3; reusing 0 and 1 would
  // make a group come back later in the run order. With no new block asked for, the copies stay in
  // block 0.
  ReplicateRuns(d, 1, false);
  ASSERT_EQ(d.GetRuns().size(), 16u);
  // Along the run order the groups read 0 0 0 0 1 1 1 1 2 2 2 2 3 3 3 3.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(d.GetRuns()[r].group, d.GetRuns()[r].runOrder / 4) << r;
  for (int r = 8; r < 16; ++r) EXPECT_EQ((*d.GetBlockFactor())[r], 0.0);
}

TEST(DesignRunSetEdits, SortRunOrderByBlock) {
  OoDesign d;
  MakeFactorial(d);
  d.SetBlockCount(2);
  const double blocks[8] = {1, 0, 1, 0, 0, 1, 0, 1};
  const int orders[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int r = 0; r < 8; ++r) {
    (*d.GetBlockFactor())[r] = blocks[r];
    d.GetRuns()[r].runOrder = orders[7 - r];
  }
  // Blocks take consecutive stretches of the run order, and the old order decides within a block.
  // Row 7 had the lowest old order, 0, but sits in block 1, so it waits for the four runs of block
  // 0 and gets 4.
  SortRunOrderByBlock(d);
  // Block 0 rows by old run order: 6 (1), 4 (3), 3 (4), 1 (6); block 1: 7, 5, 2, 0.
  const int expected[8] = {7, 3, 6, 2, 1, 5, 0, 4};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(d.GetRuns()[r].runOrder, expected[r]) << r;
}

TEST(DesignRunSetEdits, RowStatus) {
  // The recorder answers each question with 0, which counts as No, until the answer is changed
  // below.
  MessageBoxRecorder asked(0);
  OoDesign d;
  MakeFactorial(d);
  // Highlighting normal runs leaves the analysed set alone.
  EXPECT_EQ(d.SetRowStatus({0, 1, 99}, kRowHighlighted), std::make_pair(true, false));
  // Highlighting returned true for a changed status and false for a changed analysed set, so the
  // factor is not flagged. Row 99 does not exist and is passed over.
  EXPECT_FALSE(d.GetFactor(0)->GetChangeFlag(1));
  EXPECT_EQ(d.GetRowStatus(1), kRowHighlighted);
  // Ignoring every run but one: message 128 for factor 1; No changes nothing.
  const std::set<int> allButOne{0, 1, 2, 3, 4, 5, 6};
  // Only row 7 would remain, leaving each factor with a single setting, hence the question. After
  // No the call reports no change at all.
  EXPECT_EQ(d.SetRowStatus(allButOne, kRowIgnored), std::make_pair(false, false));
  EXPECT_EQ(asked.Ids(), std::vector<int>{128});
  EXPECT_EQ(d.GetRowStatus(2), kRowNormal);
  // Yes goes on.
  asked.answer = 1;
  EXPECT_EQ(d.SetRowStatus(allButOne, kRowIgnored), std::make_pair(true, true));
  EXPECT_EQ(d.GetRowStatus(6), kRowIgnored);
  EXPECT_TRUE(d.GetFactor(0)->GetChangeFlag(1));
  EXPECT_TRUE(d.GetBlockFactor()->GetChangeFlag(2));
  // Ignoring them again changes nothing.
  asked.Clear();
  EXPECT_EQ(d.SetRowStatus(allButOne, kRowIgnored), std::make_pair(false, false));
  // The question comes only when a status would really change, so the repeated request stays
  // silent.
  EXPECT_TRUE(asked.Ids().empty());
}

namespace {
// n runs of one 2- or 3-level categoric factor A (levels cycling) and a numeric B at +-1.
void MakeCategoricDesign(OoDesign& d, int n, int levels) {
  d.SetRunCount(n);
  d.SetSize(2, 1);
  d.SetBlockCount(1);
  d.GetFactor(0)->MakeCategoric(levels, true);
  // Factor B changes sign after each full cycle of levels: with three levels, rows 0 to 2 are at
  // -1 and rows 3 to 5 at 1.
  for (int r = 0; r < n; ++r) {
    d.GetRuns()[r].runOrder = r;
    (*d.GetFactor(0))[r] = r % levels;
    (*d.GetFactor(1))[r] = (r / levels) % 2 ? 1.0 : -1.0;
  }
}
}  // namespace

TEST(DesignRunSetEdits, CenterPointsOfANumericDesign) {
  MessageBoxRecorder shown;
  OoDesign d;
  d.SetRunCount(4);
  d.SetSize(2, 1);
  d.SetBlockCount(1);
  for (int r = 0; r < 4; ++r) {
    d.GetRuns()[r].runOrder = r;
    d.GetRuns()[r].designId = r + 1;
    (*d.GetFactor(0))[r] = r & 1 ? 1.0 : -1.0;
    (*d.GetFactor(1))[r] = r & 2 ? 1.0 : -1.0;
  }
  AddCenterPoints(d, 3, 0);
  ASSERT_EQ(d.GetRuns().size(), 7u);
  for (int r = 4; r < 7; ++r) {
    EXPECT_NEAR((*d.GetFactor(0))[r], 0.0, 1e-12);
    EXPECT_NEAR((*d.GetFactor(1))[r], 0.0, 1e-12);
    EXPECT_EQ((*d.GetBlockFactor())[r], 0.0);
    // Added centre runs share design id 0 and carry type 7 in point space 1, the type that marks a
    // centre run.
    EXPECT_EQ(d.GetRuns()[r].designId, 0);
    EXPECT_EQ(d.GetRuns()[r].GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{1, 7}}));
  }
  for (int r = 0; r < 4; ++r) EXPECT_EQ(d.GetRuns()[r].runOrder, r);
  EXPECT_EQ(d.GetBlockCount(), 1);
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(DesignRunSetEdits, CenterPointsForEveryCategoricLevel) {
  MessageBoxRecorder shown;
  OoDesign d;
  MakeCategoricDesign(d, 6, 3);
  // Two centre points are added per level, so three levels give six runs. Block 5 lies past the
  // single existing block, and the runs go to the next one, with value 1, not to a block numbered
  // 5.
  AddCenterPoints(d, 2, 5);
  ASSERT_EQ(d.GetRuns().size(), 12u);
  EXPECT_EQ(shown.Ids(), std::vector<int>{165});
  for (int r = 6; r < 12; ++r) {
    EXPECT_EQ((*d.GetFactor(0))[r], (r - 6) % 3);
    EXPECT_NEAR((*d.GetFactor(1))[r], 0.0, 1e-12);
    EXPECT_EQ((*d.GetBlockFactor())[r], 1.0);  // a new block
  }
  EXPECT_EQ(SortedRunOrders(d, 6, 12), (std::vector<int>{6, 7, 8, 9, 10, 11}));
}

TEST(DesignRunSetEdits, TooManyCenterPoints) {
  MessageBoxRecorder shown;
  OoDesign d;
  MakeCategoricDesign(d, 99990, 2);
  // Ten points for each of two levels add 20 runs, and 99990 + 20 = 100010. The request is refused
  // as a whole: no run is added and the message names the total.
  AddCenterPoints(d, 10, 0);
  EXPECT_EQ(d.GetRuns().size(), 99990u);
  ASSERT_EQ(shown.Ids(), std::vector<int>{218});
  EXPECT_NE(shown.Texts()[0].find("would be 100010."), std::string::npos);
}
