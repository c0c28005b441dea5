/*
 * Tests floating palettes: where they open, when they show, how pages are switched, and what a
 * view remembers of them between hiding and showing. Stand-alone palettes are locals that go
 * through Place before their window is looked at. Palettes owned by a view follow a fixed order:
 * host pane, RebuildWindow, ShowToolboxes, checks, DeleteView. The remembered positions, the shell
 * services and the math preferences are global state, so tests that change them clear them or put
 * them back at the end. Moves are often waited for by pumping events, since the window system may
 * apply them late.
 */
#include "ui/toolkit/palettes/OoToolbox.h"

#include "foundation/tables/OoUndo.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MainFrameRecorder.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/dialogs/OoUndoRedoListDialog.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/minifram.h>
#include <wx/notebook.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// A view with palettes of its own, made afresh each time it is shown.
class PaletteView : public OoView {
 public:
  explicit PaletteView(std::vector<std::pair<int, int>> palettes) : m_palettes(std::move(palettes)) {}
  // Palettes and pages are children of the host pane, so SetHostPane has to come before the view
  // is shown. The pair {32009, 2} gives palette 32009 with "Page 1" and "Page 2".
  void CreateToolboxes() override {
    for (const auto& [id, pages] : m_palettes) {
      OoToolbox* toolbox = CreateToolbox(GetHostPane(), id, "Tool");
      for (int i = 0; i < pages; ++i)
        toolbox->AddPage(new OoToolDialog(GetHostPane(), kToolPageTemplate), "Page " + std::to_string(i + 1));
      AddToolbox(toolbox);
    }
  }
  // Links at most two palettes because shown holds two ints; a third would stay unlinked rather
  // than write past the array. The link key has tag 0, under which a palette answers with its show
  // value.
  void LinkValues() override {
    for (std::size_t i = 0; i < m_palettes.size() && i < 2; ++i)
      LinkValue(OoPropertyKey(m_palettes[i].first, 0), OoLink(&shown[i]));
  }
  // Starts at 1 so that pushing the links brings the palettes up; a 0 would ask for them to be
  // hidden.
  int shown[2] = {1, 1};

 private:
  std::vector<std::pair<int, int>> m_palettes;
};

class OoToolboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(300, 100), wxSize(600, 700));
    m_frame->Show();
    // A fatal failure here keeps gtest from running the test body, so no test measures against a
    // frame that never came up.
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    // Destroy only marks a top-level window for deletion, and wx frees it later. Pumping until the
    // list is empty keeps one test's frame off the screen in the next.
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxFrame* m_frame = nullptr;
};

TEST(OoToolboxPlacementTest, StartsByCommandIdAndStaysOnTheScreen) {
  // Fixed metrics make the expected points independent of the machine. The second rectangle is
  // 1024 high where the first is 1000, so the last case can tell which of them bounds a palette.
  testsupport::ScopedDisplayMetrics display(OoDisplayMetrics{{0, 0, 1280, 1000}, {0, 0, 1280, 1024}, 24});
  // L is 0 and B is 800 here, so 32009 comes to (0 + 4, 800 - 470) = (4, 330).
  const OoRect host{0, 100, 600, 800};
  const struct {
    int id;
    OoPoint at;
  } cases[] = {
      {32019, {4, 400}},  // L + 4, B - 400
      {32010, {5, 520}},  // L - 150 is off the screen: 5 from its left edge
      {32001, {5, 570}},  // B - 230
      {32009, {4, 330}},  // B - 470
      {32025, {0, 570}},  // L, B - 230
      {32050, {5, 400}},  // any other: L - 150, B - 400
  };
  for (const auto& c : cases) EXPECT_EQ(OoToolbox::PlacementFor(c.id, host), c.at) << c.id;
  // Past the right and bottom edges: 75 inside them; above the top: 75 down.
  EXPECT_EQ(OoToolbox::PlacementFor(32019, OoRect{1270, 0, 1400, 1200}), (OoPoint{1205, 800}));
  // A host bottom of 410 gives y = 410 - 400 = 10, which is answered with 75; x is the plain 100 +
  // 4.
  EXPECT_EQ(OoToolbox::PlacementFor(32019, OoRect{100, 0, 600, 410}), (OoPoint{104, 75}));
  // 1500 - 400 = 1100 lies below the screen, so the answer is 1024 - 75 = 949. Counting from the
  // first rectangle's 1000 would give 925.
  EXPECT_EQ(OoToolbox::PlacementFor(32019, OoRect{100, 0, 600, 1500}), (OoPoint{104, 949}));
}

