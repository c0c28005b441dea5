#pragma once
// OoBuildContext: the state of one design build. It holds what the user has
// chosen so far in the design wizard and the design-build window (study type,
// family, factor counts by kind, responses, blocks, model orders), the three
// definition tables the build pages edit (factors, responses, block names),
// the linear constraints of each factor group, the candidate data of
// candidate-based families, every registered builder with the one chosen now,
// and the design into which the build goes (not owned).
//
// The design-build window and the script commands create one context per
// build and delete it when done. Builders reach it through their context
// pointer and the Ctx* accessors.
//
// Factor counts by kind: [0] numeric, [1] categoric, [2] components of the
// first and [3] of the second mixture group. Factor kinds (EFactorType): 0
// categoric, 1 numeric, 2 and 3 the components of the two mixture groups.
#include "builders/driver/DesignBuilderInterface.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoZRArray.h"
#include "model/functions/OoUserModel.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AlgCandidateData;
class OoBlockNamesTable;
class OoBuildAliasLists;
class OoDesign;
class OoFactorTable;
class OoResponseTable;
struct OoCandidateCounts;
struct OoDesignTypeDescriptor;

// The first fields of a build context, with their defaults. The application
// shell seeds a new design-type descriptor from a stand-alone copy
// (InitBuildDefaults).
struct OoBuildDefaults {
  std::int32_t studyType = kStudyResponseSurface;
  // 0 randomized, 1 split-plot.
  std::int32_t splitPlotKind = 0;
  // EDesignType of the chosen family; the factor table reads this field.
  std::int32_t designType = kDesignOneFactor;
  std::int32_t subtype = 0;
  std::int32_t spareCount = 0;
  // Mixture components over both component groups.
  std::int32_t mixtureComponentTotal = 0;
  std::int32_t responseCount = 1;
  std::int32_t secondCount = 1;
  std::int32_t blockCount = 1;
  // The mixture slack component; -1 none.
  std::int16_t slackComponent = -1;
  std::int32_t runCount = 1;
  std::int32_t processModelOrder = 2;
  std::array<std::int32_t, 2> mixtureModelOrders{2, 2};
  // 0 first, 1 second mixture group: selects the constraint list and totals.
  std::int32_t currentComponentGroup = 0;
};

// Puts every field of the record back to its default.
void InitBuildDefaults(OoBuildDefaults& defaults);

class OoBuildContext : public OoBuildDefaults {
 public:
  using BuilderList = std::vector<std::unique_ptr<DesignBuilderInterface>>;

  // Factor-count slots.
  static constexpr int kNumericSlot = 0;
  static constexpr int kCategoricSlot = 1;
  static constexpr int kFirstGroupSlot = 2;
  static constexpr int kSecondGroupSlot = 3;

  // A context for a build into design (not owned; it may be null when the
  // descriptor was not filled from a design). The descriptor's first flag
  // (a choice is held) gives the study, split-plot kind and counts; its
  // second flag (filled from a design) loads the tables, the model, the block
  // factor and the constraints from the design. The builder of the design
  // reads its stored settings when the second flag is set or
  // loadStoredSettings asks for it.
  OoBuildContext(OoDesign* design, const OoDesignTypeDescriptor& descriptor, bool loadStoredSettings);
  ~OoBuildContext();

  OoBuildContext(const OoBuildContext&) = delete;
  OoBuildContext& operator=(const OoBuildContext&) = delete;

  // ------------------------------------------------------------ counts
  // The count the factor-count page edits.
  int GetFactorCount() const;
  // Every factor the current builder builds; 0 when it allows none.
  int GetTotalFactorCount() const;
  int GetNumericFactorCount() const;
  // Kind 0 categoric, 2 and 3 that group's components, else numeric.
  int GetCountByKind(int kind) const;
  // 0 and 1 the groups' components, -2 categoric, else numeric.
  int GetCountByKind2(int index) const;
  void SetFactorCount(int n);
  void SetCountByKind(int kind, int n);
  const std::array<std::int32_t, 4>& GetFactorCounts() const { return mFactorCounts; }
  // The factor kinds of the current builder's family.
  std::set<int> GetFamilyFactorKinds() const;

