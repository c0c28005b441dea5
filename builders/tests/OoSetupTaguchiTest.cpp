// Taguchi arrays: the table (designations, sizes, level structure, the two
// published arrays given in full, balance and orthogonality of every
// constructed one), the clamped counts and the chosen array, the page, the
// build of L9 with its level pairs, an unfitting subtype, too many factors,
// the settings and a cancelled build.
#include "builders/setup/OoSetupTaguchi.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/TaguchiArrays.h"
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

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A build from a described factorial design of categoric factors of the
// given level counts, with the array index stored as the file stores it.
struct DescribedBuild {
  // Declared before the context, which is given its address, so that the design is destroyed last.
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  buildertest::RecordingPage page;

  // The order matters: the design is described first, then its dictionary receives the kind, array
  // index and factor count, and the descriptor is computed from the finished design. The context
  // comes last because it takes both the design and the filled descriptor.
  DescribedBuild(int factors, int levels, int subtype) {
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTaguchi)
        .Categoric(factors, levels)
        .Responses(1)
        .Build();
    design.dictionary->SetDesignKind(kStudyFactorial, kDesignTaguchi, 0);
    design.dictionary->SetValue(DictKey::kTaguchiSubType, OoValue(subtype), -1);
    design.dictionary->SetValue(DictKey::kCatFacCount, OoValue(factors), -1);
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }
  // A cast to a reference throws std::bad_cast when the context finds another kind of builder, so
  // a wrong lookup fails the test at once instead of passing on a null pointer.
  OoSetupTaguchi& Builder() const { return dynamic_cast<OoSetupTaguchi&>(context->FindBuilder()); }
  // Calls the builder directly with no page step before it, so the factor count is not clamped
  // first and a misfit reaches the build.
  bool Build() { return Builder().BeginBuild(*context); }
  // Run values are level numbers counted from 0, so a three-level factor gives 0, 1 and 2.
  int Value(int factor, int row) const { return static_cast<int>(design.GetFactor(factor)->RunValues()[row]); }
};

struct CancelReset {
  // The cancel flag outlives the test. Clearing it in a destructor also covers an exception or an
  // early return, and later tests are not cancelled by it.
  ~CancelReset() { SetCancelRequested(false); }
};

// Every column balanced and every two columns holding each level pair
// equally often.
bool IsStrengthTwo(const OoTaguchiArray& a) {
  for (int c = 0; c < a.columns; ++c) {
    std::map<int, int> seen;
    for (int r = 0; r < a.runs; ++r) ++seen[a.Level(r, c)];
    // A level that does not occur has no entry in the map, so the loop below could not notice it.
    // Comparing the number of entries finds it.
    if (static_cast<int>(seen.size()) != a.LevelCount(c)) return false;
    for (const auto& [level, n] : seen)
      if (n * a.LevelCount(c) != a.runs) return false;
  }
  for (int c = 0; c < a.columns; ++c)
    for (int d = c + 1; d < a.columns; ++d) {
      std::map<std::pair<int, int>, int> seen;
      for (int r = 0; r < a.runs; ++r) ++seen[{a.Level(r, c), a.Level(r, d)}];
      // The number of level pairs that must occur. In L9 two three-level columns have 9 pairs,
      // each once in 9 runs, and in L18 a two-level and a three-level column have 6 pairs, each 3
      // times. Testing n * cells against the runs avoids a division that could round.
      const int cells = a.LevelCount(c) * a.LevelCount(d);
      if (static_cast<int>(seen.size()) != cells) return false;
      for (const auto& [pair, n] : seen)
        if (n * cells != a.runs) return false;
    }
  return true;
}

}  // namespace

