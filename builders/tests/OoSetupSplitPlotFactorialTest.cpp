/*
 * Drives the split-plot two-level builder the way a user would, by writing control values to a
 * recorded page and calling ValidateEntries, then checks the generators, groups, warnings and page
 * controls it derives. SplitBuild sets up the design, context, builder and page in the order the
 * builder needs, and its Open, Choose and Enter helpers stand for user actions. Some tests go on
 * to BuildDesign and compare the built runs with results worked out by hand. Message boxes and
 * status texts are caught by recorders, so a refusal is checked by its message as well as by its
 * return value. The factor letter case is process-wide state, which SplitBuild resets on both
 * entry and exit.
 */
#include "builders/setup/OoSetupSplitPlotFactorial.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoTwoLevelPlan.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StatusText.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;
using Builder = OoSetupSplitPlotFactorial;

namespace {

// The entry page, read by control id.
class Page : public buildertest::RecordingPage {
 public:
  // The key alone selects the value, because it already carries the control id. The control
  // argument plays no part, so a call may pass 0 together with a key for another control.
  OoValue Get(int control, const OoPropertyKey& key) {
    OoValue value;
    GetValue(key, value);
    (void)control;
    return value;
  }
  std::string Text(int control) { return Get(control, OoPropertyKey(control)).ToString(); }
  std::string List(int control) { return Get(control, OoPropertyKey(control, "list")).ToString(); }
  int Shown(int control) { return Get(control, OoPropertyKey(control, "show")).ToInt(); }
};

// Records the status bar texts.
class StatusRecorder {
 public:
  // The hook's lambda captures this, so the recorder must stay at one address while it is
  // installed. texts is declared before m_previous and therefore exists by the time the hook is
  // set. The destructor restores the previous hook before texts goes away.
  StatusRecorder() : m_previous(SetStatusTextHook([this](const std::string& text) { texts.push_back(text); })) {}
  ~StatusRecorder() { SetStatusTextHook(m_previous); }
  std::vector<std::string> texts;

 private:
  StatusTextHook m_previous;
};

// A build context over its own design with the split-plot two-level builder
// current, k numeric factors and the first hard of them hard to change.
struct SplitBuild {
  // Declared before the context, which is given this object's address. Members are destroyed in
  // reverse order, so the context goes first and the design outlives it.
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  // Borrowed from the registry and not deleted here.
  Builder* builder = nullptr;
  Page page;

  SplitBuild(int factors, int hard) {
    // Hard-to-change factors appear in lower case and the others in upper case, as in "c =ab" and
    // "F =aDE". Starting from the reset state keeps an earlier test's letters out of the expected
    // texts.
    ResetFactorLetterCase();
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    context->studyType = kStudyFactorial;
    context->designType = kDesignTwoLevelFactorial;
    // The study type, design type and split-plot kind are filled in before the registry lookup,
    // since Find receives the context as well as the ids.
    context->splitPlotKind = 1;
    builder = dynamic_cast<Builder*>(
        BuilderRegistry::Find(*context, kStudyFactorial, kDesignTwoLevelFactorial, kBuilderSplitPlot));
    context->SetCurrentBuilder(builder);
    context->SetCountByKind(kFactorNumeric, factors);
    OoFactorTable& table = *context->GetFactorTable();
    // The factor table is indexed by entry, so each factor number goes through EntryOfFactor
    // first. With hard = 3, factors 0, 1 and 2 become hard to change and show up as a, b and c.
    for (int f = 0; f < hard; ++f) table.GetEntry(table.EntryOfFactor(f)).changeClass = kChangeClassHard;
    // The builder takes the context's factor count before its page opens.
    builder->UpdateDerived();
    builder->BindControls(page);
  }
  // A build with hard-to-change factors sets the process-wide letter case.
  ~SplitBuild() { ResetFactorLetterCase(); }
  SplitBuild(const SplitBuild&) = delete;
  SplitBuild& operator=(const SplitBuild&) = delete;

