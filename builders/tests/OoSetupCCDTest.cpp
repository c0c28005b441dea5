/*
 * Drives the central composite builder as its entry page would and checks the settings, page
 * texts, block choices and runs that come out. A CCDBuild finds the builder through the registry
 * for its context, makes it current and sets the factor counts; tests then mostly open the page
 * and change controls through ValidateEntries. The Page stores what the builder writes, so a value
 * picked by a test and one written by the builder share the same map. Settings are reached by
 * reference, so direct edits act on the builder itself. Finished designs are checked row by row in
 * the builder's own run order, or just by counts where the driver has shuffled whole plots.
 */
#include "builders/setup/OoSetupCCD.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/values/OoLink.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// The entry page: keeps what the builder writes and answers it back.
class Page : public OoInterface {
 public:
  // The tag is part of the map key, so a control's plain value and its "list" text are separate
  // entries. A second write to the same pair replaces the first.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    values[{key.id, key.tag}] = value;
    return true;
  }
  // An absent key returns false and leaves the caller's value as it was.
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    const auto found = values.find({key.id, key.tag});
    if (found == values.end()) return false;
    value = found->second;
    return true;
  }
  // Answers true even for keys that GetValue would not find, so the builder treats the page as
  // having each control it asks about.
  bool HasKey(const OoPropertyKey&) override { return true; }

  // The user picks entry index of a choice control.
  void Select(int control, int index) { SetValue(OoPropertyKey(control), OoValue(index)); }
  // The array reference accepts literals of exactly four characters plus the terminator, such as
  // "list". The default has a zero first character, which selects the untagged key. For a key not
  // yet written the result is the text of a default OoValue.
  std::string Text(int control, const char (&tag)[5] = "\0\0\0\0") {
    OoValue value;
    GetValue(tag[0] ? OoPropertyKey(control, tag) : OoPropertyKey(control), value);
    return value.ToString();
  }

  std::map<std::pair<int, int>, OoValue> values;
};

// A build context over its own design with a CCD builder current and k
// numeric factors; the first hard factors are hard-to-change.
struct CCDBuild {
  // Declared before the context, which is given a pointer to it: members are destroyed in reverse
  // order, so the context goes first.
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  // Stays null when the registry has no match or the match is not an OoSetupCCD; this struct does
  // not delete it.
  OoSetupCCD* builder = nullptr;
  Page page;

  // The study, design type and split-plot kind are in the context before the registry is asked,
  // and the builder is current before the factor count is set. The change classes come last, as
  // they are written into the entries of factors 0 to hard - 1; hard must therefore not exceed
  // factors.
  CCDBuild(int factors, bool splitPlot, int hard = 0) {
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    context->studyType = kStudyResponseSurface;
    context->designType = kDesignCentralComposite;
    context->splitPlotKind = splitPlot ? 1 : 0;
    builder = dynamic_cast<OoSetupCCD*>(
        BuilderRegistry::Find(*context, kStudyResponseSurface, kDesignCentralComposite, splitPlot ? 1 : 0));
    context->SetCurrentBuilder(builder);
    context->SetCountByKind(kFactorNumeric, factors);
    OoFactorTable& table = *context->GetFactorTable();
    // The table has its own entry numbering, so a factor index goes through EntryOfFactor first.
    for (int f = 0; f < hard; ++f) table.GetEntry(table.EntryOfFactor(f)).changeClass = kChangeClassHard;
  }
  // The page opens.
  void Open() { builder->ValidateEntries(page, 0); }
  // The index is a zero-based place in the list, not the value shown there: with block choices 1,
  // 2, 3, index 1 means 2 blocks. The page is written before the builder is told which control
  // changed, because validation reads the new choice from the page.
  void Choose(int control, int index) {
    page.Select(control, index);
    builder->ValidateEntries(page, control);
  }
  // Factor and row count from zero and are not range-checked. The values compared in these tests
  // are coded: -1 and 1 at the factorial levels, 0 at the centre.
  double Value(int factor, int row) const { return design.GetFactor(factor)->RunValues()[row]; }
  int Block(int row) const { return builder->GetRunBlock(row); }
};

