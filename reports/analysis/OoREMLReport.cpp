/*
 * Writes the analysis of a mixed-model fit: convergence messages, tests of the fixed effects,
 * variance components, likelihood statistics, coefficients and final equations. The constructor
 * prepares what the parts share, namely the perfect-fit and aliasing flags, the group tests, the
 * terms' p-values and the list of significant terms. Write then runs the parts in order, and cells
 * take their footnote marks from m_notes before the WriteFootnotes call that follows them. The
 * fixed effects go through the F-test writer for a REML fit and the chi-square writer for an ML
 * fit, both splitting the terms into whole-plot and subplot by stratum.
 */
#include "reports/analysis/OoREMLReport.h"

#include "analysis/evaluation/EvaluationMeasures.h"
#include "analysis/mixed/KenwardRogerTests.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/RichText.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoAnovaHighlightsReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <stdexcept>

namespace {

// Passed as the index of cells that belong to no single term, such as headings, group rows and
// totals.
constexpr int kNoIndex = kMissingInt;
constexpr int kBlack = 1;
constexpr int kRed = 5;
constexpr int kBold = 1;
constexpr int kItalic = 2;
// Random terms whose variance components are all within this distance of zero leave the fit
// counted as perfect.
constexpr double kNegligibleVariance = 3e-12;

// Document, section and row elements.
constexpr int kAnovaReportElement = 63;
constexpr int kReportTypeAttribute = 64;
constexpr int kAnovaSectionElement = 65;
constexpr int kAnovaColumnHeadRow = 71;
constexpr int kAnovaRow = 72;
constexpr int kSummaryRow = 73;
constexpr int kCoefficientSection = 75;
constexpr int kCoefficientHeadRow = 76;
constexpr int kCoefficientRow = 77;

// Row marks of the report's parts.
constexpr int kConvergenceMark = 3504;
constexpr int kCoefficientsMark = 3330;
constexpr int kComponentsMark = 3503;
constexpr int kStatisticsMark = 3345;

// The data items of one group's cells.
struct GroupItems {
  int df;
  int errorDf;
  int f;
  int deltaDeviance;
};
// The two groups use different data items for the same column, so a cell tells which group it
// belongs to. The F-test writer uses errorDf and f, the chi-square writer deltaDeviance; both use
// df.
constexpr GroupItems kWholePlotItems{537, 573, 575, 35592};
constexpr GroupItems kSubplotItems{559, 574, 583, 35593};

double Alpha() { return GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold); }

// A p-value that could not be computed (NaN) is written as a missing one.
double ReportedP(double p) { return std::isnan(p) ? kMissingValue : p; }

bool IsIntercept(const OoRegressionTerm& term) { return term.GetTerm().GetKind() == kTermIntercept; }

bool IsCombinedLinearMixture(const OoRegressionTerm& term) { return term.GetTerm().GetKind() == kTermLinearMixture; }

// Whole-plot terms are tested in stratum 1, every other term in the subplot.
bool InGroup(const OoRegressionTerm& term, bool wholePlot) { return (term.stratum == 1) == wholePlot; }

// The term's tested df: its estimable columns, less one for the combined
// linear-mixture term whose columns sum to the intercept.
int TestedDf(const OoRegressionTerm& term) {
  // A combined linear-mixture term with three estimable columns is tested on 2 df, any other term
  // with three on 3.
  const int df = term.GetColumnCount(false);
  return IsCombinedLinearMixture(term) ? df - 1 : df;
}

}  // namespace

