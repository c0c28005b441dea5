/*
 * Supplies the default behaviour of an export stream: texts, numbers, icons and spanned cells end
 * in WriteText, so a concrete stream that overrides that one method receives them too. The helpers
 * named Write...Cell call the matching virtual writer and then advance m_column; of the virtual
 * writers only WriteCell moves the counter itself. A row runs from BeginRow to EndRow, with
 * OnBeginRow and OnEndRow as the hooks for a stream's own output. The current format in m_format
 * stays in force from cell to cell until a setter or WriteCell changes it.
 */
#include "foundation/export/OoExportStream.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"

OoExportStream::~OoExportStream() = default;

void OoExportStream::SetAlignment(int alignment) { m_format.SetAlignment(alignment); }

void OoExportStream::SetStyle(int code, bool on) { m_format.SetStyle(code, on); }

void OoExportStream::SetNumberFormat(const OoFormat& format) { m_format.SetNumberFormat(format); }

void OoExportStream::SetAlignmentFlags(int flags) { m_format.SetSecondNibble(flags); }

void OoExportStream::SetBackColor(const OoColor& color) { m_format.SetBackColor(color); }

void OoExportStream::SetTextColor(const OoColor& color) { m_format.SetTextColor(color); }

// The text is not cleared when a row ends: it stays in force until another call replaces it or
// passes shown as false.
void OoExportStream::SetLineText(bool shown, const std::string& text, int id, int index) {
  m_lineShown = shown;
  m_lineText = text;
  m_lineId = id;
  m_lineIndex = index;
}

void OoExportStream::WriteSpanText(const std::string& text, int id, int index) { WriteText(text, id, index); }

// The span is dropped here; a stream that can merge columns has to override this to use it.
void OoExportStream::WriteSpanningText(const std::string& text, int, int id, int index) {
  WriteSpanText(text, id, index);
}

// Both hooks run before m_row moves, so a stream that calls GetRow in them gets the number of the
// empty row itself.
void OoExportStream::NextRow() {
  m_column = 0;
  OnBeginRow();
  OnEndRow();
  ++m_row;
  m_column = 0;
}

void OoExportStream::WriteSpannedCell(const std::string& text, int, int id, int index) { WriteText(text, id, index); }

void OoExportStream::WriteMarkupText(const std::string& text, int id, int index) {
  WriteText(RichTextToPlain(text), id, index);
}

std::string OoExportStream::PrintSignificant(double value) const {
  // The negated marker counts as missing too, so a missing value whose sign was changed still
  // prints as an empty text.
  if (IsMissing(value) || IsMissing(-value) || std::isnan(value)) return std::string();
  char buffer[64];
  // %.*g written by to_chars: the C library's numbers stay in the "C" locale
  // (InstallGlobalLocale), so both write the same characters, and to_chars
  // does it without printf's multi-precision arithmetic.
  if (m_significantDigits >= 0) {
    // With the default 14 digits, one third gives 0.33333333333333 and 2.5 stays 2.5, since the
    // general form adds no trailing zeros.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, m_significantDigits);
    if (error == std::errc()) return std::string(buffer, end);
  }
  // Reached for a negative digit count, which printf takes as no precision given and so prints six
  // digits, or when to_chars finds the buffer too small.
  std::snprintf(buffer, sizeof buffer, "%.*g", m_significantDigits, value);
  return buffer;
}

void OoExportStream::WriteFormattedNumber(double value, const OoFormat* format, int id, int index) {
  std::string text;
  (format != nullptr ? *format : m_format.GetNumberFormat()).FormatValue(value, text);
  WriteText(text, id, index);
}

void OoExportStream::WriteNumber(double value, int id, int index, const std::string& text, bool markup) {
  if (text.empty())
    WriteText(m_format.GetNumberFormat().Format(value), id, index);
  else if (markup)
    WriteMarkupText(text, id, index);
  else
    WriteText(text, id, index);
}

void OoExportStream::WriteInteger(long value, int id, int index) {
  if (value == kMissingInt || value == kMissingShort) {
    // The empty text still goes through WriteText, so the stream puts out a cell and the later
    // values of the row keep their columns.
    WriteText(std::string(), id, index);
    return;
  }
  WriteText(std::to_string(value), id, index);
}

