/*
 * Drives a report's Write through column and row counters that advance for hidden cells as well as
 * shown ones, while only shown cells reach the stream. BeginReport sets the stream, the range and
 * the counters, and EndReport lets the stream go, so the writing operations work only between the
 * two. Measuring and hit testing run the same Write against other streams. A write of the whole
 * range also records heading lines and table ends, from which GetTableHeadingRows finds the lines
 * to repeat above a partial range through SetLeadingRows.
 */
#include "reports/streams/OoReport.h"

#include <algorithm>
#include <cstdint>

#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/response/TermMarkup.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"
#include "factors/factor/FactorLetters.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoColor.h"
#include "foundation/tables/OoTable.h"
#include "reports/streams/OoFootnoteList.h"
#include "reports/evaluation/OoAliasList.h"
#include "reports/streams/OoReportStreams.h"

#include <cmath>
#include <utility>

namespace {
constexpr std::int32_t kWholeRange = 2147483647;

// The smaller of two differences compared as unsigned 64-bit numbers, so that
// a negative one never wins.
std::int64_t UnsignedMin(std::int64_t a, std::int64_t b) {
  // For example, -2 becomes 2^64 - 2 as an unsigned number, so the smaller of 5 and -2 is 5.
  return static_cast<std::int64_t>(std::min(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b)));
}

// Data items of the standard-error table.
constexpr int kTermNameItem = 1830;
constexpr int kStdErrorItem = 1831;
constexpr int kVifItem = 1832;
constexpr int kRiSquaredItem = 1833;
constexpr int kRestrictedVifItem = 1889;
constexpr int kPowerItem = 1839;
constexpr int kErrorDfItem = 754;
// The key of the "NA" note in the caller's footnote list; if the key was never added, the mark is
// empty.
constexpr int kWholePlotNote = 3;
// A VIF must exceed this before 1 - 1/VIF is taken, which keeps the division away from zero.
constexpr double kTiny = 3e-12;
// How far a leverage warning's lines stand in under its heading.
constexpr std::size_t kLeverageWarningIndent = 15;

// The text of a power in percent: one decimal, capped at 99.9; with forced
// exponents ForcedPrecision - 2 decimals, truncated.
std::string PowerText(double p) {
  const OoMathPrefs& prefs = GetMathPrefs();
  if (prefs.GetFlag(OoMathPrefs::kForceExponential)) {
    const int digits = std::max(0, OoMathPrefs::GetForcedPrecision(prefs) - 2);
    // With a forced precision of 5 there are 3 decimals and the scale is 1000: 99.99967 is cut to
    // 99.999, where rounding would print 100.000. The 99.9 cap does not apply on this path.
    const double scale = std::pow(10.0, digits);
    return FormatString("%.*f", digits, std::floor(p * scale) / scale) + " %";
  }
  return FormatString("%.1f", std::min(p, 99.9)) + " %";
}

// The VIF of the first VIF cell: the unrestricted one of a split-plot design;
// missing for a term that is neither a model term nor a block term.
double ShownVif(const OoRegressionTerm& term, bool splitPlot) {
  const int kind = term.GetTerm().GetKind();
  if (kind != kTermPolynomial && kind != kTermBlock) return kMissingValue;
  return splitPlot ? term.secondVif : term.vif;
}
}  // namespace

// Only the base and the pop-out flag are copied. Row marks, heading lines, leading rows and the
// measured extent belong to writes of the source, so the copy starts without them and measures
// itself when asked.
OoReport::OoReport(const OoReport& other) : OoExportable(other), m_popOut(other.m_popOut) {}

OoReport& OoReport::operator=(const OoReport& other) {
  OoExportable::operator=(other);
  m_popOut = other.m_popOut;
  // The old extent describes the former content; the next GetExtent writes the report again.
  m_measured = false;
  return *this;
}

OoReport::~OoReport() = default;

