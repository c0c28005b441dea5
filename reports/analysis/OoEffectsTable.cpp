/*
 * Builds and serves the effects list of a fitted model as a table, either in an effects form
 * (standardized effect, sum of squares, percentage) or in a variance form (df, mean square, F and
 * p). BuildEffectsTable drives the filling: FillRows lays out the columns and the term rows, then
 * the error rows and the footer rows are appended below them. Term cells are mostly read from the
 * regression terms when asked for, while the cell store holds the calculated values and the
 * appended rows. Percentages are worked out on reading, because the total they divide by keeps
 * growing until the last error row is added. The model editor later changes just the row flags of
 * the terms, from which the row status is derived.
 */
#include "reports/analysis/OoEffectsTable.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/UnitsText.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoFTest.h"

#include <algorithm>
#include <utility>

namespace {

// Totals of sums of squares at or below this give no percentages.
constexpr double kNegligibleTotal = 3e-12;

// Pairs the item id by which the code finds a column with its header text. The position in the
// list built from these becomes the column index.
struct ColumnSpec {
  int item;
  const char* header;
};

// The difference of two sums of squares; missing when either is.
double Difference(double a, double b) { return IsMissing(a) || IsMissing(b) ? kMissingValue : a - b; }

// A pure-error or residual value that the effects do not hold counts as 0.
double PresentOrZero(double value) { return IsMissing(value) ? 0.0 : value; }
// Integers have their own missing marker, so the test is against kMissingInt instead of IsMissing.
int PresentOrZero(int value) { return value == kMissingInt ? 0 : value; }

}  // namespace

OoEffectsTable::~OoEffectsTable() = default;

OoEMSEffectsTable::~OoEMSEffectsTable() = default;

// ---------------------------------------------------------------- filling

