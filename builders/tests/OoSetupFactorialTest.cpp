/*
 * Checks the regular two-level builder: how the number of base factors is chosen, which pages
 * appear, which entries raise a question, and when centre points are added or removed.
 * FactorialBuild puts the builder into a context with k factors, and Set passes the inputs on to
 * the builder and its plan before the derived values are refreshed. A script build adds the centre
 * points in one go, while an interactive one adds them on a page change and removes them on the
 * way back. Some tests hand the builder a design themselves through SetDesign, because they call
 * its steps without BuildDesign.
 */
#include "builders/setup/OoSetupFactorial.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoTwoLevelPlan.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/object/SpacePointTypes.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A build context over its own design with the regular two-level builder
// current and k factors.
struct FactorialBuild {
  // Declared before the context, which holds a pointer to it; members are destroyed in reverse
  // order, so the design outlives the context.
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  // Found through the registry and not deleted here. It stays null when the lookup yields another
  // type, so the first test checks it before use.
  OoSetupFactorial* builder = nullptr;

  explicit FactorialBuild(int factors) {
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    context->studyType = kStudyFactorial;
    context->designType = kDesignTwoLevelFactorial;
    builder = dynamic_cast<OoSetupFactorial*>(
        BuilderRegistry::Find(*context, kStudyFactorial, kDesignTwoLevelFactorial, kBuilderRandomized));
    context->SetCurrentBuilder(builder);
    context->SetCountByKind(kFactorNumeric, factors);
  }
  // Base factors, replicates and blocks, then the derived values.
  void Set(int baseFactors, int replicates, int blocks, int centerPoints) {
    // Factors beyond the base factors need generators, so this choice shapes the plan. Example: 5
    // factors with 4 base factors give 2^4 = 16 runs and one generator.
    builder->Notify(OoSetupFactorial::kKeyBaseFactors, baseFactors);
    builder->GetPlan().SetReplicates(replicates);
    builder->GetPlan().SetBlockCount(blocks);
    builder->SetCenterPointsPerBlock(centerPoints);
    // Has to come last, since the derived values follow from the inputs set above.
    builder->UpdateDerived();
  }
};

// Makes IsScriptRunning true while it lives.
class ScriptRunning {
 public:
  // SetScriptHooks hands back the hooks it replaces, and the destructor puts them back. The object
  // needs a name in the test: an unnamed temporary would restore them at the end of its own
  // statement.
  ScriptRunning() : m_previous(SetScriptHooks({[] { return true; }, {}, {}})) {}
  ~ScriptRunning() { SetScriptHooks(m_previous); }

 private:
  ScriptHooks m_previous;
};

std::vector<int> PageKinds(const OoSetupFactorial& builder) {
  std::vector<int> kinds;
  // Page 19 ends the walk and is part of the result. The limit of 12 steps ends the loop should
  // that page not turn up.
  for (int step = 0; step < 12; ++step) {
    kinds.push_back(builder.GetPageIds(step).first);
    if (kinds.back() == 19) break;
  }
  return kinds;
}

}  // namespace

TEST(OoSetupFactorial, IsTheCataloguesRegularTwoLevelFamily) {
  FactorialBuild b(5);
  ASSERT_NE(b.builder, nullptr);
  EXPECT_EQ(b.builder->GetDisplayName(), "Regular Two-Level Factorial");
  EXPECT_EQ(b.builder->GetMinFactorCount(), 2);
  EXPECT_EQ(b.builder->GetMaxFactorCount(), 21);
  EXPECT_EQ(b.builder->GetMaxCategoricFactorCount(), 0);
  EXPECT_TRUE(b.builder->KeepsBuiltDesign());
  EXPECT_FALSE(b.builder->CrossesCategoricFactors());
  EXPECT_EQ(b.builder->GetDesignDescription().rfind("Design for 2 to 21 factors where", 0), 0u);
}

