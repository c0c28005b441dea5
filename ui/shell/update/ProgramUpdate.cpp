/*
 * Queries the update service through libcurl, offers the release to the user, downloads the
 * installer into a per-user cache folder and checks its MD5 digest. CheckForUpdates drives the
 * sequence, from fetching and parsing to the dialog, the download, saving the document, showing
 * the folder and closing the program. The query runs on the caller's thread and the download on a
 * background task, but both write through one shared target, so transfers must not overlap and the
 * target must be set before one starts. The fetch, progress, dialog, folder, save and exit steps
 * can each be replaced through SetUpdateEntries.
 */
#include "ui/shell/update/ProgramUpdate.h"

#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/io/OoSharedLibrary.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/update/Md5Digest.h"
#include "ui/shell/update/OoProgramUpdateDialog.h"
#include "ui/shell/update/UpdateSchedule.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "preferences/groups/RememberedOptions.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <limits>
#include <mutex>
#include <regex>
#include <stdexcept>

namespace {

// The platform tag of this build's installer.
constexpr const char* kPlatformTag = "x64";
// A reply to the query larger than this is no release description.
constexpr std::size_t kMaxReplyBytes = 1 << 20;

// The functions of the transfer library, opened on first use.
struct CurlApi {
  // Declared before the function pointers because they point into this library, which has to stay
  // open as long as they are used.
  OoSharedLibrary library{"libcurl.so.4"};
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*globalInit)(long) = nullptr;

  CurlApi() {
    library.Resolve("curl_easy_init", easyInit);
    library.Resolve("curl_easy_setopt", easySetopt);
    library.Resolve("curl_easy_perform", easyPerform);
    library.Resolve("curl_easy_cleanup", easyCleanup);
    library.Resolve("curl_easy_strerror", easyStrerror);
    library.Resolve("curl_easy_getinfo", easyGetinfo);
    library.Resolve("curl_global_init", globalInit);
    // The global start is not thread-safe: done once, here, before any
    // transfer may start on a background task.
    globalInit(CURL_GLOBAL_DEFAULT);
  }
};

// The static is built once even when threads race for it. If its constructor throws, the next call
// tries again, so callers have to be ready for an exception each time.
const CurlApi& Curl() {
  static const CurlApi api;
  return api;
}

// Where CurlWriteToTarget puts the received bytes: the setters fill one of text and file and clear
// the other. The counters are atomic because the download task and the waiting thread both use
// them during a transfer; the two pointers are not, so they may change only between transfers.
struct DownloadTarget {
  std::shared_ptr<std::string> text;
  std::shared_ptr<std::ofstream> file;
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<int> abort{0};
};

DownloadTarget& Target() {
  static DownloadTarget target;
  return target;
}

// Replacements for the steps below; an empty member means that the built-in behaviour runs.
OoUpdateEntries& Entries() {
  static OoUpdateEntries entries;
  return entries;
}

std::string ServiceAddress() { return GetCustDataPrefs().GetText(OoCustDataPrefs::kUpdateServiceAddress); }

// The schemes a transfer may use: https, and file when the service itself
// is a folder (an offline mirror).
std::string AllowedProtocols() {
  return boost::algorithm::istarts_with(ServiceAddress(), "file://") ? "https,file" : "https";
}

// Returned as long because libcurl reads this option from a variable argument list as a long. Zero
// or a negative preference falls back to 20 seconds.
long TimeoutSeconds() {
  const int seconds = GetCustDataPrefs().GetInt(OoCustDataPrefs::kUpdateTimeoutSeconds);
  return seconds > 0 ? seconds : 20;
}

// A handle with the options every request shares.
CURL* OpenTransfer(const CurlApi& curl, const std::string& url) {
  CURL* handle = curl.easyInit();
  if (handle == nullptr) return nullptr;
  const std::string protocols = AllowedProtocols();
  const long timeout = TimeoutSeconds();
  curl.easySetopt(handle, CURLOPT_URL, url.c_str());
  curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, protocols.c_str());
  // Redirects are limited to https even when the service itself is a folder, so a server's answer
  // cannot lead the transfer to a local file.
  curl.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(handle, CURLOPT_MAXREDIRS, 10L);
  // Keeps libcurl from using signals for timeouts, which matters because the download runs on a
  // background thread.
  curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, timeout);
  // Together with the next option this ends a transfer that stays below 1 byte per second for the
  // whole timeout. There is no limit on the total time, so a slow but moving download is not cut
  // off.
  curl.easySetopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.easySetopt(handle, CURLOPT_LOW_SPEED_TIME, timeout);
  curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, &CurlWriteToTarget);
  return handle;
}

