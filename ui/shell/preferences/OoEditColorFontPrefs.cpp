/*
 * Edits many fonts and colours through one face box, one size box and one colour box, which stand
 * for the selected entry. m_previousFont records which entry the face and size fields belong to,
 * so when the selection moves Validate first returns them to that entry and then takes those of
 * the new one. Font and colour edits go into the two table copies, while transparency and the icon
 * choice wait in their fields until StoreValues. UpdateTexts derives the sample and gauge texts
 * and must run after any change to face, size or transparency.
 */
#include "ui/shell/preferences/OoEditColorFontPrefs.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/ScreenQueries.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <optional>

namespace {

std::string Join(const OoStringArray& texts) {
  std::string joined;
  // The separator goes before each text but the first: "A" and "B" give "A|B", and an empty array
  // gives an empty string.
  for (std::size_t i = 0; i < texts.size(); ++i) joined += (i > 0 ? "|" : "") + texts[i];
  return joined;
}

// The labels of the ten font entries, in table order.
OoStringArray FontLabels(const OoFontPrefs& fonts) {
  OoStringArray labels = fonts.ListLabels();
  // Longer lists are cut and shorter ones padded with empty labels, so that a list position is a
  // valid font index.
  labels.resize(OoFontPrefs::kEntryCount);
  return labels;
}

std::string FaceItems() {
  OoStringArray names;
  EnumerateFontNames(names);
  return Join(names);
}

// The colour entries are the table's first 47.
bool IsColorEntry(int index) { return index >= 0 && index < static_cast<int>(OoColorPrefs::kTransparencyPercent); }

// These are suggestions only: a typed 13 is accepted although it isn't listed, since the check
// allows 1 to 99.
constexpr const char* kSizeItems = "1|2|3|4|5|6|7|8|9|10|11|12|14|16|18|20|22|24|26|28|36|48|72";

// A font size outside its range becomes the usual size, with the range's
// message; false when it did.
bool HoldFontSize(OoControlLinks& links, int& size) {
  if (CheckIntInRange(links, size, kFontSizeLow, kFontSizeHigh)) return true;
  // Both ends lead to the same size: 0 and 120 each become 14.
  size = kCorrectedFontSize;
  links.WriteControls(-1);
  return false;
}

}  // namespace

// The label lists are built once, from the freshly constructed copies, before LoadValues fills
// those from the program's tables.
OoEditColorFontPrefs::OoEditColorFontPrefs()
    : OoPreferencePage("Fonts and Colors", kColorFontPageTemplate), m_faceItems(FaceItems()), m_sizeItems(kSizeItems) {
  m_fontItems = Join(FontLabels(m_fonts));
  m_colorItems = Join(m_colors.ListColorLabels());
  LoadValues();
}

void OoEditColorFontPrefs::LoadValues() {
  m_fonts = GetFontPrefs();
  m_colors = GetColorPrefs();
  transparency = GetColorPrefs().GetDouble(OoColorPrefs::kTransparencyPercent);
  showButtonIcons = GetGeneralPrefs().GetFlag(OoGeneralPrefs::kShowButtonIcons) ? 1 : 0;
  // No entry owns the face and size fields now. With an old index left here, the next selection
  // change could write stale values into the fresh copy.
  m_previousFont = -1;
  // TakeFont and SelectedColor read the copies, so they follow the assignments above; UpdateTexts
  // comes last because it formats their results.
  TakeFont();
  colorValue = SelectedColor();
  UpdateTexts();
}

void OoEditColorFontPrefs::SetDefaults() {
  ResetFonts();
  ResetColors();
}

void OoEditColorFontPrefs::ResetFonts() {
  m_fonts.ResetToDefaults();
  // Without this the fields would keep the old face and size, and the next PutFont would write
  // them back over the default.
  TakeFont();
  UpdateTexts();
}

void OoEditColorFontPrefs::ResetColors() {
  m_colors.ResetToDefaults();
  // Transparency is an entry of the colour table, so resetting the colours resets it too.
  transparency = m_colors.GetDouble(OoColorPrefs::kTransparencyPercent);
  colorValue = SelectedColor();
  UpdateTexts();
}

int OoEditColorFontPrefs::SelectedColor() const {
  return IsColorEntry(colorIndex) ? m_colors.GetColor(static_cast<std::size_t>(colorIndex)).ToInt() : 0;
}

void OoEditColorFontPrefs::PutFont() {
  if (fontIndex < 0 || fontIndex >= static_cast<int>(OoFontPrefs::kEntryCount)) return;
  m_fonts.SetFontSpec(static_cast<std::size_t>(fontIndex), OoFontChoice(face, size));
}

// Counterpart of PutFont. An index outside the table, such as -1, leaves face and size as they
// were.
void OoEditColorFontPrefs::TakeFont() {
  if (fontIndex < 0 || fontIndex >= static_cast<int>(OoFontPrefs::kEntryCount)) return;
  const OoFontChoice choice = m_fonts.GetFont(static_cast<std::size_t>(fontIndex));
  face = choice.face;
  size = choice.size;
}

