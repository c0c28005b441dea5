/*
 * Checks the filter lists, added extensions, start folders and results of the file dialogs, mostly
 * without opening one. With a RecordingRunner in place a test queues answers, calls an Ask
 * function and then compares the recorded requests and the result. The runner and the candidate
 * file hooks outlive a single test, so whoever replaces them puts the former ones back. The last
 * test records nothing: it opens the desktop's own dialog and closes it with a typed Escape from a
 * timer.
 */
#include "ui/toolkit/dialogs/FileDialogs.h"

#include "design/tables/CandidateFileName.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Stands in for the desktop's dialog for the length of a test: records every
// request and answers from the front of its answers (cancel when none).
class RecordingRunner {
 public:
  // The installed lambda holds this, which is why copying is deleted. m_previous is declared last,
  // so requests and answers already exist when the runner that uses them is installed.
  RecordingRunner()
      : m_previous(SetFileDialogRunner([this](const OoFileDialogRequest& request) {
          requests.push_back(request);
          if (answers.empty()) return OoFileDialogAnswer{};
          OoFileDialogAnswer answer = answers.front();
          answers.pop_front();
          return answer;
        })) {}
  // Puts the former runner back before the members go, as the lambda would otherwise reach a dead
  // object.
  ~RecordingRunner() { SetFileDialogRunner(m_previous); }
  RecordingRunner(const RecordingRunner&) = delete;
  RecordingRunner& operator=(const RecordingRunner&) = delete;

  std::vector<OoFileDialogRequest> requests;
  std::deque<OoFileDialogAnswer> answers;

 private:
  FileDialogRunner m_previous;
};

std::vector<std::string> TextsOf(const std::vector<OoFileFilter>& filters) {
  std::vector<std::string> texts;
  for (const OoFileFilter& filter : filters) texts.push_back(filter.text);
  return texts;
}

// The extension counts only at the end of the path and in either case: "RUN1.XML" stays,
// "notes.txt" gets ".xml" appended rather than exchanged, and the ".xml" in a folder's name does
// not help "run1".
TEST(FileDialogs, EnsureFileExtensionWithTheScriptFilter) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"run1", "run1.xml"},
      {"RUN1.XML", "RUN1.XML"},
      {"notes.txt", "notes.txt.xml"},
      {"/home/me/a.xml/run1", "/home/me/a.xml/run1.xml"},
      {"/home/me/run1.Xml", "/home/me/run1.Xml"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnsureFileExtension(c.path, {"*.xml"}, "*.xml"), c.expected) << c.path;
}

TEST(FileDialogs, EnsureFileExtensionWithSeveralPatternsAndEmptyOnes) {
  const std::vector<std::string> candidates = {"*.cndx", "*.cnd"};
  // The path already matches the second candidate apart from case, so "*.cndx" is not applied.
  EXPECT_EQ(EnsureFileExtension("points.CND", candidates, "*.cndx"), "points.CND");
  // Without a match the last argument decides, not the first candidate.
  EXPECT_EQ(EnsureFileExtension("points", candidates, "*.cnd"), "points.cnd");
  // An empty pattern matches only an empty path.
  EXPECT_EQ(EnsureFileExtension("", {""}, "*.xml"), "");
  EXPECT_EQ(EnsureFileExtension("points", {""}, "*.xml"), "points.xml");
}

// Each letter turns into a class of its two cases, so a case-sensitive glob matches both; stars,
// dots and digits stay, as "*.vq8" shows with its 8.
TEST(FileDialogs, PatternsGoToTheDesktopAsCaseClasses) {
  EXPECT_EQ(CaseInsensitivePattern("*.cndx"), "*.[cC][nN][dD][xX]");
  EXPECT_EQ(CaseInsensitivePattern("*.vq8"), "*.[vV][qQ]8");
  EXPECT_EQ(CaseInsensitivePattern("*"), "*");
}

TEST(FileDialogs, FilterListsNeedOnePatternPerDescription) {
  EXPECT_THROW(MakeFileFilters({"A", "B"}, {"*.a"}, ""), std::invalid_argument);
  // One pattern: no all-files entry even when it is described.
  EXPECT_EQ(TextsOf(MakeFileFilters({"XML Script File"}, {"*.xml"}, "Script Files")),
            std::vector<std::string>{"XML Script File (*.xml)"});
}

