#include "foundation/ClipboardStore.h"

#include "testsupport/ScopedClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window layer hears of each closing, once, with the content in place.
TEST(ClipboardStore, ClosingTellsTheClosedHook) {
  const testsupport::ScopedClipboard clipboard;
  std::vector<std::string> heard;
  const ClipboardClosedHook previous =
      SetClipboardClosedHook([&heard] { heard.push_back(GetClipboardText().value_or("(none)")); });
  ASSERT_TRUE(OpenClipboardStore());
  EXPECT_TRUE(SetClipboardText("A\r\nB"));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(CloseClipboardStore());
  // Closing a closed store tells nobody.
  EXPECT_FALSE(CloseClipboardStore());
  SetClipboardClosedHook(previous);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], "A\r\nB");
}

}  // namespace
