/*
 * Drives small settings objects through real modal dialogs and modeless views and checks how
 * values, validation, messages, answers and keyboard focus travel between them. DoModalWithParent
 * blocks, so a modal test first queues a script with WhenShown; the script runs inside the modal
 * loop, works the controls by numeric id and ends the dialog with a button press, after which the
 * test looks at what the object kept. The view tests build OoSmartView directly on the fixture's
 * frame and destroy the pages themselves.
 */
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoColor.h"
#include "foundation/tables/OoTable.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/dialogs/OoSmartView.h"
#include "ui/toolkit/windows/OoSmartWindow.h"
#include "ui/toolkit/controls/OoTabHelper.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An object of page 310: a number in [1, 10] and an option.
class Settings : public OoSmartObject {
 public:
  Settings() : OoSmartObject("Settings", 310) {}
  // Ties control 10 to count and control 11 to option through the addresses of the fields, so the
  // object has to outlive the dialog or view made for it.
  void DefineLinks(OoControlLinks& links) override {
    links.Add({OoPropertyKey(10), OoLink(&count)});
    links.Add({OoPropertyKey(11), OoLink(&option)});
  }
  // The reason is 0 after the controls are filled, 1 on OK, and otherwise the key of the control
  // or menu command that acted. It is recorded before the check, so refused attempts appear in the
  // list as well.
  bool Validate(OoControlLinks& links, int what) override {
    reasons.push_back(what);
    if (what == 1 || what == 10) return CheckIntInRange(links, count, 1, 10);
    return true;
  }
  int count = 4;
  int option = 1;
  std::vector<int> reasons;
  std::function<void(OoSmartObject&)> whileRunning;
};

// An object of page 310 whose check on OK queues its reason and leaves the
// showing to the dialog.
class QueuingCheck : public OoSmartObject {
 public:
  QueuingCheck() : OoSmartObject("Queuing", 310) {}
  void DefineLinks(OoControlLinks& links) override {
    links.Add({OoPropertyKey(10), OoLink(&count)});
    links.Add({OoPropertyKey(11), OoLink(&option)});
  }
  bool Validate(OoControlLinks&, int what) override {
    // Only OK with a count above 5 is refused: 5 passes, 7 does not. The field already holds the
    // typed number here, because the controls are read before the check runs.
    if (what != 1 || count <= 5) return true;
    QueueMessage(kMsgPlainText, std::string("The count must be at most 5."));
    return false;
  }
  int count = 4;
  int option = 1;
};

// An object of page 311 with a sheet of a given size.
class WithSheet : public OoSmartObject {
 public:
  // A null sheetWindow makes an object without a sheet, which serves the tests that need just a
  // plain view.
  explicit WithSheet(wxWindow* sheetWindow) : OoSmartObject(311), sheet(sheetWindow) {}
  void DefineLinks(OoControlLinks&) override {}
  wxWindow* GetSecondary() override { return sheet; }
  wxWindow* sheet;
};

// Pumps events until some dialog is both modal and on screen; the result is null if the wait runs
// out first. The loop does not stop at a match, so of several such dialogs the last in
// wxTopLevelWindows is returned.
wxDialog* ShownBox() {
  wxDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxDialog*>(window);
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  // This predicate never holds, so the call simply pumps events until its limit of 30 is used up,
  // letting the new dialog settle before a script touches it.
  PumpUntil([] { return false; }, 30);
  return found;
}

// Searches depth first, since the controls lie in a page nested inside the dialog. The root itself
// is not considered, and the result is null when no descendant has the id.
wxWindow* Find(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = Find(child, id)) return inner;
  }
  return nullptr;
}

