// Document actions and the structural edits of the design that the views,
// the run sheet and the document itself run: factors and responses deleted,
// ignored or inserted, runs added, blocks placed, the design augmented. Each
// edit keeps the analyses, the evaluation, the optimization and the views in
// step with the design.
#include "analysis/response/OoAnalysisData.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "builders/driver/AugmentationHooks.h"
#include "builders/driver/BlockAugmentation.h"
#include "design/object/DesignDictionarySync.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/DesignRunSetEdits.h"
#include "document/study/OoDocument.h"
#include "document/study/ConstraintBlocking.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "optimization/OoOptimization.h"
#include "design/tables/OoConfirmationDataTable.h"

#include <cstdint>
#include <string>

namespace {

// Coefficients at or below this magnitude count as zero when a constraint is
// tested for a factor being removed.
constexpr double kCoefficientFloor = 7.416913333333334e-297;

// The row statuses of runs that an augmentation leaves out.
constexpr int kRowStatusIgnored = 1;
constexpr int kRowStatusVerification = 3;

// first .. first + count - 1 lie within 0 .. size - 1 and count is positive.
bool IsRangeIn(int first, int count, int size) { return first >= 0 && count >= 1 && first + count <= size; }

// Confirmation data would be lost: message 355 asks when the table holds
// observations; false when answered No.
bool MayClearConfirmationData(const OoDesign& design) {
  // Without a table, or with one that holds no observations, nothing can be lost, so the edit goes
  // on without a question.
  if (design.GetConfirmationTable() == nullptr || !design.GetConfirmationTable()->HasData()) return true;
  QueueMessage(kMsgClearConfirmationData);
  return AskQueuedMessage(4) != 0;
}

// The text of message 393: which kinds of runs an augmentation leaves out;
// empty when there are none.
std::string LeftOutRunsText(const OoDesign& design) {
  // Any single run is enough to set a flag: statuses 0, 3, 1 give "Ignored and verification", and
  // 0, 3, 0 give "Verification".
  bool ignored = false;
  bool verification = false;
  for (int run = 0; run < design.GetRunCount(); ++run) {
    const int status = design.GetRowStatus(run);
    ignored = ignored || status == kRowStatusIgnored;
    verification = verification || status == kRowStatusVerification;
  }
  if (ignored) return verification ? "Ignored and verification" : "Ignored";
  return verification ? "Verification" : "";
}

// The user model and block count before an edit that may fail.
struct ModelAndBlocks {
  // Copies the model by value, so later changes to the design do not reach it; construct it before
  // the edit starts.
  explicit ModelAndBlocks(const OoDesign& design) : model(design.GetUserModel()), blocks(design.GetBlockCount()) {}
  // Only the user model and the block count come back; runs, factors and responses changed by the
  // edit are not covered.
  void Restore(OoDesign& design) const {
    design.SetUserModel(model);
    design.SetBlockCount(blocks);
  }
  OoUserModel model;
  int blocks;
};

}  // namespace

