// The "Update Available" box on the screen: the notes as formatted runs, a
// click on a link, the disabled "Install Update", "Disable Update Check" and
// the program's icon; Help > Check for Updates in the running program with
// no service, a service that refuses and an offline mirror's release; the
// start-up check.
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ProcessTempFolder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/update/OoProgramUpdateDialog.h"
#include "ui/shell/update/ProgramUpdate.h"
#include "ui/toolkit/controls/OoNotesControl.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedPreference;

// No test of this program asks the update service: the start-up check of
// the application object reads an empty reply.
class NoUpdateService : public testing::Environment {
 public:
  void SetUp() override {
    OoUpdateEntries entries;
    entries.fetch = [](bool) { return UpdateInfo{}; };
    SetUpdateEntries(std::move(entries));
  }
};
[[maybe_unused]] testing::Environment* const kNoUpdateService = testing::AddGlobalTestEnvironment(new NoUpdateService);

const char* const kNotes =
    "# Tessaryn 10.0.8\r\n## What is new\r\n### Details\r\nFaster optimal designs; see [the release "
    "notes](https://h/r) "
    "here.\r\nA [local file](file:///etc/passwd) link.\r\n\r\nx64 md5:e807d2cdcb3639574475fa7d05d98fa1\r\n";

// The first link cell of the page, found by its text's link number.
wxHtmlCell* FindLinkCell(wxHtmlCell* cell, const std::string& href) {
  for (; cell != nullptr; cell = cell->GetNext()) {
    if (wxHtmlLinkInfo* link = cell->GetLink(); link != nullptr && link->GetHref().utf8_string() == href) return cell;
    if (auto* container = dynamic_cast<wxHtmlContainerCell*>(cell))
      if (wxHtmlCell* inner = FindLinkCell(container->GetFirstChild(), href)) return inner;
  }
  return nullptr;
}

// Clicks the middle of a link cell with the mouse.
void ClickLink(wxHtmlWindow* html, const std::string& href) {
  wxHtmlCell* cell = FindLinkCell(html->GetInternalRepresentation(), href);
  ASSERT_NE(cell, nullptr) << href;
  const wxPoint inPage = cell->GetAbsPos() + wxPoint(cell->GetWidth() / 2, cell->GetHeight() / 2);
  const wxPoint onScreen = html->ClientToScreen(html->CalcScrolledPosition(inPage));
  wxUIActionSimulator mouse;
  mouse.MouseMove(onScreen);
  PumpUntil([] { return false; }, 50);
  mouse.MouseClick();
  PumpUntil([] { return false; }, 100);
}

struct Shown {
  std::vector<OoNotesRun> runs;
  bool installEnabled = true;
  wxRect rect;
  bool insideScreen = false;
  int iconWidth = 0;  // 0: no icon
  std::set<int> iconSizes;
};

// Runs the dialog; once it is up, records what it shows, runs the steps,
// and (unless a step ended it) closes it with "Later".
int RunDialog(bool canInstall, Shown& shown, const std::function<void(wxDialog*)>& steps, const std::string& png = {}) {
  wxTheApp->CallAfter([&shown, steps, png] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    shown.rect = box->GetScreenRect();
    shown.insideScreen = wxDisplay(0u).GetGeometry().Contains(shown.rect);
    if (wxWindow* install = FindButton(box, "Install Update")) shown.installEnabled = install->IsEnabled();
    if (box->GetIcons().GetIconCount() > 0) shown.iconWidth = box->GetIcons().GetIconByIndex(0).GetWidth();
    for (std::size_t i = 0; i < box->GetIcons().GetIconCount(); ++i)
      shown.iconSizes.insert(box->GetIcons().GetIconByIndex(i).GetWidth());
    auto* notes =
        dynamic_cast<OoNotesControl*>(OoWnd::FromPeer(FindControl(box, OoProgramUpdateDialog::kNotesControl)));
    if (notes != nullptr) shown.runs = notes->GetRuns();
    if (!png.empty()) {
      EXPECT_TRUE(SaveWindowPng(*box, png));
      testsupport::KeepPicture(png);
    }
    if (steps) steps(box);
    if (box->IsModal()) Click(FindButton(box, "Later"));
  });
  OoProgramUpdateDialog dialog(nullptr, kNotes, canInstall);
  return dialog.DoModal();
}

