/*
 * Moves the settings of the optimal search between the math preferences, plain fields and the
 * controls linked to those fields. Making a page loads the preferences into the fields; the
 * controls then work on the fields through the links, while Validate checks ranges and keeps
 * dependent fields in step. Writing back happens in OnApply, in the order read controls, save,
 * clear the modified mark. The thread text and the enabling of the loops edit are derived, so a
 * change of threadCount or runUntilConvergence must renew them too.
 */
#include "ui/views/build/optimal/OoAlgOptions.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "preferences/groups/RememberedOptions.h"

#include <utility>

namespace {

// Holds the one source that the setter and HardwareThreads share by reference; as a function-local
// static it is built at the first call, whatever the order of static initialisation elsewhere.
std::function<int()>& ThreadSource() {
  static std::function<int()> source;
  return source;
}

}  // namespace

void OoAlgOptions::SetHardwareThreadSource(std::function<int()> source) { ThreadSource() = std::move(source); }

// The source is asked again at each call and nothing is cached, so a replaced source counts from
// the next call on; a page already made keeps the threadCount it loaded.
int OoAlgOptions::HardwareThreads() { return ThreadSource() ? ThreadSource()() : HardwareThreadCount(); }

OoAlgOptions::OoAlgOptions(std::function<bool(OoPreferences&)> save)
    : OoSmartPage("Optimal Design Options", kAlgOptionsPageTemplate), m_save(std::move(save)) {
  LoadFromPreferences();
}

void OoAlgOptions::LoadFromPreferences() {
  OoMathPrefs& math = GetMathPrefs();
  // Load comes first so that the values read below are those of the store, not ones left in
  // memory.
  math.Load();
  excursionSize = math.GetInt(OoMathPrefs::kOptimalExchanges);
  randomStarts = math.GetInt(OoMathPrefs::kOptimalRandBoot);
  maxLoops = math.GetInt(OoMathPrefs::kOptimalLoops);
  threadCount = math.GetThreadCount(HardwareThreads());
  runUntilConvergence = math.GetFlag(OoMathPrefs::kOptimalLoopsInfinite) ? 1 : 0;
  // The loops edit is enabled only while the search does not run until convergence; the two ints
  // are kept opposite here, in SetDefaults and when the check box changes.
  maxLoopsEnabled = runUntilConvergence != 0 ? 0 : 1;
  startDistance = math.GetDouble(OoMathPrefs::kOptimalAdjustStart);
  stopDistance = math.GetDouble(OoMathPrefs::kOptimalAdjustStop);
  // The range texts come from the same constants that Validate checks against, so they change
  // together: here "1 - 999999", below "<= 1.000", ">= 0.002", "0 - 100" and "1 - 10".
  randomStartsRange = FormatString("%d - %d", kAlgRandomStartsLow, kAlgRandomStartsHigh);
  startRange = FormatString("<= %.3f", kAlgStartHigh);
  stopRange = FormatString(">= %.3f", kAlgStopLow);
  loopsRange = FormatString("%d - %d", kAlgLoopsLow, kAlgLoopsHigh);
  excursionRange = FormatString("%d - %d", kAlgExcursionLow, kAlgExcursionHigh);
  UpdateThreadText();
}

// Changes the fields only; the preferences keep their values until the page is applied, and the
// caller has to write the controls again.
void OoAlgOptions::SetDefaults() {
  const OoMathPrefs& math = GetMathPrefs();
  excursionSize = math.GetDefault(OoMathPrefs::kOptimalExchanges).ToInt();
  randomStarts = math.GetDefault(OoMathPrefs::kOptimalRandBoot).ToInt();
  maxLoops = math.GetDefault(OoMathPrefs::kOptimalLoops).ToInt();
  runUntilConvergence = math.GetDefault(OoMathPrefs::kOptimalLoopsInfinite).ToInt() != 0 ? 1 : 0;
  maxLoopsEnabled = runUntilConvergence != 0 ? 0 : 1;
  startDistance = math.GetDefault(OoMathPrefs::kOptimalAdjustStart).ToDouble();
  stopDistance = math.GetDefault(OoMathPrefs::kOptimalAdjustStop).ToDouble();
  // One less than the hardware threads, not the preference's "automatic".
  threadCount = DefaultThreadCount(HardwareThreads());
  UpdateThreadText();
}

// All entries are set before the single save. The thread entry receives the plain number the
// slider stands at.
bool OoAlgOptions::SaveToPreferences() {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kOptimalExchanges, OoValue(excursionSize));
  math.SetValue(OoMathPrefs::kOptimalRandBoot, OoValue(randomStarts));
  math.SetValue(OoMathPrefs::kOptimalThreads, OoValue(threadCount));
  math.SetValue(OoMathPrefs::kOptimalLoops, OoValue(maxLoops));
  math.SetValue(OoMathPrefs::kOptimalLoopsInfinite, OoValue(runUntilConvergence != 0 ? 1 : 0));
  math.SetValue(OoMathPrefs::kOptimalAdjustStart, OoValue(startDistance));
  math.SetValue(OoMathPrefs::kOptimalAdjustStop, OoValue(stopDistance));
  // A save function given to the constructor replaces the table's own Save; with an empty one
  // math.Save runs.
  if (m_save ? m_save(math) : math.Save()) return true;
  ReportPreferenceWriteFailure(math);
  return false;
}

// threadText is linked as a string of its own, so this must run after each change of threadCount:
// 1 gives "Single Threaded", 8 gives "8".
void OoAlgOptions::UpdateThreadText() {
  threadText = threadCount == 1 ? std::string("Single Threaded") : std::to_string(threadCount);
}

