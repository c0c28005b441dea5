/*
 * Tests what a view does with its window, linked values, menu and broadcasts, and then which views
 * the cache deletes and when. TestView has switches for refusing, throwing and recomputing, and
 * records what was called on it. A command travels from ValueSource through the view's interface
 * set: values are pulled, the command is handled, values are pushed back, and the window is made
 * again if the command calls for it. During a control's event that last step is posted to the
 * event loop, so those tests install a poster and pump. The cache tests follow ownership by
 * counting destructor calls.
 */
#include "ui/toolkit/windows/OoView.h"

#include "foundation/runtime/WindowThread.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/windows/OoViewCache.h"
#include "ui/toolkit/windows/OoWindowMessage.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "foundation/values/OoColor.h"

#include <cairo.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A window that remembers it was made.
class PlainWindow : public OoPrintableWindow {
 public:
  // The count runs on across tests, so they compare it with a value taken earlier, not with fixed
  // numbers. serial takes the raised count, so the first window gets 1.
  explicit PlainWindow(wxWindow* parent) : OoPrintableWindow(parent, "PlainWindow"), serial(++made) {}
  static inline int made = 0;
  // Which window this is, in the order they were made (a new window may take
  // the address of one deleted before it).
  const int serial;
};

// A view whose window making, recomputing and commands the test steers.
class TestView : public OoView {
 public:
  // With a counter given, the destructor adds one to it, so a deletion can be checked after the
  // pointer is dead. The int has to outlive the view.
  explicit TestView(int* deletions = nullptr) : m_deletions(deletions) {}
  ~TestView() override {
    if (m_deletions != nullptr) ++*m_deletions;
  }

  OoPrintableWindow* CreateWindow() override {
    if (throwText != nullptr) throw std::runtime_error(throwText);
    return new PlainWindow(GetHostPane());
  }
  // An empty refusal means that the window may be made; other text both refuses and serves as the
  // reason.
  bool CanCreateWindow(std::string& reason) override {
    reason = refusal;
    return refusal.empty();
  }
  bool Recompute() override { return recomputes; }
  void AfterChange() override { ++afterChanges; }
  // Copies linked as it stands at this moment, which shows whether the values were pulled before
  // the command was handled.
  void HandleCommand(const OoPropertyKey& key) override {
    handled.push_back(key);
    seenWhenHandled = linked;
  }
  // Ties control 101 to linked both ways: a pull overwrites linked, and a push sends it out.
  void LinkValues() override { LinkValue(OoPropertyKey(101, 0), OoLink(&linked)); }

  std::string refusal;
  const char* throwText = nullptr;
  bool recomputes = true;
  int afterChanges = 0;
  std::vector<OoPropertyKey> handled;
  int linked = 0;
  int seenWhenHandled = -1;

 private:
  int* m_deletions;
};

// Answers control 101 with a value of its own.
class ValueSource : public OoInterface {
 public:
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    if (key.id != 101) return false;
    pushed = value.ToInt();
    return true;
  }
  // Answers 42 whatever was pushed, so a 42 in the view must have come from a pull.
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    if (key.id != 101) return false;
    value = static_cast<std::int32_t>(42);
    return true;
  }
  bool HasKey(const OoPropertyKey& key) override { return key.id == 101; }
  // Holds -1 until the first push, so a pushed 0 can be told from no push.
  int pushed = -1;
};

class OoViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "views", wxDefaultPosition, wxDefaultSize);
    m_frame->SetClientSize(400, 300);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxFrame* m_frame = nullptr;
};

TEST_F(OoViewTest, ARefusingViewKeepsItsWindowOrShowsTheReason) {
  auto* view = new TestView;
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  OoPrintableWindow* first = view->GetWindow();
  ASSERT_NE(dynamic_cast<PlainWindow*>(first), nullptr);
  EXPECT_TRUE(first->GetPeer()->IsShown());

  // A refusal does not take away a window that is already up; the rebuild leaves it in place.
  view->refusal = "No model has been fitted.";
  view->RebuildWindow(true);
  EXPECT_EQ(view->GetWindow(), first);

  // Without a window the reason fills the pane, centred.
  view->DestroyWindow();
  // The argument says whether to show the window, so the message window is made but stays hidden,
  // as the last check confirms.
  view->RebuildWindow(false);
  auto* message = dynamic_cast<OoMessageWindow*>(view->GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMessage(), "No model has been fitted.");
  EXPECT_EQ(message->GetHeading(), "");
  EXPECT_EQ(message->GetAlignment(), 2);
  EXPECT_FALSE(message->GetPeer()->IsShown());
  OoView::DeleteView(view);
}

