/*
 * Runs a progress display against a real wx owner frame and checks what a user and a calling task
 * would see: text, bar, button state, layout, screen place and cursor. Each test builds its
 * display through the fixture, drives it by setters or synthetic events, and reads the result back
 * through getters or pixels. Window work completes in the event loop, so steps that depend on
 * showing, moving or destroying are followed by a pump. The factory and cursor hooks are shared by
 * the whole process, so tests that replace them put the previous ones back.
 */
#include "ui/toolkit/palettes/OoProgressMFC.h"

#include "drawing/dc/TextMeasurement.h"
#include "foundation/values/OoColor.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/tests/WindowPixels.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <memory>
#include <string>

namespace {

class OoProgressMFCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The owner covers the screen, so a centred window is centred on both.
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxGetDisplaySize());
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // Destroying a top-level window is deferred to the event loop. The predicate never holds, so
    // the pump runs for its whole limit and gives the frame time to go before the next test.
    m_frame->Destroy();
    PumpUntil([] { return false; }, 50);
  }
  // Waits for the window to be on screen, so callers can read geometry and pixels at once. The
  // caller owns the display; as a local of the test body it is gone before TearDown destroys its
  // owner frame.
  std::unique_ptr<OoProgressMFC> Make() {
    auto display = std::make_unique<OoProgressMFC>(m_frame);
    PumpUntil([&] { return display->GetWindow()->IsShownOnScreen(); });
    return display;
  }
  // Has to run before Make, because a saved place takes effect when a display is created.
  void SaveProfilePlace(int x, int y) {
    OoRegistryPreferences::WriteInt("Settings", "X", x);
    OoRegistryPreferences::WriteInt("Settings", "Y", y);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it also covers the place
  // that a display writes when it is destroyed.
  testsupport::TempConfigFolder m_config{"vq10-progress"};
  wxFrame* m_frame = nullptr;
};

TEST_F(OoProgressMFCTest, TheWindowShowsItsTitleAndDisablesTheOtherWindowsWhileItLives) {
  auto display = Make();
  EXPECT_EQ(static_cast<wxDialog*>(display->GetWindow())->GetTitle(), "Tessaryn is busy");
  EXPECT_TRUE(display->IsOwnerDisabled());
  EXPECT_FALSE(m_frame->IsEnabled());
  EXPECT_TRUE(display->GetWindow()->IsEnabled());
  // Destroying the display is what enables the owner again; there is no separate call for it.
  display.reset();
  EXPECT_TRUE(m_frame->IsEnabled());
}

TEST_F(OoProgressMFCTest, TheFractionSetsTheBarAndThePercentageLine) {
  auto display = Make();
  struct Case {
    double fraction;
    int bar;
    const char* text;
  };
  // Bar: int(1000 x clamped fraction); text: printf "%.1f%% done" of 100 x
  // clamped fraction (34.56 rounds to 34.6).
  const Case cases[] = {{-0.5, 0, "0.0% done"},
                        {2.0, 1000, "100.0% done"},
                        {0.3456, 345, "34.6% done"},
                        {0.5, 500, "50.0% done"},
                        {1.0, 1000, "100.0% done"}};
  // One display takes the cases in order, so the bar must also move back, from 1000 to 345. The
  // bar truncates while the text rounds: 0.3456 gives 345.6, hence 345, but 34.56 becomes 34.6.
  for (const Case& c : cases) {
    EXPECT_TRUE(display->SetFraction(c.fraction));
    EXPECT_EQ(display->GetBarPosition(), c.bar) << c.fraction;
    EXPECT_EQ(display->GetPercentText(), c.text) << c.fraction;
  }
}

TEST_F(OoProgressMFCTest, AHiddenBarShowsNoPercentage) {
  auto display = Make();
  display->SetFraction(0.25);
  display->HideBar(true);
  EXPECT_FALSE(display->IsBarShown());
  EXPECT_EQ(display->GetPercentText(), "");
  // A new fraction while the bar is hidden must bring back neither the bar nor the text.
  display->SetFraction(0.75);
  EXPECT_EQ(display->GetPercentText(), "");
  EXPECT_FALSE(display->IsBarShown());
  display->HideBar(false);
  EXPECT_TRUE(display->IsBarShown());
  display->SetFraction(0.75);
  EXPECT_EQ(display->GetPercentText(), "75.0% done");
}

