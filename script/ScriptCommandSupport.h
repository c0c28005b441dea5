#pragma once
// What several families of script commands share: the response a command's
// responseIndex names, and the opening of a file a command writes.
#include "foundation/values/OoRect.h"

#include <exception>
#include <string>

class OoStream;

// The cell range of a whole report: every row and column.
inline constexpr OoRect kWholeReportRange{0, 0, 2147483647, 2147483647};

// The 0-based response position of a command's 1-based responseIndex: 0, a
// negative value or none (0) name the first response.
int ScriptResponsePosition(int responseIndex);

// Opens the stream for writing and flushes it. False, with message 168
// ("Can't write to <path>. File not open.") shown, when it cannot be opened.
bool OpenScriptTarget(OoStream& stream, const std::string& path);

// A copy of the exception's what() text.
std::string ExceptionToString(const std::exception& error);
