#pragma once
// Lookups of the names under which a graph's saved settings write their codes.
// The readers of those settings take names without regard to case.
#include <map>
#include <string>

// The code whose name equals text without regard to case (the first in code
// order); notFound when none does.
int CodeOfNameNoCase(const std::map<int, std::string>& names, const std::string& text, int notFound);
// The name of a code; false when the code has none.
bool NameOfCode(const std::map<int, std::string>& names, int code, std::string& name);
