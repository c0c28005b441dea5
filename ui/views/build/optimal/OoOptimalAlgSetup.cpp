/*
 * Lets the user choose the points, groups, blocks and search method of a design and keeps the
 * controls in agreement with the candidate set. The set and its counts hold the real values;
 * several fields here are clamped int copies that ReadCounts fills and the handlers write back.
 * Validate receives each change, passes it to the set and normally ends in FinishChange, which
 * computes the totals, applies the run limit and reads the copies again before the controls are
 * written. Other controls are linked straight to the set or its counts, so their values are
 * already stored when a handler checks them.
 */
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/views/build/optimal/AlgCandidatePointsPage.h"
#include "ui/views/build/optimal/OoAlgOptions.h"
#include "ui/views/build/optimal/OoModifyCandidateLists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace optimal_setup;

namespace {

// The limit on the sum of the point counts; FinishChange cuts the model points when it is passed.
constexpr std::int64_t kMaxRuns = 100000;
constexpr int kMaxPointCount = 1000;
constexpr int kSmallestGroup = 2;
// The modal button set OK, Cancel and Help.
constexpr int kOkCancelHelp = 3;
// "Best", "Coordinate Exchange" and "Point Exchange".
constexpr const char* kSearchNames[3] = {"Best", "Coordinate Exchange", "Point Exchange"};
constexpr const char* kUserDefinedAdvice =
    "Reduce the number of candidate points, factors or factor levels, or build an optimal design.";
constexpr const char* kOptimalAdvice = "Reduce the number of model points, factors or factor levels.";

// Narrows a 64-bit count to the int a control shows and never yields either extreme of the 32-bit
// range: 5,000,000,000 becomes 2147483646.
int Clamp32(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, INT32_MIN + 1, INT32_MAX - 1)); }

// A number typed, at least 0.
bool IsCount(int n) { return n >= 0 && n != kMissingInt; }

// A warning the user reads and the change goes on.
void ShowWarning() { AskQueuedMessage(-1); }

// The plain-text message 97 with a formatted text.
template <typename... Args>
void ShowPlain(const char* format, Args... args) {
  // snprintf ends the text within the buffer, so a message longer than 255 characters is cut off.
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  QueueMessage(kMsgPlainText, std::string(text));
  ShowWarning();
}