TEST_F(OoToolboxTest, PlaceOpensWhereTheTableSays) {
  OoToolbox toolbox(m_frame, 32019, "Tool");
  // Place makes and positions the window but leaves it hidden, so a palette is in position before
  // it is seen.
  ASSERT_TRUE(toolbox.Place());
  EXPECT_TRUE(toolbox.IsCreated());
  EXPECT_FALSE(toolbox.IsVisible());
  const wxRect host = m_frame->GetScreenRect();
  // The table counts from the frame's outer rectangle, title bar included. A frame at (300, 100)
  // of 600 x 700 has its bottom at 800 and gives (304, 400).
  EXPECT_EQ(toolbox.GetScreenPosition(), (OoPoint{host.x + 4, host.y + host.height - 400}));
  // Without pages: an empty 100 x 100 client.
  EXPECT_EQ(toolbox.GetFrame()->GetClientSize(), wxSize(100, 100));
}

TEST_F(OoToolboxTest, ShowWaitsForEnab) {
  OoToolbox toolbox(m_frame, 32005, "Tool");
  ASSERT_TRUE(toolbox.Place());
  const OoPropertyKey enab(32005, "enab");
  const OoPropertyKey show(32005, "show");
  EXPECT_TRUE(toolbox.SetValue(enab, OoValue(static_cast<std::int32_t>(0))));
  // True says that the key belongs to this palette, not that it showed. While the palette is
  // disabled, a request to show is only held as pending.
  EXPECT_TRUE(toolbox.SetValue(show, OoValue(static_cast<std::int32_t>(1))));
  EXPECT_FALSE(toolbox.IsVisible());
  EXPECT_TRUE(toolbox.IsShowPending());
  EXPECT_FALSE(toolbox.GetFrame()->IsShown());
  // Enabling carries out the held request; show is not sent a second time.
  EXPECT_TRUE(toolbox.SetValue(enab, OoValue(static_cast<std::int32_t>(1))));
  EXPECT_TRUE(toolbox.IsVisible());
  EXPECT_TRUE(toolbox.GetFrame()->IsShown());
  // Disabling hides a shown palette; other tags and ids are not its.
  EXPECT_TRUE(toolbox.SetValue(enab, OoValue(static_cast<std::int32_t>(0))));
  EXPECT_FALSE(toolbox.IsVisible());
  OoValue value;
  ASSERT_TRUE(toolbox.GetValue(show, value));
  // Reads the state in effect, not the last value written: show was last set to 1 and now gives 0.
  EXPECT_EQ(value.ToInt(), 0);
  ASSERT_TRUE(toolbox.GetValue(enab, value));
  EXPECT_EQ(value.ToInt(), 0);
  EXPECT_FALSE(toolbox.SetValue(OoPropertyKey(32005, "titl"), OoValue(static_cast<std::int32_t>(1))));
  EXPECT_FALSE(toolbox.SetValue(OoPropertyKey(32006, 0), OoValue(static_cast<std::int32_t>(1))));
  EXPECT_FALSE(toolbox.HasKey(OoPropertyKey(32006, 0)));
}

TEST_F(OoToolboxTest, TheCloseBoxHidesAndNotifies) {
  OoToolbox toolbox(m_frame, 32012, "Tool");
  Recorder target;
  toolbox.SetNotifyTarget(&target);
  ASSERT_TRUE(toolbox.Place());
  toolbox.Show();
  // By default wx answers a close event on a frame by destroying it. The palette has to hide
  // instead, or the checks below would use a deleted window.
  toolbox.GetFrame()->Close();
  EXPECT_FALSE(toolbox.IsVisible());
  EXPECT_FALSE(toolbox.GetFrame()->IsShown());
  // Exactly one notice, so the Show before the close sent none.
  ASSERT_EQ(target.keys.size(), 1u);
  EXPECT_EQ(target.keys[0], OoPropertyKey(32012, 0));
}

