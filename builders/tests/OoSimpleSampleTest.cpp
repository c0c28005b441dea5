/*
 * Builds simple-sample designs, which have rows and blocks but no factors, and checks the row
 * limits, the block choices and the saved settings. SampleBuild supplies the page, the builder,
 * the design and the build context. Some tests enter values through the page so that validation
 * runs; others set the counts on the builder, call BuildDesign and read the runs back from the
 * design. A MessageBoxRecorder in scope collects message ids, so a test can demand silence or one
 * particular message.
 */
#include "builders/plans/OoSimpleSample.h"

#include "builders/driver/BuildDriver.h"
#include "builders/tests/EmptyRowBuild.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

struct SampleBuild : buildertest::EmptyRowBuild<OoSimpleSample> {
  SampleBuild() : EmptyRowBuild(kStudyFactorial, kDesignSimpleSample, [](auto&) {}) {}
  bool Rows(int rows) { return TypeRows(OoSimpleSample::kControlRows, OoValue(rows)); }
  void ChooseBlocks(int blocks) {
    // The page must hold the new value before validation, because ValidateEntries receives the
    // page and the control id but not the number itself.
    page.SetValue(OoPropertyKey(OoSimpleSample::kControlBlocks, "stng"), OoValue(blocks));
    Builder().ValidateEntries(page, OoSimpleSample::kControlBlocks);
  }
};

// The text starts at 1 and the loop appends from 2, so Counts(3) gives 1|2|3 and a last below 2
// gives just 1.
std::string Counts(int last) {
  std::string text = "1";
  for (int i = 2; i <= last; ++i) text += "|" + std::to_string(i);
  return text;
}

}  // namespace

TEST(OoSimpleSample, AnswersItsIdentity) {
  SampleBuild b;
  const OoSimpleSample& s = b.Builder();
  EXPECT_EQ(s.GetDisplayName(), "Simple Sample Data Analysis");
  EXPECT_EQ(s.GetCatalogName(), "Simple Sample");
  EXPECT_EQ(s.GetStudyType(), kStudyFactorial);
  EXPECT_EQ(s.GetDesignType(), kDesignSimpleSample);
  EXPECT_EQ(s.GetMinFactorCount(), 0);
  EXPECT_EQ(s.GetMaxFactorCount(), 0);
  EXPECT_EQ(s.GetDesignDescription(), "Tool for entering raw data to generate basic descriptive statistics.");
  EXPECT_EQ(s.GetRowRangeText(), "(2 to 100000)");
  EXPECT_EQ(s.GetBlockCount(), 1);
  EXPECT_EQ(s.GetBlockChoicesText(), "1");
  EXPECT_FALSE(s.AcceptsCategoricFactors());
  EXPECT_FALSE(s.RandomizesRuns());
  EXPECT_FALSE(s.KeepsBuiltDesign());
  EXPECT_EQ(s.GetPageIds(0), (std::pair<int, int>{18, -1}));
  // The second page depends on the blocks: 19 here with one block, 15 in the next test once 4
  // blocks are chosen.
  EXPECT_EQ(s.GetPageIds(1), (std::pair<int, int>{19, -1}));
}

TEST(OoSimpleSample, TheBlockChoicesFollowTheRows) {
  MessageBoxRecorder shown;
  SampleBuild b;
  // 5000 rows: the choices stop at 1000.
  ASSERT_TRUE(b.Rows(5000));
  EXPECT_EQ(b.Builder().GetBlockChoicesText(), Counts(1000));
  // The cap of 1000 limits the offered block choices only; the planned runs stay at the full 5000.
  EXPECT_EQ(b.Builder().GetPlannedRunCount(), 5000);
  // 4 blocks chosen, then 3 rows: 3 blocks and the choices 1, 2, 3.
  b.ChooseBlocks(4);
  EXPECT_EQ(b.Builder().GetBlockCount(), 4);
  EXPECT_EQ(b.Builder().GetPageIds(1), (std::pair<int, int>{15, -1}));
  ASSERT_TRUE(b.Rows(3));
  EXPECT_EQ(b.Builder().GetBlockCount(), 3);
  EXPECT_EQ(b.Builder().GetBlockChoicesText(), "1|2|3");
  // Lowering the rows must also rewrite the control, both its list and its selected value, or the
  // page would still show 4 blocks while the builder holds 3.
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSimpleSample::kControlBlocks, "list")), "1|2|3");
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSimpleSample::kControlBlocks, "stng")), "3");
  EXPECT_TRUE(shown.Ids().empty());
}

