/*
 * Checks the response-surface builders that take their runs from a catalogue: what they answer
 * about themselves, the catalogue key they choose, the runs they build and the entries they
 * refuse. CannedBuild finds a builder through the registry, makes it current in a context and sets
 * the factor counts. A test then opens the page or calls UpdateDerived, so that key, block count
 * and centre points are settled, and only then calls BuildDesign on the context. The runs are read
 * back from the design that the context points to, block by block, with the centre runs last in
 * each block.
 */
#include "builders/setup/OoSetupRSMCanned.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

using Page = buildertest::RecordingPage;

// A build context over its own design with the builder of a design type
// current and k numeric factors.
template <class Builder>
struct CannedBuild {
  // The context works on this object through its address, so it is declared first and destroyed
  // last.
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  // Borrowed and not deleted here; it is null when the registry's builder is not of the class
  // Builder.
  Builder* builder = nullptr;
  Page page;

  // Study and design type are set on the context as well as passed to the lookup, and the builder
  // is made current because BuildDesign is given nothing but the context.
  CannedBuild(int designType, int factors, int categoric = 0) {
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    context->studyType = kStudyResponseSurface;
    context->designType = designType;
    builder = dynamic_cast<Builder*>(BuilderRegistry::Find(*context, kStudyResponseSurface, designType, 0));
    context->SetCurrentBuilder(builder);
    context->SetCountByKind(kFactorNumeric, factors);
    if (categoric > 0) context->SetCountByKind(kFactorCategoric, categoric);
  }
  // Control 0 stands for no changed entry: the call fills the page with the choices and defaults
  // for the current factor count.
  bool Open() { return builder->ValidateEntries(page, 0); }
  bool Enter(int control, int value) {
    page.SetValue(OoPropertyKey(control), OoValue(value));
    return builder->ValidateEntries(page, control);
  }
  // A count list is read by its text, the model list by its index.
  bool Choose(int control, int index) {
    // The index is a position in the list and not the count itself: index 1 in the block list
    // {"1", "3"} asks for 3 blocks.
    page.SetValue(OoPropertyKey(control, "stng"), OoValue(index));
    page.SetValue(OoPropertyKey(control), OoValue(index));
    return builder->ValidateEntries(page, control);
  }
  double Value(int factor, int row) const { return design.GetFactor(factor)->RunValues()[row]; }
  std::vector<double> Run(int row, int factors) const {
    std::vector<double> values;
    for (int f = 0; f < factors; ++f) values.push_back(Value(f, row));
    return values;
  }
  // Looks at the first `factors` columns only and compares exactly, since a centre run holds plain
  // zeros.
  bool IsCentre(int row, int factors) const {
    const std::vector<double> run = Run(row, factors);
    return std::all_of(run.begin(), run.end(), [](double v) { return v == 0.0; });
  }
};

}  // namespace

