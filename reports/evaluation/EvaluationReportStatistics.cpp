// The statistics sections of the evaluation report: degrees of freedom,
// standard errors with VIF and power, leverages, the measures of the
// information matrix and the fraction-of-design-space table.
#include "analysis/regression/OoRegressionTerm.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/UnitsText.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/evaluation/OoEvaluationReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Index for the title and value cells of the nine-column curve table at the end; cells elsewhere
// in these sections pass -1 or their row position.
constexpr int kNoIndex = INT_MAX;
// Follows a figure that random points only estimate.
constexpr const char* kEstimatedNote = " (estimated)";
// Limit below which the split-plot equivalence measure counts as zero, so that ordinary and
// generalized least squares are taken to agree. It decides whether residual df rows appear,
// whether the df heading gets a footnote mark and how the equivalence condition is printed, so a
// change here moves all three together.
constexpr double kTiny = 3e-12;
// Together with the next constant this bounds the open range in which the scaled D-optimality is
// treated as a real figure.
constexpr double kSmallestDouble = 2.225074e-308;
constexpr double kLargestDouble = 1.797693e308;

// Elements of the sections.
constexpr int kDegreesElement = 35;
constexpr int kDfSourceRow = 36;
constexpr int kPowerElement = 37;
constexpr int kPowerHeadRow = 38;
constexpr int kPowerRow = 39;
constexpr int kMatrixMeasureElement = 41;
constexpr int kMatrixHeadRow = 42;
constexpr int kMatrixRow = 43;
constexpr int kFdsElement = 47;
constexpr int kFdsHeadRow = 48;
constexpr int kFdsRow = 49;

// Row marks.
constexpr int kDegreesMark = 3306;
constexpr int kPowerMark = 3309;
constexpr int kLeverageMark = 3312;
constexpr int kMeasuresMark = 3315;
constexpr int kMeasuresEndMark = 3318;
constexpr int kFdsMark = 3401;

// Data items.
constexpr int kSourceItem = 1904;
constexpr int kPowerItem = 1839;

// The digits of the measures: ForcedPrecision when exponents are forced, else 3.
int MeasurePrecision() {
  const OoMathPrefs& prefs = GetMathPrefs();
  return prefs.GetFlag(OoMathPrefs::kForceExponential) ? OoMathPrefs::GetForcedPrecision(prefs) : 3;
}

bool ForcedExponents() { return GetMathPrefs().GetFlag(OoMathPrefs::kForceExponential); }

// The closing code matters as much as the opening one: without it the text appended after the
// exponent, such as the X in X'V-1X, would be raised too.
std::string Superscript(const std::string& text) {
  return MakeRichCode(kRichSuperscript, true) + text + MakeRichCode(kRichSuperscript, false);
}

// A value is usable as a leverage: not missing and finite.
bool ValidLeverage(double x) { return !IsMissing(x) && std::isfinite(x); }

}  // namespace

// With mixture components the answer rests on the slack component alone: a negative index means
// none is chosen and VIFs are shown. The single-column flag counts just for designs without
// components. The result has to reach the heading, the term rows and the notes unchanged, or the
// columns would no longer match their titles.
bool OoEvaluationReport::ShowsVif() const {
  const OoEvaluationResults& r = *m_results;
  if (r.HasMixtureComponents()) return r.slackComponent < 0;
  return r.hasSingleColumnTerm;
}

// Writes a block of annotation in the note colour, restores the text colour and moves on a row. An
// empty string in the list gives an empty line. The method does not test whether annotations are
// on, so a caller has to check IsAnnotated first.
void OoEvaluationReport::WriteNoteLines(const std::vector<std::string>& lines) {
  SetNoteColorOn();
  for (const std::string& line : lines) WriteLine(line, -1, -1);
  RestoreTextColor();
  NextRow();
}

// ---------------------------------------------------------------- degrees of freedom

namespace {

// A label and its df, centred.
struct DfRow {
  // The rows are built from brace lists, so the order of these fields is part of the contract.
  // Lists of four values leave italic false; the two parts of the residual pass a fifth value to
  // set it.
  std::string label;
  int labelItem = -1;
  long value = 0;
  int valueItem = -1;
  bool italic = false;
};

}  // namespace

// Wraps one of two layouts in a section: a single table for an ordinary design, or a whole-plot
// and a subplot table for a split-plot one. The helpers begin and end their own tables but leave
// the closing of the section to this method.
void OoEvaluationReport::WriteDegreesOfFreedom() {
  GetStream()->SetSectionElement(kDegreesElement);
  BeginSection();
  GetStream()->SetRowElement(kDfSourceRow);
  if (m_results->isSplitPlot)
    WriteSplitPlotDf();
  else
    WriteSingleLevelDf();
  EndSection();
}

