#pragma once
// What both programs do with their command line: answer -help, -version and
// unknown switches, install the exports and conversions that layers above
// the document provide, then take the window path or run the script or
// design file without windows (script/ProgramStartup.h).
//
// vq10 itself never loads the window library: on the window path it starts
// the window program beside it (StartWindowProgramBeside), which runs the
// same steps with the windows linked in. A script run thus pays for the
// loader binding only the libraries it uses.
class OoCommandLineInfo;

// Takes the window path for a parsed command line and returns the exit
// status.
using WindowPath = int (*)(char** argv, const OoCommandLineInfo& info);

int RunProgram(int argc, char** argv, WindowPath windowPath);

// The window program's file name, beside vq10.
inline constexpr const char* kWindowProgramName = "vq10-windows";

// Replaces this process with the window program beside the running one,
// given the same command line. Returns only when it cannot be started:
// writes why on standard error and returns the failure status 1.
int StartWindowProgramBeside(char** argv, const OoCommandLineInfo& info);
