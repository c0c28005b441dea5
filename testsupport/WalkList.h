#pragma once
// The list of what the help walks visit, for a person to read: when the
// environment variable VQ10_WALK_LIST names a file, each box, button, key
// and help id a walk presses is added to it as one line of plain text:
// where it is, what was pressed, the topic asked for and the title and
// first sentence of the page the popup book has for it.
#include <string>

namespace testsupport {

// Whether a walk list is asked for.
bool WalkListWanted();
// "title | first sentence" of a help page (the sentence that says more
// than the page's bold heading; entities written as their characters).
std::string HelpPageSummary(const std::string& htmlFile);
// The line added to the list, when one is asked for.
void AddWalkListLine(const std::string& line);
// A box raised by the current test, with its Help's topic and its page
// (empty: none).
void AddBoxToWalkList(const std::string& text, int topic, const std::string& pageFile);

}  // namespace testsupport