TEST_F(OoViewTest, AThrowingCreateWindowShowsTheExceptionText) {
  auto* view = new TestView;
  view->SetHostPane(m_frame);
  view->throwText = "The design has no runs.";
  // The exception must not leave RebuildWindow. Its text ends up in the same type of window that
  // gives the reason for a refusal.
  view->RebuildWindow(true);
  auto* message = dynamic_cast<OoMessageWindow*>(view->GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMessage(), "The design has no runs.");
  OoView::DeleteView(view);
}

TEST_F(OoViewTest, TheBaseWindowIsTheWelcome) {
  auto* view = new OoView;
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  auto* message = dynamic_cast<OoMessageWindow*>(view->GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetAlignment(), 2);
  // In the heading below, the literal is split after \x01 because a hex escape takes in all hex
  // digits that follow. Unsplit, \x01B would be read as one escape and the B lost.
  EXPECT_NE(message->GetMessage().find("1. New Design\nor\n2. Open Design"), std::string::npos);
  // Bold, the name, the registered sign raised (UTF-8 C2 AE), the rest.
  EXPECT_EQ(message->GetHeading(),
            "\x01"
            "B+Welcome to Tessaryn\x01++\xC2\xAE\x01+- Software from Korvane, Inc.\x01"
            "B-");
  EXPECT_EQ(view->GetHelpMessage(3), "Missing help message.");
  OoView::DeleteView(view);
}

TEST_F(OoViewTest, EmptyAndErrorViewsShowTextWindows) {
  auto* empty = new OoEmptyView;
  empty->SetHostPane(m_frame);
  empty->RebuildWindow(true);
  auto* blank = dynamic_cast<OoEmptyWindow*>(empty->GetWindow());
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->GetText(), "[this space intentionally left blank]");
  EXPECT_EQ(blank->GetSpec().text, "OoEmptyWindow");
  // False here goes with BuildMenu leaving out the toolbar and status bar items, so the menu stays
  // empty.
  EXPECT_FALSE(empty->ShowsBarItems());
  empty->BuildMenu();
  EXPECT_TRUE(empty->GetViewMenu().GetItems().empty());
  OoView::DeleteView(empty);

  // The error view uses the same type of window as the empty view, with the caller's text in place
  // of the fixed sentence.
  OoErrorMessageView* error = OoView::CreateErrorMessageView("Cannot read the file.");
  error->SetHostPane(m_frame);
  error->RebuildWindow(true);
  auto* text = dynamic_cast<OoEmptyWindow*>(error->GetWindow());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Cannot read the file.");
  OoView::DeleteView(error);
}

// The colour of one pixel of a window drawn into an image.
OoColor PixelOf(OoWindow& window, int x, int y) {
  cairo_surface_t* image = DrawWindowToImage(window, window.GetClientSize());
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
  // The stride is in bytes and may include padding, so a row is stride / 4 pixels, not the width.
  // With 1600 bytes a row, (1, 1) is index 401. The pixel is copied out before the surface is
  // destroyed, because the data belongs to the surface.
  const std::uint32_t pixel = pixels[y * (cairo_image_surface_get_stride(image) / 4) + x];
  cairo_surface_destroy(image);
  // Cairo keeps such a pixel as one number in the machine's byte order, with red in bits 16 to 23,
  // green in 8 to 15 and blue lowest, so shifting works on either byte order.
  return OoColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

TEST_F(OoViewTest, TextWindowsPaintOnTheButtonFace) {
  for (bool welcome : {false, true}) {
    OoView* view = welcome ? new OoView : static_cast<OoView*>(new OoEmptyView);
    view->SetHostPane(m_frame);
    view->RebuildWindow(true);
    view->SetWindowBounds(OoRect{0, 0, 400, 300}, true);
    OoPrintableWindow* window = view->GetWindow();
    ASSERT_TRUE(PumpUntil([&] { return window->GetPeer()->IsShownOnScreen(); }));
    EXPECT_EQ(window->GetClientSize(), (OoSize{400, 300}));
    // No start-up picture: the corners are the button face.
    EXPECT_EQ(PixelOf(*window, 1, 1), SystemColor(kSysColorButtonFace)) << welcome;
    EXPECT_EQ(PixelOf(*window, 398, 298), SystemColor(kSysColorButtonFace)) << welcome;
    // The text is drawn about the middle: some pixel of the middle row differs.
    cairo_surface_t* image = DrawWindowToImage(*window, window->GetClientSize());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
    const int stride = cairo_image_surface_get_stride(image) / 4;
    bool inked = false;
    // Scans rows 100 to 199, the middle third, and stops at the first pixel unlike the one at (1,
    // 1), which is index stride + 1. The mask drops the top byte, which holds no colour.
    for (int y = 100; y < 200 && !inked; ++y)
      for (int x = 0; x < 400 && !inked; ++x)
        inked = (pixels[y * stride + x] & 0xFFFFFF) != (pixels[stride + 1] & 0xFFFFFF);
    // Comes after the scan because pixels points into this image.
    cairo_surface_destroy(image);
    EXPECT_TRUE(inked) << welcome;
    OoView::DeleteView(view);
  }
}

TEST_F(OoViewTest, TheViewMenuHasTheBarItems) {
  auto* view = new TestView;
  // The menu needs neither a host pane nor a window; the view has been given none.
  view->BuildMenu();
  const auto& items = view->GetViewMenu().GetItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].commandId, 59392);
  EXPECT_EQ(items[0].text, "&Toolbar");
  EXPECT_EQ(items[1].commandId, 59393);
  EXPECT_EQ(items[1].text, "&Status Bar");
  OoView::DeleteView(view);
}

