/*
 * Shows a list of smart pages in one of three modal forms (tabs, a tree with categories, a wizard)
 * or as a notebook embedded in another dialog. DoModal and CreateEmbedded both go through
 * BuildPages, which makes the page windows and records where each page sits in the book. From then
 * on a page index and a book position are different numbers, translated by PageAtBookPosition and
 * BookPositionOf. Pages can refuse to be left, applied or finished, and a refusal keeps the sheet
 * open. The pages belong to the caller; the sheet only creates and releases their windows.
 */
#include "ui/toolkit/dialogs/OoPropertySheet.h"

#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/treebook.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <stdexcept>
#include <utility>

namespace {
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

// The wizard form's sheet: its pages on a book without tabs.
class WizardSheetDialog : public wxPropertySheetDialog {
 protected:
  // The wizard moves by its buttons alone, so its book offers no tabs to click.
  wxBookCtrlBase* CreateBookCtrl() override { return new wxSimplebook(this, wxID_ANY); }
};
}  // namespace

OoPropertySheet::OoPropertySheet(std::string caption, wxWindow* parent, int firstPageIndex)
    : m_caption(std::move(caption)), m_parent(parent), m_firstPageIndex(firstPageIndex) {}

OoPropertySheet::~OoPropertySheet() {
  // The destroy handler of an embedded book shares this cell and may run after the sheet is gone;
  // null tells it to leave the sheet alone.
  if (m_embeddedOwner) *m_embeddedOwner = nullptr;
}

void OoPropertySheet::AddPage(OoSmartPage& page) {
  // Only the address is kept, so the page must outlive its use by the sheet. The title is copied
  // into a list that runs parallel to the pages by index.
  m_pages.push_back({&page, 0});
  m_pageTitles.push_back(page.title);
}

void OoPropertySheet::AddSubPage(OoSmartPage& page) {
  // A sub-page needs a node above it. The very first entry has none and becomes a top page, unless
  // a category was added before it.
  m_pages.push_back({&page, m_pages.empty() && m_categories.empty() ? 0 : 1});
  m_pageTitles.push_back(page.title);
}

// The current page count marks the place: a category added after two pages stands before page
// index 2.
void OoPropertySheet::AddCategory(const std::string& title) { m_categories.push_back({title, m_pages.size()}); }

int OoPropertySheet::PageAtBookPosition(int position) const {
  // Yields -1 for a category's node and for no selection, which callers take as "no page".
  for (std::size_t i = 0; i < m_bookPositions.size(); ++i)
    if (m_bookPositions[i] == position) return static_cast<int>(i);
  return -1;
}

int OoPropertySheet::BookPositionOf(int pageIndex) const {
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= m_bookPositions.size()) return -1;
  return m_bookPositions[static_cast<std::size_t>(pageIndex)];
}

void OoPropertySheet::SelectPage(int pageIndex) {
  const int position = BookPositionOf(pageIndex);
  // ChangeSelection sends no page events, so neither OnKillActive nor OnSetActive runs from here;
  // callers that need them call them themselves.
  if (position >= 0 && GetBook() != nullptr) GetBook()->ChangeSelection(static_cast<std::size_t>(position));
}