  // The user changes a choice control to value (a count, read by its text,
  // or an index).
  void Choose(int control, int value) {
    // Both forms are written because this helper does not know how the control is read.
    // Choose(kControlRuns, 16) means the text "16", while Choose(kControlFraction, 1) means the
    // second list entry. The values must be on the page before ValidateEntries, which is told
    // which control changed.
    page.SetValue(OoPropertyKey(control, "stng"), OoValue(value));
    page.SetValue(OoPropertyKey(control), OoValue(value));
    builder->ValidateEntries(page, control);
  }
  // For fields whose plain value is what counts, such as a typed generator word, the replicate
  // count or a check box, so no "stng" form is written.
  void Enter(int control, const OoValue& value) {
    page.SetValue(OoPropertyKey(control), value);
    builder->ValidateEntries(page, control);
  }
  // The page opened, then runs R and w hard-to-change factors chosen.
  void Open(int runs, int hard) {
    // Control 0 stands for the page opening and fills in the defaults, for example 32 runs for six
    // factors. The choices must follow it, or the defaults would not yet be there to replace.
    builder->ValidateEntries(page, 0);
    Choose(Builder::kControlRuns, runs);
    Choose(Builder::kControlHardToChange, hard);
  }
};

// Joins label and text, so the label "c =" and the text "ab" give "c =ab". Hidden rows are left
// out, and comparing the whole list also proves that no extra row is shown.
std::vector<std::string> GeneratorRows(const Builder& b) {
  std::vector<std::string> rows;
  for (int i = 0; i < Builder::kGeneratorRows; ++i)
    if (b.IsGeneratorShown(i)) rows.push_back(b.GetGeneratorLabel(i) + b.GetGeneratorText(i));
  return rows;
}

// The ids are held in a local so that begin and end belong to the same vector.
long CountOf(const MessageBoxRecorder& shown, int id) {
  const std::vector<int> ids = shown.Ids();
  return std::count(ids.begin(), ids.end(), id);
}
// With no message recorded the result is an empty string, so a later find fails as an ordinary
// expectation instead of back() being called on an empty vector.
std::string LastText(const MessageBoxRecorder& shown) {
  const std::vector<std::string> texts = shown.Texts();
  return texts.empty() ? std::string() : texts.back();
}

}  // namespace

TEST(OoSetupSplitPlotFactorial, IsTheSplitPlotRegularTwoLevelFamily) {
  SplitBuild b(6, 3);
  ASSERT_NE(b.builder, nullptr);
  EXPECT_EQ(b.builder->GetDisplayName(), "Split-Plot Regular Two-Level");
  // The builder's range starts at 3 although the factor list below also offers 2. A two-factor
  // choice is therefore possible on the page and is refused when the design is built.
  EXPECT_EQ(b.builder->GetMinFactorCount(), 3);
  EXPECT_EQ(b.builder->GetMaxFactorCount(), 15);
  EXPECT_TRUE(b.builder->IsSplitPlot());
  EXPECT_TRUE(b.builder->KeepsBuiltDesign());
  EXPECT_TRUE(b.builder->RandomizesRuns());
  EXPECT_FALSE(b.builder->CrossesCategoricFactors());
  // rfind with position 0 can match at the start only, so this tests a prefix and leaves the rest
  // of the description free.
  EXPECT_EQ(b.builder->GetDesignDescription().rfind("Design for 3 to 15 total factors and 1 to 13 hard", 0), 0u);
  // The factor-count list offers every count of the catalogue.
  EXPECT_EQ(b.page.List(Builder::kControlFactors), "2|3|4|5|6|7|8|9|10|11|12|13|14|15");
}

