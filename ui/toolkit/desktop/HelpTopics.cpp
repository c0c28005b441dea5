#include "ui/toolkit/desktop/HelpTopics.h"

#include "drawing/export/OoResourceData.h"
#include "foundation/text/MessageCatalogue.h"
#include "preferences/store/OoTestPrefs.h"
#include "ui/toolkit/desktop/MessageHelpPages.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlwin.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace {

// Window help ids by group; several ids share one full topic. Rows not
// listed elsewhere name the topics of the program's own help book.
// clang-format off
const OoHelpTopicRow kHelpMap[kHelpMapRows + 1] = {
    {0, 2019, 70000},      {1, 2016, 70001},      {2, 6513, 70002},      {3, 2019, 70000},      {4, 2019, 70000},
    {5, 2019, 70000},      {6, 2019, 70000},      {7, 2019, 70000},      {8, 2019, 70000},      {2002, 2002, 70008},
    {2003, 2003, 70008},   {2004, 2004, 70008},   {2005, 2005, 70008},   {2006, 2006, 70008},   {2007, 2007, 70008},
    {2008, 2008, 70008},   {2009, 2009, 70008},   {2010, 2010, 70008},   {2011, 2004, 70008},   {2012, 2004, 70008},
    {2013, 2004, 70008},   {2014, 2004, 70008},   {2015, 2004, 70008},   {2016, 2004, 70008},   {2017, 2004, 70008},
    {2018, 2004, 70008},   {2019, 2004, 70008},   {2020, 2004, 70008},   {2021, 6513, 70008},   {2022, 2022, 70008},
    {10201, 1001, 71001},  {10712, 6504, 71602},  {10401, 3009, 71002},  {10501, 10501, 71604},  {10601, 10601, 71601},
    {10701, 6504, 71602},  {10702, 6504, 71602},  {10703, 6504, 71602},  {10704, 6504, 71602},  {10705, 6504, 71602},
    {10706, 6504, 71602},  {10707, 6504, 71602},  {10708, 6504, 71602},  {10709, 6504, 71602},  {10710, 6504, 71602},
    {10711, 6504, 71602},  {10801, 10801, 71800},  {10901, 10901, 71001},  {10602, 10601, 71601}, {11101, 11101, 71001},
    {10603, 10601, 71601}, {10604, 10601, 71601}, {11401, 11401, 72001},  {11501, 11501, 72002},  {11601, 11601, 72002},
    {10605, 10601, 71601}, {10802, 10802, 71800},  {10606, 10601, 71601}, {12001, 12001, 72003},  {12101, 12001, 72003},
    {12201, 12201, 71609}, {12301, 12301, 71001},  {12301, 12301, 71001},  {13700, 13700, 71607}, {12600, 12600, 71608},
    {12601, 12601, 71001},  {12701, 12701, 72004},  {12801, 12801, 71603}, {12901, 12901, 71001},  {13200, 13200, 71606},
    {10803, 10803, 71800},  {10804, 10804, 71800},  {10806, 10806, 71800},  {10807, 10807, 71800},  {10808, 10808, 71800},
    {10809, 10809, 71800},  {10810, 10810, 71800},  {10812, 10812, 71800},  {10813, 10813, 71800},  {14001, 14001, 71001},
    {14101, 14001, 71001},  {14102, 14001, 71001},  {21001, 31001, 71500},  {21101, 21101, 71500},  {21201, 21101, 71500},
    {21301, 21101, 71500},  {21401, 21101, 71500},  {21501, 21101, 71500},  {21601, 21101, 71500},  {21701, 21101, 71500},
    {21801, 21101, 71500},  {21901, 21101, 71500},  {22001, 21101, 71500},  {22101, 21101, 71500},  {30101, 30101, 71800},
    {30201, 30101, 71800},  {30301, 30101, 71800},  {30401, 30101, 71800},  {30501, 30101, 71800},  {30601, 30101, 71800},
    {30701, 30101, 71800},  {30801, 30101, 71800},  {30901, 30101, 71800},  {31001, 31001, 71800},  {31101, 30101, 71800},
    {31201, 30101, 71800},  {31301, 30101, 71800},  {31401, 30101, 71800},  {31501, 30101, 71800},  {31601, 30101, 71800},
    {31701, 31001, 71800},  {31801, 30101, 71800},  {31901, 30101, 71800},  {32001, 30101, 71800},  {32101, 31001, 71800},
    {32201, 30101, 71800},  {32301, 30101, 71800},  {32401, 30101, 71800},  {32501, 30101, 71800},  {32601, 30101, 71800},
    {32701, 30101, 71800},  {32801, 30101, 71800},  {32901, 30101, 71800},  {33001, 30101, 71800},  {33101, 43001, 71800},
    {33203, 43001, 71800},  {40001, 40001, 72000},  {40101, 40001, 72000},  {40201, 40001, 72000},  {40301, 40001, 72000},
    {40401, 40001, 72000},  {40501, 40001, 72000},  {40601, 40001, 72000},  {40701, 40001, 72000},  {40801, 40001, 72000},
    {40901, 40001, 72000},  {41001, 31001, 72000},  {41101, 40001, 72000},  {41201, 40001, 72000},  {41301, 40001, 72000},
    {41401, 40001, 72000},  {41501, 40001, 72000},  {41601, 40001, 72000},  {41701, 40001, 72000},  {41801, 40001, 72000},
    {41901, 40001, 72000},  {42001, 31001, 72000},  {42101, 40001, 72000},  {42201, 31001, 72000},  {42301, 31001, 72000},
    {42401, 40001, 72000},  {42501, 40001, 72000},  {42601, 40001, 72000},  {42701, 40001, 72000},  {42801, 40001, 72000},
    {42901, 40001, 72000},  {43001, 43001, 72000},  {43101, 43001, 72000},  {43201, 40001, 72000},  {43301, 40001, 72000},
    {43401, 40001, 72000},  {43501, 40001, 72000},  {43601, 40001, 72000},  {43701, 40001, 72000},  {43801, 40001, 72000},
    {43901, 40001, 72000},  {44001, 40001, 72000},  {44101, 31001, 72000},  {50101, 50101, 72310},  {50201, 50101, 72310},
    {50301, 50101, 72310},  {50401, 50101, 72310},  {50501, 50101, 72310},  {50601, 50101, 72310},  {50701, 50101, 72310},
    {50801, 50101, 72310},  {50901, 50101, 72310},  {51001, 50101, 72310},  {51101, 50101, 72310},  {51201, 50101, 72310},
    {51301, 50101, 72310},  {51401, 50101, 72310},  {51501, 50101, 72310},  {51601, 50101, 72310},  {51701, 50101, 72310},
    {51801, 50101, 72310},  {51901, 50101, 72310},  {52001, 50101, 72310},  {52002, 50101, 72310},  {52003, 50101, 72310},
    {52004, 50101, 72310},  {52005, 50101, 72310},  {52006, 50101, 72310},  {52007, 50101, 72310},  {52008, 50101, 72310},
    {52009, 50101, 72310},  {52010, 50101, 72310},  {52011, 50101, 72310},  {52012, 50101, 72310},  {52013, 50101, 72310},
    {52014, 50101, 72310},  {52015, 50101, 72310},  {52016, 50101, 72310},  {52017, 50101, 72310},  {52018, 50101, 72310},
    {52019, 50101, 72310},  {52020, 50101, 72310},  {52021, 50101, 72310},  {52022, 50101, 72310},  {52023, 50101, 72310},
    {52024, 50101, 72310},  {52025, 50101, 72310},  {52026, 50101, 72310},  {52027, 50101, 72310},  {52101, 50101, 72310},
    {52104, 2519, 72309},  {-1, 0, 0},
};
// clang-format on

