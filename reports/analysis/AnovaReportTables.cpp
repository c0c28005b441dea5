// The ANOVA report's header, curvature summary, ANOVA table and fit
// statistics: members of OoBasicAnovaReport.
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/TermMarkup.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "numerics/FitStatistics.h"
#include "numerics/OoFTest.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoBasicAnovaReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The index of a cell written without one: the missing int.
constexpr int kNoIndex = kMissingInt;
// Passed to StandardColor, as kRed is, to get the colour for text that belongs to neither model.
constexpr int kBlack = 1;
constexpr int kRed = 5;
// Style number for SetStyle. Rows that are to be plain pass 0 instead, and kItalic is set after
// that 0 on term, lack-of-fit and pure error rows.
constexpr int kBold = 1;
constexpr int kItalic = 2;
// Relative size below which a sum of squares counts as rounding noise. It is compared with ratios,
// not raw sums: lack of fit over pure error in LackOfFit, and pure error over corrected total
// before a lack-of-fit F is formed.
constexpr double kTiny = 3e-12;
// Characters after which a line of ignored runs is broken. The length is tested after a run number
// has been added, so a line can end a little beyond this width.
constexpr std::size_t kIgnoredLineWidth = 85;

// Row and section elements.
constexpr int kHeaderRow = 66;
constexpr int kSlackRow = 67;
constexpr int kAnovaTableRow = 68;
constexpr int kAnovaColumnHeadRow = 71;
constexpr int kAnovaRow = 72;
constexpr int kSummaryRow = 73;
constexpr int kCoefficientSection = 75;
constexpr int kCoefficientHeadRow = 76;

// Row marks.
constexpr int kAnovaMark = 3336;
constexpr int kAdjustedAnovaMark = 3339;
constexpr int kRSquaredMark = 3345;
constexpr int kStatsMark = 3346;
constexpr int kSummaryMark = 3389;

// Item ids in the order name, sum of squares, df, mean square, F, p. The linear mixture row has
// its own name and sum of squares ids and shares the other four with kModelTermItems, whose ids
// are the ones the column headings of the ANOVA table use.
const OoBasicAnovaReport::TermRowItems kLinearMixtureItems{560, 561, 658, 565, 566, 567};
// The ids 584, 588 and 589 also mark the curvature label, F and p in the curvature summary, so a
// change here has to be matched in WriteCurvatureSummary and WriteSummaryTermRow.
const OoBasicAnovaReport::TermRowItems kCurvatureItems{584, 585, 586, 587, 588, 589};
const OoBasicAnovaReport::TermRowItems kModelTermItems{562, 563, 658, 565, 566, 567};

// The comparison is strict: with a threshold of 0.05, p = 0.049 is significant and p = 0.05 is
// not. A missing p counts as not significant, so callers that must tell "not significant" from
// "not tested" have to check IsMissing themselves.
bool IsSignificant(double p, double threshold) { return !IsMissing(p) && threshold > p; }

// Builds a number format from a pattern such as "0.000", for statistics that do not follow the
// report's own m_format.
OoFormat FormatOf(const char* pattern) {
  OoFormat format;
  format.Parse(pattern);
  return format;
}

// Lack of fit = residual - pure error, its sum of squares 0 when it is a
// rounding remainder of the pure error.
OoSumSquares LackOfFit(const AnovaResults& r) {
  // Works on a copy, so the results stay unchanged. With a residual of SS 20 on 6 df and pure
  // error of SS 8 on 4 df, lack of fit is SS 12 on 2 df.
  OoSumSquares lack = r.residual;
  lack.Subtract(r.pureError);
  // Subtracting two nearly equal sums can leave a speck, even a negative one. With pure error 4.0
  // and a remainder of 4e-12 the ratio is 1e-12, below kTiny, so the remainder becomes 0. A pure
  // error of 0 is excluded first because it is the divisor.
  if (r.pureError.ss != 0.0 && std::fabs(lack.ss / r.pureError.ss) < kTiny) lack.ss = 0.0;
  return lack;
}

// The lack-of-fit test of the curvature summary: missing unless the results
// have lack-of-fit df, pure error with df and a pure error that is not
// negligible against the corrected total.
OoFTest LackOfFitTest(const AnovaResults& r) {
  OoFTest test;
  const OoSumSquares lack = LackOfFit(r);
  // Both df values are divisors below, so they are checked before any mean square is formed. The
  // test returned here is still in its default state, which callers recognise by its missing F.
  if (lack.df == 0 || r.pureError.df < 1) return test;
  // Pure error is the denominator of F. If it were only rounding noise, F would be huge without
  // meaning. When both sums are 0 the quotient is NaN, the comparison is false and the test also
  // stays missing.
  if (r.pureError.ss / r.correctedTotal.ss > kTiny)
    test = MakeFTest(lack.ss / lack.df, r.pureError.ss / r.pureError.df, lack.df, r.pureError.df);
  return test;
}

// F test of the whole model against the residual. With model SS 90 on 3 df and a residual mean
// square of 5, F is 30 / 5 = 6 on 3 and the residual df.
OoFTest ModelTest(const AnovaResults& r) {
  // A model without df has no mean square, and a residual without df gives no error estimate to
  // test against, so the default test is returned in both cases.
  if (r.model.df == 0 || r.residual.df == 0) return OoFTest();
  return MakeFTest(r.model.ss / r.model.df, r.residual.MeanSquare(), r.model.df, r.residual.df);
}

// Finds the row of u that holds the same term as a, comparing the terms themselves and not their
// positions or names. The search begins at index from. The pointer returned still belongs to
// u.anovaRows, and null means there is no such row in the searched range, which callers must allow
// for.
const OoRegressionTerm* FindPartner(const AnovaResults& u, const OoRegressionTerm& a, std::size_t from) {
  for (std::size_t i = from; i < u.anovaRows.size(); ++i)
    if (u.anovaRows[i]->GetTerm() == a.GetTerm()) return u.anovaRows[i].get();
  return nullptr;
}

// Adds up a term's coefficients over its columns, skipping missing ones. WriteModelSummary negates
// the sum to get the block coefficient that has no column of its own.
double SumOfScaledCoefficients(const OoRegressionTerm& term) {
  double sum = 0.0;
  for (int k = 0; k < term.GetColumnCount(true); ++k) {
    const double c = term.GetCoefficient(k, true);
    if (!IsMissing(c)) sum += c;
  }
  return sum;
}

}  // namespace

// ---------------------------------------------------------------- header

