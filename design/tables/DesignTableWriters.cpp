// Writers of the run sheet: the design-layout document (Write), the factor
// settings export (WriteForExport) and the per-row notes.
#include "design/tables/OoDesignTable.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoExportStream.h"
#include "preferences/groups/RunStatusStyle.h"

#include <algorithm>
#include <clocale>

namespace {

// Vocabulary ids of the design-layout document.
constexpr int kXmlDesignLayout = 2;
constexpr int kXmlDesignHeader = 3;
constexpr int kXmlDesignFactors = 4;
constexpr int kXmlDesignResponses = 5;
constexpr int kXmlHeadRow = 6;
constexpr int kXmlDesignTable = 7;
constexpr int kXmlFactorCoding = 8;
constexpr int kXmlDsnRow = 9;
constexpr int kXmlReportType = 64;

// Data items of the layout columns.
constexpr int kItemHeadingType = 112;
constexpr int kItemComments = 132;
constexpr int kItemFactorName = 125, kItemFactorUnit = 126, kItemFactor = 127;
constexpr int kItemResponseName = 128, kItemResponseUnit = 129, kItemResponse = 130;

// Style codes as the streams render them.
constexpr int kStyleHeading = 0;
constexpr int kStyleBold = 1;
constexpr int kStyleItalic = 2;
constexpr int kStyleStrikeOut = 3;

constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 3;

// Side flags of a cell, one byte per side from the low byte: left, top,
// right, bottom. A 2 on the bottom side draws the separator line.
constexpr std::uint32_t kPlainSides = 0x01010101u;
constexpr std::uint32_t kSeparatorSides = 0x02010101u;

// Data items (value, name) of the lead kinds 0-8 and of the subgroup (12).
struct LeadItems {
  int value;
  int name;
};
// Kinds without data items yield -1 for both. The value id of the comments column must stay equal
// to kItemComments, because WriteLayoutValue recognises that column by the id alone.
LeadItems LeadItemsOf(OoDesignColumnKind kind) {
  switch (kind) {
    case kColumnStdOrder:
      return {116, 115};
    case kColumnDesignId:
      return {118, 117};
    case kColumnBlock:
      return {122, 121};
    case kColumnGroup:
      return {134, 133};
    case kColumnRunOrder:
      return {120, 119};
    case kColumnBuildType:
      return {139, 140};
    case kColumnSpaceType:
      return {124, 123};
    case kColumnRowStatus:
      return {137, 138};
    case kColumnComments:
      return {132, 131};
    case kColumnSubgroup:
      return {136, 135};
    default:
      return {-1, -1};
  }
}

// Every line break ("\r\n", "\n" or "\r") becomes "/", so the text stays on one row.
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The pair is tested before the single characters, else "\r\n" would give two slashes:
    // "a\r\nb\rc" becomes "a/b/c".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += '/';
      ++i;
    } else if (c == '\r' || c == '\n') {
      out += '/';
    } else {
      out += c;
    }
  }
  return out;
}

bool IsNumberKind(const OoValue& value) { return value.Kind() == kValueDouble; }

}  // namespace

// Fills two parallel lists in which entry c belongs to sheet column c: lead columns, then factors,
// then responses. A rowKind of 0 asks for the ids of data rows, 1 for names and anything else for
// units. With 3 lead columns and 2 factors, column 4 of a data row has id 127 and index 2, and
// column 5, the first response, has id 130 and index 1.
void OoDesignTable::GetColumnDataItems(std::vector<int>& ids, std::vector<int>& indices, int rowKind) const {
  ids.clear();
  indices.clear();
  std::vector<OoDesignColumnKind> lead;
  if (m_allLeadColumns) {
    // Relies on the lead kinds having the values 0 to 8 in display order.
    for (int k = 0; k <= 8; ++k) lead.push_back(static_cast<OoDesignColumnKind>(k));
  } else {
    lead.assign(m_leadColumns.begin(), m_leadColumns.end());
  }
  for (OoDesignColumnKind kind : lead) {
    const LeadItems items = LeadItemsOf(kind);
    // Lead columns have no unit, so their entry in the unit row is -1; it is still added to keep
    // the later columns in step.
    ids.push_back(rowKind == 0 ? items.value : rowKind == 1 ? items.name : -1);
    indices.push_back(-1);
  }
  for (int i = 0; i < m_design.GetFactorCount(true); ++i) {
    ids.push_back(rowKind == 0 ? kItemFactor : rowKind == 1 ? kItemFactorName : kItemFactorUnit);
    indices.push_back(i + 1);
  }
  for (int r = 0; r < m_design.GetResponseCount(); ++r) {
    ids.push_back(rowKind == 0 ? kItemResponse : rowKind == 1 ? kItemResponseName : kItemResponseUnit);
    indices.push_back(r + 1);
  }
}

