#pragma once
// OoSlider: a slider ("msctls_trackbar32"). Its value is the position;
// "mini" and "maxi" replace one end of the range. Every notification the
// host reflects (its scroll events) is read as a change.
#include "ui/toolkit/controls/OoControl.h"

class OoSlider : public OoControl {
 public:
  OoSlider(wxWindow* parent, int controlId);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int) override { return ReadFromWindow(); }

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
};
