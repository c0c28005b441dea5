/*
 * Edits the goals of the optimization criteria through a working copy in m_record. The controls
 * are linked to mirror fields; Validate copies the mirrors into the working goal, has
 * ValidateChange check or repair it, restores the edited field on refusal and copies the goal back
 * to the mirrors. CommitGoal stores the working goal in the selected criterion and clears the
 * search result when something changed. m_selected is the row in the list and m_held the criterion
 * whose goal is in the record; they differ between a new selection and LoadCurrentCriterion, which
 * writes the held goal back first.
 */
#include "ui/views/optimization/OoSetupOptimize.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorNameOrLetter.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/desktop/OoShellServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kTitleWidth = 375;
constexpr int kTitleCellHeight = 20;
constexpr double kAlphaLow = 0.0001;
constexpr double kAlphaHigh = 0.5;
constexpr double kProportionLow = 0.0001;
constexpr double kProportionHigh = 0.9999;
constexpr double kWeightLow = 0.1;
constexpr double kWeightHigh = 10.0;

// The list controls take their entries as one text: {"a", "b"} becomes "a|b", and an empty vector
// gives an empty text.
std::string JoinItems(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += "|";
    text += items[i];
  }
  return text;
}

bool Absent(double x) { return IsMissing(x); }

// What a limit or target check decides.
enum ECheckVerdict : int {
  // The message is already queued when this is returned; outside the final check, Validate then
  // puts the edited field back.
  kRefuse = 0,
  // A repair was made and shown: accepted, not committed yet.
  kAcceptAsRepaired = 1,
  // Nothing was found so far, and the caller carries on with its remaining checks.
  kGoOn = 2,
};

// The sums of the components of one mixture within the relative tolerance.
bool SumsToOne(double sum) { return IsNearlyEqual(sum, 1.0, std::sqrt(3e-12)); }

// The design's reference point, one value per factor in its default coding;
// a factor the stored point leaves out takes the middle of its coded range.
OoFloatArray ReferencePoint(const OoDesign& design) {
  OoFloatArray point;
  design.GetReferencePoint(point, true);
  const int n = design.GetFactorCount(true);
  // The loop starts where the stored point ends: with 3 stored values and 5 factors, factors 3 and
  // 4 are filled in. A coded range of -1 to 1 gives 0.
  for (int i = static_cast<int>(point.size()); i < n; ++i) {
    const OoFactor* factor = design.GetFactor(i);
    point.push_back((factor->GetCodedLow() + factor->GetCodedHigh()) / 2);
  }
  return point;
}

}  // namespace

// Measures the text on a tiny client context with the given font and passes on the excess in
// pixels: a text 410 wide for a width of 375 has an excess of 35. The excess is negative when the
// text fits.
std::string ShortenToWidth(const std::string& text, const OoFontSpec& font, int width) {
  OoClientDC dc(OoSize{1, 1});
  dc.SetFont(font);
  DCImp& imp = dc.BackEnd();
  const int overflow = imp.GetTextExtent(text).width - width;
  return ShortenText(imp, text, overflow);
}

OoSetupOptimize::OoSetupOptimize(const std::shared_ptr<OoOptimization>& optimization, OoDesign* design)
    : OoSmartObject("Criteria", kOptiSetupDialog), m_optimization(optimization), m_design(design) {
  // The scale mode is noted at the start, so that the first CommitGoal can tell whether it has
  // changed since.
  m_scaleModeAtCommit = GetResponseScaleMode();
  m_goalNames = *BuildGoalKindNames();
  // The criteria have to be rebuilt before the first one is loaded, because the record is filled
  // from them.
  if (m_optimization) m_optimization->RebuildCriteria(false);
  LoadCurrentCriterion();
  SetCriterionTitle();
  GoalToMirrors();
}

// ---------------------------------------------------------------- criteria

int OoSetupOptimize::ListedCount() const { return m_optimization ? m_optimization->CountCriteria(kFilterInSearch) : 0; }

OoOptiCriterion* OoSetupOptimize::Selected() {
  // The index counts the criteria that pass the search filter, as the list shows them, not all
  // criteria. It is checked on every call, since the list can shrink while the index stays;
  // callers have to expect null.
  if (m_selected < 0 || m_selected >= ListedCount()) return nullptr;
  return &m_optimization->GetCriterion(m_selected, kFilterInSearch);
}

OoOptiCriterion* OoSetupOptimize::Held() {
  if (m_held < 0 || m_held >= ListedCount()) return nullptr;
  return &m_optimization->GetCriterion(m_held, kFilterInSearch);
}

void OoSetupOptimize::LoadCurrentCriterion() {
  // When the user goes from row 1 to row 3, the record still holds the goal of row 1, which is
  // stored here before the record is filled for row 3. Without this step, edits not yet committed
  // would be lost. If the row has not changed, nothing is written back and the record is filled
  // again from the criterion.
  if (m_held != m_selected)
    if (OoOptiCriterion* held = Held()) held->SetGoal(m_record.goal);
  m_held = m_selected;
  if (OoOptiCriterion* selected = Selected()) selected->FillDisplayRecord(m_record);
  const auto name = m_goalNames.find(m_record.goal.GetKind());
  m_goalText = name != m_goalNames.end() ? name->second : std::string();
  // A criterion of one value offers nothing to choose.
  const OoFloatRange& data = m_record.goal.DataRange();
  // A data range of 5 to 5, or one with both ends missing, disables the goal list, the target and
  // the hide box together.
  const bool constant = data.high - data.low == 0 || (Absent(data.low) && Absent(data.high));
  m_goalEnabled = m_targetEnabled = m_hideEnabled = constant ? 0 : 1;
  GoalToMirrors();
}

void OoSetupOptimize::CommitGoal() {
  OoOptiCriterion* selected = Selected();
  if (selected == nullptr) return;
  // The stored goal is read before and after the write, so the comparison is between two stored
  // forms and not between the stored goal and the working one. A changed scale mode also makes an
  // earlier search result outdated, even when the goal itself is equal.
  const OoOptiGoal before = selected->GetGoal();
  selected->SetGoal(m_record.goal);
  const int scale = GetResponseScaleMode();
  if (!selected->GetGoal().Equals(before) || scale != m_scaleModeAtCommit) m_optimization->ClearSearchDone();
  m_scaleModeAtCommit = scale;
}

bool OoSetupOptimize::IsSelectedFactor() {
  const OoOptiCriterion* c = Selected();
  // The factor pointer is part of the test, so callers may use GetFactor() without another check
  // once this returns true.
  return c != nullptr && c->GetKind() == kCriterionFactor && c->GetFactor();
}

bool OoSetupOptimize::IsSelectedComponent() { return IsSelectedFactor() && Selected()->GetFactor()->IsMixture(); }

bool OoSetupOptimize::IsSelectedCategoricFactor() {
  return IsSelectedFactor() && Selected()->GetFactor()->IsCategoric();
}

bool OoSetupOptimize::SomeFactorNotInModel() {
  // This looks at all criteria, not just the listed ones, because the legend it serves speaks for
  // the whole list of factors.
  for (const OoOptiCriterion& c : m_optimization->GetCriteria())
    if (c.GetKind() == kCriterionFactor && c.notInModel) return true;
  return false;
}

bool OoSetupOptimize::SomeFactorDiscrete() {
  for (const OoOptiCriterion& c : m_optimization->GetCriteria())
    if (c.GetKind() == kCriterionFactor && c.discreteNumeric) return true;
  return false;
}

bool OoSetupOptimize::SomeResponseCurved() {
  for (const OoOptiCriterion& c : m_optimization->GetCriteria())
    if (c.curvatureAdjusted) return true;
  return false;
}

