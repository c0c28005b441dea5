/*
 * Reads a window's client size and the pointer's position, and lets other code listen for a
 * window's resizing or destruction. A handler lives as long as the returned token: the binding
 * holds only a weak reference, so dropping the token silences the handler though the binding
 * stays.
 */
#include "ui/toolkit/windows/PaneWindows.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

OoSize GetWindowClientSize(wxWindow* window) {
  if (window == nullptr) return OoSize{0, 0};
  const wxSize client = window->GetClientSize();
  return OoSize{client.GetWidth(), client.GetHeight()};
}

std::shared_ptr<void> OnWindowResized(wxWindow* window, std::function<void(const OoSize& client)> handler) {
  auto token = std::make_shared<std::function<void(const OoSize&)>>(std::move(handler));
  if (window == nullptr) return token;
  std::weak_ptr<std::function<void(const OoSize&)>> weak = token;
  window->Bind(wxEVT_SIZE, [window, weak](wxSizeEvent& event) {
    // Skipping lets the window's other size handlers run too.
    event.Skip();
    if (const auto live = weak.lock()) (*live)(GetWindowClientSize(window));
  });
  return token;
}

std::shared_ptr<void> OnWindowDestroyed(wxWindow* window, std::function<void()> handler) {
  auto token = std::make_shared<std::function<void()>>(std::move(handler));
  if (window == nullptr) return token;
  std::weak_ptr<std::function<void()>> weak = token;
  window->Bind(wxEVT_DESTROY, [window, weak](wxWindowDestroyEvent& event) {
    event.Skip();
    // The event climbs from the children too.
    if (event.GetEventObject() != window) return;
    // The lock keeps the handler alive during the call, even if it drops its own token.
    if (const auto live = weak.lock()) (*live)();
  });
  return token;
}

OoPoint GetPointerScreenPosition() {
  const wxPoint pointer = wxGetMousePosition();
  return OoPoint{pointer.x, pointer.y};
}
