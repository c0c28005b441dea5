#include "foundation/StatusText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(StatusText, WithoutHookNothingHappens) {
  const StatusTextHook previous = SetStatusTextHook({});
  EXPECT_FALSE(HasStatusTextHook());
  SetStatusText("ignored");
  SetStatusText(kIdleStatusTextId);
  SetStatusTextHook(previous);
}

TEST(StatusText, HookReceivesTextsAndResourceStrings) {
  std::vector<std::string> shown;
  const StatusTextHook previous = SetStatusTextHook([&](const std::string& text) { shown.push_back(text); });
  EXPECT_TRUE(HasStatusTextHook());
  SetStatusText("3 terms selected");
  SetStatusText(kIdleStatusTextId);
  SetStatusText(12345);
  SetStatusTextHook(previous);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "3 terms selected");
  EXPECT_EQ(shown[1], "For Help, press F1");
  EXPECT_EQ(shown[2], "");
}

TEST(StatusText, ResourceStrings) {
  EXPECT_EQ(GetResourceString(57345), "For Help, press F1");
  EXPECT_EQ(GetResourceString(0), "");
}
