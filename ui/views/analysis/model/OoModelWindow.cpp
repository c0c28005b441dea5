/*
 * Hosts the model edit dialog as a modeless page filling a printable window. The constructor makes
 * the dialog, OnAttached gives it a window, and from then on sizes and commands pass through to
 * it. Each method checks m_dialog first, since the gone handler can null it at any time.
 */
#include "ui/views/analysis/model/OoModelWindow.h"

#include "foundation/values/OoValue.h"
#include "model/space/OoModelEditData.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"

#include <utility>

OoModelWindow::OoModelWindow(wxWindow* parent, int templateId, std::shared_ptr<OoModelEditData> data,
                             std::shared_ptr<OoAnalysisData> analysis, const std::string& name)
    : OoPrintableWindow(parent, name), m_data(data) {
  // m_data took its copy in the initializer list, so moving data here leaves it intact.
  m_dialog = new OoModelEditDialog(nullptr, templateId, std::move(data), std::move(analysis));
  m_dialog->SetGoneHandler([this] { m_dialog = nullptr; });
}

OoModelWindow::~OoModelWindow() {
  // A dialog whose window was never made is still this window's to delete.
  if (m_dialog != nullptr) {
    // The handler captures this; a dialog that outlives this object must not call it.
    m_dialog->SetGoneHandler({});
    if (m_dialog->GetWindow() == nullptr) delete m_dialog;
  }
}

void OoModelWindow::OnAttached() {
  OoPrintableWindow::OnAttached();
  if (m_dialog == nullptr || GetPeer() == nullptr) return;
  m_dialog->SetOwner(GetPeer());
  if (!m_dialog->CreateModeless()) return;
  // A size that came before the dialog had a window never reached the page, so the current one is
  // applied now.
  OnSize(GetClientRectOf(GetPeer()));
}

bool OoModelWindow::CanLeave() { return m_dialog == nullptr || m_dialog->CanAcceptOK(); }

bool OoModelWindow::OnSize(const OoRect& clientRect) {
  if (m_dialog != nullptr)
    if (OoWnd* page = OoWnd::FromPeer(m_dialog->GetWindow())) page->SetBounds(clientRect, true);
  return OoPrintableWindow::OnSize(clientRect);
}

void OoModelWindow::OnViewCommand(int commandId) {
  if (m_dialog != nullptr) m_dialog->OnEditCommand(commandId);
}

void OoModelWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  if (m_dialog != nullptr)
    m_dialog->OnUpdateEditCommand(update);
  else
    OoPrintableWindow::OnUpdateViewCommand(update);
}

bool OoModelWindow::CanDeactivate(bool flag) {
  if (m_dialog != nullptr) {
    // Commits the choice of a control that still has focus, before the base class decides, so the
    // edit is kept even if it refuses.
    for (OoWnd* control : m_dialog->Controls()) {
      OoValue focused;
      if (control->GetValue(OoPropertyKey("focu"), focused) && focused.ToInt() != 0)
        m_dialog->CommitChoice(control->GetControlId());
    }
  }
  return OoPrintableWindow::CanDeactivate(flag);
}

bool OoModelWindow::HasPendingEdit() { return m_data != nullptr && m_data->modified; }