// Looks only at the direct children of the dialog, where its own buttons lie, and not inside the
// page as Find does. ProcessEvent is synchronous, so the effects of the click, including a refusal
// by the validator, are there when Press returns.
void Press(wxDialog* box, int id) {
  wxWindow* button = nullptr;
  for (wxWindow* child : box->GetChildren())
    if (ControlIdOf(child) == id) button = child;
  // A failed ASSERT leaves only this function; the script that called Press carries on with its
  // next statement.
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// The resource folder and the message recorder are members, so they are in place before SetUp
// makes the frame and remain until after TearDown has destroyed it.
class OoSmartObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(600, 500));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    // Destroying a top-level window is deferred in wxWidgets, so events are pumped for a while to
    // let the frame really go before the next test starts.
    PumpUntil([] { return false; }, 50);
  }
  // Has to be called before DoModalWithParent: CallAfter only queues the script, and the modal
  // loop then runs it. The action itself is copied, but the locals it captures by reference must
  // live until the modal run has returned.
  void WhenShown(std::function<void(wxDialog*)> action) {
    wxTheApp->CallAfter([action] {
      wxDialog* box = ShownBox();
      ASSERT_NE(box, nullptr);
      action(box);
    });
  }
  const ScopedResourceFolder m_resources;
  testsupport::MessageBoxRecorder m_boxes;
  wxFrame* m_frame = nullptr;
};

// The first OK reads 12, which CheckIntInRange clamps to 10, writes back to the control and
// reports; the dialog stays open. The second OK reads 10, passes and ends the run with 1.
TEST_F(OoSmartObjectTest, TheFieldsFillTheControlsAndOkReadsAndChecksThem) {
  Settings settings;
  std::string shownCount;
  bool running = false;
  WhenShown([&](wxDialog* box) {
    running = settings.runningDialog != nullptr;
    auto* edit = dynamic_cast<wxTextCtrl*>(Find(box, 10));
    ASSERT_NE(edit, nullptr);
    shownCount = edit->GetValue().utf8_string();
    EXPECT_EQ(box->GetTitle(), "Settings");
    // ChangeValue sends no text event, so typing adds no reason of its own and the list stays at
    // 0, 1, 1.
    edit->ChangeValue("12");
    Press(box, 1);  // refused: 12 is clamped to 10 and shown
    EXPECT_EQ(edit->GetValue(), "10");
    EXPECT_EQ(m_boxes.Ids(), std::vector<int>{kMsgValueOutOfRange});
    Press(box, 1);
  });
  EXPECT_EQ(settings.DoModalWithParent(m_frame, 3), 1);
  EXPECT_TRUE(running);
  // The object points to its dialog only while the modal run lasts; the script saw it set, and it
  // is null again here.
  EXPECT_EQ(settings.runningDialog, nullptr);
  EXPECT_EQ(shownCount, "4");
  EXPECT_EQ(settings.count, 10);
  // Filled (0), the refused OK (1), the accepted one (1).
  EXPECT_EQ(settings.reasons, (std::vector<int>{0, 1, 1}));
}

// A check that refuses OK with a queued message has it shown; the dialog
// stays open with the typed value until it is cancelled.
TEST_F(OoSmartObjectTest, AMessageARefusingCheckQueuedIsShownOnOk) {
  QueuingCheck check;
  bool openAfterOk = false;
  std::string typedAfterOk;
  WhenShown([&](wxDialog* box) {
    auto* edit = dynamic_cast<wxTextCtrl*>(Find(box, 10));
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue("7");
    Press(box, 1);
    // Gives a close that was merely posted the time to happen, so that openAfterOk would notice
    // it.
    PumpUntil([] { return false; }, 20);
    openAfterOk = box->IsShown();
    typedAfterOk = edit->GetValue().utf8_string();
    Press(box, 2);
  });
  EXPECT_EQ(check.DoModalWithParent(m_frame, 3), 0);
  EXPECT_TRUE(openAfterOk);
  // Unlike the range check, this check leaves the value alone, so the control still shows 7 after
  // the refusal.
  EXPECT_EQ(typedAfterOk, "7");
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"The count must be at most 5."});
}

