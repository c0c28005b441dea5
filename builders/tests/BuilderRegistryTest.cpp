/*
 * Checks the list of design builders a context is given when it is made: its order, names and
 * types, and how one builder is found from study, design type and split-plot kind. The expected
 * list is a table in wizard order, and the other tests refer to its rows by 1-based entry number,
 * so adding or moving a row shifts those numbers too. Further tests cover which family reads
 * stored settings, what an unfinished catalogue family does, and registering twice.
 */
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/vocabulary/EnumerationVocabularies.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using buildertest::MakeContext;

namespace {

// One expected row of the list. A header has design type 0 and opens a group, and the rows below
// need not share its kind: Definitive Screening follows the header of kind 2 but carries 0 itself.
struct Entry {
  int study;
  int design;
  int splitPlotKind;
  const char* display;
  bool header;
};

// The wizard's list: study, design type, split-plot kind (a header's group),
// display name (prefix and catalogue name).
const std::vector<Entry> kWizardList{
    {3, 0, 0, "Randomized", true},
    {3, 7, 0, "Central Composite", false},
    {3, 8, 0, "Box-Behnken", false},
    {3, 1, 0, "One Factor", false},
    {3, 9, 0, "Miscellaneous", false},  // answers its chosen sub-design, the 3-level factorial at first
    {3, 9, 0, "3-Level Factorial", false},
    {3, 17, 0, "Hybrid", false},
    {3, 5, 0, "Pentagonal", false},
    {3, 6, 0, "Hexagonal", false},
    {3, 10, 0, "Optimal (custom)", false},
    {3, 14, 0, "User-Defined", false},
    {3, 21, 0, "Historical Data", false},
    {3, 0, 2, "Supersaturated", true},
    {3, 26, 0, "Definitive Screening", false},
    {3, 0, 1, "Split-Plot", true},
    {3, 7, 1, "Central Composite", false},
    {3, 10, 1, "Split-Plot Optimal (custom)", false},
    {2, 11, 0, "Simplex Lattice", false},
    {2, 12, 0, "Simplex Centroid", false},
    {2, 27, 0, "Screening", false},
    {2, 13, 0, "Simplex Screening", false},
    {2, 18, 0, "Nonsimplex Screening", false},
    {2, 10, 0, "Optimal (custom)", false},
    {2, 14, 0, "User-Defined", false},
    {2, 21, 0, "Historical Data", false},
    {5, 0, 0, "Randomized", true},
    {5, 10, 0, "Optimal (custom)", false},
    {5, 14, 0, "User-Defined", false},
    {5, 21, 0, "Historical Data", false},
    {5, 0, 1, "Split-Plot", true},
    {5, 10, 1, "Split-Plot Optimal (custom)", false},
    {4, 0, 0, "Randomized", true},
    {4, 2, 0, "Regular Two-Level Factorial", false},
    {4, 22, 0, "Minimum-Run Resolution V Characterization", false},
    {4, 4, 0, "Resolution V Irregular Fraction", false},
    {4, 23, 0, "Minimum-Run Resolution IV Screening", false},
    {4, 3, 0, "Plackett-Burman", false},
    {4, 20, 0, "Taguchi OA", false},
    {4, 19, 0, "Multilevel Categoric", false},
    {4, 10, 0, "Optimal (custom)", false},
    {4, 0, 1, "Split-Plot", true},
    {4, 2, 1, "Split-Plot Regular Two-Level", false},
    {4, 19, 1, "Split-Plot Multilevel Categoric", false},
    {4, 10, 1, "Split-Plot Optimal (custom)", false},
    {4, 25, 0, "Simple Sample Data Analysis", false},
};

TEST(BuilderRegistry, AFreshContextListsEveryFamilyInWizardOrder) {
  auto context = MakeContext();
  const auto& builders = context->GetBuilders();
  // Asserted before the loop, which uses one index for both lists. The fixed 45 on the next line
  // also catches a row dropped from the table and the registry together.
  ASSERT_EQ(builders.size(), kWizardList.size());
  ASSERT_EQ(builders.size(), 45u);
  for (std::size_t i = 0; i < builders.size(); ++i) {
    const Entry& e = kWizardList[i];
    const DesignBuilderInterface& b = *builders[i];
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    EXPECT_EQ(b.GetStudyType(), e.study);
    EXPECT_EQ(b.GetDesignType(), e.design);
    EXPECT_EQ(b.GetSplitPlotKind(), e.splitPlotKind);
    EXPECT_EQ(b.GetDisplayName(), e.display);
    EXPECT_EQ(b.IsCatalogHeader(), e.header);
    EXPECT_EQ(b.GetContext(), context.get());
  }
  // The current builder is the response-surface "Randomized" header.
  ASSERT_NE(context->GetCurrentBuilder(), nullptr);
  EXPECT_EQ(context->GetCurrentBuilder(), builders[0].get());
  // With a current builder set, FindBuilder returns that one, here the header in first place.
  EXPECT_EQ(&context->FindBuilder(), builders[0].get());
  EXPECT_TRUE(context->GetCurrentBuilder()->IsCatalogHeader());
  EXPECT_EQ(context->GetCurrentBuilder()->GetCatalogName(), "Randomized");
  EXPECT_EQ(context->GetCurrentBuilder()->GetStudyType(), 3);
}

TEST(BuilderRegistry, UmbrellaFamiliesAndTheirVariants) {
  auto context = MakeContext();
  const auto& builders = context->GetBuilders();
  // 1-based entry, catalogue design type, found by type, construction flag.
  struct Case {
    std::size_t entry;
    int catalogType;
    bool foundByType;
    bool constructionFlag;
  };
  // Entry 5 shares catalogue type 24 with its variants 6 to 9, and entry 20 shares 27 with 21 and
  // 22. Only the two umbrella entries are not found by type, and their variants have the
  // construction flag off.
  const std::vector<Case> cases{
      {2, 7, true, true},    {5, 24, false, true}, {6, 24, true, false},  {7, 24, true, false},
      {8, 24, true, false},  {9, 24, true, false}, {20, 27, false, true}, {21, 27, true, false},
      {22, 27, true, false}, {23, 10, true, true}, {1, 0, true, true},    {45, 25, true, true},
  };
  for (const Case& c : cases) {
    const DesignBuilderInterface& b = *builders[c.entry - 1];
    EXPECT_EQ(b.GetCatalogDesignType(), c.catalogType) << c.entry;
    EXPECT_EQ(b.IsFoundByDesignType(), c.foundByType) << c.entry;
    EXPECT_EQ(b.GetConstructionFlag(), c.constructionFlag) << c.entry;
  }
  // Index 16 is entry 17. Its display name begins with "Split-Plot" but the catalogue name leaves
  // that prefix out, as it does for entry 42 on the next line.
  EXPECT_EQ(builders[16]->GetCatalogName(), "Optimal (custom)");
  EXPECT_EQ(builders[41]->GetCatalogName(), "Regular Two-Level");
}

// Find looks for a family matching all three values, falls back to the first entry of the study,
// and returns null when the study has no entries. So (4, 19, 1) gives entry 43, (2, 99, 0) falls
// back to 18 and study 7 gives null. Entries not found by design type are passed over: (3, 9, 0)
// gives 6, although entry 5 also answers 9.
TEST(BuilderRegistry, FindByStudyDesignTypeAndSplitPlotKind) {
  auto context = MakeContext();
  const auto& builders = context->GetBuilders();
  struct Case {
    int study;
    int design;
    int splitPlot;
    int entry;  // 1-based; 0 for none
  };
  const std::vector<Case> cases{
      {3, 7, 1, 16},                                 // the split-plot central composite, not entry 2
      {3, 7, 0, 2},   {3, 9, 0, 6},  {3, 24, 0, 1},  // the miscellaneous family is not found by type: the header
      {2, 27, 0, 18},                                // nor is mixture screening: the first mixture entry
      {2, 99, 0, 18},                                // the simplex lattice
      {4, 19, 1, 43}, {4, 2, 1, 42}, {5, 10, 1, 31},
      {4, 25, 0, 45}, {3, 10, 2, 1},  // no supersaturated optimal family: the first of the study
      {7, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const DesignBuilderInterface* found = BuilderRegistry::Find(*context, c.study, c.design, c.splitPlot);
    // Handled first, because entry 0 would make the index below wrap round to a huge number.
    if (c.entry == 0) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    EXPECT_EQ(found, builders[static_cast<std::size_t>(c.entry - 1)].get())
        << c.study << " " << c.design << " " << c.splitPlot;
  }
}

TEST(BuilderRegistry, FindBuilderWithoutACurrentBuilderNamesTheDesignType) {
  auto context = MakeContext();
  context->SetCurrentBuilder(nullptr);
  // The error text takes its design type from the context, so it must be set before the call.
  context->designType = 7;
  try {
    context->FindBuilder();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // Built with DesignTypeName, so the expected text follows the vocabulary if the name of the
    // type changes.
    EXPECT_EQ(std::string(e.what()), "No builder found for " + DesignTypeName(7));
  }
}

TEST(BuilderRegistry, AFamilyNotInTheProgramBuildsNoRuns) {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  OoBuildContext context(&design, descriptor, false);
  // The first family whose own builder is not in the program yet.
  OoCatalogFamily* found = nullptr;
  // Only catalogue families pass the cast; a builder with a class of its own gives null and the
  // search goes on. When every cast fails, the test is skipped.
  for (const auto& builder : context.GetBuilders())
    if ((found = dynamic_cast<OoCatalogFamily*>(builder.get())) != nullptr) break;
  if (found == nullptr) GTEST_SKIP() << "every family has its own builder";
  OoCatalogFamily& family = *found;
  family.UpdateDerived();
  family.Build();
  EXPECT_TRUE(design.GetRuns().empty());
  EXPECT_EQ(design.GetRunCount(), 0);
  EXPECT_FALSE(family.HasNextPage(0));
}

TEST(BuilderRegistry, OnlyTheFamilyOfTheStoredKindReadsTheSettings) {
  struct Case {
    int study;
    int design;
    int subtype;
    std::size_t entry;  // 1-based
  };
  for (const Case& c : {Case{3, 7, 1, 16}, Case{3, 7, 0, 2}, Case{4, 2, 1, 42}}) {
    OoDesign design;
    // The kind has to be stored before the context is made, since the settings are read while its
    // builders are being set up.
    design.dictionary->SetDesignKind(c.study, c.design, c.subtype);
    OoDesignTypeDescriptor descriptor;
    OoBuildContext context(&design, descriptor, true);
    const auto& builders = context.GetBuilders();
    for (std::size_t i = 0; i < builders.size(); ++i) {
      const auto* family = dynamic_cast<const OoCatalogFamily*>(builders[i].get());
      // Builders that are not catalogue families keep no load count, so they are passed over.
      if (family == nullptr) continue;
      // Entries 2 and 16 share study 3 and design type 7, so the stored subtype alone decides
      // which of them loads, and it loads exactly once.
      EXPECT_EQ(family->GetLoadCount(), i + 1 == c.entry ? 1 : 0) << "entry " << i + 1;
    }
  }

  // Without the request nobody reads them.
  OoDesign design;
  design.dictionary->SetDesignKind(3, 7, 1);
  OoDesignTypeDescriptor descriptor;
  OoBuildContext context(&design, descriptor, false);
  for (const auto& builder : context.GetBuilders()) {
    if (const auto* family = dynamic_cast<const OoCatalogFamily*>(builder.get())) {
      EXPECT_EQ(family->GetLoadCount(), 0);
    }
  }
}

TEST(BuilderRegistry, RegisteringAgainReplacesTheList) {
  auto context = MakeContext();
  buildertest::UseTestFamily(*context, 3, 10);
  // The test family is added to the 45 registered ones, which makes 46.
  EXPECT_EQ(context->GetBuilders().size(), 46u);
  // Registering starts the list afresh: the added family is gone, and the current builder is the
  // new first entry, not the one chosen before.
  context->RegisterBuilders(false);
  EXPECT_EQ(context->GetBuilders().size(), 45u);
  EXPECT_EQ(context->GetCurrentBuilder(), context->GetBuilders()[0].get());
}

}  // namespace
