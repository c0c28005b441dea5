#pragma once
// OoGroupBox: the frame and title of a group of controls ("BUTTON", group
// box style). Its value is its title; it reports no changes.
#include "ui/toolkit/controls/OoControl.h"

#include <string>

class OoGroupBox : public OoControl {
 public:
  OoGroupBox(wxWindow* parent, int controlId, const std::string& text = {});

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int) override { return false; }
};
