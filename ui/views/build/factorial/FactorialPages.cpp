#include "ui/views/build/factorial/FactorialPages.h"

#include "builders/driver/BaseFactorOptionsHook.h"
#include "builders/plans/OoCCDSettings.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/factorial/OoBaseFactorOptions.h"
#include "ui/views/build/factorial/OoBlockNamesEntry.h"
#include "ui/views/build/factorial/OoCCDOptionsDialog.h"
#include "ui/views/build/factorial/OoFactorialEntry.h"
#include "ui/views/build/factorial/OoGeneratorEntry.h"

namespace {

constexpr int kFactorialKind = 8;
constexpr int kGeneratorKind = 12;
constexpr int kBlockNamesKind = 15;

}  // namespace

void InstallFactorialPages(FactorialPagesInstall what) {
  if (what.pages) {
    SetEntryPageMaker(kFactorialKind,
                      [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
                        return new OoFactorialEntry(parent, context, style, templateId);
                      });
    SetEntryPageMaker(kGeneratorKind,
                      [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
                        return new OoGeneratorEntry(parent, context, style, templateId);
                      });
    SetEntryPageMaker(kBlockNamesKind,
                      [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
                        return new OoBlockNamesEntry(parent, context, style, templateId);
                      });
  }
  if (what.dialogs) {
    SetCCDOptionsDialog(RunCCDOptionsDialogWindow);
    SetBaseFactorOptions(RunBaseFactorOptionsWindow);
  }
}

void RemoveFactorialPages() {
  for (int kind : {kFactorialKind, kGeneratorKind, kBlockNamesKind}) SetEntryPageMaker(kind, {});
  SetCCDOptionsDialog({});
  SetBaseFactorOptions({});
}