TEST_F(OoProgressMFCTest, ElapsedSecondsAndMessages) {
  auto display = Make();
  display->SetElapsedSeconds(7);
  EXPECT_EQ(display->GetElapsedText(), "7 seconds");
  display->SetMessage("Calculating ANOVA");
  EXPECT_EQ(display->GetMessage(), "Calculating ANOVA");
}

TEST_F(OoProgressMFCTest, CancelKeepsItsMessageUntilTheRequestIsCleared) {
  auto display = Make();
  EXPECT_FALSE(display->IsButtonShown());
  display->EnableCancel(true);
  EXPECT_TRUE(display->IsButtonShown());
  EXPECT_EQ(display->GetButtonText(), " Cancel ");
  display->SetMessage("Searching");
  // One press sets the request, disables the button and replaces the message. From here SetMessage
  // has no visible effect until ClearCancel, so a task that keeps reporting cannot overwrite the
  // notice.
  display->PressButton();
  EXPECT_TRUE(display->IsCancelRequested());
  EXPECT_FALSE(display->IsSkipRequested());
  EXPECT_FALSE(display->IsButtonEnabled());
  EXPECT_EQ(display->GetMessage(), "Cancelling...");
  display->SetMessage("Searching again");
  EXPECT_EQ(display->GetMessage(), "Cancelling...");
  display->ClearCancel();
  EXPECT_FALSE(display->IsCancelRequested());
  EXPECT_TRUE(display->IsButtonEnabled());
  EXPECT_EQ(display->GetButtonText(), " Cancel ");
  display->SetMessage("Searching again");
  EXPECT_EQ(display->GetMessage(), "Searching again");
}

TEST_F(OoProgressMFCTest, SkipAsksForSkipAndCancelThenOffersCancel) {
  auto display = Make();
  // Offering skip also turns cancelling on, though EnableCancel was not called.
  display->EnableSkip(true);
  EXPECT_TRUE(display->IsCancelEnabled());
  EXPECT_EQ(display->GetButtonText(), " Skip ");
  // The first press raises both requests. Unlike a plain cancel it leaves the button enabled, now
  // as Cancel, so a second press remains possible.
  display->PressButton();
  EXPECT_TRUE(display->IsSkipRequested());
  EXPECT_TRUE(display->IsCancelRequested());
  EXPECT_EQ(display->GetButtonText(), " Cancel ");
  EXPECT_TRUE(display->IsButtonEnabled());
}

TEST_F(OoProgressMFCTest, TheButtonAndEscapeGoThroughTheSamePress) {
  auto display = Make();
  display->EnableCancel(true);
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(display->GetWindow());
  // The key event is handed straight to the window's handler, so the test depends neither on
  // keyboard focus nor on a pump.
  display->GetWindow()->GetEventHandler()->ProcessEvent(escape);
  EXPECT_TRUE(display->IsCancelRequested());
  EXPECT_EQ(display->GetMessage(), "Cancelling...");

  // The Escape press left a pending request and a disabled button; both must be reset before the
  // second route is tried.
  display->ClearCancel();
  display->EnableSkip(true);
  wxWindow* button = nullptr;
  // The button is not a direct child of the window but sits one level further down, inside a child
  // panel.
  for (wxWindow* child : display->GetWindow()->GetChildren())
    for (wxWindow* inner : child->GetChildren())
      if (inner->IsKindOf(wxCLASSINFO(wxButton))) button = inner;
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(display->IsSkipRequested());
}

TEST_F(OoProgressMFCTest, TheLayoutFollowsTheControlFont) {
  // The expected rectangles are computed from the measured font, so the test holds for any control
  // font. With a line and caption height of 16, the button is 22 high, the message ends at 106,
  // belowBar is 140, the percentage runs from 150 to 170 and the client height is 30 + 192 + 22 =
  // 244.
  auto display = Make();
  display->EnableCancel(true);
  const OoFontSpec font = GetControlFont();
  const int line = MeasureTextInFont("M", font).height;
  const OoSize caption = MeasureTextInFont(" Cancel   ", font);
  // Margin 10, text width 390, six message lines, edges of 2 pixels.
  const int edge = 2;
  const int buttonHeight = caption.height + 3 * edge;
  EXPECT_EQ(display->GetMessageRect(), (OoRect{10, 10, 390, 10 + 6 * line}));
  const int belowBar = 10 + 6 * line + 10 + edge + buttonHeight;
  EXPECT_EQ(display->GetPercentRect(), (OoRect{10, belowBar + 10, 390, belowBar + 10 + buttonHeight - edge}));
  EXPECT_EQ(display->GetElapsedRect().top, display->GetPercentRect().bottom);
  EXPECT_EQ(display->GetElapsedRect().Height(), display->GetPercentRect().Height());
  const wxSize client = display->GetWindow()->GetClientSize();
  EXPECT_EQ(client.GetWidth(), 400);
  EXPECT_EQ(client.GetHeight(), 30 + 2 * 6 * line + buttonHeight);
}