// The row is the centre point.
bool IsCentre(const CCDBuild& b, int row, int factors) {
  for (int f = 0; f < factors; ++f)
    if (b.Value(f, row) != 0.0) return false;
  return true;
}

// The row is an axial point at +-alpha on one factor.
bool IsAxial(const CCDBuild& b, int row, int factors, double alpha) {
  // Counts the factors away from zero. A centre row ends with 0 and a row with two factors at
  // alpha with 2, so both are refused.
  int off = 0;
  for (int f = 0; f < factors; ++f) {
    const double v = b.Value(f, row);
    if (v == 0.0) continue;
    // Alpha is often a computed root, hence a tolerance here where the 0 and 1 levels are compared
    // exactly.
    if (std::fabs(std::fabs(v) - alpha) > 1e-12) return false;
    ++off;
  }
  return off == 1;
}

// Looks at magnitudes alone; the pattern of signs is left to the tests that need it.
bool IsFactorial(const CCDBuild& b, int row, int factors) {
  for (int f = 0; f < factors; ++f)
    if (std::fabs(b.Value(f, row)) != 1.0) return false;
  return true;
}

}  // namespace

TEST(OoSetupCCD, TheFactoryMakesTheRandomizedAndTheSplitPlotVariants) {
  CCDBuild randomized(3, false);
  CCDBuild splitPlot(3, true);
  ASSERT_NE(randomized.builder, nullptr);
  ASSERT_NE(splitPlot.builder, nullptr);
  EXPECT_NE(static_cast<void*>(randomized.builder), static_cast<void*>(splitPlot.builder));
  struct Case {
    OoSetupCCD* builder;
    int splitPlotKind, maxFactors, maxCategoric, dialog;
  };
  for (const Case& c : {Case{randomized.builder, 0, 50, 10, 5207}, Case{splitPlot.builder, 1, 21, 0, 5399}}) {
    EXPECT_EQ(c.builder->GetDisplayName(), "Central Composite");
    EXPECT_EQ(c.builder->GetStudyType(), kStudyResponseSurface);
    EXPECT_EQ(c.builder->GetDesignType(), kDesignCentralComposite);
    EXPECT_EQ(c.builder->GetSplitPlotKind(), c.splitPlotKind);
    EXPECT_EQ(c.builder->GetMinFactorCount(), 2);
    EXPECT_EQ(c.builder->GetMaxFactorCount(), c.maxFactors);
    EXPECT_EQ(c.builder->GetMaxCategoricFactorCount(), c.maxCategoric);
    EXPECT_EQ(c.builder->GetPageIds(0), (std::pair<int, int>{1, c.dialog}));
    // A search with rfind limited to position 0 yields 0 just when the text starts with the
    // phrase, and npos otherwise, so the rest of the description may change freely.
    EXPECT_EQ(c.builder->GetDesignDescription().rfind("Each numeric factor is set to 5 levels", 0), 0u);
  }
  EXPECT_TRUE(randomized.builder->CrossesCategoricFactors());
  EXPECT_FALSE(splitPlot.builder->CrossesCategoricFactors());
  EXPECT_EQ(randomized.builder->GetWarningText(), "");
  EXPECT_EQ(splitPlot.builder->GetWarningText().rfind("Before using one of these designs we recommend", 0), 0u);
}

