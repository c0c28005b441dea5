/*
 * Drives a toolkit window with synthetic wxWidgets events, direct calls and, in the last two
 * tests, simulated input on the display, then checks what reached its handlers. RecordingWindow
 * writes what it receives into a Seen owned by the fixture, so results stay readable after the
 * window is destroyed. The fixture shows a frame, the tests parent their windows to it, and
 * TearDown destroys it together with them. Mouse capture, the shell services and the current
 * update rectangle are shared state behind free functions, so a test that starts a press also ends
 * it, and TearDown takes the shell out again.
 */
#include "ui/toolkit/windows/OoWindow.h"

#include "drawing/dc/OoDC.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// What a test window saw, kept outside it: the window may be gone.
struct Seen {
  // Event kinds in order of arrival. In these tests 0 comes with a press, 1 with a release, 7 at
  // the start of a drag, 6 with a drag move and 8 at the drag's end.
  std::vector<int> mouse;
  std::vector<OoScrollEvent> scrolls;
  std::vector<int> keys;
  std::vector<OoPropertyKey> notified;
  // Copied inside Draw because PaintUpdateRect() is empty again once the paint is over. Each Draw
  // overwrites it, so a test that waits for a fresh paint has to reset it first.
  OoRect updateInDraw;
  bool destroyed = false;
};

class Listener : public OoNotify {
 public:
  explicit Listener(Seen& seen) : m_seen(seen) {}
  void Notify(const OoPropertyKey& key) override { m_seen.notified.push_back(key); }

 private:
  Seen& m_seen;
};

class RecordingWindow : public OoWindow {
 public:
  RecordingWindow(wxWindow* parent, Seen& seen, const OoRect& rect) : OoWindow(parent, Spec(rect)), m_seen(seen) {}
  ~RecordingWindow() override { m_seen.destroyed = true; }

  int OnMouse(const OoMouseEvent& event) override {
    m_seen.mouse.push_back(event.kind);
    return 0;
  }
  bool OnScroll(const OoScrollEvent& event) override {
    m_seen.scrolls.push_back(event);
    return true;
  }
  bool OnKey(const OoKeyEvent& event) override {
    m_seen.keys.push_back(event.key);
    return true;
  }
  void Draw(OoDC&) override { m_seen.updateInDraw = PaintUpdateRect(); }

 private:
  // Static because it runs to build the base's argument, before this object's members exist. The
  // one spec is shared: the pointer stays valid, but its contents are those of the window
  // constructed last. It is reset before the rectangle is set, so nothing carries over from an
  // earlier window.
  static const OoWindowSpec* Spec(const OoRect& rect) {
    static OoWindowSpec spec;
    spec = OoWindowSpec{};
    spec.rect = rect;
    return &spec;
  }
  Seen& m_seen;
};

class FakeShell : public OoShellServices {
 public:
  // Records the key before answering, so a test sees it whether or not it was taken. Returning
  // false lets the key go on to the window.
  bool HandleKey(const OoKeyEvent& key) override {
    keys.push_back(key.key);
    return takeKeys;
  }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }

  std::vector<int> keys;
  bool takeKeys = false;
};

class OoWindowTest : public ::testing::Test {
 protected:
  // The frame must be on screen before a test paints or sends input. If the wait fails, gtest
  // skips the test body but still runs TearDown, which can rely on m_frame being set by then.
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "window", wxDefaultPosition, wxDefaultSize);
    m_frame->SetClientSize(400, 300);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  // The fake shells are locals of the test bodies and are gone by now, so the shell pointer is
  // cleared before events are pumped again. wxWidgets deletes a top-level window later, from the
  // event loop, hence the wait for the list to empty.
  void TearDown() override {
    SetShellServices(nullptr);
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  // The caller gets a plain pointer and must not delete it, since the frame takes the window down.
  // The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
  RecordingWindow* Open(Seen& seen, const OoRect& rect = OoRect{0, 0, 400, 300}) {
    auto* window = new RecordingWindow(m_frame, seen, rect);
    EXPECT_EQ(window->CreateWnd(nullptr), 1);
    return window;
  }
  wxFrame* m_frame = nullptr;
  // Outlive the windows, which the frame takes down after the test.
  Seen m_seen[2];
};

