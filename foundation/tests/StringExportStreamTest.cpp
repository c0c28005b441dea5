// The plain stream that collects what is written to it in one text.
#include <gtest/gtest.h>

#include "foundation/values/OoValue.h"
#include "foundation/text/RichText.h"
#include "foundation/export/OoStringExportStream.h"

#include <string>

namespace {

TEST(StringExportStream, CollectsTheTextsOfTheCellsInOrder) {
  OoStringExportStream stream;
  EXPECT_FALSE(stream.IsXmlStream());
  EXPECT_FALSE(stream.SupportsRichText());
  stream.BeginDocument({});
  stream.BeginElement("ignored");
  stream.AddAttribute(1, "ignored");
  stream.BeginRow();
  stream.WriteTextCell("T", -1, -1);
  // Integers through the base's "%ld", the missing integer as an empty text.
  stream.WriteIntegerCell(42, -1, -1);
  stream.WriteIntegerCell(2147483647, -1, -1);
  // A preformatted number text stands for the number.
  stream.WriteNumberCell(1.5, -1, -1, "one and a half", false);
  // Marked-up text reaches it as plain text: superscript-on becomes "^".
  stream.WriteMarkupText(std::string("x") + kRichCodeStart + "++2", -1, -1);
  stream.EndRow();
  stream.EndElement();
  stream.EndDocument();
  EXPECT_EQ(stream.GetText(), "T42one and a halfx^2");
  EXPECT_EQ(stream.GetColumn(), 0);
  EXPECT_EQ(stream.GetRow(), 1);
}

TEST(StringExportStream, TakingTheTextStartsAgain) {
  OoStringExportStream stream;
  stream.WriteValueCell(OoValue(std::string("abc")), -1, -1, "", false);
  EXPECT_EQ(stream.TakeText(), "abc");
  EXPECT_EQ(stream.GetText(), "");
  stream.WriteTextCell("d", -1, -1);
  EXPECT_EQ(stream.TakeText(), "d");
}

}  // namespace
