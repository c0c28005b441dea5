#include "ui/toolkit/desktop/FontRecords.h"

#include "drawing/dc/OoTextLayout.h"

#include <gtest/gtest.h>
#include <wx/font.h>

#include <map>

namespace {

TEST(FontRecords, MeasureTextLinesTakesTheTallestLineTimesTheLines) {
  // Heights 14, 16, 14: 3 x 16 = 48; widths 30, 12, 41: the widest, 41.
  const std::map<std::string, OoSize> sizes{{"one", {30, 14}}, {"two", {12, 16}}, {"three", {41, 14}}};
  const LineMeasure fake = [&sizes](const OoFontSpec&, const std::string& line) { return sizes.at(line); };
  const OoFontSpec font("Arial", 11, false);
  EXPECT_EQ(MeasureTextLines(font, {"one", "two", "three"}, fake), (OoSize{41, 48}));
  EXPECT_EQ(MeasureTextLines(font, {}, fake), (OoSize{0, 0}));
}

TEST(FontRecords, MeasureTextLinesMeasuresOnTheDesktop) {
  const OoFontSpec font("Arial", 20, false);
  const OoSize line = MeasureText(font, "Average Width");
  ASSERT_GT(line.height, 0);
  EXPECT_EQ(MeasureTextLines(font, {"Average Width", "Average Width"}).height, 2 * line.height);
  EXPECT_EQ(MeasureTextLines(font, {"Average Width", "A"}).width, line.width);
}

TEST(FontRecords, ToWxFontResolvesTheFaceAndKeepsOneFontPerRecord) {
  const OoFontSpec arial("Arial", 11, false);
  const wxFont& font = ToWxFont(arial);
  ASSERT_TRUE(font.IsOk());
  // Debian's fontconfig rules give Arial the metric-compatible Liberation Sans.
  EXPECT_EQ(font.GetFaceName().utf8_string(), "Liberation Sans");
  EXPECT_EQ(font.GetPixelSize().GetHeight(), 11);
  EXPECT_FALSE(font.GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_EQ(&ToWxFont(OoFontSpec("Arial", 11, false)), &font);

  OoFontSpec bold(arial);
  bold.SetStyle(1, true);
  bold.SetStyle(4, true);
  const wxFont& boldFont = ToWxFont(bold);
  EXPECT_NE(&boldFont, &font);
  EXPECT_EQ(boldFont.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(boldFont.GetUnderlined());

  // A cell height becomes the em size by the face's metrics: the font of
  // cell 20 is the font of that em, a different object of the same size.
  const OoFontSpec cell("Arial", 20, true);
  const int em = OoTextLayout::CharHeightForCell(cell, 20);
  ASSERT_GT(em, 12);
  ASSERT_LT(em, 20);
  const wxFont& byEm = ToWxFont(OoFontSpec("Arial", em, false));
  EXPECT_NE(&ToWxFont(cell), &byEm);
  EXPECT_TRUE(ToWxFont(cell) == byEm);
}

}  // namespace