// Treats the variance estimate as a scaled chi-square whose degrees of freedom d come from its own
// standard error: d = 2(v/s)^2, and each limit is d * v / quantile. For v = 4, s = 2 and a = 0.05,
// d is 8, the quantiles are about 17.53 and 2.18, and the interval runs from about 1.82 to 14.7.
// It is not symmetric about v.
std::pair<double, double> ResidualVarianceInterval(double v, double s, double a) {
  const std::pair<double, double> none{kMissingValue, kMissingValue};
  // s = 0 would give infinite degrees of freedom.
  if (IsMissing(v) || IsMissing(s) || !(s > 0.0)) return none;
  const double ratio = v / s;
  const double d = 2.0 * ratio * ratio;
  // A zero variance gives d = 0, and a tiny s can push d to infinity; neither has a usable
  // quantile, so both limits come back missing.
  if (!std::isfinite(d) || !(d > 0.0)) return none;
  const auto limit = [&](double p) {
    const double q = ChiSquareQuantile(p, d);
    // Each limit is checked by itself, so one may be missing while the other is given.
    if (IsMissing(q) || q == 0.0 || !std::isfinite(q)) return kMissingValue;
    return d * v / q;
  };
  // The quantile is the divisor, so the larger probability gives the lower limit.
  return {limit(1.0 - a / 2.0), limit(a / 2.0)};
}

// ---------------------------------------------------------------- construction

OoREMLReport::OoREMLReport(std::shared_ptr<AnovaResults> results, OoDesign* design, bool annotated)
    : OoBasicAnovaReport(std::move(results), design, nullptr),
      m_data(std::dynamic_pointer_cast<OoREMLData>(m_results->GetRegressionData())),
      m_annotated(annotated) {
  // The cast gives null when the results hold another kind of regression data or none. Everything
  // below dereferences m_data, so this test has to come first.
  if (m_data == nullptr) throw std::invalid_argument("The results hold no mixed-model fit.");
  for (const auto& term : m_data->randomTerms) {
    // One component of real size is enough to rule out a perfect fit. The absolute value lets a
    // clearly negative estimate count as well.
    if (std::fabs(term->varianceComponent) > kNegligibleVariance) {
      m_perfectFit = false;
      break;
    }
  }
  // When set, only the residual component is reported with numbers; the others show "NA" and stay
  // out of the total.
  m_groupsAliased = m_results->GetStatusFlag4() != 0;
  // Without a design the count is 0, which also turns off the aliasing mark in TermRowName.
  m_groupCount = m_design ? m_design->GetGroupCount(m_results->responseId, false) : 0;
  m_groupTests = SumGroupDf(*m_data);
  // The p-values are settled before the significant terms are listed from the same terms.
  ComputeTermPValues(m_data->terms, OoSumSquares(0.0, 0), true);
  m_significantTerms = ListSignificantTerms(m_data->terms, m_results->residual, true);
}

std::unique_ptr<OoREMLReport> CreateREMLReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                                               bool annotated) {
  // Lives until the function returns, so it spans the computing done in the constructor.
  OoWaitCursor wait;
  return std::make_unique<OoREMLReport>(std::move(results), design, annotated);
}

// Looks the key up without inserting it: a group that is not in the map counts as having no terms,
// as does one whose tests have no numerator df.
bool OoREMLReport::HasGroupTerms(int key) const {
  const auto found = m_groupTests.find(key);
  return found != m_groupTests.end() && found->second.numeratorDf > 0;
}

// Callers ask for this text only when a denominator df or an F value is negative, which is how an
// undefined test shows itself in the data.
std::string OoREMLReport::NotDefinedNote() { return NameWithUnits("Not defined", m_notes.GetMark(kNoteNegativeF)); }

std::string OoREMLReport::TermRowName(const OoRegressionTerm& term, bool wholePlot) {
  const std::string name =
      "  " + (IsCombinedLinearMixture(term) ? MixtureModelName(m_results->mixtureGroups) : term.GetFullName());
  // A whole-plot term is marked when its columns and the intercept together reach the number of
  // groups. With four groups, a term of three columns is marked (3 + 1 = 4) and one of two columns
  // is not. Subplot terms never get this mark.
  if (!wholePlot || m_groupCount <= 0 || term.GetColumnCount(true) + 1 < m_groupCount) return name;
  const OoUnitsText mark = m_notes.GetMark(kNoteTermAliasedWithGroups);
  return GetStream()->SupportsRichText() ? NameWithUnits(name, mark) : UnitsWithText(mark, name);
}

