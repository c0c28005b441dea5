/*
 * Prepares the choices for splitting a design's runs into blocks and keeps model edits on a
 * private copy of the design until the caller reads the result. The constructor builds the list of
 * totals, the note, the working design and the model space over it. DefineLinks then ties the
 * members to the dialog's controls, and Validate runs the model editor on request and recomputes
 * the derived figures. The chosen position is the source value: the total, the runs per block and
 * the leftover are all derived from it in UpdateTotals, so they are current only after that call.
 */
#include "ui/views/design/dialogs/AddBlocksSetup.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

namespace {

constexpr const char* kNoteFirst = "You will lose a degree of freedom for each block added.";
constexpr const char* kNotePureError = "\n\nYou may also lose some or all of the degrees of freedom for pure error.";
constexpr const char* kTooManyBlocks = "Too many blocks chosen.";

// Totals 2 to 4 give "2|3|4", so position p in the list stands for smallest + p, which
// UpdateTotals relies on. A largest below the smallest gives an empty list.
std::string JoinTotals(int smallest, int largest) {
  std::string text;
  for (int total = smallest; total <= largest; ++total) {
    if (total != smallest) text += '|';
    text += std::to_string(total);
  }
  return text;
}

// The caller's design with its mixture groups, the model and traits of the
// blocks' family.
std::unique_ptr<OoDesign> MakeWorkingDesign(const OoDesign& design, const OoUserModel& model) {
  auto working = std::make_unique<OoDesign>();
  working->Assign(design);
  working->GetMixtureGroups() = design.GetMixtureGroups();
  working->SetUserModel(model);
  // The traits come from the caller's design, so its slack component carries over when it has
  // traits. EditModel dereferences the working design's traits without a null test and depends on
  // them being set here.
  working->SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(MakeModelEditTraits(design)));
  return working;
}

// Factorial for the factorial study, Scheffe with mixture components,
// polynomial otherwise.
int WorkingTraitsKind(const OoDesign& design) {
  // The study type is tested first, so a factorial study keeps the factorial kind even when it has
  // mixture components.
  if (design.studyType == kStudyFactorial) return kModelKindFactorial;
  return design.HasMixtureComponents() ? kModelKindScheffe : kModelKindPolynomial;
}

// The count > 0 test matters for a design without factors: 0 of 0 would otherwise count as all
// categoric and select page 5373 instead of 1720.
bool AllFactorsCategoric(const OoDesign& design) {
  const int count = design.GetFactorCount(true);
  return count > 0 && design.CountFactorsOfType(kFactorCategoric, false, true) == count;
}

bool HasOrdinaryGroup(const OoDesign& design) {
  const std::vector<OoMixtureGroup>& groups = design.GetMixtureGroups();
  return std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; });
}

}  // namespace

// An empty group list has no ordinary group either, so the group test must come before the
// ordinary one; otherwise a plain mixture would get 1743 instead of 1721.
int ModelEditPageFor(const OoDesign& design) {
  if (!design.HasMixtureComponents()) return AllFactorsCategoric(design) ? 5373 : 1720;
  const bool groups = design.HasMixtureGroups();
  const bool ordinary = HasOrdinaryGroup(design);
  if (design.HasProcessFactors()) return !groups ? 5282 : ordinary ? 5293 : 1744;
  return !groups ? 1721 : ordinary ? 1729 : 1743;
}

// Traits the design already has pass on their slack component; without any, -1 is passed in its
// place.
std::unique_ptr<OoAnalysisTraits> MakeModelEditTraits(const OoDesign& design) {
  const int kind = WorkingTraitsKind(design);
  if (const OoAnalysisTraits* traits = design.GetAnalysisTraits())
    return traits->MakeAnalysisTraits(kind, traits->GetSlackComponent());
  return design.MakeAnalysisTraits(kind, -1);
}

// 17 runs in 3 blocks give "5  (2 leftover)", and 18 runs give "6". The early return also keeps
// the division from meeting a zero total.
std::string FormatRunsPerBlock(int runCount, int totalBlocks) {
  if (totalBlocks <= 0) return {};
  const int perBlock = runCount / totalBlocks;
  const int leftover = runCount % totalBlocks;
  if (leftover != 0) return FormatString("%d  (%d leftover)", perBlock, leftover);
  return std::to_string(perBlock);
}

// The model space points into the working design, so m_workingDesign must stay declared before
// m_space: members are initialized in declaration order and destroyed in reverse.
AddBlocksSetup::AddBlocksSetup(int smallest, int largest, int runCount, int distinctCount, const OoUserModel& model,
                               const OoDesign& design)
    : OoSmartObject("Blocks", design.HasHardToChangeFactors() ? kBlocksDialogHardToChange : kBlocksDialog),
      m_smallest(smallest),
      m_largest(largest),
      m_runCount(runCount),
      m_distinctCount(distinctCount),
      m_note(kNoteFirst),
      m_choices(JoinTotals(smallest, largest)),
      m_workingModel(model),
      m_workingDesign(MakeWorkingDesign(design, model)),
      m_space(std::make_unique<OoModelSpace>(m_workingDesign.get())) {
  // More runs than distinct points means replicates, for example 20 runs over 17 points; only then
  // is the pure error warning added.
  if (runCount > distinctCount) m_note += kNotePureError;
  UpdateTotals();
}

