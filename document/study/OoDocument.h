#pragma once
// OoDocument: the one open study of the process, reached through GetDocument.
// It owns the design with the analysis of every response and the evaluation
// of the design (all by shared pointer), the file name the study was opened
// or saved under, the navigation tree, the run sheet's column settings, the
// graph-settings text of a loaded file waiting to be applied, and the wizard
// result of a design about to be built.
//
// The document keeps the analyses and the evaluation in step with the design
// after loads and edits (RebuildAnalyses, UpdateAnalyses and the calls built
// on them). It never opens a window: work that must follow the current
// message (showing a view, refreshing the tree) is posted to the main frame
// as document actions or frame messages (foundation/runtime/MainFramePosting.h). The
// window layer attaches an OoDocumentHost for the modified flag and the path
// name; without one (console, tests) the document works alone.
//
// Everything runs on the window thread. The design object is the same for
// the whole run: a load reads into a fresh design and moves a complete read
// into it (OoDesign::TakeContents), so holders of raw pointers to it stay
// valid.
#include "design/tables/OoDesignTable.h"
#include "document/files/OoFileName.h"
#include "document/study/OoNodeTree.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoStringArray.h"
#include "model/functions/OoUserModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class FileIO;
class OoAnalysisData;
class OoAnalysisTraits;
class OoDesign;
class OoEvaluationData;
class OoModelSpace;
class OoUserModel;
struct OoTransform;
class OoFactorInfo;
class OoResponse;
struct OoDesignTypeDescriptor;
// The Design Wizard's answer, kept for the design-build window (window layer).
struct OoDesignWizardResult;

// Document actions: the codes of frame message 1034 that
// OoDocument::HandleAction runs (other codes do nothing).
enum OoDocumentAction : int {
  kActionDeleteFactors = 1,
  kActionDeleteResponses = 3,
  kActionInsertResponses = 4,
  kActionConvertToNominal = 8,
  kActionConvertToContinuous = 9,
  kActionShowFirstView = 10,
  kActionAugmentDesign = 11,
  kActionRefreshNodeTree = 12,
  kActionSelectNodeKind = 14,
  kActionAddCenterPoints = 15,
  kActionAddReplicates = 16,
  kActionAddBlocks = 17,
  kActionConvertToOrdinal = 18,
  kActionConvertToDiscrete = 19,
  kActionCentreFactorRanges = 20,
  kActionChangeMixtureCoding = 21,
  kActionIgnoreFactors = 22,
  kActionDesignEdited = 23,
  kActionResetAnalysisAtRow = 24,
  kActionReleaseGraphData = 25,
};

// The run sheet's column settings (stored with the design files).
struct OoDesignColumnSettings {
  // Width of each fixed column of the run sheet.
  std::map<OoDesignColumnKind, int> widths;
  // One width per factor, in factor order, and per response.
  OoSortableArray<int> factorWidths;
  OoSortableArray<int> responseWidths;
  // The fixed columns the run sheet shows (kind 2 is the block column).
  std::set<OoDesignColumnKind> shownKinds;
  // A run sheet has handed its shown columns to the document.
  bool chosen = false;
};

// Chosen cleared, the width map, the shown kinds and both width lists emptied.
void ResetViewColumnSettings(OoDesignColumnSettings& settings);
// The factor (response) width list cut or extended to n entries; new entries
// get the width of a one-line text box in the run-sheet font.
void ResizeFactorColumnWidths(OoDesignColumnSettings& settings, int n);
void ResizeResponseColumnWidths(OoDesignColumnSettings& settings, int n);
// The width of a new run-sheet column: a one-line text box in its font.
int GetDefaultColumnWidth();

// What the window layer's document provides: its modified flag and the path
// it was opened or saved under.
class OoDocumentHost {
 public:
  virtual ~OoDocumentHost() = default;
  virtual void SetModifiedFlag(bool modified) = 0;
  // The full path of the open file; "" for a new study.
  virtual std::string GetPathName() const = 0;
};

class OoDocument {
 public:
  // An empty design and build descriptor, no analyses, no evaluation, the
  // tree of the root alone (under the wait cursor).
  OoDocument();
  OoDocument(const OoDocument&) = delete;
  OoDocument& operator=(const OoDocument&) = delete;

