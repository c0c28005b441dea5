/*
 * Keeps the study's design, its list of analyses and the run sheet's working copy together, and
 * answers questions about them. Lookups by response id go through GetAnalysisById, which the
 * state, ANOVA and whole-plot queries share. Run sheet edits are made on a table's own copy of the
 * design: CheckRunFeasibility tests that copy against the document's constraints, and
 * ApplyDesignTable writes it back. The undo records of the kept table hold only while that copy
 * matches the design in shape, so they are checked whenever the table is handed out. GetDocument
 * makes the single instance on first use and connects the tree rebuild hook to it.
 */
#include "document/study/OoDocument.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/TextBoxSize.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <stdexcept>
#include <utility>

namespace {

// The binary design files hold fewer runs than this.
constexpr int kBinaryFormatRunLimit = 32000;

// A negative n counts as 0. Existing widths keep their place: three widths resized to 5 keep all
// three and gain two default ones, resized to 2 they lose the last. The text box is measured only
// when the list grows.
void ResizeWidths(OoSortableArray<int>& widths, int n) {
  const std::size_t size = static_cast<std::size_t>(std::max(0, n));
  if (widths.size() >= size) {
    widths.resize(size);
    return;
  }
  widths.resize(size, GetDefaultColumnWidth());
}

}  // namespace

// ---------------------------------------------------------------- column settings

int GetDefaultColumnWidth() { return GetTextBoxSize(1).width; }

void ResetViewColumnSettings(OoDesignColumnSettings& settings) {
  settings.chosen = false;
  settings.widths.clear();
  settings.shownKinds.clear();
  settings.factorWidths.clear();
  settings.responseWidths.clear();
}

void ResizeFactorColumnWidths(OoDesignColumnSettings& settings, int n) { ResizeWidths(settings.factorWidths, n); }

void ResizeResponseColumnWidths(OoDesignColumnSettings& settings, int n) { ResizeWidths(settings.responseWidths, n); }

// ---------------------------------------------------------------- life

OoDocument::OoDocument() {
  OoWaitCursor wait;
  m_design = std::make_shared<OoDesign>();
  m_designTypeDescriptor = std::make_shared<OoDesignTypeDescriptor>();
  InitDesignTypeDescriptor(*m_designTypeDescriptor);
  // The tree is built from this object while its constructor still runs, so the design and
  // descriptor are made first. The document passes itself because GetDocument's static is not yet
  // complete when the document is being made there.
  m_nodeTree.Rebuild(*this, false);
}

void OoDocument::Clear() {
  m_analyses.clear();
  // The entries are keyed by response id. One left behind could match a response of the next study
  // and make CollectGraphData leave out its default graphs.
  m_modelsAsOpened.clear();
  // The evaluation's graph state belonged to the design being cleared.
  if (m_evaluation != nullptr) m_evaluation->graphData.reset();
  m_design->Clear();
  ClearEditHistory();
  SetFileName(OoFileName());
  SetModifiedFlag(false);
}

void OoDocument::ClearAnalyses() { m_analyses.clear(); }

void OoDocument::SetFileName(const OoFileName& name) { m_fileName = name; }

void OoDocument::SetModifiedFlag(bool modified) {
  if (m_host != nullptr) m_host->SetModifiedFlag(modified);
}

// ---------------------------------------------------------------- queries

const std::shared_ptr<OoAnalysisData>& OoDocument::GetAnalysis(int position) const {
  // The returned reference points into the list itself, so it must not be kept across SetAnalysis,
  // which may grow the list, or across a clear.
  OO_ASSERT(position >= 0 && static_cast<std::size_t>(position) < m_analyses.size(), "analysis position out of range");
  return m_analyses[static_cast<std::size_t>(position)];
}

std::shared_ptr<OoAnalysisData> OoDocument::GetAnalysisById(int responseId) const {
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses)
    if (analysis != nullptr && analysis->GetResponseId() == responseId) return analysis;
  // With analyses for ids 4 and 7, asking for 9 gives the one for 4. A caller that needs an exact
  // match has to compare GetResponseId itself. The first entry may also be empty, so a null result
  // is possible even when the list is not.
  return m_analyses.empty() ? nullptr : m_analyses.front();
}

