/*
 * Pins what a design family gets from the builder base class when it overrides little, how
 * catalogue header entries behave, and when the centre-point check warns, asks or refuses.
 * Families work against a build context that holds the factor counts, level counts and mixture
 * groups, so a test fills the context before it questions the family. Message boxes are captured
 * by a recorder whose answer field plays the user's reply, while script messages go through a
 * shared queue.
 */
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoCatalogHeader.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/tables/OoFactorTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using buildertest::MakeContext;
using buildertest::TestFamily;
using buildertest::UseTestFamily;
using testsupport::MessageBoxRecorder;

namespace {

// A family that sets no catalogue name still returns visible placeholder texts instead of empty
// ones. The display name is the prefix followed directly by the catalogue name, so the prefix must
// carry its own trailing space; the catalogue name stays without it.
TEST(DesignBuilderInterface, AFamilyThatNeverNamesItselfSaysSo) {
  auto context = MakeContext();
  TestFamily family(context.get(), 3, 7);
  EXPECT_EQ(family.GetCatalogName(), "forgot to init mCatalogName");
  EXPECT_EQ(family.GetDisplayName(), "forgot to init mCatalogName");
  EXPECT_EQ(family.GetDesignDescription(),
            "Need to create help text for this design description.  (see function GetDesignDescription() for "
            "this builder)");
  family.SetName("Optimal (custom)", "Split-Plot ");
  EXPECT_EQ(family.GetDisplayName(), "Split-Plot Optimal (custom)");
  EXPECT_EQ(family.GetCatalogName(), "Optimal (custom)");
}

// These defaults are what a new family inherits unless it overrides them, so changing one changes
// the behaviour of the families that rely on it.
TEST(DesignBuilderInterface, BaseAnswers) {
  auto context = MakeContext();
  TestFamily family(context.get(), 4, 2);
  EXPECT_EQ(family.GetStudyType(), 4);
  EXPECT_EQ(family.GetDesignType(), 2);
  EXPECT_EQ(family.GetCatalogDesignType(), 2);
  EXPECT_EQ(family.GetSplitPlotKind(), 0);
  EXPECT_FALSE(family.IsSplitPlot());
  EXPECT_TRUE(family.IsFactorialStudy());
  EXPECT_FALSE(family.IsCatalogHeader());
  EXPECT_TRUE(family.GetConstructionFlag());
  EXPECT_TRUE(family.IsFoundByDesignType());
  EXPECT_TRUE(family.HasNextPage(3));
  EXPECT_FALSE(family.KeepsBuiltDesign());
  EXPECT_TRUE(family.RandomizesRuns());
  EXPECT_EQ(family.GetExtraName(), "");
  EXPECT_EQ(family.GetSwitchDesignType(0), 0);
  EXPECT_EQ(family.GetCountA(true), 1);
  EXPECT_EQ(family.GetCountB(), 0);
  EXPECT_EQ(family.GetGroupCount(), 0);
  // By default the second argument comes back unchanged, so run 3 stays run 3 whatever the first
  // argument, here 7, is.
  EXPECT_EQ(family.MapRun(7, 3), 3);
  EXPECT_EQ(family.GetFractionValueB(), 1);
  EXPECT_EQ(family.GetFractionValueC(), 1);
  EXPECT_EQ(family.GetBlockCount(), 1);
  EXPECT_EQ(family.GetHardToChangeCount(), 0);
  // The base has no fraction lists and answers null, so code that asks a family for one has to
  // test the pointer before using it.
  EXPECT_EQ(family.GetFractionList1(), nullptr);
  EXPECT_EQ(family.GetFractionList2(), nullptr);
  EXPECT_EQ(family.GetFractionList3(), nullptr);
  EXPECT_EQ(family.GetFractionList4(), nullptr);
  EXPECT_EQ(family.GetFractionList5(), nullptr);
  EXPECT_EQ(family.GetFractionList6(), nullptr);
  EXPECT_EQ(family.GetFractionList7(), nullptr);
  EXPECT_DOUBLE_EQ(family.GetAxialDistance(), 1.0);
  EXPECT_FALSE(family.UsesAxialRanges());
  // The default accepts candidate data, even null, so a family that needs real data must override
  // this to be able to refuse.
  EXPECT_TRUE(family.SetCandidateData(nullptr));
  EXPECT_FALSE(family.AreCandidateSettingsStale());
  family.SetSplitPlotKind(1);
  EXPECT_TRUE(family.IsSplitPlot());

  // The base leaves the caller's array alone: the old entry survives. GetFactorCountTexts differs,
  // as it replaces what the array held.
  OoStringArray choices{"kept"};
  family.GetChoiceTexts(choices);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0], "kept");

  // The fraction factor count is read from the context at the time of the call, so a count set
  // after the family was made is seen.
  context->SetFactorCount(6);
  EXPECT_EQ(family.GetFractionFactorCount(), 6);
}

