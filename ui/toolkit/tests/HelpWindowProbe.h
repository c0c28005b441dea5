#pragma once
// What help tests read back from the screen: the program's help window and
// the page it shows, the popup topic shown over a window, and a click on a
// link of a shown page (mouse events sent to the page's window); and the
// titles of a book's contents by their numbers.
#include "testsupport/WalkList.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/popupwin.h>
#include <wx/toplevel.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The help window, when one is open.
inline wxHtmlHelpFrame* FindHelpFrame() {
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(top); frame != nullptr && frame->IsShown()) return frame;
  return nullptr;
}

// The page the help window shows; empty without one.
inline wxHtmlWindow* HelpPageWindow() {
  wxHtmlHelpFrame* frame = FindHelpFrame();
  return frame != nullptr && frame->GetHelpWindow() != nullptr ? frame->GetHelpWindow()->GetHtmlWindow() : nullptr;
}
inline wxString OpenedHelpPage() {
  wxHtmlWindow* page = HelpPageWindow();
  return page != nullptr ? page->GetOpenedPage() : wxString();
}

// The page of a popup topic shown over owner (its child), else null.
inline wxHtmlWindow* ShownPopupPage(wxWindow* owner) {
  for (wxWindow* child : owner->GetChildren())
    if (auto* popup = dynamic_cast<wxPopupTransientWindow*>(child); popup != nullptr && popup->IsShown())
      for (wxWindow* inner : popup->GetChildren())
        if (auto* html = dynamic_cast<wxHtmlWindow*>(inner)) return html;
  return nullptr;
}

// The page of a popup topic shown over any of the program's windows, else
// null.
inline wxHtmlWindow* AnyShownPopupPage() {
  for (wxWindow* top : wxTopLevelWindows)
    if (wxHtmlWindow* page = ShownPopupPage(top)) return page;
  return nullptr;
}

// The first cell of a page that links to href.
inline const wxHtmlCell* FindLinkCell(const wxHtmlCell* cell, const wxString& href) {
  for (; cell != nullptr; cell = cell->GetNext()) {
    if (const wxHtmlLinkInfo* link = cell->GetLink(); link != nullptr && link->GetHref() == href) return cell;
    if (const wxHtmlCell* inner = FindLinkCell(cell->GetFirstChild(), href)) return inner;
  }
  return nullptr;
}

// Clicks the link to href as the mouse does (button down and up over it);
// false when the page has no such link.
inline bool ClickHtmlLink(wxHtmlWindow* page, const wxString& href) {
  const wxHtmlCell* cell = FindLinkCell(page->GetInternalRepresentation(), href);
  if (cell == nullptr) return false;
  const wxPoint at = page->CalcScrolledPosition(cell->GetAbsPos() + wxPoint(1, 1));
  SendMouse(page, wxEVT_LEFT_DOWN, at.x, at.y);
  SendMouse(page, wxEVT_LEFT_UP, at.x, at.y);
  return true;
}

// The titles of a book's contents items by their context numbers (the book
// itself, level 0, left out).
inline std::map<int, std::string> HelpBookTitles(const std::string& book) {
  wxHtmlHelpData data;
  EXPECT_TRUE(data.AddBook(wxString::FromUTF8(book))) << book;
  std::map<int, std::string> titles;
  const wxHtmlHelpDataItems& items = data.GetContentsArray();
  for (size_t index = 0; index < items.size(); ++index)
    if (items[index].level > 0) titles[items[index].id] = items[index].name.utf8_string();
  return titles;
}

// For its lifetime the help viewer: it records the topics asked for, in
// order, and shows nothing.
class RecordingHelpViewer : public OoHelpViewer {
 public:
  RecordingHelpViewer() : m_before(SetHelpViewer(this)) {}
  ~RecordingHelpViewer() override { SetHelpViewer(m_before); }
  RecordingHelpViewer(const RecordingHelpViewer&) = delete;
  RecordingHelpViewer& operator=(const RecordingHelpViewer&) = delete;
  bool DisplayTopic(int topic) override {
    topics.push_back(topic);
    return true;
  }
  bool DisplayContents() override { return true; }
  bool DisplayPopup(int topic) override {
    topics.push_back(topic);
    return true;
  }
  bool GetLastError(int&, std::string&) override { return false; }
  std::vector<int> topics;

