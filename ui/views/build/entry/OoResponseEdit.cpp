/*
 * Edits the response table in place and keeps the grid's rows and columns equal to it. Two paths
 * lead to Refit: a type picked in the cell's list, which is committed first, and a change reported
 * by the table, which is forced and then forwarded to the page.
 */
#include "ui/views/build/entry/OoResponseEdit.h"

#include "design/tables/OoResponseTable.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/build/entry/TableCellEdit.h"

namespace {

// CBN_SELCHANGE.
constexpr int kSelectionChanged = 1;

}  // namespace

// The base class is initialised before m_responses, so it receives the pointer before the move
// empties it.
OoResponseEdit::OoResponseEdit(wxWindow* parent, std::shared_ptr<OoResponseTable> table)
    : OoGridEdit(parent, kControlId, table, "OoResponseEdit"), m_responses(std::move(table)) {
  AddStyleBits(kScrollStyles);
  SetEditable(true);
  if (m_responses) m_responses->SetListener(this);
}

OoResponseEdit::~OoResponseEdit() { LeaveTable(); }

// Clears the listener only while it is still this grid, so another grid registered since keeps
// hearing the table. A second call does nothing.
void OoResponseEdit::LeaveTable() {
  if (m_responses && m_responses->GetListener() == this) m_responses->SetListener(nullptr);
}

void OoResponseEdit::OnDestroy() {
  LeaveTable();
  OoGridEdit::OnDestroy();
}

int OoResponseEdit::CanEditCell(const OoGridCell& cell) {
  return TableCellEditKind(m_responses.get(), IsEditable(), cell);
}

void OoResponseEdit::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor || !m_responses) return;
  BeginTableCellEdit(*cellCursor, *m_responses, CanEditCell(cell), cell);
}

void OoResponseEdit::Refit(bool force) {
  if (GetPeer() == nullptr) return;
  // The grid's insert and delete run again even when the counts are equal.
  SyncToTable(force, false);
  InvalidateWindowRect(*this, OoRect{0, 0, GetClientSize().width, GetClientSize().height});
}

void OoResponseEdit::OnControlChanged(int id, int code, wxWindow* control) {
  if ((id == kCellDropListId || id == kCellComboBoxId) && code == kSelectionChanged) {
    // The chosen type takes effect at once: the row shows its own inputs.
    CommitWithUndo();
    Refit(false);
    return;
  }
  OoGridEdit::OnControlChanged(id, code, control);
}

void OoResponseEdit::Notify(const OoPropertyKey& key) {
  if (key.tag != 0 || key.id != OoResponseTable::kTableChanged) return;
  Refit(true);
  OoNotify::Notify(key);
}
