/*
 * Presents a shared matrix as a table of labelled cells and writes it to a stream as numbers or as
 * coloured cells. Two index lists, one for rows and one for columns, stand between grid positions
 * and matrix elements; an empty list means that nothing is filtered. Cell reads, headings, extents
 * and output go through that mapping, so hiding elements changes the lists and leaves the matrix
 * as it is. Write clips the requested range to the visible extent, has the heading rows written,
 * and then hands the body to the number or the colour writer.
 */
#include "ui/views/analysis/matrices/MatrixTable.h"

#include "foundation/values/MissingValues.h"
#include "numerics/OoMatrix.h"
#include "foundation/export/OoExportStream.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/grid/OoGraphicStream.h"
#include "ui/views/analysis/matrices/MatrixCellColor.h"

#include <armadillo>

#include <algorithm>
#include <cmath>

namespace {

// How each matrix kind is read: rows, columns and the element of a row and
// a column.
template <class M>
struct MatrixShape;

template <>
struct MatrixShape<OoMatrix> {
  static int Rows(const OoMatrix& m) { return static_cast<int>(m.GetRowCount()); }
  static int Columns(const OoMatrix& m) { return static_cast<int>(m.GetColumnCount()); }
  // OoMatrix takes the column first, so the arguments are swapped here to keep At in row, column
  // order for both matrix kinds.
  static double At(const OoMatrix& m, std::int64_t row, std::int64_t column) {
    return m.Get(static_cast<std::uint64_t>(column), static_cast<std::uint64_t>(row));
  }
};

template <typename T>
struct MatrixShape<arma::Mat<T>> {
  static int Rows(const arma::Mat<T>& m) { return static_cast<int>(m.n_rows); }
  static int Columns(const arma::Mat<T>& m) { return static_cast<int>(m.n_cols); }
  // The casts are to an unsigned type, so a negative index would turn into a huge one; GetCell
  // screens the indices before it calls this.
  static double At(const arma::Mat<T>& m, std::int64_t row, std::int64_t column) {
    return static_cast<double>(m(static_cast<arma::uword>(row), static_cast<arma::uword>(column)));
  }
};

constexpr OoColor kPositiveColor{255, 0, 0};
constexpr OoColor kNegativeColor{0, 0, 255};
constexpr OoColor kBlack{0, 0, 0};
constexpr OoColor kWhite{255, 255, 255};
// The table's text colour, just off black.
constexpr OoColor kTableTextColor{1, 1, 1};

std::vector<std::int64_t> AllIndices(int count) {
  std::vector<std::int64_t> indices(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::int64_t>(i);
  return indices;
}

// Takes count grid positions out of a selection, clipping at its end. With four elements, no
// selection, position 1 and count 2, the list becomes 0, 1, 2, 3 and then 0, 3.
void Erase(std::vector<std::int64_t>& selection, int all, int position, int count) {
  // An empty list stands for all elements, so it must be spelled out before single entries can be
  // taken from it.
  if (selection.empty()) selection = AllIndices(all);
  const int size = static_cast<int>(selection.size());
  if (position < 0 || position >= size || count <= 0) return;
  const int end = std::min(size, position + count);
  selection.erase(selection.begin() + position, selection.begin() + end);
}

// The indices come out ascending, so shown elements keep their matrix order. A mask with nothing
// set gives an empty list, which the table reads as no filter.
std::vector<std::int64_t> FromMask(const OoElementMask& mask) {
  std::vector<std::int64_t> indices;
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) indices.push_back(static_cast<std::int64_t>(i));
  return indices;
}

// The inverse of FromMask for a matrix of count elements: 0 and 3 out of four give true, false,
// false, true.
OoElementMask ToMask(const std::vector<std::int64_t>& selection, int count) {
  // The fill value is true exactly when the selection is empty, since that means everything is
  // shown.
  OoElementMask mask(static_cast<std::size_t>(std::max(count, 0)), selection.empty());
  // Indices outside the matrix are passed over, which keeps the write inside the mask.
  for (const std::int64_t i : selection)
    if (i >= 0 && i < count) mask[static_cast<std::size_t>(i)] = true;
  return mask;
}

// An index of -1, as the mapping gives for a grid position outside the selection, ends up as
// "Untitled" too.
std::string LabelOf(const OoChoiceList& labels, std::int64_t index) {
  if (index < 0 || index >= labels.Count()) return "Untitled";
  return labels.LabelAt(static_cast<int>(index));
}

}  // namespace

