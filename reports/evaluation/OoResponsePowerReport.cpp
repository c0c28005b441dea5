/*
 * Calculates and prints the power to detect the signal of each response, term by term. All
 * calculation happens in the constructor: for a response it forms the signal to noise ratio, runs
 * least squares and then, for a split-plot design, the mixed model, and stores either copied term
 * rows or an error text. Write and WriteResponse only format what was stored. The vectors run
 * parallel by response index, and the two kinds of term rows are matched by position.
 */
#include "reports/evaluation/OoResponsePowerReport.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "analysis/power/OoPowerGLS.h"
#include "analysis/power/OoPowerOLS.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoResponseTable.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/ProportionSNR.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

constexpr int kEvaluationReportElement = 26;
constexpr int kPowerElement = 37;
constexpr int kPowerHeadRow = 38;
constexpr int kPowerRow = 39;
constexpr int kRandomPowerRow = 40;
constexpr int kTermNameItem = 1830;
constexpr int kPowerItem = 1839;
constexpr int kDeltaItem = 1847;
constexpr int kSigmaItem = 1848;
constexpr int kSignalToNoiseItem = 1849;
constexpr int kResponseNameItem = 1850;
constexpr int kResponseUnitsItem = 1851;
constexpr int kPercentAlphaItem = 1852;
constexpr int kVarianceRatioItem = 1890;
constexpr int kSamplesPerRunItem = 1891;
constexpr int kRunVariationItem = 1892;
constexpr int kNoIndex = INT_MAX;
constexpr int kHighlightColorPref = 17;
// Random components: 0 the residual, 3 random blocks, others the groups.
constexpr int kResidualComponent = 0;
constexpr int kBlockComponent = 3;
constexpr const char* kNoMemoryText = "Not enough memory to calculate power.";

// The power of a term row in percent: its first value, missing without one.
double PowerOf(const OoRegressionTerm& row) { return row.powers.empty() ? kMissingValue : row.powers.front(); }

bool HasPower(const OoRegressionTerm& row) { return !IsMissing(PowerOf(row)); }

// The calculation leaves its powers in the terms of the shared data, which the next response uses
// again. Copying the terms themselves, not just the pointers, keeps the rows of different
// responses apart; with shared pointers they would all show the last powers calculated.
OoResponsePowerReport::TermRows CopyRows(const OoRegressionTermList& terms) {
  OoResponsePowerReport::TermRows rows;
  rows.reserve(terms.size());
  for (const auto& term : terms) rows.push_back(std::make_shared<OoRegressionTerm>(*term));
  return rows;
}

// The digits of the input texts: ForcedPrecision when exponents are forced, else 2.
int InputDigits() {
  const OoMathPrefs& prefs = GetMathPrefs();
  return prefs.GetFlag(OoMathPrefs::kForceExponential) ? OoMathPrefs::GetForcedPrecision(prefs) : 2;
}

}  // namespace

