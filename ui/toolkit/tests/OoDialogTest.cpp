// The dialog base under the display: a template built into a dialog, its
// colours, OK and Cancel, the minimum size, the edit commands, the property
// interface, the key handler around a modal run, and a modeless dialog
// that goes with its window.
#include "foundation/values/OoColor.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class KeyShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent& key) override {
    keys.push_back(key.key);
    return takeKeys;
  }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  bool EnableKeyHandler(bool on) override {
    switches.push_back(on);
    return std::exchange(enabled, on);
  }
  std::vector<int> keys;
  std::vector<bool> switches;
  bool enabled = true;
  bool takeKeys = true;
};

// A dialog that records what reaches it and whether it was deleted.
class RecordingDialog : public OoDialog {
 public:
  RecordingDialog(wxWindow* parent, int templateId, bool* deleted = nullptr)
      : OoDialog(parent, templateId), m_deleted(deleted) {}
  ~RecordingDialog() override {
    if (m_deleted != nullptr) *m_deleted = true;
  }
  void OnOKCommand() override {
    ++okCommands;
    OoDialog::OnOKCommand();
  }
  void OnChildNotify(int controlId, int code) override { childNotes.push_back({controlId, code}); }
  void OnCancelCommand() override {
    ++cancelCommands;
    OoDialog::OnCancelCommand();
  }
  bool OnResize(const OoRect& client) override {
    resizes.push_back(client);
    return true;
  }
  OoSize GetMinTrackSize() override { return minimum; }
  int okCommands = 0;
  int cancelCommands = 0;
  std::vector<OoRect> resizes;
  std::vector<std::pair<int, int>> childNotes;
  OoSize minimum{0, 0};

 private:
  bool* m_deleted;
};

// A command target that records the commands it gets.
class TargetWindow : public OoPrintableWindow {
 public:
  explicit TargetWindow(wxWindow* parent) : OoPrintableWindow(parent, "target") {}
  void OnViewCommand(int id) override { commands.push_back(id); }
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override { update.Enable(update.GetId() == kEditCopy); }
  std::vector<int> commands;
};

wxColour Wx(OoColor color) { return wxColour(color.Red(), color.Green(), color.Blue()); }

class OoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(500, 400));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return false; }, 50);
  }
  // Types a key into the window (pointer in, focus given first).
  void Type(wxWindow* target, int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator input;
    input.MouseMove(target->ClientToScreen(wxPoint(3, 3)));
    target->SetFocus();
    PumpUntil([target] { return target->HasFocus(); }, 1000);
    input.Char(key, modifiers);
    PumpUntil([] { return false; }, 150);
  }

  const ScopedResourceFolder m_resources;
  wxFrame* m_frame = nullptr;
};

}  // namespace

