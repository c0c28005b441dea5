#pragma once
// OoSpaceTable: the factors tool's sheet as a table, one row per factor. Its
// columns are laid out again from the factor settings at every GetExtent:
// Factor, Type (mixture-process studies only), Axis (while some factor is on
// an axis), Value (unless every factor is on an axis), Low and High. Edits
// hold factors at values, put them on axes and set their axis ranges; an
// accepted edit notifies the listener (the sheet page) with {column, row}.
// Refused edits queue their message for the grid to show.
#include "foundation/values/OoLink.h"
#include "foundation/tables/OoTable.h"

#include <cstdint>
#include <memory>
#include <string>

class OoFactorSettings;
class OoModelGraphData;

class OoSpaceTable : public OoTable, public OoNotify {
 public:
  // The column-width preference of the sheet (OoGeneralPrefs::kFactorTool).
  static constexpr int kColumnWidthPref = 16;

  OoSpaceTable(OoFactorSettings& settings, std::shared_ptr<OoModelGraphData> graphData);
  ~OoSpaceTable() override;

  OoTableExtent GetExtent() const override;
  void Write(OoExportStream& stream, const OoRect& range) override;
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return kColumnWidthPref; }
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  // The Value cell of a categoric factor off the axes offers its filter's
  // levels (with "Average over" where the filter has it).
  bool GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const override;

  // Column indices of the current layout; -1 for an absent column.
  int FactorColumn() const { return m_factorColumn; }
  int TypeColumn() const { return m_typeColumn; }
  int AxisColumn() const { return m_axisColumn; }
  int ValueColumn() const { return m_valueColumn; }
  int LowColumn() const { return m_lowColumn; }
  int HighColumn() const { return m_highColumn; }

 private:
  void LayOutColumns() const;
  bool IsOnAxis(int factor) const;
  int GraphMethod() const;
  // The cell's text: numbers through the factor's filter in General format.
  std::string CellText(int column, int factor) const;
  // Whether the cell is written as a number, and its value.
  bool CellNumber(int column, int factor, double& value) const;
  bool SetAxisCell(int factor, const std::string& text);
  bool SetValueCell(int factor, const std::string& text);
  bool SetLimitCell(int factor, const std::string& text, bool low);

  OoFactorSettings& m_settings;
  std::shared_ptr<OoModelGraphData> m_graphData;
  mutable int m_factorColumn = 0;
  mutable int m_typeColumn = -1;
  mutable int m_axisColumn = -1;
  mutable int m_valueColumn = -1;
  mutable int m_lowColumn = -1;
  mutable int m_highColumn = -1;
  int m_factorCount = 0;
};