// The first hit ends the search, so one call shows at most one message. With a constraint whose
// coefficients are 1, 0, 1, the range first 1, count 1 passes, while first 0, count 2 is refused
// at factor 0. Constraints on a single factor do not block.
bool IsBlockedByConstraint(const OoDesign& design, int first, int count, int messageId) {
  if (!design.HasConstraints()) return false;
  const std::vector<OoConstraint> constraints(design.GetConstraintList().begin(), design.GetConstraintList().end());
  for (const OoConstraint& constraint : constraints) {
    if (!constraint.HasSeveralFactors()) continue;
    for (int j = first; j < first + count; ++j) {
      if (IsNearlyEqual(constraint.GetCoefficient(j), 0.0, kNearlyEqualTolerance, true, kCoefficientFloor)) continue;
      QueueMessage(messageId);
      ShowQueuedError();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- actions

void OoDocument::HandleAction(int code, std::int64_t argument) {
  // The argument packs two signed 32-bit numbers: 12884901890 is 3 * 2^32 + 2, so lo is 2 and hi
  // is 3. Shifting the unsigned form keeps a negative argument from spreading its sign, and the
  // last cast turns 0xffffffff back into -1.
  const auto bits = static_cast<std::uint64_t>(argument);
  const auto lo = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xffffffffU));
  const auto hi = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
  switch (code) {
    case kActionDeleteFactors:
      DeleteFactors(lo, hi);
      break;
    case kActionDeleteResponses:
      DeleteResponses(lo, hi);
      break;
    case kActionInsertResponses:
      InsertResponses(lo, hi);
      break;
    case kActionConvertToNominal:
      ConvertFactorsToCategoric(lo, hi, false);
      break;
    case kActionConvertToContinuous:
      ConvertFactorsToNumeric(lo, hi, false);
      break;
    case kActionShowFirstView:
      // This action reads the argument as one whole value, not as two halves.
      ShowFirstView(argument != 0);
      break;
    case kActionAugmentDesign:
      AugmentDesign();
      break;
    case kActionRefreshNodeTree:
      // This document's tree is rebuilt here; the frame then redraws it.
      if (lo > 0) m_nodeTree.Rebuild(*this, hi > 0);
      RefreshNodeTree(false, hi > 0);
      break;
    case kActionSelectNodeKind:
      SendDocumentNodeChange(lo, -1);
      break;
    case kActionAddCenterPoints:
      AddCenterPoints(lo, hi);
      break;
    case kActionAddReplicates:
      // The halves are swapped here: the low one carries the number of replicates, the high one
      // whether they become blocks.
      AddReplicates(hi, lo);
      break;
    case kActionAddBlocks:
      AddBlocks(lo, hi);
      break;
    case kActionConvertToOrdinal:
      ConvertFactorsToCategoric(lo, hi, true);
      break;
    case kActionConvertToDiscrete:
      ConvertFactorsToNumeric(lo, hi, true);
      break;
    case kActionCentreFactorRanges:
      CentreFactorRanges(lo, hi);
      break;
    case kActionChangeMixtureCoding:
      ChangeMixtureCoding(lo, hi);
      break;
    case kActionIgnoreFactors:
      IgnoreFactors(lo, hi);
      break;
    case kActionDesignEdited:
      OnDesignEdited();
      break;
    case kActionResetAnalysisAtRow:
      ResetAnalysisAtRow(lo);
      break;
    case kActionReleaseGraphData:
      ReleaseGraphData();
      break;
    // An unknown code changes nothing. The true or false of the edits above is dropped, so a
    // sender of an action does not learn of a refusal.
    default:
      break;
  }
}

void PostShowFirstView(bool keepCurrentView) { PostDocumentAction(kActionShowFirstView, keepCurrentView ? 1 : 0); }

void OoDocument::ResetAnalysisAtRow(int row) {
  // A negative row is raised to 0 before the cast, as -1 would otherwise turn into a huge unsigned
  // row.
  const std::shared_ptr<OoNode> node = m_nodeTree.GetNodeAtRow(static_cast<unsigned>(std::max(row, 0)));
  if (node == nullptr) return;
  // The notes and design rows reset every analysis, a response row only the one at its own index.
  // Other rows reset none, yet the node change is still sent.
  const bool everyAnalysis = node->kind == kNodeNotes || node->kind == kNodeDesign;
  for (std::size_t i = 0; i < m_analyses.size(); ++i) {
    if (m_analyses[i] == nullptr) continue;
    if (everyAnalysis || (node->kind == kNodeResponse && node->index == static_cast<int>(i)))
      m_analyses[i]->InvalidateResults(false, true, false, true);
  }
  SendDocumentNodeChange(node->kind, node->index);
}

// ---------------------------------------------------------------- factors

bool OoDocument::DeleteFactors(int first, int count) {
  OoDesign& design = *m_design;
  // The range is checked before the constraint test, which reads a coefficient for each position
  // in it. Both tests come before the first change, so a refusal leaves the design untouched.
  if (!IsRangeIn(first, count, design.GetFactorCount(true))) return false;
  if (IsBlockedByConstraint(design, first, count, kMsgFactorInMultiLinearConstraint)) return false;
  // The confirmation points lose a coordinate; a refused deletion keeps them.
  design.RefreshConfirmationTable();
  design.DeleteFactors(first, count);
  ResetAnalyses();
  RefreshView();
  return true;
}

bool OoDocument::IgnoreFactors(int first, int count) {
  OoDesign& design = *m_design;
  // A negative first ignores no further factor and skips both checks, but the analyses and the
  // view are still refreshed and true is returned.
  if (first >= 0) {
    if (!IsRangeIn(first, count, design.GetFactorCount(true))) return false;
    if (IsBlockedByConstraint(design, first, count, kMsgIgnoredFactorInMultiLinearConstraint)) return false;
    design.IgnoreFactors(first, count);
  }
  ResetAnalyses();
  RefreshView();
  return true;
}

void OoDocument::InsertFactors(int position, const std::vector<OoFactorInfo>& definitions) {
  OoDesign& design = *m_design;
  const int count = static_cast<int>(definitions.size());
  // A position equal to the factor count is allowed and appends.
  if (count < 1 || position < 0 || position > design.GetFactorCount(true)) return;
  design.RefreshConfirmationTable();
  design.InsertFactors(position, count);

  OoSortableArray<int>& widths = m_columnSettings.factorWidths;
  // The stored widths may be fewer than the factors: with 2 widths and position 4 the new ones go
  // in at index 2, since an iterator beyond the end would be invalid.
  const auto at = static_cast<std::size_t>(std::min(position, static_cast<int>(widths.size())));
  widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count),
                GetDefaultColumnWidth());
  for (int i = 0; i < count; ++i) {
    OoFactor& factor = *design.GetFactor(position + i);
    // The index set by the insertion is put back after Assign, so the factor keeps it whatever the
    // definition brings.
    const int id = factor.index;
    factor.Assign(definitions[static_cast<std::size_t>(i)]);
    factor.index = id;
  }
  design.PrepareAllAnalyses();

  // Every response's design model is made for the new factors, keeping the
  // terms it held.
  for (int r = 0; r < design.GetResponseCount(); ++r) {
    OoResponse& response = *design.GetResponse(r);
    response.ResetModels();
    if (response.traits != nullptr && response.GetTraitsDesignModel() != nullptr) {
      // This must be a copy, because the Clear below empties the very model the pointer refers to.
      // If A, B, AB were kept and the traits give A, B, C, the loop adds only AB, at the end,
      // which is why the terms are sorted afterwards.
      const OoUserModel kept = *response.GetTraitsDesignModel();
      response.GetTraitsDesignModel()->Clear();
      OoUserModel rebuilt;
      response.traits->GetDesignModel(rebuilt);
      for (int t = 0; t < kept.GetTermCount(); ++t)
        if (!rebuilt.Contains(kept.GetTerm(t))) rebuilt.AddTerm(kept.GetTerm(t));
      rebuilt.SortTerms();
      response.traits->SetDesignModel(rebuilt);
    }
    if (const std::shared_ptr<OoAnalysisData> analysis = GetAnalysisById(response.index))
      if (analysis->GetResponseId() == response.index) analysis->InvalidateResults(false, true, false, true);
  }
  if (const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization())
    optimization->RebuildCriteria(false);
  ReleaseGraphData();
  // The dictionary is emptied before the sync, so that it is filled again from the design with its
  // new factors.
  design.dictionary->Clear();
  SyncDesignDictionary(design);
  SetModifiedFlag(true);
  PostShowFirstView(true);
}

