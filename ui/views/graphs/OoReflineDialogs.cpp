/*
 * Runs the prompt for a reference line's texts and the two-page sheet that edits one line and the
 * global line settings. Each dialog object keeps its field values in members that DefineLinks ties
 * to controls; the sheet pages react to buttons in Validate and store their values in OnOK. The
 * line page writes to a copy that EditReflineSheetInWindow takes over after OK, while the global
 * page writes to the preferences and the given lines itself. InstallReflineDialogs registers both
 * entry functions.
 */
#include "ui/views/graphs/OoReflineDialogs.h"

#include "drawing/dc/ScreenQueries.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoStringArray.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/groups/OoReflineRecord.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"

#include <algorithm>
#include <utility>

namespace {

// The button set with OK, Cancel and Help.
constexpr int kOkCancelHelp = 3;
// The graph preferences of the global page, in the order of its fields.
constexpr std::size_t kGlobalPrefs[8] = {
    OoGraphPrefs::kPromptForReflineCoords,   OoGraphPrefs::kUseUniqueReflineColors,
    OoGraphPrefs::kShowReflineLabelRects,    OoGraphPrefs::kRefAlwaysShowLabels,
    OoGraphPrefs::kRefAlwaysShowGuides,      OoGraphPrefs::kSnapReflinesToTickDivisions,
    OoGraphPrefs::kRefSnapDivisionsPerXTick, OoGraphPrefs::kRefSnapDivisionsPerYTick,
};
// Runs parallel to kGlobalPrefs and to the values array of the global page: entry i of each is the
// same setting. All three must change together, and the page reads entry 1, the unique colours, by
// its index.
constexpr int kGlobalControls[8] = {kReflinePromptCheck,       kReflineUniqueColorsCheck, kReflineBordersCheck,
                                    kReflineAlwaysLabelsCheck, kReflineAlwaysGuidesCheck, kReflineSnapCheck,
                                    kReflineXDivisionsEdit,    kReflineYDivisionsEdit};

// Gives an empty text for a missing value or without a filter. Without a filter ParseCoordinate
// returns the line's own value, so the empty field does no harm at OK.
std::string Format(const OoFilter* filter, double value) {
  if (filter == nullptr || IsMissing(value)) return {};
  return filter->FormatValue(value);
}

bool IsVerticalPage(int dialogId) { return dialogId == kReflineVerticalPage; }
bool IsHorizontalPage(int dialogId) { return dialogId == kReflineHorizontalPage; }

// A stored thickness that is neither medium nor thick shows as thin, and is saved as thin at OK.
int RadioOfThickness(int thickness) {
  if (thickness == OoReflineRecord::kMedium) return kReflineMediumRadio;
  if (thickness == OoReflineRecord::kThick) return kReflineThickRadio;
  return kReflineThinRadio;
}

int ThicknessOfRadio(int radio) {
  if (radio == kReflineThinRadio) return OoReflineRecord::kThin;
  if (radio == kReflineMediumRadio) return OoReflineRecord::kMedium;
  return OoReflineRecord::kThick;
}

// The size of the shipped reference-line font ("16 Arial").
OoFontChoice DefaultReflineFont() { return GetFontPrefs().GetDefaultFont(OoFontPrefs::kReflineFont); }

// Joins the names with a bar and puts none at the ends: faces A and B give "A|B".
std::string FaceItems(const std::string& current) {
  OoStringArray names;
  EnumerateFontNames(names);
  // A stored face that is not installed stays offered.
  if (!current.empty() && std::find(names.begin(), names.end(), current) == names.end()) names.push_back(current);
  std::string items;
  for (const std::string& name : names) items += (items.empty() ? "" : "|") + name;
  return items;
}

}  // namespace

const std::vector<int>& ReflineTextSizes() {
  static const std::vector<int> sizes = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26};
  return sizes;
}

