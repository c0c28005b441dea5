#pragma once
// OoModelEditData: the data behind every dialog and view in which the user
// chooses a model term by term or by order (the model of a design evaluation
// or of a response's analysis, the base model of an optimal build or of a
// design, the foldover factors, the model of a power evaluation).
//
// It holds the lists such a window shows (candidates, chosen terms, forced
// terms and a second list: the alias terms of an evaluation, or the Cox model
// of a response), the order, kind, coding and selection choices with the
// choice lists offered for them, and keeps everything consistent when one
// choice changes. The owner reads the lists after each change and copies the
// result back; the edit data itself changes nothing outside itself except the
// status bar text, the user-added term set and the analysis traits it was
// given (their slack component, kind and design model follow the choices).
//
// Window thread only.
#include "foundation/values/OoChoiceList.h"
#include "model/terms/ModelSelector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class OoAnalysisTraits;
class OoModelSpace;
struct OoStepwiseChoices;

// Owners (purpose codes).
inline constexpr int kEditDesignEvaluation = 1;
inline constexpr int kEditResponseModel = 2;
inline constexpr int kEditOptimalBaseModel = 3;
inline constexpr int kEditEffectsSelection = 4;
inline constexpr int kEditFoldoverFactors = 5;
inline constexpr int kEditDesignBaseModel = 6;
inline constexpr int kEditPowerModel = 7;

// Largest number of model columns the candidate list may reach through a
// change of the slack component.
inline constexpr int kMaxCandidateColumns = 32766;

class OoModelEditData : public ModelSelector {
 public:
  // current: the chosen model; masterTerms: the candidates; designModelRef: the
  // caller's design model (not owned, may be null; it must outlive the edit
  // data); purpose: the owner; space: copied; traits: not owned, may be null
  // (it must outlive the edit data).
  OoModelEditData(const OoUserModel& current, const OoUserModel& masterTerms, const OoUserModel* designModelRef,
                  int purpose, const OoModelSpace& space, OoAnalysisTraits* traits, bool ownerFlag);
  OoModelEditData(const OoModelEditData&) = delete;
  OoModelEditData& operator=(const OoModelEditData&) = delete;
  // Sets the status bar back to its idle text.
  ~OoModelEditData() override;

  // ================================================================ term edits
  // Each marks the data modified and updates the status text unless said
  // otherwise.

  // The base toggle; a term leaving selected also leaves forced.
  void ToggleMasterTerm(int i) override;
  // Sorted insertion into selected.
  void AddTerm(const OoModelTerm& term);
  // Appended to selected when absent.
  void AddTermSummed(const OoModelTerm& term);
  void RemoveTerm(const OoModelTerm& term);
  // A term typed by the user: refused with message 301 when it uses the
  // slack component; message 114 for the first inverse-power candidate; goes
  // into the candidates and the user-added term set when new there, and into
  // selected. False when refused.
  bool AddTermChecked(const OoModelTerm& term);
  void ForceTerm(const OoModelTerm& term);
  void UnforceTerm(const OoModelTerm& term);
  // Inserts the forced terms the model lacks, each at its sorted place: what
  // a cut of a response's model to an order keeps.
  void InsertForcedTerms(OoUserModel& model) const;
  bool IsForced(const OoModelTerm& term) const { return forced.Contains(term); }
  // Second list: sorted insertion / removal, the second order becomes 99.
  void AddToSecondList(const OoModelTerm& term);
  // Appended, second order 99, neither marked nor status updated.
  void AddToSecondListQuiet(const OoModelTerm& term);
  void RemoveFromSecondList(const OoModelTerm& term);
  void SortSecondList();
  bool IsInSecondList(const OoModelTerm& term) const { return secondList.Contains(term); }
  void SortSelected();
  // new goes into the reference list when absent, old leaves it.
  void ReplaceReferenceTerm(const OoModelTerm& newTerm, const OoModelTerm& oldTerm);
  bool IsReferenceTerm(const OoModelTerm& term) const { return reference.Contains(term); }
  // selected becomes the design model; true when the term count changed.
  bool ResetToDesignModel();
  // With a group filter other than 5 and effect terms: removes the selected
  // terms of that group that the design model lacks; otherwise as
  // ResetToDesignModel. True when the term count changed.
  bool ResetToDesignModelForGroup();
  // selected becomes the forced terms (the selected terms of the caller's
  // design model stay); the effects list's "clear".
  void ResetToForced();
  // Takes out of selected every term that is neither forced nor in the
  // caller's design model; with a stratum other than 5 and effect terms, only the terms of
  // that stratum's group code. The effects graphs' "clear".
  void ClearStratumSelection(int stratum);
  // Drops from the candidates the terms above the highest useful degree that
  // are neither selected nor user-added (non-factorial traits).
  void TrimMaster();