// dialog-300.xml: statics 1850 and 1900, the edit 10 ("12.5"), OK and Cancel.
TEST_F(OoDialogTest, StaticsTakeTheWindowOrTheFaceColour) {
  bool deleted = false;
  auto* dialog = new RecordingDialog(m_frame, 300, &deleted);
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_NE(dialog->GetWindow(), nullptr);
  EXPECT_EQ(dialog->Controls().size(), 6u);
  wxWindow* onWindow = FindChildWindow(dialog->GetWindow(), 1850);
  wxWindow* onFace = FindChildWindow(dialog->GetWindow(), 1900);
  ASSERT_NE(onWindow, nullptr);
  ASSERT_NE(onFace, nullptr);
  EXPECT_EQ(onWindow->GetBackgroundColour(), Wx(SystemColor(kSysColorWindow)));
  EXPECT_EQ(onFace->GetBackgroundColour(), Wx(SystemColor(kSysColorButtonFace)));
  EXPECT_EQ(dialog->GetWindow()->GetBackgroundColour(), Wx(SystemColor(kSysColorButtonFace)));
  EXPECT_EQ(onWindow->GetForegroundColour(), Wx(SystemColor(kSysColorButtonText)));
  // Edits keep their own colours.
  EXPECT_NE(FindChildWindow(dialog->GetWindow(), 10)->GetBackgroundColour(), Wx(SystemColor(kSysColorButtonFace)));

  wxWindow* host = dialog->GetHost();
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(PumpUntil([host] { return host->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 300);
  const ScratchFolder folder("dialog");
  const std::string png = (folder.Path() / "dialog.png").string();
  ASSERT_TRUE(SaveWindowPng(*host, png));
  if (const char* keep = std::getenv("VQ10_KEEP_SCREENSHOT")) std::filesystem::copy_file(png, keep);
  // Inside each static, well away from its text.
  const OoRect first = dialog->GetControlRect(1850);
  const OoRect second = dialog->GetControlRect(1900);
  const wxPoint offset = dialog->GetWindow()->GetPosition();
  EXPECT_EQ(PngPixel(png, offset.x + first.right - 2, offset.y + first.bottom - 2), SystemColor(kSysColorWindow));
  EXPECT_EQ(PngPixel(png, offset.x + second.right - 2, offset.y + second.bottom - 2), SystemColor(kSysColorButtonFace));
  host->Destroy();
  EXPECT_TRUE(PumpUntil([&deleted] { return deleted; }));
}

// A child-style page sits in its owner and stays on Enter and Escape.
TEST_F(OoDialogTest, AChildStylePageStaysOnEnterAndEscape) {
  auto* page = new RecordingDialog(m_frame, 301);
  ASSERT_TRUE(page->CreateModeless());
  EXPECT_TRUE(page->IsChildStyle());
  EXPECT_EQ(page->GetHost(), nullptr);
  EXPECT_EQ(page->GetWindow()->GetParent(), m_frame);
  wxWindow* edit = FindChildWindow(page->GetWindow(), 10);
  Type(edit, WXK_RETURN);
  Type(edit, WXK_ESCAPE);
  EXPECT_EQ(page->okCommands, 1);
  EXPECT_EQ(page->cancelCommands, 1);
  ASSERT_NE(page->GetWindow(), nullptr);
  EXPECT_TRUE(page->GetWindow()->IsShown());
}

// A dialog box that is not a child ends on Escape.
TEST_F(OoDialogTest, AModelessBoxGoesOnEscape) {
  bool deleted = false;
  auto* dialog = new RecordingDialog(m_frame, 300, &deleted);
  ASSERT_TRUE(dialog->CreateModeless());
  EXPECT_FALSE(dialog->IsChildStyle());
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->GetHost()->IsShownOnScreen(); }));
  Type(FindChildWindow(dialog->GetWindow(), 10), WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&deleted] { return deleted; }));
}

// GetMinTrackSize (300, 200): sizing the box to 100 x 100 leaves its client
// area at least that large; every resize reports an origin of (0, 0).
TEST_F(OoDialogTest, TheMinimumSizeHolds) {
  auto* dialog = new RecordingDialog(m_frame, 300);
  dialog->minimum = OoSize{300, 200};
  ASSERT_TRUE(dialog->CreateModeless());
  wxWindow* host = dialog->GetHost();
  ASSERT_TRUE(PumpUntil([host] { return host->IsShownOnScreen(); }));
  host->SetClientSize(100, 100);
  PumpUntil([] { return false; }, 200);
  EXPECT_GE(host->GetClientSize().x, 300);
  EXPECT_GE(host->GetClientSize().y, 200);
  ASSERT_FALSE(dialog->resizes.empty());
  for (const OoRect& rect : dialog->resizes) {
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
  }
  EXPECT_GE(dialog->resizes.back().Width(), 300);
  host->Destroy();
  PumpUntil([] { return false; }, 50);
}

// Copy (57634) is disabled and does nothing without a command target; with
// one it goes there, also as a menu command sent to the dialog's window.
TEST_F(OoDialogTest, EditCommandsGoToTheCommandTarget) {
  auto* dialog = new RecordingDialog(m_frame, 301);
  ASSERT_TRUE(dialog->CreateModeless());
  wxUpdateUIEvent update(kEditCopy);
  update.Enable(true);
  dialog->OnUpdateEditCommand(update);
  EXPECT_FALSE(update.GetEnabled());
  EXPECT_FALSE(dialog->OnEditCommand(kEditCopy));

  auto* target = new TargetWindow(m_frame);
  OoWindowSpec spec;
  spec.rect = OoRect{300, 0, 400, 100};
  ASSERT_EQ(target->CreateWnd(&spec), 1);
  dialog->SetCommandTarget(target);
  wxUpdateUIEvent copy(kEditCopy);
  dialog->OnUpdateEditCommand(copy);
  EXPECT_TRUE(copy.GetEnabled());
  wxUpdateUIEvent paste(kEditPaste);
  paste.Enable(true);
  dialog->OnUpdateEditCommand(paste);
  EXPECT_FALSE(paste.GetEnabled());
  EXPECT_TRUE(dialog->OnEditCommand(kEditCopy));
  wxCommandEvent menu(wxEVT_MENU, kEditRedo);
  dialog->GetWindow()->GetEventHandler()->ProcessEvent(menu);
  EXPECT_EQ(target->commands, (std::vector<int>{kEditCopy, kEditRedo}));
  EXPECT_FALSE(dialog->OnEditCommand(57645));
}

