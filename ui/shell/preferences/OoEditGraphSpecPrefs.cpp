/*
 * Exchanges the XY graph settings between the graph table and the fields behind the page's
 * controls. ReadFrom serves both LoadValues, which passes the live table, and SetDefaults, which
 * passes a reset copy; StoreValues writes to the live table and saves it. The polynomial and
 * factorial display kinds are numbers 0 to 2 in the table and button ids in the fields, converted
 * by RadioOf and KindOf. StoreValues also compares the new kinds with the stored ones, so it
 * depends on the table still holding the old values when it starts.
 */
#include "ui/shell/preferences/OoEditGraphSpecPrefs.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

int Flag(bool on) { return on ? 1 : 0; }

// The position in each array is the stored kind, so the order must not change: LSD bars 0, bands
// 1, none 2. kBandsDisplay relies on it too.
constexpr int kPolyRadios[] = {kGraphSpecPolyLsdRadio, kGraphSpecPolyBandsRadio, kGraphSpecPolyNoneRadio};
constexpr int kFactRadios[] = {kGraphSpecFactLsdRadio, kGraphSpecFactBandsRadio, kGraphSpecFactNoneRadio};
// The display kind "Bands".
constexpr int kBandsDisplay = 1;

// The button of a stored kind 0 to 2; 0 (none) for any other.
int RadioOf(const int (&radios)[3], int kind) { return kind >= 0 && kind <= 2 ? radios[kind] : 0; }

// The kind of the selected button, -1 when none is.
int KindOf(const int (&radios)[3], int id) {
  // Undoes RadioOf: the polynomial "Bands" button gives 1. An id of 0, which RadioOf returns for
  // an unknown kind, gives -1, and StoreValues then leaves the table's kind alone.
  for (int kind = 0; kind < 3; ++kind)
    if (radios[kind] == id) return kind;
  return -1;
}

}  // namespace

OoEditGraphSpecPrefs::OoEditGraphSpecPrefs() : OoPreferencePage("XY Graphs", kGraphSpecPageTemplate) {
  // Builds the range text from the same limits that Validate checks, giving "[4 - 4096]".
  maxLsdRange = FormatString("[%d - %d]", kMaxLsdPointsLow, kMaxLsdPointsHigh);
  LoadValues();
}

void OoEditGraphSpecPrefs::ReadFrom(const OoPreferences& graph) {
  differentLineStyles = Flag(graph.GetFlag(OoGraphPrefs::kDifferentLineStyles));
  autoAdjustY = Flag(graph.GetFlag(OoGraphPrefs::kForceYScaleAutoAdjust));
  // A stored kind outside 0 to 2 leaves the group with no button chosen.
  polyDisplay = RadioOf(kPolyRadios, graph.GetInt(OoGraphPrefs::kLSDDisplayType));
  polyEndPoints = Flag(graph.GetFlag(OoGraphPrefs::kShowEndPointsPoly));
  factDisplay = RadioOf(kFactRadios, graph.GetInt(OoGraphPrefs::kLSDDisplayTypeFact));
  factEndPoints = Flag(graph.GetFlag(OoGraphPrefs::kShowEndPointsFact));
  confidenceBands = Flag(graph.GetFlag(OoGraphPrefs::kDoLSDCIBands));
  predictionBands = Flag(graph.GetFlag(OoGraphPrefs::kDoLSDPIBands));
  toleranceBands = Flag(graph.GetFlag(OoGraphPrefs::kDoLSDTIBands));
  averageLsd = Flag(graph.GetFlag(OoGraphPrefs::kUseAverageLSD));
  maxLsdPoints = graph.GetInt(OoGraphPrefs::kMaxLSDPoints);
  dffitsLimits = Flag(graph.GetFlag(OoGraphPrefs::kShowDFFITSLimits));
  plusMinus2Limits = Flag(graph.GetFlag(OoGraphPrefs::kShowDFFITSPlusMinus2Limits));
  gridLines = Flag(graph.GetFlag(OoGraphPrefs::kShow2DGridLines));
  referencePoint = Flag(graph.GetFlag(OoGraphPrefs::kShowReferencePoint));
}

void OoEditGraphSpecPrefs::LoadValues() { ReadFrom(GetGraphPrefs()); }

void OoEditGraphSpecPrefs::SetDefaults() {
  // Resetting a copy keeps the live table unchanged until the page is applied.
  OoGraphPrefs defaults(GetGraphPrefs());
  defaults.ResetToDefaults();
  ReadFrom(defaults);
}

