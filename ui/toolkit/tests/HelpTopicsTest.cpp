// The help map and its lookups, the pending topic, the failure report, and
// the program's own help book under the HTML help viewer.
#include "drawing/export/OoResourceData.h"
#include "preferences/store/OoTestPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/html/helpdata.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/popupwin.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The program's resource folder in the build tree (the tests' data folder
// has no help book).
std::string ProgramResources() { return VQ10_TEST_DATA "/../../../../resources"; }

class HelpShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return helpPath; }
  std::string helpPath;
};

// A viewer that fails as told.
class FakeViewer : public OoHelpViewer {
 public:
  bool DisplayTopic(int topic) override { return shown.insert(topic), works; }
  bool DisplayContents() override { return works; }
  bool DisplayPopup(int topic) override { return popups.insert(topic), works; }
  bool GetLastError(int& errorCode, std::string& text) override {
    if (!answers) return false;
    errorCode = code;
    text = description;
    return true;
  }
  bool works = false;
  bool answers = false;
  int code = 0;
  std::string description;
  std::set<int> shown;
  std::set<int> popups;
};

// Sets ShowMissingHelpIDs for one test.
class ScopedShowMissingIds {
 public:
  explicit ScopedShowMissingIds(bool on) : m_before(GetTestPrefs().GetInt(OoTestPrefs::kShowMissingHelpIDs)) {
    GetTestPrefs().SetValue(OoTestPrefs::kShowMissingHelpIDs, OoValue(on ? 1 : 0));
  }
  ~ScopedShowMissingIds() { GetTestPrefs().SetValue(OoTestPrefs::kShowMissingHelpIDs, OoValue(m_before)); }

 private:
  int m_before;
};

class ScopedViewer {
 public:
  explicit ScopedViewer(OoHelpViewer* viewer) : m_before(SetHelpViewer(viewer)) {}
  ~ScopedViewer() { SetHelpViewer(m_before); }

 private:
  OoHelpViewer* m_before;
};

}  // namespace

TEST(HelpTopics, TheMapAnswersItsRowsAndTheDefault) {
  struct Case {
    int id, topic, popup;
  };
  const Case cases[] = {
      {99999, 2019, 70000},  // no row: the default row
      {0, 2019, 70000},      // row 0 itself
      {1, 2016, 70001},     {2, 6513, 70002},     {2002, 2002, 70008}, {10201, 1001, 71001},
      {10401, 3009, 71002}, {52104, 2519, 72309}, {-5, 2019, 70000},  // a negative id meets the end row first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetHelpTopic(c.id), c.topic) << c.id;
    EXPECT_EQ(GetPopupHelpTopic(c.id), c.popup) << c.id;
  }
  for (int id = 10701; id <= 10711; ++id) EXPECT_EQ(GetHelpTopic(id), 6504) << id;
}

TEST(HelpTopics, TheMapHas216RowsThenItsEndRow) {
  const OoHelpTopicRow* map = GetHelpMap();
  int twelve301 = 0;
  for (int row = 0; row < kHelpMapRows; ++row) {
    EXPECT_GE(map[row].windowHelpId, 0) << row;
    EXPECT_GE(map[row].popupTopic, 70000) << row;
    EXPECT_LE(map[row].popupTopic, 72310) << row;
    if (map[row].windowHelpId == 12301) ++twelve301;
  }
  EXPECT_EQ(twelve301, 2);
  EXPECT_EQ(map[kHelpMapRows].windowHelpId, -1);
  EXPECT_EQ(map[kHelpMapRows].topic, 0);
  EXPECT_EQ(map[kHelpMapRows].popupTopic, 0);
  EXPECT_EQ(map[0].windowHelpId, 0);
  EXPECT_EQ(map[0].topic, 2019);
  EXPECT_EQ(map[0].popupTopic, 70000);
}

TEST(HelpTopics, ThePendingTopicKeepsNoNegativeValue) {
  SetPendingHelpTopic(-7);
  EXPECT_EQ(GetPendingHelpTopic(), -1);
  SetPendingHelpTopic(71002);
  EXPECT_EQ(GetPendingHelpTopic(), 71002);
  SetPendingHelpTopic(-1);
  EXPECT_EQ(GetPendingHelpTopic(), -1);
}