TEST(OoSetupCCD, ThreeFactorsFullCoreInOneBlock) {
  MessageBoxRecorder boxes;
  CCDBuild b(3, false);
  b.Open();
  EXPECT_EQ(b.builder->GetCoreChoicesText(), "Full|Small");
  EXPECT_EQ(b.page.Text(OoSetupCCD::kControlType, "list"), "Full|Small");
  EXPECT_EQ(b.builder->GetBlockChoices(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "CCD03F01");
  const OoCCDSettings& s = b.builder->GetSettings();
  // With one block the factorial part has no centre points of its own and all 6 are counted with
  // the axial part: 8 factorial + 6 axial + 6 centre = 20 runs.
  EXPECT_EQ(s.mCenterPerFactorialBlock, 0);
  EXPECT_EQ(s.mCenterPerAxialBlock, 6);
  EXPECT_EQ(s.mRunCount, 20);
  EXPECT_EQ(s.mAlphaType, kAlphaRotatable);
  EXPECT_NEAR(s.mAlpha, std::pow(8.0, 0.25), 1e-12);  // (F / r)^(1/4), F = 8
  EXPECT_EQ(b.page.Text(OoSetupCCD::kControlRunCount), "20");

  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 20);
  for (int row = 0; row < 8; ++row) EXPECT_TRUE(IsFactorial(b, row, 3)) << row;
  for (int row = 8; row < 14; ++row) EXPECT_TRUE(IsAxial(b, row, 3, s.mAlpha)) << row;
  for (int row = 14; row < 20; ++row) EXPECT_TRUE(IsCentre(b, row, 3)) << row;
  // The axial runs go factor by factor, -alpha first.
  EXPECT_LT(b.Value(0, 8), 0.0);
  EXPECT_GT(b.Value(0, 9), 0.0);
  // Axial rows start at 8 with two per factor, so the third factor's low run is row 8 + 2 * 2 =
  // 12.
  EXPECT_LT(b.Value(2, 12), 0.0);
  EXPECT_EQ(b.design.designType, kDesignCentralComposite);
  // 1 intercept, 3 linear, 3 two-factor and 3 squared terms.
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 10);  // quadratic in 3 factors
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoSetupCCD, FiveFactorsHalfFractionInTwoBlocks) {
  CCDBuild b(5, false);
  b.Open();
  ASSERT_EQ(b.builder->GetCoreChoicesText(), "Full|1/2 Fraction|Small");
  // Index 1 is the half fraction for five factors; for three factors the same index is the small
  // core.
  b.Choose(OoSetupCCD::kControlType, 1);
  EXPECT_EQ(b.builder->GetCoreKind(), kCoreFraction);
  EXPECT_EQ(b.builder->GetFractionExponent(), 1);
  const std::vector<int>& choices = b.builder->GetBlockChoices();
  // The control takes a position, so the place of the value 2 is looked up instead of assumed.
  const auto two = std::find(choices.begin(), choices.end(), 2);
  ASSERT_NE(two, choices.end());
  b.Choose(OoSetupCCD::kControlBlocks, static_cast<int>(two - choices.begin()));
  EXPECT_EQ(b.builder->GetBlockCount(), 2);
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "CCD05R02");
  const OoCCDSettings& s = b.builder->GetSettings();
  EXPECT_EQ(s.mCenterPerFactorialBlock, 8);
  EXPECT_EQ(s.mCenterPerAxialBlock, 2);
  // Block 1 holds 2^4 = 16 factorial and 8 centre runs, block 2 holds 2 * 5 = 10 axial and 2
  // centre runs: 24 + 12 = 36.
  EXPECT_EQ(s.mRunCount, 36);
  EXPECT_EQ(s.mNonCenterTexts[0], "16");
  EXPECT_EQ(s.mCenterTexts[0], "8");
  EXPECT_EQ(s.mNonCenterTexts[1], "10");
  EXPECT_EQ(s.mCenterTexts[1], "2");

  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 36);
  for (int row = 0; row < 16; ++row) {
    EXPECT_TRUE(IsFactorial(b, row, 5)) << row;
    EXPECT_EQ(b.Block(row), 0);
    // E = ABCD, or E = -ABCD, the same in every run of the half fraction.
    const double product = b.Value(0, row) * b.Value(1, row) * b.Value(2, row) * b.Value(3, row);
    // All five levels are 1 or -1, so the product over row 0 gives the sign of the generator. If
    // row 0 is all -1, ABCD is 1 and E is -1, so the sign is -1; a row with just A raised then has
    // ABCD = -1 and must have E = 1.
    const double sign0 = b.Value(4, 0) * b.Value(0, 0) * b.Value(1, 0) * b.Value(2, 0) * b.Value(3, 0);
    EXPECT_EQ(b.Value(4, row), sign0 * product) << row;
  }
  for (int row = 16; row < 24; ++row) EXPECT_TRUE(IsCentre(b, row, 5) && b.Block(row) == 0) << row;
  for (int row = 24; row < 34; ++row) EXPECT_TRUE(IsAxial(b, row, 5, s.mAlpha) && b.Block(row) == 1) << row;
  for (int row = 34; row < 36; ++row) EXPECT_TRUE(IsCentre(b, row, 5) && b.Block(row) == 1) << row;
  EXPECT_EQ(b.design.GetBlockCount(), 2);
}

