/*
 * Formats the criterion rows and factor-range rows that the concrete optimization reports place
 * inside sections they open themselves. Rows are read from the shared optimization at the time of
 * the call, and nothing is kept between calls. The criterion header lines its titles up with the
 * seven cells of a criterion row, while a range row leaves the cells after the name to a callback.
 * Values become text either as level names or after conversion to the display coding.
 */
#include "reports/optimization/OoOptiReportBase.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/filters/OoFilter.h"
#include "foundation/text/StringUtils.h"
#include "optimization/OoOptimization.h"

#include <algorithm>
#include <utility>

namespace {

// Data items of the criterion rows.
constexpr int kNameHeadItem = 1559;
constexpr int kGoalHeadItem = 1560;
constexpr int kLowLimItem = 1561;
constexpr int kHiLimItem = 1562;
constexpr int kLowWtItem = 1563;
constexpr int kHiWtItem = 1564;
constexpr int kImportanceItem = 1565;
// Data items of the factor ranges' low and high heads.
constexpr int kActualLowItem = 520;
constexpr int kActualHighItem = 521;

// The items of one row: name, goal, lower and upper limit, lower and upper weight, importance.
struct CriterionItems {
  int name, goal, lowLimit, highLimit, lowWeight, highWeight, importance;
};
// Aggregate initialization fills the fields by position, so these numbers must follow the order in
// which CriterionItems declares them.
constexpr CriterionItems kFactorItems{1536, 1544, 1545, 1546, 1547, 1548, 1549};
constexpr CriterionItems kResponseItems{1537, 1538, 1539, 1540, 1541, 1542, 1543};

}  // namespace

OoOptiReportBase::OoOptiReportBase(std::shared_ptr<OoOptimization> optimization)
    : m_optimization(std::move(optimization)) {}

OoOptiReportBase::~OoOptiReportBase() = default;

double OoOptiReportBase::ToDisplayCoding(const OoFactorInfo& factor, double value) {
  // Mixture and process factors have separate global display codings, read anew at each call, so a
  // changed setting shows at the next write.
  const int display = factor.IsMixture() ? GetMixtureDisplayCoding() : GetProcessDisplayCoding();
  return factor.ConvertUnits(value, factor.GetDefaultCoding(), display);
}

std::string OoOptiReportBase::FilterText(const OoFactorInfo& factor, double value) {
  std::string text;
  return FormatByFilter(factor.MakeFilter(), text, value);
}

std::string OoOptiReportBase::FactorValueText(const OoFactorInfo& factor, double value) {
  if (factor.IsCategoric()) return FilterText(factor, value);
  const double shown = ToDisplayCoding(factor, value);
  // A missing value gives an empty text. Fourteen significant digits hide binary rounding noise:
  // 0.1 + 0.2 comes out as 0.3, not 0.30000000000000004.
  return IsMissing(shown) ? std::string() : FormatString("%.14g", shown);
}

