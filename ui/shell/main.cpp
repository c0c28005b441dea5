// The VQ10 program. Until the document and script layers exist the program
// parses its command line, reports itself and checks the file it is given.
#include "foundation/ProgramInfo.h"
#include "foundation/UnitTestMode.h"
#include "foundation/VisualTestMode.h"
#include "numerics/ThreadRng.h"
#include "numerics/WorkerRngSeeding.h"
#include "ui/shell/OoCommandLineInfo.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kUsage =
    "Usage: vq10 [switches] [design-file]\n"
    "\n"
    "Switches (written with a leading '-', case is ignored):\n"
    "  nosplash            do not show the splash window\n"
    "  showsplash          show the splash window\n"
    "  minimize, minimized, runminimized\n"
    "                      start with the main window minimized\n"
    "  randoff             seed the random generators with the fixed seed 2100\n"
    "  vt, visual-test     visual-test mode\n"
    "  ut, -unit-test      test mode: messages take their default answers\n"
    "  nt                  accepted, no effect\n"
    "  help, -help, h     show this text\n"
    "  version, -version   show the program's name and version\n";

}  // namespace

int main(int argc, char** argv) {
  OoCommandLineInfo info;
  std::string error;
  if (!info.Parse(argc, argv, error)) {
    std::cerr << "vq10: " << error << "\n\n" << kUsage;
    return 2;
  }
  SetUnitTestMode(info.testMode);
  SetVisualTestMode(info.visualTestMode);
  // Under "randoff" every generator starts from the fixed seed, so a run of
  // the program replays its randomizations.
  if (info.fixedSeed)
    SeedThreadRng(kProgramFixedSeed);
  else
    ReseedThreadRngRandom();
  InstallWorkerRngSeeding(info.fixedSeed);
  if (info.showHelp) {
    std::cout << ProductName() << " " << ProductVersion() << " - design and analysis of experiments\n\n" << kUsage;
    return 0;
  }
  std::cout << ProductName() << " " << ProductVersion() << "\n";
  if (info.showVersion) return 0;

  if (!info.fileName.empty()) {
    std::error_code ec;
    const std::filesystem::path path(info.fileName);
    if (!std::filesystem::exists(path, ec)) {
      std::cerr << "vq10: " << info.fileName << ": File not found.\n";
      return 1;
    }
    if (std::filesystem::is_directory(path, ec)) {
      std::cerr << "vq10: " << info.fileName << ": It is a directory.\n";
      return 1;
    }
    std::cout << "File: " << info.fileName << "\n";
  } else {
    std::cout << kUsage;
  }
  return 0;
}
