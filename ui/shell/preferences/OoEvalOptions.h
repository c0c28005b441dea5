#pragma once
// OoEvalOptions: the "Evaluation Options" page (template 5308), listed as
// "Evaluation" in the program sheet's "Computation" category and the only
// page of the evaluation options sheet. It chooses the parts of the design
// evaluation report (aliases, power, leverage with its sort order, matrix
// measures, highlighted correlations) and how the fraction of design space
// is computed (points, table, bins, cuboidal or spherical space and the
// sphere's radius). The values are read when the page's controls are made,
// so the page shows the table as it is then. The page never marks itself
// modified: in its own sheet Apply stays off and OK applies it. Applying
// saves the math table.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kEvalPageTemplate = 5308;
// Controls of template 5308.
inline constexpr int kEvalAliasListCheck = 1401;
inline constexpr int kEvalPowerCheck = 1402;
inline constexpr int kEvalLeverageCheck = 1403;
inline constexpr int kEvalSortLabel = 1404;
inline constexpr int kEvalSortCombo = 1405;
inline constexpr int kEvalMatrixCheck = 1406;
inline constexpr int kEvalHiliteCheck = 1407;
inline constexpr int kEvalHiliteEdit = 1408;
inline constexpr int kEvalCalculateFdsCheck = 1410;
inline constexpr int kEvalFdsPointsEdit = 1411;
inline constexpr int kEvalFdsTableCheck = 1412;
inline constexpr int kEvalFdsBinsEdit = 1413;
inline constexpr int kEvalSpaceLabel = 1414;
inline constexpr int kEvalCuboidalRadio = 1415;
inline constexpr int kEvalSphericalRadio = 1416;
inline constexpr int kEvalRadiusLabel = 1417;
inline constexpr int kEvalRadiusOneRadio = 1418;
inline constexpr int kEvalRadiusSqrtKRadio = 1419;
inline constexpr int kEvalRadiusOtherRadio = 1420;
inline constexpr int kEvalRadiusEdit = 1421;
inline constexpr int kEvalDefaultsButton = 1422;

// The ranges the page checks.
inline constexpr double kHiliteLow = 0.0;
inline constexpr double kHiliteHigh = 1.0;
inline constexpr int kFdsPointsLow = 500;
inline constexpr int kFdsPointsHigh = 100000000;
inline constexpr int kFdsBinsLow = 10;
inline constexpr int kFdsBinsHigh = 1000;
inline constexpr double kFdsRadiusLow = 0.0001;
inline constexpr double kFdsRadiusHigh = 1000.0;
// The sort orders' count: "Run Order" … "Standard Order".
inline constexpr int kSortOrderCount = 5;
// The correlation limit the page starts from, before its values are read.
inline constexpr double kInitialCorrelationLimit = 0.7;

class OoEvalOptions : public OoPreferencePage {
 public:
  OoEvalOptions();

  void LoadValues() override;
  // Every value from its default but the sphere's radius, which stays.
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  // Reason 0 reads the table; the enabling, Defaults and range checks.
  bool Validate(OoControlLinks& links, int what) override;
  // The toolkit's OK: every field is checked once more.
  bool OnOK() override;

  // The five sort texts joined with "|".
  static std::string SortItems();

  // Whether the choice of FDS space applies (the sheet's caller sets it).
  bool fdsSpace = true;

  // The fields, for the sheet's callers and tests.
  int showAliasList = 1;
  int showPower = 1;
  int showLeverage = 1;
  int sortIndex = 0;
  int showMatrixMeasure = 1;
  int hiliteBadCorrelations = 1;
  double hiliteValue = kInitialCorrelationLimit;
  int calculateFds = 1;
  int totalFdsPoints = 100000;
  int showFdsTable = 0;
  int fdsBins = 1000;
  // The selected buttons' ids; 0 selects none.
  int spaceRadio = kEvalCuboidalRadio;
  int radiusRadio = kEvalRadiusOneRadio;
  // The radius type 0 to 2 (a stored other value selects no button).
  int radiusType = 0;
  double radiusValue = 1.0;
  // Enable flags.
  int sortEnabled = 1;
  int hiliteEditEnabled = 1;
  int fdsEnabled = 1;
  int spaceEnabled = 1;
  int radiusEditEnabled = 0;

 private:
  void UpdateEnabling();

  std::string m_sortItems;
};
