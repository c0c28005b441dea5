#pragma once
// The edit commands on a native edit field (a multi-line one too): what the
// field can do now and the command itself, and whether the desktop's
// clipboard holds text. Window thread only; a null window can do nothing.
class wxWindow;

bool EditFieldCanCut(wxWindow* field);
bool EditFieldCanCopy(wxWindow* field);
bool EditFieldCanPaste(wxWindow* field);
bool EditFieldCanUndo(wxWindow* field);
void EditFieldCut(wxWindow* field);
void EditFieldCopy(wxWindow* field);
void EditFieldPaste(wxWindow* field);
// Deletes the selected text.
void EditFieldClear(wxWindow* field);
void EditFieldUndo(wxWindow* field);
// Focuses the field and selects all its text.
void EditFieldSelectAll(wxWindow* field);
// The edit keys Ctrl+A (select all), Ctrl+Z (undo), Ctrl+C, Ctrl+V and
// Ctrl+X on the field with the focus: true when the key (a letter's code)
// is one of them and the field carried it out.
bool RunEditFieldKey(wxWindow* field, int key);
// A key about to change the field's text: the text before a run of typing
// in one field is what Ctrl+Z brings back (and a second Ctrl+Z undoes that).
void NoteEditFieldTyping(wxWindow* field);
// The clipboard offers text.
bool ClipboardHoldsText();
// Puts the text on the clipboard (tests and the copy commands' own use).
bool PutTextOnClipboard(const char* text);
