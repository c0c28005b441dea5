/*
 * Moves six optimization settings between the math table and the page's fields, and checks the
 * numeric ones against fixed ranges. The constructor fills the fields, the links carry them to and
 * from the controls, and StoreValues writes them back and saves the table. Validate is driven by
 * its reason: 0 reloads the numbers, 1 checks all fields, and a control's id handles that control
 * alone. The duplicate filter is held in gauge units, so each load and store has to convert it.
 */
#include "ui/shell/preferences/OoOptimizeOptions.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

OoOptimizeOptions::OoOptimizeOptions() : OoPreferencePage("Optimization Options", kOptimizePageTemplate) {
  // The label is built from the same constants that Validate checks, so text and check cannot
  // drift apart; it reads "&Simplex Fraction (0.01 to 0.2):".
  simplexLabel = FormatString("&Simplex Fraction (%g to %g):", kOptSimplexLow, kOptSimplexHigh);
  LoadValues();
}

// Leaves out the standard-error flag, so a reload for reason 0 keeps that field as it is.
void OoOptimizeOptions::LoadNumbers() {
  const OoMathPrefs& math = GetMathPrefs();
  cycleCount = math.GetInt(OoMathPrefs::kOptiCycleCount);
  designPoints = math.GetInt(OoMathPrefs::kOptiNumDesignPoints);
  duplicateFilter = kOptGaugeScale * math.GetDouble(OoMathPrefs::kOptiDupSense);
  simplexFraction = math.GetDouble(OoMathPrefs::kOptiSimpFrac);
  maxSolutions = math.GetInt(OoMathPrefs::kMaxOptSolns);
}

void OoOptimizeOptions::LoadValues() {
  LoadNumbers();
  includeStdErrorModels = GetMathPrefs().GetFlag(OoMathPrefs::kIncludeStdErrorModels) ? 1 : 0;
}

void OoOptimizeOptions::SetDefaults() {
  const OoMathPrefs& math = GetMathPrefs();
  cycleCount = math.GetDefault(OoMathPrefs::kOptiCycleCount).ToInt();
  designPoints = math.GetDefault(OoMathPrefs::kOptiNumDesignPoints).ToInt();
  duplicateFilter = kOptGaugeScale * math.GetDefault(OoMathPrefs::kOptiDupSense).ToDouble();
  simplexFraction = math.GetDefault(OoMathPrefs::kOptiSimpFrac).ToDouble();
  maxSolutions = math.GetDefault(OoMathPrefs::kMaxOptSolns).ToInt();
  includeStdErrorModels = math.GetDefault(OoMathPrefs::kIncludeStdErrorModels).ToInt() != 0 ? 1 : 0;
}

void OoOptimizeOptions::StoreValues() {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kOptiCycleCount, OoValue(cycleCount));
  math.SetValue(OoMathPrefs::kOptiNumDesignPoints, OoValue(designPoints));
  // Undoes kOptGaugeScale: a stored 0.5 is shown as 50, and 50 * 0.01 gives 0.5 again. The factor
  // is written out here, so a new scale needs both changed.
  math.SetValue(OoMathPrefs::kOptiDupSense, OoValue(duplicateFilter * 0.01));
  math.SetValue(OoMathPrefs::kOptiSimpFrac, OoValue(simplexFraction));
  math.SetValue(OoMathPrefs::kMaxOptSolns, OoValue(maxSolutions));
  math.SetValue(OoMathPrefs::kIncludeStdErrorModels, OoValue(includeStdErrorModels));
  SaveTable(math);
}

void OoOptimizeOptions::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kOptCyclesEdit), OoLink(&cycleCount)});
  links.Add({OoPropertyKey(kOptDesignPointsEdit), OoLink(&designPoints)});
  links.Add({OoPropertyKey(kOptDuplicateGauge), OoLink(&duplicateFilter)});
  links.Add({OoPropertyKey(kOptSimplexLabel, "titl"), OoLink(&simplexLabel)});
  links.Add({OoPropertyKey(kOptSimplexEdit, "form"), OoLink(&m_simplexFormat)});
  links.Add({OoPropertyKey(kOptSimplexEdit), OoLink(&simplexFraction)});
  links.Add({OoPropertyKey(kOptMaxSolutionsEdit), OoLink(&maxSolutions)});
  links.Add({OoPropertyKey(kOptStdErrorModelsCheck), OoLink(&includeStdErrorModels)});
}

bool OoOptimizeOptions::Validate(OoControlLinks& links, int what) {
  if (what == 0) {
    LoadNumbers();
    return true;
  }
  if (what == kOptDefaultsButton) {
    SetDefaults();
    links.WriteControls(-1);
    return true;
  }
  bool inRange = true;
  const auto checks = [&](int id) { return what == 1 || what == id; };
  // The check stands before "&& inRange" so that it runs even when an earlier field has failed.
  if (checks(kOptCyclesEdit)) inRange = CheckIntInRange(links, cycleCount, kOptCyclesLow, kOptCyclesHigh) && inRange;
  if (checks(kOptDesignPointsEdit))
    inRange = CheckIntInRange(links, designPoints, kOptDesignPointsLow, kOptDesignPointsHigh) && inRange;
  if (what == kOptCyclesEdit || what == kOptDesignPointsEdit) {
    // Room for a solution from every start, up to the list's limit.
    const int starts = cycleCount + designPoints;
    // The count is only ever raised: 100 cycles and 50 design points lift 100 solutions to 150,
    // while 900 and 500 stop at 999. The full check skips this step, so a smaller count typed
    // afterwards is kept.
    if (maxSolutions < starts) maxSolutions = std::min(kOptMaxSolutionsHigh, starts);
  }
  if (checks(kOptSimplexEdit))
    inRange = CheckRealInRange(links, simplexFraction, kOptSimplexLow, kOptSimplexHigh) && inRange;
  if (checks(kOptMaxSolutionsEdit))
    inRange = CheckIntInRange(links, maxSolutions, kOptMaxSolutionsLow, kOptMaxSolutionsHigh) && inRange;
  // Only the full check can refuse; after a single edit the page accepts the reason even when the
  // value is out of range.
  return what != 1 || inRange;
}

// Goes past OoPreferencePage::OnOK, which would return true without checking anything.
bool OoOptimizeOptions::OnOK() { return OoSmartPage::OnOK(); }
