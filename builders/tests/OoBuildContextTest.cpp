/*
 * Checks how a build context arrives at its factor counts, constraint lists, current builder and
 * block factor. The first tests use defaults and setters, then a wizard choice without a design,
 * and last a finished design whose counts go through a descriptor. The study type and the current
 * builder family decide which kind a factor count is stored under, so tests set them before the
 * counts. The constraint lists are separate by factor kind, and a mark beside them tells whether
 * their ranges have been searched; storing new constraints clears the mark of that list.
 */
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using buildertest::MakeContext;
using buildertest::UseTestFamily;
using testsupport::DesignBuilder;

namespace {

TEST(OoBuildContext, BuildDefaults) {
  OoBuildDefaults defaults;
  // Starting from other values shows that InitBuildDefaults overwrites what is there: 5 becomes 3,
  // 40 becomes 1 and 2 becomes -1.
  defaults.studyType = 5;
  defaults.runCount = 40;
  defaults.slackComponent = 2;
  InitBuildDefaults(defaults);
  EXPECT_EQ(defaults.studyType, 3);
  EXPECT_EQ(defaults.splitPlotKind, 0);
  EXPECT_EQ(defaults.designType, 1);
  EXPECT_EQ(defaults.subtype, 0);
  EXPECT_EQ(defaults.spareCount, 0);
  EXPECT_EQ(defaults.mixtureComponentTotal, 0);
  EXPECT_EQ(defaults.responseCount, 1);
  EXPECT_EQ(defaults.secondCount, 1);
  EXPECT_EQ(defaults.blockCount, 1);
  EXPECT_EQ(defaults.slackComponent, -1);
  EXPECT_EQ(defaults.runCount, 1);
  EXPECT_EQ(defaults.processModelOrder, 2);
  EXPECT_EQ(defaults.mixtureModelOrders, (std::array<std::int32_t, 2>{2, 2}));
  EXPECT_EQ(defaults.currentComponentGroup, 0);
}

TEST(OoBuildContext, AFreshContext) {
  auto context = MakeContext();
  EXPECT_EQ(context->studyType, 3);
  EXPECT_EQ(context->designType, 1);
  // The order here is numeric, categoric, first mixture, second mixture. It differs from the kind
  // numbers, where 0 is categoric and 1 numeric, so a kind must not be used as an index into this
  // array.
  EXPECT_EQ(context->GetFactorCounts(), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(context->GetCurrentFactorKind(), 1);
  EXPECT_EQ(context->GetCurrentCombinedPage(), 0);
  EXPECT_EQ(context->CtxGetDesign(), nullptr);
  EXPECT_EQ(context->CtxGetCandidateData(), nullptr);
  EXPECT_EQ(context->GetCandidateSettings(), nullptr);
  EXPECT_FALSE(context->CtxIsDesignBuilt());
  EXPECT_FALSE(context->IsEvaluationValid());
  EXPECT_FALSE(context->IsCoordinateExchange());
  EXPECT_EQ(context->GetBlockFactor().GetLevelCount(), 1);
  EXPECT_EQ(context->blockCount, 1);
  ASSERT_NE(context->GetFactorTable(), nullptr);
  ASSERT_NE(context->GetResponseTable(), nullptr);
  ASSERT_NE(context->GetBlockNamesTable(), nullptr);
  for (int list = 0; list < 3; ++list) EXPECT_FALSE(context->AreRangesSearched(list));
  // The header allows no factors.
  context->SetFactorCount(4);
  // The entered 4 is kept while the total stays 0, so the two getters cannot stand in for one
  // another.
  EXPECT_EQ(context->GetFactorCount(), 4);
  EXPECT_EQ(context->GetTotalFactorCount(), 0);
}

TEST(OoBuildContext, ResponseSurfaceCounts) {
  auto context = MakeContext(3);
  UseTestFamily(*context, 3, 7);
  // In this study the plain factor count is the numeric one; the categoric factor is added by kind
  // and raises the total to 3 + 1 = 4.
  context->SetFactorCount(3);
  context->SetCountByKind(kFactorCategoric, 1);
  EXPECT_EQ(context->GetFactorCount(), 3);
  EXPECT_EQ(context->GetTotalFactorCount(), 4);
  EXPECT_EQ(context->GetNumericFactorCount(), 3);
  // The factor table follows the counts.
  const std::map<int, int>& counts = context->GetFactorTable()->GetKindCounts();
  EXPECT_EQ(counts.at(kFactorNumeric), 3);
  EXPECT_EQ(counts.at(kFactorCategoric), 1);
  EXPECT_EQ(context->GetFactorTable()->GetFactorCount(), 4);
  // Follows the family, not the counts: the categoric factor present here is not listed.
  EXPECT_EQ(context->GetFamilyFactorKinds(), (std::set<int>{kFactorNumeric}));
}

TEST(OoBuildContext, FactorialCountsFollowTheFamily) {
  auto context = MakeContext(4);
  auto& family = UseTestFamily(*context, 4, 19);
  // With an all-categoric family, SetFactorCount writes the categoric count and leaves the numeric
  // one at 0.
  family.allCategoric = true;
  context->SetFactorCount(4);
  EXPECT_EQ(context->CtxGetCategoricCount(), 4);
  EXPECT_EQ(context->GetFactorCount(), 4);
  EXPECT_EQ(context->GetNumericFactorCount(), 0);
  EXPECT_EQ(context->GetTotalFactorCount(), 4);
  EXPECT_EQ(context->GetFamilyFactorKinds(), (std::set<int>{kFactorCategoric}));

  // A family with numeric factors beside the categoric ones.
  family.allCategoric = false;
  // The count now goes to the numeric factors and the 4 categoric ones stay, so the total is 5 + 4
  // = 9.
  context->SetFactorCount(5);
  EXPECT_EQ(context->GetFactorCount(), 5);
  EXPECT_EQ(context->GetTotalFactorCount(), 9);
  EXPECT_EQ(context->GetFamilyFactorKinds(), (std::set<int>{kFactorCategoric, kFactorNumeric}));
  // One that takes no categoric factors drops them.
  family.accepts = false;
  // Dropping happens inside SetFactorCount: the total is 6, not 6 + 4 = 10.
  context->SetFactorCount(6);
  EXPECT_EQ(context->CtxGetCategoricCount(), 0);
  EXPECT_EQ(context->GetTotalFactorCount(), 6);
}

TEST(OoBuildContext, MixtureCounts) {
  auto context = MakeContext(2);
  UseTestFamily(*context, 2, 11);
  context->SetCountByKind(kFactorNumeric, 2);
  context->SetCountByKind(kFactorCategoric, 1);
  // Setting the component count of a mixture study also clears the 2 numeric and 1 categoric
  // factors entered above.
  context->SetFactorCount(5);
  EXPECT_EQ(context->mixtureComponentTotal, 5);
  EXPECT_EQ(context->GetFactorCounts(), (std::array<std::int32_t, 4>{0, 0, 5, 0}));
  EXPECT_EQ(context->GetFactorCount(), 5);
  EXPECT_EQ(context->GetTotalFactorCount(), 5);
  // Mixture components are included in this number; it leaves out just the categoric factors.
  EXPECT_EQ(context->GetNumericFactorCount(), 5);
  EXPECT_EQ(context->GetFactorTable()->GetKindCounts().at(kFactorMixture), 5);
  EXPECT_EQ(context->GetFamilyFactorKinds(), (std::set<int>{kFactorMixture}));
  EXPECT_EQ(context->CtxCountComponentGroups(), 1);
}

TEST(OoBuildContext, CountsByKind) {
  auto context = MakeContext(5);
  UseTestFamily(*context, 5, 10);
  context->SetCountByKind(kFactorNumeric, 2);
  context->SetCountByKind(kFactorCategoric, 3);
  context->CtxSetGroupCount(0, 4);
  context->CtxSetGroupCount(1, 5);
  struct Case {
    int argument;
    int byKind;
    int byKind2;
  };
  // GetCountByKind takes a factor kind and falls back to the numeric count for other arguments,
  // such as -2 or 7. GetCountByKind2 numbers differently: 0 and 1 are the two mixture groups, -2
  // the categoric factors, and the others tried here give the numeric count. So argument 0 means 3
  // categoric factors to one and 4 components to the other.
  for (const Case& c : {Case{0, 3, 4}, Case{1, 2, 5}, Case{2, 4, 2}, Case{3, 5, 2}, Case{-2, 2, 3}, Case{7, 2, 2}}) {
    EXPECT_EQ(context->GetCountByKind(c.argument), c.byKind) << c.argument;
    EXPECT_EQ(context->GetCountByKind2(c.argument), c.byKind2) << c.argument;
  }
  // All kinds together, 2 + 3 + 4 + 5 = 14; without the 3 categoric factors 11 remain.
  EXPECT_EQ(context->GetTotalFactorCount(), 14);
  EXPECT_EQ(context->GetNumericFactorCount(), 11);
  EXPECT_EQ(context->CtxCountComponentGroups(), 2);
  EXPECT_EQ(context->GetFamilyFactorKinds(), (std::set<int>{0, 1, 2, 3}));

  // The count the factor-count page edits, by combined page and factor kind.
  struct PageCase {
    int page;
    int kind;
    int count;
  };
  // Some pages override the current kind: page 4 gives the 3 categoric factors although the kind
  // is numeric, and page 3 the 2 numeric ones although the kind is the second mixture. On pages 0,
  // 2 and 5 these cases follow the kind.
  for (const PageCase& c : {PageCase{0, 0, 3}, PageCase{0, 1, 2}, PageCase{5, 2, 4}, PageCase{5, 3, 5},
                            PageCase{2, 2, 4}, PageCase{2, 3, 5}, PageCase{4, 1, 3}, PageCase{3, 3, 2}}) {
    context->SetCurrentCombinedPage(c.page);
    context->SetCurrentFactorKind(c.kind);
    EXPECT_EQ(context->GetFactorCount(), c.count) << c.page << " " << c.kind;
  }
}

TEST(OoBuildContext, ConstraintListsByKind) {
  auto context = MakeContext(5);
  // Categoric factors and the first mixture share list 0; the second mixture has list 1 and the
  // numeric factors list 2.
  for (auto [kind, list] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 0}, {3, 1}})
    EXPECT_EQ(OoBuildContext::ConstraintListOfKind(kind), list) << kind;

