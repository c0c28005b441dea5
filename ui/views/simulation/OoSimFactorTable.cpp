/*
 * Keeps a working copy of a simulation's factor types and level counts in two parallel vectors and
 * presents them as a three-column grid model. Fill loads the copy and CopyTo writes it back, so a
 * cell edit reaches the simulation only through CopyTo. The cell methods test the row against the
 * type vector before they index either one.
 */
#include "ui/views/simulation/OoSimFactorTable.h"

#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "xml/simulation/OoSimulation.h"

#include <algorithm>

namespace {
constexpr std::uint8_t kEditText = 0;
constexpr std::uint8_t kReadOnly = 1;
constexpr std::uint8_t kTextList = 3;
// The highest type the table shows: "Mixture 2".
constexpr int kLastTableType = 3;
}  // namespace

OoSimFactorTable::OoSimFactorTable() { FactorTypeShortNames(m_typeLabels); }

void OoSimFactorTable::Fill(const OoSimulation& simulation) {
  m_types.clear();
  m_levels.clear();
  for (std::size_t i = 0; i < simulation.mFactorTypes.size(); ++i) {
    // The limit is applied to the copy itself, so CopyTo writes back 3 for a type that was higher.
    m_types.push_back(std::min(simulation.mFactorTypes[i], kLastTableType));
    // Pads a short level array to keep both vectors the same length: three types with levels {4}
    // give {4, 2, 2}.
    m_levels.push_back(i < simulation.mFactorLevels.size() ? simulation.mFactorLevels[i] : 2);
  }
}

void OoSimFactorTable::CopyTo(OoSimulation& simulation) const {
  OoSortableArray<int> levels;
  for (int n : m_levels) levels.push_back(n);
  simulation.SetFactorTypes(m_types, levels);
}

OoTableExtent OoSimFactorTable::GetExtent() const { return {3, static_cast<std::int32_t>(m_types.size())}; }

void OoSimFactorTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  if (!IsRow(row)) {
    out = OoValue(std::string());
    return;
  }
  const auto i = static_cast<std::size_t>(row);
  switch (column) {
    case kIdColumn:
      out = OoValue(FactorLetterToString(FactorLetterFromIndex(row)));
      return;
    case kTypeColumn:
      out = OoValue(m_typeLabels.LabelForId(m_types[i]));
      return;
    case kLevelsColumn:
      out = OoValue(static_cast<std::int32_t>(m_levels[i]));
      return;
    default:
      out = OoValue(std::string());
  }
}

bool OoSimFactorTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (!IsRow(row)) return false;
  const auto i = static_cast<std::size_t>(row);
  if (column == kTypeColumn) {
    const std::string text = value.ToString();
    // The first label that matches wins, and unknown text leaves the row unchanged.
    for (int k = 0; k < m_typeLabels.Count(); ++k) {
      if (m_typeLabels.LabelAt(k) != text) continue;
      m_types[i] = m_typeLabels.IdAt(k);
      // A change to categoric keeps the present level count; any other type resets it to 2.
      if (m_types[i] != kFactorCategoric) m_levels[i] = 2;
      return true;
    }
    return false;
  }
  if (column == kLevelsColumn) {
    m_levels[i] = value.ToInt();
    return true;
  }
  return false;
}

void OoSimFactorTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  GetCell(column, row, out.value);
  // Id cells, and level cells of a non-categoric factor or of a row out of range, keep this
  // default.
  std::uint8_t kind = kReadOnly;
  if (column == kTypeColumn) kind = kTextList;
  if (column == kLevelsColumn && IsRow(row) && m_types[static_cast<std::size_t>(row)] == kFactorCategoric)
    kind = kEditText;
  out.format.SetFlag(kind);
}

bool OoSimFactorTable::GetCellChoices(std::int32_t column, std::int32_t, OoChoiceList& out) const {
  if (column != kTypeColumn) return false;
  out = m_typeLabels;
  return true;
}

bool OoSimFactorTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  static const char* const kHeaders[] = {"Id", "Type", "Levels"};
  // Keeps the index inside the three-entry header array.
  if (column < 0 || column > 2) return false;
  lines.clear();
  lines.push_back(kHeaders[column]);
  return true;
}
