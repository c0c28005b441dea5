#pragma once
// The reader of dialog templates: a dialog's layout kept as an XML file of
// the resource folder ("dialog-<id>.xml", drawing/OoResourceData.h):
//
//   <dialog width="186" height="95" title="Options" font="Arial,11" style="0x80C80000">
//     <item class="BUTTON" id="1" x="129" y="7" w="50" h="14" style="0x50010001" text="OK"/>
//     ...
//   </dialog>
//
// width and height are required of the dialog; class, id, x, y, w, h and
// style of every item (text may be left out). Numbers are decimal; styles
// may be hexadecimal ("0x..."). font is an OoFontSpec text ("face,size",
// kept as fontFace and fontSize); without it fontFace stays empty and the
// template is laid out in the control font. Places and sizes are dialog units: a
// horizontal unit is a quarter of the font's average letter width, a
// vertical one an eighth of its height.
#include "foundation/OoFontSpec.h"
#include "foundation/OoSize.h"
#include "ui/toolkit/OoDialogTemplate.h"

#include <string>

// Reads the template file as it stands (dialog units). Bad XML or a missing
// or malformed attribute throws std::runtime_error naming the file and the
// item.
OoDialogTemplate ReadDialogTemplate(const std::string& path);
// The dialog-unit base of a font, as the toolkit converts dialog units: the
// average width of the 52 letters, rounded, and their height, in pixels.
OoSize DialogBaseUnits(const OoFontSpec& font);
// Converts the dialog's and every item's places and sizes from dialog
// units to pixels in the template's font.
void ConvertDialogUnitsToPixels(OoDialogTemplate& dialog);
// Dialog resource id in pixels: read, then converted. Throws as
// ReadDialogTemplate does, and when the resource is missing.
OoDialogTemplate LoadDialogTemplate(int id);