  // ---------------------------------------------------------------- life
  // Empties the document for a new study: the analyses released, the design
  // cleared, an empty file name, the host's modified flag cleared. The
  // evaluation, column settings, tree and graph text stay.
  void Clear();
  // Releases every analysis; the vector keeps its capacity.
  void ClearAnalyses();
  void SetFileName(const OoFileName& name);
  const OoFileName& GetFileName() const { return m_fileName; }
  // Forwards to the host; nothing without one.
  void SetModifiedFlag(bool modified);
  // The window layer's document (not owned; null detaches).
  void AttachHost(OoDocumentHost* host) { m_host = host; }
  OoDocumentHost* GetHost() const { return m_host; }

  // ---------------------------------------------------------------- members
  OoDesign& GetDesign() const { return *m_design; }
  const std::shared_ptr<OoDesign>& GetDesignShared() const { return m_design; }
  OoDesignTypeDescriptor& GetDesignTypeDescriptor() const { return *m_designTypeDescriptor; }
  const std::shared_ptr<OoDesignWizardResult>& GetWizardResult() const { return m_wizardResult; }
  void SetWizardResult(std::shared_ptr<OoDesignWizardResult> result) { m_wizardResult = std::move(result); }
  OoDesignColumnSettings& GetColumnSettings() { return m_columnSettings; }
  const OoDesignColumnSettings& GetColumnSettings() const { return m_columnSettings; }
  OoNodeTree& GetNodeTree() { return m_nodeTree; }
  const OoNodeTree& GetNodeTree() const { return m_nodeTree; }
  const std::vector<std::shared_ptr<OoAnalysisData>>& GetAnalyses() const { return m_analyses; }
  int GetAnalysisCount() const { return static_cast<int>(m_analyses.size()); }
  // Replaces the entry at the position (the vector grows as needed); the
  // design file readers fill the analyses this way before RebuildAnalyses.
  void SetAnalysis(int position, std::shared_ptr<OoAnalysisData> analysis);

  // ---------------------------------------------------------------- queries
  // The analysis at that position (it must exist; the entry may be empty
  // between a load and RebuildAnalyses).
  const std::shared_ptr<OoAnalysisData>& GetAnalysis(int position) const;
  // The analysis of the response id; the first one when none matches; empty
  // without analyses.
  std::shared_ptr<OoAnalysisData> GetAnalysisById(int responseId) const;
  // As GetAnalysisById, except that a document without analyses first gets
  // one, for response position 0.
  std::shared_ptr<OoAnalysisData> GetOrCreateAnalysis(int responseId);
  // Throws std::runtime_error "Evaluation not set!" without an evaluation.
  const std::shared_ptr<OoEvaluationData>& GetEvaluation() const;
  bool HasEvaluation() const { return m_evaluation != nullptr; }
  // The traits the evaluation holds (the evaluation must exist).
  OoAnalysisTraits* GetAnalysisTraits() const;
  // State of the response's analysis: 1 no usable observations, 3 a ready
  // model, else 2. The document must hold an analysis.
  int GetAnalysisState(int responseId) const;
  // The file title of the host's path when a host is attached and the design
  // has runs; "Untitled" otherwise or when there is no title to take.
  std::string GetTitle() const;
  bool HasRuns() const;
  // A design type other than 0 and analysis traits.
  bool HasAnalysisTraits() const;
  // Not a simple-sample design, no hard-to-change factor, fewer than 32000
  // runs: the older binary formats (VQX7, VQX6) can hold it.
  bool CanSaveBinaryFormats() const;
  // Fewer than 32000 runs: VQX8 keeps every kind of study, split-plot and
  // simple-sample ones too.
  bool CanSaveVqx8() const;
  // No mixture groups.
  bool CanSaveVqx6() const;
  // Whether the numerical optimization views can open: a factor not held
  // constant, two runs without missing values and a fitted response (the
  // ranges of the other responses' criteria are refreshed on the way).
  // Otherwise the reason, the message shown and the first node shown again.
  bool CanOptimize(std::string& reason);
  // An equation response, or a response with a model of at least one term
  // whose analysis has ANOVA results.
  bool IsResponseAnalyzable(int responseId) const;
  // The tree has the whole-plot effects step of that row and the analysis
  // shows whole-plot effects.
  bool HasWholePlotEffects(int responseId) const;
  // For each response position below the response count whose flag is set,
  // the name of that response (wrapped in its transformation's formula with
  // withTransform) appended to names.
  void BuildResponseNameList(OoStringArray& names, const std::vector<bool>& responses, bool withTransform) const;

