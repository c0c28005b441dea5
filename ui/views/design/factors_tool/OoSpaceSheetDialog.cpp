/*
 * Builds the sheet page around one shared table and keeps the page's size in step with the grid's.
 * The table reports accepted cells to the dialog, and Notify answers a key with a redraw or a
 * refit and, where the settings changed, a report to the view. The grid exists only once
 * AttachControls has succeeded, so the other methods test m_sheet.
 */
#include "ui/views/design/factors_tool/OoSpaceSheetDialog.h"

#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/design/factors_tool/OoSpaceSheet.h"
#include "ui/views/design/factors_tool/OoSpaceTable.h"

#include <algorithm>

OoSpaceSheetDialog::OoSpaceSheetDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                                       std::shared_ptr<OoModelGraphData> graphData)
    : OoSpaceToolDialog(parent, settings, design, graphData),
      m_table(std::make_shared<OoSpaceTable>(settings, std::move(graphData))) {
  m_table->SetListener(this);
}

void OoSpaceSheetDialog::AttachControls() {
  OoSpaceToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  // The sheet is deleted here only if its window could not be created; m_sheet is set after that
  // point and so never names a failed one.
  auto* sheet = new OoSpaceSheet(page, m_table, GetFactorSettings(), GetGraphData());
  OoWindowSpec spec = sheet->GetSpec();
  spec.id = kSpaceSheetId;
  spec.rect = OoRect{0, kTopBarHeight, 100, kTopBarHeight + 100};
  if (sheet->CreateWnd(&spec) == 0) {
    delete sheet;
    return;
  }
  m_sheet = sheet;
  const OoSize grid = m_sheet->GetPreferredSize();
  m_sheet->SetBounds(OoRect{0, kTopBarHeight, grid.width, kTopBarHeight + grid.height}, true);
  // With a 300 by 200 grid and a top bar 340 wide and 26 high, the page is 340 by 232.
  m_pageSize = OoSize{std::max(grid.width, GetTopBarWidth()), kTopBarHeight + grid.height + kBottomMargin};
  if (OoWnd* window = OoWnd::FromPeer(page)) SizeWindowTo(*window, m_pageSize);
}

// Measures on both sides of SyncToTable and adds only the difference to the page, which keeps any
// extra width the top bar asked for: a grid growing from 200 to 240 high takes the page from 232
// to 272.
void OoSpaceSheetDialog::RefitSheet() {
  if (m_sheet == nullptr) return;
  const OoSize before = m_sheet->MeasurePreferredSize();
  m_sheet->SyncToTable(true, false);
  const OoSize after = m_sheet->MeasurePreferredSize();
  if (before != after) {
    m_pageSize =
        OoSize{m_pageSize.width + after.width - before.width, m_pageSize.height + after.height - before.height};
    if (OoWnd* window = OoWnd::FromPeer(GetWindow())) SizeWindowTo(*window, m_pageSize);
  }
  m_sheet->SetBounds(OoRect{0, kTopBarHeight, m_pageSize.width, m_pageSize.height - kBottomMargin}, true);
  RedrawNow(*m_sheet);
}

void OoSpaceSheetDialog::Notify(const OoPropertyKey& key) {
  OoSpaceToolDialog::Notify(key);
  if (key.id == kSpaceToolRefreshKey) {
    RefitSheet();
    return;
  }
  // The top bar's keys report for themselves: the grid only shows their values.
  if (key.id == kSpaceToolDefaultButton || key.id == kSpaceToolRunList) {
    if (m_sheet != nullptr) RedrawNow(*m_sheet);
    return;
  }
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  // The trace reference is set before the report goes out, so whoever handles 5277 finds it up to
  // date.
  if (data && data->GetGraphMethod() == kGraphTrace) data->SetTraceReference(GetFactorSettings().levels);
  if (m_sheet != nullptr) RedrawNow(*m_sheet);
  if (key.id != kPreferencesCommand && key.id != kPaletteTabStripId) Report(kSpaceToolChangedKey);
}

bool OoSpaceSheetDialog::CanAcceptOK() {
  if (m_sheet != nullptr) m_sheet->CanLeave();
  return true;
}
