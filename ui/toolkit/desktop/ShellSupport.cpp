/*
 * Runs the shell's callbacks inside a wxApp and wraps a few window and desktop calls.
 * RunToolkitApplication registers the app object, starts wx, and lets OnInit install the hooks
 * before the shell's own onInit runs; the main loop, onExit and wx's cleanup follow. The browser
 * launcher is one process-wide value, which LaunchBrowser consults on each call.
 */
#include "ui/toolkit/desktop/ShellSupport.h"

#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/dialogs/MessageDisplay.h"
#include "ui/toolkit/palettes/OoProgressMFC.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <exception>
#include <utility>
#include <vector>

namespace {

class ShellApp : public wxApp {
 public:
  explicit ShellApp(const OoToolkitApplication& application) : m_application(application) {}

  bool OnInit() override {
    // wx's own command-line parsing would refuse the shell's switches.
    InstallWindowDrawingHooks();
    InstallWindowGraphUiHook();
    InstallMessageDisplay();
    InstallProgressWindow();
    InstallFileDialogs();
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
      if (m_application.onIdle) m_application.onIdle();
      // Skipping lets wx's own idle handling run as well.
      event.Skip();
    });
    // An empty onInit counts as success.
    return !m_application.onInit || m_application.onInit();
  }

  int OnExit() override {
    if (m_application.onExit) m_application.onExit();
    CloseHelpViewer();
    return wxApp::OnExit();
  }

  bool OnExceptionInMainLoop() override {
    std::string what = "An unknown error occurred.";
    try {
      // Rethrows the exception wx is handling, to learn its type; one not derived from
      // std::exception keeps the general text.
      throw;
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
    }
    if (m_application.onFailure) m_application.onFailure(what);
    return true;
  }

 private:
  // Held by reference, so the caller's object must last until wxEntryCleanup has deleted the app.
  const OoToolkitApplication& m_application;
};

}  // namespace

EToolkitRun RunToolkitApplication(const std::string& programName, const OoToolkitApplication& application) {
  // wx wants writable, zero-terminated arguments, hence a copy that lives as long as the run.
  std::vector<char> name(programName.begin(), programName.end());
  name.push_back('\0');
  int argc = 1;
  char* argv[] = {name.data(), nullptr};
  wxApp::SetInstance(new ShellApp(application));
  // A failed start has cleaned up after itself.
  if (!wxEntryStart(argc, argv)) return EToolkitRun::kNoDisplay;
  EToolkitRun result = EToolkitRun::kInitFailed;
  // When this fails, neither the loop nor OnExit runs, so onExit is not called; the cleanup below
  // still is.
  if (wxTheApp->CallOnInit()) {
    wxTheApp->OnRun();
    wxTheApp->OnExit();
    result = EToolkitRun::kClosed;
  }
  wxEntryCleanup();
  return result;
}

wxWindow* CreatePopupBox(int width, int height) {
  // No caption: the resize flag only keeps GTK from sizing the box by its
  // content's request.
  auto* box = new wxDialog(nullptr, wxID_ANY, " ", wxDefaultPosition, wxSize(width, height),
                           wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxRESIZE_BORDER);
  // The constructor's size includes the border; this makes the inside width x height.
  box->SetClientSize(width, height);
  return box;
}

void ShowPopupBox(wxWindow* box) {
  static_cast<wxDialog*>(box)->CentreOnScreen();
  box->Show();
  // Paints now, without waiting for the event loop.
  box->Update();
}

void DestroyTopLevel(wxWindow* box) { box->Destroy(); }

void MinimizeTopLevelOf(wxWindow* window) {
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window))) top->Iconize(true);
}

void SetWindowRect(wxWindow* window, const OoRect& rect) {
  window->SetSize(rect.left, rect.top, rect.Width(), rect.Height());
}

static OoBrowserLauncher& InstalledBrowserLauncher() {
  static OoBrowserLauncher launcher;
  return launcher;
}

OoBrowserLauncher SetBrowserLauncher(OoBrowserLauncher launcher) {
  // The caller gets the old launcher back and can restore it later.
  return std::exchange(InstalledBrowserLauncher(), std::move(launcher));
}

bool LaunchBrowser(const std::string& address) {
  if (InstalledBrowserLauncher()) return InstalledBrowserLauncher()(address);
  return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

bool LaunchDefaultApplication(const std::string& path) { return wxLaunchDefaultApplication(wxString::FromUTF8(path)); }
