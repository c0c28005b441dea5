#pragma once
// The program update: asks the update service whether a newer release
// exists, shows its notes in the update dialog, downloads its installer into
// the user's own cache folder with a progress display that can be cancelled,
// checks the file's MD5 digest against the one the notes announce and shows
// the folder that holds it. The program never runs or opens what it
// downloads.
//
// Every request goes over https, redirects included, with the library's
// certificate and host checks; a file:// base address (an offline mirror)
// may also name file:// installers. Each request gives up when it cannot
// connect, or stalls, for UpdateTimeoutSeconds.
//
// Without a service address (UpdateServiceAddress empty) nothing is asked:
// the start-up check does not run and the command says that no update
// service is set. A query that fails says that the check failed and why; it
// never reads as "no update".
//
// Everything but the transfer of the installer runs on the window thread;
// the transfer runs on a background task that shares only the download
// target's byte counter and abort flag with it.
#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

class OoTaskProgress;

// One release as the service's reply describes it; all empty: no release.
struct UpdateInfo {
  std::string downloadUrl;  // "browser_download_url" of the chosen asset
  std::string digest;       // the MD5 announced in the notes
  std::string notes;        // "body"
  std::string releaseName;  // "name"
  std::uint64_t size = 0;   // "size" of the chosen asset in bytes; 0 not given
  std::string failure;      // why the query got no readable answer; empty when it did

  bool operator==(const UpdateInfo&) const = default;
};

// A download's outcome: the installer's path, or the message for the user.
struct DownloadResult {
  bool ok = false;
  std::string text;
};

// Where the transfer callbacks write: a text (the reply) or a file (the
// installer). Setting one drops the other and resets the byte counter.
void SetDownloadTargetString(std::shared_ptr<std::string> text);
void SetDownloadTargetFile(std::shared_ptr<std::ofstream> file);
// The bytes written to the file target so far, and the abort request.
std::uint64_t GetDownloadedBytes();
void RequestDownloadAbort();

// The transfer library's write and progress callbacks.
std::size_t CurlWriteToTarget(char* data, std::size_t size, std::size_t count, void* user);
int CurlProgressAbort(void* user, std::int64_t downloadTotal, std::int64_t downloaded, std::int64_t uploadTotal,
                      std::int64_t uploaded);

// The reply read: "body", "prerelease", "name" and the first asset whose
// name holds "x64" (its address and a size that fits a signed 32-bit value).
UpdateInfo ParseUpdateReply(const std::string& reply);
// The text after the last '/', the whole address without one.
std::string GetUrlFileName(const std::string& url);
// The query sent to the service of the given base address.
std::string UpdateQueryAddress(const std::string& base);

// The query, performed on the calling thread, and its reply read; a
// failure is named in plain words ("Couldn't resolve host name").
UpdateInfo FetchUpdateInfo(bool silent);
// One GET of the address into the current download target.
DownloadResult HttpGet(const std::string& url);
// Downloads the installer into UpdateDownloadFolder and checks its digest.
DownloadResult DownloadUpdate(const UpdateInfo& info, bool silent);
// The whole check: silent at start-up (no box when there is nothing new or
// the query failed, a release offered once), or the Help command's.
void CheckForUpdates(bool silent);
// Whether an update service's address is set.
bool IsUpdateServiceSet();
// Whether the start-up check runs now: a service is set and the interval
// (CheckForUpdates) has passed since the last check.
bool IsStartupUpdateCheckDue(std::int64_t now);

// The folder the installers go to: "vq10/updates" in the user's cache
// folder (XDG_CACHE_HOME, else ~/.cache), made readable and writable by the
// user alone; "" when it cannot be made so.
std::string UpdateDownloadFolder();

// What the check reaches beyond itself. An empty entry falls back to the
// program's own: the update dialog, a progress display, the desktop's file
// manager on the folder, the document's save question and the exit command
// (57665 to the main frame, or the end of the process without one).
struct OoUpdateEntries {
  // The query (FetchUpdateInfo when empty).
  std::function<UpdateInfo(bool silent)> fetch;
  // The dialog's answer: 1 Install Update, 2 Later, 7 Disable Update Check.
  std::function<int(const std::string& notes, bool canInstall)> showDialog;
  std::function<std::unique_ptr<OoTaskProgress>()> makeProgress;
  std::function<bool(const std::string& folder)> showFolder;
  std::function<bool()> saveModified;
  std::function<void()> exitProgram;
};
// Installs entries; returns those installed before.
OoUpdateEntries SetUpdateEntries(OoUpdateEntries entries);