void OoEffectsTable::BuildColumns() {
  // Status and term come first in both forms. GetCell and GetRowStatus rely on this when they read
  // the status of an appended row from column 0.
  std::vector<ColumnSpec> columns = {{kStatusColumn, ""}, {kTermColumn, "Term"}};
  if (m_effectsForm) {
    if (m_aliasesShown) columns.push_back({kAliasesColumn, "Aliases"});
    columns.push_back({kEffectColumn, "Stdized Effect"});
    // With m_split set, the effects form drops the sum of squares and percentage columns, and the
    // variance form drops F and p. Code that looks up these columns must therefore cope with an
    // index of -1.
    if (!m_split) {
      columns.push_back({kSumOfSquaresColumn, "Sum of Squares"});
      columns.push_back({kContributionColumn, "% Contribution"});
    }
  } else {
    columns.push_back({kDfColumn, "df"});
    columns.push_back({kSumOfSquaresColumn, "Sum of Squares"});
    columns.push_back({kMeanSquareColumn, "Mean Square"});
    if (!m_split) {
      columns.push_back({kFValueColumn, "F Value"});
      columns.push_back({kProbColumn, "Prob > F"});
    }
  }
  m_columnIds.clear();
  for (const ColumnSpec& column : columns) m_columnIds.push_back(column.item);
  // One row per term, in list order, so a term row's index is also its index in m_terms. Appended
  // rows follow after these.
  Resize(static_cast<std::int32_t>(columns.size()), static_cast<std::int32_t>(m_terms.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) SetHeaderLines(static_cast<std::int32_t>(i), columns[i].header);
}

// Starts the table afresh, so it has to run before AddErrorRow and AddFooterRow: it resets their
// counts and the total. The form, alias and split members are set before BuildColumns because the
// choice of columns depends on them.
void OoEffectsTable::FillRows(const OoRegressionTermList& terms, const OoSumSquares& residual, const AliasMap* aliases,
                              bool effectsForm) {
  m_errorRowCount = 0;
  m_summaryRowCount = 0;
  m_total = 0.0;
  m_terms = terms;
  m_effectsForm = effectsForm;
  // A null map is treated as an empty one, which also leaves out the Aliases column.
  m_aliases = aliases != nullptr ? *aliases : AliasMap();

  // A map whose entries are all empty lists does not earn a column. The variance form never shows
  // aliases, whatever the map holds.
  m_aliasesShown = effectsForm && std::any_of(m_aliases.begin(), m_aliases.end(),
                                              [](const auto& entry) { return !entry.second.empty(); });
  // One model term with columns in a stratum other than kStratumSplitPlot and kStratumOverall is
  // enough to switch the whole table to the split layout.
  m_split = std::any_of(m_terms.begin(), m_terms.end(), [](const auto& term) {
    return term->GetColumnCount(false) > 0 && term->IsModelTerm(false) && term->stratum != kStratumSplitPlot &&
           term->stratum != kStratumOverall;
  });
  BuildColumns();

  // Cells the terms do not fill read as missing.
  const OoTableExtent extent = GetExtent();
  for (std::int32_t column = 0; column < extent.columns; ++column)
    for (std::int32_t row = 0; row < extent.rows; ++row) CellAt(column, row) = OoValue(kMissingValue);

  const double residualMeanSquare = residual.MeanSquare();
  const int meanSquareColumn = FindColumn(kMeanSquareColumn);
  const int fColumn = FindColumn(kFValueColumn);
  const int pColumn = FindColumn(kProbColumn);
  for (std::size_t i = 0; i < m_terms.size(); ++i) {
    const OoRegressionTerm& term = *m_terms[i];
    const int columns = term.GetColumnCount(false);
    // A term without columns has no degrees of freedom to divide by. Its calculated cells stay
    // missing and it adds nothing to the total.
    if (columns == 0) continue;
    const double ss = term.ss.ss;
    if (m_effectsForm) {
      // The intercept is left out of the total, so percentages describe the remaining terms and
      // the error rows. A term with a sum of squares but no effect is not counted either.
      if (!IsMissing(ss) && !IsMissing(term.effect) && !term.GetTerm().IsIntercept()) m_total += ss;
      continue;
    }
    if (IsMissing(ss)) continue;
    const auto row = static_cast<std::int32_t>(i);
    // For example, a sum of squares of 12 over 3 columns gives a mean square of 4.
    const double meanSquare = ss / columns;
    CellAt(meanSquareColumn, row) = OoValue(meanSquare);
    // The F and p columns do not exist in the split layout, so their indexes are -1 here and must
    // not reach CellAt.
    if (m_split) continue;
    const OoFTest test = MakeFTest(meanSquare, residualMeanSquare, columns, residual.df);
    CellAt(fColumn, row) = OoValue(test.F);
    CellAt(pColumn, row) = OoValue(test.FormatPValue());
  }
}

// Every column starts as missing, so a value the caller does not set reads as missing and not as
// zero. The row is sized from m_columnIds, so the columns must already be built.
std::vector<OoValue> OoEffectsTable::NewRow(int status, const std::string& name) const {
  std::vector<OoValue> row(m_columnIds.size(), OoValue(kMissingValue));
  SetRowValue(row, kStatusColumn, OoValue(status));
  SetRowValue(row, kTermColumn, OoValue(name));
  return row;
}

// A value for a column absent from the current layout is dropped silently. This lets AddErrorRow
// set the same items without asking which columns are present.
void OoEffectsTable::SetRowValue(std::vector<OoValue>& row, int item, const OoValue& value) const {
  const int column = FindColumn(item);
  if (column >= 0) row[static_cast<std::size_t>(column)] = value;
}

// Adds a row such as lack of fit below the terms. In the effects form its sum of squares joins the
// total, which lowers the percentages of the terms as well. With terms summing to 90 and an error
// row of 10, a term of 45 reads 45 percent, not 50.
void OoEffectsTable::AddErrorRow(const std::string& name, int df, double ss, bool effectsForm) {
  std::vector<OoValue> row = NewRow(kTermStatusNotSelected, name);
  SetRowValue(row, kSumOfSquaresColumn, OoValue(ss));
  SetRowValue(row, kEffectColumn, OoValue(kMissingValue));
  if (effectsForm) {
    if (m_aliasesShown) SetRowValue(row, kAliasesColumn, OoValue(std::string()));
    if (!IsMissing(ss)) m_total += ss;
  } else {
    SetRowValue(row, kDfColumn, OoValue(static_cast<std::int32_t>(df)));
    // With 6 over 3 degrees of freedom the cell holds 2; with no degrees of freedom it is missing,
    // which avoids a division by zero.
    SetRowValue(row, kMeanSquareColumn, OoValue(df > 0 && !IsMissing(ss) ? ss / df : kMissingValue));
  }
  AppendRow(row);
  ++m_errorRowCount;
}

// Unlike AddErrorRow, this places values by position: the first one lands right after the term
// column, or after the aliases column when that is shown. Callers must pass them in column order.
// Nothing is added to the total.
void OoEffectsTable::AddFooterRow(const std::string& name, const std::vector<OoValue>& values) {
  std::vector<OoValue> row = {OoValue(kTermStatusNone), OoValue(name)};
  if (m_aliasesShown) row.emplace_back(std::string());
  row.insert(row.end(), values.begin(), values.end());
  AppendRow(row);
  ++m_summaryRowCount;
}

// ---------------------------------------------------------------- cells

int OoEffectsTable::FindColumn(int item) const {
  const auto found = std::find(m_columnIds.begin(), m_columnIds.end(), item);
  return found == m_columnIds.end() ? -1 : static_cast<int>(found - m_columnIds.begin());
}

OoCellDataItem OoEffectsTable::GetCellDataItem(std::int32_t column, std::int32_t /*row*/) const {
  const bool inside = column >= 0 && static_cast<std::size_t>(column) < m_columnIds.size();
  return {inside ? m_columnIds[static_cast<std::size_t>(column)] : -1, kMissingInt};
}

// With a total of 120, a sum of squares of 30 gives 25 percent. When the total is negligible, the
// stored cell is returned, which FillRows left missing for term rows.
OoValue OoEffectsTable::Contribution(double ss, std::int32_t column, std::int32_t row) const {
  if (m_total > kNegligibleTotal) return OoValue(IsMissing(ss) ? kMissingValue : 100.0 * ss / m_total);
  return CellAt(column, row);
}

OoValue OoEffectsTable::TermCell(int item, const OoRegressionTerm& term, std::int32_t column, std::int32_t row) const {
  switch (item) {
    case kStatusColumn:
      return OoValue(GetRowStatus(row));
    case kTermColumn:
      return OoValue(term.GetName(true, -1));
    case kAliasesColumn: {
      const auto found = m_aliases.find(term.GetTerm());
      if (found == m_aliases.end()) return OoValue(std::string());
      return OoValue(JoinWithConjunction(found->second, " ", std::string(), false));
    }
    case kEffectColumn:
      return OoValue(term.effect);
    case kSumOfSquaresColumn:
      return OoValue(term.ss.ss);
    case kContributionColumn:
      return Contribution(term.ss.ss, column, row);
    case kDfColumn:
      return OoValue(static_cast<std::int32_t>(term.GetColumnCount(false)));
    default:
      return CellAt(column, row);
  }
}

void OoEffectsTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  const OoTableExtent extent = GetExtent();
  if (column < 0 || row < 0 || column >= extent.columns || row >= extent.rows) {
    out = OoValue(std::string());
    return;
  }
  const int item = m_columnIds[static_cast<std::size_t>(column)];
  // Appended rows have no term behind them, so their cells come from the store. The percentage is
  // the exception, as it needs the final total.
  if (!IsTermRow(row)) {
    out = CellAt(column, row);
    if (!m_effectsForm || item != kContributionColumn || m_total <= kNegligibleTotal) return;
    const int ssColumn = FindColumn(kSumOfSquaresColumn);
    const double ss = ssColumn < 0 ? kMissingValue : CellAt(ssColumn, row).ToDouble();
    // Status kTermStatusNone marks footer rows, which get no percentage; error rows carry
    // kTermStatusNotSelected and do.
    if (CellAt(0, row).ToInt() != kTermStatusNone && !IsMissing(ss)) out = OoValue(100.0 * ss / m_total);
    return;
  }

  const OoRegressionTerm& term = *m_terms[static_cast<std::size_t>(row)];
  const bool aliased = term.IsAliased(-1);
  const bool shown = !aliased && !IsMissing(term.ss.ss);
  // Status and name show for every term. Alias names show unless the term is itself aliased, and
  // the numeric cells need a term that is not aliased and has a sum of squares.
  if (shown || item == kStatusColumn || item == kTermColumn || (item == kAliasesColumn && !aliased)) {
    out = TermCell(item, term, column, row);
    return;
  }
  if (m_showAliased && item == kSumOfSquaresColumn && (aliased || term.IsModelTerm(false))) {
    out = OoValue(std::string("Aliased"));
    return;
  }
  out = OoValue(std::string());
}