class ProgramUpdateDialogTest : public testing::Test {
 protected:
  testsupport::TempConfigFolder m_config{"vq10-update-dialog"};
  ScopedPreference m_interval{GetCustDataPrefs(), OoCustDataPrefs::kCheckForUpdates, OoValue(86400)};
};

TEST_F(ProgramUpdateDialogTest, NotesShowFormattedAndLinksOpenOnlyWebAddresses) {
  std::vector<std::string> opened;
  const HyperlinkOpener previous = SetHyperlinkOpener([&opened](const std::string& address) {
    opened.push_back(address);
    return 33;
  });
  Shown shown;
  const std::string png = testsupport::ProcessTempPath("update-dialog.png").string();
  const int result = RunDialog(
      true, shown,
      [](wxDialog* box) {
        auto* html = dynamic_cast<wxHtmlWindow*>(FindControl(box, OoProgramUpdateDialog::kNotesControl));
        ASSERT_NE(html, nullptr);
        ClickLink(html, "#0");  // the release notes
        ClickLink(html, "#1");  // file:///etc/passwd
      },
      png);
  SetHyperlinkOpener(previous);
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(shown.installEnabled);
  EXPECT_TRUE(shown.insideScreen) << shown.rect.x << "," << shown.rect.y;
  EXPECT_GE(shown.rect.width, 700);
  EXPECT_GE(shown.rect.height, 500);
  EXPECT_EQ(opened, std::vector<std::string>{"https://h/r"});
  ASSERT_GE(shown.runs.size(), 6u);
  const int base = shown.runs[2].points;
  EXPECT_EQ(shown.runs[0].text, "Tessaryn 10.0.8\n");
  EXPECT_TRUE(shown.runs[0].bold);
  EXPECT_EQ(shown.runs[0].points, base + 10);
  EXPECT_EQ(shown.runs[1].points, base + 5);
  EXPECT_TRUE(shown.runs[2].bold);
  EXPECT_EQ(shown.runs[3].text, "Faster optimal designs; see ");
  EXPECT_EQ(shown.runs[4].text, "the release notes");
  EXPECT_EQ(shown.runs[4].link, "https://h/r");
}

TEST_F(ProgramUpdateDialogTest, NothingToInstallDisablesTheButton) {
  Shown shown;
  EXPECT_EQ(RunDialog(false, shown, {}), 2);
  EXPECT_FALSE(shown.installEnabled);
}

TEST_F(ProgramUpdateDialogTest, DisableUpdateCheckStoresZeroAndEndsWithNo) {
  Shown shown;
  const int result = RunDialog(true, shown, [](wxDialog* box) { Click(FindButton(box, "Disable Update Check")); });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kCheckForUpdates), 0);
}

// The title bar shows the program's icon, resource 128 (here a 16-pixel
// picture of the program's resources put under that number in a resource
// folder of the test's own).
TEST_F(ProgramUpdateDialogTest, TheBoxShowsTheProgramsIcon) {
  const std::filesystem::path folder = (m_config.Root() / "resources").string();
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(GetResourceFolder()) / "icon-6300.png", folder / "icon-128.png");
  const ScopedResourceFolder resources(folder.string());
  Shown shown;
  EXPECT_EQ(RunDialog(true, shown, {}), 2);
  EXPECT_EQ(shown.iconWidth, 16);
  EXPECT_EQ(shown.iconSizes, (std::set<int>{16}));
}

