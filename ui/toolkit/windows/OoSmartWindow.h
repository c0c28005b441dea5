#pragma once
// OoSmartWindow: a window that validates fields like a smart object (the
// design builder's entry windows derive from it and host smart views). Its
// background is the user interface's dialog face (UiElementColor 9).
#include "ui/toolkit/dialogs/OoSmartValidator.h"
#include "ui/toolkit/windows/OoWindow.h"

class OoSmartWindow : public OoWindow, public OoSmartValidator {
 public:
  explicit OoSmartWindow(wxWindow* parent, const OoWindowSpec* spec = nullptr);
};

inline constexpr int kSmartWindowFaceColor = 9;