// Both limits are included, so 2 to 21 gives 21 - 2 + 1 = 20 choices. The output arrays start with
// stale entries to show that they are replaced, not extended.
TEST(DesignBuilderInterface, FactorCountChoicesTextsAndRange) {
  auto context = MakeContext();
  TestFamily family(context.get(), 3, 7);
  family.SetLimits(2, 21);
  std::vector<int> counts{99};
  family.GetFactorCountChoices(counts);
  ASSERT_EQ(counts.size(), 20u);
  EXPECT_EQ(counts.front(), 2);
  EXPECT_EQ(counts.back(), 21);
  OoStringArray texts{"old"};
  family.GetFactorCountTexts(texts);
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[0], "2");
  EXPECT_EQ(texts[19], "21");
  EXPECT_EQ(family.GetFactorRangeText(), "(2 to 21)");

  family.SetLimits(2, 50);
  EXPECT_EQ(family.GetFactorRangeText(), "(2 to 50)");

  // A minimum above the maximum means no choices at all. Both arrays still hold 20 entries from
  // the calls above, so this also shows that they are emptied when there is nothing to add.
  family.SetLimits(5, 4);
  family.GetFactorCountChoices(counts);
  EXPECT_TRUE(counts.empty());
  family.GetFactorCountTexts(texts);
  EXPECT_TRUE(texts.empty());
}

TEST(DesignBuilderInterface, ClampFactorCountUsesTheContextsCount) {
  auto context = MakeContext();
  TestFamily family(context.get(), 3, 7);
  family.SetLimits(2, 21);
  struct Case {
    int count;
    int clamped;
  };
  for (const Case& c : {Case{0, 2}, Case{30, 21}, Case{7, 7}, Case{2, 2}, Case{21, 21}}) {
    // The clamp takes no argument and works on the context's count, so that count has to be set
    // first. A count of 30 comes back as 21 and 0 as 2, while the limits themselves pass
    // unchanged.
    context->SetFactorCount(c.count);
    EXPECT_EQ(family.ClampFactorCount(), c.clamped) << c.count;
  }
}

// The groups end up in the context, where code that never sees this family can read them. Two
// default groups are enough for the context to report that it has mixture groups.
TEST(DesignBuilderInterface, SetMixtureGroupsCopiesIntoTheContext) {
  auto context = MakeContext(2);
  TestFamily family(context.get(), 2, 11);
  std::vector<OoMixtureGroup> groups(2);
  family.SetMixtureGroups(groups);
  EXPECT_EQ(context->CtxGetMixtureGroups().size(), 2u);
  EXPECT_TRUE(context->CtxHasMixtureGroups());
}

// ---------------------------------------------------------------- catalogue header

TEST(OoCatalogHeader, IdentityPagesAndHelpTexts) {
  auto context = MakeContext();
  struct Case {
    int kind;
    const char* title;
    std::string start;
  };
  const std::vector<Case> cases{
      {0, "Randomized",
       "Randomized designs are intended to be run in random order. Use these designs if you can "
       "change the settings of your process between each run. Click on the light-bulb for more "
       "descriptions of each design."},
      {1, "Split-Plot",
       "Split-Plot designs are used when one or more factors cannot be changed between each run. "
       "Use these designs if you have a factor in your process that is difficult to change and "
       "must be held at a constant setting while the other factors change. Check the Help system "
       "for more information."},
      {2, "Supersaturated",
       "The default design model is quadratic for response surface designs. Supersaturated designs have fewer rows "
       "in the design than terms in the design model. The extra step of choosing a subset of the full design model "
       "must be taken before analysis. Terms in any subset model may be partially or completely aliased with terms "
       "in the design model. Model selection is more difficult for this reason."},
      {3, "Other", ""},
  };
  // The kind selects the help text and is also what GetSplitPlotKind answers; kind 3 has no text.
  // A header is a heading in the list, not a design: its design type is 0, it allows no factors
  // and it does not let the user go on to a next page.
  for (const Case& c : cases) {
    OoCatalogHeader header(context.get(), 3, c.title, c.kind);
    EXPECT_EQ(header.GetDesignDescription(), c.start) << c.kind;
    EXPECT_EQ(header.GetCatalogName(), c.title);
    EXPECT_EQ(header.GetSplitPlotKind(), c.kind);
    EXPECT_EQ(header.GetDesignType(), 0);
    EXPECT_TRUE(header.IsCatalogHeader());
    EXPECT_TRUE(header.GetConstructionFlag());
    EXPECT_FALSE(header.HasNextPage(0));
    EXPECT_EQ(header.GetPageIds(0), (DesignBuilderInterface::PageIds{0, 5425}));
    EXPECT_EQ(header.GetPageIds(4), (DesignBuilderInterface::PageIds{0, 5425}));
    EXPECT_EQ(header.GetMaxFactorCount(), 0);
  }
}

