/*
 * Decides how a grid cell is edited and opens the matching editor; the kind found by the first
 * function is what the second one switches on.
 */
#include "ui/views/build/entry/TableCellEdit.h"

#include "foundation/export/OoTableCell.h"
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoCellRange.h"

int TableCellEditKind(const OoTable* table, bool editable, const OoGridCell& cell) {
  if (!editable || table == nullptr) return kTableTextEdit;
  OoChoiceList choices;
  // Choices are asked for before the format flag, so a cell that has both gets the drop-down list.
  if (table->GetCellChoices(cell.column, cell.row, choices)) return kTableChoiceEdit;
  OoTableCell value;
  table->GetCellValue(cell.column, cell.row, value);
  return value.format.GetFlag() == kTableReadOnlyEdit ? kTableReadOnlyEdit : kTableTextEdit;
}

void BeginTableCellEdit(OoCellCursor& cursor, const OoTable& table, int kind, const OoGridCell& cell) {
  switch (kind) {
    case kTableChoiceEdit: {
      OoChoiceList choices;
      // The kind is only a number, so the choices are fetched again for the list.
      table.GetCellChoices(cell.column, cell.row, choices);
      cursor.EditChoice(choices, true, false);
      break;
    }
    case kTableReadOnlyEdit:
      cursor.SwitchToStaticText();
      break;
    default:
      cursor.SwitchToEditText();
      break;
  }
}
