#pragma once
// What tells the user that a response got a new name because another
// response of the design bears its own.
#include <string>

// Message 133 "This design already has a ..." with "Response old [changed to
// new]", shown at once (a running script takes it into its log).
void ShowResponseRenamed(const std::string& oldName, const std::string& newName);