TEST_F(OoSmartObjectTest, AToggledControlGoesThroughTheLinksAtOnce) {
  Settings settings;
  WhenShown([&](wxDialog* box) {
    auto* check = dynamic_cast<wxCheckBox*>(Find(box, 11));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->GetValue());
    // SetValue on a check box sends no event, so the toggle is reported by hand below; the links
    // react to that event and not to the changed state.
    check->SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, check->GetId());
    toggled.SetEventObject(check);
    check->GetEventHandler()->ProcessEvent(toggled);
    Press(box, 7);  // No: ends without reading the controls
  });
  EXPECT_EQ(settings.DoModalWithParent(m_frame, 4), 0);
  // The run ended with No, which reads nothing, so the 0 can only have come through the toggle.
  // Its reason is 11, the key of the control, and no 1 follows because OK was not pressed.
  EXPECT_EQ(settings.option, 0);
  EXPECT_EQ(settings.reasons, (std::vector<int>{0, 11}));
}

TEST_F(OoSmartObjectTest, AnswersOfTheModalRun) {
  struct Case {
    int kind;
    int press;
    int answer;
  };
  // Kind 3 is answered with OK (1) or Cancel (2), kind 4 with Yes (6) or No (7), and kind 5 with
  // Yes, No or Cancel. Cancel gives 0 for kind 3, but -1 for kind 5, where 0 already means No.
  const Case cases[] = {{3, 1, 1}, {3, 2, 0}, {4, 6, 1}, {4, 7, 0}, {5, 2, -1}, {5, 7, 0}, {5, 6, 1}};
  for (const Case& c : cases) {
    Settings settings;
    WhenShown([&](wxDialog* box) { Press(box, c.press); });
    EXPECT_EQ(settings.DoModalWithParent(m_frame, c.kind), c.answer) << c.kind << " " << c.press;
  }
}

TEST_F(OoSmartObjectTest, TheHelpIdIsTheDialogIdAndTheOptionsMenuReachesTheView) {
  Settings settings;
  EXPECT_EQ(settings.helpId, 310);
  settings.optionsMenu = std::make_shared<OoMenu>();
  OoNotify* listener = nullptr;
  WhenShown([&](wxDialog* box) {
    listener = settings.optionsMenu->GetListener();
    EXPECT_EQ(listener, &static_cast<OoSmartDialog*>(settings.runningDialog)->GetView());
    Press(box, 2);
  });
  EXPECT_EQ(settings.DoModalWithParent(m_frame, 3), 0);
  // The view may be gone by now, so the pointer is only compared and not followed. Being set also
  // proves that the script ran.
  EXPECT_NE(listener, nullptr);
}

// The options menu is a row above the page; its commands reach the view's
// links and so the object's validator, with the item's key.
TEST_F(OoSmartObjectTest, AnOptionsMenuCommandReachesTheObject) {
  Settings settings;
  settings.optionsMenu = std::make_shared<OoMenu>();
  settings.optionsMenu->AddKeyedCommand(77, "Reset");
  int pageTop = -1;
  wxString menuTitle;
  WhenShown([&](wxDialog* box) {
    OoSmartView& view = static_cast<OoSmartDialog*>(settings.runningDialog)->GetView();
    pageTop = view.GetWindow()->GetPosition().y;
    // The menu row is recognised by its place: it is the child at the dialog's origin that is not
    // the page, which the row has pushed down.
    for (wxWindow* child : box->GetChildren())
      if (child->GetPosition() == wxPoint(0, 0) && child != view.GetWindow()) menuTitle = child->GetLabel();
    // The event carries the command id 1000, whereas the object is told 77, the key given to
    // AddKeyedCommand. The dialog and its view translate between the two.
    wxCommandEvent command(wxEVT_MENU, 1000);
    box->GetEventHandler()->ProcessEvent(command);
    Press(box, 2);
  });
  EXPECT_EQ(settings.DoModalWithParent(m_frame, 3), 0);
  EXPECT_GT(pageTop, 0);
  EXPECT_EQ(menuTitle, "&Options");
  EXPECT_EQ(settings.reasons, (std::vector<int>{0, 77}));
}

