/*
 * Turns the cells of a row into separated text: a value becomes a string, WriteText strips its
 * style codes and quotes it where needed, and Put hands it to the device. The row flag, cleared in
 * OnBeginRow and set by PutSeparator, keeps a separator from standing before a row's first field.
 * WriteRaw shares the separators but skips the quoting.
 */
#include "reports/streams/OoDelimitedStream.h"

#include "foundation/io/OoStream.h"
#include "foundation/text/RichText.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <locale>

OoDelimitedStream::OoDelimitedStream(OoStream* device) : m_device(device) {
  if (m_device != nullptr) {
    const std::string& separator = m_device->GetSeparator();
    // Only the first character of the device's text counts, and an empty text leaves the tab. It
    // is read before the device's separator is switched off.
    if (!separator.empty()) m_separator = separator[0];
    m_device->SetSeparator(OoStream::kSeparatorNone);
  }
  // Built once m_separator is final, since WriteText quotes by this set.
  m_quoteSet = std::string(1, m_separator) + "\n\"";
  SetSignificantDigits(static_cast<int>(GetMathPrefs().GetInt(OoMathPrefs::kOutputPrecision)));
}

OoDelimitedStream::~OoDelimitedStream() = default;

void OoDelimitedStream::Put(const std::string& text) {
  if (m_device != nullptr) m_device->WriteString(text);
}

void OoDelimitedStream::PutSeparator() {
  if (m_rowStarted) Put(std::string(1, m_separator));
  m_rowStarted = true;
}

void OoDelimitedStream::OnBeginRow() { m_rowStarted = false; }

void OoDelimitedStream::OnEndRow() {
  if (IsLineTextShown()) WriteText(GetLineText(), -1, -1);
  Put("\n");
}

void OoDelimitedStream::WriteText(const std::string& marked, int, int) {
  // Cells and note lines may carry style codes; a text file gets their plain text.
  const std::string text = RichTextToFileText(marked);
  PutSeparator();
  if (text.find_first_of(m_quoteSet) == std::string::npos) {
    Put(text);
    return;
  }
  std::string quoted = "\"";
  for (char c : text) {
    // For example, say "hi" is written as "say ""hi""".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  Put(quoted);
}

void OoDelimitedStream::WriteNumber(double value, int id, int index, const std::string&, bool) {
  // A delimited file is read in the user's spreadsheet: its numbers take the
  // user's decimal point (printf writes the C library's, always ".").
  std::string text = PrintSignificant(value);
  const char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  // With a decimal comma 1.5 becomes 1,5; if the comma is also the separator, WriteText then
  // quotes the field.
  if (point != '.') std::replace(text.begin(), text.end(), '.', point);
  WriteText(text, id, index);
}

void OoDelimitedStream::WriteFormattedNumber(double value, const OoFormat* format, int id, int index) {
  if (IsMissing(value) || IsMissing(-value)) {
    WriteNumber(value, id, index, std::string(), false);
    return;
  }
  // A copy, so that setting the digits leaves the caller's format alone.
  OoFormat digits = format != nullptr ? *format : m_format.GetNumberFormat();
  digits.SetDigits(GetSignificantDigits());
  std::string text;
  digits.FormatValue(value, text);
  WriteText(text, id, index);
}

void OoDelimitedStream::WriteEmptyCell(bool) { WriteText(std::string(), -1, -1); }

void OoDelimitedStream::WriteRaw(const std::string& text) {
  PutSeparator();
  Put(text);
}
