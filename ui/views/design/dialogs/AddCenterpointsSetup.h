#pragma once
// AddCenterpointsSetup: the choices of the run sheet's Add Center Points
// command: how many center points, and the block they go into: one of the
// block factor's levels or, while its id stays below 1000, a new block one
// above the largest level id (offered last and chosen first).
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>
#include <vector>

class OoFactorInfo;

inline constexpr int kCenterPointsDialog = 5302;
inline constexpr int kCenterPointsCount = 1173;
inline constexpr int kCenterPointsBlock = 1175;
inline constexpr int kCenterPointsNote = 1177;
inline constexpr const char* kNewBlockChoice = "New Block";

class AddCenterpointsSetup : public OoSmartObject {
 public:
  explicit AddCenterpointsSetup(const OoFactorInfo& blockFactor);
  virtual ~AddCenterpointsSetup();

  // Any reason: the chosen block id follows the chosen position.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // ---------------------------------------------------------------- results
  int GetCount() const { return m_count; }
  // The block id of the chosen position; -1 when no choice is made.
  int GetBlockId() const { return m_blockId; }

  // ---------------------------------------------------------------- shown values
  const std::string& GetChoices() const { return m_choices; }
  int GetChoicePosition() const { return m_position; }
  void SetChoicePosition(int position) { m_position = position; }
  void SetCount(int count) { m_count = count; }
  const std::vector<int>& GetChoiceIds() const { return m_ids; }

 private:
  int m_count = 1;
  std::string m_note = "Add Center points to design.";
  std::string m_choices;
  int m_position = 0;
  std::vector<int> m_ids;
  int m_blockId = -1;
};
