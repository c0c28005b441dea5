#pragma once
// Plain windows that hold the program's own (the splitter's panes): their
// client size, handlers of their size changes and of their end, and the pointer's screen
// position for menus shown where it is.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoSize.h"

#include <functional>
#include <memory>

class wxWindow;

OoSize GetWindowClientSize(wxWindow* window);
// Calls handler with the window's new client size at every size change
// while the answered token lives.
std::shared_ptr<void> OnWindowResized(wxWindow* window, std::function<void(const OoSize& client)> handler);
// Calls handler when the window itself is being destroyed, while the
// answered token lives.
std::shared_ptr<void> OnWindowDestroyed(wxWindow* window, std::function<void()> handler);
OoPoint GetPointerScreenPosition();
