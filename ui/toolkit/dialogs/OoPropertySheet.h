#pragma once
// OoPropertySheet: a modal sheet of OoSmartPage pages in a tree (the tree
// look, top pages expanded) or behind tabs, with OK, Cancel and Apply. The
// sheet answers OK when any page was applied, even when the user closed it
// with Cancel afterwards. Leaving a page, OK and Apply first ask the active
// page (OnKillActive): a page that fails stays. Apply and OK apply every
// page; OK then ends the run, remembering the page that was active.
//
// The caller builds the sheet and its pages, runs DoModal and destroys them;
// the pages' windows live only during the run.
//
// The wizard form (SetWizardMode) shows one page at a time on a book without
// tabs, with Back, Next, Finish and Cancel in place of OK, Cancel and Apply.
// The active page sets which of them it offers with one call,
// SetWizardButtons. Back and Next ask the page where to go
// (OoSmartPage::OnWizardBack, OnWizardNext); Finish asks OnWizardFinish and
// ends the run with 1; Cancel ends it with 2. Finish takes the place of Next
// unless the sheet keeps it always shown (SetWizardFinishShown), where the
// three stand side by side and each set says which of them is enabled.
#include "foundation/values/OoLink.h"

#include <memory>
#include <string>
#include <vector>

class OoSmartPage;
class wxBookCtrlBase;
class wxPropertySheetDialog;
class wxWindow;

// The button sets of the wizard form.
// The sets after BackDisabledFinish are for a sheet whose Finish is always
// shown: Finish alone, or beside Next enabled or disabled.
enum class OoWizardButtons {
  None,
  Back,
  Next,
  BackNext,
  BackFinish,
  BackDisabledFinish,
  NextDisabledFinish,
  BackNextDisabledFinish,
  BackNextFinish,
  Finish
};

class OoPropertySheet : public OoNotify {
 public:
  OoPropertySheet() = default;
  OoPropertySheet(std::string caption, wxWindow* parent, int firstPageIndex = 0);
  ~OoPropertySheet() override;
  OoPropertySheet(const OoPropertySheet&) = delete;
  OoPropertySheet& operator=(const OoPropertySheet&) = delete;

  // A page at the top level, or (tree look) below the last top-level page.
  void AddPage(OoSmartPage& page);
  void AddSubPage(OoSmartPage& page);
  // Tree look: a top-level node without a page; the sub-pages added after it
  // sit below it. Page indices count pages only, never these nodes.
  void AddCategory(const std::string& title);
  // The tree look (true) or tabs (false, the default).
  void SetTreeLook(bool tree) { m_treeLook = tree; }
  // The width of the navigation tree (0: the toolkit's own); the tab strip
  // sizes itself by its labels.
  void SetNavigationWidth(int width) { m_navigationWidth = width; }
  // Whether the sheet has an Apply button (it has by default).
  void SetApplyButton(bool shown) { m_applyButton = shown; }
  // The Apply button is enabled only while a page reports a change
  // (OoSmartPage::IsModified); off by default: always enabled.
  void SetApplyFollowsModified(bool follows) { m_applyFollowsModified = follows; }
  // The wizard form (before DoModal).
  void SetWizardMode(bool wizard) { m_wizardMode = wizard; }
  bool IsWizardMode() const { return m_wizardMode; }
  // The wizard form's buttons; kept until the next call, shown when the run
  // starts or at once during it.
  void SetWizardButtons(OoWizardButtons buttons);
  OoWizardButtons GetWizardButtons() const { return m_wizardButtons; }
  // The wizard form keeps Back, Next and Finish all shown (before DoModal).
  void SetWizardFinishShown(bool shown) { m_finishShown = shown; }
  // The Finish button's text ("Finish" at the start of a run); at once
  // during a run.
  void SetWizardFinishText(const std::string& text);
  // Presses Finish for the active page once the current event has returned,
  // whatever the button's state: the page is left and asked OnWizardFinish
  // as by the button.
  void PressWizardFinish();
  // The page index the sheet opens on (out of range: the book's first).
  void SetFirstPageIndex(int index) { m_firstPageIndex = index; }

  // Runs the sheet modally with the document's key handler off: 1 (OK) or
  // 2 (Cancel), 1 also after Cancel when any page was applied.
  int DoModal();

  // The embedded form: the pages behind tabs on a book made as a hidden
  // child of parent (null: the active window or the main frame, else any
  // top-level window), sized to
  // hold the largest page, for a dialog to show in its own layout. The
  // first page is active; changing tabs asks the page being left. The pages'
  // windows die with the book; the sheet forgets it then. One book at a time:
  // a second call answers the first book.
  wxWindow* CreateEmbedded(wxWindow* parent);
  wxWindow* GetEmbedded() const;

  // The template id of the page that was active when OK was pressed; -1
  // when OK was not pressed.
  int GetOKPageId() const;
  int GetOKPageIndex() const { return m_okPageIndex; }
  // The index of the last page with that template id; -1 when none.
  int FindPageIndex(int templateId) const;
  // The title of the page at index (std::invalid_argument for a page that
  // does not exist), kept by the sheet.
  void SetPageTitle(int index, const std::string& title);
  const std::string& GetPageTitle(int index) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  OoSmartPage& GetPage(int index) const { return *m_pages.at(static_cast<std::size_t>(index)).page; }

  // MsgControlChanged (the key's control id, 0) to every page that has a
  // window.
  void Notify(const OoPropertyKey& key) override;

  // During a run: the sheet's window, its book and the active page's index.
  wxPropertySheetDialog* GetBox() const { return m_box; }
  wxBookCtrlBase* GetBook() const;
  int GetActiveIndex() const;

 private:
  struct Entry {
    OoSmartPage* page;
    int depth;
  };
  void BuildPages();
  void BindButtons();
  void MakeWizardButtons();
  void BindWizardButtons();
  void ShowWizardButtons();
  // Leaves the active page and ends the run when it agrees to finish.
  void FinishFromActivePage();
  // Goes to the page of the template id a wizard hook answered (0: the page
  // at index + step); -1 stays.
  void GoToWizardPage(int answer, int step);
  void ExpandTopPages();
  void SetNavigationSize();
  bool LeaveActivePage();
  bool ApplyPages();
  void ReleasePages();
  // Book positions (categories count there) and page indices.
  int PageAtBookPosition(int position) const;
  int BookPositionOf(int pageIndex) const;
  void SelectPage(int pageIndex);
  struct Category {
    std::string title;
    std::size_t beforePage;
  };
  std::vector<Category> m_categories;
  std::vector<int> m_bookPositions;
  int m_navigationWidth = 0;
  bool m_applyButton = true;
  bool m_applyFollowsModified = false;

  std::string m_caption;
  wxWindow* m_parent = nullptr;
  int m_firstPageIndex = 0;
  int m_okPageIndex = -1;
  bool m_treeLook = false;
  bool m_wizardMode = false;
  OoWizardButtons m_wizardButtons = OoWizardButtons::None;
  bool m_finishShown = false;
  std::string m_finishText = "Finish";
  // A page refused to be left and is being put back.
  bool m_refusing = false;
  std::vector<Entry> m_pages;
  std::vector<std::string> m_pageTitles;
  wxPropertySheetDialog* m_box = nullptr;
  wxBookCtrlBase* m_embedded = nullptr;
  std::shared_ptr<OoPropertySheet*> m_embeddedOwner;
};
