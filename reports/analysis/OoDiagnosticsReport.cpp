/*
 * Writes the case statistics of a fitted response: a header, a possible leverage warning, one row
 * per case with marks where limits are exceeded, the verification runs, the footnotes and the
 * Box-Cox summary. CreateDiagnosticsReport picks the diagnostics, sorts them and condenses the
 * analysis into Settings, from which Write works together with the diagnostics. The report points
 * at diagnostics that belong to the analysis, so the analysis must outlive it. Write also records
 * where the case rows begin, and SetRowHighlight relies on that to turn a clicked row back into a
 * run.
 */
#include "reports/analysis/OoDiagnosticsReport.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "numerics/DistributionFunctions.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/streams/OoFootnoteList.h"

#include <boost/format.hpp>

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// printf("%.3f") of the value, written by to_chars: the C library's numbers
// stay in the "C" locale, so both write the same characters.
std::string ThreeDecimals(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  // The buffer holds 64 characters, so a number of some sixty digits or more does not fit; such a
  // value falls back to printf formatting.
  return error == std::errc() ? std::string(buffer, end) : FormatString("%.3f", value);
}

// The index of a cell written without one: the missing int.
constexpr int kNoIndex = kMissingInt;
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;
constexpr int kBlack = 1;
constexpr int kRed = 5;
constexpr int kColumns = 10;

constexpr int kDiagnosticsReportElement = 94;
constexpr int kReportTypeAttribute = 64;
constexpr int kHeaderRow = 97;
constexpr int kCaseRow = 98;
constexpr int kVerificationRow = 99;
constexpr int kBoxCoxRow = 409;

// Footnote keys of the case statistics.
enum : int {
  kNoteLeverage = 0,
  kNoteExternal = 1,
  kNoteExceeds = 2,
  kNoteBlocks = 3,
  kNoteCentrePoints = 4,
  kNoteLeverageOne = 5,
  kNoteHatMatrix = 6,
};

// The diagnostic lists may be empty or shorter than the number of cases; a position past the end
// reads as missing.
double ValueAt(const OoFloatArray& values, std::size_t position) {
  return position < values.size() ? values[position] : kMissingValue;
}

// A value that is neither the missing value nor infinite nor NaN.
bool IsValid(double x) { return !IsMissing(x) && std::isfinite(x); }

// Computed leverages reach 1 only up to rounding, so an exact comparison would miss some; 1 -
// 1e-12 still counts as one.
bool IsOne(double x) { return IsValid(x) && std::fabs(x - 1.0) < 3e-12; }

// Same name as the function above but without a parameter: this one returns the format for shown
// text, the other the finished characters for XML.
OoFormat ThreeDecimals() {
  OoFormat format;
  format.Parse("0.000");
  return format;
}

// The marks of a cell, joined by "," and formatted as the stream shows notes.
std::string MarkSuffix(const std::vector<OoUnitsText>& marks) { return UnitsSuffix(JoinUnits(marks)); }

}  // namespace

// The diagnostics must not be null, as the constructor body already reads them; the design may be.
OoDiagnosticsReport::OoDiagnosticsReport(OoCaseDiagnostics* diagnostics, OoDesign* design, Settings settings)
    : m_diagnostics(diagnostics),
      m_design(design),
      m_settings(std::move(settings)),
      m_format(OoFormat::FromBits(0x1200)),
      m_mixture(design != nullptr && design->HasMixtureComponents()) {
  // A provisional value until Write measures the real row. The larger one allows for the four
  // message lines that Write puts first when there are no studentized residuals.
  m_firstCaseRow = HasInternallyStudentized() ? 6 : 10;
}

OoDiagnosticsReport::~OoDiagnosticsReport() = default;

// An empty list is taken to mean that the model leaves no residual degrees of freedom, and Write
// then explains why there are no graphs.
bool OoDiagnosticsReport::HasInternallyStudentized() const { return !m_diagnostics->internallyStudentized.empty(); }

