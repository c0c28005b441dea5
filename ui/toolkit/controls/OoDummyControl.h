#pragma once
// OoDummyControl: an invisible tab stop ("DUMMYCONTROL", 1 x 1) that hands
// the focus on at once: back to the previous tab stop when the focus came
// from the next one (the user tabbed backwards), else to the next one. It
// has no value.
#include "ui/toolkit/controls/OoControl.h"

class OoDummyControl : public OoControl {
 public:
  OoDummyControl(wxWindow* parent, int controlId);

  bool ReadFromWindow() override { return false; }
  bool WriteToWindow() override { return false; }
  void OnAttached() override;

  // Where the focus goes when it came from old.
  wxWindow* FocusTargetFrom(const wxWindow* old) const;
};
