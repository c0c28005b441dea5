#pragma once
// OoEditMathPrefs: the "Analysis" page (template 5250) of the program's
// preference sheet, in the "General" category. It edits the coded maximum,
// the four significance thresholds (a fixed button or "&Other" with an
// edit), the sums-of-squares types of categoric and numeric terms, the
// split-plot fit (likelihood precision, iterations, information matrix) and
// the default model selection. It also carries DoHierarchyCheck and
// ShowPseudoSimEdit, which have no control here: read when loaded, written
// back unchanged when applied (Defaults resets the first). Everything lives
// in the math table; applying the page saves it.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <array>

inline constexpr int kMathPageTemplate = 5250;
// Controls of template 5250.
inline constexpr int kMathCodedMaximumEdit = 1201;
// The threshold groups: four radio buttons from the group's first id (the
// fourth is "&Other"), its edit after them.
inline constexpr int kMathPowerFirstRadio = 1210;
inline constexpr int kMathSignificanceFirstRadio = 1220;
inline constexpr int kMathStepwiseFirstRadio = 1230;
inline constexpr int kMathToleranceFirstRadio = 1240;
inline constexpr int kThresholdOtherOffset = 3;
inline constexpr int kThresholdEditOffset = 4;
inline constexpr int kMathCategoricTypeIRadio = 1250;
inline constexpr int kMathNumericTypeIRadio = 1253;
inline constexpr int kMathPrecisionSlider = 1260;
inline constexpr int kMathMaxIterationsEdit = 1261;
inline constexpr int kMathObservedRadio = 1262;
inline constexpr int kMathExpectedRadio = 1263;
inline constexpr int kMathNumericSelectionCheck = 1264;
inline constexpr int kMathDefaultsButton = 1265;

// The ranges the page checks.
inline constexpr double kCodedMaximumLow = 2.0;
inline constexpr double kThresholdLow = 0.0001;
inline constexpr double kThresholdHigh = 0.9999;
inline constexpr int kPrecisionSliderLow = 11;
inline constexpr int kPrecisionSliderHigh = 26;
inline constexpr int kMaxIterationsLow = 1;
inline constexpr int kMaxIterationsHigh = 999999;

// One threshold: its value, the id of its selected button and whether its
// edit is enabled ("&Other" selected).
struct OoThresholdChoice {
  double value = 0.05;
  int radio = 0;
  int editEnabled = 0;
};

class OoEditMathPrefs : public OoPreferencePage {
 public:
  // The threshold groups in page order.
  enum Group { kPower, kSignificance, kStepwise, kTolerance, kGroupCount };

  OoEditMathPrefs();

  // Reloads the math table from its store first.
  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  // The first radio id of a group.
  static int FirstRadioOf(Group group);
  // The values of a group's three fixed buttons.
  static std::array<double, 3> FixedValuesOf(Group group);

  // The fields, for the sheet's callers and tests.
  double codedMaximum = 5.0;
  std::array<OoThresholdChoice, kGroupCount> thresholds{};
  // The SS types 1 to 3 (another stored value selects no button) and the
  // selected buttons' ids (0: none).
  int categoricSSType = 2;
  int numericSSType = 3;
  int categoricRadio = 0;
  int numericRadio = 0;
  int precision = 22;
  int precisionLow = kPrecisionSliderLow;
  int precisionHigh = kPrecisionSliderHigh;
  int maxIterations = 5000;
  int infoMatrixRadio = kMathObservedRadio;
  int useNumericSelection = 0;
  // Carried through, no control.
  int doHierarchyCheck = 1;
  int showPseudoSimEdit = 1;

 private:
  // Selects the button of the value (exact match), else "&Other".
  void SelectThresholdButton(Group group);
  // A click on a group's button or a change of its edit; false when the
  // edit's value failed its check.
  bool ThresholdChanged(OoControlLinks& links, Group group, int what);
};