// The text argument replaces only a double; integers ignore both text and markup, and a text value
// is written from the value itself.
void OoExportStream::WriteValue(const OoValue& value, int id, int index, const std::string& text, bool markup) {
  switch (value.Kind()) {
    case kValueShort:
    case kValueInt:
      WriteInteger(value.ToInt(), id, index);
      break;
    case kValueDouble:
      WriteNumber(value.ToDouble(), id, index, text, markup);
      break;
    case kValueText:
      if (markup)
        WriteMarkupText(value.Text(), id, index);
      else
        WriteText(value.Text(), id, index);
      break;
    // Another kind writes nothing, yet WriteCell and WriteValueCell still advance the column after
    // it.
    default:
      break;
  }
}

void OoExportStream::WriteCell(const OoTableCell& cell, int id, int index) {
  const OoCellFormat& f = cell.format;
  // Only the number format, style, alignment byte, editor kind, background and text colour are
  // compared, but one difference copies the whole record. The assignment bypasses the virtual
  // setters, so a stream that overrides SetStyle or SetBackColor is not told of the change.
  if (f.GetFormatWord() != m_format.GetFormatWord() || f.GetFlag() != m_format.GetFlag() ||
      f.GetBackColor() != m_format.GetBackColor() || f.GetTextColor() != m_format.GetTextColor())
    m_format = f;
  WriteValue(cell.value, id, index, cell.text, f.GetMarkup());
  ++m_column;
}

void OoExportStream::WriteIcon(int, const std::string& text, int id, int index) { WriteText(text, id, index); }

void OoExportStream::BeginRow() {
  m_column = 0;
  OnBeginRow();
}

void OoExportStream::EndRow() {
  OnEndRow();
  ++m_row;
  // Reset after the hook, because OnEndRow may fill up the row through SkipCell, which moves the
  // column.
  m_column = 0;
}

void OoExportStream::WriteTextCell(const std::string& text, int id, int index) {
  WriteText(text, id, index);
  ++m_column;
}

void OoExportStream::WriteCodedTextCell(int code, const std::string& text, int id, int index) {
  WriteCodedText(code, text, id, index);
  ++m_column;
}

void OoExportStream::WriteNumberCell(double value, int id, int index, const std::string& text, bool markup) {
  WriteNumber(value, id, index, text, markup);
  ++m_column;
}

void OoExportStream::WriteFormattedNumberCell(double value, const OoFormat* format, int id, int index) {
  WriteFormattedNumber(value, format, id, index);
  ++m_column;
}

void OoExportStream::WriteIntegerCell(long value, int id, int index) {
  WriteInteger(value, id, index);
  ++m_column;
}

void OoExportStream::WriteValueCell(const OoValue& value, int id, int index, const std::string& text, bool markup) {
  WriteValue(value, id, index, text, markup);
  ++m_column;
}

void OoExportStream::WriteIconCell(int icon, const std::string& text, int id, int index) {
  WriteIcon(icon, text, id, index);
  ++m_column;
}

void OoExportStream::SkipCell(bool covered) {
  WriteEmptyCell(covered);
  ++m_column;
}

void OoExportStream::WriteSpannedCells(const std::string& text, int span, int id, int index) {
  WriteSpannedCell(text, span, id, index);
  ++m_column;
  // A span of 3 gives one spanned cell and two covered ones, moving the column by 3; a span of 1
  // or less moves it by 1.
  for (int i = 1; i < span; ++i) SkipCell(true);
}

void OoExportStream::WriteMarkupCell(const std::string& text, int id, int index) {
  // Saving the whole word keeps a markup bit that was already on, which switching code 7 off
  // afterwards would lose. A bold cell has style 1, is written with 129 and returns to 1.
  const std::uint32_t saved = m_format.GetFormatWord();
  SetStyle(7, true);
  WriteMarkupText(text, id, index);
  ++m_column;
  m_format.SetFormatWord(saved);
}
