/*
 * Writes the fit summary of one response, which compares the candidate model orders. Write puts
 * out the response heading and the notices, then either one combined table (mixture-process or
 * multiple-mixture results) or a summary table, a sequential sum of squares table, a lack-of-fit
 * table when it can be tested, and a model statistics table. The first three of these walk the
 * same result rows in order and keep their own running remainders, so a change to how one treats a
 * special row usually has to be repeated in the others. The row helpers write cells left to right
 * into whatever row is open, so the number and order of cells decides the columns. Text colour,
 * styles and number format are shared state that each step sets and puts back.
 */
#include "reports/analysis/OoFitSummaryReport.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/RichText.h"
#include "model/space/OoAnalysisTraits.h"
#include "foundation/export/OoCellFormat.h"

#include <boost/format.hpp>

#include <climits>
#include <cmath>
#include <new>

namespace {

// Index passed for headings, source names and notes. Figures of a model row pass the row number
// instead, and the mean, block, residual, total and pure error rows pass the values from 100 up
// declared below.
constexpr int kNoIndex = INT_MAX;
constexpr int kBlack = 1;
constexpr int kRed = 5;
constexpr int kBold = 1;
constexpr int kUnderline = 4;
constexpr int kLeft = OoCellFormat::kAlignLeft;
constexpr int kCentre = OoCellFormat::kAlignCenter;
constexpr int kRight = OoCellFormat::kAlignRight;
// Used both as a relative limit (pure error against the corrected total, a remainder against the
// pure error) and as an absolute limit on PRESS.
constexpr double kTiny = 3e-12;

// Document and row elements.
constexpr int kFitSummaryReportElement = 53;
constexpr int kHeaderRow = 54;
constexpr int kColumnHeadRow = 55;
constexpr int kFitSummaryRow = 56;
constexpr int kSequentialHeadRow = 57;
constexpr int kSequentialRow = 58;
constexpr int kLackOfFitHeadRow = 59;
constexpr int kLackOfFitRow = 60;
constexpr int kModelHeadRow = 61;
constexpr int kModelRow = 62;

// Row marks.
constexpr int kSummaryMark = 3389;
constexpr int kSumSquaresMark = 3321;
constexpr int kLackOfFitMark = 3324;
constexpr int kRSquaredMark = 3345;
constexpr int kPopOutMark = 3426;

// Row indices of the rows that are no model order.
constexpr int kMeanIndex = 100;
constexpr int kBlockIndex = 101;
constexpr int kResidualIndex = 102;
constexpr int kTotalIndex = 103;
constexpr int kPureErrorIndex = 104;

const char kQuote = '"';

// Case-sensitive substring test. The kind of a row is read from its name this way, and "Quartic"
// is also found in "Special Quartic", so the special name has to be tested first.
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The style codes embedded in a note: italic on, every style off.
std::string ItalicOn() { return MakeRichCode(2, true); }
std::string AllOff() { return MakeRichCode(0, true); }
std::string Quoted(const std::string& text) { return kQuote + text + kQuote; }

// The test of a against b; missing unless both have df.
OoFTest TestOf(const OoSumSquares& a, const OoSumSquares& b) {
  // The mean squares are formed here, so zero df must leave before the divisions. With a = 30 on 3
  // df and b = 20 on 10 df the call becomes MakeFTest(10, 2, 3, 10).
  if (a.df == 0 || b.df == 0) return OoFTest();
  return MakeFTest(a.ss / a.df, b.ss / b.df, a.df, b.df);
}

// The name without "ecial" ("Special Cubic" becomes "Sp Cubic").
std::string Shortened(const std::string& name) {
  std::string text = name;
  const std::size_t at = text.find("ecial");
  if (at != std::string::npos) text.erase(at, 5);
  return text;
}

// Parses inside an expression, which lets the constructor set the four-decimal format in its
// initialiser list.
OoFormat FormatOf(const char* pattern) {
  OoFormat format;
  format.Parse(pattern);
  return format;
}

}  // namespace

// ---------------------------------------------------------------- construction

OoFitSummaryReport::OoFitSummaryReport(const OoFitSummaryResults* results)
    : m_results(results), m_automatic(OoFormat::kAutomatic), m_fourDecimals(FormatOf("0.0000")) {
  OoWaitCursor wait;
  // A null result is accepted here, and Write then returns at once. The flag is gathered over
  // every result row, not only the shown ones, and only for the combined studies.
  if (m_results != nullptr && (m_results->mixtureProcess || m_results->multipleMixtures))
    for (int i = 0; i < m_results->rowCount; ++i)
      if (Row(i).aliased) m_combinedModelAliased = true;
}

OoFitSummaryReport::~OoFitSummaryReport() = default;

// Returns null when the memory for the report cannot be had, so the caller has to test the
// pointer.
std::unique_ptr<OoFitSummaryReport> CreateFitSummaryReport(const OoFitSummaryResults* results) {
  return std::unique_ptr<OoFitSummaryReport>(new (std::nothrow) OoFitSummaryReport(results));
}

// ---------------------------------------------------------------- queries

const OoFitSummaryRow& OoFitSummaryReport::Row(int i) const { return m_results->rows[static_cast<std::size_t>(i)]; }

// The tables use this as their last row index: their loops run to i <= ShownRows(), so a value of
// 4 prints rows 0 to 4 and rows[4] must exist.
int OoFitSummaryReport::ShownRows() const { return m_results->GetMaxOrderRows(); }

// The two criteria may pick different rows, and then both are marked as suggested. A criterion of
// -1 has picked none and matches no row.
bool OoFitSummaryReport::IsSuggested(int row) const {
  return row == m_results->bestByPredicted || row == m_results->bestByAdjusted;
}