// Collects the rows first and writes them in one loop, so formatting and visibility are handled in
// one place. For 20 runs with no blocks, 9 model df, 10 residual df and 5 pure error df, the rows
// read 9, 10, 5 and 5, and the corrected total is 19.
void OoEvaluationReport::WriteSingleLevelDf() {
  const OoEvaluationResults& r = *m_results;
  SetColumnCount(2);
  AddRowMark(kDegreesMark);
  SetBold();
  WriteSpanningText(" Degrees of Freedom for Evaluation", 2, -1, -1);
  std::vector<DfRow> rows;
  // An unblocked design gets no row at all instead of a row with zero.
  if (r.blockDf > 0) rows.push_back({"Blocks       ", 1816, r.blockDf, 1817});
  rows.push_back({"Model         ", 1818, r.modelDf, 1819});
  rows.push_back({"Residuals   ", 1820, r.residualDf, 1821});
  // Lack of fit is what the residual df leave after pure error. The floor keeps the row from going
  // negative: 3 residual df with 5 pure error df would show 0, not -2.
  rows.push_back({"  Lack of Fit", 1822, std::max(0, r.residualDf - r.pureErrorDf), 1823, true});
  rows.push_back({"  Pure Error ", 1824, r.pureErrorDf, 1825, true});
  // The flag decides whether one df is taken off for the mean: 20 runs give a corrected total of
  // 19, or a plain total of 20 without it.
  if (r.subplotMeanFlag)
    rows.push_back({"Corr Total   ", 1826, r.runCount - 1L, 1827});
  else
    rows.push_back({"Total         ", 1826, r.runCount, 1827});
  for (const DfRow& row : rows) {
    // Visibility is asked for every row separately, so a hidden row is skipped while later ones
    // can still be written.
    if (!IsRowVisible()) continue;
    BeginRow();
    SetPlain();
    if (row.italic) SetStyle(kRichItalic, true);
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteText(row.label, row.labelItem, -1);
    WriteInteger(row.value, row.valueItem, -1);
    EndRow();
  }
  SetPlain();
  NextRow();
  if (IsAnnotated())
    WriteNoteLines({"   A recommendation is a minimum of 3 lack of fit df and 4 df for pure error.",
                    "     This ensures a valid lack of fit test.",
                    "     Fewer df will lead to a test that may not detect lack of fit."});
  EndTable();
}

void OoEvaluationReport::WriteSplitPlotDf() {
  const OoEvaluationResults& r = *m_results;
  // The residual rows of both tables depend on this flag. When the two estimation methods do not
  // agree, the tables go straight from the model to the total.
  const bool equivalent = r.olsGlsEquivalence < kTiny;
  // Writes one centred label and count. It tests visibility itself, so the calls below need no
  // guard; the item identifies the count, while the labels share one item.
  const auto row = [this](const std::string& label, long value, int item) {
    if (!IsRowVisible()) return;
    BeginRow();
    SetPlain();
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteText(label, kSourceItem, -1);
    WriteInteger(value, item, -1);
    EndRow();
  };

  SetColumnCount(2);
  AddRowMark(kDegreesMark);
  SetBold();
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText(" Whole-plot Degrees of Freedom", 2, -1, -1);
  if (r.wholePlotBlockDf > 0) {
    row("Blocks", r.wholePlotBlockDf, 1817);
    NextRow();
  }
  row("Model", r.wholePlotModelDf, 1905);
  if (equivalent) row("Residuals", r.wholePlotResidualDf, 1906);
  row(r.wholePlotMeanFlag ? "Corr Total" : "Total (Groups)", r.wholePlotTotalDf, 1907);
  NextRow();
  EndTable();
  // The variance components need whole-plot residual df: groups beyond the
  // whole-plot model (and blocks).
  if (IsAnnotated() && r.wholePlotResidualDf > 0)
    WriteNoteLines({"   The groups leave " + std::to_string(r.wholePlotResidualDf) +
                    " whole-plot residual df beyond the model: the variance components can be estimated."});
  else if (IsAnnotated())
    WriteNoteLines(
        {"   You must have more groups than whole-plot model df in order to estimate the variance components."});

  SetColumnCount(2);
  SetBold();
  WriteSpanningText(" Subplot Degrees of Freedom", 2, -1, -1);
  // The map is keyed by stratum: 0 holds the subplot terms, as in the term rows further down where
  // 1 is the whole plot. Looking up with find lets an absent stratum count as zero without adding
  // an entry.
  const auto subplotColumns = r.stratumModelDf.find(0);
  const int subplotCount = subplotColumns != r.stratumModelDf.end() ? subplotColumns->second : 0;
  // The subplot model asks for more columns than there are df in total. The model df are then
  // written as text with a plus sign in a different colour: with 10 total df, 12 subplot columns
  // and 10 model df the cell reads "10+". It has to be text because the integer writer takes a
  // bare number.
  if (r.totalDf < subplotCount) {
    if (IsRowVisible()) {
      BeginRow();
      SetPlain();
      SetAlignment(OoCellFormat::kAlignCenter);
      WriteText("Model", kSourceItem, -1);
      SetTextColor(StandardColor(5));
      WriteText(std::to_string(r.modelDf) + "+", 1908, -1);
      // Puts the colour back before the row ends, so that the total row below is not written in
      // the warning colour.
      SetTextColor(StandardColor(1));
      EndRow();
    }
  } else {
    row("Model", r.modelDf, 1908);
  }
  if (equivalent) row("Residuals", r.residualDf, 1909);
  row("Corr Total", r.totalDf, 1910);
  NextRow();
  EndTable();
}

// ---------------------------------------------------------------- standard errors and power

