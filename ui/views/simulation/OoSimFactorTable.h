#pragma once
// OoSimFactorTable: the factors of a simulation without a design, one row a
// factor: "Id" the factor's letter (read-only), "Type" the type's label
// (a list of "Categoric", "Numeric", "Mixture", "Mixture 2"), "Levels" the
// level count (an edit for a categoric factor, read-only for any other).
// Setting a "Type" cell takes the type whose label equals the text exactly,
// a "Levels" cell the value as an integer. Window-free: the wizard's factor
// page shows it (OoSimFactorEdit). Column widths under preference index 29.
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoChoiceList.h"

#include <vector>

class OoSimulation;

inline constexpr int kSimFactorTableWidthPref = 29;

class OoSimFactorTable : public OoTable {
 public:
  static constexpr int kIdColumn = 0;
  static constexpr int kTypeColumn = 1;
  static constexpr int kLevelsColumn = 2;

  OoSimFactorTable();

  // The simulation's types (each at most 3) and level counts, one row per
  // type.
  void Fill(const OoSimulation& simulation);
  // The rows' types and level counts into the simulation.
  void CopyTo(OoSimulation& simulation) const;

  int GetType(int row) const { return m_types.at(static_cast<std::size_t>(row)); }
  int GetLevels(int row) const { return m_levels.at(static_cast<std::size_t>(row)); }
  void SetLevels(int row, int levels) { m_levels.at(static_cast<std::size_t>(row)) = levels; }

  OoTableExtent GetExtent() const override;
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  // The edit kind by column: "Id" read-only, "Type" a list of texts,
  // "Levels" an edit for a categoric factor, else read-only.
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override;
  bool GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return kSimFactorTableWidthPref; }

 private:
  bool IsRow(std::int32_t row) const { return row >= 0 && row < static_cast<std::int32_t>(m_types.size()); }
  std::vector<int> m_types;
  std::vector<int> m_levels;
  OoChoiceList m_typeLabels;
};