TEST_F(OoToolboxTest, ClosingAViewsPaletteClearsItsShowValue) {
  auto* view = new PaletteView({{32019, 1}});
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  ASSERT_EQ(view->GetToolboxes().size(), 1u);
  OoToolbox* toolbox = view->GetToolboxes()[0];
  // The linked show value (1) was pushed: the palette is up.
  EXPECT_TRUE(toolbox->IsVisible());
  toolbox->GetFrame()->Close();
  // The close notifies the view, which pulls its links again, and the palette's 0 replaces the 1.
  // Had the 1 stayed, the next push would ask for the palette to be shown again.
  EXPECT_EQ(view->shown[0], 0);
  OoValue value;
  ASSERT_TRUE(toolbox->GetValue(OoPropertyKey(32019, "show"), value));
  EXPECT_EQ(value.ToInt(), 0);
  OoView::DeleteView(view);
}

TEST_F(OoToolboxTest, TwoTitledPagesGetAStrip) {
  OoToolbox single(m_frame, 32005, "Tool");
  single.AddPage(new OoToolDialog(m_frame, kToolPageTemplate), "Only");
  ASSERT_TRUE(single.Place());
  EXPECT_EQ(single.GetClient()->GetTabControl(), nullptr);
  EXPECT_EQ(single.GetClient()->GetTabSize(), (OoSize{0, 0}));

  OoToolbox pair(m_frame, 32009, "Tool");
  pair.AddPage(new OoToolDialog(m_frame, kToolPageTemplate), "One");
  pair.AddPage(new OoToolDialog(m_frame, kToolPageTemplate), "Two");
  ASSERT_TRUE(pair.Place());
  ASSERT_NE(pair.GetClient()->GetTabControl(), nullptr);
  EXPECT_EQ(pair.GetClient()->GetTabSize().width, 70);  // 35 a title
  EXPECT_EQ(pair.GetCurrentPage(), 0);
  pair.SelectPage(1);
  EXPECT_EQ(pair.GetCurrentPage(), 1);
  EXPECT_TRUE(pair.GetPage(1)->GetWindow()->IsShown());
  EXPECT_FALSE(pair.GetPage(0)->GetWindow()->IsShown());
  // With two pages the valid indexes are 0 and 1, so 5 is ignored and the page in front stays.
  pair.SelectPage(5);
  EXPECT_EQ(pair.GetCurrentPage(), 1);
}

// A page that counts the times its tab brought it to front.
class FrontCountingPage : public OoToolDialog {
 public:
  explicit FrontCountingPage(wxWindow* parent) : OoToolDialog(parent, kToolPageTemplate) {}
  // Counts the strip's key with tag 0, then passes every key on so that the dialog's own handling
  // still runs.
  void Notify(const OoPropertyKey& key) override {
    if (key == OoPropertyKey(kPaletteTabStripId, 0)) ++fronts;
    OoToolDialog::Notify(key);
  }
  int fronts = 0;
};

// A tab chosen on the desktop's strip (the change a click makes, with its
// events) shows that page and tells it it came to front.
TEST_F(OoToolboxTest, ATabChosenOnTheStripBringsItsPageToFront) {
  OoToolbox pair(m_frame, 32009, "Tool");
  auto* one = new FrontCountingPage(m_frame);
  auto* two = new FrontCountingPage(m_frame);
  pair.AddPage(one, "One");
  pair.AddPage(two, "Two");
  ASSERT_TRUE(pair.Place());
  ASSERT_NE(pair.GetClient()->GetTabControl(), nullptr);
  auto* notebook = dynamic_cast<wxNotebook*>(pair.GetClient()->GetTabControl()->GetPeer());
  ASSERT_NE(notebook, nullptr);
  // SetSelection sends the notebook's page-change events; ChangeSelection would switch the page
  // without them, and the palette would not hear of it.
  notebook->SetSelection(1);
  // The condition never holds, so the pump runs to its limit. Stopping as soon as the page changed
  // could miss a second, unwanted notice, and a count of 1 would prove less.
  PumpUntil([] { return false; }, 30);
  EXPECT_EQ(pair.GetCurrentPage(), 1);
  EXPECT_TRUE(two->GetWindow()->IsShown());
  EXPECT_FALSE(one->GetWindow()->IsShown());
  EXPECT_EQ(two->fronts, 1);
  notebook->SetSelection(0);
  PumpUntil([] { return false; }, 30);
  EXPECT_EQ(pair.GetCurrentPage(), 0);
  // One in total after coming back to it, so being in front when the palette opened did not count.
  EXPECT_EQ(one->fronts, 1);
}

