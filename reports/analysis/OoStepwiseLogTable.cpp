/*
 * Turns the log of an automatic selection into table cells in the constructor and answers later
 * reads by column kind. The method and criterion give a list of kinds whose order is the column
 * order and whose length is the table width. FillRow goes from kind to column to store a step's
 * values, while the read methods go from column back to kind to pick formats and data items. The
 * columns must be mapped before the table is sized and filled, since both read the mapping.
 */
#include "reports/analysis/OoStepwiseLogTable.h"

#include "analysis/response/TermMarkup.h"
#include "foundation/values/MissingValues.h"
#include "numerics/FitStatistics.h"

#include <algorithm>

namespace {

// Data items of the step table's cells.
constexpr int kAddedTermItem = 602;
constexpr int kRemovedTermItem = 603;
constexpr int kStepwiseAddedItem = 715;
constexpr int kStepwiseRemovedItem = 719;
constexpr int kFItem = 716;
constexpr int kProbItem = 717;
constexpr int kRSquaredItem = 709;
constexpr int kMseItem = 706;
constexpr int kAICcItem = 758;
constexpr int kBICItem = 759;

OoFormat FourDecimals() {
  OoFormat format;
  format.Parse("0.0000");
  return format;
}

}  // namespace

OoStepwiseLogTable::OoStepwiseLogTable(const OoStepwiseResults& log, const OoStepwiseChoices& settings,
                                       const OoSumSquares& total, const OoSumSquares& block, const OoFormat& format)
    : m_log(log), m_settings(settings), m_format(format) {
  // Only the stored copy of the settings changes, so the caller's method stays all-hierarchical.
  // Without the switch the term header would lack its second line, "Removed".
  if (m_settings.method == OoStepwiseChoices::kAllHierarchical) m_settings.method = OoStepwiseChoices::kBackward;
  // A missing corrected total drops the R-squared and mean square error columns here, so FillRow
  // never computes with it.
  BuildColumnMap(!IsMissing(total.ss));
  Resize(static_cast<std::int32_t>(m_kinds.size()), static_cast<std::int32_t>(m_log.steps.size()));
  for (std::size_t i = 0; i < m_log.steps.size(); ++i)
    FillRow(static_cast<std::int32_t>(i), m_log.steps[i], total, block);
}

OoStepwiseLogTable::~OoStepwiseLogTable() = default;

// Collects the kinds in display order, then derives both lookups and the headers from that list. A
// stepwise run by p-value with a known total gets six columns; a backward run by BIC gets two, the
// term and BIC.
void OoStepwiseLogTable::BuildColumnMap(bool withTotal) {
  std::vector<int> kinds;
  if (m_settings.method == OoStepwiseChoices::kStepwise) kinds.push_back(kAddedOrRemoved);
  kinds.push_back(kTerm);
  switch (m_settings.criterion) {
    case OoStepwiseChoices::kAICc:
      kinds.push_back(kAICc);
      break;
    case OoStepwiseChoices::kBIC:
      kinds.push_back(kBIC);
      break;
    case OoStepwiseChoices::kPValue:
      kinds.push_back(kFValue);
      kinds.push_back(kPValue);
      if (withTotal) {
        kinds.push_back(kRSquared);
        kinds.push_back(kMeanSquareError);
      }
      break;
    default:
      break;
  }
  m_kinds = kinds;
  // The inverse of m_kinds: in a backward p-value table F is kind 2 but column 1.
  for (std::size_t i = 0; i < kinds.size(); ++i) m_columns[kinds[i]] = static_cast<int>(i);

  for (int kind : kinds) {
    OoStringArray lines;
    switch (kind) {
      case kTerm:
        lines = {"Term"};
        if (m_settings.method == OoStepwiseChoices::kForward) lines.push_back("Added");
        if (m_settings.method == OoStepwiseChoices::kBackward) lines.push_back("Removed");
        break;
      case kFValue:
        lines = {"F", "Value"};
        break;
      case kPValue:
        lines = {"p-value", "Prob > F"};
        break;
      case kRSquared:
        lines = {"R-Squared"};
        break;
      case kMeanSquareError:
        lines = {"MSE"};
        break;
      case kAICc:
        lines = {"AICc"};
        break;
      case kBIC:
        lines = {"BIC"};
        break;
      default:
        break;
    }
    m_headers.push_back(lines);
  }
  // The tallest header sets the row count and shorter ones are padded to it, so callers can use
  // one header row number for every column. In a backward p-value table the count is 2, and the
  // MSE header becomes a blank line followed by "MSE".
  for (const OoStringArray& lines : m_headers) m_headerRowCount = std::max(m_headerRowCount, lines.size());
  for (OoStringArray& lines : m_headers) lines.insert(lines.begin(), m_headerRowCount - lines.size(), std::string());
}