// XML streams get one row of names and one of units, each with its data items; other streams take
// the sheet's ordinary header rows.
void OoDesignTable::WriteLayoutHeaderRows(OoExportStream& stream, std::int32_t first, std::int32_t end) {
  if (!stream.IsXmlStream()) {
    WriteHeaderRows(stream, first, end);
    return;
  }
  const char* headings[] = {"Name", "Units"};
  for (int line = 1; line <= 2; ++line) {
    std::vector<int> ids, indices;
    // The line number doubles as the rowKind: 1 asks for name ids, 2 for unit ids.
    GetColumnDataItems(ids, indices, line);
    stream.BeginRow();
    // The heading word is an extra cell in front of the sheet columns, so these rows are one cell
    // longer than the range.
    stream.WriteTextCell(headings[line - 1], kItemHeadingType, -1);
    for (std::int32_t column = first; column < end; ++column) {
      OoStringArray lines;
      GetColumnHeader(column, lines);
      // Entry 0 of the column header is passed over; 1 is the name and 2 the unit. A header with
      // fewer lines gives an empty cell, so that the following cells keep their columns.
      const std::string text =
          static_cast<std::size_t>(line) < lines.size() ? lines[static_cast<std::size_t>(line)] : std::string();
      const std::size_t c = static_cast<std::size_t>(column);
      stream.WriteTextCell(text, c < ids.size() ? ids[c] : -1, c < indices.size() ? indices[c] : -1);
    }
    stream.EndRow();
  }
}

// Writes a header section and then one section with the data rows. The document is opened in
// WriteLayoutHeaderSection and closed here, so the two belong together.
void OoDesignTable::Write(OoExportStream& stream, const OoRect& range) {
  const int rows = static_cast<int>(m_rowMap.size());
  const OoColor black = StandardColor(1);
  WriteLayoutHeaderSection(stream, range, black);

  stream.SetStyle(kStyleHeading, true);
  stream.SetStyle(kStyleStrikeOut, false);
  stream.AddAttribute(kXmlFactorCoding, CodingName(GetProcessDisplayCoding()));
  stream.SetSectionElement(kXmlDesignTable);
  stream.BeginSection();
  std::vector<int> ids, indices;
  // The ids of the data rows do not depend on the row, so they are built once and handed to each
  // WriteLayoutRow call.
  GetColumnDataItems(ids, indices, 0);
  stream.SetRowElement(kXmlDsnRow);
  // Only the rows are clipped to the sheet; the columns are taken from the range as given.
  const int top = std::max(range.top, 0);
  const int bottom = std::min(range.bottom, rows);
  for (int row = top; row < bottom; ++row) {
    if (!IsRowShown(row)) continue;
    WriteLayoutRow(stream, range, row, ids, indices);
    // WriteLayoutRow applies a run's status style and does not take it back, so it is reset here
    // before it can carry over to the next row.
    stream.SetStyle(kStyleStrikeOut, false);
    stream.SetStyle(kStyleBold, false);
    stream.SetStyle(kStyleItalic, false);
    stream.SetTextColor(black);
    m_layoutWritten = false;
  }
  stream.EndSection();
  stream.ClearAttributes();
  stream.EndTable();
  stream.EndDocument();
}

// Opens the document and sets the right alignment that the data cells later rely on;
// WriteLayoutValue returns to it after each comment.
void OoDesignTable::WriteLayoutHeaderSection(OoExportStream& stream, const OoRect& range, const OoColor& textColor) {
  stream.SetIndexedNames(true);
  stream.SetDocumentElement(kXmlDesignLayout);
  stream.BeginDocument(range);
  stream.SetColumnCount(range.right - range.left);
  stream.SetStyle(kStyleHeading, true);
  stream.SetAlignment(kAlignRight);
  stream.SetStyle(kStyleStrikeOut, false);
  stream.SetStyle(kStyleItalic, false);
  stream.SetTextColor(textColor);

  stream.AddAttribute(kXmlDesignFactors, FormatString("%d", m_design.GetFactorCount(true)));
  stream.AddAttribute(kXmlDesignResponses, FormatString("%d", m_design.GetResponseCount()));
  stream.SetSectionElement(kXmlDesignHeader);
  stream.BeginSection();
  stream.AddAttribute(kXmlReportType, "Detailed");
  stream.SetRowElement(kXmlHeadRow);
  WriteLayoutHeaderRows(stream, range.left, range.right);
  stream.EndSection();
  // Drops the header's attributes before Write adds those of the table section.
  stream.ClearAttributes();
}