  // Active list: the current kind's in a combined study, 0 for mixtures, 2 otherwise.
  context->SetCurrentFactorKind(kFactorMixture2);
  EXPECT_EQ(context->GetActiveConstraintIndex(), 1);
  context->studyType = 2;
  EXPECT_EQ(context->GetActiveConstraintIndex(), 0);
  context->studyType = 3;
  EXPECT_EQ(context->GetActiveConstraintIndex(), 2);

  // With all three marks set, the checks below show which one a store clears.
  for (int list = 0; list < 3; ++list) context->SetRangesSearched(list, true);
  OoConstraintList two{OoConstraint{1.0, 1.0}, OoConstraint{0.0, 1.0}};
  // The study type is 3 by now, so this goes to list 2 whatever the current kind is, and the marks
  // of lists 0 and 1 survive.
  context->SetActiveConstraints(two);
  EXPECT_TRUE(context->AreRangesSearched(0));
  EXPECT_TRUE(context->AreRangesSearched(1));
  EXPECT_FALSE(context->AreRangesSearched(2));
  EXPECT_EQ(context->GetConstraintsForKind(kFactorNumeric).size(), 2u);

  // Names its kind, so it reaches list 1 although list 2 is the active one.
  context->SetConstraintsForKind(kFactorMixture2, OoConstraintList{OoConstraint{1.0}});
  EXPECT_FALSE(context->AreRangesSearched(1));
  EXPECT_TRUE(context->AreRangesSearched(0));

