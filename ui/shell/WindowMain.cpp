// vq10-windows: the program with its windows linked in. vq10 starts it on
// the window path with the same command line; run directly, it does what
// vq10 does (ui/shell/ProgramMain.h). Every window is entered where the
// computation and the shell look for it (InstallProgramWindows) before the
// first node opens; vq10 itself links no view.
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/ProgramMain.h"
#include "ui/shell/WindowProgram.h"

int main(int argc, char** argv) {
  InstallProgramWindows();
  return RunProgram(argc, argv,
                    [](char** words, const OoCommandLineInfo& info) { return RunWindowProgram(words[0], info); });
}
