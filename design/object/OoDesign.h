#pragma once
// OoDesign: the one experimental design of a document: its study and design
// type, runs, factors with their run values, the block factor, responses with
// their run values, the per-response analysis records, mixture groups, linear
// constraints (as entered and in the factors' default coding), a reference
// point, the user model, the optimization set-up, the confirmation table, the
// build-parameter dictionary and a few design-wide flags.
//
// Builders fill it, the run sheet edits it, the analysis reads it and the
// design files store it. Everything runs on one thread at a time; nothing is
// locked.
//
// Indices: a factor index is a position in the factor list and -1 means the
// block factor wherever stated; a response index is a position in the
// response list; a response id is the id of its definition (a negative id
// means the design level). A row is a position in the run array, equal to the
// run's standard order; a run order is the run's place in the randomized
// sequence. CheckFactorIndex and CheckRowIndex guard their index with
// std::out_of_range; the accessors marked "no range check" trust theirs (an
// OO_ASSERT tests them in Debug and sanitizer builds).
//
// Where the members are defined: each section below names the file that
// defines its members (in design/object/ unless a folder is given); the
// members before the first section and the inline ones live here. A topic
// file that only defines members of this class has no header of its own.
#include "design/object/OoDesignBase.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct OoBuildInfo;
class OoConfirmationDataTable;
class OoDesignDictionary;
class OoFactorSettings;
class OoFilter;
class OoFn;
class OoGraphSettingsStore;
class OoOptimization;
class OoRestrictedNode;
class OoUserModel;
class XYScatterGraphData;

// Slack component index of a design without one.
inline constexpr int kNoSlackComponent = -999;

class OoDesign : public OoDesignBase {
 public:
  // An empty design: study and design type 0, no runs, factors or responses.
  OoDesign();
  // A design of the study type with factorCount empty factors, no responses
  // and no runs.
  OoDesign(int studyTypeValue, int factorCount);
  ~OoDesign() override;

  // Copies other's structure and values into this design. Factors and
  // responses are updated in place, so outside holders of them see the new
  // definitions; those whose values differ get both change flags. The
  // preanalysis list becomes a copy of other's (never shared: a snapshot and
  // the design it was taken of are prepared and edited apart).
  virtual void Assign(const OoDesign& other);
  // Takes every member of read (a design just read from a file) while this
  // object stays, so that holders of pointers to the design see the new
  // study: what pointed at read (the optimization, the responses' model
  // spaces bound to it) points at this design afterwards, and the dictionary
  // and user model keep their objects and take read's content. read is left
  // with this design's former members and is to be discarded.
  void TakeContents(OoDesign& read);
  // Back to the empty state; the block factor's definition, the preanalysis
  // members, the design-level response, the traits, the dictionary and the
  // file codings stay.
  void Clear();

  // ============================================================ structure edits (OoDesignStructure.cpp)
  // Remakes runs, factors and responses for the current run count: every
  // value missing, ids 0.., design ids 1.., block factor categoric without
  // levels, constraints emptied, new preanalysis records.
  void SetSize(int factorCount, int responseCount);
  // Remakes runs and value columns for n runs (every value missing); the
  // definitions stay.
  void SetRunCount(int n);
  // Inserts count numeric factors (-1 .. 1) at position.
  void InsertFactors(int position, int count);
  // Removes factors with their model terms, bound constraints and criteria.
  bool DeleteFactors(int position, int count);
  // Drops the model terms of factors before their definitions change.
  bool RemoveFactorTerms(int position, int count);
  // The factors leave the analysis: their terms leave the traits' design
  // model, then RemoveFactorTerms. The definitions stay.
  bool IgnoreFactors(int position, int count);
  // Inserts responses with the smallest free ids and unique names.
  void InsertResponses(int position, int count, bool addCriteria);
  // Removes responses and their preanalysis records.
  bool DeleteResponses(int position, int count, bool updateOptimization);
  // Inserts runs with missing values; callers append at the end.
  bool InsertRuns(int position, int count, bool markChanged);
  // Removes runs (clipped to the array); run orders are not renumbered.
  bool DeleteRuns(int position, int count);
  // Gives the block factor n levels; typed block names stay.
  void SetBlockCount(int n);
  // Removes one block level, keeping the other names.
  void RemoveBlock(int block);
  // A block for new runs; adds one when every block has a label.
  int FindFreeBlock();
  // Sets a run's block; ignored past the block column.
  void SetRunBlock(int run, int block);
  // Makes the one-factor bound constraints match every factor's range.
  void UpdateBoundConstraints();
  // Rebuilds the coded constraint list; false when there are no constraints.
  bool RecodeConstraints();
  // RecodeConstraints, RefreshSpacePointTypes, CheckSimulatedResponses and
  // the graph-columns data dropped.
  void ResetDerivedData();
  // Every run's space point types computed again.
  void RefreshSpacePointTypes();
  // Simulated responses that no longer fit the design become normal ones
  // (message 234).
  void CheckSimulatedResponses();
  // Every response's models reset, every analysis prepared again, the
  // coded constraints rebuilt.
  bool ResetAllModels();
  // Clears held-constant flags, component pseudo values and (unless kept)
  // the mixture groups.
  void ClearBuildSettings(bool keepMixtureGroups);
  // Responses without an estimation method get REML (3) or ML (2).
  void FixEstimationMethods();
  // The design's user model takes the model's terms.
  void SetUserModel(const OoUserModel& model);