TEST(OoSetupCCD, SplitPlotGroupsTheHardToChangeSettings) {
  MessageBoxRecorder boxes;
  CCDBuild b(4, true, 2);
  b.Open();
  EXPECT_EQ(b.builder->GetHardToChangeCount(), 2);
  const OoCCDSettings& s = b.builder->GetSettings();
  EXPECT_EQ(s.mAlphaType, kAlphaSpherical);
  // 4 * 4 factorial + 3 * 3 centre + 4 * 2 hard axial + 4 easy axial = 37 runs, in 4 + 3 + 4 + 1 =
  // 12 plots.
  EXPECT_EQ(s.mRunCount, 37);
  EXPECT_EQ(s.mTotalGroups, 12);
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "");

  // The builder's own numbering (the build driver randomizes the plots
  // afterwards).
  RefreshDesign(*b.context);
  b.builder->Build();
  ASSERT_EQ(b.design.GetRunCount(), 37);
  // 4 factorial plots of 4, the first centre plot of 3, 4 HTC axial plots of
  // 2, one ETC axial plot of 4, two more centre plots of 3.
  std::vector<int> expected;
  // The insert call takes the number of copies first and the group number second.
  for (int g = 0; g < 4; ++g) expected.insert(expected.end(), 4, g);
  expected.insert(expected.end(), 3, 4);
  for (int g = 5; g < 9; ++g) expected.insert(expected.end(), 2, g);
  expected.insert(expected.end(), 4, 9);
  expected.insert(expected.end(), 3, 10);
  expected.insert(expected.end(), 3, 11);
  std::vector<int> groups;
  for (int row = 0; row < 37; ++row) groups.push_back(b.design.GetRunGroup(row));
  EXPECT_EQ(groups, expected);
  // Within a factorial plot the hard factors A and B hold one setting.
  for (int row = 0; row < 16; ++row) {
    // Integer division finds the first row of the plot: row 6 gives 6 / 4 * 4 = 4.
    EXPECT_EQ(b.Value(0, row), b.Value(0, row / 4 * 4)) << row;
    EXPECT_EQ(b.Value(1, row), b.Value(1, row / 4 * 4)) << row;
  }
  const double alpha = std::sqrt(4.0);
  // Rows 0-15 are factorial, 16-18 centre, 19-26 hard axial, 27-30 easy axial and 31-36 centre.
  // Factor A therefore has its low plot at rows 19-20 and its high plot at 21-22, and B starts at
  // 23.
  EXPECT_EQ(b.Value(0, 19), -alpha);
  EXPECT_EQ(b.Value(0, 21), alpha);
  EXPECT_EQ(b.Value(1, 23), -alpha);
  for (int row = 27; row < 31; ++row) EXPECT_TRUE(IsAxial(b, row, 4, alpha)) << row;
  // The easy factors share one plot, two rows each: C low at 27 and high at 28, D low at 29 and
  // high at 30.
  EXPECT_EQ(b.Value(2, 27), -alpha);
  EXPECT_EQ(b.Value(3, 30), alpha);
  // Whole plots are groups, not blocks, so the entire design stays in block 0.
  for (int row = 0; row < 37; ++row) EXPECT_EQ(b.Block(row), 0);

  // The whole build keeps the 12 plots.
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 37);
  // The driver has reordered the plots by now, so fixed row positions no longer hold and the
  // distinct group numbers are counted instead.
  std::map<int, int> plotSizes;
  for (int row = 0; row < 37; ++row) ++plotSizes[b.design.GetRunGroup(row)];
  EXPECT_EQ(plotSizes.size(), 12u);
}

