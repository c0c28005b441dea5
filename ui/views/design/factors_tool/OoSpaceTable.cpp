/*
 * Presents the factor settings as a table with one row per factor and writes accepted entries back
 * into them. Column numbers are not fixed, because the type, axis and value columns come and go
 * with the settings, so reading, writing and exporting lay them out again first. Shown text comes
 * from CellText for grid and export alike. SetCell picks a setter by column; the setter checks the
 * entry before it changes the settings, then passes on what concerns the graph, and only an
 * accepted entry is notified.
 */
#include "ui/views/design/factors_tool/OoSpaceTable.h"

#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/GeneralFormatScope.h"
#include "factors/filters/OoFilter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/UnitsText.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 3;

// A filter formats missing values its own way. Without one they become empty text, and other
// numbers get six significant digits: 1234567 shows as 1.23457E+06.
std::string FormatNumber(const OoRef<OoFilter>& filter, double x) {
  if (filter) return filter->FormatValue(x);
  if (IsMissing(x)) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%.6G", x);
  return text;
}

double ParseNumber(const OoRef<OoFilter>& filter, const std::string& text) {
  if (filter) return filter->ParseText(text);
  return StringToDouble(text);
}

bool IsNumberText(const std::string& text) {
  double x = 0.0;
  return TryReadDouble(Trim(text), x) && std::isfinite(x);
}

bool StartsWithAv(const std::string& text) {
  return text.size() >= 2 && (text[0] == 'a' || text[0] == 'A') && (text[1] == 'v' || text[1] == 'V');
}

}  // namespace

OoSpaceTable::OoSpaceTable(OoFactorSettings& settings, std::shared_ptr<OoModelGraphData> graphData)
    : m_settings(settings), m_graphData(std::move(graphData)) {
  LayOutColumns();
  m_factorCount = static_cast<int>(m_settings.GetFactorCount());
}

OoSpaceTable::~OoSpaceTable() = default;

// Numbers the columns from left to right and gives an absent one -1. With axes but no Type column,
// Value, Low and High are 2, 3 and 4; once the last factor goes onto an axis, Value becomes -1 and
// Low and High move to 2 and 3. With no factors the Value column stays.
void OoSpaceTable::LayOutColumns() const {
  int next = 0;
  m_factorColumn = next++;
  m_typeColumn = m_settings.IsMixtureProcess() ? next++ : -1;
  m_axisColumn = m_settings.GetAxesKind() != 0 ? next++ : -1;
  bool allOnAxes = m_settings.GetFactorCount() > 0;
  for (std::size_t i = 0; i < m_settings.GetFactorCount(); ++i)
    if (!IsOnAxis(static_cast<int>(i))) allOnAxes = false;
  m_valueColumn = allOnAxes ? -1 : next++;
  m_lowColumn = next++;
  m_highColumn = next++;
}

OoTableExtent OoSpaceTable::GetExtent() const {
  LayOutColumns();
  return {m_highColumn + 1, m_factorCount};
}

bool OoSpaceTable::IsOnAxis(int factor) const {
  return factor >= 0 && static_cast<std::size_t>(factor) < m_settings.onAxis.size() && m_settings.onAxis[factor] != 0;
}

int OoSpaceTable::GraphMethod() const { return m_graphData ? m_graphData->GetGraphMethod() : -1; }

bool OoSpaceTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  lines.push_back(FactorLetterToString(FactorLetterFromIndex(row)));
  return true;
}

bool OoSpaceTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  std::string first;
  std::string second;
  if (column == m_factorColumn) {
    second = "Factor";
  } else if (column == m_typeColumn) {
    second = "Type";
  } else if (column == m_axisColumn) {
    second = "Axis";
  } else if (column == m_valueColumn) {
    // The first factor's kind decides which coding is named; with several mixture groups the line
    // stays blank. It is pushed even when empty, so every header has two lines.
    if (!m_settings.HasSeveralMixtureGroups()) {
      const bool mixtureFirst = m_settings.GetFactorCount() > 0 && m_settings.kinds[0] == kFactorMixture;
      first = "(" + CodingName(mixtureFirst ? GetMixtureDisplayCoding() : GetProcessDisplayCoding()) + ")";
    }
    second = "Value";
  } else if (column == m_lowColumn) {
    first = "Axis";
    second = "Low";
  } else if (column == m_highColumn) {
    first = "Axis";
    second = "High";
  } else {
    return false;
  }
  lines.push_back(first);
  lines.push_back(second);
  return true;
}