TEST(OoSetupFactorial, NotificationsChooseTheBaseFactorCount) {
  FactorialBuild b(7);
  struct Case {
    int start, key, value, expected;
  };
  const Case cases[] = {
      {7, OoSetupFactorial::kKeyRunCount, 32, 5},  // 32 runs
      {7, OoSetupFactorial::kKeyRunCount, 0, 7},   // min(n, 9) kept
      {4, OoSetupFactorial::kKeyBaseFactors, 6, 6},
      {7, 1, 0, 3},  // any other key: the least n for 7 factors (2^3 > 7)
  };
  for (const Case& c : cases) {
    // Sets a known start, so that no case depends on the one before it.
    b.builder->Notify(OoSetupFactorial::kKeyBaseFactors, c.start);
    ASSERT_EQ(b.builder->GetFractionFactorCount(), c.start);
    b.builder->Notify(c.key, c.value);
    EXPECT_EQ(b.builder->GetFractionFactorCount(), c.expected) << c.key << " " << c.value;
    // Each of the 7 factors that is not a base factor needs one generator: 5 base factors leave 2,
    // and 7 leave none.
    EXPECT_EQ(b.builder->GetPlan().GetGeneratorCount(), 7 - c.expected);
  }
}

TEST(OoSetupFactorial, PagesSkipTheGeneratorAndEvaluationPagesWhenNotNeeded) {
  FactorialBuild fraction(5);
  // Five factors on four base factors make a fraction with one generator, which gives page 12
  // something to show.
  fraction.Set(4, 1, 1, 0);
  fraction.builder->SetShowGenerators(true);
  EXPECT_EQ(PageKinds(*fraction.builder), (std::vector<int>{8, 12, 13, 7, 16, 17, 19}));
  fraction.builder->SetShowGenerators(false);
  EXPECT_EQ(PageKinds(*fraction.builder), (std::vector<int>{8, 13, 7, 16, 17, 19}));

  FactorialBuild full(3);
  full.Set(3, 1, 1, 0);
  // A full factorial has no generators, so page 12 stays out even when asked for; page 13 is left
  // out too, with neither a fraction nor blocks.
  full.builder->SetShowGenerators(true);
  EXPECT_EQ(PageKinds(*full.builder), (std::vector<int>{8, 7, 16, 17, 19}));

  FactorialBuild blocked(3);
  // Two blocks bring in pages 13 and 15 even for a full factorial.
  blocked.Set(3, 1, 2, 0);
  EXPECT_EQ(PageKinds(*blocked.builder), (std::vector<int>{8, 13, 7, 15, 16, 17, 19}));
}

TEST(OoSetupFactorial, TheEntryPageAsksAboutSmallDesigns) {
  struct Case {
    int factors, base, blocks, centerPoints;
    int asked;
  };
  const Case cases[] = {
      {2, 2, 1, 0, kMsgTooFewRunsForInteraction},  // 4 runs, no replicate
      {3, 3, 1, 1, kMsgFewCenterPoints},           // 1 centre run
      {3, 3, 2, 1, kMsgFewCenterPoints},           // 2 centre runs
  };
  for (const Case& c : cases) {
    FactorialBuild b(c.factors);
    b.Set(c.base, 1, c.blocks, c.centerPoints);
    // No is tried first and its log is read before the second recorder takes over the boxes.
    MessageBoxRecorder no(0);
    EXPECT_FALSE(b.builder->HasNextPage(0));
    EXPECT_EQ(no.Ids(), (std::vector<int>{c.asked}));
    MessageBoxRecorder yes(1);
    EXPECT_TRUE(b.builder->HasNextPage(0));
  }
  FactorialBuild enough(3);
  // Eight runs in three factors with four centre runs raise neither question.
  enough.Set(3, 1, 1, 4);
  MessageBoxRecorder none;
  EXPECT_TRUE(enough.builder->HasNextPage(0));
  EXPECT_TRUE(none.Ids().empty());
}

