/*
 * Writes a grid of cells to an export stream, fills, clears and pastes rectangles of it, and takes
 * the snapshots that undo needs. Rectangles are half open: right and bottom lie just outside.
 * Cells are read and written through GetCell and SetCell, so the shared algorithms do not depend
 * on how a table stores its values. OoValueTable is the store in memory, one vector per column,
 * and also holds the snapshots. ClearSelection and PasteTable first record an
 * OoTableSelectionUndo, which copies the cells, and only then write.
 */
#include "foundation/tables/OoTable.h"

#include <algorithm>
#include <utility>

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/export/OoExportStream.h"

// True while CopyCells writes all but its last cell. That includes the copying of an undo
// snapshot, which also leaves it false, so a paste must record its undo before its own copying
// starts.
bool PasteInProgress = false;

namespace {

std::string RegionText(const char* prefix, std::int32_t column, std::int32_t row, std::int32_t width,
                       std::int32_t height) {
  return std::string(prefix) + "col:" + std::to_string(column) + " row:" + std::to_string(row) +
         " width:" + std::to_string(width) + " height:" + std::to_string(height);
}

// Smallest multiple of step that is at least n (step > 0, n >= 0).
std::int32_t RoundUpToMultiple(std::int32_t n, std::int32_t step) { return (n + step - 1) / step * step; }

}  // namespace

// ---------------------------------------------------------------- OoTable

OoTable::~OoTable() = default;

// Fills in the value alone; the other members of the cell stay as the caller made them.
void OoTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  GetCell(column, row, out.value);
}

bool OoTable::GetCellChoices(std::int32_t, std::int32_t, OoChoiceList&) const { return false; }

OoCellDataItem OoTable::GetCellDataItem(std::int32_t, std::int32_t) const { return {}; }

bool OoTable::GetCellFlag(std::int32_t, std::int32_t) const { return false; }

void OoTable::WriteCell(OoExportStream& stream, std::int32_t column, std::int32_t row) {
  OoTableCell cell;
  GetCellValue(column, row, cell);
  const OoCellDataItem item = GetCellDataItem(column, row);
  stream.WriteCell(cell, item.id, item.index);
}

void OoTable::WriteHeaderRows(OoExportStream& stream, std::int32_t first, std::int32_t end) {
  if (!GetExportMode() || first >= end) return;
  OoStringArray firstLines;
  GetColumnHeader(first, firstLines);
  // The first column of the range decides the number of header rows. With two lines there, a
  // column with one line gets an empty second cell, and the third line of another column is not
  // written.
  const std::size_t headerRows = firstLines.size();
  OoStringArray corner;
  if (HasRowHeaderColumn()) GetCornerHeader(corner);
  OoStringArray lines;
  for (std::size_t i = 0; i < headerRows; ++i) {
    stream.SetRowElement(GetHeaderRowId());
    stream.BeginRow();
    // The corner stands for no data item, hence -1 for both id and index.
    if (HasRowHeaderColumn()) stream.WriteMarkupCell(i < corner.size() ? corner[i] : std::string(), -1, -1);
    for (std::int32_t j = first; j < end; ++j) {
      GetColumnHeader(j, lines);
      // For a header cell the row passed on is the number of the header line, not a data row.
      const OoCellDataItem item = GetCellDataItem(j, static_cast<std::int32_t>(i));
      stream.WriteMarkupCell(i < lines.size() ? lines[i] : std::string(), item.id, item.index);
    }
    stream.EndRow();
  }
}

void OoTable::Write(OoExportStream& stream, const OoRect& rangeIn) {
  const OoTableExtent extent = GetExtent();
  OoRect range = rangeIn;
  // Only the far edges are clipped to the table; left and top are used as given. A range that
  // starts beyond the extent writes a document without data rows.
  range.right = std::min(range.right, extent.columns);
  range.bottom = std::min(range.bottom, extent.rows);

  stream.SetDocumentElement(GetTableId());
  stream.BeginDocument(range);
  stream.SetStyle(0, true);
  WriteHeaderRows(stream, range.left, range.right);
  stream.SetColumnCount(1);
  for (std::int32_t row = range.top; row < range.bottom; ++row) {
    stream.SetRowElement(GetRowId(row));
    stream.BeginRow();
    for (std::int32_t column = range.left; column < range.right; ++column) WriteCell(stream, column, row);
    stream.EndRow();
  }
  stream.EndTable();
  stream.EndDocument();
}

