#pragma once
// AlgCandidatePointsPage: the "Candidate Points" page (template 5332) of one
// candidate group (factor space) of a candidate set. The user switches the
// eight kinds of candidate points on and off and sees the counts; the picture
// 159 shows the kind last switched on a simplex (mixture group) or a cube
// (process group), a categoric group always picture 1032. Switching a kind
// adjusts the shown total (or the subtotal, which the categoric level
// combinations multiply) at once and marks the group for recomputation; the
// exact counts come with the next computation of the candidates.
//
// The group and the set are not owned; they outlive the page, which the
// optimal setup makes one per group and keeps for its candidate sheet.
#include "optimal/candidates/AlgCandidateData.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr int kCandidatePageTemplate = 5332;
// Controls of template 5332.
inline constexpr int kCandidateFirstSwitch = 125;  // 125..132, one per kind
inline constexpr int kCandidateFirstCount = 141;   // 141..148
inline constexpr int kCandidatePicture = 159;
inline constexpr int kCandidateTotal = 157;
inline constexpr int kCandidateTotalLabel = 1131;
inline constexpr int kCandidateRemoved = 1132;
inline constexpr int kCandidateSubtotal = 208;
inline constexpr int kCandidateSubtotalLabel = 217;
inline constexpr int kCandidateCategoric = 211;
inline constexpr int kCandidateCategoricLabel = 212;
// The pictures: a mixture group's kinds 1009..1016, a process group's
// 1017..1024, a categoric group's one picture.
inline constexpr int kMixtureKindPicture = 1009;
inline constexpr int kProcessKindPicture = 1017;
inline constexpr int kCategoricGroupPicture = 1032;

// The picture of a kind (0..7) in a group of the space type.
int CandidateKindPicture(int spaceType, int kind);

class OoPropertySheet;

class AlgCandidatePointsPage : public OoSmartPage {
 public:
  AlgCandidatePointsPage(OoCandidateKinds& group, AlgCandidateData& data);

  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnSetActive() override;
  bool IsModified() const override { return m_modified; }

  OoCandidateKinds& GetGroup() const { return m_group; }
  int GetPictureId() const { return pictureId; }
  const std::string& GetRemovedText() const { return removedText; }

  // A kind's switch changed: picture, counts and recompute flags.
  void OnKindSwitched(int kind);
  // After the set computed or read its candidates: the removed-points text
  // from the set and every control written again.
  void Refresh();

 private:
  OoCandidateKinds& m_group;
  AlgCandidateData& m_data;
  int pictureId = kMixtureKindPicture;
  std::string removedText;
  bool m_modified = false;
};

// The candidate sheet's pages of a set: one page per mixture group first,
// then one per other group, each added to the sheet and titled "Candidate
// Points" for a single group, else "Mixture %d" (the group's mixture
// number) or "Process". The pages are appended to the list, which must
// outlive the sheet's runs.
void AddCandidatePages(AlgCandidateData& data, OoPropertySheet& sheet,
                       std::vector<std::shared_ptr<AlgCandidatePointsPage>>& pages);
