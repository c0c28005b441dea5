/*
 * Prints what a model selection did: method and criteria, forced terms, the models and steps it
 * went through, then the aliased, manually changed and hierarchical terms. Write calls the parts
 * in reading order, and the list and table parts return early when their piece of the log is
 * empty. XML output gets bare values and term names where other output gets labels and wrapped
 * lines. The parts share the report's number format and text colour, so a part that changes one of
 * these restores it.
 */
#include "reports/analysis/SelectionReport.h"

#include "analysis/response/TermMarkup.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "reports/analysis/OoStepwiseLogTable.h"

#include <boost/format.hpp>

#include <climits>
#include <iterator>

namespace {

// Elements of the report's XML document.
constexpr int kSelectionReportElement = 639;
constexpr int kSelectionAlphaRow = 640;
constexpr int kSelectionHeadRow = 641;
constexpr int kSelectionRow = 642;
constexpr int kHierarchyTermsElement = 643;
constexpr int kHierarchyTermRow = 644;
constexpr int kForcedTermsElement = 645;
constexpr int kForcedTermRow = 646;
constexpr int kManuallyAddedElement = 647;
constexpr int kManuallyAddedRow = 648;
constexpr int kManuallyRemovedElement = 649;
constexpr int kManuallyRemovedRow = 650;
constexpr int kAliasedTermsElement = 651;
constexpr int kAliasedTermRow = 652;

// Data items.
constexpr int kRemovedTermsItem = 605;
constexpr int kModelRSquaredItem = 606;
constexpr int kAlphaInItem = 711;
constexpr int kAlphaOutItem = 712;
constexpr int kTermListLabelItem = 713;
constexpr int kForcedTermItem = 714;
constexpr int kTermListItem = 726;
constexpr int kHierarchyTextItem = 727;
constexpr int kHierarchyTermItem = 728;
constexpr int kCurvatureNoteItem = 798;
constexpr int kContentItem = 65534;

constexpr int kCurvatureNote = 0;
// Both widths count characters, including the line prefix and any power markup.
constexpr std::size_t kTermListWidth = 70;
constexpr std::size_t kModelTermsWidth = 40;
constexpr int kModelsListed = 4;
constexpr int kBlack = 1;
constexpr int kRed = 5;

const char* MethodLine(int method) {
  switch (method) {
    case OoStepwiseChoices::kForward:
      return "Forward Regression";
    case OoStepwiseChoices::kBackward:
      return "Backward Elimination Regression";
    case OoStepwiseChoices::kStepwise:
      return "Stepwise Regression";
    case OoStepwiseChoices::kAllHierarchical:
      return "All Hierarchical Search";
    default:
      return "";
  }
}

OoFormat FourDecimals() {
  OoFormat format;
  format.Parse("0.0000");
  return format;
}

}  // namespace

// Joins the term names with commas and closes a line only once it has grown past the width, so a
// line can run over by the term that crossed the limit. At width 40 without a prefix, names of 8
// characters take 10 each with the separator: four make 40, which is not over, and a fifth makes
// 50 and closes the line. Terms without a name are skipped.
std::vector<std::string> WrapTermList(const OoStepwiseResults::TermSet& terms, std::size_t width,
                                      const std::string& prefix) {
  std::vector<std::string> lines;
  std::string line = prefix;
  for (auto it = terms.begin(); it != terms.end(); ++it) {
    std::string text = TermKindName(*it);
    if (text.empty()) continue;
    ConvertPowersToMarkup(text);
    const bool last = std::next(it) == terms.end();
    line += text;
    if (!last) line += ", ";
    if (line.size() > width && !last) {
      lines.push_back(line);
      line = prefix;
    }
  }
  // A line holding nothing but the prefix is dropped, so a set without named terms gives no lines
  // at all.
  if (line != prefix) lines.push_back(line);
  return lines;
}

SelectionReport::SelectionReport(const OoStepwiseResults& log, const OoStepwiseChoices& settings,
                                 const OoSumSquares& total, const OoSumSquares& block, bool maximumLikelihood)
    : m_log(log),
      m_settings(settings),
      m_total(total),
      m_block(block),
      m_format(OoFormat::FromBits(0x1200)),
      m_maximumLikelihood(maximumLikelihood) {
  // Registered once here, so that WriteModelsFound can mark the R-squared heading and
  // WriteFootnotes can print the text below.
  m_notes.AddNote(kCurvatureNote, "Values calculated with Curvature term included.", true, "", kBlack,
                  kCurvatureNoteItem);
}

