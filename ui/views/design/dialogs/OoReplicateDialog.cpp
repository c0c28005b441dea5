/*
 * Works out how many replicates a design can still take and corrects the entered count to that
 * limit. The constructor fixes both maxima, GetLimit picks the one that applies, and Validate
 * brings the count and the range text into line.
 */
#include "ui/views/design/dialogs/OoReplicateDialog.h"

#include "foundation/text/StringUtils.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

namespace {

std::string RangeText(int limit) { return FormatString("(1 to %d)", limit); }

}  // namespace

OoReplicateDialog::OoReplicateDialog(int runCount, int blockCount)
    : OoSmartObject("Number of Replicates", kReplicateDialog),
      // A design without runs takes no replicates (and no division by zero).
      m_maxReplicates(runCount > 0 ? kMaxReplicatedRuns / runCount - 1 : 0),
      m_maxNewBlocks(kMaxBlockIds - blockCount) {
  // Set in the body because m_rangeText is initialised before the two maxima. A new block is
  // preset, so the smaller applies: 30 runs and 2 blocks give min(3332, 998), shown as (1 to 998).
  m_rangeText = RangeText(std::min(m_maxReplicates, m_maxNewBlocks));
}

int OoReplicateDialog::GetLimit() const {
  return m_newBlock != 0 ? std::min(m_maxNewBlocks, m_maxReplicates) : m_maxReplicates;
}

void OoReplicateDialog::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kReplicateMaxReplicates), OoLink(&m_maxReplicates)});
  links.Add({OoPropertyKey(kReplicateMaxNewBlocks), OoLink(&m_maxNewBlocks)});
  links.Add({OoPropertyKey(kReplicateCount), OoLink(&m_replicates)});
  links.Add({OoPropertyKey(kReplicateRange), OoLink(&m_rangeText)});
  links.Add({OoPropertyKey(kReplicateNewBlock), OoLink(&m_newBlock)});
}

// A limit below 1 (no runs) still holds the count at 1: the range never turns
// round.
void OoReplicateDialog::HoldCount(OoControlLinks& links, int limit) {
  CheckIntInRange(links, m_replicates, 1, std::max(limit, 1));
}

bool OoReplicateDialog::Validate(OoControlLinks& links, int what) {
  if (what == kReplicateCount || what == 1) HoldCount(links, GetLimit());
  if (what == kReplicateNewBlock) {
    m_rangeText = RangeText(GetLimit());
    // Without a new block the limit can only stay or grow, so the count needs no hold then.
    if (m_newBlock != 0 && m_maxNewBlocks < m_maxReplicates) HoldCount(links, m_maxNewBlocks);
  }
  return true;
}