bool OoDocument::CombineComponents(int target, const OoIndex& components) {
  OoDesign& design = *m_design;
  OoDesignTable snapshot;
  // Taken before the attempt, so a combination that fails can be undone by applying the table
  // again.
  SetUpDesignTable(snapshot);
  // The design works on its own copy, so target still names the position before the merge when the
  // loop below compares against it.
  int newTarget = target;
  OoSortableArray<int> list;
  for (int c : components) list.push_back(c);
  if (!design.CombineComponents(newTarget, list)) {
    ApplyDesignTable(snapshot);
    return false;
  }
  // The loop runs from the back so that, in an ascending list, a removal does not shift the
  // positions still to come: components 1, 3, 4 with target 1 remove 4, then 3.
  if (m_evaluation != nullptr)
    for (std::size_t k = components.size(); k-- > 1;)
      if (components[k] != target) m_evaluation->aliasCandidates->RemoveFactor(components[k]);
  ResetAnalyses();
  if (const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization())
    optimization->RebuildCriteria(false);
  RefreshView();
  return true;
}

bool OoDocument::OnDesignEdited() {
  m_design->ResetAllModels();
  ResetAnalyses();
  RefreshView();
  return true;
}

// ---------------------------------------------------------------- responses

void OoDocument::DeleteResponses(int first, int count) {
  OoDesign& design = *m_design;
  if (!IsRangeIn(first, count, design.GetResponseCount())) return;
  // Asked before anything changes, so answering No leaves responses, analyses and confirmation
  // data as they were.
  if (!MayClearConfirmationData(design)) return;
  design.RefreshConfirmationTable();
  // Between a load and RebuildAnalyses the vector may be shorter than the
  // responses: only the entries it holds go.
  const std::size_t begin = std::min(static_cast<std::size_t>(first), m_analyses.size());
  // With first 2, count 3 and only 3 entries held, begin is 2 and end is 3, so one entry is
  // erased; with 2 or fewer entries the range is empty.
  const std::size_t end = std::min(static_cast<std::size_t>(first + count), m_analyses.size());
  m_analyses.erase(m_analyses.begin() + static_cast<std::ptrdiff_t>(begin),
                   m_analyses.begin() + static_cast<std::ptrdiff_t>(end));
  design.DeleteResponses(first, count, true);
  SetModifiedFlag(true);
  RefreshView();
}

