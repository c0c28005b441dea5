#pragma once
// OoAnovaTableData: one set of fitted model equations in the form the reports
// print and copy: the coefficient rows, the model (term list) they belong to
// and the factor space the terms are written in.
//
// Every row holds one value per model-matrix column; the column count is the
// length of the first row. When the model's categoric factors are written out
// as one equation per combination of their levels, equation j belongs to
// combination j, counted in mixed radix over the level counts with the last
// categoric factor fastest. Where every term has one column (no categoric
// term, or categoric terms removed) column k is term k.
//
// Two exports: a plain text form (ToText) and a SpreadsheetML workbook that
// turns each equation into a calculator over a factor entry sheet
// (ToSpreadsheetXml). Both return the whole text; the caller puts it on the
// clipboard or in a file.
//
// A copy is deep; assignment copies every member but shares the model and the
// factor space with the source.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <memory>
#include <string>
#include <vector>

class OoCompModel;
class OoModelSpace;
class OoUserModel;

class OoAnovaTableData {
 public:
  // No rows, an empty model and an empty factor space.
  OoAnovaTableData();
  // One row holding the coefficients, copies of the model and of the space;
  // then the used categoric factors are appended to the categoric lists.
  OoAnovaTableData(const IRealArray& coefficients, const OoUserModel& model, const OoModelSpace& space);
  OoAnovaTableData(const OoAnovaTableData& other);
  OoAnovaTableData& operator=(const OoAnovaTableData& other);
  ~OoAnovaTableData();

  // ---------------------------------------------------------------- filling

  // One row holding the computational model's coefficients; copies of its
  // term list and its space; then the used categoric factors are appended to
  // the categoric lists (which are not emptied first).
  void SetModel(const OoCompModel& model);
  // The model becomes a copy of model; rows and space are left alone.
  void SetUserModel(const OoUserModel& model);
  // Row index becomes a copy of values; the row list first grows to index + 1
  // rows (the new ones empty) when needed. A negative index is ignored.
  void SetRow(const IRealArray& values, int index);
  // Stores the value when column is below the length of the first row and
  // row below the row count; otherwise nothing happens.
  void SetCoefficient(int column, int row, double value);
  // The default factor settings of the workbook's entry sheet, one per factor
  // of the space in factor order (factors past its end show 0).
  void SetReferencePoint(const OoFloatArray& point) { m_entryValues = point; }
  // Erases column index from every row that has it and term index from the model.
  void RemoveColumn(int index);
  // Removes every term that uses a categoric factor (discrete factors counted
  // as numeric) together with that term's columns.
  void RemoveCategoricTerms();
  // Rewrites the equation of row 0 for new factor units: for every factor i
  // below scale.Size() that the model uses, x_i := offset_i + scale_i x_i.
  // An intercept that only the substitution brought in is erased when its
  // coefficient is 0 (below the standard floor); with dropZeroNewTerms so is
  // every other new term of coefficient 0. The rows become the one row of
  // the model's term coefficients.
  void TransformFactors(const IRealArray& scale, const IRealArray& offset, bool dropZeroNewTerms);

  // ---------------------------------------------------------------- reading

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // A copy of row i; empty when there is no row i.
  std::vector<double> GetRow(int i) const;
  // The length of the first row; 0 without rows.
  int GetCoefficientCount() const;
  const OoUserModel& GetModel() const { return *m_model; }
  const OoModelSpace& GetModelSpace() const { return *m_space; }
  const OoFloatArray& GetReferencePoint() const { return m_entryValues; }
  // Space indices of the categoric factors the model uses, in factor order,
  // and their level counts.
  const OoSortableArray<short>& GetCategoricFactors() const { return m_categoricFactors; }
  const OoSortableArray<int>& GetLevelCounts() const { return m_levelCounts; }
  // The level index of categoric factor k (position in the categoric list) in
  // equation number combination; 0 for a k outside the list.
  int GetCategoricLevel(int combination, int k) const;
  // The name of model-matrix column column; empty when there is none. The
  // cached names are rebuilt first when the cache is empty or does not match
  // the column count. The flags go to OoModelSpace::GetColumnNames.
  std::string GetEquationText(int column, bool withNames = false, bool mainEffectsWithNames = false) const;
  // Rebuilds the cached column names with these naming flags.
  void RebuildColumnNames(bool withNames, bool mainEffectsWithNames) const;

  // ---------------------------------------------------------------- exports

  // One line per row: each column's coefficient (six significant digits),
  // " * " and the column's name except for the intercept, " + " between
  // columns, so that a negative coefficient reads "+ -0.25 * B". Empty when
  // the space has no factors.
  std::string ToText() const;
  // The SpreadsheetML 2003 workbook: the title, a factor entry sheet with the
  // reference point and the factors' ranges, then per equation a value cell
  // summing one product formula per term over the entry cells, then the note
  // when it is not empty. Texts are XML-escaped. Empty when the column count
  // differs from the term count (categoric terms not written out per level).
  std::string ToSpreadsheetXml(const std::string& title, const std::string& note) const;

 private:
  friend double FloatArrayArrayAt(const OoAnovaTableData& table, int column, int row);

  // Appends every used categoric factor (type 0) of the space, in factor
  // order, with its level count to the categoric lists.
  void CollectCategoricFactors();

  std::vector<std::vector<double>> m_rows;
  std::shared_ptr<OoUserModel> m_model;
  std::shared_ptr<OoModelSpace> m_space;
  OoFloatArray m_entryValues;
  OoSortableArray<short> m_categoricFactors;
  OoSortableArray<int> m_levelCounts;
  mutable OoStringArray m_columnNames;
};

// The coefficient at (column, row) of the table; no range check in release builds.
double FloatArrayArrayAt(const OoAnovaTableData& table, int column, int row);
