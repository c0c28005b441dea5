// The VQ10 program: it reads its command line and answers -help, -version
// and unknown switches first. With a display (DISPLAY or WAYLAND_DISPLAY),
// outside test mode and for anything but a script file it opens its windows
// (ui/shell/WindowProgram.h). Otherwise it runs without windows: it reports
// itself, installs the exports and conversions that layers above the
// document provide and hands the script or design file it is given to the
// start-up (script/ProgramStartup.h), whose status it ends with.
#include "document/DesignChunks.h"
#include "document/DesignFiles.h"
#include "foundation/ProgramInfo.h"
#include "graphs/ConvertLegacyGraphSettings.h"
#include "graphs/PerturbationGraph.h"
#include "script/ProgramStartup.h"
#include "simulation/VarTranFiles.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/WindowProgram.h"

#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: vq10 [switches] [script-or-design-file]\n"
    "\n"
    "With a display (DISPLAY or WAYLAND_DISPLAY set), vq10 [design.vqpx] opens\n"
    "the main window; a script file, test mode or no display runs without\n"
    "windows.\n"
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
    "  help, -help, h      show this text\n"
    "  version, -version   show the program's name and version\n"
    "\n"
    "Exit status: 0 done; 1 a script command failed or the file could not be\n"
    "read; 2 an unknown switch; 3 no display could be opened.\n";

}  // namespace

int main(int argc, char** argv) {
  OoCommandLineInfo info;
  std::string error;
  if (!info.Parse(argc, argv, error)) {
    std::cerr << "vq10: " << error << "\n\n" << kUsage;
    return kExitUsage;
  }
  if (info.showHelp) {
    std::cout << ProductName() << " " << ProductVersion() << " - design and analysis of experiments\n\n" << kUsage;
    return kExitSuccess;
  }
  if (info.showVersion) {
    std::cout << ProductName() << " " << ProductVersion() << "\n";
    return kExitSuccess;
  }
  // ".vta" saves and exports write VarTran model files.
  SetVarTranExporter(ExportVarTranFile);
  // Older binary design files keep their graph texts in a dictionary.
  SetGraphSettingsTextBuilder(ConvertLegacyGraphSettings);
  // The model graphs of each graph family.
  InstallPerturbationGraph();
  if (IsWindowPathChosen(info)) return RunWindowProgram(argv[0], info);
  std::cout << ProductName() << " " << ProductVersion() << "\n";
  if (info.fileName.empty()) {
    std::cout << kUsage;
    return kExitSuccess;
  }
  return RunProgramStartup(info.GetStartupRequest());
}
