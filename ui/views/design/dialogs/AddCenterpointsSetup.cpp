/*
 * Builds the list of blocks that center points can go into, and turns the chosen list position
 * back into a block id. The list text and m_ids are filled in step, so a position indexes both.
 */
#include "ui/views/design/dialogs/AddCenterpointsSetup.h"

#include "factors/factor/OoFactorInfo.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

namespace {

// Block ids stay below this.
constexpr int kBlockIdLimit = 1000;

}  // namespace

AddCenterpointsSetup::AddCenterpointsSetup(const OoFactorInfo& blockFactor)
    : OoSmartObject("Add Center Points", kCenterPointsDialog) {
  int largest = -1;
  // The level count may run past the named entries (a definition without
  // levels still counts two).
  const int count = std::min(blockFactor.GetLevelCount(), blockFactor.levels.Count());
  // Ids need not match positions: levels with ids 1, 2 and 5 take positions 0 to 2, and the new
  // block gets id 6 at position 3.
  for (int i = 0; i < count; ++i) {
    const int id = blockFactor.GetLevelId(i);
    if (i > 0) m_choices += '|';
    m_choices += blockFactor.GetLevelName(id);
    m_ids.push_back(id);
    largest = std::max(largest, id);
  }
  // Without levels, largest stays -1 and the new block gets id 0. With a largest id of 999 no new
  // block is offered and position 0 stays chosen.
  if (largest + 1 < kBlockIdLimit) {
    if (!m_ids.empty()) m_choices += '|';
    m_choices += kNewBlockChoice;
    m_ids.push_back(largest + 1);
    m_position = static_cast<int>(m_ids.size()) - 1;
  }
  m_blockId = m_ids.empty() ? -1 : m_ids[static_cast<std::size_t>(m_position)];
}

AddCenterpointsSetup::~AddCenterpointsSetup() = default;

void AddCenterpointsSetup::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kCenterPointsNote), OoLink(&m_note)});
  links.Add({OoPropertyKey(kCenterPointsCount), OoLink(&m_count)});
  links.Add({OoPropertyKey(kCenterPointsBlock, "list"), OoLink(&m_choices)});
  links.Add({OoPropertyKey(kCenterPointsBlock), OoLink(&m_position)});
}

// A position outside the list is accepted and gives block id -1, so callers must check for it.
bool AddCenterpointsSetup::Validate(OoControlLinks&, int) {
  const bool inside = m_position >= 0 && m_position < static_cast<int>(m_ids.size());
  m_blockId = inside ? m_ids[static_cast<std::size_t>(m_position)] : -1;
  return true;
}
