#pragma once
// The export of tables and pictures to Word (.docx) and PowerPoint (.pptx).
// The window that gets command 7002 "Export Table(s) to Word", 7003 "Export
// Table(s) to PowerPoint", 7004 "Export Graph to Powerpoint" or 7021
// "Export Graph to Word" copies its content to the clipboard store and
// starts the export, which writes the file on a worker.
//
// The active document of each kind is the export file of this run of the
// program: the first export makes "<base>.docx" (".pptx") in the study's
// folder (else the working folder), base the study file's name without its
// extension or "Untitled", never over an existing file ("<base> 2.docx",
// ...); later exports append to it while it is as the last export left it
// (size and modification time), else a new one starts.
#include "simulation/OfficePackage.h"

#include <functional>
#include <optional>
#include <string>

namespace office {

inline constexpr int kExportTablesToWord = 7002;
inline constexpr int kExportTablesToPowerPoint = 7003;
inline constexpr int kExportPictureToPowerPoint = 7004;
inline constexpr int kExportPictureToWord = 7021;

inline constexpr const char* kExportPendingText =
    "Export pending. Please wait for the previous attempt to use this feature to complete.";
inline constexpr const char* kNothingToExportText = "The clipboard holds nothing to export.";

// What one export takes from the calling thread.
struct OoOfficeExportInput {
  int command = 0;
  // The store's "HTML Format" data, empty when it holds none.
  std::string html;
  // The store's picture, played into a PNG; none when it holds none.
  std::optional<OoOfficePicture> picture;
  // The folder the file goes to and the base of its name.
  std::string folder;
  std::string baseName;
};

// Takes the clipboard store's HTML and picture and the study's file name on
// the calling thread, starts RunOfficeExport on a worker and returns at
// once (true: the export was started).
bool StartOfficeExport(int command);
// The body of an export: refuses while another one runs (one
// compare-exchange of the busy count; only the export that raised it lowers
// it), dispatches 7002, 7003, 7004 and 7021 (others do nothing), and asks
// message 325 with the reason when it fails.
void RunOfficeExport(const OoOfficeExportInput& input);
// Waits for every export started so far (tests, the program's end).
void WaitForOfficeExports();
// The number of exports running: 0 or 1.
int GetOfficeExportCount();

// Called on the worker just before a package is written (tests block a
// writer with it). Answers the previous one.
std::function<void()> SetOfficeExportWriteSeam(std::function<void()> seam);
// Called with the path after every written export: the window layer may
// open the file. Answers the previous one. The status text, this hook and
// the failure message run on the window thread when the window layer takes
// posts (PostToWindowThread), else on the worker.
std::function<void(const std::string& path)> SetOfficeFileWrittenHook(std::function<void(const std::string&)> hook);
// Forgets the active documents, so that the next exports start new files
// (tests).
void ForgetOfficeDocuments();

// Puts the export behind the graph UI hook's Office entry; the program's
// exit then waits for the exports it started.
void InstallOfficeExport();

}  // namespace office