void OoEvaluationReport::WriteStandardErrors(bool xml) {
  // Order of the section: variance ratios, power settings, headings, term rows, footnotes and
  // closing notes. The two flags read here, split-plot and VIF, determine the set of columns and
  // are used again by the steps below.
  const OoEvaluationResults& r = *m_results;
  const bool split = r.isSplitPlot;
  const bool showVif = ShowsVif();
  AddRowMark(kPowerMark);
  GetStream()->SetSectionElement(kPowerElement);
  BeginSection();
  SetColumnCount(7);
  GetStream()->SetRowElement(kPowerHeadRow);

  // Both ratios are relative to the subplot variance. The block ratio is nested here, so it
  // appears just when the whole-plot ratio is known, and then for positive values alone.
  if (split && !IsMissing(r.varianceRatio)) {
    SetBold();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteLine((boost::format(" The ratio of %s to %s variance is %g (default is %g).") % "whole-plot" % "subplot" %
               r.varianceRatio % 1.0)
                  .str(),
              -1, -1);
    if (r.blockVarianceRatio > 0.0)
      WriteLine((boost::format(" The ratio of block to subplot variance is %g.") % r.blockVarianceRatio).str(), -1, -1);
    NextRow();
  }
  if (m_showPower) {
    const OoResponsePowerSpec& spec = r.GetPowerSpec();
    // Type 1 means a proportion response; any other type is described as continuous, with a delta
    // and a sigma.
    const bool proportion = spec.GetResponseType() == 1;
    SetBold();
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteLine((boost::format("Power calculations are performed using response type \"%s\".") %
               ResponseKindName(proportion ? 1 : 0))
                  .str(),
              -1, -1);
    if (proportion) {
      const vqx::ProportionSNR& p = spec.GetProportionSNR();
      // This format is shared by both branches, the longer one adding a fifth field. Boost.Format
      // throws by default when the number of arguments differs from the number of fields, so a new
      // field here needs a value in both branches. A doubled percent sign prints as one.
      const char* base =
          "Delta=%g, Proportion=%g, Run Variation (as %% grand mean proportion)=%g%%, Samples per Run=%d";
      std::string line;
      if (IsMissing(p.GetAvgRunsPerGroup()))
        line =
            (boost::format(base) % p.GetDifference() % p.GetPBar() % p.GetRunVariation() % p.GetSamplesPerRun()).str();
      else
        line = (boost::format(std::string(base) + ", Avg. Runs per Group=%.5g") % p.GetDifference() % p.GetPBar() %
                p.GetRunVariation() % p.GetSamplesPerRun() % p.GetAvgRunsPerGroup())
                   .str();
      WriteLine(line, -1, -1);
      WriteLine("Note: Currently FDS is unavailable for proportion responses.", -1, -1);
    } else {
      const vqx::ContinuousSNR& c = spec.GetContinuousSNR();
      WriteLine((boost::format("Delta=%g, Sigma=%g") % c.GetDelta() % c.GetSigma()).str(), -1, -1);
    }
    NextRow();
  }

  // The notes object has to be put in its output mode first, because the heading then takes its
  // marks from it and the term rows receive the same object. The footnotes are written from it
  // once the rows are done.
  m_notes.SetOutputMode(!xml, GetStream()->SupportsRichText());
  WriteStandardErrorHeader(xml, showVif);

  GetStream()->SetRowElement(kPowerRow);
  const std::vector<int> powerItems{kPowerItem};
  // A split-plot design lists its terms in two passes, whole-plot terms (stratum 1) before subplot
  // terms (stratum 0). Each pass runs just when its stratum has something to show. Entries of the
  // term list may be null, hence the test in the lambda before the pointer is used.
  if (split) {
    const bool wholePlotTerms = std::any_of(r.terms.begin(), r.terms.end(), [](const auto& term) {
      return term && term->IsModelTerm(false) && term->stratum == 1;
    });
    if (wholePlotTerms) WriteTermRows(r, 1, powerItems, showVif, m_showPower, m_notes);
    const auto subplot = r.stratumModelDf.find(0);
    if (subplot != r.stratumModelDf.end() && subplot->second > 0)
      WriteTermRows(r, 0, powerItems, showVif, m_showPower, m_notes);
  } else {
    WriteTermRows(r, 0, powerItems, showVif, m_showPower, m_notes);
  }
  SetPlain();
  WriteFootnotes(m_notes);
  WriteStandardErrorNotes(showVif);
  EndTable();
  EndSection();
}

void OoEvaluationReport::WriteStandardErrorHeader(bool xml, bool showVif) {
  // Builds two heading rows whose cells must line up: term, standard error, df for a split-plot
  // design, two VIF-related columns when shown, then the power columns. A column added to one row
  // needs a cell in the other, which is why the first row writes empty cells.
  const OoEvaluationResults& r = *m_results;
  const bool split = r.isSplitPlot;
  const std::string stdErrTitle = NameWithUnits("StdErr", m_notes.GetMark(0));
  // The df title carries a footnote mark just for a split-plot design whose two estimation methods
  // differ; otherwise it is plain text. The restricted title below is marked when VIFs are shown
  // for a split-plot design.
  const std::string dfTitle = split && r.olsGlsEquivalence > kTiny ? NameWithUnits("df", m_notes.GetMark(1)) : "df";
  const std::string restrictedTitle =
      showVif && split ? NameWithUnits("Restricted", m_notes.GetMark(2)) : std::string("Restricted");
  // The bare percent sign is appended after the format has been turned into a string, so it is not
  // parsed as a field. An alpha of 0.05 is scaled by 100 and gives "Power at 5 % alpha level".
  const std::string powerTitle = (boost::format("Power at %.0f") % (r.powerAlpha * 100.0)).str() +
                                 " % alpha level to detect signal/noise ratio of";

  if (IsRowVisible()) {
    BeginRow();
    SetBold();
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteEmptyCell();
    WriteEmptyCell();
    if (xml && split && !IsMissing(r.varianceRatio)) WriteNumber(r.varianceRatio, 1890, -1);
    if (split) WriteText("Error", -1, -1);
    if (showVif) {
      WriteEmptyCell();
      if (!split)
        WriteEmptyCell();
      else if (xml)
        WriteText("Restricted", 1832, -1);
      else
        WriteRichText(restrictedTitle, 1889, -1);
    }
    if (m_showPower) {
      SetAlignment(OoCellFormat::kAlignLeft);
      // The title spans three cells, while the row below writes one cell per signal-to-noise
      // ratio, so the two rows agree when the list holds three ratios.
      WriteSpannedCell(powerTitle, 3, kPowerItem, -1);
    }
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetBold();
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteText("Term", 1830, -1);
    WriteRichText(stdErrTitle, 1831, -1);
    if (split) WriteRichText(dfTitle, 754, -1);
    // The second column differs by design: a split-plot design shows the restricted VIF, any other
    // the Ri-squared. The latter is tied to the VIF by VIF = 1 / (1 - Ri-squared), so an
    // Ri-squared of 0.9 corresponds to a VIF of 10.
    if (showVif) {
      WriteText("VIF", 1832, -1);
      if (split)
        WriteText("VIF", 1889, -1);
      else
        WriteText("Ri-Squared", 1833, -1);
    }
    if (m_showPower)
      for (double sd : r.snrList) WriteText((boost::format("%g Std. Dev.") % sd).str(), kPowerItem, -1);
    EndRow();
  }
}