 private:
  OoHelpViewer* m_before;
};

// The topics a dialog's Help button (when it has one, by its control id)
// and F1 ask for, pressed as a person presses them; whether it has the
// button.
inline std::vector<int> AskDialogsHelp(wxWindow* dialog, RecordingHelpViewer& viewer, int helpButtonId,
                                       bool& hasButton) {
  viewer.topics.clear();
  hasButton = false;
  for (wxWindow* child : dialog->GetChildren())
    if (ControlIdOf(child) == helpButtonId) {
      hasButton = true;
      wxCommandEvent click(wxEVT_BUTTON, child->GetId());
      click.SetEventObject(child);
      child->GetEventHandler()->ProcessEvent(click);
      break;
    }
  wxKeyEvent f1(wxEVT_CHAR_HOOK);
  f1.m_keyCode = WXK_F1;
  f1.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(f1);
  return viewer.topics;
}

// One press of a help key in a walk over the program's windows: where the
// window stands (the walk's words), what was pressed there and the topics
// the press asked for.
struct HelpPress {
  std::string where;
  std::string pressed;
  std::vector<int> topics;
};

// The first window below root that takes the keyboard focus; null if none.
inline wxWindow* FirstFocusableBelow(wxWindow* root) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsShown() && child->IsEnabled() && child->AcceptsFocus()) return child;
    if (wxWindow* inner = FirstFocusableBelow(child)) return inner;
  }
  return nullptr;
}

// The first radio button below root that can be clicked; null if none.
inline wxRadioButton* FirstChoiceBelow(wxWindow* root) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio != nullptr && radio->IsShown() && radio->IsEnabled())
      return radio;
    if (wxRadioButton* inner = FirstChoiceBelow(child)) return inner;
  }
  return nullptr;
}

// The choice clicked as a person clicks it (the button set and its event
// sent); nothing for null.
inline void ClickChoice(wxRadioButton* choice) {
  if (choice == nullptr) return;
  choice->SetValue(true);
  wxCommandEvent chosen(wxEVT_RADIOBUTTON, choice->GetId());
  chosen.SetEventObject(choice);
  chosen.SetInt(1);
  choice->GetEventHandler()->ProcessEvent(chosen);
}

// The books below root (a property sheet's own, or one a dialog embeds).
inline void CollectBooks(wxWindow* root, std::vector<wxBookCtrlBase*>& books) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) books.push_back(book);
    CollectBooks(child, books);
  }
}

// F1 as the key reaches a window with the focus: the key hook's event sent
// to it, from where it goes up to its dialog.
inline void PressF1Over(wxWindow* window) {
  wxKeyEvent f1(wxEVT_CHAR_HOOK);
  f1.m_keyCode = WXK_F1;
  f1.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(f1);
}

