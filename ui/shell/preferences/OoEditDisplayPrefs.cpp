/*
 * Gathers settings from the math and CustData tables into fields for the controls, and spreads
 * them back over the tables when the page is stored. Some fields are derived:
 * forcedPrecisionEnabled follows forceExponential, and splashEnabled is the opposite of showAbout.
 * Loading, setting defaults and validating each recompute them, so a new way of changing the
 * source fields must do so too. The p-value choice is kept as the id of the selected radio button
 * and turned into 0 or 1 only when stored. Ranges are enforced in Validate, not in StoreValues.
 */
#include "ui/shell/preferences/OoEditDisplayPrefs.h"

#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/PreferredLocale.h"
#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

// For example, 1 and 10 give "1 - 10".
std::string RangeText(int low, int high) { return FormatString("%d - %d", low, high); }
std::string PrecisionText(int low, int high) { return FormatString("Significant digits [%d - %d]", low, high); }

// The coded format as its pattern text.
std::string CodedFormatText(const OoPreferences& math) {
  // Taking the table as a parameter lets the same code read the live settings for LoadValues and a
  // table of defaults for SetDefaults.
  const OoFormat format = OoMathPrefs::GetCodedFormat(math);
  return format.ToText();
}

int Flag(bool on) { return on ? 1 : 0; }

}  // namespace

OoEditDisplayPrefs::OoEditDisplayPrefs()
    : OoPreferencePage("Display", kDisplayPageTemplate), m_formatItems(OoFormat::ListedFormatItems()) {
  maxEquationsRange = RangeText(kMaxCategoricalEqnsLow, kMaxCategoricalEqnsHigh);
  generalPrecisionLabel = PrecisionText(kPrecisionLow, kPrecisionHigh);
  forcedPrecisionLabel = generalPrecisionLabel;
  LoadValues();
}

void OoEditDisplayPrefs::LoadValues() {
  OoMathPrefs& math = GetMathPrefs();
  // The math table is loaded again before it is read, whereas the CustData table is used as it
  // stands in memory.
  math.Load();
  const OoCustDataPrefs& cust = GetCustDataPrefs();
  leverageLimit = math.GetDouble(OoMathPrefs::kLeverageLimit);
  maxCategoricalEqns = math.GetInt(OoMathPrefs::kMaxCategoricalEqns);
  codedFormat = CodedFormatText(math);
  generalPrecision = math.GetInt(OoMathPrefs::kGeneralPrecision);
  forceExponential = Flag(math.GetFlag(OoMathPrefs::kForceExponential));
  forcedPrecision = math.GetInt(OoMathPrefs::kForcedPrecision);
  // Any non-zero setting selects the full button. The field holds a control id, so it must not be
  // stored directly.
  pValueChoice = math.GetInt(OoMathPrefs::kPValuePrecise) != 0 ? kDisplayPValueFullRadio : kDisplayPValueShortRadio;
  skipAliasWarning = Flag(math.GetFlag(OoMathPrefs::kSkipFactorialAliasWarning));
  // The setting is an interval, not a flag: 30 ticks the box, while 0 and -1 leave it clear. How
  // long the interval was isn't kept in the field.
  checkForUpdates = Flag(cust.GetInt(OoCustDataPrefs::kCheckForUpdates) > 0);
  showAbout = Flag(cust.GetInt(OoCustDataPrefs::kShowAboutOnStartup) > 0);
  showSplash = Flag(cust.GetFlag(OoCustDataPrefs::kShowSplash));
  usePreferredLocale = Flag(cust.GetFlag(OoCustDataPrefs::kUsePreferredLocale));
  forcedPrecisionEnabled = forceExponential;
  // The splash box can be used only while the About choice is off.
  splashEnabled = Flag(showAbout == 0);
  // Depends on the system, not on a setting, so SetDefaults leaves it alone.
  localeEnabled = Flag(CheckSystemLocale());
}