OoResponsePowerReport::OoResponsePowerReport(std::shared_ptr<OoResponseTable> table, OoDesign& design, double alpha,
                                             std::shared_ptr<OoXRegressData> leastSquares,
                                             std::shared_ptr<OoREMLData> mixedModel, double varianceRatio)
    : m_table(std::move(table)), m_alpha(alpha), m_varianceRatio(varianceRatio) {
  const OoResponseTable& t = *m_table;
  m_delta = t.GetDeltas();
  m_sigma = t.GetSigmas();
  m_pBar = t.GetPBars();
  m_runVariation = t.GetRunVariations();
  m_samplesPerRun = t.GetSamplesPerRun();
  m_defaults = t.HasUnsetPowerInputs();
  const std::size_t responses = m_delta.size();
  // Sized for all responses before the loop, so WriteResponse can index a response whose
  // calculation failed or did not run: it finds empty rows and a ratio of 0.
  m_leastSquaresErrors.assign(responses, std::string());
  m_leastSquaresRows.assign(responses, TermRows());
  m_signalToNoise.assign(responses, 0.0);
  m_splitPlot = design.HasHardToChangeFactors(0);
  // The mixed-model vectors stay unsized for other designs, so they may be indexed only when
  // m_splitPlot is set.
  if (m_splitPlot) {
    m_mixedModelErrors.assign(responses, std::string());
    m_mixedModelRows.assign(responses, TermRows());
  }
  int residualDf = 0;
  // Both counts are widened to signed 64 bits before the subtraction, so more columns than rows
  // gives a negative number and does not wrap around. 16 rows and 11 columns leave 5; 8 rows and
  // 10 columns leave -2.
  if (leastSquares)
    residualDf = static_cast<int>(static_cast<std::int64_t>(leastSquares->X.GetRowCount()) -
                                  static_cast<std::int64_t>(leastSquares->X.GetSourceColumnCount()));
  std::vector<OoFactorInfo> factors;
  for (int i = 0; i < design.GetFactorCount(true); ++i) factors.push_back(*design.GetFactor(i));

  for (std::size_t c = 0; c < responses; ++c) {
    const auto row = static_cast<std::int32_t>(c);
    const bool proportion = t.IsProportionRow(row);
    const double delta = m_delta[c];
    // The number of deltas decides how many responses there are. The other input columns may be
    // shorter, and an entry past their end is read as missing.
    const double sigma = c < m_sigma.size() ? m_sigma[c] : kMissingValue;
    const double pBar = c < m_pBar.size() ? m_pBar[c] : kMissingValue;
    const double runVariation = c < m_runVariation.size() ? m_runVariation[c] : kMissingValue;
    const std::int32_t samples = c < m_samplesPerRun.size() ? m_samplesPerRun[c] : kMissingInt;
    const vqx::ProportionSNR proportionRatio(pBar, delta, samples, runVariation, t.UsesNormalApproximation(),
                                             t.UsesArcsine(), t.UsesLogit(), t.GetVarianceRatio());
    // A zero sigma would be a division by zero, and a missing input would give a meaningless
    // ratio. In these cases the stored ratio stays 0, which WriteResponse takes as a sign to leave
    // the response out.
    const bool computed = sigma != 0.0 && !IsMissing(sigma) && !IsMissing(delta);
    if (computed) m_signalToNoise[c] = proportion ? proportionRatio.GetRatio() : delta / sigma;
    // This local ratio is for least squares only. For a split-plot design it adds the whole-plot
    // variance to the noise, as if all runs were randomized together: delta 2, sigma 1 and
    // variance ratio 1 give 2 / sqrt(1 + 1), about 1.41. m_signalToNoise keeps the plain 2, which
    // is printed and handed to the mixed model.
    double ratio = m_signalToNoise[c];
    if (proportion)
      ratio = proportionRatio.GetRatio();
    else if (computed && m_splitPlot)
      ratio = delta / std::sqrt(sigma * sigma + sigma * sigma * m_varianceRatio);

    // Least squares must come first, because ComputeMixedModel compares its rows with the
    // least-squares rows stored for the same response.
    if (leastSquares) ComputeLeastSquares(c, *leastSquares, leastSquares, ratio, residualDf, factors);
    if (m_splitPlot && mixedModel) ComputeMixedModel(c, mixedModel, proportion, factors);
  }
}

OoResponsePowerReport::~OoResponsePowerReport() = default;

