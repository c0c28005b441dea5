/*
 * Prints the limits used in graphical optimization as two sections of one report: factor ranges
 * first, then response limits. Write opens the report, sets the column count, and gives each
 * section its own element, heading and rows before closing it. The base class walks the factors
 * and calls back for their limit cells, while the response rows are looped here over the criteria
 * that pass the graphical filter.
 */
#include "reports/optimization/OoOverlayRangeReport.h"

#include "factors/factor/OoFactor.h"
#include "optimization/OoOptimization.h"

#include <utility>

namespace {

constexpr int kGraphicOptimizationElement = 128;
constexpr int kFactorRangesElement = 129;
constexpr int kFactorHeadRow = 130;
constexpr int kFactorRow = 131;
constexpr int kResponseRangesElement = 132;
constexpr int kResponseHeadRow = 133;
constexpr int kResponseRow = 134;
constexpr int kFactorNameHeadItem = 571;
constexpr int kFactorNameItem = 1536;
constexpr int kFactorLowItem = 1545;
constexpr int kFactorHighItem = 1546;
constexpr int kResponseNameItem = 1537;
constexpr int kResponseGoalItem = 1538;
constexpr int kResponseLowItem = 1539;
constexpr int kResponseHighItem = 1540;
constexpr int kColumns = 4;

// What the overlay limits ask of a response: "None", "minimum" (only the
// lower limit set), "maximum" (only the upper) or "in range".
std::string OverlayGoalWord(const OoFloatRange& overlay) {
  const bool low = !IsMissing(overlay.low);
  const bool high = !IsMissing(overlay.high);
  if (low && high) return "in range";
  if (low) return "minimum";
  if (high) return "maximum";
  return "None";
}

}  // namespace

void OoOverlayRangeReport::Write(OoExportStream& stream, const OoRect& range) {
  OoOptimization& optimization = *GetOptimization();
  ClearRowMarks();
  stream.SetDocumentElement(kGraphicOptimizationElement);
  stream.SetSectionElement(kFactorRangesElement);
  BeginReport(stream, range);
  SetColumnCount(kColumns);
  BeginSection();
  stream.SetRowElement(kFactorHeadRow);
  WriteLine("Factor constraints", -1, kNoIndex);
  NextRow();
  SetStyle(kBold, true);
  WriteFactorRangeHead(kFactorNameHeadItem);
  SetStyle(kBold, false);

  stream.SetRowElement(kFactorRow);
  // The callback adds the two limit cells, low before high. FilterText needs the factor as well as
  // the number, because the text depends on the factor.
  WriteFactorRangeRows(kFactorNameItem, [this](int i, const OoFactor& factor, const OoOptiFactorRange& r) {
    WriteText(FilterText(factor, r.low), kFactorLowItem, i);
    WriteText(FilterText(factor, r.high), kFactorHighItem, i);
  });
  NextRow();
  NextRow();
  EndSection();

  stream.SetSectionElement(kResponseRangesElement);
  BeginSection();
  stream.SetRowElement(kResponseHeadRow);
  WriteLine("Response constraints", -1, kNoIndex);
  NextRow();
  SetStyle(kBold, true);
  // The whole BeginRow to EndRow group is skipped for a hidden row, so no cell is written outside
  // an open row.
  if (IsRowVisible()) {
    BeginRow();
    WriteText("Name", kResponseNameItem, kNoIndex);
    WriteText("Goal", kResponseGoalItem, kNoIndex);
    WriteText("Lower Limit", kResponseLowItem, kNoIndex);
    WriteText("Upper Limit", kResponseHighItem, kNoIndex);
    EndRow();
  }
  SetStyle(kBold, false);

  stream.SetRowElement(kResponseRow);
  const int count = optimization.CountCriteria(kFilterGraphical);
  // p is a position among the graphical criteria, not among all criteria, so the count and the
  // lookup must use the same filter.
  for (int p = 0; p < count; ++p) {
    if (!IsRowVisible()) continue;
    OoOptiDisplayRecord record;
    optimization.GetCriterion(p, kFilterGraphical).FillDisplayRecord(record);
    const OoFloatRange& overlay = record.goal.GetOverlayLimits();
    BeginRow();
    WriteText(record.name, kResponseNameItem, p);
    WriteText(OverlayGoalWord(overlay), kResponseGoalItem, p);
    // Both limits are passed on even when one is missing. With low 60 and no high, the goal reads
    // "minimum" and the missing high still fills its column.
    WriteNumber(overlay.low, kResponseLowItem, p);
    WriteNumber(overlay.high, kResponseHighItem, p);
    EndRow();
  }
  EndSection();
  EndReport();
}

std::unique_ptr<OoOverlayRangeReport> CreateOverlayRangeReport(std::shared_ptr<OoOptimization> optimization) {
  return std::make_unique<OoOverlayRangeReport>(std::move(optimization));
}
