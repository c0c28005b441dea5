#pragma once
// The program's command line: its own switches, the design file to open and
// the shell command the start-up ends with.
#include "script/ProgramStartup.h"

#include <string>

// What the start-up does last: make the empty document, or open the file.
enum class EShellCommand { kFileNew, kFileOpen };

class OoCommandLineInfo {
 public:
  int splashMode = 0;         // 0 not given, 1 "nosplash", 2 "showsplash"
  bool runMinimized = false;  // start with the main window minimized
  bool fixedSeed = false;     // "randoff": seed the random generators with 2100
  bool testMode = false;      // "ut" / "-unit-test"
  bool visualTestMode = false;
  bool showHelp = false;
  bool showVersion = false;
  // Whether the splash window may show; set after the last parameter.
  bool showSplash = true;
  EShellCommand shellCommand = EShellCommand::kFileNew;
  std::string fileName;  // the first plain parameter

  // Handles one parameter; isSwitch when it began with '-' (removed). After
  // the last one the show-splash flag follows the splash switches, else it
  // is cleared when a file is to be opened. Returns false with a message for
  // a switch the program does not know.
  bool ParseParam(const std::string& parameter, bool isSwitch, bool isLast, std::string& error);

  // Parses a whole command line; stops at the first error.
  bool Parse(int argc, const char* const* argv, std::string& error);

  // What the start-up is asked to do.
  OoStartupRequest GetStartupRequest() const { return {testMode, visualTestMode, fixedSeed, fileName}; }

 private:
  void SetShowSplash();
};