// The property interface by control id; an id the template lacks answers
// false and leaves the value as it was.
TEST_F(OoDialogTest, ValuesByControlId) {
  auto* dialog = new RecordingDialog(m_frame, 301);
  EXPECT_FALSE(dialog->HasKey(OoPropertyKey(10, 0)));
  ASSERT_TRUE(dialog->CreateModeless());
  OoValue value("untouched");
  EXPECT_FALSE(dialog->GetValue(OoPropertyKey(77, 0), value));
  EXPECT_EQ(value.ToString(), "untouched");
  EXPECT_FALSE(dialog->SetValue(OoPropertyKey(77, 0), OoValue(1)));
  EXPECT_FALSE(dialog->HasKey(OoPropertyKey(77, 0)));
  EXPECT_EQ(dialog->FindControl(77), nullptr);
  EXPECT_EQ(dialog->GetControlRect(77), OoRect{});
  dialog->MoveControl(77, OoPoint{5, 5});

  ASSERT_TRUE(dialog->GetValue(OoPropertyKey(10, 0), value));
  EXPECT_EQ(value.ToString(), "12.5");
  EXPECT_TRUE(dialog->SetValue(OoPropertyKey(10, 0), OoValue("7.25")));
  ASSERT_TRUE(dialog->GetValue(OoPropertyKey(10, 0), value));
  EXPECT_EQ(value.ToString(), "7.25");
  EXPECT_NE(dialog->FindControl(10), nullptr);
  const OoRect before = dialog->GetControlRect(10);
  EXPECT_LT(before.left, before.right);
  dialog->MoveControl(10, OoPoint{4, 6});
  const OoRect after = dialog->GetControlRect(10);
  EXPECT_EQ(after.left, before.left + 4);
  EXPECT_EQ(after.top, before.top + 6);
  EXPECT_EQ(after.Width(), before.Width());
}