OoTableExtent OoReport::GetExtent() const {
  if (!m_measured) {
    OoMeasurementStream measure;
    // Write changes the counters and row marks, hence the cast. This exact rectangle is what
    // BeginReport recognises as a whole write, so measuring also fills the heading lists, provided
    // no leading rows are set.
    const_cast<OoReport*>(this)->Write(measure, OoRect{0, 0, kWholeRange, kWholeRange});
    m_extent.columns = std::max(measure.GetColumns(), GetMinimumColumns());
    m_extent.rows = measure.GetRows();
    m_measured = true;
  }
  return m_extent;
}

OoTableExtent OoReport::RemeasureExtent() {
  m_measured = false;
  return GetExtent();
}

int OoReport::HitTest(std::int32_t column, std::int32_t row) {
  // The whole Write runs with a visible rectangle of one cell, so the report's counters and row
  // marks are written anew by a hit test.
  OoIdentifierStream identify(column, row);
  Write(identify, OoRect{column, row, column + 1, row + 1});
  return identify.GetId();
}

int OoReport::GetRowMarkAt(std::int32_t row) const {
  int id = -1;
  for (std::size_t i = 0; i < m_markIds.size(); ++i) {
    // Marks stand in rising row order, so the first one beyond the row ends the search. With id 7
    // marked at row 2 and id 9 at row 10, row 5 gives 7 and row 12 gives 9; row 0, before any
    // mark, gives the first id, 7.
    if (m_markRows[i] > row) return i == 0 ? m_markIds[0] : id;
    id = m_markIds[i];
  }
  return id;
}

void OoReport::AddRowMark(int id) {
  m_markIds.push_back(id);
  m_markRows.push_back(m_row);
}

void OoReport::ClearRowMarks() {
  m_markIds.clear();
  m_markRows.clear();
}

void OoReport::SetStreamPosition() { m_stream->SetPosition(m_column, ShownRow(m_row)); }

bool OoReport::IsRowShown(std::int32_t row) const {
  if (m_visible.top <= row && row < m_visible.bottom) return true;
  // A leading row counts only above the range; inside it the first test has already accepted the
  // row, and below it the row stays hidden.
  return row < m_visible.top && std::find(m_leadingRows.begin(), m_leadingRows.end(), row) != m_leadingRows.end();
}

std::int32_t OoReport::ShownRow(std::int32_t row) const {
  if (row >= m_visible.top) return row;
  const auto at = std::find(m_leadingRows.begin(), m_leadingRows.end(), row);
  if (at == m_leadingRows.end()) return row;
  const auto above =
      std::count_if(m_leadingRows.begin(), m_leadingRows.end(), [this](std::int32_t r) { return r < m_visible.top; });
  // With leading rows 3 and 4 and a range that starts at 50, row 3 is shown at 48 and row 4 at 49.
  // This needs m_leadingRows in ascending order, as SetLeadingRows leaves it.
  return m_visible.top - static_cast<std::int32_t>(above) + static_cast<std::int32_t>(at - m_leadingRows.begin());
}

void OoReport::BeginReport(OoExportStream& stream, const OoRect& range) {
  m_stream = &stream;
  m_visible = range;
  // The leading rows stand just above the range.
  OoRect shown = range;
  // Only the document's rectangle grows upwards to make room for the leading rows; m_visible keeps
  // the range as given, because the visibility tests compare real row numbers with it.
  shown.top -= static_cast<std::int32_t>(
      std::count_if(m_leadingRows.begin(), m_leadingRows.end(), [&range](std::int32_t r) { return r < range.top; }));
  m_stream->BeginDocument(shown);
  m_column = 0;
  m_row = 0;
  // A whole write notes the tables' heading lines.
  m_noting = range.left == 0 && range.top == 0 && range.right == kWholeRange && range.bottom == kWholeRange &&
             m_leadingRows.empty();
  // A partial write skips hidden rows and would see only some of the headings, so it leaves the
  // lists of the last whole write untouched.
  if (m_noting) {
    m_headingRows.clear();
    m_tableEnds.clear();
  }
  m_bold = false;
  m_rowBoldTexts = 0;
  m_rowHasValue = false;
  m_singleBoldRow = -1;
}