void OoEditGraphSpecPrefs::StoreValues() {
  OoGraphPrefs& graph = GetGraphPrefs();
  graph.SetValue(OoGraphPrefs::kDifferentLineStyles, OoValue(differentLineStyles));
  graph.SetValue(OoGraphPrefs::kForceYScaleAutoAdjust, OoValue(autoAdjustY));
  // Against the kinds stored before this apply: a kind that has just become
  // "Bands" with no band kind chosen shows the confidence bands.
  const int polyBefore = graph.GetInt(OoGraphPrefs::kLSDDisplayType);
  // Both old kinds have to be read before the SetValue calls for the kinds below; read later, they
  // would equal the new ones and a change to bands would go unnoticed.
  const int factBefore = graph.GetInt(OoGraphPrefs::kLSDDisplayTypeFact);
  const int poly = KindOf(kPolyRadios, polyDisplay);
  const int fact = KindOf(kFactRadios, factDisplay);
  // With no button chosen the kind is -1, which never equals kBandsDisplay, so such a group cannot
  // trigger the change.
  const bool toBands =
      (poly == kBandsDisplay && polyBefore != kBandsDisplay) || (fact == kBandsDisplay && factBefore != kBandsDisplay);
  // For example, going from stored kind 0 to bands with all three band boxes off sets
  // confidenceBands to 1, and the write further down stores it. If both groups keep their kinds,
  // the three boxes may all be turned off and stay off.
  if (toBands && confidenceBands == 0 && predictionBands == 0 && toleranceBands == 0) confidenceBands = 1;
  // A negative kind means no button is chosen; skipping the write keeps an unknown stored kind as
  // it was.
  if (poly >= 0) graph.SetValue(OoGraphPrefs::kLSDDisplayType, OoValue(poly));
  if (fact >= 0) graph.SetValue(OoGraphPrefs::kLSDDisplayTypeFact, OoValue(fact));
  graph.SetValue(OoGraphPrefs::kShowEndPointsPoly, OoValue(polyEndPoints));
  graph.SetValue(OoGraphPrefs::kShowEndPointsFact, OoValue(factEndPoints));
  graph.SetValue(OoGraphPrefs::kDoLSDCIBands, OoValue(confidenceBands));
  graph.SetValue(OoGraphPrefs::kDoLSDPIBands, OoValue(predictionBands));
  graph.SetValue(OoGraphPrefs::kDoLSDTIBands, OoValue(toleranceBands));
  graph.SetValue(OoGraphPrefs::kUseAverageLSD, OoValue(averageLsd));
  graph.SetValue(OoGraphPrefs::kMaxLSDPoints, OoValue(maxLsdPoints));
  graph.SetValue(OoGraphPrefs::kShowDFFITSLimits, OoValue(dffitsLimits));
  graph.SetValue(OoGraphPrefs::kShowDFFITSPlusMinus2Limits, OoValue(plusMinus2Limits));
  graph.SetValue(OoGraphPrefs::kShow2DGridLines, OoValue(gridLines));
  graph.SetValue(OoGraphPrefs::kShowReferencePoint, OoValue(referencePoint));
  SaveTable(graph);
  // Read back after the save, so the field ends up with the count the table holds and not merely
  // the one that was written.
  maxLsdPoints = graph.GetInt(OoGraphPrefs::kMaxLSDPoints);
}

void OoEditGraphSpecPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kGraphSpecLineStylesCheck), OoLink(&differentLineStyles)});
  links.Add({OoPropertyKey(kGraphSpecAutoAdjustCheck), OoLink(&autoAdjustY)});
  // The three buttons share one field holding the chosen id; the factorial group does the same
  // with its own field, so the two choices are independent.
  for (const int id : kPolyRadios) links.Add({OoPropertyKey(id), OoLink(&polyDisplay)});
  links.Add({OoPropertyKey(kGraphSpecPolyEndPointsCheck), OoLink(&polyEndPoints)});
  for (const int id : kFactRadios) links.Add({OoPropertyKey(id), OoLink(&factDisplay)});
  links.Add({OoPropertyKey(kGraphSpecFactEndPointsCheck), OoLink(&factEndPoints)});
  links.Add({OoPropertyKey(kGraphSpecConfidenceCheck), OoLink(&confidenceBands)});
  links.Add({OoPropertyKey(kGraphSpecPredictionCheck), OoLink(&predictionBands)});
  links.Add({OoPropertyKey(kGraphSpecToleranceCheck), OoLink(&toleranceBands)});
  links.Add({OoPropertyKey(kGraphSpecAverageLsdCheck), OoLink(&averageLsd)});
  links.Add({OoPropertyKey(kGraphSpecMaxLsdEdit), OoLink(&maxLsdPoints)});
  // Links the label's title, not a value to edit; the text was set once in the constructor.
  links.Add({OoPropertyKey(kGraphSpecMaxLsdRange, "titl"), OoLink(&maxLsdRange)});
  links.Add({OoPropertyKey(kGraphSpecDffitsCheck), OoLink(&dffitsLimits)});
  links.Add({OoPropertyKey(kGraphSpecPlusMinus2Check), OoLink(&plusMinus2Limits)});
  links.Add({OoPropertyKey(kGraphSpecGridLinesCheck), OoLink(&gridLines)});
  links.Add({OoPropertyKey(kGraphSpecReferencePointCheck), OoLink(&referencePoint)});
}

bool OoEditGraphSpecPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) return true;
  if (what > 1) SetModified();
  if (what == kGraphSpecDefaultsButton) {
    SetDefaults();
    // The defaults are only in the fields so far, and this shows them in the controls.
    links.WriteControls(-1);
    return true;
  }
  // The bar count is the one number with a range here, so a change of any other control is
  // accepted without a check.
  if (what != 1 && what != kGraphSpecMaxLsdEdit) return true;
  const bool inRange = CheckIntInRange(links, maxLsdPoints, kMaxLsdPointsLow, kMaxLsdPointsHigh);
  // An out-of-range count, such as 3, fails the whole-page check with what equal to 1, but a
  // change of the edit itself still returns true.
  return what != 1 || inRange;
}
