#include "drawing/export/Clipboard.h"

#include "foundation/io/ClipboardStore.h"
#include "testsupport/ScopedClipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, TextReadsBackByteForByte) {
  testsupport::ScopedClipboard clipboard;
  ClipboardState state;
  PutTextOnClipboard(state, "A\r\nB");
  EXPECT_EQ(GetClipboardText(), "A\r\nB");
  EXPECT_FALSE(state.openedHere);
  EXPECT_FALSE(IsClipboardStoreOpen());  // opened and closed again
}

TEST(Clipboard, AnOpenStateKeepsTheClipboardOpen) {
  testsupport::ScopedClipboard clipboard;
  ClipboardState state;
  OpenClipboardForMainWindow(state);
  ASSERT_TRUE(state.openedHere);
  PutTextOnClipboard(state, "first");
  PutTextOnClipboard(state, "second");
  EXPECT_TRUE(IsClipboardStoreOpen());
  EXPECT_EQ(GetClipboardText(), "second");
  CloseClipboardChecked(state);
  EXPECT_FALSE(state.openedHere);
  EXPECT_FALSE(IsClipboardStoreOpen());
}

// Someone else holds the clipboard open: nothing is put and it stays open.
TEST(Clipboard, ABusyClipboardIsLeftAlone) {
  testsupport::ScopedClipboard clipboard;
  ClipboardState mine;
  PutTextOnClipboard(mine, "before");
  ClipboardState other;
  OpenClipboardForMainWindow(other);
  ClipboardState late;
  OpenClipboardForMainWindow(late);
  EXPECT_FALSE(late.openedHere);
  PutTextOnClipboard(mine, "after");
  EXPECT_EQ(GetClipboardText(), "before");
  EXPECT_TRUE(IsClipboardStoreOpen());
  CloseClipboardChecked(other);
  CloseClipboardChecked(late);  // closed already: it stays "opened here" as it could not close
  EXPECT_TRUE(late.openedHere);
}

}  // namespace