bool OoReport::GetTableHeadingRows(const OoRect& range, std::vector<std::int32_t>& rows) {
  rows.clear();
  // Called for its side effect too: a report not yet measured is written once here, which fills
  // the table ends and heading lines used below.
  const OoTableExtent extent = GetExtent();
  if (range.bottom <= range.top) return false;
  // The table holding the range's first row: from the end of the one before
  // to its own end.
  std::int32_t start = 0;
  std::int32_t end = extent.rows;
  for (const std::int32_t e : m_tableEnds) {
    // An end is the row after a table's last one. With ends at 20 and 45, a range from 30 to 40
    // lies in the table from 20 to 45, and a range that starts at 20 already belongs to the second
    // table.
    if (e <= range.top) {
      start = e;
    } else {
      end = e;
      break;
    }
  }
  if (range.bottom > end) return false;
  bool any = false;
  for (const std::int32_t h : m_headingRows) {
    if (h < start || h >= end) continue;
    any = true;
    // Headings inside the range are not listed, since they are shown anyway. The answer can thus
    // be true with an empty list.
    if (h < range.top) rows.push_back(h);
  }
  if (!any) rows.clear();
  return any;
}

void OoReport::SetLeadingRows(std::vector<std::int32_t> rows) {
  // ShownRow takes a row's place in this list as its place above the range, so the order matters.
  std::sort(rows.begin(), rows.end());
  m_leadingRows = std::move(rows);
}

void OoReport::NoteText(const std::string& text) {
  // An empty text counts neither as a heading nor as a value, so blank corner cells do not spoil a
  // heading line. A text that is not bold counts as a value.
  if (text.empty()) return;
  if (m_bold) {
    ++m_rowBoldTexts;
  } else
    m_rowHasValue = true;
}

void OoReport::NoteValue() { m_rowHasValue = true; }

void OoReport::EndReport() {
  if (IsRowShown(m_row))
    m_stream->SetRowElement(kNoRowElement);
  else
    ++m_row;
  m_stream->EndDocument();
  // The writing operations use m_stream without a test, so none may be called after this until the
  // next BeginReport.
  m_stream = nullptr;
}

void OoReport::BeginSection() { m_stream->BeginSection(); }

void OoReport::EndSection() { m_stream->EndSection(); }

void OoReport::EndTable() {
  // The last row's EndRow has already moved the counter on, so this is the first row after the
  // table.
  if (m_noting) m_tableEnds.push_back(m_row);
  m_stream->EndTable();
}

void OoReport::SetColumnCount(int columns) {
  const std::int64_t width = static_cast<std::int64_t>(m_visible.right) - m_visible.left;
  // With 8 columns and a visible range from 2 to 5, the count is the smaller of 3 and 6, so 3. If
  // the range starts at column 10, 8 - 10 is negative and the width wins.
  m_stream->SetColumnCount(static_cast<int>(UnsignedMin(width, static_cast<std::int64_t>(columns) - m_visible.left)));
}

bool OoReport::IsRowVisible() {
  if (IsRowShown(m_row)) return true;
  // A hidden row is counted here, because its caller skips BeginRow and EndRow. Ask exactly once
  // per row: a second call for the same hidden row would shift every later one.
  ++m_row;
  return false;
}

bool OoReport::IsColumnVisible() {
  // The stream gets the position before each cell, even a hidden one. While line text is shown,
  // column 1 passes whatever the visible columns are.
  SetStreamPosition();
  return (m_visible.left <= m_column && m_column < m_visible.right) || (m_stream->IsLineTextShown() && m_column == 1);
}

void OoReport::BeginRow() {
  m_column = 0;
  m_rowBoldTexts = 0;
  m_rowHasValue = false;
  m_stream->BeginRow();
}

