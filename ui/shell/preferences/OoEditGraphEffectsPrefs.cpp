/*
 * Carries the effects-plot and Pareto settings between the graph table and the fields linked to
 * the page's controls. LoadValues and SetDefaults share ReadFrom, the one with the live table and
 * the other with a reset copy, and StoreValues writes the fields back and saves. The fit
 * percentage is guarded in both directions by the same range test.
 */
#include "ui/shell/preferences/OoEditGraphEffectsPrefs.h"

#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

int Flag(bool on) { return on ? 1 : 0; }

// Both ends are included, so 50 and 100 pass. A NaN fails both comparisons and counts as out of
// range.
bool IsFitPercent(double value) { return value >= kFitPercentLow && value <= kFitPercentHigh; }

}  // namespace

OoEditGraphEffectsPrefs::OoEditGraphEffectsPrefs() : OoPreferencePage("Effects Graphs", kGraphEffectsPageTemplate) {
  LoadValues();
}

void OoEditGraphEffectsPrefs::ReadFrom(const OoPreferences& graph) {
  const double percent = graph.GetDouble(OoGraphPrefs::kPercentFitToLine);
  // An unusable stored value is replaced in the field only: 30 in the table shows as 50, and the
  // table changes when the page is next applied.
  percentFitToLine = IsFitPercent(percent) ? percent : kFitPercentLow;
  recalcSelection = Flag(graph.GetFlag(OoGraphPrefs::kRecalcSelection));
  bonferroniSelection = Flag(graph.GetFlag(OoGraphPrefs::kBonferroniSelection));
  twoLevelNormalEffects = Flag(graph.GetFlag(OoGraphPrefs::kTwoLevelNormalEffects));
  separatePureError = Flag(graph.GetFlag(OoGraphPrefs::kSeparatePureError));
  paretoTLimits = Flag(graph.GetFlag(OoGraphPrefs::kParetoShowTLimits));
  paretoForceMaxTicks = Flag(graph.GetFlag(OoGraphPrefs::kParetoForceMaxTicks));
  paretoMaxTicks = graph.GetInt(OoGraphPrefs::kParetoMaxTicks);
}

void OoEditGraphEffectsPrefs::LoadValues() { ReadFrom(GetGraphPrefs()); }

void OoEditGraphEffectsPrefs::SetDefaults() {
  // The reset is done on a copy, so the live table keeps its values until StoreValues runs.
  OoGraphPrefs defaults(GetGraphPrefs());
  defaults.ResetToDefaults();
  ReadFrom(defaults);
}

void OoEditGraphEffectsPrefs::StoreValues() {
  OoGraphPrefs& graph = GetGraphPrefs();
  // An out-of-range share is skipped and the table keeps its earlier one: with 60 stored, a field
  // of 120 leaves 60, while 75 replaces it.
  if (IsFitPercent(percentFitToLine)) graph.SetValue(OoGraphPrefs::kPercentFitToLine, OoValue(percentFitToLine));
  graph.SetValue(OoGraphPrefs::kRecalcSelection, OoValue(recalcSelection));
  graph.SetValue(OoGraphPrefs::kBonferroniSelection, OoValue(bonferroniSelection));
  graph.SetValue(OoGraphPrefs::kTwoLevelNormalEffects, OoValue(twoLevelNormalEffects));
  graph.SetValue(OoGraphPrefs::kSeparatePureError, OoValue(separatePureError));
  graph.SetValue(OoGraphPrefs::kParetoShowTLimits, OoValue(paretoTLimits));
  graph.SetValue(OoGraphPrefs::kParetoForceMaxTicks, OoValue(paretoForceMaxTicks));
  graph.SetValue(OoGraphPrefs::kParetoMaxTicks, OoValue(paretoMaxTicks));
  SaveTable(graph);
}

void OoEditGraphEffectsPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kEffectsFitPercentEdit), OoLink(&percentFitToLine)});
  links.Add({OoPropertyKey(kEffectsRecalcCheck), OoLink(&recalcSelection)});
  links.Add({OoPropertyKey(kEffectsBonferroniCheck), OoLink(&bonferroniSelection)});
  links.Add({OoPropertyKey(kEffectsTwoLevelNormalCheck), OoLink(&twoLevelNormalEffects)});
  links.Add({OoPropertyKey(kEffectsPureErrorCheck), OoLink(&separatePureError)});
  links.Add({OoPropertyKey(kEffectsTLimitsCheck), OoLink(&paretoTLimits)});
  links.Add({OoPropertyKey(kEffectsForceTicksCheck), OoLink(&paretoForceMaxTicks)});
  links.Add({OoPropertyKey(kEffectsMaxTicksEdit), OoLink(&paretoMaxTicks)});
  // The tick count's enabled state is the "force" field itself, so the edit follows that check box
  // without a rule in Validate.
  links.Add({OoPropertyKey(kEffectsMaxTicksEdit, "enab"), OoLink(&paretoForceMaxTicks)});
}

bool OoEditGraphEffectsPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) return true;
  if (what > 1) SetModified();
  if (what == kEffectsDefaultsButton) {
    SetDefaults();
    // SetDefaults fills only the fields; this brings the controls in line with them.
    links.WriteControls(-1);
    return true;
  }
  bool inRange = true;
  // A value of 1 checks both numbers and may return false. A change of one edit checks just that
  // number and still returns true, and the check comes before && so that a failed percentage does
  // not skip the tick count.
  if (what == 1 || what == kEffectsFitPercentEdit)
    inRange = CheckRealInRange(links, percentFitToLine, kFitPercentLow, kFitPercentHigh) && inRange;
  if (what == 1 || what == kEffectsMaxTicksEdit)
    inRange = CheckIntInRange(links, paretoMaxTicks, kParetoTicksLow, kParetoTicksHigh) && inRange;
  return what != 1 || inRange;
}
