#pragma once
// The program's keys before any window: while installed, every key pressed
// with Ctrl, Escape and the Super keys go to the shell services' HandleKey
// before the window with the focus sees them; a key the shell consumes goes
// no further. Windows of ours offer their keys again, which consumes nothing
// twice: a key the shell left alone stays left alone. Ctrl+A, Ctrl+Z, Ctrl+C,
// Ctrl+V and Ctrl+X in an edit field act on the field (outside the grids and
// the dialogs with a grid), before the shell or an accelerator sees them.
struct OoKeyEvent;

// A key-down the filter offers to the shell.
bool IsGlobalKeyCandidate(const OoKeyEvent& key);
// Installs the filter (once); RemoveGlobalKeyFilter takes it out.
void InstallGlobalKeyFilter();
void RemoveGlobalKeyFilter();
bool IsGlobalKeyFilterInstalled();
