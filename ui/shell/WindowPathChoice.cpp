/*
 * Decides between windows and no windows from the environment and the parsed command line, and
 * words the message for a display that fails to open.
 */
#include "ui/shell/WindowPathChoice.h"

#include "script/ProgramStartup.h"
#include "ui/shell/OoCommandLineInfo.h"

#include <cstdlib>

bool HasDisplayVariable() { return !DisplayVariableValue().empty(); }

std::string DisplayVariableValue() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    // An empty value counts as unset: an empty DISPLAY with WAYLAND_DISPLAY "wayland-0" gives
    // "wayland-0".
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return std::string();
}

bool IsWindowPathChosen(const OoCommandLineInfo& info) {
  if (!HasDisplayVariable() || info.testMode) return false;
  return info.fileName.empty() || !IsXmlScriptFile(info.fileName);
}

std::string NoDisplayText(const std::string& display) {
  return "vq10: cannot open the display " + display + ". Unset DISPLAY and WAYLAND_DISPLAY to run without windows.";
}