bool OoDiagnosticsReport::HasInvalidLeverage() const { return m_diagnostics->leverage.CountInvalid() > 0; }

// Decides whether the table has an eleventh column: the model must be mixed and at least one
// distance usable, so a list of missing values does not add an empty column.
bool OoDiagnosticsReport::HasRandomCooks() const {
  if (!m_settings.reml) return false;
  for (double x : m_diagnostics->randomCooksDistance)
    if (IsValid(x)) return true;
  return false;
}

void OoDiagnosticsReport::Write(OoExportStream& stream, const OoRect& range) {
  // The marks of an earlier write are dropped first, so that the report can be written repeatedly.
  ClearRowMarks();
  stream.ClearAttributes();
  stream.SetDocumentElement(kDiagnosticsReportElement);
  stream.AddAttribute(kReportTypeAttribute, "Detailed");
  BeginReport(stream, range);
  SetColumnCount(kColumns);
  if (!HasInternallyStudentized()) {
    SetTextColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor));
    for (const char* line :
         {"Diagnostic graphs cannot be created because the model is over-specified.",
          "All degrees of freedom are in the model and none are assigned to the residual (error).",
          "Notice also that the ANOVA had no calculated p-values because without residual error there is nothing to "
          "test against.",
          "To fix the problem, return to the Effects or Model button and assign at least one term to error."})
      WriteLine(line, -1, -1);
    // Ends the highlight colour of the message, which would otherwise run on into the header.
    SetTextColor(StandardColor(kBlack));
  }
  SetNumberFormat(m_format);
  WriteHeader();
  // Mixed models get no leverage warning. The flag also goes to the case table, where it adds a
  // footnote mark and turns off highlighting and colour resets.
  const bool warned = !m_settings.reml && HasInvalidLeverage();
  if (warned) WriteLeverageWarning();
  NextRow();
  WriteCaseStatistics(warned);
  NextRow();
  if (!m_diagnostics->boxCox.curve.empty()) WriteBoxCox();
  NextRow();
  EndReport();
}

void OoDiagnosticsReport::WriteHeader() {
  GetStream()->SetRowElement(kHeaderRow);
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText("Response", 568, kNoIndex);
  // Indexes count from 0 and the report from 1. A response whose index is -1, as when there is no
  // design, is written as 0.
  WriteInteger(m_settings.responseIndex + 1, 569, kNoIndex);
  WriteRichText(m_settings.responseName, 570, -1);
  WriteEmptyCell();
  WriteEmptyCell();
  WriteTransform(m_settings.transform);
  EndRow();
}

void OoDiagnosticsReport::WriteLeverageWarning() {
  NextRow();
  SetStyle(kBold, true);
  SetTextColor(StandardColor(kRed));
  // As wide as the text up to "One or more" in the first line, so the following lines align
  // beneath it.
  const std::string blanks(15, ' ');
  WriteLine(" *** WARNING:  One or more of the leverages cannot be calculated", 582, kNoIndex);
  WriteLine(blanks + "as the 'hat' matrix is not full rank.", 582, kNoIndex);
  WriteLine(blanks + "The numerical ANOVA results for this model are not reliable.", 582, kNoIndex);
  WriteLine(blanks + "Please select another model.", -1, -1);
  if (m_mixture) WriteMixtureLeverageHints(m_settings.slackNote, 582, kNoIndex);
  NextRow();
}