// The split-plot form by itself does not bring the spherical kind: with five factors it takes one
// hard factor, and without any the choice is rotatable as in the randomized form. Among the
// randomized cases, five factors give rotatable and six give practical.
TEST(OoSetupCCD, TheFirstAlphaKindFollowsTheFactorsAndTheirChangeClass) {
  struct Case {
    int factors;
    bool splitPlot;
    int hard;
    CCDAlphaType expected;
  };
  const Case cases[] = {
      {6, false, 0, kAlphaPractical},
      {5, false, 0, kAlphaRotatable},
      {5, true, 1, kAlphaSpherical},
      {5, true, 0, kAlphaRotatable},
  };
  for (const Case& c : cases) {
    CCDBuild b(c.factors, c.splitPlot, c.hard);
    b.Open();
    EXPECT_EQ(b.builder->GetSettings().mAlphaType, c.expected) << c.factors << " " << c.hard;
  }
}

TEST(OoSetupCCD, RangesEnteredAsAlphasBecomeTheFactorialLevels) {
  CCDBuild b(3, false);
  OoFactorTable& table = *b.context->GetFactorTable();
  for (int f = 0; f < 3; ++f) {
    OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(f));
    entry.SetLow(10.0, false);
    entry.SetHigh(30.0, false);
  }
  b.Open();
  b.builder->GetSettings().mAlphaType = kAlphaUser;
  b.builder->GetSettings().mUserAlpha = 2.0;
  // The kind and the user alpha were written straight into the settings, so the working alpha has
  // to be derived from them before the axial distance is used.
  b.builder->GetSettings().ApplyAlphaType();
  // The two entry buttons share one page value, kept under kControlEntryAsLevels, and that value
  // is the id of the chosen button. Choose does not fit here, because it stores an index under the
  // same control it reports.
  b.page.SetValue(OoPropertyKey(OoSetupCCD::kControlEntryAsLevels), OoValue(OoSetupCCD::kControlEntryAsAlphas));
  b.builder->ValidateEntries(b.page, OoSetupCCD::kControlEntryAsAlphas);
  EXPECT_TRUE(b.builder->UsesAxialRanges());
  EXPECT_EQ(b.builder->GetAxialDistance(), 2.0);
  ASSERT_TRUE(BuildDesign(*b.context));
  // Centre 20, half-width (30 - 20) / 2.
  EXPECT_DOUBLE_EQ(b.design.GetFactor(0)->low, 15.0);
  EXPECT_DOUBLE_EQ(b.design.GetFactor(0)->high, 25.0);
}

TEST(OoSetupCCD, TheSmallCoreShowsItsWarning) {
  CCDBuild b(3, false);
  b.Open();
  b.Choose(OoSetupCCD::kControlType, 1);
  EXPECT_EQ(b.builder->GetCoreKind(), kCoreSmall);
  EXPECT_EQ(b.builder->GetWarningText(),
            "Warning! Small CCD designs are minimal point designs.\nThey are very sensitive to outliers.");
  EXPECT_EQ(b.page.Text(OoSetupCCD::kControlWarning), b.builder->GetWarningText());
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "CCD03S01");
  b.Choose(OoSetupCCD::kControlType, 0);
  EXPECT_EQ(b.builder->GetWarningText(), "");
}

