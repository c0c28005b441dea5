// The help map and its lookups, the pending topic, the failure report, and
// the program's own help book under the HTML help viewer.
#include "drawing/export/OoResourceData.h"
#include "preferences/store/OoTestPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/html/helpdata.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/popupwin.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// The context numbers of a book's contents, each with how often it stands.
std::map<int, int> BookIds(const std::string& book) {
  wxHtmlHelpData data;
  EXPECT_TRUE(data.AddBook(wxString::FromUTF8(book))) << book;
  std::map<int, int> ids;
  const wxHtmlHelpDataItems& items = data.GetContentsArray();
  // Level 0 is the book itself.
  for (size_t index = 0; index < items.size(); ++index)
    if (items[index].level > 0) ++ids[items[index].id];
  return ids;
}

// Every topic of the map is a topic of the program's book and every popup
// topic one of the popup book; no number stands twice, in one book or in
// both.
TEST(HelpTopics, TheBooksHoldEveryTopicOfTheMapOnce) {
  const std::map<int, int> full = BookIds(ProgramResources() + "/help/Master.hhp");
  const std::map<int, int> popups = BookIds(ProgramResources() + "/help/" + kPopupBookName);
  const OoHelpTopicRow* map = GetHelpMap();
  for (int row = 0; row < kHelpMapRows; ++row) {
    EXPECT_TRUE(full.count(map[row].topic)) << "topic " << map[row].topic;
    EXPECT_TRUE(popups.count(map[row].popupTopic)) << "popup " << map[row].popupTopic;
  }
  for (const auto& [id, count] : full) {
    EXPECT_EQ(count, 1) << "topic " << id;
    EXPECT_FALSE(popups.count(id)) << "in both books: " << id;
  }
  for (const auto& [id, count] : popups) EXPECT_EQ(count, 1) << "popup " << id;
}

// The dialogs with a Help button show the popup of their own help id (their
// template): CCD Options (one block, blocked, hard-to-change factors) and the
// Confirmation Tool.
TEST(HelpTopics, TheDialogsHelpIdsHaveTheirPopups) {
  const std::map<int, int> popups = BookIds(ProgramResources() + "/help/" + kPopupBookName);
  for (const int dialog : {5226, 5227, 5237, 5423}) EXPECT_TRUE(popups.count(dialog)) << dialog;
}

// Every page of the two books exists, and every link of a page leads to a
// page of the help folder or to a web page.
TEST(HelpTopics, EveryPageAndEveryLinkOfTheBooksIsThere) {
  const std::filesystem::path help = std::filesystem::path(ProgramResources()) / "help";
  for (const char* book : {"Master.hhp", kPopupBookName}) {
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(wxString::FromUTF8((help / book).string())));
    const wxHtmlHelpDataItems& items = data.GetContentsArray();
    for (size_t index = 0; index < items.size(); ++index) {
      if (items[index].level > 0) {
        EXPECT_TRUE(std::filesystem::exists(help / items[index].page.utf8_string())) << items[index].page;
      }
    }
  }
  int links = 0;
  for (const auto& entry : std::filesystem::directory_iterator(help)) {
    if (entry.path().extension() != ".html") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
      const std::size_t end = text.find('"', at + 6);
      const std::string target = text.substr(at + 6, end - at - 6);
      ++links;
      if (HelpLinkKind(target) == EHelpLink::kWebPage) continue;
      EXPECT_EQ(HelpLinkKind(target), EHelpLink::kBookPage) << entry.path().filename() << ": " << target;
      EXPECT_TRUE(std::filesystem::exists(help / target.substr(0, target.find('#'))))
          << entry.path().filename() << ": " << target;
    }
  }
  EXPECT_GT(links, 50);
}

