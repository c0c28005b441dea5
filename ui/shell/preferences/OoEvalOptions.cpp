/*
 * Edits the evaluation settings of the math table through fields linked to the controls. Some
 * settings change form on the way: the sort order is stored as text but edited as a list index,
 * and the space and radius types are stored as numbers but edited as button ids. UpdateEnabling
 * derives the enable flags from the other fields, so it must run after they change. Validate
 * drives the page: it loads the fields, applies defaults, follows clicks and checks ranges.
 */
#include "ui/shell/preferences/OoEvalOptions.h"

#include "factors/vocabulary/EnumerationVocabularies.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

int Flag(bool on) { return on ? 1 : 0; }

// The button of a radius type, 0 for a type outside 0 to 2.
int RadiusRadio(int type) { return type >= 0 && type <= 2 ? kEvalRadiusOneRadio + type : 0; }

// There is no "none" case as with the radius: any nonzero value selects the spherical button.
int SpaceRadio(int spherical) { return spherical != 0 ? kEvalSphericalRadio : kEvalCuboidalRadio; }

// The sort order of a stored text by its keyword; an index past the list
// is the first.
int SortIndexOf(const std::string& text) {
  // Both ends are tested because the index selects a list entry and is later turned back into a
  // name. An unlisted keyword is therefore stored as the first entry's name when the page is
  // applied.
  const int index = ParsePointSortKind(text);
  return index >= 0 && index < kSortOrderCount ? index : 0;
}

}  // namespace

// The list text is built before DefineLinks hands out its address. The table is not read here;
// Validate does that when called with 0.
OoEvalOptions::OoEvalOptions() : OoPreferencePage("Evaluation Options", kEvalPageTemplate), m_sortItems(SortItems()) {
  hiliteValue = kInitialCorrelationLimit;
  // Gates the space and radius controls in UpdateEnabling: while it is false they stay disabled
  // even with the FDS calculation switched on.
  fdsSpace = true;
}

std::string OoEvalOptions::SortItems() {
  std::string items;
  // Entries are joined by "|" with none in front of the first. They follow the kind numbers, so a
  // list position is also the kind, which SortIndexOf and StoreValues both rely on.
  for (int kind = 0; kind < kSortOrderCount; ++kind) items += (kind == 0 ? "" : "|") + GraphColumnKindName(kind);
  return items;
}

// Reads the table as it stands in memory, without loading it from its store first.
void OoEvalOptions::LoadValues() {
  const OoMathPrefs& math = GetMathPrefs();
  showAliasList = Flag(math.GetFlag(OoMathPrefs::kShowEvalAliasList));
  showPower = Flag(math.GetFlag(OoMathPrefs::kShowEvalPower));
  showLeverage = Flag(math.GetFlag(OoMathPrefs::kShowEvalLeverage));
  sortIndex = SortIndexOf(math.GetText(OoMathPrefs::kSortEvalLeverageBy));
  showMatrixMeasure = Flag(math.GetFlag(OoMathPrefs::kShowEvalMatrixMeasure));
  hiliteBadCorrelations = Flag(math.GetFlag(OoMathPrefs::kHiliteBadCorrelations));
  hiliteValue = math.GetDouble(OoMathPrefs::kHiliteBadCorrValue);
  calculateFds = Flag(math.GetFlag(OoMathPrefs::kCalculateFDS));
  totalFdsPoints = math.GetInt(OoMathPrefs::kTotalFDSPoints);
  showFdsTable = Flag(math.GetFlag(OoMathPrefs::kShowFDSTableInReport));
  fdsBins = math.GetInt(OoMathPrefs::kFDSBins);
  spaceRadio = SpaceRadio(math.GetInt(OoMathPrefs::kSphericalFDSSpace));
  radiusType = math.GetInt(OoMathPrefs::kRadiusTypeForFDS);
  // A stored type outside 0 to 2 selects no button but stays in radiusType, so it is written back
  // unless a radius button is clicked.
  radiusRadio = RadiusRadio(radiusType);
  radiusValue = math.GetDouble(OoMathPrefs::kRadiusForFDSSphere);
  // Last, because the flags are computed from the fields set above.
  UpdateEnabling();
}