// Every help press a person makes in a dialog: its Help button (the frame's,
// by control id, or a sheet's own) and F1 over the dialog; then each page
// of each book it holds made the shown page as a click on its tab makes it
// (the book's page-changing and page-changed events), and F1 pressed over
// the page's first control; a wizard's pages one after another by Next.
// where names the dialog in the walk; act (when given) does what a person
// does on a wizard's page before Next and answers whether it did anything.
inline std::vector<HelpPress> AskEveryHelpOf(wxDialog* dialog, RecordingHelpViewer& viewer, int helpButtonId,
                                             const std::string& where, const std::function<bool(wxWindow*)>& act = {}) {
  std::vector<HelpPress> presses;
  std::vector<wxBookCtrlBase*> books;
  CollectBooks(dialog, books);
  const bool sheet = !books.empty() && books.front()->GetParent() == dialog;
  for (wxWindow* child : dialog->GetChildren()) {
    if (ControlIdOf(child) != helpButtonId && !(sheet && child->GetId() == wxID_HELP)) continue;
    if (!child->IsShown()) continue;
    viewer.topics.clear();
    wxCommandEvent click(wxEVT_BUTTON, child->GetId());
    click.SetEventObject(child);
    child->GetEventHandler()->ProcessEvent(click);
    presses.push_back({where, "Help", viewer.topics});
    break;
  }
  if (!sheet) {
    viewer.topics.clear();
    PressF1Over(dialog);
    presses.push_back({where, "F1", viewer.topics});
  }
  // A sheet in the wizard form is gone through as a person goes: F1 on the
  // page shown, then Next, while Next is offered and leaves the page.
  wxWindow* next = sheet ? dialog->FindWindow(wxID_FORWARD) : nullptr;
  if (next != nullptr) {
    wxBookCtrlBase* book = books.front();
    for (int step = 1; step <= 30; ++step) {
      const int index = book->GetSelection();
      if (index < 0 || book->GetPage(index) == nullptr) break;
      std::string title = book->GetPageText(index).utf8_string();
      title += (title.empty() ? "step " : " (step ") + std::to_string(step) + (title.empty() ? "" : ")");
      wxWindow* control = FirstFocusableBelow(book->GetPage(index));
      viewer.topics.clear();
      PressF1Over(control != nullptr ? control : book->GetPage(index));
      presses.push_back({where + " > " + title, "F1", viewer.topics});
      // What the walk does on the page; else, on a page that offers Next
      // only once a choice is made, its first choice clicked, as a person
      // picks one.
      const bool acted = act && act(book->GetPage(index));
      if (!acted && next->IsShown() && !next->IsEnabled()) ClickChoice(FirstChoiceBelow(book->GetPage(index)));
      FinishQueuedWork();
      if (!next->IsShown() || !next->IsEnabled()) break;
      wxCommandEvent click(wxEVT_BUTTON, next->GetId());
      click.SetEventObject(next);
      next->GetEventHandler()->ProcessEvent(click);
      FinishQueuedWork();
      if (book->GetSelection() == index) break;
    }
    return presses;
  }
  for (wxBookCtrlBase* book : books) {
    for (std::size_t index = 0; index < book->GetPageCount(); ++index) {
      const std::string title = book->GetPageText(index).utf8_string();
      if (book->GetSelection() != static_cast<int>(index)) book->SetSelection(index);
      FinishQueuedWork();
      if (book->GetSelection() != static_cast<int>(index)) {
        presses.push_back({where + " > " + title, "tab (the page shown would not be left)", {}});
        continue;
      }
      wxWindow* page = book->GetPage(index);
      if (page == nullptr) continue;
      wxWindow* control = FirstFocusableBelow(page);
      viewer.topics.clear();
      PressF1Over(control != nullptr ? control : page);
      presses.push_back({where + " > " + title, "F1", viewer.topics});
    }
  }
  return presses;
}

// Each press added to the list of what the walks visit (testsupport/
// WalkList.h), when one is asked for: where, what was pressed, the topic and
// the title and first sentence of the page the popup book gives for it.
inline void AddToWalkList(const std::vector<HelpPress>& presses, wxHtmlHelpData& popups) {
  if (!testsupport::WalkListWanted()) return;
  for (const HelpPress& press : presses) {
    std::string line = press.where + " | " + press.pressed + " | ";
    if (press.topics.empty()) line += "no topic";
    for (std::size_t index = 0; index < press.topics.size(); ++index) {
      const wxString page = popups.FindPageById(press.topics[index]);
      line +=
          (index > 0 ? " ; " : "") + std::to_string(press.topics[index]) + " | " +
          (page.empty() ? std::string("no page in the popup book") : testsupport::HelpPageSummary(page.utf8_string()));
    }
    testsupport::AddWalkListLine(line);
  }
}