// Needs the exact name, while the table loops look for it as a part of the name. The answer turns
// on the extra "Quartic vs Sp Quartic" summary row and the blank line before the special cubic row
// of the sequential table.
bool OoFitSummaryReport::HasSpecialQuartic() const {
  for (int i = 0; i <= ShownRows(); ++i)
    if (Row(i).name == "Special Quartic") return true;
  return false;
}

// A non-null design implies a non-null analysis. WriteComponentListing relies on this when it uses
// both without a test.
OoDesign* OoFitSummaryReport::Design() const {
  return m_results->analysis != nullptr ? m_results->analysis->GetDesign() : nullptr;
}

bool OoFitSummaryReport::IsMixtureStudy() const { return m_results->studyType == kStudyMixture; }

// ---------------------------------------------------------------- the report

void OoFitSummaryReport::Write(OoExportStream& stream, const OoRect& range) {
  // The helpers below use m_results without testing it, and WriteRankWarning reads the row at
  // rowCount - 1. Both depend on this check.
  if (m_results == nullptr || m_results->rowCount < 1) return;
  // The tables add their marks again as they are written, so the marks of an earlier Write have to
  // go first.
  ClearRowMarks();
  stream.SetDocumentElement(kFitSummaryReportElement);
  BeginReport(stream, range);
  SetColumnCount(6);
  stream.SetRowElement(kHeaderRow);
  SetTextColor(StandardColor(kBlack));
  WriteResponseRow();
  WriteNotices();

  if (m_results->mixtureProcess || m_results->multipleMixtures) {
    stream.SetRowElement(kFitSummaryRow);
    // A mixture-process study counts as two parts. With multiple mixtures the parts are counted
    // instead: one for each component group whose total is not itself a factor, plus one for
    // process factors. Three such groups with process factors give 4.
    int parts = 2;
    if (m_results->multipleMixtures) {
      parts = 0;
      const OoAnalysisTraits* traits = m_results->analysis ? m_results->analysis->GetAnalysisTraits() : nullptr;
      if (traits != nullptr)
        for (const OoMixtureGroup& group : traits->GetComponentGroups())
          if (!group.totalIsFactor) ++parts;
      if (m_results->mixtureProcess) ++parts;
    }
    WriteCombinedTable(parts);
  } else {
    const bool specialQuartic = HasSpecialQuartic();
    WriteSummaryTable(specialQuartic);
    WriteSequentialTable(specialQuartic);
    // What is left for lack of fit before any model term is fitted. With 15 df in total, 1 for
    // blocks and 4 for pure error, 10 remain and the table is written; without replicates the pure
    // error has 0 df and the table is left out.
    OoSumSquares lackOfFit = m_results->correctedTotal;
    lackOfFit.Subtract(m_results->blockSS);
    lackOfFit.Subtract(m_results->pureError);
    if (m_results->pureError.df != 0 && lackOfFit.df > 0) WriteLackOfFitTable();
    WriteModelSummaryTable();
  }

  NextRow();
  if (!IsPopOut()) AddRowMark(kPopOutMark);
  EndReport();
}

void OoFitSummaryReport::WriteResponseRow() {
  if (!IsRowVisible()) return;
  const OoAnalysisData* analysis = m_results->analysis;
  const OoDesign* design = Design();
  BeginRow();
  SetStyle(kBold, true);
  SetAlignment(kLeft);
  WriteText("Response", 568, kNoIndex);
  // The position is printed counting from 1. Without an analysis or a design the -1 is printed as
  // 0, and the name after it is empty.
  const int position = analysis && design ? design->GetResponseIndex(analysis->GetResponseId()) : -1;
  WriteInteger(position + 1, 569, kNoIndex);
  const OoResponse* response = analysis && design ? design->FindResponseById(analysis->GetResponseId()) : nullptr;
  WriteRichText(response ? response->name : std::string(), 570, -1);
  if (analysis != nullptr) WriteTransform(analysis->GetTransform());
  EndRow();
}

// ---------------------------------------------------------------- notices

void OoFitSummaryReport::WriteNotices() {
  const bool blockWarning = m_results->blockAliased;
  if (blockWarning) {
    SetStyle(kBold, true);
    WriteLine(" *** WARNING: A Block is Aliased! *** ", -1, kNoIndex);
    NextRow();
  }
  WriteRankWarning(blockWarning);

  for (int i = 0; i < ShownRows(); ++i) {
    // One line explains the abbreviation however many rows use it, hence the break after the first
    // match.
    if (!Has(Row(i).name, "UAT")) continue;
    SetStyle(kBold, true);
    WriteLine("   Abbreviation in  Fit Summary Table, [UAT = User Added Terms]", -1, kNoIndex);
    NextRow();
    break;
  }

  // Combined studies are left out here; their aliasing is gathered into m_combinedModelAliased by
  // the constructor.
  if (!m_results->mixtureProcess && !m_results->multipleMixtures) WriteAliasedModels();

  const OoDesign* design = Design();
  if (IsMixtureStudy() || m_results->mixtureProcess) {
    std::string coding;
    // Mode 0 prints the name of the mixture coding itself, while modes 1 and 2 replace it with
    // fixed wording.
    switch (m_results->modelCodingMode) {
      case 0:
        coding = CodingName(m_results->mixtureCoding);
        break;
      case 1:
        coding = "Real";
        break;
      case 2:
        coding = "Actual";
        break;
      default:
        break;
    }
    SetStyle(kBold, true);
    WriteLine((boost::format(" *** Mixture Component Coding is %s. ***") % coding).str(), 527, -1);
    NextRow();
  }

  const OoAnalysisTraits* traits = m_results->analysis ? m_results->analysis->GetAnalysisTraits() : nullptr;
  // -1 stands for no slack component. The slack notice and the component listing exclude each
  // other, so a design with a slack component gets no listing.
  const int slack = traits ? traits->GetSlackComponent() : -1;
  if (slack != -1) {
    SetStyle(kBold, true);
    WriteLine((boost::format(" *** Component %s is the Slack Variable. ***") %
               FactorLetterToString(FactorLetterFromIndex(slack)))
                  .str(),
              526, -1);
    NextRow();
  } else if (design != nullptr && design->HasMixtureComponents()) {
    WriteComponentListing();
  }
}

