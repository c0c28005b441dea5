#pragma once
// Saving over an existing file without risking it: the new content is
// written whole to a temporary file in the target's folder, flushed to the
// disk and closed, and only then renamed over the target; the target's folder
// is then flushed too, so that a new file's name survives a crash (a failure
// there fails the save with the new file in place). Any earlier failure removes
// the temporary file and leaves the target as it was. A file that replaces
// another takes its permission bits.
#include <functional>
#include <optional>
#include <string>

// False when the content could not be written or the rename failed.
bool WriteFileReplacing(const std::string& path, const std::string& content);

// The same for a writer that makes the file itself: write gets the path of a
// new, empty temporary file beside the target. The file is renamed over the
// target when write answers true; it is removed when write answers false or
// throws (the exception passes on), or when the rename fails (false).
bool WriteFileReplacing(const std::string& path, const std::function<bool(const std::string& temporaryPath)>& write);

// The file's bytes, read whole in blocks; nothing (errno telling why) when it
// cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