// Writes the table in the order limits, footnotes, headings, cases, verification runs and notes.
// The notes have to be registered before the headings and cases ask for their marks, and are
// collected only after the last of them.
void OoDiagnosticsReport::WriteCaseStatistics(bool warned) {
  OoExportStream& stream = *GetStream();
  const OoCaseDiagnostics& d = *m_diagnostics;
  const std::size_t n = d.actual.size();
  const bool randomColumn = HasRandomCooks();
  const int columns = randomColumn ? kColumns + 1 : kColumns;

  // Limits.
  const double average = d.leverage.Mean(true);
  const double factor = GetMathPrefs().GetDouble(OoMathPrefs::kLeverageLimit);
  // The 5% error rate is shared among the n cases, since each of them is tested as a possible
  // outlier: with 20 cases each is tested at 0.0025. One degree of freedom goes to the case left
  // out.
  double t = TwoSidedTQuantile(0.05 / static_cast<double>(n), m_settings.residual.df - 1);
  // A fixed limit stands in where the quantile cannot be computed, so the comparison and the
  // footnote below still have a number.
  if (IsMissing(t)) t = 3.5;
  const double cooksLimit = d.cooksDistanceLimit;
  const double h = d.dffitsLimit;

  OoFootnoteList notes;
  // The limits are printed from the values used in the comparisons, so note and marks agree; a
  // factor of 2 reads "leverage > 2.00 *(average leverage)".
  notes.AddNote(kNoteLeverage, (boost::format("Observation with leverage > %4.2f *(average leverage).") % factor).str(),
                true, "", kBlack, 794);
  notes.AddNote(kNoteExternal, (boost::format("Observation with |External Stud. Residuals| > %4.2f") % t).str(), true,
                "", kBlack, 795);
  notes.AddNote(kNoteExceeds, "Exceeds limits.", true, "", kBlack, 796);
  notes.AddNote(kNoteBlocks, "Predicted values include block corrections.", true, "", kBlack, 797);
  notes.AddNote(kNoteCentrePoints, "Predicted values of center points include center point coefficient.", true, "",
                kBlack, 798);
  notes.AddNote(kNoteLeverageOne,
                "Case(s) with leverage of 1.0000: Student Residuals, Cooks Distance & External Stud. Residuals "
                "undefined.",
                true, "", kBlack, 810);
  notes.AddNote(kNoteHatMatrix,
                "One or more of the leverages cannot be calculated as the 'hat' matrix is not full rank.", true, "",
                kBlack, 582);
  notes.SetOutputMode(!stream.IsXmlStream(), stream.SupportsRichText());

  stream.SetRowElement(kNoRowElement);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText("              Diagnostics Case Statistics", kColumns, -1, -1);

  // Header rows.
  struct Header {
    const char* lines[3];
    int item;
  };
  // The order here is the order in which the case rows and the verification rows write their
  // cells; a column added or moved must change in all three places.
  std::vector<Header> headers = {{{"", "Run", "Order"}, 792},
                                 {{"", "Actual", "Value"}, 785},
                                 {{"", "Predicted", "Value"}, 786},
                                 {{"", "", "Residual"}, 787},
                                 {{"", "", "Leverage"}, 788},
                                 {{"Internally", "Studentized", "Residual"}, 789},
                                 {{"Externally", "Studentized", "Residual"}, 791},
                                 {{"", "Cook's", "Distance"}, 790},
                                 {{"Influence on", "Fitted Value", "DFFITS"}, 793},
                                 {{"", "Standard", "Order"}, 784}};
  if (m_settings.reml) headers[7] = {{"Cook's", "Distance", "Fixed"}, 790};
  // Goes in right after the fixed-effects distance and shifts the last two columns by one, so
  // columns 0 to 7 keep their positions for the tests below.
  if (randomColumn) headers.insert(headers.begin() + 8, Header{{"Cook's", "Distance", "Random"}, 799});
  std::vector<OoUnitsText> valueMarks, leverageMarks;
  if (m_settings.blocks) valueMarks.push_back(notes.GetMark(kNoteBlocks));
  if (m_settings.centrePointNote) valueMarks.push_back(notes.GetMark(kNoteCentrePoints));
  if (warned) leverageMarks.push_back(notes.GetMark(kNoteHatMatrix));
  for (int row = 0; row < 3; ++row) {
    if (!IsRowVisible()) continue;
    BeginRow();
    SetStyle(kBold, true);
    for (int c = 0; c < columns; ++c) {
      const Header& header = headers[static_cast<std::size_t>(c)];
      if (row == 0)
        SetAlignment(c < 5 ? OoCellFormat::kAlignRight : OoCellFormat::kAlignCenter);
      else
        SetAlignment(c < 4 ? OoCellFormat::kAlignRight : OoCellFormat::kAlignCenter);
      std::string text = header.lines[row];
      // Marks go on the bottom heading line only, so a heading of several lines carries them once.
      if (row == 2 && c == 2) text += MarkSuffix(valueMarks);
      if (row == 2 && c == 4) text += MarkSuffix(leverageMarks);
      if (text.empty()) {
        WriteEmptyCell();
        continue;
      }
      int item = header.item;
      if (row == 0 && c == 5) item = -1;  // "Internally" carries no item
      // The upper two heading lines of the random column carry the data item of the fixed-effects
      // distance; only its bottom line has an item of its own.
      if (randomColumn && c == 8 && row < 2) item = 790;
      WriteRichText(text, item, kNoIndex);
    }
    EndRow();
  }

  // Case rows.
  stream.SetRowElement(kCaseRow);
  // Taken once the headings are written, so it counts the message, the warning and any other rows
  // above. SetRowHighlight depends on it.
  m_firstCaseRow = GetRow();
  const OoFormat threeDecimals = ThreeDecimals();
  const OoColor highlight = GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor);
  const OoColor dffitsColor = GetColorPrefs().GetColor(OoColorPrefs::kDFFITSLimitColor);
  for (std::size_t i = 0; i < n; ++i) {
    // i is the row's place in the table and p the case's place in the stored lists. With a
    // caseIndex of 2, 0, 1 the first row shows stored case 2. Without an index the stored order is
    // kept.
    const std::size_t p = i < d.caseIndex.size() ? static_cast<std::size_t>(d.caseIndex[i]) : i;
    const double leverage = ValueAt(d.leverage, p);
    const double internal = i < d.internallyStudentized.size() ? ValueAt(d.internallyStudentized, p) : kMissingValue;
    const double external = i < d.externallyStudentized.size() ? ValueAt(d.externallyStudentized, p) : kMissingValue;
    const double cooks = i < d.cooksDistance.size() ? ValueAt(d.cooksDistance, p) : kMissingValue;
    const double randomCooks = i < d.randomCooksDistance.size() ? ValueAt(d.randomCooksDistance, p) : kMissingValue;
    const double dffits = i < d.dffits.size() ? ValueAt(d.dffits, p) : kMissingValue;
    // Unknown run numbers are -1 here, so they print as 0 after the shift to counting from 1.
    const int runOrder = p < d.runOrders.size() ? d.runOrders[p] : -1;
    const int run = p < d.observationOrder.size() ? d.observationOrder[p] : -1;

    std::vector<OoUnitsText> leverageNote, internalNote, externalNote, cooksNote, dffitsNote;
    if (IsValid(leverage)) {
      // With an average leverage of 0.25 and a factor of 2 the limit is 0.5, so a leverage of 0.6
      // is marked. A leverage of one may get both this mark and the next.
      if (IsValid(average) && leverage > factor * average) leverageNote.push_back(notes.GetMark(kNoteLeverage));
      if (IsOne(leverage)) leverageNote.push_back(notes.GetMark(kNoteLeverageOne));
    }
    if (IsValid(internal) && (internal < m_settings.lowLimit || internal > m_settings.highLimit))
      internalNote.push_back(notes.GetMark(kNoteExceeds));
    if (IsValid(external) && std::fabs(external) > t) externalNote.push_back(notes.GetMark(kNoteExternal));
    if ((IsValid(cooks) && cooks > cooksLimit) || (IsValid(randomCooks) && randomCooks > cooksLimit))
      cooksNote.push_back(notes.GetMark(kNoteExceeds));
    // The limit applies to both signs: with h = 1 both 1.2 and -1.2 are marked. A missing limit
    // marks nothing.
    if (IsValid(dffits) && !IsMissing(h) && (dffits < -h || dffits > h))
      dffitsNote.push_back(notes.GetMark(kNoteExceeds));

    // Stands after the marks are fetched, so the notes asked for do not depend on which rows are
    // being written.
    if (!IsRowVisible()) continue;
    // Highlighting is looked up for the run and this response together, and a case without a known
    // run is never looked up.
    const bool highlighted = m_design != nullptr && run >= 0 && m_design->IsRunHighlighted(run, d.responseId);
    const OoColor rowColor = highlighted && !warned ? highlight : StandardColor(kBlack);
    BeginRow();
    SetStyle(0, true);
    if (IsOne(leverage)) SetStyle(kUnderline, true);
    SetAlignment(OoCellFormat::kAlignRight);
    if (highlighted && !warned) {
      SetStyle(kItalic, true);
      SetTextColor(highlight);
    }
    const int index = static_cast<int>(i);
    WriteInteger(runOrder + 1, 792, index);
    // The response values use the report's general format; the statistics after them are unit-free
    // and switch to three decimals.
    SetNumberFormat(m_format);
    WriteNumber(ValueAt(d.actual, p), 785, index);
    WriteNumber(ValueAt(d.predicted, p), 786, index);
    WriteNumber(p < d.residuals.size() ? d.residuals[p] : kMissingValue, 787, index);
    SetNumberFormat(threeDecimals);
    SetAlignment(OoCellFormat::kAlignCenter);
    auto statistic = [&](double value, const std::vector<OoUnitsText>& marks, int item, const OoColor* markColor) {
      if (!IsValid(value)) {
        // An undefined statistic still takes up its cell, or the cells after it would move one
        // column to the left.
        WriteEmptyCell();
        return;
      }
      if (!marks.empty() && markColor != nullptr) SetTextColor(*markColor);
      // The XML form is read by programs: its numbers keep the point whatever
      // the user's decimal point.
      const std::string shown = GetStream()->IsXmlStream() ? ThreeDecimals(value) : threeDecimals.Format(value);
      WriteRichText(shown + MarkSuffix(marks), item, index);
    };
    const OoColor red = StandardColor(kRed);
    statistic(leverage, leverageNote, 788, nullptr);
    statistic(internal, internalNote, 789, &red);
    // A marked cell changes the text colour, so it is set back before the next statistic. With the
    // leverage warning this is skipped.
    if (!warned) SetTextColor(rowColor);
    statistic(external, externalNote, 791, &red);
    if (!warned) SetTextColor(rowColor);
    statistic(cooks, cooksNote, 790, &red);
    if (randomColumn) statistic(randomCooks, cooksNote, 799, &red);
    if (!warned) SetTextColor(rowColor);
    statistic(dffits, dffitsNote, 793, &dffitsColor);
    if (!warned) SetTextColor(rowColor);
    WriteInteger(run + 1, 784, index);
    if (highlighted && !warned) {
      SetStyle(kItalic, false);
      SetTextColor(StandardColor(kBlack));
    }
    // Clears underline and bold, so that the style of a case with leverage one does not reach the
    // next row.
    SetStyle(0, true);
    EndRow();
  }
  // The verification rows and the Box-Cox table do not use the three decimals of the statistics.
  SetNumberFormat(m_format);
  WriteVerificationRuns(randomColumn);

  stream.SetRowElement(kNoRowElement);
  SetStyle(0, true);
  std::vector<OoFootnoteLine> lines;
  if (notes.CollectNotes(lines) > 0) {
    for (const OoFootnoteLine& line : lines) {
      SetTextColor(StandardColor(line.colour));
      // Written before the table ends, each note in the colour it was registered with.
      WriteLine(line.text, line.dataItemId, -1);
    }
    SetTextColor(StandardColor(kBlack));
  }
  EndTable();
}