  // ============================================================ factors (OoDesign.cpp)
  // All factors, or those not held constant.
  int GetFactorCount(bool all = true) const;
  // -1: the block factor. No range check.
  OoFactor* GetFactor(int index) const;
  std::shared_ptr<OoFactor> GetFactorShared(int index) const;
  OoFactor* GetBlockFactor() const { return blockFactor.get(); }
  int GetBlockCount() const { return blockFactor->GetLevelCount(); }
  // Appends a copy of every definition; clearHolds clears both hold flags.
  void GetFactorInfos(std::vector<OoFactorInfo>& out, bool clearHolds) const;
  // Definition and value column of source copied into factor index (-1: block).
  void SetFactorInfo(int index, const OoFactor& source);
  // Factors of that kind; discreteAsNumeric counts a kind 0 or 1 factor of
  // subtype -99 as 1; held factors count only with all.
  int CountFactorsOfType(int type, bool discreteAsNumeric, bool all) const;
  // Factors of kind 2 or 3; held ones only with all.
  int GetComponentCount(bool all) const;
  bool HasFactorOfType(int type) const;
  bool HasCategoricFactors() const;
  bool HasMixtureComponents() const;
  bool HasProcessFactors() const;
  bool HasNumericOrMixtureFactors() const;
  // Components of both mixtures and a process factor.
  bool IsCombinedMixProcess() const;
  // 1 numeric factors and no components; 2 components; 3 no components; 4
  // and 5 components and no mixture groups; otherwise false.
  bool HasFactorsOfFamily(int code) const;
  // The block factor is held, or a factor is held constant without being fixed.
  bool HasFactorsHeldConstant() const;
  // No term of the model uses a factor held constant or one the design does
  // not have.
  bool AcceptsModel(const OoUserModel& model) const;
  // The component with the largest coded high (an earlier one wins a tie
  // within 1e-8); -1 when none.
  int GetLargestComponent() const;
  void AddFactorLevel(int index, double level);
  void RemoveFactorLevel(int index, double level);
  // Stores a factor value of a run (a row, or a run order) and returns a
  // pointer to it. Converted from display units unless storedUnits. A real
  // change sets the values-changed flag. Throws std::out_of_range for a bad
  // row or factor index (the block factor is not accepted).
  double* SetFactorValue(int run, int factor, double value, bool runIsRow, bool storedUnits);

  // ============================================================ responses (OoDesign.cpp)
  int GetResponseCount() const { return static_cast<int>(responses.size()); }
  // No range check.
  OoResponse* GetResponse(int index) const {
    OO_ASSERT(index >= 0 && static_cast<std::size_t>(index) < responses.size(), "response index out of range");
    return responses[static_cast<std::size_t>(index)].get();
  }
  int GetResponseId(int index) const { return GetResponse(index)->index; }
  // -1 when no response has the id.
  int GetResponseIndex(int id) const;
  // The design-level response for a negative or unknown id.
  OoResponse* GetResponseById(int id) const;
  // The id must exist (null otherwise).
  OoResponse* FindResponseById(int id) const;
  // Empty when no response has the id.
  std::shared_ptr<OoResponse> GetResponseShared(int id) const;
  std::shared_ptr<OoResponseInfo> GetResponseInfoShared(int id) const;
  void SetResponseInfo(int index, const OoResponse& source);
  // Gives the response the transformation; the optimization's goal limits
  // follow it. The id must exist.
  void SetResponseTransform(int id, const OoTransform& transform);
  bool HasTransformedResponses() const;