TEST(OoCatalogHeader, BuildReportsAnUnrecognizedTypeOnlyInAScript) {
  auto context = MakeContext();
  OoCatalogHeader header(context.get(), 3, "Randomized", 0);
  // The queue is shared by the whole process, so messages left by earlier tests must go before the
  // count of zero means anything.
  ClearMessageQueue();
  header.Build();
  EXPECT_EQ(QueuedMessageCount(), 0u);

  ScriptHooks hooks;
  hooks.isActive = [] { return true; };
  const ScriptHooks previous = SetScriptHooks(hooks);
  header.Build();
  // The old hooks go back before the first ASSERT, because a failing ASSERT leaves the test at
  // once and would otherwise leave scripting switched on for later tests.
  SetScriptHooks(previous);
  const std::optional<OoMessage> message = TakeNextQueuedMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, 97);
  EXPECT_EQ(message->text, "Unrecognized design type.");
  ClearMessageQueue();
}

// ---------------------------------------------------------------- centre-point check

// A response-surface context whose current family keeps its categoric factors
// (the driver does not cross them), with the categoric level counts given and
// numeric factors after them.
struct CenterPointSetup {
  std::unique_ptr<OoBuildContext> context = MakeContext(3);
  // Points to a builder owned by the context, so it is valid only as long as the context is.
  TestFamily* family = nullptr;
  CenterPointSetup(int numeric, const std::vector<int>& categoricLevels) {
    family = &UseTestFamily(*context, 3, 10, 1, 20);
    // UseTestFamily leaves crosses true, which would silence the size check and the duplication
    // notes that most users of this setup look for.
    family->crosses = false;
    // The counts come first because the loop below takes its length and the factor types from
    // them.
    context->SetCountByKind(kFactorCategoric, static_cast<int>(categoricLevels.size()));
    context->SetCountByKind(kFactorNumeric, numeric);
    // Counts categoric factors only, as i also passes over numeric ones. Too few level counts make
    // at() throw; too many are caught by the check after the loop.
    std::size_t next = 0;
    for (int i = 0; i < context->GetTotalFactorCount(); ++i) {
      if (context->CtxGetFactorType(i) != kFactorCategoric) continue;
      context->CtxSetFactorLevelCount(i, categoricLevels.at(next));
      EXPECT_EQ(context->CtxGetFactorLevelCount(i), categoricLevels[next]);
      ++next;
    }
    EXPECT_EQ(next, categoricLevels.size());
  }
};

