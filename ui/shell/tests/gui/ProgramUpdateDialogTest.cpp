// The "Update Available" box on the screen: the notes as formatted runs, a
// click on a link, the disabled "Install Update", and "Disable Update Check".
#include "preferences/OoCustDataPrefs.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/OoAboutData.h"
#include "ui/shell/OoProgramUpdateDialog.h"
#include "ui/shell/ProgramUpdate.h"
#include "ui/toolkit/OoNotesControl.h"
#include "ui/toolkit/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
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
  const std::string png = (std::filesystem::temp_directory_path() / "update-dialog.png").string();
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

}  // namespace