  // ------------------------------------------ analyses (DocumentAnalyses.cpp)
  // After a load: one analysis per response (existing entries kept), a new
  // evaluation, the responses with a model not ready (or simulated) fitted;
  // a response whose transformation does not apply or whose fit fails stays
  // unfitted without a message. The tree is rebuilt (posted as action 12 with
  // postTreeRefresh) and the graph settings applied; action 10 is posted when
  // something was fitted. Nothing but the tree without runs or traits. A step
  // after the fits that fails (the evaluation, which is then left unmade, the
  // optimization's criteria, the tree, the graph settings) shows message 97
  // with what failed and why, the later steps still run, and gives false.
  bool RebuildAnalyses(bool resetColumnSettings, bool postTreeRefresh);
  // After a structural change of the runs or blocks: the build parameters
  // synchronised, every analysis prepared, then UpdateAnalyses with a new
  // evaluation.
  void PrepareAnalyses();
  // Renews the evaluation (and, unless keepDesignModel, the design's traits
  // and design model, cut to the size limits) and invalidates or refreshes
  // the analyses of the changed responses (every one with renewEvaluation).
  void UpdateAnalyses(bool refreshFitted, bool renewEvaluation, const std::vector<bool>& changedResponses,
                      bool rebuildEquations, int invalidationMode, bool keepDesignModel, int resetMode);
  // A response whose results a change of its values dropped, while its
  // chosen terms and view state stayed, fitted again by those terms; a fit
  // that fails leaves it unfitted and drops its messages. True when fitted.
  bool RefitChosenModel(OoAnalysisData& analysis);
  // The same for every response, as a save needs before it writes the
  // fitted models. True when one was fitted.
  bool RefitChosenModels();
  // After factors or constraints changed: a new reference point, evaluation
  // and traits for the design and every response.
  void ResetAnalyses();
  // After run statuses, values or order changed.
  void UpdateAfterRunChanges(bool keepDesignModel);
  // After the constraints changed: the feasibility constraints rebuilt, the
  // analyses and criteria renewed, and the view refreshed.
  void OnConstraintsChanged();
  // The design and the analysis of the id take the transformation. True.
  bool SetResponseTransform(int responseId, const OoTransform& transform);

  // ------------------------------------------ views and tree (DocumentAnalyses.cpp)
  // Selects the Design node (else the root) and has the main frame show it:
  // the current view kept with keepCurrentView, else made anew.
  void ShowFirstView(bool keepCurrentView);
  // Decides how the model terms of the report node's response are chosen
  // (numeric or graphical selection) and shows the node; false when the node
  // is no report of an analysis whose selection is still undecided, or when
  // numeric selection was chosen without a tree change.
  bool SelectAnalysisNode(OoNodeId id);
  // The standard view refresh after an edit: the Design node (else the
  // root) selected, the current view replaced keeping it, and laid out.
  void RefreshView();

