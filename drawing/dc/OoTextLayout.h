#pragma once
// OoTextLayout: one line of text in a font, measured and drawn through
// pango on cairo. Every text the drawing layer shows goes through it.
//
// Measures do not depend on the target: the layout is measured under the
// identity transformation with metric hinting and glyph-position rounding
// off, so a text measures the same in a PNG, a PDF or on the screen at any
// scale, and the drawn text advances exactly as measured. fontconfig picks
// the face: "Arial" is Liberation Sans, which has Arial's metrics; a glyph
// the face lacks comes from a fallback face ("°", "²", "µ" in any face).
//
// Texts are UTF-8; bytes that are not valid UTF-8 are replaced by U+FFFD
// before pango sees them.
#include "foundation/values/OoFontSpec.h"

#include <cairo.h>

#include <memory>
#include <string_view>

// The measures of a layout, in the units the font size is given in.
struct OoTextMeasure {
  // The layout's logical width (advance widths, side bearings included).
  double width = 0;
  // The font's line height, ascent and descent.
  double lineHeight = 0;
  double ascent = 0;
  double descent = 0;
  // From the layout's top to its first baseline.
  double baseline = 0;
};

class OoTextLayout {
 public:
  OoTextLayout();
  ~OoTextLayout();
  OoTextLayout(const OoTextLayout&) = delete;
  OoTextLayout& operator=(const OoTextLayout&) = delete;

  // The font record's face at its character height (from the cell height when only
  // that is set; see CharHeightForCell), bold and italic by its style bits.
  // Underline, strike-out and the script bits are not applied.
  void SetFont(const OoFontSpec& font);
  void SetText(std::string_view text);

  OoTextMeasure Measure();
  // Characters no face of the font has a glyph for.
  int CountUnknownGlyphs();
  // Draws the layout with its top-left corner at the context's current
  // point, under its transformation, in its current source.
  void Show(cairo_t* context);

  // The character height (em size) of the face whose cell (ascent plus
  // descent) is cellHeight high, truncated; 0 for a cell of 0 or less.
  static int CharHeightForCell(const OoFontSpec& font, int cellHeight);

 private:
  struct Pango;
  std::unique_ptr<Pango> m_pango;
};