TEST_F(OoViewTest, ViewMessagesRecomputeAndPush) {
  auto* view = new TestView;
  view->recomputes = false;
  // True means that the message was taken, not that something changed: when Recompute returns
  // false, AfterChange is not called.
  EXPECT_TRUE(view->OnViewMessage(256, nullptr));
  EXPECT_EQ(view->afterChanges, 0);
  view->recomputes = true;
  EXPECT_TRUE(view->OnViewMessage(256, nullptr));
  EXPECT_EQ(view->afterChanges, 1);
  EXPECT_TRUE(view->OnViewMessage(257, nullptr));
  // False says that the view did not take the message.
  EXPECT_FALSE(view->OnViewMessage(258, nullptr));
  OoView::DeleteView(view);
}

TEST_F(OoViewTest, PaletteAndPreferenceCommandsNeedNoRefresh) {
  OoView view;
  // 32001 and 32100 are the ends of the palette range, and 32000 and 32101 lie just outside it, so
  // an end that is off by one is caught. 7001 does the same for 7000.
  const struct {
    int id;
    bool refresh;
  } cases[] = {{7000, false}, {3227, false}, {32001, false}, {32100, false},
               {32000, true}, {32101, true}, {7001, true},   {101, true}};
  for (const auto& c : cases) EXPECT_EQ(view.NeedsRefreshAfter(OoPropertyKey(c.id, 0)), c.refresh) << c.id;
}

TEST_F(OoViewTest, UpdatesEnableThePreferenceCommands) {
  auto* view = new TestView;
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  // The base window disables every command it is asked about.
  for (int id : {7000, 7001}) {
    wxUpdateUIEvent update(id);
    view->OnUpdateCommand(update);
    EXPECT_TRUE(update.GetEnabled()) << id;
  }
  wxUpdateUIEvent other(7002);
  view->OnUpdateCommand(other);
  EXPECT_FALSE(other.GetEnabled());
  OoView::DeleteView(view);
}

TEST_F(OoViewTest, ACommandPullsHandlesAndPushes) {
  auto* view = new TestView;
  ValueSource source;
  view->GetInterfaces().AddMember(&source, true);
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  // Differs from both the pushed 0 and the source's 42, so the handler would see 7 if the pull
  // were skipped or came too late.
  view->linked = 7;
  EXPECT_EQ(source.pushed, 0);  // the links were pushed when the palettes were shown
  int before = PlainWindow::made;

  // A notification of control 101 reaches the view through the set.
  source.Notify(OoPropertyKey(101, 0));
  ASSERT_EQ(view->handled.size(), 1u);
  EXPECT_EQ(view->handled[0], OoPropertyKey(101, 0));
  EXPECT_EQ(view->seenWhenHandled, 42);
  EXPECT_EQ(source.pushed, 42);
  // It needed a refresh: the window was made again.
  EXPECT_EQ(PlainWindow::made, before + 1);
  EXPECT_NE(dynamic_cast<PlainWindow*>(view->GetWindow()), nullptr);

  // A palette command leaves the window alone.
  before = PlainWindow::made;
  view->OnCommand(OoPropertyKey(32005, 0));
  EXPECT_EQ(PlainWindow::made, before);
  // The source is a local of this test, so it leaves the set while both it and the view still
  // stand.
  view->GetInterfaces().RemoveMember(&source);
  OoView::DeleteView(view);
}

