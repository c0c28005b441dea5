/*
 * Decides where the focus goes when an invisible tab stop receives it, from the window that had it
 * before and the stop's neighbours, and moves it there once the focus event is over.
 */
#include "ui/toolkit/controls/OoTabHelper.h"

#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/weakref.h>

namespace {

// old is the window or one of its children.
bool From(const wxWindow* old, const wxWindow* window) {
  return window != nullptr && old != nullptr && (old == window || window->IsDescendant(const_cast<wxWindow*>(old)));
}

wxWindow* FirstOf(wxWindow* a, wxWindow* b, wxWindow* c = nullptr) {
  if (a != nullptr) return a;
  if (b != nullptr) return b;
  return c;
}

}  // namespace

OoTabHelper::OoTabHelper(wxWindow* parent, int controlId) : OoControl(parent, controlId) {
  Spec().className = "TABHELPER";
  Spec().style |= kStyleTabStop;
}

wxWindow* OoTabHelper::FocusTargetFrom(const wxWindow* old) const {
  if (old == nullptr) return nullptr;
  wxWindow* next = NeighbourTabStop(GetPeer(), true);
  wxWindow* previous = NeighbourTabStop(GetPeer(), false);
  if (!m_trailing) {
    // The first match wins, so the order matters: if the same window is both previous and next, it
    // counts as previous and the focus goes forward.
    if (From(old, previous)) return FirstOf(m_forward, next);
    if (From(old, m_forward)) return previous;
    if (From(old, next)) return FirstOf(m_backward, m_forward, next);
    return next;
  }
  if (next != nullptr && old == next) return FirstOf(m_backward, previous);
  if (From(old, m_backward)) return next;
  if (From(old, previous)) return FirstOf(m_forward, m_backward, previous);
  return previous;
}

void OoTabHelper::OnAttached() {
  wxWindow* peer = GetPeer();
  if (peer == nullptr) return;
  // Watched from now on: the toolkit may not say where the focus came from.
  FocusBefore(peer);
  peer->Bind(wxEVT_SET_FOCUS, [this, peer](wxFocusEvent& event) {
    event.Skip();
    wxWindow* old = event.GetWindow() != nullptr ? event.GetWindow() : FocusBefore(peer);
    wxWindow* target = FocusTargetFrom(old);
    if (target == nullptr) return;
    // The move waits until the current focus event has been handled. Should the target be
    // destroyed in the meantime, the weak reference turns null and nothing happens.
    const wxWeakRef<wxWindow> weak(target);
    peer->CallAfter([weak] {
      if (weak) weak->SetFocus();
    });
  });
}
