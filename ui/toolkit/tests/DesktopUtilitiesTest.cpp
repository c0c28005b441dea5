// Rectangles, placement on the desktop, the event pump, the wait and the
// time as text.
#include "ui/toolkit/windows/DesktopUtilities.h"

#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <chrono>
#include <ctime>
#include <string>

TEST(RectFromPoints, HoldsBothPoints) {
  // Right and bottom lie one past the larger coordinate: x 5 and 2 give left 2 and right 6, y 9
  // and 4 give top 4 and bottom 10.
  EXPECT_EQ(RectFromPoints({5, 9}, {2, 4}), (OoRect{2, 4, 6, 10}));
  EXPECT_EQ(RectFromPoints({2, 4}, {5, 9}), (OoRect{2, 4, 6, 10}));
  // Equal points still give a rectangle one unit wide and high.
  EXPECT_EQ(RectFromPoints({3, 3}, {3, 3}), (OoRect{3, 3, 4, 4}));
  EXPECT_EQ(RectFromPoints({-2, 7}, {1, -1}), (OoRect{-2, -1, 2, 8}));
}

TEST(GetClientRectOf, IsTheClientAreaFromZero) {
  EXPECT_EQ(GetClientRectOf(nullptr), (OoRect{}));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "client", wxPoint(0, 0), wxSize(300, 200));
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(50, 30));
  EXPECT_EQ(GetClientRectOf(panel), (OoRect{0, 0, 50, 30}));
  frame->Destroy();
}

// Child a at (10, 20) and b at (40, 5) of one frame: a's (0, 0) is b's
// (10 - 40, 20 - 5).
TEST(MapRectBetweenWindows, MovesTheCornersByTheWindowsOffsets) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "map", wxPoint(0, 0), wxSize(300, 200));
  auto* a = new wxPanel(frame, wxID_ANY, wxPoint(10, 20), wxSize(50, 30));
  auto* b = new wxPanel(frame, wxID_ANY, wxPoint(40, 5), wxSize(50, 30));
  OoRect rect{0, 0, 5, 6};
  MapRectBetweenWindows(a, b, rect);
  // Both edges shift by the same offset: left 0 + 10 - 40 = -30 and right 5 - 30 = -25, top 0 + 20
  // - 5 = 15 and bottom 6 + 15 = 21.
  EXPECT_EQ(rect, (OoRect{-30, 15, -25, 21}));
  OoRect back = rect;
  MapRectBetweenWindows(b, a, back);
  EXPECT_EQ(back, (OoRect{0, 0, 5, 6}));
  // Through the screen and back.
  OoRect screen{1, 2, 3, 4};
  MapRectBetweenWindows(a, nullptr, screen);
  MapRectBetweenWindows(nullptr, a, screen);
  EXPECT_EQ(screen, (OoRect{1, 2, 3, 4}));
  frame->Destroy();
}

TEST(CenterOnDesktop, KeepsTheSizeAndCentres) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "centre", wxPoint(0, 0), wxSize(200, 100));
  // The expected place is reckoned from the display's real geometry, so the test does not depend
  // on one screen size.
  const wxRect desktop = wxDisplay(0u).GetGeometry();
  CenterOnDesktop(frame);
  EXPECT_EQ(frame->GetSize(), wxSize(200, 100));
  // 1280 x 1024 under the tests' virtual display gives (540, 462).
  EXPECT_EQ(frame->GetPosition(),
            wxPoint(desktop.x + (desktop.width - 200) / 2, desktop.y + (desktop.height - 100) / 2));
  frame->Destroy();
}

TEST(PumpMessages, RunsWhatIsWaiting) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pump");
  bool ran = false;
  // CallAfter only queues the lambda, so ran turns true only if PumpMessages handles queued events
  // before it returns.
  frame->CallAfter([&ran] { ran = true; });
  PumpMessages();
  EXPECT_TRUE(ran);
  frame->Destroy();
}

TEST(WaitMilliseconds, WaitsAtLeastThatLong) {
  // The steady clock never goes back, so a change of the system time cannot upset the measurement.
  const auto start = std::chrono::steady_clock::now();
  WaitMilliseconds(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  WaitMilliseconds(0);
}

TEST(FormatCurrentDateTime, FormatsTheLocalTime) {
  // Read before the formatting call, so the formatted year can be the same or one later, never
  // earlier.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string year = FormatCurrentDateTime("%Y");
  // Around New Year the two clocks may straddle it.
  EXPECT_TRUE(year == std::to_string(local.tm_year + 1900) || year == std::to_string(local.tm_year + 1901)) << year;
  EXPECT_EQ(FormatCurrentDateTime("100%%"), "100%");
  // 79 characters come through whole and 80 give an empty string, so 79 is the longest result.
  EXPECT_EQ(FormatCurrentDateTime(std::string(79, 'x')), std::string(79, 'x'));
  EXPECT_EQ(FormatCurrentDateTime(std::string(80, 'x')), "");
  // Nothing is checked here; the call only has to return.
  Beep();
}
