/*
 * Checks the response surface builder that lays out rows with no factor values, with numeric
 * factors alone and together with categoric ones. RSMBuild takes a function that describes the
 * factors, and the tests then set a row count on the builder and go through a page check or
 * BuildDesign. Message boxes are answered and logged by a recorder created before the builder is
 * put to work. A refused row count shows up three ways: a message, a false result and a design
 * without runs.
 */
#include "builders/setup/OoSetupDummyRSM.h"

#include "builders/driver/BuildDriver.h"
#include "builders/tests/EmptyRowBuild.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

using Describe = std::function<void(testsupport::DesignBuilder&)>;

// The describing function can chain numeric and categoric groups with their own ranges and level
// counts. Factors take their index from the order of the chain, which later checks by index rely
// on.
struct RSMBuild : buildertest::EmptyRowBuild<OoSetupDummyRSM> {
  explicit RSMBuild(const Describe& describe) : EmptyRowBuild(kStudyResponseSurface, kDesignHistoricalData, describe) {}
};

}  // namespace

TEST(OoSetupDummyRSM, AnswersItsIdentity) {
  RSMBuild b([](auto& d) { d.Numeric(2, 0.0, 10.0); });
  OoSetupDummyRSM& h = b.Builder();
  EXPECT_EQ(h.GetDisplayName(), "Historical Data");
  EXPECT_EQ(h.GetStudyType(), kStudyResponseSurface);
  EXPECT_EQ(h.GetDesignType(), kDesignHistoricalData);
  EXPECT_EQ(h.GetMinFactorCount(), 1);
  EXPECT_EQ(h.GetMaxFactorCount(), 50);
  EXPECT_EQ(h.GetMaxCategoricFactorCount(), 10);
  EXPECT_EQ(h.GetRowRangeText(), "Rows (2-100000):");
  // Until SetRowCount is called the count is the missing marker and not 0; a build refuses both
  // with the same message.
  EXPECT_EQ(h.GetRowCount(), kMissingInt);
  EXPECT_EQ(h.GetDesignDescription().rfind("Design for importing data that already exists. Specify the minimum and "
                                           "maximum values for each numeric factor. Specify the levels",
                                           0),
            0u);
  EXPECT_TRUE(h.AcceptsCategoricFactors());
  // Categoric factors are accepted but do not multiply the runs: six rows with a three-level
  // factor stay six runs, not eighteen.
  EXPECT_FALSE(h.CrossesCategoricFactors());
  EXPECT_FALSE(h.RandomizesRuns());
  EXPECT_FALSE(h.KeepsBuiltDesign());
  // Without categoric factors the categoric page is left out.
  EXPECT_EQ(h.GetPageIds(0), (std::pair<int, int>{2, 5292}));
  EXPECT_EQ(h.GetPageIds(1), (std::pair<int, int>{16, -1}));
  EXPECT_EQ(h.GetPageIds(2), (std::pair<int, int>{19, -1}));
  // The label is written to the page by BindControls, so the page text can be read only after this
  // call.
  h.BindControls(b.page);
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDummyRSM::kControlRowsLabel)), "Rows (2-100000):");
}

TEST(OoSetupDummyRSM, CategoricFactorsBringTheirPage) {
  RSMBuild b([](auto& d) { d.Numeric(2, 0.0, 10.0).Categoric(1, 3); });
  const OoSetupDummyRSM& h = b.Builder();
  EXPECT_EQ(h.GetPageIds(0), (std::pair<int, int>{2, 5292}));
  // The categoric page takes step 1 and moves the pages after it back by one, so a step number has
  // no fixed page.
  EXPECT_EQ(h.GetPageIds(1), (std::pair<int, int>{3, -1}));
  EXPECT_EQ(h.GetPageIds(2), (std::pair<int, int>{16, -1}));
  EXPECT_EQ(h.GetPageIds(3), (std::pair<int, int>{19, -1}));
}