int OoPropertySheet::DoModal() {
  OoShellServices* services = GetShellServices();
  // Remembered so that the end of the run restores the state found, even when sheets are nested.
  const bool handlerBefore = services != nullptr ? services->EnableKeyHandler(false) : true;

  auto* box = m_wizardMode ? new WizardSheetDialog() : new wxPropertySheetDialog();
  // The style decides which book Create makes, so it has to be set between construction and
  // Create.
  box->SetSheetStyle(m_treeLook && !m_wizardMode ? wxPROPSHEET_TREEBOOK : wxPROPSHEET_NOTEBOOK);
  box->Create(m_parent != nullptr ? m_parent : GetActiveOrMainWindow(), wxID_ANY,
              wxString::FromUTF8(m_caption.empty() ? std::string(" ") : m_caption), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // Set before the buttons and pages are built, since those steps reach the box and its book
  // through this member.
  m_box = box;
  if (m_wizardMode)
    MakeWizardButtons();
  else
    box->CreateButtons(wxOK | wxCANCEL | (m_applyButton ? wxAPPLY : 0));
  BuildPages();
  if (m_wizardMode)
    BindWizardButtons();
  else
    BindButtons();
  // Ahead of LayoutDialog, which sizes the box from the minimum sizes of its parts.
  SetNavigationSize();
  box->LayoutDialog();
  if (m_treeLook) ExpandTopPages();
  // An index out of range falls back to the first page; with no pages at all the test below skips
  // the activation.
  const int first = m_firstPageIndex >= 0 && m_firstPageIndex < GetPageCount() ? m_firstPageIndex : 0;
  if (first < GetPageCount()) {
    SelectPage(first);
    m_pages[static_cast<std::size_t>(first)].page->OnSetActive();
  }

  const int code = box->ShowModal();
  // While the box still exists, because the page windows are its descendants and go with it.
  ReleasePages();
  m_box = nullptr;
  box->Destroy();

  int result = code == wxID_OK ? kResultOk : kResultCancel;
  // Cancel after Apply still answers OK: a page that was applied has stored its changes, and the
  // caller must learn of them.
  if (result != kResultOk) {
    for (const Entry& entry : m_pages) {
      if (entry.page->IsApplied()) {
        result = kResultOk;
        break;
      }
    }
  }
  if (services != nullptr) services->EnableKeyHandler(handlerBefore);
  return result;
}

void OoPropertySheet::BuildPages() {
  wxBookCtrlBase* book = GetBook();
  auto* tree = dynamic_cast<wxTreebook*>(book);
  m_bookPositions.assign(m_pages.size(), -1);
  std::size_t nextCategory = 0;
  int position = 0;
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    // Categories due at or before this page come first, and each takes a book position. Category,
    // page, page, category, page gives the pages positions 1, 2 and 4. Without a tree no category
    // is added and positions equal indexes.
    for (; tree != nullptr && nextCategory < m_categories.size() && m_categories[nextCategory].beforePage <= i;
         ++nextCategory, ++position)
      tree->AddPage(nullptr, wxString::FromUTF8(m_categories[nextCategory].title));
    m_bookPositions[i] = position++;
    OoSmartPage& page = *m_pages[i].page;
    // The book is the parent, as AddPage requires of its pages.
    wxWindow* window = page.CreatePageWindow(book) ? page.GetWindow() : nullptr;
    // A page whose template could not be made keeps its place as an empty one.
    if (window == nullptr) window = new wxPanel(book);
    const wxString title = wxString::FromUTF8(m_pageTitles[i]);
    if (tree != nullptr && m_pages[i].depth > 0)
      tree->AddSubPage(window, title);
    else
      book->AddPage(window, title);
  }
  // Categories added after the last page; no page position depends on them.
  for (; tree != nullptr && nextCategory < m_categories.size(); ++nextCategory)
    tree->AddPage(nullptr, wxString::FromUTF8(m_categories[nextCategory].title));
  const auto changing = [this](wxBookCtrlEvent& event) {
    const int old = PageAtBookPosition(event.GetOldSelection());
    // The page being left is asked while it is still the active one. Leaving a category's node
    // asks nobody, as its index is -1.
    if (old >= 0 && old < GetPageCount() && !m_pages[static_cast<std::size_t>(old)].page->OnKillActive()) {
      event.Veto();
      // The tab strip may switch all the same: the page that refused comes back.
      m_refusing = true;
      // The modal sheet's box, or the embedded form's book.
      wxEvtHandler* host = m_box != nullptr ? static_cast<wxEvtHandler*>(m_box) : GetBook();
      // Deferred until the book has finished its own switch. Until then m_refusing keeps the
      // changed handler from activating a page that is about to be left again.
      host->CallAfter([this, old] {
        m_refusing = false;
        if (GetBook() != nullptr && GetActiveIndex() != old) SelectPage(old);
      });
      return;
    }
    event.Skip();
  };
  const auto changed = [this](wxBookCtrlEvent& event) {
    const int now = PageAtBookPosition(event.GetSelection());
    if (!m_refusing && now >= 0 && now < GetPageCount()) m_pages[static_cast<std::size_t>(now)].page->OnSetActive();
    event.Skip();
  };
  // Each book class sends its own event type, so handlers bound to the other type would not be
  // called.
  if (tree != nullptr) {
    book->Bind(wxEVT_TREEBOOK_PAGE_CHANGING, changing);
    book->Bind(wxEVT_TREEBOOK_PAGE_CHANGED, changed);
  } else {
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, changing);
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, changed);
  }
}

void OoPropertySheet::BindButtons() {
  m_box->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Recorded before the pages apply, because a refusal may select another page.
        m_okPageIndex = GetActiveIndex();
        // The active page must agree to be left before any page stores its values. The event is
        // not skipped, so a refusal keeps the box open.
        if (!LeaveActivePage() || !ApplyPages()) return;
        m_box->EndModal(wxID_OK);
      },
      wxID_OK);
  m_box->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        if (LeaveActivePage()) ApplyPages();
      },
      wxID_APPLY);
  if (m_applyButton && m_applyFollowsModified) {
    m_box->Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
          bool modified = false;
          // One modified page is enough to enable the button.
          for (const Entry& entry : m_pages) modified = modified || entry.page->IsModified();
          event.Enable(modified);
        },
        wxID_APPLY);
  }
  m_box->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Every page is told, including those never opened, and none can refuse.
        for (const Entry& entry : m_pages) entry.page->OnCancel();
        m_box->EndModal(wxID_CANCEL);
      },
      wxID_CANCEL);
}

