#include "foundation/io/ClipboardStore.h"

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

// Named formats sit beside the text in the order they came; a text or a
// picture put afterwards replaces them all.
TEST(ClipboardStore, NamedFormatsSitBesideTheText) {
  const testsupport::ScopedClipboard clipboard;
  EXPECT_FALSE(SetClipboardFormat("SYLK", "ID;P"));
  ASSERT_TRUE(OpenClipboardStore());
  EXPECT_TRUE(SetClipboardText("a\tb\r\n"));
  EXPECT_TRUE(SetClipboardFormat("SYLK", "ID;P"));
  EXPECT_TRUE(SetClipboardFormat("Rich Text Format", "{\\rtf1}"));
  EXPECT_TRUE(SetClipboardFormat("SYLK", "ID;PVQ"));
  EXPECT_EQ(GetClipboardFormatNames(), (std::vector<std::string>{"SYLK", "Rich Text Format"}));
  EXPECT_EQ(GetClipboardFormat("SYLK").value_or(""), "ID;PVQ");
  EXPECT_EQ(GetClipboardText().value_or(""), "a\tb\r\n");
  EXPECT_FALSE(GetClipboardFormat("HTML Format").has_value());
  EXPECT_TRUE(SetClipboardText("x"));
  EXPECT_TRUE(GetClipboardFormatNames().empty());
  EXPECT_TRUE(SetClipboardFormat("XML Spreadsheet", "<Workbook/>"));
  EXPECT_TRUE(EmptyClipboardStore());
  EXPECT_TRUE(GetClipboardFormatNames().empty());
  EXPECT_FALSE(GetClipboardText().has_value());
  EXPECT_TRUE(CloseClipboardStore());
}

}  // namespace