SelectionReport::~SelectionReport() = default;

// Row marks and stream attributes are cleared first so that a repeated write does not inherit
// them. The notes need their output mode before a part asks for a mark, and the footnotes follow
// the parts that can refer to them.
void SelectionReport::Write(OoExportStream& stream, const OoRect& range) {
  ClearRowMarks();
  stream.ClearAttributes();
  stream.SetDocumentElement(kSelectionReportElement);
  BeginReport(stream, range);
  SetNumberFormat(m_format);
  const bool xml = stream.IsXmlStream();
  m_notes.SetOutputMode(!xml, stream.SupportsRichText());

  if (m_settings.method != OoStepwiseChoices::kManual) WriteMethodHeader(xml);
  if (!xml && IsRowVisible()) {
    BeginRow();
    for (int i = 0; i < 5; ++i) WriteEmptyCell();
    EndRow();
  }
  WriteTermList(xml, "Terms forced into model before automatic selection:", kForcedTermsElement, kTermListLabelItem,
                m_log.forcedTerms, kForcedTermRow, kForcedTermItem);

  // Either kind of result is enough to enter. Both writers return at once when their own part is
  // empty, so the sentence below appears only when there are neither steps nor models.
  if (!m_log.steps.empty() || !m_log.models.empty()) {
    WriteModelsFound();
    WriteLogTable();
  } else {
    SetStyle(1, true);
    WriteLine("No terms were added or removed by automatic selection.", -1, -1);
    SetStyle(1, false);
    NextRow();
  }

  WriteTermList(xml, "Aliased terms found by automatic selection:", kAliasedTermsElement, kTermListLabelItem,
                m_log.aliasedTerms, kAliasedTermRow, kTermListItem);
  WriteTermList(xml, "Terms manually added:", kManuallyAddedElement, kTermListLabelItem, m_log.manuallyAdded,
                kManuallyAddedRow, kTermListItem);
  WriteTermList(xml, "Terms manually removed:", kManuallyRemovedElement, kTermListLabelItem, m_log.manuallyRemoved,
                kManuallyRemovedRow, kTermListItem);
  WriteTermList(xml, "Hierarchical terms added:", kHierarchyTermsElement, kHierarchyTextItem,
                m_log.hierarchicalTermsAdded, kHierarchyTermRow, kHierarchyTermItem);
  WriteFootnotes();
  EndReport();
}

void SelectionReport::WriteMethodHeader(bool xml) {
  OoExportStream& stream = *GetStream();
  const int method = m_settings.method;
  // XML carries only the alpha thresholds, and only for the p-value criterion; the method name,
  // criteria text and warnings go to the other outputs.
  if (xml) {
    stream.SetRowElement(kSelectionAlphaRow);
    if (m_settings.criterion == OoStepwiseChoices::kPValue && IsRowVisible()) {
      BeginRow();
      if (!IsMissing(m_settings.alphaIn)) WriteNumber(m_settings.alphaIn, kAlphaInItem, -1);
      if (!IsMissing(m_settings.alphaOut)) WriteNumber(m_settings.alphaOut, kAlphaOutItem, -1);
      EndRow();
    }
    return;
  }

  SetStyle(1, true);
  WriteLine(MethodLine(method), -1, -1);
  SetStyle(1, false);
  // Forward selection has no exit threshold and backward elimination no entry threshold. The
  // unused one is set to missing in the member, so the change outlasts this call.
  if (method == OoStepwiseChoices::kForward) m_settings.alphaOut = kMissingValue;
  if (method == OoStepwiseChoices::kBackward) m_settings.alphaIn = kMissingValue;
  // The all-hierarchical search gets no criteria line here; the exit alpha for removals after it
  // is printed by WriteLogTable.
  if (method != OoStepwiseChoices::kAllHierarchical) {
    std::string criteria;
    if (m_settings.criterion == OoStepwiseChoices::kAICc) criteria = "AICc";
    if (m_settings.criterion == OoStepwiseChoices::kBIC) criteria = "BIC";
    if (m_settings.criterion == OoStepwiseChoices::kPValue) {
      // A stepwise run with both thresholds lists them on one line, entry first, joined by a
      // comma. With neither known the text stays empty and the line is left out.
      if (method != OoStepwiseChoices::kBackward && !IsMissing(m_settings.alphaIn))
        criteria = "Alpha to Enter = " + m_format.Format(m_settings.alphaIn);
      if (method != OoStepwiseChoices::kForward && !IsMissing(m_settings.alphaOut)) {
        if (!criteria.empty()) criteria += ", ";
        criteria += "Alpha to Exit = " + m_format.Format(m_settings.alphaOut);
      }
    }
    if (!criteria.empty()) WriteLine("  Criteria: " + criteria, -1, -1);
  }
  if (m_maximumLikelihood) WriteLine("  Variance parameters estimated using Maximum Likelihood", -1, -1);
  if (method == OoStepwiseChoices::kBackward && !m_log.aliasedTerms.empty()) {
    NextRow();
    SetStyle(0, true);
    WriteLine("  Warning: Some terms are aliased and not fitted for backward elimination.", -1, -1);
    WriteLine("  Try reducing the number of candidate terms or use stepwise regression.", -1, -1);
  }
  // Red is meant for this line alone; without the reset to black the text that follows would keep
  // the colour.
  if (method == OoStepwiseChoices::kAllHierarchical && m_log.searchCutShort) {
    SetTextColor(StandardColor(kRed));
    WriteLine((boost::format("  All Hierarchical search cancelled. Models greater than size %d were not assessed.") %
               m_log.largestSizeAssessed)
                  .str(),
              -1, -1);
    SetTextColor(StandardColor(kBlack));
  }
}

