#pragma once
// The font and colour questions the windows and graphs ask of the desktop.
// The display's metrics (work area, virtual screen, colour depth) are
// foundation's (DisplayMetrics.h).
#include "foundation/values/OoColor.h"

class OoStringArray;

// Empties the list and fills it with the family names of the installed
// outline fonts (fontconfig), each once, sorted ascending; true.
bool EnumerateFontNames(OoStringArray& names);

// The colour of the button-face brush (the desktop's button face).
OoColor GetButtonFaceBrush();