TEST(HelpTopics, LinksLeadToTheBookTheBrowserOrNowhere) {
  struct Case {
    const char* address;
    EHelpLink kind;
  };
  const Case cases[] = {
      {"topic-4001.html", EHelpLink::kBookPage},
      {"topic-4001.html#lack-of-fit", EHelpLink::kBookPage},
      {"#top", EHelpLink::kBookPage},
      {"pages/a:b.html", EHelpLink::kBookPage},  // a colon after a slash is no scheme
      {"file:///usr/share/vq10/help/topic-2019.html", EHelpLink::kBookPage},
      {"http://www.example.org/", EHelpLink::kWebPage},
      {"HTTPS://www.example.org/a?b=c", EHelpLink::kWebPage},
      {"mailto:someone@example.org", EHelpLink::kRefused},
      {"javascript:alert(1)", EHelpLink::kRefused},
      {"ftp://example.org/file", EHelpLink::kRefused},
      {"smb://server/share", EHelpLink::kRefused},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpLinkKind(c.address), c.kind) << c.address;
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

// Closes the help window a test opened and forgets the book.
class ScopedHelpWindow {
 public:
  ~ScopedHelpWindow() {
    CloseHelpViewer();
    PumpUntil([] { return FindHelpFrame() == nullptr; }, 500);
  }
};

// The HTML viewer over the program's book: full topics and the contents show
// in the program's own help window, with no browser; a popup topic shows in a
// transient window holding its page; a topic the book lacks answers nothing
// and opens no window.
TEST(HelpTopics, TheHtmlViewerShowsTheBooksTopicsInItsOwnWindow) {
  const ScopedResourceFolder resources(ProgramResources());
  const ScopedHelpWindow closes;
  testsupport::MessageBoxRecorder boxes;
  const ScopedShowMissingIds on(true);
  ScopedBrowser browser;
  EXPECT_FALSE(ShowHelpTopic(12345));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Error in help file.\n\nMissing help ID.\n\nHelp topic: 12345\n\n");
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(FindHelpFrame(), nullptr);
  boxes.Clear();
  // The pages of the map's rows; an unknown help id takes the default row,
  // the book's start page (2019).
  const struct {
    int windowHelpId;
    const char* page;
  } shown[] = {{10201, "topic-1001.html"}, {10401, "topic-3009.html"}, {99999, "topic-2019.html"}};
  for (const auto& c : shown) {
    EXPECT_TRUE(ShowHelpTopic(GetHelpTopic(c.windowHelpId))) << c.windowHelpId;
    EXPECT_TRUE(PumpUntil([&] { return OpenedHelpPage().EndsWith(c.page); })) << OpenedHelpPage();
  }
  EXPECT_TRUE(ShowHelpContents());
  wxHtmlHelpFrame* frame = FindHelpFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->GetTitle().StartsWith("Tessaryn Help")) << frame->GetTitle();
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_TRUE(boxes.Texts().empty());
  // The popup sits over the program's top window.
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(owner);
  ShowPopupHelp(GetPopupHelpTopic(10201));
  wxTheApp->SetTopWindow(topBefore);
  wxHtmlWindow* page = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return (page = ShownPopupPage(owner)) != nullptr; }));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GetOpenedPage().EndsWith("topic-71001.html")) << page->GetOpenedPage();
  EXPECT_TRUE(boxes.Texts().empty());
  owner->Destroy();
  PumpUntil([] { return false; }, 100);
}

// A small book of its own in a scratch folder: one page with links.
class LinkBook {
 public:
  LinkBook() : m_folder("vq10-help-links") {
    const std::filesystem::path root(m_folder.Root().string());
    Write(root / "Master.hhp", "[OPTIONS]\nContents file=Master.hhc\nDefault topic=one.html\nTitle=Links\n");
    Write(root / "Master.hhc",
          "<html><body><ul>\n"
          "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"One\"><param name=\"Local\" "
          "value=\"one.html\"><param name=\"ID\" value=\"1\"></object>\n"
          "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Two\"><param name=\"Local\" "
          "value=\"two.html\"><param name=\"ID\" value=\"2\"></object>\n"
          "</ul></body></html>\n");
    Write(root / "one.html",
          "<html><head><title>One</title></head><body><p><a href=\"https://www.example.org/page\">web</a></p>"
          "<p><a href=\"mailto:someone@example.org\">mail</a></p><p><a href=\"two.html\">two</a></p></body></html>");
    Write(root / "two.html", "<html><head><title>Two</title></head><body><p>Page two.</p></body></html>");
    Write(root / kPopupBookName, "[OPTIONS]\nContents file=Popups.hhc\nTitle=Popups\n");
    Write(root / "Popups.hhc",
          "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Tip\"><param "
          "name=\"Local\" value=\"tip.html\"><param name=\"ID\" value=\"70000\"></object></ul></body></html>\n");
    Write(root / "tip.html", "<html><body><p>A tip. <a href=\"two.html\">Read on</a>.</p></body></html>");
    shell.helpPath = (root / "Master.hhp").string();
    m_before = SetShellServices(&shell);
  }
  ~LinkBook() { SetShellServices(m_before); }
  HelpShell shell;

