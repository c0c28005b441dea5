/*
 * Turns font records into wxFont objects and measures texts by record. ToWxFont looks the record's
 * description up in one process-wide map; on a miss it resolves the face through fontconfig, works
 * out a pixel height and stores the new font. The references it hands out point at fonts the map
 * owns, so ClearWxFontCache ends them all.
 */
#include "ui/toolkit/desktop/FontRecords.h"

#include "drawing/dc/OoTextLayout.h"
#include "drawing/dc/TextMeasurement.h"

#include <fontconfig/fontconfig.h>
#include <wx/font.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Face, height of the description, weight and the three flags.
using FontKey = std::tuple<std::string, int, int, bool, bool, bool>;

std::map<FontKey, std::unique_ptr<wxFont>>& Cache() {
  // Never deleted, so no wxFont is destroyed during static destruction, when wxWidgets may already
  // be gone.
  static auto* cache = new std::map<FontKey, std::unique_ptr<wxFont>>();
  return *cache;
}

// The family fontconfig answers for a face (its alias rules turn "Arial"
// into a metric-compatible face); the face itself when nothing matches.
std::string ResolveFamily(const std::string& face) {
  std::string family = face;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
    family = reinterpret_cast<const char*>(name);
  // The name belongs to the match, so family has to hold its own copy before this.
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

const wxFont& ToWxFont(const OoFontSpec& font) {
  OoLogFont description;
  font.FillLogFont(description);
  // The height keeps its sign here: 16 and -16 are separate entries.
  const FontKey key{font.GetFace(),     description.height,    description.weight,
                    description.italic, description.underline, description.strikeOut};
  auto& cache = Cache();
  auto found = cache.find(key);
  if (found != cache.end()) return *found->second;

  // A positive height is the cell, a negative one the em size itself.
  int em = std::abs(description.height);
  // A height of -16 stays 16, while 16 is converted and kept at 1 or more; 0 skips this and
  // becomes 1 below.
  if (description.height > 0) em = std::max(1, OoTextLayout::CharHeightForCell(font, description.height));
  if (em == 0) em = 1;
  wxFontInfo info(wxSize(0, em));
  info.FaceName(wxString::FromUTF8(ResolveFamily(font.GetFace())));
  info.Bold(description.weight >= OoLogFont::kBoldWeight)
      .Italic(description.italic)
      .Underlined(description.underline)
      .Strikethrough(description.strikeOut);
  auto made = std::make_unique<wxFont>(info);
  // Moving the pointer leaves the font at its address, so this reference outlives the move.
  const wxFont& answer = *made;
  cache.emplace(key, std::move(made));
  return answer;
}

void ClearWxFontCache() { Cache().clear(); }

OoSize MeasureText(const OoFontSpec& font, const std::string& text) { return MeasureTextInFont(text, font); }

OoSize MeasureTextLines(const OoFontSpec& font, const std::vector<std::string>& lines, const LineMeasure& measure) {
  OoSize answer;
  int tallest = 0;
  for (const std::string& line : lines) {
    const OoSize size = measure ? measure(font, line) : MeasureText(font, line);
    answer.width = std::max(answer.width, size.width);
    tallest = std::max(tallest, size.height);
  }
  // Line heights 14, 16 and 14 give 16 * 3 = 48.
  answer.height = tallest * static_cast<int>(lines.size());
  return answer;
}
