// The design object: construction, reset, sizing, access and the index guards.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"

#include <stdexcept>
#include <string>

namespace {

// Only std::out_of_range is turned into text; an exception of another type escapes and fails the
// calling test. The placeholder for a call that throws nothing can't equal an expected message, so
// a missing guard shows up as a readable mismatch.
std::string ThrownText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

}  // namespace

TEST(OoDesign, DefaultDesignIsEmpty) {
  const OoDesign d;
  EXPECT_EQ(d.studyType, 0);
  EXPECT_EQ(d.designType, 0);
  EXPECT_EQ(d.designSubtype, 0);
  EXPECT_EQ(d.randomizationKind, 0);
  EXPECT_EQ(d.GetRunCount(), 0);
  EXPECT_TRUE(d.GetRuns().empty());
  EXPECT_EQ(d.GetFactorCount(), 0);
  EXPECT_EQ(d.GetResponseCount(), 0);
  ASSERT_NE(d.userModel, nullptr);
  EXPECT_TRUE(d.userModel->IsEmpty());
  EXPECT_TRUE(d.GetConstraintList().empty());
  EXPECT_TRUE(d.GetCheckConstraints().empty());
  EXPECT_EQ(d.slackComponent, -999);
  EXPECT_EQ(d.notes, "This data file created by Tessaryn 10");
  EXPECT_DOUBLE_EQ(d.GetMixtureTotal(), 0.0);
  EXPECT_TRUE(d.referencePoint.empty());
  EXPECT_FALSE(d.valuesChanged);
  EXPECT_FALSE(d.layoutFlag);
  ASSERT_NE(d.GetBlockFactor(), nullptr);
  ASSERT_NE(d.designResponse, nullptr);
  // Index -1 is the address of the block factor, so the factor accessor accepts it beside 0 to
  // count - 1.
  EXPECT_EQ(d.GetFactor(-1), d.GetBlockFactor());
  EXPECT_NE(d.graphSettings, nullptr);
}

TEST(OoDesign, EveryResetMakesANewGraphSettingsStore) {
  OoDesign d;
  // Only the address is kept. The old store may be gone once Clear returns, so this pointer is
  // compared afterwards and not dereferenced.
  const OoGraphSettingsStore* first = d.graphSettings.get();
  ASSERT_NE(first, nullptr);
  d.Clear();
  ASSERT_NE(d.graphSettings, nullptr);
  EXPECT_NE(d.graphSettings.get(), first);
}

TEST(OoDesign, ConstructedWithFactors) {
  const OoDesign d(4, 3);
  EXPECT_EQ(d.studyType, 4);
  EXPECT_EQ(d.GetFactorCount(), 3);
  EXPECT_EQ(d.GetResponseCount(), 0);
  EXPECT_EQ(d.GetRunCount(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(d.GetFactor(i)->empty());
    EXPECT_EQ(d.GetFactor(i)->index, i);
  }
}

TEST(OoDesign, SetSizeRemakesRunsAndColumns) {
  OoDesign d;
  d.SetRunCount(8);
  // The run count set before SetSize carries over: the new columns come out 8 rows long. The three
  // kinds of column start differently, with block values 0.0, factor values invalid and response
  // values missing.
  d.SetSize(3, 2);
  ASSERT_EQ(d.GetRuns().size(), 8u);
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(d.GetRuns()[r].standardOrder, r);
    EXPECT_EQ(d.GetRuns()[r].runOrder, r);
    // Design ids count from 1 while both orders count from 0, so row 0 has id 1 and row 7 has id
    // 8.
    EXPECT_EQ(d.GetRuns()[r].designId, r + 1);
    EXPECT_EQ((*d.GetBlockFactor())[r], 0.0);
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(d.GetFactor(i)->size(), 8u);
    EXPECT_EQ(d.GetFactor(i)->CountInvalid(), 8);
  }
  EXPECT_EQ(d.GetBlockFactor()->kind, kFactorCategoric);
  EXPECT_EQ(d.GetBlockCount(), 0);
  ASSERT_EQ(d.GetResponseCount(), 2);
  EXPECT_EQ(d.GetResponseId(0), 0);
  EXPECT_EQ(d.GetResponseId(1), 1);
  EXPECT_EQ(d.GetResponse(1)->CountMissingValues(), 8);
  EXPECT_EQ(d.preanalyses->size(), 2u);

  d.GetFactor(0)->name = "Temperature";
  // Changing the run count resizes the columns in place instead of remaking them as SetSize does.
  // The factor name set just before survives, and factor, response and block columns must shrink
  // to 4 rows together with the run list.
  d.SetRunCount(4);
  EXPECT_EQ(d.GetRunCount(), 4);
  EXPECT_EQ(d.GetRuns().size(), 4u);
  EXPECT_EQ(d.GetFactor(0)->name, "Temperature");
  EXPECT_EQ(d.GetFactor(2)->size(), 4u);
  EXPECT_EQ(d.GetResponse(0)->size(), 4u);
  EXPECT_EQ(d.GetBlockFactor()->size(), 4u);
  EXPECT_EQ(d.GetRuns()[3].designId, 4);
}

