#include "ui/views/analysis/reports/OoConstraintView.h"

#include "document/study/OoDocument.h"
#include "factors/vocabulary/OoNodeId.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/design/OoConstraintReport.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoReportTable.h"

OoConstraintView::OoConstraintView(OoDocument& document) : m_report(CreateConstraintReport(document.GetDesign())) {}

OoPrintableWindow* OoConstraintView::CreateWindow() {
  // The view makes the grid's window itself (RebuildWindow).
  auto* grid = new OoExportableGridView(GetHostPane(), kConstraintGridId, std::make_shared<OoReportTable>(m_report),
                                        "OoConstraintView", GetSheetFont());
  grid->SetHelpId(kConstraintHelpId);
  grid->PutPrintOption(static_cast<std::uint8_t>(m_cellBorders));
  // Until the user sets widths every column takes its cells' texts; the
  // constraint column then takes its whole text's width (it never narrows),
  // which keeps the widths.
  grid->FitColumnsToTableCells();
  grid->AutoFitColumn(1, true, false);
  return grid;
}

OoView* NewConstraintView(OoDocument& document, OoNodeId) { return new OoConstraintView(document); }