TEST_F(OoToolboxTest, HidingAndShowingRestoresPagesAndPlaces) {
  // The positions outlive a view, so entries left by another test would change where these
  // palettes open.
  RememberedPalettePositions().clear();
  auto* view = new PaletteView({{32009, 2}, {32019, 1}});
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  ASSERT_EQ(view->GetToolboxes().size(), 2u);
  view->GetToolboxes()[0]->SelectPage(1);
  view->GetToolboxes()[0]->MoveTo(OoPoint{40, 60});
  view->GetToolboxes()[1]->MoveTo(OoPoint{700, 80});
  ASSERT_TRUE(PumpUntil([&] { return view->GetToolboxes()[1]->GetScreenPosition() == OoPoint{700, 80}; }));

  view->HideToolboxes();
  // Hiding drops the palettes themselves, so pointers taken earlier must not be used afterwards;
  // the test asks GetToolboxes again. What survives is the page in front of each palette, in
  // order, here {1, 0}, and the positions.
  EXPECT_TRUE(view->GetToolboxes().empty());
  EXPECT_EQ(view->GetSavedPages(), (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(RememberedPalettePositions()[32009], (OoPoint{40, 60}));

  view->ShowToolboxes(true);
  ASSERT_EQ(view->GetToolboxes().size(), 2u);
  EXPECT_EQ(view->GetToolboxes()[0]->GetCurrentPage(), 1);
  EXPECT_EQ(view->GetToolboxes()[0]->GetScreenPosition(), (OoPoint{40, 60}));
  EXPECT_EQ(view->GetToolboxes()[1]->GetScreenPosition(), (OoPoint{700, 80}));
  OoView::DeleteView(view);
  EXPECT_EQ(RememberedPalettePositions()[32019], (OoPoint{700, 80}));

  // A pop-out copy is placed by the remembered points but records none.
  auto* copy = new PaletteView({{32019, 1}});
  copy->SetPopOut(true);
  copy->SetHostPane(m_frame);
  copy->RebuildWindow(true);
  copy->ShowToolboxes(true);
  ASSERT_EQ(copy->GetToolboxes().size(), 1u);
  EXPECT_EQ(copy->GetToolboxes()[0]->GetScreenPosition(), (OoPoint{700, 80}));
  // Hiding an ordinary view recorded its move to (40, 60) above. For the pop-out the stored (700,
  // 80) has to come through this move unchanged.
  copy->GetToolboxes()[0]->MoveTo(OoPoint{10, 500});
  PumpUntil([&] { return copy->GetToolboxes()[0]->GetScreenPosition() == OoPoint{10, 500}; });
  copy->HideToolboxes();
  EXPECT_EQ(RememberedPalettePositions()[32019], (OoPoint{700, 80}));
  // The copy is deleted with the cache; its host here is the test's frame.
  copy->SetPopOut(false);
  OoView::DeleteView(copy);
  RememberedPalettePositions().clear();
}

TEST_F(OoToolboxTest, ARememberedPlaceOffTheScreenComesBackOntoIt) {
  RememberedPalettePositions().clear();
  // Off the screen on both axes at once, provided the screen is narrower than 5000. On one 1280
  // wide that starts at (0, 0) the palette ends at (1205, 75).
  RememberedPalettePositions()[32019] = OoPoint{5000, -400};
  auto* view = new PaletteView({{32019, 1}});
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  ASSERT_EQ(view->GetToolboxes().size(), 1u);
  // As Place keeps its own: 75 inside the right edge, 75 below the top.
  const OoRect screen = GetVirtualScreenRect();
  EXPECT_EQ(view->GetToolboxes()[0]->GetScreenPosition(), (OoPoint{screen.right - screen.left - 75, screen.top + 75}));
  OoView::DeleteView(view);
  RememberedPalettePositions().clear();
}

// A shell whose main frame has a menu bar along the screen's top and a
// navigation tree down its left side.
class KeepOutShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  std::vector<OoRect> GetPaletteKeepOutRects() override { return {menuBar, tree}; }
  OoRect menuBar;
  OoRect tree;
};

TEST_F(OoToolboxTest, ARememberedPlaceOverTheTreeOrTheMenuBarMovesOffIt) {
  const OoRect screen = GetVirtualScreenRect();
  KeepOutShell shell;
  shell.menuBar = OoRect{screen.left, screen.top, screen.right, screen.top + 30};
  shell.tree = OoRect{screen.left, screen.top + 30, screen.left + 250, screen.bottom};
  // The shell is a local of this test, so the earlier pointer is kept and put back at the end.
  OoShellServices* before = SetShellServices(&shell);
  // In the first case x moves by 150 to the tree's edge, while y, 5 below the bar, stays. In the
  // second y moves by 8, from 22 to 30 below the screen's top, while x stays.
  const struct {
    OoPoint remembered;
    OoPoint at;
  } cases[] = {
      // Over the tree, which reaches the screen's bottom: to its right edge
      // (above it the palette would cover the menu bar).
      {{screen.left + 100, screen.top + 35}, {screen.left + 250, screen.top + 35}},
      // Over the menu bar right of the tree: down to the bar's bottom edge.
      {{screen.left + 600, screen.top + 22}, {screen.left + 600, screen.top + 30}},
      // Clear of both: kept.
      {{screen.left + 400, screen.top + 200}, {screen.left + 400, screen.top + 200}},
  };
  for (const auto& c : cases) {
    RememberedPalettePositions().clear();
    RememberedPalettePositions()[32019] = c.remembered;
    auto* view = new PaletteView({{32019, 1}});
    view->SetHostPane(m_frame);
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    ASSERT_EQ(view->GetToolboxes().size(), 1u);
    // EXPECT rather than ASSERT, so that after a wrong place the view is still deleted and the
    // remaining cases still run.
    EXPECT_TRUE(PumpUntil([&] { return view->GetToolboxes()[0]->GetScreenPosition() == c.at; }))
        << c.remembered.x << "," << c.remembered.y << " came to " << view->GetToolboxes()[0]->GetScreenPosition().x
        << "," << view->GetToolboxes()[0]->GetScreenPosition().y;
    OoView::DeleteView(view);
  }
  RememberedPalettePositions().clear();
  SetShellServices(before);
}

TEST_F(OoToolboxTest, APaletteThatWouldCoverAnotherShownOneMovesOffIt) {
  RememberedPalettePositions().clear();
  // By the table 32010 opens 50 pixels above 32001, over most of it.
  auto* view = new PaletteView({{32001, 1}, {32010, 1}});
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  ASSERT_EQ(view->GetToolboxes().size(), 2u);
  OoToolbox& first = *view->GetToolboxes()[0];
  OoToolbox& second = *view->GetToolboxes()[1];
  ASSERT_TRUE(PumpUntil([&] { return first.GetFrame()->IsShownOnScreen() && second.GetFrame()->IsShownOnScreen(); }));
  const OoRect host = ScreenRectOf(m_frame);
  EXPECT_EQ(first.GetScreenPosition(), OoToolbox::PlacementFor(32001, host));
  const OoPoint table = OoToolbox::PlacementFor(32010, host);
  const wxRect a = first.GetFrame()->GetRect();
  const wxRect b = second.GetFrame()->GetRect();
  // Touching edges do not intersect: a palette whose top is a.y + a.height starts on the first row
  // below the other.
  EXPECT_FALSE(a.Intersects(b));
  // Down by the least amount that clears the first, or else right of it.
  const bool below = b.x == table.x && b.y == a.y + a.height;
  const bool right = b.x == a.x + a.width && b.y == table.y;
  EXPECT_TRUE(below || right) << b.x << "," << b.y;
  // Moved by the user, a palette keeps its place, and it is remembered.
  second.MoveTo(OoPoint{40, 60});
  ASSERT_TRUE(PumpUntil([&] { return second.GetScreenPosition() == OoPoint{40, 60}; }));
  // Resizing the host gives the palettes a reason to be placed again. The pump runs to its limit
  // so that a late move would be seen.
  m_frame->SetSize(wxSize(640, 720));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(second.GetScreenPosition(), (OoPoint{40, 60}));
  view->HideToolboxes();
  // count looks without adding, where [] would create the very entry it asks about. 32001 was not
  // moved by MoveTo, so its table place is not remembered.
  EXPECT_EQ(RememberedPalettePositions().count(32001), 0u);
  EXPECT_EQ(RememberedPalettePositions()[32010], (OoPoint{40, 60}));
  OoView::DeleteView(view);
  RememberedPalettePositions().clear();
}

TEST_F(OoToolboxTest, EmptyViewsShowNoPalettes) {
  auto* view = new OoEmptyView;
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  // The null listener shows that ShowToolboxes did not hook the empty view up to its interface
  // set.
  EXPECT_EQ(view->GetInterfaces().GetListener(), nullptr);
  OoView::DeleteView(view);
}

TEST_F(OoToolboxTest, TheFactorsToolRefreshesBothPages) {
  LBroadcaster view;
  auto* gauges = new OoToolDialog(m_frame, kToolPageTemplate);
  auto* sheet = new OoToolDialog(m_frame, kToolPageTemplate);
  Recorder gaugesSeen;
  Recorder sheetSeen;
  gauges->SetListener(&gaugesSeen);
  sheet->SetListener(&sheetSeen);
  // The constructor adds both pages and sets the id, so both can be checked before Place. Declared
  // after the broadcaster and the recorders, the palette is destroyed before them.
  OoFactorsToolbox toolbox(m_frame, view, gauges, sheet);
  EXPECT_EQ(toolbox.GetCommandId(), 32010);
  EXPECT_EQ(toolbox.GetPageTitles(), (std::vector<std::string>{"Gauges", "Sheet"}));
  ASSERT_TRUE(toolbox.Place());
  view.Broadcast(1001, nullptr);
  view.Broadcast(1004, nullptr);
  view.Broadcast(1017, nullptr);
  view.Broadcast(1002, nullptr);
  // Four broadcasts give the sheet two refreshes. The gauges get three notices, the last being
  // 1017 under its own number; 1002 was sent after it and so added nothing.
  const std::vector<OoPropertyKey> refreshTwice{OoPropertyKey(200000, 0), OoPropertyKey(200000, 0)};
  EXPECT_EQ(sheetSeen.keys, refreshTwice);
  ASSERT_EQ(gaugesSeen.keys.size(), 3u);
  EXPECT_EQ(gaugesSeen.keys[2], OoPropertyKey(1017, 0));
  toolbox.Notify(OoPropertyKey(7000, 0));
  EXPECT_EQ(gaugesSeen.keys.back(), OoPropertyKey(7000, 0));
  EXPECT_EQ(sheetSeen.keys.back(), OoPropertyKey(7000, 0));
}

// A shell whose preference sheet is applied and may flip the adjusted-model
// preference.
class PreferenceShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  // True means that the sheet was applied. The flip happens inside the call, so the preference
  // differs before and after it: 0 becomes 1, and another value becomes 0.
  bool ShowPreferencesSheet(wxWindow*) override {
    ++sheets;
    if (flipAdjusted)
      GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel,
                              OoValue(static_cast<std::int32_t>(OoMathPrefs::GetUseAdjustedModel() == 0 ? 1 : 0)));
    return true;
  }
  void RefitAllResponses() override { ++refits; }
  bool flipAdjusted = false;
  int sheets = 0;
  int refits = 0;
};