// The row must be valid, since it indexes the settings directly: GetCell tests it and Write cuts
// the end of its range to the row count. The scope object lasts until the return and so covers
// each FormatNumber call.
std::string OoSpaceTable::CellText(int column, int i) const {
  const std::size_t f = static_cast<std::size_t>(i);
  const OoRef<OoFilter>& filter = m_settings.filters[f];
  const GeneralFormatScope general(filter);
  if (column == m_factorColumn) return m_settings.GetFactorName(f);
  if (column == m_typeColumn) return m_settings.GetFactorKindName(f);
  if (column == m_axisColumn) return IsOnAxis(i) ? m_settings.GetAxisName(i) : std::string();
  if (column == m_valueColumn)
    return IsOnAxis(i) ? m_settings.GetAxisName(i) : FormatNumber(filter, m_settings.levels[f]);
  if (column == m_lowColumn) return FormatNumber(filter, m_settings.displayLow[f]);
  if (column == m_highColumn) {
    // A categoric factor shows the reciprocal of its level step here: a step of 0.25 gives 4, and
    // rounding turns the 3.000003 from a step of 0.333333 into 3.
    if (m_settings.kinds[f] == kFactorCategoric && m_settings.levelStep[f] > 0.0)
      return FormatNumber(filter, std::round(1.0 / m_settings.levelStep[f]));
    return FormatNumber(filter, m_settings.displayHigh[f]);
  }
  return std::string();
}

// False makes Write export the cell as text. Besides the name columns that covers categoric
// factors and the value cell of a factor on an axis, which shows the axis name.
bool OoSpaceTable::CellNumber(int column, int i, double& value) const {
  const std::size_t f = static_cast<std::size_t>(i);
  if (m_settings.kinds[f] == kFactorCategoric) return false;
  if (column == m_valueColumn && !IsOnAxis(i)) {
    value = m_settings.levels[f];
    return true;
  }
  if (column == m_lowColumn) {
    value = m_settings.displayLow[f];
    return true;
  }
  if (column == m_highColumn) {
    value = m_settings.displayHigh[f];
    return true;
  }
  return false;
}

void OoSpaceTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  LayOutColumns();
  if (row < 0 || row >= m_factorCount || column < 0 || column > m_highColumn) {
    out = std::string();
    return;
  }
  out = CellText(column, row);
}

bool OoSpaceTable::GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const {
  LayOutColumns();
  if (row < 0 || row >= m_factorCount || column != m_valueColumn || IsOnAxis(row)) return false;
  const std::size_t f = static_cast<std::size_t>(row);
  const OoRef<OoFilter>& filter = m_settings.filters[f];
  if (m_settings.kinds[f] != kFactorCategoric || !filter || !filter->HasChoices()) return false;
  return filter->GetChoices(out);
}

bool OoSpaceTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  LayOutColumns();
  if (row < 0 || row >= m_factorCount || m_settings.IsExcluded(row)) return false;
  const std::string text = value.ToString();
  bool accepted = false;
  {
    // The scope ends with this block, before the listener is notified, so the redraw that follows
    // does not run under it.
    const GeneralFormatScope general(m_settings.filters[static_cast<std::size_t>(row)]);
    if (column == m_axisColumn) {
      if (text.empty() && !IsOnAxis(row)) return true;
      accepted = SetAxisCell(row, text);
    } else if (column == m_valueColumn) {
      if (Trim(text).empty()) return true;  // an empty entry changes nothing
      accepted = SetValueCell(row, text);
    } else if (column == m_lowColumn || column == m_highColumn) {
      accepted = SetLimitCell(row, text, column == m_lowColumn);
    } else {
      return false;
    }
  }
  if (accepted) Notify(OoPropertyKey(column, row));
  return accepted;
}

bool OoSpaceTable::SetAxisCell(int i, const std::string& text) {
  const int method = GraphMethod();
  // Without graph data no axis is allowed, so the entry is refused below and the graph data is not
  // dereferenced further on.
  const std::vector<int> allowed = m_graphData ? m_settings.GetAllowedAxes(i, method) : std::vector<int>();
  const std::string upper = ToUpper(text);
  int slot = -1;
  for (int s = 0; s < kAxisSlotCount; ++s)
    if (upper == OoFactorSettings::GetAxisSlotName(s)) slot = s;
  if (slot < 0 || std::find(allowed.begin(), allowed.end(), slot) == allowed.end()) {
    std::vector<std::string> names;
    for (const int s : allowed) names.push_back(OoFactorSettings::GetAxisSlotName(s));
    QueueMessage(kMsgAxisNotValid, JoinWithConjunction(names, ",", "or", true));
    return false;
  }
  m_settings.MarkFactorRecent(static_cast<std::size_t>(i));
  // Moving a factor can call for another graph method, so the one PlaceFactorOnAxis returns is
  // handed to the graph data. Retyping the current axis moves nothing but still counts as
  // accepted.
  if (m_settings.GetAxisSlotOf(i) != slot) m_graphData->SetGraphMethod(m_settings.PlaceFactorOnAxis(i, slot, method));
  return true;
}

