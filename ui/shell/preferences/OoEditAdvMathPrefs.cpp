/*
 * Holds the math and VarTran settings in plain fields while the page is open. The constructor
 * builds the label and list texts and loads the fields; DefineLinks then ties the controls to the
 * addresses of those fields. Validate and SetDefaults change only the fields, so the two tables
 * keep their old values until StoreValues writes and saves them. Range checks are made in Validate
 * alone: StoreValues writes whatever the fields hold.
 */
#include "ui/shell/preferences/OoEditAdvMathPrefs.h"

#include "factors/vocabulary/ChoiceVocabularies.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/groups/OoVarTranPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

namespace {

// The option fields are ints because they are linked to controls, so a bool is stored as exactly 0
// or 1.
int Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// The label reads "Significant digits [2 - 15]", built from the same constants that Validate
// checks, so text and check can't drift apart.
OoEditAdvMathPrefs::OoEditAdvMathPrefs()
    : OoPreferencePage("Advanced", kAdvMathPageTemplate), m_aliasItems(AliasDegreeItems()) {
  outputPrecisionLabel = FormatString("Significant digits [%d - %d]", kOutputPrecisionLow, kOutputPrecisionHigh);
  mixtureShown = 1;
  LoadValues();
}

// The position of an item is the degree it stands for: "Default" is item 0, order 1 is item 1, up
// to order 4 as item 4. Because of this buildMaxAliasDegree serves as list index and stored value
// without conversion, and putting another item in front would shift the meaning of stored values.
std::string OoEditAdvMathPrefs::AliasDegreeItems() {
  const OoChoiceList orders = FactorialOrderChoices(kAliasDegreeHighest);
  std::string items = "Default";
  for (int order = 1; order <= kAliasDegreeHighest; ++order) items += "|" + orders.LabelForId(order);
  return items;
}

void OoEditAdvMathPrefs::LoadValues() {
  const OoMathPrefs& math = GetMathPrefs();
  allowPqmTerms = Flag(math.GetFlag(OoMathPrefs::kAllowPQMTerms));
  showOrtho = Flag(math.GetFlag(OoMathPrefs::kShowOrtho));
  usePoeAdjustment = Flag(math.GetFlag(OoMathPrefs::kUsePOEAdjustment));
  use2ndOrderPoe = Flag(math.GetFlag(OoMathPrefs::kUse2ndOrderPOE));
  correctTransBias = Flag(math.GetFlag(OoMathPrefs::kCorrectTransBias));
  useAdjustedModel = Flag(math.GetFlag(OoMathPrefs::kUseAdjustedModel));
  outputPrecision = math.GetInt(OoMathPrefs::kOutputPrecision);
  defaultVarianceRatio = math.GetDouble(OoMathPrefs::kDefaultVarianceRatio);
  // The value is used as a list index, so it is held to the five items: a stored 7 becomes 4, a
  // stored -1 becomes 0.
  buildMaxAliasDegree = std::clamp(math.GetInt(OoMathPrefs::kBuildMaxAliasDegree), 0, kAliasDegreeHighest);
  const OoVarTranPrefs& varTran = GetVarTranPrefs();
  vtPrecision = varTran.GetInt(OoVarTranPrefs::kVtPrecision);
  vtEstimationMethod = varTran.GetInt(OoVarTranPrefs::kVtEstimationMethod);
  vtMaxSymbolLength = varTran.GetInt(OoVarTranPrefs::kVtMaxSymbolLength);
}

// Reads the defaults through a const table, so the settings in use are untouched and leaving the
// page without storing loses nothing.
void OoEditAdvMathPrefs::SetDefaults() {
  const OoMathPrefs& math = GetMathPrefs();
  allowPqmTerms = Flag(math.GetDefault(OoMathPrefs::kAllowPQMTerms).ToInt() != 0);
  showOrtho = Flag(math.GetDefault(OoMathPrefs::kShowOrtho).ToInt() != 0);
  usePoeAdjustment = Flag(math.GetDefault(OoMathPrefs::kUsePOEAdjustment).ToInt() != 0);
  use2ndOrderPoe = Flag(math.GetDefault(OoMathPrefs::kUse2ndOrderPOE).ToInt() != 0);
  correctTransBias = Flag(math.GetDefault(OoMathPrefs::kCorrectTransBias).ToInt() != 0);
  useAdjustedModel = Flag(math.GetDefault(OoMathPrefs::kUseAdjustedModel).ToInt() != 0);
  outputPrecision = math.GetDefault(OoMathPrefs::kOutputPrecision).ToInt();
  defaultVarianceRatio = math.GetDefault(OoMathPrefs::kDefaultVarianceRatio).ToDouble();
  buildMaxAliasDegree = std::clamp(math.GetDefault(OoMathPrefs::kBuildMaxAliasDegree).ToInt(), 0, kAliasDegreeHighest);
  // These three come from the page's own constants, not from the VarTran table's defaults.
  vtPrecision = kVtPrecisionDefault;
  vtEstimationMethod = kVtEstimationDefault;
  vtMaxSymbolLength = kVtSymbolLengthDefault;
}

// Each table is saved once, after its last value is set, so a save covers the complete group.
void OoEditAdvMathPrefs::StoreValues() {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kAllowPQMTerms, OoValue(allowPqmTerms));
  math.SetValue(OoMathPrefs::kShowOrtho, OoValue(showOrtho));
  math.SetValue(OoMathPrefs::kUsePOEAdjustment, OoValue(usePoeAdjustment));
  math.SetValue(OoMathPrefs::kUse2ndOrderPOE, OoValue(use2ndOrderPoe));
  math.SetValue(OoMathPrefs::kCorrectTransBias, OoValue(correctTransBias));
  math.SetValue(OoMathPrefs::kUseAdjustedModel, OoValue(useAdjustedModel));
  math.SetValue(OoMathPrefs::kOutputPrecision, OoValue(outputPrecision));
  math.SetValue(OoMathPrefs::kDefaultVarianceRatio, OoValue(defaultVarianceRatio));
  math.SetValue(OoMathPrefs::kBuildMaxAliasDegree, OoValue(buildMaxAliasDegree));
  SaveTable(math);
  OoVarTranPrefs& varTran = GetVarTranPrefs();
  varTran.SetValue(OoVarTranPrefs::kVtPrecision, OoValue(vtPrecision));
  varTran.SetValue(OoVarTranPrefs::kVtEstimationMethod, OoValue(vtEstimationMethod));
  varTran.SetValue(OoVarTranPrefs::kVtMaxSymbolLength, OoValue(vtMaxSymbolLength));
  SaveTable(varTran);
}

