#pragma once
// OoDiagReportGridView: the case statistics report of the Diagnostics view
// in a grid. A right press on the row headings opens the menu of the
// selected whole rows (MENU_DIAGREPORTROW): "&Clear Rows" (3005) sets their
// runs back to normal, "&Highlight Rows" (3006) highlights them.
#include "ui/toolkit/grid/OoExportableGridView.h"

#include <memory>

class OoDiagnosticsReport;

inline constexpr int kDiagClearRows = 3005;
inline constexpr int kDiagHighlightRows = 3006;

class OoDiagReportGridView : public OoExportableGridView {
 public:
  OoDiagReportGridView(wxWindow* parent, int controlId, std::shared_ptr<OoDiagnosticsReport> report);

  bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;
  // The row menu at the screen point; false when no whole rows are selected.
  bool ShowRowMenu(const OoPoint& screenPoint);
  // 3005 or 3006 over the selected whole rows; false for any other command.
  bool RunRowCommand(int commandId);

  const std::shared_ptr<OoDiagnosticsReport>& GetReport() const { return m_report; }

 private:
  std::shared_ptr<OoDiagnosticsReport> m_report;
};
