/*
 * Holds the editable copy of one overlay criterion's goal and checks each change before it reaches
 * the optimization. Values pass through three places: the members linked to the controls, the
 * display record, and the criterion itself. TakeControlValues and ShowGoal move them between
 * members and record, and StoreGoal writes the record into the criterion. Validate drives this
 * order, repairing the record on the way and storing it only when the change is accepted. Two
 * indices, the selected and the held criterion, let a new pick in the list save the old
 * criterion's edits first.
 */
#include "ui/views/optimization/graphs/OoSetupOverlay.h"

#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <utility>
#include <vector>

OoSetupOverlay::OoSetupOverlay(std::shared_ptr<OoOptimization> optimization, const OoDesign* design)
    : OoSmartObject("Criteria", kOverlaySetupDialog), m_optimization(std::move(optimization)), m_design(design) {}

// With data from 40 to 80, limits 90 and 60 become 40 and 60, because 90 lies above the data.
// Limits 70 and 50 both lie within reach of the data, so they are exchanged to 50 and 70.
OoFloatRange OoSetupOverlay::CorrectReversedLimits(const OoFloatRange& limits, const OoFloatRange& data) {
  OoFloatRange corrected = limits;
  if (corrected.low > data.high) corrected.low = data.low;
  if (corrected.high < data.low) corrected.high = data.high;
  if (!(corrected.high > corrected.low)) std::swap(corrected.low, corrected.high);
  return corrected;
}

// The index counts within the graphical criteria, not within all of them. The criterion is looked
// up at each call, and null covers both a missing optimization and an index out of range.
OoOptiCriterion* OoSetupOverlay::Selected() {
  if (!m_optimization) return nullptr;
  const int n = m_optimization->CountCriteria(kFilterGraphical);
  if (m_selected < 0 || m_selected >= n) return nullptr;
  return &m_optimization->GetCriterion(m_selected, kFilterGraphical);
}

// Finds the criterion whose goal the record holds, which differs from the selected one just after
// a pick in the list. The index is -1 until the first reading.
OoOptiCriterion* OoSetupOverlay::Held() {
  if (!m_optimization) return nullptr;
  const int n = m_optimization->CountCriteria(kFilterGraphical);
  if (m_held < 0 || m_held >= n) return nullptr;
  return &m_optimization->GetCriterion(m_held, kFilterGraphical);
}

void OoSetupOverlay::Fill(const OoOptiCriterion& criterion) {
  // Starting from an empty record keeps values of the previous criterion from lingering. The
  // control members are not touched, so ShowGoal has to follow.
  m_record = OoOptiDisplayRecord();
  criterion.FillDisplayRecord(m_record);
  m_title = criterion.GetName(false);
  m_formatBits = m_record.format.GetBits();
}

void OoSetupOverlay::ShowGoal() {
  const OoOptiGoal& goal = m_record.goal;
  m_low = goal.GetOverlayLimits().low;
  m_high = goal.GetOverlayLimits().high;
  m_showInterval = goal.GetSecondIntervalFlag();
  m_radio = *m_record.goal.GetIntervalControlId();
  m_alpha = goal.GetAlpha();
  m_proportion = goal.GetToleranceProportion();
}

// The interval kind is not taken from m_radio; it changes in Validate, by the id of the radio
// button pressed.
void OoSetupOverlay::TakeControlValues() {
  OoOptiGoal& goal = m_record.goal;
  goal.SetOverlayLimits(m_low, m_high);
  goal.SetSecondIntervalFlag(m_showInterval);
  goal.SetAlpha(m_alpha);
  goal.SetToleranceProportion(m_proportion);
}

void OoSetupOverlay::StoreGoal() {
  if (OoOptiCriterion* criterion = Selected()) criterion->SetGoal(m_record.goal);
}

// Sets the mark and does not lift it; that is left to SetSolutionsOutdated.
void OoSetupOverlay::MarkOutdatedWhenSearched() {
  if (const OoOptiCriterion* criterion = Selected(); criterion != nullptr && criterion->UsesIntervalNotTarget())
    m_outdated = 1;
}