constexpr int kLookupGuard = 10000;

// The help window's first size; a popup's width and greatest height, and
// the room below its text.
const wxSize kHelpWindowSize(960, 680);
const wxSize kPopupSize(420, 440);
constexpr int kPopupMargin = 24;

int g_pendingTopic = -1;

const OoHelpTopicRow* FindRow(int windowHelpId) {
  for (int row = 0; row < kLookupGuard; ++row) {
    if (kHelpMap[row].windowHelpId < 0) break;
    if (kHelpMap[row].windowHelpId == windowHelpId) return &kHelpMap[row];
  }
  return &kHelpMap[0];
}

wxWindow* MainFrameWindow() {
  OoShellServices* services = GetShellServices();
  OoWnd* frame = services != nullptr ? services->GetMainFrame() : nullptr;
  return frame != nullptr ? frame->GetPeer() : nullptr;
}

void ShowWarning(const std::string& text) {
  OoMessageBoxRequest request;
  request.text = text;
  request.caption = "Warning";
  request.buttonKind = -1;
  DisplayMessageBox(request);
}

// An outside page opens in the desktop's browser; when none starts the user
// is told which page could not be shown.
void OpenOutsidePage(const std::string& address) {
  if (!LaunchBrowser(address))
    ShowWarning("No web browser could be started to show the page \"" + address +
                "\".\n\nOpen it in a browser of your own choice.");
}

