#pragma once
// The window layer's form of the graph UI hook on wxWidgets: popup menus
// shown over the window (a wxWindow*) as OoPopupMenu records, the mouse
// cursors (the program's own 2 to 4 from the cursor resources 6220 to
// 6222), the keyboard state by virtual key, the release of the mouse
// capture, the colour dialog, the graph text editor, the flag-rows list, the
// sheet over a model graph's page records (GraphRecordsSheet.h) and the axis
// sheet of the diagnostic graphs ("Graph Preferences" with an OoEditAxis page
// per record). Printing and the Office exports keep the hook's defaults.
// Installed once the toolkit is initialised; RemoveWindowGraphUiHook puts
// back what was installed before.
class wxCursor;

void InstallWindowGraphUiHook();
void RemoveWindowGraphUiHook();

// The cursor a graph cursor kind 0 to 8 shows (kept once loaded); a cursor
// that is not IsOk() for any other kind.
const wxCursor& GraphCursorOf(int kind);
// Whether the kind shows one of the program's own cursor resources.
bool IsProgramCursor(int kind);