bool OoSpaceTable::SetValueCell(int i, const std::string& text) {
  const std::size_t f = static_cast<std::size_t>(i);
  const OoRef<OoFilter>& filter = m_settings.filters[f];
  double x = 0.0;
  if (m_settings.kinds[f] == kFactorCategoric) {
    x = ParseNumber(filter, text);
    // -2 is the one negative value let through; -1 or a missing value is refused, with no message
    // queued here.
    if (IsMissing(x) || (x < 0.0 && x != -2.0)) return false;  // no level of that name
  } else {
    // Any entry starting with "av" in either case, such as "Average", takes the factor's average
    // level; it is not parsed but still has to pass CheckCodedLimit.
    if (StartsWithAv(text)) {
      x = m_settings.averageLevel[f];
    } else {
      if (!IsNumberText(text)) {
        QueueMessage(kMsgValueNotNumeric);
        return false;
      }
      x = ParseNumber(filter, Trim(text));
    }
    if (!CheckCodedLimit(x, true)) return false;
  }
  m_settings.MarkFactorRecent(f);
  m_settings.HoldFactorAt(i, x);
  // Balancing follows the hold, so it works on the new level, and is left out during a paste, when
  // other components may not have arrived yet. The trace reference comes last and takes the levels
  // as they then stand.
  if (!PasteInProgress) m_settings.BalanceMixtureLevels();
  if (m_graphData && m_graphData->GetGraphMethod() == kGraphTrace) m_graphData->SetTraceReference(m_settings.levels);
  return true;
}

bool OoSpaceTable::SetLimitCell(int i, const std::string& text, bool low) {
  const std::size_t f = static_cast<std::size_t>(i);
  if (!IsNumberText(text)) {
    QueueMessage(kMsgValueNotNumeric);
    return false;
  }
  const double x = ParseNumber(m_settings.filters[f], Trim(text));
  const double otherEnd = low ? m_settings.displayHigh[f] : m_settings.displayLow[f];
  // The comparison is strict and negated: with a range of 10 to 20, 20 typed into Low is refused
  // and 5 accepted, and a NaN would be refused as well.
  if (IsMissing(x) || (low ? !(x < otherEnd) : !(x > otherEnd))) {
    QueueMessage(kMsgUpperNotAboveLower);
    return false;
  }
  if (low)
    m_settings.SetDisplayLow(f, x);
  else
    m_settings.SetDisplayHigh(f, x);
  if (m_graphData) m_graphData->SetAxisRange(m_settings.displayLow[f], m_settings.displayHigh[f], i);
  return true;
}

void OoSpaceTable::Write(OoExportStream& stream, const OoRect& rangeIn) {
  LayOutColumns();
  OoRect range = rangeIn;
  // A caller may ask for more than the table has: a right edge of 99 becomes 5 when High is column
  // 4.
  range.right = std::min(range.right, m_highColumn + 1);
  range.bottom = std::min(range.bottom, m_factorCount);
  stream.SetDocumentElementName("factorsTool", false);
  stream.SetSectionElementName("factorsTool", false);
  stream.SetRowElementName("row", false);
  stream.BeginDocument(range);
  stream.SetStyle(0, true);
  WriteHeaderRows(stream, range.left, range.right);
  stream.SetColumnCount(1);
  const OoColor ignored = GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell);
  for (std::int32_t row = range.top; row < range.bottom; ++row) {
    stream.SetRowElementName("row", false);
    stream.BeginRow();
    const bool heldOut = m_settings.IsExcluded(row);
    if (heldOut) stream.SetBackColor(ignored);
    for (std::int32_t column = range.left; column < range.right; ++column) {
      stream.SetAlignment(column == 0 ? kAlignLeft : kAlignRight);
      const std::string text = CellText(column, row);
      double number = 0.0;
      if (CellNumber(column, row, number))
        stream.WriteNumberCell(number, -1, -1, text, false);
      else
        stream.WriteTextCell(text, -1, -1);
    }
    // The colour is put back before the row ends, otherwise the next row would start with the
    // excluded colour.
    if (heldOut) stream.SetBackColor(WindowColor());
    stream.EndRow();
  }
  stream.EndTable();
  stream.EndDocument();
}