// For a term row the flags decide first, in the order forced, required, error, model, so a flagged
// term keeps that status even when it is aliased. Unflagged terms count as not selected if they
// have a sum of squares or an F value, and as aliased otherwise.
int OoEffectsTable::GetRowStatus(std::int32_t row) const {
  if (row < 0 || row >= GetExtent().rows || GetExtent().columns == 0) return kTermStatusNone;
  if (!IsTermRow(row)) {
    const OoValue& stored = CellAt(0, row);
    if (stored.IsMissing()) return kTermStatusAliased;
    const int status = stored.ToInt();
    return status == kMissingInt ? kTermStatusAliased : status;
  }
  const OoRegressionTerm& term = *m_terms[static_cast<std::size_t>(row)];
  if (term.rowFlags.forced) return kTermStatusForced;
  if (term.rowFlags.required) return kTermStatusRequired;
  if (term.rowFlags.error) return kTermStatusError;
  if (term.rowFlags.model) return kTermStatusSelected;
  if (term.IsAliased(-1)) return kTermStatusAliased;
  if (!IsMissing(term.ss.ss) || !IsMissing(term.fValue)) return kTermStatusNotSelected;
  return kTermStatusAliased;
}

// ---------------------------------------------------------------- model editor

void OoEffectsTable::UpdateRow(const OoModelEditData& data, const OoUserModel& required, std::int32_t row) {
  if (!IsTermRow(row)) return;
  OoRegressionTerm& term = *m_terms[static_cast<std::size_t>(row)];
  const OoModelTerm& modelTerm = term.GetTerm();
  // One flag at a time, so that a term the user moves from the error into
  // the model no longer reads as error.
  OoTermRowFlags flags;
  // The curvature term follows its own switch in the edit data and is not looked up in the lists.
  // For other terms the first match wins, so a forced term that is also selected reads as forced.
  if (modelTerm.GetKind() == kTermCurvature)
    flags.model = data.HasCurvatureTerm();
  else if (data.IsForced(modelTerm))
    flags.forced = true;
  else if (required.Contains(modelTerm))
    flags.required = true;
  else if (data.IsInSecondList(modelTerm))
    flags.error = true;
  else if (data.IsSelected(modelTerm))
    flags.model = true;
  term.rowFlags = flags;
}