// Work for the window thread queued on the event loop, for the length of a
// test.
class ScopedEventLoopPoster {
 public:
  // CallAfter only queues the task, which runs once the test pumps events. The poster in force
  // before is kept for the destructor.
  ScopedEventLoopPoster()
      : m_previous(SetWindowThreadPoster([](WindowThreadTask task) { wxTheApp->CallAfter(std::move(task)); })) {}
  // Being a destructor, it also restores the poster when a failed ASSERT leaves the test early.
  ~ScopedEventLoopPoster() { SetWindowThreadPoster(m_previous); }
  // A copy would put the old poster back a second time, perhaps while the first object still
  // counts on its own.
  ScopedEventLoopPoster(const ScopedEventLoopPoster&) = delete;
  ScopedEventLoopPoster& operator=(const ScopedEventLoopPoster&) = delete;

 private:
  WindowThreadPoster m_previous;
};

// A button whose click tells the view's interface set that control 101
// changed, as a control link does, then runs the rest of the handler.
wxButton* NotifyingButton(wxWindow* parent, ValueSource& source, std::function<void()> after) {
  auto* button = new wxButton(parent, wxID_ANY, "Change");
  // The handler owns the callback but holds the source by reference, so the source has to outlive
  // the button's last click.
  button->Bind(wxEVT_BUTTON, [&source, after = std::move(after)](wxCommandEvent&) {
    source.Notify(OoPropertyKey(101, 0));
    // Runs when Notify has returned, the point at which a rebuild inside the event would already
    // have deleted a button of the view's window.
    after();
  });
  return button;
}

// ProcessEvent calls the handler at once, so it is over when Click returns, while posted tasks
// still wait for the pump.
void Click(wxButton* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// A command that needs a refresh, sent by a control of the view's own
// window: the window is rebuilt right after the control's event, not inside
// it (the control still stands when its handler goes on).
TEST_F(OoViewTest, TheRefreshAfterAControlsEventRunsOnceTheEventIsOver) {
  const ScopedEventLoopPoster poster;
  auto* view = new TestView;
  ValueSource source;
  view->GetInterfaces().AddMember(&source, true);
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  OoPrintableWindow* before = view->GetWindow();
  ASSERT_NE(before, nullptr);
  const int made = PlainWindow::made;
  bool sameWindowInTheHandler = false;
  std::string labelInTheHandler;
  // The button is a child of the window that will be replaced. The lambda takes the pointer by
  // reference because it is assigned only after the lambda has been handed over; it is read at the
  // click.
  wxButton* button = NotifyingButton(before->GetPeer(), source, [&] {
    sameWindowInTheHandler = view->GetWindow() == before;
    labelInTheHandler = button->GetLabel().utf8_string();
  });
  Click(button);
  EXPECT_EQ(view->handled, std::vector<OoPropertyKey>{OoPropertyKey(101, 0)});
  EXPECT_TRUE(sameWindowInTheHandler);
  EXPECT_EQ(labelInTheHandler, "Change");
  EXPECT_EQ(source.pushed, 42);  // pushed before the refresh, as before
  ASSERT_TRUE(PumpUntil([&] { return PlainWindow::made == made + 1; }));
  auto* after = dynamic_cast<PlainWindow*>(view->GetWindow());
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->serial, made + 1);
  view->GetInterfaces().RemoveMember(&source);
  OoView::DeleteView(view);
}

