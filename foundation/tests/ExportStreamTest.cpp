/*
 * Tests the cell format, the export stream that writes cells with it, and the base class of
 * exportable tables. TextStream overrides the stream's virtual operations and logs each call with
 * the column at that moment, so an expected list of strings checks routing, formatting and column
 * movement together. Values pass from the typed write methods to WriteText, with marked-up text
 * going through WriteMarkupText first. The stream carries its format, row and column from one call
 * to the next, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoExportStream.h"
#include "foundation/export/OoExportable.h"
#include "foundation/export/OoTableCell.h"

namespace {

// Keeps the texts it is given with the column they went to, and which of the
// virtual operations was reached.
class TextStream : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  void WriteText(const std::string& text, int id, int) override {
    calls.push_back("text[" + text + "]@" + std::to_string(GetColumn()) + " id" + std::to_string(id));
  }
  // Logs the style before handing on, because it may hold only for the duration of the call. The
  // base version then comes back through WriteText, so one marked-up text leaves two entries.
  void WriteMarkupText(const std::string& text, int id, int index) override {
    calls.push_back("markup style" + std::to_string(GetFormat().GetStyle()));
    OoExportStream::WriteMarkupText(text, id, index);
  }
  void OnBeginRow() override { calls.push_back("begin"); }
  void OnEndRow() override { calls.push_back("end"); }
  std::vector<std::string> calls;
};

TEST(CellFormatTest, DefaultsAndFormatWord) {
  OoCellFormat f;
  EXPECT_EQ(f.GetNumberFormat().ToText(), "General");
  EXPECT_EQ(f.GetStyle(), 0);
  EXPECT_EQ(f.GetAlignment(), OoCellFormat::kAlignLeft);
  EXPECT_EQ(f.GetSecondNibble(), 0);
  EXPECT_EQ(f.GetFlag(), 0);
  EXPECT_EQ(f.GetTextColor(), StandardColor(1));
  EXPECT_EQ(f.GetBackColor(), UiElementColor(0));
  EXPECT_EQ(f.GetEdgeColor(), UiElementColor(8));
  EXPECT_EQ(f.GetShadeColor(), OoCellFormat::DefaultShadeFor(f.GetBackColor()));
  EXPECT_EQ((f.GetSides()), (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_FALSE(f.GetMarkup());

  // White background: red 255 - 20, green from blue 255 - 20, blue from green 255 - 10.
  EXPECT_EQ(OoCellFormat::DefaultShadeFor(OoColor(255, 255, 255)), OoColor(235, 235, 245));
  // Channels below the offset wrap within 8 bits.
  EXPECT_EQ(OoCellFormat::DefaultShadeFor(OoColor(10, 5, 0)), OoColor(246, 236, 251));

  f.SetNumberFormat(OoFormat(3, 0));
  f.SetStyle(1, true);
  f.SetStyle(4, true);
  f.SetAlignment(OoCellFormat::kAlignRight);
  f.SetSecondNibble(2);
  // The word packs four fields: 0x0003 from the number format in the low half, then style 0x09,
  // alignment 3 and the second nibble 2 at the top. Style numbers 1 and 4 set the bits 1 and 8,
  // which make 9.
  EXPECT_EQ(f.GetFormatWord(), 0x23090003u);
  OoCellFormat g;
  g.SetFormatWord(f.GetFormatWord());
  EXPECT_EQ(g.GetNumberFormat(), OoFormat(3, 0));
  EXPECT_EQ(g.GetStyle(), 9);
  EXPECT_EQ(g.GetAlignment(), 3);

  f.SetStyle(4, false);
  EXPECT_EQ(f.GetStyle(), 1);
  // Style number 7 sets the bit 128, not 64, so together with the remaining 1 the style is 129.
  f.SetStyle(7, true);
  EXPECT_EQ(f.GetStyle(), 129);
  // Style number 0 clears all style bits at once: 129 becomes 0.
  f.SetStyle(0, false);
  EXPECT_EQ(f.GetStyle(), 0);
  // The sides are read from the lowest byte upwards: 00, 01, 00, 01.
  f.SetCellFlags(0x01000100u);
  EXPECT_EQ((f.GetSides()), (std::array<std::uint8_t, 4>{0, 1, 0, 1}));
}

TEST(ExportStreamTest, ValuesGoToTheirWriterByKind) {
  struct Case {
    OoValue value;
    std::string text;
    bool markup;
    std::string expected;
  };
  // Missing numbers of each kind come out as empty text, and a text given along with a number
  // replaces it. The markup flag on a number without a text of its own has no effect.
  const std::vector<Case> cases{
      {OoValue(std::int16_t{-4}), "", false, "text[-4]@0 id5"},
      {OoValue(std::int16_t{kMissingShort}), "", false, "text[]@0 id5"},
      {OoValue(std::int32_t{kMissingInt}), "", false, "text[]@0 id5"},
      {OoValue(0.5), "", false, "text[0.5]@0 id5"},
      {OoValue(kMissingValue), "", false, "text[]@0 id5"},
      {OoValue(0.5), "half", false, "text[half]@0 id5"},
      {OoValue(0.5), "", true, "text[0.5]@0 id5"},
      {OoValue("plain"), "", false, "text[plain]@0 id5"},
  };
  for (const Case& c : cases) {
    TextStream stream;
    stream.WriteValue(c.value, 5, -1, c.text, c.markup);
    ASSERT_EQ(stream.calls.size(), 1u);
    EXPECT_EQ(stream.calls[0], c.expected);
  }

  // Marked-up texts: codes vanish, superscript shows as "^".
  TextStream stream;
  const std::string rich = "x" + MakeRichCode(5, true) + "2" + MakeRichCode(5, false);
  // Neither call moves the column, since only the cell variants do; both texts are therefore
  // logged at column 0.
  stream.WriteValue(OoValue(rich), 5, -1, "", true);
  stream.WriteNumber(1.0, 5, -1, rich, true);
  EXPECT_EQ(stream.calls,
            (std::vector<std::string>{"markup style0", "text[x^2]@0 id5", "markup style0", "text[x^2]@0 id5"}));
}

TEST(ExportStreamTest, FormattedNumbersUseTheGivenOrTheCurrentFormat) {
  TextStream stream;
  const OoFormat fixed2(2, 0);
  stream.WriteFormattedNumberCell(3.14159, &fixed2, 1, -1);
  stream.SetNumberFormat(OoFormat(1, 0));
  // Without a format of its own the call falls back on the stream's current one, here one decimal:
  // 3.14159 becomes 3.1. The plain number cell below uses it too and turns 2.26 into 2.3.
  stream.WriteFormattedNumberCell(3.14159, nullptr, 1, -1);
  stream.WriteNumberCell(2.26, 1, -1, "", false);
  EXPECT_EQ(stream.calls, (std::vector<std::string>{"text[3.14]@0 id1", "text[3.1]@1 id1", "text[2.3]@2 id1"}));
  EXPECT_EQ(stream.GetColumn(), 3);
}

TEST(ExportStreamTest, WriteCellTakesOverADifferingFormat) {
  TextStream stream;
  OoTableCell cell;
  cell.value = OoValue("red");
  cell.format.SetTextColor(StandardColor(5));
  stream.WriteCell(cell, 2, -1);
  EXPECT_EQ(stream.GetFormat().GetTextColor(), StandardColor(5));
  EXPECT_EQ(stream.GetColumn(), 1);

  // A difference only in a field outside the compared ones is not taken over.
  OoTableCell other;
  other.value = OoValue(std::int32_t{7});
  other.format.SetTextColor(StandardColor(5));
  // The text colour already matches the stream's, so the edge colour is the only difference left,
  // and the stream keeps its UiElementColor(8).
  other.format.SetEdgeColor(StandardColor(9));
  stream.WriteCell(other, 2, -1);
  EXPECT_EQ(stream.GetFormat().GetEdgeColor(), UiElementColor(8));
  EXPECT_EQ(stream.calls, (std::vector<std::string>{"text[red]@0 id2", "text[7]@1 id2"}));

  // A cell with the markup flag writes its text as marked-up text.
  OoTableCell marked;
  marked.value = OoValue("m");
  marked.format.SetMarkup(true);
  stream.WriteCell(marked, 2, -1);
  EXPECT_EQ(stream.calls[2], "markup style0");
}

TEST(ExportStreamTest, MarkupCellRestoresTheFormatWordAndRowsCount) {
  TextStream stream;
  stream.SetStyle(2, true);
  stream.BeginRow();
  // While the cell is written the style gains the bit 128, so the log shows 2 + 128 = 130;
  // afterwards it must be 2 again.
  stream.WriteMarkupCell("t", -1, -1);
  EXPECT_EQ(stream.GetFormat().GetStyle(), 2);
  // Moves the column on without writing, so the log has no entry for it.
  stream.SkipCell();
  stream.EndRow();
  // Begins and ends a row in one call, which gives the second begin and end pair and brings the
  // row count to 2.
  stream.NextRow();
  EXPECT_EQ(stream.GetRow(), 2);
  EXPECT_EQ(stream.GetColumn(), 0);
  EXPECT_EQ(stream.calls,
            (std::vector<std::string>{"begin", "markup style130", "text[t]@0 id-1", "end", "begin", "end"}));
  stream.SetDocumentElement(10);
  stream.SetRowElement(17);
  EXPECT_EQ(stream.GetDocumentElement(), 10);
  EXPECT_EQ(stream.GetRowElement(), 17);
}

class GridExportable : public OoExportable {
 public:
  OoTableExtent GetExtent() const override { return {4, 6}; }
  void Write(OoExportStream&, const OoRect&) override {}
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }
};

// A coded text reaches every stream as its text; only the column moves on.
TEST(ExportStreamTest, CodedTextCellWritesItsText) {
  TextStream stream;
  // The code 7780 leaves no trace in this stream; only the text and the id 294 arrive.
  stream.WriteCodedTextCell(7780, "Model", 294, 2147483647);
  stream.WriteTextCell("A", 273, 2147483647);
  EXPECT_EQ(stream.calls, (std::vector<std::string>{"text[Model]@0 id294", "text[A]@1 id273"}));
  EXPECT_EQ(stream.GetColumn(), 2);
}

TEST(ExportableTest, RangeIsClampedAndWholeColumnsAndRowsAreRecognised) {
  GridExportable e;
  EXPECT_FALSE(e.HasRange());
  // The range is cut to the extent of 4 columns and 6 rows, so {-2, -1, 9, 9} becomes {0, 0, 4,
  // 6}.
  e.SetRange({-2, -1, 9, 9});
  EXPECT_EQ(e.GetRange(), (OoRect{0, 0, 4, 6}));
  std::int32_t first = 0, count = 0;
  EXPECT_TRUE(e.GetWholeColumns(first, count));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(e.GetWholeRows(first, count));
  EXPECT_EQ(count, 6);

  // The right and bottom edges are exclusive: this covers columns 1 and 2 over the full height.
  // Columns 0 and 3 are left out, so no row is whole and both outputs are set to -1.
  e.SetRange({1, 0, 3, 6});
  EXPECT_TRUE(e.IsWholeColumnSelected(2));
  EXPECT_FALSE(e.IsWholeColumnSelected(3));
  EXPECT_FALSE(e.GetWholeRows(first, count));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(e.IsColumnInRange(1));
  EXPECT_FALSE(e.IsRowInRange(6));

  // From here on the answers are the base class's defaults, since GridExportable overrides none of
  // these methods.
  EXPECT_EQ(e.GetHeaderRowCount(), 0);
  EXPECT_FALSE(e.HasColumnHeaders());
  EXPECT_EQ(e.HitTest(0, 0), -1);
  EXPECT_EQ(e.GetContextMenuName(0, 0), "POPUP_EDIT_MENU");
  EXPECT_EQ(e.GetNote(0, 0, 0), "");
  EXPECT_EQ(e.GetNote(0, 0, 2), "");
  EXPECT_EQ(e.GetSortedColumnPosition(), -1);
  EXPECT_TRUE(e.IsSortedColumnAscending());
  EXPECT_FALSE(e.SetExportMode(true));
  EXPECT_TRUE(e.SetExportMode(false));
}

}  // namespace
