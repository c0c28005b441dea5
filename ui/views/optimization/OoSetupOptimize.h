#pragma once
// OoSetupOptimize: the goal set-up behind the Criteria node of numerical
// optimization. It shows one criterion of the design's optimization at a
// time (the criteria the search takes), in the units the user sees, through
// the control links of dialog 5249. Every entry is checked; an accepted change
// is written straight back into the criterion (CommitGoal), and a goal that
// changed marks the last search out of date.
//
// A refused change leaves the changed control's members as they were before
// (the control links restore the control and read it again), so a repair
// made to those members goes while repairs to others stand; the final check
// (reason 1, when the view is left) restores nothing.
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFontSpec.h"
#include "optimization/OoOptiGoal.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <map>
#include <memory>
#include <string>

class OoDesign;
class OoOptiCriterion;
class OoOptimization;

inline constexpr int kOptiSetupDialog = 5249;

// Controls of dialog 5249.
enum EOptiSetupControl : int {
  kOptiCriteriaList = 101,
  kOptiTitle = 102,
  kOptiLowerWeight = 104,
  kOptiUpperWeight = 105,
  kOptiGoalCombo = 106,
  kOptiTargetEdit = 107,
  kOptiLowerLimit = 108,
  kOptiUpperLimit = 109,
  kOptiRampPlace = 113,
  kOptiWeightsLabel = 114,
  kOptiImportance = 115,
  kOptiOptionsButton = 116,
  kOptiLowerLevel = 117,
  kOptiUpperLevel = 118,
  kOptiHideOnReport = 1085,
  kOptiCurvatureLegend = 1086,
  kOptiLevelCombo = 1088,
  kOptiPoeNote = 1089,
  kOptiToleranceRadio = 1097,
  kOptiLegendNotInModel = 1139,
  kOptiLegendDiscrete = 1141,
  kOptiRestrictDiscrete = 1166,
  kOptiConfidenceRadio = 1229,
  kOptiPredictionRadio = 1230,
  kOptiAlphaEdit = 1304,
  kOptiAlphaLabel = 1305,
  kOptiProportionEdit = 1306,
  kOptiProportionLabel = 1307,
  kOptiUseInterval = 1309,
  kOptiCpkLowEdit = 1317,
  kOptiCpkHighEdit = 1318,
  kOptiCpkLowLabel = 1319,
  kOptiCpkHighLabel = 1320,
  kOptiLowerLabel = 1321,
  kOptiUpperLabel = 1322,
  kOptiLslLabel = 1323,
  kOptiUslLabel = 1324,
  // The ramp reports a drag as a change of this control.
  kOptiRampControl = 345,
};

class OoSetupOptimize : public OoSmartObject {
 public:
  // Over the design's optimization; the design gives the reference point,
  // the constraints and the mixtures.
  OoSetupOptimize(const std::shared_ptr<OoOptimization>& optimization, OoDesign* design);

  bool Validate(OoControlLinks& links, int reason) override;
  void DefineLinks(OoControlLinks& links) override;

  // Stores the held goal into its criterion when another one is selected,
  // then fills the display record from the selected criterion.
  void LoadCurrentCriterion();
  // The display goal into the selected criterion; the search is out of date
  // when the goal or the response scale mode changed since the last commit.
  void CommitGoal();

  // The goal's fields into the members the controls show (after a refused
  // change the links read the changed control once more).
  void ShowGoal() { GoalToMirrors(); }
  // The goal takes what the controls were last read into, without a check.
  void TakeControlValues() { MirrorsToGoal(-1); }

  OoOptiDisplayRecord& GetDisplayRecord() { return m_record; }
  int GetSelectedIndex() const { return m_selected; }
  bool IsChanged() const { return m_changed != 0; }
  void SetChanged(bool on) { m_changed = on ? 1 : 0; }
  // The goal texts the combo offers for the selected criterion, "|"-joined.
  const std::string& GetGoalList() const { return m_goalList; }
  const std::string& GetTitle() const { return m_title; }
  std::shared_ptr<OoOptimization> GetOptimization() const { return m_optimization; }
  // The observed Cpk range of the selected criterion's display goal: the
  // Cpk at every used, non-ignored run with a value.
  void ComputeCpkRange();
  // Every criterion brought to the form the page shows (the derived goals:
  // Cpk limits, the standard-error preference, factors no model uses held
  // at their middle), then the display record of the selected one.
  void Refresh();