// The viewer answers nothing (a missing topic): a box only while the test
// preference asks for missing ids.
TEST(HelpTopics, AMissingTopicIsShownOnlyWithTheTestPreference) {
  FakeViewer viewer;
  const ScopedViewer installed(&viewer);
  testsupport::MessageBoxRecorder boxes;
  {
    const ScopedShowMissingIds on(true);
    ReportHelpFailure(0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Error in help file.\n\nMissing help ID.\n\n");
    EXPECT_FALSE(boxes.boxes[0].isError);
    ReportHelpFailure(71001);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], "Error in help file.\n\nMissing help ID.\n\nHelp topic: 71001\n\n");
  }
  boxes.Clear();
  const ScopedShowMissingIds off(false);
  ReportHelpFailure(0);
  ShowPopupHelp(70000);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(viewer.popups, std::set<int>{70000});
}

// A viewer error with a description is always shown; without a description
// or a failure code nothing is.
TEST(HelpTopics, AViewerErrorWithADescriptionIsShown) {
  FakeViewer viewer;
  viewer.answers = true;
  const ScopedViewer installed(&viewer);
  testsupport::MessageBoxRecorder boxes;
  viewer.code = 0;
  viewer.description = "fine";
  ReportHelpFailure(5);
  viewer.code = 3;
  viewer.description.clear();
  ReportHelpFailure(5);
  EXPECT_TRUE(boxes.Texts().empty());
  viewer.description = "Broken book.";
  EXPECT_FALSE(ShowHelpTopic(5));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Error in help file.\n\nHelp topic: 5\n\nBroken book.");
}

// Without a book the HTML viewer says which book it could not open.
TEST(HelpTopics, WithoutABookTheViewersTextIsShown) {
  HelpShell shell;
  shell.helpPath = "/nonexistent/help/Master.hhp";
  OoShellServices* before = SetShellServices(&shell);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(ShowHelpTopic(5));
  SetShellServices(before);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(
      boxes.Texts()[0],
      "Error in help file.\n\nHelp topic: 5\n\nThe help book \"/nonexistent/help/Master.hhp\" could not be opened.");
}

// Every topic and popup topic of the map is a topic of the program's book.
TEST(HelpTopics, TheBookHoldsEveryTopicOfTheMap) {
  wxHtmlHelpData data;
  ASSERT_TRUE(data.AddBook(wxString::FromUTF8(ProgramResources() + "/help/Master.hhp")));
  std::set<int> ids;
  const wxHtmlHelpDataItems& items = data.GetContentsArray();
  for (size_t index = 0; index < items.size(); ++index) ids.insert(items[index].id);
  const OoHelpTopicRow* map = GetHelpMap();
  for (int row = 0; row < kHelpMapRows; ++row) {
    EXPECT_TRUE(ids.count(map[row].topic)) << "topic " << map[row].topic;
    EXPECT_TRUE(ids.count(map[row].popupTopic)) << "popup " << map[row].popupTopic;
  }
}

// Records the addresses the browser is asked to open; no browser starts.
class ScopedBrowser {
 public:
  explicit ScopedBrowser(bool starts = true)
      : m_before(SetBrowserLauncher([this, starts](const std::string& address) {
          opened.push_back(address);
          return starts;
        })) {}
  ~ScopedBrowser() { SetBrowserLauncher(m_before); }
  std::vector<std::string> opened;

 private:
  OoBrowserLauncher m_before;
};

std::string FileAddress(const std::filesystem::path& file) {
  return "file://" + std::filesystem::weakly_canonical(file).string();
}

