/*
 * Exercises the objects behind the randomize, restricted randomize and run order dialogs without
 * showing a window. The first two are built over a design table and derive their block and group
 * lists, and in one case the dialog id, from its design; the run order object needs no table.
 * Tests of reactions link the object through LinkedSetup, set a choice and call Validate with the
 * id of the chosen control, after which the enabled flags and values are read.
 */
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "testsupport/DesignBuilder.h"
#include "ui/views/design/dialogs/OoRandomizeSetup.h"
#include "ui/views/design/dialogs/OoRestrictedGroupSetup.h"
#include "ui/views/design/dialogs/OoRunProbSetup.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::DesignBuilder;

TEST(OoRandomizeSetupTest, TheBlockListIsEnabledOnlyForASingleBlock) {
  OoDesignTable table;
  DesignBuilder(table.GetDesign()).Numeric(2).Runs(6).Blocks(3).Build();
  OoRandomizeSetup setup(table);
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.title, "Randomize");
  EXPECT_EQ(setup.dialogId, kRandomizeDialog);
  EXPECT_EQ(setup.GetBlockNames().empty(), false);
  EXPECT_EQ(setup.GetChoice(), kRandomizeAllBlocks);
  EXPECT_EQ(setup.GetBlockListEnabled(), 0);
  // -1 stands for all blocks; once a single block is chosen, the position set in the list is
  // returned instead, as the 2 below shows.
  EXPECT_EQ(setup.GetBlockArgument(), -1);
  setup.SetChoice(kRandomizeSingleBlock);
  setup.SetBlockPosition(2);
  EXPECT_TRUE(setup.Validate(linked.links, kRandomizeSingleBlock));
  EXPECT_EQ(setup.GetBlockListEnabled(), 1);
  EXPECT_EQ(setup.GetBlockArgument(), 2);
  setup.SetChoice(kRandomizeAllBlocks);
  // Validated again to prove that the list is disabled when the choice goes back, not just enabled
  // once.
  EXPECT_TRUE(setup.Validate(linked.links, kRandomizeAllBlocks));
  EXPECT_EQ(setup.GetBlockListEnabled(), 0);
}

TEST(OoRandomizeSetupTest, TheBlockNamesAreTheBlockFactorsLevels) {
  OoDesignTable table;
  DesignBuilder(table.GetDesign()).Numeric(2).Runs(4).Blocks(2).Build();
  OoFactor* blocks = table.GetDesign().GetBlockFactor();
  // Each level keeps its id and gets a new name only; the names are then joined with a bar in
  // level order.
  blocks->SetLevel(0, "Day 1", blocks->GetLevelId(0));
  blocks->SetLevel(1, "Day 2", blocks->GetLevelId(1));
  OoRandomizeSetup setup(table);
  EXPECT_EQ(setup.GetBlockNames(), "Day 1|Day 2");
}

// Whole-plot groups 0, 4, 4, 2, 0, 2 are listed from 1: 1, 3, 5.
TEST(OoRestrictedGroupSetupTest, TheGroupsAreTheDistinctWholePlotsCountedFromOne) {
  OoDesignTable table;
  OoDesign& design = DesignBuilder(table.GetDesign()).Numeric(2).Runs(6).Build();
  design.GetFactor(0)->changeClass = 1;
  const int groups[] = {0, 4, 4, 2, 0, 2};
  // Repeats are dropped and the rest sorted, since 4 is met before 2 but listed after it. Gaps
  // stay: the third entry reads 5, so an entry's text is not its place in the list.
  for (int row = 0; row < 6; ++row) design.SetRunGroup(row, groups[row]);
  OoRestrictedGroupSetup setup(table);
  EXPECT_EQ(setup.title, "Randomize");
  EXPECT_EQ(setup.dialogId, kRestrictedDialog);
  EXPECT_FALSE(setup.HasBlocks());
  EXPECT_EQ(setup.GetGroups(), "1|3|5");
}

TEST(OoRestrictedGroupSetupTest, TwoOrMoreBlocksTakeTheBlockDialog) {
  OoDesignTable table;
  DesignBuilder(table.GetDesign()).Numeric(2).Runs(4).Blocks(2).Build();
  OoRestrictedGroupSetup setup(table);
  // No factor is given a changeClass here, so the block count alone picks this id.
  EXPECT_EQ(setup.dialogId, kRestrictedDialogBlocks);
  EXPECT_TRUE(setup.HasBlocks());
}

TEST(OoRestrictedGroupSetupTest, EachListIsEnabledOnlyForItsSingleChoice) {
  OoDesignTable table;
  DesignBuilder(table.GetDesign()).Numeric(2).Runs(4).Blocks(2).Build();
  OoRestrictedGroupSetup setup(table);
  LinkedSetup linked(setup);
  struct Case {
    int choice;
    int blockEnabled;
    int groupEnabled;
  };
  // One object runs through the rows in turn, so a row must also disable what the row before
  // enabled: the last goes from block 1, group 0 to block 0, group 1.
  const Case cases[] = {{kRestrictedEntire, 0, 0},
                        {kRestrictedAllGroups, 0, 0},
                        {kRestrictedSingleBlock, 1, 0},
                        {kRestrictedSingleGroup, 0, 1}};
  EXPECT_EQ(setup.GetBlockListEnabled(), 0);
  EXPECT_EQ(setup.GetGroupListEnabled(), 0);
  for (const Case& c : cases) {
    setup.SetChoice(c.choice);
    EXPECT_TRUE(setup.Validate(linked.links, c.choice));
    EXPECT_EQ(setup.GetBlockListEnabled(), c.blockEnabled) << c.choice;
    EXPECT_EQ(setup.GetGroupListEnabled(), c.groupEnabled) << c.choice;
  }
}

TEST(OoRunProbSetupTest, ExactlyOneOfTheTwoValuesIsSet) {
  OoRunProbSetup setup;
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.title, "Run Order");
  EXPECT_EQ(setup.dialogId, kRunOrderDialog);
  EXPECT_EQ(setup.GetResequence(), 101);
  EXPECT_EQ(setup.GetRandomize(), 0);
  // "R&andomize runs" is chosen: its value reads 102.
  setup.SetRandomize(102);
  // Resequence read 101 until now; after this call it reads 0, and GetChoice returns whichever of
  // the two is set.
  EXPECT_TRUE(setup.Validate(linked.links, kRunOrderRandomize));
  EXPECT_EQ(setup.GetResequence(), 0);
  EXPECT_EQ(setup.GetRandomize(), 102);
  EXPECT_EQ(setup.GetChoice(), 102);
  // "Re&sequence runs" again.
  setup.SetResequence(101);
  EXPECT_TRUE(setup.Validate(linked.links, kRunOrderResequence));
  EXPECT_EQ(setup.GetResequence(), 101);
  EXPECT_EQ(setup.GetRandomize(), 0);
  EXPECT_EQ(setup.GetChoice(), 101);
}

}  // namespace
