/*
 * Edits the factor table in place. TableCellEditKind decides from the table how a cell may be
 * edited, and BeginCellEdit passes that answer on to open the editor in the cell cursor. Changes
 * come back through Notify, since the grid registers itself as the table's listener on
 * construction and leaves it when its window or the object goes.
 */
#include "ui/views/build/entry/OoFactorEdit.h"

#include "design/tables/OoFactorTable.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/build/entry/TableCellEdit.h"

OoFactorEdit::OoFactorEdit(wxWindow* parent, std::shared_ptr<OoFactorTable> table)
    : OoGridEdit(parent, kControlId, table, "OoFactorEdit"), m_factors(std::move(table)) {
  AddStyleBits(kScrollStyles);
  SetEditable(true);
  if (m_factors) m_factors->SetListener(this);
}

OoFactorEdit::~OoFactorEdit() { LeaveTable(); }

// Called on window destruction and again by the destructor. The identity test makes the second
// call do nothing and keeps a listener that another grid has set since.
void OoFactorEdit::LeaveTable() {
  if (m_factors && m_factors->GetListener() == this) m_factors->SetListener(nullptr);
}

void OoFactorEdit::OnDestroy() {
  LeaveTable();
  OoGridEdit::OnDestroy();
}

int OoFactorEdit::CanEditCell(const OoGridCell& cell) { return TableCellEditKind(m_factors.get(), IsEditable(), cell); }

void OoFactorEdit::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor || !m_factors) return;
  BeginTableCellEdit(*cellCursor, *m_factors, CanEditCell(cell), cell);
}

void OoFactorEdit::RebuildLayout() {
  SyncToTable(false, false);
  // The headings of the rows are the factors or the attributes: the column
  // takes the widest.
  if (GetPeer() != nullptr) AutoFitColumn(-1, false, false);
  if (GetPeer() != nullptr) InvalidateWindowRect(*this, OoRect{0, 0, GetClientSize().width, GetClientSize().height});
}

void OoFactorEdit::CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) {
  OoGridEdit::CurrentCellChanged(newCell, oldCell);
  if (GetPeer() != nullptr) InvalidateWindowRect(*this, OoRect{0, 0, GetClientSize().width, GetClientSize().height});
}

// Lays out before forwarding, so the page hears of a level count change when the grid already
// fits.
void OoFactorEdit::Notify(const OoPropertyKey& key) {
  if (key.tag == 0 && key.id == OoFactorTable::kLevelCountChanged) RebuildLayout();
  if (key.tag == 0 && (key.id == OoFactorTable::kLevelCountChanged || key.id == OoFactorTable::kChangeClassEdited))
    OoNotify::Notify(key);
}