TEST(OoDesign, ClearKeepsBlockNamesButNoValues) {
  OoDesign d;
  d.SetRunCount(4);
  d.SetSize(2, 1);
  d.SetBlockCount(2);
  // The label belongs to the block factor's levels, not to its row values. That is why it can
  // still be read after Clear has emptied the column.
  d.GetBlockFactor()->SetLevel(1, "Night", 1);
  d.studyType = 3;
  d.slackComponent = 2;
  d.Clear();
  EXPECT_EQ(d.studyType, 0);
  EXPECT_EQ(d.slackComponent, -999);
  EXPECT_TRUE(d.GetBlockFactor()->empty());
  EXPECT_EQ(d.GetBlockFactor()->levels.LabelAt(1), "Night");
  EXPECT_EQ(d.GetFactorCount(), 0);
  EXPECT_EQ(d.GetResponseCount(), 0);
}

TEST(OoDesign, IndexGuards) {
  OoDesign d(4, 2);
  d.SetRunCount(8);
  // The upper limit in the text is the current count minus one: 8 runs give 7, and 2 factors give
  // 1. Unlike GetFactor, CheckFactorIndex refuses -1.
  EXPECT_EQ(ThrownText([&] { d.CheckRowIndex(8, true); }), "Row index 8 is invalid, must be between 0 and 7.");
  EXPECT_EQ(ThrownText([&] { d.CheckRowIndex(-1, false); }), "Row index -1 is invalid, must be between 0 and 7.");
  EXPECT_EQ(ThrownText([&] { d.CheckFactorIndex(2); }), "Factor index 2 is invalid, must be between 0 and 1.");
  EXPECT_EQ(ThrownText([&] { d.CheckFactorIndex(-1); }), "Factor index -1 is invalid, must be between 0 and 1.");
  EXPECT_NO_THROW(d.CheckFactorIndex(1));
  EXPECT_EQ(d.CheckRowIndex(7, true), 7);
  // The two run orders are exchanged as a pair, so each order still belongs to exactly one row.
  // With true the index is taken as a row and comes back unchanged; with false it is taken as a
  // run order, so 5 leads to row 2.
  d.SetRunOrder(2, 5);
  d.SetRunOrder(5, 2);
  EXPECT_EQ(d.CheckRowIndex(5, false), 2);
  EXPECT_EQ(d.GetStdOrderOfRun(5), 2);
  // A run order that no row holds gives -1 here, where CheckRowIndex would throw.
  EXPECT_EQ(d.GetStdOrderOfRun(42), -1);
}

TEST(OoDesign, RunOrderOutOfRange) {
  OoDesign d(4, 1);
  d.SetRunCount(8);
  EXPECT_EQ(d.GetRunOrder(-1), -1);
  EXPECT_EQ(d.GetRunOrder(8), -1);
  EXPECT_EQ(d.GetRunOrder(3), 3);
  // Setters given a row outside 0 to 7 do nothing and don't throw; the loop below shows that no
  // neighbouring row was changed either.
  d.SetRunOrder(-1, 9);
  d.SetRunOrder(8, 9);
  d.SetDesignId(8, 99);
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(d.GetRunOrder(r), r);
    EXPECT_EQ(d.GetDesignId(r), r + 1);
  }
}

#if VQ10_ASSERTIONS_ENABLED
TEST(OoDesignDeathTest, UncheckedAccessorsAreCheckedInCheckedBuilds) {
  OoDesign d(1, 2);
  // -1 is still the block factor, so -2 is the first bad index on the low side. The design has two
  // factors and no responses, which makes GetFactor(2) and GetResponse(0) the nearest bad indexes
  // on the high side.
  EXPECT_NE(d.GetFactor(-1), nullptr);
  EXPECT_DEATH(d.GetFactor(2), "factor index out of range");
  EXPECT_DEATH(d.GetFactor(-2), "factor index out of range");
  EXPECT_DEATH(d.GetResponse(0), "response index out of range");
}
#endif
