#pragma once
// Saving over an existing file without risking it: the new content is
// written whole to a temporary file in the target's folder, flushed to the
// disk and closed, and only then renamed over the target. Any failure removes
// the temporary file and leaves the target as it was.
#include <string>

// False when the content could not be written or the rename failed.
bool WriteFileReplacing(const std::string& path, const std::string& content);
