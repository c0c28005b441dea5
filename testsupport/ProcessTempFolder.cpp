#include "testsupport/ProcessTempFolder.h"

#include <system_error>

#include <unistd.h>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// The folder of the process that made it; a child forked from it (which
// ends without running the program's end) never removes it.
class OwnFolder {
 public:
  OwnFolder() : m_owner(::getpid()), m_path(fs::temp_directory_path() / ("vq10-tests-" + std::to_string(m_owner))) {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
    fs::create_directories(m_path);
  }
  ~OwnFolder() {
    if (::getpid() != m_owner) return;
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  pid_t m_owner;
  fs::path m_path;
};

}  // namespace

const std::filesystem::path& ProcessTempFolder() {
  static const OwnFolder folder;
  return folder.Path();
}

std::filesystem::path ProcessTempPath(const std::string& name) { return ProcessTempFolder() / name; }

}  // namespace testsupport
