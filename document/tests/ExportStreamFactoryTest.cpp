// The export stream chosen by a file's extension.
#include <gtest/gtest.h>

#include <string>

#include "document/files/ExportStreamFactory.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoDiskStream.h"
#include "reports/streams/OoDelimitedStream.h"
#include "foundation/export/OoHTMLStream.h"
#include "xml/OoXmlStream.h"

// The factory returns a base pointer, so each case tells the chosen format by a dynamic_cast,
// which yields null for another stream class.
TEST(ExportStreamFactory, StreamByExtension) {
  {
    // Capital letters in the extension and a directory in front of it make no difference to the
    // choice.
    OoDiskStream device(OoFileName("/tmp/out/Report.CSV"));
    auto stream = CreateExportStream(device, true);
    auto* delimited = dynamic_cast<OoDelimitedStream*>(stream.get());
    ASSERT_NE(delimited, nullptr);
    EXPECT_EQ(delimited->GetSeparatorChar(), ',');  // the C locale's decimal point is "."
  }
  // Both extensions share the tab-separated form; only the separator tells them from the CSV case,
  // as the class is the same.
  for (const char* name : {"a.tsv", "b.TXT"}) {
    OoDiskStream device{OoFileName(name)};
    auto stream = CreateExportStream(device, true);
    auto* delimited = dynamic_cast<OoDelimitedStream*>(stream.get());
    ASSERT_NE(delimited, nullptr) << name;
    EXPECT_EQ(delimited->GetSeparatorChar(), '\t');
  }
  {
    OoDiskStream device(OoFileName("page.Html"));
    auto stream = CreateExportStream(device, true);
    EXPECT_NE(dynamic_cast<OoHTMLStream*>(stream.get()), nullptr);
  }
  // XML is the fallback: a missing or unlisted extension lands here, and so does "htm", which is
  // not taken as a short form of "html".
  for (const char* name : {"Report.htm", "Report", "data.xml", "notes.rtf"}) {
    OoDiskStream device{OoFileName(name)};
    auto stream = CreateExportStream(device, true);
    EXPECT_NE(dynamic_cast<OoXmlStream*>(stream.get()), nullptr) << name;
  }
}

TEST(ExportStreamFactory, TableExportExtensions) {
  for (const char* name : {"a.tsv", "a.TXT", "a.csv", "a.html", "a.Xml"})
    EXPECT_TRUE(IsTableExportExtension(name)) << name;
  // This check is narrower than the factory: "a.htm", "a.rtf" and "a" are refused here although
  // CreateExportStream answers such names with an XML stream.
  for (const char* name : {"a.htm", "a.rtf", "a", "a.png"}) EXPECT_FALSE(IsTableExportExtension(name)) << name;
}

// A device without a file name gives XML, whose empty attributes follow the flag.
TEST(ExportStreamFactory, MemoryDeviceGivesXmlWithTheEmptyAttributeFlag) {
  for (bool writeEmpty : {true, false}) {
    OoMemoryStream memory;
    memory.Open(kStreamWrite);
    auto stream = CreateExportStream(memory, writeEmpty);
    ASSERT_NE(dynamic_cast<OoXmlStream*>(stream.get()), nullptr);
    stream->SetRowElement(9);  // "dsnRow"
    stream->BeginRow();
    stream->WriteTextCell("", 132, -1);                           // "comments"
    stream->WriteNumberCell(0.5, 127, -1, std::string(), false);  // "factor"
    stream->EndRow();
    // The stream is destroyed before the block is detached, so whatever it writes up to its end is
    // in the block.
    stream.reset();
    auto block = memory.Detach();
    ASSERT_TRUE(block.has_value());
    std::string text;
    for (unsigned char c : *block) {
      // The text ends at the first zero byte, so any bytes from there on stay out of the
      // comparison.
      if (c == 0) break;
      text += static_cast<char>(c);
    }
    EXPECT_EQ(text, writeEmpty ? "<dsnRow comments=\"\" factor=\"0.5\" />\r\n" : "<dsnRow factor=\"0.5\" />\r\n");
  }
}