void OoDesignTable::WriteLayoutRow(OoExportStream& stream, const OoRect& range, std::int32_t row,
                                   const std::vector<int>& ids, const std::vector<int>& indices) {
  const int lead = GetLeadColumnCount();
  const int factorCount = m_design.GetFactorCount(true);
  const int designRow = GetDesignRow(row);
  const OoDesignPointInfo& run = m_design.GetRun(designRow);
  const OoColor normalBack = UiElementColor(0);
  const OoColor ignoredBack = GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell);
  stream.BeginRow();
  ApplyRunStatusStyle(stream, m_design.GetRunDisplayStatus(designRow, -1));
  const bool hasNext = row + 1 < static_cast<int>(m_rowMap.size());
  // The -1 is not used as a row: hasNext is tested before IsSeparatorCell, which reads both runs
  // without a check of its own.
  const int nextRow = hasNext ? GetDesignRow(row + 1) : -1;
  for (std::int32_t column = range.left; column < range.right; ++column) {
    const OoDesignColumnKind kind = GetColumnKind(column);
    const std::size_t c = static_cast<std::size_t>(column);
    const bool separator = hasNext && IsSeparatorCell(kind, designRow, nextRow);
    if (separator) stream.SetCellFlags(kSeparatorSides);
    stream.SetBackColor(HasIgnoredBackground(kind, column) ? ignoredBack : normalBack);
    // Strikes out a single ignored response. A run ignored as a whole is left to the row's status
    // style, because switching strike-out off after the cell would also end any strike-out set for
    // the rest of the row. With 3 lead columns and 2 factors, column 6 is response 1.
    const bool struckResponse = kind == kColumnResponse && run.rowStatus != kRowIgnored &&
                                m_design.GetResponse(column - lead - factorCount)->IsRunIgnored(designRow);
    if (struckResponse) stream.SetStyle(kStyleStrikeOut, true);
    WriteLayoutValue(stream, column, row, run, c < ids.size() ? ids[c] : -1, c < indices.size() ? indices[c] : -1);
    if (struckResponse) stream.SetStyle(kStyleStrikeOut, false);
    // The plain sides come back after the cell, so the separator line does not run on into columns
    // that do not call for it.
    if (separator) stream.SetCellFlags(kPlainSides);
  }
  stream.EndRow();
}

// Decides whether a line is drawn below a cell, because the next run differs in block, group or
// subgroup. Both arguments must be valid design rows.
bool OoDesignTable::IsSeparatorCell(OoDesignColumnKind kind, int designRow, int nextRow) const {
  if (!m_separatorLines || kind == kColumnNone) return false;
  const OoDesignPointInfo& run = m_design.GetRun(designRow);
  const OoDesignPointInfo& next = m_design.GetRun(nextRow);
  const OoFactor& block = *m_design.GetBlockFactor();
  bool separator = false;
  // The >= tests depend on the order of the column kinds: a change of group draws the line from
  // the group column onwards and a change of block from the block column onwards, while a change
  // of subgroup marks its own column only. Reordering the kinds would move the lines.
  if (kind >= kColumnGroup && m_design.GetRunGroup(designRow) != m_design.GetRunGroup(nextRow)) separator = true;
  if (kind == kColumnSubgroup && run.secondGroup != next.secondGroup) separator = true;
  if (kind >= kColumnBlock && block[static_cast<std::size_t>(designRow)] != block[static_cast<std::size_t>(nextRow)])
    separator = true;
  return separator;
}

// Responses and the remaining lead columns keep the normal background; an ignored response is
// shown by strike-out in WriteLayoutRow instead.
bool OoDesignTable::HasIgnoredBackground(OoDesignColumnKind kind, std::int32_t column) const {
  if (kind == kColumnFactor) return m_design.GetFactor(column - GetLeadColumnCount())->ignored;
  if (kind == kColumnBlock) return m_design.GetBlockFactor()->ignored;
  if (kind == kColumnGroup) return m_design.groupsSwitchedOff;
  return false;
}

void OoDesignTable::WriteLayoutValue(OoExportStream& stream, std::int32_t column, std::int32_t row,
                                     const OoDesignPointInfo& run, int id, int index) {
  const bool rowIgnored = run.rowStatus == kRowIgnored;
  OoValue value;
  GetCell(column, row, value);
  if (id == kItemComments) {
    stream.SetAlignment(kAlignLeft);
    // Comments are flattened to one line so that a line break in the text cannot break the table
    // row.
    stream.WriteTextCell(OneLine(value.ToString()), id, index);
    stream.SetAlignment(kAlignRight);
  } else if (GetColumnKind(column) == kColumnRunOrder && stream.IsGraphicStream() && !value.IsMissing() &&
             value.Kind() != kValueText && (rowIgnored || run.rowStatus == kRowVerification)) {
    // On graphic streams, order 5 is shown as {5} for an ignored run and [5] for a verification
    // run, ignored taking precedence. The brackets turn the cell into text, so other streams go on
    // to the branches below and get the plain value.
    const char* open = rowIgnored ? "{" : "[";
    const char* close = rowIgnored ? "}" : "]";
    stream.WriteTextCell(open + value.ToString() + close, id, index);
  } else if (IsNumberKind(value)) {
    // Only doubles take the column's format; text, missing and other kinds are written as they are
    // by the last branch.
    const OoFormat format = GetColumnFormat(column);
    stream.WriteFormattedNumberCell(value.ToDouble(), &format, id, index);
  } else {
    stream.WriteValueCell(value, id, index, std::string(), false);
  }
}

