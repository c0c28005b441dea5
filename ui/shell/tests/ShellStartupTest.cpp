// The shell's start-up without windows: the command line, the choice of the
// window path, the help book, the update schedule, the recent files, the
// script events, the hierarchy question, the splash wait and the hyperlink
// error text.
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/tests/ScopedCommandHandler.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/process/ScopedEnv.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/start/OoAboutData.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/OoRecentFileList.h"
#include "ui/shell/start/StartupScreens.h"
#include "ui/shell/update/UpdateSchedule.h"
#include "ui/shell/WindowProgram.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds the argc and argv that Parse expects, with a program name in front, so a test lists just
// the words a user would type. A failed parse is recorded as a non-fatal failure and the info is
// still returned, so the caller's own checks run as well.
OoCommandLineInfo Parsed(std::vector<std::string> words) {
  words.insert(words.begin(), "vq10");
  std::vector<const char*> argv;
  // The pointers are collected only after the insert above: growing the vector moves its strings,
  // and a short string keeps its characters inside the string object, so pointers taken earlier
  // could dangle. They stay good until the function returns, because words is its own copy.
  for (const std::string& word : words) argv.push_back(word.c_str());
  OoCommandLineInfo info;
  std::string error;
  EXPECT_TRUE(info.Parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
  return info;
}

}  // namespace

// Flags match in any mix of case, and a file name turns the splash off unless -showsplash asks for
// it. Test mode alone leaves showSplash on; the row with "set1" loses it because that word becomes
// the file name.
TEST(CommandLineTest, SplashFlagFileAndModes) {
  struct Case {
    std::vector<std::string> words;
    bool showSplash;
    std::string fileName;
    bool testMode;
  };
  const Case cases[] = {
      {{"-NOSPLASH", "a.vqpx"}, false, "a.vqpx", false},
      {{"-NoSplash", "a.vqpx"}, false, "a.vqpx", false},
      {{"a.vqpx"}, false, "a.vqpx", false},  // a file to open: no splash
      {{"-showsplash", "a.vqpx"}, true, "a.vqpx", false},
      {{}, true, "", false},
      {{"-ut"}, true, "", true},
      {{"--unit-test"}, true, "", true},
      {{"-ut", "set1"}, false, "set1", true},  // the name after "ut" is the file
  };
  for (const Case& c : cases) {
    const OoCommandLineInfo info = Parsed(c.words);
    const std::string what = c.words.empty() ? "(none)" : c.words.front();
    EXPECT_EQ(info.showSplash, c.showSplash) << what;
    EXPECT_EQ(info.fileName, c.fileName) << what;
    EXPECT_EQ(info.testMode, c.testMode) << what;
    // The expected command is derived from the file name rather than listed: no name means a new
    // document, any name means opening one. So {"-ut"} must give kFileNew and {"-ut", "set1"}
    // kFileOpen.
    EXPECT_EQ(info.shellCommand, c.fileName.empty() ? EShellCommand::kFileNew : EShellCommand::kFileOpen) << what;
  }
  EXPECT_TRUE(Parsed({"-Minimized"}).runMinimized);
  EXPECT_TRUE(Parsed({"-MINIMIZE"}).runMinimized);
  EXPECT_FALSE(Parsed({"a.vqpx"}).runMinimized);
}

