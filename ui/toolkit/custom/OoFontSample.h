#pragma once
// OoFontSample: the title written in the control's font on white (custom tag
// "fnsm"). Its value is its font: the value and "font" read and set the same
// description text.
#include "ui/toolkit/custom/OoCustom.h"

class OoFontSample : public OoCustom {
 public:
  OoFontSample(wxWindow* parent, int controlId);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  void Draw(OoDC& dc) override;
};