void OoEvaluationReport::WriteStandardErrorNotes(bool showVif) {
  const OoEvaluationResults& r = *m_results;
  if (m_showPower && r.hasNonCategoricFactors)
    WriteLine("Power is evaluated over the -1 to +1 coded factor space.", -1, -1);
  SetBold();
  if (m_showPower) {
    if (!showVif) WriteLine(" VIF and Ri-Squared values not calculated.", -1, -1);
    // The remark on minimum power makes sense just when powers were computed, a categorical factor
    // exists and some residual df remain.
    if (r.powerComputed && r.hasCategoricFactor && r.GetResidualDf() != 0)
      WriteLine(" For categorical terms, the minimum Power for each group of terms is reported.", -1, -1);
  }
  GetStream()->SetRowElement(kNoRowElement);
  NextRow();
  // From here on there is annotation alone. The lines are gathered in one vector and written
  // together at the end, so the note colour is switched on and off once.
  if (!IsAnnotated()) return;
  std::vector<std::string> lines{"   Standard errors should be similar within type of coefficient.  Smaller is better.",
                                 ""};
  if (showVif) {
    lines.insert(
        lines.end(),
        {"   The ideal VIF value is 1.0. VIFs above 10 are cause for concern. VIFs above 100 are cause for alarm,",
         "     indicating coefficients are poorly estimated due to multicollinearity.", "",
         "   Ideal Ri-squared is 0.0.  High Ri-squared means terms are correlated with each other,",
         "     possibly leading to poor models.", ""});
    if (!r.isFactorialTraits) {
      if (r.HasMixtureComponents())
        lines.insert(lines.end(), {"   For mixture designs the proportions of components must sum to one.",
                                   "     This is a constraint on the system and causes multicollinearity to exist,"});
      else
        lines.push_back(
            "   If the design has multilinear constraints multicollinearity will exist to a greater degree,");
      // Finishes the sentence begun by either branch above, the mixture or the constraint wording,
      // so this insertion has to stay directly after them.
      lines.insert(lines.end(),
                   {"     thus increasing the VIFs and the Ri-squareds, rendering these statistics useless.",
                    "     Use FDS instead.", ""});
    }
  }
  if (m_showPower && r.powerComputed) {
    // Factorial designs get a target for power; the others are told that power does not suit them
    // and are pointed to the design-space statistics, with separate wording for mixtures.
    if (r.isFactorialTraits) {
      lines.push_back("   Power should be approximately 80% for the effect you want to detect.");
    } else {
      lines.push_back(r.HasMixtureComponents()
                          ? "   Power is inappropriate for determining the usefulness of a design involving mixture "
                            "components."
                          : "   Power is an inappropriate tool to evaluate response surface designs.");
      lines.insert(
          lines.end(),
          {"     Use precision-based metrics provided in this program via fraction of design space (FDS) "
           "statistics.",
           "     Click on the Graphs button at the top of this screen, look for the [?] button on the FDS Tool ",
           "     for detailed instructions.", ""});
    }
    lines.push_back(
        "   Be sure to set the model (on previous screen) to be an estimate of the terms you expect to be "
        "significant.");
  }
  WriteNoteLines(lines);
}

// ---------------------------------------------------------------- leverages and matrix measures

void OoEvaluationReport::WriteMatrixMeasures(bool xml) {
  // The section title is written whichever parts are switched on; the leverage table and the
  // measures are then optional independently of each other. The end mark is added after the
  // section has been closed.
  GetStream()->SetSectionElement(kMatrixMeasureElement);
  BeginSection();
  SetBold();
  WriteLine(" Measures derived from the information matrix", 3, -1);
  NextRow();
  GetStream()->SetRowElement(kMatrixHeadRow);
  if (m_showLeverage) WriteLeverageTable();
  if (m_showMatrixMeasures) WriteMeasureRows(xml);
  EndSection();
  AddRowMark(kMeasuresEndMark);
}