AddBlocksSetup::~AddBlocksSetup() = default;

// The hard-to-change dialog offers no distribution choice, so the member is ignored there.
int AddBlocksSetup::GetDistribution() const {
  return dialogId == kBlocksDialogHardToChange ? kBlocksDistributeDOptimal : m_distribution;
}

void AddBlocksSetup::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kBlocksNote), OoLink(&m_note)});
  links.Add({OoPropertyKey(kBlocksTotalChoice, "list"), OoLink(&m_choices)});
  links.Add({OoPropertyKey(kBlocksTotalChoice), OoLink(&m_choicePosition)});
  links.Add({OoPropertyKey(kBlocksRunsPerBlock), OoLink(&m_runsPerBlockText)});
  links.Add({OoPropertyKey(kBlocksEditModel), OoLink(&m_editButton)});
  links.Add({OoPropertyKey(kBlocksEditModel, "enab"), OoLink(&m_editEnabled)});
  // Both buttons share one member, which holds the control id of the chosen one; GetDistribution
  // returns that id unchanged.
  links.Add({OoPropertyKey(kBlocksDistributeDOptimal), OoLink(&m_distribution)});
  links.Add({OoPropertyKey(kBlocksDistributeEvenly), OoLink(&m_distribution)});
}

// Reason 0 refreshes whether a model editor can be opened. A cancelled or declined edit returns
// false before the last UpdateTotals, but the totals are still current because EditModel updates
// them first.
bool AddBlocksSetup::Validate(OoControlLinks&, int what) {
  if (what == 0) m_editEnabled = HasModelEditDialog() ? 1 : 0;
  if (what == kBlocksEditModel && !EditModel()) return false;
  UpdateTotals();
  return true;
}

// A negative position, meaning no choice, counts as the smallest total. With smallest 2, position
// 1 and 17 runs, the total is 3, with 5 runs per block and 2 left over.
void AddBlocksSetup::UpdateTotals() {
  m_totalBlocks = m_smallest + std::max(m_choicePosition, 0);
  m_runsPerBlock = m_totalBlocks > 0 ? m_runCount / m_totalBlocks : 0;
  m_leftover = m_totalBlocks > 0 ? m_runCount % m_totalBlocks : 0;
  m_runsPerBlockText = FormatRunsPerBlock(m_runCount, m_totalBlocks);
}

int AddBlocksSetup::GetModelEditPage() const { return ModelEditPageFor(*m_workingDesign); }

// The editor works on the working model over the working design's master
// terms; a model that needs more columns than the distinct points with the
// blocks is taken only when the user accepts it aliased.
bool AddBlocksSetup::EditModel() {
  // The position may have changed since the last update, and the column check below needs the
  // current total.
  UpdateTotals();
  OoAnalysisTraits* workingTraits = m_workingDesign->GetAnalysisTraits();
  std::unique_ptr<OoAnalysisTraits> traits =
      workingTraits->MakeAnalysisTraits(workingTraits->GetModelKind(), workingTraits->GetSlackComponent());
  const OoUserModel* master = workingTraits->GetDesignModel();
  // The fallback is the model the working design was built with, not m_workingModel, so terms
  // dropped in an earlier edit can still be offered.
  const OoUserModel& masterTerms = master != nullptr && !master->IsEmpty() ? *master : m_workingDesign->GetUserModel();
  OoModelEditData data(m_workingModel, masterTerms, nullptr, kEditOptimalBaseModel, *m_space, traits.get(), false);
  if (!RunModelEditDialog(data, GetModelEditPage(), kBlocksModelTitle, kBlocksModelHelp)) return false;
  const OoUserModel edited = data.selected;
  // Blocks take one column fewer than their number: 3 blocks with 10 model columns need 12, so 11
  // distinct points raise the question and 12 do not.
  const int needed = m_totalBlocks + m_space->CountModelColumns(edited, kAllChangeClasses) - 1;
  if (m_distinctCount < needed) {
    QueueMessage(kMsgDesignModelAliased, kTooManyBlocks, m_distinctCount, needed);
    if (AskQueuedMessage(2) != 1) return false;
  }
  // Reached only after the edit is accepted; each earlier return leaves the working model as it
  // was.
  m_workingModel = edited;
  if (const OoAnalysisTraits* used = data.GetTraits()) workingTraits->SetDesignModelOrder(used->GetDesignModelOrder());
  return true;
}