TEST(OoSetupFactorial, MoreThanOneHundredThousandRowsAreRefused) {
  MessageBoxRecorder boxes;
  FactorialBuild b(15);
  // 2^15 = 32768 runs in four replicates make 131072, above the limit of 100000.
  b.Set(15, 4, 1, 0);
  ASSERT_EQ(b.builder->GetPlan().GetRunCount(), 131072);
  EXPECT_FALSE(b.builder->HasNextPage(0));
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgTooManyRows}));
  EXPECT_EQ(boxes.Texts()[0],
            "Cannot create a design with 131072 rows. The maximum number of rows is 100000.\n\n"
            "Reduce the number of replicates and/or center points.");
  // Calling Build directly goes past the page, so the build has to refuse the size by itself. It
  // needs the design set first, as BuildDesign is not used here.
  b.builder->SetDesign(&b.design);
  b.builder->Build();
  EXPECT_EQ(b.design.GetRunCount(), 0);
}

TEST(OoSetupFactorial, ScriptBuildAddsTheCentrePointsAfterTheFactorialRuns) {
  MessageBoxRecorder boxes;
  ScriptRunning script;
  FactorialBuild b(5);
  // 2^4 = 16 factorial runs and four centre points in the single block give the 20 runs expected
  // below.
  b.Set(4, 1, 1, 4);
  ASSERT_EQ(b.builder->GetPlan().GetGeneratorTexts()[0], "ABCD");
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 20);
  int centre = 0;
  for (int row = 0; row < 20; ++row) {
    std::map<int, int> types;
    b.builder->GetSpacePointTypes(types, row);
    // The map must hold this one entry and nothing else; a run with other or further types is
    // taken as a factorial run.
    const bool isCentre = types == std::map<int, int>{{0, kPointCenter}};
    if (!isCentre) {
      // E = ABCD in every factorial run.
      double product = 1.0;
      // With A and B at -1 and C and D at +1 the product is +1, and so is E. Products of -1 and +1
      // are exact, so the doubles can be compared for equality.
      for (int f = 0; f < 4; ++f) product *= b.builder->GetFactorValue(f, row);
      EXPECT_EQ(b.builder->GetFactorValue(4, row), product) << row;
      continue;
    }
    ++centre;
    // Rows 0 to 15 belong to the factorial runs.
    EXPECT_GE(row, 16);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(b.builder->GetFactorValue(f, row), 0.0);
  }
  EXPECT_EQ(centre, 4);
  // Resolution V: intercept, 5 main effects and the 10 two-factor interactions.
  const OoUserModel& model = b.design.GetUserModel();
  ASSERT_EQ(model.GetTermCount(), 16);
  // E = ABCD makes DE and ABC the same column, so the model can hold one of them; the lower order
  // term is the one kept.
  EXPECT_TRUE(model.Contains(OoModelTerm("DE")));
  EXPECT_FALSE(model.Contains(OoModelTerm("ABC")));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoSetupFactorial, CentrePointsRepeatForEveryCategoricLevel) {
  FactorialBuild b(3);
  b.Set(3, 1, 2, 3);
  testsupport::DesignBuilder(b.design).Numeric(2).Categoric(1, 2).Runs(8).Blocks(2).Build();
  b.builder->SetDesign(&b.design);
  ASSERT_EQ(b.builder->CountCategoricFactors(), 1);
  ASSERT_EQ(b.builder->GetCenterPointsPerBlock(), 3);
  // Opens 12 rows behind the eight runs: 3 centre points x 2 blocks x 2 levels. AddCenterPoints
  // then fills them and adds no rows, as the total of 20 shows.
  b.builder->InsertRuns(8, 12);
  b.builder->AddCenterPoints(2);
  ASSERT_EQ(b.design.GetRunCount(), 20);
  for (int i = 0; i < 12; ++i) {
    const int row = 8 + i;
    EXPECT_EQ(b.design.GetDesignId(row), 0);
    // Six rows go to each block and the categoric level alternates inside it. For i = 7 the row is
    // 15, the block 7 / 6 = 1 and the level 7 % 2 = 1.
    EXPECT_EQ(b.builder->GetRunBlock(row), i / 6) << row;
    EXPECT_EQ(b.builder->GetFactorValue(2, row), i % 2) << row;
    EXPECT_EQ(b.builder->GetFactorValue(0, row), 0.0);
  }
  b.builder->RemoveCenterPoints();
  EXPECT_EQ(b.design.GetRunCount(), 8);
}

