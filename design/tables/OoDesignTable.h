#pragma once
// OoDesignTable: the table model behind the run sheet. One row per run of its
// own working copy of a design, a configurable set of leading run columns
// (standard order, design id, block, group, subgroup, run order, build and
// space point types, row status, comments), then one column per factor and one
// per response. Rows are display rows; the row map turns them into design rows
// (indices into the run array). Every typed, pasted or filled cell goes through
// SetCell.
#include "design/object/OoDesign.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoFormat.h"
#include "foundation/tables/OoTable.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Kind of a run-sheet column. Kinds 0-8 and 12 are lead columns.
enum OoDesignColumnKind : int {
  kColumnStdOrder = 0,
  kColumnDesignId = 1,
  kColumnBlock = 2,
  kColumnGroup = 3,
  kColumnRunOrder = 4,
  kColumnBuildType = 5,
  kColumnSpaceType = 6,
  kColumnRowStatus = 7,
  kColumnComments = 8,
  kColumnFactor = 9,
  kColumnResponse = 10,
  kColumnNone = 11,
  kColumnSubgroup = 12,
};

// Group, subgroup and run order of a run that has none.
inline constexpr int kUnsetRunNumber = 2147483647;

// Column kind of a run-sheet menu command id; 11 for any other id.
OoDesignColumnKind ColumnKindFromCommand(int commandId);
// Column kind of a keyword (lower-cased, spaces removed, matched exactly);
// 11 for an unknown keyword.
OoDesignColumnKind ParseColumnKeyword(const std::string& keyword);

// The lead columns a run sheet of the design shows by default: the keywords
// of the general preference's default column list, Std unless the design
// type has no standard order, Run, Block with two or more blocks, and Group
// (and Subgroup with both change classes) with hard-to-change factors.
std::set<OoDesignColumnKind> DefaultLeadColumns(const OoDesign& design);

// One criterion a row must pass to be written by OoDesignTable::Write. The
// relation is 0 less, 1 greater, 2 less or equal, 3 greater or equal, 4 equal,
// 5 not equal, -1 equal; any other value lets every row pass.
struct OoRowFilter {
  // The value is kept as its text in lower case; for the row-status kind the
  // text is read as a status name and kept as the status number.
  OoRowFilter(int column, OoDesignColumnKind kind, int relation, const OoValue& value);

  int column = 0;  // factor or response index for kinds 9 and 10
  OoDesignColumnKind kind = kColumnNone;
  int relation = 4;
  OoValue value;
};

class OoExportStream;

class OoDesignTable : public OoTable {
 public:
  // An empty design copy, sorted on run order ascending, separator lines on,
  // the runs-edited flag set.
  OoDesignTable();
  ~OoDesignTable() override;

  // The working copy the table reads and writes.
  OoDesign& GetDesign() { return m_design; }
  const OoDesign& GetDesign() const { return m_design; }

  // Copies the design into the working copy, sorts again with the stored sort
  // state, clears the change flags and clamps the selection.
  void AssignFromDesign(const OoDesign& design);

  // ------------------------------------------------------------ exportable
  OoTableExtent GetExtent() const override;
  // "*" for a run with a comment (true), else nothing (false).
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  // Three lines for a lead, factor or response column; false beyond them.
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  // "Select".
  bool GetCornerHeader(OoStringArray& lines) const override;
  // The general preference of the run sheet's column widths (9).
  int GetColumnWidthPrefIndex() const override { return 9; }
  // The context menu of the selection.
  std::string GetContextMenuName() const;
  // The selection's menu; without a selection, that of the clicked cell.
  std::string GetContextMenuName(std::int32_t column, std::int32_t row) override;

  // ------------------------------------------------------------ cells
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  bool PasteTable(const OoTable& source, std::int32_t column, std::int32_t row) override;
  bool FillRect(const OoValue& value, OoRect rect) override;
  // The value a cell of that kind shows for a design row; the empty value
  // outside the run array or for kind 11.
  void GetKindValue(OoDesignColumnKind kind, int index, int designRow, OoValue& out) const;
  // Stores a cell without the discrete-level and hard-to-change steps.
  bool StoreCell(std::int32_t column, std::int32_t row, const OoValue& value);

  // ------------------------------------------------------------ columns
  int GetLeadColumnCount() const { return static_cast<int>(m_leadColumns.size()); }
  // The lead kind at that position, 9 for a factor column, 10 for a response
  // column, 11 beyond them.
  OoDesignColumnKind GetColumnKind(std::int32_t column) const;
  // Position of a lead kind; -1 when not shown.
  int GetColumnIndexOfKind(OoDesignColumnKind kind) const;
  bool IsColumnShown(OoDesignColumnKind kind) const { return m_leadColumns.count(kind) != 0; }
  // True when the set changed; the sort mark is then cleared.
  bool ShowColumnKind(OoDesignColumnKind kind);
  bool HideColumnKind(OoDesignColumnKind kind);
  // Replaces the visible lead set; an empty set without keep builds the
  // default set.
  void SetColumnSelection(const std::set<OoDesignColumnKind>& kinds, bool keep);
  // Group and subgroup columns follow the design's hard-to-change factors.
  void UpdateGroupColumns();
  const std::set<OoDesignColumnKind>& GetLeadColumns() const { return m_leadColumns; }
  // Column of the response with that id.
  int GetResponseColumn(int responseId) const;