TEST(TaguchiArrays, TheTableHoldsTheNineteenArraysInDesignationOrder) {
  // levels counts the columns with two, three, four and five levels, in that order. L18 (2^1 x
  // 3^7) has {1, 7, 0, 0}, which adds up to its 8 columns.
  struct Row {
    const char* designation;
    int runs, columns;
    std::array<int, 4> levels;
  };
  // The designations name the structure: L<runs> (<levels>^<columns> ...).
  const std::vector<Row> table{
      {"L4 (2^3)", 4, 3, {3, 0, 0, 0}},
      {"L8 (2^7)", 8, 7, {7, 0, 0, 0}},
      {"L9 (3^4)", 9, 4, {0, 4, 0, 0}},
      {"L12 (2^11)", 12, 11, {11, 0, 0, 0}},
      {"L16 (2^15)", 16, 15, {15, 0, 0, 0}},
      {"L16 (4^5)", 16, 5, {0, 0, 5, 0}},
      {"L18 (2^1 x 3^7)", 18, 8, {1, 7, 0, 0}},
      {"L18 (2^2 x 3^6)", 18, 8, {2, 6, 0, 0}},
      {"L25 (5^6)", 25, 6, {0, 0, 0, 6}},
      {"L27 (3^13)", 27, 13, {0, 13, 0, 0}},
      {"L27 (3^22)", 27, 22, {0, 22, 0, 0}},
      {"L32 (2^31)", 32, 31, {31, 0, 0, 0}},
      {"L32 (2^1 x 4^9)", 32, 10, {1, 0, 9, 0}},
      {"L36 (2^11 x 3^12)", 36, 23, {11, 12, 0, 0}},
      {"L36 (2^3 x 3^13)", 36, 16, {3, 13, 0, 0}},
      {"L50 (2^1 x 5^11)", 50, 12, {1, 0, 0, 11}},
      {"L54 (2^1 x 3^25)", 54, 26, {1, 25, 0, 0}},
      {"L64 (2^63)", 64, 63, {63, 0, 0, 0}},
      {"L64 (4^21)", 64, 21, {0, 0, 21, 0}},
  };
  // An ASSERT, because the loop below uses one index for both tables.
  ASSERT_EQ(static_cast<int>(table.size()), kTaguchiArrayCount);
  for (int d = 0; d < kTaguchiArrayCount; ++d) {
    const OoTaguchiArray& a = kTaguchiArrays[d];
    const Row& row = table[static_cast<std::size_t>(d)];
    SCOPED_TRACE(row.designation);
    EXPECT_STREQ(a.designation, row.designation);
    EXPECT_EQ(a.runs, row.runs);
    EXPECT_EQ(a.columns, row.columns);
    EXPECT_EQ(a.levelColumns, row.levels);
    // One character per cell, so L8 needs 8 * 7 = 56. The length is confirmed before Level reads
    // the cells.
    ASSERT_EQ(std::strlen(a.digits), static_cast<std::size_t>(a.runs * a.columns));
    // The casts to unsigned turn a negative level into a very large number, so one comparison
    // checks both ends of the range.
    for (int r = 0; r < a.runs; ++r)
      for (int c = 0; c < a.columns; ++c)
        ASSERT_LT(static_cast<unsigned>(a.Level(r, c)), static_cast<unsigned>(a.LevelCount(c)));
    // The two published exceptions: the second two-level column of L18
    // (2^2 x 3^6) is unbalanced and L27 (3^22) is not orthogonal throughout.
    const bool exception = d == 7 || d == 10;
    // Checked in both directions, so the exceptions must really fail. For L27 (3^22) this is
    // unavoidable: 22 three-level columns would need 44 degrees of freedom, and 27 runs have 26.
    EXPECT_EQ(IsStrengthTwo(a), !exception);
  }
}

TEST(TaguchiArrays, TheFirstTwoArraysAreThePublishedOnes) {
  // The digits run row by row and count levels from 1, so this string reads 111, 122, 212, 221.
  // Level gives the same cells counted from 0.
  EXPECT_STREQ(kTaguchiArrays[0].digits, "111122212221");
  EXPECT_STREQ(kTaguchiArrays[1].digits,
               "1111111"
               "1112222"
               "1221122"
               "1222211"
               "2121212"
               "2122121"
               "2211221"
               "2212112");
}