// Each level depends on the one before: intervals offered, then the interval switched on, then the
// tolerance kind for the proportion. It reads the record, so the record must be up to date first.
void OoSetupOverlay::UpdateVisibility() {
  const OoOptiCriterion* criterion = Selected();
  const bool offered =
      criterion != nullptr && criterion->GetKind() == kCriterionResponse && criterion->intervalsOffered;
  m_intervalBoxShown = offered ? 1 : 0;
  m_alphaShown = offered && m_record.goal.GetSecondIntervalFlag() != 0 ? 1 : 0;
  m_proportionShown = m_alphaShown != 0 && *m_record.goal.GetIntervalControlId() == kIntervalControlTolerance ? 1 : 0;
}

// Reason 0 reads the optimization afresh, 1 checks limits, alpha and proportion together, and
// other values are the id of the changed control. False refuses the change, and the criterion then
// keeps its stored goal.
bool OoSetupOverlay::Validate(OoControlLinks& links, int reason) {
  if (!m_optimization) return true;
  OoOptimization& optimization = *m_optimization;
  // Taken before the control values come in, so that step 12 can undo the edit.
  OoOptiGoal before = m_record.goal;
  // 1. Reading the optimization afresh.
  if (reason == 0) {
    m_responseCount = m_design != nullptr ? m_design->GetResponseCount() : 0;
    const int n = optimization.CountCriteria(kFilterGraphical);
    // With 2 criteria left, a selection of 4 becomes 1. With none left it becomes -1 and then 0,
    // for which Selected returns null.
    if (m_selected > n - 1) m_selected = n - 1;
    if (m_selected < 0) m_selected = 0;
    if (m_held >= n) m_held = m_selected;
    optimization.UpdateCurvatureFlags();
    std::vector<std::string> names;
    optimization.GetCriterionNames(names, kFilterGraphical);
    m_names.clear();
    for (const std::string& name : names) m_names.push_back(name);
    m_listText.clear();
    for (std::size_t i = 0; i < names.size(); ++i) m_listText += (i == 0 ? "" : "|") + names[i];
    if (n == 0) {
      m_title.clear();
    } else {
      Fill(optimization.GetCriterion(m_selected, kFilterGraphical));
      m_held = m_selected;
    }
    m_footnoteShown = optimization.curvaturePresent ? 1 : 0;
    ShowGoal();
    before = m_record.goal;
  } else {
    TakeControlValues();
  }
  // A reference into the record, so the repairs below remain there even when the check refuses.
  OoOptiGoal& goal = m_record.goal;
  // 2.
  if (reason != 1) m_changed = 1;
  // 3. Reversed limits are put right and refused.
  if (reason == 0 || reason == 1 || reason == kOverlayLowerLimit || reason == kOverlayUpperLimit) {
    const OoFloatRange limits = goal.GetOverlayLimits();
    // A missing limit leaves that side open and passes. Equal limits are refused like reversed
    // ones.
    if (!IsMissing(limits.low) && !IsMissing(limits.high) && limits.low >= limits.high) {
      goal.SetOverlayLimitPair(CorrectReversedLimits(limits, goal.DataRange()));
      QueueMessage(kMsgUpperNotAboveLower);
      ShowGoal();
      return false;
    }
  }
  // 4. An interval shown needs a kind.
  if (goal.GetSecondIntervalFlag() != 0 && goal.GetIntervalType() == 0) goal.SetIntervalType(1);
  // 5. The kind chosen.
  if (reason == kOverlayConfidenceRadio || reason == kOverlayPredictionRadio || reason == kOverlayToleranceRadio) {
    // The kinds are 1 for confidence, 2 for prediction and 3 for tolerance, so the default in step
    // 4 is confidence.
    goal.SetIntervalType(reason == kOverlayConfidenceRadio ? 1 : reason == kOverlayPredictionRadio ? 2 : 3);
    MarkOutdatedWhenSearched();
  }
  // 6. Another criterion picked: the edits of the one held go into it first.
  if (reason == kOverlayCriteriaList) {
    // The list's link has already moved m_selected to the new criterion, so the old one is reached
    // through m_held. Calling StoreGoal here would write the old goal into the new criterion.
    if (OoOptiCriterion* held = Held()) held->SetGoal(goal);
    if (const OoOptiCriterion* selected = Selected()) Fill(*selected);
    m_held = m_selected;
  }
  // 7.
  UpdateVisibility();
  ShowGoal();
  // 8.
  if (reason == kOverlayCriteriaList) return true;
  // 9, 10. Alpha and the proportion, an empty one at its preference.
  bool inRange = true;
  if (reason == kOverlayAlphaEdit || reason == 1) {
    if (IsMissing(m_alpha)) m_alpha = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
    const bool ok = CheckRealInRange(links, m_alpha, kOverlayAlphaLow, kOverlayAlphaHigh);
    // Written back even when out of range, and the refusal waits until step 11, so at reason 1 the
    // proportion is checked too.
    goal.SetAlpha(m_alpha);
    if (!ok) inRange = false;
    if (ok && reason == kOverlayAlphaEdit) MarkOutdatedWhenSearched();
  }
  if (reason == kOverlayProportionEdit || reason == 1) {
    if (IsMissing(m_proportion)) m_proportion = GetMathPrefs().GetDouble(OoMathPrefs::kToleranceLevel);
    const bool ok = CheckRealInRange(links, m_proportion, kOverlayProportionLow, kOverlayProportionHigh);
    goal.SetToleranceProportion(m_proportion);
    if (!ok) inRange = false;
    if (ok && reason == kOverlayProportionEdit) MarkOutdatedWhenSearched();
  }
  // 11.
  if (!inRange) return false;
  // 12. The values must lie in the transformation's domain.
  std::string why;
  if (!m_record.CheckTransformDomain(why)) {
    QueueMessage(kMsgTransformInvalidValue, why);
    // A single edit is taken back as a whole. At reasons 0 and 1 there is no single edit to undo,
    // so the record stays as it is.
    if (reason != 0 && reason != 1) m_record.goal = before;
    ShowGoal();
    return false;
  }
  // At reason 0 the record has just been filled from the criterion, so opening the dialog writes
  // nothing back.
  if (reason != 0) StoreGoal();
  return true;
}