void OoReport::EndRow() {
  // A heading line has at least two bold texts and no value. If row 5 holds only a bold "Fixed"
  // and row 6 a bold "Component" and "df", row 5 is remembered in m_singleBoldRow, and the end of
  // row 6 records 5 and then 6.
  if (m_noting && !m_rowHasValue) {
    if (m_rowBoldTexts >= 2) {
      // A line of one bold text just above, in the same table, is the first
      // line of a heading ("Fixed" over "Component", a power title over the
      // power columns).
      const bool sameTable = m_tableEnds.empty() || m_tableEnds.back() < m_row;
      // Lines and empty rows written in between do not reset m_singleBoldRow, but they advance
      // m_row, so the comparison with m_row - 1 rejects a bold row that is no longer adjacent.
      if (m_singleBoldRow >= 0 && m_singleBoldRow == m_row - 1 && sameTable &&
          (m_headingRows.empty() || m_headingRows.back() != m_singleBoldRow))
        m_headingRows.push_back(m_singleBoldRow);
      m_headingRows.push_back(m_row);
    }
    m_singleBoldRow = m_rowBoldTexts == 1 ? m_row : -1;
  } else {
    m_singleBoldRow = -1;
  }
  m_stream->EndRow();
  ++m_row;
  m_column = 0;
}

void OoReport::NextRow() {
  if (IsRowShown(m_row)) m_stream->NextRow();
  ++m_row;
  m_column = 0;
}

void OoReport::WriteText(const std::string& text, int id, int index) {
  // The cell writers share this order: note the content, write if visible, advance the column.
  // Noting comes before the test so that it does not depend on the visible columns, and the column
  // advances for hidden cells so that later ones keep their coordinates.
  NoteText(text);
  if (IsColumnVisible()) m_stream->WriteTextCell(text, id, index);
  ++m_column;
}

void OoReport::WriteTableCell(OoTable& table, std::int32_t column, std::int32_t row) {
  NoteValue();
  if (IsColumnVisible()) table.WriteCell(*m_stream, column, row);
  ++m_column;
}

void OoReport::WriteNumber(double value, int id, int index, const std::string& text, bool markup) {
  NoteValue();
  if (IsColumnVisible()) m_stream->WriteNumberCell(value, id, index, text, markup);
  ++m_column;
}

void OoReport::WriteFormattedNumber(double value, const OoFormat* format, int id, int index) {
  NoteValue();
  if (IsColumnVisible()) m_stream->WriteFormattedNumberCell(value, format, id, index);
  ++m_column;
}

void OoReport::WriteInteger(long value, int id, int index) {
  NoteValue();
  if (IsColumnVisible()) m_stream->WriteIntegerCell(value, id, index);
  ++m_column;
}

void OoReport::WriteRichText(const std::string& text, int id, int index) {
  NoteText(text);
  if (IsColumnVisible()) m_stream->WriteMarkupCell(text, id, index);
  ++m_column;
}

void OoReport::WriteEmptyCell(bool covered) {
  // Nothing is noted, so an empty cell leaves a heading line a heading line.
  if (IsColumnVisible()) m_stream->SkipCell(covered);
  ++m_column;
}

int OoReport::ClippedSpan(int span) const {
  // Never past the visible rectangle's right edge, nor more than the span.
  const std::int64_t width = static_cast<std::int64_t>(m_visible.right) - m_visible.left;
  std::int64_t n = UnsignedMin(width, static_cast<std::int64_t>(span) - m_visible.left);
  // For example, a span of 4 at column 8 with the right edge at 10 is cut to 2.
  n = std::min<std::int64_t>({n, span, static_cast<std::int64_t>(m_visible.right) - m_column});
  return static_cast<int>(std::max<std::int64_t>(n, 1));
}

void OoReport::WriteSpannedCell(const std::string& text, int span, int id, int index) {
  NoteText(text);
  if (IsColumnVisible()) m_stream->WriteSpannedCells(text, ClippedSpan(span), id, index);
  // The counter moves by the full span, not the clipped one, so the next cell lands in its own
  // column.
  m_column += span;
}

