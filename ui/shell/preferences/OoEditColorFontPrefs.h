#pragma once
// OoEditColorFontPrefs: the "Fonts and Colors" page (template 5231): the ten
// named fonts, the named colours, the colour filter's transparency and the
// general choice of icons on buttons. The page edits private copies of the
// font and colour tables; only applying the page assigns them to the
// program's tables, saves and reloads those (so the drawing layer's fonts,
// colours and transparency follow) and saves the general table.
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

inline constexpr int kColorFontPageTemplate = 5231;
// Controls of template 5231.
inline constexpr int kColorFontFontList = 1601;
inline constexpr int kColorFontFaceCombo = 1602;
inline constexpr int kColorFontSizeCombo = 1603;
inline constexpr int kColorFontSample = 1604;
inline constexpr int kColorFontColorList = 1605;
inline constexpr int kColorFontColorBox = 1606;
inline constexpr int kColorFontEditColorButton = 1607;
inline constexpr int kColorFontFontDefaultsButton = 1608;
inline constexpr int kColorFontColorDefaultsButton = 1609;
inline constexpr int kColorFontTransparencyGauge = 1610;
inline constexpr int kColorFontButtonIconsCheck = 1611;

// The font sizes the page accepts; a size outside becomes kCorrectedFontSize.
inline constexpr int kFontSizeLow = 1;
inline constexpr int kFontSizeHigh = 99;
inline constexpr int kCorrectedFontSize = 14;

class OoEditColorFontPrefs : public OoPreferencePage {
 public:
  OoEditColorFontPrefs();

  // The copies from the program's tables, the transparency and the button
  // icons.
  void LoadValues() override;
  // Both copies to their defaults (the two Defaults buttons do one each).
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  const OoFontPrefs& GetFontCopy() const { return m_fonts; }
  const OoColorPrefs& GetColorCopy() const { return m_colors; }

  // The fields.
  int fontIndex = 0;
  std::string face;
  int size = kCorrectedFontSize;
  // The sample's font: face, ",", size.
  std::string sampleText;
  int colorIndex = 0;
  int colorValue = 0;
  double transparency = 0.0;
  // The gauge's title, "%.0f%%".
  std::string transparencyTitle;
  int showButtonIcons = 0;

 private:
  // The face and size into the selected entry of the font copy.
  void PutFont();
  // The colour of the selected entry; black with no entry selected.
  int SelectedColor() const;
  void TakeFont();
  void ResetFonts();
  void ResetColors();
  void UpdateTexts();

  OoFontPrefs m_fonts;
  OoColorPrefs m_colors;
  int m_previousFont = -1;
  std::string m_fontItems;
  std::string m_faceItems;
  std::string m_sizeItems;
  std::string m_colorItems;
};