void OoEditAdvMathPrefs::DefineLinks(OoControlLinks& links) {
  // The group and its two boxes share one flag, so they appear or vanish together.
  for (const int id : {kAdvMixtureGroup, kAdvPqmCheck, kAdvOrthoCheck})
    links.Add({OoPropertyKey(id, "show"), OoLink(&mixtureShown)});
  links.Add({OoPropertyKey(kAdvPqmCheck), OoLink(&allowPqmTerms)});
  links.Add({OoPropertyKey(kAdvOrthoCheck), OoLink(&showOrtho)});
  links.Add({OoPropertyKey(kAdvPoeCheck), OoLink(&usePoeAdjustment)});
  links.Add({OoPropertyKey(kAdvSecondOrderPoeCheck), OoLink(&use2ndOrderPoe)});
  links.Add({OoPropertyKey(kAdvTransBiasCheck), OoLink(&correctTransBias)});
  links.Add({OoPropertyKey(kAdvAdjustedModelCheck), OoLink(&useAdjustedModel)});
  links.Add({OoPropertyKey(kAdvOutputPrecisionEdit), OoLink(&outputPrecision)});
  links.Add({OoPropertyKey(kAdvOutputPrecisionLabel, "titl"), OoLink(&outputPrecisionLabel)});
  links.Add({OoPropertyKey(kAdvVarianceRatioEdit), OoLink(&defaultVarianceRatio)});
  links.Add({OoPropertyKey(kAdvAliasDegreeCombo, "list"), OoLink(&m_aliasItems)});
  links.Add({OoPropertyKey(kAdvAliasDegreeCombo), OoLink(&buildMaxAliasDegree)});
  links.Add({OoPropertyKey(kAdvVtPrecisionEdit), OoLink(&vtPrecision)});
  links.Add({OoPropertyKey(kAdvVtEstimationEdit), OoLink(&vtEstimationMethod)});
  links.Add({OoPropertyKey(kAdvVtSymbolLengthEdit), OoLink(&vtMaxSymbolLength)});
}

// The code in what selects the work: 0 accepts at once, 1 is OK and checks every ranged edit, and
// a larger value is the id of the control that changed, which also marks the page as modified.
bool OoEditAdvMathPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) return true;
  if (what > 1) SetModified();
  if (what == kAdvDefaultsButton) {
    SetDefaults();
    // Many fields changed at once, so the controls are written with -1 instead of a single id. The
    // return skips the range checks below.
    links.WriteControls(-1);
    return true;
  }
  bool inRange = true;
  const auto checks = [&](int id) { return what == 1 || what == id; };
  // A precision of 1 or of 99 ends as 14, not as the nearer bound 2 or 15.
  if (checks(kAdvOutputPrecisionEdit) &&
      !CheckIntInRange(links, outputPrecision, kOutputPrecisionLow, kOutputPrecisionHigh)) {
    // A corrected precision is the usual one, whichever end it passed.
    outputPrecision = kOutputPrecisionCorrected;
    // The field is set after the check has run, so the edit must be written again to show 14.
    links.WriteControls(kAdvOutputPrecisionEdit);
    inRange = false;
  }
  // The check stands to the left of && so that it runs even when an earlier one failed; with the
  // operands swapped, OK would stop checking and correcting at the first bad value.
  if (checks(kAdvVarianceRatioEdit))
    inRange = CheckRealInRange(links, defaultVarianceRatio, kVarianceRatioLow, kVarianceRatioHigh) && inRange;
  if (checks(kAdvVtPrecisionEdit))
    inRange = CheckIntInRange(links, vtPrecision, kVtPrecisionLow, kVtPrecisionHigh) && inRange;
  if (checks(kAdvVtEstimationEdit))
    inRange = CheckIntInRange(links, vtEstimationMethod, kVtEstimationLow, kVtEstimationHigh) && inRange;
  if (checks(kAdvVtSymbolLengthEdit))
    inRange = CheckIntInRange(links, vtMaxSymbolLength, kVtSymbolLengthLow, kVtSymbolLengthHigh) && inRange;
  // Only OK can be refused. After a change to a single control the result is true even if its
  // value was out of range.
  return what != 1 || inRange;
}
