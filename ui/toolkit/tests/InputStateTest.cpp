/*
 * Sends a press and a move to a window, takes the mouse capture away and checks that the last
 * event it recorded is kind 8; a separate test checks key codes that must read as up. The fixture
 * owns the frame and the list, which the window fills by reference.
 */
#include "ui/toolkit/windows/InputState.h"

#include "drawing/elements/OoMouseEvent.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

class DragWindow : public OoWindow {
 public:
  DragWindow(wxWindow* parent, std::vector<int>& kinds) : OoWindow(parent, Spec()), m_kinds(kinds) {}
  int OnMouse(const OoMouseEvent& event) override {
    m_kinds.push_back(event.kind);
    return 0;
  }

 private:
  static const OoWindowSpec* Spec() {
    static OoWindowSpec spec;
    // Static, so the returned pointer stays valid after the call; reset here so that no field
    // carries over from an earlier window.
    spec = OoWindowSpec{};
    spec.rect = OoRect{0, 0, 300, 200};
    return &spec;
  }
  std::vector<int>& m_kinds;
};

class InputStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "drag", wxPoint(120, 120), wxDefaultSize);
    m_frame->SetClientSize(300, 200);
    m_frame->Show();
    // A failure here skips the test body, but TearDown still runs and destroys the frame.
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    // The condition is never true, so this pumps until its limit of 50, giving the deferred
    // destruction time to happen.
    PumpUntil([] { return false; }, 50);
  }
  wxFrame* m_frame = nullptr;
  // Outlives the window, which the frame takes down.
  std::vector<int> m_kinds;
};

// The window holding the mouse loses it, and its drag ends (kind 8).
TEST_F(InputStateTest, ReleasingTheCaptureEndsTheDrag) {
  auto* window = new DragWindow(m_frame, m_kinds);
  ASSERT_EQ(window->CreateWnd(nullptr), 1);
  ASSERT_TRUE(PumpUntil([&] { return window->GetPeer()->IsShownOnScreen(); }));
  window->HandleMouse(kMouseLeftPress, OoPoint{20, 20}, false, false);
  window->HandleMouseMove(OoPoint{40, 30}, false, false);
  // Without capture and tracking confirmed first, the checks after the release could pass with no
  // drag ever begun.
  ASSERT_TRUE(window->GetPeer()->HasCapture());
  ASSERT_TRUE(GetCaptureState().tracking);
  ReleaseWindowCapture();
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  EXPECT_EQ(GetCaptureState().owner, nullptr);
  EXPECT_FALSE(GetCaptureState().tracking);
  ASSERT_FALSE(m_kinds.empty());
  EXPECT_EQ(m_kinds.back(), 8);
  // Nothing holds the mouse now: a second release does nothing.
  const std::size_t seen = m_kinds.size();
  ReleaseWindowCapture();
  EXPECT_EQ(m_kinds.size(), seen);
}

TEST_F(InputStateTest, MouseButtonsAndUnknownCodesAreUp) {
  EXPECT_FALSE(IsVirtualKeyDown(1));
  EXPECT_FALSE(IsVirtualKeyDown(2));
  EXPECT_FALSE(IsVirtualKeyDown(4));
  EXPECT_FALSE(IsVirtualKeyDown(0));
  EXPECT_FALSE(IsVirtualKeyDown(0xFF));
}

}  // namespace