TEST(FileDialogs, TheCandidateOpenDialogHasTheAllFilesEntryFirst) {
  RecordingRunner runner;
  // The answer holds whether the user accepted, the path and the index of the chosen filter,
  // counted from 0; here 2 is the legacy entry, as the all-files entry takes 0.
  runner.answers.push_back({true, "/data/points.cnd", 2});
  // Setting null clears both hooks and hands back the old ones, so a dialog that appears below can
  // only come from InstallFileDialogs.
  const CandidateFileOpenHook previousOpen = SetCandidateFileOpenHook(nullptr);
  const CandidateFileDialogHook previousSave = SetCandidateFileDialogHook(nullptr);
  InstallFileDialogs();
  std::string chosen;
  EXPECT_TRUE(AskCandidateFileToOpen(chosen));
  EXPECT_EQ(chosen, "/data/points.cnd");
  // An ASSERT, because the reference below needs a first request.
  ASSERT_EQ(runner.requests.size(), 1u);
  const OoFileDialogRequest& request = runner.requests[0];
  EXPECT_EQ(request.kind, EFileDialogKind::kOpen);
  EXPECT_EQ(request.initialName, "*.cndx");
  EXPECT_EQ(request.initialFolder, "");
  EXPECT_EQ(TextsOf(request.filters),
            (std::vector<std::string>{"All candidate files (*.cndx,*.cnd)", "XML Candidate File (*.cndx)",
                                      "Legacy Candidate File (*.cnd)"}));
  // The all-files entry joins its patterns with a semicolon, while its visible text lists them
  // with a comma.
  EXPECT_EQ(request.filters[0].pattern, "*.[cC][nN][dD][xX];*.[cC][nN][dD]");
  EXPECT_EQ(request.filters[1].pattern, "*.[cC][nN][dD][xX]");
  EXPECT_EQ(request.filters[2].pattern, "*.[cC][nN][dD]");
  // Masked, so further style bits in the request do not fail the test.
  EXPECT_EQ(request.style & (wxFD_OPEN | wxFD_FILE_MUST_EXIST), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  SetCandidateFileOpenHook(previousOpen);
  SetCandidateFileDialogHook(previousSave);
}

TEST(FileDialogs, TheCandidateSaveDialogIsTheProgramsCandidateFileHook) {
  RecordingRunner runner;
  // The user typed a name without extension with the legacy filter chosen.
  runner.answers.push_back({true, "/data/My Candidates", 1});
  const CandidateFileOpenHook previousOpen = SetCandidateFileOpenHook(nullptr);
  const CandidateFileDialogHook previousSave = SetCandidateFileDialogHook(nullptr);
  InstallFileDialogs();
  std::string chosen;
  EXPECT_TRUE(AskCandidateFileName(MakeCandidateFileName({}), chosen));
  EXPECT_EQ(chosen, "/data/My Candidates.cnd");
  ASSERT_EQ(runner.requests.size(), 1u);
  const OoFileDialogRequest& request = runner.requests[0];
  EXPECT_EQ(request.kind, EFileDialogKind::kSave);
  EXPECT_EQ(request.initialName, "My Candidates.cndx");
  EXPECT_EQ(TextsOf(request.filters),
            (std::vector<std::string>{"XML Candidate File (*.cndx)", "Legacy Candidate File (*.cnd)"}));
  EXPECT_EQ(request.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // A cancel leaves the path as it was.
  chosen = "kept";
  // The one queued answer is used up, so this call is cancelled.
  EXPECT_FALSE(AskCandidateFileName("My Candidates.cndx", chosen));
  EXPECT_EQ(chosen, "kept");
  SetCandidateFileOpenHook(previousOpen);
  SetCandidateFileDialogHook(previousSave);
}

TEST(FileDialogs, ASaveWithoutAReportedFilterTakesTheFirstPattern) {
  RecordingRunner runner;
  runner.answers.push_back({true, "/data/run1", -1});
  OoFileName result;
  EXPECT_TRUE(AskScriptFileToSave(result));
  // Index -1 names no filter to take a pattern from, yet "run1" still gets ".xml".
  EXPECT_EQ(result.GetPath(), "/data/run1.xml");
  EXPECT_EQ(runner.requests[0].initialName, "*.xml");
  EXPECT_EQ(TextsOf(runner.requests[0].filters), std::vector<std::string>{"XML Script File (*.xml)"});
}

TEST(FileDialogs, OpenDialogsAnswerTheChosenFileOrLeaveTheResult) {
  RecordingRunner runner;
  runner.answers.push_back({true, "/data/report.txt", 0});
  OoFileName result("before");
  // Descriptions and patterns are comma-separated lists paired by position.
  EXPECT_TRUE(AskOpenFileName(result, "a.txt", "Text File,Report File", "*.txt,*.rpt"));
  EXPECT_EQ(result.GetPath(), "/data/report.txt");
  // No all-files entry through AskOpenFileName.
  EXPECT_EQ(TextsOf(runner.requests[0].filters),
            (std::vector<std::string>{"Text File (*.txt)", "Report File (*.rpt)"}));
  // No answer is left, so this is a cancel, and the path from the first call must survive it.
  EXPECT_FALSE(AskScriptFileToOpen(result));
  EXPECT_EQ(result.GetPath(), "/data/report.txt");
  EXPECT_EQ(runner.requests[1].initialName, "*.xml");
}

TEST(FileDialogs, TheRunDialogStartsFromTheScriptFolderAndRemembersTheLastOne) {
  RecordingRunner runner;
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  // The preferences are shared with other tests, so the value is kept here and restored at the
  // end.
  const OoValue previous = prefs.GetValue(OoCustDataPrefs::kScriptPath);
  prefs.SetValue(OoCustDataPrefs::kScriptPath, OoValue(std::string("/srv/scripts")));

  // A cancel with an empty result forgets the folder.
  OoFileName result;
  // Brings the remembered folder to a known state, whatever dialogs ran earlier.
  EXPECT_FALSE(AskScriptFileToRun(result));
  // Changed after that first call, so a start in "/srv/other" shows that the preference is read
  // anew for the second.
  prefs.SetValue(OoCustDataPrefs::kScriptPath, OoValue(std::string("/srv/other")));
  runner.answers.push_back({true, "/home/me/tests/run2.xml", 0});
  EXPECT_TRUE(AskScriptFileToRun(result));
  EXPECT_EQ(result.GetPath(), "/home/me/tests/run2.xml");
  // Cancelled with a result: its folder is the next start.
  EXPECT_FALSE(AskScriptFileToRun(result));

  ASSERT_EQ(runner.requests.size(), 3u);
  EXPECT_EQ(runner.requests[1].initialFolder, "/srv/other");
  // Request 2 is the third call, made after run2.xml was chosen, so the remembered folder now goes
  // before the preference.
  EXPECT_EQ(runner.requests[2].initialFolder, "/home/me/tests");
  EXPECT_EQ(runner.requests[1].initialName, "");
  EXPECT_EQ(TextsOf(runner.requests[1].filters), std::vector<std::string>{"XML Script File (*.xml)"});

  // Cancelling with an empty result again starts the next one from the preference.
  OoFileName empty;
  // This cancel is request 3, whose start folder is not checked; it only clears the remembered
  // folder so that request 4 falls back to the preference.
  EXPECT_FALSE(AskScriptFileToRun(empty));
  EXPECT_FALSE(AskScriptFileToRun(empty));
  EXPECT_EQ(runner.requests[4].initialFolder, "/srv/other");
  prefs.SetValue(OoCustDataPrefs::kScriptPath, previous);
}

TEST(FileDialogs, TheFolderBrowserAnswersThePickedFolder) {
  RecordingRunner runner;
  runner.answers.push_back({true, "/home/me/designs", -1});
  std::string folder = "before";
  EXPECT_TRUE(BrowseForFolder(folder, nullptr, "Choose a folder"));
  EXPECT_EQ(folder, "/home/me/designs");
  EXPECT_EQ(runner.requests[0].kind, EFileDialogKind::kFolder);
  EXPECT_EQ(runner.requests[0].title, "Choose a folder");
  // Cancelled for want of an answer; the folder picked before must stay.
  EXPECT_FALSE(BrowseForFolder(folder, nullptr, "Choose a folder"));
  EXPECT_EQ(folder, "/home/me/designs");
}

// The Ask call blocks while the desktop's dialog is open, so the test can act on it only from the
// timer, whose events still arrive meanwhile.
TEST(FileDialogs, TheDesktopOpenDialogClosedWithEscapeAnswersFalse) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(400, 300));
  frame->Show();
  PumpUntil([frame] { return frame->IsShownOnScreen(); });
  bool sawDialog = false;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The desktop's file chooser is a toplevel of GTK's own.
    GtkWidget* chooser = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
      auto* widget = static_cast<GtkWidget*>(item->data);
      if (GTK_IS_FILE_CHOOSER(widget) && gtk_widget_get_mapped(widget)) chooser = widget;
    }
    // Only the list belongs to the caller, not the windows in it, so the list alone is freed.
    g_list_free(toplevels);
    // The count rises only while a chooser is mapped, since the null test ends the condition
    // first. The first nine ticks return and the tenth goes on, about half a second after the
    // dialog shows at 50 ms a tick.
    if (chooser == nullptr || ++ticks < 10 || sawDialog) return;
    // Set before events are pumped below, as the timer can fire again during that wait and would
    // type a second Escape.
    sawDialog = true;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(chooser), &x, &y);
    wxUIActionSimulator input;
    // Simulated input uses screen coordinates, so the window's origin is added to half its width
    // and to 10 pixels from its top.
    input.MouseMove(x + gtk_widget_get_allocated_width(chooser) / 2, y + 10);
    PumpUntil([] { return false; }, 100);
    input.Char(WXK_ESCAPE);
  });
  timer.Start(50);
  OoFileName result("untouched.xml");
  const bool accepted = AskScriptFileToOpen(result);
  // The handler holds this test's locals by reference, so the timer stops once the dialog has
  // closed.
  timer.Stop();
  EXPECT_TRUE(sawDialog);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(result.GetPath(), "untouched.xml");
  frame->Destroy();
  // The condition is never true, so this simply pumps events for its time limit and lets the
  // deferred destruction of the frame take place.
  PumpUntil([] { return false; }, 50);
}

}  // namespace
