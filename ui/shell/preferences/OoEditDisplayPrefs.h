#pragma once
// OoEditDisplayPrefs: the "Display" page (template 5229) of the program's
// preference sheet, first in the "General" category. It edits how numbers
// are shown (leverage limit, equations with categoric factors, the coded
// format, the precisions, small p-values), the aliased-model warning, what
// the program does at start (update check, About box, splash window) and
// whether the user's own number format is used. The values live in the math
// and customer-data tables; applying the page saves those and the general
// table.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kDisplayPageTemplate = 5229;
// Controls of template 5229.
inline constexpr int kDisplayLeverageEdit = 1101;
inline constexpr int kDisplayMaxEquationsEdit = 1102;
inline constexpr int kDisplayMaxEquationsRange = 1103;
inline constexpr int kDisplayCodedFormatCombo = 1104;
inline constexpr int kDisplayGeneralPrecisionEdit = 1105;
inline constexpr int kDisplayGeneralPrecisionLabel = 1106;
inline constexpr int kDisplayForcePrecisionCheck = 1107;
inline constexpr int kDisplayForcedPrecisionEdit = 1108;
inline constexpr int kDisplayForcedPrecisionLabel = 1109;
inline constexpr int kDisplayPValueShortRadio = 1110;
inline constexpr int kDisplayPValueFullRadio = 1111;
inline constexpr int kDisplayAliasWarningCheck = 1112;
inline constexpr int kDisplayUpdateCheck = 1113;
inline constexpr int kDisplayAboutCheck = 1114;
inline constexpr int kDisplaySplashCheck = 1115;
inline constexpr int kDisplayLocaleCheck = 1116;
inline constexpr int kDisplayDefaultsButton = 1117;

// The ranges the page checks.
inline constexpr double kLeverageLimitLow = 0.1;
inline constexpr double kLeverageLimitHigh = 5.0;
inline constexpr int kMaxCategoricalEqnsLow = 0;
inline constexpr int kMaxCategoricalEqnsHigh = 4096;
inline constexpr int kPrecisionLow = 2;
inline constexpr int kPrecisionHigh = 15;
// The splash window's time that applying the page sets.
inline constexpr int kAppliedSplashTimeMs = 1000;

class OoEditDisplayPrefs : public OoPreferencePage {
 public:
  OoEditDisplayPrefs();

  // Reloads the math table from its store first.
  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  // The dependent enabling, the Defaults button and the range checks; every
  // change marks the page modified.
  bool Validate(OoControlLinks& links, int what) override;

  // The fields, for the sheet's callers and tests.
  double leverageLimit = 2.0;
  int maxCategoricalEqns = 12;
  std::string codedFormat = "0.000";
  int generalPrecision = 6;
  int forceExponential = 0;
  int forcedPrecision = 3;
  // The selected radio button's id.
  int pValueChoice = kDisplayPValueShortRadio;
  int skipAliasWarning = 0;
  int checkForUpdates = 1;
  int showAbout = 0;
  int showSplash = 1;
  int usePreferredLocale = 0;
  int forcedPrecisionEnabled = 0;
  int splashEnabled = 1;
  int localeEnabled = 0;
  std::string maxEquationsRange;
  std::string generalPrecisionLabel;
  std::string forcedPrecisionLabel;

 private:
  std::string m_formatItems;
  // The leverage limit is shown with one decimal.
  std::string m_leverageFormat = "0.0";
};
