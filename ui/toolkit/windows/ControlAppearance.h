#pragma once
// Appearance of a dialog's controls set from code, for pages that change
// their statics as the user answers: a static's text wrapped to its width,
// a control shown or hidden, its font (face, pixel height, bold) and text
// colour, and an icon resource shown over a control's place. A null control
// (or one without a window) is left alone.
#include "foundation/values/OoColor.h"

#include <string>

class OoDialog;
class OoWnd;

void SetWrappedStaticText(OoWnd* control, const std::string& text);
// The static's text as shown, its line breaks included.
std::string GetShownStaticText(OoWnd* control);
void ShowControl(OoWnd* control, bool shown);
bool IsControlShown(OoWnd* control);
void SetControlFont(OoWnd* control, const std::string& face, int pixelHeight, bool bold);
void SetControlTextColor(OoWnd* control, const OoColor& color);
// Icon resource iconId over the place of control controlId of the dialog
// (the control itself is hidden); 0 takes the icon away. The icon follows
// the control: hidden while it is hidden through ShowControl.
void ShowIconOverControl(OoDialog& dialog, int controlId, int iconId);
