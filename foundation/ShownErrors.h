#pragma once
// The texts of the last error messages shown (ShowQueuedError adds each, in
// order, whether a box, the console or the script log shows it): what a run
// of the program that fails reports at its end.
#include <string>
#include <vector>

// Adds the text of an error just shown; only the latest few are kept.
void NoteShownError(const std::string& text);
// The texts noted since the last call, oldest first; the list is emptied.
std::vector<std::string> TakeShownErrors();
