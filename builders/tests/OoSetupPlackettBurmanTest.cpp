// Plackett-Burman designs: the identity and the sizes, the centre-point
// entry, the 12-run design (the cyclic shifts of its generator and the
// all-low run, columns orthogonal), fewer factors than columns, the centre
// runs over a categoric factor, the settings and a cancelled build.
#include "builders/setup/OoSetupPlackettBurman.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A build from a described factorial design of k two-level factors, the last
// `categoric` of them categoric, set up as a script sets it up.
struct DescribedBuild {
  // Declared ahead of the context, which is given its address: members are destroyed in reverse
  // order, so the design outlives the context.
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  buildertest::RecordingPage page;

  // The design is described first, then given its dictionary entries, analysis traits and factor
  // counts, and the context is made last from the finished design. The categoric factors follow
  // the numeric ones, so (19, 1, 3) gives 18 numeric factors, one two-level categoric factor at
  // index 18 and 3 centre points.
  explicit DescribedBuild(int factors, int categoric = 0, int centrePoints = 0) {
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignPlackettBurman)
        .Numeric(factors - categoric)
        .Categoric(categoric, 2)
        .Responses(1)
        .Build();
    design.dictionary->SetDesignKind(kStudyFactorial, kDesignPlackettBurman, 0);
    design.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(centrePoints), -1);
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }
  // The cast to a reference throws std::bad_cast when the context finds another class of builder,
  // so a test stops there instead of going on with the wrong one.
  OoSetupPlackettBurman& Builder() const { return dynamic_cast<OoSetupPlackettBurman&>(context->FindBuilder()); }
  // Writes the value to the page before naming its control as the changed one, since the builder
  // reads the entry back from the page. What the builder corrects can afterwards be read from the
  // same page.
  bool Enter(int control, int value) {
    page.SetValue(OoPropertyKey(control), OoValue(value));
    return Builder().ValidateEntries(page, control);
  }
  // Goes straight to the builder, so an exception thrown by BeginBuild reaches the test.
  bool Build() { return Builder().BeginBuild(*context); }
  // Values are stored by factor, so one run is gathered across the factors; row must be below the
  // run count.
  std::vector<double> Run(int row) const {
    std::vector<double> values;
    for (int f = 0; f < design.GetFactorCount(); ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
    return values;
  }
};

// Exact comparison is enough, because a numeric factor is at -1, 0 or +1 here. It does not suit a
// categoric factor, whose first level is also 0.
bool IsCentre(const std::vector<double>& run) {
  return std::all_of(run.begin(), run.end(), [](double v) { return v == 0.0; });
}

// Clears the cancel request on every way out of the scope, a failed assertion included. The
// request is not part of the builder, so it would otherwise still stand for the tests that follow.
struct CancelReset {
  ~CancelReset() { SetCancelRequested(false); }
};

}  // namespace

