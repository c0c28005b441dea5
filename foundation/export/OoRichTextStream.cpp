/*
 * Buffers the cells of a row in m_rowTexts and m_rowFormats and turns them into RTF in OnEndRow.
 * That method compares the row's alignments with m_previousFormats, goes on in the open paragraph
 * or replaces it through EndSection and BeginSection, and then sends the cells through PutCell to
 * PutPlain or PutMarkup. PutPlain escapes the text, and Put is the one way out to the device.
 * BeginDocument leaves two groups open that EndDocument closes, so both calls are needed, around
 * all the rows.
 */
#include "foundation/export/OoRichTextStream.h"

#include "foundation/io/OoStream.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"

#include <cmath>

namespace {

// The text width (12240 paper width less two margins of 720) and the left offset.
constexpr double kTextWidth = 10800.0;
constexpr long kLeftOffset = 180;

// Two braces stay open at the end: the outer one of the first line and that of the last.
// EndDocument writes the two that match them, so a group added here must also be closed here.
const char* const kHeaderLines[] = {
    "{\\rtf1\\ansi\\deff0\\deflang1024\n",
    "{\\fonttbl\n",
    "{\\f0\\froman Times New Roman;}\n",
    "{\\f1\\froman Symbol;}\n",
    "{\\f2\\fswiss Arial;}\n",
    "{\\f3\\fmodern Courier New;}}\n",
    "{\\stylesheet{\\fs20\\lang1033 \\snext0 Normal;}}\n",
    "\\paperw12240\\paperh15840\n",
    "\\margl720\\margr720\\margt720\\margb720\n",
    "\\gutter0\\widowctrl\\ftnbj\\sectd\\linex0\n",
    "\\endnhere\\pard\\plain\\ri-630\n",
    "\\fs20\n",
    "\\lang1033\n",
    "{\\f2\n",
};

// The controls of the style bits, in the order they are written.
struct StyleControl {
  std::uint8_t bit;
  const char* control;
};
constexpr StyleControl kStyleControls[] = {
    {OoCellFormat::kStyleBold, "\\b"},
    {OoCellFormat::kStyleItalic, "\\i"},
    {OoCellFormat::kStyleStrikeOut, "\\strike"},
    {OoCellFormat::kStyleUnderline, "\\ul"},
    {OoCellFormat::kStyleSuperscript, "\\fs12\\up6"},
    {OoCellFormat::kStyleSubscript, "\\fs12\\dn2"},
};

// Bits 24 to 27 hold the alignment: 0x03000000 gives 3, right.
int AlignmentOf(std::uint32_t formatWord) { return static_cast<int>((formatWord >> 24) & 0x0F); }

// Bits 16 to 23 hold the style bits.
std::uint8_t StyleOf(std::uint32_t formatWord) { return static_cast<std::uint8_t>((formatWord >> 16) & 0xFF); }

// The code point of the UTF-8 sequence at pos, and the position after it; a
// byte that starts no valid sequence reads as '?'.
char32_t NextCodePoint(const std::string& text, std::size_t& pos) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t code = 0;
  // C0 and C1 are left out because they could only begin an overlong form, so the check further
  // down needs to look at lengths 3 and 4 only.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  // Skipping a single byte keeps the caller's loop moving, and lets a valid character right after
  // the bad byte still be read.
  if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return U'?';
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return U'?';
    }
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return U'?';
  }
  pos += static_cast<std::size_t>(length);
  return code;
}

std::string UnicodeControl(unsigned unit) {
  return FormatString("\\u%d?", static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit))));
}

}  // namespace

// The running sum is scaled, not each width, so truncation does not add up over the columns.
// Widths 100 and 300 give a factor of 27 and the positions 180, 2880 and 10980. A total of zero
// puts every stop at 180 and avoids the division. m_previousFormats starts with the default
// format, which is what the first row is compared with.
OoRichTextStream::OoRichTextStream(OoStream* device, const std::vector<std::int16_t>& columnWidths)
    : m_device(device), m_columnCount(static_cast<int>(columnWidths.size())) {
  long total = 0;
  for (std::int16_t width : columnWidths) total += width;
  m_tabPositions.push_back(kLeftOffset);
  long sum = 0;
  for (std::int16_t width : columnWidths) {
    sum += width;
    const double position =
        total > 0 ? std::trunc(static_cast<double>(sum) * (kTextWidth / static_cast<double>(total))) : 0.0;
    m_tabPositions.push_back(static_cast<long>(position) + kLeftOffset);
  }
  const std::uint32_t defaultWord = GetFormat().GetFormatWord();
  m_rowTexts.assign(static_cast<std::size_t>(m_columnCount), std::string());
  m_rowFormats.assign(static_cast<std::size_t>(m_columnCount), defaultWord);
  m_previousFormats = m_rowFormats;
}

OoRichTextStream::~OoRichTextStream() = default;

std::string OoRichTextStream::EscapeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      out += static_cast<char>(c);
      ++pos;
      continue;
    }
    const char32_t code = NextCodePoint(text, pos);
    // Only the "?" of an invalid sequence arrives here, as valid multi-byte sequences start at
    // 0x80.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      out += UnicodeControl(static_cast<unsigned>(code));
    } else {
      // Surrogate pair: U+1F600 leaves the offset 0xF600, which gives the units 0xD83D and 0xDE00.
      const char32_t offset = code - 0x10000;
      out += UnicodeControl(0xD800 + static_cast<unsigned>(offset >> 10));
      out += UnicodeControl(0xDC00 + static_cast<unsigned>(offset & 0x3FF));
    }
  }
  return out;
}

