#pragma once
// The program's window path: wxWidgets starts here only, under the
// application object CVQXApp. Chosen when a display variable is set, test
// mode is off and the file named (if any) is not a script file; every other
// command line runs without windows.
#include <string>

class OoCommandLineInfo;

// DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool HasDisplayVariable();
// The display the window toolkit would open: DISPLAY, else WAYLAND_DISPLAY.
std::string DisplayVariableValue();
bool IsWindowPathChosen(const OoCommandLineInfo& info);

// The line on standard error when no display could be opened.
std::string NoDisplayText(const std::string& display);

// Starts the toolkit and the application object and runs the main loop:
// 0 when the main frame closed, 1 when the start-up failed, 3 (with
// NoDisplayText) when the display could not be opened.
int RunWindowProgram(const char* programName, const OoCommandLineInfo& info);