// The constructor passes the same object as data and shared: the reference serves to read the
// terms back, the pointer to hand the data to CreatePowerOLS. Failures are stored as the text of
// this one response, so the remaining responses are still calculated.
void OoResponsePowerReport::ComputeLeastSquares(std::size_t c, OoXRegressData& data,
                                                const std::shared_ptr<OoXRegressData>& shared, double ratio,
                                                int residualDf, const std::vector<OoFactorInfo>& factors) {
  try {
    std::unique_ptr<OoPowerBase> power;
    // One ratio goes in, so the power of interest is the first value of each row, the one PowerOf
    // reads.
    CreatePowerOLS(power, shared, {ratio}, m_alpha, residualDf, factors);
    power->Calculate();
    TermRows rows = CopyRows(data.terms);
    // Dropping the block terms shifts the rows behind them. ComputeMixedModel and WriteResponse
    // pair these rows with the mixed-model rows by index, so a change to which rows are kept has
    // to keep both lists in step.
    if (m_splitPlot)
      rows.erase(std::remove_if(rows.begin(), rows.end(),
                                [](const auto& term) { return term->GetTerm().GetKind() == kTermBlock; }),
                 rows.end());
    // The widest response sets the column count of the whole table; Write relies on it.
    m_termColumns = std::max(m_termColumns, static_cast<int>(rows.size()));
    m_leastSquaresRows[c] = std::move(rows);
  } catch (const CancelException&) {
    // Cancelling must not end up as an error text, so this handler stands before the one for
    // runtime_error. An exception of none of the three kinds caught here also leaves the
    // constructor.
    throw;  // the report is abandoned, not written with an error
  } catch (const std::bad_alloc&) {
    m_leastSquaresErrors[c] = kNoMemoryText;
  } catch (const std::runtime_error& error) {
    m_leastSquaresErrors[c] = error.what();
  }
}

void OoResponsePowerReport::ComputeMixedModel(std::size_t c, const std::shared_ptr<OoREMLData>& data, bool proportion,
                                              const std::vector<OoFactorInfo>& factors) {
  try {
    const double proportionRatio = m_table->GetVarianceRatio();
    OoRandomTermList groups;
    // Sets the variance of each group relative to the residual, whose own component is left as it
    // is. With m_varianceRatio 2, blocks get 1 and other groups get 2. For a proportion, the other
    // groups get the reciprocal of the table's ratio, so a table value of 2 gives 0.5.
    for (const auto& component : data->randomTerms) {
      if (component->stratum != kResidualComponent) {
        if (component->stratum == kBlockComponent) {
          component->varianceComponent = 1.0;
          // Also switches on the line about the block variance ratio, which Write prints only for
          // a value above 0.
          m_blockVarianceRatio = 1.0;
        } else if (proportion) {
          component->varianceComponent = 1.0 / proportionRatio;
        } else {
          component->varianceComponent = m_varianceRatio;
        }
      }
      // Copied after the component has been set, so the list given to CreatePowerGLS carries the
      // new variance.
      groups.push_back(std::make_shared<OoRandomTerm>(*component));
    }
    const std::shared_ptr<arma::Mat<std::int16_t>> structure = data->GetRandomStructure();
    // Thrown to the handler below, which turns it into the text shown in the "As Split-Plot:" row.
    if (!structure) throw std::runtime_error("The groups of the design are not known.");
    std::unique_ptr<OoPowerBase> power;
    // Takes the stored ratio without the whole-plot share of the noise, because the group
    // variances are passed separately; using the reduced ratio would count them twice.
    CreatePowerGLS(power, data, *structure, groups, {m_signalToNoise[c]}, m_alpha, factors);
    power->Calculate();
    m_mixedModelRows[c] = CopyRows(data->terms);
    m_termColumns = std::max(m_termColumns, static_cast<int>(m_mixedModelRows[c].size()));
    // A term with power under least squares but none in the mixed model is marked "NA*" in the
    // table, and the flag adds the footnote explaining that mark. If least squares failed, its row
    // list is empty and nothing is flagged.
    const TermRows& leastSquares = m_leastSquaresRows[c];
    const TermRows& mixed = m_mixedModelRows[c];
    for (std::size_t i = 0; i < leastSquares.size() && i < mixed.size(); ++i)
      if (HasPower(*leastSquares[i]) && !HasPower(*mixed[i])) m_wholePlotUntestable = true;
  } catch (const CancelException&) {
    throw;
  } catch (const std::bad_alloc&) {
    m_mixedModelErrors[c] = kNoMemoryText;
  } catch (const std::runtime_error& error) {
    m_mixedModelErrors[c] = error.what();
  }
}