// Falls back to the kept value without a filter or when the text reads as missing: with 2.5 kept,
// an unreadable text gives 2.5.
double ParseCoordinate(const OoFilter* filter, const std::string& text, double kept) {
  if (filter == nullptr) return kept;
  const double value = filter->ParseText(text);
  return IsMissing(value) ? kept : value;
}

// ---------------------------------------------------------------- prompt

OoAddRefline::OoAddRefline(int dialogId, OoReflinePromptTexts texts)
    : OoSmartObject("Reference Line", dialogId), texts(std::move(texts)) {}

// The links take the addresses of the text members, so this object must stay in place while its
// dialog is open.
void OoAddRefline::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kReflineX1Edit), OoLink(&texts.x1)});
  links.Add({OoPropertyKey(kReflineX2Edit), OoLink(&texts.x2)});
  links.Add({OoPropertyKey(kReflineY1Edit), OoLink(&texts.y1)});
  links.Add({OoPropertyKey(kReflineY2Edit), OoLink(&texts.y2)});
  links.Add({OoPropertyKey(kReflineLabelEdit), OoLink(&texts.label)});
}

// No text is refused or parsed here; the caller gets the strings as they stand in the fields.
bool OoAddRefline::Validate(OoControlLinks& /*links*/, int /*what*/) { return true; }

std::optional<OoReflinePromptTexts> OoAddRefline::Edit(wxWindow* parent) {
  if (DoModalWithParent(parent, kOkCancelHelp) != 1) return std::nullopt;
  return texts;
}

// ---------------------------------------------------------------- line page

OoConfigureReflinePrefs::OoConfigureReflinePrefs(OoReflineRecord& line, int dialogId, const OoFilter* xFilter,
                                                 const OoFilter* yFilter)
    : OoSmartPage("Reference Line Prefs", dialogId),
      x1(Format(xFilter, line.pointX1)),
      x2(Format(xFilter, line.pointX2)),
      y1(Format(yFilter, line.pointY1)),
      y2(Format(yFilter, line.pointY2)),
      label(line.label),
      chosenColor(line.color),
      colorValue(line.color.ToInt()),
      thicknessRadio(RadioOfThickness(line.thickness)),
      textSize(line.fontHeight),
      m_line(line),
      m_dialogId(dialogId),
      m_xFilter(xFilter),
      m_yFilter(yFilter),
      m_hadLabel(!line.label.empty()),
      m_openingColor(line.color),
      m_sizeItems(JoinInts(ReflineTextSizes())) {}

void OoConfigureReflinePrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kReflineX1Edit), OoLink(&x1)});
  links.Add({OoPropertyKey(kReflineX2Edit), OoLink(&x2)});
  links.Add({OoPropertyKey(kReflineY1Edit), OoLink(&y1)});
  links.Add({OoPropertyKey(kReflineY2Edit), OoLink(&y2)});
  links.Add({OoPropertyKey(kReflineLabelEdit), OoLink(&label)});
  links.Add({OoPropertyKey(kReflineColorBox), OoLink(&colorValue)});
  // The three buttons share one field, which holds the control id of the chosen button and not a
  // thickness; OnOK translates it.
  for (const int id : {kReflineThinRadio, kReflineMediumRadio, kReflineThickRadio})
    links.Add({OoPropertyKey(id), OoLink(&thicknessRadio)});
  // The list has two links: "list" supplies the sizes offered and "stng" the size chosen.
  links.Add({OoPropertyKey(kReflineTextSizeList, "list"), OoLink(&m_sizeItems)});
  links.Add({OoPropertyKey(kReflineTextSizeList, "stng"), OoLink(&textSize)});
}

