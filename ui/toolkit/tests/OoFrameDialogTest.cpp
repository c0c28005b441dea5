/*
 * Runs real frame dialogs over a shown owner window and checks their button row, sizes, focus,
 * placement and ending. A test puts a content of known pixel size into a frame, installs a shown
 * handler, then calls Run, which returns once the dialog has ended. The live windows can therefore
 * be read or clicked only inside that handler, which copies what it sees for the checks after Run.
 * Caption widths come from a table, so the expected coordinates can be worked out by hand.
 */
#include "ui/toolkit/dialogs/OoFrameDialog.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A child-style content of a given pixel size that records the questions it is asked.
class SizedContent : public OoDialog {
 public:
  SizedContent(int width, int height) : OoDialog(nullptr, Layout()), m_width(width), m_height(height) {}
  // The 10 by 10 here is only a placeholder; OnInitDialog replaces it with the pixel size the test
  // asked for.
  static OoDialogTemplate Layout() {
    OoDialogTemplate layout;
    layout.width = 10;
    layout.height = 10;
    layout.style = kStyleChild | kStyleVisible;
    return layout;
  }
  // The base call must come first, since the window resized on the next line has to exist. The
  // frame's expected client size follows from this size: 300 x 200 gives 300 x 230.
  bool OnInitDialog() override {
    if (!OoDialog::OnInitDialog()) return false;
    GetWindow()->SetSize(m_width, m_height);
    return true;
  }
  // Refused requests are counted too, so a test can tell a refusal from never having been asked.
  bool CanAcceptOK() override {
    ++okAsks;
    return acceptOK;
  }
  // Keeps the reasons in call order. The tests expect 2, the id of Cancel, both for the button and
  // for Escape.
  bool Validate(int reason) override {
    reasons.push_back(reason);
    return acceptCancel;
  }
  int okAsks = 0;
  std::vector<int> reasons;
  bool acceptOK = true;
  bool acceptCancel = true;

 private:
  int m_width;
  int m_height;
};

// Measures captions by a table (60 unless listed).
class MeasuredFrame : public OoFrameDialog {
 public:
  using OoFrameDialog::OoFrameDialog;
  OoSize SetButtonTitle(int index, const std::string& caption) override {
    // The base still sets the real caption, which the tests read back, but its measured size is
    // dropped so that the layout does not depend on the installed font.
    OoFrameDialog::SetButtonTitle(index, caption);
    const auto found = widths.find(caption);
    return OoSize{found != widths.end() ? found->second : 60, 14};
  }
  std::map<std::string, int> widths;
};

class KeySwitchShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  // Returns the state before the switch, which lets a caller put back what it found; the log keeps
  // the order of the switches.
  bool EnableKeyHandler(bool on) override {
    switches.push_back(on);
    return std::exchange(enabled, on);
  }
  bool enabled = true;
  std::vector<bool> switches;
};

// Values copied during the run, so they stay valid after the windows are gone. The vectors
// buttons, captions and ids run in parallel, one entry for each button found. A focusedId of 0
// means that no button had the focus.
struct Seen {
  wxSize client;
  std::vector<wxRect> buttons;
  std::vector<std::string> captions;
  std::vector<int> ids;
  bool firstFocused = false;
  int focusedId = 0;  // the control id of the button with the focus
  wxRect frame;
};

class OoFrameDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(500, 400));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    // A destroyed wxFrame is deleted later, from the event loop. The condition never holds, so
    // this pumps for its whole time limit and gives the deletion a chance to run before the next
    // test.
    PumpUntil([] { return false; }, 50);
  }
  // Runs the frame, reads the live windows once shown, then ends with end.
  Seen RunAndRead(OoFrameDialog& frame, int end = 1) {
    Seen seen;
    frame.SetShownHandler([&seen, end](OoFrameDialog& shown) {
      PumpUntil([&] { return shown.GetWindow()->IsShownOnScreen(); });
      PumpUntil([] { return false; }, 50);
      seen.client = shown.GetWindow()->GetClientSize();
      seen.frame = shown.GetWindow()->GetScreenRect();
      // Four places cover the widest row used here, set 5. A place without a button gives null and
      // is skipped, so set 6 yields empty vectors.
      for (int i = 0; i < 4; ++i) {
        OoWnd* button = shown.GetButton(i);
        if (button == nullptr) continue;
        // GetRect is relative to the parent window, unlike the screen rectangle taken for the
        // frame.
        seen.buttons.push_back(button->GetPeer()->GetRect());
        seen.captions.push_back(button->GetPeer()->GetLabel().utf8_string());
        seen.ids.push_back(ControlIdOf(button->GetPeer()));
      }
      if (shown.GetButton(0) != nullptr) seen.firstFocused = shown.GetButton(0)->GetPeer()->HasFocus();
      for (int i = 0; i < 4; ++i)
        if (shown.GetButton(i) != nullptr && shown.GetButton(i)->GetPeer()->HasFocus())
          seen.focusedId = ControlIdOf(shown.GetButton(i)->GetPeer());
      shown.EndDialog(end);
    });
    // EXPECT is needed here: the ASSERT macros return without a value and would not compile in a
    // function that returns Seen.
    EXPECT_EQ(frame.Run(), end);
    return seen;
  }
  wxFrame* m_frame = nullptr;
};

