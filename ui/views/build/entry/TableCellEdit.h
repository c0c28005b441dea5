#pragma once
// TableCellEdit: how the build pages' grids (the factor grid, the response
// grid) edit a cell of their definition table. A cell for which the table
// offers choices is edited in a drop-down list of exactly those choices,
// without a "<missing>" entry; a read-only cell (format flag 1) in the
// static editor; any other in the text editor.
class OoCellCursor;
class OoTable;
struct OoGridCell;

// The edit kinds of a cell.
inline constexpr int kTableTextEdit = 0;
inline constexpr int kTableReadOnlyEdit = 1;
inline constexpr int kTableChoiceEdit = 2;

// kTableChoiceEdit for a cell with choices, kTableReadOnlyEdit for a
// read-only one, else kTableTextEdit; kTableTextEdit while editing is off or
// there is no table.
int TableCellEditKind(const OoTable* table, bool editable, const OoGridCell& cell);

// The cursor switched to the editor of the cell's kind (the drop-down list
// over the table's choices of the cell).
void BeginTableCellEdit(OoCellCursor& cursor, const OoTable& table, int kind, const OoGridCell& cell);
