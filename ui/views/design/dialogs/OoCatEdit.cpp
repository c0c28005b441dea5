/*
 * Shows a factor's levels in a grid and asks the factor edit, on each cell access, whether
 * contrasts may be typed. Grid and edit point at each other, so whichever goes first must clear
 * the other's pointer.
 */
#include "ui/views/design/dialogs/OoCatEdit.h"

#include "ui/toolkit/grid/OoController.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"

namespace {

constexpr int kEditText = 0;
constexpr int kReadOnly = 1;

}  // namespace

OoCatEdit::OoCatEdit(wxWindow* parent, OoModifyFactor& edit)
    : OoGridEdit(parent, kCatEditId, edit.GetLevelTable(), kCatEditName), m_edit(&edit) {
  AddStyleBits(kCatEditScrollStyles);
  SetEditable(true);
  edit.SetLevelGrid(this);
}

// Covers a grid deleted without OnDestroy; after OnDestroy the pointer is null and nothing
// happens. The comparison with this keeps another grid's registration intact.
OoCatEdit::~OoCatEdit() {
  if (m_edit != nullptr && m_edit->GetLevelGrid() == this) m_edit->SetLevelGrid(nullptr);
}

void OoCatEdit::OnDestroy() {
  if (m_edit != nullptr && m_edit->GetLevelGrid() == this) m_edit->SetLevelGrid(nullptr);
  m_edit = nullptr;
  OoGridEdit::OnDestroy();
}

bool OoCatEdit::AreContrastsEditable() const { return m_edit != nullptr && m_edit->AreContrastsEditable(); }

// Must agree with BeginCellEdit, which applies the same rule to the cell's editor.
int OoCatEdit::CanEditCell(const OoGridCell& cell) {
  if (cell.column > 0 && !AreContrastsEditable()) return kReadOnly;
  return kEditText;
}

void OoCatEdit::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor) return;
  if (cell.column == 0 || AreContrastsEditable())
    cellCursor->SwitchToEditText();
  else
    cellCursor->SwitchToStaticText();
}

void OoCatEdit::SetLevelColumnWidths(int columnWidth, int firstWidth) {
  OoController& controller = Controller();
  const int columns = GetTable() ? GetTable()->GetExtent().columns : 0;
  if (columnWidth > 0)
    for (int c = 0; c < columns; ++c) controller.SetColumnWidth(c, columnWidth, false);
  // Set last because the loop also covers column 0 and would overwrite the first width.
  if (columns > 0) controller.SetColumnWidth(0, firstWidth, false);
}
