// The shell's windows on a display: the splash window, the About box and the
// window path's start-up with doubles for the document, frame and pane.
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "builders/plans/WizardDesignOption.h"
#include "document/study/OoDesignWizardResult.h"
#include "document/study/OoDocument.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/start/OoSplashDialog.h"
#include "ui/shell/start/StartupScreens.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/wizard/DesignChoices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/generic/prntdlgg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs pending events until a modal dialog is on the screen and returns it. The result is null
// when PumpUntil gives up first, so callers check it before use.
wxDialog* ShownModalBox() {
  wxDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxDialog*>(window);
      // The cast and IsModal leave out frames and modeless windows. The loop does not stop at a
      // match, so with several modal boxes the last in the list is taken.
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  // The condition is never true, so this handles events for its whole limit and the box can finish
  // its layout and painting before the caller reads it or presses a button.
  PumpUntil([] { return false; }, 50);
  return found;
}

// Searches the children depth first, each child before its own descendants. It compares the id
// ControlIdOf gives, not the wx window id, and it never tests root itself.
wxWindow* Find(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = Find(child, id)) return inner;
  }
  return nullptr;
}

// A missing control gives the text "(no control)", which then shows in the failed comparison
// instead of a null pointer being followed.
std::string LabelOf(wxWindow* root, int id) {
  wxWindow* window = Find(root, id);
  return window != nullptr ? window->GetLabel().utf8_string() : std::string("(no control)");
}

