/*
 * Turns a label's value, font choice, alignment and rotation into a string, a scaled font and a
 * rectangle. The font is rebuilt only by UpdateFont, mostly through SetSizeFactor, whereas Measure
 * adds the escapement and selects the font on the context. Measure therefore has to run on a
 * context before the text is drawn there.
 */
#include "drawing/elements/OoLabelText.h"

#include "drawing/dc/OoDC.h"
#include "foundation/text/RichText.h"
#include "preferences/groups/OoFontPrefs.h"

#include <algorithm>
#include <cctype>

namespace {

// What an empty or blank text is measured as, so that it keeps a hit box.
constexpr const char* kBlankStandIn = "XXXX";

// An empty string counts as blank too. The unsigned char matters because isspace is undefined for
// negative values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

int LabelRotationOfEscapement(int escapement) {
  if (escapement == 900) return kLabelTurned90;
  if (escapement == 2700) return kLabelTurned270;
  return kLabelUpright;
}

void OoLabelText::UpdateFont() {
  const OoFontSpec& base = m_fontChoice != 0 ? GetLabelFont() : GetTitleFont();
  m_font = base;
  // The integer division cuts first, then the cast: height 10 gives 3000 / 16 = 187, and factor 2
  // makes 374, not 375.
  m_font.SetCharHeight(static_cast<int>((base.GetCharHeight() * 300 / 16) * m_sizeFactor));
}

void OoLabelText::SetSizeFactor(double factor) {
  m_sizeFactor = factor;
  UpdateFont();
}

std::string OoLabelText::GetString() const {
  if (m_value.Kind() == kValueText) return m_displayText != nullptr ? *m_displayText : m_value.ToString();
  std::string text;
  m_format.FormatValue(m_value.ToDouble(), text);
  return text;
}

void OoLabelText::SetText(const OoValue& value) {
  // Writes through the pointer, so the string's owner sees the change.
  if (value.Kind() == kValueText && m_displayText != nullptr)
    *m_displayText = value.Text();
  else
    m_value = value;
}

OoRect OoLabelText::Measure(OoDC& dc) {
  const std::string text = GetString();
  if (m_rotation == kLabelTurned90) m_font.SetEscapement(900);
  if (m_rotation == kLabelTurned270) m_font.SetEscapement(2700);
  dc.SetFont(m_font);
  dc.SetTextAlign(m_horizontalAlign, m_verticalAlign);
  const std::string plain = RichTextToPlain(text);
  const OoSize size = dc.BackEnd().GetTextExtent(IsBlank(plain) ? std::string(kBlankStandIn) : plain);
  const int w = size.width;
  const int h = size.height;
  int left = m_anchor.x;
  int top = m_anchor.y;
  // Example, upright, centred and bottom aligned: anchor (5000, 2000) and size 600 × 200 give left
  // 4700 and top 1800, so the rectangle ends at the anchor's y.
  const int shift = m_horizontalAlign == kAlignCenter ? 1 : m_horizontalAlign == kAlignRight ? 2 : 0;
  if (m_rotation == kLabelUpright) {
    if (shift == 1) left -= w / 2;
    if (shift == 2) left -= w;
  } else {
    if (shift == 1) top -= h / 2;
    if (shift == 2) top -= h;
  }
  OoRect rect{left, top, left + w, top + h};
  const int up = m_verticalAlign == kAlignBottom ? h : m_verticalAlign == kAlignMiddle ? h / 2 : 0;
  rect.top -= up;
  rect.bottom -= up;
  return rect;
}
