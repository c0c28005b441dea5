#include "ui/toolkit/controls/EditFieldCommands.h"

#include "ui/toolkit/desktop/WindowDrawingHooks.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {

wxTextCtrl* AsText(wxWindow* field) { return dynamic_cast<wxTextCtrl*>(field); }

// The text a field had before the run of typing in it that goes on now; the
// desktop's single-line fields keep no undo of their own.
struct TypingRun {
  wxWeakRef<wxTextCtrl> field;
  wxString before;
  long insertion = 0;
  // A cut, a paste or an undo ends the run: typing after it starts another.
  bool ended = false;
};

TypingRun& LastRun() {
  static TypingRun run;
  return run;
}

void StartRun(wxTextCtrl* text) {
  TypingRun& run = LastRun();
  if (run.field.get() == text && !run.ended) return;
  run.field = text;
  run.before = text->GetValue();
  run.insertion = text->GetInsertionPoint();
  run.ended = false;
}

// The text before the run comes back; the run then holds the text undone,
// so that a second undo takes the first one back.
void UndoRun(wxTextCtrl* text) {
  TypingRun& run = LastRun();
  if (run.field.get() != text) return;
  const wxString now = text->GetValue();
  const long insertion = text->GetInsertionPoint();
  text->SetValue(run.before);
  text->SetInsertionPoint(std::min(run.insertion, text->GetLastPosition()));
  run.before = now;
  run.insertion = insertion;
  run.ended = true;
}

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

void NoteEditFieldTyping(wxWindow* field) {
  wxTextCtrl* text = AsText(field);
  if (text != nullptr && text->IsEditable()) StartRun(text);
}

bool RunEditFieldKey(wxWindow* field, int key) {
  wxTextCtrl* text = AsText(field);
  if (text == nullptr) return false;
  switch (key) {
    case 'A':
      text->SelectAll();
      return true;
    case 'C':
      text->Copy();
      return true;
    case 'X':
    case 'V':
    case 'Z':
      break;
    default:
      return false;
  }
  if (!text->IsEditable()) return true;
  if (key == 'Z') {
    UndoRun(text);
    return true;
  }
  // A cut or a paste is a run of its own.
  LastRun().ended = true;
  StartRun(text);
  if (key == 'X')
    text->Cut();
  else
    text->Paste();
  LastRun().ended = true;
  return true;
}

bool ClipboardHoldsText() {
  if (!DesktopClipboardHasOwner()) return false;
  wxClipboardLocker locker;
  if (!locker) return false;
  return wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
}

bool PutTextOnClipboard(const char* text) {
  wxClipboardLocker locker;
  if (!locker) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}