void OoFitSummaryReport::WriteRankWarning(bool afterBlockWarning) {
  bool found = false;
  // One row without valid leverages is enough for the warning. The table loops print exactly such
  // rows in red, which is what the text refers to.
  for (int i = 0; i < ShownRows() && !found; ++i) found = !Row(i).leveragesValid;
  if (found) {
    // The block warning already ended with a blank row, so a second one is avoided.
    if (!afterBlockWarning) NextRow();
    SetStyle(kBold, true);
    SetAlignment(kLeft);
    SetTextColor(StandardColor(kBlack));
    WriteLine(" *** WARNING:", 582, -1);
    SetTextColor(StandardColor(kRed));
    const std::string indent(29, ' ');
    WriteLine(indent + "Do not select the model[s] highlighted in red below.", 582, -1);
    // Style code 5 is on only around "-1", the exponent of the inverse in the hat matrix, and is
    // switched off before the text goes on.
    WriteLine(indent + "The 'hat' matrix X(X'X)" + MakeRichCode(5, true) + "-1" + MakeRichCode(5, false) +
                  "X' for these models is not full rank,",
              582, -1);
    WriteLine(indent + "therefore the full models cannot be estimated.", 582, -1);
    // Looks at the last result row only, so the hint depends on the user-added row standing at the
    // end.
    if (Has(Row(m_results->rowCount - 1).name, "User Added"))
      WriteLine(std::string(28, ' ') + "Removing User Added terms might result in a full rank 'hat' matrix.", 582, -1);
    NextRow();
  }
  // Runs whether or not the warning was written, so the notices that follow start in black.
  SetTextColor(StandardColor(kBlack));
}

void OoFitSummaryReport::WriteAliasedModels() {
  const int limit = ShownRows();
  // Rows below the limit are reported one by one. The first aliased row at or past the limit
  // speaks for those above it and ends the loop, unless it is the last row and has none above.
  // With a limit of 3, 6 rows and rows 1, 4 and 5 aliased, row 1 reads "is", row 4 reads "and
  // higher are", and row 5 gets no line.
  for (int i = 0; i < m_results->rowCount; ++i) {
    if (!Row(i).aliased) continue;
    const char* verb = i < limit || i == m_results->rowCount - 1 ? "is" : "and higher are";
    SetStyle(kBold, true);
    WriteLine((boost::format(" *** WARNING: The %s Model %s Aliased! *** ") % Row(i).name % verb).str(), 1062,
              kNoIndex);
    if (IsMixtureStudy() && i == 0) {
      SetStyle(kBold, true);
      WriteLine(" *** ERROR:    This Mixture Design has a Component aliased.", 1062, kNoIndex);
      WriteLine(" ***           Please recreate a new design.", 1062, kNoIndex);
      WriteLine(" ***           Or Fix the design by combining the Aliased component with any other component.", 1062,
                kNoIndex);
    }
    NextRow();
    if (i >= limit) break;
  }
}

// The caller must have found a design with mixture components, because the design and the analysis
// are used here without a null test.
void OoFitSummaryReport::WriteComponentListing() {
  const OoDesign* design = Design();
  const OoAnalysisTraits* traits = m_results->analysis->GetAnalysisTraits();
  std::vector<const OoMixtureGroup*> groups;
  if (traits != nullptr)
    for (const OoMixtureGroup& group : traits->GetComponentGroups())
      if (!group.totalIsFactor) groups.push_back(&group);
  // Components and process factors share one index range with the components first. With 3
  // components and 5 factors, indices 0 to 2 are listed as components and 3 to 4 as process
  // factors.
  const int components = design->GetComponentCount(true);
  const int factors = design->GetFactorCount(true);
  // A single mixture without process factors needs no listing, and not even the closing blank row
  // is written.
  if (groups.empty() && factors <= components) return;
  // A list, when given, takes the place of the range from <= index < to. Each letter is preceded
  // by a blank, and an empty list or range gives an empty text.
  auto letters = [](int from, int to, const std::vector<int>* list) {
    std::string text;
    if (list != nullptr) {
      for (int index : *list) text += " " + FactorLetterToString(FactorLetterFromIndex(index));
    } else {
      for (int index = from; index < to; ++index) text += " " + FactorLetterToString(FactorLetterFromIndex(index));
    }
    return text;
  };

  SetStyle(kBold, true);
  if (!groups.empty()) {
    SetAlignment(kLeft);
    WriteSpanningText("Combined Mixtures Design", 3, -1, kNoIndex);
    if (IsRowVisible()) {
      BeginRow();
      SetAlignment(kRight);
      WriteText("Mixtures", -1, kNoIndex);
      SetAlignment(kCentre);
      WriteText("Total", -1, kNoIndex);
      SetAlignment(kLeft);
      WriteText("Components", -1, kNoIndex);
      EndRow();
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // A hidden row is skipped without stopping the count, so the visible mixtures keep their own
      // numbers.
      if (!IsRowVisible()) continue;
      const std::vector<int> members(groups[g]->components.begin(), groups[g]->components.end());
      BeginRow();
      SetAlignment(kRight);
      WriteText("Mixture " + std::to_string(g + 1), -1, kNoIndex);
      SetAlignment(kCentre);
      WriteNumber(groups[g]->total, -1, kNoIndex);
      SetAlignment(kLeft);
      WriteRichText(letters(0, 0, &members), -1, kNoIndex);
      EndRow();
    }
  } else if (IsRowVisible()) {
    BeginRow();
    SetAlignment(kRight);
    WriteText("Mixture ", -1, kNoIndex);
    SetAlignment(kLeft);
    WriteText("Components", -1, kNoIndex);
    WriteRichText(letters(0, components, nullptr), -1, kNoIndex);
    EndRow();
  }
  if (factors > components && IsRowVisible()) {
    BeginRow();
    SetAlignment(kRight);
    WriteText("Process ", -1, kNoIndex);
    SetAlignment(kLeft);
    WriteText("Factors", -1, kNoIndex);
    WriteRichText(letters(components, factors, nullptr), -1, kNoIndex);
    EndRow();
  }
  NextRow();
}