// Display, test mode and script each get a row in which that condition alone rules the windows
// out. The script and the design differ both in extension and in root element, so the table does
// not show which of the two the choice goes by.
TEST(CommandLineTest, TheWindowPathNeedsADisplayNoTestModeAndNoScript) {
  testsupport::TempConfigFolder folder("vq10-window-path");
  const std::string script = (folder.Root() / "s.xml").string();
  const std::string design = (folder.Root() / "d.vqpx").string();
  testsupport::WriteFileBytes(script, "<?xml version=\"1.0\"?>\n<VQXXMLScript><script/></VQXXMLScript>\n");
  testsupport::WriteFileBytes(design, "<?xml version=\"1.0\"?>\n<VQXXMLDoc/>\n");
  struct Case {
    // An empty DISPLAY counts as no display, while a Wayland name is enough when display is null.
    const char* display;
    const char* wayland;
    std::vector<std::string> words;
    bool window;
  };
  const Case cases[] = {
      {nullptr, nullptr, {}, false},
      {"", nullptr, {design}, false},
      {":5", nullptr, {}, true},
      {":5", nullptr, {design}, true},
      {nullptr, "wayland-0", {design}, true},
      {":5", nullptr, {script}, false},
      {":5", nullptr, {"-ut", design}, false},
      {":5", nullptr, {"--unit-test"}, false},
      {":5", nullptr, {"missing.vqpx"}, true},  // the window path reports it
  };
  for (const Case& c : cases) {
    // Both variables are set for each row, so the display of the machine that runs the tests
    // cannot decide the outcome. The guards are declared inside the loop and end with their row.
    testsupport::ScopedEnv display("DISPLAY", c.display);
    testsupport::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    EXPECT_EQ(IsWindowPathChosen(Parsed(c.words)), c.window)
        << (c.display ? c.display : "-") << " " << (c.words.empty() ? "" : c.words.back());
  }
  // Only the wording is checked here; no display is opened. The text names the display it was
  // given and the two variables to unset.
  EXPECT_EQ(NoDisplayText(":97"),
            "vq10: cannot open the display :97. Unset DISPLAY and WAYLAND_DISPLAY to run without windows.");
}

// A path set in the preference is used as it is and the folder is ignored. With an empty
// preference the folder may come with or without its closing slash; both forms must give the same
// path, without a doubled or missing separator.
TEST(ShellHelpTest, TheBookIsThePreferenceElseMasterInTheProgramFolder) {
  EXPECT_EQ(HelpFilePathFor("", "/opt/p/"), "/opt/p/resources/help/Master.hhp");
  EXPECT_EQ(HelpFilePathFor("", "/opt/p"), "/opt/p/resources/help/Master.hhp");
  EXPECT_EQ(HelpFilePathFor("/srv/help/Book.htb", "/opt/p/"), "/srv/help/Book.htb");
  // The program folder is the folder of the running test program.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  // The folder is returned with a closing slash, which is the first of the two forms that
  // HelpFilePathFor is given above.
  EXPECT_EQ(GetProgramFolder(), self.parent_path().string() + "/");
}

// The rule is now - last > interval, with the difference taken in 32 bits and an interval of 0 or
// less meaning never. 86401 s against 86400 is due and 86400 is not; the last two rows both have a
// difference of 100 s, which is due against 50 but not against 100.
TEST(UpdateScheduleTest, DueOnlyWhenMoreThanTheIntervalHasPassed) {
  struct Case {
    std::int32_t interval;
    std::int32_t last;
    // Wider than the stored last check, so that a row can hold a time beyond 2147483647, the
    // largest signed 32-bit value, such as 2147483658.
    std::int64_t now;
    bool due;
  };
  const Case cases[] = {
      {86400, 1000000000, 1000000000 + 86400, false},  // exactly the interval: not yet
      {86400, 1000000000, 1000000000 + 86401, true},
      {0, 0, 1000000000, false},   // 0 switches the check off
      {-5, 0, 1000000000, false},  // so does any value below 0
      {86400, 0, 1000000000, true},
      // 2^31 + 10 seconds is -2147483638 as a signed 32-bit time; from
      // 2147483558 that is 100 s, by the wrapping difference.
      {50, 2147483558, 2147483658LL, true},
      {100, 2147483558, 2147483658LL, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsUpdateCheckDue(c.interval, c.last, c.now), c.due) << c.interval << " " << c.now;
}

class RecentFilesTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture and so its own folder object. As a member it is built before the
  // test body makes its CVQXApp and is destroyed after that app has gone, so the app never
  // outlives it.
  testsupport::TempConfigFolder m_folder{"vq10-recent"};
};

