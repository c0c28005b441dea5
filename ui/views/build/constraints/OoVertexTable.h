#pragma once
// OoVertexTable: the rows of the constraint tool, one per factor that is not
// categoric: "Name", "Low Actual", "High Actual" (read-only, in the grey
// text colour), "Vertex" (the factor's low or high), "< > skip" (the
// direction in which the factor becomes feasible, or skip) and "Constraint
// Point" (where it becomes feasible). Every row starts at the high vertex,
// direction "<" and the constraint point at the high, so that nothing is
// excluded until the user changes something.
//
// MakeVertexConstraint turns the rows into the plane through the constraint
// points that leaves the vertex on its infeasible side:
//     sum over involved factors of (x_k - V_k) / (C_k - V_k) >= 1,
// scaled to whole coefficients where it can be.
#include "factors/constraints/OoConstraint.h"
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoLink.h"

#include <cstdint>
#include <string>
#include <vector>

class OoFactorTable;

// Directions of a row.
inline constexpr int kVertexSkip = -1;
inline constexpr int kVertexBelow = 0;
inline constexpr int kVertexAbove = 1;
// The columns.
inline constexpr int kVertexNameColumn = 0;
inline constexpr int kVertexLowColumn = 1;
inline constexpr int kVertexHighColumn = 2;
inline constexpr int kVertexColumn = 3;
inline constexpr int kVertexDirectionColumn = 4;
inline constexpr int kVertexPointColumn = 5;
inline constexpr int kVertexColumnWidthPref = 31;

class OoVertexTable : public OoTable {
 public:
  // The factors first .. factorCount - 1 of the factor table.
  OoVertexTable(const OoFactorTable& factors, int factorCount, int first);
  ~OoVertexTable() override;

  OoTableExtent GetExtent() const override { return {6, static_cast<std::int32_t>(m_rows.size())}; }
  // " A:", the factor's letter.
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  // The vertex decides the direction and the constraint point of its row.
  bool GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const override;
  int GetColumnWidthPrefIndex() const override { return kVertexColumnWidthPref; }
  // The vertex as its choice's label ("%G"), the direction as its label.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override;

  // Appends the constraint that excludes the vertex; false with message 172
  // (a direction that does not cut the vertex off) or 294 (fewer than two
  // factors involved) queued.
  bool MakeVertexConstraint(DoubleConstraintList& list) const;

  // The tool's factors (by index from the first) shown as rows.
  const std::vector<int>& GetRows() const { return m_rows; }
  std::string GetLetter(int factor) const;
  double GetLow(int factor) const { return m_low.at(static_cast<std::size_t>(factor)); }
  double GetHigh(int factor) const { return m_high.at(static_cast<std::size_t>(factor)); }
  double GetVertex(int factor) const { return m_vertex.at(static_cast<std::size_t>(factor)); }
  int GetDirection(int factor) const { return m_direction.at(static_cast<std::size_t>(factor)); }
  double GetPoint(int factor) const { return m_point.at(static_cast<std::size_t>(factor)); }
  // "%G" of a value, as the vertex choices label it.
  static std::string VertexLabel(double value);
  // "skip", or the letter followed by " <" or " >".
  std::string DirectionLabel(int factor, int direction) const;

  OoNotify notifier;

 private:
  OoFormat m_format = OoFormat::General();
  std::vector<std::string> m_names;
  std::vector<double> m_low;
  std::vector<double> m_high;
  std::vector<double> m_vertex;
  std::vector<int> m_direction;
  std::vector<double> m_point;
  std::vector<int> m_rows;
  int m_factorCount;
  int m_first;
};
