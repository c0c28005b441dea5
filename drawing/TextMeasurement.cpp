/*
 * Measures text through a pango layout and offers the result as the hook that sizes text boxes.
 */
#include "drawing/TextMeasurement.h"

#include "drawing/OoTextLayout.h"
#include "preferences/OoFontPrefs.h"

#include <algorithm>

OoSize MeasureTextInFont(const std::string& text, const OoFontSpec& font) {
  OoTextLayout layout;
  layout.SetFont(font);
  layout.SetText(text);
  const OoTextMeasure measure = layout.Measure();
  return {static_cast<int>(measure.width), static_cast<int>(measure.lineHeight)};
}

OoTextBoxSize MeasureTextBox(int lineCount) {
  const OoSize extent = MeasureTextInFont("Average Width", GetSheetFont());
  // At least one line counts: at a line height of 15, three lines give 53 and none gives 23.
  return {extent.width, std::max(1, lineCount) * extent.height + 8};
}

TextBoxSizeHook InstallMeasuredTextBoxSize() { return SetTextBoxSizeHook(MeasureTextBox); }
