/*
 * Wraps a wxSplitterWindow and offers wheel turns to its panes before wxWidgets handles them. The
 * two objects live as one: the constructor makes the peer inside parent, and the peer's destructor
 * deletes the OoSplitter. So the splitter must be made with new and goes when its window does.
 */
#include "ui/toolkit/windows/OoSplitter.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <wx/splitter.h>

class WxSplitterPeer : public wxSplitterWindow {
 public:
  WxSplitterPeer(wxWindow* parent, OoSplitter* owner)
      : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE),
        m_owner(owner) {
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
      // Ctrl gives 8 and Shift 4, so both held give 12.
      const int flags = (event.ControlDown() ? 8 : 0) | (event.ShiftDown() ? 4 : 0);
      if (!m_owner->OnMouseWheel(flags, event.GetWheelRotation(), OoPoint{event.GetX(), event.GetY()})) event.Skip();
    });
  }
  ~WxSplitterPeer() override { delete m_owner; }

 private:
  OoSplitter* m_owner;
};

OoSplitter::OoSplitter(wxWindow* parent) : m_window(new WxSplitterPeer(parent, this)) {}

void OoSplitter::SplitVertically(wxWindow* left, wxWindow* right, int sash) {
  m_window->SplitVertically(left, right, sash);
}

wxWindow* OoSplitter::GetPane(int column) const {
  if (column == 0) return m_window->GetWindow1();
  if (column == 1) return m_window->GetWindow2();
  return nullptr;
}

bool OoSplitter::ForwardWheelToPane(wxWindow* pane, int flags, int delta, const OoPoint& point) {
  if (pane == nullptr) return false;
  if (OoShellServices* shell = GetShellServices();
      shell != nullptr && shell->OfferWheelToPane(pane, flags, delta, point))
    return true;
  // The cast gives null for a pane that is no OoWindow; such a pane can take the wheel only
  // through the shell.
  auto* window = dynamic_cast<OoWindow*>(OoWnd::FromPeer(pane));
  return window != nullptr && window->OnMouseWheel(flags, delta, point);
}

bool OoSplitter::OnMouseWheel(int flags, int delta, const OoPoint& point) {
  // With pane 1 active the order is 1, 0. With -1 GetPane answers null here, and the loop tries 0,
  // then 1.
  if (ForwardWheelToPane(GetPane(m_activePane), flags, delta, point)) return true;
  for (int column = 0; column < 2; ++column) {
    if (column == m_activePane) continue;
    if (ForwardWheelToPane(GetPane(column), flags, delta, point)) return true;
  }
  return false;
}
