#pragma once
// OoRandomizeSetup: the choice of the run sheet's Randomize command for a
// design with two or more blocks and no hard-to-change factors: every block
// (101) or a single one (102, its position in the block list).
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoDesignTable;

inline constexpr int kRandomizeDialog = 5244;
inline constexpr int kRandomizeAllBlocks = 101;
inline constexpr int kRandomizeSingleBlock = 102;
inline constexpr int kRandomizeBlockChoice = 103;

class OoRandomizeSetup : public OoSmartObject {
 public:
  explicit OoRandomizeSetup(const OoDesignTable& table);

  // 0, 101, 102: the block list is enabled exactly for a single block.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // 101 or 102.
  int GetChoice() const { return m_choice; }
  void SetChoice(int choice) { m_choice = choice; }
  int GetBlockPosition() const { return m_blockPosition; }
  void SetBlockPosition(int position) { m_blockPosition = position; }
  // What the randomization takes: -1 for every block, else the block position.
  int GetBlockArgument() const { return m_choice == kRandomizeSingleBlock ? m_blockPosition : -1; }

  const std::string& GetBlockNames() const { return m_blockNames; }
  int GetBlockListEnabled() const { return m_blockEnabled; }

 private:
  int m_choice = kRandomizeAllBlocks;
  std::string m_blockNames;
  int m_blockPosition = 0;
  int m_blockEnabled = 0;
};

// The block factor's level names joined by "|".
std::string JoinBlockNames(const OoDesignTable& table);