// ---------------------------------------------------------------- the report

void OoREMLReport::Write(OoExportStream& stream, const OoRect& range) {
  const OoColor annotation = GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor);
  // Must come before the first mark is fetched, because the marks are put into names and headings
  // while the rows are written.
  m_notes.SetOutputMode(!stream.IsXmlStream(), stream.SupportsRichText());
  // The parts below add their row marks again at every write, so the marks of an earlier write are
  // dropped first.
  ClearRowMarks();
  stream.ClearAttributes();
  stream.SetDocumentElement(kAnovaReportElement);
  stream.AddAttribute(kReportTypeAttribute, m_annotated ? "Annotated" : "Detailed");
  BeginReport(stream, range);
  // Cleared again once the report has begun, so the report type stays with the document element
  // and does not carry over to the sections.
  stream.ClearAttributes();
  SetNumberFormat(m_format);
  stream.SetSectionElement(kAnovaSectionElement);
  BeginSection();
  if (m_annotated) {
    SetTextColor(annotation);
    WriteLine("Use your mouse to right click on individual cells for definitions.", -1, -1);
    // The text colour stays in force until it is changed, so each coloured passage puts black
    // back.
    SetTextColor(StandardColor(kBlack));
  }
  WriteHeader();
  WriteMixedModelAnalysis(*m_data);
  EndSection();

  stream.SetSectionElement(kCoefficientSection);
  BeginSection();
  WriteCoefficients(*m_data);
  EndSection();

  WriteFootnotes(m_notes);
  NextRow();
  NextRow();
  WriteFinalEquations();
  if (m_annotated) {
    SetTextColor(annotation);
    for (const std::string& line : AnovaNoteNextSteps()) WriteLine(line, -1, -1);
    NextRow();
    WriteLine("If all the model statistics and diagnostic plots are OK, finish up with the Model Graphs icon.", -1, -1);
    SetTextColor(StandardColor(kBlack));
    NextRow();
  }
  NextRow();
  EndReport();
}

// The annotation follows the base class's equation, and only in an annotated report.
void OoREMLReport::WriteCodedEquation() {
  OoBasicAnovaReport::WriteCodedEquation();
  if (m_annotated) WriteAnnotation(AnovaNoteCodedEquation(EquationWords()), false);
}

void OoREMLReport::WriteActualEquation(bool real) {
  OoBasicAnovaReport::WriteActualEquation(real);
  if (m_annotated) WriteAnnotation(AnovaNoteActualEquation(EquationWords(), real), false);
}

void OoREMLReport::WriteMixedModelAnalysis(OoREMLData& data) {
  SetNumberFormat(m_format);
  SetAlignment(OoCellFormat::kAlignLeft);
  SetStyle(kBold, true);
  if (data.useML) {
    WriteLine("       ML (Maximum Likelihood) analysis for selected model", -1, -1);
    WriteLine("      Chi-squared Log Likelihood Ratio p-values", -1, -1);
  } else {
    WriteLine("        REML (REstricted Maximum Likelihood) analysis for selected model", -1, -1);
    WriteLine("        Kenward-Roger p-values", -1, -1);
  }
  WriteConvergence(data);
  // Remembers whether footnotes were printed under the fixed effects, because the spacing below
  // the variance components depends on it. It stays false for a perfect fit, which has no
  // fixed-effects table.
  bool fixedNotes = false;
  if (!m_perfectFit) {
    WriteFixedEffects(data);
    fixedNotes = WriteFootnotes(m_notes);
    NextRow();
    if (m_annotated) {
      // Repeats the wording of the p-value heading built in WriteFixedEffects, so the note names
      // the column the reader sees. Change the two together.
      const std::string caption =
          data.useML ? "Prob > Chi" + MakeRichCode(kRichSuperscript, true) + "2" + MakeRichCode(kRichSuperscript, false)
                     : std::string("Prob > F");
      WriteAnnotation(AnovaNoteTermPValues(m_significantTerms, caption), false);
    }
  }
  // Written for a perfect fit too, unlike the tests above.
  WriteVarianceComponents(data, fixedNotes);
  WriteLikelihoodStatistics(data);
}

