// The delimited (tab, comma) and SYLK renderings of the export protocol.
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "document/binary/MemoryIO.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"
#include "reports/streams/OoDelimitedStream.h"
#include "foundation/export/OoSylkStream.h"
#include "testsupport/MemoryOutput.h"

namespace {

using testsupport::MemoryOutput;
using testsupport::WriteExampleReport;

}  // namespace

TEST(OoDelimitedStream, ExampleReportWithTabAndComma) {
  {
    MemoryOutput out(OoStream::kSeparatorTab);
    OoDelimitedStream s(&out.memory);
    EXPECT_EQ(s.GetSeparatorChar(), '\t');
    EXPECT_EQ(out.memory.GetSeparator(), "");  // the device adds nothing between writes
    WriteExampleReport(s);
    EXPECT_EQ(out.Text(), "Title\r\nA\t1.5\r\nB\t2\r\n");
  }
  {
    // Under the C locale the decimal point is "." and the list separator ",".
    MemoryOutput out(OoStream::kSeparatorList);
    OoDelimitedStream s(&out.memory);
    WriteExampleReport(s);
    EXPECT_EQ(out.Text(), "Title\r\nA,1.5\r\nB,2\r\n");
  }
}

TEST(OoDelimitedStream, DecimalCommaLocaleSeparatesWithSemicolons) {
  // A real installed locale: the numbers take its decimal comma.
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh makes it)";
  }
  OoGlobalLocaleScope scope(german);
  MemoryOutput out(OoStream::kSeparatorList);
  OoDelimitedStream s(&out.memory);
  EXPECT_EQ(s.GetSeparatorChar(), ';');
  WriteExampleReport(s);
  EXPECT_EQ(out.Text(), "Title\r\nA;1,5\r\nB;2\r\n");
}

TEST(OoDelimitedStream, QuotingRawTextAndLineTextLast) {
  MemoryOutput out(OoStream::kSeparatorList);
  OoDelimitedStream s(&out.memory);
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"two\nlines", "\"two\r\nlines\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"cr\ronly", "cr\ronly"},  // a lone carriage return needs no quotes
  };
  for (const Case& c : cases) {
    s.BeginRow();
    s.WriteTextCell(c.text, -1, -1);
    s.EndRow();
  }
  std::string expected;
  for (const Case& c : cases) expected += c.written + "\r\n";

  // Raw text is never quoted; the line text follows the row's cells.
  s.BeginRow();
  s.WriteRaw("x,y");
  s.SetLineText(true, "note", -1, -1);
  s.EndRow();
  s.SetLineText(false, std::string(), -1, -1);
  expected += "x,y,note\r\n";

  // Style codes inside a line are dropped; a superscript reads "^".
  s.BeginRow();
  s.SetLineText(true,
                " " + MakeRichCode(2, true) + "Note" + MakeRichCode(0, true) + " X" + MakeRichCode(5, true) + "-1" +
                    MakeRichCode(5, false),
                -1, -1);
  s.EndRow();
  s.SetLineText(false, std::string(), -1, -1);
  expected += " Note X^-1\r\n";

  // Missing numbers and integers, and an empty cell, write empty fields so
  // that the last cell stays in the fifth column.
  s.BeginRow();
  s.WriteNumberCell(kMissingValue, -1, -1, std::string(), false);
  s.WriteIntegerCell(2147483647, -1, -1);
  s.WriteIntegerCell(-32768, -1, -1);
  s.SkipCell();
  s.WriteIntegerCell(-7, -1, -1);
  s.EndRow();
  expected += ",,,,-7\r\n";

  // An empty row.
  s.NextRow();
  expected += "\r\n";
  EXPECT_EQ(out.Text(), expected);
}

TEST(OoDelimitedStream, NumbersUseTheOutputPrecision) {
  MemoryOutput out;
  OoDelimitedStream s(&out.memory);
  s.SetSignificantDigits(4);
  s.BeginRow();
  s.WriteNumberCell(2.0 / 3.0, -1, -1, "ignored", false);
  s.WriteNumberCell(12345678.0, -1, -1, std::string(), false);
  const OoFormat fixed(2, 0);  // "0.00", its digits replaced by the precision
  s.WriteFormattedNumberCell(1.5, &fixed, -1, -1);
  s.WriteFormattedNumberCell(kMissingValue, &fixed, -1, -1);
  s.EndRow();
  // printf("%.4g") of 2/3 and of 12345678; 1.5 with four decimals.
  EXPECT_EQ(out.Text(), "0.6667\t1.235e+07\t1.5000\t\r\n");
}

