#pragma once
// OoConstraintTable: the rows of the constraint editor, one linear
// constraint low <= expression <= high a row, in actual units. Three text
// columns ("Low Limit", "Constraint", "High Limit") as the user typed them;
// the caller's constraint list is read into the rows (LoadFromConstraints)
// and rebuilt from them (StoreConstraints), never kept in between.
//
// Factors first .. factorCount - 1 may be named; the constraints are on
// process factors when first >= boundary, else on the mixture components
// first .. boundary - 1 (at least two terms each, never their total).
// The table has at least 100 rows and always one per constraint of the list
// it shows. A limit accepted into a cell is told to the listener of
// notifier as the key {5325, 0}. The table is its own undo manager.
#include "factors/constraints/OoConstraint.h"
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoLink.h"

#include <cstdint>
#include <string>
#include <vector>

class OoFactorTable;

// The grid's place on the editor page, and the key of a changed limit.
inline constexpr int kConstraintGridId = 5325;
// The rows a table has at the least.
inline constexpr int kConstraintTableRows = 100;
// General preference that keeps the grid's column widths.
inline constexpr int kConstraintColumnWidthPref = 6;
// The columns.
inline constexpr int kConstraintLowColumn = 0;
inline constexpr int kConstraintTextColumn = 1;
inline constexpr int kConstraintHighColumn = 2;

class OoConstraintTable : public OoTable {
 public:
  // Sizes the rows to max(rowCount, list size), clears them and reads the list.
  OoConstraintTable(DoubleConstraintList& constraints, OoFactorTable& factors, int rowCount, int factorCount, int first,
                    int boundary);
  ~OoConstraintTable() override;

  OoTableExtent GetExtent() const override { return {3, static_cast<std::int32_t>(m_low.size())}; }
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return kConstraintColumnWidthPref; }
  // The text of the cell; "???" outside the three columns.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  // Limits: a number or empty, with no letter but e and E (else message
  // 56); an expression: CheckConstraintText. False when refused.
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  // XML data items 1088, 1089 and 1090 of the constraint report's columns.
  OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t row) const override;

  // Every row emptied, then one row per constraint of the list, in order.
  void LoadFromConstraints(const DoubleConstraintList& list);
  // Rebuilds the list from the rows that hold an expression, in row order.
  // False, with one message queued, at the first row that cannot be used;
  // the list is then left as it was.
  bool StoreConstraints(DoubleConstraintList& list);
  // Whether the expression can be read (a text with "/" is left to
  // StoreConstraints); false with message 94 queued.
  bool CheckConstraintText(const std::string& text) const;

  // The list the editor was opened on.
  DoubleConstraintList& GetConstraints() const { return *m_constraints; }
  OoFactorTable& GetFactorTable() const { return *m_factors; }
  int GetFactorCount() const { return m_factorCount; }
  int GetFirstFactor() const { return m_first; }
  int GetBoundary() const { return m_boundary; }
  bool IsProcessTable() const { return m_process; }
  // Some row holds an expression.
  bool HasExpressions() const;
  // The row is an equality whose limit is 0.
  bool IsZeroEquality(int row) const { return m_zeroEquality.at(static_cast<std::size_t>(row)); }

  // The text of a limit or a coefficient as the rows show it: "%.*G" with 15
  // significant digits (the forced precision when exponents are forced), in
  // fixed notation when that would hold an exponent, with as many decimals
  // as reading it back exactly takes; the user's decimal point.
  static std::string NumberText(double value);
  // The expression of a constraint's coefficients: "+1.4 A  -2.5 B  + C  ".
  static std::string ExpressionText(const OoConstraint& constraint, bool zeroEquality);

  // Told of every accepted limit (key {5325, 0}).
  OoNotify notifier;

 private:
  void Resize(std::size_t rows);

  DoubleConstraintList* m_constraints;
  OoFactorTable* m_factors;
  std::vector<std::string> m_low;
  std::vector<std::string> m_text;
  std::vector<std::string> m_high;
  std::vector<bool> m_zeroEquality;
  int m_rowCount;
  int m_factorCount;
  int m_first;
  int m_boundary;
  bool m_process;
};
