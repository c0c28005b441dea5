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
// The clipboard offers text.
bool ClipboardHoldsText();
// Puts the text on the clipboard (tests and the copy commands' own use).
bool PutTextOnClipboard(const char* text);
