#pragma once
// OoExportable: anything that writes itself, over a rectangle of cells, to an
// export stream: tables, reports and graph-data tables. Grids show it, copy it
// to the clipboard and export it to files; they ask it for header texts, hit
// tests and the extent that sizes their scroll bars. Its cell range is what a
// grid or a command wants written, and for a table also its selection.
#include "foundation/tables/OoAnchorCell.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoStringArray.h"

#include <cstdint>
#include <string>
#include <vector>

class OoExportStream;

struct OoTableExtent {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  bool operator==(const OoTableExtent&) const = default;
};

class OoExportable {
 public:
  // Index of the general preference that means "no saved column layout".
  static constexpr int kNoColumnWidthPref = 49;

  OoExportable() = default;
  // A copy has no anchor cell attached: the cell belongs to the original's owner.
  OoExportable(const OoExportable& other);
  OoExportable& operator=(const OoExportable& other);
  virtual ~OoExportable();

  virtual OoTableExtent GetExtent() const = 0;
  // Writes the cells of the range.
  virtual void Write(OoExportStream& stream, const OoRect& range) = 0;
  virtual void WriteForExport(OoExportStream& stream, const OoRect& range) { Write(stream, range); }
  // Header lines of a row, of a column and of the top-left corner; false with
  // no lines by default. The line count of column 0 is the header-row count.
  virtual bool GetRowHeader(std::int32_t row, OoStringArray& lines) const;
  virtual bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const;
  virtual bool GetCornerHeader(OoStringArray& lines) const;
  // One note text per row, printed after the table when it has a comments
  // column; none by default.
  virtual OoStringArray GetRowNotes() const { return {}; }
  // Data-item id written at the cell; -1 by default.
  virtual int HitTest(std::int32_t column, std::int32_t row);
  // The popup menu resource of the cell.
  virtual std::string GetContextMenuName(std::int32_t /*column*/, std::int32_t /*row*/) { return "POPUP_EDIT_MENU"; }
  // A text about the cell for the clipboard: form 0 plain text, form 2 a
  // SpreadsheetML workbook; empty by default.
  virtual std::string GetNote(std::int32_t /*column*/, std::int32_t /*row*/, int /*form*/) { return std::string(); }
  // The general preference that keeps the column layout of a grid showing it.
  virtual int GetColumnWidthPrefIndex() const = 0;
  // Whether every row of the range lies in one table of the exportable that
  // has lines of column headings written over it (a report's tables); rows
  // then lists those heading lines above the range's first row. False by
  // default (a table's column headings are its header rows).
  virtual bool GetTableHeadingRows(const OoRect& /*range*/, std::vector<std::int32_t>& rows) {
    rows.clear();
    return false;
  }
  // Rows written before the range's own by every write while set, in
  // order, as if they stood just above it (a selection copied with its
  // table's headings); an empty list ends it. Ignored by default.
  virtual void SetLeadingRows(std::vector<std::int32_t> /*rows*/) {}

  // Stores the range, then clamps it to 0 and to the extent.
  void SetRange(const OoRect& range);
  void ClampRange();
  const OoRect& GetClampedRange();
  const OoRect& GetRange() const { return m_range; }
  // False only when right equals left and bottom equals top.
  bool HasRange() const { return !(m_range.right == m_range.left && m_range.bottom == m_range.top); }
  bool IsColumnInRange(std::int32_t column) const { return m_range.left <= column && column < m_range.right; }
  bool IsRowInRange(std::int32_t row) const { return m_range.top <= row && row < m_range.bottom; }
  // When the range spans every row (columns), gives its first column (row)
  // and count; otherwise -1, -1 and false.
  bool GetWholeColumns(std::int32_t& first, std::int32_t& count) const;
  bool GetWholeRows(std::int32_t& first, std::int32_t& count) const;
  bool IsWholeColumnSelected(std::int32_t column) const;
  bool IsWholeRowSelected(std::int32_t row) const;

  int GetHeaderRowCount() const;
  bool HasColumnHeaders() const { return GetHeaderRowCount() >= 1; }
  int GetHeaderColumnCount() const;

  // Export mode is set while the exportable is written for the clipboard or a
  // file; tables then also write their header rows. Returns the previous mode.
  bool SetExportMode(bool on);
  bool GetExportMode() const { return m_exportMode; }
  // The exportable shows a column of row headers: exported header rows begin
  // with the corner header.
  void SetRowHeaderColumn(bool on) { m_rowHeaderColumn = on; }
  bool HasRowHeaderColumn() const { return m_rowHeaderColumn; }

  // The column the rows are sorted by (-1: none) and its direction; a grid
  // marks that column's heading.
  int GetSortedColumnPosition() const { return m_sortedPosition; }
  bool IsSortedColumnAscending() const { return m_sortedAscending; }

  // The anchor cell lives with whoever attaches it (the run sheet, the
  // evaluation results), so that it survives when the exportable is made
  // again. (0, 0) when none is attached; storing without one does nothing.
  void AttachAnchorCell(OoAnchorCell* cell) { m_anchor = cell; }
  OoAnchorCell GetAnchorCell() const { return m_anchor != nullptr ? *m_anchor : OoAnchorCell{}; }
  void SetAnchorCell(const OoAnchorCell& cell) {
    if (m_anchor != nullptr) *m_anchor = cell;
  }

 protected:
  OoRect m_range;
  int m_sortedPosition = -1;
  bool m_sortedAscending = true;

 private:
  bool m_exportMode = false;
  bool m_rowHeaderColumn = false;
  OoAnchorCell* m_anchor = nullptr;
};
