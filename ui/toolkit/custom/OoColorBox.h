#pragma once
// OoColorBox: a box filled with a colour (custom tag "clbx"; the value is
// the colour, default white) with the title as rich text centred in it. The
// title is the "titl" property, else the template's text; a title of exactly
// "clbx" (the bare tag) is not drawn. The box never keeps the focus: it
// hands it to its parent.
#include "ui/toolkit/custom/OoCustom.h"

#include <cstdint>

class OoColorBox : public OoCustom {
 public:
  OoColorBox(wxWindow* parent, int controlId);

  void Draw(OoDC& dc) override;
  void OnSetFocus(wxWindow* previous) override;

  OoColor GetColor() const { return OoColor::FromInt(m_color); }
  // The text drawn over the colour; empty when none is.
  std::string GetCaption() const;

 private:
  std::int32_t m_color = 0xFFFFFF;
};
