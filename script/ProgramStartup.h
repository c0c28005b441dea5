#pragma once
// The start-up of the program without windows, after its command line has
// been read (ui/shell/OoCommandLineInfo fills the request):
//
//   the preference tables loaded; test and visual-test modes; the window
//   thread's generator and the job worker's seeded (2100 under "randoff");
//   the number-format offer (CheckLocale); then the file named on the
//   command line.
//
// A name that is not there, names a folder or a file that is neither (a FIFO,
// a device, a socket) shows message 156 ("File not found.", "It is a
// directory.", "File is a system file.") and the program ends with status 1: there
// is no new design to start without windows. An XML file whose root is
// VQXXMLScript or vqx7XmlScript is loaded as a script file (LoadXmlScript);
// any other file is opened as a design file (OpenDocument), and its script
// element, if any, runs without the question a design document's script
// otherwise gets. The console loop then stands in for the main frame until
// the exit request (EndSession, exitOnFinish) or until nothing is queued.
//
// Every message goes to standard error, boxes or not; a question takes the
// answer its mode gives. Window thread only.
#include <string>

// What the command line asks of the start-up.
struct OoStartupRequest {
  bool testMode = false;        // "ut", "-unit-test"
  bool visualTestMode = false;  // "vt", "visual-test"
  bool fixedSeed = false;       // "randoff"
  std::string fileName;         // the script or design file; empty: none
};

// The program's exit statuses.
inline constexpr int kExitSuccess = 0;
// A script command failed (or a script line named no command), or the named
// file could not be found, opened or read.
inline constexpr int kExitFailure = 1;
// The command line holds a switch the program does not know.
inline constexpr int kExitUsage = 2;
// The window path was chosen (a display variable is set) but no display could
// be opened.
inline constexpr int kExitNoDisplay = 3;

// Runs the start-up and the file's script; answers the exit status. The hooks
// it installs (console echo, main frame, the document-script question) are
// put back on return; the modes, seeds and preferences stay.
int RunProgramStartup(const OoStartupRequest& request);

// Test and visual-test modes, then the window thread's generator and the job
// workers' seeding: the fixed seed 2100 under "randoff", else a random one.
void SetModesAndSeeds(const OoStartupRequest& request);

// The reason message 156 gives for a command-line file that cannot be read
// ("File not found.", "File is a system file." for anything but a regular
// file or a folder, "It is a directory."); empty when the file may be read.
// Nothing is opened: a FIFO named here never blocks.
std::string CheckCommandLineFile(const std::string& path);

// The file is a regular file of well-formed XML whose root is VQXXMLScript or
// vqx7XmlScript.
bool IsXmlScriptFile(const std::string& path);
