/*
 * Lists font families by querying fontconfig through the functions of Graphics(), and takes the
 * button colour from the system colours.
 */
#include "drawing/dc/ScreenQueries.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "foundation/values/OoStringArray.h"

#include <fontconfig/fontconfig.h>

#include <set>
#include <string>

bool EnumerateFontNames(OoStringArray& names) {
  names.clear();
  // Two patterns can share a first family name; the set folds them into one entry.
  std::set<std::string> families;
  FcPattern* pattern = Graphics().FcPatternCreate();
  Graphics().FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = Graphics().FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = Graphics().FcFontList(nullptr, pattern, objects);
  if (fonts != nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      if (Graphics().FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        // The set makes its own copy of the name, which belongs to the font set destroyed below.
        families.insert(reinterpret_cast<const char*>(family));
      }
    }
    Graphics().FcFontSetDestroy(fonts);
  }
  Graphics().FcObjectSetDestroy(objects);
  Graphics().FcPatternDestroy(pattern);
  for (const std::string& family : families) names.push_back(family);
  names.Sort(true);
  return true;
}

OoColor GetButtonFaceBrush() { return SystemColor(kSysColorButtonFace); }
