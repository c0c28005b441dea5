/*
 * Moves the general graph settings between two preference tables, graph and math, and the fields
 * that the page's controls are linked to. ReadFrom fills the fields from whichever tables it is
 * given, so LoadValues passes the live ones and SetDefaults passes reset copies. Edits stay in the
 * fields until StoreValues writes them to the live tables and saves both. Radio groups hold a
 * button id in the field but a small number in the table, and the helpers at the top convert
 * between the two. Validate reacts to control changes and keeps the "All" box in step with the
 * three boxes it stands for.
 */
#include "ui/shell/preferences/OoEditGenGraphPrefs.h"

#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/values/OoFormat.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

int Flag(bool on) { return on ? 1 : 0; }

constexpr int kShadingRadios[] = {kGenGraphMonoRadio, kGenGraphDiRadio, kGenGraphTriRadio};
constexpr int kDottedRadios[] = {kGenGraphDashRadio, kGenGraphDotRadio, kGenGraphDashDotRadio,
                                 kGenGraphDashDotDotRadio};
constexpr int kWidthRadios[] = {OoGraphPrefs::kLineWidthThinCommand, OoGraphPrefs::kLineWidthMediumCommand,
                                OoGraphPrefs::kLineWidthThickCommand};

// A stored colour count above 3 shows as "Tri", one below 1 selects nothing.
int ShadingRadio(int colors) {
  // Counts 1 to 3 sit at positions 0 to 2, so 2 gives the "Di" button, while 5 is cut to position
  // 2.
  if (colors < 1) return 0;
  return kShadingRadios[colors > 3 ? 2 : colors - 1];
}

// A stored style outside 1 to 4 shows as "Dot".
int DottedRadio(int style) { return kDottedRadios[style >= 1 && style <= 4 ? style - 1 : 1]; }