// The estimation's iterations and time (XML only), then the messages of a fit
// that did not converge.
void OoREMLReport::WriteConvergence(const OoREMLData& data) {
  OoExportStream& stream = *GetStream();
  stream.SetRowElement(kAnovaColumnHeadRow);
  if (stream.IsXmlStream() && IsRowVisible()) {
    BeginRow();
    WriteText("Iterations:", -1, kNoIndex);
    WriteInteger(static_cast<long>(data.iterations), 760, kNoIndex);
    WriteText("Time (ms):", -1, kNoIndex);
    WriteNumber(data.elapsedMs, 761, kNoIndex);
    if (!data.converged) {
      SetTextColor(StandardColor(kRed));
      WriteText("Converge:", -1, kNoIndex);
      WriteNumber(data.convergeValue, 762, kNoIndex);
    }
    EndRow();
  }
  SetTextColor(StandardColor(kBlack));

  // Set before the early return, so the mark exists whether or not the fit converged.
  AddRowMark(kConvergenceMark);
  if (data.converged) return;
  SetStyle(kBold, true);
  SetTextColor(StandardColor(kRed));
  // A perfect fit gets its own explanation, since more iterations would not help when there is no
  // variation left to estimate.
  if (m_perfectFit) {
    WriteLine("The selected model perfectly fits the observed data.", -1, -1);
    WriteLine("Unable to estimate variance components for this model.", -1, -1);
    WriteLine("Only OLS coefficient estimates are displayed.", -1, -1);
    WriteLine("Try reducing your model.", -1, -1);
  } else {
    WriteLine(data.useML ? "Maximum Likelihood did not converge." : "REML did not converge.", -1, -1);
    WriteLine("The variance estimates may not have reached full precision.", -1, -1);
    WriteLine("Try increasing the number of iterations or lowering the precision threshold.", -1, -1);
  }
  SetTextColor(StandardColor(kBlack));
  NextRow();
}

// The title, the two heading rows and the blocks of the groups that have terms.
void OoREMLReport::WriteFixedEffects(const OoREMLData& data) {
  OoExportStream& stream = *GetStream();
  const bool ml = data.useML;
  // The headings fill five columns at most; the sixth holds the word on significance that an
  // annotated report adds to a group's row.
  SetColumnCount(6);
  stream.SetRowElement(kAnovaColumnHeadRow);
  SetAlignment(OoCellFormat::kAlignLeft);
  SetStyle(kBold, true);
  WriteSpanningText("Fixed Effects [Type III]", 6, 555, kNoIndex);
  // The label may carry superscript codes, so the cells that use it go through WriteRichText and
  // not WriteText.
  const std::string label =
      ml ? "Chi" + MakeRichCode(kRichSuperscript, true) + "2" + MakeRichCode(kRichSuperscript, false) : "F";
  const std::string probability = "Prob > " + label;
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("", -1, kNoIndex);
    WriteText("Term", -1, kNoIndex);
    // A chi-square test has no error df, so both heading rows leave this cell out for ML and have
    // four cells instead of five. The rows of WriteGroupChiSquareTests match that count.
    if (!ml) WriteText("Error", -1, kNoIndex);
    WriteRichText(label, -1, kNoIndex);
    WriteText("p-value", -1, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Source", -1, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("df", -1, kNoIndex);
    if (!ml) WriteText("df", -1, kNoIndex);
    WriteEmptyCell();
    WriteRichText(probability, -1, kNoIndex);
    EndRow();
  }
  stream.SetRowElement(kAnovaRow);
  for (const bool wholePlot : {true, false}) {
    // A group without tested df gets no heading row and no terms.
    if (!HasGroupTerms(wholePlot ? kWholePlotGroup : kSubplotGroup)) continue;
    SetStyle(0, true);
    if (ml)
      WriteGroupChiSquareTests(data, wholePlot);
    else
      WriteGroupFTests(data.terms, wholePlot);
  }
  EndTable();
}

