#include "ui/toolkit/custom/OoColorBox.h"

#include "drawing/dc/OoDC.h"

#include <wx/window.h>

OoColorBox::OoColorBox(wxWindow* parent, int controlId) : OoCustom(parent, controlId, "OoColorBox") {
  AddProperty(0, OoLink(&m_color));
}

std::string OoColorBox::GetCaption() const {
  // A template's box shows its text (which starts with the tag) unless that
  // is the bare tag; a box made by code shows only its "titl".
  const std::string& text = GetSpec().text;
  const std::string title = !GetTitle().empty() ? GetTitle() : text.rfind("clbx", 0) == 0 ? text : std::string();
  return title == "clbx" ? std::string() : title;
}

void OoColorBox::Draw(OoDC& dc) {
  const OoSize client = GetClientSize();
  const OoRect r{0, 0, client.width, client.height};
  DCImp& imp = dc.BackEnd();
  imp.SetBrushColor(GetColor());
  imp.SetPenColor(StandardColor(1));
  dc.Rectangle(r);
  const std::string caption = GetCaption();
  if (caption.empty()) return;
  dc.SetFont(GetFont());
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawRichText(caption, r);
}

void OoColorBox::OnSetFocus(wxWindow*) {
  if (GetPeer() != nullptr && GetPeer()->GetParent() != nullptr) GetPeer()->GetParent()->SetFocus();
}
