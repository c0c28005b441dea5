/*
 * Connects page kinds and dialog hooks to the window classes of the factorial build. Each maker is
 * a function that allocates a new page and hands the bare pointer to its caller; the two hooks
 * receive plain functions that run a modal dialog. Pages and dialogs can be installed separately.
 */
#include "ui/views/build/factorial/FactorialPages.h"

#include "builders/driver/BaseFactorOptionsHook.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/plans/OoCCDSettings.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/factorial/OoBaseFactorOptions.h"
#include "ui/views/build/factorial/OoBlockNamesEntry.h"
#include "ui/views/build/factorial/OoCCDOptionsDialog.h"
#include "ui/views/build/factorial/OoFactorialEntry.h"
#include "ui/views/build/factorial/OoGeneratorEntry.h"

void InstallFactorialPages(FactorialPagesInstall what) {
  if (what.pages) {
    SetEntryPageMaker(kBuildPageFactorial,
                      [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
                        return new OoFactorialEntry(parent, context, style, templateId);
                      });
    SetEntryPageMaker(kBuildPageGenerators,
                      [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
                        return new OoGeneratorEntry(parent, context, style, templateId);
                      });
    SetEntryPageMaker(kBuildPageBlockNames,
                      [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
                        return new OoBlockNamesEntry(parent, context, style, templateId);
                      });
  }
  if (what.dialogs) {
    SetCCDOptionsDialog(RunCCDOptionsDialogWindow);
    SetBaseFactorOptions(RunBaseFactorOptionsWindow);
  }
}

// Clears all three makers and both hooks by setting empty functions, whichever groups were
// installed. A page kind added to the install function has to be added to this list too, or its
// maker stays entered.
void RemoveFactorialPages() {
  for (int kind : {kBuildPageFactorial, kBuildPageGenerators, kBuildPageBlockNames}) SetEntryPageMaker(kind, {});
  SetCCDOptionsDialog({});
  SetBaseFactorOptions({});
}