void OoEvaluationReport::WriteLeverageTable() {
  const OoEvaluationResults& r = *m_results;
  // Key 4 stands for standard order. Here it picks the heading, the data item and the kind of
  // number printed; the sequence of the rows comes ready-made from the display order.
  const bool standardOrder = m_leverageSortKey == 4;
  const int orderItem = standardOrder ? 1838 : 1855;
  SetColumnCount(3);
  AddRowMark(kLeverageMark);
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignCenter);
    SetBold();
    WriteText(standardOrder ? "Std" : "Run", orderItem, -1);
    WriteText("Leverage", 1834, -1);
    WriteText("Space Type", 1837, -1);
    if (r.showBuildTypes) WriteText("Build Type", 1854, -1);
    EndRow();
  }

  // Unusable leverages are tested for and left out of the average just when the results report
  // some. For 0.5, a missing value and 0.7 the average is 0.6 over two runs. If none is usable the
  // average stays 0, which avoids a division by zero and suppresses the rows below.
  const bool someInvalid = r.HasInvalidLeverage();
  double sum = 0.0;
  std::size_t count = 0;
  for (double x : r.leverage)
    if (!someInvalid || ValidLeverage(x)) {
      sum += x;
      ++count;
    }
  const double average = count > 0 ? sum / static_cast<double>(count) : 0.0;

  GetStream()->SetRowElement(kMatrixRow);
  if (average > 3e-5) {
    const double limit = GetMathPrefs().GetDouble(OoMathPrefs::kLeverageLimit);
    // A run is flagged when it lies strictly above this product. With a limit of 2 and an average
    // of 0.3 the threshold is 0.6, so a leverage of 0.65 is marked and one of 0.55 is not.
    const double threshold = limit * average;
    const OoFormat fourDecimals(4, OoFormat::kFixed);
    bool flagged = false;
    for (std::size_t i = 0; i < r.displayOrder.size(); ++i) {
      const auto run = static_cast<std::size_t>(r.displayOrder[i]);
      // An index outside the leverage list is treated like a missing value and ends up as an empty
      // cell. A negative index becomes a huge unsigned number in the conversion above, so the same
      // test catches it.
      const double x = run < r.leverage.size() ? r.leverage[run] : kMissingValue;
      const bool valid = ValidLeverage(x);
      const bool high = valid && x > threshold;
      // Updated before the visibility test, so that the explanation of the # sign still appears
      // when the flagged run itself is in a hidden row.
      flagged = flagged || high;
      if (!IsRowVisible()) continue;
      const int index = static_cast<int>(i);
      BeginRow();
      SetPlain();
      SetAlignment(OoCellFormat::kAlignCenter);
      // A leverage within 3e-12 of 1 is underlined: in least squares such a run is fitted exactly,
      // whatever its response. The tolerance absorbs rounding in the calculation.
      if (valid && x > 0.999999999997) SetStyle(kRichUnderline, true);
      const auto& orders = standardOrder ? r.runIndexes : r.runOrders;
      // The stored orders count from zero, hence the added 1. A run with no entry falls back to
      // its own position, so run 0 is shown as 1.
      WriteInteger(run < orders.size() ? orders[run] + 1L : static_cast<long>(run) + 1L, orderItem, index);
      SetNumberFormat(fourDecimals);
      // An unusable leverage still takes up its cell, which keeps the space type in its column. A
      // flagged one is passed as a number together with a text ending in the # sign.
      if (!valid)
        WriteEmptyCell();
      else
        WriteNumber(x, 1834, index, high ? FormatString("%G", x) + " #" : std::string());
      WriteRichText(run < r.pointTypeTexts.size() ? r.pointTypeTexts[run] : std::string(), 1837, index);
      if (r.showBuildTypes)
        WriteRichText(run < r.buildTypeTexts.size() ? r.buildTypeTexts[run] : std::string(), 1854, index);
      SetPlain();
      EndRow();
    }
    // In ordinary least squares the leverages average to the number of coefficients over the
    // number of runs, for instance 10 / 20 = 0.5, and so cannot pass 1. The row is left out from
    // 1.001 upwards, the margin allowing for rounding.
    if (average < 1.001 && IsRowVisible()) {
      BeginRow();
      SetBold();
      WriteText("          Average =", 1835, -1);
      SetAlignment(OoCellFormat::kAlignCenter);
      SetNumberFormat(fourDecimals);
      WriteNumber(average, 1836, -1);
      EndRow();
    }
    if (flagged) {
      SetPlain();
      WriteLine(FormatString("          # Case(s) with leverage > %6.4f *(average leverage)", limit), -1, -1);
    }
  }
  if (someInvalid) {
    // Tells apart two cases: nothing usable, where no rows were written, and some usable
    // leverages, where the rows above have gaps.
    if (average <= 3e-5) {
      SetBold();
      WriteLine("          The leverages could not be calculated as the 'hat' matrix is not full rank.", 582, -1);
    } else {
      SetPlain();
      WriteLine("          One or more of the leverages cannot be calculated as the 'hat' matrix is not full rank.",
                582, -1);
    }
  }
  NextRow();
  if (IsAnnotated())
    WriteNoteLines({std::string("          Watch for leverages close to") + (r.isSplitPlot ? " or above" : "") +
                        " 1.0.  Consider replicating these points",
                    "            or make sure they are run very carefully."});
  EndTable();
}

// The text line is written in either output; XML adds a row with the bare number under the same
// item, so that a reader need not parse the text. Callers clear writeValue when there is no number
// to give.
void OoEvaluationReport::WriteMeasureLine(const std::string& text, int item, bool xml, double value, bool writeValue) {
  SetBold();
  WriteSpanningText(text, 1, item, -1);
  if (xml && writeValue && IsRowVisible()) {
    BeginRow();
    WriteNumber(value, item, -1);
    EndRow();
  }
}