TEST_F(OoWindowTest, OpensAtItsSizeAndPaintsItsBackground) {
  Seen& seen = m_seen[0];
  RecordingWindow* window = Open(seen);
  EXPECT_EQ(window->GetClientSize(), (OoSize{400, 300}));
  EXPECT_TRUE(window->GetBackground().IsNone());
  window->SetBackground(OoColor(255, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return window->GetPeer()->IsShownOnScreen(); }));

  // Drawn as it paints: red all over, the update rectangle set in Draw only.
  cairo_surface_t* image = DrawWindowToImage(*window, window->GetClientSize());
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
  // The stride is in bytes and a pixel takes four, so a stride of 1600 gives 150 * 400 + 200 =
  // 60200, the middle of the picture. The mask drops the top byte, which is not part of the
  // colour.
  EXPECT_EQ(pixels[150 * (cairo_image_surface_get_stride(image) / 4) + 200] & 0xFFFFFF, 0xFF0000u);
  cairo_surface_destroy(image);
  EXPECT_EQ(seen.updateInDraw, (OoRect{0, 0, 400, 300}));
  EXPECT_EQ(PaintUpdateRect(), OoRect{});

  // The screen's picture of the frame: the window's own paint, once the
  // window has painted on screen.
  seen.updateInDraw = OoRect{};
  // Refresh only marks the window for painting; Draw runs later, while events are pumped. Without
  // the reset above, the rectangle left by the off-screen drawing would end the wait at once.
  window->GetPeer()->Refresh();
  ASSERT_TRUE(PumpUntil([&] { return seen.updateInDraw.Width() > 0; }));
  EXPECT_EQ(PaintUpdateRect(), OoRect{});
  const std::string path = (std::filesystem::temp_directory_path() / "oowindow-red.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, path));
  EXPECT_EQ(PngPixel(path, 200, 150), OoColor(255, 0, 0));
  // The last pixel is (399, 299), so this one lies just outside the picture.
  EXPECT_TRUE(PngPixel(path, 400, 300).IsNone());
  // The variable names a folder that must already exist, as copy_file creates none. The EXPECT
  // checks above do not stop the test, so the picture is kept even when they fail.
  if (const char* keep = std::getenv("VQ10_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(path, std::string(keep) + "/oowindow-red-400x300.png",
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
}

// The press gives 0, the first move both 7 and 6, the repeated point nothing, the next move 6, and
// the release 1 followed by 8.
TEST_F(OoWindowTest, PressMoveReleaseIsOneDrag) {
  Seen& seen = m_seen[0];
  wxWindow* peer = Open(seen)->GetPeer();
  SendMouse(peer, wxEVT_LEFT_DOWN, 10, 10);
  EXPECT_EQ(GetCaptureState().press, (OoPoint{10, 10}));
  SendMouse(peer, wxEVT_MOTION, 20, 15);
  SendMouse(peer, wxEVT_MOTION, 20, 15);  // the same point: nothing
  SendMouse(peer, wxEVT_MOTION, 30, 15);
  SendMouse(peer, wxEVT_LEFT_UP, 30, 15);
  EXPECT_EQ(seen.mouse, (std::vector<int>{0, 7, 6, 6, 1, 8}));
  EXPECT_EQ(GetCaptureState().owner, nullptr);
  EXPECT_FALSE(GetCaptureState().tracking);
}

// With the last argument set, the motion gives neither 7 nor 6. As no drag began, the release
// gives 1 without an 8.
TEST_F(OoWindowTest, ShiftMovesDoNotDrag) {
  Seen& seen = m_seen[0];
  wxWindow* peer = Open(seen)->GetPeer();
  SendMouse(peer, wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(peer, wxEVT_MOTION, 20, 15, true);
  SendMouse(peer, wxEVT_LEFT_UP, 20, 15);
  EXPECT_EQ(seen.mouse, (std::vector<int>{0, 1}));
}

TEST_F(OoWindowTest, APressWhileAnotherWindowHoldsTheCaptureStartsNoDrag) {
  Seen& first = m_seen[0];
  Seen& second = m_seen[1];
  wxWindow* holder = Open(first, OoRect{0, 0, 200, 300})->GetPeer();
  // Rectangles hold left, top, right and bottom edges, so this window is 200 wide and adjoins the
  // first.
  wxWindow* other = Open(second, OoRect{200, 0, 400, 300})->GetPeer();
  SendMouse(holder, wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(other, wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(other, wxEVT_MOTION, 30, 30);
  // The second window still gets its press, but its motion starts nothing because the capture
  // stays with the first.
  EXPECT_EQ(second.mouse, (std::vector<int>{0}));
  SendMouse(holder, wxEVT_LEFT_UP, 10, 10);
  EXPECT_EQ(first.mouse, (std::vector<int>{0, 1}));
}

TEST_F(OoWindowTest, DestroyingTheOwnerMidDragEndsItSilently) {
  Seen& seen = m_seen[0];
  RecordingWindow* window = Open(seen);
  SendMouse(window->GetPeer(), wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(window->GetPeer(), wxEVT_MOTION, 40, 40);
  ASSERT_TRUE(GetCaptureState().tracking);
  const std::size_t before = seen.mouse.size();
  // The window is deleted before Destroy returns, as the flag set by its destructor shows, so the
  // pointer must not be used afterwards. The count taken before shows that neither a 1 nor an 8 is
  // sent to a dying window.
  window->Destroy();
  EXPECT_TRUE(seen.destroyed);
  EXPECT_EQ(seen.mouse.size(), before);
  EXPECT_EQ(GetCaptureState().owner, nullptr);
  EXPECT_FALSE(GetCaptureState().tracking);
}

// A move to x = -5 starts the drag like one inside. Three entries exist by then, so waiting for
// five demands two more moves that no mouse event caused.
TEST_F(OoWindowTest, ThePointerHeldOutsideRepeatsDragMoves) {
  Seen& seen = m_seen[0];
  wxWindow* peer = Open(seen)->GetPeer();
  SendMouse(peer, wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(peer, wxEVT_MOTION, -5, 40);
  EXPECT_EQ(seen.mouse, (std::vector<int>{0, 7, 6}));
  // No further move: the repeat alone sends more.
  EXPECT_TRUE(PumpUntil([&] { return seen.mouse.size() >= 5; }));
  EXPECT_EQ(seen.mouse.back(), 6);
  SendMouse(peer, wxEVT_LEFT_UP, -5, 40);
  EXPECT_EQ(seen.mouse.back(), 8);
}

TEST_F(OoWindowTest, ALostCaptureEndsTheDrag) {
  Seen& seen = m_seen[0];
  wxWindow* peer = Open(seen)->GetPeer();
  SendMouse(peer, wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(peer, wxEVT_MOTION, 40, 40);
  wxMouseCaptureLostEvent lost(peer->GetId());
  lost.SetEventObject(peer);
  peer->GetEventHandler()->ProcessEvent(lost);
  // The drag ends with 8 but without a 1, because no button was released.
  EXPECT_EQ(seen.mouse, (std::vector<int>{0, 7, 6, 8}));
  EXPECT_EQ(GetCaptureState().owner, nullptr);
}

TEST_F(OoWindowTest, TheWheelScrollsLinesOfARange) {
  Seen& seen = m_seen[0];
  RecordingWindow* window = Open(seen);
  // No range: not handled.
  EXPECT_FALSE(window->OnMouseWheel(0, 120, OoPoint{}, 3));
  // A range of 1 leaves nothing to scroll, so only the vertical axis, with 10, can take the wheel.
  SetScrollRanges(*window, OoPoint{0, 0}, OoSize{1, 10});
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  window->GetPeer()->GetEventHandler()->ProcessEvent(wheel);
  // -120 * 3 / 120 = -3: three line-ups of the vertical bar.
  ASSERT_EQ(seen.scrolls.size(), 3u);
  for (const OoScrollEvent& scroll : seen.scrolls) {
    EXPECT_EQ(scroll.axis, 1);
    EXPECT_EQ(scroll.code, OoScrollEvent::kLineUp);
  }
  // Down one notch on a horizontal range only: line-rights, code + 100.
  seen.scrolls.clear();
  SetScrollRanges(*window, OoPoint{0, 0}, OoSize{10, 1});
  EXPECT_TRUE(window->OnMouseWheel(0, -120, OoPoint{}, 1));
  // Fatal, because the lines below index the vector.
  ASSERT_EQ(seen.scrolls.size(), 1u);
  EXPECT_EQ(seen.scrolls[0].axis, 0);
  EXPECT_EQ(seen.scrolls[0].code, 101);
}

TEST_F(OoWindowTest, TheShellSeesKeysFirst) {
  Seen& seen = m_seen[0];
  FakeShell shell;
  SetShellServices(&shell);
  wxWindow* peer = Open(seen)->GetPeer();
  wxKeyEvent tab(wxEVT_KEY_DOWN);
  tab.m_keyCode = WXK_TAB;
  tab.SetEventObject(peer);
  peer->GetEventHandler()->ProcessEvent(tab);
  EXPECT_EQ(shell.keys, (std::vector<int>{9}));
  EXPECT_EQ(seen.keys, (std::vector<int>{9}));
  // From here the shell takes keys: Escape (27) is added to its list, while the window's list
  // keeps only the earlier Tab (9).
  shell.takeKeys = true;
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  peer->GetEventHandler()->ProcessEvent(escape);
  EXPECT_EQ(shell.keys, (std::vector<int>{9, 27}));
  EXPECT_EQ(seen.keys, (std::vector<int>{9}));
}

// Each expected strip is a single rectangle. Left and upward shifts uncover one pixel more than
// the shift, 100 - 89 = 11, while right and downward shifts uncover exactly 10. The shift is
// printed on failure to tell which case it was.
TEST_F(OoWindowTest, ScrollClientAreaInvalidatesTheUncoveredStrip) {
  Seen& seen = m_seen[0];
  RecordingWindow* window = Open(seen);
  struct Case {
    OoPoint shift;
    OoRect invalid;
  };
  // Left by 10: the strip from 100 - 10 - 1 = 89; right by 10: 0 to 10; the
  // same upwards (50 - 10 - 1 = 39) and downwards.
  const Case cases[] = {
      {{-10, 0}, {89, 0, 100, 50}},
      {{10, 0}, {0, 0, 10, 50}},
      {{0, -10}, {0, 39, 100, 50}},
      {{0, 10}, {0, 0, 100, 10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollClientArea(*window, OoRect{0, 0, 100, 50}, c.shift), c.invalid) << c.shift.x << "," << c.shift.y;
}

TEST_F(OoWindowTest, ARangeOfOneHidesTheBar) {
  Seen& seen = m_seen[0];
  OoWindowSpec spec;
  spec.rect = OoRect{0, 0, 200, 100};
  spec.style |= kStyleVScroll;
  auto* window = new RecordingWindow(m_frame, seen, spec.rect);
  // The scroll bar style arrives through this spec; the one given to the constructor carries only
  // the rectangle.
  ASSERT_EQ(window->CreateWnd(&spec), 1);
  SetScrollRanges(*window, OoPoint{0, 0}, OoSize{1, 20});
  EXPECT_EQ(window->GetPeer()->GetScrollRange(wxVERTICAL), 20);
  SetScrollRanges(*window, OoPoint{0, 0}, OoSize{1, 1});
  EXPECT_EQ(window->ScrollMax(1), 0);
  // With both ranges at 1 the wheel finds no axis to scroll and is not handled.
  EXPECT_FALSE(window->OnMouseWheel(0, 120, OoPoint{}, 3));
}

TEST_F(OoWindowTest, PostedControlChangesAndChildProperties) {
  Seen& seen = m_seen[0];
  Listener listener(seen);
  RecordingWindow* host = Open(seen);
  host->SetListener(&listener);
  OoWindowSpec childSpec;
  childSpec.id = 1005;
  auto* child = new OoWnd(host->GetPeer(), &childSpec);
  ASSERT_EQ(child->CreateWnd(nullptr), 1);
  EXPECT_TRUE(host->HasKey(OoPropertyKey(1005)));
  EXPECT_FALSE(host->HasKey(OoPropertyKey(1006)));

  // {1005, "enab"} at the host is the child's {"enab", 0}.
  EXPECT_TRUE(host->SetValue(OoPropertyKey(1005, "enab"), OoValue(0)));
  OoValue enabled;
  EXPECT_TRUE(child->GetValue(OoPropertyKey("enab"), enabled));
  EXPECT_EQ(enabled.ToInt(), 0);
  EXPECT_FALSE(host->GetValue(OoPropertyKey(1006, "enab"), enabled));
  EXPECT_FALSE(child->GetValue(OoPropertyKey("nope"), enabled));
  // "show" of a child of a hidden window is not answered.
  EXPECT_TRUE(child->GetValue(OoPropertyKey("show"), enabled));
  EXPECT_EQ(enabled.ToInt(), 1);
  host->GetPeer()->Hide();
  EXPECT_FALSE(child->GetValue(OoPropertyKey("show"), enabled));

  // Posted, not sent: the listener hears nothing until events are pumped, which the empty check
  // before the wait pins down. The id and the packed tag come back as one key.
  PostWindowMessage(host->GetPeer(), MsgControlChanged, 1005, PropertyTag("titl"));
  EXPECT_TRUE(seen.notified.empty());
  ASSERT_TRUE(PumpUntil([&] { return !seen.notified.empty(); }));
  EXPECT_EQ(seen.notified[0], OoPropertyKey(1005, "titl"));
  // The listener is a local and the host lives until TearDown, so it is detached before it goes
  // out of scope.
  host->SetListener(nullptr);
}

// Position and size change independently: {10, 20} with 60 x 30 gives the edges {10, 20, 70, 50},
// then {5, 5} with 40 x 40 gives {5, 5, 45, 45}.
TEST_F(OoWindowTest, MovingSizingAndShowing) {
  Seen& seen = m_seen[0];
  RecordingWindow* window = Open(seen, OoRect{0, 0, 100, 50});
  MoveWindowTo(*window, OoPoint{10, 20});
  ResizeWindow(*window, OoSize{60, 30}, false);
  EXPECT_EQ(WindowRectInParent(*window), (OoRect{10, 20, 70, 50}));
  MoveWindowToEx(*window, OoPoint{5, 5}, false);
  SizeWindowTo(*window, OoSize{40, 40});
  EXPECT_EQ(WindowRectInParent(*window), (OoRect{5, 5, 45, 45}));
  ShowWnd(*window, 0);
  OoValue shown;
  // A window's interface addresses its children; its own properties are
  // the base's.
  EXPECT_FALSE(window->GetValue(OoPropertyKey("show"), shown));
  // The qualified name bypasses virtual dispatch and calls the base's version directly.
  ASSERT_TRUE(window->OoWnd::GetValue(OoPropertyKey("show"), shown));
  EXPECT_EQ(shown.ToInt(), 0);
}

// A real drag through the display: the pointer pressed, moved and released
// over the window.
TEST_F(OoWindowTest, ASimulatedDragThroughTheDisplay) {
  Seen& seen = m_seen[0];
  RecordingWindow* window = Open(seen);
  wxWindow* peer = window->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return peer->IsShownOnScreen(); }));
  wxUIActionSimulator input;
  const wxPoint origin = peer->ClientToScreen(wxPoint(0, 0));
  input.MouseMove(origin + wxPoint(50, 50));
  // The condition cannot become true, so this simply processes events until the time limit,
  // letting the pointer arrive before the press.
  PumpUntil([] { return false; }, 100);
  input.MouseDown();
  ASSERT_TRUE(PumpUntil([&] { return !seen.mouse.empty(); }));
  input.MouseMove(origin + wxPoint(80, 60));
  ASSERT_TRUE(PumpUntil([&] { return seen.mouse.size() >= 3; }));
  input.MouseUp();
  // Input from the display arrives asynchronously, so each step waits for its effect. The
  // emptiness test guards back().
  ASSERT_TRUE(PumpUntil([&] { return !seen.mouse.empty() && seen.mouse.back() == 8; }));
  EXPECT_EQ(seen.mouse.front(), 0);
  EXPECT_EQ(seen.mouse[1], 7);
  EXPECT_EQ(seen.mouse[2], 6);
  // Counted from the end, because the number of drag moves in between may vary.
  EXPECT_EQ(seen.mouse[seen.mouse.size() - 2], 1);
  EXPECT_EQ(GetCaptureState().owner, nullptr);
}

// A Tab typed on the display reaches the document's key handler as 9 first;
// taken there, the window sees none.
TEST_F(OoWindowTest, ASimulatedTabReachesTheShellFirst) {
  Seen& seen = m_seen[0];
  FakeShell shell;
  shell.takeKeys = true;
  SetShellServices(&shell);
  RecordingWindow* window = Open(seen);
  wxWindow* peer = window->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return peer->IsShownOnScreen(); }));
  // No window manager: the pointer in and the focus given before the key.
  wxUIActionSimulator input;
  input.MouseMove(peer->ClientToScreen(wxPoint(20, 20)));
  m_frame->Raise();
  peer->SetFocus();
  // The result is not checked; if the focus never arrives, the wait for the shell's key below
  // fails instead.
  PumpUntil([&] { return peer->HasFocus(); }, 1000);
  input.Char(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return !shell.keys.empty(); }));
  EXPECT_EQ(shell.keys.front(), 9);
  EXPECT_TRUE(seen.keys.empty());
}

}  // namespace