TEST_F(OoProgressMFCTest, ASavedPlaceOffTheScreenCentresTheWindow) {
  const wxSize screen = wxGetDisplaySize();
  const wxPoint places[] = {{-1, -1}, {screen.GetWidth(), 10}, {10, screen.GetHeight() + 5}};
  for (const wxPoint& place : places) {
    // Needed in each round: the display of the round before wrote its own centred place when it
    // was destroyed.
    SaveProfilePlace(place.x, place.y);
    auto display = Make();
    const wxRect rect = display->GetWindow()->GetScreenRect();
    // Halving odd sizes loses a pixel here and there, hence the tolerance of 2.
    EXPECT_NEAR(rect.x + rect.width / 2, screen.GetWidth() / 2, 2) << place.x << "," << place.y;
    EXPECT_NEAR(rect.y + rect.height / 2, screen.GetHeight() / 2, 2) << place.x << "," << place.y;
  }
}

TEST_F(OoProgressMFCTest, ASavedPlaceOnTheScreenIsUsedAndTheLastPlaceIsWritten) {
  SaveProfilePlace(100, 80);
  auto display = Make();
  EXPECT_EQ(display->GetWindow()->GetPosition(), wxPoint(100, 80));
  display->GetWindow()->Move(140, 120);
  // The window manager may carry out the move later, so the test waits until the new position is
  // reported.
  PumpUntil([&] { return display->GetWindow()->GetPosition() == wxPoint(140, 120); }, 500);
  display.reset();
  // The default of -1 differs from the expected value, so a missing entry cannot pass for a
  // written one.
  EXPECT_EQ(OoRegistryPreferences::ReadInt("Settings", "X", -1), 140);
  EXPECT_EQ(OoRegistryPreferences::ReadInt("Settings", "Y", -1), 120);
}

TEST_F(OoProgressMFCTest, TheInstalledReporterIsTheWindowAndWithoutItTheConsole) {
  ProgressReporterFactory previous = SetProgressReporterFactory(nullptr);
  WaitCursorHooks previousCursor = SetWaitCursorHooks({});
  // With no factory set, creation falls back to the console reporter.
  EXPECT_NE(dynamic_cast<OoProgressCLI*>(CreateProgressReporter().get()), nullptr);
  InstallProgressWindow();
  {
    std::unique_ptr<OoProgressInterface> reporter = CreateProgressReporter();
    EXPECT_NE(dynamic_cast<OoProgressMFC*>(reporter.get()), nullptr);
  }
  SetProgressReporterFactory(previous);
  SetWaitCursorHooks(previousCursor);
}

TEST_F(OoProgressMFCTest, TheWaitCursorIsBusyOnlyInsideItsScope) {
  WaitCursorHooks previous = SetWaitCursorHooks({});
  ProgressReporterFactory previousFactory = SetProgressReporterFactory(nullptr);
  InstallProgressWindow();
  EXPECT_FALSE(wxIsBusy());
  {
    OoWaitCursor wait;
    EXPECT_TRUE(wxIsBusy());
    {
      // Scopes nest: the end of the inner one must not end the busy state that the outer one still
      // holds.
      OoWaitCursor inner;
      EXPECT_TRUE(wxIsBusy());
    }
    EXPECT_TRUE(wxIsBusy());
  }
  EXPECT_FALSE(wxIsBusy());
  SetWaitCursorHooks(previous);
  SetProgressReporterFactory(previousFactory);
}

