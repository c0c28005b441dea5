#pragma once
// OoOptimizeOptions: the "Optimization Options" page (template 5248), listed
// as "Optimization" in the program sheet's "Computation" category and the
// only page of the optimization options sheet: the random starting points,
// the design points used as starts, the duplicate-solution filter (a gauge
// showing 100 times the stored value), the simplex fraction, the number of
// solutions kept and whether standard-error models are optimized too. The
// page never marks itself modified: in its own sheet Apply stays off and OK
// applies it. Applying saves the math table.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kOptimizePageTemplate = 5248;
// Controls of template 5248.
inline constexpr int kOptCyclesEdit = 1501;
inline constexpr int kOptDesignPointsEdit = 1502;
inline constexpr int kOptDuplicateGauge = 1503;
inline constexpr int kOptSimplexLabel = 1504;
inline constexpr int kOptSimplexEdit = 1505;
inline constexpr int kOptMaxSolutionsEdit = 1506;
inline constexpr int kOptStdErrorModelsCheck = 1507;
inline constexpr int kOptDefaultsButton = 1508;

// The ranges the page checks.
inline constexpr int kOptCyclesLow = 0;
inline constexpr int kOptCyclesHigh = 999;
inline constexpr int kOptDesignPointsLow = 0;
inline constexpr int kOptDesignPointsHigh = 100000;
inline constexpr double kOptSimplexLow = 0.01;
inline constexpr double kOptSimplexHigh = 0.2;
inline constexpr int kOptMaxSolutionsLow = 10;
inline constexpr int kOptMaxSolutionsHigh = 999;
// The gauge shows the stored filter times this.
inline constexpr double kOptGaugeScale = 100.0;

class OoOptimizeOptions : public OoPreferencePage {
 public:
  OoOptimizeOptions();

  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  // Reason 0 reads the numbers again; the solution count follows the
  // starting points; Defaults and the range checks.
  bool Validate(OoControlLinks& links, int what) override;
  // The toolkit's OK: every field is checked once more.
  bool OnOK() override;

  // The fields, for the sheet's callers and tests.
  int cycleCount = 100;
  int designPoints = 50;
  // The gauge's value: 100 times OptiDupSense.
  double duplicateFilter = 50.0;
  double simplexFraction = 0.1;
  int maxSolutions = 100;
  int includeStdErrorModels = 0;
  std::string simplexLabel;

 private:
  void LoadNumbers();
  std::string m_simplexFormat = "0.00";
};