// The free functions look for the list in the running application, and this test makes no CVQXApp.
// They must then answer with an empty name, an empty list and false instead of failing.
TEST_F(RecentFilesTest, WithoutAnApplicationThereAreNone) {
  EXPECT_EQ(GetRecentFileName(0), "");
  EXPECT_TRUE(GetRecentFileNames().empty());
  EXPECT_FALSE(OpenRecentFile(57616));
}

TEST_F(RecentFilesTest, OnlyTheEntriesBeforeTheFirstEmptyOneCount) {
  CVQXApp app;
  OoRecentFileList& list = app.GetRecentFileList();
  // The assignment goes through the reference into the application's own list, which is the one
  // the free functions below read. A separate list object would leave them looking at the old one.
  list = OoRecentFileList(3);
  list.Add("b");
  list.Add("x");
  list.Remove(0);  // [b, "", ""]
  list.Add("a");   // [a, b, ""]
  ASSERT_EQ(list.GetLeadingEntries(), (std::vector<std::string>{"a", "b"}));
  // The profile's section as another run left it: [a, "", b].
  OoRegistryPreferences::WriteText(OoRecentFileList::kSection, "File1", "a");
  // The keys count from 1 and the entries from 0, so File2 is entry 1. Writing the keys directly
  // makes a gap that Remove would have closed up.
  OoRegistryPreferences::WriteText(OoRecentFileList::kSection, "File2", "");
  OoRegistryPreferences::WriteText(OoRecentFileList::kSection, "File3", "b");
  list.ReadList();
  // GetEntry shows the raw slot, so "b" was read in. The free functions stop at the empty entry 1,
  // which is why GetRecentFileName(2) is empty although slot 2 holds a name.
  EXPECT_EQ(list.GetEntry(2), "b");
  EXPECT_EQ(GetRecentFileNames(), std::vector<std::string>{"a"});
  EXPECT_EQ(GetRecentFileName(0), "a");
  EXPECT_EQ(GetRecentFileName(1), "");
  EXPECT_EQ(GetRecentFileName(2), "");
}