void OoResponsePowerReport::WritePowerCell(const OoRegressionTerm& row, int index, bool xml) {
  const double p = PowerOf(row);
  // No cell is written for a missing power. The heading row skips the same least-squares terms, so
  // the randomized row can pass all its terms through here and still line up.
  if (IsMissing(p)) return;
  if (xml) WriteRichText(row.GetFullName(), kTermNameItem, index);
  const OoMathPrefs& prefs = GetMathPrefs();
  std::string text;
  // Forced precision counts total digits and two are taken for the integer part: 5 gives three
  // decimals, and 2 or less gives none. The text is capped at 99.9, so 99.97 does not appear as
  // 100.0.
  if (prefs.GetFlag(OoMathPrefs::kForceExponential))
    text = FormatString("%.*f", std::max(0, OoMathPrefs::GetForcedPrecision(prefs) - 2), std::min(p, 99.9));
  else
    text = FormatString("%.1f", std::min(p, 99.9));
  text += " %";
  // The test uses the unrounded power, so 79.96 prints as "80.0 %" but still gets the colour for
  // values below 80.
  if (!xml) SetTextColor(StandardColor(p < 80.0 ? 5 : 1));
  // The number is a fraction and the text a percentage: 82.5 is passed as 0.825 with "82.5 %".
  WriteNumber(p / 100.0, kPowerItem, index, text);
}

void OoResponsePowerReport::Write(OoExportStream& stream, const OoRect& range) {
  ClearRowMarks();
  m_highlight = GetColorPrefs().GetColor(kHighlightColorPref);
  const bool xml = stream.IsXmlStream();
  stream.SetDocumentElement(kEvaluationReportElement);
  BeginReport(stream, range);
  stream.SetSectionElement(kPowerElement);
  BeginSection();
  // One column more than the terms leaves room for the row labels of a split-plot design.
  SetColumnCount(std::max(GetMinimumColumns(), m_termColumns + 1));
  stream.SetRowElement(kPowerHeadRow);

  SetTextColor(m_highlight);
  SetAlignment(OoCellFormat::kAlignLeft);
  if (xml) {
    if (IsRowVisible()) {
      BeginRow();
      WriteText(FormatString("%.1f", m_alpha * 100.0), kPercentAlphaItem, kNoIndex);
      if (m_splitPlot) WriteNumber(m_varianceRatio, kVarianceRatioItem, -1);
      EndRow();
    }
  } else {
    WriteLine(FormatString(" Power is reported at a %.1f", m_alpha * 100.0) +
                  "% alpha level to detect the specified signal/noise ratio.",
              kPercentAlphaItem, kNoIndex);
  }
  SetTextColor(m_highlight);
  WriteLine(" Recommended power is at least 80%.", -1, -1);
  if (m_splitPlot) {
    WriteLine(FormatString(" The ratio of whole-plot to subplot variance is %g (default is %g).", m_varianceRatio, 1.0),
              -1, -1);
    if (m_blockVarianceRatio > 0.0)
      WriteLine(FormatString(" The ratio of block to subplot variance is %g.", m_blockVarianceRatio), -1, -1);
    WriteLine(
        " The noise used to calculate the power if the design had been randomized is a function of the variance "
        "ratio.",
        -1, -1);
    WriteLine(" Click the screen tips for details.", -1, -1);
    NextRow();
    WriteLine(" Power is shown for the current split-plot design.", -1, -1);
    WriteLine(" For comparison, the power of an equivalent completely randomized design is also given.", -1, -1);
  }
  if (m_aForAll) {
    NextRow();
    WriteLine(
        " Only A is listed: every main effect of this resolution III design is estimated alike, so each has the "
        "power shown for A.",
        -1, -1);
    WriteLine(" Edit the model for power to list other terms.", -1, -1);
  }
  if (m_defaults) {
    NextRow();
    SetStyle(0, true);
    SetTextColor(StandardColor(5));
    WriteLine("Signal to noise information was not changed from the default on one or more responses.", -1, -1);
    WriteLine("The power reported may not accurately reflect your process.", -1, -1);
  }
  NextRow();
  // The response tables use their own column count, at least 1 even when no response produced term
  // rows.
  SetColumnCount(std::max(1, m_termColumns));

  for (std::size_t i = 0; i < m_delta.size(); ++i) WriteResponse(i, xml);

  // The footnote belongs to the "NA*" cells, which the XML output does not contain: there, terms
  // without power are simply left out.
  if (!xml && m_wholePlotUntestable) {
    SetTextColor(StandardColor(5));
    SetStyle(1, true);
    WriteLine("* Whole-plot terms cannot be tested for significance with the current design.", -1, -1);
  }
  EndTable();
  EndSection();
  EndReport();
}

