/*
 * Fills a model edit dialog with the effects of one stratum and shows it as a modeless child over
 * the client area. The constructor makes the dialog and its table, OnAttached gives it an owner
 * and a window, and OnSize fits it to the client area. m_dialog becomes null once the dialog
 * reports itself gone, so the other methods test it first.
 */
#include "ui/views/analysis/effects/OoEffectsListWindow.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/response/OoAnalysisData.h"
#include "foundation/tables/LBroadcaster.h"
#include "model/space/OoModelEditData.h"
#include "reports/analysis/OoEffectsTable.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"

#include <utility>

OoEffectsListWindow::OoEffectsListWindow(wxWindow* parent, std::shared_ptr<OoAnalysisData> analysis,
                                         std::shared_ptr<OoModelEditData> data, int stratum, int helpId,
                                         LBroadcaster* view)
    : OoPrintableWindow(parent, "OoEffectsListWindow"),
      m_analysis(std::move(analysis)),
      m_data(std::move(data)),
      m_stratum(stratum),
      m_view(view) {
  SetHelpId(helpId);
  m_dialog = new OoModelEditDialog(nullptr, kEffectsListPage, m_data, m_analysis);
  // The dialog can go before this window does. Taking it off the view's listeners and clearing the
  // pointer keeps both from calling a dead dialog.
  m_dialog->SetGoneHandler([this] {
    if (m_view != nullptr && m_dialog != nullptr) m_view->RemoveListener(m_dialog);
    m_dialog = nullptr;
  });
  if (m_data != nullptr) m_data->groupFilter = m_stratum;
  const std::shared_ptr<OoEffects> effects = m_analysis != nullptr ? m_analysis->GetEffects() : nullptr;
  if (effects != nullptr) {
    if (!m_analysis->UsesEMS()) {
      m_dialog->AdoptEffectsTable(BuildEffectsTable(*effects, m_stratum, true));
    } else {
      const OoSumSquares pure = effects->GetPureError(m_stratum);
      m_dialog->BuildEMSTable(effects->GetTable(), effects->GetResidualSS(), effects->GetResidualDf(m_stratum), pure.ss,
                              pure.df);
    }
  }
  if (m_view != nullptr) m_view->AddListener(m_dialog);
}

OoEffectsListWindow::~OoEffectsListWindow() {
  if (m_dialog != nullptr) {
    if (m_view != nullptr) m_view->RemoveListener(m_dialog);
    // The handler captures this window, which is ending, so it is emptied first. Only a dialog
    // without a window of its own is deleted here.
    m_dialog->SetGoneHandler({});
    if (m_dialog->GetWindow() == nullptr) delete m_dialog;
  }
}

void OoEffectsListWindow::OnAttached() {
  OoPrintableWindow::OnAttached();
  if (m_dialog == nullptr || GetPeer() == nullptr) return;
  m_dialog->SetOwner(GetPeer());
  if (!m_dialog->CreateModeless()) return;
  OnSize(GetClientRectOf(GetPeer()));
}

bool OoEffectsListWindow::OnSize(const OoRect& clientRect) {
  if (m_dialog != nullptr) {
    if (OoWnd* page = OoWnd::FromPeer(m_dialog->GetWindow())) page->SetBounds(clientRect, true);
    // The dialog is laid out in its own coordinates: a client area from (10, 20) to (110, 70)
    // becomes {0, 0, 100, 50}.
    m_dialog->OnResize(OoRect{0, 0, clientRect.right - clientRect.left, clientRect.bottom - clientRect.top});
  }
  return OoPrintableWindow::OnSize(clientRect);
}

void OoEffectsListWindow::OnViewCommand(int commandId) {
  if (m_dialog != nullptr) m_dialog->OnEditCommand(commandId);
}

void OoEffectsListWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  if (m_dialog != nullptr)
    m_dialog->OnUpdateEditCommand(update);
  else
    OoPrintableWindow::OnUpdateViewCommand(update);
}
