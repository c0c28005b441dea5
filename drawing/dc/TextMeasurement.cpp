/*
 * Measures text on a temporary client drawing context and builds the text-box size on that
 * measurement.
 */
#include "drawing/dc/TextMeasurement.h"

#include "drawing/dc/OoClientDC.h"
#include "preferences/groups/OoFontPrefs.h"

#include <algorithm>

OoSize MeasureTextInFont(const std::string& text, const OoFontSpec& font) {
  // The desktop's client area: one logical unit per pixel.
  OoClientDC desktop(OoSize{1, 1});
  desktop.SetFont(font);
  return desktop.BackEnd().GetTextExtent(text);
}

OoTextBoxSize MeasureTextBox(int lineCount) {
  const OoSize extent = MeasureTextInFont("Average Width", GetSheetFont());
  return {extent.width, std::max(0, lineCount) * extent.height + kTextBoxMargin};
}

TextBoxSizeHook InstallMeasuredTextBoxSize() { return SetTextBoxSizeHook(MeasureTextBox); }