TEST_F(OoToolboxTest, AppliedPreferencesReachThePagesAndRefitOnAModelChange) {
  testsupport::MainFrameRecorder frame;
  PreferenceShell shell;
  OoShellServices* before = SetShellServices(&shell);
  // Kept for the end of the test, because the flip writes to the shared preferences.
  const OoValue adjusted = GetMathPrefs().GetValue(OoMathPrefs::kUseAdjustedModel);
  auto* view = new PaletteView({{32009, 2}});
  view->SetHostPane(m_frame);
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  Recorder pages;
  for (int i = 0; i < 2; ++i) view->GetToolboxes()[0]->GetPage(i)->SetListener(&pages);

  view->OnPreferencesCommand(7000);
  EXPECT_EQ(shell.sheets, 1);
  EXPECT_TRUE(frame.Has(1036, reinterpret_cast<std::uintptr_t>(view)));
  EXPECT_EQ(pages.keys, (std::vector<OoPropertyKey>{OoPropertyKey(7000, 0), OoPropertyKey(7000, 0)}));
  // The sheet was applied but the preference kept its value, so neither 1040 nor a refit follows.
  // The second round flips it and gets both.
  EXPECT_FALSE(frame.Has(1040, 1));
  EXPECT_EQ(shell.refits, 0);

  shell.flipAdjusted = true;
  view->OnPreferencesCommand(7000);
  EXPECT_TRUE(frame.Has(1040, 1));
  EXPECT_EQ(shell.refits, 1);
  GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, adjusted);
  SetShellServices(before);
  OoView::DeleteView(view);
}