// XML gets a section with one row per term under its plain name, and the label is not used. Other
// output gets the label and the lines of WrapTermList. An empty set writes nothing, not even an
// empty section.
void SelectionReport::WriteTermList(bool xml, const std::string& label, int sectionElement, int labelItem,
                                    const OoStepwiseResults::TermSet& terms, int rowElement, int termItem) {
  if (terms.empty()) return;
  OoExportStream& stream = *GetStream();
  if (xml) {
    stream.SetSectionElement(sectionElement);
    BeginSection();
    stream.ClearAttributes();
    stream.SetRowElement(rowElement);
    for (const OoModelTerm& term : terms) {
      if (!IsRowVisible()) continue;
      BeginRow();
      WriteText(TermKindName(term), kContentItem, -1);
      EndRow();
    }
    stream.SetSectionElement(sectionElement);
    EndSection();
    return;
  }
  const std::vector<std::string> lines = WrapTermList(terms, kTermListWidth, "    ");
  // Tested before the label is written, so a set whose terms have no names leaves no heading
  // without a list.
  if (lines.empty()) return;
  SetStyle(1, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText("  " + label, 2, labelItem, INT_MAX);
  SetStyle(1, false);
  for (const std::string& line : lines) WriteLine(line, termItem, -1);
  NextRow();
}

void SelectionReport::WriteModelsFound() {
  if (m_log.models.empty()) return;
  GetStream()->SetRowElement(kSelectionRow);
  SetNumberFormat(FourDecimals());
  SetStyle(1, true);
  WriteLine("  Models found during All Hierarchical search:", -1, -1);
  NextRow();
  if (IsRowVisible()) {
    BeginRow();
    WriteEmptyCell();
    WriteText("Adjusted", -1, -1);
    WriteText("Terms", -1, -1);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    WriteEmptyCell();
    // The mark points to the curvature footnote and is requested only when the settings include
    // curvature. A rich mark has to go through the rich text call.
    const OoUnitsText mark = m_settings.includeCurvature ? m_notes.GetMark(kCurvatureNote) : OoUnitsText();
    if (mark.rich)
      WriteRichText("R-Squared" + UnitsSuffix(mark), -1, -1);
    else
      WriteText("R-Squared" + UnitsSuffix(mark), -1, -1);
    WriteText("Removed", -1, -1);
    EndRow();
  }
  SetStyle(1, false);

  int listed = 0;
  // The last model in the log is listed first and labelled "Selected", so the order of
  // m_log.models decides which one is presented as chosen. At most four are taken.
  for (auto it = m_log.models.rbegin(); it != m_log.models.rend() && listed < kModelsListed; ++it, ++listed) {
    const std::vector<std::string> lines = WrapTermList(it->second, kModelTermsWidth, "");
    if (lines.empty()) continue;
    if (IsRowVisible()) {
      BeginRow();
      if (listed == 0) {
        SetStyle(1, true);
        WriteText("Selected", -1, -1);
        SetStyle(1, false);
      } else {
        WriteEmptyCell();
      }
      WriteNumber(it->first.first, kModelRSquaredItem, -1);
      WriteRichText(lines.front(), kRemovedTermsItem, -1);
      EndRow();
    }
    // A wrapped list continues on rows whose first two cells are blank, which keeps the text under
    // the "Removed" heading.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (!IsRowVisible()) continue;
      BeginRow();
      WriteEmptyCell();
      WriteEmptyCell();
      WriteRichText(lines[i], -1, -1);
      EndRow();
    }
  }
  NextRow();
  // Four decimals are meant for the R-squared values; the report's own format is put back for the
  // parts that follow.
  SetNumberFormat(m_format);
}

