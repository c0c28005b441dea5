/*
 * Runs property sheets in their three forms (modal with tabs or a tree, wizard, and embedded book)
 * and checks how pages are read, refused, applied and left. Because DoModal blocks, a test first
 * queues its actions through WhenShown and then starts the run; the actions execute inside the
 * modal loop and store what they see in locals that are checked afterwards. DoModal answers 1 for
 * OK, Finish or an earlier Apply, and 2 for a cancel. Pages are locals declared by the test and
 * record the calls made to them, which gives the order of checks and activations.
 */
#include "ui/toolkit/dialogs/OoPropertySheet.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/controls/TooltipWidth.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/propdlg.h>
#include <wx/simplebook.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A page of template 320 or 321 binding a number to the edit 10; it can be
// told to refuse its check with message 35.
class CountPage : public OoSmartPage {
 public:
  explicit CountPage(std::string title, int templateId = 320) : OoSmartPage(std::move(title), templateId) {}
  // The link holds the address of the field, so the page must stay alive and in place while its
  // links are in use.
  void DefineLinks(OoControlLinks& links) override { links.Add({OoPropertyKey(10), OoLink(&count)}); }
  // Records the reason of each call, refused or not: 0 when the fields are written to the
  // controls, 1 when the controls are read back on leaving or OK, and the control's id when a
  // Notify arrives. Refusing is limited to reason 1, so a refusing page can still be opened.
  bool Validate(OoControlLinks& /*links*/, int what) override {
    reasons.push_back(what);
    if (refuse && what == 1) {
      // The message is queued rather than shown from within the check; tests pump before they look
      // for it in the recorder.
      QueueMessage(kMsgValueNotWithinLimits);
      return false;
    }
    return true;
  }
  int count = 3;
  bool refuse = false;
  std::vector<int> reasons;
};

// Records the key-handler switches and the keys offered to the accelerators.
class FakeShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  // Returns the state before the switch, so a caller can restore it.
  bool EnableKeyHandler(bool on) override {
    switches.push_back(on);
    return std::exchange(enabled, on);
  }
  // Claims each key it is offered. When a page's OnKeyDown answers false, the key therefore did
  // not come this way.
  bool TranslateAccelerator(const OoKeyEvent& key) override {
    offered.push_back(key.key);
    return true;
  }
  bool enabled = true;
  std::vector<bool> switches;
  std::vector<int> offered;
};

// A help viewer that records its popups.
class RecordingHelp : public OoHelpViewer {
 public:
  bool DisplayTopic(int) override { return true; }
  bool DisplayContents() override { return true; }
  bool DisplayPopup(int topic) override {
    popups.push_back(topic);
    return true;
  }
  bool GetLastError(int& code, std::string& description) override {
    code = 0;
    description.clear();
    return true;
  }
  std::vector<int> popups;
};

// Searches depth first by the control's template id, not its wx id. The root itself is not tested,
// and the result is null when no descendant matches.
wxWindow* Find(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = Find(child, id)) return inner;
  }
  return nullptr;
}

// Delivers the click synchronously, so its effects are visible on return. The event goes straight
// to the handler even if the button is disabled, which lets a test check that the sheet itself
// refuses it. A missing button fails the test but returns from this helper only.
void Press(wxWindow* box, int wxId) {
  wxWindow* button = box->FindWindow(wxId);
  ASSERT_NE(button, nullptr) << wxId;
  wxCommandEvent click(wxEVT_BUTTON, wxId);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

class OoPropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(600, 500));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return false; }, 50);
  }
  // Runs the action once the sheet shows; a sheet still open after it is
  // cancelled.
  void WhenShown(OoPropertySheet& sheet, std::function<void(wxPropertySheetDialog*)> action) {
    // Must be queued before DoModal, whose loop then runs it. The action is copied because the
    // parameter is gone by that time, while the sheet is held by reference and has to outlive the
    // run.
    wxTheApp->CallAfter([&sheet, action] {
      PumpUntil([&sheet] { return sheet.GetBox() != nullptr && sheet.GetBox()->IsShownOnScreen(); });
      wxPropertySheetDialog* box = sheet.GetBox();
      ASSERT_NE(box, nullptr);
      action(box);
      // The action may have ended the run already, so both the box and its modal state are checked
      // first. When an ASSERT leaves the action early, this cancel still ends the run and the test
      // cannot hang. It also explains the 2 expected by tests whose actions press nothing.
      if (sheet.GetBox() != nullptr && sheet.GetBox()->IsModal()) sheet.GetBox()->EndModal(wxID_CANCEL);
    });
  }

  const ScopedResourceFolder m_resources;
  // Spans the whole test, so message ids add up over several sheets unless it is cleared.
  testsupport::MessageBoxRecorder m_boxes;
  wxFrame* m_frame = nullptr;
};