TEST_F(OoToolboxTest, CtrlKeysGoToTheKeyHandlerFirst) {
  struct KeyShell : PreferenceShell {
    bool HandleKey(const OoKeyEvent& key) override {
      keys.push_back(key.key);
      return true;
    }
    std::vector<int> keys;
  } shell;
  OoShellServices* before = SetShellServices(&shell);
  OoToolbox toolbox(m_frame, 32005, "Tool");
  OoKeyEvent ctrlS;
  ctrlS.key = 'S';
  ctrlS.control = true;
  EXPECT_TRUE(toolbox.OnKeyDown(ctrlS));
  OoKeyEvent plain;
  plain.key = 'S';
  EXPECT_FALSE(toolbox.OnKeyDown(plain));
  // Both events carry the same letter, so a single entry proves that the plain key was not offered
  // to the handler.
  EXPECT_EQ(shell.keys, (std::vector<int>{'S'}));
  SetShellServices(before);
}

// An undo record that only names itself.
class NamedUndo : public OoUndo {
 public:
  explicit NamedUndo(std::string name) : OoUndo(std::move(name), 0) {}
  void Apply() override {}
  // The opposite keeps the name, so an undone record stands on the redo side under the same
  // description.
  std::unique_ptr<OoUndo> MakeOpposite() const override { return std::make_unique<NamedUndo>(GetDescription()); }
};

