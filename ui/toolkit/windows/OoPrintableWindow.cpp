/*
 * Gives the neutral answers a view's window falls back on when a derived class overrides nothing,
 * and keeps one child page filling the client area and taking the focus. HostPage stores the page
 * in both child pointers and sizes it through OnSize. Later size and focus events first ask
 * HoldsChild whether the child is still there.
 */
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include "ui/toolkit/windows/DesktopUtilities.h"

#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

OoPrintableWindow::OoPrintableWindow(wxWindow* parent, const std::string& name) : OoWindow(parent, nullptr, name) {}

OoPrintout* OoPrintableWindow::CreatePrintout(OoPrintInfo* /*info*/) { return nullptr; }

void OoPrintableWindow::ExportCommand(int /*commandId*/, OoExportStream* /*stream*/) {}

void OoPrintableWindow::OnViewCommand(int /*commandId*/) {}

void OoPrintableWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) { update.Enable(false); }

void OoPrintableWindow::Activate() {
  // The focus waits until the window is on the screen (a pop-out frame
  // gives it once it shows).
  if (IsOnScreen(GetPeer())) SetFocus();
}

bool OoPrintableWindow::CanDeactivate(bool /*flag*/) {
  if (GetCaptureState().tracking) {
    wxBell();
    return false;
  }
  return true;
}

bool OoPrintableWindow::CommitPendingEdit(bool /*ask*/) { return true; }

void OoPrintableWindow::OnSetFocus(wxWindow* previous) {
  OoWindow::OnSetFocus(previous);
  // Only a child still alive takes the focus.
  if (HoldsChild(m_focusChild)) m_focusChild->SetFocus();
}

bool OoPrintableWindow::OnSize(const OoRect& clientRect) {
  // A page that has gone since HostPage counts as none, and the base class handles the size again.
  if (!HoldsChild(m_hostedPage)) return OoWindow::OnSize(clientRect);
  SizeWindowTo(*m_hostedPage, OoSize{clientRect.Width(), clientRect.Height()});
  return true;
}

void OoPrintableWindow::HostPage(OoWnd* page) {
  m_hostedPage = page;
  m_focusChild = page;
  const OoSize client = GetClientSize();
  OnSize(OoRect{0, 0, client.width, client.height});
}

bool OoPrintableWindow::HoldsChild(const OoWnd* child) const {
  if (child == nullptr || GetPeer() == nullptr) return false;
  // Looks at direct children alone: a window nested deeper counts as not held and gets neither
  // size nor focus.
  for (wxWindow* window : GetPeer()->GetChildren())
    if (OoWnd::FromPeer(window) == child) return true;
  return false;
}