TEST(OoSetupSplitPlotFactorial, SixteenRunsOfSixFactorsWithThreeHardToChange) {
  SplitBuild b(6, 3);
  b.builder->ValidateEntries(b.page, 0);
  // The default R for six factors.
  EXPECT_EQ(b.builder->GetRunsPerReplicate(), 32);
  EXPECT_EQ(b.page.List(Builder::kControlRuns), "8|16|32|64");
  b.Open(16, 3);
  EXPECT_EQ(b.builder->GetFractionsText(), "Full factorial|1/2 fraction");
  EXPECT_EQ(b.page.Shown(Builder::kControlFraction), 1);
  b.Choose(Builder::kControlFraction, 1);
  // The numbers in the name follow the choices: 16 runs, 6 factors, 3 hard to change and 1
  // whole-plot generator. A plain design of 3 factors in 8 runs gives R8F3WK1WP0 in the same way.
  EXPECT_EQ(b.builder->GetAppliedName(), "FGSP_R16F6WK3WP1");
  EXPECT_EQ(b.builder->GetWholePlotGenerators(), 1);
  EXPECT_EQ(b.builder->GetSubplotGenerators(), 1);
  EXPECT_EQ(b.builder->GetWholePlotsPerReplicate(), 4);
  EXPECT_EQ(GeneratorRows(*b.builder), (std::vector<std::string>{"c =ab", "F =aDE"}));
  // a, b base and c generated among the whole-plot factors; D, E base and F
  // generated among the subplot factors.
  EXPECT_EQ(b.builder->GetPlan().GetAllPositions(), (std::vector<int>{0, 1, 3, 4, 2, 5}));
  EXPECT_EQ(b.builder->GetBaseFactorHelp(), "Use only the following factors when editing: a b D E");
  // Words abc, aDEF, bcDEF: resolution III.
  EXPECT_EQ(b.builder->GetResolutionText(), "Res III");
  EXPECT_EQ(b.builder->GetResolutionColour(), Builder::kColourLow);
  // Six two-level factors have 64 combinations and 16 are run. The whole-plot generator and the
  // subplot generator each halve the design, which gives 1/4.
  EXPECT_EQ(b.builder->GetFractionLabel(), "1/4 fraction");
  EXPECT_EQ(b.page.Shown(Builder::kControlGroups), 0);
  EXPECT_EQ(b.page.Text(Builder::kControlWholePlots), "4");

  // Back to the full factorial of the whole plots: E and F generated.
  b.Choose(Builder::kControlFraction, 0);
  // Now a, b and c are all base factors, making 2^3 = 8 whole plots of 2 runs. Sixteen runs allow
  // four base factors, so D is the one left for the subplots and both E and F must be generated.
  EXPECT_EQ(GeneratorRows(*b.builder), (std::vector<std::string>{"E =abD", "F =acD"}));
  EXPECT_EQ(b.builder->GetWholePlotsPerReplicate(), 8);
}

TEST(OoSetupSplitPlotFactorial, EightRunsOfFourFactorsTakeTheGroupingAlternative) {
  SplitBuild b(4, 1);
  b.Open(8, 1);
  EXPECT_EQ(b.builder->GetGroupsText(), "2|4");
  EXPECT_EQ(b.page.Shown(Builder::kControlGroups), 1);
  // Nothing saved: the alternative with the group word.
  EXPECT_EQ(b.builder->GetChosenAlternative(), 1);
  // Four factors in 8 runs leave one generator. Using the shorter word aB for D frees BC to split
  // the whole plots, at the price of the three-letter word aBD.
  EXPECT_EQ(GeneratorRows(*b.builder), (std::vector<std::string>{"D =aB"}));
  EXPECT_EQ(b.builder->GetGroupWordText(0), "BC");
  EXPECT_TRUE(b.builder->IsGroupWordShown(0));
  // This is the number of parts each whole plot is split into, not the total. Factor a gives 2
  // whole plots, the word BC splits each in 2, and the summary reports the resulting 4 groups.
  // Without a group word the count is 0, not 1.
  EXPECT_EQ(b.builder->GetGroupCount(), 2);
  EXPECT_EQ(b.builder->GetSummary(), "No blocks, 4 groups, 8 runs");

  // The first alternative: D = aBC, no group word.
  b.Choose(Builder::kControlGroups, 0);
  // D = aBC gives the defining word aBCD, whose four letters make resolution IV.
  EXPECT_EQ(GeneratorRows(*b.builder), (std::vector<std::string>{"D =aBC"}));
  EXPECT_EQ(b.builder->GetGroupCount(), 0);
  EXPECT_FALSE(b.builder->IsGroupWordShown(0));
  EXPECT_EQ(b.builder->GetResolutionText(), "Res IV");
  EXPECT_EQ(b.builder->GetResolutionColour(), Builder::kColourResIV);
}