namespace {

// "%10.*E" with precision - 1 digits, or the fixed form with the given format.
std::string MeasureText(double x, bool exponent, int precision, const char* fixed, int fixedDigits) {
  // The exponent form prints precision - 1 decimals, so precision counts significant digits:
  // 0.00123 with precision 3 gives 1.23E-03. In the fixed form it is the number of decimals. The
  // fixed format must contain one star, since an integer is passed ahead of the value.
  return exponent ? FormatString("%10.*E", precision - 1, x) : FormatString(fixed, fixedDigits, x);
}

}  // namespace

void OoEvaluationReport::WriteMeasureRows(bool xml) {
  const OoEvaluationResults& r = *m_results;
  const int precision = MeasurePrecision();
  const bool forced = ForcedExponents();
  const bool blocks = r.blockDf >= 1;
  const std::string indent = "          ";
  AddRowMark(kMeasuresMark);
  SetColumnCount(1);
  SetAlignment(OoCellFormat::kAlignLeft);
  if (IsAnnotated() && r.blockDf > 0) {
    SetNoteColorOn();
    WriteLine(
        indent + "Matrix measures in brackets include blocks, otherwise blocks are removed (see help for details).", -1,
        -1);
    NextRow();
    SetTextColor(StandardColor(1));
  }
  SetNumberFormat(OoFormat(OoFormat::kAutomatic));

  // Condition number: the blocks-removed value, the one with blocks in brackets.
  if (!IsMissing(r.conditionNumber)) {
    const double c = std::fabs(r.conditionNumber);
    // With precision 3, a condition number of 250 prints as 250.000 and 250000 as 2.50E+05. The
    // choice is made from the value without blocks and reused for the bracketed one, so the pair
    // is shown in the same notation.
    const bool exponent = (c > 0.0 && c <= 0.01) || c >= 100000.0 || forced;
    std::string text =
        indent + "Condition Number of Coefficient Matrix = " + MeasureText(c, exponent, precision, "%5.*f", precision);
    if (blocks && !IsMissing(r.conditionNumberWithBlocks))
      text += " [" + MeasureText(std::fabs(r.conditionNumberWithBlocks), exponent, precision, "%5.*f", precision) + "]";
    WriteMeasureLine(text, 1800, xml, r.conditionNumber, true);
    NextRow();
    if (IsAnnotated())
      WriteNoteLines({indent + "If this value is 100-1000, there is moderate to strong multicollinearity.",
                      "            Values above 1000 indicate severe multicollinearity."});
  }

  const FdsResult& fds = r.fds;
  // A maximum that is not positive drops the three variance lines and the G efficiency together,
  // with their notes.
  if (fds.maxValue > 0.0) {
    // Over a constrained region the maximum is the largest value found at the
    // vertices, the candidate points and the random points: an estimate.
    const std::string estimated = fds.IsGeneralSpace() ? kEstimatedNote : "";
    WriteMeasureLine(FormatString("          Maximum Variance Mean =  %5.*f", precision, fds.maxValue) + estimated,
                     1805, xml, fds.maxValue, true);
    // The average is marked the same way unless it was integrated exactly.
    const std::string averageMark = fds.meanIntegrated ? "" : estimated;
    WriteMeasureLine(FormatString("          Average Variance Mean =  %5.*f", precision, fds.meanValue) + averageMark,
                     1806, xml, fds.meanValue, true);
    WriteMeasureLine(FormatString("          Minimum Variance Mean =  %5.*f", precision, fds.minValue), 1884, xml,
                     fds.minValue, true);
    NextRow();
    // The efficiency is shown with two decimals fewer than the other measures, but not below none:
    // precision 3 gives 62.5. The percent text already ends in a space, so the leading space of
    // the estimate note is cut off; for an empty note the cut starts at 0.
    WriteMeasureLine(FormatString("          G Efficiency =  %5.*f ", std::max(0, precision - 2), fds.gEfficiency) +
                         "% " + estimated.substr(estimated.empty() ? 0 : 1),
                     1801, xml, fds.gEfficiency, true);
    NextRow();
    if (IsAnnotated())
      WriteNoteLines({indent + "G Efficiency is inversely related to maximum variance.",
                      "            Lack of fit runs and replicates tend to reduce the G Efficiency of a design."});
  }

  // Scaled D-optimality: nothing after the label when it is missing.
  const auto dText = [&](double d) -> std::string {
    // Numbers inside the range use the fixed form between 0.01 and 100000: with precision 3, 0.25
    // prints as 0.250 and 0.005 as 5.00E-03. Values at or below the lower bound print as zero. NaN
    // fails both comparisons and yields an empty string, as do values at or above the upper bound.
    if (d > kSmallestDouble && d < kLargestDouble) {
      const bool exponent = d <= 0.01 || d >= 100000.0 || forced;
      return MeasureText(d, exponent, precision, "%5.*f", precision);
    }
    if (d <= kSmallestDouble) return FormatString("%5.*f", precision, 0.0);
    return std::string();
  };
  {
    const double d = r.scaledDOptimality;
    const bool present = d > kSmallestDouble && d < kLargestDouble;
    std::string text = indent + "Scaled D-optimality Criterion = ";
    const std::string value = dText(d);
    if (!value.empty()) text += " " + value;
    if (r.blockDf > 0) {
      const std::string withBlocks = dText(r.scaledDOptimalityWithBlocks);
      if (!withBlocks.empty()) text += " [" + withBlocks + "]";
    }
    // XML gets a number in any case; a criterion outside the range is written as 0, even where the
    // text shows no figure.
    WriteMeasureLine(text, 1802, xml, present ? d : 0.0, true);
    NextRow();
    if (IsAnnotated()) WriteNoteLines({indent + "When comparing designs, a smaller value is better."});
  }

  const std::string matrixName = r.isSplitPlot ? "X'V" + Superscript("-1") + "X" : std::string("X'X");
  {
    // The determinant is held as a decimal mantissa and exponent, a pair that can express sizes
    // beyond the range of a double. The two are joined as text: 1.234 and -12 print as 1.234E-12.
    // Multiplying them out first could overflow or underflow.
    const int digits = forced ? precision - 1 : precision;
    std::string text = indent + "Determinant of (" + matrixName + ")" + Superscript("-1") + " =" +
                       FormatString(" %5.*fE%-+d", digits, r.detMantissa, r.detExponent);
    if (blocks) text += FormatString(" [%5.*fE%-+d]", digits, r.detMantissaWithBlocks, r.detExponentWithBlocks);
    SetBold();
    WriteSpanningText(text, 1, 1803, -1);
    // Mantissa and exponent go out as two cells with separate items, which is why this measure
    // does not use WriteMeasureLine.
    if (xml && IsRowVisible()) {
      BeginRow();
      WriteNumber(r.detMantissa, 1803, -1);
      WriteInteger(r.detExponent, 1807, -1);
      EndRow();
    }
  }

  if (r.isSplitPlot) {
    // A value below the limit counts as exact equivalence: a statement saying so comes first and
    // the condition itself is printed as 0.0. Other values use five decimals, or the exponent form
    // where that would lose the digits or grow too wide.
    const double g = r.olsGlsEquivalence;
    std::string value;
    if (g < kTiny) {
      SetBold();
      WriteSpanningText(indent + "OLS is equivalent to GLS for model estimation", 1, 1887, -1);
      value = " 0.0";
    } else if (forced || g <= 1e-5 || g >= 100000.0) {
      value = FormatString(" %10.*E", precision - 1, g);
    } else {
      value = FormatString(" %5.5f", g);
    }
    WriteMeasureLine(indent + "Generalized Equivalence Condition =" + value, 1887, xml, g, true);
  }

  {
    // Works on the magnitude, so a negative trace gets the same notation as a positive one. Zero
    // falls under the lower limit and prints in exponent form. The fixed form has three decimals:
    // 12.5 becomes 12.500.
    const auto traceText = [&](double t) {
      const bool exponent = forced || std::fabs(t) <= 0.01 || std::fabs(t) >= 100000.0;
      return exponent ? FormatString("%10.*E", precision - 1, t) : FormatString("%5.3f", t);
    };
    std::string text = indent + "Trace of (" + matrixName + ")" + Superscript("-1") + " = " + traceText(r.traceInverse);
    if (blocks) text += " [" + traceText(r.traceInverseWithBlocks) + "]";
    WriteMeasureLine(text, 1804, xml, r.traceInverse, !IsMissing(r.traceInverse));
  }

  {
    // The lower limit is smaller than for the trace because this form has five decimals: 0.0004
    // still reads 0.00040.
    const auto iText = [&](double v) {
      const bool exponent = forced || v <= 1e-5 || v >= 100000.0;
      return exponent ? FormatString("%10.*E", precision - 1, v) : FormatString("%5.5f", v);
    };
    const double value = r.integratedVariance;
    std::string text = indent + (r.hasNonCategoricFactors ? "I (Cuboidal) =" : "I =");
    text += IsMissing(value) ? " Could not calculate I due to aliasing." : " " + iText(value);
    // A constrained region's average that could not be integrated comes from
    // random points.
    if (!IsMissing(value) && r.fds.IsGeneralSpace() && r.integratedVarianceEstimated) text += kEstimatedNote;
    bool writeValue = !IsMissing(value);
    if (r.blockDf > 0) {
      writeValue = !IsMissing(r.integratedVarianceWithBlocks);
      if (writeValue) text += " [" + iText(r.integratedVarianceWithBlocks) + "]";
    }
    WriteMeasureLine(text, 1876, xml, value, writeValue);
  }

  // Printed beside the best attainable value, since the figure means little alone. Designs without
  // a categorical factor have no such line.
  if (r.hasCategoricFactor) {
    SetBold();
    WriteSpanningText(indent + "Balance =" + FormatString(" %5.5f (Best = %5.5f)", r.balance, r.bestBalance), 1, 1877,
                      -1);
  }
  NextRow();
  if (IsAnnotated())
    WriteNoteLines({indent + "These can only be used when comparing designs with the same number of runs,",
                    "            a smaller value is better."});
  EndTable();
}