  const std::vector<OoConstraintList> copies = context->CopyConstraintLists();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0].size(), 0u);
  EXPECT_EQ(copies[1].size(), 1u);
  EXPECT_EQ(copies[2].size(), 2u);

  // The result is the number of constraints removed, so a second call on the emptied list gives 0.
  EXPECT_EQ(context->ClearActiveConstraints(), 2);
  EXPECT_EQ(context->ClearActiveConstraints(), 0);
  EXPECT_EQ(context->ClearConstraintsForKind(kFactorMixture2), 1);
  EXPECT_EQ(copies[2].size(), 2u);  // the copies are the caller's

  context->SetRangesSearched(2, true);
  context->GetFactorTable()->SetActualRangesFound(kFactorNumeric, true);
  // Clears two marks that must agree: the one the context keeps for the list and the one the
  // factor table keeps for the kind.
  context->ResetRangeSearch(kFactorNumeric);
  EXPECT_FALSE(context->AreRangesSearched(2));
  EXPECT_FALSE(context->GetFactorTable()->AreActualRangesFound(kFactorNumeric));
}

TEST(OoBuildContext, AccessorsReadAndWriteTheirFields) {
  auto context = MakeContext(3);
  context->CtxSetSubtype(4);
  EXPECT_EQ(context->CtxGetSubtype(), 4);
  context->mixtureModelOrders = {3, -2};
  EXPECT_EQ(context->CtxGetMixtureOrder(0), 3);
  EXPECT_EQ(context->CtxGetMixtureOrder(1), -2);
  // An index outside 0 and 1 reads the first order instead of failing.
  EXPECT_EQ(context->CtxGetMixtureOrder(5), 3);
  EXPECT_EQ(context->CtxGetProcessOrder(), 2);
  EXPECT_EQ(context->CtxGetResponseCount(), 1);
  context->CtxSetMixtureTotal(7);
  EXPECT_EQ(context->mixtureComponentTotal, 7);
  // Takes no kind: the number given is the categoric count.
  context->CtxSetCountByKind(2);
  EXPECT_EQ(context->CtxGetCategoricCount(), 2);

  OoCandidateCounts settings;
  // The context keeps the address, not a copy, so it and the caller see the same settings.
  context->CtxSetGenerator(&settings);
  EXPECT_EQ(context->GetCandidateSettings(), &settings);
  EXPECT_EQ(settings.optimalityCriterion, 4);
  EXPECT_DOUBLE_EQ(settings.balanceTolerance, 0.3);

  // Totals are kept per group: group 1 takes 0.6 while group 0 still answers 1.0.
  context->GetFactorTable()->SetGroupTotal(1, 0.6);
  EXPECT_DOUBLE_EQ(context->CtxGetFactorTableValue(1), 0.6);
  EXPECT_DOUBLE_EQ(context->CtxGetFactorTableValue(0), 1.0);

  // Two categoric factors of 4 and 2 levels.
  EXPECT_EQ(context->CtxGetFactorType(0), kFactorCategoric);
  EXPECT_EQ(context->CtxGetFactorType(1), kFactorCategoric);
  EXPECT_TRUE(context->CtxSetFactorLevelCount(0, 4));
  // The result tells whether the level count changed. A categoric factor starts with 2 levels
  // here, so asking for 2 gives false.
  EXPECT_FALSE(context->CtxSetFactorLevelCount(1, 2));  // unchanged
  EXPECT_EQ(context->CtxGetFactorLevelCount(0), 4);
  // The product of the level counts, 4 x 2 = 8.
  EXPECT_EQ(context->CtxGetCategoricCombinations(), 8);
  EXPECT_EQ(context->CtxGetFactorChangeClass(0), kChangeClassEasy);
}