void OoEffectsTable::UpdateAllRows(const OoModelEditData& data, const OoUserModel& required) {
  for (std::int32_t row = 0; row < GetExtent().rows; ++row) UpdateRow(data, required, row);
}

// A row of -1 first fits the row count to the edit data and then refreshes every row. Row 0 also
// refreshes every row, without resizing, and a higher row refreshes just itself.
void OoEffectsTable::SetFromTerm(OoModelTable& table, const OoModelEditData& data, std::int32_t row) {
  table.SetModelKind(data.purpose);
  table.SetForcedList(data.IsSecondListForced());
  const OoTableExtent extent = table.GetExtent();
  if (row == -1 && extent.columns > 0) {
    const std::int32_t wanted = data.master.GetTermCount() + data.errorRowCount + data.summaryRowCount;
    // The last row (a summary row in an effects list) stays last.
    if (extent.rows < wanted)
      table.InsertRows(std::max(extent.rows - 1, 0), wanted - extent.rows);
    else if (extent.rows > wanted)
      table.DeleteRows(std::max(wanted - 1, 0), extent.rows - wanted);
  }
  OoUserModel required;
  // Without traits the required model stays empty, so no row is flagged as required.
  if (const OoAnalysisTraits* traits = data.GetTraits()) traits->BuildDesignModel(required);
  if (row <= 0)
    table.UpdateAllRows(data, required);
  else
    table.UpdateRow(data, required, row);
}

// ---------------------------------------------------------------- factories

std::unique_ptr<OoEffectsTable> BuildEffectsTable(const OoEffects& effects, int stratum, bool showAliased) {
  const int pureErrorDf = PresentOrZero(effects.GetPureErrorDf(stratum));
  const double pureErrorSS = PresentOrZero(effects.GetPureErrorSS(stratum));
  const int residualDf = PresentOrZero(effects.GetResidualDf(stratum));
  // Kept as it is when missing, unlike the values above, so that lack of fit and the residual
  // footer show a missing value instead of a zero.
  const double residualSS = effects.GetResidualSS();
  const bool effectsForm = effects.AreEffectsDefined();

  auto table = std::make_unique<OoEffectsTable>();
  table->SetShowAliased(showAliased);
  const std::pair<double, double> margins =
      effectsForm ? effects.GetLenthMargins() : std::pair<double, double>(kMissingValue, kMissingValue);
  // Error rows must be added after this call and before the footers, which close the table.
  table->FillRows(effects.GetTable(), OoSumSquares(residualSS, residualDf), &effects.GetAliasNames(), effectsForm);

  if (!effects.IsGroupVaried() && (pureErrorDf != 0 || residualDf != 0)) {
    // With 8 residual and 3 pure error degrees of freedom, lack of fit gets 5 and the difference
    // of the two sums of squares. If nothing is left over, its sum of squares is set to 0.
    const int lackOfFitDf = residualDf - pureErrorDf;
    table->AddErrorRow("Lack of Fit", lackOfFitDf, lackOfFitDf > 0 ? Difference(residualSS, pureErrorSS) : 0.0,
                       effectsForm);
    table->AddErrorRow("Pure Error", pureErrorDf, pureErrorDf > 0 ? pureErrorSS : 0.0, effectsForm);
  }

  // The margins are missing in the variance form, so that form ends with the residual row. One
  // missing margin is enough to choose it.
  if (IsMissing(margins.first) || IsMissing(margins.second)) {
    std::vector<OoValue> values = {OoValue(static_cast<std::int32_t>(residualDf)), OoValue(residualSS)};
    if (!IsMissing(residualSS) && residualDf > 0) values.emplace_back(residualSS / residualDf);
    table->AddFooterRow("Residuals", values);
  } else {
    table->AddFooterRow("Lenth's ME", {OoValue(margins.first)});
    table->AddFooterRow("Lenth's SME", {OoValue(margins.second)});
  }
  return table;
}
