/*
 * Writes the rows and cells of a table as an HTML fragment, by default preceded by the clipboard
 * description with its byte offsets. Table and row tags are held back: SetColumnCount and
 * OnBeginRow only set pending flags, and the first cell puts the tags out through OpenTableAndRow.
 * Cell texts come together in WriteSpannedCell, which counts columns in m_cells so that OnEndRow
 * can fill up a short row. Each cell carries its whole appearance in a style attribute built from
 * the current format.
 */
#include "foundation/export/OoHTMLStream.h"

#include <algorithm>

#include "foundation/io/OoStream.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"

const char* const kHtmlDocumentStart = "<html><head><title>Tessaryn HTML</title></head><body><!--StartFragment-->";
const char* const kHtmlDocumentEnd = "<!--EndFragment--></body></html>";

namespace {

std::string HexColor(const OoColor& color) {
  // Two digits per channel in the order red, green, blue: 255, 128, 0 gives FF8000.
  return FormatString("%02X%02X%02X", color.Red(), color.Green(), color.Blue());
}

}  // namespace

// The end offset has to be known beforehand, since the description stands in front of the text it
// measures.
std::pair<std::string, std::string> BuildHtmlFragmentHeader(std::int64_t endOffset, bool withDescription) {
  const std::string start = kHtmlDocumentStart;
  if (!withDescription) return {std::string(), start};
  // Each number is eight characters wide, as %08ld prints it, so the length is known before the
  // offsets are. The wording must match the real description below, or the offsets shift.
  const std::string placeholder =
      "Version:0.9\nStartHTML:12345678\nEndHTML:12345678\nStartFragment:12345678\nEndFragment:12345678\n"
      "StartSelection:12345678\nEndSelection:12345678\n";
  const long lineEnds = static_cast<long>(std::count(placeholder.begin(), placeholder.end(), '\n'));
  const long startHtml = static_cast<long>(placeholder.size()) + lineEnds;  // each LF goes out as CR LF
  const long endHtml = static_cast<long>(endOffset);
  // The description has 138 characters and 7 line ends, so the HTML starts at 145 and, after 73
  // characters of opening text, the fragment at 218. An end offset of 1000 puts the fragment's end
  // at 968, before the 32 closing characters.
  const long startFragment = startHtml + static_cast<long>(start.size());
  const long endFragment = endHtml - static_cast<long>(std::string(kHtmlDocumentEnd).size());
  const std::string description = FormatString(
      "Version:0.9\nStartHTML:%08ld\nEndHTML:%08ld\nStartFragment:%08ld\nEndFragment:%08ld\n"
      "StartSelection:%08ld\nEndSelection:%08ld\n",
      startHtml, endHtml, startFragment, endFragment, startFragment, endFragment);
  return {description, start};
}

OoHTMLStream::OoHTMLStream(OoStream* device, bool omitLineTexts, bool noClipboardDescription)
    : m_device(device), m_omitLineTexts(omitLineTexts), m_noClipboardDescription(noClipboardDescription) {}

OoHTMLStream::~OoHTMLStream() = default;

std::int64_t OoHTMLStream::GetBytesWritten() const {
  // This is the device's position, not a count kept by the stream; without a device it is 0, and
  // Put writes nothing.
  return m_device != nullptr ? static_cast<std::int64_t>(m_device->GetPosition()) : 0;
}

void OoHTMLStream::Put(const std::string& text) {
  if (m_device != nullptr) m_device->WriteString(text);
}

void OoHTMLStream::BeginDocument(const OoRect&) {
  m_rowStartPending = false;
  m_rowOpen = false;
  m_tableOpen = false;
  m_cells = 0;
  m_columnCount = 1;
  const auto [description, start] = BuildHtmlFragmentHeader(m_endOffset, !m_noClipboardDescription);
  Put(description + start);
}

void OoHTMLStream::SetColumnCount(int columns) {
  m_columnCount = columns;
  m_tablePending = true;
}

void OoHTMLStream::OnBeginRow() {
  // A row that shows a line text becomes a paragraph and needs no row tag.
  if (!IsLineTextShown()) m_rowStartPending = true;
}

void OoHTMLStream::SetLineText(bool shown, const std::string& text, int id, int index) {
  // The base is not called, so the line text never counts as shown and the row is handled as an
  // ordinary one.
  if (m_omitLineTexts) return;
  OoExportStream::SetLineText(shown, EscapeMarkupText(Trim(RichTextToFileText(text))), id, index);
}