// ---------------------------------------------------------------- row writers

void OoFitSummaryReport::WriteHeadingRow(std::initializer_list<HeadingCell> cells) {
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(kBold, true);
  SetAlignment(kRight);
  // A null text still takes a cell, which keeps the headings after it above their own columns.
  for (const HeadingCell& cell : cells) {
    if (cell.text == nullptr)
      WriteEmptyCell();
    else
      WriteText(cell.text, cell.id, kNoIndex);
  }
  EndRow();
}

// A missing p still writes a cell, with an empty text, so the cells after it stay in their
// columns.
void OoFitSummaryReport::WritePValue(const OoFTest& test, int id, int index, const std::string& prefix) {
  WriteNumber(test.p, id, index, IsMissing(test.p) ? std::string() : prefix + test.FormatPValue());
}

// Starts a row and leaves it open: the caller tests visibility first, adds the remaining cells and
// calls EndRow. The cell ids follow from baseId. With 1025 the source is 1024, the sum of squares
// 1025, df 1026 and mean square 1027; WriteFTestRow goes on with 1028 for F, 1029 for p and 1030
// for "Aliased".
void OoFitSummaryReport::BeginSumSquaresRow(const std::string& source, const OoSumSquares& ss, int baseId, int index,
                                            bool suggested) {
  BeginRow();
  SetStyle(0, true);
  if (suggested) SetStyle(kUnderline, true);
  SetAlignment(kRight);
  WriteText(source, baseId - 1, kNoIndex);
  SetNumberFormat(m_automatic);
  // Without df there is no mean square to divide out, the sum of squares is printed as 0, and the
  // row is one cell shorter. The caller has to make up for that cell.
  if (ss.df != 0) {
    WriteNumber(ss.ss, baseId, index);
    WriteInteger(ss.df, baseId + 1, index);
    WriteNumber(ss.ss / ss.df, baseId + 2, index);
  } else {
    WriteNumber(0.0, baseId, index);
    WriteInteger(ss.df, baseId + 1, index);
  }
}

void OoFitSummaryReport::WriteSumSquaresRow(const std::string& source, const OoSumSquares& ss, int baseId, int index,
                                            bool suggested) {
  if (!IsRowVisible()) return;
  BeginSumSquaresRow(source, ss, baseId, index, suggested);
  // Empty cells stand in for F and p. After source, sum of squares, df and mean square they bring
  // "Suggested" to the seventh column, where the tested rows have it too.
  if (suggested) {
    WriteEmptyCell();
    WriteEmptyCell();
    WriteText("Suggested", -1, kNoIndex);
  }
  SetStyle(0, true);
  EndRow();
}

// Tests the row's mean square against the mean square of the denominator. 30 on 3 df against 20 on
// 10 df gives 10 / 2, an F of 5.
void OoFitSummaryReport::WriteFTestRow(const std::string& source, const OoSumSquares& ss,
                                       const OoSumSquares& denominator, int baseId, int index, bool aliased,
                                       bool suggested) {
  if (!IsRowVisible()) return;
  BeginSumSquaresRow(source, ss, baseId, index, suggested);
  if (ss.df != 0) {
    // A denominator without df left, as after a model that uses up every run, gives empty F and p
    // cells instead of a division by zero.
    if (denominator.df > 0) {
      const OoFTest test = MakeFTest(ss.ss / ss.df, denominator.ss / denominator.df, ss.df, denominator.df);
      WriteNumber(test.F, baseId + 3, index);
      WritePValue(test, baseId + 4, index);
    } else {
      WriteEmptyCell();
      WriteEmptyCell();
    }
  } else {
    // Three cells here, not two: the mean square that BeginSumSquaresRow left out, then F and p.
    WriteEmptyCell();
    WriteEmptyCell();
    WriteEmptyCell();
  }
  if (suggested) WriteText("Suggested", -1, kNoIndex);
  // Ends the underline of a suggested row first, so that "Aliased" is written plain.
  SetStyle(0, true);
  if (aliased) WriteText("Aliased", baseId + 5, index);
  EndRow();
}

// Stands in for a row whose sequential sum of squares is missing. The loops skip to the next row
// after calling it, so such a row changes no running remainder.
void OoFitSummaryReport::WriteNotCalculatedRow(const OoFitSummaryRow& row) {
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(0, true);
  SetAlignment(kRight);
  WriteText(row.name, -1, kNoIndex);
  SetAlignment(kLeft);
  WriteRichText(" Not Calculated as Model is Too Large.", -1, kNoIndex);
  EndRow();
}

// ---------------------------------------------------------------- summary table

void OoFitSummaryReport::WriteSummaryMeanRow() {
  const OoFitSummaryResults& r = *m_results;
  OoSumSquares rest = r.correctedTotal;
  rest.Subtract(r.blockSS);
  // The mean is offered only when neither criterion picked a model, and only when it has a
  // positive sum of squares and something is left to test it against.
  const bool shown = !IsMissing(r.meanSS.ss) && r.meanSS.ss > 0.0 && r.meanSS.df > 0 && rest.df > 0 &&
                     r.bestByPredicted == -1 && r.bestByAdjusted == -1;
  if (!shown || !IsRowVisible()) return;
  BeginRow();
  SetAlignment(kRight);
  SetNumberFormat(m_automatic);
  SetStyle(0, true);
  SetStyle(kUnderline, true);
  WriteText("Mean", 1024, kMeanIndex);
  // With no model fitted, the whole corrected total less blocks serves as error. The three empty
  // cells after this cover lack of fit and both R-squared columns.
  WritePValue(TestOf(r.meanSS, rest), 1029, kMeanIndex);
  WriteEmptyCell();
  WriteEmptyCell();
  WriteEmptyCell();
  WriteText("Suggested", -1, kNoIndex);
  SetStyle(0, true);
  EndRow();
}