// The box or dialog a popup is asked from: the innermost modal dialog shown,
// else the dialog that holds the focus; null when help is asked from the main
// window.
wxWindow* AskingDialog() {
  wxWindow* asking = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal() && dialog->IsShown())
      asking = dialog;
  if (asking != nullptr) return asking;
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* top = focus != nullptr ? wxGetTopLevelParent(focus) : nullptr;
  return dynamic_cast<wxDialog*>(top);
}

bool HasExtension(const std::string& path, const char* extension) {
  std::string found = std::filesystem::path(path).extension().string();
  for (char& letter : found) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return found == extension;
}

// The popup book sits beside an .hhp book under the name kPopupBookName.
std::string PopupBookPathOf(const std::string& bookPath) {
  if (!HasExtension(bookPath, ".hhp")) return {};
  return (std::filesystem::path(bookPath).parent_path() / kPopupBookName).string();
}

// Archived books (.zip, .htb) are read through wx's archive file system.
void EnableArchivedBooks() {
  static bool added = false;
  if (added) return;
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  added = true;
}

// A popup page as tall as its text, up to kPopupSize's height: it is laid
// out at the popup's width.
void FitPopupPage(wxHtmlWindow& html) {
  const wxHtmlContainerCell* page = html.GetInternalRepresentation();
  if (page == nullptr) return;
  const int most = html.FromDIP(kPopupSize).GetHeight();
  const int height = std::min(most, page->GetHeight() + html.FromDIP(kPopupMargin));
  html.SetMinSize(wxSize(html.GetSize().GetWidth(), height));
  html.SetSize(html.GetSize().GetWidth(), height);
}

// A page's text as its file holds it; empty when it cannot be read.
std::string PageText(const wxString& page) {
  wxFileSystem files;
  const std::unique_ptr<wxFSFile> opened(files.OpenFile(page));
  if (opened == nullptr || opened->GetStream() == nullptr) return {};
  wxStringOutputStream text;
  opened->GetStream()->Read(text);
  return text.GetString().utf8_string();
}

// The text between the first open and close tags of a kind, tags included
// when asked; empty without them.
std::string FirstElement(const std::string& text, const std::string& open, const std::string& close, bool tags) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start);
  if (end == std::string::npos) return {};
  return tags ? text.substr(start, end + close.size() - start)
              : text.substr(start + open.size(), end - start - open.size());
}