// Placeholder of w x h pixels, sheet (w + 80) x (h + 40): the view grows by
// (80, 40); the static inside the group box below the placeholder moves by
// (40, 40), the one outside stays.
TEST_F(OoSmartObjectTest, TheViewGrowsAroundItsSheet) {
  // Dialog units depend on a window's font, and the sheet must have its size before the page
  // exists, so this panel does the conversion in the page's place.
  auto* holder = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
  // The placeholder's pixel size comes from the template's dialog units.
  const wxSize placeholder = holder->ConvertDialogToPixels(wxSize(100, 50));
  auto* sheet = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), placeholder + wxSize(80, 40));
  WithSheet object(sheet);
  OoSmartView view(object, m_frame);
  ASSERT_TRUE(view.CreateModeless());
  wxWindow* page = view.GetWindow();
  ASSERT_NE(page, nullptr);
  // The growth is the sheet's size less that of the placeholder: (w + 80) - w = 80 and (h + 40) -
  // h = 40.
  EXPECT_EQ(view.GetSecondaryGrowth(), (OoSize{80, 40}));
  const wxPoint insideAt = page->ConvertDialogToPixels(wxPoint(10, 90));
  const wxPoint outsideAt = page->ConvertDialogToPixels(wxPoint(160, 120));
  EXPECT_EQ(Find(page, 20)->GetPosition(), insideAt + wxPoint(40, 40));
  EXPECT_EQ(Find(page, 21)->GetPosition(), outsideAt);
  // The sheet was made as a child of the frame; the view moves it into the page, at the spot of
  // the placeholder, so destroying the page destroys it too.
  EXPECT_EQ(sheet->GetParent(), page);
  EXPECT_EQ(sheet->GetPosition(), page->ConvertDialogToPixels(wxPoint(10, 14)));
  EXPECT_EQ(page->GetSize(), page->ConvertDialogToPixels(wxSize(200, 150)) + wxSize(80, 40));
  EXPECT_EQ(Find(page, 5357)->GetSize(), page->ConvertDialogToPixels(wxSize(150, 110)) + wxSize(80, 40));
  // The view lets go of the page before it is destroyed, so it no longer holds the window when its
  // own destructor runs at the end of the scope.
  view.ReleaseWindow();
  page->Destroy();
  holder->Destroy();
}

TEST_F(OoSmartObjectTest, TabLinksBetweenViewsAndUpdates) {
  Settings first;
  Settings second;
  OoSmartView one(first, m_frame);
  OoSmartView two(second, m_frame);
  ASSERT_TRUE(one.CreateModeless());
  ASSERT_TRUE(two.CreateModeless());
  // Each direction is a call of its own: the first sets only the forward window of the first
  // view's helper, the second only the backward window of the other's.
  EXPECT_TRUE(one.LinkTabForwardToView(two));
  EXPECT_TRUE(two.LinkTabBackToView(one));
  auto* helperOne = dynamic_cast<OoTabHelper*>(one.FindControl(1190));
  auto* helperTwo = dynamic_cast<OoTabHelper*>(two.FindControl(1190));
  ASSERT_NE(helperOne, nullptr);
  ASSERT_NE(helperTwo, nullptr);
  EXPECT_EQ(helperOne->GetForwardWindow(), helperTwo->GetPeer());
  EXPECT_EQ(helperTwo->GetBackwardWindow(), helperOne->GetPeer());

  first.count = 7;
  // A field changed in code does not show by itself; UpdateControl carries it to the control
  // linked under that key.
  one.UpdateControl(10);
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Find(one.GetWindow(), 10))->GetValue(), "7");

  WithSheet none(nullptr);
  OoSmartView plain(none, m_frame, 300);
  ASSERT_TRUE(plain.CreateModeless());
  // Control 1190 is the tab helper in the views of page 310. The view made with 300 cannot be
  // linked, and the call says so by returning false.
  EXPECT_FALSE(one.LinkTabForwardToView(plain));
  for (OoSmartView* view : {&one, &two, &plain}) {
    wxWindow* page = view->GetWindow();
    view->ReleaseWindow();
    page->Destroy();
  }
}

TEST_F(OoSmartObjectTest, ASmartWindowHasTheDialogFace) {
  OoSmartWindow window(m_frame);
  // Given a default colour, SetBackground answers with UiElementColor(9).
  EXPECT_EQ(window.SetBackground(OoColor()), UiElementColor(9));
  OoControlLinks links;
  EXPECT_TRUE(window.Validate(links, 1));
}

}  // namespace