void SelectionReport::WriteLogTable() {
  if (m_log.steps.empty()) return;
  OoExportStream& stream = *GetStream();
  // When models exist, the steps are removals made after the search, so they get a heading and
  // exit alpha of their own.
  if (!m_log.models.empty() && !IsMissing(m_settings.alphaOut)) {
    SetStyle(1, true);
    WriteLine("  Terms removed after All Hierarchical search:", -1, -1);
    SetStyle(1, false);
    WriteLine((boost::format("    Criteria: Alpha to Exit = %1%") % m_settings.alphaOut).str(), -1, -1);
  }
  SetColumnCount(7);
  stream.SetRowElement(kSelectionHeadRow);
  // For maximum likelihood a missing total makes the table leave out R-squared and the mean square
  // error. The block sum is then not read, as only R-squared uses it.
  const OoSumSquares total = m_maximumLikelihood ? OoSumSquares(kMissingValue, 0) : m_total;
  const OoSumSquares block = m_maximumLikelihood ? OoSumSquares(0, 0) : m_block;
  const std::unique_ptr<OoStepwiseLogTable> table = CreateStepwiseLogTable(m_log, m_settings, total, block, m_format);
  const std::int32_t columns = table->GetExtent().columns;
  const bool stepwise = m_settings.method == OoStepwiseChoices::kStepwise;

  OoStringArray lines;
  for (std::size_t headerRow = 0; headerRow < table->GetHeaderRowCount(); ++headerRow) {
    if (!IsRowVisible()) continue;
    SetStyle(1, true);
    BeginRow();
    for (std::int32_t column = 0; column < columns; ++column) {
      // Headings of the text columns align left like their cells: the first column, and in a
      // stepwise table also the term beside it.
      const bool left = column == 0 || (stepwise && column == 1);
      SetAlignment(left ? OoCellFormat::kAlignLeft : OoCellFormat::kAlignRight);
      table->GetColumnHeader(column, lines);
      // The table pads each header to GetHeaderRowCount lines, so this index stays in range for
      // every column.
      const std::string& line = lines[headerRow];
      // A heading takes the data item of the first step's cell, which exists because an empty step
      // list returned at the top.
      if (line.empty())
        WriteEmptyCell();
      else
        WriteText(line, table->GetCellDataItem(column, 0).id, -1);
    }
    EndRow();
  }
  SetStyle(1, false);

  stream.SetRowElement(kSelectionRow);
  for (std::int32_t row = 0; row < table->GetExtent().rows; ++row) {
    if (!IsRowVisible()) continue;
    BeginRow();
    for (std::int32_t column = 0; column < columns; ++column) WriteTableCell(*table, column, row);
    EndRow();
  }
  EndTable();
  SetStyle(0, true);
  NextRow();
}

void SelectionReport::WriteFootnotes() {
  std::vector<OoFootnoteLine> lines;
  if (m_notes.CollectNotes(lines) <= 0) return;
  NextRow();
  for (const OoFootnoteLine& line : lines) {
    SetTextColor(StandardColor(line.colour));
    WriteLine(line.text, line.dataItemId, -1);
  }
  SetTextColor(StandardColor(kBlack));
}

std::shared_ptr<SelectionReport> CreateSelectionReport(const OoStepwiseResults& log, const OoStepwiseChoices& settings,
                                                       const OoSumSquares& total, const OoSumSquares& block,
                                                       bool maximumLikelihood) {
  return std::make_shared<SelectionReport>(log, settings, total, block, maximumLikelihood);
}
