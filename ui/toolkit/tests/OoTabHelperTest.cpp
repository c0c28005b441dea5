/*
 * Checks how a tiny control in the tab order hands the focus on, depending on the window it came
 * from. Two tests ask the helper's FocusTargetFrom directly, once as a leading and once as a
 * trailing helper, and another sends it focus events and waits for the move. The forward and
 * backward windows are set within each test, and setting null withdraws them. The last test puts
 * the same question to a dummy control, which is given no such windows.
 */
#include "ui/toolkit/controls/OoTabHelper.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/OoDummyControl.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/button.h>
#include <wx/panel.h>

namespace {

// Previous tab stop, the helper, next tab stop; an embedded panel outside
// the tab order holds the forward window, another the backward one.
class OoTabHelperTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The three controls are created in the order in which Tab is to visit them, with the helper
    // in the middle; it is one pixel wide and high.
    previous = Native("BUTTON", 1, kStyleTabStop, "Previous", OoRect{10, 10, 100, 40});
    helperWindow = Native("XCUSTOM", 1190, kStyleTabStop, "tabh", OoRect{110, 10, 111, 11});
    next = Native("BUTTON", 2, kStyleTabStop, "Next", OoRect{120, 10, 210, 40});
    embedded = new wxPanel(m_frame, wxID_ANY, wxPoint(300, 200), wxSize(200, 100));
    forward = new wxButton(embedded, wxID_ANY, "F", wxPoint(0, 0), wxSize(60, 30));
    forwardChild = forward;
    backward = new wxButton(embedded, wxID_ANY, "B", wxPoint(70, 0), wxSize(60, 30));
    elsewhere = new wxButton(m_frame, wxID_ANY, "E", wxPoint(300, 320), wxSize(60, 30));
    // The cast gives null if the factory makes some other control, so tests check helper before
    // using it.
    helper = dynamic_cast<OoTabHelper*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), helperWindow));
  }
  wxWindow* previous = nullptr;
  wxWindow* helperWindow = nullptr;
  wxWindow* next = nullptr;
  wxPanel* embedded = nullptr;
  wxWindow* forward = nullptr;
  // Stands for focus coming from inside the forward window; here it is that window itself.
  wxWindow* forwardChild = nullptr;
  wxWindow* backward = nullptr;
  wxWindow* elsewhere = nullptr;
  OoTabHelper* helper = nullptr;
  bool reached = false;
};

// Entering from the previous stop leads into the forward window, and coming back out of it leads
// to the previous stop, not into the helper again. Entering from the next stop leads into the
// backward window. An unrelated window counts as forward movement, and null gives no target.
TEST_F(OoTabHelperTest, LeadingHelperPassesTheFocusOn) {
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(NeighbourTabStop(helperWindow, true), next);
  EXPECT_EQ(NeighbourTabStop(helperWindow, false), previous);
  // No embedded windows yet: on to the next tab stop.
  EXPECT_EQ(helper->FocusTargetFrom(previous), next);
  helper->SetForwardWindow(forward);
  helper->SetBackwardWindow(backward);
  EXPECT_EQ(helper->FocusTargetFrom(previous), forward);
  EXPECT_EQ(helper->FocusTargetFrom(forwardChild), previous);
  EXPECT_EQ(helper->FocusTargetFrom(next), backward);
  EXPECT_EQ(helper->FocusTargetFrom(elsewhere), next);
  EXPECT_EQ(helper->FocusTargetFrom(nullptr), nullptr);
  helper->SetBackwardWindow(nullptr);
  // With only a forward window left, entry from behind uses that one instead of skipping the
  // embedded part.
  EXPECT_EQ(helper->FocusTargetFrom(next), forward);
}

// Mirrors the leading case: an unrelated window now leads to the previous stop, leaving the
// backward window leads to the next one, and a lone backward window also serves entry from the
// front.
TEST_F(OoTabHelperTest, TrailingHelperPassesTheFocusBack) {
  ASSERT_NE(helper, nullptr);
  helper->SetTrailing(true);
  EXPECT_EQ(helper->FocusTargetFrom(next), previous);
  helper->SetForwardWindow(forward);
  helper->SetBackwardWindow(backward);
  EXPECT_EQ(helper->FocusTargetFrom(next), backward);
  EXPECT_EQ(helper->FocusTargetFrom(backward), next);
  EXPECT_EQ(helper->FocusTargetFrom(previous), forward);
  EXPECT_EQ(helper->FocusTargetFrom(elsewhere), previous);
  helper->SetForwardWindow(nullptr);
  EXPECT_EQ(helper->FocusTargetFrom(previous), backward);
}

// Focus arriving at the helper moves on by itself. The arrivals are
// reported here as the toolkit reports them (a display without a window
// manager reports none for native buttons).
TEST_F(OoTabHelperTest, TheFocusMovesOnArrival) {
  ASSERT_NE(helper, nullptr);
  helper->SetForwardWindow(forward);
  const auto arrive = [](wxWindow* window) {
    wxFocusEvent arrived(wxEVT_SET_FOCUS, window->GetId());
    arrived.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(arrived);
  };
  // The previous stop is reported first, so that the helper knows where the focus came from when
  // its own arrival follows.
  arrive(previous);
  forward->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    reached = true;
    // Skipping lets the button's own focus handling run as well.
    event.Skip();
  });
  arrive(helperWindow);
  // Either sign will do, the event or the actual focus.
  EXPECT_TRUE(PumpUntil([this] { return reached || forward->HasFocus(); }, 2000));
}

TEST_F(OoTabHelperTest, ADummyPassesTheFocusOnEitherWay) {
  // Created after the fixture's controls, so the tab order goes on from next to the dummy and then
  // to last.
  wxWindow* dummyWindow = Native("XCUSTOM", 1220, kStyleTabStop, "dumm", OoRect{215, 10, 216, 11});
  wxWindow* last = Native("BUTTON", 3, kStyleTabStop, "Last", OoRect{220, 10, 290, 40});
  auto* dummy =
      dynamic_cast<OoDummyControl*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), dummyWindow));
  ASSERT_NE(dummy, nullptr);
  // Tabbed backwards from the next tab stop: back to the previous one.
  EXPECT_EQ(dummy->FocusTargetFrom(last), next);
  EXPECT_EQ(dummy->FocusTargetFrom(next), last);
  // With no known origin the dummy moves forward, whereas the helper gives null.
  EXPECT_EQ(dummy->FocusTargetFrom(nullptr), last);
  OoValue value;
  EXPECT_FALSE(dummy->ReadFromWindow());
}

}  // namespace