void OoFitSummaryReport::WriteSummaryDesignModelRow() {
  const OoFitSummaryResults& r = *m_results;
  // Written as a negated comparison so that a score that is not a number is turned away too.
  if (!(r.designModelScore > 0.0) || !IsRowVisible()) return;
  const OoFitSummaryRow& design = r.designModelRow;
  BeginRow();
  SetStyle(0, true);
  if (r.designModelRecommended) SetStyle(kUnderline, true);
  SetAlignment(kRight);
  WriteText("Design Model", 1024, kNoIndex);
  if (!IsMissing(design.sequential.ss)) {
    WritePValue(r.designModelTest, 1071, kNoIndex);
    // Becomes the lack of fit of the design model. With 15 df in total, 1 for blocks, 4 for pure
    // error and 6 for the model, 4 df remain to be tested against the pure error.
    OoSumSquares t = r.correctedTotal;
    t.Subtract(r.blockSS);
    t.Subtract(r.pureError);
    t.Subtract(design.sequential);
    // A pure error that is only a rounding-sized share of the total is no usable denominator, so
    // the cell stays empty.
    if (r.pureError.df != 0 && r.pureError.ss / r.correctedTotal.ss > kTiny && t.df != 0 && r.pureError.df > 0)
      WritePValue(TestOf(t, r.pureError), 1045, kNoIndex);
    else
      WriteEmptyCell();
    if (design.sequential.df != 0 && !IsMissing(design.adjustedRSquared))
      WriteFormattedNumber(design.adjustedRSquared, &m_fourDecimals, 1059, kNoIndex);
    else
      WriteEmptyCell();
    // A PRESS that is missing or practically zero leaves the predicted R-squared empty; the model
    // rows below follow the same rule.
    if (!IsMissing(design.press) && design.press > kTiny)
      WriteFormattedNumber(design.predictedRSquared, &m_fourDecimals, 1060, kNoIndex);
    else
      WriteEmptyCell();
  }
  if (r.designModelRecommended) {
    SetAlignment(kLeft);
    WriteText("Recommended", -1, kNoIndex);
    SetStyle(kUnderline, false);
  }
  EndRow();
}

