#pragma once
// OoStepwiseLogTable: the step table of the model-selection report, one row
// per step of an automatic selection and one column per statistic: whether
// the step added or removed its term (stepwise only), the term, then by the
// criterion either F and its p-value (with R-squared and the mean square error
// when the corrected total is known) or the AICc or BIC of the model after the
// step. An all-hierarchical log is laid out like a backward elimination.
#include "analysis/selection/OoStepwiseResults.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/values/OoFormat.h"
#include "foundation/tables/OoTable.h"
#include "numerics/OoSumSquares.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class OoStepwiseLogTable : public OoValueTable {
 public:
  // Column kinds, in column order.
  enum EColumnKind : int {
    kAddedOrRemoved = 0,
    kTerm = 1,
    kFValue = 2,
    kPValue = 3,
    kRSquared = 4,
    kMeanSquareError = 5,
    kAICc = 6,
    kBIC = 7,
  };

  // A corrected total with a missing sum of squares leaves out R-squared and
  // the mean square error.
  OoStepwiseLogTable(const OoStepwiseResults& log, const OoStepwiseChoices& settings, const OoSumSquares& total,
                     const OoSumSquares& block, const OoFormat& format);
  ~OoStepwiseLogTable() override;

  // Header lines padded with empty lines at the top, so that a one-line
  // header stands on the last header row.
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override;
  // The column's data item with the row as index; (-1, -1) outside the steps.
  OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t row) const override;

  // The kind of a column; -1 for none.
  int GetColumnKind(std::int32_t column) const;
  // The number of header rows.
  std::size_t GetHeaderRowCount() const { return m_headerRowCount; }

 private:
  void BuildColumnMap(bool withTotal);
  void FillRow(std::int32_t row, const OoSelectionStep& step, const OoSumSquares& total, const OoSumSquares& block);

  OoStepwiseResults m_log;
  OoStepwiseChoices m_settings;
  OoFormat m_format;
  std::map<int, int> m_columns;  // kind -> column
  std::vector<int> m_kinds;      // column -> kind
  std::vector<OoStringArray> m_headers;
  std::size_t m_headerRowCount = 0;
};

// A new step table, owned by the caller.
std::unique_ptr<OoStepwiseLogTable> CreateStepwiseLogTable(const OoStepwiseResults& log,
                                                           const OoStepwiseChoices& settings, const OoSumSquares& total,
                                                           const OoSumSquares& block, const OoFormat& format);