// ---------------------------------------------------------------- goal choices and controls

void OoSetupOptimize::BuildGoalChoices() {
  // The choices start as a copy of all goal names and are then cut down by the criterion's kind;
  // m_goalNames stays complete, since ValidateChange uses it to find a goal by its text.
  std::map<int, std::string> offered = m_goalNames;
  const OoOptiCriterion* c = Selected();
  if (c == nullptr) {
    offered.clear();
  } else {
    const int kind = c->GetKind();
    if (kind == kCriterionResponse) {
      // A response can be aimed at but not held at a value, so "equal to" goes while Cpk stays.
      offered.erase(kGoalEqualTo);
    } else if (kind != kCriterionFactor) {
      offered.erase(kGoalEqualTo);
      offered.erase(kGoalCpk);
    } else if (const auto& factor = c->GetFactor()) {
      if (!factor->IsCategoric()) {
        offered.erase(kGoalNone);
        offered.erase(kGoalCpk);
      } else if (factor->GetDegreesOfFreedom(false) != 0) {
        // A categoric factor either ranges over its levels or is held at one of them. Without
        // degrees of freedom there is nothing to vary, which leaves a single entry.
        offered = {{kGoalInRange, m_goalNames[kGoalInRange]}, {kGoalEqualTo, m_goalNames[kGoalEqualTo]}};
      } else {
        offered = {{kGoalNone, m_goalNames[kGoalNone]}};
      }
    }
  }
  std::vector<std::string> texts;
  // The map is ordered by the goal kind's number, so the entries appear in that order whichever of
  // them were removed.
  for (const auto& [kind, text] : offered) texts.push_back(text);
  m_goalList = JoinItems(texts);
}

void OoSetupOptimize::SetCriterionTitle() {
  const OoOptiCriterion* c = Selected();
  const std::string name = c != nullptr ? c->GetName(false) : std::string();
  OoFontSpec font = GetControlFont();
  font.SetCellHeight(kTitleCellHeight);
  font.SetStyle(1, true);
  m_title = ShortenToWidth(name, font, kTitleWidth);
}

void OoSetupOptimize::UpdateGoalControls() {
  OoOptiGoal& goal = m_record.goal;
  const int kind = goal.GetKind();
  const OoOptiCriterion* c = Selected();
  const bool factor = IsSelectedFactor();
  m_targetShown = 0;
  m_levelShown = 0;
  if (kind == kGoalTarget || kind == kGoalEqualTo) {
    if (goal.IsNumeric()) {
      m_targetShown = 1;
    } else {
      m_levelShown = 1;
      // Level names are read for a factor; the combo text is then taken from the same choices, so
      // list and text agree.
      if (factor) c->GetFactor()->GetLevelNames(m_levelChoices);
      std::vector<std::string> names;
      for (int i = 0; i < m_levelChoices.Count(); ++i) names.push_back(m_levelChoices.LabelAt(i));
      m_levelList = JoinItems(names);
      // A single level leaves nothing to aim at, and the kind changes here. The code below
      // therefore reads the kind from the goal again instead of using the local copy taken at the
      // top.
      if (m_levelChoices.Count() == 1) goal.SetKind(kGoalNone);
      goal.SetText(m_levelChoices.LabelForId(goal.GetTargetLevel()));
    }
  }
  m_hideShown = goal.GetKind() == kGoalNone ? 1 : 0;
  if (!goal.IsNumeric() && goal.GetKind() == kGoalInRange && factor) {
    const auto filter = c->GetFactor()->MakeFilter(true);
    m_lowerLevelText = filter->FormatValue(goal.GetLimits().low);
    m_upperLevelText = filter->FormatValue(goal.GetLimits().high);
  }
  m_limitsShown = goal.IsNumeric() ? 1 : 0;
  m_limitsEnabled = goal.GetKind() != kGoalNone && goal.GetKind() != kGoalEqualTo ? 1 : 0;
  m_levelLimitsShown = goal.IsNumeric() ? 0 : 1;
  m_levelLimitsEnabled = 0;
  m_cpkShown = goal.GetKind() == kGoalCpk ? 1 : 0;
  UpdateWeightEnables();
  const int k = goal.GetKind();
  // An "in range" goal normally has no importance, as any value inside is equally good; with an
  // interval it keeps one.
  m_importanceEnabled = k == kGoalNone || k == kGoalEqualTo || (k == kGoalInRange && !goal.UsesInterval()) ? 0 : 1;
  m_poeNoteShown = c != nullptr && c->GetKind() == kCriterionPoe && GetResponseScaleMode() == 1 &&
                           c->GetTransformKind().kind != kTransformNone
                       ? 1
                       : 0;
  // The flag is read from the stored goal and copied into the working goal, so a later commit does
  // not switch it off.
  if (c != nullptr && c->GetGoal().GetRestrictDiscrete()) {
    m_restrictDiscrete = 1;
    goal.SetRestrictDiscrete(true);
  } else {
    m_restrictDiscrete = 0;
  }
}

void OoSetupOptimize::UpdateWeightEnables() {
  const OoOptiGoal& goal = m_record.goal;
  const int k = goal.GetKind();
  const bool interval = goal.UsesInterval();
  // The lower weight shapes the rising side and the upper weight the falling side: maximize
  // without an interval enables the lower one alone, minimize the upper one alone. An interval
  // switches off the weights of these one-sided goals, while a target goal keeps both.
  m_lowerWeightEnabled = k == kGoalTarget || ((k == kGoalMaximize || k == kGoalCpk) && !interval) ? 1 : 0;
  m_upperWeightEnabled = k == kGoalTarget || (k == kGoalMinimize && !interval) ? 1 : 0;
}

void OoSetupOptimize::UpdateIntervalControls() {
  const OoOptiCriterion* c = Selected();
  const int k = m_record.goal.GetKind();
  // The three flags build on each other: the interval has to be offered before its fields can
  // show, and these have to show before the proportion can. A flag left on from another goal thus
  // stays hidden, for example under a target goal.
  m_intervalOffered = c != nullptr && c->GetKind() == kCriterionResponse && c->intervalsOffered &&
                              (k == kGoalMaximize || k == kGoalMinimize || k == kGoalInRange)
                          ? 1
                          : 0;
  m_intervalShown = m_record.goal.GetIntervalFlag() != 0 && m_intervalOffered ? 1 : 0;
  m_proportionShown = m_intervalShown && *m_record.goal.GetIntervalControlId() == kIntervalControlTolerance ? 1 : 0;
  UpdateWeightEnables();
}

void OoSetupOptimize::UpdateLegends() {
  m_legend1.clear();
  m_legend2.clear();
  const bool factor = IsSelectedFactor();
  // The legends explain marks on factors, so they appear when the selected criterion is a factor
  // and at least one criterion carries the mark.
  if (factor && SomeFactorNotInModel()) m_legend1 = "* Term not in model   ";
  if (factor && SomeFactorDiscrete()) m_legend2 = "# Discrete numeric factor";
  m_legend1Shown = factor && !m_legend1.empty() ? 1 : 0;
  m_legend2Shown = factor && !m_legend2.empty() ? 1 : 0;
  const bool discrete = factor && Selected()->discreteNumeric;
  m_discreteShown = discrete ? 1 : 0;
  // The curvature legend gives way to the check box for discrete factors; the two are not shown
  // together.
  m_curvatureShown = !discrete && SomeResponseCurved() ? 1 : 0;
}

// ---------------------------------------------------------------- mirrors