TEST(OoSetupRSMCanned, TheFamilyAnswersItsIdentity) {
  // The rows below are filled by position, so a new field needs its value at the same place in
  // each of them.
  struct Case {
    int designType;
    const char* display;
    const char* catalogName;
    int minFactors, maxFactors, maxCategoric, catalogType;
    bool constructionFlag, foundByType;
    int dialog;
    const char* descriptionStart;
  };
  // The last four rows share the catalogue name "Miscellaneous" and the catalogue type 24. Their
  // design type, display name and dialog are what tell them apart.
  const std::vector<Case> cases{
      {kDesignBoxBehnken, "Box-Behnken", "Box-Behnken", 3, 21, 10, 8, true, true, 5213,
       "Each numeric factor is set to 3 levels. If categoric factors are added, the Box-Behnken design"},
      {kDesignOneFactor, "One Factor", "One Factor", 1, 1, 10, 1, true, true, 5206, "Design for 1 numeric factor"},
      {kDesignThreeLevelFactorial, "3-Level Factorial", "Miscellaneous", 2, 4, 10, 24, false, true, 5214,
       "Each numeric factor is set to 3 levels. If categoric factors are added, the 3-level factorial"},
      {kDesignHybrid, "Hybrid", "Miscellaneous", 3, 7, 10, 24, false, true, 5211, "Minimal point design for 3, 4, 6"},
      {kDesignPentagonal, "Pentagonal", "Miscellaneous", 2, 2, 10, 24, false, true, 5201,
       "Design for 2 factors where Factor A can have 4 levels"},
      {kDesignHexagonal, "Hexagonal", "Miscellaneous", 2, 2, 10, 24, false, true, 5202,
       "Design for 2 factors where Factor A has 5 levels"},
  };
  for (const Case& c : cases) {
    // The common base class lets one loop serve the six design types, and the minimum factor count
    // is one that each of them accepts.
    CannedBuild<OoSetupRSMCanned> b(c.designType, c.minFactors);
    ASSERT_NE(b.builder, nullptr) << c.display;
    EXPECT_EQ(b.builder->GetDisplayName(), c.display);
    EXPECT_EQ(b.builder->GetCatalogName(), c.catalogName);
    EXPECT_EQ(b.builder->GetStudyType(), kStudyResponseSurface);
    EXPECT_EQ(b.builder->GetDesignType(), c.designType);
    EXPECT_EQ(b.builder->GetCatalogDesignType(), c.catalogType) << c.display;
    EXPECT_EQ(b.builder->GetConstructionFlag(), c.constructionFlag) << c.display;
    EXPECT_EQ(b.builder->IsFoundByDesignType(), c.foundByType) << c.display;
    EXPECT_EQ(b.builder->GetMinFactorCount(), c.minFactors);
    EXPECT_EQ(b.builder->GetMaxFactorCount(), c.maxFactors);
    EXPECT_EQ(b.builder->GetMaxCategoricFactorCount(), c.maxCategoric);
    EXPECT_EQ(b.builder->GetPageIds(0), (std::pair<int, int>{2, c.dialog}));
    // rfind from position 0 can match only at the start, so this compares the beginning of a
    // longer text.
    EXPECT_EQ(b.builder->GetDesignDescription().rfind(c.descriptionStart, 0), 0u) << c.display;
    EXPECT_TRUE(b.builder->CrossesCategoricFactors());
    EXPECT_FALSE(b.builder->KeepsBuiltDesign());
  }
}

TEST(OoSetupRSMCanned, MiscellaneousAnswersTheChosenSubDesignAndIsNotFoundByType) {
  OoDesignTypeDescriptor descriptor;
  // No design is needed, as the test asks only for identity, choices and pages and builds nothing.
  OoBuildContext context(nullptr, descriptor, false);
  // The family builder is taken by its place in the context's list. If that order changes, the
  // cast gives null and the assertion stops the test.
  auto* misc = dynamic_cast<OoSetupMiscRSM*>(context.GetBuilders()[4].get());
  ASSERT_NE(misc, nullptr);
  EXPECT_EQ(misc->GetCatalogName(), "Miscellaneous");
  EXPECT_FALSE(misc->IsFoundByDesignType());
  EXPECT_EQ(misc->GetCatalogDesignType(), kDesignMiscResponseSurfaceFamily);
  EXPECT_EQ(misc->GetMaxCategoricFactorCount(), 0);
  OoStringArray texts;
  misc->GetChoiceTexts(texts);
  EXPECT_EQ(texts.Join("|"), "3-Level Factorial|Hybrid|Pentagonal|Hexagonal");
  // The subtype picks the sub-design: positions 0 to 3, clamped.
  const std::vector<std::pair<int, int>> subtypes{{0, 9}, {1, 17}, {2, 5}, {3, 6}, {7, 6}, {-2, 9}};
  Page page;
  for (const auto& [subtype, type] : subtypes) {
    // The subtype lies in the context, and the builder takes it up when its entries are validated.
    context.CtxSetSubtype(subtype);
    misc->ValidateEntries(page, 0);
    EXPECT_EQ(misc->GetDesignType(), type) << subtype;
  }
  // The family answers no dialog number of its own here, while the builder of the 3-level
  // factorial answers 5214 for the same page.
  EXPECT_EQ(misc->GetPageIds(0), (std::pair<int, int>{2, -1}));
  EXPECT_EQ(misc->GetPageIds(2), (std::pair<int, int>{16, -1}));
}

