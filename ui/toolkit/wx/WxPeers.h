#pragma once
// The peers: one small wx window per kind of window object. A peer owns its
// object (OoWnd::AttachPeer) and deletes it when the peer is destroyed.
#include "ui/toolkit/windows/WindowEvents.h"

#include <wx/timer.h>
#include <wx/window.h>

class OoWnd;
class OoWindow;

// The toolkit's style bits of a window style.
long WxStyleOf(std::uint32_t style);
// The virtual-key code of a toolkit key code (0 when it has none).
int Win32KeyCode(int wxKeyCode);
// The toolkit key code of a virtual-key code (WXK_NONE when it has none).
int WxKeyCodeOf(int win32Key);

// Deletes its object when it is destroyed.
class WxPeerOwnership {
 public:
  explicit WxPeerOwnership(OoWnd* object) : m_object(object) {}
  void Release();

 private:
  OoWnd* m_object;
};

// A plain window of an OoWnd.
class WxPlainPeer : public wxWindow {
 public:
  WxPlainPeer(OoWnd* object, wxWindow* parent, const OoWindowSpec& spec);
  ~WxPlainPeer() override;

 private:
  WxPeerOwnership m_ownership;
};

// The window of an OoWindow: every event goes to the object's routing.
class WxWindowPeer : public wxWindow {
 public:
  WxWindowPeer(OoWindow* object, wxWindow* parent, const OoWindowSpec& spec, long extraStyle = 0);
  ~WxWindowPeer() override;

  OoWindow* GetObject() const { return m_object; }
  // The object, or an inert stand-in once the object is gone.
  OoWindow* Live();
  // The drag repeat while the pointer is outside the client area.
  wxTimer& DragTimer() { return m_dragTimer; }

 private:
  OoWindow* m_object;
  wxTimer m_dragTimer;
  WxPeerOwnership m_ownership;
};