TEST(OoSetupFactorial, NoCentrePointsWhenEveryFactorIsTwoLevelCategoric) {
  FactorialBuild b(2);
  b.Set(2, 1, 1, 5);
  testsupport::DesignBuilder(b.design).Categoric(2, 2).Runs(4).Build();
  b.builder->SetDesign(&b.design);
  // Five were asked for, but a two-level categoric factor has no middle setting, so the builder
  // answers 0.
  EXPECT_EQ(b.builder->GetCenterPointsPerBlock(), 0);
}

TEST(OoSetupFactorial, LoadedCustomGeneratorsShowTheGeneratorPage) {
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, 0);
  FactorialBuild saved(5);
  saved.Set(4, 1, 1, 2);
  // ABC is a valid generator for the fifth factor but not the default ABCD, and that difference is
  // what the loaded builder must notice.
  saved.builder->GetPlan().SetGeneratorTexts([] {
    OoStringArray texts;
    texts.push_back("ABC");
    return texts;
  }());
  MessageBoxRecorder boxes;
  ASSERT_EQ(saved.builder->GetPlan().CheckGenerators(), std::make_pair(true, true));
  saved.builder->SaveSettings(dictionary);

  FactorialBuild loaded(5);
  loaded.builder->LoadSettings(dictionary);
  // No one sets this flag in the test; loading turns it on because the stored generators are not
  // the default ones.
  EXPECT_TRUE(loaded.builder->GetShowGenerators());
  EXPECT_EQ(loaded.builder->GetPageIds(1).first, 12);
  EXPECT_EQ(loaded.builder->GetCenterPointsPerBlock(), 2);

  FactorialBuild defaults(5);
  defaults.Set(4, 1, 1, 0);
  OoDesignDictionary plain;
  plain.SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, 0);
  defaults.builder->SaveSettings(plain);
  FactorialBuild reloaded(5);
  reloaded.builder->LoadSettings(plain);
  // The same round trip with the default generators leaves the page hidden.
  EXPECT_FALSE(reloaded.builder->GetShowGenerators());
}

TEST(OoSetupFactorial, InteractiveBuildAddsCentrePointsAfterTheResponsesPageAndTakesThemBack) {
  MessageBoxRecorder boxes;
  FactorialBuild b(3);
  b.Set(3, 1, 1, 4);
  // Full factorial without blocks: steps 0, 1, 2, 3 are the entry, factor,
  // responses and response power pages.
  b.builder->OnPageChange(0, *b.context);
  ASSERT_TRUE(b.builder->HasNextPage(0));
  // Reaching step 1 builds the design with its 2^3 = 8 factorial runs and holds the four centre
  // points back.
  b.builder->OnPageChange(1, *b.context);
  ASSERT_EQ(b.design.GetRunCount(), 8);
  EXPECT_TRUE(b.context->CtxIsDesignBuilt());
  b.builder->OnPageChange(2, *b.context);
  EXPECT_EQ(b.design.GetRunCount(), 8);
  // Leaving the responses page for step 3 adds the centre points: 8 + 4 = 12.
  b.builder->OnPageChange(3, *b.context);
  EXPECT_EQ(b.design.GetRunCount(), 12);
  b.builder->OnPageChange(2, *b.context);
  EXPECT_EQ(b.design.GetRunCount(), 8);
  // Going forward a second time gives 12 again and not 16, because the step back took the first
  // four away.
  b.builder->OnPageChange(3, *b.context);
  EXPECT_EQ(b.design.GetRunCount(), 12);
  for (int row = 8; row < 12; ++row) EXPECT_EQ(b.design.GetDesignId(row), 0);
  EXPECT_TRUE(boxes.Ids().empty());
}