void OoStepwiseLogTable::FillRow(std::int32_t row, const OoSelectionStep& step, const OoSumSquares& total,
                                 const OoSumSquares& block) {
  // Only kinds that have a column are visited, so a statistic left out of the layout is not
  // computed.
  for (const auto& [kind, column] : m_columns) {
    OoValue& cell = CellAt(column, row);
    switch (kind) {
      case kAddedOrRemoved:
        cell = OoValue(step.added ? "Added" : "Removed");
        break;
      case kTerm: {
        std::string text = step.name;
        ConvertPowersToMarkup(text);
        cell = OoValue(std::move(text));
        break;
      }
      case kFValue:
        cell = OoValue(step.test.F);
        break;
      case kPValue:
        cell = OoValue(step.test.p);
        break;
      case kRSquared: {
        // 1 - ss / (total - block): the step's residual against the rest of
        // the corrected total left after the blocks.
        const OoSumSquares rest{total.ss - block.ss - step.residual.ss, 0};
        // With a total of 100, blocks of 10 and a residual of 18, rest is 72 and the result is 1 -
        // 18 / 90 = 0.8.
        cell = OoValue(RSquaredFromSS(step.residual, rest));
        break;
      }
      case kMeanSquareError:
        // A step without residual degrees of freedom gets a missing mean square error instead of a
        // division by zero.
        cell = OoValue(step.residual.df < 1 ? kMissingValue : step.residual.ss / step.residual.df);
        break;
      case kAICc:
      case kBIC:
        cell = OoValue(step.criterionValue);
        break;
      default:
        break;
    }
  }
}

int OoStepwiseLogTable::GetColumnKind(std::int32_t column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= m_kinds.size()) return -1;
  return m_kinds[static_cast<std::size_t>(column)];
}

bool OoStepwiseLogTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  if (column < 0 || static_cast<std::size_t>(column) >= m_headers.size()) {
    lines.clear();
    return false;
  }
  lines = m_headers[static_cast<std::size_t>(column)];
  return true;
}

// The base call comes first because the p-value case reads out.value and the later calls override
// the format. Markup is on only for the term, whose powers FillRow converted, and for the p-value
// text.
void OoStepwiseLogTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  OoValueTable::GetCellValue(column, row, out);
  out.format.SetAlignment(column == 0 ? OoCellFormat::kAlignLeft : OoCellFormat::kAlignRight);
  out.format.SetStyle(0, true);
  out.format.SetMarkup(false);
  switch (GetColumnKind(column)) {
    case kTerm:
      out.format.SetAlignment(OoCellFormat::kAlignLeft);
      out.format.SetMarkup(true);
      break;
    case kPValue:
      out.format.SetNumberFormat(FourDecimals());
      out.text = FormatPValue(out.value.ToDouble());
      out.format.SetMarkup(true);
      break;
    case kRSquared:
      out.format.SetNumberFormat(FourDecimals());
      break;
    default:
      out.format.SetNumberFormat(m_format);
      break;
  }
}

// A row outside the log or a column without an item gives the default item. In a stepwise table
// the term's id depends on that row's step, so cells of one column can carry different ids.
OoCellDataItem OoStepwiseLogTable::GetCellDataItem(std::int32_t column, std::int32_t row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_log.steps.size()) return {};
  int id = -1;
  switch (GetColumnKind(column)) {
    case kTerm:
      if (m_settings.method == OoStepwiseChoices::kForward)
        id = kAddedTermItem;
      else if (m_settings.method == OoStepwiseChoices::kStepwise)
        id = m_log.steps[static_cast<std::size_t>(row)].added ? kStepwiseAddedItem : kStepwiseRemovedItem;
      else
        id = kRemovedTermItem;
      break;
    case kFValue:
      id = kFItem;
      break;
    case kPValue:
      id = kProbItem;
      break;
    case kRSquared:
      id = kRSquaredItem;
      break;
    case kMeanSquareError:
      id = kMseItem;
      break;
    case kAICc:
      id = kAICcItem;
      break;
    case kBIC:
      id = kBICItem;
      break;
    default:
      return {};
  }
  return {id, row};
}

std::unique_ptr<OoStepwiseLogTable> CreateStepwiseLogTable(const OoStepwiseResults& log,
                                                           const OoStepwiseChoices& settings, const OoSumSquares& total,
                                                           const OoSumSquares& block, const OoFormat& format) {
  return std::make_unique<OoStepwiseLogTable>(log, settings, total, block, format);
}
