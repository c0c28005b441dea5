#pragma once
// What the program's shell needs of the window toolkit beyond dialogs: the
// toolkit's start and main loop under an application of the shell's, the
// caption-less top-level box of the splash window, and the desktop's browser.
#include "foundation/values/OoRect.h"

#include <functional>
#include <string>

class wxWindow;

// The shell application's hooks into the toolkit's own application object.
struct OoToolkitApplication {
  std::function<bool()> onInit;                       // false ends the program
  std::function<void()> onExit;                       // after the main loop
  std::function<void()> onIdle;                       // each idle pass
  std::function<void(const std::string&)> onFailure;  // an exception that left a handler; the loop goes on
};

// How RunToolkitApplication ended.
enum class EToolkitRun { kClosed, kInitFailed, kNoDisplay };

// Starts the toolkit (the program's name its only argument: the switches are
// the shell's), installs the window hooks of the toolkit (drawing, graph UI,
// message boxes, progress window, file dialogs), runs onInit and, when it
// succeeded, the main loop until the last top-level window closes.
EToolkitRun RunToolkitApplication(const std::string& programName, const OoToolkitApplication& application);

// A top-level box without caption, with a thin border, top-most, of client
// size width x height; not shown yet.
wxWindow* CreatePopupBox(int width, int height);
// Centres the box on the screen, shows it and paints it at once.
void ShowPopupBox(wxWindow* box);
// Destroys a top-level window (its children go with it).
void DestroyTopLevel(wxWindow* box);
// Minimizes the top-level window the window sits in.
void MinimizeTopLevelOf(wxWindow* window);
// Moves and sizes a window within its parent.
void SetWindowRect(wxWindow* window, const OoRect& rect);

// Opens the address in the desktop's browser; false when none started.
bool LaunchBrowser(const std::string& address);
// What LaunchBrowser runs: the desktop's browser by default (an empty
// launcher puts it back); tests put in their own so that no browser starts.
// Answers the previous launcher.
using OoBrowserLauncher = std::function<bool(const std::string& address)>;
OoBrowserLauncher SetBrowserLauncher(OoBrowserLauncher launcher);
// Opens a file or folder with the desktop's application for it (a folder in
// the file manager); false when none started.
bool LaunchDefaultApplication(const std::string& path);
