/*
 * Turns a dialog template into native child windows and then into toolkit controls.
 * CreateTemplateChildren sets font and client size before it makes the children, because dialog
 * units are converted with the dialog's font. WrapTemplateChildren runs afterwards on the children
 * that exist by then.
 */
#include "ui/toolkit/dialogs/TemplateChildren.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <wx/font.h>
#include <wx/window.h>

wxWindow* CreateTemplateChild(wxWindow* dialog, const OoTemplateItem& item) {
  if (dialog == nullptr) return nullptr;
  const wxPoint origin = dialog->ConvertDialogToPixels(wxPoint(item.x, item.y));
  const wxSize size = dialog->ConvertDialogToPixels(wxSize(item.w, item.h));
  OoWindowSpec spec;
  spec.id = item.id;
  // The rectangle holds edges, not a size: an origin of 10, 20 and a size of 50 x 14 give 10, 20,
  // 60, 34.
  spec.rect = OoRect{origin.x, origin.y, origin.x + size.x, origin.y + size.y};
  spec.className = item.className;
  spec.text = item.text;
  spec.style = item.style;
  return MakeNativeWindow(dialog, spec);
}

std::vector<wxWindow*> CreateTemplateChildren(wxWindow* dialog, const OoDialogTemplate& layout) {
  std::vector<wxWindow*> children;
  if (dialog == nullptr) return children;
  // Without a positive size the dialog keeps its font, and the face name is ignored.
  if (layout.fontSize > 0) {
    wxFontInfo info(layout.fontSize);
    if (!layout.fontFace.empty()) info.FaceName(wxString::FromUTF8(layout.fontFace));
    dialog->SetFont(wxFont(info));
  }
  if (layout.width > 0 && layout.height > 0)
    dialog->SetClientSize(dialog->ConvertDialogToPixels(wxSize(layout.width, layout.height)));
  // A null child is stored as well, so each index matches that of its template item.
  for (const OoTemplateItem& item : layout.items) children.push_back(CreateTemplateChild(dialog, item));
  return children;
}

std::vector<OoWnd*> WrapTemplateChildren(wxWindow* dialog, OoControlFactory& factory) {
  std::vector<OoWnd*> controls;
  if (dialog == nullptr) return controls;
  // A custom control replaces its placeholder: walk a copy of the children.
  const wxWindowList& children = dialog->GetChildren();
  const std::vector<wxWindow*> natives(children.begin(), children.end());
  for (wxWindow* child : natives) {
    if (NativeChildOf(child) == nullptr) continue;
    // A child for which the factory answers null stays in the dialog unwrapped.
    if (OoWnd* control = factory.CreateControlFromWindow(dialog, child)) controls.push_back(control);
  }
  return controls;
}