bool OoConfigureReflinePrefs::Validate(OoControlLinks& links, int what) {
  // Only values of what above 1 count as a change to the page.
  if (what > 1) m_modified = true;
  if (what == kReflineColorButton) {
    const std::optional<OoColor> chosen = ChooseColorFor("Reference Line", chosenColor, GetWindow());
    if (chosen) {
      // The colour is kept twice and both must change together: colorValue feeds the colour box,
      // chosenColor is what OnOK stores. A dialog closed without a choice changes neither.
      chosenColor = *chosen;
      colorValue = chosen->ToInt();
      links.WriteControls(kReflineColorBox);
    }
  } else if (what == kReflineDefaultsButton) {
    thicknessRadio = kReflineThinRadio;
    // The colour goes back to the one the line had when the page opened, not to a fixed one.
    // Coordinates and label are left alone.
    chosenColor = m_openingColor;
    colorValue = m_openingColor.ToInt();
    textSize = DefaultReflineFont().size;
    links.WriteControls(-1);
  }
  return true;
}

bool OoConfigureReflinePrefs::OnOK() {
  if (!OoSmartPage::OnOK()) return false;
  // An unreadable coordinate keeps the line's own value.
  double pointX1 = ParseCoordinate(m_xFilter, x1, m_line.pointX1);
  double pointX2 = ParseCoordinate(m_xFilter, x2, m_line.pointX2);
  double pointY1 = ParseCoordinate(m_yFilter, y1, m_line.pointY1);
  double pointY2 = ParseCoordinate(m_yFilter, y2, m_line.pointY2);
  // Keeps the line straight by letting the first coordinate decide: on the vertical page, an x1 of
  // 5 sets both ends to 5 even if the line ended at 8. The horizontal page does the same with Y.
  if (IsVerticalPage(m_dialogId)) pointX2 = pointX1;
  if (IsHorizontalPage(m_dialogId)) pointY2 = pointY1;
  m_line.pointX1 = pointX1;
  m_line.pointX2 = pointX2;
  m_line.pointY1 = pointY1;
  m_line.pointY2 = pointY2;
  m_line.label = label;
  m_line.color = chosenColor;
  m_line.thickness = ThicknessOfRadio(thicknessRadio);
  m_line.fontHeight = textSize;
  // True only for a line that had no label when the page opened and has one now; changing an
  // existing label does not ask for placement.
  m_placeMainLabel = !m_hadLabel && !label.empty();
  return true;
}

// ---------------------------------------------------------------- global page

OoConfigureGlobalReflinePrefs::OoConfigureGlobalReflinePrefs(OoRefLineInfo& lines)
    : OoSmartPage("Global Reference Line Prefs", kReflineGlobalPage),
      m_lines(lines),
      m_sizeItems(JoinInts(ReflineTextSizes())) {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  for (std::size_t i = 0; i < 8; ++i) values[i] = prefs.GetInt(kGlobalPrefs[i]);
  // Kept to tell at OK whether the unique colours setting differs from its value at opening.
  m_openingUnique = values[1];
  const OoFontSpec& font = GetReflineFont();
  face = font.GetFace();
  size = font.GetCellHeight();
  m_openingSize = size;
  m_faceItems = FaceItems(face);
  sampleText = face + "," + std::to_string(size);
}

void OoConfigureGlobalReflinePrefs::DefineLinks(OoControlLinks& links) {
  for (std::size_t i = 0; i < 8; ++i) links.Add({OoPropertyKey(kGlobalControls[i]), OoLink(&values[i])});
  links.Add({OoPropertyKey(kReflineFaceList, "list"), OoLink(&m_faceItems)});
  links.Add({OoPropertyKey(kReflineFaceList, "stng"), OoLink(&face)});
  links.Add({OoPropertyKey(kReflineSizeList, "list"), OoLink(&m_sizeItems)});
  links.Add({OoPropertyKey(kReflineSizeList, "stng"), OoLink(&size)});
  links.Add({OoPropertyKey(kReflineFontSample), OoLink(&sampleText)});
}