// Finds the button by its control id, but the click carries the button's wx id, because wx matches
// handlers by that one. The event goes straight to the handler, so neither pointer nor focus
// matters.
void Press(wxDialog* box, int id) {
  wxWindow* button = Find(box, id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// The distinct colours at a grid of points of a saved picture.
std::set<std::uint32_t> ColoursIn(const std::string& png, int width, int height) {
  std::set<std::uint32_t> colours;
  // For 639 by 472 the steps are 71 and 52, which gives x = 5, 76 ... 573 and y = 5, 57 ... 421,
  // 81 points in all. Both sizes must be at least 9, or a step becomes 0.
  for (int x = 5; x < width; x += width / 9)
    for (int y = 5; y < height; y += height / 9) {
      const OoColor colour = PngPixel(png, x, y);
      colours.insert(static_cast<std::uint32_t>(colour.ToInt()));
    }
  return colours;
}

// Replaces the splash's clock and its sleep with counters, so a test checks waiting times without
// waiting. The hooks hold this object's address: it must stay in place while they are set.
class FakeClock {
 public:
  FakeClock() {
    SetSplashClock([this] { return now; },
                   [this](int ms) {
                     now += ms;
                     slept += ms;
                   });
  }
  // Empty functions take the hooks out before the counters they point to are gone.
  ~FakeClock() { SetSplashClock({}, {}); }
  std::int32_t now = 0;
  // Sums the sleeps only. A test that assigns now moves the time on without adding to it.
  std::int64_t slept = 0;
};

// gtest makes a new fixture for each test, so both folders are constructed anew every time.
class ShellWindowsTest : public ::testing::Test {
 protected:
  testsupport::TempConfigFolder m_config{"vq10-shell-gui"};
  ScratchFolder m_scratch{"shell"};
};

}  // namespace

TEST_F(ShellWindowsTest, TheSplashShowsItsPictureAndStaysItsTime) {
  // Must exist before ShowSplash, so that the splash takes its starting time, 0, from the fake
  // clock.
  FakeClock clock;
  ShowSplash(1000);
  ASSERT_TRUE(IsSplashShown());
  OoSplashDialog* splash = GetSplashDialog();
  ASSERT_NE(splash, nullptr);
  auto* box = dynamic_cast<wxTopLevelWindow*>(splash->GetBox());
  ASSERT_NE(box, nullptr);
  // The window system shows and sizes a window some time after the request, so the test waits for
  // both before it checks the size.
  PumpUntil([box] { return box->IsShownOnScreen() && box->GetClientSize() == wxSize(639, 472); });
  EXPECT_EQ(box->GetClientSize(), wxSize(639, 472));
  PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(box->HasFlag(wxSTAY_ON_TOP));
  const std::string png = (m_scratch.Path() / "splash.png").string();
  ASSERT_TRUE(SaveWindowPng(*box, png));
  // A window that was never painted would give one colour at all the points.
  EXPECT_GT(ColoursIn(png, 639, 472).size(), 1u);
  // The frame is made 300 ms after the splash showed.
  clock.now = 300;
  CloseSplash();
  // The splash is to stay 1000 ms and 300 have passed, so CloseSplash sleeps the remaining 700.
  EXPECT_EQ(clock.slept, 700);
  EXPECT_FALSE(IsSplashShown());
  PumpUntil([] { return false; }, 50);
}

TEST_F(ShellWindowsTest, TheAboutBoxShowsTheVersionAndTheBuildDate) {
  std::string title, version, date;
  const std::string png = (m_scratch.Path() / "about.png").string();
  bool saved = false;
  // Queued before the command is sent, because OnCommand does not return while the modal box is
  // open; the box's own event loop runs this. The locals captured by reference are still alive
  // then.
  wxTheApp->CallAfter([&] {
    wxDialog* box = ShownModalBox();
    ASSERT_NE(box, nullptr);
    title = box->GetTitle().utf8_string();
    version = LabelOf(box, 102);
    date = LabelOf(box, 103);
    saved = SaveWindowPng(*box, png);
    // Closes the box, which lets OnCommand return. Everything read from the box has to be read
    // before this.
    Press(box, 1);
  });
  CVQXApp app;
  EXPECT_TRUE(app.OnCommand(kCmdAppAbout));
  EXPECT_EQ(title, "About Tessaryn");
  EXPECT_EQ(version, "Version: 10.0.7.0 64-bit");
  EXPECT_EQ(date, "Build date: " + GetBuildDateText());
  ASSERT_TRUE(saved);
  EXPECT_GT(ColoursIn(png, 200, 150).size(), 1u);
}

TEST_F(ShellWindowsTest, ShowAboutOnStartupShowsTheAboutBoxAndNoSplash) {
  // Both preferences are on, so the test shows that the About box takes the place of the splash.
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kShowAboutOnStartup, OoValue(1));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kShowSplash, OoValue(1));
  std::string title;
  wxTheApp->CallAfter([&] {
    wxDialog* box = ShownModalBox();
    ASSERT_NE(box, nullptr);
    title = box->GetTitle().utf8_string();
    Press(box, 1);
  });
  ShowStartupScreen(true, 1000);
  EXPECT_EQ(title, "About Tessaryn");
  EXPECT_FALSE(IsSplashShown());
  // kShowSplash stays 1, so in the next call it is the false argument that keeps the splash away.
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kShowAboutOnStartup, OoValue(0));
  // The flag off: neither.
  ShowStartupScreen(false, 1000);
  EXPECT_FALSE(IsSplashShown());
}

namespace {

// One log shared by the document and the frame doubles, so a test can check the order of calls
// across both. They hold references to it: declare it before the app, so that it is destroyed
// after it.
struct Record {
  std::vector<std::string> calls;
  bool saveAnswer = true;  // the answer to the save question
};

class DoubleDocument : public OoShellDocument {
 public:
  explicit DoubleDocument(Record& record) : m_record(record) {}
  bool SaveModified() override {
    m_record.calls.push_back("save?");
    // Read at each call, so a test can change the answer while the app runs.
    return m_record.saveAnswer;
  }
  bool OnNewDocument() override {
    m_record.calls.push_back("new");
    return true;
  }
  bool OnOpenDocument(const std::string& path) override {
    m_record.calls.push_back("open " + path);
    return true;
  }
  // The empty path makes the document an untitled one, whatever was opened.
  std::string GetPathName() const override { return std::string(); }
  void SetModified(bool) override {}

