/*
 * Attaching the controls creates the grid on the page's window, then gives page and grid the same
 * size.
 */
#include "ui/toolkit/palettes/OoTableDialog.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "ui/toolkit/grid/OoExportableGridView.h"

#include <wx/window.h>

OoTableDialog::OoTableDialog(wxWindow* parent, std::shared_ptr<OoTable> table)
    : OoToolDialog(parent, kToolPageTemplate), m_table(std::move(table)) {}

void OoTableDialog::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  m_grid = CreateExportableGridView(page, kGridId, m_table, "TableDialog", 0);
  m_grid->SetListener(this);
  // OnOKCommand finds the focused control through this list, so the grid must be in it.
  controls.push_back(m_grid);
  SetCommandTarget(m_grid);
  const OoSize work = GetDesktopWorkAreaSize();
  // A 1920 by 1040 work area offers the grid 1890 by 1010.
  const OoSize size = m_grid->AdjustSize(OoSize{work.width - 30, work.height - 30});
  page->SetSize(size.width, size.height);
  m_grid->SetBounds(OoRect{0, 0, size.width, size.height}, false);
}
