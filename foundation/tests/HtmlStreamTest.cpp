// The HTML rendering of the export protocol and its clipboard description.
#include <gtest/gtest.h>

#include <string>

#include "document/binary/MemoryIO.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"
#include "foundation/export/OoHTMLStream.h"
#include "testsupport/MemoryOutput.h"

namespace {

using testsupport::MemoryOutput;
using testsupport::WriteExampleReport;

// Two digits per channel keep the leading zeros, so 255, 0, 10 becomes FF000A.
std::string Hex(const OoColor& c) { return FormatString("%02X%02X%02X", c.Red(), c.Green(), c.Blue()); }

}  // namespace

TEST(OoHTMLStream, ExampleReportAsAFile) {
  MemoryOutput out;
  // With the last argument true the output starts at the html tag; the clipboard test below passes
  // false and gets the description in front of it.
  OoHTMLStream s(&out.memory, false, true);
  WriteExampleReport(s);
  // Default cell: black text on the default background, left aligned.
  const OoCellFormat format;
  const std::string style =
      " style = \" color:#000000;background-color:#" + Hex(format.GetBackColor()) + "; text-align:left;\"";
  // The style text starts with a blank of its own, so two blanks follow the tag name. The
  // comparison is exact, so both count.
  const std::string td = "<td " + style + ">";
  const std::string expected =
      "<html><head><title>Tessaryn HTML</title></head><body><!--StartFragment-->"
      "<p " +
      style + ">Title</p>" + "<table><tbody><tr>" + td + "A</td>" + td + "1.5</td></tr>" + "<tr>" + td + "B</td>" + td +
      "2</td></tr>" + "</tbody></table><br>" + "<!--EndFragment--></body></html>";
  EXPECT_EQ(out.Text(), expected);
}

TEST(OoHTMLStream, PaddingSpansStylesAndMarkup) {
  MemoryOutput out;
  OoHTMLStream s(&out.memory, true, true);
  s.BeginDocument(OoRect{});
  s.SetColumnCount(3);
  s.SetLineText(true, "omitted", -1, -1);
  // A row without cells leaves no tr behind; only the two filled rows appear in the expected text.
  s.BeginRow();
  s.EndRow();
  s.NextRow();
  s.SetAlignment(0);
  // Styles 1 and 3 come out as bold and line-through, and style 0 further down clears both.
  s.SetStyle(1, true);
  s.SetStyle(3, true);
  const std::string text = "R" + MakeRichCode(kRichSuperscript, true) + "2" + MakeRichCode(kRichSuperscript, false);
  s.BeginRow();
  // The cell text is trimmed and its markup escaped. EndRow then fills the row up to the three
  // columns with two empty cells, each followed by CR LF.
  s.WriteTextCell(" a<b ", -1, -1);
  s.EndRow();
  s.SetStyle(0, true);
  s.SetAlignment(2);
  s.BeginRow();
  s.WriteSpannedCell(text, 3, -1, -1);
  // These two cells lie under the span of three and write nothing; otherwise the row would be
  // wider than the table.
  s.WriteEmptyCell(true);
  s.WriteEmptyCell(true);
  s.EndRow();
  const std::string back = Hex(OoCellFormat().GetBackColor());
  const std::string right = " style = \" color:#000000;background-color:#" + back +
                            "; text-align:right;font-weight:bold;text-decoration:line-through;\"";
  const std::string center = " style = \" color:#000000;background-color:#" + back + "; text-align:center;\"";
  const std::string expected = std::string(kHtmlDocumentStart) + "<table><tbody><tr><td " + right + ">a&lt;b</td>" +
                               "<td " + right + "></td>\r\n" + "<td " + right + "></td>\r\n</tr>" +
                               "<tr><td colspan =\"3\" " + center + ">R<sup>2</sup></td></tr>";
  EXPECT_EQ(out.Text(), expected);
}

TEST(OoHTMLStream, ClipboardDescriptionOffsets) {
  const std::string start = "<html><head><title>Tessaryn HTML</title></head><body><!--StartFragment-->";
  // The closing text after the fragment has 32 characters, so an end of 1000 puts EndFragment at
  // 968. The fragment starts at 145 + 73 = 218.
  const auto [description, documentStart] = BuildHtmlFragmentHeader(1000, true);
  EXPECT_EQ(documentStart, start);
  // Seven lines of 12 + 19 + 17 + 23 + 21 + 24 + 22 = 138 characters, and 7 CR.
  const std::string startFragment = FormatString("%08zu", 145 + start.size());
  EXPECT_EQ(description, "Version:0.9\nStartHTML:00000145\nEndHTML:00001000\nStartFragment:" + startFragment +
                             "\nEndFragment:00000968\nStartSelection:" + startFragment + "\nEndSelection:00000968\n");
  EXPECT_EQ(BuildHtmlFragmentHeader(1000, false).first, "");

  // Two passes: the first measures, the second writes with the true end.
  MemoryOutput first;
  OoHTMLStream measure(&first.memory, false, false);
  measure.BeginDocument(OoRect{});
  measure.EndDocument();
  // Offsets are padded to eight digits, so the description is equally long in both passes and the
  // measured length stays valid.
  const std::int64_t length = measure.GetBytesWritten();
  MemoryOutput second;
  OoHTMLStream write(&second.memory, false, false);
  // The end offset stands in the description ahead of the HTML, so it has to be known before the
  // document begins.
  write.SetEndHtml(length);
  write.BeginDocument(OoRect{});
  write.EndDocument();
  const std::string data = second.Text();
  ASSERT_EQ(static_cast<std::int64_t>(data.size()), length);
  // Finding the HTML at byte 145 confirms that the offsets count each line end of the written
  // description as CR LF.
  EXPECT_EQ(data.substr(145, start.size()), start);
  EXPECT_EQ(data.substr(data.size() - 32), "<!--EndFragment--></body></html>");
  EXPECT_NE(data.find(FormatString("EndFragment:%08lld", static_cast<long long>(length - 32))), std::string::npos);
}
