/*
 * Keeps two sets of fonts: the table's entries, stored as text, and an array of current fonts that
 * other code reads and writes through the free functions. Load is the bridge, parsing each entry
 * and copying it into the array slot of the same index. Rows, entries and slots share the order of
 * OoFontPrefs::Index. The array does not need the table, since it starts from its own heights.
 */
#include "preferences/groups/OoFontPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The two sizes serve different sets: defaultText fills the table and heightBeforeLoad the current
// fonts. The sheet font therefore starts at 11 and becomes 14 once a Load with default entries has
// run.
struct FontRow {
  const char* key;
  const char* label;
  const char* defaultText;
  int heightBeforeLoad;  // character height of the current font before the first Load
};

// In index order.
constexpr FontRow kFontRows[] = {
    {"SheetFont", "Spreadsheet Font", "14 Arial", 11},      {"ModelFont", "Model Editor Font", "14 Arial", 11},
    {"ControlFont", "Dialog Control Font", "14 Arial", 11}, {"FlagFont", "Graph Flag Font", "14 Arial", 14},
    {"ContourFont", "Graph Contour Font", "18 Arial", 16},  {"LabelFont", "Graph Label Font", "18 Arial", 18},
    {"ScaleFont", "Graph Axes Font", "18 Arial", 18},       {"LegendFont", "Graph Legend Font", "16 Arial", 16},
    {"TitleFont", "Graph Title Font", "18 Arial", 18},      {"ReflineFont", "Graph Refline Font", "16 Arial", 16},
};
// Compares counts only; a row out of order would compile and give a font another entry's key.
static_assert(std::size(kFontRows) == OoFontPrefs::kEntryCount);

using FontArray = std::array<OoFontSpec, OoFontPrefs::kEntryCount>;

FontArray FontsBeforeLoad() {
  FontArray fonts;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    fonts[i] = OoFontSpec(GetDefaultFontFace(), kFontRows[i].heightBeforeLoad, false);
  }
  return fonts;
}

// The current fonts, by the index of their entry.
FontArray& CurrentFonts() {
  // Built on first use and never moved, so references from the getters stay valid and see a later
  // Load, setter or reset, which assign in place.
  static FontArray fonts = FontsBeforeLoad();
  return fonts;
}

OoFontSpec& CurrentFont(OoFontPrefs::Index index) { return CurrentFonts()[index]; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

const std::string& GetDefaultFontFace() {
  static const std::string face = "Arial";
  return face;
}

OoFontChoice ParseFontChoice(const std::string& text) {
  std::string line = text;
  // A NUL that remains before the last one still ends the face, because the parsing below reads
  // the line as a C string.
  const std::size_t nul = line.rfind('\0');
  if (nul != std::string::npos) line.resize(nul);
  // Only the first line counts.
  std::size_t lineEnd = 0;
  while (lineEnd < line.size() && !IsLineEnd(line[lineEnd])) ++lineEnd;
  line.resize(lineEnd);

  OoFontChoice choice;
  const char* start = line.c_str();
  char* end = nullptr;
  errno = 0;
  const long size = std::strtol(start, &end, 10);
  const char* rest = start;
  // ERANGE covers a number too big for long, the comparisons one too big for int where long is
  // wider. In both cases rest stays at the start, so the digits become part of the face. For "14
  // Arial Narrow" size is 14 and rest moves on to " Arial Narrow".
  if (end != start && errno != ERANGE && size >= INT_MIN && size <= INT_MAX) {
    choice.size = static_cast<int>(size);
    rest = end;
  }
  while (*rest != '\0' && std::isspace(static_cast<unsigned char>(*rest))) ++rest;
  choice.face = rest;
  return choice;
}

// Inverse of ParseFontChoice for a face without leading white space, line breaks or NULs.
std::string FontChoiceToText(const OoFontChoice& choice) { return std::to_string(choice.size) + " " + choice.face; }

OoFontPrefs& GetFontPrefs() { return GetPreferenceSingleton<OoFontPrefs>(); }

OoFontPrefs::OoFontPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  m_entries.reserve(kEntryCount);
  for (const FontRow& row : kFontRows) {
    m_entries.emplace_back(row.key, row.label, kPrefFont, kPrefGroupFont, OoValue(row.defaultText));
  }
}

bool OoFontPrefs::Load() {
  const bool result = OoPreferences::Load();
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    // Runs even when the base Load answers false; the slots then take whatever the entries hold.
    CurrentFonts()[i] = OoFontSpec::FromFontChoice(GetFont(i));
  }
  return result;
}

OoFontChoice OoFontPrefs::GetFont(std::size_t index) const { return ParseFontChoice(GetText(index)); }

OoFontChoice OoFontPrefs::GetDefaultFont(std::size_t index) const {
  return ParseFontChoice(GetDefault(index).ToString());
}

void OoFontPrefs::SetFontSpec(std::size_t index, const OoFontChoice& choice) {
  SetValue(index, OoValue(FontChoiceToText(choice)));
}

OoFontSpec& GetSheetFont() { return CurrentFont(OoFontPrefs::kSheetFont); }
OoFontSpec& GetModelFont() { return CurrentFont(OoFontPrefs::kModelFont); }
OoFontSpec& GetControlFont() { return CurrentFont(OoFontPrefs::kControlFont); }
OoFontSpec& GetFlagFont() { return CurrentFont(OoFontPrefs::kFlagFont); }
OoFontSpec& GetContourFont() { return CurrentFont(OoFontPrefs::kContourFont); }
OoFontSpec& GetLabelFont() { return CurrentFont(OoFontPrefs::kLabelFont); }
OoFontSpec& GetScaleFont() { return CurrentFont(OoFontPrefs::kScaleFont); }
OoFontSpec& GetLegendFont() { return CurrentFont(OoFontPrefs::kLegendFont); }
OoFontSpec& GetTitleFont() { return CurrentFont(OoFontPrefs::kTitleFont); }
OoFontSpec& GetReflineFont() { return CurrentFont(OoFontPrefs::kReflineFont); }
void SetSheetFont(const OoFontSpec& font) { GetSheetFont() = font; }
void SetModelFont(const OoFontSpec& font) { GetModelFont() = font; }
void SetControlFont(const OoFontSpec& font) { GetControlFont() = font; }
void SetFlagFont(const OoFontSpec& font) { GetFlagFont() = font; }
void SetContourFont(const OoFontSpec& font) { GetContourFont() = font; }
void SetLabelFont(const OoFontSpec& font) { GetLabelFont() = font; }
void SetScaleFont(const OoFontSpec& font) { GetScaleFont() = font; }
void SetLegendFont(const OoFontSpec& font) { GetLegendFont() = font; }
void SetTitleFont(const OoFontSpec& font) { GetTitleFont() = font; }
void SetReflineFont(const OoFontSpec& font) { GetReflineFont() = font; }

// Leaves the table alone, so the next Load puts its fonts back.
void ResetCurrentFonts() { CurrentFonts() = FontsBeforeLoad(); }