void OoHTMLStream::OnEndRow() {
  if (IsLineTextShown()) {
    if (!m_omitLineTexts) Put("<p " + CellStyle() + ">" + GetLineText() + "</p>");
    return;
  }
  // A row that received no cell was never opened, so it leaves nothing in the output.
  if (!m_rowOpen) return;
  m_rowOpen = false;
  while (m_cells < m_columnCount) SkipCell();
  m_cells = 0;
  Put("</tr>");
}

// The table must open before the row; each flag is cleared as its tag goes out, so later cells of
// the row add no tags.
void OoHTMLStream::OpenTableAndRow() {
  if (m_tablePending) {
    Put("<table><tbody>");
    m_tablePending = false;
    m_tableOpen = true;
  }
  if (m_rowStartPending) {
    m_rowStartPending = false;
    Put("<tr>");
    m_rowOpen = true;
  }
}

void OoHTMLStream::WriteEmptyCell(bool covered) {
  // The colspan of the cell before it already takes this column, and m_cells has counted it.
  if (covered) return;
  OpenTableAndRow();
  Put("<td " + CellStyle() + "></td>\n");
  ++m_cells;
}

void OoHTMLStream::WriteText(const std::string& text, int id, int index) { WriteSpannedCell(text, 1, id, index); }

void OoHTMLStream::WriteSpannedCell(const std::string& text, int span, int, int) {
  // A span wider than the announced count widens the table for later rows too, until
  // SetColumnCount or BeginDocument sets the count again.
  m_columnCount = std::max<std::int64_t>(m_columnCount, span);
  OpenTableAndRow();
  std::string content;
  // Only the text runs are escaped, so the tags added between them stay markup. Codes other than
  // these three add nothing here; bold and italic reach the cell from the format's style bits
  // through CellStyle.
  ForEachRichTextRun(text, [&content](const std::string& run, int code, bool on) {
    if (!run.empty()) {
      content += EscapeMarkupText(Trim(RichTextToFileText(run)));
      return;
    }
    if (code == kRichUnderline)
      content += on ? "<u>" : "</u>";
    else if (code == kRichSuperscript)
      content += on ? "<sup>" : "</sup>";
    else if (code == kRichSubscript)
      content += on ? "<sub>" : "</sub>";
  });
  const std::string open =
      span < 2 ? "<td " + CellStyle() + ">" : "<td colspan =" + FormatString("\"%i\"", span) + " " + CellStyle() + ">";
  m_cells += span;
  Put(open + content + "</td>");
}

void OoHTMLStream::WriteSpanningText(const std::string& text, int span, int id, int index) {
  WriteSpannedCell(text, span, id, index);
}

// Unlike the base, this keeps the rich-text codes in the text, because WriteSpannedCell turns them
// into tags.
void OoHTMLStream::WriteMarkupText(const std::string& text, int, int) { WriteText(text, -1, -1); }

// The text is not copied through unchanged: it becomes a table cell, escaped like the others.
void OoHTMLStream::WriteRaw(const std::string& text) { WriteText(text, -1, -1); }

void OoHTMLStream::EndTable() {
  // The table counts as open only once a cell has been written, so a table without cells gets no
  // closing tags.
  if (!m_tableOpen) return;
  m_tableOpen = false;
  Put("</tbody></table><br>");
}

void OoHTMLStream::EndDocument() { Put(kHtmlDocumentEnd); }

std::string OoHTMLStream::CellStyle() const {
  const OoCellFormat& f = GetFormat();
  std::string list = " color:#" + HexColor(f.GetTextColor()) + ";" + "background-color:#" + HexColor(f.GetBackColor()) +
                     ";" + " text-align:";
  // Values 4, 5 and 6 are centred as 2 is; 0 and everything above 6 go right along with 3.
  const int alignment = f.GetAlignment();
  if (alignment == 1)
    list += "left";
  else if (alignment == 2 || alignment == 4 || alignment == 5 || alignment == 6)
    list += "center";
  else
    list += "right";
  list += ";";
  const std::uint8_t style = f.GetStyle();
  if (style & OoCellFormat::kStyleBold) list += "font-weight:bold;";
  if (style & OoCellFormat::kStyleItalic) list += "font-style:italic;";
  if (style & OoCellFormat::kStyleStrikeOut) list += "text-decoration:line-through;";
  if (style & OoCellFormat::kStyleUnderline) list += "text-decoration:underline;";
  return " style = \"" + list + "\"";
}