// What a full topic shows as a popup: its title and first paragraph, then a
// link to the whole topic (in the help window).
std::string TopicSummaryPage(const wxString& page) {
  const std::string text = PageText(page);
  const std::string title = FirstElement(text, "<title>", "</title>", false);
  const std::string paragraph = FirstElement(text, "<p", "</p>", true);
  const std::string name = wxFileName(page.BeforeFirst('#')).GetFullName().utf8_string();
  return "<html><head><title>" + title + "</title></head><body><p><b>" + title + "</b></p>" + paragraph +
         "<p><a href=\"" + name + "\">Read the whole topic</a>.</p></body></html>";
}

// A link clicked in a help page: the book's own pages load in place, web
// pages go to the browser, anything else is refused.
void FollowHelpLink(wxHtmlLinkEvent& event) {
  const std::string address = event.GetLinkInfo().GetHref().utf8_string();
  switch (HelpLinkKind(address)) {
    case EHelpLink::kBookPage:
      event.Skip();
      return;
    case EHelpLink::kWebPage:
      OpenOutsidePage(address);
      return;
    case EHelpLink::kRefused:
      return;
  }
}

// The help window: the book's contents, index and full-text search beside
// the page; its links follow FollowHelpLink. It does not keep the program
// running once the main frame closes.
class HelpController : public wxHtmlHelpController {
 public:
  explicit HelpController(wxWindow* parent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent) {
    SetShouldPreventAppExit(false);
    SetTitleFormat("Tessaryn Help: %s");
  }

 protected:
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    frame->Bind(wxEVT_HTML_LINK_CLICKED, &FollowHelpLink);
    return frame;
  }
};

// A popup topic: gone once dismissed (at the next idle time: a link of its
// own page may be what dismissed it, and that page's window is still in its
// event), and the focus back where it was when it came up. Escape dismisses
// it (its page holds the focus, so the key reaches the popup as the page's
// key hook). A link to a page of the book closes it and shows that page in
// the help window.
class PopupTopic : public wxPopupTransientWindow {
 public:
  PopupTopic(wxWindow* parent, std::function<void(const wxString&)> showPage)
      : wxPopupTransientWindow(parent, wxBORDER_SIMPLE),
        m_focusBefore(wxWindow::FindFocus()),
        m_showPage(std::move(showPage)) {
    Bind(wxEVT_HTML_LINK_CLICKED, &PopupTopic::OnLink, this);
    Bind(wxEVT_CHAR_HOOK, &PopupTopic::OnKey, this);
  }
  // The popup goes when the box or dialog it was asked from is closed or
  // hidden: it explains that box, and would stay over the main window until
  // the next click otherwise.
  void GoWith(wxWindow* asking) {
    const wxWeakRef<PopupTopic> popup(this);
    const auto dismiss = [popup] {
      if (popup && popup->IsShown()) popup->DismissAndNotify();
    };
    asking->Bind(wxEVT_SHOW, [dismiss](wxShowEvent& event) {
      event.Skip();
      if (!event.IsShown()) dismiss();
    });
    asking->Bind(wxEVT_CLOSE_WINDOW, [dismiss](wxCloseEvent& event) {
      event.Skip();
      dismiss();
    });
    asking->Bind(wxEVT_DESTROY, [dismiss, asking](wxWindowDestroyEvent& event) {
      event.Skip();
      if (event.GetEventObject() == asking) dismiss();
    });
  }

 protected:
  void OnDismiss() override {
    if (m_focusBefore && m_focusBefore->IsShownOnScreen()) m_focusBefore->SetFocus();
    wxTheApp->ScheduleForDestruction(this);
  }

 private:
  void OnLink(wxHtmlLinkEvent& event) {
    const wxString address = event.GetLinkInfo().GetHref();
    if (HelpLinkKind(address.utf8_string()) != EHelpLink::kBookPage) {
      FollowHelpLink(event);
      return;
    }
    DismissAndNotify();
    m_showPage(address);
  }
  void OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
      DismissAndNotify();
      return;
    }
    event.Skip();
  }
  wxWeakRef<wxWindow> m_focusBefore;
  std::function<void(const wxString&)> m_showPage;
};

