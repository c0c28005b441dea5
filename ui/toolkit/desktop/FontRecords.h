#pragma once
// The window layer's forms of a font record: the wxFont a window or control
// shows it in, and texts measured in it on the desktop's client context.
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoSize.h"

#include <functional>
#include <string>
#include <vector>

class wxFont;

// The pixel-size wxFont of a record: the face as fontconfig resolves it
// ("Arial" may come out as "Liberation Sans"), the em size its description
// asks for (a cell height becomes the em size by the face's metrics; the
// script styles shrink it), bold, italic, underline and strike-out. Made
// once per record (face, heights and styles) and kept until
// ClearWxFontCache; window thread only. The text angle is the drawing
// layer's, not the font's.
const wxFont& ToWxFont(const OoFontSpec& font);
// Drops every cached font; the toolkit calls it before it shuts down.
void ClearWxFontCache();

// The extent of a text in a font on a client context of the desktop.
OoSize MeasureText(const OoFontSpec& font, const std::string& text);

// Measures one line.
using LineMeasure = std::function<OoSize(const OoFontSpec& font, const std::string& line)>;
// Width: the widest line; height: the tallest line times the number of
// lines; (0, 0) for no lines. Measured with MeasureText unless a measure is
// given.
OoSize MeasureTextLines(const OoFontSpec& font, const std::vector<std::string>& lines, const LineMeasure& measure = {});