void OoPropertySheet::SetWizardButtons(OoWizardButtons buttons) {
  // Kept even without a box; MakeWizardButtons applies the set when the box is made.
  m_wizardButtons = buttons;
  if (m_box != nullptr && m_wizardMode) ShowWizardButtons();
}

void OoPropertySheet::MakeWizardButtons() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  row->Add(new wxButton(m_box, wxID_BACKWARD, "< &Back"), 0, wxRIGHT, 2);
  row->Add(new wxButton(m_box, wxID_FORWARD, "&Next >"), 0, wxRIGHT, 2);
  // Finish carries the OK id, so DoModal reads its result just as it does for the tabbed form.
  row->Add(new wxButton(m_box, wxID_OK, wxString::FromUTF8(m_finishText)), 0, wxRIGHT, 2);
  row->Add(new wxButton(m_box, wxID_CANCEL, "Cancel"), 0, wxLEFT, 8);
  m_box->GetInnerSizer()->Add(row, 0, wxEXPAND | wxALL, 6);
  ShowWizardButtons();
}

namespace {
// Together the three tests split a set into its enabled buttons; the sets named DisabledFinish
// count for Back or Next but not for Finish.
bool OffersBack(OoWizardButtons set) {
  return set == OoWizardButtons::Back || set == OoWizardButtons::BackNext || set == OoWizardButtons::BackFinish ||
         set == OoWizardButtons::BackDisabledFinish || set == OoWizardButtons::BackNextDisabledFinish ||
         set == OoWizardButtons::BackNextFinish;
}
bool OffersNext(OoWizardButtons set) {
  return set == OoWizardButtons::Next || set == OoWizardButtons::BackNext ||
         set == OoWizardButtons::NextDisabledFinish || set == OoWizardButtons::BackNextDisabledFinish ||
         set == OoWizardButtons::BackNextFinish;
}
bool OffersFinish(OoWizardButtons set) {
  return set == OoWizardButtons::BackFinish || set == OoWizardButtons::BackNextFinish || set == OoWizardButtons::Finish;
}
}  // namespace

void OoPropertySheet::ShowWizardButtons() {
  wxWindow* back = m_box->FindWindow(wxID_BACKWARD);
  wxWindow* next = m_box->FindWindow(wxID_FORWARD);
  wxWindow* finish = m_box->FindWindow(wxID_OK);
  if (back == nullptr || next == nullptr || finish == nullptr) return;
  const OoWizardButtons set = m_wizardButtons;
  back->Enable(OffersBack(set));
  next->Enable(OffersNext(set));
  finish->Enable(OffersFinish(set));
  // In this mode Next and Finish stand side by side and only their enabled state changes.
  if (m_finishShown) {
    next->Show();
    finish->Show();
  } else {
    // Finish takes the place of Next; without either Next shows disabled.
    const bool hasFinish = set == OoWizardButtons::BackFinish || set == OoWizardButtons::BackDisabledFinish;
    next->Show(!hasFinish);
    finish->Show(hasFinish);
  }
  // Showing or hiding a button does not move its neighbours until the sizers run again.
  m_box->Layout();
}

void OoPropertySheet::SetWizardFinishText(const std::string& text) {
  m_finishText = text;
  if (m_box == nullptr) return;
  if (wxWindow* finish = m_box->FindWindow(wxID_OK)) {
    finish->SetLabel(wxString::FromUTF8(text));
    m_box->Layout();
  }
}

void OoPropertySheet::PressWizardFinish() {
  if (m_box == nullptr || !m_wizardMode) return;
  // Deferred so that a page can call this from its own handler and return before the sheet closes.
  // By then the box may be gone or no longer modal, hence the second check.
  m_box->CallAfter([this] {
    if (m_box != nullptr && m_box->IsModal()) FinishFromActivePage();
  });
}

void OoPropertySheet::FinishFromActivePage() {
  const int active = GetActiveIndex();
  if (active < 0 || active >= GetPageCount()) return;
  OoSmartPage* page = m_pages[static_cast<std::size_t>(active)].page;
  // OnWizardFinish is asked only after the page has agreed to be left. Other pages are not
  // consulted, and ApplyPages is not run.
  if (!page->OnKillActive() || !page->OnWizardFinish()) return;
  m_okPageIndex = active;
  m_box->EndModal(wxID_OK);
}

