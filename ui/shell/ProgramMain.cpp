/*
 * Takes a command line from parsing to exit status and can swap the process for the window
 * program. RunProgram answers usage errors, help and version first, then installs the exporters,
 * converters and graph families. Only then does it hand over to the window path or to the start-up
 * without windows, so that both find them in place. StartWindowProgramBeside has the WindowPath
 * signature and can be passed to RunProgram as that path.
 */
#include "ui/shell/ProgramMain.h"

#include "document/binary/DesignChunks.h"
#include "document/files/DesignFiles.h"
#include "foundation/runtime/ProgramInfo.h"
#include "foundation/runtime/RunWithProgress.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/base/ConvertLegacyGraphSettings.h"
#include "graphs/effects/EffectsGraphKinds.h"
#include "graphs/evaluation/FDSGraph.h"
#include "graphs/line/PerturbationGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/line/TraceGraph.h"
#include "numerics/MatrixHeap.h"
#include "script/ProgramStartup.h"
#include "simulation/OfficeExport.h"
#include "simulation/VarTranFiles.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/WindowPathChoice.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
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

int RunProgram(int argc, char** argv, WindowPath windowPath) {
  KeepMatrixMemoryInHeap();
  OoCommandLineInfo info;
  std::string error;
  // The usage text goes to standard error here, but to standard output when it was asked for.
  if (!info.Parse(argc, argv, error)) {
    std::cerr << "vq10: " << error << "\n\n" << kUsage;
    return kExitUsage;
  }
  // Help wins when both help and version are given; either one ends the run before anything is
  // installed.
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
  // The Word and PowerPoint exports write .docx and .pptx files.
  office::InstallOfficeExport();
  // The model graphs of each graph family.
  InstallPerturbationGraph();
  InstallTraceGraph();
  InstallContourGraph();
  InstallResponseLineGraphs();
  InstallCubeGraph();
  InstallFDSGraph();
  // The normal, half-normal and Pareto plots of the effects view.
  InstallEffectsGraphs();
  if (IsWindowPathChosen(info)) return windowPath(argv, info);
  std::cout << ProductName() << " " << ProductVersion() << "\n";
  // Without a file there is nothing to run, even in test mode, so the usage text is printed and
  // the status is success.
  if (info.fileName.empty()) {
    std::cout << kUsage;
    return kExitSuccess;
  }
  // Without windows the calling thread only waits for a job: it runs it.
  SetJobsRunInline(true);
  return RunProgramStartup(info.GetStartupRequest());
}

int StartWindowProgramBeside(char** argv, const OoCommandLineInfo&) {
  std::error_code error;
  // The link gives the running program's real path, so /opt/vq/vq10 leads to /opt/vq/vq10-windows.
  // If it cannot be read, the bare name remains, which execv looks up in the current directory and
  // not along PATH.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string path =
      (error ? std::filesystem::path(kWindowProgramName) : self.parent_path() / kWindowProgramName).string();
  // A successful execv discards this process's buffers, so pending output must be written first.
  // The argument list goes on unchanged, its first word included.
  std::cout.flush();
  ::execv(path.c_str(), argv);
  // Reached only when execv failed; errno is saved before the stream calls can overwrite it.
  const int reason = errno;
  std::cerr << "vq10: cannot start the window program " << path << ": " << std::strerror(reason) << std::endl;
  return kExitFailure;
}
