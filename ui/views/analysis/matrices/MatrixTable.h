#pragma once
// MatrixTable<M>: the table model of a matrix grid over one numeric matrix
// (M: arma::Mat<float>, arma::Mat<double> or OoMatrix). Grid row r and grid
// column c show the matrix element of the r-th selected row and the c-th
// selected column; an empty selection shows every row (column) in natural
// order. The labels are choice lists whose ids identify the elements: when
// the row ids equal the column ids in order the matrix is one of elements
// against themselves (symmetric), and removing an element then removes its
// row and its column.
//
// The table writes itself for painting and for every copy and export: in
// numbers mode the values in the table's format, red (blue) where they lie
// above (below) the highlight threshold in magnitude, black otherwise; in
// colours mode every cell in its colour on the blue-white-red scale
// (MatrixCellColor), a missing cell pale with an "X" on screen. Cells are
// read-only: SetCell accepts and ignores any value. A table without a matrix
// has no rows and no columns.
//
// For OoMatrix, whose first index is the column, grid cell (r, c) is
// Get(c, r): a model matrix (a column per model term) shows its runs as rows.
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoSize.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arma {
template <typename eT>
class Mat;
}
class OoMatrix;

// The grids whose rows are runs: their corner reads "Run order".
inline constexpr int kMatrixGridX = 2177;
inline constexpr int kMatrixGridZ = 2198;
inline constexpr int kMatrixGridV = 2204;
// Headers this wide or wider count for nothing in the header extent.
inline constexpr int kMatrixHeaderLimit = 400;
// Column labels show this many characters.
inline constexpr std::size_t kMatrixColumnLabelCharacters = 14;

// Bits of the shown elements over a matrix dimension.
using OoElementMask = std::vector<bool>;

template <class M>
class MatrixTable : public OoTable {
 public:
  MatrixTable(std::shared_ptr<M> matrix, OoChoiceList rowLabels, OoChoiceList columnLabels, bool showValues,
              bool colorsAvailable);
  // With the kind of every element (the graph-columns correlation matrix).
  MatrixTable(std::shared_ptr<M> matrix, OoChoiceList rowLabels, OoChoiceList columnLabels,
              std::vector<int> elementKinds, bool showValues, bool colorsAvailable);

  // {grid columns, grid rows}.
  OoTableExtent GetExtent() const override;
  void Write(OoExportStream& stream, const OoRect& range) override;
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  bool GetCornerHeader(OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }
  // The element as a number; missing outside the matrix or without one.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  // Accepts and ignores the value.
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;

  // Removes grid columns (rows) from the selection; an empty selection is
  // first filled with every index.
  void EraseColumns(int position, int count);
  void EraseRows(int position, int count);
  // The selections become the set bits' indices, ascending.
  void SetSelection(const OoElementMask& rows, const OoElementMask& columns);
  // A bit per matrix row (column): all set for an empty selection.
  OoElementMask GetShownRows() const;
  OoElementMask GetShownColumns() const;
  // The matrix index behind a grid row (column).
  std::int64_t MatrixRowOf(int gridRow) const;
  std::int64_t MatrixColumnOf(int gridColumn) const;
  int MatrixRowCount() const;
  int MatrixColumnCount() const;

  // {width, height} of the headers in the measure's units: the widest row
  // header below the limit, and the longest column header below it (column
  // headers stand on end), at least the corner's text.
  OoSize GetHeaderExtent(const std::function<int(const std::string&)>& measure) const;

  void SetMatrix(std::shared_ptr<M> matrix) { m_matrix = std::move(matrix); }
  const std::shared_ptr<M>& GetMatrix() const { return m_matrix; }
  void SetCornerLines(OoStringArray lines) { m_cornerLines = std::move(lines); }
  const OoChoiceList& GetRowLabels() const { return m_rowLabels; }
  const OoChoiceList& GetColumnLabels() const { return m_columnLabels; }
  const std::vector<int>& GetElementKinds() const { return m_elementKinds; }
  const std::vector<std::int64_t>& GetRowSelection() const { return m_rowSelection; }
  const std::vector<std::int64_t>& GetColumnSelection() const { return m_columnSelection; }
  void ClearSelections();
  bool RowsDiffer() const { return m_rowsDiffer; }
  bool AreColorsAvailable() const { return m_colorsAvailable; }
  // Missing: none.
  double GetThreshold() const { return m_threshold; }
  void SetThreshold(double threshold) { m_threshold = threshold; }
  bool ShowsValues() const { return m_showValues; }
  void SetShowValues(bool on) { m_showValues = on; }
  const OoFormat& GetNumberFormat() const { return m_format; }
  void SetNumberFormat(const std::string& pattern) { m_format.Parse(pattern); }

 private:
  void Init();
  void WriteNumbers(OoExportStream& stream, const OoRect& range);
  void WriteColors(OoExportStream& stream, const OoRect& range);
  void WriteRowHeader(OoExportStream& stream, std::int32_t row);

  std::vector<std::int64_t> m_rowSelection;
  std::vector<std::int64_t> m_columnSelection;
  OoChoiceList m_rowLabels;
  OoChoiceList m_columnLabels;
  std::vector<int> m_elementKinds;
  OoStringArray m_cornerLines;
  bool m_rowsDiffer = true;
  bool m_colorsAvailable = false;
  double m_threshold;
  bool m_showValues = true;
  OoFormat m_format;
  std::shared_ptr<M> m_matrix;
};

extern template class MatrixTable<arma::Mat<float>>;
extern template class MatrixTable<arma::Mat<double>>;
extern template class MatrixTable<OoMatrix>;
