#pragma once
// The built program run as a child process: its exit status and what it
// wrote to standard output and standard error.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Runs the program with the arguments in the folder (standard input closed)
// and waits for it. The child inherits the environment, so a TempConfigFolder
// of the test gives it its configuration folders too; DISPLAY and
// WAYLAND_DISPLAY are dropped, so the program runs without windows, unless the
// test names them in environment (variables set for the child only).
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::map<std::string, std::string>& environment = {});

}  // namespace testsupport
