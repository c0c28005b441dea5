/*
 * Tests how the center points dialog offers blocks and turns the chosen list position into a block
 * id. The setup is built from the block factor alone, and a new block takes the largest existing
 * id plus one, provided that stays below 1000.
 */
#include "ui/views/design/dialogs/AddCenterpointsSetup.h"

#include "factors/factor/OoFactorInfo.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Names follow the position and ids follow the list, so {3, 7} gives "Block 1" with id 3 and
// "Block 2" with id 7.
OoFactorInfo BlocksWithIds(const std::vector<int>& ids) {
  OoFactorInfo blocks;
  for (std::size_t i = 0; i < ids.size(); ++i) blocks.AddLevel("Block " + std::to_string(i + 1), ids[i]);
  blocks.SetLevelCount(static_cast<int>(ids.size()));
  return blocks;
}

TEST(AddCenterpointsSetupTest, ANewBlockIsOfferedLastAndChosenWhileItsIdStaysBelow1000) {
  AddCenterpointsSetup setup(BlocksWithIds({0, 998}));
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.title, "Add Center Points");
  EXPECT_EQ(setup.dialogId, kCenterPointsDialog);
  EXPECT_EQ(setup.GetChoices(), "Block 1|Block 2|New Block");
  EXPECT_EQ(setup.GetChoiceIds(), (std::vector<int>{0, 998, 999}));
  EXPECT_EQ(setup.GetChoicePosition(), 2);
  EXPECT_EQ(setup.GetBlockId(), 999);
  EXPECT_EQ(setup.GetCount(), 1);
}

TEST(AddCenterpointsSetupTest, WithTheLargestId999OnlyTheBlocksAreOfferedAndTheFirstIsChosen) {
  // The next id would be 999 + 1 = 1000, which is out of range, so the new block is dropped and
  // the choice falls to position 0.
  AddCenterpointsSetup setup(BlocksWithIds({5, 999}));
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.GetChoices(), "Block 1|Block 2");
  EXPECT_EQ(setup.GetChoicePosition(), 0);
  EXPECT_EQ(setup.GetBlockId(), 5);
}

TEST(AddCenterpointsSetupTest, TheChosenBlockIdFollowsTheChosenPosition) {
  AddCenterpointsSetup setup(BlocksWithIds({3, 7}));
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.GetBlockId(), 8);  // new block: one above the largest id 7
  setup.SetChoicePosition(1);
  setup.SetCount(4);
  EXPECT_TRUE(linked.links.ReadControls());
  EXPECT_EQ(setup.GetBlockId(), 7);
  EXPECT_EQ(setup.GetCount(), 4);
  // No choice made (an empty list position): no block.
  setup.SetChoicePosition(-1);
  // Having no choice is still accepted; callers recognise it by the block id -1.
  EXPECT_TRUE(setup.Validate(linked.links, 1));
  EXPECT_EQ(setup.GetBlockId(), -1);
}

TEST(AddCenterpointsSetupTest, WithoutBlocksOnlyTheNewBlockIsOffered) {
  // With no ids to count from, the new block starts at 0.
  AddCenterpointsSetup setup(OoFactorInfo{});
  EXPECT_EQ(setup.GetChoices(), "New Block");
  EXPECT_EQ(setup.GetBlockId(), 0);
}

}  // namespace