// The numbers are written as printf("%.*g") writes them in the C locale
// (the digits, rounding, exponent of at least two digits, trailing zeros
// dropped), at the default 14 significant digits and at others.
TEST(OoDelimitedStream, NumbersAsPrintfWritesThem) {
  struct Case {
    int digits;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {14, 0.1, "0.1"},                          // 0.1000000000000000055.. to 14 digits, zeros dropped
      {14, 1.0 / 3.0, "0.33333333333333"},       // fourteen 3s
      {14, 1e-5, "1e-05"},                       // exponent -5 < -4: scientific
      {14, 0.0001, "0.0001"},                    // exponent -4: fixed
      {14, 1e14, "1e+14"},                       // exponent 14 = precision: scientific
      {14, 12345678901234.0, "12345678901234"},  // exponent 13 < 14: fixed
      {14, -2.5, "-2.5"},
      {14, 0.0, "0"},
      {14, -0.0, "-0"},
      {17, 2.0 / 3.0, "0.66666666666666663"},  // 0.666666666666666629659.. to 17 digits
      {3, 1234.5, "1.23e+03"},
      {2, 0.125, "0.12"},  // an exact tie goes to the even digit
      {2, 0.375, "0.38"},
      {0, 0.6667, "0.7"},  // precision 0 counts as 1
      {14, std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const Case& c : cases) {
    MemoryOutput out;
    OoDelimitedStream s(&out.memory);
    s.SetSignificantDigits(c.digits);
    s.BeginRow();
    s.WriteNumberCell(c.value, -1, -1, std::string(), false);
    s.EndRow();
    EXPECT_EQ(out.Text(), std::string(c.text) + "\r\n") << c.digits << " digits of " << c.text;
  }
}

TEST(OoSylkStream, ExampleReportRecordByRecord) {
  MemoryOutput out;
  OoSylkStream s(&out.memory);
  WriteExampleReport(s);
  const std::string expected =
      "ID;SYLK\r\n"
      "B;Y3;X2\r\n"
      "F;X1;Y1;FG0L\r\n"
      "C;K\"Title\"\r\n"
      "F;X1;Y2;FG0L\r\n"
      "C;K\"A\"\r\n"
      "F;X2;Y2;FG0L\r\n"
      "C;K1.5\r\n"
      "F;X1;Y3;FG0L\r\n"
      "C;K\"B\"\r\n"
      "F;X2;Y3;FG0L\r\n"
      "C;K2\r\n"
      "E\r\n";
  EXPECT_EQ(out.Text(), expected);
}

TEST(OoSylkStream, AlignmentMissingValuesSemicolonsAndCodePage) {
  MemoryOutput out;
  OoSylkStream s(&out.memory);
  s.BeginRow();
  s.SetAlignment(2);
  s.WriteNumberCell(1.0 / 3.0, -1, -1, std::string(), false);
  s.SetAlignment(3);
  s.WriteNumberCell(kMissingValue, -1, -1, std::string(), false);
  s.SetAlignment(4);
  s.WriteIntegerCell(-32768, -1, -1);
  s.SkipCell();                                              // nothing written, but the next cell is in column 5
  s.WriteTextCell("a;b \xE2\x82\xAC \xE2\x88\x9A", -1, -1);  // euro sign, square root
  s.WriteRaw("raw");
  s.EndRow();
  EXPECT_EQ(s.GetColumn(), 0);
  EXPECT_EQ(s.GetRow(), 1);
  const std::string expected =
      "F;X1;Y1;FG0C\r\n"
      "C;K0.33333333333333\r\n"  // printf("%.14g", 1.0 / 3)
      "F;X2;Y1;FG0R\r\n"
      "C;K\"\"\r\n"
      "F;X3;Y1;FG0L\r\n"
      "C;K\"\"\r\n"
      "F;X5;Y1;FG0L\r\n"
      "C;K\"a;;b \x80 ?\"\r\n"  // the euro sign is byte 0x80 of the code page
      "F;X6;Y1;FG0L\r\n"
      "C;K\"raw\"\r\n";
  EXPECT_EQ(out.Text(), expected);
}
