#pragma once
// OoFontPrefs: the ten fonts the user can choose (spreadsheet, model editor,
// dialog controls and seven graph elements), group "font". A font entry holds
// the size in decimal, one blank and the face name ("14 Arial").
//
// Drawing, grid and dialog code does not read the table: it asks for one of
// ten process-wide current fonts, which Load copies from the table. Changing
// an entry does not reach them until the next Load.
#include "foundation/values/OoFontSpec.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>
#include <string>

class OoFontPrefs;

// The one font table, built at its defaults on the first call.
OoFontPrefs& GetFontPrefs();

// Reads a font entry's text: the size (a decimal integer after optional white
// space), then the rest of the line without its leading white space as the
// face, which may hold blanks. The text is first cut at its last NUL. A text
// that does not start with a number gives size 0 and the whole line as face.
OoFontChoice ParseFontChoice(const std::string& text);
// The entry text of a choice: the size in decimal, one blank, the face.
std::string FontChoiceToText(const OoFontChoice& choice);

class OoFontPrefs : public OoPreferences {
 public:
  enum Index : std::size_t {
    kSheetFont = 0,
    kModelFont = 1,
    kControlFont = 2,
    kFlagFont = 3,
    kContourFont = 4,
    kLabelFont = 5,
    kScaleFont = 6,
    kLegendFont = 7,
    kTitleFont = 8,
    kReflineFont = 9,
    kEntryCount = 10,
  };

  explicit OoFontPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);

  // The base Load, then each entry's font (its size as the cell height)
  // becomes the current font of that entry. Returns the base Load's result.
  bool Load() override;

  // The choice in the entry's current text, or in its default text.
  OoFontChoice GetFont(std::size_t index) const;
  OoFontChoice GetDefaultFont(std::size_t index) const;
  // Stores the choice's text as the entry's current value, in memory only;
  // the current fonts follow at the next Load.
  void SetFontSpec(std::size_t index, const OoFontChoice& choice);
};

// The ten current fonts. Before the first Load of the font table each holds
// Arial with a character height (sheet, model and control 11; flag 14;
// contour, legend and refline 16; label, axes and title 18).
OoFontSpec& GetSheetFont();
OoFontSpec& GetModelFont();
OoFontSpec& GetControlFont();
OoFontSpec& GetFlagFont();
OoFontSpec& GetContourFont();
OoFontSpec& GetLabelFont();
OoFontSpec& GetScaleFont();
OoFontSpec& GetLegendFont();
OoFontSpec& GetTitleFont();
OoFontSpec& GetReflineFont();
void SetSheetFont(const OoFontSpec& font);
void SetModelFont(const OoFontSpec& font);
void SetControlFont(const OoFontSpec& font);
void SetFlagFont(const OoFontSpec& font);
void SetContourFont(const OoFontSpec& font);
void SetLabelFont(const OoFontSpec& font);
void SetScaleFont(const OoFontSpec& font);
void SetLegendFont(const OoFontSpec& font);
void SetTitleFont(const OoFontSpec& font);
void SetReflineFont(const OoFontSpec& font);
// Puts the ten current fonts back to their values before any Load.
void ResetCurrentFonts();

// The face of fonts built without a preference ("Arial").
const std::string& GetDefaultFontFace();
