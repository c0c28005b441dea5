/*
 * Puts tree behaviour on top of the base controller, which gets keys and cursor moves first; a
 * right press on a cell goes straight to the tree instead.
 */
#include "ui/toolkit/grid/OoGridTreeController.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/grid/OoGridTree.h"

OoGridTreeController::OoGridTreeController(OoGridTree* tree) : OoController(tree), m_tree(tree) {}

bool OoGridTreeController::OnKey(const OoKeyEvent& event) {
  if (OoController::OnKey(event)) return true;
  if (event.kind != OoKeyEvent::kKeyDown || event.key != kKeySpace) return false;
  m_tree->ToggleNode(GetCurrentCell().row);
  return true;
}

bool OoGridTreeController::HandleSelection(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  if (event.kind == kMouseRightPress && hit.kind == OoCellRange::RangeCell) {
    m_tree->OnNodeMenu(hit.row);
    return true;
  }
  const bool handled = OoController::HandleSelection(event, hit, extra);
  if (!handled && event.kind == kMouseLeftPress) {
    if (OoShellServices* services = GetShellServices()) services->UpdateActiveDocument();
  }
  return handled;
}

bool OoGridTreeController::MoveCursorTo(const OoGridCell& cell) {
  const OoGridCell old = GetCurrentCell();
  if (!OoController::MoveCursorTo(cell)) return false;
  // A move to the current cell counts as no move, so the tree is not asked.
  if (cell.column == old.column && cell.row == old.row) return false;
  if (!m_tree->OnSelectionChanging(cell.row, old.row)) {
    // The base has already moved the cursor, so it is put back through the base; this override
    // would ask OnSelectionChanging again.
    OoController::MoveCursorTo(old);
    return false;
  }
  return true;
}
