/*
 * Sends the empty key and "font" to one base class property, so both set and read the same font,
 * and draws the title in that font inside a rectangle over the whole client area.
 */
#include "ui/toolkit/custom/OoFontSample.h"

#include "drawing/dc/OoDC.h"
#include "foundation/values/OoValue.h"

OoFontSample::OoFontSample(wxWindow* parent, int controlId) : OoCustom(parent, controlId, "OoFontSample") {}

bool OoFontSample::SetValue(const OoPropertyKey& key, const OoValue& value) {
  const bool isFont = key.tag == 0 && (key.id == 0 || key.id == PropertyTag("font"));
  if (!isFont) return OoCustom::SetValue(key, value);
  // A description the base class refuses returns here, before Repaint, so a failed set asks for no
  // new paint.
  if (!OoCustom::SetValue(OoPropertyKey("font"), value)) return false;
  Repaint();
  return true;
}

bool OoFontSample::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (key.tag == 0 && key.id == 0) return OoCustom::GetValue(OoPropertyKey("font"), value);
  return OoCustom::GetValue(key, value);
}

void OoFontSample::Draw(OoDC& dc) {
  const OoSize client = GetClientSize();
  const OoRect r{0, 0, client.width, client.height};
  DCImp& imp = dc.BackEnd();
  dc.SetFont(GetFont());
  imp.SetBrushColor(StandardColor(4));
  imp.SetPenColor(StandardColor(1));
  dc.Rectangle(r);
  imp.DrawText(GetTitle(), r, false);
}