// The requested size is held between 0 and 16: -1 gives 0 and 24 gives 16. With 16 entries the
// last command is 57616 + 15 = 57631, just below the one that is already taken.
TEST_F(RecentFilesTest, TheListIsSizedByMaxMRUCountUpToSixteen) {
  EXPECT_EQ(OoRecentFileList(0).GetSize(), 0);
  EXPECT_TRUE(OoRecentFileList(0).GetLeadingEntries().empty());
  EXPECT_EQ(OoRecentFileList(10).GetSize(), 10);
  // 57616 + 16 would be 57632, the edit command "Clear".
  EXPECT_EQ(OoRecentFileList(24).GetSize(), 16);
  EXPECT_EQ(OoRecentFileList(-1).GetSize(), 0);
  // With two places, adding a, b, c gives [a], [b, a], [c, b]: the newest goes first and the
  // oldest falls off the end. Adding "b" again moves it to the front, [b, c], and makes no second
  // entry.
  OoRecentFileList list(2);
  list.Add("a");
  list.Add("b");
  list.Add("c");
  EXPECT_EQ(list.GetLeadingEntries(), (std::vector<std::string>{"c", "b"}));
  list.Add("b");
  EXPECT_EQ(list.GetLeadingEntries(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(RecentFilesTest, AVanishedFileIsReportedAndItsEntryDropped) {
  CVQXApp app;
  app.GetRecentFileList() = OoRecentFileList(4);
  // Neither file is created. The name added last is entry 0, so command 57616 picks gone.vqpx;
  // kept.vqpx stays because a missing file is noticed only when its entry is opened.
  app.GetRecentFileList().Add((m_folder.Root() / "kept.vqpx").string());
  app.GetRecentFileList().Add((m_folder.Root() / "gone.vqpx").string());
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(OpenRecentFile(57616));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Couldn't find the selected file, make sure it hasn't been deleted, moved or renamed.");
  EXPECT_EQ(GetRecentFileNames(), std::vector<std::string>{(m_folder.Root() / "kept.vqpx").string()});
  // The profile keeps the shorter list.
  EXPECT_EQ(OoRegistryPreferences::ReadText(OoRecentFileList::kSection, "File1", "?"),
            (m_folder.Root() / "kept.vqpx").string());
  // The "?" differs from both expected texts, so an answer that merely handed it back would fail.
  // File2 must really read as empty once the list has shrunk to one name.
  EXPECT_EQ(OoRegistryPreferences::ReadText(OoRecentFileList::kSection, "File2", "?"), "");
  // A list of four has the commands 57616 to 57619. The application's handler throws for the next
  // one, 57620, and does not quietly ignore it.
  EXPECT_THROW(app.OnOpenRecentFile(57616 + 4), std::out_of_range);
}

namespace {

// A document adapter that records its modified flag.
class FlagDocument : public OoShellDocument {
 public:
  bool SaveModified() override { return true; }
  bool OnNewDocument() override { return true; }
  bool OnOpenDocument(const std::string&) override { return true; }
  std::string GetPathName() const override { return std::string(); }
  void SetModified(bool on) override { modified = on; }
  bool modified = true;
};

class ScriptEventTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the handler, the frame recorder and the
  // application already exist when the runner gets its two lines and is set running.
  ScriptEventTest() {
    OoScriptLineQueue batch{{"Failing", 0, "", true}, {"Next", 0, "", false}};
    GetScriptRunner().Enqueue(batch);
    GetScriptRunner().SetState(OoScriptRunner::kRunning);
    GetScriptRunner().SetStopOnError(true);
  }
  // The runner is reached through GetScriptRunner and outlives the fixture, so lines left in it
  // would reach the next test. This body runs before the members are destroyed, while the handler
  // is still registered.
  ~ScriptEventTest() override { GetScriptRunner().Clear(); }

  static constexpr std::uint32_t kCommand = kFirstScriptCommandMessage + 3;
  // Declared ahead of the handler that counts in it, so it is initialised before the handler
  // exists and outlives it.
  int calls = 0;
  // Returning false is what makes the command a failed one. The count shows whether a message got
  // as far as the handler at all.
  ScopedCommandHandler failing{kCommand, [this](int, std::string) {
                                 ++calls;
                                 return false;
                               }};
  testsupport::MainFrameRecorder frame;
  CVQXApp app;
};

}  // namespace

TEST_F(ScriptEventTest, AFailedCommandWithStopOnErrorEndsTheScript) {
  struct Case {
    bool exitOnFinish;
    std::uint32_t posted;
  };
  for (const Case c : {Case{false, kCmdKillScript}, Case{true, kCmdExitRequest}}) {
    // Drops the messages of the pass before, so that the check below sees only what this failure
    // posted.
    frame.Clear();
    OoScriptLineQueue batch{{"Failing", 0, "", true}, {"Next", 0, "", false}};
    // A failure empties the queue, so the second pass would have nothing to stop unless the lines
    // were queued again. The state and both switches are set anew for the same reason: neither
    // pass leans on what the other left.
    GetScriptRunner().Enqueue(batch);
    GetScriptRunner().SetState(OoScriptRunner::kRunning);
    GetScriptRunner().SetStopOnError(true);
    GetScriptRunner().SetExitOnFinish(c.exitOnFinish);
    // The result says that the message was taken, not that the command succeeded: it is true here
    // although the handler returns false.
    EXPECT_TRUE(app.PreTranslateScriptMessage(kCommand, 0, "", true));
    // The exit-on-finish switch decides what follows the failure: without it the script is ended,
    // with it the whole program is asked to exit.
    EXPECT_TRUE(frame.Has(c.posted, 0)) << c.posted;
    EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
  }
  EXPECT_EQ(calls, 2);
}

// Each call breaks one condition: a script command whose last argument is false, then a message
// that is no script command with that argument true. Both lines from the constructor must still be
// queued, so a refused message uses up nothing.
TEST_F(ScriptEventTest, AnEventForAnotherWindowRunsNothing) {
  EXPECT_FALSE(app.PreTranslateScriptMessage(kCommand, 0, "", false));
  EXPECT_FALSE(app.PreTranslateScriptMessage(0x9000, 0, "", true));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(GetScriptRunner().GetQueue().size(), 2u);
  EXPECT_TRUE(frame.messages.empty());
}

// Leaving takes two steps. The command only sets exitWhenIdle and posts nothing; the next idle
// pass posts kCmdAppExit and clears the flag, so a further idle pass does not post it a second
// time.
TEST_F(ScriptEventTest, TheExitRequestEndsTheProgramAtTheNextIdlePass) {
  EXPECT_TRUE(app.OnCommand(kCmdExitRequest));
  EXPECT_TRUE(frame.messages.empty());
  // Without a document the idle pass still asks the frame to close.
  app.OnIdle();
  EXPECT_EQ(frame.Codes(), std::vector<std::uint32_t>{kCmdAppExit});
  EXPECT_FALSE(app.exitWhenIdle);
  app.OnIdle();
  EXPECT_EQ(frame.Codes().size(), 1u);
}

TEST(HierarchyQuestionTest, NoLeavesTheCheckOffUnsavedYesSavesItOn) {
  testsupport::TempConfigFolder folder("vq10-hierarchy");
  OoMathPrefs& math = GetMathPrefs();
  // SetValue changes the value in memory only, while Load brings back what was stored. The test
  // uses that difference to tell an answer that was saved from one that was not.
  math.SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(0));
  {
    testsupport::MessageBoxRecorder boxes(0);  // No
    OfferHierarchyCheck();
    EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgHierarchyCheckOff});
  }
  EXPECT_EQ(math.GetInt(OoMathPrefs::kDoHierarchyCheck), 0);
  // Nothing was stored: reading the file back does not bring the 0.
  math.SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(1));
  // Had No stored its 0, this load would replace the 1 set just above with it.
  math.Load();
  EXPECT_EQ(math.GetInt(OoMathPrefs::kDoHierarchyCheck), 1);
  math.SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(0));
  {
    testsupport::MessageBoxRecorder boxes(1);  // Yes
    OfferHierarchyCheck();
    EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgHierarchyCheckOff});
  }
  EXPECT_EQ(math.GetInt(OoMathPrefs::kDoHierarchyCheck), 1);
  // The reverse check: memory is set to 0, and the load must bring back the 1 that Yes saved.
  math.SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(0));
  math.Load();
  EXPECT_EQ(math.GetInt(OoMathPrefs::kDoHierarchyCheck), 1);
  {
    // Checking on: no question.
    testsupport::MessageBoxRecorder boxes;
    OfferHierarchyCheck();
    EXPECT_TRUE(boxes.Ids().empty());
  }
}