// Ranges left at -1 to 1 ask question 188: Yes stays to edit them, No goes
// on; one factor over 0 to 10 asks nothing.
TEST(OoSetupDummyRSM, DefaultRangesAskWhetherToEditThem) {
  {
    MessageBoxRecorder shown;
    // One changed range is enough to keep the question away, although the second factor is still
    // at the default of -1 to 1.
    RSMBuild b([](auto& d) { d.Numeric(1, 0.0, 10.0).Numeric(1, -1.0, 1.0); });
    b.Builder().SetRowCount(25);
    EXPECT_TRUE(b.Builder().HasNextPage(0));
    EXPECT_TRUE(shown.Ids().empty());
  }
  for (const int answer : {1, 0}) {
    MessageBoxRecorder shown(answer);
    RSMBuild b([](auto& d) { d.Numeric(2, -1.0, 1.0); });
    b.Builder().SetRowCount(25);
    // Answer 0 is No and goes on; answer 1 is Yes and holds the page.
    EXPECT_EQ(b.Builder().HasNextPage(0), answer == 0) << answer;
    // This has to stop the test on a mismatch, because the next line reads the first text and an
    // empty log has none.
    ASSERT_EQ(shown.Ids(), std::vector<int>{kMsgDefaultFactorRanges});
    EXPECT_EQ(shown.Texts().front(),
              "Factor Lows and Highs have not been changed from the default.\n\nDo you want to edit them now?\n\n"
              "Yes=Edit. No=Continue.");
    EXPECT_EQ(shown.boxes.front().buttonKind, 2);
  }
}

// 25 rows, three numeric factors: 25 runs in the order made, every value
// missing, all in block 0, the quadratic model (1 + 3 + 3 + 3 = 10 terms).
TEST(OoSetupDummyRSM, ABuildLaysOutEmptyRows) {
  MessageBoxRecorder shown;
  RSMBuild b([](auto& d) { d.Numeric(1, 0.0, 10.0).Numeric(1, 5.0, 50.0).Numeric(1, -1.0, 1.0); });
  b.Builder().SetRowCount(25);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 25);
  ASSERT_EQ(b.design.GetFactorCount(), 3);
  EXPECT_EQ(b.design.designType, kDesignHistoricalData);
  EXPECT_EQ(b.design.GetBlockCount(), 1);
  for (int row = 0; row < 25; ++row) {
    // The cells need the missing marker because 0 would be a real setting: it lies inside the
    // ranges of the first and third factors.
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(IsMissing(b.design.GetFactor(f)->RunValues()[row])) << row << " " << f;
    EXPECT_EQ(b.Builder().GetRunBlock(row), 0) << row;
    // The run order counts from 0 and equals the row, since this builder does not randomize.
    EXPECT_EQ(b.design.GetRunOrder(row), row) << row;
  }
  // The ranges stay as described.
  EXPECT_EQ(b.design.GetFactor(1)->low, 5.0);
  EXPECT_EQ(b.design.GetFactor(1)->high, 50.0);
  const OoUserModel* model = &b.design.GetUserModel();
  EXPECT_EQ(model->GetTermCount(), 10);
  OoValue rows;
  // The row count reaches the design's dictionary through the build, without a call to
  // SaveSettings.
  ASSERT_TRUE(b.design.dictionary->GetValue(DictKey::kDummyRows, rows, -1));
  EXPECT_EQ(rows.ToInt(), 25);
  EXPECT_TRUE(shown.Ids().empty());
}

// A numeric and a categoric factor of three levels: the quadratic model over
// A then the two-factor model over B (1, A, A^2, B[1], B[2], AB[1], AB[2]: 7
// terms); the categoric settings are left to the data.
TEST(OoSetupDummyRSM, TheModelCoversTheCategoricFactors) {
  MessageBoxRecorder shown;
  RSMBuild b([](auto& d) { d.Numeric(1, 0.0, 10.0).Categoric(1, 3); });
  // Six rows are fewer than the seven terms of the model, and the build still goes through.
  b.Builder().SetRowCount(6);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 6);
  ASSERT_EQ(b.design.GetFactorCount(), 2);
  EXPECT_NE(b.design.GetFactor(0)->kind, kFactorCategoric);
  EXPECT_EQ(b.design.GetFactor(1)->kind, kFactorCategoric);
  // The check covers the numeric factor alone, at index 0 because it was described first.
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(IsMissing(b.design.GetFactor(0)->RunValues()[row]));
  const OoUserModel* model = &b.design.GetUserModel();
  EXPECT_TRUE(model->UsesFactor(0));
  EXPECT_TRUE(model->UsesFactor(1));
}