  // ------------------------------------------ document actions and edits (DocumentActions.cpp,
  // DocumentFactorEdits.cpp)
  // Runs document action code with its argument: lo the low and hi the high
  // 32 bits, each signed (OoDocumentAction lists the codes; others do
  // nothing). The operations' results are dropped.
  void HandleAction(int code, std::int64_t argument);
  // Action 1: deletes count factors from first; false (message 140, nothing
  // changed) when one of them is in a constraint of several factors.
  bool DeleteFactors(int first, int count);
  // Action 22: the factors leave the analysis; a negative first only resets
  // the analyses and the view. False (message 306) as for DeleteFactors.
  bool IgnoreFactors(int first, int count);
  // Action 3: the responses and their analyses go (asked first with message
  // 355 when confirmation data exist; No changes nothing).
  void DeleteResponses(int first, int count);
  // Action 4: count empty responses with their analyses at position.
  void InsertResponses(int position, int count);
  // As InsertResponses, each new response a copy of a definition keeping its
  // own id and marked changed.
  void InsertResponsesFrom(int position, const std::vector<OoResponse>& definitions);
  // New factors copied from the definitions at position; every response's
  // design model rebuilt keeping its terms, the first view shown again.
  void InsertFactors(int position, const std::vector<OoFactorInfo>& definitions);
  // Merges the listed components into the target; the design and the shown
  // columns come back from a snapshot when that fails (false).
  bool CombineComponents(int target, const OoIndex& components);
  // Actions 8 and 18: the factors become nominal (ordinal) categoric factors.
  void ConvertFactorsToCategoric(int first, int count, bool ordinal);
  // Actions 9 and 19: the factors become continuous (discrete) numeric
  // factors; message 216 stops at a categoric factor whose level names are
  // not unique numbers.
  void ConvertFactorsToNumeric(int first, int count, bool discrete);
  // Action 20: each factor's range centred on the mean of its runs, the runs
  // keeping their actual values.
  void CentreFactorRanges(int first, int count);
  // Action 21: the listed mixtures swap L-pseudo and U-pseudo coding, the
  // runs keeping their actual values.
  void ChangeMixtureCoding(int first, int count);
  // Action 23: after the run sheet changed factor settings. True.
  bool OnDesignEdited();
  // Action 15: centre points (the run sheet's count and block). False, the
  // analyses untouched, when the design added none.
  bool AddCenterPoints(int count, int block);
  // Action 16: count replicates of the runs, as new blocks when asBlocks.
  // False, nothing changed, outside the run and block limits.
  bool AddReplicates(int asBlocks, int count);
  // Action 17: the runs spread over blockCount blocks; the user model and
  // block count come back when that fails (false).
  bool AddBlocks(int blockCount, int centerPoints);
  // Action 11: the augmentation dialogs of the study type add runs; the user
  // model and block count come back when nothing was added (false).
  bool AugmentDesign();
  // When the design-build window opens: the build marks cleared; unless
  // keepMixtureGroups, the mixture groups and the build parameters go.
  void PrepareDesignForBuild(bool keepMixtureGroups);

  // ------------------------------------------ graph data and settings (DocumentGraphSettings.cpp)
  // The evaluation's, the graph columns', every analysis' and the
  // optimization's graph data released.
  void ReleaseGraphData();
  // Applies the graph-settings text of a loaded file to every graph data
  // (made where missing) and empties it; nothing when the text is empty.
  void RefreshGraphData();
  // The settings texts of every graph data that exists, concatenated.
  std::string CollectGraphData() const;
  // The graph state read from a design file, kept until RefreshGraphData.
  void SetGraphSettingsText(const std::string& text) { m_graphSettingsText = text; }
  const std::string& GetGraphSettingsText() const { return m_graphSettingsText; }
  // The responses' models as a design file held them, kept at its open (and
  // dropped by Clear). The diagnostics and model graphs of a fit the file
  // already had, whose areas the file did not hold, are saved only once
  // they differ from a newly made graph's: showing a view or refitting the
  // same model changes nothing a save writes.
  void KeepModelsAsOpened();

  // ------------------------------------------ design files (DesignFiles.cpp)
  // Writes the design to a device opened for writing: export type 2 as the
  // XML design document when the device's file ends in .xml or .vqpx, 16 as a
  // VarTran model file when it ends in .vta. False with nothing written for
  // another extension or export type; false after message 168 "Can't write
  // to <path>. <error>" on a device error, or after the writer's own message.
  bool ExportDocument(FileIO& device, int exportType);

  // ---------------------------------------------------------------- run sheet
  // The table copies the design and takes the shown kinds and the chosen
  // flag. True.
  bool SetUpDesignTable(OoDesignTable& table) const;
  // The run sheet's working copy of the design, made on first use and kept
  // with the study: its edit history (the table's undo and redo stacks)
  // outlives every rebuild of the sheet and goes with the study's design
  // (Clear, a new build, a file read into the document) and when the design
  // no longer has the runs, factors and responses its copy was left with.
  const std::shared_ptr<OoDesignTable>& GetRunSheetTable();
  // Empties the kept run sheet's undo and redo stacks when the design no
  // longer has the runs, factors and responses its copy was left with.
  void CheckEditHistory();
  // Empties the kept run sheet's undo and redo stacks and lets it go: the
  // next run sheet starts from a new table (nothing without one).
  void ClearEditHistory();
  // The table's shown kinds become the document's (chosen), and the design
  // takes the table's copy of the design data. True.
  bool ApplyDesignTable(const OoDesignTable& table);
  // The table's usable runs whose settings break the design's constraints
  // (their table run indices) go to infeasible; true when there are none.
  // Only checked when the design has constraints and some factor of the
  // table's design carries its first change flag.
  bool CheckRunFeasibility(const OoDesignTable& table, OoIndex& infeasible) const;