// With the program's own resources the box carries the frame's icon at each
// size a desktop asks for.
TEST_F(ProgramUpdateDialogTest, TheBoxShowsTheProgramsIconAtEverySize) {
  Shown shown;
  EXPECT_EQ(RunDialog(true, shown, {}), 2);
  EXPECT_EQ(shown.iconSizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

// Runs steps on the modal box once it is up, from inside its own loop: a
// timer looks for it every 50 ms, for at most 15 s.
void WhenABoxShows(std::function<void(wxDialog*)> steps) {
  auto* timer = new wxTimer();
  auto rounds = std::make_shared<int>(0);
  timer->Bind(wxEVT_TIMER, [timer, rounds, steps](wxTimerEvent&) {
    wxDialog* box = ShownDialog();
    const bool up = box != nullptr && box->IsModal();
    if (!up && ++*rounds < 300) return;
    timer->Stop();
    wxTheApp->CallAfter([timer] { delete timer; });
    // The steps' own copy: the timer, and this handler with it, may go while
    // they run.
    const std::function<void(wxDialog*)> run = steps;
    if (up) run(box);
  });
  timer->Start(50);
}

OoDocTemplate ProgramTemplate() {
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  return program;
}

// The program running on the screen with the update's settings of each
// test, and the update entries of the program itself (no stand-in query).
class UpdateCheckWindowTest : public testing::Test {
 protected:
  UpdateCheckWindowTest() {
    // The box takes the active window as its owner: no window of an earlier
    // test, still on its way out, may be that owner.
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
    InitAllPreferences();
    GetDocument().Clear();
    GetDocument().GetNodeTree().Rebuild(GetDocument(), false);
    m_stoodIn = SetUpdateEntries({});
    std::filesystem::create_directories(Mirror());
  }
  ~UpdateCheckWindowTest() override {
    SetUpdateEntries(m_stoodIn);
    GetDocument().Clear();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
  }
  std::filesystem::path Mirror() const { return (m_config.Root() / "mirror").string(); }
  void SetAddress(const std::string& address) {
    GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress, OoValue(address));
  }
  void Start() {
    OoCommandLineInfo info;
    std::string error;
    const char* argv[] = {"vq10", "-nosplash"};
    ASSERT_TRUE(info.Parse(2, argv, error)) << error;
    ASSERT_TRUE(app.InitInstance(info, program));
    top = dynamic_cast<wxFrame*>(GetMainFrame()->GetWindow().GetWindow());
    ASSERT_NE(top, nullptr);
  }
  // Help > Check for Updates..., as the menu gives it.
  void ChooseCheckForUpdates() {
    const int item = top->GetMenuBar()->FindMenuItem("Help", "Check for Updates...");
    ASSERT_NE(item, wxNOT_FOUND);
    wxCommandEvent click(wxEVT_MENU, item);
    click.SetEventObject(top);
    wxPostEvent(top, click);
  }

  testsupport::TempConfigFolder m_config{"vq10-update-check"};
  ScopedPreference m_address{GetCustDataPrefs(), OoCustDataPrefs::kUpdateServiceAddress, OoValue(std::string())};
  ScopedPreference m_interval{GetCustDataPrefs(), OoCustDataPrefs::kCheckForUpdates, OoValue(86400)};
  ScopedPreference m_checked{GetCustDataPrefs(), OoCustDataPrefs::kLastCheckedForUpdates, OoValue(0)};
  ScopedPreference m_version{GetCustDataPrefs(), OoCustDataPrefs::kLastUpdateVersion, OoValue(std::string())};
  ScopedPreference m_timeout{GetCustDataPrefs(), OoCustDataPrefs::kUpdateTimeoutSeconds, OoValue(5)};
  testsupport::MessageBoxRecorder boxes;
  OoUpdateEntries m_stoodIn;
  OoDocTemplate program = ProgramTemplate();
  CVQXApp app;
  wxFrame* top = nullptr;
};

TEST_F(UpdateCheckWindowTest, WithoutAServiceTheCommandSaysSo) {
  Start();
  ChooseCheckForUpdates();
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes.empty(); }));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgNoUpdateService});
  EXPECT_EQ(boxes.Texts()[0],
            "No update service is set, so updates cannot be checked. An administrator can set the service's address as "
            "UpdateServiceAddress in the customerData preferences.");
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kLastCheckedForUpdates), 0);
  app.ExitInstance();
}