// The viewer over the HTML help books: the main book is read on first use
// (and again when its path changes) into the help window, which shows full
// topics and the contents; popup topics come from the popup book beside it
// (else from the main book) and show in a transient window over the main
// frame.
class HtmlHelpViewer : public OoHelpViewer {
 public:
  bool DisplayTopic(int topic) override {
    if (!Load()) return false;
    const wxString file = m_controller->GetHelpData()->FindPageById(topic);
    if (file.empty()) return Missing();
    if (!PageExists(file)) return false;
    if (!m_controller->Display(topic)) return Missing();
    RaiseHelpWindow();
    return Done();
  }
  bool DisplayContents() override {
    if (!Load()) return false;
    const wxHtmlBookRecArray& books = m_controller->GetHelpData()->GetBookRecArray();
    if (books.empty() || books[0].GetStart().empty()) return Missing();
    if (!PageExists(books[0].GetFullPath(books[0].GetStart()))) return false;
    if (!m_controller->DisplayContents()) return Missing();
    RaiseHelpWindow();
    return Done();
  }
  bool DisplayPopup(int topic) override {
    if (!Load()) return false;
    wxString file = m_popups != nullptr ? m_popups->FindPageById(topic) : wxString();
    // A full topic asked for as a popup (a view without a popup of its own)
    // shows its first paragraph while the popups have a book of their own.
    const bool fullTopic = file.empty() && m_popups != nullptr;
    if (file.empty()) file = m_controller->GetHelpData()->FindPageById(topic);
    if (fullTopic && !file.empty()) {
      if (!PageExists(file)) return false;
      return ShowPopupPage(wxString(), TopicSummaryPage(file));
    }
    // A message without a page of its own gets one made from its text.
    const std::string generated = file.empty() ? GeneratedMessagePage(topic) : std::string();
    if (file.empty() && generated.empty()) return Missing();
    if (generated.empty() && !PageExists(file)) return false;
    return ShowPopupPage(generated.empty() ? file : wxString(), generated);
  }
  void Close() {
    m_controller.reset();
    m_popups.reset();
    m_loaded = false;
    m_loadedPath.clear();
  }
  bool GetLastError(int& code, std::string& description) override {
    if (m_noAnswer) return false;
    code = m_code;
    description = m_description;
    return true;
  }