 private:
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
  }
  testsupport::TempConfigFolder m_folder;
  OoShellServices* m_before = nullptr;
};

// A link of a page in the help window: a web page opens in the browser, and
// when none starts the user is told; a mail address opens nothing; a page of
// the book loads in the window.
TEST(HelpTopics, TheHelpWindowsLinksOpenWebPagesInTheBrowserOnly) {
  const LinkBook book;
  const ScopedHelpWindow closes;
  testsupport::MessageBoxRecorder boxes;
  ScopedBrowser browser(false);
  ASSERT_TRUE(ShowHelpTopic(1));
  ASSERT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith("one.html"); }));
  PumpUntil([] { return false; }, 100);
  wxHtmlWindow* page = HelpPageWindow();
  ASSERT_TRUE(ClickHtmlLink(page, "https://www.example.org/page"));
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://www.example.org/page"});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"No web browser could be started to show the page "
                                                    "\"https://www.example.org/page\".\n\nOpen it in a browser of "
                                                    "your own choice."});
  ASSERT_TRUE(ClickHtmlLink(page, "mailto:someone@example.org"));
  EXPECT_EQ(browser.opened.size(), 1u);
  EXPECT_TRUE(OpenedHelpPage().EndsWith("one.html")) << OpenedHelpPage();
  ASSERT_TRUE(ClickHtmlLink(page, "two.html"));
  EXPECT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith("two.html"); })) << OpenedHelpPage();
  EXPECT_EQ(boxes.Texts().size(), 1u);
}

// A popup topic comes from the popup book, which the help window does not
// list; its link to a page of the book closes it and shows the page in the
// help window.
TEST(HelpTopics, APopupsLinkShowsItsPageInTheHelpWindow) {
  const LinkBook book;
  const ScopedHelpWindow closes;
  testsupport::MessageBoxRecorder boxes;
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(owner);
  ShowPopupHelp(70000);
  wxTheApp->SetTopWindow(topBefore);
  wxHtmlWindow* popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(owner)) != nullptr; }));
  EXPECT_TRUE(popup->GetOpenedPage().EndsWith("tip.html"));
  EXPECT_EQ(FindHelpFrame(), nullptr);
  ASSERT_TRUE(ClickHtmlLink(popup, "two.html"));
  EXPECT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith("two.html"); })) << OpenedHelpPage();
  EXPECT_TRUE(PumpUntil([&] { return ShownPopupPage(owner) == nullptr; }));
  EXPECT_TRUE(boxes.Texts().empty());
  // The popup book is no part of the help window's contents.
  EXPECT_FALSE(ShowHelpTopic(70000));
  owner->Destroy();
  PumpUntil([] { return false; }, 100);
}

// A compiled help file cannot be read here: the user is told so in plain
// words, whatever the test preference.
TEST(HelpTopics, ACompiledHelpFileIsRefusedInPlainWords) {
  testsupport::TempConfigFolder folder("vq10-help-chm");
  const std::string chm = (std::filesystem::path(folder.Root().string()) / "Master.chm").string();
  std::ofstream(chm) << "ITSF";
  HelpShell shell;
  shell.helpPath = chm;
  OoShellServices* before = SetShellServices(&shell);
  const ScopedShowMissingIds off(false);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(ShowHelpContents());
  SetShellServices(before);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Error in help file.\n\nThe help file \"" + chm +
                                     "\" is a compiled help file (.chm), which this program cannot read. Set the "
                                     "help file path to an HTML help book (.hhp, .zip or .htb), or leave it empty "
                                     "for the book that comes with the program."});
  EXPECT_EQ(FindHelpFrame(), nullptr);
}