// A control's event that deletes the view and makes a new one in its place
// after the command: the refresh posted for the deleted view never runs; the
// new view keeps the window it was made with.
TEST_F(OoViewTest, ARefreshPostedForAViewDeletedMeanwhileIsSkipped) {
  const ScopedEventLoopPoster poster;
  TestView* view = new TestView;
  ValueSource source;
  view->GetInterfaces().AddMember(&source, true);
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  TestView* replacement = nullptr;
  OoPrintableWindow* replacementWindow = nullptr;
  int madeAfterRebuild = 0;
  // The parent is the frame, not the view's window, so the button survives when its own handler
  // deletes the view.
  wxButton* button = NotifyingButton(m_frame, source, [&] {
    view->GetInterfaces().RemoveMember(&source);
    OoView::DeleteView(view);
    view = nullptr;
    // The new view may be given the old one's address, so a refresh that knew its view by pointer
    // alone could rebuild the wrong one.
    replacement = new TestView;
    replacement->SetHostPane(m_frame);
    replacement->RebuildWindow(true);
    replacementWindow = replacement->GetWindow();
    // Taken after the replacement's own window was counted, so a later rise can only come from a
    // stray refresh.
    madeAfterRebuild = PlainWindow::made;
  });
  Click(button);
  // The test expects nothing to happen and so has no condition to wait for; running to the limit
  // gives the posted task its chance.
  PumpUntil([] { return false; }, 30);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(source.pushed, 42);  // pushed by the command before the view went
  EXPECT_EQ(PlainWindow::made, madeAfterRebuild);
  EXPECT_EQ(replacement->GetWindow(), replacementWindow);
  OoView::DeleteView(replacement);
  // The button's handler refers to locals of this test, so the button goes before they do.
  button->Destroy();
}

TEST_F(OoViewTest, BroadcastsAreRelayedToTheViewsListeners) {
  struct Recorder : LListener {
    void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
    std::vector<int> ids;
  } recorder;
  LBroadcaster graph;
  auto* view = new TestView;
  // The view listens to the graph and is a broadcaster itself: 1004 comes in on one side and goes
  // out to the recorder on the other.
  graph.AddListener(view);
  view->AddListener(&recorder);
  graph.Broadcast(1004, nullptr);
  EXPECT_EQ(recorder.ids, (std::vector<int>{1004}));
  EXPECT_TRUE(view->IsListening());
  OoView::DeleteView(view);
}

TEST(OoWindowMessageTest, ControlNotifyPacksTagAndId) {
  OoWindowMessage plain(nullptr);
  // The id takes the low 16 bits of wParam and the tag the high 16, so with tag 0 only the 5 is
  // left.
  plain.SetControlNotify(OoPropertyKey(5, 0));
  EXPECT_EQ(plain.GetMessage(), static_cast<std::uint32_t>(MsgControlChanged));
  EXPECT_EQ(plain.GetWParam(), 5u);
  EXPECT_EQ(plain.GetLParam(), 0);
  // "enab": 'e' 0x65 and 'n' 0x6E are the tag's low 16 bits.
  OoWindowMessage tagged(nullptr);
  // The first letter is the lowest byte, which makes the half 0x6E65. Shifted up by 16 and joined
  // with id 5 it gives 0x6E650005; the letters "ab" are not carried.
  tagged.SetControlNotify(OoPropertyKey(5, "enab"));
  EXPECT_EQ(tagged.GetWParam(), 0x6E650005u);
  OoWindowMessage command(nullptr, 1036, 3, 4);
  // SetCommand replaces what the constructor was given: 1036 becomes 0x0111, the number of
  // WM_COMMAND on Windows, and the 3 becomes the command id.
  command.SetCommand(32684);
  EXPECT_EQ(command.GetMessage(), 0x0111u);
  EXPECT_EQ(command.GetWParam(), 32684u);
  // The message has no target window, so Post reports failure.
  EXPECT_FALSE(command.Post());
}

TEST_F(OoViewTest, APostedMessageReachesTheWindow) {
  struct Target : OoWindow {
    explicit Target(wxWindow* parent) : OoWindow(parent) {}
    void OnCommand(int id, long, long) override { commands.push_back(id); }
    std::vector<int> commands;
  };
  auto* target = new Target(m_frame);
  // Comes before the message is built, because the message is addressed to the window's peer.
  ASSERT_EQ(target->CreateWnd(nullptr), 1);
  OoWindowMessage message(target->GetPeer());
  message.SetCommand(32684);
  EXPECT_TRUE(message.Post());
  ASSERT_TRUE(PumpUntil([&] { return !target->commands.empty(); }));
  EXPECT_EQ(target->commands, (std::vector<int>{32684}));
}

// ---- the view cache

class OoViewCacheTest : public ::testing::Test {
 protected:
  // The views share one counter, so it gives the total deleted. They are made on the heap because
  // the cache deletes them.
  TestView* Make() { return new TestView(&m_deletions); }
  int m_deletions = 0;
};

