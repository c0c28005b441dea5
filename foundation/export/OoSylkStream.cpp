/*
 * Writes each cell as two records: PutFormatRecord sends position and alignment, then a "C" record
 * carries the value. The position comes from the base stream's zero-based counters, which only
 * WriteRaw moves here. BeginDocument and EndDocument write the records that must enclose all
 * cells.
 */
#include "foundation/export/OoSylkStream.h"

#include <cstdint>

#include "foundation/io/OoStream.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/Windows1252.h"
#include "foundation/text/RichText.h"

namespace {
constexpr int kSylkDigits = 14;
}  // namespace

OoSylkStream::OoSylkStream(OoStream* device) : m_device(device) { SetSignificantDigits(kSylkDigits); }

OoSylkStream::~OoSylkStream() = default;

void OoSylkStream::Put(const std::string& text) {
  if (m_device != nullptr) m_device->WriteString(text);
}

void OoSylkStream::PutFormatRecord() {
  Put(FormatString("F;X%d;Y%d;FG0%c\n", GetColumn() + 1, GetRow() + 1, m_alignmentLetter));
}

void OoSylkStream::BeginDocument(const OoRect& range) {
  Put("ID;SYLK\n");
  // Bottom and right are exclusive: rows 0 to 5 give Y5.
  Put(FormatString("B;Y%d;X%d\n", range.bottom - range.top, range.right - range.left));
}

void OoSylkStream::EndDocument() { Put("E\n"); }

// The letter is kept for the format records that follow, so the alignment must be set before the
// cell is written.
void OoSylkStream::SetAlignment(int alignment) {
  OoExportStream::SetAlignment(alignment);
  m_alignmentLetter = alignment == OoCellFormat::kAlignCenter  ? 'C'
                      : alignment == OoCellFormat::kAlignRight ? 'R'
                                                               : 'L';
}

void OoSylkStream::OnEndRow() {
  if (IsLineTextShown()) WriteText(GetLineText(), -1, -1);
}

void OoSylkStream::WriteText(const std::string& text, int, int) {
  PutFormatRecord();
  std::string bytes;
  for (char c : Utf8ToWindows1252(RichTextToFileText(text))) {
    // The text a;b becomes C;K"a;;b".
    if (c == ';') bytes += ';';
    bytes += c;
  }
  Put("C;K\"" + bytes + "\"\n");
}

void OoSylkStream::WriteNumber(double value, int, int, const std::string&, bool) {
  PutFormatRecord();
  const std::string number = PrintSignificant(value);
  Put(number.empty() ? std::string("C;K\"\"\n") : "C;K" + number + "\n");
}

void OoSylkStream::WriteFormattedNumber(double value, const OoFormat*, int id, int index) {
  WriteNumber(value, id, index, std::string(), false);
}

void OoSylkStream::WriteInteger(long value, int, int) {
  PutFormatRecord();
  // Either marker counts whatever the value's source, so -32768 never appears as a number.
  if (value == kMissingInt || value == kMissingShort)
    Put("C;K\"\"\n");
  else
    Put(FormatString("C;K%ld\n", value));
}

void OoSylkStream::WriteRaw(const std::string& text) {
  // Restoring the word keeps the style set for this text from reaching later cells.
  const std::uint32_t saved = m_format.GetFormatWord();
  OoExportStream::SetStyle(7, true);
  WriteMarkupText(text, -1, -1);
  m_format.SetFormatWord(saved);
  ++m_column;
}