void OoREMLReport::WriteGroupFTests(const OoRegressionTermList& terms, bool wholePlot) {
  const GroupItems& items = wholePlot ? kWholePlotItems : kSubplotItems;
  // Indexing the map would insert an empty test for an absent key; WriteFixedEffects calls this
  // only after HasGroupTerms has found the group.
  const OoFTest test = m_groupTests[wholePlot ? kWholePlotGroup : kSubplotGroup];
  const std::string groupNote = test.denominatorDf < 0.0 || test.F < 0.0 ? NotDefinedNote() : std::string();
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(wholePlot ? "Whole-plot" : "Subplot", 544, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteInteger(test.numeratorDf, items.df, kNoIndex);
    // The cells after the df have three outcomes: the "Not defined" note with two blanks, the full
    // test, or nothing at all when the p-value is missing.
    if (!groupNote.empty()) {
      WriteRichText(groupNote, 764, kNoIndex);
      WriteEmptyCell();
      WriteEmptyCell();
    } else if (!IsMissing(test.p)) {
      WriteNumber(test.denominatorDf, items.errorDf, kNoIndex);
      WriteNumber(test.F, items.f, kNoIndex);
      WriteNumber(test.p, 567, kNoIndex, test.FormatPValue());
      // The comparison is strict, so a p-value equal to the threshold reads "not significant".
      // With a threshold of 0.05, 0.03 is significant and 0.05 is not.
      if (m_annotated) WriteText(test.p < Alpha() ? "significant" : "not significant", 550, kNoIndex);
    }
    EndRow();
  }

  SetStyle(kItalic, true);
  int i = -1;
  for (const auto& termPointer : terms) {
    // Counted before the filters, so the index is the term's position in the whole list. For an
    // intercept, a whole-plot term and a subplot term, the subplot block writes its row with index
    // 2, not 0.
    ++i;
    const OoRegressionTerm& term = *termPointer;
    if (!InGroup(term, wholePlot) || IsIntercept(term)) continue;
    // The name and the note are made before the visibility test, so their marks are requested even
    // when the row itself is not shown.
    const std::string name = TermRowName(term, wholePlot);
    const double errorDf = term.denominatorDf;
    // A negative error df means an undefined test and gets the note. A missing one is written as a
    // number cell with the missing value.
    const std::string note = !IsMissing(errorDf) && errorDf < 0.0 ? NotDefinedNote() : std::string();
    if (!IsRowVisible()) continue;
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(name, 592, i);
    SetAlignment(OoCellFormat::kAlignRight);
    const int df = TestedDf(term);
    WriteInteger(df, items.df, i);
    if (!note.empty())
      WriteRichText(note, 764, i);
    else
      WriteNumber(errorDf, items.errorDf, i);
    // The combined linear-mixture term is let in by name beside the ordinary model terms. With a
    // single estimable column its tested df is 0, so it is left untested.
    const bool tested =
        !IsMissing(errorDf) && errorDf > 0.0 && df > 0 && (term.IsModelTerm(false) || IsCombinedLinearMixture(term));
    if (tested) {
      const double p = ReportedP(term.pValue);
      WriteNumber(term.fValue, items.f, i);
      WriteNumber(p, 567, i, FormatPValue(p));
    } else {
      WriteEmptyCell();
      WriteEmptyCell();
      WriteEmptyCell();
    }
    EndRow();
  }
}