TEST(OoBuildContext, CountsFromAWizardChoice) {
  struct Case {
    int study;
    int design;
    int numeric;
    int categoric;
    std::array<std::int32_t, 2> components;
    std::array<std::int32_t, 4> counts;
    int componentTotal;
  };
  // In study 4 the first count also takes in the categoric factors: design type 2 with 3 numeric
  // and 2 categoric gives 3 + 2 = 5. For types 10 and 19 just the 2 categoric ones are left in it.
  // Study 3 adds nothing, so its 3 stays 3. In the combined study the component total spans both
  // mixtures, 3 + 2 = 5.
  const std::vector<Case> cases{
      {3, 7, 3, 1, {0, 0}, {3, 1, 0, 0}, 0},  {4, 2, 3, 2, {0, 0}, {5, 2, 0, 0}, 0},
      {4, 19, 3, 2, {0, 0}, {2, 2, 0, 0}, 0},  // types 10 and 19 take the numeric factors off
      {4, 10, 0, 2, {0, 0}, {2, 2, 0, 0}, 0}, {2, 11, 0, 0, {4, 0}, {0, 0, 4, 0}, 4},
      {5, 10, 2, 1, {3, 2}, {2, 1, 3, 2}, 5},
  };
  for (const Case& c : cases) {
    OoDesignTypeDescriptor descriptor;
    descriptor.hasChoice = 1;
    descriptor.studyType = c.study;
    descriptor.designType = c.design;
    descriptor.numericCount = c.numeric;
    descriptor.categoricCount = c.categoric;
    descriptor.componentCounts = c.components;
    descriptor.responseCount = 2;
    descriptor.blockCount = 3;
    descriptor.runCount = 20;
    descriptor.processModelOrder = 1;
    descriptor.mixtureModelOrders = {3, 2};
    // With a null design, the values checked below can come from nothing but the descriptor and
    // the defaults.
    OoBuildContext context(nullptr, descriptor, false);
    EXPECT_EQ(context.studyType, c.study);
    EXPECT_EQ(context.GetFactorCounts(), c.counts) << c.study << " " << c.design;
    EXPECT_EQ(context.mixtureComponentTotal, c.componentTotal);
    EXPECT_EQ(context.responseCount, 2);
    EXPECT_EQ(context.runCount, 20);
    EXPECT_EQ(context.processModelOrder, 1);
    EXPECT_EQ(context.CtxGetMixtureOrder(0), 3);
    EXPECT_EQ(context.GetCurrentFactorKind(), c.study == 5 ? kFactorMixture : kFactorNumeric);
    // Without a design the block factor has one level and one block is kept.
    EXPECT_EQ(context.blockCount, 1);
    EXPECT_EQ(context.GetBlockFactor().GetLevelCount(), 1);
  }
}