 private:
  OoOptiCriterion* Selected();
  OoOptiCriterion* Held();
  int ListedCount() const;
  void BuildGoalChoices();
  void SetCriterionTitle();
  void UpdateGoalControls();
  void UpdateIntervalControls();
  void UpdateLegends();
  void UpdateWeightEnables();
  void ApplyCpkSpecLimits();
  void ComputeAllCpkRanges();
  bool ValidateChange(OoControlLinks& links, int reason);
  // 0 refuse, 1 accept as repaired (without commit), 2 go on.
  int CheckLimitsAndTarget(int reason, bool final);
  int CheckEnteredLimit(bool upper);
  // Limits of a logit response kept a margin inside its bounds.
  void KeepLimitsInsideLogitBounds();
  int CheckAimedLimit();
  int CheckTargetValue(int reason);
  bool CheckMixtureTotal();
  bool BalanceMixtureTarget();
  void DefaultMissingTarget();
  bool IsSelectedFactor();
  bool IsSelectedComponent();
  bool IsSelectedCategoricFactor();
  bool SomeFactorNotInModel();
  bool SomeFactorDiscrete();
  bool SomeResponseCurved();
  // The factor's value in coded units from the shown units, and back.
  double ShownToCoded(double x);
  double CodedToShown(double x);
  // The feasible range of a mixture component in the shown units.
  OoFloatRange FeasibleComponentRange();
  // The mirrors of one control (-1: all) into the goal, and the goal into
  // every mirror.
  void MirrorsToGoal(int control);
  void GoalToMirrors();
  // The goal fields of one control back to their values in before.
  void RestoreFields(int control, const OoOptiGoal& before);

  OoOptiDisplayRecord m_record;
  int m_selected = 0;
  int m_held = -1;
  int m_changed = 0;
  int m_scaleModeAtCommit = 0;
  std::map<int, std::string> m_goalNames;
  OoChoiceList m_levelChoices;
  std::shared_ptr<OoOptimization> m_optimization;
  OoDesign* m_design = nullptr;

  // The linked control texts and flags.
  std::string m_listText;
  std::string m_title;
  int m_legend1Shown = 0;
  std::string m_legend1;
  int m_legend2Shown = 0;
  std::string m_legend2;
  int m_discreteShown = 0;
  int m_curvatureShown = 0;
  int m_intervalOffered = 0;
  int m_intervalShown = 0;
  int m_proportionShown = 0;
  std::string m_goalList;
  std::string m_goalText;
  int m_goalEnabled = 1;
  std::string m_levelList;
  int m_levelShown = 0;
  std::string m_formatText = "General";
  int m_targetShown = 0;
  int m_targetEnabled = 1;
  int m_hideShown = 0;
  int m_hideEnabled = 1;
  int m_limitsEnabled = 1;
  int m_limitsShown = 1;
  int m_levelLimitsEnabled = 0;
  int m_levelLimitsShown = 0;
  std::string m_lowerLevelText;
  std::string m_upperLevelText;
  std::string m_weightsLabel = "Weights:";
  int m_lowerWeightEnabled = 1;
  int m_upperWeightEnabled = 1;
  std::string m_importanceList = "+|++|+++|++++|+++++";
  int m_importanceEnabled = 1;
  int m_poeNoteShown = 0;
  int m_restrictDiscrete = 0;
  std::string m_curvatureText = "^ Adjusted for curvature";
  int m_pairShown = 1;
  int m_cpkShown = 0;
  // The goal fields the controls edit, mirrored where the goal keeps no
  // int or double of its own; in step with the goal whenever no control
  // change is being judged.
  int m_hideOnReport = 0;
  int m_importance = 2;
  int m_intervalFlag = 0;
  int m_levelIndex = 0;
  int m_radioId = 1229;
  double m_lowerLimit = 0.0;
  double m_upperLimit = 0.0;
  double m_lowerWeight = 1.0;
  double m_upperWeight = 1.0;
  double m_alpha = 0.05;
  double m_proportion = 0.99;
  double m_target = 0.0;
  double m_cpkLow = 0.0;
  double m_cpkHigh = 1.5;
};

// The text cut from its end, "..." appended, so that it fits the width in the
// font (measured by the drawing layer); unchanged when it fits.
std::string ShortenToWidth(const std::string& text, const OoFontSpec& font, int width);
