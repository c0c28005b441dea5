#pragma once
// Small helpers of the window layer: rectangles of windows and points, the
// placement of a window on the desktop, the event pump, a busy wait, the
// current time as text and the beep.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"

#include <functional>
#include <string>

class wxWindow;

// Left and top the smaller coordinates, right and bottom the larger plus 1:
// the rectangle that holds both points.
OoRect RectFromPoints(const OoPoint& a, const OoPoint& b);
// The client rectangle, (0, 0, width, height); zeros for no window.
OoRect GetClientRectOf(const wxWindow* window);
// Converts the rectangle's corners from one window's client coordinates to
// another's; a null window stands for the screen.
void MapRectBetweenWindows(const wxWindow* from, const wxWindow* to, OoRect& rect);
// True when the window, its parents and its top-level window are shown and
// that top-level window is on the screen already (false while it is still
// being shown): only then may the window take the focus, scroll or place a
// caret.
bool IsOnScreen(const wxWindow* window);
// The window's rectangle on the screen. For a window whose top-level window
// is not shown yet (the toolkit cannot ask the screen then), the place it
// will have: the top-level window's position plus the offsets of the
// parents below it.
OoRect ScreenRectOf(const wxWindow* window);
// Moves the window, keeping its size, so that it is centred on the desktop
// (the primary display), without repainting.
void CenterOnDesktop(wxWindow* window);
// Handles every event waiting for the window thread, and returns when none is
// left.
void PumpMessages();
// Waits, busy, until the clock has advanced by ms milliseconds.
void WaitMilliseconds(unsigned ms);
// The current local time in a strftime pattern, at most 79 characters; empty
// when the text would be longer.
std::string FormatCurrentDateTime(const std::string& pattern);
// The desktop's default beep, or the installed beep hook.
void Beep();
// Installs a beep in place of the desktop's (tests count them; an empty one
// restores the desktop's) and returns the previous one.
std::function<void()> SetBeepHook(std::function<void()> hook);
// The desktop's horizontal scroll-bar height and vertical scroll-thumb
// height in pixels (0 when the desktop does not say).
int HorizontalScrollBarHeight();
int VerticalScrollThumbHeight();