// Adds the verification runs beneath the cases, in the same columns. They took no part in the fit,
// so they have no leverage or influence values, and those cells are left empty.
void OoDiagnosticsReport::WriteVerificationRuns(bool randomColumn) {
  const OoCaseDiagnostics& d = *m_diagnostics;
  const std::size_t count = d.verificationActual.size();
  if (count == 0) return;
  GetStream()->SetRowElement(kVerificationRow);
  if (IsRowVisible()) {
    BeginRow();
    // Skips the run order, actual, predicted and residual columns, so the title stands in the
    // leverage column.
    for (int i = 0; i < 4; ++i) WriteEmptyCell();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Verification Runs", -1, -1);
    EndRow();
  }
  SetStyle(kBold, true);
  SetTextColor(GetColorPrefs().GetColor(OoColorPrefs::kVerificationPointColor));
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsRowVisible()) continue;
    const std::size_t p = i < d.verificationIndex.size() ? static_cast<std::size_t>(d.verificationIndex[i]) : i;
    const int index = static_cast<int>(i);
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteInteger((p < d.verificationRunOrders.size() ? d.verificationRunOrders[p] : -1) + 1, 809, index);
    SetNumberFormat(m_format);
    WriteNumber(ValueAt(d.verificationActual, p), 806, index);
    WriteNumber(p < d.verificationPredicted.size() ? d.verificationPredicted[p] : kMissingValue, 807, index);
    WriteNumber(ValueAt(d.verificationResidual, p), 808, index);
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteEmptyCell();
    WriteEmptyCell();
    // Falls in the column of the externally studentized residuals, after the two empty cells for
    // leverage and the internally studentized residual.
    WriteNumber(ValueAt(d.verificationStandardizedResidual, p), 816, index);
    WriteEmptyCell();
    // Keeps the run number in the last column when the random distance has added one.
    if (randomColumn) WriteEmptyCell();
    WriteEmptyCell();
    WriteInteger((p < d.verificationRuns.size() ? d.verificationRuns[p] : -1) + 1, 805, index);
    EndRow();
  }
  SetStyle(0, true);
  SetTextColor(StandardColor(kBlack));
}