void OoEditColorFontPrefs::UpdateTexts() {
  sampleText = face + "," + std::to_string(size);
  // Rounded for display only: 37.6 shows as "38%" while the field keeps 37.6.
  transparencyTitle = FormatString("%.0f%%", transparency);
}

void OoEditColorFontPrefs::StoreValues() {
  // Must come before the copy is assigned to the program's table below, or the transparency set on
  // the page would be lost.
  m_colors.SetValue(OoColorPrefs::kTransparencyPercent, OoValue(transparency));
  // Saved here, so the choice outlives the run whichever pages were shown.
  OoGeneralPrefs& general = GetGeneralPrefs();
  general.SetValue(OoGeneralPrefs::kShowButtonIcons, OoValue(showButtonIcons));
  SaveTable(general);
  OoFontPrefs& fonts = GetFontPrefs();
  OoColorPrefs& colors = GetColorPrefs();
  fonts = m_fonts;
  colors = m_colors;
  // The reload hands the fonts, colours and transparency to the drawing layer.
  SaveTable(fonts);
  fonts.Load();
  SaveTable(colors);
  colors.Load();
}

void OoEditColorFontPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kColorFontFontList, "list"), OoLink(&m_fontItems)});
  links.Add({OoPropertyKey(kColorFontFontList), OoLink(&fontIndex)});
  links.Add({OoPropertyKey(kColorFontFaceCombo, "list"), OoLink(&m_faceItems)});
  links.Add({OoPropertyKey(kColorFontFaceCombo, "stng"), OoLink(&face)});
  links.Add({OoPropertyKey(kColorFontSizeCombo, "list"), OoLink(&m_sizeItems)});
  links.Add({OoPropertyKey(kColorFontSizeCombo, "stng"), OoLink(&size)});
  links.Add({OoPropertyKey(kColorFontSample), OoLink(&sampleText)});
  links.Add({OoPropertyKey(kColorFontColorList, "list"), OoLink(&m_colorItems)});
  links.Add({OoPropertyKey(kColorFontColorList), OoLink(&colorIndex)});
  links.Add({OoPropertyKey(kColorFontColorBox), OoLink(&colorValue)});
  links.Add({OoPropertyKey(kColorFontTransparencyGauge), OoLink(&transparency)});
  links.Add({OoPropertyKey(kColorFontTransparencyGauge, "titl"), OoLink(&transparencyTitle)});
  links.Add({OoPropertyKey(kColorFontButtonIconsCheck), OoLink(&showButtonIcons)});
}

// 0 brings the fields in line with the selection, 1 is OK, and larger values are control ids.
bool OoEditColorFontPrefs::Validate(OoControlLinks& links, int what) {
  if (what > 1) SetModified();
  switch (what) {
    case 0:
    case kColorFontFontList:
      if (fontIndex != m_previousFont) {
        if (m_previousFont >= 0) {
          // PutFont writes to the entry fontIndex names, so the index is lent to the old entry for
          // the call. Going from entry 2 to 5, the fields still hold the font of 2: fontIndex
          // becomes 2, PutFont stores it, fontIndex returns to 5 and TakeFont reads that entry.
          const int selected = fontIndex;
          fontIndex = m_previousFont;
          PutFont();
          fontIndex = selected;
        }
        m_previousFont = fontIndex;
        TakeFont();
      }
      if (what == 0) colorValue = SelectedColor();
      break;
    case kColorFontColorList:
      colorValue = SelectedColor();
      break;
    case kColorFontEditColorButton: {
      if (!IsColorEntry(colorIndex)) break;
      const auto index = static_cast<std::size_t>(colorIndex);
      const std::optional<OoColor> chosen =
          ChooseColorFor(m_colors.ListColorLabels()[index], m_colors.GetColor(index), GetWindow());
      // An empty result leaves the copy and the colour box unchanged.
      if (chosen) {
        m_colors.SetColor(index, *chosen);
        colorValue = chosen->ToInt();
      }
      UpdateTexts();
      links.WriteControls(-1);
      break;
    }
    case kColorFontFaceCombo:
    case kColorFontSizeCombo:
      // The result can be ignored: size has already been corrected, and only OK refuses.
      HoldFontSize(links, size);
      PutFont();
      UpdateTexts();
      links.WriteControls(-1);
      break;
    case 1: {
      // A size typed without leaving its box is checked as well: OK stays
      // on the page with the usual size in its place.
      const bool inRange = HoldFontSize(links, size);
      // StoreValues assigns the font copy without calling PutFont, so the last face and size must
      // reach it here.
      PutFont();
      UpdateTexts();
      return inRange;
    }
    case kColorFontFontDefaultsButton:
      ResetFonts();
      links.WriteControls(-1);
      break;
    case kColorFontColorDefaultsButton:
      ResetColors();
      links.WriteControls(-1);
      break;
    // Controls without a case, such as the transparency gauge, still reach UpdateTexts below,
    // which renews the percentage.
    default:
      break;
  }
  UpdateTexts();
  return true;
}