// The ML counterpart of WriteGroupFTests. There is no joint test of a group here, so the group's
// row is only a title with two empty cells, and each term shows its change in deviance as the
// chi-square statistic.
void OoREMLReport::WriteGroupChiSquareTests(const OoREMLData& data, bool wholePlot) {
  const GroupItems& items = wholePlot ? kWholePlotItems : kSubplotItems;
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(wholePlot ? "Whole-plot" : "Subplot", 544, kNoIndex);
    WriteEmptyCell();
    WriteEmptyCell();
    EndRow();
  }
  SetStyle(kItalic, true);
  int i = -1;
  for (const auto& termPointer : data.terms) {
    // Advanced for skipped terms too, which keeps the index equal to the position in the full term
    // list.
    ++i;
    const OoRegressionTerm& term = *termPointer;
    if (!InGroup(term, wholePlot) || IsIntercept(term)) continue;
    const std::string name = TermRowName(term, wholePlot);
    if (!IsRowVisible()) continue;
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(name, 592, i);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteInteger(term.GetColumnCount(false), items.df, i);
    // A term needs at least one estimable column to have a statistic; otherwise two empty cells
    // hold the places of the statistic and its p-value.
    if (term.GetColumnCount(true) > 0 && term.GetColumnCount(false) > 0 && term.IsModelTerm(false)) {
      const double p = ReportedP(term.pValue);
      WriteNumber(term.deltaDeviance, items.deltaDeviance, i);
      WriteNumber(p, 538, kNoIndex, FormatPValue(p));
    } else {
      WriteEmptyCell();
      WriteEmptyCell();
    }
    EndRow();
  }
}

void OoREMLReport::WriteVarianceComponents(const OoREMLData& data, bool fixedNotes) {
  OoExportStream& stream = *GetStream();
  const double alpha = Alpha();
  std::string stdErrorHeading = "StdErr";
  if (data.useML) {
    for (const auto& term : data.randomTerms) {
      // One missing standard error is enough to mark the heading, and the loop stops there so the
      // mark is added once.
      if (IsMissing(term->componentStdError)) {
        stdErrorHeading = NameWithUnits(stdErrorHeading, m_notes.GetMark(kNoteStdErrorsMissing));
        break;
      }
    }
  }
  AddRowMark(kComponentsMark);
  SetColumnCount(3);
  SetStyle(0, true);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText("Variance Components", 3, 555, kNoIndex);
  // ML fits show the same five headings as REML fits: the standard errors
  // they list need a heading that can carry the missing-error mark.
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Source", 562, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Variance", 755, kNoIndex);
    const std::string confidence = ConfidencePercentText(alpha);
    WriteRichText(stdErrorHeading, 663, kNoIndex);
    WriteText(confidence + " CI Low", 596, kNoIndex);
    WriteText(confidence + " CI High", 597, kNoIndex);
    EndRow();
  }

  stream.SetRowElement(kAnovaRow);
  SetStyle(0, true);
  SetStyle(kItalic, true);
  // Starts as missing and not as 0, so that a table with no countable component shows a missing
  // total instead of a zero variance.
  double total = kMissingValue;
  for (const auto& termPointer : data.randomTerms) {
    const OoRandomTerm& term = *termPointer;
    WriteComponentRow(term, alpha);
    // Matches the rows that show numbers: with aliased groups only the residual, stratum 0, is
    // added. Components of 2.5 for groups and 1.5 for the residual total 4 normally and 1.5 when
    // the groups are aliased.
    const bool counted = !m_groupsAliased || term.stratum == 0;
    if (counted && !IsMissing(term.varianceComponent))
      total = IsMissing(total) ? term.varianceComponent : total + term.varianceComponent;
  }
  SetStyle(0, true);
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Total", 592, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteNumber(total, 755, kNoIndex);
    EndRow();
  }
  EndTable();

  const bool componentNotes = WriteFootnotes(m_notes);
  // After notes or in an annotated report a row of seven empty cells separates the table from what
  // follows. XML streams just move on a row, so they receive no blank cells.
  if ((m_annotated || fixedNotes || componentNotes) && !stream.IsXmlStream()) {
    if (IsRowVisible()) {
      BeginRow();
      for (int c = 0; c < 7; ++c) WriteEmptyCell(true);
      EndRow();
    }
  } else {
    NextRow();
  }
}