// Keeps two remainders while walking the rows: rest, the denominator of the sequential test, and
// lack, which is tested against the pure error. With 20 df in total, 1 for blocks and 4 for pure
// error they start at 19 and 15; a linear row of 3 df takes them to 16 and 12.
void OoFitSummaryReport::WriteSummaryTable(bool specialQuartic) {
  const OoFitSummaryResults& r = *m_results;
  OoExportStream& stream = *GetStream();
  SetStyle(kBold, true);
  stream.SetRowElement(kColumnHeadRow);
  SetAlignment(kLeft);
  AddRowMark(kSummaryMark);
  WriteSpanningText(" Summary (detailed tables shown below)", 6, -1, kNoIndex);
  WriteHeadingRow({{nullptr, kNoIndex},
                   {r.designModelScore > 0.0 ? "Model" : "Sequential", 1029},
                   {"Lack of Fit", 1045},
                   {"Adjusted", 1059},
                   {"Predicted", 1060}});
  WriteHeadingRow({{"Source", 1024}, {"p-value", 1029}, {"p-value", 1045}, {"R-Squared", 1059}, {"R-Squared", 1060}});

  // r: what the rows so far leave unexplained; e: its lack-of-fit part.
  OoSumSquares rest = r.correctedTotal;
  rest.Subtract(r.blockSS);
  OoSumSquares lack = rest;
  lack.Subtract(r.pureError);
  WriteSummaryMeanRow();
  WriteSummaryDesignModelRow();

  stream.SetRowElement(kFitSummaryRow);
  // Holds the remainder as it was before the special quartic row. It has no df until that row is
  // passed, which is how a later "Quartic" row knows that it follows one. The quartic variables
  // below save that row's figures for the extra row after the loop.
  OoSumSquares v;
  OoFTest quarticB;
  OoFTest quarticC;
  double quarticA = kMissingValue;
  double quarticW = kMissingValue;
  for (int i = 0; i <= ShownRows(); ++i) {
    const OoFitSummaryRow& row = Row(i);
    const bool suggested = IsSuggested(i);
    if (IsMissing(row.sequential.ss)) {
      WriteNotCalculatedRow(row);
      continue;
    }
    const bool red = !row.leveragesValid;
    if (red) SetTextColor(StandardColor(kRed));
    // Linear+Squared is a side branch: the quadratic row is compared with the linear one, so the
    // squared step is given back first. If linear leaves 16 df and the squared step takes 3, rest
    // returns from 13 to 16 before the quadratic terms are subtracted.
    if (r.linearSquaredListed && i > 0 && Has(row.name, "Quadratic") && Has(Row(i - 1).name, "Linear+Squared"))
      rest.Add(Row(i - 1).sequential);
    const bool specialRow = Has(row.name, "Special Quartic");
    bool quarticVsCubic = false;
    // The special quartic is compared with the quadratic model, so the two rows between them are
    // given back to both remainders. With 19 df and steps of 2, 3, 1 and 3 for linear, quadratic,
    // special cubic and cubic, 10 are left; giving back 1 and 3 makes 14, which v keeps.
    if (specialRow) {
      for (int k = i - 2; k < i; ++k) {
        if (k < 0) continue;
        lack.Add(Row(k).sequential);
        rest.Add(Row(k).sequential);
      }
      v = rest;
    } else if (v.df >= 1 && Has(row.name, "Quartic")) {
      // Reached only by a quartic name that is not the special one, since the branch above takes
      // that first.
      quarticVsCubic = true;
    }
    const OoSumSquares& t = row.sequential;
    rest.Subtract(t);
    lack.Subtract(t);
    OoFTest sequential = TestOf(t, rest);
    // The test just made is quartic against special quartic, so it is saved and replaced by
    // quartic against cubic. Going on from v = 14 with steps of 3 and 6, v becomes 5, the residual
    // of the full quartic. p is 19 less the 9 of the rows up to cubic less 5, which is 5 df for
    // the quartic beyond the cubic. The special quartic row is left out of that sum because it
    // branches off at the quadratic.
    if (quarticVsCubic) {
      quarticB = sequential;
      v.Subtract(Row(i - 1).sequential);
      v.Subtract(t);
      OoSumSquares p = r.correctedTotal;
      p.Subtract(r.blockSS);
      for (int k = 0; k < i - 1; ++k)
        if (!Has(Row(k).name, "Linear+Squared")) p.Subtract(Row(k).sequential);
      p.Subtract(v);
      sequential = TestOf(p, v);
    }
    const OoFTest lackOfFit = TestOf(lack, r.pureError);
    if (quarticVsCubic) quarticC = lackOfFit;
    double adjusted = kMissingValue;
    double predicted = kMissingValue;
    if (row.sequential.df > 0 && row.sequential.ss > 0.0) {
      adjusted = row.adjustedRSquared;
      if (!IsMissing(row.press) && row.press > kTiny) predicted = row.predictedRSquared;
    }
    // Both R-squared values describe the fitted model, not the step to it, so the same pair serves
    // both quartic rows.
    if (quarticVsCubic) {
      quarticA = adjusted;
      quarticW = predicted;
    }
    SetNumberFormat(m_automatic);
    // Only the output depends on visibility. The remainders above have already been updated, so
    // the rows after a hidden one still get the right tests.
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      if (suggested) SetStyle(kUnderline, true);
      SetAlignment(kRight);
      WriteText(specialRow       ? "Sp Quartic vs Quadratic"
                : quarticVsCubic ? "Quartic vs Cubic"
                                 : row.name,
                1024, kNoIndex);
      WritePValue(sequential, 1029, i);
      WritePValue(lackOfFit, 1045, i);
      SetNumberFormat(m_fourDecimals);
      WriteNumber(adjusted, 1059, i);
      WriteNumber(predicted, 1060, i);
      SetNumberFormat(m_automatic);
      if (suggested) WriteText("Suggested", -1, kNoIndex);
      SetStyle(0, true);
      if (row.aliased) WriteText("Aliased", 1030, i);
      EndRow();
    }
    if (red) SetTextColor(StandardColor(kBlack));
    // Gives the squared step back to lack at once, while rest gets it back when the quadratic row
    // arrives.
    if (Has(row.name, "Linear+Squared")) lack.Add(t);
  }

  // Prints the figures saved at the quartic row. It has to follow the loop, and it takes the last
  // shown row to be that quartic when it looks for aliasing.
  if (specialQuartic && IsRowVisible()) {
    const int n = ShownRows() + 1;
    BeginRow();
    SetAlignment(kRight);
    SetStyle(0, true);
    WriteText("Quartic vs Sp Quartic", 1024, kNoIndex);
    WritePValue(quarticB, 1029, kNoIndex);
    if (!quarticC.FormatPValue().empty())
      WritePValue(quarticC, 1045, kNoIndex);
    else
      WriteEmptyCell();
    SetNumberFormat(m_fourDecimals);
    WriteNumber(quarticA, 1059, kNoIndex);
    WriteNumber(quarticW, 1060, kNoIndex);
    SetNumberFormat(m_automatic);
    if (Row(ShownRows()).aliased) WriteText("Aliased", 1030, n);
    EndRow();
  }

  if (r.designModelRecommended) {
    SetStyle(kBold, true);
    WriteLine(" *** Design Model is recommended over Suggested Models ***", -1, kNoIndex);
    SetStyle(0, true);
  }
  if (r.partialQuadraticRecommended) {
    SetStyle(kBold, true);
    WriteLine("PQM model is recommended when Linear+Squared is suggested and Quadratic is not aliased.", -1, kNoIndex);
    WriteLine("Default PQM model will be reduced using Stepwise selection method.", -1, kNoIndex);
    SetStyle(0, true);
  }
  NextRow();
  EndTable();
}

// ---------------------------------------------------------------- sequential table

