// The rich-text rendering of the export protocol: header, tab stops, rows,
// paragraphs and the escapes of cell texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/binary/MemoryIO.h"
#include "foundation/text/RichText.h"
#include "foundation/export/OoRichTextStream.h"
#include "testsupport/MemoryOutput.h"

namespace {

using testsupport::MemoryOutput;
using testsupport::WriteExampleReport;

const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deflang1024\r\n"
    "{\\fonttbl\r\n"
    "{\\f0\\froman Times New Roman;}\r\n"
    "{\\f1\\froman Symbol;}\r\n"
    "{\\f2\\fswiss Arial;}\r\n"
    "{\\f3\\fmodern Courier New;}}\r\n"
    "{\\stylesheet{\\fs20\\lang1033 \\snext0 Normal;}}\r\n"
    "\\paperw12240\\paperh15840\r\n"
    "\\margl720\\margr720\\margt720\\margb720\r\n"
    "\\gutter0\\widowctrl\\ftnbj\\sectd\\linex0\r\n"
    "\\endnhere\\pard\\plain\\ri-630\r\n"
    "\\fs20\r\n"
    "\\lang1033\r\n"
    "{\\f2\r\n";

// One row of cells with the given alignments, written after the header.
std::string WriteRows(const std::vector<std::int16_t>& widths, const std::vector<std::vector<int>>& alignments) {
  MemoryOutput out;
  OoRichTextStream s(&out.memory, widths);
  s.BeginDocument(OoRect{});
  for (const std::vector<int>& row : alignments) {
    s.BeginRow();
    for (int alignment : row) {
      s.SetAlignment(alignment);
      s.WriteTextCell("x", -1, -1);
    }
    s.EndRow();
  }
  s.EndDocument();
  const std::string text = out.Text();
  return text.substr(kHeader.size());
}

}  // namespace

TEST(OoRichTextStream, ExampleReportWithTwoEqualColumns) {
  MemoryOutput out;
  OoRichTextStream s(&out.memory, {100, 100});
  WriteExampleReport(s);
  // Positions 180, 180 + 100 * 10800 / 200 = 5580, 180 + 10800 = 10980.
  EXPECT_EQ(s.GetTabPositions(), (std::vector<long>{180, 5580, 10980}));
  const std::string expected = kHeader +
                               "\\pard\\plain\r\n"
                               "\\tx180\\tx5580\r\n"
                               "\r\n"
                               "\\line\\tab{Title}\r\n"
                               "\\line\\tab{A}\\tab{1.5}\r\n"
                               "\\line\\tab{B}\\tab{2}\\par\r\n"
                               "}\r\n"
                               "}\r\n";
  EXPECT_EQ(out.Text(), expected);
}

TEST(OoRichTextStream, TabStopsByAlignment) {
  struct Case {
    std::vector<std::int16_t> widths;
    std::vector<int> alignments;
    std::string stops;
  };
  // Widths 100, 300: 180 + trunc(100 * 10800 / 400) = 2880; a centred stop
  // halfway between 180 and 2880 is 1530.
  const Case cases[] = {
      {{50}, {1}, "\\tx180"},
      {{50}, {3}, "\\tqr\\tx10980"},
      {{100, 100}, {1, 3}, "\\tx180\\tqr\\tx10980"},
      {{100, 300}, {2, 1}, "\\tqc\\tx1530\\tx2880"},
      {{100, 300}, {0, 3}, "\\tx0\\tqr\\tx10980"},
  };
  for (const Case& c : cases) {
    const std::string body = WriteRows(c.widths, {c.alignments});
    // The first paragraph takes the stops of the default (left) formats; the
    // row's own alignments start a new one unless they are all left.
    const std::string rowStops = "\\pard\\plain\r\n" + c.stops + "\r\n";
    EXPECT_NE(body.find(rowStops), std::string::npos) << c.stops << " in " << body;
  }
}