void OoREMLReport::WriteComponentRow(const OoRandomTerm& term, double alpha) {
  // Stratum 0 is the residual. It stays estimable when the groups are aliased, and it has its own
  // interval formula below.
  const bool residual = term.stratum == 0;
  std::string name = "  " + term.name;
  if (m_groupsAliased && term.stratum == 1) name = NameWithUnits(name, m_notes.GetMark(kNoteTermsAliasedWithGroups));
  if (!IsRowVisible()) return;
  BeginRow();
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteRichText(name, 592, kNoIndex);
  SetAlignment(OoCellFormat::kAlignRight);
  SetTextColor(StandardColor(kBlack));
  // "NA" marks a component that cannot be separated from the aliased groups, while an estimated
  // component without a standard error gets empty interval cells instead.
  const bool estimated = !m_groupsAliased || residual;
  if (estimated) {
    WriteNumber(term.varianceComponent, 755, kNoIndex);
    WriteNumber(term.componentStdError, 663, kNoIndex);
  } else {
    WriteText("NA", 755, kNoIndex);
    WriteText("NA", 663, kNoIndex);
  }
  if (!estimated) {
    WriteText("NA", 596, kNoIndex);
    WriteText("NA", 597, kNoIndex);
  } else if (IsMissing(term.componentStdError)) {
    WriteEmptyCell();
    WriteEmptyCell();
  } else {
    // The residual uses the chi-square interval above, the other components
    // VarianceComponentInterval. Both depend on the standard error, hence the test before this
    // branch.
    const auto [low, high] = residual ? ResidualVarianceInterval(term.varianceComponent, term.componentStdError, alpha)
                                      : VarianceComponentInterval(term, alpha);
    WriteNumber(low, 596, kNoIndex);
    WriteNumber(high, 597, kNoIndex);
  }
  EndRow();
}

void OoREMLReport::WriteLikelihoodStatistics(OoREMLData& data) {
  AddRowMark(kStatisticsMark);
  SetColumnCount(5);
  GetStream()->SetRowElement(kSummaryRow);
  const double logLikelihood = data.GetLogLikelihood();
  // A log likelihood of -50 is shown as 100. A missing one is kept missing and not multiplied,
  // since the missing value must stay recognisable.
  const double m = IsMissing(logLikelihood) ? kMissingValue : -2.0 * logLikelihood;
  const bool likelihood = !IsMissing(m);
  // Without a likelihood the right-hand label is empty, which makes WriteStatisticRow leave out
  // the criterion and its value. The R-squared values on the left are still written.
  WriteStatisticRow("-2 Log Likelihood", 756, m, likelihood ? "BIC" : "", 759, data.GetBIC());
  WriteStatisticRow("R-Squared", 765, m_results->rSquared, likelihood ? "AIC" : "", 757, data.GetAIC());
  WriteStatisticRow("Adj R-Squared", 766, m_results->adjustedRSquared, likelihood ? "AICc" : "", 758, data.GetAICc());
  NextRow();
  EndTable();
}