 private:
  // The analysis of the response id; empty when none has it.
  std::shared_ptr<OoAnalysisData> FindAnalysisOf(int responseId) const;
  // An evaluation for the design's traits when there is none.
  void EnsureEvaluation();
  // New traits for the design's family and mixture groups, given to the
  // design and (a clone) to the evaluation; the design model from the
  // evaluation's traits with the user model, cut to the size limits; the
  // evaluation's remaining terms.
  void RenewDesignTraits();
  // The traits given to the design and (a clone) to the evaluation; the design
  // model from the evaluation's traits (their stored model cleared first with
  // clearDesignModel or polynomial traits) with the user model; the remaining
  // terms with remainingTerms unless the traits are factorial.
  void InstallDesignTraits(std::unique_ptr<OoAnalysisTraits> traits, bool clearDesignModel, bool remainingTerms);
  // The evaluation's remaining terms: the design model (with the intercept in
  // a mixture study without slack) less the evaluated model's terms.
  void SetRemainingTerms(const OoUserModel& designModel);
  // After a factorial augmentation: the evaluated terms, and with an order
  // above 3 the design-model terms up to it, leave the remaining terms.
  void TrimFactorialRemainingTerms();
  void InsertResponsesAt(int position, int count, const std::vector<OoResponse>* definitions);
  // Action 24: the results of the analysis behind the tree row (of every
  // analysis for the root and Design rows) dropped, the row shown again.
  void ResetAnalysisAtRow(int row);

  OoDesignColumnSettings m_columnSettings;
  // The run sheet's working copy and its edit history; null until a run sheet asks.
  std::shared_ptr<OoDesignTable> m_runSheetTable;
  std::vector<std::shared_ptr<OoAnalysisData>> m_analyses;
  std::shared_ptr<OoEvaluationData> m_evaluation;
  std::shared_ptr<OoDesignWizardResult> m_wizardResult;
  std::shared_ptr<OoDesign> m_design;
  std::shared_ptr<OoDesignTypeDescriptor> m_designTypeDescriptor;
  OoFileName m_fileName;
  OoNodeTree m_nodeTree;
  std::string m_graphSettingsText;
  // By response id: the model the file held, for responses whose default
  // diagnostics and model graph areas are not written.
  std::map<int, OoUserModel> m_modelsAsOpened;
  OoDocumentHost* m_host = nullptr;
};

// Posts document action 10 with the keep flag as its argument.
void PostShowFirstView(bool keepCurrentView);
// New analysis traits of the family for the design, with its mixture groups
// and the free-group flag (some group's components form a mixture of their
// own).
std::unique_ptr<OoAnalysisTraits> MakeDesignTraits(const OoDesign& design, int family, int slack);

// Posts document action 12 (the tree refresh) when a title of the tree changed.
void UpdateTreeTitles(OoDocument& document);

// The design model's matrix must fit into 1,024,000,000 bytes of doubles and
// 32,766 columns: the column limit for that many runs.
int DesignModelColumnLimit(int runCount);
// Removes the highest terms of the design model, last first, while its
// columns exceed the limit. Terms of degree 1, of the combined model and, in a
// design with more factors than its componentCount components, component x
// process factor terms are kept; the trimming stops when a pass removes
// nothing. Answers the column count left.
int TrimDesignModel(OoUserModel& model, const OoModelSpace& space, int columns, int limit, int componentCount,
                    int factorCount);

// The document of the process, made on first use; it installs the main
// frame's node-tree rebuild hook.
OoDocument& GetDocument();
// The kind (OoNodeKind) of the document's current navigation node; -1
// without one.
int GetCurrentNodeKind();

// The one lock of the document module: the main frame holds it while it
// replaces the current view after a tree change. The document's own
// operations never take it.
std::mutex& GetDocumentLock();