// The links take the addresses of the page's fields, so the fields must stay in place while the
// links are used. The loops edit has two links, one for its value and one for its enabled state.
void OoAlgOptions::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kAlgExcursionEdit), OoLink(&excursionSize)});
  links.Add({OoPropertyKey(kAlgRandomStartsEdit), OoLink(&randomStarts)});
  links.Add({OoPropertyKey(kAlgThreadSlider), OoLink(&threadCount)});
  links.Add({OoPropertyKey(kAlgLoopsEdit), OoLink(&maxLoops)});
  links.Add({OoPropertyKey(kAlgLoopsEdit, "enab"), OoLink(&maxLoopsEnabled)});
  links.Add({OoPropertyKey(kAlgConvergenceCheck), OoLink(&runUntilConvergence)});
  links.Add({OoPropertyKey(kAlgStartEdit), OoLink(&startDistance)});
  links.Add({OoPropertyKey(kAlgStopEdit), OoLink(&stopDistance)});
  links.Add({OoPropertyKey(kAlgThreadText), OoLink(&threadText)});
  links.Add({OoPropertyKey(kAlgRandomStartsRange), OoLink(&randomStartsRange)});
  links.Add({OoPropertyKey(kAlgStartRange), OoLink(&startRange)});
  links.Add({OoPropertyKey(kAlgStopRange), OoLink(&stopRange)});
  links.Add({OoPropertyKey(kAlgLoopsRange), OoLink(&loopsRange)});
  links.Add({OoPropertyKey(kAlgExcursionRange), OoLink(&excursionRange)});
}

// The value 0 sets up the slider, 1 checks all fields together, and anything higher is the id of
// the control that changed, which is why only those mark the page as modified.
bool OoAlgOptions::Validate(OoControlLinks& links, int what) {
  if (what > 1) m_modified = true;
  switch (what) {
    case 0: {
      const int hardware = HardwareThreads();
      links.SetControlValue(OoPropertyKey(kAlgThreadSlider, "mini"), OoValue(1));
      // With 16 hardware threads the slider runs from 1 to 16; with an unknown count (0) it runs
      // to 8.
      links.SetControlValue(OoPropertyKey(kAlgThreadSlider, "maxi"),
                            OoValue(hardware > 0 ? hardware : kAlgUnknownThreadsTop));
      return true;
    }
    case 1: {
      // Every field once more, as the user left it.
      bool inRange = CheckIntInRange(links, excursionSize, kAlgExcursionLow, kAlgExcursionHigh);
      // The check stands left of && so that it runs even when an earlier one failed; the other
      // order would skip the remaining fields after the first bad one.
      inRange = CheckIntInRange(links, randomStarts, kAlgRandomStartsLow, kAlgRandomStartsHigh) && inRange;
      inRange = CheckIntInRange(links, maxLoops, kAlgLoopsLow, kAlgLoopsHigh) && inRange;
      inRange = CheckRealInRange(links, startDistance, kAlgStartLow, kAlgStartHigh) && inRange;
      // The stop distance may not exceed the start distance, so it is lowered before its own
      // check: start 0.5 with stop 0.8 gives stop 0.5, tested against 0.002 to 0.5.
      if (stopDistance > startDistance) stopDistance = startDistance;
      inRange = CheckRealInRange(links, stopDistance, kAlgStopLow, startDistance) && inRange;
      UpdateThreadText();
      return inRange;
    }
    case kAlgDefaultsButton:
      SetDefaults();
      // SetDefaults touched only the fields, so the controls are written from them here.
      links.WriteControls(-1);
      return true;
    case kAlgExcursionEdit:
      // While a single control is edited the answer of the check is not used and the case returns
      // true; only the full check above can refuse a value.
      CheckIntInRange(links, excursionSize, kAlgExcursionLow, kAlgExcursionHigh);
      return true;
    case kAlgRandomStartsEdit:
      CheckIntInRange(links, randomStarts, kAlgRandomStartsLow, kAlgRandomStartsHigh);
      return true;
    case kAlgLoopsEdit:
      CheckIntInRange(links, maxLoops, kAlgLoopsLow, kAlgLoopsHigh);
      return true;
    case kAlgThreadSlider:
      UpdateThreadText();
      return true;
    case kAlgConvergenceCheck:
      maxLoopsEnabled = runUntilConvergence != 0 ? 0 : 1;
      return true;
    case kAlgStartEdit:
      CheckRealInRange(links, startDistance, kAlgStartLow, kAlgStartHigh);
      if (stopDistance > startDistance) stopDistance = startDistance;
      return true;
    case kAlgStopEdit:
      CheckRealInRange(links, stopDistance, kAlgStopLow, startDistance);
      return true;
    default:
      return true;
  }
}

bool OoAlgOptions::OnApply() {
  // Without a window there are no controls to read, and the fields are saved as they stand.
  if (GetWindow() != nullptr && !links.ReadControls()) return false;
  if (!SaveToPreferences()) return false;
  // Cleared only after a successful save, so a failed one leaves the page marked as modified.
  m_modified = false;
  return OoSmartPage::OnApply();
}

bool RunOptimalBuildOptions(wxWindow* parent) {
  // The page is declared before the sheet that refers to it and is therefore destroyed after it.
  OoAlgOptions page;
  OoPropertySheet sheet("Optimal Build Options", parent);
  sheet.SetNavigationWidth(100);
  sheet.AddPage(page);
  return sheet.DoModal() == 1;
}