TEST(OoSetupPlackettBurman, IdentityPagesAndTexts) {
  auto context = buildertest::MakeContext(kStudyFactorial);
  const auto* b = dynamic_cast<const OoSetupPlackettBurman*>(
      BuilderRegistry::Find(*context, kStudyFactorial, kDesignPlackettBurman, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetCatalogName(), "Plackett-Burman");
  EXPECT_EQ(b->GetDisplayName(), "Plackett-Burman");
  EXPECT_EQ(b->GetMinFactorCount(), 2);
  EXPECT_EQ(b->GetMaxFactorCount(), 47);
  EXPECT_EQ(b->GetFactorRangeText(), "(11, 19, 23, ..., 47)");
  // The choices are the full sizes, each one less than a multiple of four: 11 columns go with 12
  // runs and 19 with 20. The smallest is therefore 11 although the minimum factor count is 2.
  std::vector<int> choices;
  b->GetFactorCountChoices(choices);
  EXPECT_EQ(choices, (std::vector<int>{11, 19, 23, 27, 31, 35, 39, 43, 47}));
  const std::vector<std::pair<int, int>> pages{{7, 5208}, {13, -1}, {16, -1}, {17, -1}, {19, -1}};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(b->GetPageIds(p), pages[static_cast<std::size_t>(p)]) << p;
  EXPECT_FALSE(b->AcceptsCategoricFactors());
  EXPECT_FALSE(b->AllFactorsCategoric());
  EXPECT_TRUE(b->KeepsBuiltDesign());
  EXPECT_TRUE(b->RandomizesRuns());
  EXPECT_EQ(b->GetBlockCount(), 1);
  EXPECT_EQ(b->GetDesignDescription(),
            "Specialized design for 2 to 47 factors where each factor is set to 2 levels. Use if you can assume the "
            "absence of two-factor interactions, otherwise use a higher resolution fractional factorial design. "
            "Useful for ruggedness testing where you hope to find little or no effect on the response due to any of "
            "the factors.");
  EXPECT_EQ(b->GetAliasWarning(),
            "Warning: No attempt is made to optimize the aliases for Plackett and Burman Designs. We recommend you "
            "use 'Regular 2-Level Factorial' designs if possible.");
  EXPECT_EQ(b->GetSlotNote(),
            "If you are studying less than the number of factors in the table, assign your factors beginning in slot "
            "A, then B, etc. After you have entered all your factors identify the remainder of the slots in the "
            "table as Dummy1, Dummy2, etc.");
}

TEST(OoSetupPlackettBurman, CountsClampToTheNextCataloguedSize) {
  // 11 stays and 12 moves up to 19, which fixes the edge between two sizes; 100 lies above the
  // largest size and comes down to 47.
  const std::vector<std::pair<int, int>> cases{{2, 11},  {11, 11}, {12, 19}, {20, 23}, {44, 47},
                                               {45, 47}, {46, 47}, {47, 47}, {100, 47}};
  for (const auto& [asked, size] : cases) EXPECT_EQ(OoSetupPlackettBurman::ClampCount(asked), size) << asked;
  // The catalogue key is made from the clamped size, so 12 factors look up the design for 19.
  DescribedBuild b(12);
  EXPECT_EQ(b.Builder().ClampFactorCount(), 19);
  EXPECT_EQ(b.Builder().GetCatalogueKey(), "PB_F19");
}

TEST(OoSetupPlackettBurman, CentrePointsOutsideTheLimitsShowMessage33AndAreClamped) {
  MessageBoxRecorder messages;
  DescribedBuild b(19);
  b.Enter(OoSetupPlackettBurman::kControlCenterPointEdit, 3);
  EXPECT_TRUE(messages.Ids().empty());
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupPlackettBurman::kControlTotalRuns)), "23");  // 20 + 3
  // One entry below the range and one above it. The entry still counts as valid after the message,
  // because the builder puts the nearest limit in its place and writes it back to the page.
  for (const auto& [entered, kept] : std::vector<std::pair<int, int>>{{-5, 0}, {5000, 1000}}) {
    messages.Clear();
    EXPECT_TRUE(b.Enter(OoSetupPlackettBurman::kControlCenterPointEdit, entered));
    ASSERT_EQ(messages.Ids(), std::vector<int>{kMsgCenterPointsOutOfRange}) << entered;
    EXPECT_EQ(messages.Texts()[0], "Center points value is not within limits [0-1000].");
    EXPECT_EQ(b.Builder().GetCenterPointCount(), kept);
    EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupPlackettBurman::kControlCenterPointEdit)), std::to_string(kept));
  }
}

TEST(OoSetupPlackettBurman, TwelveRunsAreTheCyclicShiftsOfTheGeneratorAndTheAllLowRun) {
  DescribedBuild b(11, 0, 2);
  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 14);  // 12 + 2 centre runs
  EXPECT_EQ(b.design.designType, kDesignPlackettBurman);
  // Plackett and Burman (1946): the generator + + - + + + - - - + - and its
  // 11 cyclic shifts, with the run of every factor low.
  const std::vector<double> generator{1, 1, -1, 1, 1, 1, -1, -1, -1, 1, -1};
  // A multiset makes the order of the runs irrelevant and still shows a run that is missing or
  // appears twice.
  std::multiset<std::vector<double>> expected;
  for (int shift = 0; shift < 11; ++shift) {
    std::vector<double> run(11);
    // Adding 11 keeps the index from going negative: shift 3 and column 0 give (0 - 3 + 11) % 11 =
    // 8.
    for (int j = 0; j < 11; ++j)
      run[static_cast<std::size_t>(j)] = generator[static_cast<std::size_t>((j - shift + 11) % 11)];
    expected.insert(run);
  }
  // The generator has six highs and five lows, so each column of the shifts sums to 1; this run
  // brings the sum to 0.
  expected.insert(std::vector<double>(11, -1.0));
  std::multiset<std::vector<double>> found;
  std::vector<std::vector<double>> twelve;
  int centres = 0;
  for (int row = 0; row < 14; ++row) {
    if (IsCentre(b.Run(row))) {
      ++centres;
      continue;
    }
    found.insert(b.Run(row));
    twelve.push_back(b.Run(row));
  }
  EXPECT_EQ(centres, 2);
  EXPECT_EQ(found, expected);
  // X'X = 12 I over the intercept and the 11 columns.
  ASSERT_EQ(twelve.size(), 12u);
  // Index -1 stands for the intercept, a column of ones, so its row checks that each factor column
  // is balanced. The products are +1 or -1 and their sums are exact in double, hence no tolerance.
  for (int i = -1; i < 11; ++i)
    for (int j = -1; j < 11; ++j) {
      double sum = 0.0;
      for (const std::vector<double>& run : twelve)
        sum += (i < 0 ? 1.0 : run[static_cast<std::size_t>(i)]) * (j < 0 ? 1.0 : run[static_cast<std::size_t>(j)]);
      EXPECT_EQ(sum, i == j ? 12.0 : 0.0) << i << " " << j;
    }
  // The design model: the intercept and the 11 main effects.
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 12);
}

