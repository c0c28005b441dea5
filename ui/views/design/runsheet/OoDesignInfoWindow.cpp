/*
 * Shows the factors and responses of a design in a grid, decides which cells open an editor, and
 * lets the user choose where a response's standard deviation comes from. Factor rows come first
 * and response rows follow, so the row number is what the methods pass around, and ResponseOfRow
 * turns it into a response index. A right press on a row header selects the row, builds the menu
 * and runs the chosen command on the response. The row is then repainted, which also opens its
 * cell editor again. A read-only window allows copying and export but neither editing nor the
 * menu.
 */
#include "ui/views/design/runsheet/OoDesignInfoWindow.h"

#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/grid/OoCellRange.h"

namespace {

constexpr int kHardnessEasy = 0;
constexpr int kHardnessHard = 1;

}  // namespace

// The base class is initialized before the members, so it receives its share of the table before
// the pointer is moved into m_infoTable.
OoDesignInfoWindow::OoDesignInfoWindow(wxWindow* parent, std::shared_ptr<OoDesignInfoTable> table, bool readOnly)
    : OoGridEdit(parent, kDesignInfoControlId, table, "OoDesignInfoWindow"),
      m_infoTable(std::move(table)),
      m_readOnly(readOnly) {
  AddStyleBits(kDesignInfoStyle);
  SetEditable(!readOnly);
}

OoDesignInfoWindow::~OoDesignInfoWindow() = default;

bool OoDesignInfoWindow::IsEditCommandEnabled(int commandId) {
  if (m_readOnly)
    return commandId == kEditCopy || commandId == kCommandTablesToWord || commandId == kCommandTablesToPowerPoint;
  return OoGridEdit::IsEditCommandEnabled(commandId);
}

// Gives 2 for the Changes column of factor rows and 0 everywhere else. BeginCellEdit applies its
// own rules for the other columns.
int OoDesignInfoWindow::CanEditCell(const OoGridCell& cell) {
  const bool factorRow = cell.row >= 0 && cell.row < m_infoTable->GetFactorCount();
  return factorRow && cell.column == OoDesignInfoTable::kColumnChanges ? 2 : 0;
}

// Returns -1 for factor rows and for rows outside the table. With 3 factors and 5 rows, row 3 is
// response 0, row 4 is response 1, and rows 2 and 5 give -1.
int OoDesignInfoWindow::ResponseOfRow(int row) const {
  const int response = row - m_infoTable->GetFactorCount();
  if (row < 0 || response < 0 || response >= m_infoTable->GetExtent().rows - m_infoTable->GetFactorCount()) return -1;
  return response;
}

void OoDesignInfoWindow::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor) return;
  const OoTableExtent extent = m_infoTable->GetExtent();
  // Past this test the row is valid, so a row that is not a factor is a response. The standard
  // deviation case below relies on that when it uses ResponseOfRow without checking for -1.
  if (m_readOnly || cell.column < 0 || cell.row < 0 || cell.column >= extent.columns || cell.row >= extent.rows) {
    cellCursor->SwitchToStaticText();
    return;
  }
  const OoDesign& design = m_infoTable->GetDesign();
  const bool factorRow = cell.row < m_infoTable->GetFactorCount();
  const OoFactor* factor = factorRow ? design.GetFactor(cell.row) : nullptr;
  bool text = false;
  switch (cell.column) {
    case OoDesignInfoTable::kColumnName:
    case OoDesignInfoTable::kColumnUnits:
      text = true;
      break;
    case OoDesignInfoTable::kColumnChanges:
      // The choice editor returns from here at once. A mixture factor or a response row breaks out
      // instead and ends with static text.
      if (factor != nullptr && !factor->IsMixture()) {
        OoChoiceList choices;
        choices.Add(HardnessName(kHardnessEasy), kHardnessEasy);
        choices.Add(HardnessName(kHardnessHard), kHardnessHard);
        cellCursor->EditChoice(choices, true, false);
        return;
      }
      break;
    // A factor's cell takes text unless the factor is categoric. A response's cell takes text only
    // while its value is marked as entered by hand.
    case OoDesignInfoTable::kColumnStdDev:
      if (factor != nullptr)
        text = !factor->IsCategoric();
      else
        text = design.GetResponse(ResponseOfRow(cell.row))->IsStdDevEntered();
      break;
    case OoDesignInfoTable::kColumnLow:
    case OoDesignInfoTable::kColumnHigh:
      text = factor != nullptr && !factor->IsMixture();
      break;
    default:
      break;
  }
  if (text)
    cellCursor->SwitchToEditText();
  else
    cellCursor->SwitchToStaticText();
}

