#pragma once
// OoReplicateDialog: the choices of the run sheet's Replicate command: how
// many replicates to add and whether they go into a new block. The count is
// held between 1 and the limit (the maximum replicates, and with a new block
// also the maximum new blocks): a value outside is corrected, never refused.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

inline constexpr int kReplicateDialog = 5363;
inline constexpr int kReplicateCount = 1754;
inline constexpr int kReplicateNewBlock = 1756;
inline constexpr int kReplicateRange = 1757;
inline constexpr int kReplicateMaxReplicates = 1758;
inline constexpr int kReplicateMaxNewBlocks = 1759;
// Largest design the replicates may make, in runs; block ids stay below 1000.
inline constexpr int kMaxReplicatedRuns = 100000;
inline constexpr int kMaxBlockIds = 1000;

class OoReplicateDialog : public OoSmartObject {
 public:
  OoReplicateDialog(int runCount, int blockCount);

  // 1754 (and 1 on OK): the count is held against 1 to the limit. 1756: the
  // range text follows, and a new block holds the count against the maximum
  // new blocks when that is the smaller. Always true.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  int GetReplicates() const { return m_replicates; }
  void SetReplicates(int replicates) { m_replicates = replicates; }
  int GetNewBlock() const { return m_newBlock; }
  void SetNewBlock(int newBlock) { m_newBlock = newBlock; }
  const std::string& GetRangeText() const { return m_rangeText; }
  // 100000 / run count - 1, 0 without runs.
  int GetMaxReplicates() const { return m_maxReplicates; }
  int GetMaxNewBlocks() const { return m_maxNewBlocks; }
  // The maximum the count is held against now.
  int GetLimit() const;

 private:
  void HoldCount(OoControlLinks& links, int limit);

  int m_replicates = 1;
  int m_newBlock = 1;
  std::string m_rangeText;
  int m_maxReplicates;
  int m_maxNewBlocks;
};