// 300 x 200 with OK, Cancel and Help of 60: total 180 + 15 = 195 < 290 is not
// the rule; total = 3 * 60 + 5 * 2 standard buttons = 190, client 300 x 230,
// x = ((300 - 190) + 1) / 2 = 55, then 55 + 65 = 120 and 185.
TEST_F(OoFrameDialogTest, ThreeButtonsBelowAContentOf300By200) {
  // The content is declared before the frame that holds its address, so it is destroyed after it.
  // Keep this order in every test.
  SizedContent content(300, 200);
  MeasuredFrame frame(m_frame, "Title", 3);
  frame.SetContent(&content);
  const Seen seen = RunAndRead(frame);
  EXPECT_EQ(seen.client, wxSize(300, 230));
  ASSERT_EQ(seen.buttons.size(), 3u);
  EXPECT_EQ(seen.buttons[0], wxRect(55, 200, 60, 25));
  EXPECT_EQ(seen.buttons[1], wxRect(120, 200, 60, 25));
  EXPECT_EQ(seen.buttons[2], wxRect(185, 200, 60, 25));
  EXPECT_EQ(seen.ids, (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(seen.captions, (std::vector<std::string>{"OK", "Cancel", "Help"}));
  EXPECT_TRUE(seen.firstFocused);
  // The content's window is gone after the run, while the C++ object lives on in the test.
  EXPECT_EQ(content.GetWindow(), nullptr);
}

// Captions measuring 40 and 75 make buttons 60 and 75 wide.
TEST_F(OoFrameDialogTest, AButtonIsItsCaptionWideAndAtLeast60) {
  SizedContent content(300, 200);
  MeasuredFrame frame(m_frame, "Title", -1, {"Short", "Much longer"});
  frame.widths = {{"Short", 40}, {"Much longer", 75}};
  frame.SetContent(&content);
  const Seen seen = RunAndRead(frame);
  ASSERT_EQ(seen.buttons.size(), 2u);
  EXPECT_EQ(seen.buttons[0].width, 60);
  EXPECT_EQ(seen.buttons[1].width, 75);
  // total = 60 + 75 + 10 = 145; x = (155 + 1) / 2 = 78.
  EXPECT_EQ(seen.buttons[0].x, 78);
  // 78 + 60 + 5 = 143: the step uses the widened 60, not the measured 40.
  EXPECT_EQ(seen.buttons[1].x, 143);
}

TEST_F(OoFrameDialogTest, CallerTitlesReplaceCaptionsByPosition) {
  {
    SizedContent content(300, 100);
    MeasuredFrame frame(m_frame, "Title", 3, {"Go", "Stop"});
    frame.SetContent(&content);
    // Two titles cover places 0 and 1, so the third button keeps its own caption.
    EXPECT_EQ(RunAndRead(frame).captions, (std::vector<std::string>{"Go", "Stop", "Help"}));
  }
  {
    SizedContent content(300, 100);
    MeasuredFrame frame(m_frame, "Title", 5, {"Go", "Stop"});
    frame.SetContent(&content);
    const Seen seen = RunAndRead(frame);
    // Set 5 keeps its captions although the same two titles are passed. GetLabel returns the
    // mnemonic ampersands as well.
    EXPECT_EQ(seen.captions, (std::vector<std::string>{"&Yes", "&No", "Cancel", "Help"}));
    EXPECT_EQ(seen.ids, (std::vector<int>{6, 7, 2, 9}));
  }
}

TEST_F(OoFrameDialogTest, ButtonSetsAndTheirButtons) {
  struct Case {
    int set;
    std::vector<int> ids;
  };
  const Case cases[] = {{-1, {1, 2}}, {0, {1}}, {1, {1, 9}}, {2, {2, 9}}, {4, {6, 7, 9}}, {6, {}}, {12, {1, 9}}};
  for (const Case& c : cases) {
    SizedContent content(250, 120);
    MeasuredFrame frame(m_frame, "Title", c.set);
    frame.SetContent(&content);
    const Seen seen = RunAndRead(frame);
    EXPECT_EQ(seen.ids, c.ids) << c.set;
    // A row adds 30 to the height, 120 + 30 = 150. Set 6 has no buttons, so the client stays as
    // large as the content.
    EXPECT_EQ(seen.client, c.set == 6 ? wxSize(250, 120) : wxSize(250, 150)) << c.set;
  }
}

// The focus goes to the button named by its place in the row; a place the
// row does not have keeps it on the first. Ids: 1 OK, 2 Cancel, 6 Yes, 7 No.
TEST_F(OoFrameDialogTest, TheDefaultButtonHasTheFocus) {
  struct Case {
    int set;
    int defaultButton;
    int focusedId;
  };
  // {5, 2, 2} has the row 6, 7, 2, 9, where place 2 is Cancel. {4, 7, 6} asks for place 7 in a row
  // of three and falls back to the first, Yes.
  const Case cases[] = {{4, 0, 6}, {4, 1, 7}, {5, 2, 2}, {3, 1, 2}, {4, 7, 6}, {0, 1, 1}};
  for (const Case& c : cases) {
    SizedContent content(250, 120);
    MeasuredFrame frame(m_frame, "Title", c.set);
    frame.SetContent(&content);
    frame.SetDefaultButton(c.defaultButton);
    const Seen seen = RunAndRead(frame);
    EXPECT_EQ(seen.focusedId, c.focusedId) << c.set << " " << c.defaultButton;
  }
}

// A content narrower than its row: 5 buttons... set 5 has four of 60:
// total = 240 + 15 = 255, client 265 wide.
TEST_F(OoFrameDialogTest, ANarrowContentWidensTheFrameToTheRow) {
  SizedContent content(100, 80);
  MeasuredFrame frame(m_frame, "Title", 5);
  frame.SetContent(&content);
  const Seen seen = RunAndRead(frame);
  EXPECT_EQ(seen.client, wxSize(265, 110));
  ASSERT_EQ(seen.buttons.size(), 4u);
  // (265 - 255 + 1) / 2 = 5 in integer division.
  EXPECT_EQ(seen.buttons[0].x, 5);
}

TEST_F(OoFrameDialogTest, CentringKeepsTheFrameOnTheVirtualScreen) {
  // Fixes the screen at 1280 x 1024, so the expected position does not depend on the machine.
  testsupport::ScopedDisplayMetrics metrics(OoDisplayMetrics{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 24});
  // The owner spans -300 to 100 with its middle at -100. A frame at least 300 wide centred there
  // would start at -250 or further left, off the screen, hence the expected 5.
  m_frame->SetSize(-300, 100, 400, 300);
  SizedContent content(300, 200);
  MeasuredFrame frame(m_frame, "Title", 3);
  frame.SetContent(&content);
  wxPoint placed;
  frame.SetShownHandler([&placed](OoFrameDialog& shown) {
    shown.CenterOnParent();
    placed = shown.GetWindow()->GetPosition();
    shown.EndDialog(1);
  });
  EXPECT_EQ(frame.Run(), 1);
  EXPECT_EQ(placed.x, 5);
}

TEST_F(OoFrameDialogTest, ATallFrameLowOnTheScreenIsMovedUp) {
  testsupport::ScopedDisplayMetrics metrics(OoDisplayMetrics{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 24});
  m_frame->SetSize(100, 800, 400, 400);
  SizedContent content(300, 200);
  MeasuredFrame frame(m_frame, "Title", 3);
  frame.SetContent(&content);
  wxPoint placed;
  frame.SetShownHandler([&placed](OoFrameDialog& shown) {
    shown.CenterOnParent();
    placed = shown.GetWindow()->GetPosition();
    shown.EndDialog(1);
  });
  EXPECT_EQ(frame.Run(), 1);
  EXPECT_EQ(placed.y, 1024 - 75);
}

// Sends the button event directly, without mouse input. ProcessEvent returns after the handlers
// have run, so a test can change a flag between two clicks and rely on the order.
void Click(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

TEST_F(OoFrameDialogTest, OkAsksTheContentCancelValidatesYesAndNoEndAtOnce) {
  SizedContent content(200, 100);
  content.acceptOK = false;
  content.acceptCancel = false;
  MeasuredFrame frame(m_frame, "Title", 5);
  frame.SetContent(&content);
  frame.SetShownHandler([&](OoFrameDialog& shown) {
    Click(shown.GetButton(2)->GetPeer());  // Cancel, refused
    Click(shown.GetButton(1)->GetPeer());  // No
  });
  EXPECT_EQ(frame.Run(), 7);
  // A single reason shows that No ended the run without asking Validate, which would still have
  // refused.
  EXPECT_EQ(content.reasons, std::vector<int>{2});

  SizedContent second(200, 100);
  second.acceptOK = false;
  MeasuredFrame okFrame(m_frame, "Title", 3);
  okFrame.SetContent(&second);
  okFrame.SetShownHandler([&](OoFrameDialog& shown) {
    Click(shown.GetButton(0)->GetPeer());  // OK, refused
    // Changed in the middle of the run: the first click was refused and left the dialog open, the
    // second is accepted and ends it with 1.
    second.acceptOK = true;
    Click(shown.GetButton(0)->GetPeer());
  });
  EXPECT_EQ(okFrame.Run(), 1);
  EXPECT_EQ(second.okAsks, 2);
}

// Escape is Cancel also on a set without a Cancel button; the run switches
// the key handler off and back.
TEST_F(OoFrameDialogTest, EscapeEndsThroughCancelWithTheKeyHandlerOff) {
  KeySwitchShell shell;
  // The shell is a local object, so the previous one must be put back before the test returns.
  // Avoid ASSERT until then, as it would leave early.
  OoShellServices* before = SetShellServices(&shell);
  SizedContent content(200, 100);
  MeasuredFrame frame(m_frame, "Title", 0);
  frame.SetContent(&content);
  bool offDuringRun = false;
  frame.SetShownHandler([&](OoFrameDialog& shown) {
    PumpUntil([&] { return shown.GetWindow()->IsShownOnScreen(); });
    // Read during the run, because the handler is on again by the time Run returns.
    offDuringRun = !shell.enabled;
    wxWindow* button = shown.GetButton(0)->GetPeer();
    button->SetFocus();
    // The simulated key goes to whichever window has the focus, so the button must have it before
    // the key is sent.
    PumpUntil([button] { return button->HasFocus(); }, 1000);
    wxUIActionSimulator input;
    input.Char(WXK_ESCAPE);
    // The simulator feeds the system's input queue; pumping events lets the key arrive and end the
    // dialog.
    PumpUntil([] { return false; }, 150);
  });
  EXPECT_EQ(frame.Run(), 2);
  SetShellServices(before);
  EXPECT_TRUE(offDuringRun);
  EXPECT_EQ(shell.switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(content.reasons, std::vector<int>{2});
}

TEST_F(OoFrameDialogTest, ButtonsAreEnabledAndDisabledTogether) {
  SizedContent content(200, 100);
  MeasuredFrame frame(m_frame, "Title", 3);
  frame.SetContent(&content);
  std::vector<bool> states;
  frame.SetShownHandler([&](OoFrameDialog& shown) {
    shown.SetButtonsEnabled(false, true);
    for (int i = 0; i < 3; ++i) states.push_back(shown.GetButton(i)->GetPeer()->IsEnabled());
    shown.EndDialog(2);
  });
  EXPECT_EQ(frame.Run(), 2);
  // With (false, true) OK is disabled, Cancel stays enabled and Help is disabled along with OK.
  EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
}

}  // namespace