void OoReport::WriteLine(const std::string& text, int id, int index) {
  SetStreamPosition();
  // The text must be in place before the row ends, since OoDelimitedStream, for one, writes it in
  // OnEndRow. It is switched off again below so that later rows do not repeat it.
  m_stream->SetLineText(true, text, id, index);
  m_stream->SetAlignment(OoCellFormat::kAlignLeft);
  if (IsRowShown(m_row)) {
    m_column = 0;
    // These are the stream's row calls, not the report's own, so a title never enters the search
    // for heading lines.
    m_stream->BeginRow();
    m_stream->EndRow();
    ++m_row;
    m_column = 0;
  } else {
    ++m_row;
  }
  m_stream->SetLineText(false, std::string(), -1, -1);
}

void OoReport::WriteSpanningText(const std::string& text, int span, int id, int index) {
  SetStreamPosition();
  if (IsRowShown(m_row)) {
    // Reset first, because ClippedSpan measures the room from the current column.
    m_column = 0;
    m_stream->BeginRow();
    m_stream->WriteSpanningText(text, ClippedSpan(span), id, index);
    m_stream->EndRow();
    ++m_row;
    m_column = 0;
  } else {
    ++m_row;
  }
}

void OoReport::SetAlignment(int alignment) { m_stream->SetAlignment(alignment); }

void OoReport::SetStyle(int code, bool on) {
  // Code 0 clears every style, 1 is bold.
  if (code == 0)
    m_bold = false;
  else if (code == 1)
    m_bold = on;
  m_stream->SetStyle(code, on);
}

void OoReport::SetTextColor(const OoColor& color) { m_stream->SetTextColor(color); }

void OoReport::SetNumberFormat(const OoFormat& format) { m_stream->SetNumberFormat(format); }

void OoReport::SetAlignmentFlags(int flags) { m_stream->SetAlignmentFlags(flags); }

void OoReport::WriteAliasRows(int entry, const OoFloatArray& coefficients, const OoStringArray& names, double scale) {
  // Data items: the coefficient and the aliased name.
  constexpr int kTermCoefItem = 61444;
  constexpr int kAliasItem = 1808;
  constexpr int kAliasTermRow = 388;
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    const double c = coefficients[k];
    if (IsMissing(c)) continue;
    // With a scale of 100, a coefficient of 1e-10 gives 1e-12 and is dropped, while 1e-9 gives
    // 1e-11 and stays. A scale of 0 drops nothing, as the quotient is infinite or not a number.
    if (!IsMissing(scale) && std::fabs(c / scale) < 3e-12) continue;
    m_stream->SetRowElement(kAliasTermRow);
    if (!IsRowVisible()) continue;
    BeginRow();
    const std::string magnitude = FormatAliasMagnitude(c);
    // The magnitude text may be empty, and "1" then stands in for it, so a coefficient of -1 reads
    // "-1".
    WriteText((c < 0.0 ? "-" : "") + (magnitude.empty() ? std::string("1") : magnitude), kTermCoefItem, entry);
    WriteText(k < names.size() ? names[k] : std::string(), kAliasItem, entry);
    EndRow();
  }
}

void OoReport::WriteMixtureLeverageHints(bool suggestSlack, int id, int index) {
  const std::string blanks(kLeverageWarningIndent, ' ');
  if (suggestSlack) {
    WriteLine(blanks + "A slack model is suggested as it may have a full rank 'hat' matrix.", id, index);
  } else {
    WriteLine(blanks + "Changing the model back to Scheffe or changing the slack Component ", id, index);
    WriteLine(blanks + "may result in a full rank 'hat' matrix.", id, index);
  }
  WriteLine(blanks + "Check your Mixture constraints.", id, index);
  WriteLine(blanks + "Highly constrained Component[s] may result in a poorly conditioned 'hat' matrix.", id, index);
}

std::string OoReport::SpacedFactorLetters(const std::vector<int>& factors) {
  std::string text;
  for (int f : factors) text += " " + FactorLetterToString(FactorLetterFromIndex(f));
  return text;
}

