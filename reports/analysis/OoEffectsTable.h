#pragma once
// OoEffectsTable: the effects list of a response, one row per term of its
// effects (OoEffects, analysis/) followed by the error rows "Lack of Fit" and
// "Pure Error" and the summary rows "Residuals", or "Lenth's ME" and "Lenth's
// SME". It is the table of the effects list window (with the model editor's
// statuses, OoEffectsTable::SetFromTerm) and the effects report of the script
// export commands (BuildEffectsTable with stratum 0 and showAliased false).
//
// Two forms. The effects form (factorial effects): status, "Term", "Aliases"
// (when some term has aliases), "Stdized Effect", "Sum of Squares" and
// "% Contribution". The ANOVA form: status, "Term", "df", "Sum of Squares",
// "Mean Square", "F Value" and "Prob > F". A split model (a model term in a
// stratum other than 0 and 5) has no sums of squares and percentages in the
// effects form and no F tests in the ANOVA form.
//
// The terms are shared with the effects: the statuses that the model editor
// sets live in the terms' row flags (OoRegressionTerm::rowFlags). Rows past
// the terms are stored in the cells.
#include "analysis/regression/OoXRegressData.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoSumSquares.h"
#include "reports/analysis/OoModelTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoEffects;
class OoModelEditData;

class OoEffectsTable : public OoTermTable {
 public:
  // A term's alias texts, by term.
  using AliasMap = std::map<OoModelTerm, std::vector<std::string>>;

  // Columns by their data items.
  static constexpr int kStatusColumn = 294;
  static constexpr int kTermColumn = 273;
  static constexpr int kAliasesColumn = 295;
  static constexpr int kEffectColumn = 275;
  static constexpr int kSumOfSquaresColumn = 276;
  static constexpr int kContributionColumn = 272;
  static constexpr int kDfColumn = 293;
  static constexpr int kMeanSquareColumn = 289;
  static constexpr int kFValueColumn = 290;
  static constexpr int kProbColumn = 291;

  // Empty, with show aliased set and a total of 0.
  OoEffectsTable() = default;
  ~OoEffectsTable() override;

  // A term row shows every cell when the term has a sum of squares and no
  // aliased column, and its aliases whenever it has no aliased column;
  // otherwise its status and name, "Aliased" as sum of squares (with show
  // aliased, for an aliased or model term) and empty texts. "% Contribution"
  // is 100 SS / total when the total is above 3e-12 (error rows too), else
  // the stored cell. Rows past the terms give their stored cells.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  // The column's data item (-1 past the last column) with no index.
  OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t row) const override;
  // effectsReport, effectsHead and effectsRow.
  int GetTableId() const override { return 50; }
  int GetHeaderRowId() const override { return 51; }
  int GetRowId(std::int32_t /*row*/) const override { return 52; }

  // A term row's flags from the edit data, one flag at a time: a curvature
  // term is in the model when the edit data includes curvature; another term
  // is forced, else required, else left in the error (second list), else in
  // the model (selected), else none.
  void UpdateRow(const OoModelEditData& data, const OoUserModel& required, std::int32_t row) override;
  // UpdateRow for every row.
  void UpdateAllRows(const OoModelEditData& data, const OoUserModel& required) override;
  // A term row: forced 5, required 2, error 0, model 1, an aliased column 6,
  // a sum of squares or F value 3, else 6. Other rows: the stored status
  // (6 for an empty cell); -1 outside the table.
  int GetRowStatus(std::int32_t row) const override;

  // Appends a summary row [status -1, name, values...], the values filling
  // the columns after the name (after an empty "Aliases" cell when shown).
  virtual void AddFooterRow(const std::string& name, const std::vector<OoValue>& values);

  // Lays the table out for the terms: the columns of the form, one row per
  // term, the total of the effects' sums of squares (effects form), and the
  // mean squares and F tests against the residual (ANOVA form). Clears the
  // error and summary rows.
  void FillRows(const OoRegressionTermList& terms, const OoSumSquares& residual, const AliasMap* aliases,
                bool effectsForm);
  // Appends an error row (status 3): its name, sum of squares and, in the
  // effects form, a missing effect and an empty "Aliases" cell (the sum of
  // squares joins the total); in the ANOVA form its df and mean square.
  void AddErrorRow(const std::string& name, int df, double ss, bool effectsForm);

  // Brings the statuses of a model or effects table up to date with the edit
  // data: row -1 first sizes the table to the candidates plus the edit data's
  // error and summary rows (new rows before the last one, surplus rows taken
  // from just before it); row 0 or -1 updates every row, another row only
  // that one. The required model is the design model of the edit data's
  // analysis traits.
  static void SetFromTerm(OoModelTable& table, const OoModelEditData& data, std::int32_t row);

  // The column of a data item; -1 when the table has none.
  int FindColumn(int item) const;

  void SetShowAliased(bool show) { m_showAliased = show; }
  bool GetShowAliased() const { return m_showAliased; }
  double GetTotal() const { return m_total; }
  bool IsEffectsForm() const { return m_effectsForm; }
  bool IsSplit() const { return m_split; }
  bool AreAliasesShown() const { return m_aliasesShown; }
  int GetErrorRowCount() const { return m_errorRowCount; }
  int GetSummaryRowCount() const { return m_summaryRowCount; }
  const OoRegressionTermList& GetTerms() const { return m_terms; }
  const std::vector<int>& GetColumnIds() const { return m_columnIds; }
  // The alias texts of the terms that have aliases.
  const AliasMap& GetAliases() const { return m_aliases; }

 private:
  void BuildColumns();
  // A new row of missing values with the status and the name.
  std::vector<OoValue> NewRow(int status, const std::string& name) const;
  void SetRowValue(std::vector<OoValue>& row, int item, const OoValue& value) const;
  bool IsTermRow(std::int32_t row) const { return row >= 0 && static_cast<std::size_t>(row) < m_terms.size(); }
  // The cell of a term row that is shown in full.
  OoValue TermCell(int item, const OoRegressionTerm& term, std::int32_t column, std::int32_t row) const;
  // 100 ss / total, or the stored cell when the total is 3e-12 or less.
  OoValue Contribution(double ss, std::int32_t column, std::int32_t row) const;

  OoRegressionTermList m_terms;
  double m_total = 0.0;
  bool m_effectsForm = false;
  bool m_split = false;
  bool m_aliasesShown = false;
  bool m_showAliased = true;
  int m_errorRowCount = 0;
  int m_summaryRowCount = 0;
  AliasMap m_aliases;
  std::vector<int> m_columnIds;
};

// An effects table made by the effects list window for an effects-selection
// model analysed by expected mean squares; it behaves as its base.
class OoEMSEffectsTable : public OoEffectsTable {
 public:
  OoEMSEffectsTable() = default;
  ~OoEMSEffectsTable() override;
};

// The effects table of the effects for an error stratum (0 split plot or
// least squares, 1 whole plot, 5 overall): the term rows; unless the groups
// vary, "Lack of Fit" and "Pure Error" when the stratum's residual or pure
// error has degrees of freedom; then "Lenth's ME" and "Lenth's SME" when the
// effects have both margins (effects form), else "Residuals" (df, SS and
// mean square). With showAliased an aliased term reads "Aliased" as sum of
// squares. The effects list window passes true; the script export commands
// pass stratum 0 and false and write the table to their export stream
// (OoTable::Write). The table is the caller's.
std::unique_ptr<OoEffectsTable> BuildEffectsTable(const OoEffects& effects, int stratum, bool showAliased);
