// The combined fit summary table of a mixture-process or mixture-mixture
// design: one row per combination of one model order per part, the
// sequential p-value of each part's step and the row's summary statistics.
// A member of OoFitSummaryReport.
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/RichText.h"
#include "model/space/OoAnalysisTraits.h"
#include "reports/analysis/OoFitSummaryReport.h"
#include "foundation/export/OoCellFormat.h"

#include <array>
#include <climits>
#include <stdexcept>

namespace {

// Passed as a cell's index where the cell belongs to no single row or part, such as headings and
// notes; data cells pass their row or part number instead.
constexpr int kNoIndex = INT_MAX;
constexpr int kBlack = 1;
constexpr int kRed = 5;
constexpr int kBold = 1;
constexpr int kUnderline = 4;
constexpr int kLeft = OoCellFormat::kAlignLeft;
constexpr int kRight = OoCellFormat::kAlignRight;
// The share of the corrected total that pure error must exceed before a lack-of-fit test is made;
// below it the sum of squares is taken for rounding noise.
constexpr double kTiny = 3e-12;
constexpr int kSumSquaresMark = 3321;

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The data items of a column's order and p-value cells.
struct ColumnItems {
  int order;
  int p;
};

// "Mix 2" has to be tested before "Mix", which it contains. Any other name with "Mix" in it takes
// 1066 and 1064, and the rest, such as "Process", take 1065 and 1063.
ColumnItems ItemsOf(const std::string& column) {
  if (Has(column, "Mix 2")) return {1067, 1068};
  if (Has(column, "Mix")) return {1066, 1064};
  return {1065, 1063};
}

// The legend entries in the order the flags are kept.
constexpr std::array<const char*, 7> kLegend = {"M = Mean     ",
                                                "L = Linear     ",
                                                "LS = Linear+Squared     ",
                                                "ME = Main effects     ",
                                                "Q = Quadratic     ",
                                                "SC = Special Cubic     ",
                                                "C = Cubic"};

// The abbreviation of an order name, marking its legend flag; a name that
// matches none is shown as it is.
std::string Abbreviation(const std::string& order, std::array<bool, 7>& flags) {
  // Names are matched by substring, so the longer name goes first: "Special Cubic" before "Cubic",
  // and "Squared" inside the "Linear" branch. Each return uses the comma operator to set the flag
  // and then yield the text. The flag's index must match the entry's place in kLegend.
  if (Has(order, "Mean")) return flags[0] = true, "M";
  if (Has(order, "Linear")) {
    if (Has(order, "Squared")) return flags[2] = true, "LS";
    return flags[1] = true, "L";
  }
  if (Has(order, "Main effects")) return flags[3] = true, "ME";
  if (Has(order, "Quadratic")) return flags[4] = true, "Q";
  if (Has(order, "Special Cubic")) return flags[5] = true, "SC";
  if (Has(order, "Cubic")) return flags[6] = true, "C";
  return order;
}

// A row may name fewer parts than the table has columns; the missing ones read as empty. A k of
// -1, which arises when there are no parts, becomes a huge slot and is also answered with an empty
// string.
std::string PartName(const OoFitSummaryRow& row, int k) {
  const auto slot = static_cast<std::size_t>(k);
  return slot < row.partNames.size() ? row.partNames[slot] : std::string();
}

// Compares two mean squares, guarding both divisions: zero degrees of freedom on either side give
// a default OoFTest. Sums of 12 on 3 df and 8 on 4 df go to MakeFTest as 4 and 2.
OoFTest TestOf(const OoSumSquares& a, const OoSumSquares& b) {
  if (a.df == 0 || b.df == 0) return OoFTest();
  return MakeFTest(a.ss / a.df, b.ss / b.df, a.df, b.df);
}

OoFormat FourDecimals() {
  OoFormat format;
  format.Parse("0.0000");
  return format;
}

}  // namespace

