// The dialog-template reader: the layout as the file gives it and its
// failures naming the file and the item.
#include "ui/toolkit/dialogs/DialogTemplateReader.h"

#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Path prefix of the sample dialog files, taken from the macro VQ10_TEST_DATA.
const std::string kData = VQ10_TEST_DATA;

// Runs a call that is expected to throw and gives back its message. Only std::runtime_error is
// caught; another exception type leaves the helper and fails the test. Without a throw the text is
// "no error", which contains none of the expected fragments, so the check that follows fails and
// prints it.
std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(ReadDialogTemplate, KeepsTheDialogAndEveryItemAsWritten) {
  const OoDialogTemplate dialog = ReadDialogTemplate(kData + "/dialog-100.xml");
  EXPECT_EQ(dialog.width, 240);
  EXPECT_EQ(dialog.height, 180);
  EXPECT_EQ(dialog.title, "Every kind");
  EXPECT_EQ(dialog.fontFace, "Arial");
  EXPECT_EQ(dialog.fontSize, 8);
  EXPECT_EQ(dialog.style, 0x80C80000u);
  // An ASSERT, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(dialog.items.size(), 17u);
  const OoTemplateItem& ok = dialog.items[0];
  EXPECT_EQ(ok.className, "BUTTON");
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.x, 180);
  EXPECT_EQ(ok.y, 6);
  EXPECT_EQ(ok.w, 50);
  EXPECT_EQ(ok.h, 14);
  EXPECT_EQ(ok.style, 0x50010001u);
  EXPECT_EQ(ok.text, "OK");
  EXPECT_EQ(dialog.items[6].className, "STATIC");
  EXPECT_EQ(dialog.items[6].id, -1);
  EXPECT_EQ(dialog.items[6].text, "Flow rate");
  // Only the lowest two bits are compared, 2 for item 8 and 3 for item 9; the other style bits of
  // these items go unchecked.
  EXPECT_EQ(dialog.items[8].style & 3u, 2u);
  EXPECT_EQ(dialog.items[9].style & 3u, 3u);
  EXPECT_EQ(dialog.items[15].className, "XCUSTOM");
  // A custom item's text has to come back verbatim, with its inner quotes and unparsed settings.
  EXPECT_EQ(dialog.items[15].text, "clbx titl='Flow rate' txco=255");
}

TEST(ReadDialogTemplate, BadXmlAndAMissingAttributeNameTheFileAndTheItem) {
  const std::string unclosed = ErrorOf([] { ReadDialogTemplate(kData + "/dialog-101.xml"); });
  EXPECT_NE(unclosed.find("dialog-101.xml"), std::string::npos) << unclosed;
  EXPECT_NE(unclosed.find("bad XML"), std::string::npos) << unclosed;
  const std::string noY = ErrorOf([] { ReadDialogTemplate(kData + "/dialog-102.xml"); });
  // Messages count items from 1, so "item 2" is the entry that would be items[1].
  EXPECT_NE(noY.find("dialog-102.xml, item 2 (EDIT) id 10"), std::string::npos) << noY;
  EXPECT_NE(noY.find("\"y\" is missing"), std::string::npos) << noY;
  const std::string none = ErrorOf([] { ReadDialogTemplate(kData + "/dialog-4711.xml"); });
  EXPECT_NE(none.find("dialog-4711.xml"), std::string::npos) << none;
}

// The message must hold the file name with the expected text directly after it. The item's
// description grows as its attributes are read: a missing class gives "item 1", a bad id "item 1
// (EDIT)" and a bad style "item 1 (EDIT) id 3".
TEST(ReadDialogTemplate, RefusesMalformedValues) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"(<dialog height="5"/>)", ", the dialog: the attribute \"width\" is missing"},
      {R"(<dialog width="-5" height="5"/>)", ", the dialog: the attribute \"width\" is no valid number"},
      {R"(<dialog width="5" height="40000"/>)", ", the dialog: the attribute \"height\" is too large"},
      {R"(<dialog width="5" height="5" font="Arial"/>)", ", the dialog: the font \"Arial\" is no \"face,points\""},
      {R"(<dialog width="5" height="5" font="Arial,0"/>)", ", the dialog: the font \"Arial,0\" is no \"face,points\""},
      {R"(<dlg width="5" height="5"/>)", ": the root element is not <dialog>"},
      {R"(<dialog width="5" height="5"><item class="EDIT" id="x1" x="0" y="0" w="1" h="1" style="0"/></dialog>)",
       ", item 1 (EDIT): the attribute \"id\" is no valid number: \"x1\""},
      {R"(<dialog width="5" height="5"><item class="EDIT" id="3" x="0" y="0" w="1" h="1" style="0xZZ"/></dialog>)",
       ", item 1 (EDIT) id 3: the attribute \"style\" is no valid number: \"0xZZ\""},
      {R"(<dialog width="5" height="5"><item id="3" x="0" y="0" w="1" h="1" style="0"/></dialog>)",
       ", item 1: the attribute \"class\" is missing"},
      {R"(<dialog width="5" height="5"><button/></dialog>)", ", item 1: an element <button> is no <item>"},
  };
  const ScratchFolder folder("templates");
  for (const Case& entry : cases) {
    // The cases share one file name; opening the stream truncates what the case before wrote.
    const std::string path = (folder.Path() / "dialog-9.xml").string();
    // The temporary stream dies at the end of this statement, which flushes and closes the file
    // before the reader opens it.
    std::ofstream(path) << entry.text;
    const std::string message = ErrorOf([&] { ReadDialogTemplate(path); });
    EXPECT_NE(message.find(std::string("dialog-9.xml") + entry.expected), std::string::npos)
        << entry.text << " gave " << message;
  }
}

TEST(LoadDialogTemplate, FindsTheResourceByIdAndKeepsDialogUnits) {
  // Held for the whole test, as LoadDialogTemplate is given only an id and no folder.
  const ScopedResourceFolder resources;
  const OoDialogTemplate dialog = LoadDialogTemplate(103);
  EXPECT_TRUE(dialog.fontFace.empty());
  // Size 0 stands for no font given, since the reader refuses a font such as "Arial,0".
  EXPECT_EQ(dialog.fontSize, 0);
  EXPECT_EQ(dialog.width, 100);
  EXPECT_EQ(dialog.height, 50);
  ASSERT_EQ(dialog.items.size(), 1u);
  EXPECT_EQ(dialog.items[0].x, 4);
  EXPECT_EQ(dialog.items[0].y, 8);
  EXPECT_EQ(dialog.items[0].w, 41);
  EXPECT_EQ(dialog.items[0].h, 12);
  EXPECT_EQ(LoadDialogTemplate(100).items.size(), 17u);
  const std::string none = ErrorOf([] { LoadDialogTemplate(4711); });
  EXPECT_NE(none.find("dialog-4711.xml"), std::string::npos) << none;
}