std::shared_ptr<OoAnalysisData> OoDocument::GetOrCreateAnalysis(int responseId) {
  // Only a list of length zero gets a new analysis; a list of empty entries goes to the lookup and
  // can still give null.
  if (m_analyses.empty()) {
    m_analyses.resize(1);
    m_analyses.front() = std::make_shared<OoAnalysisData>(m_design.get(), 0);
    return m_analyses.front();
  }
  return GetAnalysisById(responseId);
}

void OoDocument::SetAnalysis(int position, std::shared_ptr<OoAnalysisData> analysis) {
  if (position < 0) return;
  // Growing leaves empty entries in between: setting position 3 in a list of one leaves positions
  // 1 and 2 null, which is why loops over the analyses test each entry.
  if (static_cast<std::size_t>(position) >= m_analyses.size())
    m_analyses.resize(static_cast<std::size_t>(position) + 1);
  m_analyses[static_cast<std::size_t>(position)] = std::move(analysis);
}

const std::shared_ptr<OoEvaluationData>& OoDocument::GetEvaluation() const {
  if (m_evaluation == nullptr) throw std::runtime_error("Evaluation not set!");
  return m_evaluation;
}

// The pointer is borrowed from the evaluation, so it is good only while the evaluation keeps those
// traits.
OoAnalysisTraits* OoDocument::GetAnalysisTraits() const { return GetEvaluation()->traits.get(); }

int OoDocument::GetAnalysisState(int responseId) const {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysisById(responseId);
  OO_ASSERT(analysis != nullptr, "the document holds no analysis");
  // Missing data is tested first and gives 1 whatever the model's state. For an id without an
  // analysis of its own, the answer describes the first analysis.
  if (analysis->HasNoData()) return 1;
  return analysis->IsModelReady() ? 3 : 2;
}

std::string OoDocument::GetTitle() const {
  if (m_host == nullptr || !HasRuns()) return "Untitled";
  const std::string title = OoFileName(m_host->GetPathName()).GetName();
  return title.empty() ? "Untitled" : title;
}

bool OoDocument::HasRuns() const { return m_design->GetRunCount() > 0; }

bool OoDocument::HasAnalysisTraits() const {
  // These are the design's own traits, not the evaluation's that GetAnalysisTraits returns, so
  // this can be asked without an evaluation.
  return m_design->designType != kDesignNone && m_design->GetAnalysisTraits() != nullptr;
}

bool OoDocument::CanSaveBinaryFormats() const {
  // The limit itself is excluded: 31,999 runs pass, 32,000 do not.
  return m_design->designType != kDesignSimpleSample && !m_design->HasHardToChangeFactors(0) &&
         m_design->GetRunCount() < kBinaryFormatRunLimit;
}

bool OoDocument::CanSaveVqx8() const { return m_design->GetRunCount() < kBinaryFormatRunLimit; }

bool OoDocument::CanSaveVqx6() const { return !m_design->HasMixtureGroups(); }

bool OoDocument::IsResponseAnalyzable(int responseId) const {
  const OoResponse* response = m_design->GetResponseById(responseId);
  if (response->type == kResponseEquation) return true;
  if (!response->hasModel || response->GetModel().IsEmpty()) return false;
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysisById(responseId);
  return analysis != nullptr && analysis->GetAnovaResults() != nullptr;
}

bool OoDocument::HasWholePlotEffects(int responseId) const {
  if (!m_nodeTree.HasNode(kNodeWholePlotEffects, responseId)) return false;
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysisById(responseId);
  return analysis != nullptr && analysis->IsWholePlotNodeShown();
}

void OoDocument::BuildResponseNameList(OoStringArray& names, const std::vector<bool>& responses,
                                       bool withTransform) const {
  const int count = m_design->GetResponseCount();
  // The shorter of the two lengths ends the loop: with five responses and the flags true, false,
  // true, the names at positions 0 and 2 are added and positions 3 and 4 are ignored.
  for (int i = 0; i < count && static_cast<std::size_t>(i) < responses.size(); ++i) {
    if (!responses[static_cast<std::size_t>(i)]) continue;
    const OoResponse* response = m_design->GetResponseById(m_design->GetResponseId(i));
    names.push_back(withTransform ? response->GetTransform().FormatName(response->name, 0) : response->name);
  }
}

// ---------------------------------------------------------------- run sheet

