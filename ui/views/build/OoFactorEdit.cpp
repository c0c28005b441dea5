/*
 * Shows the factor table in an editable grid and keeps the two in step. The grid shares ownership
 * of the table and registers as its listener until the window or the object goes. When a cell is
 * entered, CanEditCell sorts it into choice, read-only or text, and BeginCellEdit gives the cell
 * cursor the matching editor. Table notices come in through Notify, which refits the grid where
 * needed and passes two kinds of notice on.
 */
#include "ui/views/build/OoFactorEdit.h"

#include "design/tables/OoFactorTable.h"
#include "foundation/export/OoTableCell.h"
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/windows/OoWindow.h"

namespace {

constexpr int kTextEdit = 0;
// Also compared with the format flag of a cell, so the value must match the flag that marks a
// read-only cell.
constexpr int kReadOnlyEdit = 1;
constexpr int kChoiceEdit = 2;

}  // namespace

OoFactorEdit::OoFactorEdit(wxWindow* parent, std::shared_ptr<OoFactorTable> table)
    : OoGridEdit(parent, kControlId, table, "OoFactorEdit"), m_factors(std::move(table)) {
  AddStyleBits(kScrollStyles);
  SetEditable(true);
  // Uses the member because the parameter has been moved from by now.
  if (m_factors) m_factors->SetListener(this);
}

OoFactorEdit::~OoFactorEdit() { LeaveTable(); }

void OoFactorEdit::LeaveTable() {
  // Clears the listener just when it is still this grid, so a grid that registered later keeps its
  // place. This also makes a second call harmless.
  if (m_factors && m_factors->GetListener() == this) m_factors->SetListener(nullptr);
}

void OoFactorEdit::OnDestroy() {
  LeaveTable();
  OoGridEdit::OnDestroy();
}

int OoFactorEdit::CanEditCell(const OoGridCell& cell) {
  if (!IsEditable() || !m_factors) return kTextEdit;
  OoChoiceList choices;
  // Choices are asked for first, so a cell that has them gets a list whatever its format flag
  // says.
  if (m_factors->GetCellChoices(cell.column, cell.row, choices)) return kChoiceEdit;
  OoTableCell value;
  m_factors->GetCellValue(cell.column, cell.row, value);
  return value.format.GetFlag() == kReadOnlyEdit ? kReadOnlyEdit : kTextEdit;
}

void OoFactorEdit::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor || !m_factors) return;
  switch (CanEditCell(cell)) {
    case kChoiceEdit: {
      OoChoiceList choices;
      m_factors->GetCellChoices(cell.column, cell.row, choices);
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

void OoFactorEdit::RebuildLayout() {
  // The sync runs even without a window; fitting and repainting need one.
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

void OoFactorEdit::Notify(const OoPropertyKey& key) {
  // A new level count refits the grid before the notice goes on, so receivers meet a grid that
  // already matches the table.
  if (key.tag == 0 && key.id == OoFactorTable::kLevelCountChanged) RebuildLayout();
  if (key.tag == 0 && (key.id == OoFactorTable::kLevelCountChanged || key.id == OoFactorTable::kChangeClassEdited))
    OoNotify::Notify(key);
}