void OoSetupOptimize::GoalToMirrors() {
  // This has to follow changes made to the working goal itself. Otherwise a mirror keeps an old
  // value, and the next MirrorsToGoal(-1), as in the final check, would write that value over the
  // newer one.
  OoOptiGoal& goal = m_record.goal;
  const auto name = m_goalNames.find(goal.GetKind());
  if (name != m_goalNames.end()) m_goalText = name->second;
  m_hideOnReport = goal.GetHideOnReport();
  m_importance = goal.GetImportance();
  m_intervalFlag = goal.GetIntervalFlag();
  m_levelIndex = goal.GetTargetLevel();
  m_radioId = *goal.GetIntervalControlId();
  m_lowerLimit = goal.GetLimits().low;
  m_upperLimit = goal.GetLimits().high;
  m_lowerWeight = goal.GetWeights().first;
  m_upperWeight = goal.GetWeights().second;
  m_alpha = goal.GetAlpha();
  m_proportion = goal.GetToleranceProportion();
  m_target = goal.GetTargetValue();
  m_cpkLow = goal.CpkLimits().low;
  m_cpkHigh = goal.CpkLimits().high;
}

void OoSetupOptimize::MirrorsToGoal(int control) {
  OoOptiGoal& goal = m_record.goal;
  // A single edit copies just the field of its own control, so that the other fields of the goal
  // are not touched; -1 copies all of them. The goal list has no line here, because ValidateChange
  // finds the kind from its text.
  const bool all = control == -1;
  if (all || control == kOptiHideOnReport) goal.SetHideOnReport(m_hideOnReport);
  if (all || control == kOptiImportance) goal.SetImportance(m_importance);
  if (all || control == kOptiUseInterval) goal.SetIntervalFlag(m_intervalFlag);
  if (all || control == kOptiLevelCombo) *goal.GetLevelIndexPtr() = m_levelIndex;
  if (all || control == kOptiConfidenceRadio || control == kOptiPredictionRadio || control == kOptiToleranceRadio)
    *goal.GetIntervalControlId() = m_radioId;
  // Both limits are set in one call, so the other one is read from the goal and passed through
  // unchanged.
  if (all || control == kOptiLowerLimit) goal.SetLimits(m_lowerLimit, goal.GetLimits().high);
  if (all || control == kOptiUpperLimit) goal.SetLimits(goal.GetLimits().low, m_upperLimit);
  if (all || control == kOptiLowerWeight) goal.SetLowerWeight(m_lowerWeight);
  if (all || control == kOptiUpperWeight) goal.SetUpperWeight(m_upperWeight);
  if (all || control == kOptiAlphaEdit) goal.SetAlpha(m_alpha);
  if (all || control == kOptiProportionEdit) goal.SetToleranceProportion(m_proportion);
  if (all || control == kOptiTargetEdit) *goal.GetTargetValuePtr() = m_target;
  if (all || control == kOptiCpkLowEdit) goal.GetCpkLimits()->low = m_cpkLow;
  if (all || control == kOptiCpkHighEdit) goal.GetCpkLimits()->high = m_cpkHigh;
}

