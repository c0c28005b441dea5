/*
 * Derives every font and height of the page style from one control font read at the call; with a
 * character height of 8 the base font gets 9 and the title 16.
 */
#include "ui/views/build/entry/OoEntryStyle.h"

#include "preferences/groups/OoFontPrefs.h"

OoEntryStyle MakeEntryStyle() {
  const OoFontSpec& control = GetControlFont();
  const int height = control.GetCharHeight();
  OoEntryStyle style;
  style.baseFont = control;
  style.baseFont.SetCharHeight(height + 1);
  style.titleFont = control;
  style.titleFont.SetCharHeight(2 * height);
  style.descriptionFont = control;
  style.descriptionFont.SetCharHeight(height + 1);
  style.background = SystemColor(kSysColorButtonFace);
  style.baseCharHeight = style.baseFont.GetCharHeight();
  style.titleCharHeight = style.titleFont.GetCharHeight();
  return style;
}
