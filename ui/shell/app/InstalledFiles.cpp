/*
 * Classifies paths as read-only or as lying in the program's own folders, asking the file system
 * afresh on each call. Folder tests compare resolved paths, and a preference left empty falls back
 * to a default folder.
 */
#include "ui/shell/app/InstalledFiles.h"

#include "drawing/export/OoResourceData.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoXMLPreferences.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kTutorialFolderName = "tutorials";

}  // namespace

bool IsReadOnlyFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A missing file, a folder or a failed query counts as not read-only, so a new save name passes.
  if (error || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  // Tested before access(), which grants root writing even when no write bit is set.
  if ((status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none)
    return true;
  return ::access(path.c_str(), W_OK) != 0;
}

bool IsWithinFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  // Resolves links in the part that exists, so the file itself need not exist yet.
  const std::filesystem::path inner = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  // Compares whole components: /opt/app2/x is not within /opt/app, while /opt/app itself is.
  const auto [end, at] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

std::string TutorialFolder() {
  const std::string folder = GetCustDataPrefs().GetText(OoCustDataPrefs::kTutorialPath);
  if (!folder.empty()) return folder;
  return (std::filesystem::path(GetResourceFolder()) / kTutorialFolderName).string();
}

std::string UserDesignFolder() {
  const std::string data = GetCustDataPrefs().GetText(OoCustDataPrefs::kDataPath);
  return !data.empty() ? data : GetUserDataFolder();
}

bool IsInstalledFile(const std::string& path) {
  return IsWithinFolder(path, GetResourceFolder()) || IsWithinFolder(path, TutorialFolder());
}

bool IsProgramResourceFile(const std::string& path) { return IsWithinFolder(path, GetResourceFolder()); }

bool IsUnwritableDesignFile(const std::string& path) { return IsProgramResourceFile(path) || IsReadOnlyFile(path); }