// The position of the id in the group, -1 when none of its buttons.
template <std::size_t N>
int PositionIn(const int (&ids)[N], int id) {
  // StoreValues uses this to get from a button id back to a stored number. A field of 0, meaning
  // no button, matches none of the ids and comes out as -1, which the callers take as "do not
  // write".
  for (std::size_t i = 0; i < N; ++i)
    if (ids[i] == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

OoEditGenGraphPrefs::OoEditGenGraphPrefs()
    : OoPreferencePage("All Graphs", kGenGraphPageTemplate), m_formatItems(OoFormat::ListedFormatItems()) {
  // During construction this call resolves to this class's LoadValues, so the fields' initial
  // values in the class are replaced by the stored ones before the page is used.
  LoadValues();
}

void OoEditGenGraphPrefs::ReadFrom(const OoPreferences& graph, const OoPreferences& math) {
  showDesignPoints = Flag(graph.GetFlag(OoGraphPrefs::kShowDesignPoints));
  showIgnored = Flag(graph.GetFlag(OoGraphPrefs::kShowIgnoredDesignPoints));
  showMissing = Flag(graph.GetFlag(OoGraphPrefs::kShowMissingDesignPoints));
  showVerification = Flag(graph.GetFlag(OoGraphPrefs::kShowVerificationDesignPoints));
  showUnits = Flag(graph.GetFlag(OoGraphPrefs::kShowUnits));
  showWarnings = Flag(graph.GetFlag(OoGraphPrefs::kShowGraphWarnings));
  animate = Flag(graph.GetFlag(OoGraphPrefs::kAnimateGraph));
  horizontalYLabel = Flag(graph.GetFlag(OoGraphPrefs::kHorizontalYLabel));
  // Any non-zero stored number selects the variance button; StoreValues writes it back as exactly
  // 1 or 0.
  errorDisplay =
      math.GetInt(OoMathPrefs::kUseVarianceForEvaluation) != 0 ? kGenGraphVarianceRadio : kGenGraphStdErrorRadio;
  stdErrFormat = OoMathPrefs::GetStdErrFormat(math).ToText();
  shading = ShadingRadio(graph.GetInt(OoGraphPrefs::kShadingColorsUsed));
  dottedStyle = DottedRadio(graph.GetInt(OoGraphPrefs::kDottedLineStyle));
  customSize = Flag(graph.GetFlag(OoGraphPrefs::kCustomScreenSize));
  screenWidth = graph.GetInt(OoGraphPrefs::kScreenWidth);
  screenHeight = graph.GetInt(OoGraphPrefs::kScreenHeight);
  transparentBackground = Flag(graph.GetFlag(OoGraphPrefs::kTransparentBackground));
  // showAll and allEnabled are not stored in a table. They are worked out from the fields just
  // read, so this has to come after them.
  ApplyAllRules();
}

void OoEditGenGraphPrefs::LoadValues() {
  const OoGraphPrefs& graph = GetGraphPrefs();
  ReadFrom(graph, GetMathPrefs());
  // The line width is read here and not in ReadFrom, because the command id is asked of the
  // OoGraphPrefs object, while ReadFrom sees its arguments as plain OoPreferences. SetDefaults
  // therefore has to set lineWidth itself.
  lineWidth = graph.GetLineWidthCommand();
}

void OoEditGenGraphPrefs::SetDefaults() {
  // Both resets work on copies. The live tables keep their values until StoreValues runs, so
  // pressing Defaults alone changes nothing that is stored.
  OoGraphPrefs graph(GetGraphPrefs());
  graph.ResetToDefaults();
  OoMathPrefs math(GetMathPrefs());
  math.ResetToDefaults();
  ReadFrom(graph, math);
  lineWidth = OoGraphPrefs::kLineWidthThinCommand;
  // Comes after ReadFrom, so it replaces whatever dotted style the reset table gave.
  dottedStyle = kGenGraphDotRadio;
}

void OoEditGenGraphPrefs::ApplyAllRules() {
  // The order matters, since allEnabled depends on the new showAll. With all three kinds on,
  // showAll becomes 1 and the box is disabled; turning one kind off makes showAll 0 and, while
  // design points are shown, enables the box again. "All" is thus left by clearing one of the
  // kinds, not by clearing "All".
  showAll = Flag(showIgnored != 0 && showMissing != 0 && showVerification != 0);
  allEnabled = Flag(showDesignPoints != 0 && showAll == 0);
}

void OoEditGenGraphPrefs::StoreValues() {
  OoGraphPrefs& graph = GetGraphPrefs();
  graph.SetValue(OoGraphPrefs::kShowDesignPoints, OoValue(showDesignPoints));
  graph.SetValue(OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(showIgnored));
  graph.SetValue(OoGraphPrefs::kShowMissingDesignPoints, OoValue(showMissing));
  graph.SetValue(OoGraphPrefs::kShowVerificationDesignPoints, OoValue(showVerification));
  graph.SetValue(OoGraphPrefs::kShowUnits, OoValue(showUnits));
  graph.SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(showWarnings));
  graph.SetValue(OoGraphPrefs::kAnimateGraph, OoValue(animate));
  graph.SetValue(OoGraphPrefs::kHorizontalYLabel, OoValue(horizontalYLabel));
  // A group with no button chosen keeps what the table holds.
  if (const int colors = PositionIn(kShadingRadios, shading); colors >= 0) {
    // Positions count from 0 and stored colour counts from 1, so the "Tri" button at position 2
    // stores 3. The colour-ramp mode gets the same number at once, before the table is saved.
    graph.SetValue(OoGraphPrefs::kShadingColorsUsed, OoValue(colors + 1));
    SetColorRampMode(colors + 1);
  }
  // Must stay in the same order as kWidthRadios, because the position found there indexes this
  // array: the medium button is at position 1 and stores 17.
  constexpr int kWidths[] = {kThinLineWidth, kMediumLineWidth, kThickLineWidth};
  if (const int width = PositionIn(kWidthRadios, lineWidth); width >= 0)
    graph.SetValue(OoGraphPrefs::kDefaultLineWidth, OoValue(kWidths[width]));
  // Reverse of DottedRadio: the dash-dot button at position 2 stores 3. A stored style outside 1
  // to 4 was shown as "Dot", so applying the page replaces it with 2.
  if (const int style = PositionIn(kDottedRadios, dottedStyle); style >= 0)
    graph.SetValue(OoGraphPrefs::kDottedLineStyle, OoValue(style + 1));
  graph.SetValue(OoGraphPrefs::kCustomScreenSize, OoValue(customSize));
  graph.SetValue(OoGraphPrefs::kScreenWidth, OoValue(screenWidth));
  graph.SetValue(OoGraphPrefs::kScreenHeight, OoValue(screenHeight));
  graph.SetValue(OoGraphPrefs::kTransparentBackground, OoValue(transparentBackground));
  SaveTable(graph);

  OoMathPrefs& math = GetMathPrefs();
  // The field holds a button id, so it is compared with the variance button and reduced to 1 or 0;
  // writing the id itself would read back as "variance" for either button.
  math.SetValue(OoMathPrefs::kUseVarianceForEvaluation, OoValue(Flag(errorDisplay == kGenGraphVarianceRadio)));
  math.SetValue(OoMathPrefs::kStdErrFormat, OoValue(stdErrFormat));
  SaveTable(math);
}

void OoEditGenGraphPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kGenGraphShowPointsCheck), OoLink(&showDesignPoints)});
  links.Add({OoPropertyKey(kGenGraphAllCheck), OoLink(&showAll)});
  links.Add({OoPropertyKey(kGenGraphAllCheck, "enab"), OoLink(&allEnabled)});
  links.Add({OoPropertyKey(kGenGraphIgnoredCheck), OoLink(&showIgnored)});
  links.Add({OoPropertyKey(kGenGraphMissingCheck), OoLink(&showMissing)});
  links.Add({OoPropertyKey(kGenGraphVerificationCheck), OoLink(&showVerification)});
  // The three kinds take their enabled state straight from showDesignPoints, so unlike "All" they
  // need no rule in Validate. Their own values are kept while they are disabled.
  for (const int id : {kGenGraphIgnoredCheck, kGenGraphMissingCheck, kGenGraphVerificationCheck})
    links.Add({OoPropertyKey(id, "enab"), OoLink(&showDesignPoints)});
  links.Add({OoPropertyKey(kGenGraphUnitsCheck), OoLink(&showUnits)});
  links.Add({OoPropertyKey(kGenGraphWarningsCheck), OoLink(&showWarnings)});
  links.Add({OoPropertyKey(kGenGraphAnimateCheck), OoLink(&animate)});
  links.Add({OoPropertyKey(kGenGraphHorizontalLabelCheck), OoLink(&horizontalYLabel)});
  for (const int id : {kGenGraphStdErrorRadio, kGenGraphVarianceRadio})
    links.Add({OoPropertyKey(id), OoLink(&errorDisplay)});
  links.Add({OoPropertyKey(kGenGraphFormatCombo, "list"), OoLink(&m_formatItems)});
  links.Add({OoPropertyKey(kGenGraphFormatCombo, "stng"), OoLink(&stdErrFormat)});
  // Every button of a group is linked to the same field, which holds the id of the chosen one.
  for (const int id : kShadingRadios) links.Add({OoPropertyKey(id), OoLink(&shading)});
  for (const int id : kWidthRadios) links.Add({OoPropertyKey(id), OoLink(&lineWidth)});
  for (const int id : kDottedRadios) links.Add({OoPropertyKey(id), OoLink(&dottedStyle)});
  links.Add({OoPropertyKey(kGenGraphCustomSizeCheck), OoLink(&customSize)});
  links.Add({OoPropertyKey(kGenGraphWidthEdit), OoLink(&screenWidth)});
  links.Add({OoPropertyKey(kGenGraphWidthEdit, "enab"), OoLink(&customSize)});
  links.Add({OoPropertyKey(kGenGraphHeightEdit), OoLink(&screenHeight)});
  links.Add({OoPropertyKey(kGenGraphHeightEdit, "enab"), OoLink(&customSize)});
  links.Add({OoPropertyKey(kGenGraphTransparentCheck), OoLink(&transparentBackground)});
}