TEST(OoSetupPlackettBurman, FewerFactorsTakeTheFirstColumns) {
  DescribedBuild b(5);
  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 12);
  ASSERT_EQ(b.design.GetFactorCount(), 5);
  // Six highs in twelve runs show that each column kept is still balanced after the other six are
  // dropped.
  for (int f = 0; f < 5; ++f) {
    int high = 0;
    for (int row = 0; row < 12; ++row) high += b.Run(row)[static_cast<std::size_t>(f)] > 0 ? 1 : 0;
    EXPECT_EQ(high, 6) << f;
  }
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 6);
}

TEST(OoSetupPlackettBurman, ACentrePointStandsForBothLevelsOfACategoricFactor) {
  DescribedBuild b(19, 1, 3);
  // Control 0 names no changed entry; the call fills the page, total included. That total counts a
  // centre point once, 20 + 3 = 23, while the build below makes one run of it per categoric level.
  b.Builder().ValidateEntries(b.page, 0);
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupPlackettBurman::kControlTotalRuns)), "23");
  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 26);  // 20 + 3 x 2
  std::multiset<double> centreLevels;
  for (int row = 0; row < 26; ++row) {
    const std::vector<double> run = b.Run(row);
    // A categoric factor holds its level index, 0 or 1, in place of -1 or +1.
    EXPECT_TRUE(run[18] == 0.0 || run[18] == 1.0) << row;
    // Only the 18 numeric factors decide what a centre run is; the last column is left out because
    // it never marks a centre. Three zeros and three ones then show each centre point at both
    // levels.
    if (std::all_of(run.begin(), run.end() - 1, [](double v) { return v == 0.0; })) centreLevels.insert(run[18]);
  }
  EXPECT_EQ(centreLevels, (std::multiset<double>{0, 0, 0, 1, 1, 1}));
}

TEST(OoSetupPlackettBurman, TheCentrePointCountTravelsWithTheDesign) {
  DescribedBuild b(11, 0, 4);
  EXPECT_EQ(b.Builder().GetCenterPointCount(), 4);
  OoDesignDictionary saved;
  // A separate dictionary receives the count, so the value read below can only come from
  // SaveSettings. Its design kind is set before anything is saved.
  saved.SetDesignKind(kStudyFactorial, kDesignPlackettBurman, 0);
  b.Builder().SaveSettings(saved);
  OoValue value;
  ASSERT_TRUE(saved.GetValue(DictKey::kCenterPointCount, value, -1));
  EXPECT_EQ(value.ToInt(), 4);
}

TEST(OoSetupPlackettBurman, ACancelledBuildThrowsCancelException) {
  CancelReset reset;
  DescribedBuild b(11);
  // Raised only after the setup, so that the build is what meets the request.
  SetCancelRequested(true);
  try {
    b.Build();
    FAIL() << "no exception";
  } catch (const CancelException& e) {
    EXPECT_STREQ(e.what(), "Cancelled during build. You will have to restart the build process again.");
  }
}

TEST(OoSetupPlackettBurman, EveryFactorCategoricTakesNoCentreRuns) {
  // Without a numeric factor there is nothing to set to a middle value, so the 2 centre points
  // asked for add no runs and 12 remain.
  DescribedBuild b(11, 11, 2);
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(b.design.GetRunCount(), 12);
  for (int row = 0; row < 12; ++row)
    for (double v : b.Run(row)) EXPECT_TRUE(v == 0.0 || v == 1.0) << row;
}
