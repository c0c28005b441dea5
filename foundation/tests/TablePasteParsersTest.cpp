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

// 200 columns x 300 rows of empty text, the last cell the number 5.
Grid BoundsGrid() {
  Grid grid(300, std::vector<std::string>(200, ""));
  grid.back().back() = "#5";
  return grid;
}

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
        // A format record moves the position as a cell record does; the cell
        // record after it without an X takes its column (3,999,999): the
        // table would be 3,999,999 x 1 from 29 bytes, beyond the 65,536
        // cells a text that short may make.
        Case{"SylkCellAtAFormatRecordsFarColumn", "C;X1;Y1;K1\nF;X3999999\nC;K2\nE\n", 2, 1, false, {}},
        // A format record's far column without a value there sizes nothing.
        Case{"SylkFormatRecordAtAFarColumn",
             "F;X3999999;Y1\nC;X1;K1\nC;X2;K2\nF;X3999999;Y9\nE\n",
             2,
             1,
             true,
             {{"#1", "#2"}}},
        // Far cells down one column: 3,999,999 rows, as far beyond.
        Case{"SylkCellsFarDownAColumn", "C;X1;Y1;K1\nC;Y3999999;K2\nE\n", 2, 1, false, {}},
        // Bounds of 1000 x 1000 cells from a text of 40 bytes are passed over:
        // the cells size the table.
        Case{"SylkBoundsBeyondTheTextsLimitArePassedOver",
             "B;Y1000;X1000;D0 0 999 999\nC;Y2;X3;K5\nE\n",
             2,
             1,
             true,
             {{"#5"}}},
        // Bounds of 200 x 300 cells are within the least limit and size the
        // table, cells without a value empty.
        Case{"SylkBoundsWithinTheTextsLimit", "B;D0 0 299 199\nC;Y300;X200;K5\nE\n", 2, 1, true, BoundsGrid()},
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

// columns x rows cells of "x", a tab between the cells of a row and a line
// feed after each row: every cell filled, 2 bytes a cell.
std::string FilledText(int columns, int rows) {
  std::string row;
  for (int c = 0; c < columns; ++c) row += c == 0 ? "x" : "\tx";
  row += '\n';
  std::string text;
  text.reserve(row.size() * static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) text += row;
  return text;
}

// A first line of tabs, then lines of one cell each: ragged rows, whose table
// is mostly the empty cells that fill the short lines.
std::string RaggedText(int tabs, int lines) {
  std::string text(static_cast<std::size_t>(tabs), '\t');
  for (int i = 0; i < lines; ++i) text += "\nx";
  return text;
}

struct LimitCase {
  const char* name;
  std::string text;
  bool read;
  OoTableExtent extent;
};

class PasteParsersLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PasteParsersLimitTest, HoldsTheTableToTheTextsLimit) {
  const LimitCase& c = GetParam();
  OoMemoryStream stream(c.text);
  stream.SetSeparator(OoStream::kSeparatorTab);
  OoValueTable table(2, 2);
  EXPECT_EQ(table.ReadDelimited(stream, OoValueTable::kFormatTab), c.read);
  EXPECT_EQ(table.GetExtent(), c.extent);
  EXPECT_FALSE(stream.IsOpen());
  if (c.read) {
    EXPECT_EQ(table.CellAt(0, c.extent.rows - 1).Text(), "x");
    EXPECT_EQ(table.CellAt(c.extent.columns - 1, c.extent.rows - 1).Text(), c.text[0] == 'x' ? "x" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, PasteParsersLimitTest,
                         ::testing::Values(
                             // 2000 x 2000 filled cells are the most a table read from text holds
                             // (8,000,000 bytes); one row more is beyond it.
                             LimitCase{"FilledAtTheLargestTable", FilledText(2000, 2000), true, {2000, 2000}},
                             LimitCase{"FilledBeyondTheLargestTable", FilledText(2000, 2001), false, {0, 0}},
                             // 5000 tabs and 15 lines: 5030 bytes allow 16 x 5030 = 80,480 cells,
                             // and the table is 5001 x 16 = 80,016; a 16th line (5032 bytes,
                             // 80,512 cells) makes it 5001 x 17 = 85,017.
                             LimitCase{"RaggedWithinSixteenCellsAByte", RaggedText(5000, 15), true, {5001, 16}},
                             LimitCase{"RaggedBeyondSixteenCellsAByte", RaggedText(5000, 16), false, {0, 0}},
                             // 1999 tabs and 1999 lines (5,997 bytes) once made the 2000 x 2000
                             // table of the largest size; 2000 and 2000 one beyond it.
                             LimitCase{"RaggedOfTheLargestTable", RaggedText(1999, 1999), false, {0, 0}},
                             LimitCase{"RaggedBeyondTheLargestTable", RaggedText(2000, 2000), false, {0, 0}},
                             // However short the text, 65,536 cells are allowed: 255 + 2 x 255
                             // bytes make 256 x 256.
                             LimitCase{"ShortRaggedAtTheLeastLimit", RaggedText(255, 255), true, {256, 256}},
                             LimitCase{"ShortRaggedBeyondTheLeastLimit", RaggedText(256, 255), false, {0, 0}}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(PasteParsersCellLimitTest, TheLimitGrowsWithTheText) {
  EXPECT_EQ(OoValueTable::ReadCellLimit(0), 65'536);
  EXPECT_EQ(OoValueTable::ReadCellLimit(4096), 65'536);
  EXPECT_EQ(OoValueTable::ReadCellLimit(4097), 65'552);
  EXPECT_EQ(OoValueTable::ReadCellLimit(249'999), 3'999'984);
  EXPECT_EQ(OoValueTable::ReadCellLimit(250'000), 4'000'000);
  EXPECT_EQ(OoValueTable::ReadCellLimit(8'000'000), 4'000'000);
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
