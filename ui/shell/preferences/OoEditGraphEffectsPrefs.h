#pragma once
// OoEditGraphEffectsPrefs: the "Effects Graphs" page (template 5336) of the
// graph preferences: the share of the smallest effects the half-normal
// plot's line is fitted to, the selection options of the effects plots and
// the Pareto chart's t-limits and tick count. Applying saves the graph
// table.
#include "ui/shell/preferences/OoPreferencePage.h"

inline constexpr int kGraphEffectsPageTemplate = 5336;
// Controls of template 5336.
inline constexpr int kEffectsFitPercentEdit = 1401;
inline constexpr int kEffectsRecalcCheck = 1402;
inline constexpr int kEffectsBonferroniCheck = 1403;
inline constexpr int kEffectsTwoLevelNormalCheck = 1404;
inline constexpr int kEffectsPureErrorCheck = 1405;
inline constexpr int kEffectsTLimitsCheck = 1406;
inline constexpr int kEffectsForceTicksCheck = 1407;
inline constexpr int kEffectsMaxTicksEdit = 1408;
inline constexpr int kEffectsDefaultsButton = 1409;

// The ranges the page checks.
inline constexpr double kFitPercentLow = 50.0;
inline constexpr double kFitPercentHigh = 100.0;
inline constexpr int kParetoTicksLow = 2;
inline constexpr int kParetoTicksHigh = 1024;

class OoEditGraphEffectsPrefs : public OoPreferencePage {
 public:
  OoEditGraphEffectsPrefs();

  // A stored share outside 50 to 100 shows as 50.
  void LoadValues() override;
  void SetDefaults() override;
  // The share is written only when it lies in 50 to 100.
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  double percentFitToLine = 50.0;
  int recalcSelection = 1;
  int bonferroniSelection = 1;
  int twoLevelNormalEffects = 0;
  int separatePureError = 0;
  int paretoTLimits = 1;
  int paretoForceMaxTicks = 1;
  int paretoMaxTicks = 31;

 private:
  void ReadFrom(const OoPreferences& graph);
};