TEST(OoSetupRSMCanned, BoxBehnkenOfThreeFactorsIsTheTwelveEdgeMidpointsAndItsCentreRuns) {
  // Set up before the builder is used, so the last check can show that neither the entries nor the
  // build raised a message.
  MessageBoxRecorder boxes;
  CannedBuild<OoSetupBB> b(kDesignBoxBehnken, 3);
  ASSERT_TRUE(b.Open());
  EXPECT_EQ(b.builder->GetBlockChoices(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(b.builder->GetCatalogueKey(), "BB0301");
  // BB0301: 12 runs, 5 centre points by default.
  EXPECT_EQ(b.builder->GetCatalogueRunCount(), 12);
  EXPECT_EQ(b.builder->GetCenterPointCount(), 5);
  // 12 catalogue runs + 5 centre runs; with 3 centre points the total becomes 15.
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupRSMCanned::kControlRunCount)), "17");
  ASSERT_TRUE(b.Enter(OoSetupRSMCanned::kControlCenterPoints, 3));
  EXPECT_EQ(b.builder->GetTotalRunCount(), 15);

  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 15);
  // The textbook design: the 12 midpoints of the cube's edges (one factor at
  // 0, the two others at +-1), each once, then the centre runs.
  std::set<std::vector<double>> edges;
  // The modulo wraps round the three factors: with factor 2 at zero, u goes to factor 0 and v to
  // factor 1. Three positions with four sign pairs each give the 12 points.
  for (int zero = 0; zero < 3; ++zero)
    for (const double u : {-1.0, 1.0})
      for (const double v : {-1.0, 1.0}) {
        std::vector<double> point(3);
        point[static_cast<std::size_t>(zero)] = 0.0;
        point[static_cast<std::size_t>((zero + 1) % 3)] = u;
        point[static_cast<std::size_t>((zero + 2) % 3)] = v;
        edges.insert(point);
      }
  // That each row is an edge midpoint does not exclude one appearing twice; 12 distinct rows do.
  std::set<std::vector<double>> seen;
  // Rows are checked by position, which relies on the build leaving the catalogue runs first and
  // the centre runs after them.
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(edges.count(b.Run(row, 3)), 1u) << row;
    seen.insert(b.Run(row, 3));
  }
  EXPECT_EQ(seen.size(), 12u);
  for (int row = 12; row < 15; ++row) EXPECT_TRUE(b.IsCentre(row, 3)) << row;
  EXPECT_EQ(b.design.designType, kDesignBoxBehnken);
  // 1 intercept + 3 linear + 3 interaction + 3 squared terms.
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 10);  // quadratic in 3 factors
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoSetupRSMCanned, BoxBehnkenOffersTheCatalogueBlockCounts) {
  CannedBuild<OoSetupBB> nine(kDesignBoxBehnken, 9);
  nine.Open();
  // The choices are block counts held as text, and the page receives the same list joined by bars.
  EXPECT_EQ(nine.builder->GetBlockChoices(), (std::vector<std::string>{"1", "5", "10"}));
  EXPECT_EQ(nine.page.Text(OoPropertyKey(OoSetupRSMCanned::kControlBlocks, "list")), "1|5|10");

  CannedBuild<OoSetupBB> b(kDesignBoxBehnken, 4);
  b.Open();
  ASSERT_EQ(b.builder->GetBlockChoices(), (std::vector<std::string>{"1", "3"}));
  ASSERT_TRUE(b.Choose(OoSetupRSMCanned::kControlBlocks, 1));
  EXPECT_EQ(b.builder->GetBlockCount(), 3);
  // The ending of the key is not the block count: 3 blocks give BB0402 here, but THREE0303 for the
  // 3-level factorial.
  EXPECT_EQ(b.builder->GetCatalogueKey(), "BB0402");
  // BB0402: 24 runs in 3 blocks of 8, 2 centre points per block.
  EXPECT_EQ(b.builder->GetCenterPointCount(), 2);
  // 24 + 3 x 2, as the centre points are counted per block.
  EXPECT_EQ(b.builder->GetTotalRunCount(), 30);
  EXPECT_EQ(b.builder->GetPageIds(1), (std::pair<int, int>{15, -1}));  // the block names

  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 30);
  EXPECT_EQ(b.design.GetBlockCount(), 3);
  for (int block = 0; block < 3; ++block) {
    // A block takes ten consecutive rows, 8 design points and then its 2 centre runs: row 18 is r
    // = 8 of block 1 and so a centre run.
    for (int r = 0; r < 10; ++r) {
      const int row = block * 10 + r;
      EXPECT_EQ(b.builder->GetRunBlock(row), block) << row;
      EXPECT_EQ(b.IsCentre(row, 4), r >= 8) << row;
    }
  }
}