template <class M>
MatrixTable<M>::MatrixTable(std::shared_ptr<M> matrix, OoChoiceList rowLabels, OoChoiceList columnLabels,
                            bool showValues, bool colorsAvailable)
    : MatrixTable(std::move(matrix), std::move(rowLabels), std::move(columnLabels), {}, showValues, colorsAvailable) {}

template <class M>
MatrixTable<M>::MatrixTable(std::shared_ptr<M> matrix, OoChoiceList rowLabels, OoChoiceList columnLabels,
                            std::vector<int> elementKinds, bool showValues, bool colorsAvailable)
    : m_rowLabels(std::move(rowLabels)),
      m_columnLabels(std::move(columnLabels)),
      m_elementKinds(std::move(elementKinds)),
      m_colorsAvailable(colorsAvailable),
      m_threshold(kMissingValue),
      m_showValues(showValues),
      m_matrix(std::move(matrix)) {
  Init();
}

// Runs once the members are set. Besides the number format it works out whether rows and columns
// stand for different elements: the ids must agree in number and in order, so 1, 2 against 2, 1
// counts as different.
template <class M>
void MatrixTable<M>::Init() {
  m_format.Parse("0.000");
  SetRowHeaderColumn(true);
  m_threshold = kMissingValue;
  const auto& rows = m_rowLabels.Ids();
  const auto& columns = m_columnLabels.Ids();
  m_rowsDiffer = rows.size() != columns.size();
  // The flag in the loop condition stops at the first mismatch and also skips the loop when the
  // sizes differ, so columns is not indexed past its end.
  for (std::size_t i = 0; !m_rowsDiffer && i < rows.size(); ++i) m_rowsDiffer = rows[i] != columns[i];
}

template <class M>
int MatrixTable<M>::MatrixRowCount() const {
  return m_matrix ? MatrixShape<M>::Rows(*m_matrix) : 0;
}

template <class M>
int MatrixTable<M>::MatrixColumnCount() const {
  return m_matrix ? MatrixShape<M>::Columns(*m_matrix) : 0;
}

// The extent counts the shown elements, not those of the matrix, and lists columns before rows.
template <class M>
OoTableExtent MatrixTable<M>::GetExtent() const {
  if (!m_matrix) return {0, 0};
  const int columns = m_columnSelection.empty() ? MatrixColumnCount() : static_cast<int>(m_columnSelection.size());
  const int rows = m_rowSelection.empty() ? MatrixRowCount() : static_cast<int>(m_rowSelection.size());
  return {columns, rows};
}

// Maps a grid row to its matrix row. With rows 0 and 3 selected, grid row 1 gives 3 and grid row 2
// gives -1. Without a selection the number passes through unchecked, so callers must test it
// against the matrix themselves.
template <class M>
std::int64_t MatrixTable<M>::MatrixRowOf(int gridRow) const {
  if (m_rowSelection.empty()) return gridRow;
  if (gridRow < 0 || gridRow >= static_cast<int>(m_rowSelection.size())) return -1;
  return m_rowSelection[static_cast<std::size_t>(gridRow)];
}

template <class M>
std::int64_t MatrixTable<M>::MatrixColumnOf(int gridColumn) const {
  if (m_columnSelection.empty()) return gridColumn;
  if (gridColumn < 0 || gridColumn >= static_cast<int>(m_columnSelection.size())) return -1;
  return m_columnSelection[static_cast<std::size_t>(gridColumn)];
}