void OoEditDisplayPrefs::SetDefaults() {
  const OoMathPrefs& math = GetMathPrefs();
  const OoCustDataPrefs& cust = GetCustDataPrefs();
  leverageLimit = math.GetDefault(OoMathPrefs::kLeverageLimit).ToDouble();
  maxCategoricalEqns = math.GetDefault(OoMathPrefs::kMaxCategoricalEqns).ToInt();
  // The default format through a table that holds only defaults.
  OoMathPrefs defaults(math);
  // The reset works on a local copy. Done on the live table, it would discard the settings in use
  // before the page is applied.
  defaults.ResetToDefaults();
  codedFormat = CodedFormatText(defaults);
  generalPrecision = math.GetDefault(OoMathPrefs::kGeneralPrecision).ToInt();
  forceExponential = Flag(math.GetDefault(OoMathPrefs::kForceExponential).ToInt() != 0);
  forcedPrecision = math.GetDefault(OoMathPrefs::kForcedPrecision).ToInt();
  pValueChoice =
      math.GetDefault(OoMathPrefs::kPValuePrecise).ToInt() != 0 ? kDisplayPValueFullRadio : kDisplayPValueShortRadio;
  skipAliasWarning = Flag(math.GetDefault(OoMathPrefs::kSkipFactorialAliasWarning).ToInt() != 0);
  checkForUpdates = Flag(cust.GetDefault(OoCustDataPrefs::kCheckForUpdates).ToInt() > 0);
  showAbout = Flag(cust.GetDefault(OoCustDataPrefs::kShowAboutOnStartup).ToInt() > 0);
  showSplash = Flag(cust.GetDefault(OoCustDataPrefs::kShowSplash).ToInt() > 0);
  usePreferredLocale = Flag(cust.GetDefault(OoCustDataPrefs::kUsePreferredLocale).ToInt() != 0);
  // The two enable flags are worked out again because the values they depend on have just changed.
  forcedPrecisionEnabled = forceExponential;
  splashEnabled = Flag(showAbout == 0);
  forcedPrecisionLabel = "&" + PrecisionText(kPrecisionLow, kPrecisionHigh);
}

void OoEditDisplayPrefs::StoreValues() {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kLeverageLimit, OoValue(leverageLimit));
  math.SetValue(OoMathPrefs::kMaxCategoricalEqns, OoValue(maxCategoricalEqns));
  math.SetValue(OoMathPrefs::kCodedFormat, OoValue(codedFormat));
  math.SetValue(OoMathPrefs::kForceExponential, OoValue(forceExponential));
  math.SetValue(OoMathPrefs::kGeneralPrecision, OoValue(generalPrecision));
  // Reverses the conversion in LoadValues: the full button stores 1, anything else 0.
  math.SetValue(OoMathPrefs::kPValuePrecise, OoValue(Flag(pValueChoice == kDisplayPValueFullRadio)));
  math.SetValue(OoMathPrefs::kForcedPrecision, OoValue(forcedPrecision));
  math.SetValue(OoMathPrefs::kSkipFactorialAliasWarning, OoValue(skipAliasWarning));
  SaveTable(math);

  OoCustDataPrefs& cust = GetCustDataPrefs();
  // A custom interval becomes the default one whenever the box is on.
  const int interval = checkForUpdates != 0 ? cust.GetDefault(OoCustDataPrefs::kCheckForUpdates).ToInt() : 0;
  cust.SetValue(OoCustDataPrefs::kCheckForUpdates, OoValue(interval));
  cust.SetValue(OoCustDataPrefs::kShowAboutOnStartup, OoValue(showAbout));
  cust.SetValue(OoCustDataPrefs::kShowSplash, OoValue(showSplash));
  // No control sets this time; each store writes the same constant over whatever the table held.
  cust.SetValue(OoCustDataPrefs::kSplashTimeMS, OoValue(kAppliedSplashTimeMs));
  // Has to be compared before the new value is set in the next step; afterwards both sides would
  // agree and a change would go unnoticed. The field is turned into a bool first, so that any
  // non-zero value counts as on.
  const bool localeChanged = cust.GetFlag(OoCustDataPrefs::kUsePreferredLocale) != (usePreferredLocale != 0);
  cust.SetValue(OoCustDataPrefs::kUsePreferredLocale, OoValue(usePreferredLocale));
  // Called without arguments and after the new value is set, so the table already holds the new
  // choice when it runs. An unchanged choice skips it.
  if (localeChanged) ApplyPreferredLocale();
  SaveTable(cust);

  // None of this page's fields go into the general table; it is saved as it stands in memory.
  SaveTable(GetGeneralPrefs());
}

void OoEditDisplayPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kDisplayLeverageEdit, "form"), OoLink(&m_leverageFormat)});
  links.Add({OoPropertyKey(kDisplayLeverageEdit), OoLink(&leverageLimit)});
  links.Add({OoPropertyKey(kDisplayMaxEquationsEdit), OoLink(&maxCategoricalEqns)});
  links.Add({OoPropertyKey(kDisplayMaxEquationsRange, "titl"), OoLink(&maxEquationsRange)});
  links.Add({OoPropertyKey(kDisplayCodedFormatCombo, "list"), OoLink(&m_formatItems)});
  links.Add({OoPropertyKey(kDisplayCodedFormatCombo, "stng"), OoLink(&codedFormat)});
  links.Add({OoPropertyKey(kDisplayGeneralPrecisionEdit), OoLink(&generalPrecision)});
  links.Add({OoPropertyKey(kDisplayGeneralPrecisionLabel, "titl"), OoLink(&generalPrecisionLabel)});
  links.Add({OoPropertyKey(kDisplayForcePrecisionCheck), OoLink(&forceExponential)});
  links.Add({OoPropertyKey(kDisplayForcedPrecisionEdit), OoLink(&forcedPrecision)});
  // Linked to the flag, not to forceExponential itself, so the edit's state changes only where the
  // flag is recomputed.
  links.Add({OoPropertyKey(kDisplayForcedPrecisionEdit, "enab"), OoLink(&forcedPrecisionEnabled)});
  links.Add({OoPropertyKey(kDisplayForcedPrecisionLabel, "titl"), OoLink(&forcedPrecisionLabel)});
  // Both buttons share one field that holds the id of the chosen one, so at most one of them can
  // match it.
  for (const int id : {kDisplayPValueShortRadio, kDisplayPValueFullRadio})
    links.Add({OoPropertyKey(id), OoLink(&pValueChoice)});
  links.Add({OoPropertyKey(kDisplayAliasWarningCheck), OoLink(&skipAliasWarning)});
  links.Add({OoPropertyKey(kDisplayUpdateCheck), OoLink(&checkForUpdates)});
  links.Add({OoPropertyKey(kDisplayAboutCheck), OoLink(&showAbout)});
  links.Add({OoPropertyKey(kDisplaySplashCheck), OoLink(&showSplash)});
  links.Add({OoPropertyKey(kDisplaySplashCheck, "enab"), OoLink(&splashEnabled)});
  links.Add({OoPropertyKey(kDisplayLocaleCheck), OoLink(&usePreferredLocale)});
  links.Add({OoPropertyKey(kDisplayLocaleCheck, "enab"), OoLink(&localeEnabled)});
}

// A what of 0 passes untouched, 1 is OK and checks all four ranged edits, and a larger value names
// the changed control.
bool OoEditDisplayPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) return true;
  if (what > 1) SetModified();
  if (what == kDisplayForcePrecisionCheck) forcedPrecisionEnabled = forceExponential;
  if (what == kDisplayAboutCheck) {
    splashEnabled = Flag(showAbout == 0);
    // Turning About on also clears the splash choice. Turning it off enables the box again but
    // doesn't bring the earlier tick back.
    if (showAbout != 0) showSplash = 0;
  }
  // Defaults replaces all the page's settings, so every control is rewritten and the range checks
  // are skipped.
  if (what == kDisplayDefaultsButton) {
    SetDefaults();
    links.WriteControls(-1);
    return true;
  }
  // A check that corrects a value shows its message itself; a changed
  // control keeps the corrected value, OK stays on the page.
  bool inRange = true;
  // True for each edit at OK, otherwise only for the one that changed, so a half-finished value
  // elsewhere brings up no message.
  const auto checks = [&](int id) { return what == 1 || what == id; };
  // Calling the check before && inRange makes it run whatever the earlier results were, so one OK
  // corrects all bad values.
  if (checks(kDisplayLeverageEdit))
    inRange = CheckRealInRange(links, leverageLimit, kLeverageLimitLow, kLeverageLimitHigh) && inRange;
  if (checks(kDisplayMaxEquationsEdit))
    inRange = CheckIntInRange(links, maxCategoricalEqns, kMaxCategoricalEqnsLow, kMaxCategoricalEqnsHigh) && inRange;
  if (checks(kDisplayGeneralPrecisionEdit))
    inRange = CheckIntInRange(links, generalPrecision, kPrecisionLow, kPrecisionHigh) && inRange;
  // Checked at OK even while its edit is disabled, because StoreValues writes the forced precision
  // in either case.
  if (checks(kDisplayForcedPrecisionEdit))
    inRange = CheckIntInRange(links, forcedPrecision, kPrecisionLow, kPrecisionHigh) && inRange;
  // A leverage limit out of range gives true when its edit changes, but false at OK.
  return what != 1 || inRange;
}
