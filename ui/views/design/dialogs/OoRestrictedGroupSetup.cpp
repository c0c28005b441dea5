/*
 * Offers the randomization scopes of a design with hard-to-change factors and builds the block and
 * group lists they pick from. The constructor reads both lists from the table once; afterwards all
 * four choice controls write one shared value, and Validate derives the two enable states from it.
 */
#include "ui/views/design/dialogs/OoRestrictedGroupSetup.h"

#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "design/tables/OoDesignTable.h"
#include "foundation/values/OoIndex.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/design/dialogs/OoRandomizeSetup.h"

#include <set>

namespace {

// The tree's level of the whole-plot groups.
constexpr int kGroupLevel = 1;

// The distinct group numbers of the rows, counted from 1, ascending.
std::string JoinGroups(const OoDesign& design) {
  const std::unique_ptr<OoRestrictedNode> tree = design.BuildRestrictedTree(-1, false, false);
  OoIndex index;
  tree->FlattenToIndex(index, kGroupLevel);
  // The set drops the repeats of runs that share a group and sorts the rest. Index values 2, 0, 0,
  // 2 give 1|3, so a place in the list is not a group number.
  const std::set<int> groups(index.begin(), index.end());
  std::string text;
  for (int group : groups) {
    if (!text.empty()) text += '|';
    text += std::to_string(group + 1);
  }
  return text;
}

}  // namespace

// The base is built before m_hasBlocks exists, so the block count is tested once for the template
// and again for the member.
OoRestrictedGroupSetup::OoRestrictedGroupSetup(const OoDesignTable& table)
    : OoSmartObject("Randomize", table.GetDesign().GetBlockCount() >= 2 ? kRestrictedDialogBlocks : kRestrictedDialog),
      m_hasBlocks(table.GetDesign().GetBlockCount() >= 2),
      m_blockNames(JoinBlockNames(table)),
      m_groups(JoinGroups(table.GetDesign())) {}

void OoRestrictedGroupSetup::DefineLinks(OoControlLinks& links) {
  for (int id : {kRestrictedEntire, kRestrictedSingleBlock, kRestrictedSingleGroup, kRestrictedAllGroups})
    links.Add({OoPropertyKey(id), OoLink(&m_choice)});
  links.Add({OoPropertyKey(kRestrictedBlockChoice, "list"), OoLink(&m_blockNames)});
  links.Add({OoPropertyKey(kRestrictedBlockChoice), OoLink(&m_blockPosition)});
  links.Add({OoPropertyKey(kRestrictedBlockChoice, "enab"), OoLink(&m_blockEnabled)});
  links.Add({OoPropertyKey(kRestrictedGroupChoice, "list"), OoLink(&m_groups)});
  links.Add({OoPropertyKey(kRestrictedGroupChoice), OoLink(&m_groupPosition)});
  links.Add({OoPropertyKey(kRestrictedGroupChoice, "enab"), OoLink(&m_groupEnabled)});
}

bool OoRestrictedGroupSetup::Validate(OoControlLinks&, int what) {
  if (what == 0 || what == kRestrictedEntire || what == kRestrictedSingleBlock || what == kRestrictedSingleGroup ||
      what == kRestrictedAllGroups) {
    // At most one list is enabled; 101 and 105 disable both.
    m_groupEnabled = m_choice == kRestrictedSingleGroup ? 1 : 0;
    m_blockEnabled = m_choice == kRestrictedSingleBlock ? 1 : 0;
  }
  return true;
}
