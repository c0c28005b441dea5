/*
 * Shows the candidate points of one factor space per page and keeps the counts in step as kinds of
 * points are switched on and off. AddCandidatePages makes the pages, DefineLinks ties the controls
 * to the group's fields, and Validate passes a changed switch to OnKindSwitched before it rewrites
 * the controls. The pages hold references to the shared data and to their own group, so both must
 * outlive them.
 */
#include "ui/views/build/optimal/AlgCandidatePointsPage.h"

#include "foundation/text/StringUtils.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"

#include <cstddef>

namespace {

bool IsMixtureSpace(int spaceType) { return spaceType == 2 || spaceType == 3; }

}  // namespace

// Pictures of one family have consecutive ids, so the kind is added to the first one. Space type 0
// has a single picture and ignores the kind.
int CandidateKindPicture(int spaceType, int kind) {
  if (spaceType == 0) return kCategoricGroupPicture;
  return (IsMixtureSpace(spaceType) ? kMixtureKindPicture : kProcessKindPicture) + kind;
}

// The group must stay at its address for the life of the page, because the links store pointers
// into it.
AlgCandidatePointsPage::AlgCandidatePointsPage(OoCandidateKinds& group, AlgCandidateData& data)
    : OoSmartPage("Candidate Points", kCandidatePageTemplate), m_group(group), m_data(data) {
  if (data.removedCount > 0) removedText = FormatString("(%d removed)", data.removedCount);
}

void AlgCandidatePointsPage::DefineLinks(OoControlLinks& links) {
  // The picture starts at kind 0 and later follows the kind last switched.
  pictureId = CandidateKindPicture(m_group.spaceType, 0);
  links.Add({OoPropertyKey(kCandidatePicture), OoLink(&pictureId)});
  links.Add({OoPropertyKey(kCandidatePicture, "show"), OoLink(&m_group.editable)});
  links.Add({OoPropertyKey(kCandidateFirstCount), OoLink(&m_group.countPerKind[0])});
  links.Add({OoPropertyKey(kCandidateFirstSwitch), OoLink(&m_group.switchPerKind[0])});
  // Only kinds 5 and 6 take their captions from the group.
  links.Add({OoPropertyKey(kCandidateFirstSwitch + 5, "titl"), OoLink(&m_group.kind5Label)});
  links.Add({OoPropertyKey(kCandidateFirstSwitch + 6, "titl"), OoLink(&m_group.kind6Label)});
  links.Add({OoPropertyKey(kCandidateTotalLabel, "titl"), OoLink(&m_group.totalLabel)});
  // The total starts from the shared data on each binding, replacing what the group held.
  m_group.total = m_data.candidateTotal;
  links.Add({OoPropertyKey(kCandidateTotal), OoLink(&m_group.total)});
  links.Add({OoPropertyKey(kCandidateTotalLabel, "show"), OoLink(&m_group.countsShown)});
  links.Add({OoPropertyKey(kCandidateTotal, "show"), OoLink(&m_group.countsShown)});
  links.Add({OoPropertyKey(kCandidateRemoved, "titl"), OoLink(&removedText)});
  links.Add({OoPropertyKey(kCandidateSubtotal), OoLink(&m_group.chosenSum)});
  links.Add({OoPropertyKey(kCandidateSubtotal, "show"), OoLink(&m_group.editable)});
  links.Add({OoPropertyKey(kCandidateSubtotalLabel, "show"), OoLink(&m_group.editable)});
  links.Add({OoPropertyKey(kCandidateCategoric), OoLink(&m_group.categoricCombinations)});
  links.Add({OoPropertyKey(kCandidateCategoric, "show"), OoLink(&m_group.hasCategoric)});
  links.Add({OoPropertyKey(kCandidateCategoricLabel, "show"), OoLink(&m_group.hasCategoric)});
  for (std::size_t k = 0; k < kCandidateKindCount; ++k) {
    const int count = kCandidateFirstCount + static_cast<int>(k);
    const int toggle = kCandidateFirstSwitch + static_cast<int>(k);
    links.Add({OoPropertyKey(count), OoLink(&m_group.countPerKind[k])});
    links.Add({OoPropertyKey(toggle), OoLink(&m_group.switchPerKind[k])});
    links.Add({OoPropertyKey(count, "show"), OoLink(&m_group.editable)});
    links.Add({OoPropertyKey(toggle, "show"), OoLink(&m_group.editable)});
    // The switch doubles as the enabled state of its count box, so the count of a kind that is off
    // cannot be edited.
    links.Add({OoPropertyKey(count, "enab"), OoLink(&m_group.switchPerKind[k])});
  }
}