TEST_F(OoToolboxTest, TheUndoListShowsTheStacksNewestFirst) {
  auto manager = std::make_shared<OoUndoManager>();
  OoToolbox toolbox(m_frame, 32024, "Undo");
  auto* page = new OoUndoRedoListDialog(m_frame, manager);
  toolbox.AddPage(page, "Undo");
  ASSERT_TRUE(toolbox.Place());
  auto* undos = dynamic_cast<OoListBox*>(page->FindControl(OoUndoRedoListDialog::kUndoListId));
  auto* redos = dynamic_cast<OoListBox*>(page->FindControl(OoUndoRedoListDialog::kRedoListId));
  ASSERT_NE(undos, nullptr);
  ASSERT_NE(redos, nullptr);
  // An empty stack is shown as a placeholder row in a disabled list, so the row cannot be picked
  // as if it were a record.
  EXPECT_EQ(undos->GetListText(), "(Nothing to Undo)");
  EXPECT_FALSE(undos->GetPeer()->IsEnabled());
  EXPECT_EQ(redos->GetListText(), "(Nothing to Redo)");
  EXPECT_FALSE(redos->GetPeer()->IsEnabled());
  EXPECT_EQ(page->GetWindow()->GetSize(), wxSize(300, 200));

  manager->Add(std::make_unique<NamedUndo>("Edit Cell"));
  manager->Add(std::make_unique<NamedUndo>("Delete Row"));
  // Adding to the manager is enough to update the list; the test calls nothing on the page. The
  // rows are joined with a bar, top row first.
  EXPECT_EQ(undos->GetListText(), "Delete Row|Edit Cell");
  EXPECT_TRUE(undos->GetPeer()->IsEnabled());
  manager->Undo();
  EXPECT_EQ(undos->GetListText(), "Edit Cell");
  EXPECT_EQ(redos->GetListText(), "Delete Row");
  EXPECT_TRUE(redos->GetPeer()->IsEnabled());
  EXPECT_GT(page->GetUndoExtent(), 10);
}

TEST(OoUndoDescriptionsTest, EachStackNewestFirst) {
  OoUndoManager manager;
  EXPECT_TRUE(manager.GetUndoDescriptions().empty());
  for (const char* name : {"A", "B", "C"}) manager.Add(std::make_unique<NamedUndo>(name));
  EXPECT_EQ(manager.GetUndoDescriptions(), (std::vector<std::string>{"C", "B", "A"}));
  // Undo takes C, then B. The last one undone lies on top of the redo stack, which gives B before
  // C.
  manager.Undo();
  manager.Undo();
  EXPECT_EQ(manager.GetUndoDescriptions(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(manager.GetRedoDescriptions(), (std::vector<std::string>{"B", "C"}));
}

}  // namespace
