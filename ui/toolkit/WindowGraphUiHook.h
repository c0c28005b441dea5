#pragma once
// The window layer's form of the graph UI hook on wxWidgets: popup menus
// shown over the window (a wxWindow*), the mouse cursor, the keyboard state
// and the mouse capture. Printing and the Office exports keep the hook's
// defaults. Installed once the toolkit is initialised; RemoveWindowGraphUiHook
// puts back what was installed before.
void InstallWindowGraphUiHook();
void RemoveWindowGraphUiHook();