// Expects a kind from 0 to kCandidateKindCount - 1, which Validate ensures; the value indexes the
// arrays unchecked.
void AlgCandidatePointsPage::OnKindSwitched(int kind) {
  const auto index = static_cast<std::size_t>(kind);
  // A check box reads back 1: the switch keeps its own code.
  const bool on = m_group.switchPerKind[index] != 0;
  m_group.SetKind(kind, on);
  pictureId = CandidateKindPicture(m_group.spaceType, kind);
  // The running totals are adjusted only when a candidate total is known and the space is not of
  // type 0.
  if (m_group.spaceType != 0 && m_data.candidateTotal > 0) {
    const bool crossed = m_group.hasCategoric != 0;
    const int oldSubtotal = m_group.chosenSum;
    const int count = m_group.countPerKind[index];
    const int base = crossed ? oldSubtotal : m_group.total;
    // Without categoric factors, a total of 20 becomes 28 when a kind with 8 points is switched
    // on, and 20 again when it is switched off.
    const int result = on ? base + count : base - count;
    if (!crossed) {
      m_group.total = result;
    } else {
      m_group.chosenSum = result;
      // An old subtotal below 1 gives a total of 0 and keeps the division away from a zero
      // divisor.
      m_group.total = oldSubtotal < 1 ? 0
                                      : static_cast<int>(static_cast<double>(result) *
                                                         (static_cast<double>(m_data.candidateTotal) / oldSubtotal));
    }
  }
  // The removed count described the earlier candidate set, so the note goes until Refresh builds
  // it again.
  removedText.clear();
  m_group.dirty = true;
  m_group.userEdited = true;
}

bool AlgCandidatePointsPage::Validate(OoControlLinks& links, int what) {
  if (what >= kCandidateFirstSwitch && what < kCandidateFirstSwitch + kCandidateKindCount)
    OnKindSwitched(what - kCandidateFirstSwitch);
  // Values 0 and 1 neither mark the page as modified nor rewrite it. Any higher id rewrites the
  // controls, since one switch can change the picture, the totals and the enabled boxes.
  if (what > 1) {
    m_modified = true;
    links.WriteControls(-1);
  }
  return true;
}

bool AlgCandidatePointsPage::OnSetActive() {
  // The fields may have changed while the page was not in front, so the controls are written
  // before it is activated.
  links.WriteControls(-1);
  return OoSmartPage::OnSetActive();
}

void AlgCandidatePointsPage::Refresh() {
  removedText = m_data.removedCount > 0 ? FormatString("(%d removed)", m_data.removedCount) : std::string();
  // Before the window exists only the text is updated; OnSetActive writes it to the controls
  // later.
  if (GetWindow() != nullptr) links.WriteControls(-1);
}

void AddCandidatePages(AlgCandidateData& data, OoPropertySheet& sheet,
                       std::vector<std::shared_ptr<AlgCandidatePointsPage>>& pages) {
  const bool single = data.spaces.size() == 1;
  // Two passes put the mixture spaces ahead of the others and keep the order of data.spaces within
  // each pass.
  for (const bool mixturePass : {true, false}) {
    for (OoCandidateKinds& group : data.spaces) {
      if (IsMixtureSpace(group.spaceType) != mixturePass) continue;
      auto page = std::make_shared<AlgCandidatePointsPage>(group, data);
      // The sheet is handed a plain reference, so the shared pointer kept in pages is what holds
      // the page alive; the vector must last as long as the sheet uses it.
      pages.push_back(page);
      sheet.AddPage(*page);
      // A lone space keeps the general title. Otherwise space types 2 and 3 become "Mixture 1" and
      // "Mixture 2".
      const std::string title = single        ? std::string("Candidate Points")
                                : mixturePass ? FormatString("Mixture %d", group.spaceType - 1)
                                              : std::string("Process");
      // The page just added is the last one, hence the count minus 1.
      sheet.SetPageTitle(sheet.GetPageCount() - 1, title);
    }
  }
}