TEST_F(UpdateCheckWindowTest, AServiceThatRefusesIsAFailedCheckNotNoUpdate) {
  Start();
  SetAddress("https://127.0.0.1:1/");
  ChooseCheckForUpdates();
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes.empty(); }, 10000));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgUpdateFailed});
  EXPECT_EQ(boxes.Texts()[0], "The check for updates failed: Couldn't connect to server.");
  EXPECT_GT(GetCustDataPrefs().GetInt(OoCustDataPrefs::kLastCheckedForUpdates), 1700000000);
  app.ExitInstance();
}

// The mirror's release: the box shows its notes; a click on an http or https
// link opens the browser, one on a javascript: or file: link opens nothing.
TEST_F(UpdateCheckWindowTest, AReleaseShowsItsNotesAndOnlyWebLinksOpen) {
  {
    std::ofstream reply((Mirror() / "update.php").string(), std::ios::binary);
    reply << R"({"name":"10.0.8","body":"# Tessaryn 10.0.8\nRead [the notes](http://h/notes) first.\n)"
             R"(Not [a script](javascript:alert%281%29) here.\nNor [a file](file:///etc/passwd) here.\n)"
             R"(See [the page](https://h/p).\n","assets":[]})";
  }
  std::vector<std::string> opened;
  const HyperlinkOpener previous = SetHyperlinkOpener([&opened](const std::string& address) {
    opened.push_back(address);
    return 33;
  });
  Start();
  SetAddress("file://" + Mirror().string() + "/");
  Shown shown;
  bool closed = false;
  WhenABoxShows([&shown, &closed](wxDialog* box) {
    if (wxWindow* install = FindButton(box, "Install Update")) shown.installEnabled = install->IsEnabled();
    auto* notes =
        dynamic_cast<OoNotesControl*>(OoWnd::FromPeer(FindControl(box, OoProgramUpdateDialog::kNotesControl)));
    if (notes != nullptr) shown.runs = notes->GetRuns();
    if (auto* html = dynamic_cast<wxHtmlWindow*>(FindControl(box, OoProgramUpdateDialog::kNotesControl))) {
      for (const char* link : {"#0", "#1", "#2", "#3"}) ClickLink(html, link);
    }
    if (box->IsModal()) Click(FindButton(box, "Later"));
    closed = true;
  });
  ChooseCheckForUpdates();
  ASSERT_TRUE(PumpUntil([&] { return closed; }, 15000));
  SetHyperlinkOpener(previous);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_FALSE(shown.installEnabled);
  ASSERT_GE(shown.runs.size(), 2u);
  EXPECT_EQ(shown.runs[0].text, "Tessaryn 10.0.8\n");
  EXPECT_EQ(shown.runs[2].link, "http://h/notes");
  EXPECT_EQ(opened, (std::vector<std::string>{"http://h/notes", "https://h/p"}));
  EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kLastUpdateVersion), "10.0.8");
  app.ExitInstance();
}

// The start-up check runs only with a service set: the query's entry counts
// what the start asks.
class StartUpCheckTest : public UpdateCheckWindowTest {
 protected:
  StartUpCheckTest() {
    OoUpdateEntries counting;
    counting.fetch = [this](bool silent) {
      asked.push_back(silent);
      return UpdateInfo{};
    };
    SetUpdateEntries(counting);
  }
  std::vector<bool> asked;
};

TEST_F(StartUpCheckTest, WithoutAServiceNothingIsAsked) {
  Start();
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(app.IsUpdateCheckDueAtStart());
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kLastCheckedForUpdates), 0);
  app.ExitInstance();
}

TEST_F(StartUpCheckTest, WithAServiceTheDaysIntervalApplies) {
  SetAddress("https://updates.example.org/");
  Start();
  EXPECT_TRUE(app.IsUpdateCheckDueAtStart());
  EXPECT_EQ(asked, std::vector<bool>{true});
  app.ExitInstance();
}

}  // namespace