  // ============================================================ runs (OoDesign.cpp)
  // -1 when the row is out of range.
  int GetRunOrder(int row) const;
  // Ignored when the row is out of range.
  void SetRunOrder(int row, int runOrder);
  // Standard order of the first run with that run order; -1 when none.
  int GetStdOrderOfRun(int runOrder) const;
  // No range check.
  int GetDesignId(int row) const { return GetRun(row).designId; }
  // Ignored when the row is out of range.
  void SetDesignId(int row, int id);
  // EBuildPointType of a run.
  int GetBuildPointType(int row) const { return GetRun(row).buildPointType; }
  void SetBuildPointType(int row, int type) { GetRun(row).buildPointType = type; }
  const std::string& GetRunComment(int row) const { return GetRun(row).comment; }
  void SetRunComment(int row, const std::string& text);
  // False when the run is out of range; otherwise every factor's stored value.
  bool GetRunFactorValues(int run, OoFloatArray& out) const;
  // The run order of every row the record uses, in its order.
  void GetUsedRunOrders(OoIndex& out, const OoPreanalysis& preanalysis) const;
  bool HasIgnoredRuns() const;
  bool HasVerificationRuns() const;
  // The row of a run: runIsRow returns run itself, otherwise the row whose
  // run order is run (-1 when none). Throws std::out_of_range "Row index %1%
  // is invalid, must be between 0 and %2%." when run is not a valid row
  // number.
  int CheckRowIndex(int run, bool runIsRow) const;
  // Throws std::out_of_range "Factor index %1% is invalid, must be between 0
  // and %2%." unless 0 <= factor < factor count.
  void CheckFactorIndex(int factor) const;