// The HTML viewer over the program's book: full topics and the contents open
// the page's file in the desktop's browser (no window of the program's own),
// a popup topic a transient window holding its page; a topic the book lacks
// answers nothing.
TEST(HelpTopics, TheHtmlViewerShowsTheBooksTopics) {
  const ScopedResourceFolder resources(ProgramResources());
  const std::filesystem::path help = std::filesystem::path(ProgramResources()) / "help";
  testsupport::MessageBoxRecorder boxes;
  const ScopedShowMissingIds on(true);
  ScopedBrowser browser;
  std::set<wxWindow*> before;
  for (wxWindow* top : wxTopLevelWindows) before.insert(top);
  // The pages of the map's rows: 10201 -> 1001, 10401 -> 3009; an unknown
  // help id takes the default row, the book's start page (2019).
  EXPECT_TRUE(ShowHelpTopic(GetHelpTopic(10201)));
  EXPECT_TRUE(ShowHelpTopic(GetHelpTopic(10401)));
  EXPECT_TRUE(ShowHelpTopic(GetHelpTopic(99999)));
  EXPECT_TRUE(ShowHelpContents());
  EXPECT_EQ(browser.opened,
            (std::vector<std::string>{FileAddress(help / "topic-1001.html"), FileAddress(help / "topic-3009.html"),
                                      FileAddress(help / "topic-2019.html"), FileAddress(help / "topic-2019.html")}));
  PumpUntil([] { return false; }, 100);
  for (wxWindow* top : wxTopLevelWindows) EXPECT_TRUE(before.count(top)) << "a window of the program's own";
  // The popup sits over the program's top window.
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(owner);
  ShowPopupHelp(GetPopupHelpTopic(10201));
  wxTheApp->SetTopWindow(topBefore);
  wxHtmlWindow* page = nullptr;
  EXPECT_TRUE(PumpUntil([&] {
    for (wxWindow* child : owner->GetChildren())
      if (auto* popup = dynamic_cast<wxPopupTransientWindow*>(child); popup != nullptr && popup->IsShown())
        for (wxWindow* inner : popup->GetChildren())
          if (auto* html = dynamic_cast<wxHtmlWindow*>(inner)) page = html;
    return page != nullptr;
  }));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GetOpenedPage().EndsWith("topic-71001.html")) << page->GetOpenedPage();
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_FALSE(ShowHelpTopic(12345));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Error in help file.\n\nMissing help ID.\n\nHelp topic: 12345\n\n");
  EXPECT_EQ(browser.opened.size(), 4u);
  owner->Destroy();
  PumpUntil([] { return false; }, 100);
}

// A page the book lists but its folder lacks, and a browser that does not
// start, are said in plain words, whatever the test preference.
TEST(HelpTopics, AMissingPageAndABrowserThatDoesNotStartAreNamed) {
  testsupport::TempConfigFolder folder("vq10-help");
  const std::filesystem::path help = std::filesystem::path(folder.Root().string()) / "help";
  std::filesystem::copy(std::filesystem::path(ProgramResources()) / "help", help);
  std::filesystem::remove(help / "topic-6504.html");
  std::filesystem::remove(help / "topic-71002.html");
  HelpShell shell;
  shell.helpPath = (help / "Master.hhp").string();
  OoShellServices* beforeShell = SetShellServices(&shell);
  const ScopedShowMissingIds off(false);
  testsupport::MessageBoxRecorder boxes;
  {
    ScopedBrowser browser;
    EXPECT_FALSE(ShowHelpTopic(GetHelpTopic(10701)));  // 10701 -> 6504
    ShowPopupHelp(GetPopupHelpTopic(10401));           // 10401 -> 71002
    EXPECT_TRUE(browser.opened.empty());
  }
  {
    ScopedBrowser browser(false);
    EXPECT_FALSE(ShowHelpTopic(GetHelpTopic(10201)));  // 10201 -> 1001
    EXPECT_EQ(browser.opened.size(), 1u);
  }
  SetShellServices(beforeShell);
  const std::string folderText = help.string();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Error in help file.\n\nHelp topic: 6504\n\nThe help page \"topic-6504.html\" is missing from the "
                "help folder \"" +
                    folderText + "\".",
                "Error in help file.\n\nHelp topic: 71002\n\nThe help page \"topic-71002.html\" is missing from the "
                "help folder \"" +
                    folderText + "\".",
                "Error in help file.\n\nHelp topic: 1001\n\nNo web browser could be started to show the help page \"" +
                    (help / "topic-1001.html").string() + "\"."}));
}
