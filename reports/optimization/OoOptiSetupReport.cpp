/*
 * Lays out two sections in one pass: the factor search ranges, then the optimization criteria in
 * their setup form. The base class supplies the rows, and this code supplies the element codes,
 * headings and range cells. Row and section elements are stream state, so each is set before the
 * rows it applies to.
 */
#include "reports/optimization/OoOptiSetupReport.h"

#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "optimization/OoOptimization.h"

#include <utility>

namespace {

constexpr int kCriteriaElement = 108;
constexpr int kFactorRangesElement = 109;
constexpr int kHeadRow = 110;
constexpr int kRangeRow = 111;
constexpr int kConstraintsElement = 112;
constexpr int kLabelRow = 113;
constexpr int kFactorRow = 114;
constexpr int kResponseRow = 115;
constexpr int kFactorNameItem = 571;
constexpr int kActualLowItem = 520;
constexpr int kActualHighItem = 521;
// Seven columns fit a criterion row; the range rows fill the first three.
constexpr int kColumns = 7;

}  // namespace

void OoOptiSetupReport::Write(OoExportStream& stream, const OoRect& range) {
  ClearRowMarks();
  stream.SetDocumentElement(kCriteriaElement);
  stream.SetSectionElement(kFactorRangesElement);
  BeginReport(stream, range);
  SetColumnCount(kColumns);
  BeginSection();

  SetStyle(kBold, true);
  WriteLine("Factor ranges", -1, kNoIndex);
  stream.SetRowElement(kHeadRow);
  NextRow();
  // The head sets no style of its own, so it relies on bold still being on here.
  WriteFactorRangeHead(kFactorNameItem);
  SetStyle(kBold, false);

  stream.SetRowElement(kRangeRow);
  WriteFactorRangeRows(kFactorNameItem, [this](int i, const OoFactor& factor, const OoOptiFactorRange& r) {
    if (factor.IsCategoric()) {
      WriteText(FilterText(factor, r.low), kActualLowItem, i);
      WriteText(FilterText(factor, r.high), kActualHighItem, i);
    } else {
      // Ranges are converted to actual units whatever the global display coding is, unlike values
      // that go through ToDisplayCoding.
      const int from = factor.GetDefaultCoding();
      WriteNumber(factor.ConvertUnits(r.low, from, kCodingActual), kActualLowItem, i);
      WriteNumber(factor.ConvertUnits(r.high, from, kCodingActual), kActualHighItem, i);
    }
  });
  EndSection();

  NextRow();
  NextRow();
  SetStyle(kBold, true);
  WriteLine("Constraints", -1, kNoIndex);
  SetStyle(kBold, false);
  stream.SetSectionElement(kConstraintsElement);
  // This covers the two header rows; WriteCriterionRows then sets the row element itself for each
  // criterion.
  stream.SetRowElement(kLabelRow);
  BeginSection();
  NextRow();
  WriteCriterionHeader(false);
  WriteCriterionRows(kFactorRow, kResponseRow, true);
  EndSection();
  EndReport();
}

std::unique_ptr<OoOptiSetupReport> CreateOptiSetupReport(std::shared_ptr<OoOptimization> optimization) {
  return std::make_unique<OoOptiSetupReport>(std::move(optimization));
}
