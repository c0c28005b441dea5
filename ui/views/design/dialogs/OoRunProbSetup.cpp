/*
 * Offers resequencing or randomizing as two separately linked values; Validate zeroes the other
 * one when a control is reported, since GetChoice would otherwise prefer a leftover resequence
 * value.
 */
#include "ui/views/design/dialogs/OoRunProbSetup.h"

#include "ui/toolkit/controls/OoControlLinks.h"

OoRunProbSetup::OoRunProbSetup() : OoSmartObject("Run Order", kRunOrderDialog) {}

void OoRunProbSetup::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kRunOrderResequence), OoLink(&m_resequence)});
  links.Add({OoPropertyKey(kRunOrderRandomize), OoLink(&m_randomize)});
}

bool OoRunProbSetup::Validate(OoControlLinks&, int what) {
  if (what == kRunOrderResequence) m_randomize = 0;
  if (what == kRunOrderRandomize) m_resequence = 0;
  return true;
}
