/*
 * Runs the wizard modally over six pages that share one set of answers, and turns those answers
 * into a result record only when the dialog ends with code 1. The start hook is held for the whole
 * process and is called on the sheet once its pages are in place.
 */
#include "ui/views/build/wizard/DesignWizard.h"

#include "document/study/OoDesignWizardResult.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/views/build/wizard/DesignChoices.h"
#include "ui/views/build/wizard/DesignWizardPages.h"

#include <utility>

namespace {
// The function-local static is constructed on first use, so the hook can be set even during
// another file's static initialization.
std::function<void(OoPropertySheet&)>& StartHook() {
  static std::function<void(OoPropertySheet&)> hook;
  return hook;
}
}  // namespace

void SetDesignWizardStartHook(std::function<void(OoPropertySheet&)> hook) { StartHook() = std::move(hook); }

std::shared_ptr<OoDesignWizardResult> RunDesignWizard() {
  auto choices = std::make_shared<DesignChoices>();
  auto results = std::make_shared<OoDesignWizardResult>();
  OoPropertySheet sheet("Build", GetActiveOrMainWindow());
  sheet.SetWizardMode(true);
  OoBuildPurpose purpose(choices);
  OoBuildNatureOfResponse nature(choices);
  OoBuildNumComponents components(choices);
  OoBuildRestriction restriction(choices);
  OoBuildTypesOfFactors factorTypes(choices);
  OoBuildNumberOfRuns runs(choices);
  for (OoBuildBasePage* page :
       std::initializer_list<OoBuildBasePage*>{&purpose, &nature, &components, &restriction, &factorTypes, &runs}) {
    page->SetSheet(&sheet);
    sheet.AddPage(*page);
  }
  if (StartHook()) StartHook()(sheet);
  if (sheet.DoModal() == 1) BuildWizardResults(choices, results);
  return results;
}
