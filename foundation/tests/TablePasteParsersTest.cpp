#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "document/binary/MemoryIO.h"
#include "foundation/tables/OoTable.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/tests/CommaLocale.h"

namespace {

// The table's cells row by row, texts as they are and numbers as "#value".
std::vector<std::vector<std::string>> Cells(const OoValueTable& table) {
  std::vector<std::vector<std::string>> rows;
  const OoTableExtent e = table.GetExtent();
  for (std::int32_t r = 0; r < e.rows; ++r) {
    rows.emplace_back();
    for (std::int32_t c = 0; c < e.columns; ++c) {
      const OoValue& v = table.CellAt(c, r);
      rows.back().push_back(v.Kind() == kValueText ? v.Text() : "#" + v.ToString());
    }
  }
  return rows;
}

using Grid = std::vector<std::vector<std::string>>;

struct Case {
  const char* name;
  std::string text;
  int separator;  // OoStream separator kind
  int format;
  bool read;
  Grid cells;
};

class PasteParsersTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { SetUnitTestMode(true); }
  void TearDown() override { SetUnitTestMode(false); }
};

TEST_P(PasteParsersTest, ReadsTheExpectedCells) {
  const Case& c = GetParam();
  OoMemoryStream stream(c.text);
  stream.SetSeparator(c.separator);
  OoValueTable table(4, 4);
  EXPECT_EQ(table.ReadDelimited(stream, c.format), c.read);
  EXPECT_EQ(Cells(table), c.cells);
  EXPECT_FALSE(stream.IsOpen());
}