bool OoDesignInfoWindow::OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  // This test comes first so that a read-only window swallows every right press, including those
  // outside the row headers.
  if (event.kind == kMouseRightPress && m_readOnly) return true;
  if (event.kind == kMouseRightPress && hit.kind == OoCellRange::RangeRowHeader) {
    ShowDesignInfoMenu(hit.row);
    return true;
  }
  return OoGridEdit::OnOtherMouse(event, hit, extra);
}

bool OoDesignInfoWindow::CanChooseStdDevSource(int row) const {
  const int response = ResponseOfRow(row);
  if (response < 0) return false;
  const OoDesign& design = m_infoTable->GetDesign();
  const OoResponse& r = *design.GetResponse(response);
  // At least one run must have a value. With 16 runs, 15 missing values still pass and 16 do not;
  // a response without runs fails as well.
  const bool hasValue = r.CountMissingValues() < static_cast<int>(r.RunValues().size());
  return hasValue && !design.IsGroupVaried(r.index);
}

std::optional<OoPopupMenu> OoDesignInfoWindow::BuildDesignInfoMenu(int row) {
  const int response = ResponseOfRow(row);
  if (response < 0) return std::nullopt;
  OoPopupMenu menu = OoPopupMenu::FromResourceName("MENU_DESIGNINFO");
  if (!menu.HasMenu()) return std::nullopt;
  const bool entered = m_infoTable->GetDesign().GetResponse(response)->IsStdDevEntered();
  // The items are disabled rather than removed, so the check mark still shows which source is in
  // use.
  if (!CanChooseStdDevSource(row)) {
    menu.EnableItem(kCommandAnovaStdDev, false);
    menu.EnableItem(kCommandEnterStdDev, false);
  }
  menu.CheckItem(entered ? kCommandEnterStdDev : kCommandAnovaStdDev, true);
  return menu;
}

bool OoDesignInfoWindow::RunDesignInfoCommand(int row, int commandId) {
  const int response = ResponseOfRow(row);
  if (response < 0 || (commandId != kCommandAnovaStdDev && commandId != kCommandEnterStdDev)) return false;
  OoResponse& r = *m_infoTable->GetDesign().GetResponse(response);
  // Switching to entry keeps the number in the cell and only makes it editable. Switching back
  // also writes storedStdDev into the cell, replacing what was typed.
  if (commandId == kCommandEnterStdDev) {
    r.SetStdDevEntered(true);
  } else {
    r.SetStdDevEntered(false);
    m_infoTable->SetCell(OoDesignInfoTable::kColumnStdDev, row, OoValue(r.storedStdDev));
  }
  RepaintRow(row);
  return true;
}

bool OoDesignInfoWindow::ShowDesignInfoMenu(int row) {
  if (m_readOnly) return false;
  const OoTableExtent extent = m_infoTable->GetExtent();
  if (row < 0 || row >= extent.rows) return false;
  m_infoTable->SetRange(OoRect{0, row, extent.columns, row + 1});
  // The selection is painted at once, because Track holds control until the menu closes.
  if (GetPeer() != nullptr) RedrawNow(*this);
  std::optional<OoPopupMenu> menu = BuildDesignInfoMenu(row);
  if (!menu) return false;
  const int command = menu->Track(ContextMenuPoint(), GetPeer());
  // A command of 0 means that nothing was chosen. The result is true once the menu was shown,
  // whether or not a command ran.
  if (command != 0 && CanChooseStdDevSource(row)) RunDesignInfoCommand(row, command);
  return true;
}

void OoDesignInfoWindow::RepaintRow(int row) {
  if (GetPeer() == nullptr) return;
  InvalidateRange(OoCellRange{OoCellRange::RangeRows, 0, row, 1, 1});
  // The editor over the row opens again for the new state of its cell.
  const OoGridCell current = Controller().GetCurrentCell();
  // Only a visible editor on this row is reopened; a hidden one stays hidden. After a switch to
  // entry, this turns the static text of the current standard deviation cell into an edit field
  // without another click.
  if (current.row == row && cellCursor && !cellCursor->IsHidden()) {
    BeginCellEdit(current);
    LoadCellValue(current);
  }
}