// A page the book lists but its folder lacks is said in plain words,
// whatever the test preference, and opens no window.
TEST(HelpTopics, AMissingPageIsNamed) {
  testsupport::TempConfigFolder folder("vq10-help");
  const std::filesystem::path help = std::filesystem::path(folder.Root().string()) / "help";
  std::filesystem::copy(std::filesystem::path(ProgramResources()) / "help", help);
  std::filesystem::remove(help / "topic-6504.html");
  std::filesystem::remove(help / "topic-71002.html");
  HelpShell shell;
  shell.helpPath = (help / "Master.hhp").string();
  OoShellServices* beforeShell = SetShellServices(&shell);
  const ScopedShowMissingIds off(false);
  const ScopedHelpWindow closes;
  testsupport::MessageBoxRecorder boxes;
  ScopedBrowser browser;
  EXPECT_FALSE(ShowHelpTopic(GetHelpTopic(10701)));  // 10701 -> 6504
  ShowPopupHelp(GetPopupHelpTopic(10401));           // 10401 -> 71002
  EXPECT_TRUE(browser.opened.empty());
  SetShellServices(beforeShell);
  const std::string folderText = help.string();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Error in help file.\n\nHelp topic: 6504\n\nThe help page \"topic-6504.html\" is missing from the "
                "help folder \"" +
                    folderText + "\".",
                "Error in help file.\n\nHelp topic: 71002\n\nThe help page \"topic-71002.html\" is missing from the "
                "help folder \"" +
                    folderText + "\"."}));
  EXPECT_EQ(FindHelpFrame(), nullptr);
}

// The windows whose help ids came after the full map: each leads through the
// book's contents to a topic of its own number, not to the default; an id
// the book does not have either still leads to the default, and an id with a
// row keeps its row's topic.
TEST(HelpTopics, AnIdWithoutARowLeadsToTheBooksTopicOfItsNumber) {
  const ScopedResourceFolder resources(ProgramResources());
  const int withoutRow[] = {
      10402, 10403, 10404, 10405, 10406, 10407, 10408,  // effects graphs and list
      10857, 10811,                                     // evaluation graphs, FDS
      10868, 10869, 10870,                              // mixed-model influence graphs
      11102, 11402, 11502, 11503, 11602, 11802, 13103,  // evaluation, optimization, graph columns
      10805, 10814, 10815, 10816, 10817, 10846, 10863, 10864, 10865, 10866, 10818, 10819, 10820, 10821, 10822,
      10823, 10824, 10825, 10826, 10827, 10828, 10829, 10830, 10831, 10832, 10833, 10834, 10835, 10836, 10837,
      10838, 10839, 10840, 10841, 10842, 10843, 10844, 10845, 10847, 10848, 10849, 10850, 10851, 10852, 10853,
      10854, 10855, 10856, 10858, 10859, 10861, 10862, 10867, 10871, 10872, 10876, 10877,
  };
  for (const int id : withoutRow) {
    EXPECT_EQ(GetHelpTopic(id), 2019) << id << " has a row";
    EXPECT_EQ(GetWindowHelpTopic(id), id) << id;
    // Screen Tips on such a window: its own topic, shown as a popup.
    EXPECT_EQ(GetWindowPopupTopic(id), id) << id;
  }
  EXPECT_EQ(GetWindowPopupTopic(99999), 70000);
  EXPECT_EQ(GetWindowPopupTopic(0), 70000);
  EXPECT_EQ(GetWindowPopupTopic(10401), 71002);
  EXPECT_EQ(GetWindowPopupTopic(52104), 72309);
  EXPECT_EQ(GetWindowHelpTopic(99999), 2019);
  EXPECT_EQ(GetWindowHelpTopic(0), 2019);
  EXPECT_EQ(GetWindowHelpTopic(10401), 3009);
  EXPECT_EQ(GetWindowHelpTopic(52104), 2519);
  EXPECT_EQ(GetWindowHelpTopic(10701), 6504);
}

