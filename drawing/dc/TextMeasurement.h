#pragma once
// Texts measured in a font without a target: the sizes the screen would give
// (the font's size in pixels), on a client drawing context of the desktop.
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoSize.h"
#include "foundation/text/TextBoxSize.h"

#include <string>

// (logical width, line height), each truncated.
OoSize MeasureTextInFont(const std::string& text, const OoFontSpec& font);

// A run-sheet text box of lineCount lines (0 gives the margin alone): as wide as
// "Average Width" in the sheet font, lineCount of its lines and 8 high.
OoTextBoxSize MeasureTextBox(int lineCount);

// Installs MeasureTextBox as the text-box hook (GetTextBoxSize); answers the
// hook installed before.
TextBoxSizeHook InstallMeasuredTextBoxSize();