  // ================================================================ choices
  // Each answers false and changes nothing for the stored value.

  // Highest degree kept in selected (99 none).
  bool SetMaxOrder(int order);
  // Removes the selected terms above the stored highest degree.
  void ApplyMaxOrder();
  bool SetMixtureOrder(int order, bool force = false);
  bool SetProcessOrder(int order);
  bool SetGroupOrder(int group, int order);
  // -99 empties the second list; another order fills it with the candidates
  // outside order |order| - 1, which leave selected.
  bool SetSecondOrder(int order);
  // Brings the second list in step with the selection and the candidates.
  void SyncSecondList();
  bool SetModelKind(int kind);
  bool SetSlackComponent(int index);
  // Only with mixture components.
  bool SetMixtureCoding(int coding);
  bool SetOwnerChoice(int id);
  bool SetEstimationMethod(int code);
  void SetSelectionSettings(const OoStepwiseChoices& settings);
  // The settings with includeCurvature from the owner's second flag.
  OoStepwiseChoices GetSelectionSettings() const;
  int GetSelectionMethod() const;
  int GetSelectionCriterion() const;
  // Method 0 (Manual) moves every forced term into selected; both alphas
  // return to the preference.
  bool SetSelectionMethod(int method);
  bool SetSelectionCriterion(int criterion);
  void ResetAlphas();
  // The effect terms with their group codes.
  void SetGroupNames(const std::map<OoModelTerm, std::int32_t>& names);

  // ================================================================ order codes and status
  // Classifies selected and the second list; true when an order choice changed.
  bool UpdateOrderCodes();
  // "%d terms selected" in the status bar.
  void UpdateStatus() const;
  // The factor labels from the space: letters, or "letter-name" with names.
  void BuildFactorLabels(bool withNames);
  // Drops from the candidates the factors of every part whose order is 0.
  void ResetMasterGroups();
  // Restores the candidates of a part whose order was 0: group -1 the mixture
  // part, else that component group.
  void RebuildMaster(int group);

  // ================================================================ queries
  int GetCount(bool active) const { return active ? activeFactorCount : factorCount; }
  // 2 without mixture components.
  int GetMixtureCoding() const { return isMixture ? mixtureCoding : 2; }
  OoUserModel GetDesignModel() const { return designModel; }
  // Mixture components and an order (mixture or group) of -2.
  bool HasPartialQuadratic() const;
  // A partial quadratic mixture part or the process order -2 ("2FI").
  bool HasOrderCodeMinusTwo() const;
  bool HasSlackComponent() const;
  int GetEstimationMethod() const { return estimationMethod; }
  // The traits in use: the given ones, or the traits of another family that
  // SetModelKind made in their place (owned by the edit data); the owner
  // copies them back with the result.
  OoAnalysisTraits* GetTraits() const { return traits; }
  const OoModelSpace& GetSpace() const { return *space; }
  // The owner's construction flag: the second list holds forced terms (the
  // model and effects tables show its terms as "Force").
  bool IsSecondListForced() const { return ownerFlag; }
  // The owner's second flag: the curvature term is in the model.
  bool HasCurvatureTerm() const { return ownerFlag2 != 0; }
  // The model is fitted by REML: the response's analysis runs the mixed-model
  // path (the model step's flag), or effect terms carry their strata. The
  // selection then offers no Stepwise, All Hierarchical, adjusted R-squared
  // or Type II sums of squares.
  bool IsREMLAnalysis() const { return ownerFlag1 != 0 || hasEffectTerms; }