void OoEvalOptions::SetDefaults() {
  const OoMathPrefs& math = GetMathPrefs();
  // Reads a default as a number and counts any nonzero value as on, giving the 0 or 1 that the
  // check boxes use.
  const auto flag = [&math](std::size_t index) { return Flag(math.GetDefault(index).ToInt() != 0); };
  showAliasList = flag(OoMathPrefs::kShowEvalAliasList);
  showPower = flag(OoMathPrefs::kShowEvalPower);
  showLeverage = flag(OoMathPrefs::kShowEvalLeverage);
  sortIndex = SortIndexOf(math.GetDefault(OoMathPrefs::kSortEvalLeverageBy).ToString());
  showMatrixMeasure = flag(OoMathPrefs::kShowEvalMatrixMeasure);
  hiliteBadCorrelations = flag(OoMathPrefs::kHiliteBadCorrelations);
  hiliteValue = math.GetDefault(OoMathPrefs::kHiliteBadCorrValue).ToDouble();
  calculateFds = flag(OoMathPrefs::kCalculateFDS);
  totalFdsPoints = math.GetDefault(OoMathPrefs::kTotalFDSPoints).ToInt();
  showFdsTable = flag(OoMathPrefs::kShowFDSTableInReport);
  fdsBins = math.GetDefault(OoMathPrefs::kFDSBins).ToInt();
  spaceRadio = SpaceRadio(math.GetDefault(OoMathPrefs::kSphericalFDSSpace).ToInt());
  radiusType = math.GetDefault(OoMathPrefs::kRadiusTypeForFDS).ToInt();
  radiusRadio = RadiusRadio(radiusType);
  UpdateEnabling();
  // Must follow UpdateEnabling, which would open the edit again if the default radius type were
  // the "other" one.
  radiusEditEnabled = 0;
}

void OoEvalOptions::StoreValues() {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kShowEvalAliasList, OoValue(showAliasList));
  math.SetValue(OoMathPrefs::kShowEvalPower, OoValue(showPower));
  math.SetValue(OoMathPrefs::kShowEvalLeverage, OoValue(showLeverage));
  // Stored by name, the reverse of SortIndexOf, so sortIndex has to be a valid list position here.
  math.SetValue(OoMathPrefs::kSortEvalLeverageBy, OoValue(GraphColumnKindName(sortIndex)));
  math.SetValue(OoMathPrefs::kShowEvalMatrixMeasure, OoValue(showMatrixMeasure));
  math.SetValue(OoMathPrefs::kHiliteBadCorrelations, OoValue(hiliteBadCorrelations));
  math.SetValue(OoMathPrefs::kHiliteBadCorrValue, OoValue(hiliteValue));
  math.SetValue(OoMathPrefs::kCalculateFDS, OoValue(calculateFds));
  math.SetValue(OoMathPrefs::kTotalFDSPoints, OoValue(totalFdsPoints));
  math.SetValue(OoMathPrefs::kShowFDSTableInReport, OoValue(showFdsTable));
  math.SetValue(OoMathPrefs::kFDSBins, OoValue(fdsBins));
  // The button id means something to this page only, so the table gets 1 for spherical and 0 for
  // anything else.
  math.SetValue(OoMathPrefs::kSphericalFDSSpace, OoValue(Flag(spaceRadio == kEvalSphericalRadio)));
  math.SetValue(OoMathPrefs::kRadiusTypeForFDS, OoValue(radiusType));
  math.SetValue(OoMathPrefs::kRadiusForFDSSphere, OoValue(radiusValue));
  SaveTable(math);
}

