#include "foundation/text/TextBoxSize.h"

#include <gtest/gtest.h>

namespace {

// Without a measuring hook: lines of 16 pixels plus the 8-pixel margin, ten
// characters of 8 pixels wide.
TEST(TextBoxSize, WithoutAHookLinesOfSixteenPixelsAndTheMargin) {
  const TextBoxSizeHook previous = SetTextBoxSizeHook({});
  struct Case {
    int lines;
    int height;
  };
  for (const Case& c : {Case{0, 8}, Case{1, 24}, Case{3, 56}, Case{-2, 8}}) {
    EXPECT_EQ(GetTextBoxSize(c.lines).height, c.height) << c.lines;
    EXPECT_EQ(GetTextBoxSize(c.lines).width, 80) << c.lines;
  }
  SetTextBoxSizeHook(previous);
}

TEST(TextBoxSize, TheHookSeesNoLinesAsNone) {
  int seen = -1;
  const TextBoxSizeHook previous = SetTextBoxSizeHook([&seen](int lines) {
    seen = lines;
    return OoTextBoxSize{1, lines * 14 + 8};
  });
  EXPECT_EQ(GetTextBoxSize(0).height, 8);
  EXPECT_EQ(seen, 0);
  SetTextBoxSizeHook(previous);
}

}  // namespace
