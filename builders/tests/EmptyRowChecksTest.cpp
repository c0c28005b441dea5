/*
 * Checks the row count rules shared by the families that build empty rows, first through the free
 * functions and then through each family's rows field and page change. An entry is checked as it
 * is typed and clamped when out of range, while an empty field is let through and caught on
 * leaving the first page or at build time. Each case is judged by the captured message texts as
 * well as by the returned value.
 */
#include "builders/driver/EmptyRowChecks.h"

#include "builders/setup/OoSetupDummyMix.h"
#include "builders/setup/OoSetupDummyRSM.h"
#include "builders/plans/OoSimpleSample.h"
#include "builders/tests/EmptyRowBuild.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoValue.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using buildertest::EmptyRowBuild;
using testsupport::MessageBoxRecorder;

namespace {

const char kNoRowsText[] = "There are no rows in the design.\n\nPlease enter a number in the Rows field.";

// One refused entry: the count typed, the message it brings up and the count left afterwards. The
// same table drives the direct check and the rows field of each family, so a new case covers all
// of them.
struct RowCase {
  int typed;
  int message;
  const char* text;  // the whole text shown
  int clamped;
};

// Typed counts outside 2..100000 and what the user is shown; the count is
// clamped into the range.
const RowCase kRowCases[] = {
    {0, kMsgNoDesignRows, kNoRowsText, 2},
    {1, kMsgValueNotWithinLimits, "Value is not within limits", 2},
    {-7, kMsgValueNotWithinLimits, "Value is not within limits", 2},
    {200000, kMsgTooManyRows, "Cannot create a design with 200000 rows. The maximum number of rows is 100000.\n\n",
     100000},
};

}  // namespace

// The count is passed by reference and rewritten even though the check fails, so a caller holds a
// usable number afterwards: 200000 becomes 100000 and -7 becomes 2. Zero has its own message,
// unlike 1, though both lie below the minimum.
TEST(EmptyRowChecks, ARefusedCountShowsItsMessageAndIsClamped) {
  for (const RowCase& c : kRowCases) {
    // A new recorder for each case keeps the list to that case's single message.
    MessageBoxRecorder shown;
    int rows = c.typed;
    EXPECT_FALSE(CheckRowCountEntry(rows)) << c.typed;
    EXPECT_EQ(rows, c.clamped) << c.typed;
    ASSERT_EQ(shown.Ids(), std::vector<int>{c.message}) << c.typed;
    EXPECT_EQ(shown.Texts().front(), c.text) << c.typed;
    EXPECT_TRUE(shown.boxes.front().isError) << c.typed;
  }
}

TEST(EmptyRowChecks, CountsInRangeAndAnEmptyFieldPass) {
  MessageBoxRecorder shown;
  // Both ends of the range are valid. The missing value has to pass unchanged, or the user could
  // not clear the field before typing a new number.
  for (int typed : {2, 30, 100000, kMissingInt}) {
    int rows = typed;
    EXPECT_TRUE(CheckRowCountEntry(rows)) << typed;
    EXPECT_EQ(rows, typed);
  }
  EXPECT_TRUE(shown.Ids().empty());
  // The page check and the build check catch the empty field.
  EXPECT_TRUE(CheckRowCountEntered(5));
  EXPECT_FALSE(CheckRowCountEntered(kMissingInt));
  EXPECT_FALSE(CheckRowCountForBuild(kMissingInt));
  EXPECT_FALSE(CheckRowCountForBuild(100001));
  EXPECT_TRUE(CheckRowCountForBuild(2));
  // The three refusals appear in call order; the two accepted counts add nothing.
  EXPECT_EQ(shown.Ids(), (std::vector<int>{kMsgNoDesignRows, kMsgNoDesignRows, kMsgTooManyRows}));
  EXPECT_EQ(shown.Texts()[0], kNoRowsText);
}

TEST(EmptyRowChecks, DefaultRangesAreMinusOneToOneWithinTheTolerance) {
  // 1 + 1e-12 lies within the relative tolerance 3e-12 of 1; 1 + 1e-10 does not.
  EXPECT_TRUE(HasDefaultRanges(OoFloatArray{-1.0, -1.0}, OoFloatArray{1.0, 1.0 + 1e-12}));
  EXPECT_FALSE(HasDefaultRanges(OoFloatArray{-1.0, -1.0}, OoFloatArray{1.0, 1.0 + 1e-10}));
  // One range that differs is enough: the first factor is at -1 to 1, but the second runs from 0
  // to 10.
  EXPECT_FALSE(HasDefaultRanges(OoFloatArray{-1.0, 0.0}, OoFloatArray{1.0, 10.0}));
  // Without any factors the answer is false, so empty arrays do not count as default ranges.
  EXPECT_FALSE(HasDefaultRanges(OoFloatArray{}, OoFloatArray{}));
}