// Zero or a negative request ends the check at once, although this setup has a categoric factor
// that would otherwise bring up the duplication note.
TEST(CheckCenterPoints, NoneRequestedPassesWithoutAMessage) {
  MessageBoxRecorder shown;
  CenterPointSetup setup(1, {3});
  EXPECT_TRUE(setup.family->CheckCenterPoints(0));
  EXPECT_TRUE(setup.family->CheckCenterPoints(-2));
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(CheckCenterPoints, TooManyRunsFailsWithoutAsking) {
  MessageBoxRecorder shown;
  // 3 x 59 x 113 = 20001 level combinations; 2 x 5 x 20001 = 200010 runs.
  CenterPointSetup setup(1, {3, 59, 113});
  EXPECT_EQ(setup.context->CtxGetCategoricCombinations(), 20001);
  EXPECT_FALSE(setup.family->CheckCenterPoints(5));
  // Exactly one box appears, so the size limit is tested before the duplication note and the user
  // is never asked about a design that is refused anyway.
  ASSERT_EQ(shown.Ids(), std::vector<int>{218});
  EXPECT_TRUE(shown.boxes[0].isError);
  EXPECT_NE(shown.boxes[0].text.find("would be 200010."), std::string::npos) << shown.boxes[0].text;
}

// The family's allCategoric flag stays false here, so the note follows from the context having no
// numeric factors, not from that flag.
TEST(CheckCenterPoints, EveryFactorCategoricGivesTheImpossibleNote) {
  MessageBoxRecorder shown;
  CenterPointSetup setup(0, {2, 3});
  EXPECT_TRUE(setup.family->CheckCenterPoints(4));
  ASSERT_EQ(shown.Ids(), std::vector<int>{171});
  EXPECT_NE(shown.boxes[0].text.find("requested 4 center points"), std::string::npos) << shown.boxes[0].text;

  // The note is a question: an answer of 0 makes the check fail, and the recorder's initial answer
  // lets it pass.
  shown.answer = 0;
  EXPECT_FALSE(setup.family->CheckCenterPoints(4));
}

TEST(CheckCenterPoints, MixedFactorsGiveTheDuplicationNote) {
  MessageBoxRecorder shown;
  CenterPointSetup setup(2, {3});
  EXPECT_TRUE(setup.family->CheckCenterPoints(2));
  ASSERT_EQ(shown.Ids(), std::vector<int>{165});
  // rfind with position 0 matches only at the start, so this tests the opening words of the text.
  // The 6 below is 3 categoric levels times the 2 requested points.
  EXPECT_EQ(shown.boxes[0].text.rfind("Center points are duplicated for each combination of categoric levels.\n\n", 0),
            0u)
      << shown.boxes[0].text;
  EXPECT_NE(shown.boxes[0].text.find("6 center points per block instead of the requested 2"), std::string::npos)
      << shown.boxes[0].text;

  // A split-plot family that does not accept categoric factors beside the
  // numeric ones duplicates at both levels of each categoric factor.
  setup.family->accepts = false;
  setup.family->SetSplitPlotKind(1);
  shown.answer = 0;
  EXPECT_FALSE(setup.family->CheckCenterPoints(2));
  // The recorder keeps adding to its list, so the second call's box is at index 1. The size is
  // asserted first to keep that index valid.
  ASSERT_EQ(shown.Ids().size(), 2u);
  EXPECT_EQ(shown.boxes[1].text.rfind("Center points are duplicated at both the low and high levels of each categoric "
                                      "factor.This doubles the number of center points for EACH categoric factor in "
                                      "the design.\n\n",
                                      0),
            0u)
      << shown.boxes[1].text;
}

TEST(CheckCenterPoints, ADiscreteNumericFactorAsks) {
  MessageBoxRecorder shown;
  CenterPointSetup setup(2, {});
  setup.family->crosses = true;  // no note; only the discrete question
  OoFactorTable& table = *setup.context->GetFactorTable();
  // The table is indexed by entry, not by factor, so the factor number goes through EntryOfFactor
  // first. One discrete factor out of two is enough to bring up the question.
  table.GetEntry(table.EntryOfFactor(1)).subtype = kFactorSubtypeDiscrete;
  EXPECT_TRUE(setup.context->CtxIsDiscreteFactor(1));
  EXPECT_FALSE(setup.context->CtxIsDiscreteFactor(0));

  EXPECT_TRUE(setup.family->CheckCenterPoints(3));
  ASSERT_EQ(shown.Ids(), std::vector<int>{299});
  shown.answer = 0;
  EXPECT_FALSE(setup.family->CheckCenterPoints(3));
  EXPECT_EQ(shown.Ids().size(), 2u);
}

// The levels and the request are those of the refused design above, yet nothing is shown: the size
// limit and the duplication notes do not apply to a family that crosses its categoric factors.
TEST(CheckCenterPoints, CrossingFamiliesWithContinuousFactorsPassSilently) {
  MessageBoxRecorder shown;
  CenterPointSetup setup(2, {3, 59, 113});
  setup.family->crosses = true;
  EXPECT_TRUE(setup.family->CheckCenterPoints(5));
  EXPECT_TRUE(shown.Ids().empty());
}

}  // namespace
