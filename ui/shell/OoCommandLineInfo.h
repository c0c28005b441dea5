#pragma once
// The program's command line: its own switches and the design file to open.
#include "script/ProgramStartup.h"

#include <string>

class OoCommandLineInfo {
 public:
  int splashMode = 0;         // 0 not given, 1 "nosplash", 2 "showsplash"
  bool runMinimized = false;  // start with the main window minimized
  bool fixedSeed = false;     // "randoff": seed the random generators with 2100
  bool testMode = false;      // "ut" / "-unit-test"
  bool visualTestMode = false;
  bool showHelp = false;
  bool showVersion = false;
  std::string fileName;  // the first plain parameter

  // Handles one parameter; isSwitch when it began with '-' (removed).
  // Returns false with a message for a switch the program does not know.
  bool ParseParam(const std::string& parameter, bool isSwitch, std::string& error);

  // Parses a whole command line; stops at the first error.
  bool Parse(int argc, const char* const* argv, std::string& error);

  // What the start-up is asked to do.
  OoStartupRequest GetStartupRequest() const { return {testMode, visualTestMode, fixedSeed, fileName}; }
};
