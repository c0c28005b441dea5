/*
 * Turns presses on the rows of the term grid into changes of the shared edit data and broadcasts
 * the results to the listener. A press goes through OnMouse to ToggleRow, which changes the data,
 * re-derives the orders, reports the row and repaints, in that order. Calls that touch the window
 * do nothing while there is no peer.
 */
#include "ui/views/analysis/OoModelListWindow.h"

#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/analysis/OoModelTable.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/grid/OoGridLayout.h"

#include <utility>

namespace {

constexpr int kTermListControlId = 120;

}  // namespace

OoModelListWindow::OoModelListWindow(wxWindow* parent, std::shared_ptr<OoModelEditData> data,
                                     std::shared_ptr<OoModelTable> table, LListener* listener)
    : OoExportableGridView(parent, kTermListControlId, table, "OoModelListWindow", GetSheetFont()),
      m_data(std::move(data)),
      m_terms(std::move(table)) {
  AddListener(listener);
  // Without data or traits the copy stays empty, and then no term is held as required.
  if (m_data != nullptr)
    if (const OoAnalysisTraits* traits = m_data->GetTraits()) traits->BuildDesignModel(m_designTerms);
}

OoModelListWindow::~OoModelListWindow() = default;

bool OoModelListWindow::NotifyOrderChange(int row) {
  if (m_data == nullptr || !m_data->UpdateOrderCodes()) return false;
  Broadcast(kMsgTermListOrdersChanged, &row);
  return true;
}

void OoModelListWindow::SyncRows() {
  if (GetPeer() == nullptr) return;
  SyncToTable(false, false);
}

void OoModelListWindow::DropDesignModelTerms() { m_designTerms.Clear(); }

void OoModelListWindow::Redraw() {
  if (GetPeer() != nullptr) RedrawNow(*this);
}

void OoModelListWindow::Invalidate() {
  if (GetPeer() != nullptr) InvalidateLayout();
}

bool OoModelListWindow::ToggleRow(int row) {
  if (m_data == nullptr || row < 0 || row >= m_data->master.GetTermCount()) return false;
  const OoModelTerm& term = m_data->master.GetTerm(row);
  // Only removal is barred: a required term that is not chosen can still be added.
  if (m_data->IsSelected(term) && m_designTerms.Contains(term)) {
    Beep();
    return false;
  }
  m_data->ToggleMasterTerm(row);
  NotifyOrderChange(row);
  // The message carries the address of a local, so a listener must copy the row before it returns.
  Broadcast(kMsgTermListRowChanged, &row);
  Redraw();
  return true;
}

int OoModelListWindow::OnMouse(const OoMouseEvent& event) {
  const int handled = OoExportableGridView::OnMouse(event);
  if (event.kind != kMouseLeftPress || layout == nullptr) return handled;
  const OoCellRange hit = layout->HitTest(event.point, false);
  // A press on a row header counts like one on a cell; elsewhere the base class's answer stands.
  if (hit.kind != OoCellRange::RangeCell && hit.kind != OoCellRange::RangeRowHeader) return handled;
  ToggleRow(hit.row);
  return 1;
}

void OoModelListWindow::OnDestroy() {
  // The handler is emptied before it is called, so it cannot run twice, and it runs before the
  // base class's teardown.
  if (std::function<void()> gone = std::exchange(m_gone, {})) gone();
  OoExportableGridView::OnDestroy();
}