// Clips the rectangle to the table and tries every cell in it: a refused cell makes the answer
// false but does not stop the fill. A rectangle wholly outside the table sets nothing and answers
// true.
bool OoTable::FillRect(const OoValue& value, OoRect rect) {
  const OoTableExtent extent = GetExtent();
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, extent.columns);
  rect.bottom = std::min(rect.bottom, extent.rows);
  bool allSet = true;
  for (std::int32_t row = rect.top; row < rect.bottom; ++row)
    for (std::int32_t column = rect.left; column < rect.right; ++column)
      if (!SetCell(column, row, value)) allSet = false;
  // Show what the cell setters queued, one message after another.
  for (std::size_t pending = QueuedMessageCount(); pending > 0;) {
    AskQueuedMessage(0);
    const std::size_t left = QueuedMessageCount();
    if (left >= pending) break;  // a display hook that queues again must not keep us here
    pending = left;
  }
  return allSet;
}

void OoTable::ClearSelection() {
  const OoRect& s = GetRange();
  // The undo must be recorded before the fill, since its snapshot is read from the table at this
  // moment. The description counts from 1: a selection at left 1, top 2 reads "col:2 row:3".
  RecordSelectionUndo(RegionText("Cleared cells at ", s.left + 1, s.top + 1, s.Width(), s.Height()));
  FillRect(OoValue(std::string()), GetRange());
}

// Does nothing without a selection. The final 0 marks the entry as an undo rather than a redo.
void OoTable::RecordSelectionUndo(const std::string& description) {
  if (!HasRange()) return;
  Add(std::make_unique<OoTableSelectionUndo>(description, this, GetRange(), 0));
}

bool OoTable::PasteAtSelection(const OoTable& source) { return PasteTable(source, GetRange().left, GetRange().top); }

// Pastes the source with its first cell at c0, r0, repeated to fill the selected size. At least
// one side of the selection must be a multiple of the source's. A source of 2 columns by 3 rows
// pasted on a selection 4 wide and 1 high fits in width, so the height grows to 3; a selection 3
// wide and 2 high fits neither way and is refused with a message.
bool OoTable::PasteTable(const OoTable& source, std::int32_t c0, std::int32_t r0) {
  const OoTableExtent sourceExtent = source.GetExtent();
  const std::int32_t sc = sourceExtent.columns;
  const std::int32_t sr = sourceExtent.rows;
  const OoRect& selection = GetRange();
  const std::int32_t selectedWidth = selection.Width();
  const std::int32_t selectedHeight = selection.Height();
  const OoTableExtent extent = GetExtent();
  const std::int32_t roomWidth = extent.columns - c0;
  const std::int32_t roomHeight = extent.rows - r0;

  if (roomWidth <= 0 || roomHeight <= 0 || sc <= 0 || sr <= 0 || c0 < 0 || r0 < 0) return false;
  std::int32_t w = selectedWidth;
  std::int32_t h = selectedHeight;
  const bool widthFits = w % sc == 0;
  const bool heightFits = h % sr == 0;
  if (!widthFits && !heightFits) {
    QueueMessage(kMsgPasteShapeMismatch, sr, sc, h, w);
    return false;
  }
  // A selection that matches one side of the source is stretched along the other.
  if (!widthFits) w = RoundUpToMultiple(w, sc);
  if (!heightFits) h = RoundUpToMultiple(h, sr);
  if (w > roomWidth || h > roomHeight) {
    // The message names the size the user selected, not the rounded w and h. Both messages give
    // rows before columns.
    QueueMessage(kMsgPasteShapeMismatch, sr, sc, selectedHeight, selectedWidth);
    return false;
  }

  // The range is set first because the undo snapshot and the copy below both work on GetRange.
  SetRange({c0, r0, c0 + w, r0 + h});
  RecordSelectionUndo(RegionText("Pasted to cells at ", c0 + 1, r0 + 1, w, h));
  return CopyCells(source, {0, 0, sc, sr}, GetRange());
}

