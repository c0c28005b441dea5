// vq10: runs scripts and design files without windows; when the command
// line chooses windows it starts the window program beside it
// (ui/shell/ProgramMain.h).
#include "ui/shell/ProgramMain.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, StartWindowProgramBeside); }