namespace {

// A clock that moves only when the wait sleeps.
class FakeSplashClock {
 public:
  // Installs a pair of functions, one that tells the time and one that sleeps, both holding this
  // object's address. The object must therefore stay in place for as long as they are installed. A
  // wait that polled the time without sleeping would never end with this clock.
  explicit FakeSplashClock(std::int32_t start) : m_now(start) {
    SetSplashClock([this] { return m_now; },
                   [this](int ms) {
                     // The sum is made in unsigned arithmetic because signed overflow is undefined
                     // in C++. Starting at INT_MAX - 100, a sleep of 1000 ms in all brings the
                     // clock to INT_MIN + 899, as a wrapping 32-bit tick would.
                     m_now = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_now) + ms);
                     slept += ms;
                   });
  }
  // Takes the two functions out before the object they point to is gone.
  ~FakeSplashClock() { SetSplashClock({}, {}); }
  // The total of all sleeps, so the test does not depend on whether the wait sleeps once or in
  // many short steps.
  std::int64_t slept = 0;

 private:
  std::int32_t m_now;
};

}  // namespace

// The wait is closingTick - closeAt as a wrapping 32-bit difference, and nothing when that is not
// positive: 1000 - 300 = 700, while 1000 - 1500 = -500 gives 0. Comparing the two ticks directly
// would fail the row at INT_MAX - 100, where the closing tick is the smaller number although it
// lies 1000 ms ahead.
TEST(SplashWaitTest, TheSplashStaysItsTimeAndNoLonger) {
  struct Case {
    std::int32_t closeAt;      // the tick when the frame asks to close it
    std::int32_t closingTick;  // shown at the tick 1000 ms before
    std::int64_t wait;
  };
  const Case cases[] = {
      {300, 1000, 700},  // shown at 0 for 1000 ms, closed at 300
      {1000, 1000, 0},   // its time is up
      {1500, 1000, 0},   // past it
      {0, 0, 0},         // SplashTimeMS 0
      // Shown at INT_MAX - 100 for 1000 ms: the closing tick wraps to
      // INT_MIN + 899; closed at once it waits the full 1000 ms.
      {INT_MAX - 100, INT_MIN + 899, 1000},
      // Closed 200 ms after the wrap (INT_MIN + 99): 800 ms more.
      {INT_MIN + 99, INT_MIN + 899, 800},
  };
  for (const Case& c : cases) {
    FakeSplashClock clock(c.closeAt);
    WaitForSplashTime(c.closingTick);
    EXPECT_EQ(clock.slept, c.wait) << c.closeAt;
  }
}

