#pragma once
// OoEditAdvMathPrefs: the "Advanced" page (template 5424) of the program's
// preference sheet, in the "Computation" category: the mixture options, the
// propagation of error, the bias correction and adjusted model of
// predictions, the precision of XML and CSV output, the default variance
// ratio, the highest alias order a build lists, and the VarTran settings.
// Applying the page saves the math and the VarTran tables.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kAdvMathPageTemplate = 5424;
// Controls of template 5424.
inline constexpr int kAdvMixtureGroup = 1301;
inline constexpr int kAdvPqmCheck = 1302;
inline constexpr int kAdvOrthoCheck = 1303;
inline constexpr int kAdvPoeCheck = 1304;
inline constexpr int kAdvSecondOrderPoeCheck = 1305;
inline constexpr int kAdvTransBiasCheck = 1306;
inline constexpr int kAdvAdjustedModelCheck = 1307;
inline constexpr int kAdvOutputPrecisionEdit = 1308;
inline constexpr int kAdvOutputPrecisionLabel = 1309;
inline constexpr int kAdvVarianceRatioEdit = 1310;
inline constexpr int kAdvAliasDegreeCombo = 1311;
inline constexpr int kAdvVtPrecisionEdit = 1312;
inline constexpr int kAdvVtEstimationEdit = 1313;
inline constexpr int kAdvVtSymbolLengthEdit = 1314;
inline constexpr int kAdvDefaultsButton = 1315;

// The ranges the page checks.
inline constexpr int kOutputPrecisionLow = 2;
inline constexpr int kOutputPrecisionHigh = 15;
// What a corrected output precision becomes.
inline constexpr int kOutputPrecisionCorrected = 14;
inline constexpr double kVarianceRatioLow = 0.0;
inline constexpr double kVarianceRatioHigh = 1000.0;
inline constexpr int kAliasDegreeHighest = 4;
inline constexpr int kVtPrecisionLow = 0;
inline constexpr int kVtPrecisionHigh = 15;
inline constexpr int kVtEstimationLow = 1;
inline constexpr int kVtEstimationHigh = 8;
inline constexpr int kVtSymbolLengthLow = 4;
inline constexpr int kVtSymbolLengthHigh = 32;
// The VarTran values Defaults sets.
inline constexpr int kVtPrecisionDefault = 6;
inline constexpr int kVtEstimationDefault = 6;
inline constexpr int kVtSymbolLengthDefault = 10;

class OoEditAdvMathPrefs : public OoPreferencePage {
 public:
  OoEditAdvMathPrefs();

  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  // "Default", then the factorial order labels of orders 1 to 4, joined
  // with "|".
  static std::string AliasDegreeItems();

  // The fields, for the sheet's callers and tests.
  int allowPqmTerms = 0;
  int showOrtho = 0;
  int usePoeAdjustment = 1;
  int use2ndOrderPoe = 1;
  int correctTransBias = 1;
  int useAdjustedModel = 0;
  int outputPrecision = 14;
  double defaultVarianceRatio = 1.0;
  // The drop-down's index, the key itself (0 to 4).
  int buildMaxAliasDegree = 0;
  int vtPrecision = kVtPrecisionDefault;
  int vtEstimationMethod = kVtEstimationDefault;
  int vtMaxSymbolLength = kVtSymbolLengthDefault;
  // The mixture group and its two boxes are shown.
  int mixtureShown = 1;
  std::string outputPrecisionLabel;

 private:
  std::string m_aliasItems;
};
