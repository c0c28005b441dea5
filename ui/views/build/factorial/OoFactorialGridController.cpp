/*
 * Keeps the cursor on cells that have a fraction and turns mouse and Enter input into messages to
 * the page. Moves pass through FractionCellFor before the base controller takes them, and Tell
 * posts the result.
 */
#include "ui/views/build/factorial/OoFactorialGridController.h"

#include "design/steps/FractionResolution.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/ToolkitMessages.h"

OoGridCell FractionCellFor(const OoGridCell& cell) {
  const OoFractionKey key{cell.column, cell.row};
  // The range test comes first so that the table is asked only about cells it covers; a cell
  // outside comes back unchanged.
  const bool inside =
      cell.column >= 0 && cell.column < kFractionTableColumns && cell.row >= 0 && cell.row < kFractionTableRows;
  if (!inside || IsFractionAvailable(key)) return cell;
  const OoFractionKey choice = GetFractionChoice(key);
  return OoGridCell{choice.column, choice.row};
}

OoFactorialGridController::OoFactorialGridController(OoGridV* grid, OoWnd* page) : OoController(grid), m_page(page) {
  SetCurrentCell(FractionCellFor(OoGridCell{0, 0}));
}

// Without a page, or before the page has a window, the notification is dropped.
void OoFactorialGridController::Tell(int key) const {
  if (m_page != nullptr && m_page->GetPeer() != nullptr)
    PostWindowMessage(m_page->GetPeer(), MsgControlChanged, key, 0);
}

bool OoFactorialGridController::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseLeftDoubleClick) return OoController::OnMouse(event);
  const OoCellRange hit = GetLayout().HitTest(event.point, !IsPlainCorner());
  if (hit.kind != OoCellRange::RangeCell) return true;
  // The move posts the cell change before Continue is posted. If the clicked cell was swapped for
  // another, the cursor moves but the page does not continue.
  if (MoveCursorTo(hit.Cell()) && GetCurrentCell() == hit.Cell()) Tell(kContinue);
  return true;
}

bool OoFactorialGridController::MoveCursorTo(const OoGridCell& cell) {
  if (!OoController::MoveCursorTo(FractionCellFor(cell))) return false;
  Tell(kCellChanged);
  return true;
}

bool OoFactorialGridController::MoveToNextCell() {
  // Enter leaves the cursor where it is.
  Tell(kContinue);
  return true;
}