 private:
  // The popup window over the main frame with a page of the book, or with a
  // page made here when file is empty.
  bool ShowPopupPage(const wxString& file, const std::string& made) {
    wxWindow* owner = MainFrameWindow() != nullptr ? MainFrameWindow() : wxTheApp->GetTopWindow();
    wxWindow* asking = AskingDialog();
    auto* popup = new PopupTopic(owner, [this](const wxString& page) { ShowBookPage(page); });
    if (asking != nullptr) popup->GoWith(asking);
    auto* html = new wxHtmlWindow(popup, wxID_ANY, wxDefaultPosition, popup->FromDIP(kPopupSize));
    if (!file.empty())
      html->LoadPage(file);
    else
      html->SetPage(wxString::FromUTF8(made));
    FitPopupPage(*html);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html, 1, wxEXPAND);
    popup->SetSizerAndFit(sizer);
    popup->Position(wxGetMousePosition(), wxSize(0, 0));
    popup->Popup();
    return Done();
  }
  bool Load() {
    const std::string path = HelpBookPath();
    if (path != m_loadedPath || !m_loaded) {
      Close();
      m_loadedPath = path;
      if (HasExtension(path, ".chm")) {
        Failed("The help file \"" + path +
               "\" is a compiled help file (.chm), which this program cannot read. Set the help file path to an "
               "HTML help book (.hhp, .zip or .htb), or leave it empty for the book that comes with the program.");
        return false;
      }
      m_loaded = OpenBooks(path);
    }
    if (!m_loaded) Failed("The help book \"" + path + "\" could not be opened.");
    return m_loaded;
  }
  bool OpenBooks(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    if (!HasExtension(path, ".hhp")) EnableArchivedBooks();
    m_controller = std::make_unique<HelpController>(MainFrameWindow());
    if (!m_controller->AddBook(wxFileName(wxString::FromUTF8(path)))) return false;
    const std::string popupPath = PopupBookPathOf(path);
    if (!popupPath.empty() && std::filesystem::is_regular_file(popupPath, error)) {
      m_popups = std::make_unique<wxHtmlHelpData>();
      if (!m_popups->AddBook(wxString::FromUTF8(popupPath))) m_popups.reset();
    }
    return true;
  }
  // A page a popup links to, in the help window; the user is told when the
  // book does not have it.
  void ShowBookPage(const wxString& page) {
    if (m_controller == nullptr) return;
    const wxString name = page.BeforeFirst('#');
    if (!m_controller->Display(name)) {
      ShowWarning("The help page \"" + name.utf8_string() + "\" is not in the help book.");
      return;
    }
    RaiseHelpWindow();
  }
  // The help window, first shown at a size that shows the contents beside a
  // page of text, then brought to the front.
  void RaiseHelpWindow() {
    wxHtmlHelpFrame* frame = m_controller->GetFrame();
    if (frame == nullptr) return;
    if (m_sizedFrame.get() != frame) {
      frame->SetSize(frame->FromDIP(kHelpWindowSize));
      frame->CentreOnScreen();
      m_sizedFrame = frame;
    }
    frame->Raise();
  }
  // The page's file on disk (the book names its pages by path or by file
  // address).
  static wxFileName FileOfPage(const wxString& page) {
    wxFileName file = page.StartsWith("file:") ? wxFileSystem::URLToFileName(page) : wxFileName(page);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return file;
  }
  // A page the book lists but the help folder (or archive) lacks is said in
  // plain words.
  bool PageExists(const wxString& page) {
    wxFileSystem files;
    const std::unique_ptr<wxFSFile> opened(files.OpenFile(page));
    if (opened != nullptr) return true;
    const wxFileName file = FileOfPage(page);
    Failed("The help page \"" + file.GetFullName().utf8_string() + "\" is missing from the help folder \"" +
           file.GetPath().utf8_string() + "\".");
    return false;
  }
  // A topic the book does not have: the viewer answers nothing.
  bool Missing() {
    m_noAnswer = true;
    return false;
  }
  void Failed(const std::string& description) {
    m_noAnswer = false;
    m_code = 1;
    m_description = description;
  }
  bool Done() {
    m_noAnswer = false;
    m_code = 0;
    m_description.clear();
    return true;
  }

  std::unique_ptr<HelpController> m_controller;
  wxWeakRef<wxHtmlHelpFrame> m_sizedFrame;
  std::unique_ptr<wxHtmlHelpData> m_popups;
  std::string m_loadedPath;
  bool m_loaded = false;
  bool m_noAnswer = true;
  int m_code = 0;
  std::string m_description;
};

// The context numbers of a book's contents; none when it cannot be read.
std::set<int> BookTopicNumbers(const std::string& path) {
  std::set<int> numbers;
  std::error_code error;
  if (path.empty() || HasExtension(path, ".chm") || !std::filesystem::is_regular_file(path, error)) return numbers;
  if (!HasExtension(path, ".hhp")) EnableArchivedBooks();
  wxHtmlHelpData data;
  if (!data.AddBook(wxString::FromUTF8(path))) return numbers;
  const wxHtmlHelpDataItems& items = data.GetContentsArray();
  for (size_t index = 0; index < items.size(); ++index)
    if (items[index].level > 0) numbers.insert(items[index].id);
  return numbers;
}

OoHelpViewer*& InstalledViewer() {
  static OoHelpViewer* viewer = nullptr;
  return viewer;
}

}  // namespace