TEST(OoSetupCCD, OrthogonalBlocksFallBackWhenOneBlockIsChosen) {
  CCDBuild b(3, false);
  b.Open();
  b.Choose(OoSetupCCD::kControlBlocks, 1);  // 2 blocks
  ASSERT_EQ(b.builder->GetBlockCount(), 2);
  // Orthogonal blocks need at least two blocks. The kind is planted directly while there are two,
  // so that the return to one block has something to replace.
  b.builder->GetSettings().mAlphaType = kAlphaOrthogonalBlocks;
  b.Choose(OoSetupCCD::kControlBlocks, 0);
  EXPECT_EQ(b.builder->GetSettings().mAlphaType, kAlphaRotatable);
}

TEST(OoSetupCCD, TheOptionsDialogEditsACopy) {
  CCDBuild b(3, false);
  b.Open();
  // The installed function outlives this CCDBuild, so the previous one is kept and put back at the
  // end; otherwise later tests would run this callback.
  const CCDOptionsDialog previous = SetCCDOptionsDialog([](OoCCDSettings& copy, int hard, int easy) {
    copy.mAxialReps = 2;
    copy.mCenterPerAxialBlock = 4;
    // The callback changes the counts itself, so it also recounts the runs and derives alpha again
    // before accepting with true.
    copy.CountRuns(hard, easy);
    copy.ApplyAlphaType();
    return true;
  });
  b.builder->ValidateEntries(b.page, OoSetupCCD::kControlOptions);
  // 8 factorial runs, 2 repeats of the 6 axial runs, and 4 centre points: 24.
  EXPECT_EQ(b.builder->GetSettings().mRunCount, 8 + 12 + 4);
  SetCCDOptionsDialog([](OoCCDSettings& copy, int, int) {
    copy.mAxialReps = 5;
    // Returning false discards the edited copy, so the 2 repeats accepted earlier must survive the
    // 5 written here.
    return false;
  });
  b.builder->ValidateEntries(b.page, OoSetupCCD::kControlOptions);
  EXPECT_EQ(b.builder->GetSettings().mAxialReps, 2);
  SetCCDOptionsDialog(previous);
}

TEST(OoSetupCCD, PagesShowBlockNamesOnlyWithBlocks) {
  CCDBuild b(3, false);
  b.Open();
  EXPECT_EQ(b.builder->GetPageIds(1).first, 16);
  EXPECT_EQ(b.builder->GetPageIds(2).first, 19);
  // A second block inserts page kind 15 at position 1 and moves 16 and 19 one place on.
  b.Choose(OoSetupCCD::kControlBlocks, 1);
  EXPECT_EQ(b.builder->GetPageIds(1).first, 15);
  EXPECT_EQ(b.builder->GetPageIds(2).first, 16);
  EXPECT_EQ(b.builder->GetPageIds(3).first, 19);
  // The categoric page goes in ahead of the block names, which move to position 2. The page list
  // follows the context's count without another validation.
  b.context->SetCountByKind(kFactorCategoric, 1);
  EXPECT_EQ(b.builder->GetPageIds(1), (std::pair<int, int>{3, 0}));
  EXPECT_EQ(b.builder->GetPageIds(2).first, 15);
}

