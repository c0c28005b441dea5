#include "drawing/dc/OoTextLayout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace {

OoTextMeasure MeasureIn(const OoFontSpec& font, const std::string& text) {
  OoTextLayout layout;
  layout.SetFont(font);
  layout.SetText(text);
  return layout.Measure();
}

// Characters graphs label units with: a fallback face supplies any the
// chosen face lacks.
TEST(OoTextLayout, UnitSignsHaveGlyphs) {
  for (const char* text : {"25 °C", "R²", "5 µg"}) {
    OoTextLayout layout;
    layout.SetFont(OoFontSpec("Arial", 18, false));
    layout.SetText(text);
    EXPECT_EQ(layout.CountUnknownGlyphs(), 0) << text;
  }
}

// fontconfig maps Arial to Liberation Sans, whose advance widths are Arial's.
TEST(OoTextLayout, ArialMeasuresAsLiberationSans) {
  const std::string text = "Response at 25 °C";
  const OoTextMeasure arial = MeasureIn(OoFontSpec("Arial", 18, false), text);
  const OoTextMeasure liberation = MeasureIn(OoFontSpec("Liberation Sans", 18, false), text);
  EXPECT_GT(arial.width, 0);
  EXPECT_DOUBLE_EQ(arial.width, liberation.width);
  EXPECT_DOUBLE_EQ(arial.lineHeight, liberation.lineHeight);
  EXPECT_DOUBLE_EQ(arial.descent, liberation.descent);
}

// Liberation Sans: ascent 1854 and descent 434 of 2048 units an em (the
// font's hhea table, as Arial's), 2288 / 2048 = 1.1172 em a cell.
TEST(OoTextLayout, MeasuresScaleWithTheEm) {
  const OoTextMeasure small = MeasureIn(OoFontSpec("Liberation Sans", 10, false), "Mixture");
  const OoTextMeasure large = MeasureIn(OoFontSpec("Liberation Sans", 1000, false), "Mixture");
  EXPECT_NEAR(large.width, 100 * small.width, 0.01 * large.width);
  EXPECT_NEAR(large.ascent, 1854.0 * 1000 / 2048, 1.0);
  EXPECT_NEAR(large.descent, 434.0 * 1000 / 2048, 1.0);
  EXPECT_NEAR(large.baseline, large.ascent, 1.0);
  EXPECT_GE(large.lineHeight, large.ascent + large.descent - 1.0);
  // Cell 16: 16 / 1.1172 = 14.3, truncated.
  EXPECT_EQ(OoTextLayout::CharHeightForCell(OoFontSpec("Arial", 16, true), 16), 14);
  EXPECT_EQ(OoTextLayout::CharHeightForCell(OoFontSpec("Arial", 16, true), 0), 0);
  // A font record with only a cell height is drawn at that em.
  const OoTextMeasure cell = MeasureIn(OoFontSpec("Liberation Sans", 16, true), "Mixture");
  const OoTextMeasure em = MeasureIn(OoFontSpec("Liberation Sans", 14, false), "Mixture");
  EXPECT_DOUBLE_EQ(cell.width, em.width);
}

TEST(OoTextLayout, BrokenUtf8IsRepaired) {
  // A lone continuation byte and a cut sequence: each one replacement sign.
  const OoTextMeasure broken = MeasureIn(OoFontSpec("Liberation Sans", 20, false),
                                         "A\x80"
                                         "B\xC3");
  const OoTextMeasure repaired = MeasureIn(OoFontSpec("Liberation Sans", 20, false), "A\uFFFDB\uFFFD");
  EXPECT_DOUBLE_EQ(broken.width, repaired.width);
  EXPECT_GT(broken.width, MeasureIn(OoFontSpec("Liberation Sans", 20, false), "AB").width);
}

// Struck out, the line runs through the gaps between the letters too.
TEST(OoTextLayout, StruckOutTextDrawsItsLine) {
  auto inkOf = [](bool struck) {
    OoFontSpec font("Liberation Sans", 20, false);
    if (struck) font.SetStyleBits(OoFontSpec::kStrikeOut);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 40);
    cairo_t* context = cairo_create(image);
    cairo_set_source_rgb(context, 0, 0, 0);
    OoTextLayout layout;
    layout.SetFont(font);
    layout.SetText("l   l   l   l");
    layout.Show(context);
    cairo_surface_flush(image);
    int ink = 0;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) ink += data[y * stride + 4 * x + 3] > 0 ? 1 : 0;
    cairo_destroy(context);
    cairo_surface_destroy(image);
    return ink;
  };
  const int plain = inkOf(false);
  EXPECT_GT(plain, 0);
  // The gaps are some 30 pixels wide in all at this size.
  EXPECT_GT(inkOf(true), plain + 20);
}

}  // namespace