  // ============================================================ study, analysis, members (OoDesign.cpp)
  // 4 or 1 gives 3; 3 gives 1; any other 2.
  static int AnalysisFamilyOfStudy(int study);
  int GetAnalysisFamily() const;
  bool IsFactorialFamily() const;
  OoAnalysisTraits* GetAnalysisTraits() const { return traits.get(); }
  // Takes ownership; the old traits are released.
  void SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits> value) { traits = std::move(value); }
  OoUserModel& GetUserModel() const { return *userModel; }
  const std::vector<OoMixtureGroup>& GetMixtureGroups() const { return mixtureGroups; }
  std::vector<OoMixtureGroup>& GetMixtureGroups() { return mixtureGroups; }
  bool HasMixtureGroups() const { return !mixtureGroups.empty(); }
  const OoMixtureGroup& GetMixtureGroup(int index) const { return mixtureGroups[static_cast<std::size_t>(index)]; }
  double GetMixtureTotal() const { return mixtureTotal; }
  bool HasConstraints() const { return !constraints->empty(); }
  // More constraints than two per component (held ones included) plus two
  // per mixture group.
  bool HasExtraConstraints() const;
  const OoConstraintList& GetConstraintList() const { return *constraints; }
  OoConstraintList& GetConstraintList() { return *constraints; }
  const OoConstraintList& GetCheckConstraints() const { return *codedConstraints; }
  // The list as entered becomes a copy; the coded list is rebuilt.
  void SetConstraints(const std::vector<OoConstraint>& list);
  // The coded copy of constraints in actual units: each re-expressed in the
  // factors' default coding, sign +1.
  void CodeConstraints(const std::vector<OoConstraint>& in, OoConstraintList& out) const;
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return optimization; }
  const std::shared_ptr<OoConfirmationDataTable>& GetConfirmationTable() const { return confirmationTable; }
  const std::shared_ptr<XYScatterGraphData>& PeekGraphColumnsData() const { return graphColumnsData; }
  // The graph-columns data, made on the first call and refreshed from the
  // design on every later one (DesignGraphColumns.cpp).
  const std::shared_ptr<XYScatterGraphData>& GetGraphColumnsData();
  void ReleaseGraphColumnsData() { graphColumnsData.reset(); }
  void SetLayoutFlag(bool value) { layoutFlag = value; }

  // ============================================================ reference point (OoDesign.cpp)
  // A copy of the reference point; without all, the entries of held factors
  // are left out.
  void GetReferencePoint(OoFloatArray& out, bool all) const;
  // Stores the point: a copy when it has one value per factor or none;
  // otherwise held factors get 0 and the others the values in order (0 once
  // they run out).
  void SetReferencePoint(const OoFloatArray& values);

  // ============================================================ simulation check (DesignSimulationCheck.cpp)
  // A simulated response's simulation still fits the design's factors.
  bool SimulationMatchesDesign(const OoResponseInfo& response) const;

  // ============================================================ contrasts (steps/DesignContrasts.cpp)
  // The resolution of the design from its design-level record: without blocks
  // the shortest word of the defining relation found from the runs (0 when
  // there is none); with 2, 4 or 8 blocks the fraction resolution table's
  // entry; -1 for any other block count; 0 when no run is used.
  int GetResolution() const;

  // ============================================================ run status and lookup (DesignRuns.cpp)
  // Run indices are trusted (0 <= run < run count) unless stated. A response
  // id that names no response reads the design-level response: no values,
  // nothing ignored.
  //
  // Display status of a run for a response (GetRunDisplayStatus): 0
  // Missing, 1 Normal, 2 Ignored, 3 Highlighted, 4 Verification; missing
  // first, then ignored (row or response), then the stored status.
  // ERowStatus of a run.
  int GetRowStatus(int run) const { return GetRun(run).rowStatus; }
  // Stored status highlighted when on, else normal, whatever it was.
  void SetRunHighlighted(int run, bool on);
  // Stored status ignored; or, for id >= 0, the response ignores the run.
  bool IsRunIgnored(int run, int id) const;
  // For id >= 0: the response's value in the run is missing.
  bool IsResponseMissing(int run, int id) const;
  // Stored status highlighted (verification) and, for id >= 0, the response
  // does not ignore the run.
  bool IsRunHighlighted(int run, int id) const;
  bool IsVerificationRun(int run, int id) const;
  // Neither ignored nor a verification run.
  bool IsRunUsable(int run) const;
  int GetRunDisplayStatus(int run, int id) const;
  // Run order + 1, decorated by the display status: "(5)" missing, "{5}"
  // ignored, "[5]" verification, "5*" highlighted, "5" normal; "Run #" for a
  // negative run.
  std::string GetRunLabel(int run, int id) const;
  // The mixture total of the components (one per mixture group, or 1; relative
  // sqrt(3e-12)) and every factor's range: a categoric index 0 <= v < level
  // count, a numeric |v| <= CodedMaximum. Missing values pass with allowMissing.
  bool IsRunPointValid(int run, bool allowMissing) const;
  // Every factor's stored value equals the point's entry (relative 3e-12).
  bool IsRunAtPoint(int run, const OoFloatArray& point) const;
  // Appends the runs at the point whose display status for the id is
  // requested: their response values (id >= 0), run orders and standard
  // orders. Only normal and highlighted requested: the used runs of the id's
  // record are searched, without status or validity tests.
  void CollectRunsByStatus(const OoFloatArray& point, int id, const std::map<int, bool>& statuses,
                           std::vector<double>& values, OoIndex& runOrders, OoIndex& standardOrders) const;
  // out = every factor's stored value in the run (the block factor excluded).
  void GetRunPoint(OoFloatArray& out, int run) const;
  // Factor-count entries, all missing for a run outside the run array.
  OoFloatArray GetRunPointArray(int run) const;
  // Row k = the point of listed run k; a run outside the array leaves its row.
  void GetRunPoints(OoFloatArrayArray& out, const OoIndex& runList) const;
  // Entry k = the response's value in listed run k (all missing for id < 0);
  // with a copy, the listed runs are appended to it.
  void GetResponseValuesForRuns(OoFloatArray& out, int id, const OoIndex& runList, OoIndex* copy) const;
  // The design id the point earns among the first runLimit runs (-1: all):
  // 0 at the centre point, else the first matching run's id (within a
  // relative 0.0003), else the largest id + 1 (1 when none).
  int FindRunWithPoint(const OoFloatArray& point, int runLimit) const;
  // Smallest number of runs sharing a group number; 0 without runs.
  int GetSmallestGroupSize() const;
  // Distinct group numbers over all runs.
  int CountAllGroups() const { return GetGroupCount(-1, true); }
  // Group number -> no run of the group has a value in any response.
  std::map<int, bool> GetGroupsWithoutData() const;
  // Distinct design ids (-32768 sorts first); 1 without runs.
  int CountDistinctDesignIds() const;
  // out := the run positions 0 .. n - 1 sorted stably by the comparison of
  // their records (LessByRunOrder, LessByDesignId); out is left as it is when
  // the design has no runs.
  void SortRuns(OoIndex& out, bool (*less)(const OoDesignPointInfo&, const OoDesignPointInfo&)) const;
  // The run orders are 0, 1, ..., run count - 1.
  bool AreRunOrdersComplete() const;
  // Read in run order, the groups start at 0 and never skip or go back; true
  // without groups or hard-to-change factors. A run order held by no run
  // gives false.
  bool AreGroupsInRunOrder() const;
  // Read in run order, each change of group starts the next number from 0
  // (the groups keep their runs, only their numbers change).
  void RenumberGroups();
  // No term uses a held or single-valued factor, or an index past the factors.
  bool IsModelUsableForDesign(const OoUserModel& model) const;
  // Lowest and highest value of a computed model over the runs that are not
  // ignored and have no missing factor value; both missing when the model is
  // not valid.
  OoFloatRange GetCompModelRangeOverRuns(const OoFn& model) const;
  // Distinct group numbers (0 for every run when groups are switched off)
  // over all runs, or over the used runs of the id's record; at least 1.
  int GetGroupCount(int id, bool allRuns) const;
  // Largest group number (2147483647 counts as unset); 0 when unset or when
  // groups are switched off.
  int GetMaxGroup() const;
  // The tolerance level of the design's graph settings (their default
  // record), or the math preference ToleranceLevel when it has none.
  double GetGraphToleranceLevel() const;

  // ============================================================ space point types (SpacePointTypes.cpp)
  // The space point types of one run.
  void GetSpacePointTypes(std::map<int, int>& out, int run) const;
  // A point has one stored value per factor. Categoric factors take no part.
  // Every entry not at +-1 (relative 3e-12) belongs to a categoric factor.
  bool IsFactorialPoint(const OoFloatArray& point) const;
  // Numeric entries within 3e-4 of 0, components within relative 0.0003 of
  // the reference point; false without a full reference point.
  bool IsCentrePoint(const OoFloatArray& point) const;
  // Every non-categoric entry at an end or the middle (3e-4); exactly one in
  // the middle.
  bool IsEdgeCentrePoint(const OoFloatArray& point) const;
  // As above; exactly one not in the middle.
  bool IsFaceCentrePoint(const OoFloatArray& point) const;
  // At least two non-categoric entries, all but exactly one exactly 0.
  bool IsAxialPoint(const OoFloatArray& point) const;
  // Every non-categoric entry at least 3e-4 inside both ends.
  bool IsInteriorPoint(const OoFloatArray& point) const;

  // ============================================================ preanalysis (DesignPreanalysis.cpp)
  // Fills the analysis record of a response id (the design level for a
  // negative id) with the runs its analysis uses.
  void PrepareAnalysis(int id, const OoSortableArray<bool>* consideredFactors = nullptr);
  // Every analysis prepared again: the design level, then every response.
  void PrepareAllAnalyses();
  // Fills the record: the used, ignored and verification runs of the id's
  // analysis over the considered factors (all when null). Runs with a missing
  // block or considered-factor value, or a group outside 0 .. GetMaxGroup,
  // are marked ignored in the design.
  void FillPreanalysis(OoPreanalysis& record, int id, const OoSortableArray<bool>* consideredFactors);
  // The design-level record for a negative id, else the response's record
  // (null for an unknown id).
  OoPreanalysis* GetPreanalysis(int id) const;
  OoPreanalysis* GetPreanalysisDesignLevel() const { return designPreanalysis.get(); }
  // No factor varies, or the response's traits count no factor that is not
  // held constant.
  bool IsAnalysisEmpty(int id) const;
  OoIndex GetIgnoredRunOrders(const OoPreanalysis& record) const;
  OoIndex GetVerificationRunOrders(const OoPreanalysis& record) const;
  // The response's values in the record's used runs, transformed.
  void GetResponseValues(OoFloatArray& out, int id, const OoPreanalysis& record) const;
  // The untransformed values in the used runs of the id's record.
  void GetUsedResponseValuesRaw(std::vector<double>& out, int id) const;
  // The factor's (-1: block) values in the design-level record's used runs.
  void GetUsedFactorValues(int factor, OoFloatArray& out) const;
  // The values of the factor (-1: block) in the display coding, one per run
  // that the response's analysis uses, in the order of its record's used
  // runs, then (withVerification) one per verification run of the record.
  // Empty for an unknown response or factor.
  void GetAnalysisColumnValues(int factor, int id, bool withVerification, OoFloatArray& out) const;
  // The group number of the same runs, in the same order.
  void GetAnalysisRunGroups(int id, bool withVerification, OoFloatArray& out) const;
  // One row per factor, one column per used run (in run order with the flag).
  void GetFactorMatrix(OoMatrix& out, const OoPreanalysis& record, bool inRunOrder) const;
  // Block sum of squares and degrees of freedom of the values y over the
  // record's used runs (y may be empty: counts only). True when df != 0.
  bool ComputeBlockSS(const OoPreanalysis& record, double& sumOfSquares, int& degreesOfFreedom, const OoFloatArray& y,
                      OoStringArray& blockNames, OoSortableArray<std::int16_t>& runsPerBlock) const;
  struct PureError {
    double sumOfSquares = 0.0;
    int degreesOfFreedom = 0;
  };
  // Pure error over the replicated points (relative 0.0003, same block) of
  // the record's used runs; y may be empty (df only). True when df > 0.
  bool ComputePureError(PureError& out, const OoPreanalysis& record, const OoFloatArray& y) const;
  // For a factorial analysis of one varying categoric factor: used runs per
  // level; otherwise counts are left alone.
  void CountRunsPerLevel(int id, OoSortableArray<std::int16_t>& counts) const;
  // The analysis of the id is factorial (traits, or study type 4 or 1 at the
  // design level without traits).
  bool IsFactorialAnalysis(int id) const;

  // ============================================================ moment matrix (DesignMomentMatrix.cpp)
  // The moment matrix of the user model over the design space; with blocks,
  // block columns after the intercept (in front with mixture components).
  void GetMomentMatrix(OoMatrix& out, bool withBlocks);

  // ============================================================ mixtures (DesignMixtures.cpp)
  // Points hold one value per factor in the factor's default coding; in that
  // coding the components of one mixture add up to 1.
  //
  // Replaces the group list: record j (counting every record) gives its
  // components type j + 2; a record whose totalIsFactor flag is set is skipped.
  void SetMixtureGroups(const std::vector<OoMixtureGroup>& groups);
  // The first group listing the component; -1 when none does.
  int GetMixtureGroupOf(int component) const;
  // Total and pseudo ranges of every component of that component's type; a
  // missing total is resolved from the factor, its group or the design.
  void SetComponentTotal(int component, double total);
  // kCodingLPseudo (2) or kCodingUPseudo (4) by the first component; 2 without.
  int GetMixtureDefaultCoding() const;
  // Every mixture of the point adds up (relative tolerance); units 2: actual
  // values against the totals, otherwise coded values against 1. Held
  // components subtract from the target. A missing value fails.
  bool CheckMixtureSums(const OoFloatArray& point, double tolerance, int units) const;
  // All missing, or the mixture sums (3e-4) and every coded constraint hold.
  bool IsPointFeasible(const OoFloatArray& point) const;
  // Fills missing values, rescales and clamps the free components so that
  // each mixture adds up, then projects toward the fallback point across each
  // violated coded constraint. False when it can't; adjusted says whether the
  // point changed and may be stored.
  bool CompleteMixturePoint(OoFloatArray& point, const OoFloatArray& fallback, bool& adjusted,
                            OoZRArray<bool> kept) const;
  // CompleteMixturePoint with nothing kept.
  bool CompleteAndCheckPoint(OoFloatArray& point, const OoFloatArray& fallback, bool& adjusted) const;
  // One clamping step of the completion for component l; lastFree is the last
  // component the completion may change.
  void ClampComponent(OoFloatArray& point, double& excess, bool& unsettled, int l, int lastFree) const;

  // ============================================================ constraints (steps/DesignMixtureConstraints.cpp)
  // Appends x_p >= low and x_p <= high for every qualifying factor (discrete,
  // or not categoric and, with processOnly, not a component); held factors
  // take no position unless includeHeld.
  void AddFactorBoundConstraints(std::vector<OoConstraint>& list, bool processOnly, bool includeHeld) const;
  // Appends x_i >= low and x_i <= high for every component.
  void AddComponentBoundConstraints(std::vector<OoConstraint>& list) const;
  // Marks the factors tied together by coded constraints (and the used
  // components of a constrained mixture); answers the number marked.
  int MarkConstrainedFactors(OoSortableArray<bool>& out, const OoUserModel& model) const;
  // Merges the listed components (ascending) into target, which follows its
  // new index. Constraints that a run then violates are dropped.
  bool CombineComponents(int& target, const OoSortableArray<int>& list);
  // Completes, checks and repairs the runs after a design has been read.
  void CheckMixtureConstraints();
  // True when every run meets the coded constraints and the mixture sums;
  // else the failing runs go to bad and a message is queued (157, 87, 69).
  bool CheckRunsAgainstConstraints(OoSortableArray<int>& bad) const;
  // -1 with the first run whose components are missing or do not add up to
  // the target; the run count when every run adds up.
  int FindRunWithBadMixtureSum(double target, int& run) const;

  // ============================================================ reference point computation (DesignReferencePoint.cpp)
  // The first feasible candidate (typed runs, current point, centre runs, box
  // centre, centroid and vertex averages) is stored and copied to out: true.
  // Otherwise the average of the runs is stored anyway: false.
  bool ComputeReferencePoint(OoFloatArray& out);

  // ============================================================ model graph settings (DesignFactorSettings.cpp)
  // A fresh set for the design's factors, filled from the runs and the
  // reference point.
  void InitFactorSettings(OoFactorSettings& settings) const;
  // Every factor's name and number format into the settings.
  void CopyFactorNamesTo(OoFactorSettings& settings) const;
  // The runs (ascending) not ignored, or all with includeIgnored, that lie on
  // the settings' slice (within 0.02); every such run without settings.
  void GetRunsOnSlice(OoSortableArray<int>& runList, const OoFactorSettings* settings, bool includeIgnored) const;

  // ============================================================ confirmation table (DesignConfirmationTable.cpp)
  // Empties the confirmation table: its data sets, cells, alpha and side.
  void RefreshConfirmationTable();
  // One confirmation column per response (resized to 1 row, cells cleared,
  // when the count differs), each with the response's name and number format,
  // editable unless the response is simulated.
  void SyncConfirmationResponses();

  // ============================================================ run order and groups (steps/DesignRandomization.cpp)
  // A new tree (levels 4 to 0) of the rows, visited in run order or in row
  // order: block, second group, group, then one leaf per run holding its run
  // order (byRunOrder) or its row. With onlyUsed, rows ignored for the
  // response, missing its value or marked verification are left out.
  std::unique_ptr<OoRestrictedNode> BuildRestrictedTree(int id, bool onlyUsed, bool byRunOrder) const;
  // A new tree whose groups follow the settings of the hard-to-change
  // factors along the run order; leaves hold rows, levels 2 and 1 numbered.
  std::unique_ptr<OoRestrictedNode> BuildGroupTree() const;
  // Every run order in a new sequence, shuffled below the node of that level
  // and id (see OoRestrictedNode::Shuffle) and regrouped by block, second
  // group and group.
  OoIndex GetRestrictedOrder(int id, int level) const;
  // Run orders 0, 1, 2, ... in their present sequence.
  void CompactRunOrder();
  // Message 341 once when a hard-to-change factor keeps its setting across a
  // group boundary along the run order.
  void CheckGroupResets();
  // 0 when groups are switched off. No range check.
  int GetRunGroup(int row) const;
  // Ignored for a row out of range.
  void SetRunGroup(int row, int group);
  // Some factor has the change class (any class but 0 for 0); false when
  // groups are switched off.
  bool HasHardToChangeFactors(int changeClass = 0) const;
  // The used runs of the id's record lie in more than one group.
  bool IsGroupVaried(int id) const;
  // Fills the program-wide letter-case table from the factors' change classes.
  void RecordFactorChangeClasses() const;

  // ============================================================ run status edits (steps/DesignRunSetEdits.cpp)
  // Gives the rows (those past the run count dropped) the status. A status
  // taking runs out of the analysis (ignored, verification) that would leave
  // a factor at a single level asks message 128 first; No changes nothing.
  // Answers (some status changed, the set of analysed runs changed); when the
  // set changed every factor and the block factor get both change flags.
  std::pair<bool, bool> SetRowStatus(const std::set<int>& rows, int status);  // ERowStatus

  // ============================================================ analysis traits (DesignAnalysisTraits.cpp)
  // New traits of the model kind (3 factorial, any other polynomial) over the
  // design's factors (shared) and the design's model; the definitive-screening
  // flag is set for design type 26. A negative slack means none.
  std::unique_ptr<OoAnalysisTraits> MakeAnalysisTraits(int kind, int slack) const;

  // ============================================================ build-parameter dictionary (DesignDictionarySync.cpp)
  // No key that belongs to the design's kind lacks a value.
  bool IsDictionaryComplete() const;
  // Stores the build settings read from an XML design file under the
  // dictionary keys of the design's kind (setting that kind first). Always
  // true.
  bool ApplyBuildInfo(const OoBuildInfo& settings);

  // ============================================================ runs as a candidate file (DesignCandidateExport.cpp)
  // Asks for a candidate file (offering MakeCandidateFileName of the factors)
  // and writes one candidate point per run (point i from run i) holding the
  // stored value of every factor; nothing when the user cancels.
  void SaveRunsAsCandidates() const;

  // ============================================================ factor checks (DesignFactorChecks.cpp)
  // Tests factor index (-1: the block factor) against the runs the record
  // uses. A numeric or mixture factor, not held, taking a single value there
  // (relative 3e-12): message 196 is asked, and Yes holds it constant (its
  // ignored flag) and takes it out of the models; the result is false. A
  // categoric factor loses the levels the runs don't use (message 195 shown
  // when they changed); true when it became held constant here.
  bool CheckFactorVariation(int factor, const OoPreanalysis& record);
  // The whole plot for row: (run order, group) of the first other row with
  // exactly the same values of every factor of change class other than 0 and
  // of the block factor; else (largest run order of the other rows, their
  // largest group + 1); (-1, 0) without other rows.
  std::pair<int, int> FindWholePlotFor(int row) const;
  // Factors (not the block factor) whose change class is changeClass.
  int CountFactorsOfHardness(int changeClass) const;
  // The factor (-1: block) is held constant: its terms leave the design
  // model and the traits' design model, and every response whose model uses
  // it has its models reset.
  void TakeFactorOutOfModels(int factor);

  // ============================================================ master term list (steps/DesignModelTerms.cpp)
  // Rebuilds the analysis traits and their design model (the master term
  // list every analysis chooses its model from): historical slack fixed,
  // mixture group orders limited, factors tested again over the design-level
  // runs, the list trimmed to the computation's limits (message 131), the
  // user model's terms added, and every response's models given the new
  // model space.
  void BuildMasterTermList();
  // Keeps a mixture's candidate model consistent with the slack component
  // (negative: none) and the components in use; rebuilds the user model at its
  // order when its free component differs from the slack. False when the
  // candidate was cleared.
  bool MakeModelTerms(int slack, OoUserModel& candidate, OoUserModel& user) const;

  // ============================================================ change bookkeeping (DesignChangeBookkeeping.cpp)
  // Acts on the first three change flags of the block factor, the factors and
  // the responses and clears them: stale analyses prepared again, the traits
  // and design model kept consistent, changed responses' transformations
  // reset. designChanged: the values-changed flag; redo: every analysis must
  // be redone; changedResponses: one element per response, set for those to
  // refit; thirdFlag: some third flag was set.
  void ConsumeChangeFlags(bool& designChanged, bool& redo, std::vector<bool>& changedResponses, bool& thirdFlag);

  // ============================================================ members, in order
  // Per-graph settings; remade by every reset.
  std::shared_ptr<OoGraphSettingsStore> graphSettings;
  // Empty until first asked for.
  std::shared_ptr<XYScatterGraphData> graphColumnsData;
  std::shared_ptr<OoOptimization> optimization;
  std::shared_ptr<OoConfirmationDataTable> confirmationTable;
  // "This data file created by " + product and major version after a reset.
  std::string notes;
  // The Design Wizard's answers that led to the design; "" after a reset.
  std::string wizardAnswerPath;
  int slackComponent = kNoSlackComponent;
  double mixtureTotal = 0.0;
  // In actual units; never null.
  std::unique_ptr<OoConstraintList> constraints;
  // In the factors' default coding; never null.
  std::unique_ptr<OoConstraintList> codedConstraints;
  std::shared_ptr<OoDesignDictionary> dictionary;
  // Codings (ECoding) of the values a design file reads or writes.
  int processFileCoding = 0;
  int mixtureFileCoding = 0;
  // Set when a format edit turned the forced precision off, cleared before
  // every format edit of a factor or response; nothing reads it yet.
  std::uint8_t formatMark = 0;
};

// The first run's design id is -32768 or smaller than the second's.
bool LessByDesignId(const OoDesignPointInfo& a, const OoDesignPointInfo& b);
// The first run comes earlier in run order than the second.
bool LessByRunOrder(const OoDesignPointInfo& a, const OoDesignPointInfo& b);
// out = the value as text through the filter; returns out.
const std::string& FormatByFilter(const OoRef<OoFilter>& filter, std::string& out, double value);
