#pragma once
// This test program's own folder under the system's temporary folder, for
// the files a test writes and reads back (pictures, printed pages): its name
// holds the process id, so two copies of one program run at once never write
// the same file.
#include <filesystem>
#include <string>

namespace testsupport {

// The folder, made on first use and removed with everything in it when the
// program that made it ends.
const std::filesystem::path& ProcessTempFolder();

// A file of that name in the folder.
std::filesystem::path ProcessTempPath(const std::string& name);

}  // namespace testsupport
