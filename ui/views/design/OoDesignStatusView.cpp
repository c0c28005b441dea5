/*
 * Shows the design summary report in a grid whose window is built on demand. CreateWindow brings
 * the report up to date first and then lays a grid over it, while Clone hands the same report to a
 * further view.
 */
#include "ui/views/design/OoDesignStatusView.h"

#include "document/study/OoDocument.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <utility>

OoDesignStatusView::OoDesignStatusView(std::shared_ptr<OoDesignStatusReport> report) : m_report(std::move(report)) {}

OoDesignStatusView::~OoDesignStatusView() = default;

OoPrintableWindow* OoDesignStatusView::CreateWindow() {
  m_report->BuildModelText();
  m_report->RemeasureExtent();
  // The table is kept for later windows of this view. A clone starts without one and makes its own
  // with its first window.
  if (!m_table) m_table = std::make_shared<OoReportTable>(m_report);
  // The view makes the grid's window itself (RebuildWindow), hidden until shown.
  auto* grid =
      new OoExportableGridView(GetHostPane(), kDesignStatusGridId, m_table, "OoDesignStatusView", GetSheetFont());
  grid->SetHelpId(kDesignStatusHelpId);
  // Until the user sets widths, every label and value shows whole.
  grid->SetFitsColumnsToText(true);
  return grid;
}

OoView* OoDesignStatusView::Clone() { return new OoDesignStatusView(m_report); }

void OoDesignStatusView::AddViewMenuItems(OoMenu& menu) {
  // Adds nothing to the menu when the view has no bar items to show.
  if (!ShowsBarItems()) return;
  menu.AddCommand(kCmdPopOutView, "Pop-Out &View");
  menu.AddSeparator();
  menu.AddCommand(kCmdToolbar, "&Toolbar");
  menu.AddCommand(kCmdStatusBar, "&Status Bar");
}

std::string OoDesignStatusView::GetHelpMessage(int id) {
  if (id == kCmdPopOutView) return "Copies the current view to a separate window";
  return "Missing help message";
}

OoView* NewDesignStatusView(OoDocument& document) {
  return new OoDesignStatusView(std::make_shared<OoDesignStatusReport>(document.GetDesign()));
}