// Each family's rows field: the same messages and clamping; the simple sample
// answers false for a refused entry, the historical families true.
TEST(EmptyRowChecks, EveryFamilysRowsFieldChecksTheCount) {
  for (const RowCase& c : kRowCases) {
    {
      MessageBoxRecorder shown;
      EmptyRowBuild<OoSimpleSample> b(kStudyFactorial, kDesignSimpleSample, [](auto&) {});
      EXPECT_FALSE(b.TypeRows(OoSimpleSample::kControlRows, OoValue(c.typed))) << c.typed;
      EXPECT_EQ(b.Builder().GetRowCount(), c.clamped);
      // The clamped count is also written back to the page, so the field shows the number that the
      // family holds.
      EXPECT_EQ(b.page.Text(OoPropertyKey(OoSimpleSample::kControlRows)), std::to_string(c.clamped));
      EXPECT_EQ(shown.Texts(), std::vector<std::string>{c.text});
    }
    {
      MessageBoxRecorder shown;
      EmptyRowBuild<OoSetupDummyRSM> b(kStudyResponseSurface, kDesignHistoricalData,
                                       [](auto& d) { d.Numeric(2, 0.0, 10.0); });
      // The return value does not reveal a refusal here. Code that relies on it for this family
      // must look at the row count or the message instead.
      EXPECT_TRUE(b.TypeRows(OoSetupDummyRSM::kControlRows, OoValue(c.typed))) << c.typed;
      EXPECT_EQ(b.Builder().GetRowCount(), c.clamped);
      EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDummyRSM::kControlRows)), std::to_string(c.clamped));
      EXPECT_EQ(shown.Texts(), std::vector<std::string>{c.text});
    }
    {
      MessageBoxRecorder shown;
      EmptyRowBuild<OoSetupDummyMix> b(kStudyMixture, kDesignHistoricalData,
                                       [](auto& d) { d.Mixture(3, 0.0, 1.0).MixtureTotal(1.0); });
      EXPECT_TRUE(b.TypeRows(OoSetupDummyMix::kControlRows, OoValue(c.typed))) << c.typed;
      EXPECT_EQ(b.Builder().GetRowCount(), c.clamped);
      EXPECT_EQ(shown.Texts(), std::vector<std::string>{c.text});
    }
  }
}

// An empty rows field passes the entry and is caught on leaving page 0.
TEST(EmptyRowChecks, LeavingTheFirstPageWithoutRowsKeepsThePage) {
  // One recorder spans all three families, so the final comparison expects three copies of the
  // same text.
  MessageBoxRecorder shown;
  EmptyRowBuild<OoSimpleSample> sample(kStudyFactorial, kDesignSimpleSample, [](auto&) {});
  EmptyRowBuild<OoSetupDummyRSM> rsm(kStudyResponseSurface, kDesignHistoricalData,
                                     [](auto& d) { d.Numeric(2, 0.0, 10.0); });
  EmptyRowBuild<OoSetupDummyMix> mix(kStudyMixture, kDesignHistoricalData,
                                     [](auto& d) { d.Mixture(3, 0.0, 1.0).MixtureTotal(1.0); });
  EXPECT_TRUE(sample.TypeRows(OoSimpleSample::kControlRows, OoValue(std::string())));
  EXPECT_EQ(sample.Builder().GetRowCount(), kMissingInt);
  EXPECT_TRUE(shown.Ids().empty());
  EXPECT_FALSE(sample.Builder().HasNextPage(0));
  // Nothing was typed for this family or the mixture one, so they start without a row count and
  // are stopped just like the cleared field.
  EXPECT_FALSE(rsm.Builder().HasNextPage(0));
  EXPECT_FALSE(mix.Builder().HasNextPage(0));
  EXPECT_EQ(shown.Texts(), (std::vector<std::string>(3, kNoRowsText)));
  // Later pages pass.
  EXPECT_TRUE(sample.Builder().HasNextPage(1));
  EXPECT_TRUE(rsm.Builder().HasNextPage(1));
  EXPECT_TRUE(mix.Builder().HasNextPage(1));
}