TEST(OoSetupSplitPlotFactorial, TheBuildDriverSplitsTheWholePlotsByTheGroupWord) {
  MessageBoxRecorder shown;
  SplitBuild b(4, 1);
  b.Open(8, 1);
  b.builder->UpdateDerived();
  ASSERT_EQ(b.builder->GetChosenAlternative(), 1);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 8);
  // By hand: A takes two values, BC two within each: four groups of two
  // runs, A and BC constant in each, and D = A B in every run.
  std::map<int, std::vector<int>> groups;
  for (int row = 0; row < 8; ++row) groups[b.design.GetRunGroup(row)].push_back(row);
  ASSERT_EQ(groups.size(), 4u);
  // The levels are coded -1 and +1, so multiplying two of them gives the level of their
  // interaction. That is what lets the checks below compare products directly with generator and
  // group words.
  const auto level = [&](int f, int row) { return b.design.GetFactor(f)->RunValues()[row]; };
  for (const auto& [group, rows] : groups) {
    // This must be an ASSERT, because the lines below read rows[0] and rows[1].
    ASSERT_EQ(rows.size(), 2u) << group;
    EXPECT_EQ(level(0, rows[0]), level(0, rows[1]));
    // B and C may each change within a group, but their product may not. The runs (-1, +1) and
    // (+1, -1) both give -1 and so share a group.
    EXPECT_EQ(level(1, rows[0]) * level(2, rows[0]), level(1, rows[1]) * level(2, rows[1]));
  }
  for (int row = 0; row < 8; ++row) EXPECT_EQ(level(3, row), level(0, row) * level(1, row)) << row;
}

TEST(OoSetupSplitPlotFactorial, ARowWithoutGeneratorsOffersThePlainDesignAndOneGroupWord) {
  // Three factors fill 2^3 = 8 runs completely, so there is nothing to generate. The grouping
  // alternative can still split the two whole plots of a, here by the three-factor word aBC.
  SplitBuild b(3, 1);
  b.Open(8, 1);
  EXPECT_EQ(b.builder->GetAppliedName(), "FGSP_R8F3WK1WP0");
  EXPECT_EQ(b.builder->GetChosenAlternative(), 1);
  // Alternative 1: the group-word row alone.
  EXPECT_TRUE(GeneratorRows(*b.builder).empty());
  EXPECT_EQ(b.builder->GetGroupWordText(0), "aBC");
  EXPECT_TRUE(b.builder->IsGroupWordShown(0));
  EXPECT_TRUE(b.builder->AreGeneratorControlsShown());
  // The generator area is shared by generator rows and group words, so it is shown although there
  // is no generator. The two titles are switched separately to match.
  EXPECT_EQ(b.page.Shown(Builder::kControlGroupTitle), 1);
  EXPECT_EQ(b.page.Shown(Builder::kControlGeneratorTitle), 0);
  // Alternative 0: nothing of the generator area.
  b.Choose(Builder::kControlGroups, 0);
  EXPECT_FALSE(b.builder->IsGroupWordShown(0));
  EXPECT_FALSE(b.builder->AreGeneratorControlsShown());
  EXPECT_EQ(b.page.Shown(Builder::kControlEditable), 0);
  EXPECT_EQ(b.builder->GetResolutionText(), "Full");
  EXPECT_EQ(b.builder->GetResolutionColour(), Builder::kColourFull);
}

