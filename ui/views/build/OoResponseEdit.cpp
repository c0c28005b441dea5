/*
 * Shows the response table in an editable grid, where a change of type alters the inputs of its
 * row. The grid listens to the table from construction until its window or the object goes.
 * CanEditCell classifies a cell and BeginCellEdit opens the matching editor. A choice picked from
 * a list is committed at once, and both this and a table notice end in Refit, which syncs and
 * repaints the grid.
 */
#include "ui/views/build/OoResponseEdit.h"

#include "design/tables/OoResponseTable.h"
#include "foundation/export/OoTableCell.h"
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/windows/OoWindow.h"

namespace {

constexpr int kTextEdit = 0;
// Doubles as the format flag that marks a cell as read-only, so the two values must stay equal.
constexpr int kReadOnlyEdit = 1;
constexpr int kChoiceEdit = 2;
// CBN_SELCHANGE.
constexpr int kSelectionChanged = 1;

}  // namespace

OoResponseEdit::OoResponseEdit(wxWindow* parent, std::shared_ptr<OoResponseTable> table)
    : OoGridEdit(parent, kControlId, table, "OoResponseEdit"), m_responses(std::move(table)) {
  AddStyleBits(kScrollStyles);
  SetEditable(true);
  // The parameter is empty after the move, hence the member.
  if (m_responses) m_responses->SetListener(this);
}

OoResponseEdit::~OoResponseEdit() { LeaveTable(); }

void OoResponseEdit::LeaveTable() {
  // Leaves the listener alone if another object has taken over. OnDestroy and the destructor may
  // therefore both call this.
  if (m_responses && m_responses->GetListener() == this) m_responses->SetListener(nullptr);
}

void OoResponseEdit::OnDestroy() {
  LeaveTable();
  OoGridEdit::OnDestroy();
}

int OoResponseEdit::CanEditCell(const OoGridCell& cell) {
  if (!IsEditable() || !m_responses) return kTextEdit;
  OoChoiceList choices;
  // Choices win over the read-only flag, which is looked at when the cell has none.
  if (m_responses->GetCellChoices(cell.column, cell.row, choices)) return kChoiceEdit;
  OoTableCell value;
  m_responses->GetCellValue(cell.column, cell.row, value);
  return value.format.GetFlag() == kReadOnlyEdit ? kReadOnlyEdit : kTextEdit;
}

void OoResponseEdit::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor || !m_responses) return;
  switch (CanEditCell(cell)) {
    case kChoiceEdit: {
      OoChoiceList choices;
      m_responses->GetCellChoices(cell.column, cell.row, choices);
      cellCursor->EditChoice(choices, true, false);
      break;
    }
    case kReadOnlyEdit:
      cellCursor->SwitchToStaticText();
      break;
    default:
      cellCursor->SwitchToEditText();
      break;
  }
}

void OoResponseEdit::Refit(bool force) {
  // Without a window there is nothing to sync or paint.
  if (GetPeer() == nullptr) return;
  // The grid's insert and delete run again even when the counts are equal.
  SyncToTable(force, false);
  InvalidateWindowRect(*this, OoRect{0, 0, GetClientSize().width, GetClientSize().height});
}

void OoResponseEdit::OnControlChanged(int id, int code, wxWindow* control) {
  // A cell's list can be either of two controls, so both ids are accepted.
  if ((id == kCellDropListId || id == kCellComboBoxId) && code == kSelectionChanged) {
    // The chosen type takes effect at once: the row shows its own inputs.
    CommitWithUndo();
    Refit(false);
    return;
  }
  OoGridEdit::OnControlChanged(id, code, control);
}

void OoResponseEdit::Notify(const OoPropertyKey& key) {
  // Other notices stop here. For a table change the grid is refitted first, so receivers of the
  // forwarded notice find it up to date.
  if (key.tag != 0 || key.id != OoResponseTable::kTableChanged) return;
  Refit(true);
  OoNotify::Notify(key);
}