// ---------------------------------------------------------------- from a design

OoDesignTypeDescriptor FromDesign(const OoDesign& design) {
  // The counts are taken from the design as it stands at the call, so the design's kinds, type,
  // groups and blocks are set first.
  OoDesignTypeDescriptor descriptor;
  ComputeFactorCounts(descriptor, design);
  return descriptor;
}

TEST(OoBuildContext, CombinedConstraintsSplitByTheirFirstFactor) {
  OoDesign design;
  // Components A, B of the first mixture, C of the second, process D and E.
  DesignBuilder(design)
      .Study(5)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorNumeric, kFactorNumeric})
      .Responses(1)
      .Build();
  design.designType = 10;
  // The mixture groups name their components by factor index and have to agree with the kinds
  // above: A and B are 0 and 1, C is 2.
  design.GetMixtureGroups().resize(2);
  design.GetMixtureGroups()[0].components = {0, 1};
  design.GetMixtureGroups()[1].components = {2};
  OoConstraintList& constraints = design.GetConstraintList();
  constraints.push_back(OoConstraint{1.0, 1.0});                  // first group
  constraints.push_back(OoConstraint{0.0, 0.0, 0.0, 2.0});        // a bound: left out
  constraints.push_back(OoConstraint{0.0, 0.0, 1.0, 0.0, 1.0});   // second group
  constraints.push_back(OoConstraint{0.0, 0.0, 0.0, 1.0, -1.0});  // process
  // The first nonzero coefficient decides. This one begins at B, so it joins the first mixture's
  // list although it also holds the process factor D.
  constraints.push_back(OoConstraint{0.0, 1.0, 0.0, 0.5});        // first group
  const OoDesignTypeDescriptor descriptor = FromDesign(design);
  ASSERT_EQ(descriptor.componentCounts[0], 2);

  OoBuildContext context(&design, descriptor, false);
  EXPECT_EQ(context.studyType, 5);
  EXPECT_EQ(context.designType, 10);
  EXPECT_EQ(context.GetCurrentFactorKind(), kFactorMixture);
  // D and E are the 2 numeric factors, there is no categoric one, A and B make 2 and C makes 1.
  EXPECT_EQ(context.GetFactorCounts(), (std::array<std::int32_t, 4>{2, 0, 2, 1}));
  EXPECT_EQ(context.mixtureComponentTotal, 3);
  const std::vector<OoConstraintList> lists = context.CopyConstraintLists();
  ASSERT_EQ(lists[0].size(), 2u);
  ASSERT_EQ(lists[1].size(), 1u);
  ASSERT_EQ(lists[2].size(), 1u);
  // The design's order is kept and each constraint has one coefficient per factor.
  EXPECT_DOUBLE_EQ(lists[0][0].GetCoefficient(0), 1.0);
  EXPECT_DOUBLE_EQ(lists[0][1].GetCoefficient(3), 0.5);
  // Written above with two coefficients, it comes out filled up to the five factors of the design.
  EXPECT_EQ(lists[0][0].size(), 5u);
  EXPECT_DOUBLE_EQ(lists[1][0].GetCoefficient(2), 1.0);
  EXPECT_DOUBLE_EQ(lists[2][0].GetCoefficient(4), -1.0);
  EXPECT_EQ(context.CtxGetMixtureGroups().size(), 2u);
  // The family of the design is the current builder.
  ASSERT_NE(context.GetCurrentBuilder(), nullptr);
  // The builder was not set by the test: the constructor finds it from the design's study type,
  // design type and split-plot kind.
  EXPECT_EQ(context.GetCurrentBuilder()->GetStudyType(), 5);
  EXPECT_EQ(context.GetCurrentBuilder()->GetDesignType(), 10);
  EXPECT_EQ(context.GetCurrentBuilder()->GetSplitPlotKind(), 0);
}