TEST(OoRichTextStream, AlignmentChangeStartsParagraph) {
  const std::string body = WriteRows({100, 100}, {{1, 1}, {1, 3}, {1, 3}});
  const std::string expected =
      "\\pard\\plain\r\n\\tx180\\tx5580\r\n\r\n"
      "\\line\\tab{x}\\tab{x}\r\n"
      "\\par\r\n\\pard\\plain\r\n\\tx180\\tqr\\tx10980\r\n\\tab{x}\\tab{x}\r\n"
      "\\line\\tab{x}\\tab{x}\\par\r\n}\r\n}\r\n";
  EXPECT_EQ(body, expected);
}

TEST(OoRichTextStream, StylesAndMarkup) {
  MemoryOutput out;
  OoRichTextStream s(&out.memory, {100, 100});
  s.BeginDocument(OoRect{});
  s.BeginRow();
  s.SetStyle(1, true);
  s.WriteTextCell("bold", -1, -1);
  s.SetStyle(1, false);
  s.WriteMarkupCell("R" + MakeRichCode(kRichSuperscript, true) + "2" + MakeRichCode(kRichSuperscript, false), -1, -1);
  s.EndRow();
  s.BeginRow();
  s.WriteTextCell("plain", -1, -1);
  s.EndRow();
  s.EndDocument();
  const std::string body = out.Text().substr(kHeader.size());
  // Bit 128 of the marked-up cell has no control: its runs open with a blank.
  EXPECT_NE(body.find("\\line\\tab{\\b bold}\\tab{ R}{\\fs12\\up6 2}\r\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\\line\\tab{plain}\\par"), std::string::npos) << body;
}

TEST(OoRichTextStream, EscapesBracesBackslashesAndNonAscii) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // U+00B0 is 176; U+4E2D is 20013; U+FFFD is 65533, as a signed 16-bit
  // number -3; U+1F600 is the surrogate pair D83D DE00, -10179 and -8704.
  const Case cases[] = {
      {"a{b}\\c", "a\\{b\\}\\\\c"},
      {"25 \xC2\xB0"
       "C",
       "25 \\u176?C"},
      {"\xE4\xB8\xAD", "\\u20013?"},
      {"\xEF\xBF\xBD", "\\u-3?"},
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
      {"bad\xFF", "bad?"},
  };
  for (const Case& c : cases) EXPECT_EQ(OoRichTextStream::EscapeText(c.text), c.escaped) << c.text;

  MemoryOutput out;
  OoRichTextStream s(&out.memory, {100});
  s.BeginDocument(OoRect{});
  s.BeginRow();
  s.WriteTextCell("a{b}\\c", -1, -1);
  s.EndRow();
  s.BeginRow();
  s.WriteTextCell(
      "25 \xC2\xB0"
      "C",
      -1, -1);
  s.EndRow();
  s.EndDocument();
  const std::string text = out.Text();
  EXPECT_NE(text.find("\\tab{a\\{b\\}\\\\c}"), std::string::npos) << text;
  EXPECT_NE(text.find("\\tab{25 \\u176?C}"), std::string::npos) << text;
}

TEST(OoRichTextStream, NextRowWritesAnEmptyLine) {
  MemoryOutput out;
  OoRichTextStream s(&out.memory, {100});
  s.BeginDocument(OoRect{});
  s.NextRow();
  s.EndDocument();
  EXPECT_EQ(out.Text().substr(kHeader.size()), "\\pard\\plain\r\n\\tx180\r\n\r\n\\line\\par\r\n}\r\n}\r\n");
}

TEST(OoRichTextStream, CellsBeyondTheColumnsAreDropped) {
  MemoryOutput out;
  OoRichTextStream s(&out.memory, {100});
  s.BeginDocument(OoRect{});
  s.BeginRow();
  s.WriteTextCell("kept", -1, -1);
  s.WriteTextCell("extra", -1, -1);
  s.EndRow();
  s.EndDocument();
  EXPECT_EQ(out.Text().substr(kHeader.size()), "\\pard\\plain\r\n\\tx180\r\n\r\n\\line\\tab{kept}\\par\r\n}\r\n}\r\n");
}