void OoEvalOptions::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kEvalAliasListCheck), OoLink(&showAliasList)});
  links.Add({OoPropertyKey(kEvalPowerCheck), OoLink(&showPower)});
  links.Add({OoPropertyKey(kEvalLeverageCheck), OoLink(&showLeverage)});
  links.Add({OoPropertyKey(kEvalSortLabel, "enab"), OoLink(&sortEnabled)});
  // The entries are linked ahead of the index that selects among them.
  links.Add({OoPropertyKey(kEvalSortCombo, "list"), OoLink(&m_sortItems)});
  links.Add({OoPropertyKey(kEvalSortCombo), OoLink(&sortIndex)});
  links.Add({OoPropertyKey(kEvalSortCombo, "enab"), OoLink(&sortEnabled)});
  links.Add({OoPropertyKey(kEvalMatrixCheck), OoLink(&showMatrixMeasure)});
  links.Add({OoPropertyKey(kEvalHiliteCheck), OoLink(&hiliteBadCorrelations)});
  links.Add({OoPropertyKey(kEvalHiliteEdit), OoLink(&hiliteValue)});
  links.Add({OoPropertyKey(kEvalHiliteEdit, "enab"), OoLink(&hiliteEditEnabled)});
  links.Add({OoPropertyKey(kEvalCalculateFdsCheck), OoLink(&calculateFds)});
  links.Add({OoPropertyKey(kEvalFdsPointsEdit), OoLink(&totalFdsPoints)});
  links.Add({OoPropertyKey(kEvalFdsTableCheck), OoLink(&showFdsTable)});
  links.Add({OoPropertyKey(kEvalFdsBinsEdit), OoLink(&fdsBins)});
  // These controls share one flag and so go on and off together with the calculation.
  for (const int id : {kEvalFdsPointsEdit, kEvalFdsTableCheck, kEvalFdsBinsEdit})
    links.Add({OoPropertyKey(id, "enab"), OoLink(&fdsEnabled)});
  for (const int id : {kEvalCuboidalRadio, kEvalSphericalRadio}) links.Add({OoPropertyKey(id), OoLink(&spaceRadio)});
  for (const int id : {kEvalRadiusOneRadio, kEvalRadiusSqrtKRadio, kEvalRadiusOtherRadio})
    links.Add({OoPropertyKey(id), OoLink(&radiusRadio)});
  // The radius edit is left out of this list: it has a narrower condition and its own flag.
  for (const int id : {kEvalSpaceLabel, kEvalCuboidalRadio, kEvalSphericalRadio, kEvalRadiusLabel, kEvalRadiusOneRadio,
                       kEvalRadiusSqrtKRadio, kEvalRadiusOtherRadio})
    links.Add({OoPropertyKey(id, "enab"), OoLink(&spaceEnabled)});
  links.Add({OoPropertyKey(kEvalRadiusEdit), OoLink(&radiusValue)});
  links.Add({OoPropertyKey(kEvalRadiusEdit, "enab"), OoLink(&radiusEditEnabled)});
}

void OoEvalOptions::UpdateEnabling() {
  sortEnabled = showLeverage;
  hiliteEditEnabled = hiliteBadCorrelations;
  fdsEnabled = calculateFds;
  // Set before the next line, which reads it. With the calculation on, fdsSpace true and the
  // square-root button selected, this is 1 and the radius edit gets 0; selecting the "other"
  // button makes both 1.
  spaceEnabled = Flag(calculateFds != 0 && fdsSpace);
  radiusEditEnabled = Flag(spaceEnabled != 0 && radiusRadio == kEvalRadiusOtherRadio);
}

bool OoEvalOptions::Validate(OoControlLinks& links, int what) {
  if (what == 0) {
    // Opening the page reads the table again, so edits that were never stored are dropped.
    LoadValues();
    return true;
  }
  if (what == kEvalDefaultsButton) {
    SetDefaults();
    // Defaults alters fields whose controls the user did not touch, so the controls are rewritten
    // from them.
    links.WriteControls(-1);
    return true;
  }
  // Switching the calculation off clears the table option as well as disabling it; switching it on
  // again does not bring the option back.
  if (what == kEvalCalculateFdsCheck && calculateFds == 0) showFdsTable = 0;
  // The inverse of RadiusRadio: the distance from the first button is the type, so the three ids
  // must stay consecutive and in type order.
  if (what >= kEvalRadiusOneRadio && what <= kEvalRadiusOtherRadio) radiusType = what - kEvalRadiusOneRadio;
  // Runs once the fields reflect the click and ahead of the checks, so the flags are current even
  // if a check fails.
  UpdateEnabling();
  bool inRange = true;
  // An edit is checked when it is the control that changed, or on the full check with what 1.
  const auto checks = [&](int id) { return what == 1 || what == id; };
  // In each of these lines the check stands left of &&, so a failure in one edit does not keep the
  // later ones from being checked.
  if (checks(kEvalHiliteEdit)) inRange = CheckRealInRange(links, hiliteValue, kHiliteLow, kHiliteHigh) && inRange;
  if (checks(kEvalFdsPointsEdit))
    inRange = CheckIntInRange(links, totalFdsPoints, kFdsPointsLow, kFdsPointsHigh) && inRange;
  if (checks(kEvalFdsBinsEdit)) inRange = CheckIntInRange(links, fdsBins, kFdsBinsLow, kFdsBinsHigh) && inRange;
  if (checks(kEvalRadiusEdit)) inRange = CheckRealInRange(links, radiusValue, kFdsRadiusLow, kFdsRadiusHigh) && inRange;
  // A bad entry refuses the full check only; after a single change the answer stays true.
  return what != 1 || inRange;
}

// The qualified name calls OoSmartPage's version directly, without virtual dispatch, passing over
// any override in a class between it and this one.
bool OoEvalOptions::OnOK() { return OoSmartPage::OnOK(); }