TEST(AboutTextTest, HyperlinkErrorsNameTheAddressAndTheCode) {
  struct Case {
    int code;
    std::string text;
  };
  const Case cases[] = {
      {33, "Unable to open hyperlink: http://x\n\nUnknown Error (33) occurred."},
      {1, "Unable to open hyperlink: http://x\n\nUnknown Error (1) occurred."},
      {31,
       "Unable to open hyperlink: http://x\n\nThere is no application associated\nwith the given filename "
       "extension."},
      {26, "Unable to open hyperlink: http://x\n\nA sharing violation occurred. "},
  };
  for (const Case& c : cases) {
    // A new recorder for each code, so that Texts holds the one message of this row.
    testsupport::MessageBoxRecorder boxes;
    ShowHyperlinkError(c.code, "http://x");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text}) << c.code;
  }
}

TEST(AboutTextTest, TheBuildDateIsWrittenInEnglish) {
  // python3: datetime.datetime.fromtimestamp(1504310400, datetime.timezone.utc) -> 2017-09-02 00:00:00
  //          1505224799 -> 2017-09-12 13:59:59, 0 -> 1970-01-01, 951782400 -> 2000-02-29
  EXPECT_EQ(FormatBuildDate(1504310400), "Sep 2 2017");
  // The time is read as UTC: this one is 13:59:59 on the 12th, which is already the 13th in zones
  // far enough east, and time 0 would fall in 1969 west of Greenwich. The day has no leading zero,
  // as in "Sep 2".
  EXPECT_EQ(FormatBuildDate(1505224799), "Sep 12 2017");
  EXPECT_EQ(FormatBuildDate(0), "Jan 1 1970");
  EXPECT_EQ(FormatBuildDate(951782400), "Feb 29 2000");
}

