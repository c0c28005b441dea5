/*
 * Checks the lookup of fraction resolutions and the descriptor that summarises a design's type.
 * Resolutions are read either by factor count, k and block code, or by a key whose column is the
 * factor count less 2 and whose row is k less 2, for 2^k runs. The descriptor tests go from
 * resetting and folding type codes to page completeness, and end with ComputeFactorCounts filling
 * a descriptor from a whole OoDesign. Those last tests share the model caches, which their fixture
 * clears around each one.
 */
#include "design/steps/FractionResolution.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <gtest/gtest.h>

namespace {

TEST(FractionResolutionTest, KnownFractions) {
  struct Case {
    int n, k, blockCode, resolution;
  };
  // A resolution of 0 means the table has no such fraction: 16 factors in 2^4 runs, k above n, or
  // sizes outside the table. Blocks can lower the value or remove the entry. Nine factors with k =
  // 9 give 10 without blocks and 8 under code 2.
  const Case cases[] = {
      {5, 4, 0, 5},   {7, 4, 0, 4},  {15, 4, 0, 3}, {6, 5, 0, 6},  {8, 6, 0, 5},  {10, 7, 0, 5},
      {3, 3, 0, 5},   {4, 4, 0, 5},  {5, 5, 0, 6},  {9, 9, 0, 10}, {21, 9, 0, 5}, {16, 4, 0, 0},
      {7, 4, 3, 4},   {9, 4, 3, 0},  {7, 3, 1, 0},  {6, 3, 1, 3},  {11, 9, 2, 7}, {20, 9, 3, 4},
      {9, 9, 2, 8},   {10, 9, 2, 7}, {7, 4, 9, 4},  {7, 4, -1, 4},  // any other code reads the no-blocks table
      {3, 4, 0, 0},   {1, 1, 0, 2},  {1, 0, 0, 0},  {22, 9, 0, 0}, {25, 4, 0, 0}, {5, 10, 0, 0},
      {12, 10, 0, 0}, {5, 1, 0, 0},  {0, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetFractionResolution(c.n, c.k, c.blockCode), c.resolution)
        << c.n << " factors, k " << c.k << ", block code " << c.blockCode;
}

TEST(FractionResolutionTest, FullFactorialsStandOnTheDiagonal) {
  // A full factorial follows n + 1 from five factors on, so 5 gives 6 and 9 gives 10. Two to four
  // factors are all recorded as 5.
  for (int n = 2; n <= 9; ++n) EXPECT_EQ(GetFractionResolution(n, n, 0), n <= 4 ? 5 : n + 1) << n;
}

TEST(FractionResolutionTest, KeysReadTheTables) {
  // Column 5, row 2 stands for 7 factors in 16 runs, the same entry as {7, 4, 0, 4} in
  // KnownFractions.
  EXPECT_EQ(GetFractionResolutionAt({5, 2}, 0), 4);
  EXPECT_EQ(GetFractionResolutionAt({5, 2}, 1), 4);
  EXPECT_EQ(GetFractionResolutionAt({11, 2}, 1), 3);
  EXPECT_EQ(GetFractionResolutionAt({11, 2}, 2), 0);
  EXPECT_EQ(GetFractionResolutionAt({20, 0}, 0), 0);  // outside, not row 1
  EXPECT_EQ(GetFractionResolutionAt({-1, 1}, 0), 0);
  EXPECT_TRUE(IsFractionAvailable({1, 1}));
  EXPECT_FALSE(IsFractionAvailable({2, 0}));
  EXPECT_FALSE(IsFractionAvailable({21, 0}));
  EXPECT_FALSE(IsFractionAvailable({0, 8}));
}

TEST(FractionResolutionTest, ChoiceOfTheNearestFraction) {
  struct Case {
    OoFractionKey in, out;
  };
  // The run count moves first and the factor count stays: {2, 0} goes up a row and {1, 3} comes
  // down two. With 25 factors no row has an entry, so the row is kept and the column drops from 23
  // to 13.
  const Case cases[] = {
      {{1, 3}, {1, 1}},    // 3 factors in 32 runs: the full factorial of 3
      {{2, 0}, {2, 1}},    // 4 factors in 4 runs: 8 runs
      {{5, 2}, {5, 2}},    // available as asked
      {{14, 2}, {14, 3}},  // 16 factors need 32 runs
      {{23, 2}, {13, 2}},  // 25 factors: none at any run count, 15 in 16 runs
      {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const OoFractionKey got = GetFractionChoice(c.in);
    EXPECT_EQ(got, c.out) << c.in.column << "," << c.in.row << " gave " << got.column << "," << got.row;
  }
}

TEST(DesignTypeDescriptorTest, EmptyValues) {
  OoDesignTypeDescriptor d;
  // Values other than the expected ones go in first, so the checks show that the call resets these
  // fields and doesn't merely find them at their defaults.
  d.numericCount = 4;
  d.slackComponent = 2;
  d.blockCount = 3;
  d.hasChoice = 1;
  InitDesignTypeDescriptor(d);
  EXPECT_EQ(d.numericCount, 0);
  EXPECT_EQ(d.slackComponent, -1);
  EXPECT_EQ(d.processModelOrder, 1);
  EXPECT_EQ(d.mixtureModelOrders[0], 1);
  EXPECT_EQ(d.mixtureModelOrders[1], 1);
  EXPECT_EQ(d.blockCount, 1);
  EXPECT_EQ(d.hasChoice, 0);
  EXPECT_EQ(d.filledFromDesign, 0);
}

TEST(DesignTypeDescriptorTest, DesignTypesFoldIntoFamilies) {
  struct Case {
    int typeIn, typeOut, subtypeOut, studyOut;
  };
  // Types 9, 17, 5 and 6 fold into 24 and keep their difference as subtypes 0 to 3. Types 13 and
  // 18 fold into 27. The 7 and 4 set before the call are markers: where they come back, the remap
  // left the field alone. Type 26 keeps its number but changes the study type to 3.
  const Case cases[] = {
      {9, 24, 0, 4},  {17, 24, 1, 4}, {5, 24, 2, 4}, {6, 24, 3, 4}, {13, 27, 7, 4},
      {18, 27, 7, 4}, {26, 26, 7, 3}, {7, 7, 7, 4},  {0, 0, 7, 4},
  };
  for (const Case& c : cases) {
    OoDesignTypeDescriptor d;
    d.designType = c.typeIn;
    d.designSubtype = 7;
    d.studyType = 4;
    RemapDesignType(d);
    EXPECT_EQ(d.designType, c.typeOut) << c.typeIn;
    EXPECT_EQ(d.designSubtype, c.subtypeOut) << c.typeIn;
    EXPECT_EQ(d.studyType, c.studyOut) << c.typeIn;
  }
}

TEST(DesignTypeDescriptorTest, PagesComplete) {
  OoDesignTypeDescriptor d;
  EXPECT_FALSE(d.IsPageComplete(0));
  EXPECT_FALSE(d.IsPageComplete(1));
  EXPECT_FALSE(d.IsPageComplete(2));
  // Page numbers outside 0 to 2 have no condition to meet and count as complete.
  EXPECT_TRUE(d.IsPageComplete(3));
  EXPECT_TRUE(d.IsPageComplete(-1));

  d.componentCounts[1] = 3;  // the second group alone does not count
  EXPECT_FALSE(d.IsPageComplete(0));
  d.componentCounts[0] = 3;
  EXPECT_TRUE(d.IsPageComplete(0));
  // A new descriptor, because d already has components that complete page 0. Here a single
  // categoric factor has to do it.
  OoDesignTypeDescriptor c;
  c.categoricCount = 1;
  EXPECT_TRUE(c.IsPageComplete(0));

  // One nonzero entry is enough, even a negative one in the last slot.
  d.pageOneChoices[3] = -1;
  EXPECT_TRUE(d.IsPageComplete(1));

  // Page 2 accepts catalogue choices 1 to 8. This loop tries the values just outside and -1, the
  // next one both ends of the range.
  for (const int choice : {0, 9, -1}) {
    d.catalogueChoice = choice;
    EXPECT_FALSE(d.IsPageComplete(2)) << choice;
  }
  for (const int choice : {1, 8}) {
    d.catalogueChoice = choice;
    EXPECT_TRUE(d.IsPageComplete(2)) << choice;
  }
}

// Clears the model caches before and after each test, so models cached for one design can't affect
// the next.
class DesignTypeDescriptorFromDesign : public ::testing::Test {
 protected:
  void SetUp() override { ClearModelCaches(true, true); }
  void TearDown() override { ClearModelCaches(true, true); }
};

TEST_F(DesignTypeDescriptorFromDesign, FactorialDesign) {
  OoDesign design(kStudyFactorial, 4);
  design.GetFactor(3)->kind = kFactorCategoric;
  design.GetFactor(2)->heldConstant = true;  // held factors still count
  design.SetRunCount(16);
  design.InsertResponses(0, 2, false);
  design.SetBlockCount(2);
  design.designType = 6;  // Hexagonal
  design.randomizationKind = 1;
  // Leaves out C, the held factor, and stops at two-factor interactions. Its order of 2 therefore
  // differs from the 3 of the family's model, which lets the test tell which model was read.
  design.SetUserModel(OoUserModel("Intercept A B D AB AD BD"));
  design.traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);

  OoDesignTypeDescriptor d;
  // Stale choices that the fill has to set back to 0.
  d.catalogueChoice = 5;
  d.pageOneChoices = {1, 2, 3, 4};
  ASSERT_TRUE(ComputeFactorCounts(d, design));
  EXPECT_EQ(d.numericCount, 3);
  EXPECT_EQ(d.categoricCount, 1);
  EXPECT_EQ(d.factorCount, 4);
  EXPECT_EQ(d.componentCounts, (std::array<std::int32_t, 2>{0, 0}));
  // The second slot holds -99 when there is no second mixture group.
  EXPECT_EQ(d.mixtureModelOrders, (std::array<std::int32_t, 2>{2, -99}));
  // The family's design model: every interaction of the three factors not held.
  EXPECT_EQ(d.processModelOrder, 3);
  // The design's type 6 arrives as 24 with subtype 3, the same folding RemapDesignType does.
  EXPECT_EQ(d.designType, 24);
  EXPECT_EQ(d.designSubtype, 3);
  EXPECT_EQ(d.studyType, kStudyFactorial);
  EXPECT_EQ(d.splitPlotKind, 1);
  EXPECT_EQ(d.slackComponent, -1);
  EXPECT_EQ(d.runCount, 16);
  EXPECT_EQ(d.responseCount, 2);
  EXPECT_EQ(d.blockCount, 2);
  EXPECT_EQ(d.catalogueChoice, 0);
  EXPECT_EQ(d.pageOneChoices, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(d.hasChoice, 1);
  EXPECT_EQ(d.filledFromDesign, 1);

  // The design's own model, when the traits use it: two-factor interactions.
  design.GetAnalysisTraits()->SetUseStoredDesignModel(true);
  // Fills the same descriptor again. Just the traits switch has changed, so the order falls from 3
  // to 2 because of the model chosen.
  ComputeFactorCounts(d, design);
  EXPECT_EQ(d.processModelOrder, 2);
}

TEST_F(DesignTypeDescriptorFromDesign, MixtureOfMixtures) {
  OoDesign design(kStudyFactorial, 5);
  for (int i = 0; i < 5; ++i) design.GetFactor(i)->kind = i < 3 ? kFactorMixture : kFactorMixture2;
  design.designType = 26;
  OoMixtureGroup first, second;
  first.components = {0, 1, 2};
  // The orders 1 and 3 differ, so the result shows which group's order wins.
  first.modelOrder = 1;
  second.components = {3, 4};
  second.modelOrder = 3;
  design.GetMixtureGroups() = {first, second};

  OoDesignTypeDescriptor d;
  ComputeFactorCounts(d, design);
  EXPECT_EQ(d.numericCount, 0);
  EXPECT_EQ(d.categoricCount, 0);
  EXPECT_EQ(d.componentCounts, (std::array<std::int32_t, 2>{3, 2}));
  // Both groups take the larger of the two groups' orders.
  EXPECT_EQ(d.mixtureModelOrders, (std::array<std::int32_t, 2>{3, 3}));
  EXPECT_EQ(d.processModelOrder, 2);  // no process factors
  EXPECT_EQ(d.designType, 26);
  EXPECT_EQ(d.studyType, 3);  // definitive screening is offered as response surface

  // One mixture without group records: every component in the first group.
  design.GetMixtureGroups().clear();
  ComputeFactorCounts(d, design);
  EXPECT_EQ(d.componentCounts, (std::array<std::int32_t, 2>{5, 0}));
  EXPECT_EQ(d.mixtureModelOrders, (std::array<std::int32_t, 2>{2, -99}));
}

}  // namespace