bool OoConfigureGlobalReflinePrefs::Validate(OoControlLinks& links, int what) {
  if (what > 1) m_modified = true;
  if (what == kReflineDefaultsButton) {
    const OoGraphPrefs& prefs = GetGraphPrefs();
    // Defaults go into the fields only; the preferences stay untouched until OnOK.
    for (std::size_t i = 0; i < 8; ++i) values[i] = prefs.GetDefault(kGlobalPrefs[i]).ToInt();
    const OoFontChoice shipped = DefaultReflineFont();
    face = shipped.face;
    size = shipped.size;
  }
  const std::string sample = face + "," + std::to_string(size);
  // The sample, such as "Arial,16", is written again only when face or size changed. After the
  // defaults button several fields are new, so -1 is passed in place of the sample's control id.
  if (sample != sampleText || what == kReflineDefaultsButton) {
    sampleText = sample;
    if (what > 1) links.WriteControls(what == kReflineDefaultsButton ? -1 : kReflineFontSample);
  }
  return true;
}

bool OoConfigureGlobalReflinePrefs::OnOK() {
  if (!OoSmartPage::OnOK()) return false;
  OoGraphPrefs& prefs = GetGraphPrefs();
  for (std::size_t i = 0; i < 8; ++i) prefs.SetValue(kGlobalPrefs[i], OoValue(values[i]));
  m_uniqueColorsChanged = prefs.GetInt(OoGraphPrefs::kUseUniqueReflineColors) != m_openingUnique;
  // Every line takes the new height only when the face or size was changed; otherwise lines keep
  // their individual heights. The test must precede SetReflineFont, after which the current face
  // would always equal the chosen one.
  if (size != m_openingSize || face != GetReflineFont().GetFace())
    for (int i = 0; i < m_lines.GetLineCount(); ++i) m_lines.GetLine(i).fontHeight = size;
  // Sets the font in use; the next line puts the same choice into the font preferences, which are
  // saved below.
  SetReflineFont(OoFontSpec(face, size, true));
  GetFontPrefs().SetFontSpec(OoFontPrefs::kReflineFont, OoFontChoice(face, size));
  // Both tables live in the preference file: a refused write is told once
  // at each OK, and the choices hold for this session all the same.
  const bool graphWritten = prefs.Save();
  if (!graphWritten) ReportPreferenceWriteFailure(prefs);
  // The fonts are saved even if the graph preferences were refused, because Save is called before
  // graphWritten is tested. Only the report is dropped, so that the user sees one message and not
  // two.
  if (!GetFontPrefs().Save() && graphWritten) ReportPreferenceWriteFailure(GetFontPrefs());
  return true;
}

// ---------------------------------------------------------------- window forms

std::optional<OoReflinePromptTexts> PromptReflineInWindow(wxWindow* parent, int dialogId,
                                                          const OoReflinePromptTexts& texts) {
  return OoAddRefline(dialogId, texts).Edit(parent);
}

std::optional<OoReflineSheetResult> EditReflineSheetInWindow(wxWindow* parent, int lineTemplate, OoReflineRecord& line,
                                                             OoRefLineInfo& lines, const OoFilter* xFilter,
                                                             const OoFilter* yFilter) {
  // The line page works on a copy until the sheet closes with OK.
  OoReflineRecord copy = line;
  OoConfigureReflinePrefs linePage(copy, lineTemplate, xFilter, yFilter);
  OoConfigureGlobalReflinePrefs globalPage(lines);
  OoPropertySheet sheet("Reference line preferences", parent);
  sheet.AddPage(linePage);
  sheet.AddPage(globalPage);
  // Any result but 1 drops the copy, and the caller's line stays as it was.
  if (sheet.DoModal() != 1) return std::nullopt;
  // Happens after the global page may have set the height of all lines, so for a line in that list
  // the size chosen on the line page wins.
  line = copy;
  OoReflineSheetResult result;
  // Both flags are set in the pages' OnOK, so they are read only after the sheet has closed.
  result.uniqueColorsChanged = globalPage.UniqueColorsChanged();
  result.placeMainLabel = linePage.PlaceMainLabel();
  return result;
}

void InstallReflineDialogs() {
  SetReflinePrompt(PromptReflineInWindow);
  SetReflineSheet(EditReflineSheetInWindow);
}