  // ------------------------------------------------------------ constraints
  // Index of the constraint list of a factor kind: 0 -> 0, 1 -> 2, 2 -> 0,
  // 3 -> 1 (any other kind: 2).
  static int ConstraintListOfKind(int kind);
  // 0 for a mixture study, the current factor kind's list for a combined
  // study, 2 otherwise.
  int GetActiveConstraintIndex() const;
  OoConstraintList& GetConstraintsForKind(int kind);
  OoConstraintList& GetActiveConstraints();
  // Replace a list and clear its ranges-searched bit.
  void SetActiveConstraints(const OoConstraintList& list);
  void SetConstraintsForKind(int kind, const OoConstraintList& list);
  // Empty a list; the number of constraints it held.
  int ClearConstraintsForKind(int kind);
  int ClearActiveConstraints();
  // Copies of the three lists.
  std::vector<OoConstraintList> CopyConstraintLists() const;
  // The kind is not searched in the factor table and its list's bit is clear.
  void ResetRangeSearch(int kind);
  bool AreRangesSearched(int list) const { return mRangesSearched.test(static_cast<std::size_t>(list)); }
  void SetRangesSearched(int list, bool searched) { mRangesSearched.set(static_cast<std::size_t>(list), searched); }

  // ------------------------------------------------------------ builders
  // Creates every builder in wizard order; the first header becomes the
  // current builder. With loadStoredSettings the builder whose study type,
  // split-plot kind and design type equal the design dictionary's reads it.
  void RegisterBuilders(bool loadStoredSettings);
  // The current builder; throws std::runtime_error "No builder found for "
  // + the name of the design type when there is none.
  DesignBuilderInterface& FindBuilder() const;
  DesignBuilderInterface* GetCurrentBuilder() const { return mCurrentBuilder; }
  void SetCurrentBuilder(DesignBuilderInterface* builder) { mCurrentBuilder = builder; }
  const BuilderList& GetBuilders() const { return mBuilders; }
  // Appends a builder to the list (the context owns it).
  DesignBuilderInterface& AddBuilder(std::unique_ptr<DesignBuilderInterface> builder);

  // ------------------------------------------------------------ members
  OoFactorTable* GetFactorTable() const { return mFactorTable.get(); }
  const std::shared_ptr<OoFactorTable>& GetFactorTableShared() const { return mFactorTable; }
  const std::shared_ptr<OoResponseTable>& GetResponseTable() const { return mResponseTable; }
  const std::shared_ptr<OoBlockNamesTable>& GetBlockNamesTable() const { return mBlockNamesTable; }
  OoFactor& GetBlockFactor() { return mBlockFactor; }
  const OoFactor& GetBlockFactor() const { return mBlockFactor; }
  int GetCurrentCombinedPage() const { return mCurrentCombinedPage; }
  void SetCurrentCombinedPage(int page) { mCurrentCombinedPage = page; }
  int GetCurrentFactorKind() const { return mCurrentFactorKind; }
  void SetCurrentFactorKind(int kind) { mCurrentFactorKind = kind; }
  bool IsCoordinateExchange() const { return mCoordinateExchange; }
  void SetCoordinateExchange(bool on) { mCoordinateExchange = on; }
  bool IsEvaluationValid() const { return mEvaluationValid; }
  void SetEvaluationValid(bool valid) { mEvaluationValid = valid; }
  void SetDesignBuilt(bool built) { mDesignBuilt = built; }
  const std::shared_ptr<OoBuildAliasLists>& GetBuildEvaluation() const { return mBuildEvaluation; }
  void SetBuildEvaluation(std::shared_ptr<OoBuildAliasLists> evaluation) { mBuildEvaluation = std::move(evaluation); }
  OoUserModel& GetEvaluationModel() { return mEvaluationModel; }
  // The current builder was set up by OoDesignBuilder::BeginBuild.
  bool IsBuilderSetUp() const { return mBuilderSetUp; }
  void SetBuilderSetUp(bool setUp) { mBuilderSetUp = setUp; }
  // The design model was given by a script (the build's power report keeps
  // it as it is).
  bool IsModelFromScript() const { return mModelFromScript; }
  void SetModelFromScript(bool fromScript) { mModelFromScript = fromScript; }
  OoCandidateCounts* GetCandidateSettings() const { return mCandidateSettings; }
  // The model the build's power is evaluated for, apart from the design
  // model; it counts only once the user chose it (the response page's Edit
  // Model).
  bool IsPowerModelChosen() const { return mPowerModelChosen; }
  void SetPowerModelChosen(bool chosen) { mPowerModelChosen = chosen; }
  OoUserModel& GetPowerModel() { return mPowerModel; }
  const OoUserModel& GetPowerModel() const { return mPowerModel; }