// Has the exact signature libcurl calls through a pointer, and passes on to CurlProgressAbort,
// which uses plain 64-bit types.
int CurlTransferInfo(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                     curl_off_t uploaded) {
  return CurlProgressAbort(user, downloadTotal, downloaded, uploadTotal, uploaded);
}

// Every '"' and '&' of a path written on the console gets an '&' before it.
std::string EscapedPath(const std::string& path) {
  std::string text;
  for (const char c : path) {
    if (c == '"' || c == '&') text += '&';
    text += c;
  }
  return text;
}

// Rounds down: 2047 bytes read as "1".
std::string Kilobytes(std::uint64_t bytes) { return std::to_string(bytes / 1024); }

std::unique_ptr<OoTaskProgress> MakeProgress() {
  if (Entries().makeProgress) return Entries().makeProgress();
  return std::make_unique<OoTaskProgressUI>(true);
}

// Returns the dialog's result; CheckForUpdates goes on to the download only for 1, the id of the
// install button.
int ShowDialog(const std::string& notes, bool canInstall) {
  if (Entries().showDialog) return Entries().showDialog(notes, canInstall);
  OoProgramUpdateDialog dialog(nullptr, notes, canInstall);
  return dialog.DoModal();
}

bool ShowFolder(const std::string& folder) {
  if (Entries().showFolder) return Entries().showFolder(folder);
  return LaunchDefaultApplication(folder);
}

// True means that the caller may go on; without an application or a document there is nothing to
// save.
bool SaveModified() {
  if (Entries().saveModified) return Entries().saveModified();
  CVQXApp* app = GetVQXApp();
  if (app == nullptr || app->GetDocument() == nullptr) return true;
  return app->GetDocument()->SaveModified();
}

void ExitProgram() {
  if (Entries().exitProgram) return Entries().exitProgram();
  if (HasMainFrame()) {
    PostToMainFrame(kCmdAppExit);
  } else {
    std::exit(0);
  }
}

void SaveCustomerData() { SaveRememberedOptions(GetCustDataPrefs()); }

// A box with OK alone, through the message display (none while a script runs).
void ShowInformation(const std::string& text) {
  QueueMessage(kMsgPlainText, text);
  AskQueuedMessage(-1);
}

// Why a finished query brought no answer, in plain words; empty when it did.
std::string QueryFailureText(const CurlApi& curl, CURLcode code, long status) {
  if (code == CURLE_OK) return {};
  if (code == CURLE_HTTP_RETURNED_ERROR && status > 0)
    return "the update service answered with HTTP status " + std::to_string(status);
  // The only write the query refuses is a reply beyond its limit.
  if (code == CURLE_WRITE_ERROR) return "the update service's answer is larger than 1 MiB";
  return curl.easyStrerror(code);
}

// The query's transfer into reply; its failure, empty when it was answered.
// An answer with an HTTP error status counts as a failure.
std::string PerformQuery(const CurlApi& curl, const std::string& url, const std::shared_ptr<std::string>& reply) {
  CURL* handle = OpenTransfer(curl, url);
  if (handle == nullptr) return "Couldn't initialize connection";
  curl.easySetopt(handle, CURLOPT_FAILONERROR, 1L);
  SetDownloadTargetString(reply);
  const CURLcode code = curl.easyPerform(handle);
  long status = 0;
  if (code == CURLE_HTTP_RETURNED_ERROR) curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl.easyCleanup(handle);
  return QueryFailureText(curl, code, status);
}

// Whether a reply is a JSON object, the only form a release description has.
bool IsReplyObject(const std::string& reply) {
  // The false argument makes the parser return a discarded value for malformed text instead of
  // throwing.
  const nlohmann::json root = nlohmann::json::parse(reply, nullptr, false);
  return !root.is_discarded() && root.is_object();
}

void ShowCheckFailed(const std::string& failure) {
  QueueMessage(kMsgUpdateFailed, "The check for updates failed: " + failure + ".");
  AskQueuedMessage(-1);
}

void ShowNoUpdateService() {
  QueueMessage(kMsgNoUpdateService);
  AskQueuedMessage(-1);
}

}  // namespace

// The abort flag is left as it was: the query installs no progress callback, and the text branch
// of CurlWriteToTarget does not look at the flag.
void SetDownloadTargetString(std::shared_ptr<std::string> text) {
  DownloadTarget& target = Target();
  target.text = std::move(text);
  target.file.reset();
  target.bytes = 0;
}