// A label and its value, then, when rightLabel is not empty, an empty cell and
// the second label with its value; labels only on streams other than XML.
void OoREMLReport::WriteStatisticRow(const std::string& label, int item, double value, const std::string& rightLabel,
                                     int rightItem, double rightValue) {
  const bool labels = !GetStream()->IsXmlStream();
  if (!IsRowVisible()) return;
  BeginRow();
  SetStyle(0, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  SetNumberFormat(m_format);
  if (labels) WriteText(label, -1, kNoIndex);
  WriteNumber(value, item, kNoIndex);
  // Tests the label text and not whether labels are shown, so an XML stream still gets the second
  // value, identified by its data item alone.
  if (!rightLabel.empty()) {
    WriteEmptyCell();
    if (labels) WriteText(rightLabel, -1, kNoIndex);
    WriteNumber(rightValue, rightItem, kNoIndex);
  }
  EndRow();
}

void OoREMLReport::WriteCoefficients(const OoREMLData& data) {
  OoExportStream& stream = *GetStream();
  // The VIF heading appears as soon as one model term with columns has a VIF; a table without any
  // does not get an empty column.
  bool vifColumn = false;
  for (const auto& term : data.terms)
    if (term->GetColumnCount(true) > 0 && term->IsModelTerm(true) && !IsMissing(term->vif)) vifColumn = true;
  AddRowMark(kCoefficientsMark);
  SetColumnCount(3);
  stream.SetRowElement(kCoefficientHeadRow);
  SetStyle(0, true);
  SetStyle(kBold, true);
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("", -1, kNoIndex);
    WriteText("Coefficient", 652, kNoIndex);
    WriteText("Standard", 653, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Source", 651, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Estimate", 652, kNoIndex);
    WriteText("Error", 653, kNoIndex);
    if (vifColumn) WriteText("VIF", 660, kNoIndex);
    EndRow();
  }

  stream.SetRowElement(kCoefficientRow);
  SetStyle(0, true);
  // The intercept comes first, outside both groups, and the loops below skip it so that it is not
  // listed twice.
  for (const auto& term : data.terms)
    if (IsIntercept(*term)) WriteTermCoefficients(*term, 0);
  const bool whole = HasGroupTerms(kWholePlotGroup);
  const bool sub = HasGroupTerms(kSubplotGroup);
  for (const bool wholePlot : {true, false}) {
    if (!(wholePlot ? whole : sub)) continue;
    // The group titles are needed only to tell two groups apart; with a single group its terms
    // follow the intercept directly.
    if (whole && sub) {
      SetStyle(kBold, true);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteLine((boost::format("%s Terms:") % (wholePlot ? "Whole-plot" : "Subplot")).str(), -1, -1);
      SetStyle(0, true);
    }
    // Restarts at 0 for each group and counts only the terms passed on, unlike the list positions
    // used by the test tables.
    int index = 0;
    for (const auto& term : data.terms) {
      if (!InGroup(*term, wholePlot) || IsIntercept(*term)) continue;
      WriteTermCoefficients(*term, index++);
    }
  }
  EndTable();
}

void OoREMLReport::WriteTermCoefficients(const OoRegressionTerm& term, int index) {
  // The combined term appears in the tests only and has no coefficient rows.
  if (IsCombinedLinearMixture(term)) return;
  bool first = true;
  const int columns = term.GetColumnCount(true);
  for (int c = 0; c < columns; ++c) {
    // An aliased column has no estimate to show. It is skipped before the name is built, so the
    // first estimable column is the one named as first: with column 0 aliased, column 1 gets that
    // form and column 2 the following one.
    if (term.IsAliased(c)) continue;
    const std::string name = "  " + term.GetName(first, c);
    // Cleared before the visibility test, so a row that is not shown still counts as the first and
    // later names do not change with it.
    first = false;
    if (!IsRowVisible()) continue;
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(name, 592, index);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteNumber(term.GetCoefficient(c, true), 652, index);
    WriteNumber(term.GetStdError(c), 653, index);
    // The VIF belongs to the whole term, so a term with several columns repeats it on each row. It
    // is the last cell, so leaving it out shifts nothing.
    if (!IsMissing(term.vif)) WriteNumber(term.vif, 660, index);
    EndRow();
  }
}
