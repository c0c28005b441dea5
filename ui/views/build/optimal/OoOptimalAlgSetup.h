#pragma once
// OoOptimalAlgSetup: the settings page of every build that picks its runs
// from candidate points (optimal searches and user-defined builds): search
// and optimality criterion, the base model, blocks, whole-plot groups, the
// variance ratio, the model, lack-of-fit, replicate and centre points, and
// the way to the candidate points and the search options. Everything it
// edits lives in the candidate set and its counts record; the page holds
// only texts, visibility flags and int mirrors of the 64-bit counts.
//
// Templates: 5200 an optimal search, 5454 one with hard-to-change factors
// (groups instead of lack-of-fit and replicates), 5419 a user-defined build
// (the candidate sheet sits in the page).
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <memory>
#include <string>
#include <vector>

class AlgCandidateData;
class AlgCandidatePointsPage;
class OoPropertySheet;
struct OoCandidateCounts;

inline constexpr int kOptimalSetupTemplate = 5200;
inline constexpr int kSplitPlotSetupTemplate = 5454;
inline constexpr int kUserDefinedSetupTemplate = 5419;
inline constexpr int kSplitPlotSetupHelp = 5199;

// Controls of the set-up templates.
namespace optimal_setup {
inline constexpr int kSearchList = 5386;
inline constexpr int kCriterionList = 5387;
inline constexpr int kEditModel = 201;
inline constexpr int kModelText = 800;
inline constexpr int kMixtureText = 801;
inline constexpr int kBlockLabel = 109;
inline constexpr int kBlockList = 108;
inline constexpr int kNewRunsBlock = 1074;
inline constexpr int kRequiredGroups = 208;
inline constexpr int kExtraGroups = 209;
inline constexpr int kGroupsLabel = 5391;
inline constexpr int kGroupTotal = 161;
inline constexpr int kCenterGroupsLabel = 5392;
inline constexpr int kCenterGroups = 210;
inline constexpr int kGroupSizeLabel = 620;
inline constexpr int kGroupSize = 211;
inline constexpr int kRatioLabel = 2000;
inline constexpr int kRatio = 2011;
inline constexpr int kRatioRange = 2021;
inline constexpr int kOptions = 357;
inline constexpr int kForceBalance = 310;
inline constexpr int kRequiredPointsLabel = 219;
inline constexpr int kRequiredPoints = 220;
inline constexpr int kModelPointsLabel = 214;
inline constexpr int kModelPoints = 200;
inline constexpr int kLackOfFitLabel = 215;
inline constexpr int kLackOfFit = 203;
inline constexpr int kReplicatesLabel = 216;
inline constexpr int kReplicates = 204;
inline constexpr int kCenterPointsLabel = 618;
inline constexpr int kCenterPoints = 207;
inline constexpr int kRunsLabel = 619;
inline constexpr int kTotalRuns = 160;
inline constexpr int kMethodText = 3498;
inline constexpr int kOptimalityText = 3499;
inline constexpr int kEditCandidates = 3497;
inline constexpr int kReadList = 202;
inline constexpr int kWriteList = 205;
inline constexpr int kCalculateList = 206;
inline constexpr int kResetList = 373;
}  // namespace optimal_setup

// The model editor's page for the base model.
inline constexpr int kBaseModelHelp = 5365;
inline constexpr const char* kBaseModelTitle = "Base model for design";

class OoOptimalAlgSetup : public OoSmartObject {
 public:
  // The set (and its counts) must outlive the page.
  OoOptimalAlgSetup(AlgCandidateData& data, int templateId);
  ~OoOptimalAlgSetup() override;
  OoOptimalAlgSetup(const OoOptimalAlgSetup&) = delete;
  OoOptimalAlgSetup& operator=(const OoOptimalAlgSetup&) = delete;

  // A changed control (0 when the page opens); false refuses the change
  // with the queued message.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;
  // The candidate sheet for a user-defined build, else none.
  wxWindow* GetSecondary() override;
  // The page opens: the set computes its counts; augmenting, 109 reads
  // "Block:".
  virtual void Initialize(OoControlLinks& links);

  // "Edit model...": the base model in the model editor; true when a model
  // was accepted (it is then the set's model).
  bool EditModel();
  // The model text (800) and the mixture-form text (801).
  void UpdateModelTexts();

  AlgCandidateData& GetData() const { return m_data; }
  OoPropertySheet& GetSheet() const { return *m_sheet; }
  const std::vector<std::shared_ptr<AlgCandidatePointsPage>>& GetPages() const { return m_pages; }

  // ------------------------------------------------------------ shown texts
  std::string modelText = "Linear";
  std::string mixtureText;
  std::string runsLabel = "Total runs:";
  std::string groupsLabel = "Total groups:";
  std::string modelPointsLabel = "Additional model points:";
  std::string ratioRange = ">= 0";
  std::string blockLabel = "Blocks:";
  bool replicateWarned = false;

  // ------------------------------------------------------------ visibility
  int optimalSearch = 0;
  int centerAvailable = 0;
  int augmenting = 0;
  int notAugmenting = 1;
  int groupsPresent = 0;
  int ratioShown = 0;

  // ------------------------------------------------------------ mirrors of the counts
  int requiredPoints = 0;
  int modelPoints = 0;
  int requiredGroups = 0;
  int extraGroups = 0;
  int centerGroups = 0;
  int groupSize = 0;
  int groupTotal = 0;
  int totalRuns = 0;
  int searchIndex = 0;
  std::string searchChoices;

 private:
  // The common steps after a handled change: totals, run cap, mirrors,
  // tooltips.
  void FinishChange();
  // The counts into the int mirrors, and back.
  void ReadCounts();
  // The search ids in the order the list shows them.
  std::vector<int> SearchIds() const;
  void RefreshSearchList();
  bool HandleLackOfFit();
  bool HandleReplicates();
  void HandleCenterPoints();
  void HandleCenterGroups();
  void HandleGroupSize();
  void WarnReplicatesOnce();
  // OK: the counts typed are checked and taken; false with the message
  // queued.
  bool AcceptAll();
  void SetTooltips();
  void RunOptionsSheet();
  void RunCandidateEditor();

  AlgCandidateData& m_data;
  OoCandidateCounts& m_counts;
  std::unique_ptr<OoPropertySheet> m_sheet;
  std::vector<std::shared_ptr<AlgCandidatePointsPage>> m_pages;
  int m_templateId;
  // Permissions and fixed states the controls show.
  int m_disabled = 0;
  int m_groupSizeEnabled = 0;
  int m_centerGroupsShown = 0;
  int m_balanceShown = 0;
  int m_lackOfFitEnabled = 0;
  int m_replicatesEnabled = 0;
  int m_centerEnabled = 0;
  int m_mayRead = 0;
  int m_mayWrite = 0;
  int m_mayReset = 0;
  int m_mayCalculate = 0;
};

// The largest number of model-matrix columns an edited model may need: the
// square root of 1.28e8, truncated (32766 when that were larger).
int OptimalColumnLimit();