TEST(AboutTextTest, TheLinkButtonsOpenTheirPagesAndReportAFailure) {
  std::vector<std::string> opened;
  int answer = 31;  // no browser
  // The function holds opened and answer by reference, so changing answer later in the test
  // changes what the next click gets. The former opener is put back at the end, before these
  // locals are gone.
  const HyperlinkOpener previous = SetHyperlinkOpener([&](const std::string& address) {
    opened.push_back(address);
    return answer;
  });
  const testsupport::ScopedPreference home(GetCustDataPrefs(), OoCustDataPrefs::kHomePageAddress,
                                           OoValue(std::string("https://home.example.org/")));
  const testsupport::ScopedPreference update(GetCustDataPrefs(), OoCustDataPrefs::kUpdatePageAddress,
                                             OoValue(std::string("https://home.example.org/updates")));
  // Created after both addresses are set, because the object already has its buttons enabled or
  // greyed once it is built.
  OoAboutData about;
  EXPECT_EQ(about.homePageEnabled, 1);
  EXPECT_EQ(about.updatePageEnabled, 1);
  EXPECT_EQ(about.title, "About Tessaryn");
  EXPECT_EQ(about.versionLine, "Version: 10.0.7.0 64-bit");
  OoControlLinks links;
  {
    testsupport::MessageBoxRecorder boxes;
    // Validate returns true even though the page did not open; the failure shows only in the
    // message box, whose text carries the opener's code 31.
    EXPECT_TRUE(about.Validate(links, OoAboutData::kHomePageButton));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(about.linkAddress, opened[0]);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{HyperlinkErrorText(31, opened[0])});
  }
  answer = 42;  // opened
  {
    testsupport::MessageBoxRecorder boxes;
    EXPECT_TRUE(about.Validate(links, OoAboutData::kUpdatePageButton));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://home.example.org/", "https://home.example.org/updates"}));
    EXPECT_TRUE(boxes.Texts().empty());
    // Any other control opens nothing.
    EXPECT_TRUE(about.Validate(links, 102));
    EXPECT_EQ(opened.size(), 2u);
  }
  SetHyperlinkOpener(previous);
}

// The About box names this program and its licence and no postal address;
// the web addresses are settings, empty by default: their buttons are greyed
// and open nothing.
TEST(AboutTextTest, WithoutAddressesTheLinkButtonsAreGreyedAndOpenNothing) {
  std::vector<std::string> opened;
  const HyperlinkOpener previous = SetHyperlinkOpener([&](const std::string& address) {
    opened.push_back(address);
    return 42;
  });
  // These read the defaults, not the current values, so the check holds whatever a preference is
  // set to at the moment.
  EXPECT_EQ(GetCustDataPrefs().GetDefault(OoCustDataPrefs::kHomePageAddress).ToString(), "");
  EXPECT_EQ(GetCustDataPrefs().GetDefault(OoCustDataPrefs::kUpdatePageAddress).ToString(), "");
  EXPECT_EQ(GetCustDataPrefs().GetDefault(OoCustDataPrefs::kSupportAddress).ToString(), "");
  // The empty addresses are set explicitly, so the greyed buttons do not depend on values that are
  // already in the preferences.
  const testsupport::ScopedPreference home(GetCustDataPrefs(), OoCustDataPrefs::kHomePageAddress,
                                           OoValue(std::string()));
  const testsupport::ScopedPreference update(GetCustDataPrefs(), OoCustDataPrefs::kUpdatePageAddress,
                                             OoValue(std::string()));
  OoAboutData about;
  EXPECT_EQ(about.makerLines.substr(0, 11), "Tessaryn 10");
  EXPECT_NE(about.notice.find("licence"), std::string::npos) << about.notice;
  EXPECT_EQ(about.homePageEnabled, 0);
  EXPECT_EQ(about.updatePageEnabled, 0);
  OoControlLinks links;
  testsupport::MessageBoxRecorder boxes;
  // Calling Validate directly gets past the greyed button, so the empty address itself has to stop
  // the opening. The opener here would answer 42, which raises no message; only the opened list
  // can show a call that should not have happened.
  EXPECT_TRUE(about.Validate(links, OoAboutData::kHomePageButton));
  EXPECT_TRUE(about.Validate(links, OoAboutData::kUpdatePageButton));
  SetHyperlinkOpener(previous);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(boxes.Texts().empty());
}