  // ------------------------------------------------------------ builder accessors
  OoDesign* CtxGetDesign() const { return mDesign; }
  OoUserModel& CtxGetModel() { return mDesignModel; }
  std::vector<OoMixtureGroup>& CtxGetMixtureGroups() { return mMixtureGroups; }
  bool CtxHasMixtureGroups() const { return !mMixtureGroups.empty(); }
  AlgCandidateData* CtxGetCandidateData() const { return mCandidateData.get(); }
  // The context takes ownership; a previous set is deleted.
  void CtxSetCandidateData(AlgCandidateData* data);
  void CtxDeleteCandidateData();
  // The candidate-set settings of the candidate-based family (not owned).
  void CtxSetGenerator(OoCandidateCounts* settings) { mCandidateSettings = settings; }
  bool CtxIsDesignBuilt() const { return mDesignBuilt; }
  int CtxGetSubtype() const { return subtype; }
  void CtxSetSubtype(int value) { subtype = value; }
  int CtxGetProcessOrder() const { return processModelOrder; }
  // Group 0 or 1; the first group's order for any other index.
  int CtxGetMixtureOrder(int group) const;
  int CtxGetCategoricCount() const { return mFactorCounts[kCategoricSlot]; }
  int CtxGetResponseCount() const { return responseCount; }
  int CtxGetComponentGroup() const { return currentComponentGroup; }
  void CtxSetMixtureTotal(int total) { mixtureComponentTotal = total; }
  // The categoric count (kind 0).
  void CtxSetCountByKind(int n) { SetCountByKind(0, n); }
  // Components of group 0 or 1 (kind group + 2).
  void CtxSetGroupCount(int group, int n) { SetCountByKind(group + 2, n); }
  // Component groups (0 to 2) with at least one component.
  int CtxCountComponentGroups() const;
  // Factor i of the design.
  OoFactor* CtxGetDesignFactor(int i) const;
  // The factor table's simplex flag of the current component group.
  bool CtxFactorTableLookup() const;
  // The factor table's mixture total of group i.
  double CtxGetFactorTableValue(int group) const;
  // Level count, change class, kind and discrete numeric flag of the factor
  // table's entry of factor i.
  int CtxGetFactorLevelCount(int i) const;
  int CtxGetFactorChangeClass(int i) const;
  int CtxGetFactorType(int i) const;
  bool CtxIsDiscreteFactor(int i) const;
  long long CtxGetCategoricCombinations() const;
  void CtxGetFactorLows(OoFloatArray& out, int kind) const;
  void CtxGetFactorHighs(OoFloatArray& out, int kind) const;
  void CtxGetFactorFlags(OoSortableArray<bool>& out, int group) const;
  // SetLevelCount on the entry of factor i; its result.
  bool CtxSetFactorLevelCount(int i, int n);

 private:
  // Pushes the counts per kind into the factor table, when there is one.
  void PushKindCounts();
  bool CurrentBuilderAllCategoric() const;
  bool CurrentBuilderAcceptsCategoric() const;
  void LoadFromDescriptor(const OoDesignTypeDescriptor& descriptor);
  void LoadFromDesign();
  void SplitCombinedConstraints(const OoConstraintList& constraints);

  // Fields after the build defaults, in order.
  std::array<std::int32_t, 4> mFactorCounts{0, 0, 0, 0};
  std::vector<OoMixtureGroup> mMixtureGroups;
  // Combined designs: 0 none, 2 mixture components, 3 process factors, 4
  // categoric factors, 5 factor counts.
  std::int32_t mCurrentCombinedPage = 0;
  OoDesign* mDesign = nullptr;
  OoUserModel mDesignModel;
  BuilderList mBuilders;
  DesignBuilderInterface* mCurrentBuilder = nullptr;
  bool mDesignBuilt = false;
  bool mEvaluationValid = false;
  OoFactor mBlockFactor;
  std::shared_ptr<OoBlockNamesTable> mBlockNamesTable;
  // Combined designs: the EFactorType of the factor group being edited.
  std::int32_t mCurrentFactorKind = 1;
  std::shared_ptr<OoBuildAliasLists> mBuildEvaluation;
  OoUserModel mEvaluationModel;
  std::shared_ptr<OoResponseTable> mResponseTable;
  std::unique_ptr<AlgCandidateData> mCandidateData;
  OoCandidateCounts* mCandidateSettings = nullptr;

 public:
  // Held for the build pages; the context only creates and releases them.
  std::string pageText1;
  std::string pageText2;
  OoStringArray pageTexts;
  std::uint8_t pageFlags = 0;
  std::vector<std::int16_t> pageShorts;

 private:
  bool mCoordinateExchange = false;
  bool mBuilderSetUp = false;
  bool mModelFromScript = false;
  bool mPowerModelChosen = false;
  OoUserModel mPowerModel;
  std::shared_ptr<OoFactorTable> mFactorTable;
  // 0 first component group, 1 second component group, 2 process factors.
  std::array<OoConstraintList, 3> mConstraintLists;
  std::bitset<3> mRangesSearched;
};
