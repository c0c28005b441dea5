/*
 * Checks the analysis traits that a design hands out and the combined model cache built from them.
 * The traits point at the design's own factors and user model, so a later change to a factor shows
 * through traits made earlier. The cache is filled from the design's model and then the responses'
 * models, and is read through free functions.
 */
#include "design/object/OoDesign.h"

#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <gtest/gtest.h>

namespace {

class DesignAnalysisTraits : public ::testing::Test {
 protected:
  // The model caches outlive a single design, so they are cleared on both sides of each test.
  void SetUp() override { ClearModelCaches(true, true); }
  void TearDown() override { ClearModelCaches(true, true); }
};

TEST_F(DesignAnalysisTraits, TraitsShareTheDesignsFactorsAndModel) {
  OoDesign design(kStudyFactorial, 3);
  design.SetUserModel(OoUserModel("Intercept A B"));
  std::unique_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, kNoSlackComponent);
  ASSERT_TRUE(traits->IsFactorial());
  ASSERT_EQ(traits->GetFactors().size(), 3u);
  EXPECT_EQ(traits->GetFactors()[2].get(), design.GetFactor(2));
  EXPECT_EQ(traits->GetStoredDesignModel().get(), &design.GetUserModel());
  EXPECT_FALSE(traits->IsDefinitiveScreening());

  design.designType = 26;
  EXPECT_TRUE(design.MakeAnalysisTraits(kModelKindFactorial, -1)->IsDefinitiveScreening());
  auto polynomial = design.MakeAnalysisTraits(kModelKindPolynomial, kNoSlackComponent);
  EXPECT_TRUE(polynomial->IsPolynomial());
  // The constant for no slack component is turned into -1 in the traits.
  EXPECT_EQ(polynomial->GetSlackComponent(), -1);

  // A factor held constant in the design is held for the traits as well.
  design.GetFactor(2)->heldConstant = true;
  EXPECT_EQ(traits->GetFactorCount(false), 2);
}

TEST_F(DesignAnalysisTraits, CombinedModelCacheTakesTheResponsesTerms) {
  OoDesign design(kStudyFactorial, 2);
  design.InsertResponses(0, 2, false);
  design.GetResponse(0)->SetModel(OoUserModel("Intercept A B AB A^2"));
  design.GetResponse(1)->SetModel(OoUserModel("Intercept A B^2"));
  design.SetUserModel(OoUserModel("Intercept A B AB"));
  auto traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  traits->BuildCombinedModelCache(design);
  // A^2 and B^2 occur only in the responses' models. AB is in the design's model too, so it does
  // not count as added.
  EXPECT_EQ(UserAddedTerms().size(), 2u);
  EXPECT_TRUE(IsInCombinedModel(OoModelTerm("A^2")));
  EXPECT_TRUE(IsInCombinedModel(OoModelTerm("B^2")));
  EXPECT_EQ(FactorialModelCache().GetTermTexts().Join(" "), "Intercept A B AB A^2 B^2");
}

}  // namespace