TEST(OoSetupCCD, LoadedSettingsKeepTheirAlphaKind) {
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyResponseSurface, kDesignCentralComposite, 0);
  {
    // The inner scope ends the first build before loading starts, so the dictionary is what
    // carries the settings across.
    CCDBuild saved(4, false);
    saved.Open();
    saved.Choose(OoSetupCCD::kControlBlocks, 1);
    saved.builder->GetSettings().mAlphaType = kAlphaFaceCentred;
    saved.builder->SetEntryMode(OoSetupCCD::kControlEntryAsAlphas);
    saved.builder->SaveSettings(dictionary);
  }
  // Starts with 2 factors on purpose: the 4 seen after loading must come from the stored settings.
  // Opening the page must then keep the loaded alpha kind instead of choosing the default.
  CCDBuild loaded(2, false);
  loaded.builder->LoadSettings(dictionary);
  loaded.Open();
  EXPECT_EQ(loaded.context->GetFactorCount(), 4);
  EXPECT_EQ(loaded.builder->GetSettings().mAlphaType, kAlphaFaceCentred);
  EXPECT_EQ(loaded.builder->GetSettings().mAlpha, 1.0);
  EXPECT_EQ(loaded.builder->GetBlockCount(), 2);
  EXPECT_TRUE(loaded.builder->UsesAxialRanges());
  // A new factor count chooses the alpha kind again.
  loaded.builder->ValidateEntries(loaded.page, OoSetupCCD::kControlFactorCount);
  // The count is still 4 here; naming the factor-count control is enough to make the builder
  // choose again.
  EXPECT_EQ(loaded.builder->GetSettings().mAlphaType, kAlphaRotatable);
}

TEST(OoSetupCCD, TheMinimumRunCoreComesFromTheCatalogue) {
  CCDBuild b(6, false);
  b.Open();
  ASSERT_EQ(b.builder->GetCoreChoicesText(), "Full|1/2 Fraction|Min-Run Res V|Small");
  b.Choose(OoSetupCCD::kControlType, 2);
  EXPECT_EQ(b.builder->GetBlockChoices(), (std::vector<int>{1, 2}));
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "MRV_F6");
  const OoCCDSettings& s = b.builder->GetSettings();
  // 22 core runs + 12 axial runs in one block, 6 centre points.
  EXPECT_EQ(s.mBlockSizes, (std::vector<int>{34}));
  EXPECT_EQ(s.mRunCount, 22 + 12 + 6);
  EXPECT_EQ(s.mAlphaType, kAlphaPractical);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 40);
  for (int row = 0; row < 22; ++row) EXPECT_TRUE(IsFactorial(b, row, 6)) << row;
  // The practical alpha is the fourth root of the factor count, about 1.565 for six factors.
  for (int row = 22; row < 34; ++row) EXPECT_TRUE(IsAxial(b, row, 6, std::pow(6.0, 0.25))) << row;

  b.Choose(OoSetupCCD::kControlBlocks, 1);
  EXPECT_EQ(b.builder->GetSettings().mBlockSizes, (std::vector<int>{22, 12}));
  // Two blocks carry their own centre points, 6 with the core and 2 with the axial runs, for 42
  // runs in all.
  EXPECT_EQ(b.builder->GetSettings().mRunCount, 22 + 6 + 12 + 2);
}

TEST(OoSetupCCD, AChangeClassEditCountsTheWholePlotsAgain) {
  CCDBuild b(4, true);
  b.Open();
  EXPECT_EQ(b.builder->GetHardToChangeCount(), 0);
  OoFactorTable& table = *b.context->GetFactorTable();
  table.GetEntry(table.EntryOfFactor(0)).changeClass = kChangeClassHard;
  // The table entry was changed directly, so the builder has to be notified before its hard-factor
  // count and plots are read again.
  b.builder->Notify(OoSetupCCD::kKeyChangeClassEdited, 0);
  EXPECT_EQ(b.builder->GetHardToChangeCount(), 1);
  const OoCCDSettings& s = b.builder->GetSettings();
  // Full core of the 3 easy factors in each of the 2 hard settings.
  EXPECT_EQ(s.mRunsPerFactorialGroup, 8);
  EXPECT_EQ(s.mFactorialGroups, 2);
  // 2 hard axial plots of 2, 3 centre plots of 3, 2 factorial plots of 8 and 2 axial runs for each
  // of the 3 easy factors: 4 + 9 + 16 + 6 = 35.
  EXPECT_EQ(s.mRunCount, 2 * 2 + 3 * 3 + 16 + 6);
}

