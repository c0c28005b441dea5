/*
 * Turns a resource name and type into candidate file names, looks for them in one folder and reads
 * the first regular file whole into memory. The folder comes from a process-wide setting behind a
 * mutex or, while that is empty, from the location of the running program. An object takes its
 * folder at construction, so a later SetResourceFolder does not reach it.
 */
#include "drawing/export/OoResourceData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace {

std::mutex& FolderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& FolderSet() {
  static std::string folder;
  return folder;
}

// Linux only: /proc/self/exe links to the running binary. If the link can't be read, the relative
// name depends on the working directory.
std::string FolderBesideProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "resources";
  return ResourceFolderOfProgram(program.parent_path().string());
}

// A name that stays a plain file name inside the folder.
bool IsPlainName(const std::string& name) {
  // Dots and slashes fail the test below, so a name can't climb out of the folder.
  if (name.empty() || name.size() > 255) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The file names a resource of the type may have, in the order tried.
std::vector<std::string> FileNamesOf(const std::string& name, EResourceType type) {
  switch (type) {
    case kResourceBitmap:
      return {name + ".png"};
    case kResourceIcon:
      return {"icon-" + name + ".png"};
    case kResourceCursor:
      return {"cursor-" + name + ".png"};
    case kResourceMenu:
      return {"menu-" + name + ".xml"};
    case kResourceDialog:
      return {"dialog-" + name + ".xml"};
    case kResourceMetafile:
      return {"metafile-" + name + ".svg"};
    case kResourceImage:
      return {"image-" + name + ".png", "image-" + name + ".jpg", "image-" + name + ".jpeg"};
  }
  // A value outside the enum has no file names, so Find answers false.
  return {};
}

bool ReadWhole(const std::filesystem::path& path, std::vector<unsigned char>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

OoResourceData::OoResourceData() : folder(GetResourceFolder()) {}

bool OoResourceData::Find(int id, EResourceType type) {
  // '-' is allowed in names, so without this test id -5 would look for "-5.png".
  if (id < 0) {
    path.clear();
    data.clear();
    return false;
  }
  return Find(std::to_string(id), type);
}

bool OoResourceData::Find(const std::string& name, EResourceType type) {
  path.clear();
  data.clear();
  if (!IsPlainName(name)) return false;
  for (const std::string& fileName : FileNamesOf(name, type)) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) continue;
    // A file that exists but can't be read ends the search; the next extension is not tried.
    if (!ReadWhole(candidate, data)) {
      data.clear();
      return false;
    }
    path = candidate.string();
    return true;
  }
  return false;
}

std::string GetResourceFolder() {
  {
    // The lock covers just the setting and its copy; the disk lookup below runs without it.
    std::lock_guard<std::mutex> lock(FolderMutex());
    if (!FolderSet().empty()) return FolderSet();
  }
  return FolderBesideProgram();
}

void SetResourceFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(FolderMutex());
  FolderSet() = folder;
}

std::string ResourceFolderOfProgram(const std::string& programFolder) {
  const std::filesystem::path beside = std::filesystem::path(programFolder) / "resources";
  const std::filesystem::path installed =
      (std::filesystem::path(programFolder) / VQ10_INSTALLED_RESOURCES).lexically_normal();
  std::error_code error;
  // The installed folder wins only when the one beside the program is missing. With neither
  // present the answer is still the one beside, so callers get a path that may not exist.
  if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error))
    return installed.string();
  return beside.string();
}
