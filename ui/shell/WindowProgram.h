#pragma once
// The program's window path: wxWidgets starts here only, under the
// application object CVQXApp. It runs in the window program (vq10-windows,
// ui/shell/WindowMain.cpp), which vq10 starts in its own place when the
// command line chooses windows (WindowPathChoice.h).
#include "ui/shell/WindowPathChoice.h"

class OoCommandLineInfo;

// Starts the toolkit and the application object and runs the main loop:
// 0 when the main frame closed, 1 when the start-up failed, 3 (with
// NoDisplayText) when the display could not be opened.
int RunWindowProgram(const char* programName, const OoCommandLineInfo& info);

// Enters every window of the program where the computation and the shell
// look for them: the views into the view factory, the design-build window
// under the builder view, the editors and dialogs behind their hooks, the
// preference pages into their table. The window program calls it once,
// before the first node opens; a test of the whole program calls it as the
// program does.
void InstallProgramWindows();

// Enters the "Optimal Build" page of the program's preference sheet (the
// optimal search options of ui/views/build) in the page table.
void InstallOptimalBuildPage();