TEST(OoSetupTaguchi, IdentityPagesAndTexts) {
  auto context = buildertest::MakeContext(kStudyFactorial);
  const auto* b =
      dynamic_cast<const OoSetupTaguchi*>(BuilderRegistry::Find(*context, kStudyFactorial, kDesignTaguchi, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetCatalogName(), "Taguchi OA");
  // The limits are the column counts of the smallest and the largest arrays, L4 (2^3) and L64
  // (2^63).
  EXPECT_EQ(b->GetMinFactorCount(), 3);
  EXPECT_EQ(b->GetMaxFactorCount(), 63);
  EXPECT_EQ(b->GetMaxCategoricFactorCount(), 63);
  EXPECT_EQ(b->GetFactorRangeText(), "");
  EXPECT_TRUE(b->AllFactorsCategoric());
  EXPECT_FALSE(b->AcceptsCategoricFactors());
  EXPECT_TRUE(b->KeepsBuiltDesign());
  const std::vector<std::pair<int, int>> pages{{9, 175}, {13, -1}, {16, -1}, {17, -1}, {19, -1}};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(b->GetPageIds(p), pages[static_cast<std::size_t>(p)]) << p;
  std::vector<int> choices;
  b->GetFactorCountChoices(choices);
  // The choices keep the order of the array table and are neither sorted nor made unique. The two
  // entries of 8 are the two L18 arrays, so a position in this list is also an array index, as
  // names[6] shows below.
  EXPECT_EQ(choices, (std::vector<int>{3, 7, 4, 11, 15, 5, 8, 8, 6, 13, 22, 31, 10, 23, 16, 12, 26, 63, 21}));
  OoStringArray names;
  b->GetChoiceTexts(names);
  ASSERT_EQ(names.size(), 19u);
  EXPECT_EQ(names[6], "L18 (2^1 x 3^7)");
  EXPECT_EQ(b->GetHelpText().rfind("Taguchi designs are saturated orthogonal arrays--all main effects", 0), 0u);
  EXPECT_NE(b->GetHelpText().find("\n\nSee \"Taguchi designs\" in Help System."), std::string::npos);
}

TEST(OoSetupTaguchi, CountsClampToTheLargestColumnCountNotAbove) {
  const std::vector<std::pair<int, int>> cases{{1, 3},   {2, 3},   {3, 3},   {9, 8},   {14, 13},
                                               {17, 16}, {24, 23}, {62, 31}, {64, 63}, {100, 63}};
  // Counts between two arrays go down, as 14 goes to 13 and 62 to 31. Below the smallest array the
  // result is 3, so a count of 1 or 2 goes up instead.
  for (const auto& [asked, columns] : cases) EXPECT_EQ(OoSetupTaguchi::ClampCount(asked), columns) << asked;
  // The subtype's array when it has the columns, else the first that has.
  EXPECT_EQ(OoSetupTaguchi::ChooseArray(8, 7), 7);
  // The column count has to match exactly. L12 at index 3 has 11 columns, enough for eight
  // factors, yet the search passes it and stops at the first array with 8, which is index 6.
  EXPECT_EQ(OoSetupTaguchi::ChooseArray(8, 0), 6);
  // Indexes outside 0 to 18 count as no preference and lead to the same search, which finds L9 at
  // index 2.
  EXPECT_EQ(OoSetupTaguchi::ChooseArray(4, 40), 2);
  EXPECT_EQ(OoSetupTaguchi::ChooseArray(4, -1), 2);
}

TEST(OoSetupTaguchi, NineFactorsShowTheFirstEightColumnArray) {
  DescribedBuild b(9, 3, 0);
  // No array has nine columns, so the page goes down to 8 and takes the first array of that size,
  // L18 (2^1 x 3^7). The described design still has nine factors.
  EXPECT_TRUE(b.Builder().ValidateEntries(b.page, 0));
  EXPECT_EQ(b.Builder().GetArrayRunCount(), 18);
  EXPECT_EQ(b.Builder().GetLevelColumnCounts(), (std::array<int, 4>{1, 7, 0, 0}));
  // A flag is 1 where the matching column count is not zero.
  EXPECT_EQ(b.Builder().GetShowFlags(), (std::array<int, 4>{1, 1, 0, 0}));
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupTaguchi::kControlRunCount)), "18");
  EXPECT_EQ(b.page.Text(OoPropertyKey(164, "show")), "0");
  EXPECT_EQ(b.page.Text(OoPropertyKey(167, "show")), "1");
  // The designation list gives the factor table the columns' level counts.
  b.Builder().ValidateEntries(b.page, OoSetupTaguchi::kControlDesignation);
  // The factors were described with three levels each, so the 2 here can come from the array's
  // first column alone.
  EXPECT_EQ(b.context->CtxGetFactorLevelCount(0), 2);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(b.context->CtxGetFactorLevelCount(i), 3) << i;
}