// The links hold the addresses of this object's members, so it must outlive them and stay in
// place.
void OoSetupOverlay::DefineLinks(OoControlLinks& links) {
  const auto add = [&links](const OoPropertyKey& key, OoLink link) { links.Add({key, link}); };
  add(OoPropertyKey(kOverlayTitle), &m_title);
  add(OoPropertyKey(kOverlayCriteriaList, "list"), &m_listText);
  add(OoPropertyKey(kOverlayCriteriaList), &m_selected);
  for (const int limit : {kOverlayLowerLimit, kOverlayUpperLimit}) add(OoPropertyKey(limit, "form"), &m_formatBits);
  add(OoPropertyKey(kOverlayLowerLimit), &m_low);
  add(OoPropertyKey(kOverlayUpperLimit), &m_high);
  add(OoPropertyKey(kOverlayShowInterval), &m_showInterval);
  add(OoPropertyKey(kOverlayShowInterval, "show"), &m_intervalBoxShown);
  for (const int radio : {kOverlayConfidenceRadio, kOverlayPredictionRadio, kOverlayToleranceRadio}) {
    add(OoPropertyKey(radio), &m_radio);
    // The radio buttons share the alpha's visibility: they appear when intervals are offered and
    // switched on.
    add(OoPropertyKey(radio, "show"), &m_alphaShown);
  }
  add(OoPropertyKey(kOverlayAlphaEdit), &m_alpha);
  add(OoPropertyKey(kOverlayAlphaEdit, "show"), &m_alphaShown);
  add(OoPropertyKey(kOverlayAlphaLabel, "show"), &m_alphaShown);
  add(OoPropertyKey(kOverlayProportionEdit), &m_proportion);
  add(OoPropertyKey(kOverlayProportionEdit, "show"), &m_proportionShown);
  add(OoPropertyKey(kOverlayProportionLabel, "show"), &m_proportionShown);
  add(OoPropertyKey(kOverlayFootnote), &m_footnote);
  add(OoPropertyKey(kOverlayFootnote, "show"), &m_footnoteShown);
}
