/*
 * Runs an Office export from the user's command to the written file. StartOfficeExport gathers the
 * input on the calling thread and hands it to a worker, where RunOfficeExport lets one export
 * through at a time and Dispatch picks the handler. The handlers end in WriteExport, which adds to
 * the document kept in memory and writes the whole package again. The outcome goes back through
 * OnWindowThread as a status text or a message. Threads, hooks and active documents each have
 * their own mutex.
 */
#include "simulation/OfficeExport.h"

#include "document/study/OoDocument.h"
#include "drawing/export/Clipboard.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/export/OoMetafilePicture.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StatusText.h"
#include "foundation/runtime/WindowThread.h"
#include "simulation/HtmlTables.h"
#include "simulation/OoPresentation.h"
#include "simulation/OoWordDocument.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace office {

namespace {

namespace fs = std::filesystem;

// Moves between 0 and 1 only: RunOfficeExport raises it from 0, BusyRelease lowers it.
std::atomic<int> g_busy{0};

// Guards g_threads. A finished worker stays in the list until WaitForOfficeExports joins it.
std::mutex g_threadsMutex;
std::vector<std::thread> g_threads;

// Guards the two hooks, which are copied under the lock and called after it is released.
std::mutex g_hooksMutex;
std::function<void()> g_writeSeam;
std::function<void(const std::string&)> g_writtenHook;

// The file an export last wrote of one kind, as it left it.
template <class Document>
struct ActiveFile {
  // The document is kept in memory beside the path, so appending needs no reading of the file.
  // Size and time tell whether the file on the disk still matches it.
  std::string path;
  std::uintmax_t size = 0;
  fs::file_time_type modified;
  Document document;
};

// Guards the two active documents below.
std::mutex g_filesMutex;
std::optional<ActiveFile<OoWordDocument>> g_word;
std::optional<ActiveFile<OoPresentation>> g_presentation;

// A failure the user is told about as message 325.
struct ExportFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The first of "<base>.<ext>", "<base> 2.<ext>", ... that does not exist.
std::string NewFileName(const OoOfficeExportInput& input, const std::string& extension) {
  // For base "plan" the names tried are "plan.docx", "plan 2.docx", "plan 3.docx" and so on.
  const fs::path folder = input.folder.empty() ? fs::path(".") : fs::path(input.folder);
  for (int n = 1;; ++n) {
    const std::string name = input.baseName + (n == 1 ? std::string() : " " + std::to_string(n)) + "." + extension;
    const fs::path candidate = folder / name;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    const fs::file_status status = fs::symlink_status(candidate, error);
    // A name that cannot be looked at is taken too: its write fails naming it.
    if (status.type() == fs::file_type::not_found || (error && status.type() == fs::file_type::none))
      return candidate.string();
  }
}

// Whether the file is still as the last export left it.
template <class Document>
bool IsUnchanged(const ActiveFile<Document>& file) {
  // The calls take an error code instead of throwing: a file that was deleted or cannot be read
  // counts as changed, and the export starts a new one.
  std::error_code error;
  if (!fs::is_regular_file(file.path, error)) return false;
  const auto size = fs::file_size(file.path, error);
  if (error || size != file.size) return false;
  const auto modified = fs::last_write_time(file.path, error);
  return !error && modified == file.modified;
}

// Looks for a cause in the folder first, as that tells the user more than the system's error text.
// The result is empty when no cause is known. The error number is passed in because the file
// system calls here may change errno.
std::string WriteFailureReason(const std::string& path, int savedErrno) {
  std::error_code error;
  const fs::path parent = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  if (!fs::exists(parent, error)) return "The folder " + parent.string() + " does not exist.";
  if (!fs::is_directory(parent, error)) return parent.string() + " is not a folder.";
  return savedErrno != 0 ? std::string(std::strerror(savedErrno)) + "." : std::string();
}

void RunWriteSeam() {
  std::function<void()> seam;
  {
    // The lock covers only the copy: a seam that blocks its writer would otherwise hold up anyone
    // setting a hook.
    std::lock_guard lock(g_hooksMutex);
    seam = g_writeSeam;
  }
  if (seam) seam();
}

// Appends through change to the active document of its kind, or to a new
// one, writes the package, and keeps it as the active one only once it is
// on the disk.
template <class Document, class Change>
std::string WriteExport(std::optional<ActiveFile<Document>>& active, const OoOfficeExportInput& input,
                        const std::string& extension, Change change) {
  // Work is done on a copy. If the change, the packaging or the writing throws, the active
  // document still matches the last good file.
  ActiveFile<Document> file;
  {
    std::lock_guard lock(g_filesMutex);
    if (active && IsUnchanged(*active))
      file = *active;
    else
      file.path = NewFileName(input, extension);
  }
  // Runs without the files lock, as do packaging and writing, so slow work does not hold it.
  change(file.document);
  const std::string bytes = file.document.Package();
  RunWriteSeam();
  // Cleared so that an error left by an earlier call is not reported as the cause of this one.
  errno = 0;
  if (!WriteFileReplacing(file.path, bytes)) {
    const int savedErrno = errno;
    std::string reason = WriteFailureReason(file.path, savedErrno);
    throw ExportFailure("Could not write " + file.path + "." + (reason.empty() ? std::string() : " " + reason));
  }
  std::error_code error;
  // Read back after the write, because these are the values IsUnchanged compares before the next
  // export.
  file.size = fs::file_size(file.path, error);
  file.modified = fs::last_write_time(file.path, error);
  {
    std::lock_guard lock(g_filesMutex);
    active = std::move(file);
  }
  return active->path;
}

// The reference points into the input, which has to outlive its use.
const OoOfficePicture& RequirePicture(const OoOfficeExportInput& input) {
  if (!input.picture) throw ExportFailure(kNothingToExportText);
  return *input.picture;
}

// Missing HTML is an error the user is told about, unlike in the PowerPoint export of tables,
// which then ends silently.
std::optional<std::string> ExportTablesToWord(const OoOfficeExportInput& input) {
  if (input.html.empty()) throw ExportFailure(kNothingToExportText);
  const auto blocks = ParseHtmlBody(input.html);
  return WriteExport(g_word, input, "docx", [&](OoWordDocument& document) { document.AppendHtml(blocks); });
}

std::optional<std::string> ExportTablesToPowerPoint(const OoOfficeExportInput& input) {
  // An empty result means that nothing was written and nothing is reported.
  if (input.html.find("<table>") == std::string::npos) return std::nullopt;
  std::vector<OoHtmlTable> tables;
  for (const auto& text : SplitHtmlTables(input.html))
    if (auto table = ParseHtmlTable(BuildHtmlTableDocument(text)); table && !table->rows.empty())
      tables.push_back(std::move(*table));
  // Checked before WriteExport, which would otherwise write a file without any new slide.
  if (tables.empty()) return std::nullopt;
  return WriteExport(g_presentation, input, "pptx", [&](OoPresentation& presentation) {
    for (const auto& table : tables) presentation.AddTableSlide(table);
  });
}

std::optional<std::string> ExportPictureToPowerPoint(const OoOfficeExportInput& input) {
  const OoOfficePicture& picture = RequirePicture(input);
  return WriteExport(g_presentation, input, "pptx",
                     [&](OoPresentation& presentation) { presentation.AddPictureSlide(picture); });
}

std::optional<std::string> ExportPictureToWord(const OoOfficeExportInput& input) {
  const OoOfficePicture& picture = RequirePicture(input);
  return WriteExport(g_word, input, "docx", [&](OoWordDocument& document) { document.AppendPicture(picture); });
}

std::optional<std::string> Dispatch(const OoOfficeExportInput& input) {
  switch (input.command) {
    case kExportTablesToWord:
      return ExportTablesToWord(input);
    case kExportTablesToPowerPoint:
      return ExportTablesToPowerPoint(input);
    case kExportPictureToPowerPoint:
      return ExportPictureToPowerPoint(input);
    case kExportPictureToWord:
      return ExportPictureToWord(input);
    default:
      return std::nullopt;
  }
}

// What the user sees of an export happens on the window thread when the
// window layer takes posts, else here.
void OnWindowThread(const WindowThreadTask& task) {
  // A false answer means the post was not taken, so the task runs at once on the current thread.
  if (!PostToWindowThread(task)) task();
}

void ReportFailure(const std::string& text) {
  // The text is captured by value, since a posted task may run after this function has returned.
  OnWindowThread([text] {
    QueueMessage(kMsgExportFailed, text);
    AskQueuedMessage(-1);
  });
}

// Lowers the busy count when the export that raised it ends, however it
// ends.
struct BusyRelease {
  ~BusyRelease() { g_busy.fetch_sub(1); }
};

void TellWritten(const std::string& path) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(g_hooksMutex);
    hook = g_writtenHook;
  }
  // Path and hook are copies, so a hook replaced in the meantime does not affect this export.
  OnWindowThread([path, hook] {
    SetStatusText("Exported to " + path);
    if (hook) hook(path);
  });
}

