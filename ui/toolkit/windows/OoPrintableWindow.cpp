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
  if (m_focusChild == nullptr || GetPeer() == nullptr) return;
  // Only a child still alive takes the focus: the pointer is compared, never
  // followed, until a live peer shows it.
  for (wxWindow* child : GetPeer()->GetChildren())
    if (OoWnd::FromPeer(child) == m_focusChild) {
      m_focusChild->SetFocus();
      return;
    }
}