TEST(OoSetupSplitPlotFactorial, TwoHardToChangeFactorsWithoutGroupWordWarnInOneReplicate) {
  const std::string warning =
      "Warning: Cannot test all hard-to-change factors and interactions. Computational difficulties may also be "
      "encountered.";
  // alternative is the index in the groups list, where 0 is the plain design. The warning text is
  // the same for each row, and what the table varies is the suggestion that goes with it.
  struct Case {
    int factors, runs, alternative;
    const char* suggestion;
  };
  const Case cases[] = {
      {4, 8, 0, "Consider increasing the number of runs."},     // 4 whole plots, D = abC
      {4, 16, 0, "Consider increasing the number of groups."},  // a row with a grouping alternative
      {6, 32, 0, "Consider increasing the number of groups."},  // 4 whole plots of 8 runs
  };
  for (const Case& c : cases) {
    SplitBuild b(c.factors, 2);
    b.Open(c.runs, 2);
    // Opening the page prefers the alternative with a group word when nothing is saved, so the
    // plain design has to be chosen explicitly. Two hard-to-change factors then have 4 whole
    // plots, whose 3 degrees of freedom are used up by a, b and ab with none left for error.
    b.Choose(Builder::kControlGroups, c.alternative);
    EXPECT_TRUE(b.builder->IsWarningShown()) << c.factors << "/" << c.runs;
    EXPECT_EQ(b.builder->GetWarning(), warning);
    EXPECT_EQ(b.builder->GetSuggestion(), c.suggestion) << c.factors << "/" << c.runs;
    EXPECT_EQ(b.page.Shown(Builder::kControlWarning), 1);
  }
  // With the group word of 16 runs, 8 groups: no warning.
  SplitBuild grouped(4, 2);
  // The word splits 4 whole plots into 8 groups. Their 7 degrees of freedom leave 4 for error
  // after a, b and ab.
  grouped.Open(16, 2);
  ASSERT_EQ(grouped.builder->GetChosenAlternative(), 1);
  EXPECT_FALSE(grouped.builder->IsWarningShown());
  // One hard-to-change factor in two whole plots of one replicate.
  SplitBuild single(3, 1);
  single.Open(8, 1);
  single.Choose(Builder::kControlGroups, 0);
  // Two whole plots have a single degree of freedom, which the factor itself uses. The text speaks
  // of one factor and leaves out interactions.
  EXPECT_EQ(single.builder->GetWarning(),
            "Warning: Cannot test hard-to-change factor. Computational difficulties may also be encountered.");
}

TEST(OoSetupSplitPlotFactorial, ReplicatesAndOneBlockPerReplicate) {
  SplitBuild b(4, 1);
  b.Open(8, 1);
  // Everything doubles with the second replicate: 8 runs become 16 and 4 groups become 8. One
  // block per replicate is on at this point, which gives the 2 blocks.
  b.Enter(Builder::kControlReplicates, OoValue(2));
  EXPECT_EQ(b.builder->GetBlockCount(), 2);
  EXPECT_EQ(b.builder->GetSummary(), "2 blocks, 8 groups, 16 runs");
  EXPECT_EQ(b.page.Get(0, OoPropertyKey(Builder::kControlBlockPerReplicate, "enab")).ToInt(), 1);
  b.Enter(Builder::kControlBlockPerReplicate, OoValue(0));
  EXPECT_EQ(b.builder->GetBlockCount(), 1);
  EXPECT_EQ(b.builder->GetSummary(), "No blocks, 8 groups, 16 runs");
  // Outside 1 to 999: message 32, the clamped value back in the control.
  MessageBoxRecorder shown;
  // The recorder is created just before this entry, so the count below belongs to the value 1000
  // alone.
  b.Enter(Builder::kControlReplicates, OoValue(1000));
  // GetFractionValueB gives back the replicate count here.
  EXPECT_EQ(b.builder->GetFractionValueB(), 999);
  EXPECT_EQ(b.page.Text(Builder::kControlReplicates), "999");
  EXPECT_EQ(CountOf(shown, kMsgReplicatesOutOfRange), 1);
}

TEST(OoSetupSplitPlotFactorial, EditingAGeneratorDropsTheSourceNote) {
  // Created before the build, so the hook is in place for the texts sent while the page opens, and
  // removed after the build is gone.
  StatusRecorder status;
  SplitBuild b(6, 1);
  b.Open(32, 1);
  b.Choose(Builder::kControlGroups, 0);
  // A searched row: its note in the status bar while the plain design is chosen.
  EXPECT_EQ(b.builder->GetExtraName(), "Minimum-aberration search");
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.back(), "Minimum-aberration search");
  // Thirty-two runs are 2^5, so six factors leave one generator, which sits in row 0. Typing in
  // that field makes the word the user's own, and the note about where the row came from no longer
  // applies.
  b.Enter(Builder::kControlFirstGenerator, OoValue(std::string("aBCDE")));
  EXPECT_EQ(b.builder->GetExtraName(), "");
  EXPECT_EQ(status.texts.back(), "For Help, press F1");
  EXPECT_EQ(b.builder->GetGeneratorText(0), "aBCDE");
  // The defaults again: the note is back.
  b.builder->ValidateEntries(b.page, Builder::kControlDefaults);
  EXPECT_EQ(b.builder->GetExtraName(), "Minimum-aberration search");
}