void OoFitSummaryReport::WriteSequentialTable(bool specialQuartic) {
  // Keeps one remainder, rest, as the F denominator: each row is tested against what is left after
  // its own terms are taken out. Blocks are removed before the first row.
  const OoFitSummaryResults& r = *m_results;
  OoExportStream& stream = *GetStream();
  AddRowMark(kSumSquaresMark);
  SetStyle(kBold, true);
  SetAlignment(kLeft);
  SetColumnCount(7);
  WriteSpanningText(" Sequential Model Sum of Squares [Type I]", 7, -1, kNoIndex);
  stream.SetRowElement(kSequentialHeadRow);
  WriteHeadingRow(
      {{nullptr, kNoIndex}, {"Sum of", 1025}, {nullptr, kNoIndex}, {"Mean", 1027}, {"F", 1028}, {"p-value", 1029}});
  WriteHeadingRow(
      {{"Source", 1024}, {"Squares", 1025}, {"df", 1026}, {"Square", 1027}, {"Value", 1028}, {"Prob > F", 1029}});

  stream.SetRowElement(kSequentialRow);
  OoSumSquares rest = r.correctedTotal;
  rest.Subtract(r.blockSS);
  WriteSumSquaresRow("Mean vs Total", r.meanSS, 1025, kMeanIndex, r.bestByPredicted == -1 || r.bestByAdjusted == -1);
  if (r.blockSS.df != 0) WriteSumSquaresRow("Block vs Mean", r.blockSS, 1025, kBlockIndex, false);

  const int limit = ShownRows();
  for (int i = 0; i <= limit; ++i) {
    const OoFitSummaryRow& row = Row(i);
    const bool suggested = IsSuggested(i);
    if (IsMissing(row.sequential.ss)) {
      WriteNotCalculatedRow(row);
      continue;
    }
    // The same give-back as in the summary table, so that the quadratic row here shows the same
    // test.
    if (r.linearSquaredListed && i > 0 && Has(row.name, "Quadratic") && Has(Row(i - 1).name, "Linear+Squared"))
      rest.Add(Row(i - 1).sequential);
    const bool red = !row.leveragesValid;
    if (red) SetTextColor(StandardColor(kRed));
    const bool specialRow = Has(row.name, "Special Quartic");
    // Goes back to the remainder after the quadratic row, then looks one row ahead so that the
    // quartic against cubic test is printed with its own residual before the special quartic row.
    if (specialRow) {
      for (int k = i - 2; k < i; ++k)
        if (k >= 0) rest.Add(Row(k).sequential);
      if (i + 1 <= limit) {
        const OoFitSummaryRow& next = Row(i + 1);
        const std::string source = next.name + " vs " + (i >= 1 ? Row(i - 1).name : std::string());
        // d is the residual of the full quartic and u the step from cubic to quartic. With the 19
        // df example of the summary table, d is 14 - 3 - 6 = 5 and u is 19 - 9 - 5 = 5.
        OoSumSquares d = rest;
        d.Subtract(row.sequential);
        d.Subtract(next.sequential);
        OoSumSquares u = r.correctedTotal;
        // Linear+Squared is left out because the quadratic step is measured from the linear model
        // and already holds the squared terms; subtracting both would count them twice.
        for (int k = 0; k < i; ++k)
          if (!Has(Row(k).name, "Linear+Squared")) u.Subtract(Row(k).sequential);
        u.Subtract(d);
        u.Subtract(r.blockSS);
        WriteFTestRow(source, u, d, 1025, i, next.aliased, IsSuggested(i + 1));
        WriteSumSquaresRow("Residual", d, 1025, kResidualIndex, false);
        NextRow();
      }
    }
    rest.Subtract(row.sequential);

    std::string source = Shortened(row.name);
    const std::size_t cut = row.name.find("ecial");
    // Sets the special cubic row apart when a special quartic is listed too. Only the text after
    // "ecial" is searched for "Cubic", so the special quartic row itself does not match.
    if (specialQuartic && cut != std::string::npos && Has(row.name.substr(cut + 5), "Cubic")) NextRow();
    source += " vs ";
    if (i > 0) {
      // The previous row may be Linear+Squared, whose terms were given back above, so the name of
      // the true comparison is written out.
      if (r.linearSquaredListed && Has(row.name, "Quadratic"))
        source += "Linear";
      else if (specialRow)
        source += "Quadratic";
      else
        source += Shortened(Row(i - 1).name);
    } else {
      // The first row is measured from whatever was removed before it, which is the blocks when
      // they have df.
      source += r.blockSS.df != 0 ? "Block" : "Mean";
    }
    WriteFTestRow(source, row.sequential, rest, 1025, i, row.aliased, suggested);
    if (red) SetTextColor(StandardColor(kBlack));
  }
  // By now rest is what the last calculated row leaves unexplained.
  WriteSumSquaresRow("Residual", rest, 1025, kResidualIndex, false);
  WriteSumSquaresRow("Total", r.total, 1025, kTotalIndex, false);
  NextRow();

  SetStyle(0, true);
  SetAlignment(kLeft);
  WriteLine(" " + ItalicOn() + Quoted("Sequential Model Sum of Squares [Type I]") + AllOff() +
                ": Select the highest order polynomial where the",
            -1, kNoIndex);
  WriteLine(" additional terms are significant and the model is not aliased.", -1, kNoIndex);
  SetStyle(0, true);
  EndTable();
  NextRow();
  NextRow();
}

// ---------------------------------------------------------------- lack-of-fit table

