/*
 * Exercises the replicate dialog's object with no window on the screen. Each test builds it from a
 * run count and a block count, lets LinkedSetup fill its links, plays the user through the setters
 * and then calls Validate with the id of the control that changed. The count is held between 1 and
 * an upper limit: the smaller of the two maxima while a new block is wanted, the maximum
 * replicates otherwise. Validate answers true throughout, so a correction shows only in the kept
 * count and in the message caught by MessageBoxRecorder.
 */
#include "ui/views/design/dialogs/OoReplicateDialog.h"

#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MessageBoxRecorder;

// 30 runs in 2 blocks: 100000 / 30 - 1 = 3333 - 1 = 3332 replicates, and
// 1000 - 2 = 998 new blocks.
TEST(OoReplicateDialogTest, TheMaximaAndTheRangeOfThirtyRunsInTwoBlocks) {
  OoReplicateDialog dialog(30, 2);
  LinkedSetup linked(dialog);
  EXPECT_EQ(dialog.title, "Number of Replicates");
  EXPECT_EQ(dialog.dialogId, kReplicateDialog);
  EXPECT_EQ(dialog.GetMaxReplicates(), 3332);
  EXPECT_EQ(dialog.GetMaxNewBlocks(), 998);
  // A new block is on from the start, so the range ends at the smaller of 3332 and 998.
  EXPECT_EQ(dialog.GetRangeText(), "(1 to 998)");
  EXPECT_EQ(dialog.GetReplicates(), 1);
  EXPECT_EQ(dialog.GetNewBlock(), 1);
  dialog.SetNewBlock(0);
  EXPECT_TRUE(dialog.Validate(linked.links, kReplicateNewBlock));
  EXPECT_EQ(dialog.GetRangeText(), "(1 to 3332)");
  dialog.SetNewBlock(1);
  EXPECT_TRUE(dialog.Validate(linked.links, kReplicateNewBlock));
  EXPECT_EQ(dialog.GetRangeText(), "(1 to 998)");
}

TEST(OoReplicateDialogTest, ACountOutsideTheRangeIsCorrectedNeverRefused) {
  struct Case {
    int typed;
    int kept;
    int message;  // 0: none
    std::string text;
  };
  // The limits 1 and 998 pass silently; a missing count has no number to quote, so it gets the
  // other message and falls back to 1.
  const Case cases[] = {
      {0, 1, kMsgValueOutOfRange, "Value [0] is outside valid range [1 .. 998]."},
      {5000, 998, kMsgValueOutOfRange, "Value [5000] is outside valid range [1 .. 998]."},
      {kMissingInt, 1, kMsgValueNotWithinLimits, "Value is not within limits"},
      {998, 998, 0, ""},
      {1, 1, 0, ""},
  };
  for (const Case& c : cases) {
    OoReplicateDialog dialog(30, 2);
    LinkedSetup linked(dialog);
    // Made anew for each row, so the messages compared are that row's alone.
    MessageBoxRecorder boxes;
    dialog.SetReplicates(c.typed);
    EXPECT_TRUE(dialog.Validate(linked.links, kReplicateCount)) << c.typed;
    EXPECT_EQ(dialog.GetReplicates(), c.kept) << c.typed;
    if (c.message == 0) {
      EXPECT_TRUE(boxes.Ids().empty()) << c.typed;
    } else {
      EXPECT_EQ(boxes.Ids(), std::vector<int>{c.message}) << c.typed;
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text}) << c.typed;
    }
  }
}

TEST(OoReplicateDialogTest, WithoutANewBlockTheLimitIsTheMaximumReplicates) {
  OoReplicateDialog dialog(30, 2);
  LinkedSetup linked(dialog);
  MessageBoxRecorder boxes;
  dialog.SetNewBlock(0);
  dialog.SetReplicates(2000);
  EXPECT_TRUE(dialog.Validate(linked.links, kReplicateCount));
  EXPECT_EQ(dialog.GetReplicates(), 2000);
  // A new block then holds the count against the 998 new blocks.
  dialog.SetNewBlock(1);
  // The id is the check box's, not the count's: a changed range checks the count again, and 2000
  // drops to 998.
  EXPECT_TRUE(dialog.Validate(linked.links, kReplicateNewBlock));
  EXPECT_EQ(dialog.GetReplicates(), 998);
  // One message in all also proves that 2000 passed silently under the limit of 3332.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Value [2000] is outside valid range [1 .. 998]."});
}

// OK reads every control first: a count the edit never reported is held too.
TEST(OoReplicateDialogTest, OkHoldsTheCountAsWell) {
  OoReplicateDialog dialog(30, 2);
  LinkedSetup linked(dialog);
  MessageBoxRecorder boxes;
  dialog.SetReplicates(1200);
  EXPECT_TRUE(dialog.Validate(linked.links, 1));
  EXPECT_EQ(dialog.GetReplicates(), 998);
}

// 100000 / 0 would divide by zero: a design without runs takes none.
TEST(OoReplicateDialogTest, ADesignWithoutRunsHasNoReplicatesToAdd) {
  OoReplicateDialog dialog(0, 1);
  LinkedSetup linked(dialog);
  EXPECT_EQ(dialog.GetMaxReplicates(), 0);
  EXPECT_EQ(dialog.GetMaxNewBlocks(), 999);
  EXPECT_EQ(dialog.GetRangeText(), "(1 to 0)");
  MessageBoxRecorder boxes;
  dialog.SetReplicates(5);
  EXPECT_TRUE(dialog.Validate(linked.links, kReplicateCount));
  // With an upper limit of 0 the lower limit wins: 5 becomes 1, not 0.
  EXPECT_EQ(dialog.GetReplicates(), 1);
}

// 100000 / 7 - 1 = 14285 - 1 = 14284; 1000 - 1 = 999.
TEST(OoReplicateDialogTest, TheRangeStartsAtTheSmallerMaximum) {
  OoReplicateDialog few(7, 1);
  EXPECT_EQ(few.GetMaxReplicates(), 14284);
  EXPECT_EQ(few.GetRangeText(), "(1 to 999)");
  // 100000 / 400 - 1 = 249.
  OoReplicateDialog many(400, 3);
  // The block limit would be 1000 - 3 = 997, so here the replicates are the tighter bound.
  EXPECT_EQ(many.GetMaxReplicates(), 249);
  EXPECT_EQ(many.GetRangeText(), "(1 to 249)");
}

}  // namespace
