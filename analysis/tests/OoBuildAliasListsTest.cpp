// Build-evaluation alias lists: the alias degree rule and the structure of a
// regular two-level fraction.
#include "analysis/evaluation/OoBuildAliasLists.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

TEST(OoBuildAliasListsTest, DefaultAliasDegree) {
  struct Case {
    int designType;
    int factors;
    int degree;
  };
  const Case cases[] = {
      {kDesignMinRunResV, 15, -2},       {kDesignMinRunResV, 13, 3},     {kDesignMinRunResV, 14, -2},
      {kDesignPlackettBurman, 16, -2},   {kDesignPlackettBurman, 15, 3}, {kDesignTaguchi, 3, -2},
      {kDesignTwoLevelFactorial, 20, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OoBuildAliasLists::DefaultAliasDegree(c.designType, c.factors), c.degree)
        << c.designType << " " << c.factors;
}

TEST(OoBuildAliasListsTest, HalfFractionWithBlockWord) {
  // 2^(4-1) with D = ABC: defining relation I = ABCD. Block generator AB over
  // the base factors: the block contrast is aliased with AB * ABCD = CD.
  OoDesign design(kStudyFactorial, 4);
  design.designType = kDesignTwoLevelFactorial;
  design.GetBlockFactor()->MakeCategoric(2, true);
  const OoBuildAliasLists lists(&design, {}, {0b011}, {0b111}, {}, 0, 3, 1, "");
  ASSERT_EQ(lists.generatorWords.size(), 1u);
  EXPECT_EQ(lists.generatorWords[0], (OoSortableArray<int>{4, 1, 2, 3}));
  ASSERT_EQ(lists.definingWords.size(), 1u);
  EXPECT_EQ(lists.definingWords[0], (OoSortableArray<int>{1, 2, 3, 4}));
  ASSERT_EQ(lists.blockAliasTexts.size(), 1u);
  EXPECT_EQ(lists.blockAliasTexts[0], (OoStringArray{"AB", "CD"}));
}

TEST(OoBuildAliasListsTest, QuarterFractionDefiningRelationIsSorted) {
  // 2^(5-2) with D = AB, E = -AC: I = ABD = -ACE = -BCDE (the product:
  // ABD * ACE = BCDE, negative).
  OoDesign design(kStudyFactorial, 5);
  design.designType = kDesignTwoLevelFactorial;
  const OoBuildAliasLists lists(&design, {}, {}, {0b011, -0b101}, {}, 0, 3, 1, "");
  ASSERT_EQ(lists.definingWords.size(), 3u);
  EXPECT_EQ(lists.definingWords[0], (OoSortableArray<int>{1, 2, 4}));
  EXPECT_EQ(lists.definingWords[1], (OoSortableArray<int>{-1, 3, 5}));
  EXPECT_EQ(lists.definingWords[2], (OoSortableArray<int>{-2, 3, 4, 5}));
  EXPECT_EQ(lists.generatorWords[1], (OoSortableArray<int>{5, -1, 3}));
  EXPECT_TRUE(lists.blockAliasTexts.empty());
}

TEST(OoBuildAliasListsTest, HalfFractionMainEffectsAreAliasedWithTwoFactorInteractions) {
  // 2^(3-1) with C = AB: A = BC, B = AC, C = AB, each with coefficient 1.
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, 1}})
      .Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  traits->SetDesignModel(OoUserModel("Intercept A B C AB AC BC ABC"));
  design.SetAnalysisTraits(traits);
  design.SetUserModel(OoUserModel("Intercept A B C"));
  const OoBuildAliasLists lists(&design, {}, {}, {0b011}, {}, 0, 2, 1, "");
  EXPECT_EQ(lists.aliasDegree, 3);
  ASSERT_NE(lists.aliasData, nullptr);
  ASSERT_EQ(lists.terms.size(), 4u);
  const struct {
    int term;
    const char* alias;
  } want[] = {{1, "BC"}, {2, "AC"}, {3, "AB"}};
  for (const auto& w : want) {
    const auto& links = lists.terms[static_cast<std::size_t>(w.term)]->aliasLinks;
    ASSERT_EQ(links.size(), 1u);
    ASSERT_EQ(links[0].size(), 1u) << w.alias;
    const auto other = links[0][0].other.lock();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetTerm(), OoModelTerm(w.alias));
    EXPECT_NEAR(links[0][0].coefficient, 1.0, 1e-12);
  }
  // The generator word is C = AB; the defining relation I = ABC.
  EXPECT_EQ(lists.definingWords[0], (OoSortableArray<int>{1, 2, 3}));
}