const OoHelpTopicRow* GetHelpMap() { return kHelpMap; }

int GetHelpTopic(int windowHelpId) { return FindRow(windowHelpId)->topic; }

int GetPopupHelpTopic(int windowHelpId) { return FindRow(windowHelpId)->popupTopic; }

int GetWindowHelpTopic(int windowHelpId) {
  const OoHelpTopicRow* row = FindRow(windowHelpId);
  if (row->windowHelpId == windowHelpId || windowHelpId <= 0) return row->topic;
  return HelpBookHasTopic(windowHelpId) ? windowHelpId : row->topic;
}

int GetWindowPopupTopic(int windowHelpId) {
  const OoHelpTopicRow* row = FindRow(windowHelpId);
  if (row->windowHelpId == windowHelpId || windowHelpId <= 0) return row->popupTopic;
  return HelpBookHasTopic(windowHelpId) ? windowHelpId : row->popupTopic;
}

bool HelpBookHasTopic(int topic) {
  static std::string readPath;
  static std::set<int> numbers;
  const std::string path = HelpBookPath();
  if (path != readPath) {
    readPath = path;
    numbers = BookTopicNumbers(path);
  }
  return numbers.count(topic) != 0;
}

static HtmlHelpViewer& HtmlViewer() {
  static HtmlHelpViewer html;
  return html;
}

OoHelpViewer& GetHelpViewer() {
  OoHelpViewer* installed = InstalledViewer();
  return installed != nullptr ? *installed : HtmlViewer();
}

void CloseHelpViewer() { HtmlViewer().Close(); }

OoHelpViewer* SetHelpViewer(OoHelpViewer* viewer) { return std::exchange(InstalledViewer(), viewer); }

std::string HelpBookPath() {
  OoShellServices* services = GetShellServices();
  const std::string path = services != nullptr ? services->GetHelpPath() : std::string();
  if (!path.empty()) return path;
  return (std::filesystem::path(GetResourceFolder()) / "help" / "Master.hhp").string();
}

bool ShowHelpTopic(int topic) {
  if (GetHelpViewer().DisplayTopic(topic)) return true;
  ReportHelpFailure(topic);
  return false;
}

bool ShowHelpContents() {
  if (GetHelpViewer().DisplayContents()) return true;
  ReportHelpFailure(0);
  return false;
}

void ShowPopupHelp(int topic) {
  if (!GetHelpViewer().DisplayPopup(topic)) ReportHelpFailure(topic);
}

void ReportHelpFailure(int topic) {
  const std::string topicLine = topic != 0 ? "Help topic: " + std::to_string(topic) + "\n\n" : std::string();
  int code = 0;
  std::string description;
  if (!GetHelpViewer().GetLastError(code, description)) {
    if (GetTestPrefs().GetInt(OoTestPrefs::kShowMissingHelpIDs) != 0)
      ShowWarning("Error in help file.\n\nMissing help ID.\n\n" + topicLine);
    return;
  }
  if (code != 0 && !description.empty()) ShowWarning("Error in help file.\n\n" + topicLine + description);
}

void SetPendingHelpTopic(int topic) { g_pendingTopic = topic < 0 ? -1 : topic; }

int GetPendingHelpTopic() { return g_pendingTopic; }

EHelpLink HelpLinkKind(const std::string& address) {
  std::string scheme;
  for (char letter : address) {
    if (letter == ':') break;
    if (!std::isalnum(static_cast<unsigned char>(letter)) && letter != '+' && letter != '-' && letter != '.')
      return EHelpLink::kBookPage;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  // No scheme (a page of the book, an anchor), or a drive letter.
  if (scheme.size() == address.size() || scheme.size() < 2) return EHelpLink::kBookPage;
  if (scheme == "http" || scheme == "https") return EHelpLink::kWebPage;
  if (scheme == "file") return EHelpLink::kBookPage;
  return EHelpLink::kRefused;
}