  // ------------------------------------------------------------ rows
  int GetDesignRow(std::int32_t row) const { return m_rowMap[static_cast<std::size_t>(row)]; }
  const OoIndex& GetRowMap() const { return m_rowMap; }
  void GetRunPoint(std::int32_t row, OoFloatArray& point) const;
  bool SetRunPoint(const OoFloatArray& point, std::int32_t row);
  int GetRowStatus(std::int32_t row) const;  // ERowStatus
  // Run order + 1; 2147483647 when unset.
  int GetRunOrderValue(std::int32_t row) const;
  void GetBlockValue(std::int32_t row, OoValue& out) const;
  // Applies the status to the runs of display rows row .. row + count - 1;
  // true when some status changed. A change of the analysed runs sets the
  // row-status-changed flag.
  bool SetRowStatus(std::int32_t row, std::int32_t count, int status);  // ERowStatus
  // Block shown (or the block factor ignored), group and subgroup set, and
  // every factor not ignored holds a value.
  bool IsRunComplete(int designRow) const;

  // ------------------------------------------------------------ row edits (DesignTableRowEdits.cpp)
  // count new runs at the end of the run array and of the display: missing
  // values, design ids after the highest, standard and run order equal to
  // the design row. True.
  bool AppendRuns(std::int32_t count);
  // count new runs shown at the display row. Sorted by run order, they take
  // the run orders from that row's on and later runs move up; otherwise they
  // are placed at the row and the display becomes unsorted. True.
  virtual bool InsertRuns(std::int32_t row, std::int32_t count);
  // Copies of the runs shown at row .. row + count - 1, placed in run order
  // right after the block; build point type 5, responses missing.
  void DuplicateRows(std::int32_t row, std::int32_t count);
  // Block value, run record and factor values of one design row into another.
  void CopyRun(int destinationRow, int sourceRow);
  // Removes the runs shown at row .. row + count - 1, closing the run orders
  // up. Asks message 128 when a numeric factor would keep one level; false
  // when the user declines (nothing deleted).
  virtual bool DeleteRows(std::int32_t row, std::int32_t count);
  // Puts deleted runs back (the saved records in display order from row on):
  // run orders and standard orders as they were; factor values 0 and response
  // values missing until the caller writes them back.
  void RestoreRuns(std::int32_t row, std::int32_t count, const std::vector<OoDesignPointInfo>& saved);
  // Run orders 0 .. n - 1 in their present sequence.
  void ResetRunOrder();
  // New random run orders (RandomizeRuns with the id and level), then sorted
  // by run order.
  void Randomize(int id, int level);
  // The run shown at display row i gets run order i.
  void RenumberRunsAsDisplayed();

  // ------------------------------------------------------------ writers (DesignTableWriters.cpp)
  // The design-layout document of the rows that pass the row filters.
  void Write(OoExportStream& stream, const OoRect& range) override;
  // Standard order, run order, block and factor settings; responses never.
  void WriteForExport(OoExportStream& stream, const OoRect& range) override;
  // Name and units rows on an XML stream, the table's header rows otherwise.
  void WriteLayoutHeaderRows(OoExportStream& stream, std::int32_t first, std::int32_t end);
  // Data item and index of every column for value (0), name (1) or units (2) rows.
  void GetColumnDataItems(std::vector<int>& ids, std::vector<int>& indices, int rowKind) const;
  // One note per display row: "Run %d: %s" for a run with a comment, else empty.
  OoStringArray GetRowNotes() const override;

  // ------------------------------------------------------------ sorting
  void SortBy(OoDesignColumnKind kind, int column, bool ascending);
  void SortByFactor(int factor, bool ascending) { SortBy(kColumnFactor, factor, ascending); }
  void SortByResponse(int response, bool ascending) { SortBy(kColumnResponse, response, ascending); }
  // Puts back a saved display order (the undo of a sort); column -1 means
  // no sort kind.
  void RestoreSortState(const OoIndex& rowMap, int column, bool ascending);
  OoDesignColumnKind GetSortKind() const { return m_sortKind; }
  int GetSortColumn() const { return m_sortColumn; }
  bool IsSortAscending() const { return m_ascending; }
  // The position of the sorted column in the grid (-1 for none) and its
  // direction are the exportable's GetSortedColumnPosition and
  // IsSortedColumnAscending.
  // Check marks of the Sort submenu: [2k] ascending and [2k + 1] descending on kind k (0-8).
  const std::array<bool, 18>& GetSortMenuChecks() const { return m_sortChecks; }