TEST(OoSetupCCD, FiftyFactorsStandOnTheMinimumRunCore) {
  CCDBuild b(50, false);
  b.Open();
  EXPECT_EQ(b.builder->GetCoreChoicesText(), "Min-Run Res V");
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "MRV_F50");
  // The core has 1 + 50 + 50 * 49 / 2 = 1276 runs, one for each coefficient of a model with
  // two-factor interactions; 100 axial and 6 centre runs follow.
  EXPECT_EQ(b.builder->GetSettings().mRunCount, 1276 + 100 + 6);
}

TEST(OoSetupCCD, ANewFactorCountLooksTheCoreUpInItsOwnList) {
  CCDBuild b(5, false);
  b.Open();
  b.Choose(OoSetupCCD::kControlType, 1);  // the half fraction
  b.context->SetCountByKind(kFactorNumeric, 3);
  b.builder->ValidateEntries(b.page, OoSetupCCD::kControlFactorCount);
  EXPECT_EQ(b.builder->GetCoreChoicesText(), "Full|Small");
  // Position 1 was the half fraction among five factors and is the small core among three.
  // Carrying the position over would pick the small core; the kind is looked up instead, and since
  // three factors have no half fraction the result is the full core.
  EXPECT_EQ(b.builder->GetCoreKind(), kCoreFull);
  b.Choose(OoSetupCCD::kControlType, 1);  // small
  b.context->SetCountByKind(kFactorNumeric, 6);
  b.builder->ValidateEntries(b.page, OoSetupCCD::kControlFactorCount);
  // The reverse case: the small core moves from position 1 to position 3 in the six-factor list,
  // yet the kind is kept.
  EXPECT_EQ(b.builder->GetCoreKind(), kCoreSmall);  // 6 factors have a small core too
  EXPECT_EQ(b.builder->GetCatalogueEntryName(), "CCD06S01");
}

TEST(OoSetupCCD, TheCategoricPageChecksTheCentrePointsOfEveryBlock) {
  CCDBuild b(3, false);
  b.context->SetCountByKind(kFactorCategoric, 1);
  OoFactorTable& table = *b.context->GetFactorTable();
  // A discrete factor is what gives the centre-point question a reason: the centre may fall
  // between its allowed levels.
  table.GetEntry(table.EntryOfFactor(0)).subtype = kFactorSubtypeDiscrete;
  b.Open();
  ASSERT_EQ(b.builder->GetSettings().mCenterPerAxialBlock, 6);
  MessageBoxRecorder no(0);
  EXPECT_TRUE(b.builder->HasNextPage(0));  // not the categoric page
  EXPECT_TRUE(no.Ids().empty());
  // The recorder answers the question with 0, which keeps the user on the page.
  EXPECT_FALSE(b.builder->HasNextPage(1));
  EXPECT_EQ(no.Ids(), (std::vector<int>{kMsgCenterPointsOffDiscreteLevels}));

  // Without centre points nothing is asked.
  b.builder->GetSettings().mCenterPerAxialBlock = 0;
  // A fresh recorder starts with an empty list, so the message caught above cannot be mistaken for
  // a new one.
  MessageBoxRecorder none(0);
  EXPECT_TRUE(b.builder->HasNextPage(1));
  EXPECT_TRUE(none.Ids().empty());
}

TEST(OoSetupCCD, TheSplitPlotVariantMarksTheDictionaryOnItsFirstPage) {
  CCDBuild b(3, true);
  // Begins as the randomized form, subtype 0, so the 1 read below has to come from the page
  // change; the design type must stay as it was.
  b.design.dictionary->SetDesignKind(kStudyResponseSurface, kDesignCentralComposite, 0);
  b.builder->OnPageChange(0, *b.context);
  EXPECT_EQ(b.design.dictionary->GetSubtype(), 1);
  EXPECT_EQ(b.design.dictionary->GetDesignType(), kDesignCentralComposite);
}