template <class M>
void MatrixTable<M>::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  // Set first, so that each early return below leaves a missing value rather than whatever the
  // caller passed in.
  out = OoValue(kMissingValue);
  if (!m_matrix) return;
  const std::int64_t r = MatrixRowOf(row);
  const std::int64_t c = MatrixColumnOf(column);
  if (r < 0 || c < 0 || r >= MatrixRowCount() || c >= MatrixColumnCount()) return;
  out = OoValue(MatrixShape<M>::At(*m_matrix, r, c));
}

// The value is ignored and the matrix stays unchanged, yet the answer is true.
template <class M>
bool MatrixTable<M>::SetCell(std::int32_t, std::int32_t, const OoValue&) {
  return true;
}

template <class M>
bool MatrixTable<M>::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  lines.push_back(LabelOf(m_rowLabels, MatrixRowOf(row)));
  return true;
}

// Column labels are cut to kMatrixColumnLabelCharacters, whereas row labels are given in full.
template <class M>
bool MatrixTable<M>::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  const std::int64_t index = MatrixColumnOf(column);
  if (index < 0 || index >= m_columnLabels.Count()) {
    lines.push_back("Untitled");
    return true;
  }
  lines.push_back(FirstCharacters(m_columnLabels.LabelAt(static_cast<int>(index)), kMatrixColumnLabelCharacters));
  return true;
}

template <class M>
bool MatrixTable<M>::GetCornerHeader(OoStringArray& lines) const {
  lines = m_cornerLines;
  return true;
}

template <class M>
void MatrixTable<M>::EraseColumns(int position, int count) {
  Erase(m_columnSelection, MatrixColumnCount(), position, count);
}

template <class M>
void MatrixTable<M>::EraseRows(int position, int count) {
  Erase(m_rowSelection, MatrixRowCount(), position, count);
}

// Both selections are replaced together; an earlier one is not merged in.
template <class M>
void MatrixTable<M>::SetSelection(const OoElementMask& rows, const OoElementMask& columns) {
  m_rowSelection = FromMask(rows);
  m_columnSelection = FromMask(columns);
}

template <class M>
void MatrixTable<M>::ClearSelections() {
  m_rowSelection.clear();
  m_columnSelection.clear();
}

template <class M>
OoElementMask MatrixTable<M>::GetShownRows() const {
  return ToMask(m_rowSelection, MatrixRowCount());
}

template <class M>
OoElementMask MatrixTable<M>::GetShownColumns() const {
  return ToMask(m_columnSelection, MatrixColumnCount());
}

// Finds the room the headings need, using the caller's text measure. Column headings stand on end,
// so their measured length counts as height. Row labels of 30 and 50, both below the limit, give a
// width of 50.
template <class M>
OoSize MatrixTable<M>::GetHeaderExtent(const std::function<int(const std::string&)>& measure) const {
  const OoTableExtent extent = GetExtent();
  OoStringArray lines;
  int width = 0;
  for (int row = 0; row < extent.rows; ++row) {
    GetRowHeader(row, lines);
    for (const std::string& line : lines)
      if (const int w = measure(line); w < kMatrixHeaderLimit) width = std::max(width, w);
  }
  std::string corner;
  for (const std::string& line : m_cornerLines) corner += line;
  // The corner text sets the starting height and, unlike the labels, is not held to the limit.
  int height = corner.empty() ? 0 : measure(corner);
  for (int column = 0; column < extent.columns; ++column) {
    GetColumnHeader(column, lines);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "|" : "") + lines[i];
    if (const int h = measure(text); h < kMatrixHeaderLimit) height = std::max(height, h);
  }
  return OoSize{width, height};
}

