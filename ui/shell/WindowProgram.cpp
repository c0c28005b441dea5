/*
 * Connects the views, dialogs and preference pages to the hooks and tables that open them, and
 * runs the application under the toolkit. RunWindowProgram fills the document template, binds the
 * application object's methods to the toolkit's callbacks and turns the outcome of the run into an
 * exit status. The views have to be registered before the first node opens, because the view
 * factory can only make kinds it has been given.
 */
#include "ui/shell/WindowProgram.h"

#include "builders/driver/AugmentationHooks.h"
#include "builders/driver/ConstraintEditorHook.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoNodeTree.h"
#include "script/ProgramStartup.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/start/OoRootView.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/analysis/matrices/OoMatrixElementSelection.h"
#include "ui/views/build/augmentation/FactorialAugChoice.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/constraints/OoConstraintPage.h"
#include "ui/views/build/factorial/FactorialPages.h"
#include "ui/views/build/optimal/OptimalSetupDialog.h"
#include "ui/views/design/DesignViews.h"
#include "ui/views/graphs/GraphViews.h"
#include "ui/views/optimization/OptimizationViews.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/preferences/ComputationAndFilePages.h"
#include "ui/shell/preferences/GraphPreferencePages.h"
#include "ui/shell/preferences/LevelsInfo.h"
#include "ui/shell/preferences/OoInterLines.h"
#include "ui/shell/preferences/OoPreferencePage.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/views/graphs/OoReflineDialogs.h"
#include "ui/views/analysis/model/AutoSelectDialog.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/build/optimal/OoAlgOptions.h"
#include "ui/views/graphs/TEditableString.h"
#include "ui/views/simulation/SimulationWizard.h"

#include <iostream>
#include <memory>

// The factory makes a new page for each request and ignores the context it is given.
void InstallOptimalBuildPage() {
  // The page reports a failed save itself, while the sheet stays open.
  SetPreferencePageFactory(kAlgOptionsTemplate,
                           [](const PreferencePageContext&) { return std::make_unique<OoAlgOptions>(); });
}

void InstallProgramWindows() {
  RegisterDesignViews(RegisterViewCreator);
  RegisterOptimizationViews(RegisterViewCreator);
  RegisterAnalysisViews(RegisterViewCreator);
  RegisterGraphViews(RegisterViewCreator);
  InstallMatrixElementSelection();
  RegisterViewCreator(kNodeNotes, CreateRootView);
  SetConstraintEditor(RunConstraintSheet);
  SetAugmentationMethodHook(ChooseAugmentationDialog);
  InstallFactorialPages();
  SetOptimalDesignSetupHook(RunOptimalSetupDialog);
  // The builder view gets its window through this callback, which passes on only whether a wizard
  // result exists, not the result itself.
  InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
    // Used when a request has no descriptor. It is static so that the reference passed on stays
    // valid after the callback returns.
    static const OoDesignTypeDescriptor none;
    return CreateDesignBuildWindow(request.host, request.design,
                                   request.descriptor != nullptr ? *request.descriptor : none,
                                   request.wizardResult != nullptr);
  });
  InstallComputationAndFilePages();
  InstallGraphPreferencePages();
  InstallInterLinesPage();
  InstallContourLevelsPage();
  InstallGraphTextEditor();
  InstallReflineDialogs();
  InstallModelEditDialog();
  InstallOptimalBuildPage();
  InstallAutoSelectDialog();
  InstallSimulationWizard();
}

int RunWindowProgram(const char* programName, const OoCommandLineInfo& info) {
  // The factories must be in place before onInit hands the template to the application.
  FillProgramDocTemplate(GetProgramDocTemplate());
  CVQXApp app;
  OoToolkitApplication hooks;
  // The callbacks capture app by reference, and this one info too. Since app is a local, none of
  // them may be called after this function returns.
  hooks.onInit = [&app, &info] { return app.InitInstance(info, GetProgramDocTemplate()); };
  hooks.onExit = [&app] { app.ExitInstance(); };
  hooks.onIdle = [&app] { app.OnIdle(); };
  hooks.onFailure = [&app](const std::string& what) { app.OnWindowException(what); };
  // A null program name is replaced, so the toolkit gets a string in either case.
  switch (RunToolkitApplication(programName != nullptr ? programName : "vq10", hooks)) {
    case EToolkitRun::kClosed:
      return kExitSuccess;
    case EToolkitRun::kNoDisplay:
      std::cerr << NoDisplayText(DisplayVariableValue()) << std::endl;
      return kExitNoDisplay;
    // Leaves the switch for the failure return below, which also covers a value with no case of
    // its own.
    case EToolkitRun::kInitFailed:
      break;
  }
  return kExitFailure;
}