OoOfficeExportInput TakeInput(int command) {
  OoOfficeExportInput input;
  input.command = command;
  if (command == kExportTablesToWord || command == kExportTablesToPowerPoint) input.html = GetClipboardHtml();
  if (command == kExportPictureToPowerPoint || command == kExportPictureToWord) {
    // A picture of another type gives null here and leaves the input without one.
    const auto picture = std::dynamic_pointer_cast<const OoMetafilePicture>(GetClipboardPicture());
    if (picture && !picture->IsEmpty()) {
      try {
        input.picture = RenderOfficePicture(*picture);
      } catch (const std::runtime_error&) {
        input.picture.reset();
      }
    }
  }
  const std::string& study = GetDocument().GetFileName().GetPath();
  if (!study.empty()) {
    // A study at "/work/plan.x" gives the folder "/work" and the base "plan".
    const fs::path path(study);
    input.folder = path.parent_path().string();
    input.baseName = path.stem().string();
  }
  if (input.baseName.empty()) input.baseName = "Untitled";
  if (input.folder.empty()) {
    std::error_code error;
    // If the working folder cannot be found out, the folder stays empty and NewFileName falls back
    // to ".".
    input.folder = fs::current_path(error).string();
  }
  return input;
}

}  // namespace

void RunOfficeExport(const OoOfficeExportInput& input) {
  int idle = 0;
  // Test and raise are one atomic step, so of two exports starting together just one goes on. idle
  // holds the expected value 0.
  if (!g_busy.compare_exchange_strong(idle, 1)) {
    // Refused: the count belongs to the export that raised it.
    ReportFailure(kExportPendingText);
    return;
  }
  std::optional<std::string> failure;
  std::optional<std::string> written;
  {
    // The inner scope ends before anything is reported, so the count is back at 0 when the message
    // or the hook runs, and a new export can start from there.
    BusyRelease release;
    try {
      written = Dispatch(input);
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  if (failure) {
    ReportFailure(*failure);
    return;
  }
  if (written) TellWritten(*written);
}

bool StartOfficeExport(int command) {
  // Must happen before the thread starts: the worker then depends on neither later clipboard
  // changes nor another study being opened.
  OoOfficeExportInput input = TakeInput(command);
  std::lock_guard lock(g_threadsMutex);
  // The busy check is made in the worker, so a start during a running export also makes a thread,
  // which only reports the refusal.
  g_threads.emplace_back([input = std::move(input)] { RunOfficeExport(input); });
  return true;
}

void WaitForOfficeExports() {
  for (;;) {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(g_threadsMutex);
      // The list is taken out under the lock and joined without it, so an export can still be
      // started meanwhile; the loop then picks it up. An export's own thread must not call this,
      // as it would join itself.
      threads.swap(g_threads);
    }
    if (threads.empty()) return;
    for (auto& thread : threads) thread.join();
  }
}

int GetOfficeExportCount() { return g_busy.load(); }

std::function<void()> SetOfficeExportWriteSeam(std::function<void()> seam) {
  std::lock_guard lock(g_hooksMutex);
  // The old hook is handed back so that the caller can restore it.
  return std::exchange(g_writeSeam, std::move(seam));
}

std::function<void(const std::string&)> SetOfficeFileWrittenHook(std::function<void(const std::string&)> hook) {
  std::lock_guard lock(g_hooksMutex);
  return std::exchange(g_writtenHook, std::move(hook));
}

void ForgetOfficeDocuments() {
  // Only the copies in memory are dropped; the files on the disk stay.
  std::lock_guard lock(g_filesMutex);
  g_word.reset();
  g_presentation.reset();
}

void InstallOfficeExport() {
  SetOfficeExportStarter([](int command) { return StartOfficeExport(command); });
  // The program ends only after the exports it started.
  static std::once_flag waitAtExit;
  // Registered once however often the export is installed. Joining matters because destroying a
  // std::thread that is still joinable terminates the program.
  std::call_once(waitAtExit, [] { std::atexit(WaitForOfficeExports); });
}

}  // namespace office