TEST(OoSetupRSMCanned, ThreeLevelFactorialInThreeBlocksConfoundsABC) {
  CannedBuild<OoSetup3Lvl> b(kDesignThreeLevelFactorial, 3);
  b.Open();
  ASSERT_EQ(b.builder->GetBlockChoices(), (std::vector<std::string>{"1", "3"}));
  ASSERT_TRUE(b.Choose(OoSetupRSMCanned::kControlBlocks, 1));
  EXPECT_EQ(b.builder->GetCatalogueKey(), "THREE0303");
  EXPECT_EQ(b.builder->GetCenterPointCount(), 2);
  // 27 factorial points + 3 blocks x 2 centre runs.
  EXPECT_EQ(b.builder->GetTotalRunCount(), 33);

  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 33);
  // The 3^3 in blocks of the residue of x1 + x2 + x3 mod 3 (levels taken 0
  // to 2): block b holds the 9 points of residue b, then 2 centre runs.
  std::set<std::vector<double>> points;
  for (int block = 0; block < 3; ++block) {
    for (int r = 0; r < 11; ++r) {
      const int row = block * 11 + r;
      EXPECT_EQ(b.builder->GetRunBlock(row), block) << row;
      // Centre runs are told by their position, because the factorial holds the point (0, 0, 0)
      // itself, in block 0. They skip the residue check, since their residue is 0 in whatever
      // block they stand.
      if (r >= 9) {
        EXPECT_TRUE(b.IsCentre(row, 3)) << row;
        continue;
      }
      const std::vector<double> run = b.Run(row, 3);
      points.insert(run);
      // Adding 3 moves the levels from -1..1 to 0..2 and keeps the remainder from going negative;
      // lround guards against a sum just under a whole number. The run (1, 1, 0) gives 5 % 3 = 2
      // and belongs to block 2.
      const int residue = static_cast<int>(std::lround(run[0] + run[1] + run[2] + 3.0)) % 3;
      EXPECT_EQ(residue, block) << row;
    }
  }
  EXPECT_EQ(points.size(), 27u);
}

TEST(OoSetupRSMCanned, HybridAndOneFactorCounts) {
  CannedBuild<OoSetupHybrid> hybrid(kDesignHybrid, 5);
  // The catalogue has no hybrid for 5 factors, so opening the page brings the context's count to
  // 4, and the key follows the corrected count.
  hybrid.Open();
  EXPECT_EQ(hybrid.context->GetFactorCount(), 4);
  EXPECT_EQ(hybrid.builder->GetCatalogueKey(), "HY416B");
  std::vector<int> counts;
  hybrid.builder->GetFactorCountChoices(counts);
  EXPECT_EQ(counts, (std::vector<int>{3, 4, 6, 7}));
  EXPECT_EQ(hybrid.builder->GetFactorRangeText(), "(3, 4, 6, 7)");
  EXPECT_EQ(hybrid.builder->GetPageIds(1), (std::pair<int, int>{16, -1}));

  CannedBuild<OoSetup1FactorRSM> one(kDesignOneFactor, 1);
  one.Open();
  EXPECT_EQ(one.builder->GetCatalogueKey(), "ONE0102");  // quadratic first
  EXPECT_EQ(one.page.Text(OoPropertyKey(OoSetupRSMCanned::kControlModel, "list")), "Linear|Quadratic|Cubic");
  // Position 2 in the list is Cubic. The key changes with it, and so do the catalogue runs and
  // centre points: 8 + 2 = 10 runs.
  ASSERT_TRUE(one.Choose(OoSetupRSMCanned::kControlModel, 2));
  EXPECT_EQ(one.builder->GetCatalogueKey(), "ONE0103");
  EXPECT_EQ(one.builder->GetCatalogueRunCount(), 8);
  EXPECT_EQ(one.builder->GetCenterPointCount(), 2);
  EXPECT_EQ(one.builder->GetTotalRunCount(), 10);
  ASSERT_TRUE(BuildDesign(*one.context));
  ASSERT_EQ(one.design.GetRunCount(), 10);
  // Seven levels for the cubic: -1, -2/3, -1/3, 0, 1/3, 2/3, 1 (the ends
  // twice, the centre twice).
  std::multiset<double> levels;
  // Rounding to three decimals allows an exact comparison. The design holds its thirds cut to
  // three places: an exact 2/3 would round to 0.667, not to the 0.666 expected here.
  for (int row = 0; row < 10; ++row) levels.insert(std::round(one.Value(0, row) * 1000.0) / 1000.0);
  EXPECT_EQ(levels, (std::multiset<double>{-1, -1, -0.666, -0.333, 0, 0, 0.333, 0.666, 1, 1}));
  EXPECT_EQ(one.design.GetUserModel().GetTermCount(), 4);  // 1, A, A^2, A^3
}