TEST_F(OoPropertySheetTest, ApplyThenCancelAnswersOk) {
  OoPropertySheet sheet("Preferences", m_frame);
  CountPage first("First");
  CountPage second("Second");
  sheet.AddPage(first);
  sheet.AddPage(second);
  WhenShown(sheet, [](wxPropertySheetDialog* box) {
    Press(box, wxID_APPLY);
    Press(box, wxID_CANCEL);
  });
  // The cancel comes too late to undo the Apply, so the answer is that of OK. No page counts as
  // the OK page, since OK itself was not pressed.
  EXPECT_EQ(sheet.DoModal(), 1);
  EXPECT_TRUE(first.IsApplied());
  EXPECT_TRUE(second.IsApplied());
  EXPECT_EQ(sheet.GetOKPageId(), -1);
}

// A page that reports a change once told to.
class ChangingPage : public CountPage {
 public:
  using CountPage::CountPage;
  // Nothing announces a change of the flag; the sheet has to ask the page again while it runs.
  bool IsModified() const override { return modified; }
  bool modified = false;
};

TEST_F(OoPropertySheetTest, ApplyFollowsTheChangesOfPagesWhenAsked) {
  OoPropertySheet sheet("Options", m_frame);
  ChangingPage page("Only");
  sheet.AddPage(page);
  sheet.SetApplyFollowsModified(true);
  WhenShown(sheet, [&page](wxPropertySheetDialog* box) {
    wxWindow* apply = box->FindWindow(wxID_APPLY);
    ASSERT_NE(apply, nullptr);
    // Button states follow in the event loop, so the test waits for the change and then checks it,
    // in case the wait ran out.
    PumpUntil([apply] { return !apply->IsEnabled(); });
    EXPECT_FALSE(apply->IsEnabled());
    page.modified = true;
    PumpUntil([apply] { return apply->IsEnabled(); });
    EXPECT_TRUE(apply->IsEnabled());
    Press(box, wxID_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), 2);
  // By default Apply stays on whatever the pages say.
  OoPropertySheet plain("Options", m_frame);
  ChangingPage other("Only");
  plain.AddPage(other);
  WhenShown(plain, [](wxPropertySheetDialog* box) {
    wxWindow* apply = box->FindWindow(wxID_APPLY);
    ASSERT_NE(apply, nullptr);
    // Lets the loop run for a while, so that a wrong update would have had time to disable the
    // button.
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(apply->IsEnabled());
    Press(box, wxID_CANCEL);
  });
  EXPECT_EQ(plain.DoModal(), 2);
}

TEST_F(OoPropertySheetTest, APlainCancelAnswersCancel) {
  OoPropertySheet sheet("Preferences", m_frame);
  CountPage first("First");
  sheet.AddPage(first);
  WhenShown(sheet, [](wxPropertySheetDialog* box) { Press(box, wxID_CANCEL); });
  EXPECT_EQ(sheet.DoModal(), 2);
  EXPECT_FALSE(first.IsApplied());
  EXPECT_EQ(sheet.GetOKPageId(), -1);
  EXPECT_EQ(sheet.GetOKPageIndex(), -1);
}

TEST_F(OoPropertySheetTest, OkOnTheThirdPageRemembersThatPage) {
  OoPropertySheet sheet("Preferences", m_frame);
  CountPage first("First");
  CountPage second("Second");
  CountPage third("Third", 321);
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.AddPage(third);
  int shownCount = -1;
  WhenShown(sheet, [&](wxPropertySheetDialog* box) {
    sheet.GetBook()->SetSelection(2);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // Guards against a page whose window has not been created; the assertion below then reports
    // it.
    auto* edit = dynamic_cast<wxTextCtrl*>(third.GetWindow() != nullptr ? Find(third.GetWindow(), 10) : nullptr);
    ASSERT_NE(edit, nullptr);
    shownCount = std::stoi(edit->GetValue().utf8_string());
    // ChangeValue sends no text event, so the new number can reach the field only when the sheet
    // reads the control.
    edit->ChangeValue("8");
    Press(box, wxID_OK);
  });
  EXPECT_EQ(sheet.DoModal(), 1);
  // Index and id differ: the page is third in order, hence 2, and its id is that of its template,
  // 321.
  EXPECT_EQ(sheet.GetOKPageIndex(), 2);
  EXPECT_EQ(sheet.GetOKPageId(), 321);
  EXPECT_EQ(shownCount, 3);
  // OK read the page's control into its field.
  EXPECT_EQ(third.count, 8);
  // Written at the start (0), read by leaving (1) and by its OK (1).
  EXPECT_EQ(third.reasons, (std::vector<int>{0, 1, 1}));
}

TEST_F(OoPropertySheetTest, PagesAreFoundFromTheLastOne) {
  OoPropertySheet sheet;
  CountPage first("First");
  CountPage second("Second", 321);
  CountPage third("Third");
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.AddPage(third);
  // Templates may repeat. Pages 0 and 2 both use 320, and the search from the end finds 2; an
  // unknown id gives -1.
  EXPECT_EQ(sheet.FindPageIndex(320), 2);
  EXPECT_EQ(sheet.FindPageIndex(321), 1);
  EXPECT_EQ(sheet.FindPageIndex(999), -1);
  // The help id starts out as the template id.
  EXPECT_EQ(first.helpId, 320);
}

TEST_F(OoPropertySheetTest, APageThatFailsItsCheckCannotBeLeft) {
  // Tabs and tree have different book controls, and both must hold back a page change.
  for (const bool treeLook : {false, true}) {
    // The recorder outlives the round, so the messages of the first look would otherwise count in
    // the second.
    m_boxes.Clear();
    OoPropertySheet sheet("Preferences", m_frame);
    sheet.SetTreeLook(treeLook);
    CountPage first("First");
    CountPage second("Second");
    first.refuse = true;
    sheet.AddPage(first);
    sheet.AddPage(second);
    int stayed = -1;
    int after = -1;
    bool stillOpen = false;
    std::vector<int> shown;
    WhenShown(sheet, [&](wxPropertySheetDialog* box) {
      sheet.GetBook()->SetSelection(1);
      // Gives the queued message time to reach the recorder before its ids are copied.
      PumpUntil([] { return false; }, 50);
      stayed = sheet.GetActiveIndex();
      shown = m_boxes.Ids();
      // OK does not end the sheet either.
      Press(box, wxID_OK);
      // OK reads the active page first. Its refusal keeps the sheet modal and adds the second of
      // the two messages expected below.
      stillOpen = box->IsModal();
      first.refuse = false;
      // With the check passing, the same change goes through, so it was the refusal alone that
      // held the page.
      sheet.GetBook()->SetSelection(1);
      PumpUntil([] { return false; }, 50);
      after = sheet.GetActiveIndex();
    });
    EXPECT_EQ(sheet.DoModal(), 2) << treeLook;
    EXPECT_EQ(stayed, 0) << treeLook;
    EXPECT_TRUE(stillOpen) << treeLook;
    EXPECT_EQ(after, 1) << treeLook;
    EXPECT_EQ(shown, std::vector<int>{kMsgValueNotWithinLimits}) << treeLook;
    EXPECT_EQ(m_boxes.Ids(), (std::vector<int>{kMsgValueNotWithinLimits, kMsgValueNotWithinLimits})) << treeLook;
    // Passing the check on leaving is not an Apply, and the run ends in a cancel.
    EXPECT_FALSE(first.IsApplied()) << treeLook;
  }
}

TEST_F(OoPropertySheetTest, TheTreeLookExpandsItsTopPages) {
  // The last argument is the index of the start page. Sub pages count in the same flat order:
  // General 0, Colors 1, Fonts 2, Other 3, so the run opens on Colors, a page below General.
  OoPropertySheet sheet("Graphs", m_frame, 1);
  CountPage general("General");
  CountPage colors("Colors");
  CountPage fonts("Fonts");
  CountPage other("Other");
  sheet.SetTreeLook(true);
  sheet.AddPage(general);
  sheet.AddSubPage(colors);
  sheet.AddSubPage(fonts);
  sheet.AddPage(other);
  bool expanded = false;
  bool isTree = false;
  long styles = 0;
  int first = -1;
  WhenShown(sheet, [&](wxPropertySheetDialog*) {
    auto* tree = dynamic_cast<wxTreebook*>(sheet.GetBook());
    isTree = tree != nullptr;
    // Leaves the action only; WhenShown then cancels the sheet and the check of isTree reports the
    // failure.
    if (tree == nullptr) return;
    expanded = tree->IsNodeExpanded(0);
    styles = tree->GetTreeCtrl()->GetWindowStyleFlag();
    first = sheet.GetActiveIndex();
  });
  EXPECT_EQ(sheet.DoModal(), 2);
  EXPECT_TRUE(isTree);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(styles & (wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
  EXPECT_EQ(first, 1);
}

TEST_F(OoPropertySheetTest, PageTitlesAreKeptAndShown) {
  OoPropertySheet sheet("Preferences", m_frame);
  CountPage first("First");
  CountPage second("Second");
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.SetPageTitle(1, "Renamed");
  // The index must be below the number of pages; with two pages, 2 is the first one refused.
  EXPECT_THROW(sheet.SetPageTitle(2, "Missing"), std::invalid_argument);
  std::string shown;
  std::string changed;
  WhenShown(sheet, [&](wxPropertySheetDialog*) {
    shown = sheet.GetBook()->GetPageText(1).utf8_string();
    // A title set during the run must reach the tab at once as well as the stored title.
    sheet.SetPageTitle(0, "Again");
    changed = sheet.GetBook()->GetPageText(0).utf8_string();
  });
  sheet.DoModal();
  EXPECT_EQ(shown, "Renamed");
  EXPECT_EQ(changed, "Again");
  EXPECT_EQ(sheet.GetPageTitle(0), "Again");
}

TEST_F(OoPropertySheetTest, NotifyReachesEveryPageThroughItsLinks) {
  OoPropertySheet sheet("Preferences", m_frame);
  CountPage first("First");
  CountPage second("Second", 321);
  sheet.AddPage(first);
  sheet.AddPage(second);
  WhenShown(sheet, [&](wxPropertySheetDialog*) {
    for (CountPage* page : {&first, &second}) {
      auto* edit = dynamic_cast<wxTextCtrl*>(Find(page->GetWindow(), 10));
      ASSERT_NE(edit, nullptr);
      edit->ChangeValue(page == &first ? "5" : "6");
    }
    // Drops the 0 left by writing the controls at the start, so that only the Notify is counted.
    first.reasons.clear();
    second.reasons.clear();
    // Notify makes each page read its controls and passes the key's id, 10, as the reason. It is
    // not limited to the active page, and the cancel that follows does not take the values back.
    sheet.Notify(OoPropertyKey(10, PropertyTag("list")));
  });
  sheet.DoModal();
  EXPECT_EQ(first.count, 5);
  EXPECT_EQ(second.count, 6);
  EXPECT_EQ(first.reasons, std::vector<int>{10});
  EXPECT_EQ(second.reasons, std::vector<int>{10});
}

TEST_F(OoPropertySheetTest, TheRunSwitchesTheKeyHandlerOffAndBack) {
  FakeShell shell;
  OoShellServices* before = SetShellServices(&shell);
  OoPropertySheet sheet("Preferences", m_frame);
  CountPage first("First");
  sheet.AddPage(first);
  bool offDuringRun = false;
  WhenShown(sheet, [&](wxPropertySheetDialog*) { offDuringRun = !shell.enabled; });
  sheet.DoModal();
  // The shell is a local, so the previous services must be back in place before it goes out of
  // scope.
  SetShellServices(before);
  EXPECT_TRUE(offDuringRun);
  // Exactly one switch off and one back on; a missing second entry would leave the application's
  // keys dead after the sheet.
  EXPECT_EQ(shell.switches, (std::vector<bool>{false, true}));
}

// Tab is never a main-frame accelerator, other keys of a page with a command
// target are; F1 shows the popup topic of the page's help id.
TEST_F(OoPropertySheetTest, PageKeys) {
  FakeShell shell;
  OoShellServices* before = SetShellServices(&shell);
  RecordingHelp help;
  OoHelpViewer* previousHelp = SetHelpViewer(&help);
  CountPage page("First");
  // A wx child of the frame, created on the heap and ended by Destroy below, not by delete.
  auto* target = new OoPrintableWindow(m_frame, "target");
  ASSERT_EQ(target->CreateWnd(nullptr), 1);
  page.SetCommandTarget(target);
  OoKeyEvent tab;
  tab.key = kKeyTab;
  EXPECT_FALSE(page.OnKeyDown(tab));
  EXPECT_TRUE(shell.offered.empty());
  OoKeyEvent copy;
  copy.key = 'C';
  copy.control = true;
  // The true answer is the shell's own, passed on by the page.
  EXPECT_TRUE(page.OnKeyDown(copy));
  EXPECT_EQ(shell.offered, std::vector<int>{'C'});
  OoKeyEvent f1;
  f1.key = kKeyF1;
  EXPECT_TRUE(page.OnKeyDown(f1));
  EXPECT_EQ(help.popups, std::vector<int>{320});
  page.helpId = 0;
  // A help id of 0 means no help. The fake shell would have claimed the key, so the false answer
  // also shows that F1 was not offered as an accelerator.
  EXPECT_FALSE(page.OnKeyDown(f1));
  EXPECT_EQ(help.popups.size(), 1u);
  // The page must let go of its target before the window is destroyed.
  page.SetCommandTarget(nullptr);
  target->Destroy();
  SetHelpViewer(previousHelp);
  SetShellServices(before);
}

}  // namespace

namespace {

// A page's tooltips are at most 600 pixels wide; a short one keeps its own
// width.
TEST_F(OoPropertySheetTest, PageTooltipsAreAtMostTheTooltipWidth) {
  // The texts have to be in place before the page's controls are created with their tooltips.
  FillTooltipTexts();
  class TipsPage : public OoSmartPage {
   public:
    TipsPage() : OoSmartPage("Tips", 322) {}
    void DefineLinks(OoControlLinks&) override {}
  };
  OoPropertySheet sheet("Preferences", m_frame);
  TipsPage page;
  sheet.AddPage(page);
  int longWidth = -1;
  int shortWidth = -1;
  int shownWidth = -1;
  std::string longText;
  WhenShown(sheet, [&](wxPropertySheetDialog*) {
    wxWindow* edit = Find(page.GetWindow(), 1034);
    wxWindow* button = Find(page.GetWindow(), 1313);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    longText = edit->GetToolTipText().utf8_string();
    longWidth = TooltipLabelWidth(edit);
    shortWidth = TooltipLabelWidth(button);
    // The pointer rests on the edit until the desktop shows the tooltip.
    wxUIActionSimulator input;
    input.MouseMove(edit->ClientToScreen(wxPoint(5, 5)));
    PumpUntil([] { return false; }, 100);
    // A second, small movement after a pause: the desktop starts its tooltip delay on pointer
    // motion over the control.
    input.MouseMove(edit->ClientToScreen(wxPoint(8, 6)));
    PumpUntil([&shownWidth] {
      // GTK shows a tooltip in a top-level window of its own, so it is looked for by type name
      // among all of them. Unmapped ones are skipped, as GTK may keep the window while it is
      // hidden. The list belongs to the caller, the widgets in it do not.
      GList* toplevels = gtk_window_list_toplevels();
      for (GList* item = toplevels; item != nullptr; item = item->next) {
        auto* window = static_cast<GtkWidget*>(item->data);
        if (std::string(G_OBJECT_TYPE_NAME(window)) == "GtkTooltipWindow" && gtk_widget_get_mapped(window))
          shownWidth = gtk_widget_get_allocated_width(window);
      }
      g_list_free(toplevels);
      // The width stays at -1 until a mapped tooltip is found, which keeps the pump going.
      return shownWidth > 0;
    });
  });
  sheet.DoModal();
  EXPECT_EQ(longText, GetTooltipText(1034));
  EXPECT_EQ(longWidth, kTooltipMaxWidth);
  EXPECT_GT(shortWidth, 0);
  EXPECT_LT(shortWidth, kTooltipMaxWidth);
  // The label's 600 pixels and the tooltip window's own padding; the text
  // itself is some 870 pixels long on one line.
  EXPECT_GE(shownWidth, kTooltipMaxWidth);
  EXPECT_LT(shownWidth, kTooltipMaxWidth + 60);
}

// A page of the wizard form that counts its activations and answers Next
// with the template id it is given (0: the page after it).
class StepPage : public CountPage {
 public:
  StepPage(std::string title, int templateId, int next) : CountPage(std::move(title), templateId), m_next(next) {}
  // Returning true accepts the activation.
  bool OnSetActive() override {
    ++activations;
    return true;
  }
  int OnWizardNext() override { return m_next; }
  int activations = 0;

 private:
  int m_next;
};

TEST_F(OoPropertySheetTest, TheWizardFormStepsByItsPagesAnswersAndOffersTheButtonsSet) {
  // Each row pairs a button set with the state it must produce. In this form Next and Finish take
  // turns: a set that contains Finish, even disabled, hides Next.
  struct Case {
    OoWizardButtons set;
    bool backEnabled, nextShown, nextEnabled, finishShown, finishEnabled;
  };
  const Case cases[] = {
      {OoWizardButtons::None, false, true, false, false, false},
      {OoWizardButtons::Back, true, true, false, false, false},
      {OoWizardButtons::Next, false, true, true, false, false},
      {OoWizardButtons::BackNext, true, true, true, false, false},
      {OoWizardButtons::BackFinish, true, false, false, true, true},
      {OoWizardButtons::BackDisabledFinish, true, false, false, true, false},
  };
  OoPropertySheet sheet("Build", m_frame);
  sheet.SetWizardMode(true);
  // The first page's Next skips the second page.
  StepPage first("Design Wizard", 320, 321);
  StepPage second("Design Wizard", 320, 0);
  StepPage third("Design Wizard", 321, 0);
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.AddPage(third);
  WhenShown(sheet, [&](wxPropertySheetDialog* box) {
    // A simple book has no tabs, so the page changes through the wizard's steps and not by a click
    // on a title.
    EXPECT_NE(dynamic_cast<wxSimplebook*>(sheet.GetBook()), nullptr);
    EXPECT_EQ(box->FindWindow(wxID_APPLY), nullptr);
    for (const Case& c : cases) {
      sheet.SetWizardButtons(c.set);
      const int index = static_cast<int>(c.set);
      EXPECT_EQ(box->FindWindow(wxID_BACKWARD)->IsEnabled(), c.backEnabled) << index;
      EXPECT_EQ(box->FindWindow(wxID_FORWARD)->IsShown(), c.nextShown) << index;
      EXPECT_EQ(box->FindWindow(wxID_FORWARD)->IsEnabled(), c.nextEnabled) << index;
      EXPECT_EQ(box->FindWindow(wxID_OK)->IsShown(), c.finishShown) << index;
      EXPECT_EQ(box->FindWindow(wxID_OK)->IsEnabled(), c.finishEnabled) << index;
    }
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    Press(box, wxID_FORWARD);
    // The first page answered 321, which is the template of the page at index 2. The page between
    // is passed over without being activated.
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(third.activations, 1);
    EXPECT_EQ(second.activations, 0);
    Press(box, wxID_BACKWARD);
    // Back goes by position, not by history: from 2 to 1, although the page left last was 0.
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // A disabled Finish does not end the run; an enabled one does.
    sheet.SetWizardButtons(OoWizardButtons::BackDisabledFinish);
    Press(box, wxID_OK);
    // The box still exists, so the run goes on after the press on a disabled Finish.
    EXPECT_NE(sheet.GetBox(), nullptr);
    sheet.SetWizardButtons(OoWizardButtons::BackFinish);
    Press(box, wxID_OK);
  });
  EXPECT_EQ(sheet.DoModal(), 1);
  EXPECT_EQ(first.activations, 1);
  // Activated once, by Back; the forward step had skipped it.
  EXPECT_EQ(second.activations, 1);
  OoPropertySheet cancelled("Build", m_frame);
  cancelled.SetWizardMode(true);
  StepPage only("Design Wizard", 320, 0);
  cancelled.AddPage(only);
  WhenShown(cancelled, [](wxPropertySheetDialog* box) { Press(box, wxID_CANCEL); });
  EXPECT_EQ(cancelled.DoModal(), 2);
}

// With Finish always shown the three buttons stand side by side and each set
// says which are enabled; the Finish text changes at once, and a page's press
// of Finish ends the run even while the button is disabled.
TEST_F(OoPropertySheetTest, TheWizardFormCanKeepFinishShown) {
  struct Case {
    OoWizardButtons set;
    const char* enabled;  // Back, Next, Finish: the letter when enabled
  };
  const Case cases[] = {
      {OoWizardButtons::None, "---"},
      {OoWizardButtons::Back, "B--"},
      {OoWizardButtons::Next, "-N-"},
      {OoWizardButtons::BackNext, "BN-"},
      {OoWizardButtons::BackFinish, "B-F"},
      {OoWizardButtons::BackDisabledFinish, "B--"},
      {OoWizardButtons::NextDisabledFinish, "-N-"},
      {OoWizardButtons::BackNextDisabledFinish, "BN-"},
      {OoWizardButtons::BackNextFinish, "BNF"},
      {OoWizardButtons::Finish, "--F"},
  };
  OoPropertySheet sheet("Simulation", m_frame);
  sheet.SetWizardMode(true);
  // Set before the run, like the wizard mode itself.
  sheet.SetWizardFinishShown(true);
  StepPage first("Simulation", 320, 0);
  StepPage second("Simulation", 321, 0);
  sheet.AddPage(first);
  sheet.AddPage(second);
  WhenShown(sheet, [&](wxPropertySheetDialog* box) {
    for (const Case& c : cases) {
      sheet.SetWizardButtons(c.set);
      std::string enabled;
      // Builds one letter or dash per button in the fixed order Back, Next, Finish. BackFinish,
      // for example, gives "B-F", so a mismatch shows at a glance which button is wrong.
      for (const auto& [id, letter] :
           {std::pair{wxID_BACKWARD, 'B'}, std::pair{wxID_FORWARD, 'N'}, std::pair{wxID_OK, 'F'}}) {
        EXPECT_TRUE(box->FindWindow(id)->IsShown()) << static_cast<int>(c.set) << letter;
        enabled += box->FindWindow(id)->IsEnabled() ? letter : '-';
      }
      EXPECT_EQ(enabled, c.enabled) << static_cast<int>(c.set);
    }
    EXPECT_EQ(box->FindWindow(wxID_OK)->GetLabel().utf8_string(), "Finish");
    sheet.SetWizardFinishText("Run");
    EXPECT_EQ(box->FindWindow(wxID_OK)->GetLabel().utf8_string(), "Run");
    sheet.SetWizardButtons(OoWizardButtons::NextDisabledFinish);
    // Finish is disabled by the set above, which a user's click would respect; the page's own
    // request does not depend on it.
    sheet.PressWizardFinish();
    // The end may come a little later. GetBox is tested first, so the captured pointer is not used
    // once the box is gone.
    PumpUntil([&] { return sheet.GetBox() == nullptr || !box->IsModal(); });
  });
  EXPECT_EQ(sheet.DoModal(), 1);
  // The run ended on the first page, which therefore counts as the OK page although no Next was
  // taken.
  EXPECT_EQ(sheet.GetOKPageIndex(), 0);
  EXPECT_EQ(second.activations, 0);
}

}  // namespace

namespace {

// The embedded form: the pages behind tabs in a book of the owner, as
// large as the largest page; a tab change asks the page left (a refusal
// keeps it) and activates the next; the book may die before or after the
// sheet.
TEST_F(OoPropertySheetTest, TheEmbeddedFormHoldsThePagesInABook) {
  // Both pages are declared outside the scopes below because they must outlive the sheets and the
  // books that hold their windows.
  CountPage first("First");
  CountPage second("Second", 321);
  {
    OoPropertySheet sheet("", nullptr);
    sheet.AddPage(first);
    sheet.AddPage(second);
    wxWindow* book = sheet.CreateEmbedded(m_frame);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(sheet.CreateEmbedded(m_frame), book);  // one book at a time
    EXPECT_EQ(book->GetParent(), m_frame);
    // The book is created hidden, and its owner decides when to show it.
    EXPECT_FALSE(book->IsShown());
    book->Show();
    PumpUntil([] { return false; }, 30);
    auto* tabs = dynamic_cast<wxBookCtrlBase*>(book);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(1), "Second");
    for (std::size_t i = 0; i < 2; ++i) {
      const wxSize page = tabs->GetPage(i)->GetSize();
      EXPECT_GE(book->GetSize().x, page.x);
      EXPECT_GE(book->GetSize().y, page.y);
    }
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The first page refuses: the book stays on it.
    first.refuse = true;
    tabs->SetSelection(1);
    PumpUntil([] { return false; }, 30);
    // The book's selection was changed from outside, yet the sheet's index stays at 0 because the
    // page's check vetoed the move.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_boxes.Ids(), std::vector<int>{35});
    first.refuse = false;
    tabs->SetSelection(1);
    PumpUntil([] { return false; }, 30);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // Here the book dies first. The sheet must forget it and the page must drop its window, or
    // both would keep pointers to destroyed windows.
    book->Destroy();
    PumpUntil([] { return false; }, 30);
    EXPECT_EQ(sheet.GetEmbedded(), nullptr);
    EXPECT_EQ(first.GetWindow(), nullptr);
  }
  // A sheet gone first leaves its book to die later without it.
  wxWindow* book = nullptr;
  {
    OoPropertySheet sheet("", nullptr);
    sheet.AddPage(first);
    book = sheet.CreateEmbedded(m_frame);
    ASSERT_NE(book, nullptr);
  }
  // The book is a child of the frame, not of the sheet, so the page's window survives the sheet.
  ASSERT_NE(first.GetWindow(), nullptr);
  book->Destroy();
  PumpUntil([] { return false; }, 30);
  // The page clears its window pointer even with no sheet left to tell it, so it must still be
  // alive when the book goes.
  EXPECT_EQ(first.GetWindow(), nullptr);
}

}  // namespace