void OoFitSummaryReport::WriteCombinedTable(int parts) {
  const OoFitSummaryResults& r = *m_results;
  // Only a design with several mixtures insists on at least one part; otherwise a zero or negative
  // count becomes n = 0 and the part loops do nothing.
  if (r.multipleMixtures && parts < 1) throw std::runtime_error("Couldn't find combined model map.");
  const int n = std::max(parts, 0);

  std::vector<std::string> columns;
  if (r.multipleMixtures) {
    // With a process part the last column is kept for it: n = 3 gives "Mix 1", "Mix 2" and
    // "Process", while without one it gives "Mix 1" to "Mix 3".
    const int mixtures = r.mixtureProcess ? n - 1 : n;
    for (int g = 0; g < mixtures; ++g) columns.push_back("Mix " + std::to_string(g + 1));
    if (r.mixtureProcess) columns.push_back("Process");
  } else {
    columns = {"Mix", "Process"};
  }
  // Makes the headings agree with n, because later loops index columns[k] for every k below n.
  // With a single part the fixed pair is cut to "Mix".
  columns.resize(static_cast<std::size_t>(n));
  // Decides whether the main table has a Lack of Fit column. Every heading row and data row below
  // consults it, so that their cells stay aligned.
  const bool pureError = r.pureError.df != 0;

  SetStyle(kBold, true);
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(kLeft);
    WriteRichText("    Suggested Model[s] ", -1, kNoIndex);
    WriteEmptyCell();
    WriteEmptyCell();
    SetAlignment(kRight);
    for (const std::string& column : columns) WriteText(column, -1, kNoIndex);
    EndRow();
  }
  // Lists each suggested row by its full order names, one line per row, under the part headings.
  for (int i = 0; i < r.rowCount; ++i) {
    if (!IsSuggested(i) || !IsRowVisible()) continue;
    BeginRow();
    WriteEmptyCell();
    WriteEmptyCell();
    WriteEmptyCell();
    for (int k = 0; k < n; ++k) WriteText(PartName(Row(i), k), ItemsOf(columns[k]).order, k);
    EndRow();
  }

  if (r.designModelScore > 0.0) WriteCombinedDesignModel();
  // Has to come before the main table: it scans all rows itself to find the abbreviations in use,
  // and it ends the current table before the column count is set to 10 below.
  WriteCombinedLegend(columns);

  AddRowMark(kSumSquaresMark);
  SetColumnCount(10);
  SetStyle(kBold, true);
  WriteSpanningText(r.mixtureProcess ? "   Combined Model Mixture Process Fit Summary Table "
                                     : "   Combined Model Mixture-Mixture Fit Summary Table ",
                    10, -1, kNoIndex);
  if (IsRowVisible()) {
    BeginRow();
    // The group headings must fill as many cells as the row beneath. With n = 2 and pure error
    // that is 2 blanks, the p-value title, 1 blank, 2 more blanks and the statistics title: 7
    // cells, matching 2 orders, 2 p-values and 3 statistics.
    for (int k = 0; k < n; ++k) WriteEmptyCell();
    WriteRichText("Sequential p-value", -1, kNoIndex);
    for (int k = 0; k < n - 1; ++k) WriteEmptyCell();
    if (pureError) WriteEmptyCell();
    WriteEmptyCell();
    SetAlignment(kRight);
    WriteRichText("Summary Statistics", -1, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(kRight);
    for (const std::string& column : columns) WriteText(column, -1, kNoIndex);
    for (const std::string& column : columns) WriteText(column, -1, kNoIndex);
    if (pureError) WriteText("Lack of Fit", 1045, kNoIndex);
    WriteText("Adjusted", 1059, kNoIndex);
    WriteText("Predicted", 1060, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(kRight);
    for (int k = 0; k < n; ++k) WriteText("Order", -1, kNoIndex);
    for (int k = 0; k < n; ++k) WriteText(std::string(), -1, kNoIndex);
    if (pureError) WriteText(std::string(), -1, kNoIndex);
    WriteText("R-Squared", 1059, kNoIndex);
    WriteText("R-Squared", 1060, kNoIndex);
    EndRow();
  }

  // What remains after blocks and pure error; taking a row's sequential sum of squares from it
  // leaves that row's lack of fit. With a total of 100, blocks 10, pure error 5 and a row at 60,
  // the lack of fit is 25.
  OoSumSquares base = r.correctedTotal;
  base.Subtract(r.blockSS);
  base.Subtract(r.pureError);
  const int stride =
      r.partStrides.size() >= 2 ? r.partStrides[r.partStrides.size() - 2] : (r.partStrides.empty() ? 0 : INT_MAX);
  // Receives the flags that Abbreviation insists on setting; the legend is already written, so
  // they are not read.
  std::array<bool, 7> unused{};
  const OoFormat fourDecimals = FourDecimals();
  for (int j = 0; j < r.rowCount; ++j) {
    const OoFitSummaryRow& row = Row(j);
    const bool suggested = IsSuggested(j);
    // Writes an extra line of orders where the last part starts again at its mean. With strides
    // {4, 1} the stride is 4, so row 4 is preceded by the orders of row 0. A stride of 0 (no
    // strides) or INT_MAX (just one) switches this off.
    if (stride > 0 && j >= stride && Has(PartName(row, n - 1), "Mean") && IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      SetAlignment(kRight);
      for (int k = 0; k < n; ++k)
        WriteText(Abbreviation(PartName(Row(j - stride), k), unused), ItemsOf(columns[k]).order, k);
      EndRow();
    }
    // Rows whose leverages are not valid are shown in red. The colour is put back after the row,
    // outside the visibility test, so it can't leak into the next one.
    const bool red = !row.leveragesValid;
    if (red) SetTextColor(StandardColor(kRed));
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      if (suggested) SetStyle(kUnderline, true);
      SetAlignment(kRight);
      for (int k = 0; k < n; ++k) WriteText(Abbreviation(PartName(row, k), unused), ItemsOf(columns[k]).order, j);
      // Indexed by row without a check, so partTests needs an entry for each of the rowCount rows.
      // The inner list may be shorter than n; a default test then fills the cell.
      const std::vector<OoFTest>& tests = r.partTests[static_cast<std::size_t>(j)];
      for (int k = 0; k < n; ++k) {
        const OoFTest test = static_cast<std::size_t>(k) < tests.size() ? tests[k] : OoFTest();
        WritePValue(test, ItemsOf(columns[k]).p, j, row.aliased ? "* " : "");
      }
      // The first row, and any row without a sequential sum of squares, has no summary statistics
      // and gets blank cells in their place.
      if (j > 0 && !IsMissing(row.sequential.ss)) {
        if (pureError) {
          // Works on a copy, since base is reused for every row. Only this row's own sequential
          // value is subtracted, not those of the rows before it.
          OoSumSquares m = base;
          m.Subtract(row.sequential);
          if (r.pureError.ss / r.correctedTotal.ss > kTiny && m.df != 0 && r.pureError.df > 0)
            WritePValue(TestOf(m, r.pureError), 1045, j);
          else
            WriteEmptyCell();
        }
        // A missing predicted R-squared blanks its own cell only, but a missing adjusted value, or
        // a sequential term without degrees of freedom, blanks both.
        if (row.sequential.df != 0 && !IsMissing(row.adjustedRSquared)) {
          SetNumberFormat(fourDecimals);
          WriteNumber(row.adjustedRSquared, 1059, j);
          if (!IsMissing(row.predictedRSquared))
            WriteNumber(row.predictedRSquared, 1060, j);
          else
            WriteEmptyCell();
          // Returns to the automatic format, so that the four decimals apply to the two R-squared
          // cells alone.
          SetNumberFormat(m_automatic);
        } else {
          WriteEmptyCell();
          WriteEmptyCell();
        }
      } else {
        if (pureError) WriteEmptyCell();
        WriteEmptyCell();
        WriteEmptyCell();
      }
      if (suggested) WriteText("Suggested", -1, kNoIndex);
      // Ends the underline of a suggested row before the aliased remark, which is written plain
      // even when the row is also suggested.
      SetStyle(0, true);
      if (row.aliased) WriteText("Aliased", 1030, j);
      EndRow();
    }
    if (red) SetTextColor(StandardColor(kBlack));
  }

  if (IsCombinedModelAliased()) {
    SetStyle(0, true);
    WriteLine("* The combined model is aliased", 1062, INT_MAX);
    SetStyle(0, true);
  }

  const std::string italic = MakeRichCode(2, true);
  const std::string off = MakeRichCode(0, true);
  std::string joined;
  // Joins the headings for the note, for example "Mix, Process".
  for (std::size_t k = 0; k < columns.size(); ++k) joined += (k == 0 ? "" : ", ") + columns[k];
  NextRow();
  SetStyle(0, true);
  SetAlignment(kLeft);
  WriteLine(
      " " + italic +
          Quoted(r.multipleMixtures ? "Mixture-Mixture Combined Model Table" : "Mixture Process Combined Model Table") +
          off + ": Prob>F values are for " + joined + ".",
      -1, kNoIndex);
  SetStyle(0, true);
  WriteLine("Select the highest order polynomial where the additional terms are significant for", -1, kNoIndex);
  WriteLine(r.multipleMixtures ? "all Mixtures and the model is not aliased."
                               : "both Mixture and Process and the model is not aliased.",
            -1, kNoIndex);
  SetStyle(0, true);
  if (pureError) {
    NextRow();
    SetStyle(0, true);
    SetAlignment(kLeft);
    WriteLine(" " + italic + Quoted("Lack of Fit Tests") + off +
                  ": Want the selected model to have insignificant lack-of-fit.",
              -1, kNoIndex);
  }
  WriteSummaryNotes();
}

