/*
 * Holds the choice between randomizing every block and a single one, and links it to the dialog's
 * controls. Both choice controls share one value; Validate derives from it whether the block list
 * is enabled, and the list's text is fixed at construction.
 */
#include "ui/views/design/dialogs/OoRandomizeSetup.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

std::string JoinBlockNames(const OoDesignTable& table) {
  const OoFactor* blocks = table.GetDesign().GetBlockFactor();
  std::string names;
  // The smaller count keeps the loop within both the level count and the level list; names Day 1
  // and Day 2 give Day 1|Day 2.
  const int count = std::min(blocks->GetLevelCount(), blocks->levels.Count());
  for (int i = 0; i < count; ++i) {
    if (i > 0) names += '|';
    names += blocks->GetLevelName(blocks->GetLevelId(i));
  }
  return names;
}

OoRandomizeSetup::OoRandomizeSetup(const OoDesignTable& table)
    : OoSmartObject("Randomize", kRandomizeDialog), m_blockNames(JoinBlockNames(table)) {}

void OoRandomizeSetup::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kRandomizeAllBlocks), OoLink(&m_choice)});
  links.Add({OoPropertyKey(kRandomizeSingleBlock), OoLink(&m_choice)});
  links.Add({OoPropertyKey(kRandomizeBlockChoice, "list"), OoLink(&m_blockNames)});
  links.Add({OoPropertyKey(kRandomizeBlockChoice), OoLink(&m_blockPosition)});
  links.Add({OoPropertyKey(kRandomizeBlockChoice, "enab"), OoLink(&m_blockEnabled)});
}

bool OoRandomizeSetup::Validate(OoControlLinks&, int what) {
  if (what == 0 || what == kRandomizeAllBlocks || what == kRandomizeSingleBlock)
    m_blockEnabled = m_choice == kRandomizeSingleBlock ? 1 : 0;
  return true;
}
