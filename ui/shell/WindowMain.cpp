// vq10-windows: the program with its windows linked in. vq10 starts it on
// the window path with the same command line; run directly, it does what
// vq10 does (ui/shell/ProgramMain.h). The views are entered into the view
// factory here, before the first node opens (the preference pages by
// RunWindowProgram); vq10 itself links no view.
#include "document/OoNodeTree.h"
#include "ui/shell/NodeViewFactory.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/OoRootView.h"
#include "ui/shell/ProgramMain.h"
#include "ui/shell/WindowProgram.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/design/DesignViews.h"

int main(int argc, char** argv) {
  RegisterDesignViews(RegisterViewCreator);
  RegisterAnalysisViews(RegisterViewCreator);
  RegisterViewCreator(kNodeNotes, CreateRootView);
  return RunProgram(argc, argv,
                    [](char** words, const OoCommandLineInfo& info) { return RunWindowProgram(words[0], info); });
}
