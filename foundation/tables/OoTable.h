#pragma once
// OoTable: the model behind every grid. It answers and stores cells as tagged
// values, writes itself to an export stream, keeps a selection (its cell
// range), clears and pastes rectangles with undo, and is its own undo manager.
// OoValueTable keeps its cells in memory, column by column, with header lines
// per column; it also serves as the scratch table into which pasted text is
// read, and as the snapshot inside OoTableSelectionUndo.
#include "foundation/tables/OoCellBlock.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoUndo.h"
#include "foundation/values/OoValue.h"
#include "foundation/export/OoExportable.h"
#include "foundation/export/OoTableCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoExportStream;
class OoStream;
class OoValueTable;

// True while CopyCells writes cells; views that refresh on every cell change
// skip their refresh while it is set. It is cleared just before the last cell.
extern bool PasteInProgress;

// XML data item of a cell: id -1 and index -1 when it has none.
struct OoCellDataItem {
  int id = -1;
  int index = -1;
};

class OoTable : public OoExportable, public OoUndoManager {
 public:
  OoTable() = default;
  ~OoTable() override;

  virtual void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const = 0;
  // False when the table refuses the value.
  virtual bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) = 0;
  // Fills the record's value through GetCell.
  virtual void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const;
  virtual void WriteCell(OoExportStream& stream, std::int32_t column, std::int32_t row);
  // Header rows of columns first to end - 1, when the export mode is on.
  virtual void WriteHeaderRows(OoExportStream& stream, std::int32_t first, std::int32_t end);
  // False: the cell offers no list of choices.
  virtual bool GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const;
  // Whether an editable grid writes the cell when its cursor leaves it even
  // with the value unchanged.
  virtual bool NeedsCommit(std::int32_t /*column*/, std::int32_t /*row*/) const { return false; }
  // Marks the selected cells normal (true) or ignored (false); tables without
  // a status keep their cells as they are.
  virtual void SetCellStatus(bool /*normal*/) {}
  // The block of cells whose display depends on the cell at (column, row) and
  // must be redrawn after it is edited; false when no other cell depends on it.
  virtual bool GetDependentCells(std::int32_t /*column*/, std::int32_t /*row*/, OoCellBlock& /*out*/) const {
    return false;
  }
  virtual OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t row) const;
  virtual bool GetCellFlag(std::int32_t column, std::int32_t row) const;
  // Pastes the source with its top-left cell at (column, row), tiling it over
  // the selection; false (with message 84 or 83 queued where it applies) when
  // the paste is impossible or a value was refused.
  virtual bool PasteTable(const OoTable& source, std::int32_t column, std::int32_t row);
  // Sets every cell of the rectangle (cut to the table) to the value; false
  // when a cell refused it. Then asks every queued message.
  virtual bool FillRect(const OoValue& value, OoRect rect);
  // XML data-item ids of the document element, a header row and a data row.
  virtual int GetTableId() const { return 0; }
  virtual int GetHeaderRowId() const { return 0; }
  virtual int GetRowId(std::int32_t /*row*/) const { return 0; }

  void Write(OoExportStream& stream, const OoRect& range) override;

  // Records the selection as "Cleared cells at ..." and fills it with empty text.
  void ClearSelection();
  // Adds a snapshot record of the selection to the undo stack (nothing for an
  // empty selection).
  void RecordSelectionUndo(const std::string& description);
  bool PasteAtSelection(const OoTable& source);
  // Copies the source rectangle into the destination rectangle, repeating it
  // across; a refused value leaves the missing value of its kind and is
  // counted in message 83 (result false).
  bool CopyCells(const OoTable& source, const OoRect& sourceRect, const OoRect& destination);
  // Puts the snapshot's cells back into the region; select makes the region the selection.
  void RestoreRegion(const OoTable& snapshot, const OoRect& region, bool select);
};

// A new table of the rectangle's size holding a copy of its cells.
std::unique_ptr<OoValueTable> CopyTableRegion(const OoTable& table, const OoRect& rect);

// One cell handed out by the readers of delimited text: ok false means no
// further cell.
struct OoReadCell {
  bool ok = false;
  std::int32_t column = 0;
  std::int32_t row = 0;
  OoValue value;
};

class OoValueTable : public OoTable {
 public:
  // Format codes of ReadDelimited.
  static constexpr int kFormatTab = 0;
  static constexpr int kFormatSylk = 1;
  static constexpr int kFormatCsv = 3;
  // The most cells a table read from text may have: a text whose cells, or
  // whose SYLK bounds, span more reads as no table (SYLK bounds that large
  // are passed over). A short text is held to fewer (ReadCellLimit): its
  // SYLK coordinates, or a long first line over many short ones, could
  // otherwise make millions of empty cells from a few bytes.
  static constexpr std::int64_t kMaxReadCells = 4'000'000;
  static constexpr std::int64_t kReadCellsPerByte = 16;
  static constexpr std::int64_t kMinReadCellLimit = 65'536;
  // The most cells a table read from a text of that many bytes may have:
  // kReadCellsPerByte a byte, never fewer than kMinReadCellLimit nor more
  // than kMaxReadCells. A text that fills its cells needs a byte a cell at
  // least (a delimiter or a line end), so only sparse or ragged texts meet it.
  static std::int64_t ReadCellLimit(std::uint64_t textBytes);

