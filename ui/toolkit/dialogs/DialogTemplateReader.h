#pragma once
// The reader of dialog templates: a dialog's layout kept as an XML file of
// the resource folder ("dialog-<id>.xml", drawing/export/OoResourceData.h):
//
//   <dialog width="186" height="95" title="Options" font="Arial,8" style="0x80C80000">
//     <item class="BUTTON" id="1" x="129" y="7" w="50" h="14" style="0x50010001" text="OK"/>
//     ...
//   </dialog>
//
// width and height are required of the dialog; class, id, x, y, w, h and
// style of every item (text may be left out). Numbers are decimal; styles
// may be hexadecimal ("0x..."). font is the face and its size in points;
// without it fontFace stays empty and fontSize 0 (the dialog's own font).
// Places and sizes stay dialog units: the children are placed in pixels by
// CreateTemplateChildren, in the template's font.
#include "ui/toolkit/dialogs/OoDialogTemplate.h"

#include <string>

// Reads the template file. Bad XML or a missing or malformed attribute
// throws std::runtime_error naming the file and the item.
OoDialogTemplate ReadDialogTemplate(const std::string& path);
// Dialog resource id. Throws as ReadDialogTemplate does, and when the
// resource is missing.
OoDialogTemplate LoadDialogTemplate(int id);
