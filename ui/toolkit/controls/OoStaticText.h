#pragma once
// OoStaticText: a label ("STATIC"). Its value is its text; it reports no
// changes. The label of the grid's in-place editors (id 997) wants every key.
#include "ui/toolkit/controls/OoControl.h"

#include <string>

class OoStaticText : public OoControl {
 public:
  OoStaticText(wxWindow* parent, int controlId, const std::string& text = {}, bool rightAligned = false);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int) override { return false; }
  bool CanCopy() override { return true; }
  bool GetDlgCode(int& code) override;
};
