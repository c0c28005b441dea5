#pragma once
// The native children of a dialog template: each item becomes the native
// child of its class (ui/toolkit/wx/WxNativePeers.h) that keeps the item's
// class name, id, style and text, at its rectangle converted from dialog
// units in the template's font. The control factory then wraps them
// (WrapTemplateChildren).
#include "ui/toolkit/dialogs/OoDialogTemplate.h"

#include <vector>

class OoControlFactory;
class OoWnd;
class wxWindow;

// The child of one item; null without a dialog.
wxWindow* CreateTemplateChild(wxWindow* dialog, const OoTemplateItem& item);
// Sets the template's font on the dialog (its size in points) and the
// dialog's client size, then makes every item's child in order.
std::vector<wxWindow*> CreateTemplateChildren(wxWindow* dialog, const OoDialogTemplate& layout);
// Wraps every native child of the dialog that the factory has a control for;
// answers the controls made, in child order.
std::vector<OoWnd*> WrapTemplateChildren(wxWindow* dialog, OoControlFactory& factory);