// Writes three fixed columns, Std, Run and Block, in place of whatever lead columns the sheet
// shows, followed by the factors. There is no IsRowShown test as in Write, so hidden rows within
// the range are written too.
void OoDesignTable::WriteForExport(OoExportStream& stream, const OoRect& range) {
  // The classic locale has a point as decimal separator, so the exported numbers do not vary with
  // the user's regional settings.
  OoGlobalLocaleScope classic(std::locale::classic());
  const int lead = GetLeadColumnCount();
  const int rows = static_cast<int>(m_rowMap.size());
  OoRect cut = range;
  // Cuts the responses off: with 3 lead columns and 4 factors the right end is at most 7.
  cut.right = std::min(cut.right, lead + m_design.GetFactorCount(true));
  const OoColor black = StandardColor(1);

  stream.BeginDocument(cut);
  stream.SetStyle(kStyleHeading, true);
  stream.SetAlignment(kAlignRight);
  stream.BeginRow();
  stream.WriteTextCell("Std", -1, -1);
  stream.WriteTextCell("Run", -1, -1);
  stream.WriteTextCell("Block", -1, -1);
  for (std::int32_t column = lead; column < cut.right; ++column) {
    OoStringArray lines;
    GetColumnHeader(column, lines);
    // Entry 1 is the name; units are not exported.
    stream.WriteTextCell(lines.size() > 1 ? lines[1] : std::string(), -1, -1);
  }
  stream.EndRow();

  const int top = std::max(cut.top, 0);
  const int bottom = std::min(cut.bottom, rows);
  for (int row = top; row < bottom; ++row) {
    const int designRow = GetDesignRow(row);
    const OoDesignPointInfo& run = m_design.GetRun(designRow);
    stream.BeginRow();
    if (run.rowStatus == kRowIgnored) {
      stream.SetStyle(kStyleStrikeOut, true);
    } else if (run.rowStatus == kRowHighlighted) {
      stream.SetStyle(kStyleItalic, true);
      stream.SetTextColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor));
    }
    // Design rows and run orders are stored from 0 and written from 1. A run without an order gets
    // an empty cell, which keeps block and factors in their columns.
    stream.WriteIntegerCell(designRow + 1, -1, -1);
    if (run.runOrder == kUnsetRunNumber || run.runOrder < 0)
      stream.WriteTextCell(std::string(), -1, -1);
    else
      stream.WriteIntegerCell(run.runOrder + 1, -1, -1);
    OoValue blockValue;
    m_design.GetBlockFactor()->GetDisplayValue(designRow, blockValue);
    stream.WriteValueCell(blockValue, -1, -1, std::string(), false);
    for (std::int32_t column = lead; column < cut.right; ++column) {
      OoValue value;
      GetCell(column, row, value);
      if (IsNumberKind(value)) {
        const OoFormat format = GetColumnFormat(column);
        stream.WriteFormattedNumberCell(value.ToDouble(), &format, -1, -1);
      } else {
        stream.WriteValueCell(value, -1, -1, std::string(), false);
      }
    }
    stream.EndRow();
    // Styles are only switched on above, so without this reset a struck-out or highlighted row
    // would pass its look on to the next.
    stream.SetStyle(kStyleStrikeOut, false);
    stream.SetStyle(kStyleItalic, false);
    stream.SetTextColor(black);
  }
  stream.EndDocument();
}

// Returns one note per display row; a run without a comment gives an empty string, so that the
// index of a note is its display row.
OoStringArray OoDesignTable::GetRowNotes() const {
  OoStringArray notes;
  for (int designRow : m_rowMap) {
    const OoDesignPointInfo& run = m_design.GetRun(designRow);
    if (run.comment.empty()) {
      notes.push_back(std::string());
      continue;
    }
    const bool ordered = run.runOrder != kUnsetRunNumber && run.runOrder >= 0;
    // Run order 4 with the comment "spill\nredone" gives "Run 5: spill/redone". Without a run
    // order the design row supplies the number instead.
    notes.push_back(FormatString("Run %d: %s", (ordered ? run.runOrder : designRow) + 1, OneLine(run.comment).c_str()));
  }
  return notes;
}
