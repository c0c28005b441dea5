/*
 * Decides for each cell of the factor settings grid whether it may change and which in-place
 * editor it gets. IsCellEditable holds the common rule; CanEditCell reports the editor kind from
 * it, and BeginCellEdit switches the cell cursor. Both ask the table for its extent first, since
 * that call renews the column numbers the rule compares with. The rest sizes the grid for its page
 * and has the cursor write choices made in the in-place lists.
 */
#include "ui/views/design/factors_tool/OoSpaceSheet.h"

#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "graphs/model/OoModelGraphData.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/views/design/factors_tool/OoSpaceTable.h"

#include <algorithm>

namespace {

constexpr int kEditText = 0;
constexpr int kReadOnly = 1;
constexpr int kChoice = 2;

}  // namespace

// The base class is built first and is handed the table before the parameter is moved into
// m_spaceTable; the other order would pass it an empty pointer.
OoSpaceSheet::OoSpaceSheet(wxWindow* parent, std::shared_ptr<OoSpaceTable> table, OoFactorSettings& settings,
                           std::shared_ptr<OoModelGraphData> graphData)
    : OoGridEdit(parent, kSpaceSheetId, table, kSpaceSheetName),
      m_spaceTable(std::move(table)),
      m_settings(settings),
      m_graphData(std::move(graphData)) {
  AddStyleBits(kSpaceSheetScrollStyles);
}

int OoSpaceSheet::GraphMethod() const { return m_graphData ? m_graphData->GetGraphMethod() : -1; }

bool OoSpaceSheet::IsOnAxis(int factor) const {
  return factor >= 0 && static_cast<std::size_t>(factor) < m_settings.onAxis.size() &&
         m_settings.onAxis[static_cast<std::size_t>(factor)] != 0;
}

// The column numbers come from the table's last layout, so callers renew them first. The row test
// precedes everything that indexes by factor. The value cell passes even for a factor on an axis;
// CanEditCell and BeginCellEdit then keep it read-only.
bool OoSpaceSheet::IsCellEditable(const OoGridCell& cell) const {
  const OoSpaceTable& t = *m_spaceTable;
  const int f = cell.row;
  if (f < 0 || static_cast<std::size_t>(f) >= m_settings.GetFactorCount()) return false;
  if (cell.column == t.FactorColumn() || cell.column == t.TypeColumn()) return false;
  if (m_settings.IsExcluded(f)) return false;
  if (cell.column == t.AxisColumn() || cell.column == t.ValueColumn()) return true;
  if (cell.column != t.LowColumn() && cell.column != t.HighColumn()) return false;
  if (m_settings.CountAxisFactors() == 0) return false;
  if (m_settings.kinds[static_cast<std::size_t>(f)] != kFactorNumeric || !IsOnAxis(f)) return false;
  // Slot 1 is X2: the factor placed there on an interaction graph can have neither its Low nor its
  // High typed.
  return !(GraphMethod() == kGraphInteraction && m_settings.GetAxisFactor(1) == f);
}

int OoSpaceSheet::CanEditCell(const OoGridCell& cell) {
  const OoSpaceTable& t = *m_spaceTable;
  t.GetExtent();  // the columns of the current settings
  if (!IsEditable() || !IsCellEditable(cell)) return kReadOnly;
  if (cell.column == t.ValueColumn()) {
    if (IsOnAxis(cell.row)) return kReadOnly;
    const OoRef<OoFilter>& filter = m_settings.filters[static_cast<std::size_t>(cell.row)];
    return filter && filter->HasChoices() ? kChoice : kEditText;
  }
  return kEditText;
}

void OoSpaceSheet::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor) return;
  const OoSpaceTable& t = *m_spaceTable;
  const OoTableExtent extent = t.GetExtent();
  if (cell.column < 0 || cell.row < 0 || cell.column >= extent.columns || cell.row >= extent.rows) return;
  if (!IsCellEditable(cell)) {
    cellCursor->SwitchToStaticText();
    return;
  }
  if (cell.column == t.AxisColumn()) {
    cellCursor->SwitchToEditText();
  } else if (cell.column == t.ValueColumn()) {
    const OoRef<OoFilter>& filter = m_settings.filters[static_cast<std::size_t>(cell.row)];
    if (IsOnAxis(cell.row)) {
      cellCursor->SwitchToStaticText();
    } else if (filter && filter->HasChoices()) {
      OoChoiceList choices;
      m_spaceTable->GetCellChoices(cell.column, cell.row, choices);
      cellCursor->EditChoice(choices, true, false);
    } else {
      cellCursor->SwitchToEditText();
    }
  } else if (GraphMethod() == kGraphCube) {
    cellCursor->SwitchToStaticText();
  } else {
    cellCursor->SwitchToEditText();
  }
}

OoSize OoSpaceSheet::MeasurePreferredSize() {
  if (layout == nullptr) return m_preferredSize;
  OoSize size = AdjustSize(OoSize{0, 0});
  // With a work area 1040 pixels high the cap is 260: a 400 pixel grid is cut to 260, a 150 pixel
  // one keeps its height. The width is not capped.
  const int quarter = GetDesktopWorkAreaSize().height / 4;
  if (quarter < size.height) size.height = quarter;
  m_preferredSize = size;
  return size;
}

void OoSpaceSheet::OnAttached() {
  OoGridEdit::OnAttached();
  MeasurePreferredSize();
  SizeWindowTo(*this, m_preferredSize);
}

void OoSpaceSheet::OnControlChanged(int id, int code, wxWindow* control) {
  if (id == kCellDropListId || id == kCellComboBoxId) {
    if (OoWnd* editor = OoWnd::FromPeer(control)) editor->OnReflectedCommand(code);
  }
  OoGridEdit::OnControlChanged(id, code, control);
}

void OoSpaceSheet::Notify(const OoPropertyKey& key) {
  // While the cursor is busy the key goes to the base class instead, so the hide and show below do
  // not start in the middle of the cursor's own work.
  if ((key.id == kCellDropListId || key.id == kCellComboBoxId) && !cellCursor->IsBusy()) {
    // Hiding the cursor writes the choice; showing it again draws its frame.
    if (Controller().HideCursor()) Controller().ShowCursor();
    return;
  }
  OoGridEdit::Notify(key);
}
