/*
 * Puts a matrix table and its grid on a palette page and keeps the page and palette sized to the
 * grid. The table exists from construction on, so its matrix can be replaced before there is a
 * window; the grid exists only after AttachControls has succeeded, and the methods that use it
 * test for null first. Menu commands arrive in Notify and are passed to the grid.
 */
#include "ui/views/analysis/matrices/MatrixDialog.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "numerics/OoMatrix.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/WindowNotificationKeys.h"
#include "ui/views/analysis/matrices/MatrixGridMenu.h"

#include <armadillo>

template <class M>
MatrixDialog<M>::MatrixDialog(OoToolbox* toolbox, std::shared_ptr<M> matrix, OoChoiceList rowLabels,
                              OoChoiceList columnLabels, int pageDialogId, int gridId, bool colorsAvailable,
                              bool showValues)
    : OoToolDialog(toolbox != nullptr ? toolbox->GetParent() : nullptr, pageDialogId),
      m_table(std::make_shared<MatrixTable<M>>(std::move(matrix), std::move(rowLabels), std::move(columnLabels),
                                               showValues, colorsAvailable)),
      m_toolbox(toolbox),
      m_gridId(gridId),
      m_showValues(showValues) {
  // Z holds whole numbers.
  if (gridId == kMatrixGridZ) m_table->SetNumberFormat("0");
  // X, Z and V have a row per run.
  if (gridId == kMatrixGridX || gridId == kMatrixGridZ || gridId == kMatrixGridV) {
    OoStringArray corner;
    corner.push_back("Run order");
    m_table->SetCornerLines(std::move(corner));
  }
}

template <class M>
std::shared_ptr<OoMenu> MatrixDialog<M>::GetPageMenu() {
  // Built once and then reused, so the menu keeps the colour availability the table had at the
  // first call.
  if (!m_menu) m_menu = BuildMatrixGridMenu(m_gridId, m_table->AreColorsAvailable(), this);
  return m_menu;
}

template <class M>
void MatrixDialog<M>::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  m_grid = new MatrixGrid<M>(page, m_table, m_gridId, m_showValues, false);
  m_grid->SetListener(this);
  if (m_grid->CreateWnd(nullptr) == 0) {
    // The grid is not yet in controls at this point, so deleting it leaves no pointer behind, and
    // the null m_grid turns SetMatrix's grid part and FitToGrid into no-ops.
    delete m_grid;
    m_grid = nullptr;
    return;
  }
  controls.push_back(m_grid);
  SetCommandTarget(m_grid);
  FitToGrid();
  m_grid->SetFocus();
}

template <class M>
void MatrixDialog<M>::SetMatrix(std::shared_ptr<M> matrix) {
  m_table->SetMatrix(std::move(matrix));
  if (m_grid == nullptr) return;
  m_grid->SyncToTable(false, false);
  m_grid->Notify(OoPropertyKey(kNotifyRelayout, 0));
}

template <class M>
void MatrixDialog<M>::FitToGrid() {
  if (m_grid == nullptr) return;
  const OoSize work = GetDesktopWorkAreaSize();
  // A work area of 1920 by 1040 limits the grid to 1890 by 1010.
  const OoSize size = m_grid->GetPreferredSize(OoSize{work.width - 30, work.height - 30});
  if (OoWnd* page = OoWnd::FromPeer(GetWindow())) SizeWindowTo(*page, size);
  m_grid->SetBounds(OoRect{0, 0, size.width, size.height}, true);
  if (OoWnd* page = OoWnd::FromPeer(GetWindow())) RedrawNow(*page);
  // A page in the background resizes itself but leaves the palette to the current page.
  if (m_toolbox != nullptr && m_toolbox->IsCreated() && m_toolbox->GetPage(m_toolbox->GetCurrentPage()) == this)
    m_toolbox->FitToPages();
}

template <class M>
void MatrixDialog<M>::Notify(const OoPropertyKey& key) {
  if (key.tag == 0 && m_grid != nullptr) {
    switch (key.id) {
      case kCommandSelectMatrixElements:
      case kCommandToggleMatrixColors:
      case kCommandMatrixThreshold:
        // The command has to take effect first, because the relayout measures the table's new mode
        // and selection.
        m_grid->Notify(key);
        m_grid->Notify(OoPropertyKey(kNotifyRelayout, 0));
        m_grid->Notify(OoPropertyKey(kNotifyChanged, 0));
        return;
      case kNotifyRelayout:
        FitToGrid();
        return;
      case kNotifyPreferencesChanged: {
        m_grid->Notify(key);
        auto* page = dynamic_cast<OoWindow*>(OoWnd::FromPeer(GetWindow()));
        const OoSize client = page != nullptr ? page->GetClientSize() : OoSize{};
        m_grid->SetBounds(OoRect{0, 0, client.width, client.height}, true);
        if (page != nullptr) RedrawNow(*page);
        break;
      }
      default:
        break;
    }
  }
  if (m_forwardNotifications && m_toolbox != nullptr) m_toolbox->Notify(key);
}

// The member bodies live here and the header declares these instances extern, so a further matrix
// type needs a line in both places.
template class MatrixDialog<arma::Mat<float>>;
template class MatrixDialog<arma::Mat<double>>;
template class MatrixDialog<OoMatrix>;