namespace {

// Tab from the last cell of a grid placed before a view lands in the view.
TEST_F(OoSmartObjectTest, GridPlacedBeforeAViewTabsIntoIt) {
  auto table = std::make_shared<OoValueTable>(2, 2);
  auto* grid = new OoGridEdit(m_frame, 77, table, "grid");
  ASSERT_EQ(grid->CreateWnd(nullptr), 1);
  grid->SetBounds(OoRect{0, 300, 300, 400}, true);
  Settings settings;
  OoSmartView view(settings, m_frame);
  ASSERT_TRUE(view.CreateModeless());
  auto* helper = dynamic_cast<OoTabHelper*>(view.FindControl(1190));
  ASSERT_NE(helper, nullptr);

  WithSheet none(nullptr);
  OoSmartView plain(none, m_frame, 300);
  ASSERT_TRUE(plain.CreateModeless());
  // The refused calls cover a view that takes no grid, a control id the page does not have, and a
  // null grid. None of them may leave half a link behind, which the three null checks confirm.
  EXPECT_FALSE(plain.PlaceGridBefore(grid));
  EXPECT_FALSE(plain.PlaceGridAfter(grid));
  EXPECT_FALSE(view.PlaceGridAfterThen(4242, grid));
  EXPECT_FALSE(view.PlaceGridBefore(nullptr));
  EXPECT_EQ(grid->Controller().nextWindow, nullptr);
  EXPECT_EQ(grid->Controller().prevWindow, nullptr);
  EXPECT_EQ(helper->GetForwardWindow(), nullptr);

  ASSERT_TRUE(view.PlaceGridBefore(grid));
  // The grid's controller refers to the helper object, while the helper refers to the grid's
  // native window, hence the different things compared here.
  EXPECT_EQ(grid->Controller().nextWindow, helper);
  EXPECT_EQ(grid->Controller().endEntryWindow, helper);
  EXPECT_EQ(helper->GetBackwardWindow(), grid->GetPeer());
  EXPECT_TRUE(helper->IsTrailing());

  wxUIActionSimulator input;
  m_frame->Raise();
  grid->GetPeer()->SetFocus();
  ASSERT_TRUE(PumpUntil([] { return wxWindow::FindFocus() != nullptr; }));
  // Cells count from zero, so {1, 1} is the last of the 2 x 2 table and Tab has to leave the grid
  // from there.
  ASSERT_TRUE(grid->Controller().MoveCursorTo({1, 1}));
  wxWindow* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  input.MouseMove(editor->ClientToScreen(wxPoint(5, 5)));
  grid->GetCellCursor().FocusEditor();
  ASSERT_TRUE(PumpUntil([editor] { return editor->HasFocus(); }, 2000));
  input.Char(WXK_TAB);
  wxWindow* page = view.GetWindow();
  // Climbs from the focused window through its parents, so focus on whichever control inside the
  // page counts as having arrived.
  ASSERT_TRUE(PumpUntil([page] {
    for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
      if (w == page) return true;
    return false;
  }));

  OoSmartView after(settings, m_frame);
  ASSERT_TRUE(after.CreateModeless());
  // Puts the grid between the helper of the new view and its control 10: Tab goes from helper to
  // grid to control, and Shift+Tab from the grid back to the helper.
  ASSERT_TRUE(after.PlaceGridAfterThen(10, grid));
  auto* afterHelper = dynamic_cast<OoTabHelper*>(after.FindControl(1190));
  EXPECT_EQ(afterHelper->GetForwardWindow(), grid->GetPeer());
  EXPECT_EQ(grid->Controller().prevWindow, afterHelper);
  EXPECT_EQ(grid->Controller().homeEntryWindow, afterHelper);
  EXPECT_EQ(grid->Controller().nextWindow, after.FindControl(10));
  // The earlier PlaceGridBefore had set this to the first view's helper; the new placement clears
  // it, so the grid keeps no pointer into that view.
  EXPECT_EQ(grid->Controller().endEntryWindow, nullptr);
  for (OoSmartView* v : {&view, &plain, &after}) {
    wxWindow* w = v->GetWindow();
    v->ReleaseWindow();
    w->Destroy();
  }
}

}  // namespace