void SetDownloadTargetFile(std::shared_ptr<std::ofstream> file) {
  DownloadTarget& target = Target();
  target.file = std::move(file);
  target.text.reset();
  target.bytes = 0;
  // Clears the request left by an earlier cancelled download; otherwise the new one would stop at
  // its first write.
  target.abort = 0;
}

std::uint64_t GetDownloadedBytes() { return Target().bytes; }

void RequestDownloadAbort() { Target().abort = 1; }

// Returning fewer bytes than were offered makes libcurl stop with CURLE_WRITE_ERROR; that is how
// the size limit, an abort and a failed file write end a transfer.
std::size_t CurlWriteToTarget(char* data, std::size_t size, std::size_t count, void* /*user*/) {
  DownloadTarget& target = Target();
  const std::size_t bytes = size * count;
  if (target.text != nullptr) {
    // Checked before appending, so the reply never grows past the limit: exactly 1 MiB is still
    // accepted, one byte more is refused.
    if (target.text->size() + bytes > kMaxReplyBytes) return 0;
    target.text->append(data, bytes);
    return bytes;
  }
  if (target.file != nullptr) {
    if (target.abort != 0) return 0;
    target.bytes += bytes;
    target.file->write(data, static_cast<std::streamsize>(bytes));
    return *target.file ? bytes : 0;
  }
  return 0;
}

// A non-zero result stops the transfer. libcurl also calls this while no data arrives, so a
// stalled download can be cancelled too.
int CurlProgressAbort(void* /*user*/, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  return Target().abort != 0 ? 1 : 0;
}

