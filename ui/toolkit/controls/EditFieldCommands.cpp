#include "ui/toolkit/controls/EditFieldCommands.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>

namespace {

wxTextCtrl* AsText(wxWindow* field) { return dynamic_cast<wxTextCtrl*>(field); }

}  // namespace

bool EditFieldCanCut(wxWindow* field) {
  wxTextCtrl* text = AsText(field);
  return text != nullptr && text->CanCut();
}

bool EditFieldCanCopy(wxWindow* field) {
  wxTextCtrl* text = AsText(field);
  return text != nullptr && text->CanCopy();
}

bool EditFieldCanPaste(wxWindow* field) {
  wxTextCtrl* text = AsText(field);
  return text != nullptr && text->IsEditable();
}

bool EditFieldCanUndo(wxWindow* field) {
  wxTextCtrl* text = AsText(field);
  return text != nullptr && text->CanUndo();
}

void EditFieldCut(wxWindow* field) {
  if (wxTextCtrl* text = AsText(field)) text->Cut();
}

void EditFieldCopy(wxWindow* field) {
  if (wxTextCtrl* text = AsText(field)) text->Copy();
}

void EditFieldPaste(wxWindow* field) {
  if (wxTextCtrl* text = AsText(field)) text->Paste();
}

void EditFieldClear(wxWindow* field) {
  if (wxTextCtrl* text = AsText(field)) text->RemoveSelection();
}

void EditFieldUndo(wxWindow* field) {
  if (wxTextCtrl* text = AsText(field)) text->Undo();
}

void EditFieldSelectAll(wxWindow* field) {
  wxTextCtrl* text = AsText(field);
  if (text == nullptr) return;
  text->SetFocus();
  text->SelectAll();
}

bool ClipboardHoldsText() {
  wxClipboardLocker locker;
  if (!locker) return false;
  return wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
}

bool PutTextOnClipboard(const char* text) {
  wxClipboardLocker locker;
  if (!locker) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}