  void SetSeparatorMode(OoDesignColumnKind kind);
  void SetSeparatorLines(bool on) { m_separatorLines = on; }
  bool HasSeparatorLines() const { return m_separatorLines; }

  // ------------------------------------------------------------ row filters
  void AddRowFilter(const OoRowFilter& filter) { m_rowFilters.push_back(filter); }
  void ClearRowFilters() { m_rowFilters.clear(); }
  const std::vector<OoRowFilter>& GetRowFilters() const { return m_rowFilters; }
  // Every filter passes at the display row. Cell and filter value compare as
  // numbers when both read as numbers, else as lower-case texts.
  bool IsRowShown(std::int32_t row) const;

  // ------------------------------------------------------------ responses and formats
  // For every response column and display row of the selection: the response
  // ignores the run (normal false) or no longer ignores it (normal true); the
  // cell menu's "I&gnore" and "&Normal".
  void SetCellStatus(bool normal) override;
  // Number format of a column: the default for lead columns, a factor's in
  // its display coding, a response's on its untransformed scale.
  OoFormat GetColumnFormat(std::int32_t column) const;

  // ------------------------------------------------------------ flags
  bool IsModified() const;
  // As IsModified, but the runs count as edited only when an edit since the
  // last ClearChangeFlags edited them (a new table counts its runs as edited
  // from the start): true when the table holds a change of the study's data.
  bool HasEditsSinceClear() const;
  void ClearChangeFlags();
  bool AreRunsEdited() const { return m_runsEdited; }
  bool AreDesignIdsChanged() const { return m_designIdsChanged; }
  bool IsRefreshNeeded() const { return m_refreshNeeded; }
  bool IsRunRegrouped() const { return m_runRegrouped; }
  bool IsFilling() const { return m_filling; }
  void SetAllLeadColumns(bool on) { m_allLeadColumns = on; }
  bool IsRowStatusChanged() const { return m_rowStatusChanged; }
  bool IsLayoutWritten() const { return m_layoutWritten; }
  // Used by the undo records of run-sheet edits.
  void SetSortedColumnPosition(int position) { m_sortedPosition = position; }
  void MarkRunRegrouped() { m_runRegrouped = true; }
  void MarkDesignIdsChanged() { m_designIdsChanged = true; }

 private:
  void SortRows();
  void SetSortMenuChecks();
  void ClearSortMark() { m_sortedPosition = -1; }
  bool StoreFactorCell(int factor, int designRow, const OoValue& value);
  bool StoreBlockCell(int designRow, const OoValue& value);
  // The group column when group, else the subgroup column.
  bool StoreGroupCell(bool group, int designRow, const OoValue& value);
  bool StoreRowStatusCell(std::int32_t row, int designRow, const OoValue& value);
  // Parts of Write: the document and its header section, one run's row, and
  // one cell's separator, background and value.
  void WriteLayoutHeaderSection(OoExportStream& stream, const OoRect& range, const OoColor& textColor);
  void WriteLayoutRow(OoExportStream& stream, const OoRect& range, std::int32_t row, const std::vector<int>& ids,
                      const std::vector<int>& indices);
  bool IsSeparatorCell(OoDesignColumnKind kind, int designRow, int nextRow) const;
  bool HasIgnoredBackground(OoDesignColumnKind kind, std::int32_t column) const;
  void WriteLayoutValue(OoExportStream& stream, std::int32_t column, std::int32_t row, const OoDesignPointInfo& run,
                        int id, int index);
  bool CheckDiscreteLevel(int factor, const OoValue& value);
  // The run of the display row moves to the whole plot its new settings
  // belong to; false (nothing moved) when the user cancels.
  bool MoveHardToChangeRun(std::int32_t row);
  // The stored status normal or ignored after a store, by completeness.
  void SetStatusByCompleteness(int designRow);

  OoDesign m_design;
  OoIndex m_rowMap;
  int m_sortColumn = -1;
  OoDesignColumnKind m_sortKind = kColumnRunOrder;
  bool m_ascending = true;
  bool m_runsEdited = true;
  bool m_runsEditedSinceClear = false;
  bool m_designIdsChanged = false;
  bool m_layoutWritten = false;
  bool m_rowStatusChanged = false;
  bool m_allLeadColumns = false;
  bool m_refreshNeeded = false;
  bool m_runRegrouped = false;
  bool m_separatorLines = true;
  std::set<OoDesignColumnKind> m_leadColumns;
  std::array<bool, 18> m_sortChecks{};
  bool m_filling = false;
  std::vector<OoRowFilter> m_rowFilters;
  // The anchor cell of the grid that shows the run sheet, (0, 0) at
  // construction; attached to the exportable base.
  OoAnchorCell m_anchor;
};
