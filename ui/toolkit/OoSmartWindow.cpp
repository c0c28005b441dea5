/*
 * Makes an OoWindow from the spec and gives it the smart-window face colour.
 */
#include "ui/toolkit/OoSmartWindow.h"

#include "foundation/OoColor.h"

OoSmartWindow::OoSmartWindow(wxWindow* parent, const OoWindowSpec* spec) : OoWindow(parent, spec) {
  SetBackground(UiElementColor(kSmartWindowFaceColor));
}
