#include "ui/toolkit/desktop/WindowGraphUiHook.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/export/OoResourceData.h"
#include "ui/toolkit/windows/InputState.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

class WindowGraphUiHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowGraphUiHook();
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph", wxPoint(120, 120), wxDefaultSize);
    m_frame->SetClientSize(300, 200);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
    wxUIActionSimulator input;
    input.MouseMove(m_frame->ClientToScreen(wxPoint(60, 60)));
    m_frame->Raise();
    m_frame->SetFocus();
    PumpUntil([] { return false; }, 100);
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return false; }, 50);
    RemoveWindowGraphUiHook();
  }
  wxFrame* m_frame = nullptr;
};

// Kinds 2 to 4 are the program's cursor resources beside the program; every
// other kind from 0 to 8 is a stock cursor, anything else none.
TEST_F(WindowGraphUiHookTest, CursorKindsZeroToEight) {
  for (int kind = 0; kind <= 8; ++kind) {
    EXPECT_TRUE(GraphCursorOf(kind).IsOk()) << kind;
    EXPECT_EQ(IsProgramCursor(kind), kind >= 2 && kind <= 4) << kind;
  }
  EXPECT_FALSE(GraphCursorOf(9).IsOk());
  EXPECT_FALSE(GraphCursorOf(-1).IsOk());
  // Their hot spot, the top-left pixel, is drawn.
  for (const int id : {6220, 6221, 6222}) {
    OoResourceData resource;
    ASSERT_TRUE(resource.Find(id, kResourceCursor)) << id;
    wxImage image;
    wxMemoryInputStream stream(resource.data.data(), resource.data.size());
    ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_PNG)) << id;
    EXPECT_EQ(image.GetWidth(), 32);
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 255) << id;
    EXPECT_EQ(image.GetRed(0, 0), 0) << id;
  }
  SetGraphCursor(3);
  SetGraphCursor(9);
  SetGraphCursor(0);
}

TEST_F(WindowGraphUiHookTest, KeysHeldDownAreSeenByVirtualKey) {
  wxUIActionSimulator input;
  input.KeyDown(WXK_SHIFT);
  EXPECT_TRUE(PumpUntil([] { return IsKeyDown(kKeyShift); }));
  EXPECT_FALSE(IsKeyDown(kKeyControl));
  input.KeyUp(WXK_SHIFT);
  EXPECT_TRUE(PumpUntil([] { return !IsKeyDown(kKeyShift); }));
  // Mouse buttons come from the mouse state; unknown codes are up.
  EXPECT_FALSE(IsVirtualKeyDown(1));
  EXPECT_FALSE(IsVirtualKeyDown(0));
  EXPECT_FALSE(IsVirtualKeyDown(0xFF));
}

// A graph's menu is an OoPopupMenu: the tracking flag is up while it shows,
// and a command above the toolkit's menu ids comes back as itself.
TEST_F(WindowGraphUiHookTest, AGraphMenuAnswersTheChosenCommand) {
  const std::vector<OoMenuItem> items = {
      {"&Copy", 57634, {}}, {"", 0, {}}, {"More", 0, {{"Inner", 4711, {}}}}, {"&Properties", 1200, {}}};
  bool tracked = false;
  int ticks = 0;
  bool typed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (typed || !OoPopupMenu::IsTracking() || ++ticks < 10) return;
    typed = true;
    tracked = true;
    wxUIActionSimulator input;
    input.Char(WXK_DOWN);
    input.Char(WXK_RETURN);
  });
  timer.Start(20);
  const wxPoint at = m_frame->ClientToScreen(wxPoint(40, 40));
  const int chosen = ShowGraphPopupMenu(m_frame, items, OoPoint{at.x, at.y});
  timer.Stop();
  EXPECT_TRUE(tracked);
  EXPECT_EQ(chosen, 57634);
  EXPECT_FALSE(OoPopupMenu::IsTracking());
}

// A disabled item is shown greyed and cannot be chosen: the keyboard passes
// over it to the next item.
TEST_F(WindowGraphUiHookTest, ADisabledItemCannotBeChosen) {
  std::vector<OoMenuItem> items = {{"&Copy", 57634, {}}, {"&Properties", 1200, {}}};
  items[0].enabled = false;
  bool typed = false;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (typed || !OoPopupMenu::IsTracking() || ++ticks < 10) return;
    typed = true;
    wxUIActionSimulator input;
    input.Char(WXK_DOWN);
    input.Char(WXK_RETURN);
  });
  timer.Start(20);
  const wxPoint at = m_frame->ClientToScreen(wxPoint(40, 40));
  const int chosen = ShowGraphPopupMenu(m_frame, items, OoPoint{at.x, at.y});
  timer.Stop();
  EXPECT_TRUE(typed);
  EXPECT_EQ(chosen, 1200);
}

TEST_F(WindowGraphUiHookTest, ReleaseMouseCaptureFreesTheMouse) {
  m_frame->CaptureMouse();
  ASSERT_EQ(wxWindow::GetCapture(), m_frame);
  ReleaseMouseCapture();
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  ReleaseMouseCapture();
}

}  // namespace