void OoResponsePowerReport::WriteResponse(std::size_t i, bool xml) {
  const auto row = static_cast<std::int32_t>(i);
  const bool proportion = m_table->IsProportionRow(row);
  // The second input is the proportion for a proportion response and sigma otherwise. Entries past
  // the end of the column count as missing.
  const double secondInput =
      proportion ? (i < m_pBar.size() ? m_pBar[i] : kMissingValue) : (i < m_sigma.size() ? m_sigma[i] : kMissingValue);
  SetTextColor(StandardColor(1));
  GetStream()->SetRowElement(kPowerHeadRow);
  // Returns before the name row, so a response without usable inputs leaves no heading behind. A
  // delta of 0 also gives a ratio of 0 and is left out in the same way.
  if (m_signalToNoise[i] == 0.0 || IsMissing(m_delta[i]) || IsMissing(secondInput)) return;

  if (IsRowVisible()) {
    BeginRow();
    SetTextColor(StandardColor(1));
    SetStyle(1, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    const OoStringArray& names = m_table->GetNames();
    const OoStringArray& units = m_table->GetUnits();
    // A missing name is replaced so that the response still has a heading, whereas missing units
    // are just omitted.
    const std::string name = i < names.size() && !names[i].empty() ? names[i] : std::string("Blank");
    WriteRichText(name, kResponseNameItem, -1);
    if (i < units.size() && !units[i].empty()) WriteRichText(units[i], kResponseUnitsItem, -1);
    EndRow();
  }
  const int d = InputDigits();
  if (IsRowVisible()) {
    BeginRow();
    SetTextColor(StandardColor(1));
    SetStyle(1, true);
    if (proportion) {
      WriteRichText(FormatString("Signal (delta) = %.*f", d, m_delta[i]), kDeltaItem, -1);
      for (int k = 0; k < 3; ++k) WriteEmptyCell();
      WriteRichText(FormatString("Signal/Noise = %.*f", d, m_signalToNoise[i]), kSignalToNoiseItem, -1);
      WriteEmptyCell();
      WriteRichText(FormatString("Proportion = %.*f", d, m_pBar[i]), kSigmaItem, -1);
      WriteEmptyCell();
      WriteRichText(FormatString("Run Variation = %.*f%%", d, m_runVariation[i]), kRunVariationItem, -1);
      WriteEmptyCell();
      WriteRichText(FormatString("Samples/Run = %.d", m_samplesPerRun[i]), kSamplesPerRunItem, -1);
      WriteEmptyCell();
    } else {
      WriteRichText(FormatString("Signal (delta) = %.*f", d, m_delta[i]), kDeltaItem, -1);
      WriteEmptyCell();
      WriteRichText(FormatString("Noise (sigma) = %.*f", d, m_sigma[i]), kSigmaItem, -1);
      WriteEmptyCell();
      WriteRichText(FormatString("Signal/Noise (delta/sigma) = %.*f", d, m_signalToNoise[i]), kSignalToNoiseItem, -1);
    }
    EndRow();
  }
  GetStream()->SetRowElement(kPowerRow);
  const TermRows& leastSquares = m_leastSquaresRows[i];
  // Null means that this is not a split-plot design; the code below tests the pointer before using
  // the mixed rows.
  const TermRows* mixed = m_splitPlot ? &m_mixedModelRows[i] : nullptr;

  if (xml) {
    const auto writeRows = [&](const TermRows& rows) {
      for (std::size_t j = 0; j < rows.size(); ++j) {
        if (!HasPower(*rows[j]) || !IsRowVisible()) continue;
        BeginRow();
        WritePowerCell(*rows[j], static_cast<int>(j), true);
        EndRow();
      }
    };
    // kPowerRow carries the power of the design as it is. For a split-plot design that is the
    // mixed-model rows, and the least-squares rows then move to kRandomPowerRow; otherwise the
    // least-squares rows keep kPowerRow.
    if (mixed != nullptr) {
      writeRows(*mixed);
      GetStream()->SetRowElement(kRandomPowerRow);
    }
    writeRows(leastSquares);
    NextRow();
    return;
  }

  if (IsRowVisible()) {
    BeginRow();
    SetTextColor(StandardColor(1));
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignCenter);
    // The blank cell stands above the labels "As Split-Plot:" and "If Randomized:"; without it the
    // term names would sit one column too far left.
    if (m_splitPlot) WriteEmptyCell();
    for (std::size_t j = 0; j < leastSquares.size(); ++j) {
      // Terms with least-squares power define the columns, so both power rows below must choose
      // their terms by the same rule.
      if (!HasPower(*leastSquares[j])) continue;
      std::string name = leastSquares[j]->GetName(false, -1);
      WriteRichText(name, kTermNameItem, static_cast<int>(j));
    }
    EndRow();
  }
  if (mixed != nullptr && IsRowVisible()) {
    BeginRow();
    SetStyle(1, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    SetTextColor(StandardColor(1));
    WriteText("As Split-Plot:", -1, -1);
    SetStyle(0, true);
    // No rows means there is no split-plot power to show, and the text stored for the response
    // takes the place of the cells.
    if (mixed->empty()) {
      SetTextColor(StandardColor(5));
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteRichText(m_mixedModelErrors[i], kPowerItem, kNoIndex);
    } else {
      SetTextColor(StandardColor(1));
      SetAlignment(OoCellFormat::kAlignCenter);
      for (std::size_t j = 0; j < leastSquares.size(); ++j) {
        // The index only grows, so a mixed list that is shorter leaves cells out at the right end
        // and does not shift the ones before.
        if (!HasPower(*leastSquares[j]) || j >= mixed->size()) continue;
        const OoRegressionTerm& term = *(*mixed)[j];
        if (HasPower(term)) {
          WritePowerCell(term, 0, false);
        } else {
          SetStyle(1, true);
          SetTextColor(StandardColor(5));
          // The mark fills the cell of an untestable term. Writing nothing would move the powers
          // that follow under the wrong names.
          WriteText("NA*", -1, -1);
          SetStyle(0, true);
        }
      }
    }
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    if (m_splitPlot) {
      SetStyle(1, true);
      SetAlignment(OoCellFormat::kAlignLeft);
      SetTextColor(StandardColor(1));
      WriteText("If Randomized:", -1, -1);
    }
    SetStyle(0, true);
    // Same rule as in the split-plot row: either the powers or the stored error text, never both.
    if (leastSquares.empty()) {
      SetTextColor(StandardColor(5));
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteRichText(m_leastSquaresErrors[i], kPowerItem, kNoIndex);
    } else {
      SetTextColor(StandardColor(1));
      SetAlignment(OoCellFormat::kAlignCenter);
      for (std::size_t j = 0; j < leastSquares.size(); ++j)
        WritePowerCell(*leastSquares[j], static_cast<int>(j), false);
    }
    EndRow();
  }
  NextRow();
}

// Gives null when memory runs out while the report is being made, so the caller must test the
// pointer. Memory failures inside the calculation of a response are caught there and become its
// error text. Other exceptions, such as a cancel, pass through to the caller, who otherwise owns
// the returned report.
OoResponsePowerReport* CreateResponsePowerReport(std::shared_ptr<OoResponseTable> table, OoDesign& design, double alpha,
                                                 std::shared_ptr<OoXRegressData> leastSquares,
                                                 std::shared_ptr<OoREMLData> mixedModel, double varianceRatio) {
  try {
    return new OoResponsePowerReport(std::move(table), design, alpha, std::move(leastSquares), std::move(mixedModel),
                                     varianceRatio);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
