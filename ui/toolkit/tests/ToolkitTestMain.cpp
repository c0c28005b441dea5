// The toolkit tests' main: starts wxWidgets once for the whole run (listing
// the tests needs no display; running them without one fails clearly).
// Toolkit assertions and log errors go to the test output, never a dialog.
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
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
#include <string>

#include <gtk/gtk.h>

namespace {

class TestLog : public wxLog {
 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
    if (level <= wxLOG_Error) ADD_FAILURE() << "toolkit error: " << text.utf8_string();
  }
};

// The clipboard mode (another process for the paste tests, see
// ClipboardOwnerProcess): owns the desktop's clipboard with the text of the
// file, as text or under the target given, and serves it until killed, a
// minute at most.
int OwnClipboard(const char* path, const char* target) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 1;
  std::string text;
  char buffer[4096];
  for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, read);
  std::fclose(file);
  if (!gtk_init_check(nullptr, nullptr)) return 1;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (target == nullptr) {
    gtk_clipboard_set_text(clipboard, text.c_str(), static_cast<gint>(text.size()));
  } else {
    static std::string served;
    served = text;
    const GtkTargetEntry entry{const_cast<gchar*>(target), 0, 0};
    gtk_clipboard_set_with_data(
        clipboard, &entry, 1,
        [](GtkClipboard*, GtkSelectionData* data, guint, gpointer) {
          gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                                 reinterpret_cast<const guchar*>(served.data()), static_cast<gint>(served.size()));
        },
        nullptr, nullptr);
  }
  g_timeout_add_seconds(
      kClipboardOwnerServesSeconds,
      [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  gtk_main();
  return 0;
}

bool ListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], kOwnClipboardOption) == 0)
    return OwnClipboard(argv[2], argc == 4 ? argv[3] : nullptr);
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
