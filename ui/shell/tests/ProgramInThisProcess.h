#pragma once
// The program's window path, taken in the test's own process: the window
// program's application object started on the parsed command line, without
// a main loop of its own (the test's toolkit runs it). A test points
// StartedApp at its application object and hands StartInThisProcess to
// RunProgram.
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/frame/CMainFrame.h"

namespace program_in_process {

inline CVQXApp*& StartedApp() {
  static CVQXApp* app = nullptr;
  return app;
}

inline int StartInThisProcess(char**, const OoCommandLineInfo& info) {
  FillProgramDocTemplate(GetProgramDocTemplate());
  return StartedApp()->InitInstance(info, GetProgramDocTemplate()) ? 0 : 1;
}

}  // namespace program_in_process
