#pragma once
// What the toolkit's tests share: pumping the toolkit's events until a
// condition holds (or a generous limit passes), and synthetic input.
#include <wx/app.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <thread>

// Dispatches pending events until done answers true; false when it never
// did within the limit.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A mouse event at a client point, sent through the window's own handlers.
inline void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool shift = false) {
  wxMouseEvent event(type);
  event.SetEventObject(window);
  event.m_x = x;
  event.m_y = y;
  event.m_shiftDown = shift;
  event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
  window->GetEventHandler()->ProcessEvent(event);
}
