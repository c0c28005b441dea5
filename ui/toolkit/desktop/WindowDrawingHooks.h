#pragma once
// The window layer's forms of the drawing layer's desktop services, on
// wxWidgets: a window's client area for OoClientDC (the window handle is a
// wxWindow*), the display's metrics, the desktop's system colours, the
// measured run-sheet text box, and the program's clipboard handed on to the
// desktop's when it is closed (a text as text, a picture as a bitmap of its
// bounds), and work posted to the window thread (queued on the event loop).
//
// Installed once the toolkit is initialised; RemoveWindowDrawingHooks puts
// back what was installed before.
void InstallWindowDrawingHooks();
void RemoveWindowDrawingHooks();
