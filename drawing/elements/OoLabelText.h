#pragma once
// OoLabelText: the text of a graph label and where it stands: a text (or a
// number with its format), the font sized for the logical graph space, the
// graph text element it shows, the anchor with its horizontal and vertical
// alignment, the rotation and the highlight and clip flags. Labels and the
// flags of model graphs embed one.
//
// The font is a copy of the LabelFont record (font choice non-zero) or the
// TitleFont record (font choice 0) whose character height is scaled for
// the 10000-unit square (× 300 / 16) and by the size factor.
#include "drawing/dc/DCImp.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoValue.h"

#include <string>

class OoDC;

// Rotation codes of a label: none, 90 degrees, 270 degrees.
enum ELabelRotation : int {
  kLabelUpright = 0,
  kLabelTurned90 = 1,
  kLabelTurned270 = 2,
};

class OoLabelText {
 public:
  // The font from the choice's base record: character height
  // int((base × 300 / 16) × size factor), the first product and division
  // in integers.
  void UpdateFont();
  void SetSizeFactor(double factor);
  // A text value: the display text when one is set, else the value's text;
  // a number in the number format.
  std::string GetString() const;
  // A text goes to the display text when one is set; anything else
  // replaces the value.
  void SetText(const OoValue& value);
  // The rectangle the text takes on the context, the font and alignment
  // selected. An empty or blank text measures as "XXXX". Upright text
  // starts at the anchor, moved left by half or all its width for centred
  // or right alignment; turned text has its horizontal alignment act along
  // the text (upwards). Vertical alignment 6 puts the bottom at the anchor,
  // 5 the middle.
  OoRect Measure(OoDC& dc);

  const OoValue& GetValue() const { return m_value; }
  void SetValue(const OoValue& value) { m_value = value; }
  // Not owned; null for none.
  std::string* GetDisplayText() const { return m_displayText; }
  void SetDisplayText(std::string* text) { m_displayText = text; }
  const OoFontSpec& GetFont() const { return m_font; }
  // A font of the owner's own, kept until the next UpdateFont.
  void SetFont(const OoFontSpec& font) { m_font = font; }
  double GetSizeFactor() const { return m_sizeFactor; }
  const OoFormat& GetNumberFormat() const { return m_format; }
  void SetNumberFormat(const OoFormat& format) { m_format = format; }
  int GetTextElement() const { return m_textElement; }
  void SetTextElement(int element) { m_textElement = element; }
  int GetFontChoice() const { return m_fontChoice; }
  void SetFontChoice(int choice) { m_fontChoice = choice; }
  const OoPoint& GetAnchor() const { return m_anchor; }
  void SetAnchor(const OoPoint& anchor) { m_anchor = anchor; }
  int GetHorizontalAlign() const { return m_horizontalAlign; }
  // 1 left, 2 centre, 3 right.
  void SetHorizontalAlignment(int horizontal) { m_horizontalAlign = horizontal; }
  int GetVerticalAlign() const { return m_verticalAlign; }
  void SetAlignment(int horizontal, int vertical) {
    m_horizontalAlign = horizontal;
    m_verticalAlign = vertical;
  }
  int GetRotation() const { return m_rotation; }
  void SetRotation(int rotation) { m_rotation = rotation; }
  bool IsHighlighted() const { return m_highlighted; }
  void SetHighlighted(bool on) { m_highlighted = on; }
  bool GetClip() const { return m_clip; }
  void SetClip(bool on) { m_clip = on; }

 private:
  OoValue m_value;
  std::string* m_displayText = nullptr;
  OoFontSpec m_font;
  double m_sizeFactor = 1.0;
  OoFormat m_format;
  int m_textElement = 0;
  int m_fontChoice = 0;
  OoPoint m_anchor;
  int m_horizontalAlign = kAlignLeft;
  int m_verticalAlign = kAlignMiddle;
  int m_rotation = kLabelUpright;
  bool m_highlighted = false;
  bool m_clip = false;
};

// The rotation code of an escapement: 900 turned by 90 degrees, 2700 by
// 270, anything else upright.
int LabelRotationOfEscapement(int escapement);