const std::string kSylk =
    "ID;PVQ10\n"
    "B;Y3;X2;D0 0 2 1\n"
    "C;Y1;X1;K12.5\n"
    "C;X2;K\"abc\"\n"
    "E\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, PasteParsersTest,
    ::testing::Values(
        Case{"TabWithLastLineEnd", "a\tb\nc\td\n", 2, 0, true, {{"a", "b"}, {"c", "d"}}},
        Case{"TabWithoutLastLineEnd", "a\tb\nc\td", 2, 0, true, {{"a", "b"}, {"c", "d"}}},
        Case{"TabCrLf", "a\tb\r\nc\td\r\n", 2, 0, true, {{"a", "b"}, {"c", "d"}}},
        Case{"TabEmptyFieldBetweenDelimiters", "a\t\tb\n", 2, 0, true, {{"a", "", "b"}}},
        Case{"TabRaggedRows", "a\nb\tc\td\n", 2, 0, true, {{"a", "", ""}, {"b", "c", "d"}}},
        Case{"TabTextEndsAtNul", std::string("a\tb\n\0\0x\ty", 9), 2, 0, true, {{"a", "b"}}},
        Case{"CsvEmptyMiddleField", "a,,b\n", 1, 3, true, {{"a", "", "b"}}},
        Case{"CsvQuotedDelimiter", "\"x,y\",z\n", 1, 3, true, {{"x,y", "z"}}},
        Case{"CsvDoubledQuote", "\"say \"\"hi\"\"\"\n", 1, 3, true, {{"say \"hi\""}}},
        Case{"CsvLineBreakInsideQuotesEndsTheRow", "\"a\nb\",c\n", 1, 3, true, {{"a", ""}, {"b", "c"}}},
        Case{"Sylk", kSylk, 2, 1, true, {{"#12.5", "abc"}, {"", ""}, {"", ""}}},
        Case{"SylkWithoutBounds", "ID;P\nC;Y2;X3;K1\nC;Y3;X4;K\"t\"\nE\n", 2, 1, true, {{"#1", ""}, {"", "t"}}},
        Case{"EmptyText", "", 2, 0, false, {}}, Case{"OnlyLineEnds", "\n\r\n\n", 2, 0, false, {}},
        Case{"OnlyLineEndsCsv", "\n\n", 1, 3, false, {}}, Case{"SylkWithoutCells", "ID;P\nE\n", 2, 1, false, {}},
        Case{"UnknownFormat", "a\tb\n", 2, 2, false, {}},
        // Coordinates and bounds a text gives never size the table beyond
        // kMaxReadCells cells, nor overflow on the way.
        Case{"SylkBoundsBeyondTheLimitArePassedOver",
             "ID;P\nB;Y3000;X3000;D0 0 2999 2999\nC;Y2;X2;K5\nE\n",
             2,
             1,
             true,
             {{"#5"}}},
        Case{"SylkBoundsAtTheLargestCoordinate", "B;D0 0 2147483647 2147483647\nC;Y1;X1;K5\nE\n", 2, 1, true, {{"#5"}}},
        Case{"SylkCellsFarApart", "C;Y1;X1;K1\nC;Y1;X2147483647;K2\nE\n", 2, 1, false, {}},
        Case{"SylkCellsAtBothEndsOfTheRange", "C;Y1;X-2147483648;K1\nC;Y1;X2147483647;K2\nE\n", 2, 1, false, {}},
        Case{"SylkCellFarBeforeTheBounds",
             "B;D0 0 0 1\nC;Y1;X-2147483648;K9\nC;Y1;X2;K7\nE\n",
             2,
             1,
             true,
             {{"", "#7"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PasteParsersLocaleTest, SylkNumbersUseThePointUnderADecimalComma) {
  ScopedGlobalNumpunct comma(new CommaNumpunct);
  const std::locale before;
  OoMemoryStream stream(kSylk);
  stream.SetSeparator(OoStream::kSeparatorTab);
  OoValueTable table;
  ASSERT_TRUE(table.ReadDelimited(stream, OoValueTable::kFormatSylk));
  ASSERT_EQ(table.CellAt(0, 0).Kind(), kValueDouble);
  EXPECT_DOUBLE_EQ(table.CellAt(0, 0).ToDouble(), 12.5);
  EXPECT_EQ(table.CellAt(1, 0).Text(), "abc");
  EXPECT_TRUE(std::locale() == before);
}

TEST(PasteParsersLocaleTest, CsvDelimiterComesFromTheStream) {
  ScopedGlobalNumpunct comma(new CommaNumpunct);
  OoMemoryStream stream(std::string("1,5;2\n"));
  stream.SetSeparator(OoStream::kSeparatorList);  // ";" under a decimal comma
  OoValueTable table;
  ASSERT_TRUE(table.ReadDelimited(stream, OoValueTable::kFormatCsv));
  EXPECT_EQ(table.GetDelimiter(), ';');
  EXPECT_EQ(Cells(table), (Grid{{"1,5", "2"}}));
}

// One line of 2000 tabs and 2000 more lines: 2001 x 2001 cells, just beyond
// the 4,000,000 a table read from text may hold (2000 x 2000 is the most).
TEST(PasteParsersLimitTest, ARaggedTextBeyondTheLimitReadsAsNoTable) {
  std::string text(2000, '\t');
  for (int i = 0; i < 2000; ++i) text += "\nx";
  OoMemoryStream stream(text);
  stream.SetSeparator(OoStream::kSeparatorTab);
  OoValueTable table(2, 2);
  EXPECT_FALSE(table.ReadDelimited(stream, OoValueTable::kFormatTab));
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{0, 0}));
  EXPECT_FALSE(stream.IsOpen());
}

TEST(PasteParsersLimitTest, ATextAtTheLimitIsRead) {
  std::string text(1999, '\t');
  for (int i = 0; i < 1999; ++i) text += "\nx";
  OoMemoryStream stream(text);
  stream.SetSeparator(OoStream::kSeparatorTab);
  OoValueTable table;
  ASSERT_TRUE(table.ReadDelimited(stream, OoValueTable::kFormatTab));
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{2000, 2000}));
  EXPECT_EQ(table.CellAt(0, 1999).Text(), "x");
  EXPECT_EQ(table.CellAt(1999, 1999).Text(), "");
}

TEST(PasteParsersMeasureTest, MeasuresWithoutReading) {
  OoMemoryStream stream(std::string("a\tb\tc\nd\n"));
  stream.SetSeparator(OoStream::kSeparatorTab);
  ASSERT_TRUE(stream.Open(0));
  stream.SetSeparatorText(std::string());
  OoValueTable table;
  EXPECT_EQ(table.MeasureDelimited(stream, OoValueTable::kFormatTab), (OoTableExtent{3, 2}));
  EXPECT_EQ(stream.GetPosition(), 0u);
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{0, 0}));
}

}  // namespace
