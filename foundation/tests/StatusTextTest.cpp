/*
 * Checks that status texts, given directly or by resource id, go to the one installed hook and are
 * dropped when there is none. The recorder installs a hook that collects them.
 */
#include "foundation/text/StatusText.h"
#include "testsupport/StatusTextRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::StatusTextRecorder;

TEST(StatusText, WithoutHookNothingHappens) {
  StatusTextRecorder recorder;
  const StatusTextHook removed = SetStatusTextHook({});
  EXPECT_FALSE(HasStatusTextHook());
  SetStatusText("ignored");
  SetStatusText(kIdleStatusTextId);
  EXPECT_TRUE(recorder.texts.empty());  // the removed hook hears nothing
  // Removing the hook answered the recorder's.
  ASSERT_TRUE(static_cast<bool>(removed));
  // The returned hook still works when called directly, so it could be installed again later.
  removed("direct");
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"direct"});
}

TEST(StatusText, HookReceivesTextsAndResourceStrings) {
  std::vector<std::string> shown;
  {
    StatusTextRecorder recorder;
    EXPECT_TRUE(HasStatusTextHook());
    SetStatusText("3 terms selected");
    SetStatusText(kIdleStatusTextId);
    SetStatusText(12345);
    // Copied out because the recorder ends with the block.
    shown = recorder.texts;
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "3 terms selected");
  EXPECT_EQ(shown[1], "For Help, press F1");
  // An id without a string still reaches the hook, as an empty text.
  EXPECT_EQ(shown[2], "");
}

TEST(StatusText, ResourceStrings) {
  EXPECT_EQ(GetResourceString(57345), "For Help, press F1");
  EXPECT_EQ(GetResourceString(0), "");
}
