#pragma once
// OoModifyCandidateLists: "Edit Candidates" (template 5420), behind "Edit
// candidate points..." of the optimal setup. The candidate sheet (one
// AlgCandidatePointsPage per candidate group) takes the place of the frame
// 5331 inside the group box "Candidate points", and four buttons work on the
// candidate list: "Read list..." (202), "Write list..." (205), "Calculate
// points" (206) and "Reset" (373, after asking message 284). Each button is
// enabled by the candidate set's permission; after each the permissions and
// the pages' counts are shown again.
//
// The set and the sheet are not owned and outlive the object, which lives
// for one modal run (DoModal with button set 3).
#include "ui/toolkit/dialogs/OoSmartObject.h"

class AlgCandidateData;
class OoPropertySheet;

inline constexpr int kEditCandidatesTemplate = 5420;
inline constexpr int kCandidateReadButton = 202;
inline constexpr int kCandidateWriteButton = 205;
inline constexpr int kCandidateCalculateButton = 206;
inline constexpr int kCandidateResetButton = 373;

class OoModifyCandidateLists : public OoSmartObject {
 public:
  OoModifyCandidateLists(AlgCandidateData& data, OoPropertySheet& sheet);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;
  // The candidate sheet in its embedded form.
  wxWindow* GetSecondary() override;

  // The permissions as the buttons show them.
  int mayWrite = 0;
  int mayRead = 0;
  int mayReset = 0;
  int mayCalculate = 0;

 private:
  void RefreshPermissions();
  // The pages of the sheet show the set's counts again.
  void RefreshPages();

  AlgCandidateData& m_data;
  OoPropertySheet& m_sheet;
};