namespace {

// Whether the records of an edit history made on the working copy still fit
// the design: they name runs, factors and responses by position.
bool FitsEditHistory(const OoDesign& copy, const OoDesign& design) {
  if (copy.GetRunCount() != design.GetRunCount() || copy.GetFactorCount(true) != design.GetFactorCount(true) ||
      copy.GetResponseCount() != design.GetResponseCount())
    return false;
  // Equal counts can hide a response deleted and another inserted, so ids 1, 2 against 1, 3 do not
  // fit. Factors are compared by count alone.
  for (int r = 0; r < design.GetResponseCount(); ++r)
    if (copy.GetResponseId(r) != design.GetResponseId(r)) return false;
  return true;
}

}  // namespace

bool OoDocument::SetUpDesignTable(OoDesignTable& table) const {
  table.AssignFromDesign(*m_design);
  table.SetColumnSelection(m_columnSettings.shownKinds, m_columnSettings.chosen);
  return true;
}

const std::shared_ptr<OoDesignTable>& OoDocument::GetRunSheetTable() {
  if (m_runSheetTable == nullptr) m_runSheetTable = std::make_shared<OoDesignTable>();
  CheckEditHistory();
  return m_runSheetTable;
}

void OoDocument::CheckEditHistory() {
  // The design changed outside the run sheet (a Design Tools command, a
  // build): the history recorded on the sheet's copy goes.
  if (m_runSheetTable != nullptr && !FitsEditHistory(m_runSheetTable->GetDesign(), *m_design))
    m_runSheetTable->OoUndoManager::Clear();
}

void OoDocument::ClearEditHistory() {
  if (m_runSheetTable == nullptr) return;
  // The stacks are emptied before the pointer is let go because another holder of the shared table
  // would otherwise keep the old records. CheckEditHistory, in contrast, keeps the table itself.
  m_runSheetTable->OoUndoManager::Clear();
  // The next run sheet starts from a table of its own, sorted and laid out
  // afresh for the design it shows.
  m_runSheetTable.reset();
}

bool OoDocument::ApplyDesignTable(const OoDesignTable& table) {
  m_columnSettings.shownKinds = table.GetLeadColumns();
  m_columnSettings.chosen = true;
  // The data goes into the existing design object, so raw pointers to it, such as those the
  // analyses are made with, stay valid. This method makes no call to renew the analyses.
  m_design->Assign(table.GetDesign());
  return true;
}

bool OoDocument::CheckRunFeasibility(const OoDesignTable& table, OoIndex& infeasible) const {
  infeasible.clear();
  const OoDesign& edited = table.GetDesign();
  if (!m_design->HasConstraints() || edited.GetFactorCount(true) <= 0) return true;
  bool flagged = false;
  // The search stops at the first factor with the flag; without one the answer is true and the
  // list stays empty.
  for (int f = 0; f < edited.GetFactorCount(true) && !flagged; ++f) flagged = edited.GetFactor(f)->GetChangeFlag(1);
  if (!flagged) return true;
  OoFloatArray point;
  const int rows = static_cast<int>(table.GetRowMap().size());
  for (int j = 0; j < rows; ++j) {
    // The loop counts table rows, but the list receives design runs: if row 0 shows run 7 and that
    // run breaks a constraint, 7 is stored.
    const int run = table.GetDesignRow(j);
    if (!edited.IsRunUsable(run)) continue;
    edited.GetRunPoint(point, run);
    if (!m_design->IsPointFeasible(point)) infeasible.push_back(run);
  }
  return infeasible.empty();
}

// ---------------------------------------------------------------- the one document

OoDocument& GetDocument() {
  static OoDocument document;
  // The initialiser of this static runs once, after the document is complete, so the hook is
  // installed a single time and its own GetDocument calls find a finished object.
  static const bool rebuildHookInstalled = [] {
    SetNodeTreeRebuildHook([](bool keepState) { GetDocument().GetNodeTree().Rebuild(GetDocument(), keepState); });
    return true;
  }();
  static_cast<void>(rebuildHookInstalled);
  return document;
}

int GetCurrentNodeKind() {
  const std::shared_ptr<OoNode>& node = GetDocument().GetNodeTree().GetCurrentNode();
  return node != nullptr ? node->kind : -1;
}

std::mutex& GetDocumentLock() {
  // A std::mutex is not recursive, so a thread that holds it must not lock it again.
  static std::mutex lock;
  return lock;
}