// The constraints of the factors reach the design.
TEST(OoSetupDummyRSM, TheConstraintsReachTheDesign) {
  MessageBoxRecorder shown;
  RSMBuild b([](auto& d) { d.Numeric(2, 0.0, 10.0); });
  // The two coefficients and the limit say A + B <= 15. With both highs at 10 this cuts off a
  // corner of the region: 10 + 10 = 20 is out, 10 + 5 = 15 is just in.
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(15.0);
  // The constraint goes to the context and not to the design, so it must be there before
  // BuildDesign, which carries it over.
  b.context->SetActiveConstraints(OoConstraintList(std::vector<OoConstraint>{sum}));
  b.Builder().SetRowCount(4);
  ASSERT_TRUE(BuildDesign(*b.context));
  // Exactly one entry: the factor ranges are not added to the list as constraints of their own.
  ASSERT_EQ(b.design.GetConstraintList().size(), 1u);
  EXPECT_TRUE(b.design.GetConstraintList()[0] == sum);
}

// Rows outside the limits (or none): the message, no runs, the build fails;
// the factors and the response stay as described.
TEST(OoSetupDummyRSM, ABuildOutsideTheRowLimitsMakesNoRuns) {
  struct Case {
    int rows;
    int message;
  };
  // A count of 0 and a missing count share one message, while 200000 passes the limit of 100000
  // and has its own.
  for (const Case& c :
       {Case{0, kMsgNoDesignRows}, Case{kMissingInt, kMsgNoDesignRows}, Case{200000, kMsgTooManyRows}}) {
    // Created inside the loop so that each case starts with an empty log and the check for a
    // single message holds.
    MessageBoxRecorder shown;
    RSMBuild b([](auto& d) { d.Numeric(2, 0.0, 10.0); });
    b.Builder().SetRowCount(c.rows);
    EXPECT_FALSE(BuildDesign(*b.context)) << c.rows;
    EXPECT_EQ(b.design.GetRunCount(), 0) << c.rows;
    // Only the runs are refused. Had the failed build cleared the design, the user's factors,
    // ranges and response would be lost with it.
    EXPECT_EQ(b.design.GetFactorCount(), 2) << c.rows;
    EXPECT_EQ(b.design.GetFactor(0)->high, 10.0) << c.rows;
    EXPECT_EQ(b.design.GetResponseCount(), 1) << c.rows;
    EXPECT_EQ(shown.Ids(), std::vector<int>{c.message}) << c.rows;
  }
}

TEST(OoSetupDummyRSM, TheSettingsTravelWithTheDesign) {
  RSMBuild b([](auto& d) { d.Numeric(3, 0.0, 10.0).Categoric(2, 2); });
  b.Builder().SetRowCount(17);
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyResponseSurface, kDesignHistoricalData, 0);
  b.Builder().SaveSettings(dictionary);
  OoValue value;
  ASSERT_TRUE(dictionary.GetValue(DictKey::kNumFacCount, value, -1));
  EXPECT_EQ(value.ToInt(), 3);
  ASSERT_TRUE(dictionary.GetValue(DictKey::kCatFacCount, value, -1));
  EXPECT_EQ(value.ToInt(), 2);
  // One numeric factor, no categoric one and no row count set, so each value checked below differs
  // from the start and must come from the dictionary.
  RSMBuild other([](auto& d) { d.Numeric(1, 0.0, 10.0); });
  other.Builder().LoadSettings(dictionary);
  EXPECT_EQ(other.Builder().GetRowCount(), 17);
  // The context's factor count covers the numeric factors alone: 3 here, not 3 + 2 = 5.
  EXPECT_EQ(other.context->GetFactorCount(), 3);
  EXPECT_EQ(other.context->CtxGetCategoricCount(), 2);
}