void OoReport::WriteFactorLettersRow(const std::string& label, const std::string& kind,
                                     const std::vector<int>& factors) {
  // Visibility is not tested here, so the caller asks IsRowVisible first. The alignment is left
  // afterwards.
  BeginRow();
  SetAlignment(OoCellFormat::kAlignRight);
  WriteText(label, -1, -1);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText(kind, -1, -1);
  WriteRichText(SpacedFactorLetters(factors), -1, -1);
  EndRow();
}

std::string OoReport::EqualityComponentsText(const OoMixtureGroup& group, const OoFormat& format) {
  const auto nearly = [](double a, double b) { return IsNearlyEqual(a, b, 1e-6, true, kNearlyEqualFloor); };
  std::string text;
  for (std::size_t k = 0; k < group.components.size(); ++k) {
    const int component = group.components[k];
    if (component == group.majorComponent) continue;
    // A component without a stored coefficient counts as 1.
    const double c = k < group.coefficients.size() ? group.coefficients[k] : 1.0;
    if (nearly(c, 0.0)) continue;
    std::string coefficient;
    if (nearly(c, 1.0))
      coefficient = "+";
    else if (nearly(c, -1.0))
      coefficient = "-";
    else
      coefficient = (c >= 0.0 ? "+" : "") + format.Format(c);
    // Coefficients 1, -1 and 2.5 for components lettered B, C and D give "+ B - C +2.5 D ", if
    // format prints 2.5 so. Other negative coefficients get their sign from format.
    text += coefficient + " " + FactorLetterToString(FactorLetterFromIndex(component)) + " ";
  }
  return text;
}

void OoReport::WriteTransform(const OoTransform& transform) {
  WriteText("Transform:", 576, 2147483647);
  SetAlignment(OoCellFormat::kAlignCenter);
  WriteText(transform.GetName(), 577, -1);
  // The kind decides how many cells the row gains: two, four or six with the name and its label. A
  // report's column count must allow for the widest.
  switch (transform.kind) {
    case kTransformSquareRoot:
    case kTransformNaturalLog:
    case kTransformBase10Log:
    case kTransformInverseSqrt:
      WriteText("Constant:", 578, 2147483647);
      WriteNumber(transform.parameter1, 579, -1);
      break;
    case kTransformPower:
      WriteText("Lambda:", 578, 2147483647);
      WriteNumber(transform.parameter1, 579, -1);
      WriteText("Constant:", 580, 2147483647);
      WriteNumber(transform.parameter2, 581, -1);
      break;
    case kTransformLogit:
      WriteText("Lower bound:", 578, 2147483647);
      WriteNumber(transform.parameter1, 579, -1);
      WriteText("Upper bound:", 580, 2147483647);
      WriteNumber(transform.parameter2, 581, -1);
      break;
    default:
      break;
  }
}

bool OoReport::WriteFootnotes(OoFootnoteList& notes) {
  std::vector<OoFootnoteLine> lines;
  // To be called after the rows that refer to the notes, since marks are taken while those are
  // written.
  const int used = notes.CollectNotes(lines);
  if (used == 0) return false;
  NextRow();
  SetStyle(0, true);
  bool printed = false;
  if (lines.empty()) {
    // Two used but disabled notes take the empty row and two empty lines, the same three rows as
    // two printed notes, so the rows below keep their numbers.
    for (int i = 0; i < used; ++i) WriteLine(std::string(), -1, -1);
  } else {
    for (const OoFootnoteLine& line : lines) {
      SetTextColor(StandardColor(line.colour));
      WriteLine(line.text, line.dataItemId, -1);
    }
    printed = true;
  }
  SetTextColor(StandardColor(1));
  return printed;
}