// Writes a small table of its own for the design model: a line naming its order, two heading rows
// and one row of statistics.
void OoFitSummaryReport::WriteCombinedDesignModel() {
  const OoFitSummaryResults& r = *m_results;
  const OoFitSummaryRow& design = r.designModelRow;
  if (IsRowVisible()) {
    BeginRow();
    WriteEmptyCell();
    WriteText("Design Model Order", -1, kNoIndex);
    WriteEmptyCell();
    WriteText(design.name, 1070, -1);
    EndRow();
  }
  if (r.designModelRecommended) {
    NextRow();
    WriteLine(" *** Design Model is recommended over Suggested Models ***", -1, kNoIndex);
  }
  NextRow();
  SetAlignment(kRight);
  if (IsRowVisible()) {
    BeginRow();
    WriteEmptyCell();
    WriteText("Model", 1029, kNoIndex);
    WriteText("Lack of Fit", 1045, kNoIndex);
    WriteText("Adjusted", 1059, kNoIndex);
    WriteText("Predicted", 1060, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    WriteEmptyCell();
    WriteText("p-value", 1029, kNoIndex);
    WriteText("p-value", 1045, kNoIndex);
    WriteText("R-Squared", 1059, kNoIndex);
    WriteText("R-Squared", 1060, kNoIndex);
    EndRow();
  }
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(0, true);
  if (r.designModelRecommended) SetStyle(kUnderline, true);
  // An XML stream gets the model's own name as data, while other outputs get the fixed label.
  if (GetStream()->IsXmlStream())
    WriteText(design.name, 1070, -1);
  else
    WriteText("Design Model", 1024, kNoIndex);
  if (!IsMissing(design.sequential.ss)) {
    WritePValue(r.designModelTest, 1071, kNoIndex);
    // The lack of fit is found as in the main table, but the remaining degrees of freedom must be
    // positive here, not just different from zero.
    OoSumSquares t = r.correctedTotal;
    t.Subtract(r.blockSS);
    t.Subtract(r.pureError);
    t.Subtract(design.sequential);
    if (r.pureError.df != 0 && r.pureError.ss / r.correctedTotal.ss > kTiny && t.df > 0 && r.pureError.df > 0)
      WritePValue(TestOf(t, r.pureError), 1045, kNoIndex);
    else
      WriteEmptyCell();
    if (design.sequential.df != 0 && !IsMissing(design.adjustedRSquared))
      WriteFormattedNumber(design.adjustedRSquared, &m_fourDecimals, 1059, kNoIndex);
    else
      WriteEmptyCell();
    if (!IsMissing(design.predictedRSquared))
      WriteFormattedNumber(design.predictedRSquared, &m_fourDecimals, 1060, kNoIndex);
    else
      WriteEmptyCell();
  }
  if (r.designModelRecommended) {
    WriteEmptyCell();
    SetAlignment(kLeft);
    WriteText("Recommended", -1, kNoIndex);
    // The underline was switched on only for a recommended model, so it is switched off only in
    // this branch.
    SetStyle(kUnderline, false);
  }
  EndRow();
}

void OoFitSummaryReport::WriteCombinedLegend(const std::vector<std::string>& columns) {
  const OoFitSummaryResults& r = *m_results;
  std::array<bool, 7> flags{};
  // Calls Abbreviation for its effect on the flags and drops the text. Hidden and unsuggested rows
  // count too, so the legend covers every order name that the main table can shorten.
  for (int i = 0; i < r.rowCount; ++i)
    for (std::size_t k = 0; k < columns.size(); ++k) Abbreviation(PartName(Row(i), static_cast<int>(k)), flags);
  NextRow();
  SetStyle(kBold, true);
  WriteLine("   Order Abbreviations in  Fit Summary Table ", -1, kNoIndex);
  SetStyle(0, true);
  std::string legend = "   ";
  // Follows the order of kLegend, not the order of appearance: rows using Linear and Mean give "M
  // = Mean" first and "L = Linear" second.
  for (std::size_t f = 0; f < flags.size(); ++f)
    if (flags[f]) legend += kLegend[f];
  EndTable();
  WriteLine(legend, -1, kNoIndex);
  NextRow();
}
