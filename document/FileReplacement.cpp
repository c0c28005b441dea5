/*
 * Writes the content under a temporary name beside the target and then renames it into place.
 * Staying in one folder lets the rename replace the target in a single step instead of copying
 * between file systems.
 */
#include "document/FileReplacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// A name beside the target that no other save of this process uses.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = target;
  // Process 812 saving "a.x" first uses "a.x.812-0.tmp": the process id separates programs, the
  // atomic counter separates threads and repeated saves.
  temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
  return temporary;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    // A signal before any byte was written is no failure, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const std::string& content) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary = TemporaryPathFor(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write, and its own error also stops the
  // rename.
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    ok = !error;
  }
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return ok;
}