// Fields that are missing or of the wrong type are skipped, so a partial reply gives a partly
// filled result. The caller tells "no update" by empty notes and "cannot install" by an empty
// address or digest.
UpdateInfo ParseUpdateReply(const std::string& reply) {
  const nlohmann::json root = nlohmann::json::parse(reply, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return {};
  UpdateInfo info;
  const auto body = root.find("body");
  if (body != root.end() && body->is_string()) {
    info.notes = body->get<std::string>();
    // The digest is taken from the notes themselves: a line ending in "x64 md5:0a1b" gives "0a1b".
    // Case is ignored, and exactly one whitespace character must stand between the tag and "md5".
    static const std::regex digestLine(std::string(kPlatformTag) + R"(\smd5:(\w+)$)",
                                       std::regex::icase | std::regex::ECMAScript | std::regex::multiline);
    std::smatch match;
    if (std::regex_search(info.notes, match, digestLine)) info.digest = match[1].str();
  }
  const auto prerelease = root.find("prerelease");
  // Returns a fresh empty result, dropping the notes already read, so a prerelease is treated as
  // no update at all.
  if (prerelease != root.end() && prerelease->is_boolean() && prerelease->get<bool>()) return {};
  const auto name = root.find("name");
  if (name != root.end() && name->is_string()) info.releaseName = name->get<std::string>();
  const auto assets = root.find("assets");
  if (assets != root.end() && assets->is_array()) {
    for (const nlohmann::json& asset : *assets) {
      if (!asset.is_object()) continue;
      const auto assetName = asset.find("name");
      // The first asset whose name contains the platform tag is used and the loop ends with it,
      // even if it has no address or size. This comparison is case-sensitive, unlike the digest
      // pattern.
      if (assetName == asset.end() || !assetName->is_string() ||
          assetName->get<std::string>().find(kPlatformTag) == std::string::npos)
        continue;
      const auto url = asset.find("browser_download_url");
      if (url != asset.end() && url->is_string()) info.downloadUrl = url->get<std::string>();
      // Only a size that fits a signed 32-bit value counts; a negative one
      // names no size either.
      const auto size = asset.find("size");
      if (size != asset.end() && size->is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned, so the two kinds are
        // range-checked apart. A size of 3000000000 is above 2147483647 and is ignored.
        if (size->is_number_unsigned()) {
          const auto bytes = size->get<std::uint64_t>();
          if (bytes <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) info.size = bytes;
        } else {
          const auto bytes = size->get<std::int64_t>();
          if (bytes >= 0 && bytes <= std::numeric_limits<std::int32_t>::max())
            info.size = static_cast<std::uint64_t>(bytes);
        }
      }
      break;
    }
  }
  return info;
}

// An address ending in "/" gives an empty name, which DownloadUpdate reports as a failure; one
// without a slash is returned whole.
std::string GetUrlFileName(const std::string& url) {
  const std::size_t slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The query is appended directly, so base has to bring its own trailing slash.
std::string UpdateQueryAddress(const std::string& base) { return base + "update.php?maj=10&min=0&rev=7&int=0&prod=vq"; }

UpdateInfo FetchUpdateInfo(bool silent) {
  const std::string url = UpdateQueryAddress(ServiceAddress());
  auto reply = std::make_shared<std::string>();
  std::string failure;
  try {
    failure = PerformQuery(Curl(), url, reply);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Without this test an unreadable reply would pass through ParseUpdateReply as an empty result
  // and look like "no updates".
  if (failure.empty() && !IsReplyObject(*reply)) failure = "the update service's answer could not be read";
  if (!failure.empty()) {
    std::cout << "Update check failed: " << failure << std::endl;
    UpdateInfo none;
    none.failure = failure;
    return none;
  }
  UpdateInfo info = ParseUpdateReply(*reply);
  if (!info.downloadUrl.empty()) {
    std::cout << "Update available. Download URL: " << info.downloadUrl << "\nSize: " << info.size
              << "\nMD5: " << info.digest << std::endl;
  } else if (!silent) {
    std::cout << "No updates available at this time." << std::endl;
  }
  return info;
}

// Writes to whatever target was set beforehand and runs on the download task. HTTP error statuses
// are not treated as failures here: the body of such an answer lands in the file, and
// DownloadUpdate's digest comparison rejects it.
DownloadResult HttpGet(const std::string& url) {
  const CurlApi* curl = nullptr;
  try {
    curl = &Curl();
  } catch (const std::exception&) {
    return {false, "Couldn't initialize connection."};
  }
  CURL* handle = OpenTransfer(*curl, url);
  if (handle == nullptr) return {false, "Couldn't initialize connection."};
  curl->easySetopt(handle, CURLOPT_XFERINFOFUNCTION, &CurlTransferInfo);
  // libcurl calls the progress function only when this option is 0; without it an abort would be
  // noticed only when data arrives.
  curl->easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl->easyPerform(handle);
  curl->easyCleanup(handle);
  if (code != CURLE_OK) return {false, std::string("Download failed: ") + curl->easyStrerror(code)};
  return {true, "Download successful!"};
}

std::string UpdateDownloadFolder() {
  namespace fs = std::filesystem;
  const std::string cache = GetUserBaseFolder("XDG_CACHE_HOME", ".cache");
  // A relative path would make the folder depend on the working directory, so it counts as no
  // folder.
  if (cache.empty() || !fs::path(cache).is_absolute()) return {};
  const fs::path folder = fs::path(cache) / "vq10" / "updates";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return {};
  // The folder must be the user's own and closed to everyone else: a file
  // checked there stays the file that was checked.
  struct stat status {};
  // lstat does not follow a symbolic link, so a link standing in place of the folder fails the
  // directory test.
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return {};
  // A mode of 0755 leaves 0055 after the mask and is tightened to 0700; if that fails, the folder
  // is not used.
  if ((status.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0) return {};
  return folder.string();
}

// On success the result's text is the path of the file, otherwise a message for the user. The
// digest in info must not be empty, because ComputeFileMd5 returns "" for a file that is not there
// and the two would compare equal; CheckForUpdates ensures this through canInstall.
DownloadResult DownloadUpdate(const UpdateInfo& info, bool silent) {
  const std::string folder = UpdateDownloadFolder();
  if (folder.empty()) return {false, "Download failed: no private folder for the update could be made."};
  std::string path = folder;
  const std::string name = GetUrlFileName(info.downloadUrl);
  if (!name.empty()) {
    if (path.back() != '/') path += '/';
    path += name;
  }
  // A file left by an earlier run is reused when its digest matches; otherwise it is overwritten
  // below.
  if (!name.empty() && ComputeFileMd5(path) == info.digest) {
    if (!silent) std::cout << "File already exists, skipping download." << std::endl;
    return {true, path};
  }
  if (name.empty()) return {false, "Download failed: the download address names no file."};
  if (!silent) std::cout << "Saving update to \"" << EscapedPath(path) << "\"" << std::endl;
  auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  SetDownloadTargetFile(file);

  std::unique_ptr<OoTaskProgress> progress = MakeProgress();
  if (info.size != 0) {
    progress->SetRange(0.0, static_cast<double>(info.size));
  } else {
    // A size of 0 means that the total is unknown, so no bar can be drawn.
    progress->HideBar(true);
  }
  progress->SetText("Downloading update, 0 kb out of " + Kilobytes(info.size) + " kb transferred.");
  progress->SetStep(0.0);

  // The launch policy matters: a deferred task would never report ready, and the loop below would
  // not end.
  std::future<DownloadResult> task = std::async(std::launch::async, HttpGet, info.downloadUrl);
  while (task.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    if (!progress->Step()) {
      // The order counts: the task is told to stop and waited for before the file is closed,
      // because it may still be writing to it.
      RequestDownloadAbort();
      task.wait();
      file->close();
      return {false, "Download cancelled."};
    }
    const std::uint64_t bytes = GetDownloadedBytes();
    progress->SetValue(static_cast<double>(bytes));
    progress->SetText(info.size != 0 ? "Downloading update, " + Kilobytes(bytes) + " kb out of " +
                                           Kilobytes(info.size) + " kb transferred."
                                     : "Downloading update, " + Kilobytes(bytes) + " kb transferred.");
  }
  const DownloadResult result = task.get();
  // Closing flushes the buffered tail to disk; the digest below reads the file by its path and
  // would miss those bytes.
  file->close();
  if (!result.ok) return result;
  const std::string digest = ComputeFileMd5(path);
  if (digest != info.digest)
    return {false, "MD5 mismatch! Expected " + info.digest + " but was " + digest +
                       ". File download may have been interrupted or corrupted."};
  return {true, path};
}

// An address made of whitespace alone counts as not set.
bool IsUpdateServiceSet() { return !boost::algorithm::trim_copy(ServiceAddress()).empty(); }

bool IsStartupUpdateCheckDue(std::int64_t now) {
  const OoCustDataPrefs& prefs = GetCustDataPrefs();
  return IsUpdateServiceSet() && IsUpdateCheckDue(prefs.GetInt(OoCustDataPrefs::kCheckForUpdates),
                                                  prefs.GetInt(OoCustDataPrefs::kLastCheckedForUpdates), now);
}

void CheckForUpdates(bool silent) {
  if (!IsUpdateServiceSet()) {
    if (!silent) ShowNoUpdateService();
    return;
  }
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  // Stamped and saved before the query, so a check that fails also counts as done for the
  // schedule.
  prefs.StampUpdateCheck();
  SaveCustomerData();
  UpdateInfo info = Entries().fetch ? Entries().fetch(silent) : FetchUpdateInfo(silent);
  if (!info.failure.empty()) {
    if (!silent) ShowCheckFailed(info.failure);
    return;
  }
  if (info.notes.empty()) {
    if (!silent) ShowInformation("There are no updates available at this time.");
    return;
  }
  std::string notes;
  for (const char c : info.notes) {
    // Turns "\n" into "\r\n". For the dialog this means that a blank line arrives as "\r" and is
    // kept as an empty line rather than dropped.
    if (c == '\n') notes += '\r';
    notes += c;
  }
  // A silent check stays quiet about a release that was already offered; a check the user asked
  // for shows it again.
  if (silent && !info.releaseName.empty() && info.releaseName == prefs.GetText(OoCustDataPrefs::kLastUpdateVersion))
    return;
  // Stored before the dialog opens, so choosing "Later" also keeps silent checks from offering the
  // same release again.
  prefs.SetValue(OoCustDataPrefs::kLastUpdateVersion, OoValue(info.releaseName));
  SaveCustomerData();
  // Without a digest the file could not be checked, so installing needs both the address and the
  // digest.
  const bool canInstall = !info.downloadUrl.empty() && !info.digest.empty();
  if (ShowDialog(notes, canInstall) != 1 || !canInstall) return;
  DownloadResult result;
  try {
    result = DownloadUpdate(info, silent);
  } catch (const std::exception& e) {
    result = {false, std::string("Download failed: ") + e.what()};
  }
  if (!result.ok) {
    QueueMessage(kMsgUpdateFailed, result.text);
    AskQueuedMessage(-1);
    return;
  }
  // If saving is refused, the program stays open. The downloaded file remains in the folder, and a
  // later run finds it by its digest.
  if (!SaveModified()) return;
  // The installer is not run from here: the folder holding the checked file
  // is shown, and the program closes so that it can be installed.
  const std::string folder = std::filesystem::path(result.text).parent_path().string();
  if (ShowFolder(folder)) {
    ExitProgram();
  } else {
    ShowInformation("The update was saved to " + result.text + ", but its folder could not be shown.");
  }
}

// Returns the former entries so that the caller can put them back afterwards.
OoUpdateEntries SetUpdateEntries(OoUpdateEntries entries) {
  OoUpdateEntries previous = std::move(Entries());
  Entries() = std::move(entries);
  return previous;
}
