/*
 * Shows the diagnostics report as a grid and lets the user mark whole rows in it. A right press on
 * a row heading leads through the row menu to a command that changes the highlight in the shared
 * report and then repaints the grid.
 */
#include "ui/views/analysis/diagnostics/OoDiagReportGridView.h"

#include "preferences/groups/OoFontPrefs.h"
#include "reports/analysis/OoDiagnosticsReport.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <utility>

namespace {

constexpr std::uint32_t kReportGridStyles = 0x300000u;
constexpr int kReportHelpId = 10712;

}  // namespace

// The base is initialised before m_report, so the table gets its own copy of the pointer before
// the parameter is moved from.
OoDiagReportGridView::OoDiagReportGridView(wxWindow* parent, int controlId, std::shared_ptr<OoDiagnosticsReport> report)
    : OoExportableGridView(parent, controlId, std::make_shared<OoReportTable>(report), "OoDiagReportGridView",
                           GetSheetFont()),
      m_report(std::move(report)) {
  AddStyleBits(kReportGridStyles);
  SetHelpId(kReportHelpId);
}

bool OoDiagReportGridView::OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  if (event.kind == kMouseRightPress && hit.kind == OoCellRange::RangeRowHeader) {
    ShowRowMenu(event.screenPoint);
    return true;
  }
  return OoExportableGridView::OnOtherMouse(event, hit, extra);
}

bool OoDiagReportGridView::ShowRowMenu(const OoPoint& screenPoint) {
  std::int32_t first = 0;
  std::int32_t count = 0;
  // Without whole rows selected, no menu is opened.
  if (!GetTable() || !GetTable()->GetWholeRows(first, count)) return false;
  OoPopupMenu menu = OoPopupMenu::FromResourceName("MENU_DIAGREPORTROW");
  if (!menu.HasMenu()) return false;
  RunRowCommand(menu.Track(screenPoint, GetPeer()));
  return true;
}

bool OoDiagReportGridView::RunRowCommand(int commandId) {
  if (commandId != kDiagClearRows && commandId != kDiagHighlightRows) return false;
  std::int32_t first = 0;
  std::int32_t count = 0;
  if (!m_report || !GetTable() || !GetTable()->GetWholeRows(first, count)) return false;
  // The range is half open: first 4 and count 3 touch rows 4, 5 and 6. One repaint follows the
  // whole loop.
  for (std::int32_t row = first; row < first + count; ++row)
    m_report->SetRowHighlight(row, commandId == kDiagHighlightRows);
  InvalidateWindow(*this, nullptr, true);
  return true;
}
