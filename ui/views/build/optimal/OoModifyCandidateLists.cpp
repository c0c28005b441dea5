/*
 * Runs the four actions on the candidate list and shows their outcome. Each button's action goes
 * straight to the candidate set; afterwards the permissions are asked again and the sheet's pages
 * refreshed, because an action can change what is allowed next as well as the counts.
 */
#include "ui/views/build/optimal/OoModifyCandidateLists.h"

#include "optimal/candidates/AlgCandidateData.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/views/build/optimal/AlgCandidatePointsPage.h"

OoModifyCandidateLists::OoModifyCandidateLists(AlgCandidateData& data, OoPropertySheet& sheet)
    : OoSmartObject("Edit Candidates", kEditCandidatesTemplate), m_data(data), m_sheet(sheet) {
  RefreshPermissions();
}

// The buttons are linked to these ints, so the bools are stored as 1 or 0.
void OoModifyCandidateLists::RefreshPermissions() {
  mayWrite = m_data.CanWriteList() ? 1 : 0;
  mayRead = m_data.CanReadList() ? 1 : 0;
  mayReset = m_data.CanResetList() ? 1 : 0;
  mayCalculate = m_data.CanCalculateList() ? 1 : 0;
}

void OoModifyCandidateLists::RefreshPages() {
  for (int i = 0; i < m_sheet.GetPageCount(); ++i) {
    // The cast passes over a sheet page of another kind.
    if (auto* page = dynamic_cast<AlgCandidatePointsPage*>(&m_sheet.GetPage(i))) page->Refresh();
  }
}

void OoModifyCandidateLists::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kCandidateWriteButton, "enab"), OoLink(&mayWrite)});
  links.Add({OoPropertyKey(kCandidateReadButton, "enab"), OoLink(&mayRead)});
  links.Add({OoPropertyKey(kCandidateResetButton, "enab"), OoLink(&mayReset)});
  links.Add({OoPropertyKey(kCandidateCalculateButton, "enab"), OoLink(&mayCalculate)});
}

bool OoModifyCandidateLists::Validate(OoControlLinks& /*links*/, int what) {
  bool result = true;
  switch (what) {
    case kCandidateReadButton:
      m_data.LoadCandidateFile();
      break;
    case kCandidateWriteButton:
      m_data.WriteCandidateFile();
      m_data.ComputeCandidateTotals();
      break;
    case kCandidateCalculateButton:
      // The totals are computed even when the calculation reports failure, and the refresh below
      // also runs; only the returned answer differs.
      result = ComputeCandidatePointsSafe(m_data);
      m_data.ComputeCandidateTotals();
      break;
    case kCandidateResetButton:
      result = m_data.ResetReadPoints(true);
      break;
    default:
      // Other controls leave the set alone, so they skip the refresh.
      return true;
  }
  RefreshPermissions();
  RefreshPages();
  return result;
}

wxWindow* OoModifyCandidateLists::GetSecondary() { return m_sheet.CreateEmbedded(nullptr); }