TEST(OoSetupSplitPlotFactorial, SavedGroupWordsChooseTheirAlternative) {
  using namespace DictKey;
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, kBuilderSplitPlot);
  dictionary.SetValue(kRunCount, OoValue(8), -1);
  dictionary.SetValue(kWPFactors, OoValue(1), -1);
  dictionary.SetValue(kWPFullFactors, OoValue(1), -1);
  // The index -1 marks a single value, while list entries are numbered from 0. The count and the
  // word are stored under separate keys.
  dictionary.SetValue(kFacGroupGens, OoValue(1), -1);
  dictionary.SetValue(kFacGroupGen, OoValue(std::string("aBC")), 0);
  SplitBuild b(4, 1);
  // The settings are loaded before the page opens, so that opening it picks the alternative from
  // them and not from the default.
  b.builder->LoadSettings(dictionary);
  b.builder->ValidateEntries(b.page, 0);
  EXPECT_EQ(b.builder->GetChosenAlternative(), 1);
  // The saved word, not the row's BC.
  EXPECT_EQ(b.builder->GetGroupWordText(0), "aBC");
  EXPECT_EQ(b.page.Text(Builder::kControlFirstGroupWord), "aBC");

  // A saved count of 0 (a description's measured settings): the plain design.
  dictionary.SetValue(kFacGroupGens, OoValue(0), -1);
  SplitBuild plain(4, 1);
  plain.builder->LoadSettings(dictionary);
  plain.builder->ValidateEntries(plain.page, 0);
  // The word aBC is still in the dictionary at index 0, yet the count of 0 decides. A stored 0
  // also differs from no stored count, which would lead to alternative 1.
  EXPECT_EQ(plain.builder->GetChosenAlternative(), 0);
  EXPECT_EQ(plain.builder->GetGroupCount(), 0);

  // Saving: the keys of the builder and the group words of the last parse.
  SplitBuild saved(4, 1);
  saved.Open(8, 1);
  ASSERT_TRUE(saved.builder->HasNextPage(0));
  OoDesignDictionary out;
  out.SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, kBuilderSplitPlot);
  saved.builder->SaveSettings(out);
  OoValue value;
  ASSERT_TRUE(out.GetValue(kFacGroupGens, value, -1));
  EXPECT_EQ(value.ToInt(), 1);
  ASSERT_TRUE(out.GetValue(kFacGroupGen, value, 0));
  EXPECT_EQ(value.ToString(), "BC");
  ASSERT_TRUE(out.GetValue(kWPFullFactors, value, -1));
  EXPECT_EQ(value.ToInt(), 1);
  ASSERT_TRUE(out.GetValue(kRunCount, value, -1));
  EXPECT_EQ(value.ToInt(), 8);
}

TEST(OoSetupSplitPlotFactorial, MapRunSplitsEveryGroupByTheWordBits) {
  MessageBoxRecorder shown;
  SplitBuild b(4, 1);
  b.Open(8, 1);
  b.builder->UpdateDerived();
  ASSERT_EQ(b.builder->GetGroupCount(), 2);
  ASSERT_TRUE(BuildDesign(*b.context));
  const std::vector<int>& bits = b.builder->GetGroupBits();
  ASSERT_EQ(bits.size(), 8u);
  for (int run = 0; run < 8; ++run) {
    EXPECT_TRUE(bits[run] == 0 || bits[run] == 1);
    // The new group is the old one times the group count plus the run's bit, so group 3 becomes 3
    // * 2 + 0 = 6 or 3 * 2 + 1 = 7. No two old groups can share a new number.
    EXPECT_EQ(b.builder->MapRun(run, 3), 6 + bits[run]);
  }
  // A run whose bits are 1 goes from group 3 to group 7.
  EXPECT_NE(std::find(bits.begin(), bits.end(), 1), bits.end());
}