  // ================================================================ choice lists
  OoChoiceList GetGroupNameList() const { return ownerChoices; }
  OoChoiceList GetCodingChoices() const;
  OoChoiceList GetModelKindChoices() const;
  OoChoiceList GetAliasOrderChoices() const;
  OoChoiceList GetSelectionMethodChoices() const;
  OoChoiceList GetSlackChoices() const;
  OoChoiceList GetHigherOrderChoices() const;
  OoChoiceList GetMixtureOrderChoices() const;
  OoChoiceList GetProcessOrderChoices() const;
  // One list per component group of the traits (empty without groups).
  std::vector<OoChoiceList> GetGroupOrderChoices() const;

  // ================================================================ fields
  bool hasEffectTerms = false;
  int purpose = 0;
  std::unique_ptr<OoModelSpace> space;
  int mixtureOrder = 0;
  int processOrder = 0;
  int maxOrder = 99;
  int secondOrder = -99;
  int factorCount = 0;
  int activeFactorCount = 0;
  bool isMixture = false;
  bool hasProcessFactors = false;
  bool isFactorial = false;
  bool noMean = false;
  bool ownerFlag = false;
  OoUserModel secondList;
  OoUserModel forced;
  const OoUserModel* designModelRef = nullptr;
  bool coxActive = false;
  bool ownerCoxFlag = false;
  std::vector<std::int32_t> groupOrders;
  std::vector<std::int32_t> groupIds;
  // The equality component (factor index, -1 none) of each component group of
  // the traits, in the traits' group order; the owner hands them back to the
  // analysis with the groups' orders.
  std::vector<std::int32_t> groupEqualityComponents;
  bool modified = false;
  OoChoiceList ownerChoices;
  int ownerChoice = -1;
  int mixtureCoding = -2;
  int defaultCoding = 0;
  // The model step of a response: 1 when its analysis runs the mixed-model
  // (REML) path.
  std::uint8_t ownerFlag1 = 0;
  std::uint8_t ownerFlag2 = 0;
  int modelKind = 1;
  std::unique_ptr<OoStepwiseChoices> selection;
  double varianceRatio = 0.0;
  int estimationMethod = 0;
  // Rows the effects list shows below the terms: error rows ("Lack of Fit",
  // "Pure Error") and summary rows ("Residuals" or Lenth's margins).
  int errorRowCount = 0;
  int summaryRowCount = 0;

  // Notes the model editor shows or acts on, set by the owner.
  // The complete quadratic mixture model is aliased in the fit: a partial
  // quadratic order gets a caution.
  bool pqmAliased = false;
  // The model of a definitive screening design was cut to quadratic order
  // when the editor was opened: leaving at that order suggests a selection.
  bool screeningCut = false;
  // Terms aliased or not estimated in the fit summary.
  OoUserModel fitSummaryAliased;
  // A power evaluation: the variance ratio is shown.
  bool powerFlag = false;
  // The response keeps a computational-model list: no typed terms.
  bool hasCompModelList = false;

 private:
  void Touch();
  bool DesignRefHasTerms() const { return designModelRef != nullptr && !designModelRef->IsEmpty(); }
  // The order lists' common removals: Mean with noMean, Design Model unless
  // the owner offers it.
  void ApplyCommonRemovals(OoChoiceList& list) const;
  // Removes from selected, walking back from its last term to the first of
  // degree below the candidates' largest, the terms the candidates lack.
  void TrimSelectedToMaster();
  // The mixture part of a model (component groups respected).
  OoUserModel MixturePart(const OoUserModel& model) const;
  // Cut to an order for the mixture setters.
  void CutMixtureModel(OoUserModel& model, int order) const;
  // selected rebuilt from the group orders (and the process part).
  void RebuildFromGroupOrders();
  // Closing steps of the order setters.
  void FinishOrderChange();
  // The group's entry of groupOrders and the order of the traits' group record.
  void SetGroupRecordOrder(int group, int order);
  // Removes the labels of the group's components from factorLabels.
  void RemoveGroupLabels(int group);
  // SetModelKind's steps: to a polynomial or factorial model (new traits, the
  // selection cut to their candidates), to a mixture model, and into the Cox
  // model (orders and lists of the Cox parameterisation).
  void SwitchToProcessKind(int kind);
  void SwitchToMixtureKind(int previous, int kind);
  void EnterCoxModel();

  // The factor labels carry the factor names.
  bool labelsWithNames = false;

  OoAnalysisTraits* traits = nullptr;
  // Traits made by SetModelKind in place of the given ones.
  std::unique_ptr<OoAnalysisTraits> ownedTraits;
};