 private:
  Record& m_record;
};

class DoubleFrame : public OoShellFrame {
 public:
  explicit DoubleFrame(Record& record) : m_record(record) {}
  void Show(bool minimized) override { m_record.calls.push_back(minimized ? "show minimized" : "show"); }
  bool OnCommand(int) override { return false; }

 private:
  Record& m_record;
};

// The factories keep a reference to the record, which must outlive the template and all the
// objects made from it. The pane logs nothing, so the plain base class serves.
OoDocTemplate DoublesTemplate(Record& record) {
  OoDocTemplate doubles;
  doubles.documentFactory = [&record] { return std::make_unique<DoubleDocument>(record); };
  doubles.frameFactory = [&record](OoShellDocument&) { return std::make_unique<DoubleFrame>(record); };
  doubles.paneFactory = [](OoShellFrame&) { return std::make_unique<OoShellPane>(); };
  return doubles;
}

// Parses the words as a program's arguments, with a program name first as argv expects. The
// pointers refer to the strings in words, which live until Parse has returned.
OoCommandLineInfo CommandLine(const std::vector<std::string>& words) {
  std::vector<const char*> argv{"vq10"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  OoCommandLineInfo info;
  std::string error;
  EXPECT_TRUE(info.Parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
  return info;
}

}  // namespace

TEST_F(ShellWindowsTest, AFileThatCannotBeReadGivesANewDesign) {
  const std::string folder = (m_scratch.Path() / "folder.vqpx").string();
  std::filesystem::create_directory(folder);
  const std::string pipe = (m_scratch.Path() / "pipe.vqpx").string();
  // Opening a pipe for reading blocks until someone writes to it, so the test would hang if the
  // program opened the path before looking at its kind.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string text;
  };
  const Case cases[] = {
      {folder, "Can't read " + folder + ". It is a directory."},
      {pipe, "Can't read " + pipe + ". File is a system file."},
  };
  for (const Case& c : cases) {
    Record record;
    testsupport::MessageBoxRecorder boxes;
    CVQXApp app;
    ASSERT_TRUE(app.InitInstance(CommandLine({"-nosplash", c.path}), DoublesTemplate(record)));
    // An ASSERT, because the next line reads the first text and needs it to exist.
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotRead});
    EXPECT_EQ(boxes.Texts()[0], c.text);
    // There is no "open" entry: the path is refused before the document is asked to open it, and
    // the start-up goes on with an empty design.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"save?", "new", "show"}));
    EXPECT_FALSE(app.startingUp);
    app.ExitInstance();
  }
}

TEST_F(ShellWindowsTest, TheStartUpOpensTheFileAndSizesTheRecentList) {
  const std::string design = (m_scratch.Path() / "a.vqpx").string();
  // The content does not matter, as the document double never reads it; the path only has to be a
  // readable regular file.
  testsupport::WriteFileBytes(design, "x");
  GetAppPrefs().SetMaxMRUCount(24);
  GetAppPrefs().Save();
  Record record;
  testsupport::MessageBoxRecorder boxes;
  CVQXApp app;
  ASSERT_TRUE(app.InitInstance(CommandLine({"-Minimized", design}), DoublesTemplate(record)));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(record.calls, (std::vector<std::string>{"save?", "open " + design, "show minimized"}));
  // 24 was stored, yet the list has 16 places, so the preference is capped. GetSize counts places,
  // not names: only one name is in the list.
  EXPECT_EQ(app.GetRecentFileList().GetSize(), 16);
  EXPECT_EQ(GetRecentFileNames(), std::vector<std::string>{design});
  EXPECT_EQ(app.GetHelpFilePath(), GetProgramFolder() + "resources/help/Master.hhp");
  // Every window without an icon of its own (dialogs, palettes) gets the
  // program's, resource 128 at its seven sizes.
  GList* defaults = gtk_window_get_default_icon_list();
  EXPECT_EQ(g_list_length(defaults), 7u);
  // GTK hands over the list itself but not the icons in it, so only the list is freed.
  g_list_free(defaults);
  app.ExitInstance();
  GetAppPrefs().SetMaxMRUCount(10);
}

