/*
 * Offers the three approximation methods as check boxes and sees to it that clearing the last one
 * does not leave none ticked. RunBuildPowerOptions copies the caller's flags into the page and
 * back.
 */
#include "ui/views/build/evaluation/OoPowerOptionsDialog.h"

#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"

OoPowerOptionsDialog::OoPowerOptionsDialog(int templateId)
    : OoSmartPage(templateId == kPowerOptionsTemplate ? "Power Options" : "Evaluation Power Options", templateId) {}

void OoPowerOptionsDialog::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kPowerNormalCheck), OoLink(&normal)});
  links.Add({OoPropertyKey(kPowerArcsineCheck), OoLink(&arcsine)});
  links.Add({OoPropertyKey(kPowerLogitCheck), OoLink(&logit)});
  // One flag enables the three boxes together, and another shows or hides them with their text.
  for (int id : {kPowerNormalCheck, kPowerArcsineCheck, kPowerLogitCheck})
    links.Add({OoPropertyKey(id, "enab"), OoLink(&methodsEnabled)});
  for (int id : {kPowerNormalCheck, kPowerArcsineCheck, kPowerLogitCheck, kPowerMethodsText})
    links.Add({OoPropertyKey(id, "show"), OoLink(&methodsShown)});
}

void OoPowerOptionsDialog::KeepOneMethod(int what) {
  // The cleared box already reads 0 here. If only logit was ticked and is cleared, all three are 0
  // and logit is set again; with arcsine still ticked, the change stands.
  if (normal != 0 || arcsine != 0 || logit != 0) return;
  if (what == kPowerNormalCheck) normal = 1;
  if (what == kPowerArcsineCheck) arcsine = 1;
  if (what == kPowerLogitCheck) logit = 1;
}

bool OoPowerOptionsDialog::Validate(OoControlLinks& /*links*/, int what) {
  KeepOneMethod(what);
  return true;
}

bool RunBuildPowerOptions(wxWindow* parent, bool& normal, bool& arcsine, bool& logit) {
  OoPowerOptionsDialog page;
  page.SetUsesNormal(normal);
  page.SetUsesArcsine(arcsine);
  page.SetUsesLogit(logit);
  OoPropertySheet sheet("Build Power Options", parent);
  sheet.SetApplyButton(false);
  sheet.AddPage(page);
  // Any result but OK leaves the caller's flags untouched.
  if (sheet.DoModal() != 1) return false;
  normal = page.UsesNormal();
  arcsine = page.UsesArcsine();
  logit = page.UsesLogit();
  return true;
}
