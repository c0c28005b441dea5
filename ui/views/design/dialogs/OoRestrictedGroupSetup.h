#pragma once
// OoRestrictedGroupSetup: the choice of the run sheet's Randomize command for
// a design with hard-to-change factors: the entire design or every block
// (101), every group (105), a single block (102) or a single group (104).
// The groups listed are the distinct whole-plot groups of the runs, counted
// from 1. Dialog 5260 with fewer than two blocks, else 5427.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoDesignTable;

inline constexpr int kRestrictedDialog = 5260;
inline constexpr int kRestrictedDialogBlocks = 5427;
inline constexpr int kRestrictedEntire = 101;
inline constexpr int kRestrictedSingleBlock = 102;
inline constexpr int kRestrictedBlockChoice = 103;
inline constexpr int kRestrictedSingleGroup = 104;
inline constexpr int kRestrictedAllGroups = 105;
inline constexpr int kRestrictedGroupChoice = 106;

class OoRestrictedGroupSetup : public OoSmartObject {
 public:
  explicit OoRestrictedGroupSetup(const OoDesignTable& table);

  // 0, 101, 102, 104, 105: the group list is enabled exactly for a single
  // group, the block list exactly for a single block.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // 101, 102, 104 or 105.
  int GetChoice() const { return m_choice; }
  void SetChoice(int choice) { m_choice = choice; }
  int GetBlockPosition() const { return m_blockPosition; }
  int GetGroupPosition() const { return m_groupPosition; }
  bool HasBlocks() const { return m_hasBlocks; }

  const std::string& GetBlockNames() const { return m_blockNames; }
  const std::string& GetGroups() const { return m_groups; }
  int GetBlockListEnabled() const { return m_blockEnabled; }
  int GetGroupListEnabled() const { return m_groupEnabled; }

 private:
  bool m_hasBlocks;
  int m_choice = kRestrictedEntire;
  std::string m_blockNames;
  int m_blockPosition = 0;
  std::string m_groups;
  int m_groupPosition = 0;
  int m_blockEnabled = 0;
  int m_groupEnabled = 0;
};
