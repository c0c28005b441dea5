#pragma once
// OoEditGraphSpecPrefs: the "XY Graphs" page (template 5334) of the graph
// preferences: interaction lines, the LSD bars or bands of polynomial and
// factorial graphs with their end points, the band kinds, the LSD bar count,
// the DFFITS/DFBETAS limit lines, 2D grid lines and the reference point.
// Applying saves the graph table.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kGraphSpecPageTemplate = 5334;
// Controls of template 5334.
inline constexpr int kGraphSpecLineStylesCheck = 1301;
inline constexpr int kGraphSpecAutoAdjustCheck = 1302;
inline constexpr int kGraphSpecPolyLsdRadio = 1310;
inline constexpr int kGraphSpecPolyBandsRadio = 1311;
inline constexpr int kGraphSpecPolyNoneRadio = 1312;
inline constexpr int kGraphSpecPolyEndPointsCheck = 1313;
inline constexpr int kGraphSpecFactLsdRadio = 1320;
inline constexpr int kGraphSpecFactBandsRadio = 1321;
inline constexpr int kGraphSpecFactNoneRadio = 1322;
inline constexpr int kGraphSpecFactEndPointsCheck = 1323;
inline constexpr int kGraphSpecConfidenceCheck = 1330;
inline constexpr int kGraphSpecPredictionCheck = 1331;
inline constexpr int kGraphSpecToleranceCheck = 1332;
inline constexpr int kGraphSpecAverageLsdCheck = 1333;
inline constexpr int kGraphSpecMaxLsdEdit = 1334;
inline constexpr int kGraphSpecMaxLsdRange = 1335;
inline constexpr int kGraphSpecDffitsCheck = 1340;
inline constexpr int kGraphSpecPlusMinus2Check = 1341;
inline constexpr int kGraphSpecGridLinesCheck = 1342;
inline constexpr int kGraphSpecReferencePointCheck = 1343;
inline constexpr int kGraphSpecDefaultsButton = 1350;

// The LSD bar count's range.
inline constexpr int kMaxLsdPointsLow = 4;
inline constexpr int kMaxLsdPointsHigh = 4096;

class OoEditGraphSpecPrefs : public OoPreferencePage {
 public:
  OoEditGraphSpecPrefs();

  void LoadValues() override;
  void SetDefaults() override;
  // The display kinds as button positions (LSD bars 0, Bands 1, None 2); a
  // kind just changed to "Bands" with no band kind on turns "Confidence" on;
  // the bar count is read back from the table.
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  // The fields; radio groups hold the selected button's id (0: none).
  int differentLineStyles = 1;
  int autoAdjustY = 0;
  int polyDisplay = kGraphSpecPolyBandsRadio;
  int polyEndPoints = 0;
  int factDisplay = kGraphSpecFactLsdRadio;
  int factEndPoints = 1;
  int confidenceBands = 1;
  int predictionBands = 0;
  int toleranceBands = 0;
  int averageLsd = 0;
  int maxLsdPoints = 200;
  int dffitsLimits = 1;
  int plusMinus2Limits = 0;
  int gridLines = 0;
  int referencePoint = 1;
  std::string maxLsdRange;

 private:
  void ReadFrom(const OoPreferences& graph);
};
