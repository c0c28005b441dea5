#pragma once
// OoEntryStyle: the look of the design-build window's pages, handed to every
// entry page and the dialogs they embed: the base, title and description
// fonts (the control font at its character height + 1, twice it, + 1), the
// background (the button face) and the base and title character heights.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"

struct OoEntryStyle {
  OoFontSpec baseFont;
  OoFontSpec titleFont;
  OoFontSpec descriptionFont;
  OoColor background;
  int baseCharHeight = 0;
  int titleCharHeight = 0;
};

// The style from the control font of the moment.
OoEntryStyle MakeEntryStyle();