// Copies s of the source over d of this table, starting s again whenever d is larger: with sw 2
// and a target width of 4, the source columns run 0, 1, 0, 1. Cells that refuse their value do not
// stop the copy; they are counted for one message at the end, and the answer is then false
// although the other cells were written.
bool OoTable::CopyCells(const OoTable& source, const OoRect& s, const OoRect& d) {
  // A rectangle without cells in either direction copies nothing (a source of
  // zero width but some height would otherwise divide by zero).
  if (s.IsEmpty() || d.IsEmpty()) return true;
  const std::int32_t sw = s.Width();
  const std::int32_t sh = s.Height();
  int refused = 0;
  OoValue value;
  PasteInProgress = true;
  for (std::int32_t i = 0; i < d.Height(); ++i) {
    for (std::int32_t j = 0; j < d.Width(); ++j) {
      source.GetCell(s.left + j % sw, s.top + i % sh, value);
      if (i == d.Height() - 1 && j == d.Width() - 1)
        PasteInProgress = false;  // listeners refresh once, on the last cell
      if (!SetCell(d.left + j, d.top + i, value)) {
        // A refused cell is offered the missing value instead, so that it does not keep its old
        // content next to the pasted ones. Whether it takes that is not checked.
        value.SetMissing();
        SetCell(d.left + j, d.top + i, value);
        ++refused;
      }
    }
  }
  PasteInProgress = false;
  if (refused == 0) return true;
  QueueMessage(kMsgPasteValuesRefused, refused);
  return false;
}

// A snapshot starts at 0, 0 and has the size of its region, so each cell goes back exactly where
// it came from.
void OoTable::RestoreRegion(const OoTable& snapshot, const OoRect& region, bool select) {
  CopyCells(snapshot, {0, 0, region.Width(), region.Height()}, region);
  if (select) SetRange(region);
}

std::unique_ptr<OoValueTable> CopyTableRegion(const OoTable& table, const OoRect& rect) {
  // A rectangle with negative width or height gives a table of size 0 in that direction.
  auto copy = std::make_unique<OoValueTable>(std::max(rect.Width(), 0), std::max(rect.Height(), 0));
  copy->CopyCells(table, rect, {0, 0, rect.Width(), rect.Height()});
  return copy;
}

// ---------------------------------------------------------------- OoValueTable

OoValueTable::OoValueTable(std::int32_t columns, std::int32_t rows) { Resize(columns, rows); }

OoValueTable::~OoValueTable() = default;

// A column without a header clears the lines, so a caller that reuses one array does not see the
// previous column's text.
bool OoValueTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  if (column < 0 || Index(column) >= m_headerLines.size()) {
    lines.clear();
    return false;
  }
  lines = m_headerLines[Index(column)];
  return true;
}

void OoValueTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  out = Contains(column, row) ? CellAt(column, row) : OoValue();
}

// A position outside the table is refused, not added; the table grows only through Resize and the
// append and insert methods.
bool OoValueTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (!Contains(column, row)) return false;
  CellAt(column, row) = value;
  return true;
}

// Drops all cell values, even where old and new size overlap, but keeps the header lines of the
// columns that remain. The reader position returns to the start, as the old one may lie outside
// the new size.
void OoValueTable::Resize(std::int32_t columns, std::int32_t rows) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  m_columns.assign(Index(columns), std::vector<OoValue>(Index(rows)));
  m_columnCount = columns;
  m_rowCount = rows;
  m_headerLines.resize(Index(columns));
  m_readerColumn = 0;
  m_readerRow = 0;
}

void OoValueTable::AppendColumn(const std::vector<OoValue>& values, const std::string& header) {
  const auto count = static_cast<std::int32_t>(values.size());
  // The longer side wins. With 3 rows, a column of 5 values lengthens the others to 5, while a
  // column of 2 values is itself extended to 3.
  if (count > m_rowCount) {
    for (auto& column : m_columns) column.resize(values.size());
    m_rowCount = count;
  }
  std::vector<OoValue> column(values);
  column.resize(Index(m_rowCount));
  m_columns.push_back(std::move(column));
  // The header list can differ in length from the columns, because SetHeaderLines sizes it by its
  // texts. Evening it out first puts the new entry at the new column's index.
  m_headerLines.resize(Index(m_columnCount));
  m_headerLines.emplace_back();
  ++m_columnCount;
  SetHeaderLines(m_columnCount - 1, header);
}

// Values beyond the last column are dropped and columns without a value get the missing value. A
// table without columns still counts the row.
void OoValueTable::AppendRow(const std::vector<OoValue>& values) {
  for (std::size_t i = 0; i < m_columns.size(); ++i)
    m_columns[i].push_back(i < values.size() ? values[i] : OoValue(kMissingValue));
  ++m_rowCount;
}