// The design-build pages' help ids lead to the topic of their design family,
// titled by it (those with rows led to the optimization, model graph and
// analysis topics before, the others to the first page).
TEST(HelpTopics, EachBuildPageLeadsToItsDesignFamilysTopic) {
  const ScopedResourceFolder resources(ProgramResources());
  const std::map<int, std::string> titles = HelpBookTitles(ProgramResources() + "/help/Master.hhp");
  struct Case {
    const char* family;
    std::vector<int> pageHelpIds;
  };
  const Case cases[] = {
      {"Factorial Designs", {40001, 40101, 40201, 40204, 40301, 40401, 40501, 40502}},
      {"Response Surface Designs", {30101, 30501, 30601, 30701, 30801, 30901, 31401}},
      {"Mixture Designs", {21101, 21102, 21201, 21202, 21301, 21302, 21401, 21801, 21802, 22101}},
      {"Optimal Designs", {21001, 21002, 21402, 31001, 31002, 31402, 31701, 32101, 41001, 42001, 42201, 42301, 44101}},
      {"Split-Plot Designs", {33101, 33201, 33202, 33203, 43001, 43101, 43102, 43103, 43104, 43105, 43107, 43108}},
      {"Combined Designs", {50101, 50102, 50103, 51002, 51102, 52101, 52102, 52103}},
      {"Optimal design setup: combined split-plot", {52104}},
  };
  for (const Case& c : cases)
    for (const int id : c.pageHelpIds) {
      const int topic = GetWindowHelpTopic(id);
      ASSERT_TRUE(titles.count(topic)) << id << ": " << topic;
      EXPECT_EQ(titles.at(topic).rfind(c.family, 0), 0u) << id << ": " << titles.at(topic);
    }
}

// The help window's Index lists the book's keywords: several hundred, each
// leading to a page the contents lists, among them the names of the graphs
// and of the report's columns.
TEST(HelpBookContents, TheIndexListsHundredsOfTheBooksKeywords) {
  wxHtmlHelpData book;
  ASSERT_TRUE(book.AddBook(wxString::FromUTF8(ProgramResources() + "/help/Master.hhp")));
  std::set<wxString> listed;
  const wxHtmlHelpDataItems& contents = book.GetContentsArray();
  for (size_t index = 0; index < contents.size(); ++index) listed.insert(contents[index].page);
  const wxHtmlHelpDataItems& keywords = book.GetIndexArray();
  std::set<std::string> names;
  for (size_t index = 0; index < keywords.size(); ++index) {
    names.insert(keywords[index].name.utf8_string());
    EXPECT_TRUE(listed.count(keywords[index].page)) << keywords[index].name << ": " << keywords[index].page;
  }
  EXPECT_GE(names.size(), 300u);
  for (const char* word : {"Leverage", "Box-Cox Plot", "Propagation of Error", "Factors Tool", "Adj R-Squared"})
    EXPECT_TRUE(names.count(word)) << word;
}

// The contents names every item once, and puts the topics in the order of
// the work: the window, building a design, entering the results, evaluating,
// analysing, the graphs, optimizing, exporting, scripts, the tutorials; each
// design family's pages under the family in the order of its builders.
TEST(HelpBookContents, EveryItemHasANameOfItsOwnInTheOrderOfTheWork) {
  wxHtmlHelpData book;
  ASSERT_TRUE(book.AddBook(wxString::FromUTF8(ProgramResources() + "/help/Master.hhp")));
  const wxHtmlHelpDataItems& items = book.GetContentsArray();
  std::set<std::string> names;
  std::vector<std::string> top;
  std::map<std::string, std::vector<std::string>> children;
  std::string parent;
  for (size_t index = 0; index < items.size(); ++index) {
    const std::string name = items[index].name.utf8_string();
    if (items[index].level == 0) continue;
    EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
    if (items[index].level == 1) top.push_back(name);
    if (items[index].level == 2) parent = name;
    if (items[index].level == 3) children[parent].push_back(name);
  }
  const std::vector<std::string> firstTopics = {"Welcome",
                                                "Window and views",
                                                "Building a design",
                                                "Entering the results",
                                                "Summary",
                                                "Evaluation Model",
                                                "Analysing a response",
                                                "Reading the graphs",
                                                "Optimizing the responses",
                                                "Exporting and printing",
                                                "Running a script"};
  ASSERT_GE(top.size(), firstTopics.size());
  EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + firstTopics.size()), firstTopics);
  EXPECT_EQ(children["Mixture Designs"],
            (std::vector<std::string>{"Mixture Designs: simplex lattice", "Mixture Designs: simplex centroid",
                                      "Mixture Designs: simplex screening",
                                      "Mixture Designs: screening of a constrained region"}));
  ASSERT_GE(children["Split-Plot Designs"].size(), 3u);
  EXPECT_EQ(children["Split-Plot Designs"][0], "Split-Plot Designs: two-level factors page");
}
