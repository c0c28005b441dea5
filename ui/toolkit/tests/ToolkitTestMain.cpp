// The toolkit tests' main: starts wxWidgets once for the whole run (listing
// the tests needs no display; running them without one fails clearly).
// Toolkit assertions and log errors go to the test output, never a dialog.
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class TestLog : public wxLog {
 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
    if (level <= wxLOG_Error) ADD_FAILURE() << "toolkit error: " << text.utf8_string();
  }
};

bool ListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool listing = ListingOnly(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  if (listing) return RUN_ALL_TESTS();
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::fprintf(stderr, "toolkit_tests: no display (DISPLAY is not set); run them in xvfb-run -a\n");
    return 1;
  }
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  static char name[] = "toolkit_tests";
  static char* wxArgv[] = {name, nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "toolkit_tests: the window toolkit did not start on display %s\n", display);
    return 1;
  }
  wxTheApp->CallOnInit();
  wxSetAssertHandler(
      [](const wxString& file, int line, const wxString&, const wxString& condition, const wxString& message) {
        ADD_FAILURE() << "toolkit assertion " << file.utf8_string() << ":" << line << ": " << condition.utf8_string()
                      << " " << message.utf8_string();
      });
  delete wxLog::SetActiveTarget(new TestLog());
  // No test starts the desktop's browser: a test that looks at what would
  // open installs its own recording launcher.
  SetBrowserLauncher([](const std::string&) { return false; });
  const int result = RUN_ALL_TESTS();
  ClearWxFontCache();
  CloseHelpViewer();
  StopFocusWatch();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