// The parameters are long long so that the arguments match %lld whatever type std::int64_t is on
// the platform. An unused second argument does no harm.
std::string Formatted(const char* format, long long a, long long b = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

// Binds to the set's counts by reference, so the set must have counts and must outlive this
// object. The candidate sheet is made for both kinds of design: a user-defined one shows it inside
// the setup, an optimal one in the candidate editor.
OoOptimalAlgSetup::OoOptimalAlgSetup(AlgCandidateData& data, int templateId)
    : OoSmartObject("Candidate Points", templateId),
      m_data(data),
      m_counts(*data.GetCounts()),
      m_sheet(std::make_unique<OoPropertySheet>("", nullptr)),
      m_templateId(templateId) {
  AddCandidatePages(m_data, *m_sheet, m_pages);
  const OoDesign* design = m_data.GetDesign();
  optimalSearch = m_data.IsOptimalSearch() ? 1 : 0;
  centerAvailable = m_data.allCategoric != 0 ? 0 : 1;
  augmenting = m_data.augment ? 1 : 0;
  notAugmenting = 1 - augmenting;
  if (m_data.augment) {
    runsLabel = "New runs:";
    groupsLabel = "New groups";
  }
  groupsPresent = design != nullptr && design->HasHardToChangeFactors() ? 1 : 0;
  // The variance ratio is shown only if it has a value and the design has factors of the class
  // kChangeClassHard.
  ratioShown =
      !IsMissing(m_counts.varianceRatio) && design != nullptr && design->HasHardToChangeFactors(kChangeClassHard) ? 1
                                                                                                                  : 0;
  RefreshSearchList();
  // Must come after groupsPresent and optimalSearch are set, since it uses both.
  ReadCounts();
  UpdateModelTexts();
}

OoOptimalAlgSetup::~OoOptimalAlgSetup() = default;

// The ids in the order of the search list. "Best" is a choice between two methods, so it is
// offered only when both are available.
std::vector<int> OoOptimalAlgSetup::SearchIds() const {
  std::vector<int> ids;
  const bool coordinate = m_data.coordinateExchangeAvailable != 0;
  const bool point = m_data.pointExchangeAvailable != 0;
  if (coordinate && point) ids.push_back(kAlgorithmBest);
  if (coordinate) ids.push_back(kAlgorithmCoordinate);
  if (point) ids.push_back(kAlgorithmPoint);
  return ids;
}

void OoOptimalAlgSetup::RefreshSearchList() {
  const std::vector<int> ids = SearchIds();
  searchChoices.clear();
  // The names are indexed by algorithm id, not by list position. With both methods the text is
  // "Best|Coordinate Exchange|Point Exchange"; with point exchange alone it is just "Point
  // Exchange".
  for (std::size_t i = 0; i < ids.size(); ++i) searchChoices += (i > 0 ? "|" : "") + std::string(kSearchNames[ids[i]]);
  const auto chosen = std::find(ids.begin(), ids.end(), m_data.GetAlgorithm());
  // An algorithm that is not on offer shows the first entry; with an empty list the index is 0 as
  // well, so users of the index must check it against the list.
  searchIndex = chosen == ids.end() ? 0 : static_cast<int>(chosen - ids.begin());
}

// Copies the counts into the linked fields and works out which controls are shown or enabled. An
// edit held only in a field is lost here, so handlers must store it first.
void OoOptimalAlgSetup::ReadCounts() {
  requiredPoints = Clamp32(m_counts.requiredModelPoints);
  modelPoints = Clamp32(m_counts.modelPoints);
  requiredGroups = Clamp32(m_counts.requiredGroups);
  extraGroups = Clamp32(m_counts.extraGroups);
  centerGroups = Clamp32(m_counts.centerGroups);
  groupSize = Clamp32(m_counts.centerGroupSize);
  // The sum is clamped as a whole, not put together from the clamped parts.
  groupTotal = Clamp32(m_counts.requiredGroups + m_counts.extraGroups + m_counts.centerGroups);
  totalRuns = Clamp32(m_data.totalRuns);
  m_groupSizeEnabled = m_counts.centerGroups > 0 ? 1 : 0;
  m_centerGroupsShown = groupsPresent != 0 && m_data.centerPointGroupsAllowed != 0 ? 1 : 0;
  m_balanceShown = m_data.categoricBalancePossible != 0 ? 1 : 0;
  m_lackOfFitEnabled = m_data.lackOfFitAllowed != 0 ? 1 : 0;
  m_replicatesEnabled = m_data.replicatesAllowed != 0 ? 1 : 0;
  m_centerEnabled = m_data.centerPointsAllowed != 0 ? 1 : 0;
  // In an optimal search a disabled control must not go on adding runs, so its count is cleared; a
  // user-defined design keeps the number.
  if (m_lackOfFitEnabled == 0 && optimalSearch != 0) m_counts.lackOfFitPoints = 0;
  if (m_replicatesEnabled == 0 && optimalSearch != 0) m_counts.replicates = 0;
  m_mayRead = m_data.CanReadList() ? 1 : 0;
  m_mayReset = m_data.CanResetList() ? 1 : 0;
  m_mayWrite = m_data.CanWriteList() ? 1 : 0;
  m_mayCalculate = m_data.CanCalculateList() ? 1 : 0;
}

void OoOptimalAlgSetup::DefineLinks(OoControlLinks& links) {
  // Both helpers link the address of a flag, so a later change of the flag reaches the control at
  // the next write without new links.
  const auto shown = [&links](int id, int* flag) { links.Add({OoPropertyKey(id, "show"), OoLink(flag)}); };
  const auto enabled = [&links](int id, int* flag) { links.Add({OoPropertyKey(id, "enab"), OoLink(flag)}); };

  for (int id : {5338, kSearchList, 5388, kCriterionList, kOptions}) shown(id, &optimalSearch);
  links.Add({OoPropertyKey(kSearchList, "list"), OoLink(&searchChoices)});
  links.Add({OoPropertyKey(kSearchList), OoLink(&searchIndex)});
  links.Add({OoPropertyKey(kCriterionList, "list"), OoLink(&m_data.criterionChoices)});
  links.Add({OoPropertyKey(kCriterionList), OoLink(&m_data.criterionIndex)});
  links.Add({OoPropertyKey(kMethodText), OoLink(&m_data.algorithmText)});
  links.Add({OoPropertyKey(kOptimalityText), OoLink(&m_data.criterionText)});
  links.Add({OoPropertyKey(kModelText), OoLink(&modelText)});
  links.Add({OoPropertyKey(kMixtureText), OoLink(&mixtureText)});

  links.Add({OoPropertyKey(kBlockLabel), OoLink(&blockLabel)});
  links.Add({OoPropertyKey(kBlockList, "list"), OoLink(&m_data.blockChoices)});
  links.Add({OoPropertyKey(kBlockList), OoLink(&m_data.blockIndex)});
  // Both block lists work on the same choices and index; notAugmenting is 1 - augmenting, so
  // exactly one of them is shown.
  shown(kBlockList, &notAugmenting);
  links.Add({OoPropertyKey(kNewRunsBlock, "list"), OoLink(&m_data.blockChoices)});
  links.Add({OoPropertyKey(kNewRunsBlock), OoLink(&m_data.blockIndex)});
  shown(kNewRunsBlock, &augmenting);

  for (int id : {5389, kRequiredGroups, 5390, kExtraGroups, kGroupsLabel, kGroupTotal}) shown(id, &groupsPresent);
  links.Add({OoPropertyKey(kRequiredGroups), OoLink(&requiredGroups)});
  enabled(kRequiredGroups, &m_disabled);
  links.Add({OoPropertyKey(kExtraGroups), OoLink(&extraGroups)});
  links.Add({OoPropertyKey(kGroupsLabel), OoLink(&groupsLabel)});
  links.Add({OoPropertyKey(kGroupTotal), OoLink(&groupTotal)});
  for (int id : {kCenterGroupsLabel, kCenterGroups, kGroupSizeLabel, kGroupSize}) shown(id, &m_centerGroupsShown);
  links.Add({OoPropertyKey(kCenterGroups), OoLink(&centerGroups)});
  links.Add({OoPropertyKey(kGroupSize), OoLink(&groupSize)});
  enabled(kGroupSize, &m_groupSizeEnabled);

  for (int id : {kRatioLabel, kRatio, kRatioRange}) shown(id, &ratioShown);
  links.Add({OoPropertyKey(kRatio), OoLink(&m_counts.varianceRatio)});
  links.Add({OoPropertyKey(kRatioRange), OoLink(&ratioRange)});

  shown(kForceBalance, &m_balanceShown);
  // The value is linked only where balance is possible; otherwise the control has no way to change
  // the count. Lack-of-fit points and replicates below follow the same rule.
  if (m_data.categoricBalancePossible != 0)
    links.Add({OoPropertyKey(kForceBalance), OoLink(&m_counts.forceCategoricBalance)});

  links.Add({OoPropertyKey(kRequiredPoints), OoLink(&requiredPoints)});
  enabled(kRequiredPoints, &m_disabled);
  links.Add({OoPropertyKey(kModelPointsLabel), OoLink(&modelPointsLabel)});
  links.Add({OoPropertyKey(kModelPoints), OoLink(&modelPoints)});
  for (int id : {kLackOfFitLabel, kLackOfFit}) enabled(id, &m_lackOfFitEnabled);
  if (m_data.lackOfFitAllowed != 0) links.Add({OoPropertyKey(kLackOfFit), OoLink(&m_counts.lackOfFitPoints)});
  for (int id : {kReplicatesLabel, kReplicates}) enabled(id, &m_replicatesEnabled);
  if (m_data.replicatesAllowed != 0) links.Add({OoPropertyKey(kReplicates), OoLink(&m_counts.replicates)});
  for (int id : {kCenterPointsLabel, kCenterPoints}) shown(id, &centerAvailable);
  for (int id : {kCenterPointsLabel, kCenterPoints}) enabled(id, &m_centerEnabled);
  links.Add({OoPropertyKey(kCenterPoints), OoLink(&m_counts.centerPoints)});
  links.Add({OoPropertyKey(kRunsLabel), OoLink(&runsLabel)});
  links.Add({OoPropertyKey(kTotalRuns), OoLink(&totalRuns)});

  enabled(kReadList, &m_mayRead);
  enabled(kWriteList, &m_mayWrite);
  enabled(kCalculateList, &m_mayCalculate);
  enabled(kResetList, &m_mayReset);
}

wxWindow* OoOptimalAlgSetup::GetSecondary() {
  // An optimal design reaches the sheet through the candidate editor instead, which embeds the
  // same sheet in its own dialog.
  if (optimalSearch != 0) return nullptr;
  return m_sheet->CreateEmbedded(nullptr);
}

void OoOptimalAlgSetup::Initialize(OoControlLinks& /*links*/) {
  m_data.ComputeCounts();
  if (m_data.augment) blockLabel = "Block:";
}

// Called from both sides, when replicates are entered and when balance is switched on, so the
// order of the two does not matter. The flag limits the warning to one per setup.
void OoOptimalAlgSetup::WarnReplicatesOnce() {
  if (replicateWarned || m_counts.forceCategoricBalance == 0 || m_counts.replicates <= 0) return;
  replicateWarned = true;
  QueueMessage(kMsgReplicatesLostForBalance);
  ShowWarning();
}

bool OoOptimalAlgSetup::HandleLackOfFit() {
  const std::int32_t n = m_counts.lackOfFitPoints;
  // A missing count is tested before the range, so the user is not shown the missing marker as an
  // out-of-range number.
  if (n == kMissingInt) {
    QueueMessage(kMsgRemovingLackOfFit);
    return false;
  }
  if (n < 0 || n > kMaxPointCount) {
    QueueMessage(kMsgValueOutOfRange, n, 0, kMaxPointCount);
    return false;
  }
  if (!m_data.CheckPointCounts()) return false;
  // Zero is allowed: the same message that refuses a missing count is here only a warning, and the
  // change goes on.
  if (n == 0) {
    QueueMessage(kMsgRemovingLackOfFit);
    ShowWarning();
  }
  return true;
}

bool OoOptimalAlgSetup::HandleReplicates() {
  const std::int32_t n = m_counts.replicates;
  if (n < 0 || n > kMaxPointCount) {
    QueueMessage(kMsgValueOutOfRange, n, 0, kMaxPointCount);
    return false;
  }
  // The warning comes after the range check, so a refused number does not use up its single
  // showing.
  WarnReplicatesOnce();
  return m_data.CheckPointCounts();
}

void OoOptimalAlgSetup::HandleCenterPoints() {
  std::int32_t& n = m_counts.centerPoints;
  if (n >= 0 && n <= kMaxPointCount) return;
  QueueMessage(kMsgCenterPointsOutOfRange, std::string(" [0-1000]"));
  ShowWarning();
  // The count is corrected, not refused: 1500 becomes 1000, while -3 or a missing value becomes 0.
  n = n > kMaxPointCount && n != kMissingInt ? kMaxPointCount : 0;
}

// Stores the typed number of center point groups, lowered to what the run limit leaves room for. A
// negative or missing entry is not stored, and the following ReadCounts puts the old number back.
void OoOptimalAlgSetup::HandleCenterGroups() {
  if (IsCount(centerGroups)) {
    const std::uint64_t most = m_data.MaxCenterGroups();
    if (static_cast<std::uint64_t>(centerGroups) > most) {
      ShowPlain(
          "Exceeded maximum number of runs (%u). The maximum number of center point groups you can specify with the "
          "current settings is %u.",
          static_cast<unsigned>(kMaxRuns), static_cast<unsigned>(most));
      // With room for 12 groups, an entry of 20 is warned about and becomes 12.
      centerGroups = static_cast<int>(most);
    }
    m_counts.SetCenterGroups(centerGroups);
  }
  m_data.UpdateCenterPoints();
  // A group size makes sense only with at least one center point group.
  m_groupSizeEnabled = m_counts.centerGroups > 0 ? 1 : 0;
}

// Ends with a stored size in each case: an entry of 1, a negative or a missing one becomes 2, and
// one above the largest possible size becomes that size.
void OoOptimalAlgSetup::HandleGroupSize() {
  if (!IsCount(groupSize) || groupSize < kSmallestGroup) {
    ShowPlain("Cannot have groups of size less than %d", kSmallestGroup);
    groupSize = kSmallestGroup;
  } else {
    const std::uint64_t most = m_data.MaxCenterGroupSize();
    // The cast to unsigned is sound only because negative entries took the branch above.
    if (static_cast<std::uint64_t>(groupSize) > most) {
      ShowPlain(
          "Exceeded maximum number of runs (%u). The largest center point group size you can specify with the current "
          "settings is %u.",
          static_cast<unsigned>(kMaxRuns), static_cast<unsigned>(most));
      groupSize = static_cast<int>(most);
    }
  }
  m_counts.SetCenterGroupSize(groupSize);
  m_data.UpdateCenterPoints();
}

bool OoOptimalAlgSetup::AcceptAll() {
  // OK reads every control at once: what was typed without leaving its
  // control is checked and taken here.
  const auto outside = [](std::int32_t n) { return n < 0 || n > kMaxPointCount; };
  // The checks that can refuse come before anything is stored from the fields, so a refused OK
  // leaves the model point and group counts as they were.
  if (m_data.lackOfFitAllowed != 0 && optimalSearch != 0) {
    if (m_counts.lackOfFitPoints == kMissingInt) return QueueMessage(kMsgRemovingLackOfFit);
    if (outside(m_counts.lackOfFitPoints))
      return QueueMessage(kMsgValueOutOfRange, m_counts.lackOfFitPoints, 0, kMaxPointCount);
  }
  if (m_data.replicatesAllowed != 0 && optimalSearch != 0 && outside(m_counts.replicates))
    return QueueMessage(kMsgValueOutOfRange, m_counts.replicates, 0, kMaxPointCount);
  HandleCenterPoints();
  // The field is compared with the clamped count because ReadCounts clamped it too. Compared with
  // the raw count, 3,000,000,000 would look edited and be overwritten with 2147483646.
  if (IsCount(modelPoints) && modelPoints != Clamp32(m_counts.modelPoints)) m_counts.SetModelPoints(modelPoints, false);
  if (IsCount(extraGroups) && extraGroups != Clamp32(m_counts.extraGroups)) m_counts.SetExtraGroups(extraGroups, false);
  // The number of groups is taken before their size, since the size counts only when there are
  // groups.
  if (centerGroups != Clamp32(m_counts.centerGroups)) HandleCenterGroups();
  if (groupSize != Clamp32(m_counts.centerGroupSize) && m_counts.centerGroups > 0) HandleGroupSize();
  return true;
}

void OoOptimalAlgSetup::RunOptionsSheet() { RunOptimalBuildOptions(nullptr); }

void OoOptimalAlgSetup::RunCandidateEditor() {
  // The pages show the candidates they edit: a set not generated yet (a
  // generation cancelled, kinds switched since) is generated first, as
  // Calculate points would.
  if (m_data.NeedsCandidates()) {
    ComputeCandidatePointsSafe(m_data);
    m_data.ComputeCandidateTotals();
  }
  m_sheet->SetApplyButton(false);
  OoModifyCandidateLists edit(m_data, *m_sheet);
  // The answer is not used: the editor's buttons work directly on the set, and Validate reads the
  // counts again afterwards.
  edit.DoModal(kOkCancelHelp);
}

// The value 0 sets the object up, 1 is OK, and the rest are control ids. A case that breaks goes
// on to FinishChange and, except for 0, to writing all controls; one that returns skips both.
bool OoOptimalAlgSetup::Validate(OoControlLinks& links, int what) {
  switch (what) {
    case 0:
      Initialize(links);
      break;
    case 1:
      if (!AcceptAll()) {
        ShowQueuedError();
        return false;
      }
      break;
    case kBlockList:
      // The list index starts at 0, so the third entry gives 3 blocks. The model points are
      // computed after the block count is set.
      m_data.SetBlockCount(m_data.blockIndex + 1);
      m_data.ComputeModelPoints(true);
      break;
    case kModelPoints:
      // The entry is stored before the check so that CheckPointCounts judges the new number.
      if (IsCount(modelPoints)) m_counts.SetModelPoints(modelPoints, false);
      if (!m_data.CheckPointCounts()) return false;
      break;
    case kEditModel:
      // Nothing is recomputed when the model dialog reports no change.
      if (EditModel()) {
        m_data.OnModelChanged();
        UpdateModelTexts();
      }
      break;
    case kReadList:
      m_data.LoadCandidateFile();
      break;
    case kLackOfFit:
      if (!HandleLackOfFit()) return false;
      break;
    case kReplicates:
      if (!HandleReplicates()) return false;
      break;
    case kWriteList:
      m_data.WriteCandidateFile();
      // FinishChange can pass over the totals for points read from a file, so they are computed
      // here in any case.
      m_data.ComputeCandidateTotals();
      break;
    case kCalculateList:
      ComputeCandidatePointsSafe(m_data);
      break;
    case kCenterPoints:
      HandleCenterPoints();
      break;
    case kExtraGroups:
      if (IsCount(extraGroups)) m_counts.SetExtraGroups(extraGroups, false);
      m_data.CheckGroups();
      break;
    case kCenterGroups:
      HandleCenterGroups();
      break;
    case kGroupSize:
      HandleGroupSize();
      break;
    case kForceBalance:
      if (m_counts.forceCategoricBalance != 0) {
        WarnReplicatesOnce();
        // The tolerance goes with the switch: 1.0 with forced balance, 0.3 without.
        m_counts.balanceTolerance = 1.0;
      } else {
        m_counts.balanceTolerance = 0.3;
      }
      break;
    case kOptions:
      RunOptionsSheet();
      // The options are preferences, not part of the design, so no counts need to be computed or
      // written again.
      return true;
    case kResetList:
      m_data.ResetReadPoints(true);
      break;
    case kNewRunsBlock:
      try {
        // Only a cancelled generation is caught; another exception leaves Validate. After a cancel
        // ComputeCounts is skipped, but FinishChange still runs.
        m_data.Compute();
      } catch (const CancelException&) {
        break;  // a stopped generation leaves the points and counts as they were
      }
      m_data.ComputeCounts();
      break;
    case kRatio:
      CheckRealInRange(links, m_counts.varianceRatio, 0.0, 1000.0);
      // The ratio is also kept in the design's dictionary, if there is one, besides the counts.
      if (OoDesign* design = m_data.GetDesign(); design != nullptr && design->dictionary)
        design->dictionary->SetValue(DictKey::kVarianceRatio, OoValue(m_counts.varianceRatio), -1);
      break;
    case kEditCandidates:
      RunCandidateEditor();
      break;
    case kSearchList: {
      const std::vector<int> ids = SearchIds();
      if (searchIndex >= 0 && static_cast<std::size_t>(searchIndex) < ids.size()) {
        // The index is a position in the offered list and must be turned into an id: with point
        // exchange alone, index 0 means kAlgorithmPoint, not "Best".
        m_data.chosenAlgorithm = ids[static_cast<std::size_t>(searchIndex)];
        m_data.algorithmText = m_data.algorithmDescriptions[m_data.chosenAlgorithm];
        m_data.RefreshChoices();
      }
      break;
    }
    case kCriterionList:
      if (m_data.criterionIndex >= 0 && m_data.criterionIndex < m_data.criterionList.Count()) {
        m_counts.optimalityCriterion = m_data.criterionList.IdAt(m_data.criterionIndex);
        m_data.criterionText = m_data.criterionDescriptions[m_counts.optimalityCriterion];
        // The choices are refreshed after the new criterion is stored, and FinishChange then
        // rebuilds the search list.
        m_data.RefreshChoices();
      }
      break;
    default:
      break;
  }
  FinishChange();
  if (what != 0) links.WriteControls(-1);
  return true;
}

void OoOptimalAlgSetup::FinishChange() {
  // Totals are kept as they are only when pointExchangeRuns is 1 and the points were read from a
  // file; either condition alone still computes them.
  if (!(m_counts.pointExchangeRuns == 1 && m_data.readFromFile)) m_data.ComputeCandidateTotals();
  std::int64_t total = m_data.SumPointCounts();
  if (total > kMaxRuns) {
    // The advice follows the design's type; without a design it is the one for optimal designs.
    const bool userDefined = m_data.GetDesign() != nullptr && m_data.GetDesign()->designType == kDesignUserDefined;
    QueueMessage(kMsgTooManyRows, static_cast<unsigned>(total), static_cast<int>(kMaxRuns),
                 std::string(userDefined ? kUserDefinedAdvice : kOptimalAdvice));
    ShowWarning();
    m_counts.modelPoints = 0;
    // The model points get what the other counts leave: with 5 center points, 5 replicates, 20
    // required points and 5 for lack of fit, that is 99965. If those alone pass the limit, the
    // model points stay 0.
    const std::int64_t rest = kMaxRuns - m_counts.centerPoints - m_counts.replicates - m_counts.requiredModelPoints -
                              m_counts.lackOfFitPoints;
    if (rest >= 0) m_counts.modelPoints = rest;
    total = m_data.SumPointCounts();
  }
  RefreshSearchList();
  // Has to follow the cut above, or the fields would show the old model points.
  ReadCounts();
  SetTooltips();
}

void OoOptimalAlgSetup::SetTooltips() {
  std::string required = "The minimum number of model points required to build the design.";
  const std::int64_t groupPoints = m_counts.groupsTotal;
  // The required points include those for the blocks: with 20 required, 3 of them for blocks, the
  // text names 17 for the model and 3 for the blocks. If filling the groups takes at least as many
  // points as required, the next branch names that number instead.
  if (groupPoints < m_counts.requiredModelPoints && m_counts.blockPoints > 0)
    required =
        Formatted("%lld points are required to support the model. %lld points are required to support the blocks.",
                  m_counts.requiredModelPoints - m_counts.blockPoints, m_counts.blockPoints);
  else if (groupPoints > 0 && groupPoints >= m_counts.requiredModelPoints)
    required = Formatted("%lld points are required to fill out all the groups.", groupPoints);
  SetTooltipText(kRequiredPointsLabel, required);
  SetTooltipText(kRequiredPoints, required);
  if (m_counts.recommendedModelPoints > 0) {
    const std::string recommended = Formatted(
        "It is recommended to have at least %lld total model points to generate reliable inference tests in "
        "the presence of groups.",
        m_counts.recommendedModelPoints);
    SetTooltipText(kModelPoints, recommended);
    SetTooltipText(kModelPointsLabel, recommended);
  }
}

// The root of 1.28e8 is about 11313.7 and the cast drops the fraction, so the answer is 11313; the
// cap of 32766 keeps the result within that bound if the constant is raised.
int OptimalColumnLimit() {
  const double root = std::sqrt(1.28e8);
  return root > 32766.0 ? 32766 : static_cast<int>(root);
}
