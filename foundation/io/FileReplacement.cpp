#include "foundation/io/FileReplacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// A name beside the target that no other save of this process uses.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = target;
  temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
  return temporary;
}

// The file's bytes on the disk before it takes the target's name.
bool FlushToDisk(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return (::close(fd) == 0) && ok;
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// The file that replaces an existing target takes the target's permission
// bits; a new file keeps the ones it was made with.
bool KeepPermissions(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  if (error || !std::filesystem::exists(status)) return true;
  std::filesystem::permissions(temporary, status.permissions(), std::filesystem::perm_options::replace, error);
  return !error;
}

// The temporary file takes the target's name, and the folder that holds the
// name is flushed to the disk, so that a file saved for the first time is
// still there after a crash. A folder the filesystem cannot flush (EINVAL)
// counts as flushed. When the flush fails otherwise the save is reported
// failed although the new file already stands under the target's name.
bool RenameIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) return false;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
  return (::close(fd) == 0) && flushed;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const std::string& content) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary = TemporaryPathFor(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = KeepPermissions(temporary, target);
  if (ok) ok = RenameIntoPlace(temporary, target);
  if (!ok) RemoveQuietly(temporary);
  return ok;
}

bool WriteFileReplacing(const std::string& path, const std::function<bool(const std::string& temporaryPath)>& write) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary = TemporaryPathFor(target);
  // Made here, so that a name some other file holds is never written over.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  bool ok = false;
  try {
    ok = write(temporary.string());
  } catch (...) {
    RemoveQuietly(temporary);
    throw;
  }
  if (ok) ok = FlushToDisk(temporary);
  if (ok) ok = KeepPermissions(temporary, target);
  if (ok) ok = RenameIntoPlace(temporary, target);
  if (!ok) RemoveQuietly(temporary);
  return ok;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks: a character at a time through stream iterators cost more
  // than a parse of what was read.
  std::string bytes;
  char block[16384];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}