TEST(OoBuildContext, MixtureConstraintsKeepThoseOfTwoOrMoreFactors) {
  OoDesign design;
  DesignBuilder(design).Study(2).Kinds({kFactorMixture, kFactorMixture, kFactorMixture}).Responses(1).Build();
  design.designType = 11;
  design.GetMixtureGroups().resize(1);
  design.GetMixtureGroups()[0].components = {0, 1, 2};
  // A bound on one component, so it is not taken over and the A + C constraint below becomes the
  // first in the list.
  design.GetConstraintList().push_back(OoConstraint{1.0});
  design.GetConstraintList().push_back(OoConstraint{1.0, 0.0, 1.0});
  OoBuildContext context(&design, FromDesign(design), false);
  EXPECT_EQ(context.GetFactorCounts(), (std::array<std::int32_t, 4>{0, 0, 3, 0}));
  EXPECT_EQ(context.mixtureComponentTotal, 3);
  EXPECT_EQ(context.GetActiveConstraintIndex(), 0);
  ASSERT_EQ(context.GetActiveConstraints().size(), 1u);
  // The coefficient on C tells the two apart: the dropped bound had none there.
  EXPECT_DOUBLE_EQ(context.GetActiveConstraints()[0].GetCoefficient(2), 1.0);
  EXPECT_EQ(context.CtxGetMixtureGroups().size(), 1u);
  EXPECT_EQ(context.GetCurrentBuilder()->GetDesignType(), 11);
}

