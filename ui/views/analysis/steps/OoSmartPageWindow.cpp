/*
 * Hosts a smart object's dialog in a step window: OnAttached makes it, Activate writes the page's
 * values to the controls, and CanDeactivate reads them back before the step may be left.
 */
#include "ui/views/analysis/steps/OoSmartPageWindow.h"

#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoSmartView.h"
#include "ui/toolkit/windows/OoWindow.h"

OoSmartPageWindow::OoSmartPageWindow(wxWindow* parent, const std::string& name, OoSmartObject& page, int templateId)
    : OoPrintableWindow(parent, name), m_page(page), m_templateId(templateId) {}

void OoSmartPageWindow::OnAttached() {
  OoPrintableWindow::OnAttached();
  auto* view = new OoSmartView(m_page, GetPeer(), m_templateId);
  // After a failure m_view stays null, which is why the other methods test it.
  if (!view->CreateModeless()) {
    if (view->GetWindow() == nullptr) delete view;
    return;
  }
  m_view = view;
  HostPage(OoWnd::FromPeer(m_view->GetWindow()));
}

void OoSmartPageWindow::Activate() {
  OoPrintableWindow::Activate();
  if (m_view != nullptr) m_view->UpdateControl(-1);
}

bool OoSmartPageWindow::CanDeactivate(bool flag) {
  if (m_view != nullptr) m_view->GetLinks().ReadControl(-1);
  if (!OoPrintableWindow::CanDeactivate(flag)) return false;
  return m_view == nullptr || m_view->GetLinks().ReadControls();
}