TEST_F(OoViewCacheTest, FindSkipsPopOuts) {
  OoViewCache cache;
  TestView* popOut = Make();
  popOut->SetPopOut(true);
  TestView* view = Make();
  cache.Put(OoNodeId(4, 2), popOut);
  // The pop-out is stored under this key, yet Find passes over it, so a node shown only in a
  // pop-out counts as having no view.
  EXPECT_EQ(cache.Find(OoNodeId(4, 2)), nullptr);
  // Files the second view under the key the first one has, (4, 2), and replaces nothing, so the
  // count becomes 2.
  cache.PutSameNode(popOut, view);
  EXPECT_EQ(cache.Find(OoNodeId(4, 2)), view);
  EXPECT_EQ(cache.Count(), 2u);
  // With no view to keep, the cache is emptied and its views deleted, the pop-out included.
  cache.SetCurrent(nullptr);
  EXPECT_EQ(m_deletions, 2);
}

TEST_F(OoViewCacheTest, PutReplacesTheCachedViewOnce) {
  OoViewCache cache;
  TestView* first = Make();
  cache.Put(OoNodeId(3, 0), first);
  // Putting the same view again must neither add an entry nor delete the view, or the cache would
  // hold a dead pointer.
  cache.Put(OoNodeId(3, 0), first);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(m_deletions, 0);
  TestView* second = Make();
  cache.Put(OoNodeId(3, 0), second);
  // The cache deletes the view it replaces, so first must not be used from here on.
  EXPECT_EQ(m_deletions, 1);
  ASSERT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Find(OoNodeId(3, 0)), second);
  cache.SetCurrent(nullptr);
  EXPECT_EQ(m_deletions, 2);
  EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(OoViewCacheTest, SetCurrentKeepsOneViewUnderItsKey) {
  OoViewCache cache;
  TestView* kept = Make();
  TestView* shared = Make();
  cache.Put(OoNodeId(1, 0), shared);
  cache.PutSameNode(shared, shared);  // one view under two entries
  cache.Put(OoNodeId(9, 4), kept);
  cache.SetCurrent(kept);
  // Two entries are dropped but shared is deleted once; deleting it for each entry would free it
  // twice.
  EXPECT_EQ(m_deletions, 1);
  ASSERT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.GetKey(0), OoNodeId(9, 4));
  // A view not cached comes in under key 0.
  TestView* fresh = Make();
  cache.SetCurrent(fresh);
  // kept is no longer the current view and is deleted too, which makes 1 + 1 = 2.
  EXPECT_EQ(m_deletions, 2);
  EXPECT_EQ(cache.GetKey(0), OoNodeId(0));
  cache.SetCurrent(nullptr);
}

TEST_F(OoViewCacheTest, DiscardRemovesOneKind) {
  OoViewCache cache;
  TestView* optimization = Make();
  TestView* graph = Make();
  TestView* second = Make();
  cache.Put(OoNodeId(15, 0), optimization);
  cache.Put(OoNodeId(16, 0), graph);
  cache.Put(OoNodeId(15, 3), second);
  // Goes by the first number of the node id: (15, 0) and (15, 3) are removed and (16, 0) stays.
  // True says that something was removed, which is why the second call gives false.
  EXPECT_TRUE(cache.Discard(15));
  EXPECT_EQ(m_deletions, 2);
  ASSERT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.GetView(0), graph);
  EXPECT_FALSE(cache.Discard(15));
  cache.SetCurrent(nullptr);
}

TEST_F(OoViewCacheTest, DiscardResponseViewsKeepsTheGivenView) {
  OoViewCache cache;
  TestView* keep = Make();
  TestView* sameResponse = Make();
  TestView* otherResponse = Make();
  TestView* notAResponse = Make();
  cache.Put(OoNodeId(4, 2), keep);
  cache.Put(OoNodeId(40, 2), sameResponse);
  cache.Put(OoNodeId(5, 3), otherResponse);
  cache.Put(OoNodeId(15, 2), notAResponse);
  // Only (40, 2) goes. (4, 2) has the same response but is the view to keep, (5, 3) belongs to
  // response 3, and (15, 2) stays because 15 is not a response view, though its second number is
  // 2.
  EXPECT_TRUE(cache.DiscardResponseViews(2, keep));
  EXPECT_EQ(m_deletions, 1);
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.Find(OoNodeId(4, 2)), keep);
  EXPECT_EQ(cache.Find(OoNodeId(40, 2)), nullptr);
  EXPECT_FALSE(cache.DiscardResponseViews(2, keep));
  cache.SetCurrent(nullptr);
  // One from the discard and three from emptying the cache.
  EXPECT_EQ(m_deletions, 4);
}

}  // namespace
