#pragma once
// RunDesignWizard: the Design Wizard, a modal sheet "Build" in the wizard
// form over the active window (else the main frame) with the six pages of
// DesignWizardPages.h. Finish answers the result BuildWizardResults makes of
// the answers; Cancel the record of a cancelled wizard (study type 0). Never
// null; the caller owns the record.
#include <functional>
#include <memory>

struct OoDesignWizardResult;
class OoPropertySheet;

std::shared_ptr<OoDesignWizardResult> RunDesignWizard();

// For tests: called with the sheet just before its modal run starts.
void SetDesignWizardStartHook(std::function<void(OoPropertySheet&)> hook);
