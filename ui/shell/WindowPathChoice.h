#pragma once
// Which path a command line takes: the windows when a display variable is
// set, test mode is off and the file named (if any) is not a script file;
// every other command line runs without windows. Nothing here needs the
// window library, so the program without windows links it alone.
#include <string>

class OoCommandLineInfo;

// DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool HasDisplayVariable();
// The display the window toolkit would open: DISPLAY, else WAYLAND_DISPLAY.
std::string DisplayVariableValue();
bool IsWindowPathChosen(const OoCommandLineInfo& info);

// The line on standard error when no display could be opened.
std::string NoDisplayText(const std::string& display);