void OoBasicAnovaReport::WriteHeader() {
  OoExportStream& stream = *GetStream();
  const OoTransform& transform = m_results->transform;
  const bool transformed = transform.kind != kTransformNone;
  // A transformed response needs room for its parameters: two columns plus two for each, so 6
  // columns with two parameters. Without a transform the three columns hold the word "Response",
  // its number and its name.
  SetColumnCount(transformed ? 2 + 2 * transform.parameterCount : 3);
  stream.SetRowElement(kHeaderRow);
  SetTextColor(StandardColor(kBlack));
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Response", 568, kNoIndex);
    // The index is zero-based and is written one higher. Without a design the -1 becomes 0, so the
    // heading shows response number 0.
    const int position = m_design ? m_design->GetResponseIndex(m_results->responseId) : -1;
    WriteInteger(position + 1, 569, kNoIndex);
    WriteRichText(m_results->responseName, 570, -1);
    EndRow();
  }
  if (transformed && IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    // The transform's parameters are written with the general precision from the preferences. The
    // stream's own format is saved here and put back after the row, so that later numbers are not
    // written with this precision.
    const OoFormat previous = stream.GetFormat().GetNumberFormat();
    OoFormat precise = previous;
    precise.SetDigits(GetMathPrefs().GetInt(OoMathPrefs::kGeneralPrecision));
    SetNumberFormat(precise);
    WriteTransform(transform);
    SetNumberFormat(previous);
    EndRow();
  }
  EndTable();
  // Comes after EndTable because the note on ignored runs is made of free lines and not of cells
  // of the header table.
  WriteIgnoredRuns();

  stream.SetRowElement(kSlackRow);
  const int slack = m_design ? m_design->slackComponent : -1;
  // Component 0 is a valid slack component, so the test is for >= 0. The value -1 stands for no
  // slack component and is also used when there is no design.
  if (slack >= 0) {
    SetStyle(kBold, true);
    WriteLine((boost::format(" *** Component %s is the Slack variable. ***") %
               FactorLetterToString(FactorLetterFromIndex(slack)))
                  .str(),
              526, -1);
    NextRow();
  }
}

// Lists the runs of the design that the analysis of this response left out. It needs both a design
// and a preanalysis, and writes nothing if either is absent or if as many runs were used as the
// design has.
void OoBasicAnovaReport::WriteIgnoredRuns() {
  if (m_design == nullptr) return;
  const OoPreanalysis* preanalysis = m_design->GetPreanalysis(m_results->responseId);
  if (preanalysis == nullptr || preanalysis->usedRuns.size() >= static_cast<std::size_t>(m_design->GetRunCount()))
    return;
  // A set makes the membership test in the loop below cheap, so the cost does not grow with the
  // product of used and total runs.
  const std::set<int> used(preanalysis->usedRuns.begin(), preanalysis->usedRuns.end());
  std::vector<int> ignored;
  for (int run = 0; run < m_design->GetRunCount(); ++run)
    if (used.count(run) == 0) ignored.push_back(run);
  if (ignored.empty()) return;

  OoExportStream& stream = *GetStream();
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignRight);
  stream.SetRowElement(kHeaderRow);
  WriteLine("  These rows were ignored for this analysis.", 727, kNoIndex);
  SetStyle(0, true);
  stream.SetRowElement(kAnovaRow);
  // The first line starts with four blanks and later ones with nineteen, so continuation lines
  // stand further in than the first.
  std::string line = "    ";
  int lineNumber = 0;
  for (std::size_t i = 0; i < ignored.size(); ++i) {
    const bool last = i + 1 == ignored.size();
    // The list holds positions in the design, but the reader sees run order numbers counted from
    // 1. Ignored runs with runOrder 2 and 6 give "     3, 7": each number brings a leading blank,
    // and the comma is added afterwards.
    line = (boost::format("%s %d") % line % (m_design->GetRuns()[static_cast<std::size_t>(ignored[i])].runOrder + 1))
               .str();
    if (!last) line += ",";
    // The break happens after the comma and not after the last run, which is written by the
    // WriteLine behind the loop. Without the test on last, that final call could write a line of
    // nothing but blanks.
    if (line.size() > kIgnoredLineWidth && !last) {
      WriteLine(line, kAnovaRow, lineNumber++);
      line = std::string(19, ' ');
    }
  }
  WriteLine(line, kAnovaRow, lineNumber);
  NextRow();
}

// ---------------------------------------------------------------- ANOVA section and curvature summary

void OoBasicAnovaReport::WriteAnovaSection(bool words) {
  // The comparison of the two models is written if there is a second model and at least one of the
  // two has residual df. If both have none, no F test is possible on either side, and the report
  // goes straight to the single ANOVA table.
  if (m_alternate && (m_results->residual.df != 0 || m_alternate->residual.df != 0)) {
    WriteCurvatureSummary(words);
    WriteModelSummary(words);
    // Writes the table of the alternate model and then the heading lines for the table of
    // m_results, which follows below. The two calls therefore have to stay in this order with
    // nothing written in between.
    WriteCurvatureModelTables(words);
    SetTextColor(ResultsColor());
  }
  WriteAnovaTable(*m_results, words);
}

// Heads the adjusted and the unadjusted half of a comparison table. The caller supplies the text
// for the right-hand "Model" because the two tables that use this pad it with a different number
// of blanks.
void OoBasicAnovaReport::WriteModelColumnsHeading(bool words, const std::string& unadjustedModel) {
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignRight);
  WriteText("", -1, -1);
  SetTextColor(m_adjustedColor);
  WriteText("Adjusted", 737, kNoIndex);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText("   Model", -1, -1);
  SetTextColor(m_unadjustedColor);
  SetAlignment(OoCellFormat::kAlignRight);
  // With words on, data rows carry a significance cell after the adjusted pair. This blank stands
  // over it; without it "Unadjusted" would sit one column too far left.
  if (words) WriteEmptyCell();
  WriteText("Unadjusted", 738, kNoIndex);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText(unadjustedModel, -1, -1);
  EndRow();
}

// Writes the same two captions twice, first for the adjusted and then for the unadjusted model,
// each time with that model's colour and item ids. It expects an open row that already has its
// first cell, and leaves the row open.
void OoBasicAnovaReport::WritePairedHeadingCells(bool words, const PairedHeading& first, const PairedHeading& second) {
  SetTextColor(m_adjustedColor);
  WriteText(first.text, first.adjustedId, kNoIndex);
  WriteText(second.text, second.adjustedId, kNoIndex);
  SetTextColor(m_unadjustedColor);
  if (words) WriteEmptyCell();
  WriteText(first.text, first.unadjustedId, kNoIndex);
  WriteText(second.text, second.unadjustedId, kNoIndex);
}

