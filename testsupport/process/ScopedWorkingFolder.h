#pragma once
// The process's working folder put back at the end of a test.
#include <filesystem>

namespace testsupport {

// Remembers the working folder on construction and makes it current again on
// Restore and on destruction. Opening a design file makes the file's folder
// current, so a test that opens one in a temporary folder would otherwise
// leave the process in a folder that is removed afterwards. When the working
// folder is already gone at construction, the temporary folder stands in.
class ScopedWorkingFolder {
 public:
  ScopedWorkingFolder();
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

  // Makes the remembered folder current again.
  void Restore() const;
  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
};

}  // namespace testsupport