void OoDiagnosticsReport::WriteBoxCox() {
  const OoBoxCox& boxCox = m_diagnostics->boxCox;
  // This table is narrower than the case table, whose column count would otherwise still apply.
  SetColumnCount(5);
  SetStyle(kBold, true);
  WriteLine("              Box-Cox Power Transformation", -1, -1);
  const struct {
    const char* top;
    const char* bottom;
    int item;
  } headers[] = {{"Constant", "k", 800},
                 {"95% CI", "Low", 802},
                 {"95% CI", "High", 803},
                 {"Best", "Lambda", 801},
                 {"Rec.", "Transform", 804}};
  for (int row = 0; row < 2; ++row) {
    if (!IsRowVisible()) continue;
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignRight);
    for (const auto& header : headers) WriteText(row == 0 ? header.top : header.bottom, header.item, kNoIndex);
    EndRow();
  }
  GetStream()->SetRowElement(kBoxCoxRow);
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignRight);
    SetNumberFormat(m_format);
    WriteNumber(boxCox.shift, 800, -1);
    WriteNumber(boxCox.intervalLow, 802, -1);
    WriteNumber(boxCox.intervalHigh, 803, -1);
    WriteNumber(boxCox.bestLambda, 801, -1);
    WriteText(boxCox.recommendedName, 804, -1);
    EndRow();
  }
  EndTable();
}

