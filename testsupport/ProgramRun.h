#pragma once
// The built program run as a child process: its exit status and what it
// wrote to standard output and standard error.
#include <filesystem>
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
// of the test gives it its configuration folders too.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder);

}  // namespace testsupport
