/*
 * Builds the window from its spec and gives it the dialog-face background.
 */
#include "ui/toolkit/windows/OoSmartWindow.h"

#include "foundation/values/OoColor.h"

OoSmartWindow::OoSmartWindow(wxWindow* parent, const OoWindowSpec* spec) : OoWindow(parent, spec) {
  SetBackground(UiElementColor(kSmartWindowFaceColor));
}