// Writes something only in export mode. It changes the stream's colours, so the cell writers set
// their text colour again after it.
template <class M>
void MatrixTable<M>::WriteRowHeader(OoExportStream& stream, std::int32_t row) {
  if (!GetExportMode()) return;
  OoStringArray lines;
  GetRowHeader(row, lines);
  stream.SetBackColor(kWhite);
  stream.SetTextColor(kBlack);
  stream.WriteTextCell(lines.empty() ? std::string() : lines[0], -1, -1);
}

template <class M>
void MatrixTable<M>::WriteNumbers(OoExportStream& stream, const OoRect& range) {
  stream.SetBackColor(kWhite);
  const bool threshold = !IsMissing(m_threshold);
  for (std::int32_t row = range.top; row < range.bottom; ++row) {
    stream.BeginRow();
    WriteRowHeader(stream, row);
    for (std::int32_t column = range.left; column < range.right; ++column) {
      OoValue value;
      GetCell(column, row, value);
      const double v = value.ToDouble();
      // A missing threshold turns highlighting off, and a missing value stays black.
      OoColor color = kBlack;
      if (threshold && !IsMissing(v) && std::abs(v) > m_threshold)
        color = v > m_threshold ? kPositiveColor : kNegativeColor;
      stream.SetTextColor(color);
      stream.WriteNumberCell(v, -1, -1, std::string(), false);
    }
    stream.EndRow();
  }
}

// A missing cell gets the neutral colour, with an "X" on a graphic stream and empty text
// elsewhere, so it can be told from a value.
template <class M>
void MatrixTable<M>::WriteColors(OoExportStream& stream, const OoRect& range) {
  const bool graphic = stream.IsGraphicStream();
  if (auto* painter = dynamic_cast<OoGraphicStream*>(&stream)) painter->SetCellHighlight(false);
  for (std::int32_t row = range.top; row < range.bottom; ++row) {
    stream.BeginRow();
    WriteRowHeader(stream, row);
    for (std::int32_t column = range.left; column < range.right; ++column) {
      OoValue value;
      GetCell(column, row, value);
      const double v = value.ToDouble();
      if (IsMissing(v)) {
        stream.SetBackColor(kMatrixNeutralColor);
        stream.SetTextColor(kBlack);
        stream.WriteTextCell(graphic ? "X" : std::string(), -1, -1);
        continue;
      }
      const OoColor color = MatrixCellColor(kPositiveColor, kNegativeColor, value);
      stream.SetBackColor(color);
      // Text and background share one colour, so a number written to a non-graphic stream blends
      // into its cell while the value itself is still passed on.
      stream.SetTextColor(color);
      if (graphic)
        stream.WriteTextCell("\t", -1, -1);
      else
        stream.WriteNumberCell(v, -1, -1, std::string(), false);
    }
    stream.EndRow();
  }
}

// Right and bottom are exclusive: a request for columns 0 to 10 of a three-column table is clipped
// to 0 to 3. A range wholly outside writes no body cells, but the document is still begun and
// ended.
template <class M>
void MatrixTable<M>::Write(OoExportStream& stream, const OoRect& rangeIn) {
  const OoTableExtent extent = GetExtent();
  OoRect range = rangeIn;
  range.left = std::max(range.left, 0);
  range.top = std::max(range.top, 0);
  range.right = std::min(range.right, extent.columns);
  range.bottom = std::min(range.bottom, extent.rows);
  stream.SetNumberFormat(m_format);
  stream.SetTextColor(kTableTextColor);
  stream.BeginDocument(range);
  WriteHeaderRows(stream, range.left, range.right);
  if (m_showValues)
    WriteNumbers(stream, range);
  else
    WriteColors(stream, range);
  stream.EndTable();
  stream.EndDocument();
}

// The member bodies live in this source file, so each matrix kind must be instantiated here; a
// further kind also needs its own MatrixShape.
template class MatrixTable<arma::Mat<float>>;
template class MatrixTable<arma::Mat<double>>;
template class MatrixTable<OoMatrix>;