TEST_F(ShellWindowsTest, WithoutAMainFrameTheStartUpFails) {
  testsupport::MessageBoxRecorder boxes;
  CVQXApp app;
  // An empty template has no factories, so no frame can come from it; InitInstance reports this in
  // a box and returns false.
  EXPECT_FALSE(app.InitInstance(CommandLine({"-nosplash"}), OoDocTemplate{}));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The main window could not be made."});
}

TEST_F(ShellWindowsTest, NewDesignOpensTheBuildWindowUnlessTheSaveQuestionWasCancelled) {
  // A design-build window can be made.
  const BuilderHostFactory previousFactory =
      SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::unique_ptr<OoBuilderHost>(); });
  Record record;
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;
  CVQXApp app;
  ASSERT_TRUE(app.InitInstance(CommandLine({"-nosplash"}), DoublesTemplate(record)));
  // During the start-up the command only made the empty document.
  EXPECT_FALSE(frame.Has(kCmdOpenDesignBuild, 0));
  // Drops the entries of the start-up, so the next check sees the command's calls alone.
  record.calls.clear();
  EXPECT_TRUE(app.OnCommand(kCmdFileNew));
  EXPECT_EQ(record.calls, (std::vector<std::string>{"save?", "new"}));
  EXPECT_EQ(frame.Codes(), std::vector<std::uint32_t>{kCmdOpenDesignBuild});
  frame.Clear();
  record.calls.clear();
  // Cancelled, even over an untitled design: nothing more.
  record.saveAnswer = false;
  // A cancelled command still counts as handled, hence true.
  EXPECT_TRUE(app.OnCommand(kCmdFileNew));
  EXPECT_EQ(record.calls, std::vector<std::string>{"save?"});
  EXPECT_TRUE(frame.messages.empty());
  app.ExitInstance();
  // Puts back the factory found at the beginning, since the setting outlives this test.
  SetBuilderHostFactory(previousFactory);
}

TEST_F(ShellWindowsTest, TheDesignWizardStoresItsResultAndOpensTheBuildWindow) {
  Record record;
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;
  CVQXApp app;
  ASSERT_TRUE(app.InitInstance(CommandLine({"-nosplash"}), DoublesTemplate(record)));
  int runs = 0;
  // The answers of five numeric factors, 30 runs, optimization, the goal design.
  app.designWizard = [&runs] {
    ++runs;
    auto choices = std::make_shared<DesignChoices>();
    choices->nature = 1;
    choices->purpose = 2;
    choices->hardToChange = 1;
    choices->factorTypes = 0;
    choices->selectedOption = LookupOptimizationDesign(5, 30);
    choices->answerPath = {"Optimization", "Factorial / RSM", "No HTC", "All Numeric",
                           "5 factors, 30 runs, goal design"};
    auto result = std::make_shared<OoDesignWizardResult>();
    BuildWizardResults(choices, result);
    return result;
  };
  record.calls.clear();
  frame.Clear();
  // With no earlier result left, the one found after the command can only come from this wizard
  // run.
  GetDocument().SetWizardResult(nullptr);
  EXPECT_TRUE(app.OnCommand(kCmdDesignWizard));
  EXPECT_EQ(record.calls, (std::vector<std::string>{"save?", "new"}));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(frame.Codes(), std::vector<std::uint32_t>{kCmdOpenDesignBuild});
  ASSERT_NE(GetDocument().GetWizardResult(), nullptr);
  EXPECT_EQ(GetDocument().GetWizardResult()->studyType, 3);
  // The lookup asked for 30 runs with 5 factors, and the stored result has 28: do not expect the
  // number asked for here.
  EXPECT_EQ(GetDocument().GetWizardResult()->runCount, 28);
  GetDocument().SetWizardResult(nullptr);
  // Cancelled: the study stays as it was, no new document.
  app.designWizard = [&runs] {
    ++runs;
    // An unfilled result, not a null pointer, stands for a cancelled wizard.
    return std::make_shared<OoDesignWizardResult>();
  };
  record.calls.clear();
  frame.Clear();
  EXPECT_TRUE(app.OnCommand(kCmdDesignWizard));
  // The wizard did run, so it comes after the save question and before the new document is made;
  // cancelling it leaves the open study alone.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"save?"}));
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_EQ(GetDocument().GetWizardResult(), nullptr);
  // The save question cancelled: no new document, no wizard.
  record.saveAnswer = false;
  record.calls.clear();
  EXPECT_TRUE(app.OnCommand(kCmdDesignWizard));
  EXPECT_EQ(record.calls, std::vector<std::string>{"save?"});
  // Still 2: the wizard was not started a third time.
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(frame.messages.empty());
  app.ExitInstance();
}