void OoFitSummaryReport::WriteLackOfFitTable() {
  // Write calls this only when the pure error has df and some df are left for lack of fit. The
  // remainder u holds what the model misses beyond the pure error: from 10 df a linear row of 3
  // leaves 7, and 21 on 7 df against a pure error of 8 on 4 df gives F = 3 / 2 = 1.5.
  const OoFitSummaryResults& r = *m_results;
  OoExportStream& stream = *GetStream();
  AddRowMark(kLackOfFitMark);
  SetColumnCount(7);
  SetStyle(kBold, true);
  WriteSpanningText(" Lack of Fit Tests", 7, -1, kNoIndex);
  SetStyle(kBold, true);
  stream.SetRowElement(kLackOfFitHeadRow);
  WriteHeadingRow(
      {{nullptr, kNoIndex}, {"Sum of", 1041}, {nullptr, kNoIndex}, {"Mean", 1043}, {"F", 1044}, {"p-value", 1045}});
  WriteHeadingRow(
      {{"Source", 1040}, {"Squares", 1041}, {"df", 1042}, {"Square", 1043}, {"Value", 1044}, {"Prob > F", 1045}});

  stream.SetRowElement(kLackOfFitRow);
  OoSumSquares u = r.correctedTotal;
  u.Subtract(r.blockSS);
  u.Subtract(r.pureError);
  // When replicates agree to within rounding an F would be meaningless, so the rows then show only
  // their sums of squares.
  const bool testable = r.pureError.ss / r.correctedTotal.ss > kTiny;
  for (int i = 0; i <= ShownRows(); ++i) {
    const OoFitSummaryRow& row = Row(i);
    if (IsMissing(row.sequential.ss)) {
      WriteNotCalculatedRow(row);
      continue;
    }
    // Such a row is passed over whole, and its sum of squares stays in u.
    if (Has(row.name, "[Mean]*Mean")) continue;
    const bool red = !row.leveragesValid;
    if (red) SetTextColor(StandardColor(kRed));
    // The give-back is the same as in the other tables, but the quartic row needs no second
    // comparison: lack of fit belongs to a model, not to a step, so subtracting the next step
    // gives the full quartic's value.
    if (Has(row.name, "Special Quartic"))
      for (int k = i - 2; k < i; ++k)
        if (k >= 0) u.Add(Row(k).sequential);
    u.Subtract(row.sequential);
    // A remainder of 0 df sends WriteFTestRow to its branch without mean square and test.
    if (u.df < 0) u.df = 0;
    // A remainder of rounding against the pure error prints as 0.
    OoSumSquares shown = u;
    // The rounding is applied to a copy, so u goes on unchanged to the next row. With a pure error
    // of 100, anything smaller in size than 3e-10 prints as 0.
    if (r.pureError.ss != 0.0 && std::abs(shown.ss) < kTiny * r.pureError.ss) shown.ss = 0.0;
    if (testable)
      WriteFTestRow(row.name, shown, r.pureError, 1041, i, row.aliased, IsSuggested(i));
    else
      WriteSumSquaresRow(row.name, shown, 1041, i, false);
    if (red) SetTextColor(StandardColor(kBlack));
    // Takes Linear+Squared out of the chain again, so the next row is reached from the linear
    // model.
    if (Has(row.name, "Linear+Squared")) u.Add(row.sequential);
  }
  WriteSumSquaresRow("Pure Error", r.pureError, 1041, kPureErrorIndex, false);
  NextRow();
  WriteLine(" " + ItalicOn() + Quoted("Lack of Fit Tests") + AllOff() +
                ": Want the selected model to have insignificant lack-of-fit.",
            -1, kNoIndex);
  NextRow();
  NextRow();
  EndTable();
}

// ---------------------------------------------------------------- model summary statistics

void OoFitSummaryReport::WriteModelSummaryTable() {
  // Every figure comes ready from the result row. With no running remainder, Linear+Squared and
  // the special quartic need no special treatment here.
  OoExportStream& stream = *GetStream();
  AddRowMark(kRSquaredMark);
  SetColumnCount(7);
  SetStyle(kBold, true);
  WriteSpanningText(" Model Summary Statistics", 7, -1, kNoIndex);
  stream.SetRowElement(kModelHeadRow);
  WriteHeadingRow({{nullptr, kNoIndex}, {"Std.", 1057}, {nullptr, kNoIndex}, {"Adjusted", 1059}, {"Predicted", 1060}});
  WriteHeadingRow({{"Source", 1056},
                   {"Dev.", 1057},
                   {"R-Squared", 1058},
                   {"R-Squared", 1059},
                   {"R-Squared", 1060},
                   {"PRESS", 1061}});

  stream.SetRowElement(kModelRow);
  bool missingPress = false;
  for (int i = 0; i <= ShownRows(); ++i) {
    const OoFitSummaryRow& row = Row(i);
    if (IsMissing(row.sequential.ss)) {
      WriteNotCalculatedRow(row);
      continue;
    }
    // Noted before the visibility test, so a hidden row can still call for the footnote under the
    // table.
    if (IsMissing(row.press)) missingPress = true;
    const bool red = !row.leveragesValid;
    if (red) SetTextColor(StandardColor(kRed));
    const bool suggested = IsSuggested(i);
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      if (suggested) SetStyle(kUnderline, true);
      SetAlignment(kRight);
      WriteText(row.name, 1056, kNoIndex);
      if (row.sequential.df != 0 && !IsMissing(row.rSquared)) {
        SetNumberFormat(m_automatic);
        WriteNumber(row.residual.RootMeanSquare(), 1057, i);
        SetNumberFormat(m_fourDecimals);
        WriteNumber(row.rSquared, 1058, i);
        WriteNumber(row.adjustedRSquared, 1059, i);
        // Without a usable PRESS the predicted R-squared cell is left empty and a "+" takes the
        // PRESS column, pointing to the footnote.
        if (!IsMissing(row.press) && row.press > kTiny) {
          WriteNumber(row.predictedRSquared, 1060, i);
          SetNumberFormat(m_automatic);
          WriteNumber(row.press, 1061, i);
        } else {
          WriteEmptyCell();
          WriteText("+", -1, kNoIndex);
        }
      } else {
        // Covers the standard deviation and the three R-squared columns, so that "+" again falls
        // under PRESS and "Suggested" in the seventh column.
        for (int k = 0; k < 4; ++k) WriteEmptyCell();
        WriteText("+", -1, kNoIndex);
      }
      SetNumberFormat(m_automatic);
      if (suggested) WriteText("Suggested", -1, kNoIndex);
      SetStyle(0, true);
      if (row.aliased) WriteText("Aliased", 1062, i);
      EndRow();
    }
    if (red) SetTextColor(StandardColor(kBlack));
  }
  if (missingPress) WriteLine("+ Case(s) with leverage of 1.0000: PRESS statistic not defined", -1, kNoIndex);
  WriteSummaryNotes();
}

// Also ends the table that WriteModelSummaryTable began, so it has to be its last step.
void OoFitSummaryReport::WriteSummaryNotes() {
  NextRow();
  SetStyle(0, true);
  SetAlignment(kLeft);
  WriteLine(" " + ItalicOn() + Quoted("Model Summary Statistics") + AllOff() + ": Focus on the model maximizing the " +
                Quoted("Adjusted R-Squared"),
            -1, kNoIndex);
  WriteLine(" and the " + Quoted("Predicted R-Squared") + ".", -1, kNoIndex);
  SetStyle(0, true);
  EndTable();
}