TEST(OoBuildContext, ResponseSurfaceDesignKeepsSingleFactorConstraints) {
  OoDesign design;
  DesignBuilder(design).Study(3).Kinds({kFactorNumeric, kFactorNumeric}).Responses(1).Build();
  design.designType = 7;
  // Arrives in the context as splitPlotKind 1 and so changes which builder is chosen.
  design.randomizationKind = 1;
  design.GetConstraintList().push_back(OoConstraint{1.0});
  // Has no nonzero coefficient and is left out, while the bound on the first factor stays. A
  // mixture study would have dropped that bound as well.
  design.GetConstraintList().push_back(OoConstraint{0.0, 0.0});
  OoBuildContext context(&design, FromDesign(design), false);
  EXPECT_EQ(context.splitPlotKind, 1);
  EXPECT_EQ(context.GetActiveConstraints().size(), 1u);
  // The split-plot central composite.
  EXPECT_EQ(context.GetCurrentBuilder(), context.GetBuilders()[15].get());
}

TEST(OoBuildContext, TwoLevelCategoricFactorsOfAFactorialGoWithTheNumericOnes) {
  struct Case {
    int designType;
    int numeric;
    int categoric;
  };
  // Two numeric factors, a two-level and a three-level categoric factor.
  for (const Case& c : {Case{2, 3, 1}, Case{26, 2, 2}}) {
    OoDesign design;
    DesignBuilder(design)
        .Study(4)
        .Kinds({kFactorNumeric, kFactorCategoric, kFactorNumeric, kFactorCategoric})
        .Responses(1)
        .Build();
    // Gives the last factor three levels; the other categoric factor stays at two. For type 2 that
    // one moves over to the numeric factors, 2 + 1 = 3, leaving 1 categoric. Type 26 moves nothing
    // and keeps 2 and 2.
    design.GetFactor(3)->MakeCategoric(3, true);
    design.designType = c.designType;
    OoDesignTypeDescriptor descriptor = FromDesign(design);
    // Set by hand so that the case does not depend on what ComputeFactorCounts stores for them.
    descriptor.studyType = 4;
    descriptor.designType = c.designType;
    OoBuildContext context(&design, descriptor, false);
    // Read from the factor table, because this is where the moved factor shows.
    const std::map<int, int>& counts = context.GetFactorTable()->GetKindCounts();
    EXPECT_EQ(counts.at(kFactorNumeric), c.numeric) << c.designType;
    EXPECT_EQ(counts.at(kFactorCategoric), c.categoric) << c.designType;
  }
}

TEST(OoBuildContext, TheDesignsModelAndBlockFactorAreCopied) {
  OoDesign design;
  DesignBuilder(design).Study(3).Kinds({kFactorNumeric, kFactorNumeric}).Responses(1).Build();
  design.designType = 7;
  // Comes before FromDesign, so both the descriptor and the context see three blocks.
  design.SetBlockCount(3);
  OoBuildContext context(&design, FromDesign(design), false);
  // With a design behind it the context takes over its block levels; built from a descriptor alone
  // it stays at one.
  EXPECT_EQ(context.GetBlockFactor().GetLevelCount(), 3);
  EXPECT_EQ(context.blockCount, 3);
  EXPECT_EQ(context.CtxGetDesign(), &design);
  EXPECT_EQ(context.CtxGetModel(), design.GetUserModel());
}

}  // namespace