TEST_F(ShellWindowsTest, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn) {
  testsupport::MessageBoxRecorder boxes;
  CVQXApp app;
  app.OnWindowException("The disk is full.");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The disk is full."});
  // Help requests other than a topic or the contents do nothing.
  app.WinHelp(0, 2);
  EXPECT_EQ(boxes.Texts().size(), 1u);
  // The app was only constructed here, without InitInstance, and GetVQXApp already finds it.
  EXPECT_EQ(GetVQXApp(), &app);
}

TEST_F(ShellWindowsTest, PageSetupKeepsWhatOkAcceptedAndPresetsItNextTime) {
  OoPageSettings& kept = GetPageSettings();
  // The settings are shared and kept between runs, so they are reset for the use count to start
  // from 0.
  kept = OoPageSettings{};
  auto whenShown = [](std::function<void(wxGenericPageSetupDialog*)> action) {
    // Captures action by value, because whenShown has returned by the time the callback runs.
    wxTheApp->CallAfter([action] {
      auto* dialog = dynamic_cast<wxGenericPageSetupDialog*>(ShownModalBox());
      ASSERT_NE(dialog, nullptr);
      action(dialog);
    });
  };
  // OK with a left margin of 20 mm and landscape.
  whenShown([](wxGenericPageSetupDialog* dialog) {
    dialog->m_marginLeftText->SetValue("20");
    dialog->m_orientationRadioBox->SetSelection(1);
    // Sends the dialog its OK click rather than calling EndModal, since wx's OK handling is what
    // moves the values from the controls into the dialog's data.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(ok);
  });
  CVQXApp app;
  EXPECT_TRUE(app.OnCommand(kCmdPageSetup));
  EXPECT_EQ(kept.uses, 1);
  EXPECT_EQ(kept.margins.left, 20);
  // The radio box counts from 0 and wx's orientations from 1, so selection 1 is wxLANDSCAPE, 2.
  EXPECT_EQ(kept.orientation, 2);
  EXPECT_TRUE(kept.accepted);
  // The next run starts from them; Cancel keeps nothing new.
  std::string left;
  // -1 is no valid choice, so a callback that never ran would show in the check below.
  int orientation = -1;
  whenShown([&](wxGenericPageSetupDialog* dialog) {
    left = dialog->m_marginLeftText->GetValue().utf8_string();
    orientation = dialog->m_orientationRadioBox->GetSelection();
    // Changed and then cancelled: 30 must not reach the kept settings, whose margin stays 20.
    dialog->m_marginLeftText->SetValue("30");
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(RunPageSetupDialog(nullptr));
  EXPECT_EQ(left, "20");
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(kept.margins.left, 20);
  // Counts every run of the dialog, the cancelled one too.
  EXPECT_EQ(kept.uses, 2);
}
