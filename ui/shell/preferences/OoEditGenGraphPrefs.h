#pragma once
// OoEditGenGraphPrefs: the "All Graphs" page (template 5228) of the graph
// preferences: which design points graphs show, units, warnings, dragging,
// the vertical axis label, the prediction error's display and format (math
// table), the chromatic shading, line widths, dotted lines and the picture
// export size. Applying saves the graph table (setting the colour-ramp mode
// at once) and then the math table.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kGenGraphPageTemplate = 5228;
// Controls of template 5228.
inline constexpr int kGenGraphShowPointsCheck = 1001;
inline constexpr int kGenGraphAllCheck = 1002;
inline constexpr int kGenGraphIgnoredCheck = 1003;
inline constexpr int kGenGraphMissingCheck = 1004;
inline constexpr int kGenGraphVerificationCheck = 1005;
inline constexpr int kGenGraphUnitsCheck = 1006;
inline constexpr int kGenGraphWarningsCheck = 1007;
inline constexpr int kGenGraphAnimateCheck = 1008;
inline constexpr int kGenGraphHorizontalLabelCheck = 1009;
inline constexpr int kGenGraphStdErrorRadio = 1020;
inline constexpr int kGenGraphVarianceRadio = 1021;
inline constexpr int kGenGraphFormatCombo = 1022;
inline constexpr int kGenGraphMonoRadio = 1030;
inline constexpr int kGenGraphDiRadio = 1031;
inline constexpr int kGenGraphTriRadio = 1032;
// The line widths' buttons are the graph table's width commands (1012 to 1014).
inline constexpr int kGenGraphDashRadio = 1040;
inline constexpr int kGenGraphDotRadio = 1041;
inline constexpr int kGenGraphDashDotRadio = 1042;
inline constexpr int kGenGraphDashDotDotRadio = 1043;
inline constexpr int kGenGraphCustomSizeCheck = 1050;
inline constexpr int kGenGraphWidthEdit = 1051;
inline constexpr int kGenGraphHeightEdit = 1052;
inline constexpr int kGenGraphTransparentCheck = 1053;
inline constexpr int kGenGraphDefaultsButton = 1060;

// The export size's range, in pixels.
inline constexpr int kExportSizeLow = 1;
inline constexpr int kExportSizeHigh = 8750;
// The widths the three line buttons store.
inline constexpr int kThinLineWidth = 10;
inline constexpr int kMediumLineWidth = 17;
inline constexpr int kThickLineWidth = 25;

class OoEditGenGraphPrefs : public OoPreferencePage {
 public:
  OoEditGenGraphPrefs();

  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  // The "All" rules, the Defaults button and the export size's checks;
  // every change marks the page modified.
  bool Validate(OoControlLinks& links, int what) override;

  // The fields; radio groups hold the selected button's id (0: none).
  int showDesignPoints = 1;
  int showAll = 0;
  int showIgnored = 0;
  int showMissing = 0;
  int showVerification = 1;
  int showUnits = 1;
  int showWarnings = 1;
  int animate = 1;
  int horizontalYLabel = 0;
  int errorDisplay = kGenGraphStdErrorRadio;
  std::string stdErrFormat = "0.000";
  int shading = kGenGraphTriRadio;
  int lineWidth = 1012;
  int dottedStyle = kGenGraphDotRadio;
  int customSize = 0;
  int screenWidth = 1024;
  int screenHeight = 768;
  int transparentBackground = 1;
  // Enable flags.
  int allEnabled = 1;

 private:
  // "All" is on exactly when the three kinds are; enabled while the design
  // points are shown and "All" is off.
  void ApplyAllRules();
  // The fields from a table holding either the current or the default values.
  void ReadFrom(const OoPreferences& graph, const OoPreferences& math);

  std::string m_formatItems;
};
