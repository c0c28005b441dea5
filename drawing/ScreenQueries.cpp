/*
 * Lists the installed outline font families through fontconfig and supplies the button face
 * colour.
 */
#include "drawing/ScreenQueries.h"

#include "foundation/OoStringArray.h"

#include <fontconfig/fontconfig.h>

#include <set>
#include <string>

bool EnumerateFontNames(OoStringArray& names) {
  names.clear();
  // Several fonts can share a family, one for each weight or slant; the set keeps the name once.
  std::set<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  if (fonts != nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        // The string belongs to the pattern, so it is copied before the font set is destroyed.
        families.insert(reinterpret_cast<const char*>(family));
      }
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (const std::string& family : families) names.push_back(family);
  names.Sort(true);
  return true;
}

OoColor GetButtonFaceBrush() { return SystemColor(kSysColorButtonFace); }
