#pragma once
// Whole files as bytes, and the names in a folder, for tests that check what
// a writer left on disk.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Writes the bytes as the whole file, replacing what it held.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The names of the folder's entries, sorted.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder);

}  // namespace testsupport