void OoValueTable::DeleteRows(std::int32_t first, std::int32_t count) {
  first = std::clamp(first, 0, m_rowCount);
  // Relies on first being clamped already: with 10 rows, first 8 and count 5 deletes 2. A negative
  // count deletes nothing.
  count = std::clamp(count, 0, m_rowCount - first);
  if (count == 0) return;
  for (auto& column : m_columns) column.erase(column.begin() + first, column.begin() + first + count);
  m_rowCount -= count;
}

void OoValueTable::DeleteColumns(std::int32_t first, std::int32_t count) {
  first = std::clamp(first, 0, m_columnCount);
  count = std::clamp(count, 0, m_columnCount - first);
  if (count == 0) return;
  m_columns.erase(m_columns.begin() + first, m_columns.begin() + first + count);
  // The header list may be shorter than the column list, so its end is limited separately.
  if (Index(first) < m_headerLines.size())
    m_headerLines.erase(m_headerLines.begin() + first,
                        m_headerLines.begin() + std::min<std::size_t>(Index(first + count), m_headerLines.size()));
  m_columnCount -= count;
}

// A position at or beyond the end appends. The new cells hold empty text, unlike the missing
// values with which AppendRow pads.
void OoValueTable::InsertRows(std::int32_t position, std::int32_t count) {
  position = std::clamp(position, 0, m_rowCount);
  if (count <= 0) return;
  for (auto& column : m_columns) column.insert(column.begin() + position, Index(count), OoValue(std::string()));
  m_rowCount += count;
}

void OoValueTable::ClearCells() { m_columns.clear(); }

void OoValueTable::SetHeaderLines(std::int32_t column, const std::string& text) {
  if (column >= 0 && Index(column) < m_headerLines.size()) {
    OoStringArray& lines = m_headerLines[Index(column)];
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
      // Without a further line break, find gives npos and the minimum turns it into the end of the
      // text. Empty lines are skipped: "a\n\nb" gives two lines.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      if (end > start) lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  // Every column is padded to the largest line count, so that WriteHeaderRows can take the number
  // of header rows from any column.
  std::size_t most = 0;
  for (const auto& lines : m_headerLines) most = std::max(most, lines.size());
  for (auto& lines : m_headerLines) lines.resize(most);
}

void OoValueTable::SetHeaderLines(const OoStringArray& texts) {
  m_headerLines.resize(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) SetHeaderLines(static_cast<std::int32_t>(i), texts[i]);
}

// ---------------------------------------------------------------- OoTableSelectionUndo

OoTableSelectionUndo::OoTableSelectionUndo(std::string description, OoTable* table, const OoRect& region, int isRedo)
    : OoUndo(std::move(description), isRedo), m_table(table), m_region(region) {
  // The snapshot holds the cells as they are now, so the object must be made before the change it
  // is to undo. Without a table there is no snapshot and Apply does nothing.
  if (m_table != nullptr) m_snapshot = CopyTableRegion(*m_table, m_region);
}

OoTableSelectionUndo::~OoTableSelectionUndo() = default;

OoTableSelectionUndo& OoTableSelectionUndo::operator=(const OoTableSelectionUndo& other) {
  if (this == &other) return *this;
  SetDescription(other.GetDescription());
  SetIsRedo(other.IsRedo());
  m_table = other.m_table;
  m_region = other.m_region;
  m_snapshot = m_table != nullptr ? CopyTableRegion(*m_table, m_region) : nullptr;
  return *this;
}

std::int64_t OoTableSelectionUndo::SizeInBytes() const {
  std::int64_t own = 8;
  if (m_snapshot) {
    const OoTableExtent extent = m_snapshot->GetExtent();
    // An estimate whose factors are widened first, so that large tables do not overflow 32 bits. A
    // snapshot of 2 columns by 3 rows counts 2 * (3 * 48 + 56) + 176 = 576.
    own = static_cast<std::int64_t>(extent.columns) * (static_cast<std::int64_t>(extent.rows) * 48 + 56) + 176;
  }
  return OoUndo::SizeInBytes() + 24 + own;
}

void OoTableSelectionUndo::Apply() {
  if (m_table != nullptr && m_snapshot) m_table->RestoreRegion(*m_snapshot, m_region, true);
}

// Takes its own snapshot of the same region from the table as it stands, so it must be called
// before Apply overwrites those cells. An undo gives a redo and the reverse.
std::unique_ptr<OoUndo> OoTableSelectionUndo::MakeOpposite() const {
  return std::make_unique<OoTableSelectionUndo>(GetDescription(), m_table, m_region, IsRedo() ? 0 : 1);
}