void OoReport::WriteTermRows(const OoEvaluationResults& results, int wholePlot, const std::vector<int>& powerItems,
                             bool showVif, bool showPower, OoFootnoteList& notes) {
  const bool split = results.isSplitPlot;
  const OoFormat automatic(OoFormat::kAutomatic);
  const OoFormat fraction(4, OoFormat::kFixed);
  SetStyle(0, true);
  if (split) WriteLine(wholePlot == 1 ? "Whole-plot" : "Subplot", -1, -1);
  bool noteWritten = false;
  for (std::size_t i = 0; i < results.terms.size(); ++i) {
    const OoRegressionTerm& term = *results.terms[i];
    const int kind = term.GetTerm().GetKind();
    // Terms of stratum 1 go with wholePlot 1, all others with 0.
    if (kind == kTermIntercept || (term.stratum == 1) != (wholePlot == 1)) continue;
    const int index = static_cast<int>(i);
    const bool blockNames = kind == kTermBlock && results.blockSubtypeFlag;
    const int columns = term.GetColumnCount(true);
    for (int k = 0; k < columns; ++k) {
      std::string naText;
      // The mark is taken before the visibility test, so a hidden row still numbers the note and
      // the marks do not depend on which part is written.
      if (showPower && split && results.powerNote.empty() && term.powers.empty())
        naText = NameWithUnits("NA", notes.GetMark(kWholePlotNote));
      const bool firstRow = !noteWritten;
      // Set for hidden rows too: the power note belongs to the first row of this call and does not
      // slip to a later one when that row is out of sight.
      noteWritten = true;
      if (!IsRowVisible()) continue;
      BeginRow();
      SetStyle(0, true);
      SetAlignment(OoCellFormat::kAlignCenter);
      std::string name = term.GetName(blockNames, k);
      ConvertPowersToMarkup(name);
      WriteRichText(name, kTermNameItem, index);
      if (term.IsAliased(k)) {
        SetAlignment(OoCellFormat::kAlignRight);
        WriteText("ALIASED", -1, -1);
        SetAlignment(OoCellFormat::kAlignCenter);
      } else {
        SetNumberFormat(automatic);
        WriteNumber(term.GetStdError(k), kStdErrorItem, index);
      }
      if (split) WriteNumber(term.denominatorDf, kErrorDfItem, index);
      if (showVif) {
        const double v = ShownVif(term, split);
        if (IsMissing(v)) {
          // Two empty cells stand for the VIF and the cell after it, so the power columns stay in
          // place.
          WriteEmptyCell();
          WriteEmptyCell();
        } else {
          WriteNumber(v, kVifItem, index);
          if (split) {
            if (IsMissing(term.vif))
              WriteEmptyCell();
            else
              WriteNumber(term.vif, kRestrictedVifItem, index);
          } else if (v > kTiny) {
            SetNumberFormat(fraction);
            // A VIF of 4 gives 1 - 1/4 = 0.75, shown with four fixed decimals.
            WriteNumber(1.0 - 1.0 / v, kRiSquaredItem, index);
          } else {
            WriteEmptyCell();
          }
        }
      }
      // Takes back the four-decimal format, which would otherwise carry over to the cells that
      // follow.
      SetNumberFormat(automatic);
      if (showPower) {
        if (!results.powerNote.empty()) {
          if (firstRow) {
            SetAlignment(OoCellFormat::kAlignLeft);
            WriteRichText(results.powerNote, kPowerItem, index);
          }
        } else if (k == 0) {
          if (split && term.powers.empty()) {
            WriteRichText(naText, kPowerItem, index);
          } else {
            std::size_t column = 0;
            for (double p : term.powers) {
              if (column >= powerItems.size()) break;
              // A missing power takes no cell and no item id: after a missing first power, 80 is
              // written under powerItems[0], as the value 0.8 with, by default, the text "80.0 %".
              if (IsMissing(p)) continue;
              WriteNumber(p / 100.0, powerItems[column++], index, PowerText(p));
            }
          }
        }
      }
      EndRow();
    }
    // Block terms shown by name get one more row after their columns, with only a name. blockNames
    // is tested first because IsRowVisible advances the row counter when the row is hidden.
    if (blockNames && IsRowVisible()) {
      BeginRow();
      WriteRichText(term.GetName(true, columns), kTermNameItem, index);
      EndRow();
    }
  }
}
