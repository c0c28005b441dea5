/*
 * Turns the argument list into option fields, one parameter at a time. Parse strips one leading
 * dash and passes each word to ParseParam, which sets a field or reports an unknown switch. The
 * last parameter also settles the splash flag, since only then have all the switches been seen;
 * with no parameters the flag keeps its default of true.
 */
#include "ui/shell/OoCommandLineInfo.h"

#include <boost/algorithm/string/predicate.hpp>

bool OoCommandLineInfo::ParseParam(const std::string& parameter, bool isSwitch, bool isLast, std::string& error) {
  if (!isSwitch) {
    // Only the first plain parameter names the file; later ones are accepted and ignored.
    if (fileName.empty()) {
      fileName = parameter;
      shellCommand = EShellCommand::kFileOpen;
    }
    if (isLast) SetShowSplash();
    return true;
  }
  auto is = [&](const char* name) { return boost::algorithm::iequals(parameter, name); };
  if (is("nosplash"))
    splashMode = 1;
  else if (is("showsplash"))
    splashMode = 2;
  else if (is("minimize") || is("minimized") || is("runminimized"))
    runMinimized = true;
  else if (is("randoff"))
    fixedSeed = true;
  else if (is("vt") || is("visual-test"))
    visualTestMode = true;
  else if (is("ut") || is("-unit-test"))
    testMode = true;
  else if (is("nt")) {
  } else if (is("help") || is("-help") || is("h"))
    showHelp = true;
  else if (is("version") || is("-version"))
    showVersion = true;
  else {
    error = "unknown switch '" + parameter + "'";
    return false;
  }
  if (isLast) SetShowSplash();
  return true;
}

void OoCommandLineInfo::SetShowSplash() {
  if (splashMode == 1)
    showSplash = false;
  else if (splashMode == 2)
    showSplash = true;
  else if (shellCommand != EShellCommand::kFileNew)
    showSplash = false;
}

bool OoCommandLineInfo::Parse(int argc, const char* const* argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string parameter = argv[i];
    // Only '-' starts a switch: on this platform '/' starts an absolute path.
    const bool isSwitch = parameter.size() > 1 && parameter[0] == '-';
    // Only one dash goes, so "--unit-test" arrives as "-unit-test". A lone "-" counts as a plain
    // parameter.
    if (isSwitch) parameter.erase(0, 1);
    if (!ParseParam(parameter, isSwitch, i == argc - 1, error)) return false;
  }
  return true;
}