void OoPropertySheet::GoToWizardPage(int answer, int step) {
  if (answer == -1) return;
  const int active = GetActiveIndex();
  // An answer of 0 means the neighbour, -1 stay, anything else a template id. From page 0 Back
  // gives target -1, which the next line turns into staying; an unknown template id ends the same
  // way.
  const int target = answer == 0 ? active + step : FindPageIndex(answer);
  if (target < 0 || target >= GetPageCount() || target == active) return;
  SelectPage(target);
  m_pages[static_cast<std::size_t>(target)].page->OnSetActive();
}

void OoPropertySheet::BindWizardButtons() {
  const auto activePage = [this]() -> OoSmartPage* {
    const int active = GetActiveIndex();
    return active >= 0 && active < GetPageCount() ? m_pages[static_cast<std::size_t>(active)].page : nullptr;
  };
  m_box->Bind(
      wxEVT_BUTTON,
      [this, activePage](wxCommandEvent&) {
        // Going back does not ask OnKillActive, so a half-filled page can be left; Next does ask.
        if (OoSmartPage* page = activePage(); page != nullptr) GoToWizardPage(page->OnWizardBack(), -1);
      },
      wxID_BACKWARD);
  m_box->Bind(
      wxEVT_BUTTON,
      [this, activePage](wxCommandEvent&) {
        OoSmartPage* page = activePage();
        if (page == nullptr || !page->OnKillActive()) return;
        GoToWizardPage(page->OnWizardNext(), 1);
      },
      wxID_FORWARD);
  m_box->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Tested again here because the OK id can be triggered while the current set does not
        // offer Finish.
        if (OffersFinish(m_wizardButtons)) FinishFromActivePage();
      },
      wxID_OK);
  m_box->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        for (const Entry& entry : m_pages) entry.page->OnCancel();
        m_box->EndModal(wxID_CANCEL);
      },
      wxID_CANCEL);
}

void OoPropertySheet::ExpandTopPages() {
  auto* tree = dynamic_cast<wxTreebook*>(GetBook());
  if (tree == nullptr) return;
  if (wxTreeCtrl* control = tree->GetTreeCtrl())
    control->SetWindowStyleFlag(control->GetWindowStyleFlag() | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    // Pages are stored in tree order, so a page has children exactly when the entry after it lies
    // deeper.
    const bool hasChildren = i + 1 < m_pages.size() && m_pages[i + 1].depth > m_pages[i].depth;
    const auto position = static_cast<std::size_t>(m_bookPositions[i]);
    if (m_pages[i].depth == 0 && hasChildren && !tree->IsNodeExpanded(position)) tree->ExpandNode(position, true);
  }
  // The categories' nodes open on their pages.
  for (std::size_t position = 0; position < tree->GetPageCount(); ++position)
    if (tree->GetPage(position) == nullptr && !tree->IsNodeExpanded(position)) tree->ExpandNode(position, true);
}

void OoPropertySheet::SetNavigationSize() {
  // The tab strip sizes itself by its labels; the tree takes the width.
  auto* tree = dynamic_cast<wxTreebook*>(GetBook());
  // The notebook and wizard forms have no tree and ignore the width.
  if (m_navigationWidth <= 0 || tree == nullptr || tree->GetTreeCtrl() == nullptr) return;
  tree->GetTreeCtrl()->SetMinSize(wxSize(m_navigationWidth, -1));
}

bool OoPropertySheet::LeaveActivePage() {
  const int active = GetActiveIndex();
  // With no active page there is nobody to object, which counts as agreement.
  return active < 0 || active >= GetPageCount() || m_pages[static_cast<std::size_t>(active)].page->OnKillActive();
}

bool OoPropertySheet::ApplyPages() {
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    OoSmartPage& page = *m_pages[i].page;
    // A page whose window could not be made has nothing to store and is passed over. The first
    // refusal stops the loop and brings that page up; pages before it have already been applied
    // and stay so.
    if (page.GetWindow() == nullptr || page.OnApply()) continue;
    SelectPage(static_cast<int>(i));
    return false;
  }
  return true;
}

void OoPropertySheet::ReleasePages() {
  for (const Entry& entry : m_pages) entry.page->ReleaseWindow();
}

int OoPropertySheet::GetOKPageId() const {
  // -1 until OK or Finish has been pressed on a page.
  if (m_okPageIndex < 0 || m_okPageIndex >= GetPageCount()) return -1;
  return m_pages[static_cast<std::size_t>(m_okPageIndex)].page->GetTemplateId();
}