// Sets the tests of the adjusted and unadjusted models side by side: one row each for model,
// curvature and lack of fit. Each test takes an F cell, a p cell and, with words, a significance
// cell.
void OoBasicAnovaReport::WriteCurvatureSummary(bool words) {
  OoExportStream& stream = *GetStream();
  const AnovaResults& a = AdjustedResults();
  const AnovaResults& u = UnadjustedResults();
  const double threshold = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  SetColumnCount(1);

  // The tests are computed before any row is written and outside the visibility checks, because
  // the advice at the end needs their p-values even if rows are hidden.
  const OoFTest adjustedModel = ModelTest(a);
  const OoFTest unadjustedModel = ModelTest(u);
  OoFTest curvature;
  // Curvature is tested against the residual of the adjusted model. With curvature SS 12 on 1 df
  // and a residual mean square of 3, F is 4. If the condition fails the test keeps its missing F,
  // which leaves the cells of the curvature row out.
  if (a.curvature.df > 0 && !IsMissing(a.residual.MeanSquare()))
    curvature = MakeFTest(a.curvature.ss / a.curvature.df, a.residual.MeanSquare(), a.curvature.df, a.residual.df);
  OoFTest adjustedLack, unadjustedLack;
  // The unadjusted model decides whether lack of fit is tested at all. LackOfFitTest still checks
  // the pure error df of the results it is given.
  const bool withPureError = u.pureError.df > 0;
  if (withPureError) {
    adjustedLack = LackOfFitTest(a);
    unadjustedLack = LackOfFitTest(u);
  }

  NextRow();
  AddRowMark(kSummaryMark);
  stream.SetRowElement(kAnovaColumnHeadRow);
  SetStyle(kBold, true);
  SetTextColor(StandardColor(kBlack));
  WriteLine("ANOVA Summary", 739, kNoIndex);
  WriteModelColumnsHeading(words, "     Model");
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("", -1, -1);
    WritePairedHeadingCells(words, {"F-value", 746, 566}, {"p-value", 747, 567});
    EndRow();
  }
  stream.SetRowElement(kAnovaRow);
  SetNumberFormat(m_format);

  // Always fills its cell when words are on, with a blank if p is not significant, so the cells
  // that follow keep their columns.
  auto writeWord = [&](double p) {
    if (!words) return;
    if (IsSignificant(p, threshold))
      WriteText("significant", 550, kNoIndex);
    else
      WriteEmptyCell();
  };
  auto writeTest = [&](const OoFTest& test, int fItem, int pItem) {
    WriteNumber(test.F, fItem, kNoIndex);
    WriteNumber(test.p, pItem, kNoIndex, test.FormatPValue());
    writeWord(test.p);
  };

  if (IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    SetTextColor(StandardColor(kBlack));
    WriteText("Model", 544, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    // Remembered because the unadjusted half has to know whether its neighbour filled the cells to
    // its left.
    const bool adjustedWritten = !IsMissing(adjustedModel.F) && a.residual.df != 0;
    if (adjustedWritten) {
      SetTextColor(m_adjustedColor);
      writeTest(adjustedModel, 742, 743);
    }
    SetTextColor(m_unadjustedColor);
    if (u.model.df != 0 && u.residual.df != 0) {
      // Blank cells take the place of the adjusted F, p and word. Without them the unadjusted test
      // would slide into the adjusted columns and be read as the other model's result.
      if (!adjustedWritten) {
        WriteEmptyCell();
        WriteEmptyCell();
        if (words) WriteEmptyCell();
      }
      writeTest(unadjustedModel, 548, 549);
    }
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    SetTextColor(m_adjustedColor);
    WriteText("Curvature", 584, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    // The unadjusted model has no curvature test, so nothing follows in this row and no blanks are
    // needed when the test is missing.
    if (!IsMissing(curvature.F)) writeTest(curvature, 588, 589);
    SetTextColor(m_unadjustedColor);
    EndRow();
  }
  // One model with lack-of-fit df is enough for the row to appear. The other model may then have
  // no test, which the branches below deal with.
  const bool anyLackDf = LackOfFit(a).df != 0 || LackOfFit(u).df != 0;
  if (withPureError && anyLackDf && IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    SetTextColor(StandardColor(kBlack));
    WriteText("Lack of Fit", 600, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    // As in the model row, blanks keep the unadjusted test in its own columns when the adjusted
    // model has no lack-of-fit test.
    if (IsMissing(adjustedLack.F)) {
      WriteEmptyCell();
      WriteEmptyCell();
      if (words) WriteEmptyCell();
    } else {
      SetTextColor(m_adjustedColor);
      writeTest(adjustedLack, 744, 745);
      SetTextColor(m_unadjustedColor);
    }
    if (!IsMissing(unadjustedLack.F)) writeTest(unadjustedLack, 610, 611);
    EndRow();
  }
  NextRow();
  // The five arguments are all plain doubles, so the compiler would not notice a swap: the three
  // p-values before the last two are model, curvature and lack of fit of the adjusted results,
  // followed by model and lack of fit of the unadjusted ones.
  if (words) WriteCurvatureAdvice(adjustedModel.p, curvature.p, adjustedLack.p, unadjustedModel.p, unadjustedLack.p);
}

void OoBasicAnovaReport::WriteCurvatureAdvice(double pModelA, double pCurvature, double pLackA, double pModelU,
                                              double pLackU) {
  const double t = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  // IsSignificant is false for a missing p, so a test that could not be made is treated like one
  // that found nothing. A missing adjusted lack of fit, for example, does not keep the first three
  // branches from applying.
  const bool modelA = IsSignificant(pModelA, t), curvature = IsSignificant(pCurvature, t);
  const bool lackA = IsSignificant(pLackA, t), modelU = IsSignificant(pModelU, t), lackU = IsSignificant(pLackU, t);
  std::vector<std::string> lines;
  // The branches run from the narrowest condition to the widest, so their order matters. At a
  // threshold of 0.05, adjusted model 0.001, curvature 0.01, adjusted lack of fit 0.40, unadjusted
  // model 0.002 and unadjusted lack of fit 0.03 give this first text. With the last value at 0.30
  // the next branch applies and curvature is called minor.
  if (modelA && curvature && !lackA && modelU && lackU) {
    lines = {"Curvature appears significant. Augment to RSM if you want to explain what is",
             "causing the curvature or if curvature is in a desirable direction for your goal."};
  } else if (modelA && curvature && !lackA && modelU) {
    lines = {"Curvature appears to be minor. Augment to RSM if you want to explain what is",
             "causing the curvature. If not, continue with the current factorial model."};
  } else if (modelA && curvature && !lackA) {
    lines = {"Augment to RSM if you want to explain what is causing the curvature or if",
             "curvature is in a desirable direction for your goal."};
  } else if (modelA && curvature) {
    // Reached when the adjusted model, curvature and the adjusted lack of fit are all significant,
    // since the branches above took the cases without that lack of fit.
    lines = {"Check diagnostics for problems and/or possible transformation.",
             "If nothing found that changes analysis, consider augmenting ",
             "to RSM if interested in current DOE space."};
  } else if (modelA) {
    lines = {"Proceed with factorial model."};
  } else {
    lines = {"Check diagnostics for problems and/or possible transformation."};
    // The adjusted model is not significant here, so the general advice stands first and the hint
    // about augmenting is added only for significant curvature.
    if (curvature) {
      lines.push_back("If nothing found that changes analysis, consider augmenting to RSM if");
      lines.push_back("interested in current DOE space.");
    }
  }
  SetStyle(0, true);
  SetTextColor(m_adjustedColor);
  for (const std::string& line : lines) WriteLine(line, -1, -1);
  NextRow();
  SetTextColor(StandardColor(kBlack));
}

// Lists the coefficients and p-values of both models side by side. The rows follow the terms of
// the adjusted model, and each is matched with its counterpart in the unadjusted model through
// FindPartner.
void OoBasicAnovaReport::WriteModelSummary(bool words) {
  OoExportStream& stream = *GetStream();
  const AnovaResults& a = AdjustedResults();
  const AnovaResults& u = UnadjustedResults();
  // The section element is changed for this table, so the text in force before is kept here and
  // restored after the section has ended. Otherwise later sections would be written under the
  // coefficient element.
  const OoExportStream::ElementText previousSection = stream.GetSectionElementText();
  stream.SetSectionElement(kCoefficientSection);
  BeginSection();
  stream.SetRowElement(kCoefficientHeadRow);
  SetStyle(kBold, true);
  SetTextColor(StandardColor(kBlack));
  WriteLine("Model Summary", 736, kNoIndex);
  WriteModelColumnsHeading(words, "    Model");
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("", -1, -1);
    SetTextColor(m_adjustedColor);
    WriteText("Coefficient", 752, kNoIndex);
    SetTextColor(m_unadjustedColor);
    // Two blanks are needed here with words on: one for the significance column of the adjusted
    // half and one so that "Coefficient" stands over the same cell position as in the other
    // heading rows of this half.
    if (words) WriteEmptyCell();
    WriteText("", -1, -1);
    WriteText("Coefficient", 652, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    SetTextColor(StandardColor(kBlack));
    WriteText("Factor", 651, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WritePairedHeadingCells(words, {"Estimate", 752, 652}, {"p-value", 747, 567});
    EndRow();
  }
  stream.SetRowElement(kAnovaRow);
  SetNumberFormat(m_format);

  // Row index passed along with the item ids. It runs on across the columns of all terms and the
  // extra block rows, so it is not the term index i.
  int j = 0;
  for (std::size_t i = 0; i < a.anovaRows.size(); ++i) {
    const OoRegressionTerm& term = *a.anovaRows[i];
    const int kind = term.GetTerm().GetKind();
    // Curvature exists in the adjusted model alone, so no partner is looked up and its row ends
    // after the adjusted half.
    const OoRegressionTerm* partner = kind == kTermCurvature ? nullptr : FindPartner(u, term, i);
    for (int k = 0; k < term.GetColumnCount(true); ++k) WriteSummaryTermRow(term, partner, k, j++, words);
    // Block coefficients sum to zero, so the last block has no column and its value is minus the
    // sum of the others. Coefficients 1.5 and -0.5 for two columns give -1.0 for the third block.
    // The name is asked for with the index one past the last column.
    if (kind == kTermBlock && m_blockCoefficientsListed && IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      SetAlignment(OoCellFormat::kAlignLeft);
      SetTextColor(StandardColor(kBlack));
      WriteText(term.GetName(true, term.GetColumnCount(true)), 686, j);
      SetAlignment(OoCellFormat::kAlignRight);
      SetTextColor(m_adjustedColor);
      WriteNumber(-SumOfScaledCoefficients(term), 753, j);
      // The derived coefficient has no p-value of its own, so that cell stays blank. With words
      // the significance column follows, and both blanks are needed to bring the partner's value
      // into its column.
      WriteEmptyCell();
      if (words) WriteEmptyCell();
      if (partner != nullptr) {
        SetTextColor(StandardColor(kBlack));
        WriteNumber(-SumOfScaledCoefficients(*partner), 687, j);
      }
      EndRow();
      ++j;
    }
  }
  EndSection();
  EndTable();
  stream.SetSectionElementName(previousSection.text, false);
  EndTable();
  NextRow();
  SetStyle(kBold, true);
}

// Writes one coefficient row: column k of term a and, if u is given, the same column of its
// partner. The partner must therefore have a column k as well. j is the row index for the items
// and does not select a coefficient.
void OoBasicAnovaReport::WriteSummaryTermRow(const OoRegressionTerm& a, const OoRegressionTerm* u, int k, int j,
                                             bool words) {
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(0, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  SetTextColor(StandardColor(kBlack));
  // Items for an ordinary term. The switch replaces those that differ for the intercept, curvature
  // and blocks; the p item of the unadjusted half is 567 for every kind.
  int nameItem = 651, adjustedItem = 752, unadjustedItem = 652, pItem = 747;
  switch (a.GetTerm().GetKind()) {
    case kTermIntercept:
      adjustedItem = 751;
      unadjustedItem = 648;
      break;
    case kTermCurvature:
      // The curvature row belongs to the adjusted model alone, so its name takes that model's
      // colour as well as its numbers.
      SetTextColor(m_adjustedColor);
      nameItem = 685;
      adjustedItem = 680;
      pItem = 589;
      break;
    case kTermBlock:
      nameItem = 686;
      adjustedItem = 753;
      unadjustedItem = 687;
      break;
    default:
      break;
  }
  const bool block = a.GetTerm().GetKind() == kTermBlock;
  const std::string name = a.GetName(!block || m_blockCoefficientsListed, k);
  // An XML stream gets the name through WriteText, other streams through WriteRichText.
  if (GetStream()->IsXmlStream())
    WriteText(name, nameItem, j);
  else
    WriteRichText(name, nameItem, j);
  SetAlignment(OoCellFormat::kAlignRight);
  SetTextColor(m_adjustedColor);
  WriteSummaryCoefficients(a, k, adjustedItem, pItem, j);
  if (u != nullptr) {
    // Stands for the significance column of the adjusted half, which this table leaves blank but
    // which the headings allow for.
    if (words) WriteEmptyCell();
    SetTextColor(m_unadjustedColor);
    WriteSummaryCoefficients(*u, k, unadjustedItem, 567, j);
  }
  EndRow();
}

void OoBasicAnovaReport::WriteSummaryCoefficients(const OoRegressionTerm& term, int k, int coefficientItem, int pItem,
                                                  int j) {
  // Each path through this method writes exactly two cells, so an aliased coefficient gets two
  // blanks. With fewer, the unadjusted half of the row would shift to the left.
  if (term.IsAliased(k)) {
    WriteEmptyCell();
    WriteEmptyCell();
    return;
  }
  WriteNumber(term.GetCoefficient(k, true), coefficientItem, j);
  const bool curvature = term.GetTerm().GetKind() == kTermCurvature;
  // The p-value belongs to the whole term and not to one column, so a model term with several
  // columns shows the same p on each of its rows. Curvature shows it on its first column. Rows
  // such as the intercept or a block get a blank if IsModelTerm denies them.
  if (term.IsModelTerm(false) || (curvature && k == 0))
    WriteNumber(term.pValue, pItem, j, FormatPValue(term.pValue));
  else
    WriteEmptyCell();
}

// Writes the explanation and table of the alternate model, then the explanation for the main one.
// The main table itself is left to WriteAnovaSection. m_alternate is dereferenced without a test,
// so it must be set when this is called.
void OoBasicAnovaReport::WriteCurvatureModelTables(bool words) {
  SetStyle(kBold, true);
  // If the adjusted model is the one in use, the alternate is the unadjusted one and is introduced
  // first. The second test of the same flag further down therefore has its texts the other way
  // round.
  if (m_useAdjustedModel) {
    SetTextColor(m_unadjustedColor);
    WriteLine("The following ANOVA is for a model that does not adjust for curvature.", 741, kNoIndex);
  } else {
    SetTextColor(m_adjustedColor);
    WriteLine("The following ANOVA is for a model that adjusts for curvature.", 740, kNoIndex);
    WriteLine("  This is the default model used for the diagnostic plots.", 740, kNoIndex);
  }
  SetTextColor(StandardColor(kBlack));
  NextRow();
  SetTextColor(AlternateColor());
  WriteAnovaTable(*m_alternate, words);
  SetTextColor(StandardColor(kBlack));
  NextRow();
  SetStyle(kBold, true);
  if (m_useAdjustedModel) {
    SetTextColor(m_adjustedColor);
    WriteLine("The following ANOVA is for a model that adjusts for curvature.", 740, kNoIndex);
    WriteLine("  This is the default model used for the diagnostic plots.", 740, kNoIndex);
    WriteLine("  This model is also used for prediction and model plots.", 740, kNoIndex);
  } else {
    SetTextColor(m_unadjustedColor);
    WriteLine("The following ANOVA is for a model that does not adjust for curvature.", 741, kNoIndex);
    WriteLine("  This is the default model used for prediction and model plots.", 741, kNoIndex);
  }
  NextRow();
}

// ---------------------------------------------------------------- the ANOVA table

std::string OoBasicAnovaReport::AnovaTitle(const AnovaResults& r) const {
  std::string title;
  if (!m_hasFactors) {
    title = "        ANOVA for simple sample";
  } else {
    const OoResponse* response = GetAnalysedResponse();
    // The traits of the analysed response take precedence over those of the design. If neither is
    // available the title is chosen as for a design that is not factorial.
    const OoAnalysisTraits* traits = response ? response->GetAnalysisTraits() : nullptr;
    if (traits == nullptr && m_design) traits = m_design->GetAnalysisTraits();
    if (traits != nullptr && traits->IsFactorial()) {
      title = "        ANOVA for selected factorial model";
    } else if (!m_oneCategoricFactor) {
      const std::string& order = r.modelText;
      const std::string& family = r.studyTypeText;
      // Decides the word order. Model text "Linear" with a family containing "Mixture" gives
      // "Linear Mixture model", while "Quadratic" with "Response Surface" gives "Response Surface
      // Quadratic model".
      const bool orderFirst =
          order.find("Partial Quadratic") != std::string::npos || family.find("Mixture") != std::string::npos;
      title = (boost::format("        ANOVA for %s %s model") % (orderFirst ? order : family) %
               (orderFirst ? family : order))
                  .str();
    } else {
      title = "        ANOVA for one factor factorial model";
    }
  }
  // Added last, so the mark can follow any of the titles above.
  if (r.aliasedTerm != 0) title += " (Aliased)";
  return title;
}

// Warns that the leverages could not be computed. It takes the finished table title because it
// looks for words in it, so a change to the wording in AnovaTitle can change which advice appears
// here.
void OoBasicAnovaReport::WriteLeverageWarning(const std::string& title) {
  NextRow();
  SetStyle(kBold, true);
  SetTextColor(StandardColor(kRed));
  const std::string blanks(15, ' ');
  WriteHatMatrixRankHeading();
  WriteLine(blanks + "The numerical ANOVA results for this model are not reliable.", 582, kNoIndex);
  WriteLine(blanks + "Please select another model.", -1, -1);
  // The advice to remove added terms makes sense just for models that have some, which is
  // recognised by "User Added" in the title.
  if (title.find("User Added") != std::string::npos)
    WriteLine(blanks + "Removing User Added terms should result in a full rank 'hat' matrix.", 582, kNoIndex);
  if (m_hasMixture) WriteMixtureLeverageHints(SuggestsSlackModel(), 582, kNoIndex);
  SetStyle(kBold, true);
  NextRow();
}

// The matrix X(X'X)^-1X' needs the inverse of X'X, which does not exist if the columns of X are
// linearly dependent; that is the condition the text reports. The pair of rich codes encloses the
// exponent -1.
void OoBasicAnovaReport::WriteHatMatrixRankHeading() {
  const std::string blanks(15, ' ');
  WriteLine(" *** WARNING: One or more of the leverages cannot be calculated", 582, kNoIndex);
  WriteLine(blanks + "as the 'hat' matrix X(X'X)" + MakeRichCode(5, true) + "-1" + MakeRichCode(5, false) +
                "X' is not full rank.",
            582, kNoIndex);
}

// True when the design has no slack component yet. Without a design the value -1 is used, so the
// answer is true then as well.
bool OoBasicAnovaReport::SuggestsSlackModel() const { return (m_design ? m_design->slackComponent : -1) < 0; }

// Shows which factors are mixture components and which are process factors, and for several
// mixtures the total of each. m_design is used without a test, so callers must have checked it.
void OoBasicAnovaReport::WriteMixtureComposition(const AnovaResults& r) {
  const bool hasProcess = m_design->HasProcessFactors();
  const bool hasGroups = m_design->HasMixtureGroups();
  // A design with one mixture and no process factors needs no breakdown, so nothing is written for
  // it.
  if (!hasGroups && !(m_hasMixture && hasProcess)) return;
  // Groups stored with the results win over those of the design, which serve as the fallback if
  // the results hold none.
  const std::vector<OoMixtureGroup>& groups = r.mixtureGroups.empty() ? m_design->GetMixtureGroups() : r.mixtureGroups;
  SetStyle(kBold, true);
  if (hasGroups) {
    WriteLine("Combined Mixtures Analysis", -1, -1);
    SetAlignment(OoCellFormat::kAlignRight);
    SetStyle(kBold, true);
    if (IsRowVisible()) {
      BeginRow();
      WriteText("Mixtures", -1, -1);
      SetAlignment(OoCellFormat::kAlignCenter);
      WriteText("Total", -1, -1);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteText("Components", -1, -1);
      EndRow();
    }
    int number = 0;
    for (const OoMixtureGroup& group : groups) {
      // Groups whose total is itself a factor have no fixed total to print and are listed in the
      // second table below. Skipping them before the counter is raised keeps the printed numbers
      // consecutive: if the second of three groups is skipped, the third appears as "Mixture 2".
      if (group.totalIsFactor || !IsRowVisible()) continue;
      BeginRow();
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Mixture " + std::to_string(++number), -1, -1);
      SetAlignment(OoCellFormat::kAlignCenter);
      WriteNumber(group.total, -1, -1);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteRichText(SpacedFactorLetters(group.components), -1, -1);
      EndRow();
    }
  } else if (IsRowVisible()) {
    std::vector<int> components;
    for (int i = 0; i < m_design->GetFactorCount(true); ++i)
      if (IsMixtureType(m_design->GetFactor(i)->kind)) components.push_back(i);
    WriteFactorLettersRow("Mixture ", "Components", components);
  }
  if (hasProcess && IsRowVisible()) {
    std::vector<int> process;
    // The complement of the component list above: factors whose kind is not a mixture type, again
    // in order of their index.
    for (int i = 0; i < m_design->GetFactorCount(true); ++i)
      if (!IsMixtureType(m_design->GetFactor(i)->kind)) process.push_back(i);
    WriteFactorLettersRow("Process ", "Factors", process);
  }
  NextRow();

  // Checks whether any group takes its total from a factor. If none does, the second table would
  // have headings and no rows, so the method ends here.
  const bool anyEquality =
      std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
  if (!anyEquality) return;
  OoFormat general(0, OoFormat::kGeneral);
  // Three digits are used unless the preferences force exponential notation, in which case their
  // forced precision applies.
  general.SetDigits(GetMathPrefs().GetFlag(OoMathPrefs::kForceExponential)
                        ? GetMathPrefs().GetInt(OoMathPrefs::kForcedPrecision)
                        : 3);
  WriteLine("Mixture Equality Component mDesign", -1, -1);
  SetAlignment(OoCellFormat::kAlignRight);
  SetStyle(kBold, true);
  if (IsRowVisible()) {
    BeginRow();
    WriteText("Fixed", -1, -1);
    WriteEmptyCell();
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    WriteText("Component", -1, -1);
    WriteText("Components", -1, -1);
    EndRow();
  }
  for (const OoMixtureGroup& group : groups) {
    if (!group.totalIsFactor || !IsRowVisible()) continue;
    const std::string text = EqualityComponentsText(group, general);
    BeginRow();
    // A negative majorComponent means there is no fixed component. The cell is still written,
    // empty, so that the component text stays in the second column.
    WriteText(group.majorComponent >= 0 ? FactorLetterToString(FactorLetterFromIndex(group.majorComponent)) : "", -1,
              -1);
    WriteText(text, -1, -1);
    EndRow();
  }
  SetStyle(kBold, true);
  NextRow();
}

// Writes title, warnings, mixture information and the table of one model. It is called for
// m_results and for m_alternate, so model figures have to come from r and not from m_results.
void OoBasicAnovaReport::WriteAnovaTable(const AnovaResults& r, bool words) {
  OoExportStream& stream = *GetStream();
  SetColumnCount(7);
  const double e = r.residual.MeanSquare();
  const std::string title = AnovaTitle(r);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText(title, 7, 551, -1);
  if (r.blocks.df != 0 && std::any_of(r.anovaRows.begin(), r.anovaRows.end(), [](const auto& t) {
        return t->GetTerm().GetKind() == kTermBlock && t->IsAliased(-1);
      })) {
    NextRow();
    SetStyle(kBold, true);
    WriteLine(" *** WARNING: A Block is Aliased! *** ", -1, -1);
    SetStyle(kBold, true);
  }
  if (m_hasMixture) {
    std::string coding;
    // For coding 0 the name depends on the kind of pseudo coding; 1 and 2 have fixed names. Any
    // other value leaves the name empty in the sentence.
    if (r.analysisCoding == 0) coding = CodingName(r.pseudoCoding);
    if (r.analysisCoding == 1) coding = "Real";
    if (r.analysisCoding == 2) coding = "Actual";
    SetStyle(kBold, true);
    WriteSpanningText((boost::format(" *** Mixture Component Coding is %s. ***") % coding).str(), 7, 527, -1);
  }
  stream.SetRowElement(kAnovaTableRow);
  // The warning goes in front of the table and does not replace it: the figures are still printed,
  // below a note that they are not reliable.
  if (r.leverageFailure != 0) WriteLeverageWarning(title);
  stream.SetRowElement(kNoRowElement);
  if (m_design) WriteMixtureComposition(r);

  // Compares addresses, not contents. A caller must pass the results object itself, because a copy
  // of the adjusted results would get the mark of the ordinary table. Without an alternate model
  // the ordinary mark is always used.
  const bool adjusted = m_alternate && &r == &AdjustedResults();
  AddRowMark(adjusted ? kAdjustedAnovaMark : kAnovaMark);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  std::string tableTitle = "Analysis of variance table";
  if (m_hasFactors) {
    // Type III is the fallback, so any ssType other than 1 and 2 is described as partial sums of
    // squares. Without factors the title gets no such addition.
    if (r.ssType == 1)
      tableTitle += " [Terms added sequentially (first to last) - Type I]";
    else if (r.ssType == 2)
      tableTitle += " [Classical sum of squares - Type II]";
    else
      tableTitle += " [Partial sum of squares - Type III]";
  }
  WriteSpanningText(tableTitle, 7, 555, -1);
  SetStyle(kBold, true);
  stream.SetRowElement(kAnovaColumnHeadRow);
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("", -1, -1);
    WriteText("Sum of", 563, kNoIndex);
    WriteText("", -1, -1);
    WriteText("Mean", 565, kNoIndex);
    // Without factors there is nothing to test, so the F and p headings are dropped here and in
    // the second heading row, and the model row is not written either.
    if (m_hasFactors) {
      WriteText("F", 566, kNoIndex);
      WriteText("p-value", 567, kNoIndex);
    }
    WriteEmptyCell();
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Source", 562, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Squares", 563, kNoIndex);
    WriteText("df", 658, kNoIndex);
    WriteText("Square", 565, kNoIndex);
    if (m_hasFactors) {
      WriteText("Value", 566, kNoIndex);
      WriteText("Prob > F", 567, kNoIndex);
    }
    WriteEmptyCell();
    EndRow();
  }
  const double threshold = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  stream.SetRowElement(kAnovaRow);

  // The df test also protects the division for the mean square. Blocks get no F or p, so this row
  // ends after the mean square.
  if (r.blocks.df != 0 && IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetNumberFormat(m_format);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Block", 513, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteNumber(r.blocks.ss, 514, kNoIndex);
    WriteInteger(r.blocks.df, 515, kNoIndex);
    WriteNumber(r.blocks.ss / r.blocks.df, 516, kNoIndex);
    EndRow();
  }
  if (m_hasFactors && IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Model", 544, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    SetNumberFormat(m_format);
    WriteNumber(r.model.ss, 545, kNoIndex);
    WriteInteger(r.model.df, 546, kNoIndex);
    // The row is filled as far as the df allow: the mean square needs model df, and F also needs
    // residual df as its error estimate. A model with no residual df thus shows sums and mean
    // square without a test.
    if (r.model.df != 0) {
      WriteNumber(r.model.ss / r.model.df, 547, kNoIndex);
      if (r.residual.df != 0) {
        const OoFTest test = MakeFTest(r.model.ss / r.model.df, e, r.model.df, r.residual.df);
        WriteNumber(test.F, 548, kNoIndex);
        WriteNumber(test.p, 549, kNoIndex, test.FormatPValue());
        // Checked for a missing p first, since IsSignificant would answer false and the row would
        // claim "not significant" for a test that has no result.
        if (words && !IsMissing(test.p))
          WriteText(IsSignificant(test.p, threshold) ? "significant" : "not significant", 550, kNoIndex);
      }
    }
    EndRow();
  }

  const bool xml = stream.IsXmlStream();
  const int slack = m_design ? m_design->slackComponent : -1;
  // Counts the polynomial rows that are printed. The linear mixture and curvature rows are given
  // the current value without raising it, and their own name and sum of squares items tell them
  // apart.
  int j = 0;
  for (const auto& termPointer : r.anovaRows) {
    const OoRegressionTerm& term = *termPointer;
    const int kind = term.GetTerm().GetKind();
    // The linear mixture terms are tested together in one row. Its name carries the mark of a
    // footnote, which WriteFootnotes prints after the table has ended.
    if (kind == kTermLinearMixture) {
      const OoUnitsText mark = m_notes.GetMark(kNoteLinearMixture);
      WriteAnovaTermRow(term, NameWithUnits("  " + MixtureModelName(r.mixtureGroups), mark), j, r, kLinearMixtureItems);
    } else if (kind == kTermCurvature) {
      WriteAnovaTermRow(term, "Curvature", j, r, kCurvatureItems);
    } else if (kind == kTermPolynomial && !(term.IsLinearMixture() && slack < 0)) {
      std::string name = term.GetFullName();
      // Changes the name in place, so it has to run before the name is passed on to be written as
      // rich text.
      ConvertPowersToMarkup(name);
      WriteAnovaTermRow(term, (xml ? "" : "  ") + name, j, r, kModelTermItems);
      ++j;
    }
  }
  WriteErrorRows(r, words, threshold);
  EndTable();
  // Comes after EndTable because footnotes are not rows of the table.
  WriteFootnotes(m_notes);
}

// Writes the row of one term and tests it against the residual of r, so term and r must belong to
// the same model. The items decide under which ids the six figures are written.
void OoBasicAnovaReport::WriteAnovaTermRow(const OoRegressionTerm& term, const std::string& source, int j,
                                           const AnovaResults& r, const TermRowItems& items) {
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(0, true);
  // Term rows are in italics to set them off from the model row they are part of. Curvature is not
  // part of that breakdown and stays upright.
  if (term.GetTerm().GetKind() != kTermCurvature) SetStyle(kItalic, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteRichText(source, items.name, j);
  SetNumberFormat(m_format);
  SetAlignment(OoCellFormat::kAlignRight);
  // A term without a sum of squares is shown as 0, and with df its mean square is 0 too, so the
  // missing value does not spread into the other cells.
  const double ss = IsMissing(term.ss.ss) ? 0.0 : term.ss.ss;
  const int df = term.GetColumnCount(false);
  WriteNumber(ss, items.ss, j);
  WriteInteger(df, items.df, j);
  // A term with no df gets its sum of squares and df and no further cells, which avoids a division
  // by zero.
  if (df > 0) {
    WriteNumber(ss / df, items.meanSquare, j);
    if (r.residual.df != 0) {
      const OoFTest test = MakeFTest(ss / df, r.residual.MeanSquare(), df, r.residual.df);
      WriteNumber(test.F, items.f, j);
      WriteNumber(test.p, items.p, j, test.FormatPValue());
    }
  }
  EndRow();
}

// Writes the rows below the terms: residual, its split into lack of fit and pure error, and the
// total.
void OoBasicAnovaReport::WriteErrorRows(const AnovaResults& r, bool words, double threshold) {
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    // When residual and pure error have the same df, nothing is left for lack of fit. The residual
    // row is then named "Pure Error" and the split below is not written.
    const bool pureOnly = r.residual.df == r.pureError.df;
    WriteText(pureOnly ? "Pure Error" : "Residual", pureOnly ? 616 : 592, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    SetNumberFormat(m_format);
    WriteNumber(r.residual.ss, 593, kNoIndex);
    WriteInteger(r.residual.df, 594, kNoIndex);
    WriteNumber(r.residual.MeanSquare(), 595, kNoIndex);
    EndRow();
  }
  // A residual that is all pure error was written above under that name.
  if (r.pureError.df > 0 && r.residual.df != r.pureError.df) {
    const OoSumSquares lack = LackOfFit(r);
    // Lack of fit and pure error together make up the residual above. Residual SS 20 on 6 df with
    // pure error SS 8 on 4 df gives lack of fit SS 12 on 2 df, so F is 6 / 2 = 3.
    if (lack.df > 0 && IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      SetStyle(kItalic, true);
      SetNumberFormat(m_format);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Lack of Fit", 600, kNoIndex);
      WriteNumber(lack.ss, 601, kNoIndex);
      WriteInteger(lack.df, 608, kNoIndex);
      WriteNumber(lack.ss / lack.df, 609, kNoIndex);
      // The same limit as in LackOfFitTest: a pure error that is negligible against the total
      // cannot serve as the denominator of F. The row then ends after the mean square.
      if (r.pureError.ss / r.correctedTotal.ss > kTiny) {
        const OoFTest test = MakeFTest(lack.ss / lack.df, r.pureError.MeanSquare(), lack.df, r.pureError.df);
        WriteNumber(test.F, 610, kNoIndex);
        WriteNumber(test.p, 611, kNoIndex, test.FormatPValue());
        if (words) WriteText(IsSignificant(test.p, threshold) ? "significant" : "not significant", 612, kNoIndex);
      }
      EndRow();
    }
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(0, true);
      SetStyle(kItalic, true);
      SetNumberFormat(m_format);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Pure Error", 616, kNoIndex);
      WriteNumber(r.pureError.ss, 617, kNoIndex);
      WriteInteger(r.pureError.df, 618, kNoIndex);
      WriteNumber(r.pureError.MeanSquare(), 619, kNoIndex);
      EndRow();
    }
  }
  // The total is written when there is something besides the residual to add up, that is factors
  // or blocks.
  if ((m_hasFactors || r.blocks.df > 0) && IsRowVisible()) {
    const bool hasIntercept = std::any_of(r.anovaRows.begin(), r.anovaRows.end(),
                                          [](const auto& t) { return t->GetTerm().GetKind() == kTermIntercept; });
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    // The total is corrected for the mean if the model has an intercept. A mixture model counts as
    // well although it may show no intercept: its components add up to a constant, so their linear
    // terms already contain one.
    WriteText(hasIntercept || m_hasMixture ? "Cor Total" : "Total", 624, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    SetNumberFormat(m_format);
    WriteNumber(r.correctedTotal.ss, 625, kNoIndex);
    WriteInteger(r.correctedTotal.df, 626, kNoIndex);
    EndRow();
  }
}

// ---------------------------------------------------------------- fit statistics

void OoBasicAnovaReport::WriteFitStatisticsRow(const std::string& leftLabel, int leftItem, double leftValue,
                                               int leftValueItem, const std::string& rightLabel, int rightItem,
                                               double rightValue, int rightValueItem, const OoFormat* rightFormat) {
  // Lays out one line in five columns: label, value, gap, label, value. The right-hand pair is
  // optional.
  if (!IsRowVisible()) return;
  BeginRow();
  SetNumberFormat(m_format);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText(leftLabel, leftItem, kNoIndex);
  SetAlignment(OoCellFormat::kAlignRight);
  WriteNumber(leftValue, leftValueItem, -1);
  // An empty right label ends the row after the left value; the right-hand arguments are then
  // ignored.
  if (!rightLabel.empty()) {
    WriteEmptyCell();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText(rightLabel, rightItem, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    // Affects just the right value, since m_format is set again at the start of the next row. A
    // null rightFormat leaves m_format in force for both values.
    if (rightFormat != nullptr) SetNumberFormat(*rightFormat);
    WriteNumber(rightValue, rightValueItem, -1);
  }
  EndRow();
}

// Adds the standard deviation entered for the response, if its change flag 4 is set and the value
// is not missing. It stands above the estimated one so that the two can be compared.
void OoBasicAnovaReport::WriteUserStdDevRow() {
  const OoResponse* response = GetAnalysedResponse();
  if (response && response->GetChangeFlag(4) && !IsMissing(response->stdDev))
    WriteFitStatisticsRow("User Std. Dev.", 644, response->stdDev, 645, "", -1, 0.0, -1, nullptr);
}

// Opens a row with C.V. and the label of the right-hand pair, and returns with the row still open.
// The caller checks visibility before the call, then writes the right value and calls EndRow. The
// split exists because that value may be a number or the text "N/A".
void OoBasicAnovaReport::BeginVariationRow(double s, double mean, const char* rightLabel, int rightItem) {
  BeginRow();
  SetNumberFormat(m_format);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText("C.V. %", 638, kNoIndex);
  SetAlignment(OoCellFormat::kAlignRight);
  WriteNumber(CoefficientOfVariation(s, mean), 639, -1);
  WriteEmptyCell();
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText(rightLabel, rightItem, kNoIndex);
  SetAlignment(OoCellFormat::kAlignRight);
}

// Writes the statistics for a model with factors, with the R-squared family on the right. The
// cells follow the same five-column layout as WriteFitStatisticsRow even where the rows are built
// by hand.
void OoBasicAnovaReport::WriteFitStatistics() {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  AddRowMark(kRSquaredMark);
  SetColumnCount(5);
  stream.SetRowElement(kSummaryRow);
  SetStyle(0, true);
  const double s = r.residual.RootMeanSquare();
  const OoFormat fourDecimals = FormatOf("0.0000");
  const OoFormat threeDecimals = FormatOf("0.000");

  WriteUserStdDevRow();
  WriteFitStatisticsRow("Std. Dev.", 628, s, 629, "R-Squared", 630, r.rSquared, 631, &fourDecimals);
  WriteFitStatisticsRow("Mean", 636, r.mean, 637, "Adj R-Squared", 632, r.adjustedRSquared, 633, &fourDecimals);
  // Decides on Pred R-Squared, on PRESS and on the note below the table together, because the
  // predicted R-squared is derived from PRESS and cannot be given without it.
  const bool pressMissing = IsMissing(r.press);
  if (IsRowVisible()) {
    BeginVariationRow(s, r.mean, "Pred R-Squared", 634);
    if (pressMissing) {
      WriteText("N/A", 635, -1);
    } else {
      // Replaces m_format, which BeginVariationRow set for the C.V. value, so this has to come
      // after that call.
      SetNumberFormat(fourDecimals);
      WriteNumber(r.GetPredRSquared(), 635, -1);
    }
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetNumberFormat(m_format);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("PRESS", 640, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    if (pressMissing)
      WriteText("N/A", 641, -1);
    else
      WriteNumber(r.press, 641, -1);
    WriteEmptyCell();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Adeq Precision", 642, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    // Three decimals suit ordinary values such as 12.346. From 100000 upwards the m_format set at
    // the start of the row stays in force, which keeps very large values from being spelled out
    // with decimals.
    if (IsMissing(r.adequatePrecision) || r.adequatePrecision < 100000.0) SetNumberFormat(threeDecimals);
    WriteNumber(r.adequatePrecision, 643, -1);
    EndRow();
  }
  // Without a log likelihood the information criteria are left out altogether, and no "N/A" is
  // shown for them.
  if (!IsMissing(r.logLikelihood)) {
    const bool xml = stream.IsXmlStream();
    if (IsRowVisible()) {
      BeginRow();
      SetNumberFormat(m_format);
      SetAlignment(OoCellFormat::kAlignLeft);
      // An XML stream gets the number without a label; the item id 756 is the same for both. BIC
      // and AICc below are treated in the same way.
      if (!xml) WriteText("-2 Log Likelihood", 756, kNoIndex);
      SetAlignment(OoCellFormat::kAlignRight);
      // A log likelihood of -10.5 is printed as 21.
      WriteNumber(-2.0 * r.logLikelihood, 756, -1);
      WriteEmptyCell();
      SetAlignment(OoCellFormat::kAlignLeft);
      if (!xml) WriteText("BIC", 759, kNoIndex);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteNumber(r.GetBIC(), 759, -1);
      EndRow();
    }
    if (IsRowVisible()) {
      BeginRow();
      SetNumberFormat(m_format);
      // Fills the left pair and the gap, so that AICc stands directly under BIC in the right-hand
      // columns.
      WriteEmptyCell();
      WriteEmptyCell();
      WriteEmptyCell();
      SetAlignment(OoCellFormat::kAlignLeft);
      if (!xml) WriteText("AICc", 758, kNoIndex);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteNumber(r.GetAICc(), 758, -1);
      EndRow();
    }
  }
  // Explains the "N/A" cells above. A case with leverage 1 is fitted exactly, so its deleted
  // residual e / (1 - h) would be 0 / 0, and PRESS is the sum of the squares of those residuals.
  if (pressMissing)
    WriteLine(" Case(s) with leverage of 1.0000: Pred R-Squared and PRESS statistic not defined", -1, -1);
  EndTable();
}

// The counterpart of WriteFitStatistics without any R-squared, adequate precision or likelihood
// rows. It uses the table and column count in force at the call and does not end the table.
void OoBasicAnovaReport::WriteSampleStatistics() {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  AddRowMark(kStatsMark);
  stream.SetRowElement(kSummaryRow);
  SetStyle(0, true);
  const double s = r.residual.RootMeanSquare();
  WriteUserStdDevRow();
  // Passes m_format for the right value as well, since the mean is in the units of the response
  // and not a ratio with fixed decimals.
  WriteFitStatisticsRow("Std. Dev.", 628, s, 629, "Mean", 636, r.mean, 637, &m_format);
  if (IsRowVisible()) {
    BeginVariationRow(s, r.mean, "PRESS", 640);
    // The format from BeginVariationRow is still m_format here, so PRESS is written in the same
    // format as the other figures.
    if (IsMissing(r.press))
      WriteText("N/A", 641, -1);
    else
      WriteNumber(r.press, 641, -1);
    EndRow();
  }
}