TEST(OoSetupTaguchi, L9HoldsEveryLevelPairOnceInEveryTwoColumns) {
  // A subtype of 0 (L4, 3 columns) does not fit four factors; one outside the
  // table neither: both build the first four-column array, L9 (3^4).
  for (int subtype : {2, 0, 40}) {
    DescribedBuild b(4, 3, subtype);
    ASSERT_TRUE(b.Build()) << subtype;
    ASSERT_EQ(b.design.GetRunCount(), 9);
    EXPECT_EQ(b.design.designType, kDesignTaguchi);
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(b.design.GetFactor(c)->GetLevelCount(), 3);
      for (int d = c + 1; d < 4; ++d) {
        std::set<std::pair<int, int>> pairs;
        for (int r = 0; r < 9; ++r) pairs.insert({b.Value(c, r), b.Value(d, r)});
        // Nine runs give at most nine different pairs, so nine in the set means that each
        // combination occurs exactly once.
        EXPECT_EQ(pairs.size(), 9u) << c << " " << d;
      }
    }
    EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 5);  // the intercept and the 4 main effects
  }
}

TEST(OoSetupTaguchi, TheFactorsTakeTheLevelCountsOfTheirColumns) {
  // Eight two-level factors described, L18 (2^1 x 3^7) built: the first
  // stays two-level, the other seven become three-level.
  DescribedBuild b(8, 2, 6);
  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 18);
  EXPECT_EQ(b.design.GetFactor(0)->GetLevelCount(), 2);
  for (int f = 1; f < 8; ++f) {
    EXPECT_EQ(b.design.GetFactor(f)->GetLevelCount(), 3) << f;
    std::multiset<int> levels;
    for (int r = 0; r < 18; ++r) levels.insert(b.Value(f, r));
    // Eighteen runs over three levels make 6 each. With 0 and 2 at 6, the remaining 6 runs are at
    // level 1. Level 2 did not exist in the two-level description, so this also shows that the run
    // values follow the new level count.
    EXPECT_EQ(levels.count(0), 6u);
    EXPECT_EQ(levels.count(2), 6u);
  }
}

TEST(OoSetupTaguchi, MoreFactorsThanTheChosenArrayHasColumnsBuildNothing) {
  MessageBoxRecorder messages;
  // Index 6 has 8 columns and no array has 9, so there is nothing to fall back on.
  DescribedBuild b(9, 3, 6);
  EXPECT_FALSE(b.Build());
  EXPECT_EQ(b.design.GetRunCount(), 0);
  // The factors and the response stay as described.
  EXPECT_EQ(b.design.GetFactorCount(), 9);
  EXPECT_EQ(b.design.GetResponseCount(), 1);
  ASSERT_EQ(messages.Ids(), std::vector<int>{kMsgPlainText});
  EXPECT_EQ(messages.Texts()[0], "That design is not currently available! Please choose a different one.");
}

TEST(OoSetupTaguchi, TheArrayAndTheFactorCountTravelWithTheDesign) {
  // Arrays 6 and 7 both have 8 columns, and a search by count would give 6. Getting 7 back shows
  // that the stored index itself is carried through.
  DescribedBuild b(8, 3, 7);
  EXPECT_EQ(b.context->CtxGetSubtype(), 7);
  EXPECT_EQ(b.context->GetFactorCount(), 8);
  OoDesignDictionary saved;
  saved.SetDesignKind(kStudyFactorial, kDesignTaguchi, 0);
  b.Builder().SaveSettings(saved);
  OoValue value;
  ASSERT_TRUE(saved.GetValue(DictKey::kTaguchiSubType, value, -1));
  EXPECT_EQ(value.ToInt(), 7);
  ASSERT_TRUE(saved.GetValue(DictKey::kCatFacCount, value, -1));
  EXPECT_EQ(value.ToInt(), 8);
}

TEST(OoSetupTaguchi, ACancelledBuildThrowsCancelException) {
  CancelReset reset;
  // The design is described before the flag is set, so the cancellation meets the build and not
  // the setup.
  DescribedBuild b(4, 3, 2);
  SetCancelRequested(true);
  try {
    b.Build();
    // Reached when Build returns normally, which would otherwise let the test pass without the
    // exception.
    FAIL() << "no exception";
  } catch (const CancelException& e) {
    EXPECT_STREQ(e.what(), "Cancelled during build. You will have to restart the build process again.");
  }
}