TEST(OoSetupSplitPlotFactorial, AGeneratorBreakingTheSplitPlotRulesKeepsThePage) {
  SplitBuild b(6, 3);
  b.Open(16, 3);
  b.Choose(Builder::kControlFraction, 1);
  // Confirms that the page lets go with the row's own generators, so the refusals below come from
  // the edited words.
  EXPECT_TRUE(b.builder->HasNextPage(0));
  {
    MessageBoxRecorder shown;
    // c is a whole-plot factor and must stay constant within a whole plot. D changes from run to
    // run there, and c = aD would change with it.
    b.Enter(Builder::kControlFirstGenerator, OoValue(std::string("aD")));
    EXPECT_FALSE(b.builder->HasNextPage(0));
    ASSERT_EQ(CountOf(shown, kMsgFieldErrors), 1);
    EXPECT_NE(LastText(shown).find("Factor c"), std::string::npos) << LastText(shown);
    EXPECT_NE(LastText(shown).find("Must contain only hard-to-change base factors."), std::string::npos);
  }
  // Puts the valid word back first, so that the next error is about F alone.
  b.Enter(Builder::kControlFirstGenerator, OoValue(std::string("ab")));
  {
    MessageBoxRecorder shown;
    // The generator fields have consecutive control ids, so + 1 is the row of F. F = ab would be
    // constant within each whole plot, which a subplot factor must not be.
    b.Enter(Builder::kControlFirstGenerator + 1, OoValue(std::string("ab")));
    EXPECT_FALSE(b.builder->HasNextPage(0));
    ASSERT_EQ(CountOf(shown, kMsgFieldErrors), 1);
    EXPECT_NE(LastText(shown).find("Factor F"), std::string::npos) << LastText(shown);
    EXPECT_NE(LastText(shown).find("Must have at least one easy-to-change base factor."), std::string::npos);
  }
  // Other pages always let go.
  EXPECT_TRUE(b.builder->HasNextPage(1));
}

TEST(OoSetupSplitPlotFactorial, PagesSkipTheEvaluationPageWithoutGenerators) {
  SplitBuild fraction(4, 1);
  fraction.Open(8, 1);
  std::vector<int> kinds;
  for (int page = 0; page < 7; ++page) kinds.push_back(fraction.builder->GetPageIds(page).first);
  EXPECT_EQ(kinds, (std::vector<int>{11, 13, 7, 16, 17, 19, 19}));

  SplitBuild full(3, 1);
  full.Open(8, 1);
  kinds.clear();
  // Without generators page kind 13 drops out and each later page moves up by one, so index 1 now
  // gives kind 7. Code that walks the pages cannot rely on fixed indexes.
  for (int page = 0; page < 6; ++page) kinds.push_back(full.builder->GetPageIds(page).first);
  EXPECT_EQ(kinds, (std::vector<int>{11, 7, 16, 17, 19, 19}));
  EXPECT_EQ(full.builder->GetPageIds(1).second, 0);
}

TEST(OoSetupSplitPlotFactorial, TooManyRunsOrAFactorCountOutsideTheRangeBuildNothing) {
  {
    MessageBoxRecorder shown;
    SplitBuild b(15, 1);
    b.builder->ValidateEntries(b.page, 0);
    ASSERT_EQ(b.builder->GetRunsPerReplicate(), 256);
    // Set on the plan directly, without going through the page. 500 lies within the allowed 1 to
    // 999, so it is the total of 256 * 500 = 128000 runs that stops the build.
    b.builder->GetPlan().SetReplicates(500);
    b.builder->UpdateDerived();
    EXPECT_FALSE(BuildDesign(*b.context));
    EXPECT_EQ(b.design.GetRunCount(), 0);
    ASSERT_EQ(CountOf(shown, kMsgTooManyRows), 1);
    EXPECT_NE(LastText(shown).find("128000"), std::string::npos) << LastText(shown);
    EXPECT_NE(LastText(shown).find("Reduce the number of replicates and/or center points."), std::string::npos);
  }
  {
    MessageBoxRecorder shown;
    // Two factors are one below the builder's minimum of 3, and the refusal comes from the build
    // with no page opened.
    SplitBuild b(2, 1);
    b.builder->UpdateDerived();
    EXPECT_FALSE(BuildDesign(*b.context));
    EXPECT_EQ(b.design.GetRunCount(), 0);
    EXPECT_EQ(CountOf(shown, kMsgFactorCountOutOfRange), 1);
  }
}