bool OoEditGenGraphPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) return true;
  // Only control ids above 1 count as edits; the value 1 asks for the check of the whole page and
  // must not mark it modified.
  if (what > 1) SetModified();
  switch (what) {
    case kGenGraphAllCheck:
      // Turning "All" on switches on the three kinds first, so that ApplyAllRules then finds them
      // all on and keeps showAll at 1.
      if (showAll != 0) showIgnored = showMissing = showVerification = 1;
      ApplyAllRules();
      return true;
    case kGenGraphShowPointsCheck:
    case kGenGraphIgnoredCheck:
    case kGenGraphMissingCheck:
    case kGenGraphVerificationCheck:
      ApplyAllRules();
      return true;
    case kGenGraphDefaultsButton:
      SetDefaults();
      // SetDefaults changes only the fields, so the controls have to be written again to show
      // them.
      links.WriteControls(-1);
      return true;
    default:
      break;
  }
  // The check stands to the left of && in both steps, so the height is still checked after the
  // width has failed.
  bool inRange = true;
  if (what == 1 || what == kGenGraphWidthEdit)
    inRange = CheckIntInRange(links, screenWidth, kExportSizeLow, kExportSizeHigh) && inRange;
  if (what == 1 || what == kGenGraphHeightEdit)
    inRange = CheckIntInRange(links, screenHeight, kExportSizeLow, kExportSizeHigh) && inRange;
  // Only the whole-page check can fail. A width of 0 makes the result false when what is 1, but a
  // change of the width edit itself returns true even if its check fails.
  return what != 1 || inRange;
}
