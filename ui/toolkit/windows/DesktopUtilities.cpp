/*
 * Converts window geometry between client and screen coordinates, pumps events, and wraps the
 * clock, the beep and some system metrics. IsOnScreen decides how ScreenRectOf works: it asks the
 * toolkit for a window already on screen and adds up positions for one that is not. The beep hook
 * is the one piece of state kept between calls.
 */
#include "ui/toolkit/windows/DesktopUtilities.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

// Points (5, 2) and (3, 8) give left 3, top 2, right 6, bottom 9; two equal points give a 1 by 1
// rectangle, not an empty one.
OoRect RectFromPoints(const OoPoint& a, const OoPoint& b) {
  return OoRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

OoRect GetClientRectOf(const wxWindow* window) {
  if (window == nullptr) return {};
  const wxSize size = window->GetClientSize();
  return OoRect{0, 0, size.x, size.y};
}

void MapRectBetweenWindows(const wxWindow* from, const wxWindow* to, OoRect& rect) {
  const auto map = [from, to](int x, int y) {
    wxPoint point(x, y);
    if (from != nullptr) point = from->ClientToScreen(point);
    if (to != nullptr) point = to->ScreenToClient(point);
    return point;
  };
  const wxPoint topLeft = map(rect.left, rect.top);
  const wxPoint bottomRight = map(rect.right, rect.bottom);
  rect = OoRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool IsOnScreen(const wxWindow* window) {
  if (window == nullptr || !window->IsShownOnScreen()) return false;
#if defined(VQ10_HAVE_GTK)
  // A frame being shown counts as shown before its native window exists.
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
  auto* widget = top != nullptr ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
  return widget != nullptr && gtk_widget_get_mapped(widget) && gtk_widget_get_window(widget) != nullptr;
#else
  return true;
#endif
}

OoRect ScreenRectOf(const wxWindow* window) {
  if (window == nullptr) return {};
  const wxSize size = window->GetSize();
  wxPoint at(0, 0);
  if (IsOnScreen(window) || window->IsTopLevel()) {
    // A top-level window's position is already in screen coordinates.
    at = window->IsTopLevel() ? window->GetPosition() : window->GetScreenPosition();
  } else {
    // A child at (10, 20) in a panel at (5, 5) sums to (15, 25); a frame at (100, 100) with its
    // client origin at (0, 30) makes that (115, 155).
    const wxWindow* part = window;
    while (part != nullptr && !part->IsTopLevel()) {
      at += part->GetPosition();
      part = part->GetParent();
    }
    if (part != nullptr) at += part->GetPosition() + part->GetClientAreaOrigin();
  }
  return OoRect{at.x, at.y, at.x + size.x, at.y + size.y};
}

void CenterOnDesktop(wxWindow* window) {
  if (window == nullptr) return;
  const wxRect desktop = wxDisplay(0u).GetGeometry();
  const wxSize size = window->GetSize();
  // A 400 by 300 window on a 1920 by 1080 display at the origin goes to (760, 390).
  wxPoint place(desktop.x + (desktop.width - size.x) / 2, desktop.y + (desktop.height - size.y) / 2);
  // A child window is placed in its parent's client coordinates.
  if (!window->IsTopLevel() && window->GetParent() != nullptr) place = window->GetParent()->ScreenToClient(place);
  window->Move(place);
}

void PumpMessages() {
  if (wxTheApp == nullptr) return;
  wxTheApp->ProcessPendingEvents();
  // True makes a nested call return quietly when a yield is already running. Handlers run here may
  // queue further events, hence the second pass below.
  wxTheApp->Yield(true);
  wxTheApp->ProcessPendingEvents();
}

void WaitMilliseconds(unsigned ms) {
  // The steady clock keeps the wait right when the system time is changed; no events are handled
  // meanwhile.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
  }
}

std::string FormatCurrentDateTime(const std::string& pattern) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  char text[80];
  const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &local);
  // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the string
  // is built from the length.
  return std::string(text, length);
}

namespace {

std::function<void()>& BeepHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void Beep() {
  if (BeepHook())
    BeepHook()();
  else
    wxBell();
}

// Passing the returned hook back in later restores the earlier beep.
std::function<void()> SetBeepHook(std::function<void()> hook) { return std::exchange(BeepHook(), std::move(hook)); }

int HorizontalScrollBarHeight() { return std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y)); }

int VerticalScrollThumbHeight() { return std::max(0, wxSystemSettings::GetMetric(wxSYS_VTHUMB_Y)); }
