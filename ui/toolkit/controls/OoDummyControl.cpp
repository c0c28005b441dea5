#include "ui/toolkit/controls/OoDummyControl.h"

#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/weakref.h>

OoDummyControl::OoDummyControl(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "DUMMYCONTROL";
  Spec().style |= kStyleTabStop;
}

wxWindow* OoDummyControl::FocusTargetFrom(const wxWindow* old) const {
  const bool backwards = old != nullptr && old == NeighbourTabStop(GetPeer(), true);
  return NeighbourTabStop(GetPeer(), !backwards);
}

void OoDummyControl::OnAttached() {
  wxWindow* peer = GetPeer();
  if (peer == nullptr) return;
  // Watched from now on: the toolkit may not say where the focus came from.
  FocusBefore(peer);
  peer->Bind(wxEVT_SET_FOCUS, [this, peer](wxFocusEvent& event) {
    event.Skip();
    wxWindow* old = event.GetWindow() != nullptr ? event.GetWindow() : FocusBefore(peer);
    wxWindow* target = FocusTargetFrom(old);
    // The focus moves once the toolkit has finished giving it here.
    if (target == nullptr) return;
    const wxWeakRef<wxWindow> weak(target);
    peer->CallAfter([weak] {
      if (weak) weak->SetFocus();
    });
  });
}