void OoOptiReportBase::WriteCriterionHeader(bool nameLeft) {
  SetStyle(kBold, true);
  SetAlignment(kAlignRight);
  if (IsRowVisible()) {
    BeginRow();
    // The two empty cells stand over Name and Goal, so that "Lower" lands in the third column,
    // above "Limit".
    WriteEmptyCell();
    WriteEmptyCell();
    WriteText("Lower", kLowLimItem, kNoIndex);
    WriteText("Upper", kHiLimItem, kNoIndex);
    WriteText("Lower", kLowWtItem, kNoIndex);
    WriteText("Upper", kHiWtItem, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    if (nameLeft) SetAlignment(kAlignLeft);
    WriteText("Name", kNameHeadItem, kNoIndex);
    SetAlignment(kAlignRight);
    WriteText("Goal", kGoalHeadItem, kNoIndex);
    WriteText("Limit", kLowLimItem, kNoIndex);
    WriteText("Limit", kHiLimItem, kNoIndex);
    WriteText("Weight", kLowWtItem, kNoIndex);
    WriteText("Weight", kHiWtItem, kNoIndex);
    WriteText("Importance", kImportanceItem, kNoIndex);
    EndRow();
  }
  // Bold ends here whatever it was before the call; right alignment stays in force for the caller.
  SetStyle(kBold, false);
}

void OoOptiReportBase::WriteCriterionRows(int factorRow, int responseRow, bool setupForm) {
  OoExportStream& stream = *GetStream();
  std::vector<OoOptiCriterion>& criteria = m_optimization->GetCriteria();
  // The index c also counts skipped criteria: if the second of three is filtered out, the written
  // rows carry the indexes 0 and 2.
  for (int c = 0; c < static_cast<int>(criteria.size()); ++c) {
    const OoOptiCriterion& criterion = criteria[static_cast<std::size_t>(c)];
    if (!m_optimization->PassesFilter(criterion, kFilterReported)) continue;
    const bool isFactor = criterion.GetKind() == kCriterionFactor;
    const CriterionItems& items = isFactor ? kFactorItems : kResponseItems;
    stream.SetRowElement(isFactor ? factorRow : responseRow);
    if (!IsRowVisible()) continue;
    OoOptiDisplayRecord record;
    criterion.FillDisplayRecord(record);
    const OoOptiGoal& goal = record.goal;
    BeginRow();
    SetAlignment(kAlignLeft);
    WriteText(record.name, items.name, c);
    SetAlignment(kAlignRight);
    WriteText(record.GetGoalText(), items.goal, c);

    OoFloatRange limits = goal.GetLimits();
    if (setupForm) limits = limits.Normalized();
    // A factor criterion without a factor object leaves this null and has its limits written as
    // numbers.
    const OoFactorInfo* categoric = isFactor && criterion.GetFactor() && criterion.GetFactor()->IsCategoric()
                                        ? criterion.GetFactor().get()
                                        : nullptr;
    if (categoric) {
      WriteText(FilterText(*categoric, limits.low), items.lowLimit, c);
      WriteText(FilterText(*categoric, limits.high), items.highLimit, c);
    } else {
      WriteNumber(limits.low, items.lowLimit, c);
      WriteNumber(limits.high, items.highLimit, c);
    }

    const auto [lowWeight, highWeight] = goal.GetWeights();
    const int kind = goal.GetKind();
    // In the setup form a maximize or Cpk goal shows the lower weight, a minimize goal the upper,
    // a target goal both, and other kinds neither. A hidden weight still takes an empty cell,
    // which keeps the importance in the seventh column.
    const bool lowShown = !setupForm || kind == kGoalMaximize || kind == kGoalCpk || kind == kGoalTarget;
    const bool highShown = !setupForm || kind == kGoalMinimize || kind == kGoalTarget;
    if (lowShown)
      WriteNumber(lowWeight, items.lowWeight, c);
    else
      WriteEmptyCell();
    if (highShown)
      WriteNumber(highWeight, items.highWeight, c);
    else
      WriteEmptyCell();
    // The importance is held from zero and shown from one: a stored 2 is written as 3.
    WriteInteger(goal.GetImportance() + 1, items.importance, c);
    EndRow();
  }
}

void OoOptiReportBase::WriteFactorRangeHead(int nameItem) {
  if (!IsRowVisible()) return;
  BeginRow();
  WriteText("Name", nameItem, kMaxIndex);
  WriteText("Low", kActualLowItem, kMaxIndex);
  WriteText("High", kActualHighItem, kMaxIndex);
  EndRow();
}

void OoOptiReportBase::WriteFactorRangeRows(int nameItem, const FactorRangeWriter& writeRange) {
  // The smaller count bounds the loop, so both lookups by i stay in range: five factors with three
  // ranges give three rows.
  const int factorCount =
      std::min(m_optimization->GetFactorCount(true), static_cast<int>(m_optimization->GetFactorRangeCount()));
  for (int i = 0; i < factorCount; ++i) {
    if (!IsRowVisible()) continue;
    const OoFactor& factor = *m_optimization->GetFactor(i);
    BeginRow();
    WriteText(factor.name, nameItem, i);
    // The callback runs inside an open row and gets the range as stored, so it writes cells only
    // and does any unit conversion itself.
    writeRange(i, factor, m_optimization->GetFactorRange(i));
    EndRow();
  }
}
