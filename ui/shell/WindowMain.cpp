// vq10-windows: the program with its windows linked in. vq10 starts it on
// the window path with the same command line; run directly, it does what
// vq10 does (ui/shell/ProgramMain.h). The views are entered into the view
// factory here, before the first node opens (the preference pages by
// RunWindowProgram), and the design-build window under the builder view;
// vq10 itself links no view.
#include "builders/driver/AugmentationHooks.h"
#include "builders/driver/ConstraintEditorHook.h"
#include "document/study/OoNodeTree.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/start/OoRootView.h"
#include "ui/shell/ProgramMain.h"
#include "ui/shell/WindowProgram.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/build/FactorialAugChoice.h"
#include "ui/views/build/OoDesignBuildWindow.h"
#include "ui/views/build/constraints/OoConstraintPage.h"
#include "ui/views/build/optimal/OptimalSetupDialog.h"
#include "ui/views/analysis/OoMatrixElementSelection.h"
#include "ui/views/design/DesignViews.h"
#include "ui/views/graphs/GraphViews.h"
#include "ui/views/optimization/OptimizationViews.h"

int main(int argc, char** argv) {
  RegisterDesignViews(RegisterViewCreator);
  RegisterOptimizationViews(RegisterViewCreator);
  RegisterAnalysisViews(RegisterViewCreator);
  RegisterGraphViews(RegisterViewCreator);
  InstallMatrixElementSelection();
  RegisterViewCreator(kNodeNotes, CreateRootView);
  SetConstraintEditor(RunConstraintSheet);
  SetAugmentationMethodHook(ChooseAugmentationDialog);
  SetOptimalDesignSetupHook(RunOptimalSetupDialog);
  InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
    static const OoDesignTypeDescriptor none;
    return CreateDesignBuildWindow(request.host, request.design,
                                   request.descriptor != nullptr ? *request.descriptor : none,
                                   request.wizardResult != nullptr);
  });
  return RunProgram(argc, argv,
                    [](char** words, const OoCommandLineInfo& info) { return RunWindowProgram(words[0], info); });
}