// Highlights the run shown in a table row. Rows above or below the cases, a missing design or a
// case without a stored run return false and change nothing.
bool OoDiagnosticsReport::SetRowHighlight(std::int32_t row, bool on) {
  const auto n = static_cast<std::int32_t>(m_diagnostics->actual.size());
  if (m_design == nullptr || row < m_firstCaseRow || row >= m_firstCaseRow + n) return false;
  const auto i = static_cast<std::size_t>(row - m_firstCaseRow);
  // The same mapping as in the case rows. If those begin at row 6, row 8 is the third case, and a
  // caseIndex of 4, 1, 3 leads to stored case 3.
  const std::size_t p = i < m_diagnostics->caseIndex.size() ? static_cast<std::size_t>(m_diagnostics->caseIndex[i]) : i;
  if (p >= m_diagnostics->observationOrder.size()) return false;
  m_design->SetRunHighlighted(m_diagnostics->observationOrder[p], on);
  return true;
}

// Returns null when there is no analysis, when its data are simulated from an equation, or when
// results or diagnostics are lacking, so callers have to test the result.
std::unique_ptr<OoDiagnosticsReport> CreateDiagnosticsReport(const std::shared_ptr<OoAnalysisData>& analysis,
                                                             OoDesign* design, const OoFloatRange& limits,
                                                             bool curvatureChoice) {
  if (analysis == nullptr || analysis->IsSimulatedFromEquation()) return nullptr;
  const std::shared_ptr<AnovaResults> results = analysis->GetAnovaResults();
  if (results == nullptr) return nullptr;
  const std::shared_ptr<AnovaResults> adjusted = analysis->GetAlternativeAnovaResults();
  const std::shared_ptr<AnovaResults> inUse = curvatureChoice && adjusted ? adjusted : results;
  // The choice takes effect on the statistics only if the analysis holds diagnostics for the
  // alternative model; otherwise the regular ones are shown.
  const bool alternative = curvatureChoice && analysis->GetCaseDiagnostics(true) != nullptr;
  OoCaseDiagnostics* diagnostics = analysis->GetCaseDiagnostics(alternative);
  if (diagnostics == nullptr) return nullptr;

  const OoGeneralPrefs& general = GetGeneralPrefs();
  // Sorts the diagnostics held by the analysis, not a copy, so the order remains after the report
  // is gone. It happens before the report is built, and the same alternative flag has to be passed
  // as for fetching them.
  analysis->SortCaseDiagnostics(ParseResidualKind(general.GetText(OoGeneralPrefs::kDiagnosticsSortColumn)),
                                general.GetFlag(OoGeneralPrefs::kDiagnosticsSortAscending), alternative);

  OoDiagnosticsReport::Settings settings;
  const int id = analysis->GetResponseId();
  settings.responseIndex = design ? design->GetResponseIndex(id) : -1;
  const OoResponse* response = design ? design->FindResponseById(id) : nullptr;
  // Without a design, or if the design no longer has the response, the name stored with the
  // results is used.
  settings.responseName = response ? response->name : results->responseName;
  if (adjusted) settings.responseName += " (adjusted)";
  settings.transform = analysis->GetTransform();
  settings.residual = results->residual;
  settings.model = results->model;
  settings.block = results->blocks;
  settings.blocks = inUse->blocks.df > 0;
  // True when there is an alternative model and exactly one of the caller's choice and the
  // adjusted-model preference is set. If both or neither are set, the centre point note is left
  // out.
  settings.centrePointNote =
      adjusted != nullptr && curvatureChoice != (GetMathPrefs().GetInt(OoMathPrefs::kUseAdjustedModel) != 0);
  settings.slackNote = design == nullptr || design->slackComponent < 0;
  settings.reml = analysis->IsMixedModel();
  // Limits count only as a pair; if either is missing, the defaults of Settings stay in force.
  if (!IsMissing(limits.low) && !IsMissing(limits.high)) {
    settings.lowLimit = limits.low;
    settings.highLimit = limits.high;
  }
  return std::make_unique<OoDiagnosticsReport>(diagnostics, design, std::move(settings));
}

bool ExportDiagnosticsReport(OoExportStream& stream, const std::shared_ptr<OoAnalysisData>& analysis, OoDesign* design,
                             const OoFloatRange& limits, bool curvatureChoice) {
  std::unique_ptr<OoDiagnosticsReport> report = CreateDiagnosticsReport(analysis, design, limits, curvatureChoice);
  if (report == nullptr) return false;
  // The range reaches to the largest 32-bit number, so an export is not cut to a visible part.
  report->Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  return true;
}