TEST_F(OoProgressMFCTest, WaitForCloseRunsUntilOkIsPressed) {
  auto display = Make();
  bool pressed = false;
  // The call is queued and runs inside the loop of WaitForClose, which would otherwise block with
  // nobody to press the button. Capturing locals by reference works because the wait ends after
  // the press.
  wxTheApp->CallAfter([&] {
    EXPECT_EQ(display->GetButtonText(), "Ok");
    EXPECT_EQ(display->GetButtonId(), kProgressCloseButtonId);
    pressed = true;
    display->PressButton();
  });
  display->WaitForClose();
  EXPECT_TRUE(pressed);
}

}  // namespace

namespace {

// The long-task runner's display is the window once it is installed: its
// text, its button and the cancel it reports back.
TEST_F(OoProgressMFCTest, ATaskShowsItsProgressInTheWindowAndHearsItsCancel) {
  ProgressReporterFactory previous = SetProgressReporterFactory(nullptr);
  WaitCursorHooks previousCursor = SetWaitCursorHooks({});
  InstallProgressWindow();
  {
    OoTaskProgressUI task(true);
    task.SetText("Searching");
    // The display appears once the task has run for its first-show delay.
    PumpUntil([&task] {
      // Progress is reported again on each turn, since the display comes up in the course of the
      // task's run and not at its construction.
      task.SetValue(0.5);
      return OoTaskProgressUI::GetDisplay() != nullptr;
    });
    auto* display = dynamic_cast<OoProgressMFC*>(OoTaskProgressUI::GetDisplay());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetMessage(), "Searching");
    EXPECT_EQ(display->GetButtonText(), " Cancel ");
    EXPECT_TRUE(wxIsBusy());
    display->PressButton();
    EXPECT_TRUE(task.IsCancelled());
    // The false result is how a running task learns that it should stop.
    EXPECT_FALSE(task.SetValue(0.75));
  }
  // The end of the task's scope takes the display down, which also frees the owner and the cursor.
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_FALSE(wxIsBusy());
  EXPECT_TRUE(m_frame->IsEnabled());
  SetProgressReporterFactory(previous);
  SetWaitCursorHooks(previousCursor);
}

}  // namespace

namespace {

// The texts are drawn on the button face, each in its own rectangle, centred.
TEST_F(OoProgressMFCTest, TheTextsAreDrawnInTheirRectangles) {
  auto display = Make();
  display->SetMessage("Searching");
  display->SetFraction(0.5);
  // The texts are painted by the window's first child, not by the dialog, so the pixels are taken
  // from that child.
  auto* peer = dynamic_cast<WxWindowPeer*>(display->GetWindow()->GetChildren().front());
  ASSERT_NE(peer, nullptr);
  const wxSize size = peer->GetClientSize();
  WindowPixels pixels(*peer->GetObject(), OoSize{size.GetWidth(), size.GetHeight()});
  EXPECT_TRUE(pixels.HoldsDark(display->GetMessageRect()));
  EXPECT_TRUE(pixels.HoldsDark(display->GetPercentRect()));
  // No elapsed time was set, so its rectangle must stay blank.
  EXPECT_FALSE(pixels.HoldsDark(display->GetElapsedRect()));
  // "Searching" is centred: nothing dark at the message's left end.
  const OoRect message = display->GetMessageRect();
  EXPECT_FALSE(pixels.HoldsDark(OoRect{message.left, message.top, message.left + 100, message.bottom}));
  // The point lies in the margin, outside the text rectangles that start at 10, and so shows the
  // bare background.
  EXPECT_EQ(pixels.At(2, 2), SystemColor(kSysColorButtonFace));
}

}  // namespace

TEST_F(OoProgressMFCTest, TheCloseBoxCancelsWhileCancellingIsOffered) {
  auto display = Make();
  // Without a cancel the close request is refused and nothing is asked.
  EXPECT_FALSE(display->GetWindow()->Close());
  EXPECT_FALSE(display->IsCancelRequested());
  EXPECT_TRUE(display->GetWindow()->IsShown());
  display->EnableCancel(true);
  // Close returns false when the request is vetoed. The close box thus acts as a press of Cancel,
  // and the window stays until its owner destroys the display.
  EXPECT_FALSE(display->GetWindow()->Close());
  EXPECT_TRUE(display->IsCancelRequested());
  EXPECT_EQ(display->GetMessage(), "Cancelling...");
  EXPECT_FALSE(display->IsButtonEnabled());
  EXPECT_TRUE(display->GetWindow()->IsShown());
}