  OoValueTable() = default;
  OoValueTable(std::int32_t columns, std::int32_t rows);
  ~OoValueTable() override;

  OoTableExtent GetExtent() const override { return {m_columnCount, m_rowCount}; }
  // The column's header lines; false for a column without header entry.
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }
  // Cells outside the extent read as the default value and refuse values.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;

  // Discards every cell; each of the columns gets rows default values. Header
  // entries are kept for surviving columns.
  virtual void Resize(std::int32_t columns, std::int32_t rows);
  // A new last column; longer values lengthen every column with default cells.
  virtual void AppendColumn(const std::vector<OoValue>& values, const std::string& header);
  // A new last row; columns without a value get the missing double.
  virtual void AppendRow(const std::vector<OoValue>& values);
  virtual void DeleteRows(std::int32_t first, std::int32_t count);
  virtual void DeleteColumns(std::int32_t first, std::int32_t count);
  // count cells of empty text before row position in every column.
  void InsertRows(std::int32_t position, std::int32_t count);
  // Removes all columns of cells (header entries stay).
  void ClearCells();
  OoValue& CellAt(std::int32_t column, std::int32_t row) { return m_columns[Index(column)][Index(row)]; }
  const OoValue& CellAt(std::int32_t column, std::int32_t row) const { return m_columns[Index(column)][Index(row)]; }

  // The column's header becomes the text split at line feeds (a run of line
  // feeds is one break, empty pieces are dropped); then every column is padded
  // with empty lines to the largest line count.
  void SetHeaderLines(std::int32_t column, const std::string& text);
  // Sets the header list's length to the array's and each column's header.
  void SetHeaderLines(const OoStringArray& texts);
  const std::vector<OoStringArray>& GetHeaderLines() const { return m_headerLines; }

  // ---- reading delimited text (TablePasteParsers.cpp)
  // Reads tab-delimited text (0), SYLK (1) or comma-separated values (3) from
  // the stream into this table; true when a non-empty table was read. The
  // previous cells are discarded in every case. A text spanning more than
  // ReadCellLimit cells gives false; SYLK bounds that large are passed over.
  bool ReadDelimited(OoStream& stream, int format);
  // The first pass: the size of the table the text holds.
  OoTableExtent MeasureDelimited(OoStream& stream, int format);
  OoReadCell ReadTabCell(OoStream& stream);
  OoReadCell ReadCsvCell(OoStream& stream);
  // First scan of a SYLK text; foundBounds tells whether a B record's bounds
  // gave the size (bounds of more than limit cells are passed over).
  OoReadCell ScanSylkHeader(OoStream& stream, bool& foundBounds, std::int64_t limit);
  OoReadCell ReadSylkCell(OoStream& stream);
  static std::string ReadSylkValue(OoStream& stream);

  char GetDelimiter() const { return m_delimiter; }
  void SetDelimiter(char delimiter) { m_delimiter = delimiter; }

 private:
  static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i); }
  bool Contains(std::int32_t column, std::int32_t row) const {
    return column >= 0 && row >= 0 && column < m_columnCount && row < m_rowCount;
  }
  OoReadCell ReadCell(OoStream& stream, int format);

  std::int32_t m_columnCount = 0;
  std::int32_t m_rowCount = 0;
  std::vector<std::vector<OoValue>> m_columns;
  std::vector<OoStringArray> m_headerLines;
  char m_delimiter = '\t';
  std::int32_t m_readerColumn = 0;
  std::int32_t m_readerRow = 0;
  std::int32_t m_firstColumn = 0;
  std::int32_t m_firstRow = 0;
};

// Snapshot record of a rectangle of a table: applying it puts the recorded
// cells back and selects the rectangle.
class OoTableSelectionUndo : public OoUndo {
 public:
  OoTableSelectionUndo(std::string description, OoTable* table, const OoRect& region, int isRedo);
  ~OoTableSelectionUndo() override;
  // Takes the other's description, direction, table and region and a fresh
  // snapshot of that region; meant for records without children.
  OoTableSelectionUndo& operator=(const OoTableSelectionUndo& other);

  // Base estimate + 24 + columns x (rows x 48 + 56) + 176 of the snapshot.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const OoValueTable* GetSnapshot() const { return m_snapshot.get(); }
  const OoRect& GetRegion() const { return m_region; }

 private:
  OoTable* m_table;
  std::unique_ptr<OoValueTable> m_snapshot;
  OoRect m_region;
};