int OoPropertySheet::FindPageIndex(int templateId) const {
  // Searched from the end, so of several pages with one template id the last is found.
  for (int i = GetPageCount() - 1; i >= 0; --i)
    if (m_pages[static_cast<std::size_t>(i)].page->GetTemplateId() == templateId) return i;
  return -1;
}

void OoPropertySheet::SetPageTitle(int index, const std::string& title) {
  if (index < 0 || index >= GetPageCount())
    throw std::invalid_argument("The sheet has no page " + std::to_string(index) + ".");
  if (m_pageTitles.size() <= static_cast<std::size_t>(index)) m_pageTitles.resize(static_cast<std::size_t>(index) + 1);
  m_pageTitles[static_cast<std::size_t>(index)] = title;
  // Before the pages are built there is no tab to rename; BuildPages takes the stored title later.
  if (wxBookCtrlBase* book = GetBook(); book != nullptr && BookPositionOf(index) >= 0)
    book->SetPageText(static_cast<std::size_t>(BookPositionOf(index)), wxString::FromUTF8(title));
}

const std::string& OoPropertySheet::GetPageTitle(int index) const {
  // at() throws for a bad index, including a negative one, which converts to a huge unsigned
  // value.
  return m_pageTitles.at(static_cast<std::size_t>(index));
}

void OoPropertySheet::Notify(const OoPropertyKey& key) {
  for (const Entry& entry : m_pages) {
    auto* peer = dynamic_cast<WxWindowPeer*>(entry.page->GetWindow());
    // Pages without a window, or whose window has no toolkit object behind it, are skipped.
    if (peer != nullptr && peer->GetObject() != nullptr) peer->GetObject()->HandleMessage(MsgControlChanged, key.id, 0);
  }
}

// The modal box takes precedence; outside a run this is the embedded book, or null if there is
// none.
wxBookCtrlBase* OoPropertySheet::GetBook() const { return m_box != nullptr ? m_box->GetBookCtrl() : m_embedded; }

wxWindow* OoPropertySheet::GetEmbedded() const { return m_embedded; }

wxWindow* OoPropertySheet::CreateEmbedded(wxWindow* parent) {
  // A second call returns the existing book and ignores the parent given.
  if (m_embedded != nullptr) return m_embedded;
  wxWindow* owner = parent != nullptr ? parent : GetActiveOrMainWindow();
  // Without an active window or main frame any top-level window holds it
  // until its dialog takes it in.
  if (owner == nullptr && wxTheApp != nullptr) owner = wxTheApp->GetTopWindow();
  if (owner == nullptr && !wxTopLevelWindows.empty()) owner = wxTopLevelWindows.GetFirst()->GetData();
  if (owner == nullptr) return nullptr;
  auto* book = new wxNotebook(owner, wxID_ANY);
  book->Hide();
  m_embedded = book;
  const bool tree = m_treeLook;
  m_treeLook = false;
  BuildPages();
  m_treeLook = tree;
  wxSize largest(0, 0);
  // Width and height grow separately: pages of 300 x 200 and 250 x 260 give 300 x 260.
  // CalcSizeFromPage then adds the room for the tabs.
  for (std::size_t i = 0; i < book->GetPageCount(); ++i) largest.IncTo(book->GetPage(i)->GetSize());
  book->SetSize(book->CalcSizeFromPage(largest));
  // The book may outlive the sheet (its dialog is deleted when idle): the
  // sheet's destructor disarms the handler.
  m_embeddedOwner = std::make_shared<OoPropertySheet*>(this);
  // The handler holds its own share of the cell, which therefore lives as long as the book,
  // whichever of book and sheet goes first.
  book->Bind(wxEVT_DESTROY, [owner = m_embeddedOwner, book](wxWindowDestroyEvent& event) {
    event.Skip();
    OoPropertySheet* sheet = *owner;
    // Destroy events of child windows also travel up to the book; only the book's own may release
    // the pages.
    if (sheet == nullptr || event.GetEventObject() != book) return;
    sheet->ReleasePages();
    sheet->m_embedded = nullptr;
    *owner = nullptr;
  });
  if (GetPageCount() > 0) {
    // Silent selection, so the first page is activated by hand, as in DoModal.
    SelectPage(0);
    m_pages.front().page->OnSetActive();
  }
  return book;
}

int OoPropertySheet::GetActiveIndex() const {
  wxBookCtrlBase* book = GetBook();
  return book != nullptr ? PageAtBookPosition(book->GetSelection()) : -1;
}