void OoRichTextStream::Put(const std::string& text) {
  if (m_device != nullptr) m_device->WriteString(text);
}

void OoRichTextStream::BeginDocument(const OoRect&) {
  for (const char* line : kHeaderLines) Put(line);
}

// Reads m_rowFormats, so the stops fit a row only once its cells are buffered. For a column from
// 180 to 2880, left gives "\tx180", centre "\tqc\tx1530" and right "\tqr\tx2880".
void OoRichTextStream::PutTabStops() {
  for (int i = 1; i <= m_columnCount; ++i) {
    const auto column = static_cast<std::size_t>(i);
    long position = 0;
    std::string control;
    switch (AlignmentOf(m_rowFormats[column - 1])) {
      case OoCellFormat::kAlignLeft:
        position = m_tabPositions[column - 1];
        break;
      case OoCellFormat::kAlignCenter:
        control = "\\tqc";
        position = (m_tabPositions[column - 1] + m_tabPositions[column]) / 2;
        break;
      case OoCellFormat::kAlignRight:
        control = "\\tqr";
        position = m_tabPositions[column];
        break;
      default:
        break;
    }
    Put(control + FormatString("\\tx%ld", position));
  }
}

void OoRichTextStream::BeginSection() {
  m_paragraphOpen = true;
  // "\pard" drops the stops of the paragraph before; without it the new ones would be added to
  // them.
  Put("\\pard\\plain\n");
  PutTabStops();
  Put("\n");
}

void OoRichTextStream::OnBeginRow() {
  // Only the count is reset. A row with fewer cells than columns keeps the earlier formats in the
  // rest, and these still count in the comparison and the tab stops.
  m_cellsInRow = 0;
  if (!m_paragraphOpen) BeginSection();
  Put("\n");
}

void OoRichTextStream::WriteText(const std::string& text, int, int) {
  // A row holds one cell per column; writers send no more.
  if (m_cellsInRow >= m_columnCount) return;
  const auto cell = static_cast<std::size_t>(m_cellsInRow++);
  m_rowTexts[cell] = text;
  // The format is taken now, because the current one may have changed by the time the row is
  // written.
  m_rowFormats[cell] = GetFormat().GetFormatWord();
}

// An empty cell takes up a slot, so the cells after it stay in their columns.
void OoRichTextStream::WriteEmptyCell(bool) { WriteText(std::string(), -1, -1); }

// PutCell recognises markup by the style bit in the buffered format word, not by which method was
// called.
void OoRichTextStream::WriteMarkupText(const std::string& text, int, int) { WriteText(text, -1, -1); }

void OoRichTextStream::PutPlain(const std::string& text, std::uint8_t style) {
  std::string out = "{";
  if (style != 0) {
    for (const StyleControl& entry : kStyleControls)
      if (style & entry.bit) out += entry.control;
    out += ' ';
  }
  Put(out + EscapeText(text) + "}");
}

void OoRichTextStream::PutMarkup(const std::string& text, std::uint32_t formatWord) {
  OoCellFormat format;
  format.SetFormatWord(formatWord);
  // An empty run reports a code switching a style on or off; any other run is text in the style
  // reached so far. The changes stay in the local format and do not touch the stream's own.
  ForEachRichTextRun(text, [this, &format](const std::string& run, int code, bool on) {
    if (run.empty())
      format.SetStyle(code, on);
    else
      PutPlain(run, format.GetStyle());
  });
}

void OoRichTextStream::PutCell(const std::string& text, std::uint32_t formatWord) {
  if (StyleOf(formatWord) & OoCellFormat::kStyleMarkup)
    PutMarkup(text, formatWord);
  else
    PutPlain(text, StyleOf(formatWord));
}

void OoRichTextStream::OnEndRow() {
  // Alignments alone decide, as only they affect the tab stops; a change of style or colour stays
  // in the same paragraph.
  bool sameAlignments = true;
  for (std::size_t i = 0; i < m_rowFormats.size(); ++i)
    if (AlignmentOf(m_rowFormats[i]) != AlignmentOf(m_previousFormats[i])) sameAlignments = false;
  if (sameAlignments) {
    Put(m_paragraphOpen ? "\\line" : "\\par");
  } else {
    EndSection();
    BeginSection();
  }
  for (int i = 0; i < m_cellsInRow; ++i) {
    const auto cell = static_cast<std::size_t>(i);
    // The tab comes before the cell, so the first cell moves to the first stop too. The cell's
    // opening brace ends the control word.
    Put("\\tab");
    PutCell(m_rowTexts[cell], m_rowFormats[cell]);
  }
  if (IsLineTextShown()) {
    Put("\\tab");
    // The line text follows in the format of the last cell, or in the current format when the row
    // has no cells.
    const std::uint32_t word =
        m_cellsInRow > 0 ? m_rowFormats[static_cast<std::size_t>(m_cellsInRow - 1)] : GetFormat().GetFormatWord();
    PutMarkup(GetLineText(), word);
  }
  m_previousFormats = m_rowFormats;
}

void OoRichTextStream::EndSection() {
  // With the flag cleared, the next OnBeginRow opens a paragraph again.
  m_paragraphOpen = false;
  Put("\\par\n");
}

void OoRichTextStream::EndDocument() {
  if (m_paragraphOpen) EndSection();
  Put("}\n");
  Put("}\n");
}
