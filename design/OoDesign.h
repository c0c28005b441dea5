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
// std::out_of_range; the accessors marked "no range check" trust theirs.
#include "design/OoDesignBase.h"
#include "factors/OoConstraint.h"
#include "foundation/OoIndex.h"
#include "foundation/OoRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class OoConfirmationDataTable;
class OoDesignDictionary;
class OoFilter;
class OoGraphSettingsStore;
class OoOptimization;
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
  // preanalysis list becomes other's (shared, not copied).
  virtual void Assign(const OoDesign& other);
  // ResetDesign.
  void Clear() { ResetDesign(); }
  // Back to the empty state; the block factor's definition, the preanalysis
  // members, the design-level response, the traits, the dictionary and the
  // file codings stay.
  void ResetDesign();

  // ============================================================ structure edits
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

  // ============================================================ factors
  // All factors, or those not held constant.
  int GetFactorCount(bool all = true) const;
  // -1: the block factor. No range check.
  OoFactor* GetFactor(int index) const;
  OoFactor* GetFactorAt(int index) const { return GetFactor(index); }
  OoFactor* GetFactorPtr(int index) const { return GetFactor(index); }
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

  // ============================================================ responses
  int GetResponseCount() const { return static_cast<int>(responses.size()); }
  // No range check.
  OoResponse* GetResponse(int index) const { return responses[static_cast<std::size_t>(index)].get(); }
  int GetResponseId(int index) const { return GetResponse(index)->index; }
  // -1 when no response has the id.
  int GetResponseIndex(int id) const;
  // The design-level response for a negative or unknown id.
  OoResponse* GetResponseById(int id) const;
  OoResponse* GetResponseAt(int id) const { return GetResponseById(id); }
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

  // ============================================================ runs
  // -1 when the row is out of range.
  int GetRunOrder(int row) const;
  // Ignored when the row is out of range.
  void SetRunOrder(int row, int runOrder);
  // Standard order of the first run with that run order; -1 when none.
  int GetStdOrderOfRun(int runOrder) const;
  // No range check.
  int GetDesignId(int row) const { return runs[static_cast<std::size_t>(row)].designId; }
  // Ignored when the row is out of range.
  void SetDesignId(int row, int id);
  EBuildPointType GetBuildPointType(int row) const { return runs[static_cast<std::size_t>(row)].buildPointType; }
  void SetBuildPointType(int row, EBuildPointType type) { runs[static_cast<std::size_t>(row)].buildPointType = type; }
  const std::string& GetRunComment(int row) const { return runs[static_cast<std::size_t>(row)].comment; }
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

  // ============================================================ study, analysis, members
  // 4 or 1 gives 3; 3 gives 1; any other 2.
  static int AnalysisFamilyOfStudy(int study);
  int GetAnalysisFamily() const;
  bool IsFactorialFamily() const;
  OoAnalysisTraits* GetAnalysisTraits() const { return traits.get(); }
  // Takes ownership; the old traits are released.
  void SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits> value) { traits = std::move(value); }
  // The design's user model takes the model's terms.
  void SetUserModel(const OoUserModel& model);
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
  void ReleaseGraphColumnsData() { graphColumnsData.reset(); }
  void SetLayoutFlag(bool value) { layoutFlag = value; }

  // ============================================================ reference point
  // A copy of the reference point; without all, the entries of held factors
  // are left out.
  void GetReferencePoint(OoFloatArray& out, bool all) const;
  // Stores the point: a copy when it has one value per factor or none;
  // otherwise held factors get 0 and the others the values in order (0 once
  // they run out).
  void SetReferencePoint(const OoFloatArray& values);

  // ============================================================ later design steps
  // Fills the analysis record of a response id (the design level for a
  // negative id) with the runs its analysis uses.
  void PrepareAnalysis(int id, const OoSortableArray<bool>* consideredFactors = nullptr);
  // The design level, then every response.
  void PrepareAllAnalyses();
  // The space point types of one run.
  void GetSpacePointTypes(std::map<int, int>& out, int run) const;
  // A simulated response's simulation still fits the design's factors.
  bool SimulationMatchesDesign(const OoResponseInfo& response) const;

  // ============================================================ contrasts (DesignContrasts.cpp)
  // The resolution of the design from its design-level record: without blocks
  // the shortest word of the defining relation found from the runs (0 when
  // there is none); with 2, 4 or 8 blocks the fraction resolution table's
  // entry; -1 for any other block count; 0 when no run is used.
  int GetResolution() const;

  // ============================================================ members, in order
  // Per-graph settings; remade by every reset.
  std::shared_ptr<OoGraphSettingsStore> graphSettings;
  // Empty until first asked for.
  std::shared_ptr<XYScatterGraphData> graphColumnsData;
  std::shared_ptr<OoOptimization> optimization;
  std::shared_ptr<OoConfirmationDataTable> confirmationTable;
  // "This data file created by " + product and major version after a reset.
  std::string notes;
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
};

// The first run's design id is -32768 or smaller than the second's.
bool LessByDesignId(const OoDesignPointInfo& a, const OoDesignPointInfo& b);
// out = the value as text through the filter; returns out.
const std::string& FormatByFilter(const OoRef<OoFilter>& filter, std::string& out, double value);