// One block: every run in block 0, no factor, the mean-only model, the runs
// in the order made.
TEST(OoSimpleSample, ABuildWithOneBlockPutsEveryRunInBlockZero) {
  MessageBoxRecorder shown;
  SampleBuild b;
  b.Builder().SetRowCount(30);
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 30);
  EXPECT_EQ(b.design.GetFactorCount(), 0);
  EXPECT_EQ(b.design.designType, kDesignSimpleSample);
  EXPECT_EQ(b.design.GetBlockCount(), 1);
  for (int row = 0; row < 30; ++row) {
    EXPECT_EQ(b.Builder().GetRunBlock(row), 0) << row;
    EXPECT_EQ(b.design.GetRunOrder(row), row) << row;
  }
  const OoUserModel* model = &b.design.GetUserModel();
  ASSERT_EQ(model->GetTermCount(), 1);
  EXPECT_TRUE(model->GetTerm(0).IsIntercept());
  // The rows and blocks travel with the design.
  OoValue rows;
  // The index -1 goes with a setting stored once rather than as a numbered series.
  ASSERT_TRUE(b.design.dictionary->GetValue(DictKey::kDummyRows, rows, -1));
  EXPECT_EQ(rows.ToInt(), 30);
  EXPECT_TRUE(shown.Ids().empty());
}

// 30 rows in 3 blocks: the mean and block model is best (its |X'X| is the
// product of the block sizes) with 10 runs in every block.
TEST(OoSimpleSample, ThreeBlocksShareThirtyRowsEqually) {
  MessageBoxRecorder shown;
  SampleBuild b;
  b.Builder().SetRowCount(30);
  b.Builder().SetBlocks(3);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 30);
  EXPECT_EQ(b.design.GetBlockCount(), 3);
  std::map<int, int> sizes;
  for (int row = 0; row < 30; ++row) ++sizes[b.Builder().GetRunBlock(row)];
  // Comparing the whole map checks the block numbers as well as the sizes. Equal sizes win because
  // 10 * 10 * 10 = 1000 beats, for example, 9 * 10 * 11 = 990.
  EXPECT_EQ(sizes, (std::map<int, int>{{0, 10}, {1, 10}, {2, 10}}));
}

// A build asked for no rows (or too many) shows the rows message and writes
// no runs: the build fails.
TEST(OoSimpleSample, ABuildOutsideTheRowLimitsMakesNoRuns) {
  struct Case {
    int rows;
    int message;
  };
  // Zero and a missing count share one message, while 1 falls below the lower limit of 2 and
  // 200000 exceeds the upper limit of 100000, each with its own message.
  for (const Case& c : {Case{0, kMsgNoDesignRows}, Case{kMissingInt, kMsgNoDesignRows},
                        Case{1, kMsgValueNotWithinLimits}, Case{200000, kMsgTooManyRows}}) {
    MessageBoxRecorder shown;
    SampleBuild b;
    b.Builder().SetRowCount(c.rows);
    EXPECT_FALSE(BuildDesign(*b.context)) << c.rows;
    EXPECT_EQ(b.design.GetRunCount(), 0) << c.rows;
    // The braces make a one-element list, so a second box in the same build would fail the test
    // too.
    EXPECT_EQ(shown.Ids(), std::vector<int>{c.message}) << c.rows;
  }
}

TEST(OoSimpleSample, TheSettingsTravelWithTheDesign) {
  SampleBuild b;
  b.Builder().SetRowCount(12);
  b.Builder().SetBlocks(2);
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyFactorial, kDesignSimpleSample, 0);
  b.Builder().SaveSettings(dictionary);
  SampleBuild other;
  other.Builder().LoadSettings(dictionary);
  EXPECT_EQ(other.Builder().GetRowCount(), 12);
  EXPECT_EQ(other.Builder().GetBlockCount(), 2);
  // A fresh builder offers only the choice 1, so twelve choices here show that the list follows
  // the loaded rows.
  EXPECT_EQ(other.Builder().GetBlockChoicesText(), Counts(12));
}