// ---------------------------------------------------------------- fraction of design space

void OoEvaluationReport::WriteFdsTable(bool xml) {
  // Writes two tables in one section: a five-column one describing the space, and a nine-column
  // one with the curves. In XML, label cells that merely introduce a number are dropped, as the
  // number's item already identifies it.
  const FdsResult& fds = m_results->fds;
  GetStream()->SetSectionElement(kFdsElement);
  BeginSection();
  SetColumnCount(5);
  AddRowMark(kFdsMark);
  SetBold();
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText("  Fraction of Design Space Table", 5, -1, -1);

  GetStream()->SetRowElement(kFdsHeadRow);
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    // Kind 2, a constrained region, has no radius cell. Kind 1 is spherical and any other kind is
    // shown as cuboidal, both with their radius.
    if (fds.spaceKind == 2) {
      WriteText("Constrained ", 1861, -1);
      if (!xml) {
        SetAlignment(OoCellFormat::kAlignLeft);
        WriteText("Space", 1861, -1);
      }
    } else {
      WriteText(fds.spaceKind == 1 ? "Spherical " : "Cuboidal ", 1861, -1);
      if (!xml) {
        SetAlignment(OoCellFormat::kAlignLeft);
        WriteText("Space", 1861, -1);
        SetAlignment(OoCellFormat::kAlignRight);
        WriteText("Radius = ", 1862, -1);
      }
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteNumber(fds.radius, 1862, -1);
    }
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    if (!xml) WriteText("Points = ", 1863, -1);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteInteger(fds.pointCount, 1863, -1);
    EndRow();
  }
  // The stored mean is a variance, so its root is the standard error: 0.25 gives 0.5. The test
  // keeps missing and negative values away from the square root.
  if (!IsMissing(fds.meanValue) && fds.meanValue >= 0.0 && IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    if (!xml) {
      WriteText("Average ", 1864, -1);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteText("Std. Error =", 1864, -1);
    }
    WriteNumber(std::sqrt(fds.meanValue), 1864, -1);
    EndRow();
  }
  const double alpha = fds.fdsToleranceAlpha;
  const double proportion = fds.fdsTolerancePop;
  // The tolerance settings are shown as a pair; if either is missing or not positive, the whole
  // row is left out.
  if (!IsMissing(alpha) && !IsMissing(proportion) && alpha > 0.0 && proportion > 0.0 && IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    if (!xml) {
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteText("  Tolerance:", 1865, -1);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Alpha = ", 1865, -1);
    }
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteNumber(alpha, 1865, -1);
    SetAlignment(OoCellFormat::kAlignRight);
    if (!xml) WriteText("P = ", 1866, -1);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteNumber(proportion, 1866, -1);
    EndRow();
  }
  NextRow();
  EndTable();

  SetColumnCount(9);
  SetAlignment(OoCellFormat::kAlignCenter);
  // One item per column, in column order. The titles and the values both index this array, so
  // moving a column means changing the items, the titles and the writes in the loop together.
  static const int kItems[9] = {1856, 1860, 1857, 1858, 1859, 1875, 1872, 1873, 1874};
  if (!xml) {
    // Each column title is read downwards through the three rows: the first is "Cumul",
    // "Fraction", "Mean/Pred". An empty string keeps its place in the row.
    static const char* const kTitles[3][9] = {
        {"Cumul", "", "", "", "", "Tolerance", "", "", "Cumul"},
        {"Fraction", "StdErr", "Variance", "StdErr", "Variance", "Interval", "StdErr", "Variance", "Fraction"},
        {"Mean/Pred", "Mean", "Mean", "Pred", "Pred", "Multiplier", "Diff", "Diff", "Diff"}};
    for (const auto& titles : kTitles) {
      if (!IsRowVisible()) continue;
      BeginRow();
      for (int c = 0; c < 9; ++c) WriteText(titles[c], kItems[c], kNoIndex);
      EndRow();
    }
  }

  SetPlain();
  GetStream()->SetRowElement(kFdsRow);
  OoFormat fraction;
  fraction.Parse("0.0000");
  const OoFormat stdErr = OoMathPrefs::GetStdErrFormat();
  // The rows end with the shortest of the curves.
  std::size_t rows = std::min(static_cast<std::size_t>(m_fdsRows) + 128, fds.valueFractions.size());
  // Each row reads all four curves at the same index, so the count is cut to the shortest; an
  // empty curve gives a table with titles and no rows.
  rows = std::min({rows, fds.valueLevels.size(), fds.differenceLevels.size(), fds.differenceFractions.size()});
  for (std::size_t i = 0; i < rows; ++i) {
    if (!IsRowVisible()) continue;
    // The variance of the mean is in units of the error variance, so predicting a single
    // observation adds 1. For 0.44 the prediction variance is 1.44 and its standard error 1.2,
    // while the mean's standard error is about 0.663.
    const double v = fds.valueLevels[i];
    const double w = fds.differenceLevels[i];
    BeginRow();
    // The format is switched twice within a row: the fractions in the first and last columns have
    // four decimals, the columns between follow the preference for standard errors.
    SetNumberFormat(fraction);
    WriteNumber(fds.valueFractions[i], kItems[0], kNoIndex);
    SetNumberFormat(stdErr);
    WriteNumber(std::sqrt(v), kItems[1], kNoIndex);
    WriteNumber(v, kItems[2], kNoIndex);
    WriteNumber(std::sqrt(v + 1.0), kItems[3], kNoIndex);
    WriteNumber(v + 1.0, kItems[4], kNoIndex);
    WriteNumber(std::sqrt(v) + fds.tiMultiplier, kItems[5], kNoIndex);
    WriteNumber(std::sqrt(w), kItems[6], kNoIndex);
    WriteNumber(w, kItems[7], kNoIndex);
    SetNumberFormat(fraction);
    WriteNumber(fds.differenceFractions[i], kItems[8], kNoIndex);
    SetNumberFormat(stdErr);
    EndRow();
  }
  EndTable();
  EndSection();
}
