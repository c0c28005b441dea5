#pragma once
// The texts of the last error messages shown (ShowQueuedError adds each, in
// order, whether a box, the console or the script log shows it): what a run
// of the program that fails reports at its end.
#include <cstddef>
#include <string>
#include <vector>

// Adds the text of an error just shown (message id, counted); only the
// latest few texts are kept.
void NoteShownError(const std::string& text, int id);
// The texts noted since the last call, oldest first; the list is emptied.
std::vector<std::string> TakeShownErrors();
// How many errors of that message id were noted since the process started
// (TakeShownErrors leaves the counts): a caller tells by it whether a callee
// showed the message it would show.
std::size_t CountShownErrors(int id);
