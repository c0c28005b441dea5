/*
 * Reads the present state of a key or mouse button by its virtual code, and ends a mouse capture
 * whichever window holds it.
 */
#include "ui/toolkit/windows/InputState.h"

#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/mousestate.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

}  // namespace

bool IsVirtualKeyDown(int virtualKey) {
  // The toolkit reads buttons from the mouse state, never as keys.
  if (virtualKey == kLeftButton || virtualKey == kRightButton || virtualKey == kMiddleButton) {
    const wxMouseState mouse = wxGetMouseState();
    if (virtualKey == kLeftButton) return mouse.LeftIsDown();
    if (virtualKey == kRightButton) return mouse.RightIsDown();
    return mouse.MiddleIsDown();
  }
  const int code = WxKeyCodeOf(virtualKey);
  // A code without a toolkit key counts as up and is never passed on to the key query.
  if (code == WXK_NONE) return false;
  return wxGetKeyState(static_cast<wxKeyCode>(code));
}

void ReleaseWindowCapture() {
  wxWindow* window = wxWindow::GetCapture();
  if (window == nullptr) return;
  window->ReleaseMouse();
  // An OoWindow is told of the loss here, after the release; other windows are just released.
  if (auto* object = dynamic_cast<OoWindow*>(OoWnd::FromPeer(window))) object->HandleCaptureLost();
}