void OoDocument::InsertResponses(int position, int count) { InsertResponsesAt(position, count, nullptr); }

void OoDocument::InsertResponsesFrom(int position, const std::vector<OoResponse>& definitions) {
  InsertResponsesAt(position, static_cast<int>(definitions.size()), &definitions);
}

// Null definitions insert the responses as the design makes them; otherwise the array must hold at
// least count entries, which InsertResponsesFrom ensures by passing its size.
void OoDocument::InsertResponsesAt(int position, int count, const std::vector<OoResponse>* definitions) {
  OoDesign& design = *m_design;
  if (count < 1 || position < 0 || position > design.GetResponseCount()) return;
  if (!MayClearConfirmationData(design)) return;
  design.RefreshConfirmationTable();
  design.InsertResponses(position, count, true);
  if (definitions != nullptr) {
    for (int i = 0; i < count; ++i) {
      OoResponse& response = *design.GetResponse(position + i);
      const OoResponse& definition = (*definitions)[static_cast<std::size_t>(i)];
      const int id = response.index;
      // The response information and the values are taken over through the two base classes, not
      // by assigning the whole response, so its other members stay as the insertion left them.
      response.OoResponseInfo::Assign(definition);
      static_cast<OoFloatArray&>(response) = static_cast<const OoFloatArray&>(definition);
      response.index = id;
      response.SetChangeFlag(1, true);
      response.SetChangeFlag(2, true);
    }
    design.PrepareAllAnalyses();
  }
  // The gap is filled with null entries so that the insert position exists: one entry and position
  // 3 grow the vector to 3 first.
  if (m_analyses.size() < static_cast<std::size_t>(position)) m_analyses.resize(static_cast<std::size_t>(position));
  m_analyses.insert(m_analyses.begin() + position, static_cast<std::size_t>(count), nullptr);
  for (int i = 0; i < count; ++i)
    m_analyses[static_cast<std::size_t>(position + i)] = std::make_shared<OoAnalysisData>(m_design.get(), position + i);
  SetModifiedFlag(true);
  RefreshView();
}

// ---------------------------------------------------------------- runs and blocks

bool OoDocument::AddCenterPoints(int count, int block) {
  if (count < 1) return false;
  // The run count before the call is the measure of success here: if it is unchanged afterwards,
  // the method gives false.
  const int runsBefore = m_design->GetRunCount();
  ::AddCenterPoints(*m_design, count, block);
  // Refused (too many runs) or cancelled: the analyses stay as they are.
  if (m_design->GetRunCount() == runsBefore) return false;
  PrepareAnalyses();
  PostShowFirstView(false);
  return true;
}

bool OoDocument::AddReplicates(int asBlocks, int count) {
  const int runsBefore = m_design->GetRunCount();
  ReplicateRuns(*m_design, count, asBlocks != 0);
  // Outside the run and block limits nothing was added.
  if (m_design->GetRunCount() == runsBefore) return false;
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses)
    if (analysis != nullptr) analysis->ComputeBlocks(false);
  // Replicates placed as blocks make the block column matter, so it is shown; otherwise the column
  // choice stays.
  if (asBlocks != 0) m_columnSettings.shownKinds.insert(kColumnBlock);
  PrepareAnalyses();
  PostShowFirstView(false);
  return true;
}