TEST(OoSetupRSMCanned, CentrePointsOutsideTheLimitsAreRefused) {
  MessageBoxRecorder boxes;
  CannedBuild<OoSetupBB> b(kDesignBoxBehnken, 3);
  b.Open();
  // This builder refuses the entry instead of clamping it. The message is only queued by the
  // validation, so ShowQueuedError has to run before the recorder can see it.
  EXPECT_FALSE(b.Enter(OoSetupRSMCanned::kControlCenterPoints, 1001));
  ShowQueuedError();
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgCenterPointsOutOfRange}));
  EXPECT_EQ(boxes.Texts()[0], "Center points value is not within limits [0-1000].");
  // The limit itself is still accepted.
  EXPECT_TRUE(b.Enter(OoSetupRSMCanned::kControlCenterPoints, 1000));

  // The same on the pages of the other members.
  CannedBuild<OoSetup1FactorRSM> one(kDesignOneFactor, 1);
  one.Open();
  EXPECT_FALSE(one.Enter(OoSetupRSMCanned::kControlCenterPoints, -1));
  CannedBuild<OoSetupHexagonal> hexagon(kDesignHexagonal, 2);
  hexagon.Open();
  EXPECT_FALSE(hexagon.Enter(OoSetupRSMCanned::kControlCenterPoints, 1001));
}

TEST(OoSetupRSMCanned, AKeyTheCatalogueCannotBuildFailsWithMessage167BeforeAnyRun) {
  struct Case {
    int designType;
    int factors;
    const char* text;
  };
  // BB2201 and THREE0501 are not in the catalogue; HY746 holds no matrix.
  for (const Case& c : {Case{kDesignBoxBehnken, 22, "Cannot load canned design for BB2201."},
                        Case{kDesignThreeLevelFactorial, 5, "Cannot load canned design for THREE0501."},
                        Case{kDesignHybrid, 7, "Cannot load canned design for HY746."}}) {
    // A fresh recorder for each case, so the comparison below sees that case's message alone.
    MessageBoxRecorder boxes;
    CannedBuild<OoSetupRSMCanned> b(c.designType, c.factors);
    // Forms the key from the count as it was set, without opening the page: 22 factors reach the
    // key although the Box-Behnken maximum is 21.
    b.builder->UpdateDerived();
    EXPECT_FALSE(BuildDesign(*b.context)) << c.text;
    // The failure must leave the design empty, not partly filled.
    EXPECT_EQ(b.design.GetRunCount(), 0);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{c.text}));
  }
}

TEST(OoSetupRSMCanned, SettingsGoThroughTheDictionary) {
  CannedBuild<OoSetup3Lvl> b(kDesignThreeLevelFactorial, 3);
  b.Open();
  // Blocks are chosen before the centre points are entered, because the chosen catalogue design
  // brings its own default, 2 per block here, which the 4 then replaces.
  b.Choose(OoSetupRSMCanned::kControlBlocks, 1);
  b.Enter(OoSetupRSMCanned::kControlCenterPoints, 4);
  OoDesignDictionary& dictionary = *b.design.dictionary;
  // The dictionary is told which design kind the settings belong to before they are saved.
  dictionary.SetDesignKind(kStudyResponseSurface, kDesignThreeLevelFactorial, 0);
  b.builder->SaveSettings(dictionary);

  // Starts with 2 factors, so that the 3 found afterwards can come only from the loaded settings.
  CannedBuild<OoSetup3Lvl> again(kDesignThreeLevelFactorial, 2);
  again.builder->LoadSettings(dictionary);
  EXPECT_EQ(again.context->GetFactorCount(), 3);
  EXPECT_EQ(again.builder->GetBlockCount(), 3);
  EXPECT_EQ(again.builder->GetCenterPointCount(), 4);
  EXPECT_EQ(again.builder->GetCatalogueKey(), "THREE0303");

  CannedBuild<OoSetup1FactorRSM> one(kDesignOneFactor, 1);
  one.Open();
  // List position 0 is Linear and is saved as order 1: the dictionary holds the order of the
  // model, not the place in the list.
  one.Choose(OoSetupRSMCanned::kControlModel, 0);
  dictionary.SetDesignKind(kStudyResponseSurface, kDesignOneFactor, 0);
  one.builder->SaveSettings(dictionary);
  OoValue order;
  ASSERT_TRUE(dictionary.GetValue(DictKey::kProcessModelOrder, order, -1));
  EXPECT_EQ(order.ToInt(), 1);
}