void OoSetupOptimize::RestoreFields(int control, const OoOptiGoal& before) {
  // Just the field of the refused control goes back to its earlier value. Other changes made to
  // the working goal during the check remain.
  OoOptiGoal& goal = m_record.goal;
  switch (control) {
    case kOptiHideOnReport:
      goal.SetHideOnReport(before.GetHideOnReport());
      break;
    case kOptiImportance:
      goal.SetImportance(before.GetImportance());
      break;
    case kOptiUseInterval:
      goal.SetIntervalFlag(before.GetIntervalFlag());
      break;
    case kOptiLowerLimit:
      goal.SetLimits(before.GetLimits().low, goal.GetLimits().high);
      break;
    case kOptiUpperLimit:
      goal.SetLimits(goal.GetLimits().low, before.GetLimits().high);
      break;
    case kOptiLowerWeight:
      goal.SetLowerWeight(before.GetWeights().first);
      break;
    case kOptiUpperWeight:
      goal.SetUpperWeight(before.GetWeights().second);
      break;
    case kOptiAlphaEdit:
      goal.SetAlpha(before.GetAlpha());
      break;
    case kOptiProportionEdit:
      goal.SetToleranceProportion(before.GetToleranceProportion());
      break;
    case kOptiTargetEdit:
      *goal.GetTargetValuePtr() = before.GetTargetValue();
      break;
    case kOptiGoalCombo:
      // The goal chosen goes, with the limits and target it brought along.
      goal.SetKind(before.GetKind());
      goal.SetLimitPair(before.GetLimits());
      *goal.GetTargetValuePtr() = before.GetTargetValue();
      break;
    case kOptiLevelCombo:
      *goal.GetLevelIndexPtr() = before.GetTargetLevel();
      // Index and text describe the same level and have to go back together.
      goal.SetText(before.GetText());
      break;
    case kOptiCpkLowEdit:
      goal.GetCpkLimits()->low = before.CpkLimits().low;
      break;
    case kOptiCpkHighEdit:
      goal.GetCpkLimits()->high = before.CpkLimits().high;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- links

void OoSetupOptimize::DefineLinks(OoControlLinks& links) {
  // The links hold addresses of this object's members, so the object has to outlive them. A key
  // without a second part carries the control's value, and the named parts carry its other
  // properties, such as visibility or the list of entries.
  const auto add = [&links](const OoPropertyKey& key, OoLink link) { links.Add({key, link}); };
  add(OoPropertyKey(kOptiCriteriaList, "list"), &m_listText);
  // The list writes straight into m_selected while m_held still names the criterion in the record;
  // LoadCurrentCriterion relies on this difference to store the old goal.
  add(OoPropertyKey(kOptiCriteriaList), &m_selected);
  add(OoPropertyKey(kOptiTitle), &m_title);
  add(OoPropertyKey(kOptiLegendNotInModel, "show"), &m_legend1Shown);
  add(OoPropertyKey(kOptiLegendNotInModel), &m_legend1);
  add(OoPropertyKey(kOptiLegendDiscrete, "show"), &m_legend2Shown);
  add(OoPropertyKey(kOptiLegendDiscrete), &m_legend2);
  add(OoPropertyKey(kOptiRestrictDiscrete, "show"), &m_discreteShown);
  add(OoPropertyKey(kOptiCurvatureLegend, "show"), &m_curvatureShown);
  add(OoPropertyKey(kOptiUseInterval), &m_intervalFlag);
  add(OoPropertyKey(kOptiUseInterval, "show"), &m_intervalOffered);
  add(OoPropertyKey(kOptiAlphaEdit), &m_alpha);
  add(OoPropertyKey(kOptiAlphaEdit, "show"), &m_intervalShown);
  add(OoPropertyKey(kOptiAlphaLabel, "show"), &m_intervalShown);
  add(OoPropertyKey(kOptiProportionEdit), &m_proportion);
  add(OoPropertyKey(kOptiProportionEdit, "show"), &m_proportionShown);
  add(OoPropertyKey(kOptiProportionLabel, "show"), &m_proportionShown);
  // The three radio buttons share one value, the control id of the chosen button, so choosing one
  // releases the others.
  for (const int radio : {kOptiConfidenceRadio, kOptiPredictionRadio, kOptiToleranceRadio}) {
    add(OoPropertyKey(radio), &m_radioId);
    add(OoPropertyKey(radio, "show"), &m_intervalShown);
  }
  add(OoPropertyKey(kOptiGoalCombo, "list"), &m_goalList);
  add(OoPropertyKey(kOptiGoalCombo, "stng"), &m_goalText);
  add(OoPropertyKey(kOptiGoalCombo, "enab"), &m_goalEnabled);
  add(OoPropertyKey(kOptiLevelCombo, "list"), &m_levelList);
  add(OoPropertyKey(kOptiLevelCombo, "show"), &m_levelShown);
  add(OoPropertyKey(kOptiLevelCombo), &m_levelIndex);
  add(OoPropertyKey(kOptiTargetEdit, "form"), &m_formatText);
  add(OoPropertyKey(kOptiTargetEdit, "show"), &m_targetShown);
  add(OoPropertyKey(kOptiTargetEdit), &m_target);
  add(OoPropertyKey(kOptiTargetEdit, "enab"), &m_targetEnabled);
  add(OoPropertyKey(kOptiHideOnReport, "show"), &m_hideShown);
  add(OoPropertyKey(kOptiHideOnReport), &m_hideOnReport);
  add(OoPropertyKey(kOptiHideOnReport, "enab"), &m_hideEnabled);
  for (const int limit : {kOptiLowerLimit, kOptiUpperLimit}) {
    add(OoPropertyKey(limit, "enab"), &m_limitsEnabled);
    add(OoPropertyKey(limit, "show"), &m_limitsShown);
    add(OoPropertyKey(limit, "form"), &m_formatText);
  }
  add(OoPropertyKey(kOptiLowerLimit), &m_lowerLimit);
  add(OoPropertyKey(kOptiUpperLimit), &m_upperLimit);
  for (const int level : {kOptiLowerLevel, kOptiUpperLevel}) {
    add(OoPropertyKey(level, "enab"), &m_levelLimitsEnabled);
    add(OoPropertyKey(level, "show"), &m_levelLimitsShown);
  }
  add(OoPropertyKey(kOptiLowerLevel), &m_lowerLevelText);
  add(OoPropertyKey(kOptiUpperLevel), &m_upperLevelText);
  add(OoPropertyKey(kOptiWeightsLabel), &m_weightsLabel);
  add(OoPropertyKey(kOptiLowerWeight), &m_lowerWeight);
  add(OoPropertyKey(kOptiLowerWeight, "enab"), &m_lowerWeightEnabled);
  add(OoPropertyKey(kOptiUpperWeight), &m_upperWeight);
  add(OoPropertyKey(kOptiUpperWeight, "enab"), &m_upperWeightEnabled);
  add(OoPropertyKey(kOptiImportance, "list"), &m_importanceList);
  add(OoPropertyKey(kOptiImportance), &m_importance);
  add(OoPropertyKey(kOptiImportance, "enab"), &m_importanceEnabled);
  add(OoPropertyKey(kOptiPoeNote, "show"), &m_poeNoteShown);
  add(OoPropertyKey(kOptiRestrictDiscrete), &m_restrictDiscrete);
  add(OoPropertyKey(kOptiCurvatureLegend), &m_curvatureText);
  add(OoPropertyKey(kOptiLowerLabel, "show"), &m_pairShown);
  add(OoPropertyKey(kOptiUpperLabel, "show"), &m_pairShown);
  for (const int cpk :
       {kOptiLslLabel, kOptiUslLabel, kOptiCpkLowEdit, kOptiCpkHighEdit, kOptiCpkLowLabel, kOptiCpkHighLabel})
    add(OoPropertyKey(cpk, "show"), &m_cpkShown);
  add(OoPropertyKey(kOptiCpkLowEdit), &m_cpkLow);
  add(OoPropertyKey(kOptiCpkHighEdit), &m_cpkHigh);
}

// ---------------------------------------------------------------- refresh

void OoSetupOptimize::Refresh() {
  if (m_optimization->HasCpkGoal()) {
    // The models need their specification limits before the ranges are computed, since the Cpk
    // values depend on them.
    ApplyCpkSpecLimits();
    ComputeAllCpkRanges();
  }
  m_optimization->ApplyStdErrorPreference(0);
  // The count is taken after the preference has been applied, so the indices are fitted to the
  // list as it now stands. If it shrinks from 5 rows to 3, a selected row 4 becomes row 2, and a
  // held row 4 becomes -1 so that its goal is not written to another criterion. With an empty list
  // the index is 0 and Selected() returns null.
  const int n = ListedCount();
  if (m_selected >= n) m_selected = n - 1;
  if (m_selected < 0) m_selected = 0;
  if (m_held >= n) m_held = -1;
  const int keep = m_selected;
  LoadCurrentCriterion();
  // Every goal passes once through its display form.
  for (int i = 0; i < n; ++i) {
    if (i == keep) continue;
    // Loading one row stores the goal of the row before it. With 3 rows and row 1 selected, the
    // order is 1, 0, 2 and then 1 again after the loop, which stores row 2.
    m_selected = i;
    LoadCurrentCriterion();
  }
  m_selected = keep;
  m_optimization->UpdateFactorUsage();
  m_optimization->UpdateCurvatureFlags();
  // This load comes after the usage and curvature flags are updated, so the record is filled from
  // the criterion in its new state.
  LoadCurrentCriterion();
  std::vector<std::string> names;
  m_optimization->GetCriterionNames(names, kFilterInSearch);
  m_listText = JoinItems(names);
  SetCriterionTitle();
  UpdateLegends();
  m_restrictDiscrete = m_record.goal.GetRestrictDiscrete() ? 1 : 0;
  UpdateGoalControls();
  BuildGoalChoices();
  UpdateIntervalControls();
  GoalToMirrors();
}

// ---------------------------------------------------------------- validation

bool OoSetupOptimize::Validate(OoControlLinks& links, int reason) {
  if (!m_optimization) return true;
  // The reason is 0 for filling the dialog, 1 for the final check of everything, and otherwise the
  // id of the control that changed.
  if (reason == 0) {
    Refresh();
    return true;
  }
  // The copy is taken before the mirrors are written, as it is the source for RestoreFields.
  const OoOptiGoal before = m_record.goal;
  // The ramp has already written its drag into the record. Copying the mirrors here would put the
  // values from before the drag back.
  if (reason != kOptiRampControl) MirrorsToGoal(reason == 1 ? -1 : reason);
  const bool accepted = ValidateChange(links, reason);
  // After a failed final check the working goal is kept, including its repairs, because no single
  // control is to blame.
  if (!accepted && reason != 1) RestoreFields(reason, before);
  // This also runs after a refusal, so the mirrors hold the restored value.
  GoalToMirrors();
  return accepted;
}

bool OoSetupOptimize::ValidateChange(OoControlLinks& links, int reason) {
  OoOptiGoal& goal = m_record.goal;
  const bool final = reason == 1;
  if (!final) m_changed = 1;
  UpdateLegends();
  if (reason == kOptiRestrictDiscrete) {
    OoOptiCriterion* c = Selected();
    if (c == nullptr || !c->discreteNumeric) return true;
    const bool on = m_restrictDiscrete != 0;
    if (on != c->GetGoal().GetRestrictDiscrete()) {
      // The flag is set in the stored goal and in the working one, since CommitGoal copies the
      // second over the first. The search result is cleared here because CommitGoal will find the
      // flag already set and may see no change.
      c->GetGoal().SetRestrictDiscrete(on);
      goal.SetRestrictDiscrete(on);
      m_optimization->ClearSearchDone();
    }
    if (on && goal.GetKind() == kGoalEqualTo)
      goal.SetTargetValue(
          c->GetFactor()->SnapToLevel(goal.GetTargetValue(), goal.GetLimits().low, goal.GetLimits().high));
    CommitGoal();
    return true;
  }
  if (reason == kOptiOptionsButton) {
    OoShellServices* shell = GetShellServices();
    // The preference is read before the options are shown. Accepted options make the search
    // outdated in any case, but the list is refreshed only if this preference changed.
    const bool included = OoMathPrefs::GetIncludeStdErrorModels();
    if (shell != nullptr && shell->ShowOptimizationOptions()) {
      m_optimization->ClearSearchDone();
      if (OoMathPrefs::GetIncludeStdErrorModels() != included) Refresh();
    }
    return true;
  }
  // An interval switched on without a type becomes type 1, the one that belongs to the confidence
  // button.
  if (goal.GetIntervalFlag() != 0 && goal.GetKind() != kGoalCpk && goal.GetIntervalType() == 0) goal.SetIntervalType(1);
  switch (reason) {
    case kOptiConfidenceRadio:
      goal.SetIntervalType(1);
      break;
    case kOptiPredictionRadio:
      goal.SetIntervalType(2);
      break;
    case kOptiToleranceRadio:
      goal.SetIntervalType(3);
      break;
    case kOptiUseInterval:
      // With an interval the weights of one-sided goals can no longer be edited, so both return to
      // the neutral 1.
      if (goal.GetIntervalFlag() != 0) goal.SetWeights(1.0, 1.0);
      break;
    case kOptiCriteriaList:
      // The record is loaded first, because the title, the choices and the controls are all
      // derived from the newly selected criterion.
      LoadCurrentCriterion();
      SetCriterionTitle();
      BuildGoalChoices();
      UpdateGoalControls();
      break;
    case kOptiGoalCombo: {
      const int old = goal.GetKind();
      // Leaving Cpk clears the specification limits in the response's model. If Cpk is chosen
      // again, the limits are set anew by ComputeCpkRange below.
      if (old == kGoalCpk) {
        if (OoOptiCriterion* c = Selected())
          if (c->GetResponse())
            if (auto cpk = *c->GetResponse()->GetCpkModelSlot())
              cpk->SetSpecLimits(OoFloatRange(kMissingValue, kMissingValue), goal.UsesOriginalScale());
      }
      // The combo delivers a text, not a number. A text that matches no goal name keeps the old
      // kind.
      int chosen = old;
      for (const auto& [kind, text] : m_goalNames)
        if (text == m_goalText) chosen = kind;
      goal.SetKind(chosen);
      // "In range" and Cpk accept one missing limit, the other goals do not. On leaving them, gaps
      // are filled from the data: a missing lower limit with 80 above and data from 10 to 90
      // becomes 10 to 80.
      if (chosen != old && (old == kGoalInRange || old == kGoalCpk)) {
        const OoFloatRange data = goal.DataRange();
        OoFloatRange limits = goal.GetLimits();
        if (Absent(limits.low)) limits.low = data.low;
        if (Absent(limits.high)) limits.high = data.high;
        goal.SetLimitPair(limits);
      }
      if (chosen == kGoalCpk) ComputeCpkRange();
      break;
    }
    default:
      break;
  }
  UpdateIntervalControls();
  // A new selection is no edit, so it ends here without the checks below and without a commit.
  if (reason == kOptiCriteriaList) {
    if (goal.GetKind() == kGoalCpk) ComputeCpkRange();
    GoalToMirrors();
    return true;
  }
  if (reason == kOptiLowerWeight || reason == kOptiUpperWeight || final) {
    const auto weights = goal.GetWeights();
    const auto inside = [](double w) { return !Absent(w) && w >= kWeightLow && w <= kWeightHigh; };
    // The final check replaces a bad weight by 1 but still returns false: 0.05 and 3 become 1 and
    // 3, with the message queued. After a single edit, Validate restores the old weight instead.
    if (!inside(weights.first) || !inside(weights.second)) {
      if (final)
        goal.SetWeights(inside(weights.first) ? weights.first : 1.0, inside(weights.second) ? weights.second : 1.0);
      QueueMessage(kMsgOptimizationWeightRange);
      return false;
    }
  }
  if (reason == kOptiGoalCombo) UpdateGoalControls();
  if (reason == kOptiLevelCombo) goal.SetText(m_levelChoices.LabelForId(goal.GetTargetLevel()));
  // A mixture component's limits stay inside its data range.
  if (goal.GetKind() != kGoalNone && IsSelectedComponent()) {
    const OoFloatRange data = goal.DataRange();
    const OoFloatRange limits = goal.GetLimits();
    for (const double limit : {limits.low, limits.high}) {
      // One limit that is missing or outside puts both back to the data range. With data from 0 to
      // 1, limits of 0.2 and 1.2 become 0 and 1.
      if (!Absent(limit) && data.Locate(limit) == 1) continue;
      if (Absent(limit))
        QueueMessage(kMsgValueNotWithinLimits);
      else
        QueueMessage(kMsgFactorOutOfRange, limit, data.low, data.high,
                     FactorNameOrLetter(Selected()->GetFactor()->name, Selected()->GetFactor()->index));
      goal.SetLimitPair(data);
      ShowQueuedError();
      GoalToMirrors();
      // The change is accepted as repaired and shown, but this path does not commit; the goal
      // reaches the criterion with the next commit or when another row is loaded.
      return true;
    }
  }
  const bool checksLimits = final || reason == kOptiGoalCombo || reason == kOptiTargetEdit ||
                            reason == kOptiLowerLimit || reason == kOptiUpperLimit || reason == kOptiCpkLowEdit ||
                            reason == kOptiCpkHighEdit;
  if (checksLimits && goal.GetKind() != kGoalNone) {
    const int verdict = CheckLimitsAndTarget(reason, final);
    if (verdict == kRefuse) return false;
    if (verdict == kAcceptAsRepaired) {
      GoalToMirrors();
      return true;
    }
  }
  if (reason == kOptiHideOnReport) goal.SetHideOnReport(m_hideOnReport);
  if (reason == kOptiRampControl) {
    if (!goal.IsNumeric()) goal.SetText(m_levelChoices.LabelForId(goal.GetTargetLevel()));
    links.WriteControls(-1);
  }
  bool clamped = false;
  if (reason == kOptiAlphaEdit || final) {
    double alpha = goal.GetAlpha();
    // A missing alpha takes the preference. The goal then goes to the mirrors first, because the
    // range check works on m_alpha, and the checked value is read back from there.
    if (Absent(alpha)) alpha = OoMathPrefs::GetSignificanceThreshold();
    goal.SetAlpha(alpha);
    GoalToMirrors();
    if (!CheckRealInRange(links, m_alpha, kAlphaLow, kAlphaHigh)) clamped = true;
    goal.SetAlpha(m_alpha);
  }
  if (reason == kOptiProportionEdit || final) {
    double proportion = goal.GetToleranceProportion();
    if (Absent(proportion)) proportion = OoMathPrefs::GetToleranceLevel();
    goal.SetToleranceProportion(proportion);
    GoalToMirrors();
    if (!CheckRealInRange(links, m_proportion, kProportionLow, kProportionHigh)) clamped = true;
    goal.SetToleranceProportion(m_proportion);
  }
  if (final) {
    // A value outside its range is tolerated after a single edit but makes the final check fail.
    if (clamped) return false;
    if (m_design != nullptr && m_design->GetComponentCount(true) > 0) {
      // CheckMixtureTotal reads the goals stored in the criteria, so the working goal has to be
      // stored before it runs.
      CommitGoal();
      if (!CheckMixtureTotal()) return false;
    }
  }
  // The range is computed after the limits have passed their checks, as they become the model's
  // specification limits.
  if (goal.GetKind() == kGoalCpk && (reason == kOptiLowerLimit || reason == kOptiUpperLimit || final))
    ComputeCpkRange();
  CommitGoal();
  return true;
}

// ---------------------------------------------------------------- limits and target

double OoSetupOptimize::ShownToCoded(double x) {
  // This and its counterpart below require a selected factor; their callers test for one first.
  const auto& factor = Selected()->GetFactor();
  return factor->ConvertUnits(x, m_record.goal.GetCoding(), kCodingCoded);
}

double OoSetupOptimize::CodedToShown(double x) {
  const auto& factor = Selected()->GetFactor();
  return factor->ConvertUnits(x, kCodingCoded, m_record.goal.GetCoding());
}

OoFloatRange OoSetupOptimize::FeasibleComponentRange() {
  const auto& factor = Selected()->GetFactor();
  // The bounds are converted from the factor's default coding to the one on show. A coding may run
  // in the opposite direction, so the ends are put in order afterwards.
  const int pseudo = factor->GetDefaultCoding();
  const int shown = m_record.goal.GetCoding();
  return OoFloatRange(factor->ConvertUnits(factor->GetCodedLow(), pseudo, shown),
                      factor->ConvertUnits(factor->GetCodedHigh(), pseudo, shown))
      .Normalized();
}

void OoSetupOptimize::DefaultMissingTarget() {
  OoOptiGoal& goal = m_record.goal;
  if (!Absent(goal.GetTargetValue())) return;
  // A factor starts at the design's reference point, converted from its default coding. Other
  // criteria, and factors the point does not cover, take the middle of the data range, for example
  // 60 for 40 to 80.
  if (IsSelectedFactor() && m_design != nullptr) {
    const OoFloatArray reference = ReferencePoint(*m_design);
    const auto& factor = Selected()->GetFactor();
    const std::size_t i = static_cast<std::size_t>(Selected()->GetIndex());
    if (i < reference.size()) {
      goal.SetTargetValue(factor->ConvertUnits(reference[i], factor->GetDefaultCoding(), goal.GetCoding()));
      return;
    }
  }
  goal.SetTargetValue(goal.DataRange().Mid());
}

int OoSetupOptimize::CheckLimitsAndTarget(int reason, bool final) {
  OoOptiGoal& goal = m_record.goal;
  const int kind = goal.GetKind();
  const OoFloatRange limits = goal.GetLimits();
  const bool lowMissing = Absent(limits.low);
  const bool highMissing = Absent(limits.high);
  // An edit is put right by Validate, which restores the old field. The final check has no such
  // field, so the limits return to the data range here.
  const auto refuseRepairing = [&](int message) {
    if (final) goal.SetLimitPair(goal.DataRange());
    QueueMessage(message);
    return kRefuse;
  };
  if (kind == kGoalInRange || kind == kGoalCpk) {
    // For these two goals a one-sided range is enough, so the check fails only when both limits
    // are missing.
    if (lowMissing && highMissing) return refuseRepairing(kMsgEitherLimitRequired);
  } else if (lowMissing || highMissing) {
    return refuseRepairing(kMsgBothLimitsRequired);
  }
  // Equal limits pass, such as 5 and 5; a missing limit skips the comparison.
  if (!lowMissing && !highMissing && limits.low > limits.high) return refuseRepairing(kMsgUpperNotAboveLower);
  if (kind == kGoalCpk) {
    OoFloatRange* cpk = goal.GetCpkLimits();
    const bool bad = Absent(cpk->low) || Absent(cpk->high);
    if (bad || cpk->low > cpk->high) {
      if (final) *cpk = goal.GetCpkRange();
      QueueMessage(bad ? kMsgBothLimitsRequired : kMsgUpperNotAboveLower);
      return kRefuse;
    }
  }
  const OoOptiCriterion* c = Selected();
  // Transforms belong to the responses, so factors and the kCriterionPoe criteria are left out of
  // the domain check.
  if (c != nullptr && c->GetKind() != kCriterionPoe && c->GetKind() != kCriterionFactor) {
    std::string transformName;
    if (!m_record.CheckTransformDomain(transformName)) {
      QueueMessage(kMsgTransformInvalidValue, transformName);
      return kRefuse;
    }
    KeepLimitsInsideLogitBounds();
  }
  if (kind == kGoalTarget) {
    DefaultMissingTarget();
    const double target = goal.GetTargetValue();
    const OoFloatRange data = goal.DataRange();
    OoFloatRange now = goal.GetLimits();
    bool moved = false;
    // A target outside the limits widens them if the data allow it, otherwise the target moves.
    // With limits 20 to 80 and data 10 to 90, a target of 15 lowers the limit to 10, while a
    // target of 5 becomes 20.
    if (target < now.low) {
      if (target >= data.low)
        now.low = data.low;
      else
        goal.SetTargetValue(now.low);
      moved = true;
    } else if (target > now.high) {
      if (target <= data.high)
        now.high = data.high;
      else
        goal.SetTargetValue(now.high);
      moved = true;
    }
    if (moved) {
      goal.SetLimitPair(now);
      QueueMessage(kMsgTargetBetweenLimits);
      ShowQueuedError();
      return kAcceptAsRepaired;
    }
  }
  if (reason == kOptiUpperLimit || reason == kOptiLowerLimit) {
    const int verdict = CheckEnteredLimit(reason == kOptiUpperLimit);
    if (verdict != kGoOn) return verdict;
  }
  if (kind == kGoalMaximize || kind == kGoalMinimize) {
    const int verdict = CheckAimedLimit();
    if (verdict != kGoOn) return verdict;
  }
  if (kind == kGoalTarget || kind == kGoalEqualTo) return CheckTargetValue(reason);
  return kGoOn;
}

void OoSetupOptimize::KeepLimitsInsideLogitBounds() {
  const OoTransform& transform = m_record.transform;
  if (transform.kind != kTransformLogit) return;
  OoOptiGoal& goal = m_record.goal;
  // A margin of the bounds' distance at the general precision.
  const double lower = transform.parameter1;
  const double upper = transform.parameter2;
  // The logit is infinite at its bounds, so the limits have to stay a little inside. With bounds 0
  // and 100 and a precision of 4, the margin is 0.01 and the range 0.01 to 99.99. These values are
  // in original units and are transformed below when the goal is not.
  const double margin = (upper - lower) * std::pow(10.0, -OoMathPrefs::GetGeneralPrecision());
  double low = lower + margin;
  double high = upper - margin;
  if (goal.UsesOriginalScale() == 0) {
    low = transform.Transform(low);
    high = transform.Transform(high);
  }
  OoFloatRange limits = goal.GetLimits();
  if (!Absent(limits.low) && low > limits.low) limits.low = goal.DataRange().low;
  if (!Absent(limits.high) && limits.high > high) limits.high = high;
  goal.SetLimitPair(limits);
}

int OoSetupOptimize::CheckEnteredLimit(bool upper) {
  OoOptiGoal& goal = m_record.goal;
  const int kind = goal.GetKind();
  OoFloatRange limits = goal.GetLimits();
  const double entered = upper ? limits.high : limits.low;
  const double other = upper ? limits.low : limits.high;
  const bool factor = IsSelectedFactor();
  if (Absent(entered)) {
    // An empty limit passes just for the range and Cpk goals of a criterion that is no factor, and
    // then only if the other limit is present.
    if (factor || (kind != kGoalInRange && kind != kGoalCpk) || Absent(other)) {
      QueueMessage(upper ? kMsgUpperLimitRequired : kMsgLowerLimitRequired);
      return kRefuse;
    }
    return kGoOn;
  }
  if (!factor) return kGoOn;
  const auto& info = Selected()->GetFactor();
  if (!info->IsMixture()) {
    // CheckCodedLimit queues message 81 with the coded values; the user
    // sees the shown units.
    if (!CheckCodedLimit(ShownToCoded(entered), false)) {
      // The allowed coded range is symmetric, so its ends -m and m are converted to the units on
      // show for the message.
      const double m = GetCodedMaximum();
      QueueMessage(kMsgCodedValueOutOfRange, entered, CodedToShown(-m), CodedToShown(m));
      return kRefuse;
    }
    return kGoOn;
  }
  OoFloatRange data = goal.DataRange();
  const bool beyond = upper ? entered > data.high : entered < data.low;
  if (!beyond) return kGoOn;
  const OoFloatRange feasible = FeasibleComponentRange();
  if (upper && data.high > feasible.high) data.high = feasible.high;
  if (!upper && data.low < feasible.low) data.low = feasible.low;
  goal.SetDataRange(data);
  if (upper ? entered > feasible.high : entered < feasible.low) {
    QueueMessage(kMsgFactorOutOfRange, entered, feasible.low, feasible.high,
                 FactorNameOrLetter(info->name, info->index));
    return kRefuse;
  }
  return kGoOn;
}

int OoSetupOptimize::CheckAimedLimit() {
  OoOptiGoal& goal = m_record.goal;
  const bool maximize = goal.GetKind() == kGoalMaximize;
  const OoFloatRange limits = goal.GetLimits();
  // Maximizing aims at the upper limit and minimizing at the lower one; that limit is later stored
  // as the goal's target.
  const double aimed = maximize ? limits.high : limits.low;
  if (Absent(aimed)) {
    QueueMessage(maximize ? kMsgUpperLimitRequired : kMsgLowerLimitRequired);
    return kRefuse;
  }
  if (IsSelectedFactor()) {
    const auto& info = Selected()->GetFactor();
    if (!info->IsMixture()) {
      for (const double limit : {limits.low, limits.high}) {
        if (CheckCodedLimit(ShownToCoded(limit), false)) continue;
        const double m = GetCodedMaximum();
        QueueMessage(kMsgCodedValueOutOfRange, limit, CodedToShown(-m), CodedToShown(m));
        return kRefuse;
      }
    } else {
      const OoFloatRange feasible = FeasibleComponentRange();
      // The relative tolerance keeps a limit that equals a feasible bound from being refused over
      // a rounding error in the conversion.
      const double t = std::sqrt(3e-12);
      for (const double limit : {limits.high, limits.low}) {
        if (limit >= (1 - t) * feasible.low && limit <= (1 + t) * feasible.high) continue;
        QueueMessage(kMsgFactorOutOfRange, limit, feasible.low, feasible.high,
                     FactorNameOrLetter(info->name, info->index));
        return kRefuse;
      }
    }
  }
  // Target and aimed limit are kept equal: maximize with limits 20 to 80 gets the target 80.
  goal.SetTargetValue(aimed);
  return kGoOn;
}

int OoSetupOptimize::CheckTargetValue(int reason) {
  OoOptiGoal& goal = m_record.goal;
  DefaultMissingTarget();
  // Filling in a missing target applies to all calls, but the range checks below concern factors
  // and the two controls that can change the target.
  if ((reason != kOptiGoalCombo && reason != kOptiTargetEdit) || !IsSelectedFactor()) return kGoOn;
  const auto& info = Selected()->GetFactor();
  const double value = goal.GetGoalValue();
  const OoFloatRange data = goal.DataRange();
  const OoFloatRange limits = goal.GetLimits();
  if (info->IsCategoric() || info->IsMixture()) {
    bool above = false;
    bool below = false;
    if (info->IsCategoric()) {
      above = value > data.high;
      below = value < data.low;
    } else {
      const OoFloatRange range = m_record.factorRange;
      // For a component both ranges have to be exceeded, so a target beyond the current data range
      // but within the factor's own range is accepted.
      above = value > data.high && value > range.high;
      below = value < data.low && value < range.low;
    }
    if (above || below) {
      // The nearer limit replaces the value. After choosing a goal this is enough; a typed target
      // is refused, with the message quoting the typed value.
      goal.SetTargetValue(above ? limits.high : limits.low);
      if (reason == kOptiTargetEdit) {
        QueueMessage(kMsgFactorOutOfRange, value, m_record.factorRange.low, m_record.factorRange.high,
                     FactorNameOrLetter(info->name, info->index));
        return kRefuse;
      }
    }
    if (info->IsMixture() && reason == kOptiTargetEdit && !BalanceMixtureTarget()) return kRefuse;
    return kGoOn;
  }
  if (!CheckCodedLimit(ShownToCoded(value), false)) {
    const double m = GetCodedMaximum();
    goal.SetTargetValue(CodedToShown(value > data.high ? m : -m));
    QueueMessage(kMsgCodedValueOutOfRange, value, CodedToShown(-m), CodedToShown(m));
    return kRefuse;
  }
  // The target is snapped after its range check, and the limits are passed along so that the
  // chosen level can respect them.
  if (info->IsDiscrete() && goal.GetRestrictDiscrete())
    goal.SetTargetValue(info->SnapToLevel(goal.GetTargetValue(), limits.low, limits.high));
  return kGoOn;
}

// ---------------------------------------------------------------- mixtures

namespace {

// The mixtures of a design: the component positions of each, in factor order.
std::vector<std::vector<int>> MixturesOf(const OoDesign& design) {
  std::map<int, std::vector<int>> byType;
  const int n = design.GetComponentCount(true);
  // The components are the first factors of the design, and those with the same kind form one
  // mixture. Kinds 1, 1 and 2 give the mixtures {0, 1} and {2}.
  for (int i = 0; i < n; ++i) byType[design.GetFactor(i)->kind].push_back(i);
  std::vector<std::vector<int>> mixtures;
  for (auto& [type, members] : byType) mixtures.push_back(members);
  return mixtures;
}

// Moves the free members of one mixture toward their bounds, in order, until
// the coded sum is 1; false when they cannot take the whole difference.
bool BalanceMixture(const OoDesign& design, const std::vector<int>& members, const std::vector<bool>& free,
                    OoFloatArray& point) {
  double sum = 0.0;
  for (const int i : members) sum += point[static_cast<std::size_t>(i)];
  if (SumsToOne(sum)) return true;
  // A positive remainder lowers members toward their low bound, a negative one raises them. For
  // 0.5, 0.4 and 0.3 the remainder is 0.2: with low bounds 0.4 and 0.1, the first gives 0.1 and
  // the second the other 0.1, which leaves 0.4, 0.3 and 0.3. If false is returned, the point keeps
  // the moves made so far.
  double remaining = sum - 1.0;
  for (const int i : members) {
    if (!free[static_cast<std::size_t>(i)]) continue;
    const OoFactor* factor = design.GetFactor(i);
    double& x = point[static_cast<std::size_t>(i)];
    const double bound = remaining > 0 ? factor->GetCodedLow() : factor->GetCodedHigh();
    const double room = x - bound;
    if (std::abs(room) >= std::abs(remaining)) {
      x -= remaining;
      return true;
    }
    x = bound;
    remaining -= room;
  }
  return false;
}

}  // namespace

bool OoSetupOptimize::BalanceMixtureTarget() {
  if (m_design == nullptr) return true;
  // The working goals of the other components, this edit in their units.
  CommitGoal();
  OoFloatArray point = ReferencePoint(*m_design);
  const int components = m_design->GetComponentCount(true);
  for (const OoOptiCriterion& c : m_optimization->GetCriteria())
    if (c.GetKind() == kCriterionFactor && c.GetIndex() < components && c.GetIndex() < static_cast<int>(point.size()) &&
        !IsMissing(c.GetGoal().GetGoalValue()))
      point[static_cast<std::size_t>(c.GetIndex())] = c.GetGoal().GetGoalValue();
  const int edited = Selected()->GetIndex();
  std::vector<bool> free(point.size(), true);
  // The value just typed is held fixed, so the other components have to take up the difference.
  if (edited >= 0 && edited < static_cast<int>(free.size())) free[static_cast<std::size_t>(edited)] = false;
  for (const std::vector<int>& members : MixturesOf(*m_design)) {
    // An edit disturbs the total of its own mixture alone; the other mixtures are skipped.
    if (std::find(members.begin(), members.end(), edited) == members.end()) continue;
    const bool balanced = BalanceMixture(*m_design, members, free, point);
    const bool feasible = m_design->IsPointFeasible(point);
    if (feasible && balanced) continue;
    // Without the completion below, as when the point is feasible but not balanced, the balanced
    // point itself supplies the proposed values.
    OoFloatArray completed = point;
    if (!feasible) {
      OoZRArray<bool> kept(point.size(), false);
      kept[static_cast<std::size_t>(edited)] = true;
      bool adjusted = false;
      const bool done =
          m_design->CompleteMixturePoint(completed, point, adjusted, kept) && m_design->IsPointFeasible(completed);
      if (!done) {
        QueueMessage(kMsgComponentTargetConstraints, Selected()->GetFactor()->name);
        return false;
      }
    }
    // The first other component takes its balanced value and is named.
    for (const int i : members) {
      if (i == edited) continue;
      for (OoOptiCriterion& c : m_optimization->GetCriteria()) {
        if (c.GetKind() != kCriterionFactor || c.GetIndex() != i) continue;
        // The value goes into the stored goal of that component, since the working record holds
        // the edited one.
        c.GetGoal().SetTargetValue(completed[static_cast<std::size_t>(i)]);
        QueueMessage(kMsgComponentTargetConstraints, c.GetFactor() ? c.GetFactor()->name : std::string());
        return false;
      }
    }
    QueueMessage(kMsgComponentTargetConstraints, Selected()->GetFactor()->name);
    return false;
  }
  return true;
}

bool OoSetupOptimize::CheckMixtureTotal() {
  OoFloatArray point = ReferencePoint(*m_design);
  const int components = m_design->GetComponentCount(true);
  std::vector<bool> free(point.size(), true);
  const OoOptiCriterion* selected = Selected();
  for (const OoOptiCriterion& c : m_optimization->GetCriteria()) {
    if (c.GetKind() != kCriterionFactor || c.GetIndex() >= components) continue;
    const std::size_t i = static_cast<std::size_t>(c.GetIndex());
    if (i >= point.size()) continue;
    const int kind = c.GetGoal().GetKind();
    // Goals other than these two do not fix a component; it stays at its reference value and
    // remains free to balance the rest.
    if (kind != kGoalTarget && kind != kGoalEqualTo) continue;
    point[i] = c.GetGoal().GetGoalValue();
    // The selected component counts with its value but stays free, so it can absorb a difference
    // itself.
    if (&c != selected) free[i] = false;
  }
  for (const std::vector<int>& members : MixturesOf(*m_design)) {
    // The balanced point is used just to see whether a solution exists. Fixed values of 0.7 and
    // 0.5 already exceed 1, so a free third component with a low bound of 0 cannot help and the
    // code below is reached.
    if (BalanceMixture(*m_design, members, free, point)) continue;
    // The held values cannot be completed to the total by the free ones.
    OoZRArray<bool> kept(point.size(), false);
    for (std::size_t i = 0; i < point.size(); ++i) kept[i] = !free[i];
    OoFloatArray completed = point;
    bool adjusted = false;
    const bool done =
        m_design->CompleteMixturePoint(completed, point, adjusted, kept) && m_design->IsPointFeasible(completed);
    // The completed value can be taken over when a component is selected, because the working
    // record then holds its goal; the value is converted to the units on show first.
    if (done && selected != nullptr && IsSelectedComponent()) {
      const auto& factor = selected->GetFactor();
      const double value = completed[static_cast<std::size_t>(selected->GetIndex())];
      m_record.goal.SetTargetValue(factor->ConvertUnits(value, factor->GetDefaultCoding(), m_record.goal.GetCoding()));
      CommitGoal();
      return true;
    }
    QueueMessage(kMsgFixedComponentsReachTotal);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- Cpk

namespace {

// The Cpk model of a response criterion, or null.
std::shared_ptr<OoCpkModel> CpkModelOf(const OoOptiCriterion& c) {
  // The model slot is read only after the response pointer has been tested, and the slot itself
  // may hold null, so callers check the result.
  if (c.GetKind() != kCriterionResponse || !c.GetResponse()) return nullptr;
  return *c.GetResponse()->GetCpkModelSlot();
}

}  // namespace

void OoSetupOptimize::ApplyCpkSpecLimits() {
  for (OoOptiCriterion& c : m_optimization->GetCriteria()) {
    // The limits come from the stored goals, and the scale is passed with them because they may be
    // in original or transformed units.
    if (c.GetGoal().GetKind() != kGoalCpk) continue;
    if (auto cpk = CpkModelOf(c)) cpk->SetSpecLimits(c.GetGoal().GetLimits(), c.GetGoal().UsesOriginalScale());
  }
}

void OoSetupOptimize::ComputeCpkRange() {
  OoOptiCriterion* c = Selected();
  if (c == nullptr || m_design == nullptr) return;
  const auto cpk = CpkModelOf(*c);
  if (!cpk) return;
  OoOptiGoal& goal = m_record.goal;
  // The model has to know the current limits before Evaluate runs below. They come from the
  // working goal, so an edit counts before it is committed.
  cpk->SetSpecLimits(goal.GetLimits(), goal.UsesOriginalScale());
  const OoResponse* response = m_design->GetResponse(c->GetIndex());
  // The runs the optimization uses, listed once.
  m_optimization->FillDesignRuns();
  OoFloatRange range;
  OoFloatArray point;
  for (int i = 0; i < m_optimization->GetDesignRunCount(); ++i) {
    const int run = m_optimization->GetDesignRun(i);
    if (response == nullptr || run < 0 || static_cast<std::size_t>(run) >= response->size()) continue;
    // Runs with a missing response or marked as ignored must not widen the range.
    if (IsMissing((*response)[static_cast<std::size_t>(run)]) || response->IsRunIgnored(run)) continue;
    m_optimization->GetDesignRunPoint(i, point);
    // The range grows to span the Cpk values at the points of the remaining runs.
    range.Include(cpk->Evaluate(point));
  }
  goal.SetCpkRange(range.low, range.high);
}

void OoSetupOptimize::ComputeAllCpkRanges() {
  // ComputeCpkRange works on the selected row and the record, so the loop borrows both and has to
  // give them back. The goal matters most: LoadCurrentCriterion may next store it in the held
  // criterion.
  const int keepSelected = m_selected;
  const int keepHeld = m_held;
  const OoOptiGoal keepGoal = m_record.goal;
  for (int i = 0; i < ListedCount(); ++i) {
    OoOptiCriterion& c = m_optimization->GetCriterion(i, kFilterInSearch);
    if (c.GetGoal().GetKind() != kGoalCpk) continue;
    m_selected = i;
    c.FillDisplayRecord(m_record);
    ComputeCpkRange();
    // The computed range exists just in the record until it is stored here, before the next row
    // overwrites it.
    c.SetGoal(m_record.goal);
  }
  m_selected = keepSelected;
  m_held = keepHeld;
  m_record.goal = keepGoal;
}