bool OoDocument::AddBlocks(int blockCount, int centerPoints) {
  OoDesign& design = *m_design;
  // Taken before the call, since a failed attempt may leave the user model or the block count
  // changed.
  const ModelAndBlocks before(design);
  const EAddBlocksResult result = ::AddBlocks(design, blockCount, centerPoints);
  if (result != kAddBlocksFailed) {
    m_columnSettings.shownKinds.insert(kColumnBlock);
    PrepareAnalyses();
  } else {
    before.Restore(design);
  }
  // Requested after a failure too. When the evaluation is to open, its request is posted after
  // this one.
  PostShowFirstView(false);
  if (result == kAddBlocksOpenEvaluation) {
    design.SetLayoutFlag(true);
    PostDocumentAction(kActionSelectNodeKind, kNodeEvaluation);
  }
  return result != kAddBlocksFailed;
}

bool OoDocument::AugmentDesign() {
  OoDesign& design = *m_design;
  const ModelAndBlocks before(design);
  OoCandidateCounts counts;
  const std::string leftOut = LeftOutRunsText(design);
  if (!leftOut.empty()) {
    QueueMessage(kMsgRunsNotConsideredInAugment, leftOut);
    // The answer is not used: the message only informs, and the augmentation goes on either way.
    AskQueuedMessage(-1);
  }

  // The setup can change the study type, so the old one is kept for the saved candidate settings
  // and for the comparison that decides whether the traits are renewed.
  const int oldStudy = design.studyType;
  // Any study type not named below leaves this at 0, which counts as not augmented and takes the
  // restoring branch.
  int result = 0;
  if (oldStudy == kStudyMixture || oldStudy == kStudyResponseSurface || oldStudy == kStudyCombined)
    result = RunOptimalDesignSetup(design, oldStudy, counts);
  else if (oldStudy == kStudyFactorial)
    result = ChooseAugmentationMethod(design, counts);

  if (result != 0) {
    design.dictionary->Clear();
    SyncDesignDictionary(design);
    // Saved only after the dictionary was cleared and synced; done earlier, the clearing would
    // wipe these settings.
    SaveCandidateSettings(*design.dictionary, counts, oldStudy, design.designType);
    design.PrepareAllAnalyses();
    const bool studyChanged = design.studyType != oldStudy;
    if (studyChanged) RenewDesignTraits();
    // The flag has to be set before ConsumeChangeFlags collects the flags, so that the block
    // factor counts as changed in this update.
    design.GetBlockFactor()->SetChangeFlag(2, true);
    // Going from 1 block to 2 shows the block column; an unchanged or smaller count leaves the
    // column choice alone.
    if (design.GetBlockCount() > before.blocks) m_columnSettings.shownKinds.insert(kColumnBlock);

    bool refreshFitted = false;
    bool renewEvaluation = false;
    bool rebuildEquations = false;
    std::vector<bool> changed;
    design.ConsumeChangeFlags(refreshFitted, renewEvaluation, changed, rebuildEquations);
    UpdateAnalyses(refreshFitted, true, changed, rebuildEquations, studyChanged ? 1 : 0, false, 0);
    if (design.studyType == kStudyFactorial) TrimFactorialRemainingTerms();
    // The traits are fetched here, not earlier, because RenewDesignTraits may have replaced them.
    if (OoAnalysisTraits* traits = design.GetAnalysisTraits()) traits->BuildCombinedModelCache(design);
  } else {
    before.Restore(design);
  }

  // Runs after success and failure alike; the notes node is the fallback when the design node
  // cannot be selected.
  if (!m_nodeTree.SelectNode(kNodeDesign, -1)) m_nodeTree.SelectNode(kNodeNotes, -1);
  ReplaceCurrentView(nullptr);
  if (m_host != nullptr) LayoutCurrentView();
  // Only result 2 goes on to the evaluation; other non-zero results stay on the node selected
  // above and still return true.
  if (result == 2) {
    design.SetLayoutFlag(true);
    PostDocumentAction(kActionSelectNodeKind, kNodeEvaluation);
  }
  return result != 0;
}

void OoDocument::PrepareDesignForBuild(bool keepMixtureGroups) {
  // A new build starts: the run sheet's edits of the design before it cannot
  // be taken back into the one it builds.
  ClearEditHistory();
  m_design->ClearBuildSettings(keepMixtureGroups);
  // Keeping the mixture groups also keeps the dictionary; without them both the build settings and
  // the dictionary start afresh.
  if (!keepMixtureGroups) m_design->dictionary->Clear();
}