// dialog-104.xml: custom placeholders replaced by their controls come
// first; every control after them is attached all the same.
TEST_F(OoDialogTest, ControlsAfterReplacedPlaceholdersAreAttached) {
  auto* dialog = new RecordingDialog(m_frame, 104);
  ASSERT_TRUE(dialog->CreateModeless());
  for (const int id : {20, 21, 10, 11}) {
    OoWnd* control = dialog->FindControl(id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_NE(control->GetPeer(), nullptr) << id;
  }
  OoValue value;
  ASSERT_TRUE(dialog->GetValue(OoPropertyKey(11, 0), value));
  EXPECT_EQ(value.ToString(), "After");
}

// A modal run switches the key handler off and puts its state back.
TEST_F(OoDialogTest, AModalRunSwitchesTheKeyHandlerOffAndBack) {
  KeyShell shell;
  OoShellServices* before = SetShellServices(&shell);
  RecordingDialog dialog(m_frame, 300);
  bool offDuringRun = false;
  bool modalDuringRun = false;
  wxTheApp->CallAfter([&] {
    PumpUntil([&] { return dialog.GetWindow() != nullptr && dialog.GetWindow()->IsShownOnScreen(); });
    offDuringRun = !shell.enabled;
    modalDuringRun = dialog.IsModal();
    dialog.EndDialog(1);
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  SetShellServices(before);
  EXPECT_TRUE(offDuringRun);
  EXPECT_TRUE(modalDuringRun);
  EXPECT_EQ(shell.switches, (std::vector<bool>{false, true}));
  EXPECT_TRUE(shell.enabled);
  EXPECT_EQ(dialog.GetWindow(), nullptr);
}

// Escape in a modal run is Cancel (2); Ctrl+key reaches the key handler
// first, and a key it takes goes no further.
TEST_F(OoDialogTest, KeysOfAModalRun) {
  KeyShell shell;
  OoShellServices* before = SetShellServices(&shell);
  RecordingDialog dialog(m_frame, 300);
  wxTheApp->CallAfter([&] {
    PumpUntil([&] { return dialog.GetWindow() != nullptr && dialog.GetWindow()->IsShownOnScreen(); });
    wxWindow* edit = FindChildWindow(dialog.GetWindow(), 10);
    Type(edit, 'B', wxMOD_CONTROL);
    Type(edit, WXK_RETURN, wxMOD_CONTROL);
    Type(edit, WXK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), 2);
  SetShellServices(before);
  // The Ctrl key itself comes first, as a key down with Ctrl held.
  std::vector<int> keys;
  for (int key : shell.keys)
    if (key != 17) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int>{'B', 13}));
  EXPECT_EQ(dialog.okCommands, 0);
  EXPECT_EQ(dialog.cancelCommands, 1);
}

// A dialog that cannot find its template makes no window.
TEST_F(OoDialogTest, AMissingTemplateMakesNoWindow) {
  RecordingDialog dialog(m_frame, 9999);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.GetWindow(), nullptr);
}

TEST(OoDialogControlFactory, KeepsTheMostRecentDialog) {
  OoDialog first(301);
  OoDialog second(301);
  EXPECT_EQ(OoDialogControlFactory::Instance(&first).GetDialog(), &first);
  EXPECT_EQ(&OoDialogControlFactory::Instance(&second), &OoDialogControlFactory::Instance(nullptr));
  OoDialogControlFactory::Instance(&second);
  EXPECT_EQ(OoDialogControlFactory::Instance(&second).GetDialog(), &second);
  EXPECT_EQ(OoDialogControlFactory::Instance(nullptr).OnCreated(nullptr), nullptr);
}

namespace {

class KeyListener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

}  // namespace

// An edit left notifies the dialog's listener with {10, 0}; a click on OK
// reaches OnChildNotify (1, clicked) and ends the box; the button 1330 shows
// its registered tooltip.
TEST_F(OoDialogTest, ChildNotificationsReachTheDialog) {
  FillTooltipTexts();
  bool deleted = false;
  auto* dialog = new RecordingDialog(m_frame, 300, &deleted);
  KeyListener listener;
  dialog->SetListener(&listener);
  ASSERT_TRUE(dialog->CreateModeless());
  wxWindow* jump = FindChildWindow(dialog->GetWindow(), 1330);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->GetToolTipText().utf8_string(), "Jump to run");
  EXPECT_TRUE(FindChildWindow(dialog->GetWindow(), 10)->GetToolTipText().empty());

  ASSERT_TRUE(dialog->SetValue(OoPropertyKey(10, 0), OoValue("3")));
  // An edit's value changes when it loses the focus.
  wxWindow* edit = FindChildWindow(dialog->GetWindow(), 10);
  wxFocusEvent left(wxEVT_KILL_FOCUS, edit->GetId());
  left.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(left);
  PumpUntil([&listener] { return !listener.keys.empty(); }, 500);
  ASSERT_FALSE(listener.keys.empty());
  EXPECT_EQ(listener.keys.back(), OoPropertyKey(10, 0));

  wxWindow* ok = FindChildWindow(dialog->GetWindow(), 1);
  wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
  click.SetEventObject(ok);
  ok->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(dialog->okCommands, 1);
  EXPECT_NE(std::find(dialog->childNotes.begin(), dialog->childNotes.end(), std::make_pair(1, 0)),
            dialog->childNotes.end());
  EXPECT_TRUE(PumpUntil([&deleted] { return deleted; }));
}

// Closing the box of a modal run is Cancel (2); Return on the focused Cancel
// button presses that button, not OK.
TEST_F(OoDialogTest, TheCloseBoxAndAFocusedButtonAreCancel) {
  RecordingDialog closed(m_frame, 300);
  wxTheApp->CallAfter([&] {
    PumpUntil([&] { return closed.GetWindow() != nullptr && closed.GetWindow()->IsShownOnScreen(); });
    closed.GetHost()->Close();
  });
  EXPECT_EQ(closed.DoModal(), 2);
  EXPECT_EQ(closed.cancelCommands, 1);

  RecordingDialog pressed(m_frame, 300);
  wxTheApp->CallAfter([&] {
    PumpUntil([&] { return pressed.GetWindow() != nullptr && pressed.GetWindow()->IsShownOnScreen(); });
    Type(FindChildWindow(pressed.GetWindow(), 2), WXK_RETURN);
    // Should the key not arrive, the run still ends (a second end after the
    // first changes nothing).
    pressed.EndDialog(-5);
  });
  EXPECT_EQ(pressed.DoModal(), 2);
  EXPECT_EQ(pressed.okCommands, 0);
  EXPECT_EQ(pressed.cancelCommands, 1);
}
