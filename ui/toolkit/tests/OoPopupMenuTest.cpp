/*
 * Checks context menus built from text lists, id lists and menu resources. The plain tests call
 * the menu directly and look at the wxMenu behind it through GetPopup. The TrackTest cases open a
 * real popup over a shown frame: a timer started beforehand types the keys, because the tracking
 * call does not return until the menu closes. Positions passed to the menu's own methods count
 * from 1, those passed to wxMenu from 0. An id is known to GetCommandAt and TrackIndex once it is
 * recorded, which appending an item alone does not do.
 */
#include "ui/toolkit/menus/OoPopupMenu.h"

#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string LabelAt(const OoPopupMenu& menu, int position) {
  // Position counts from 0 and must hold an item, since the result of the lookup is used
  // unchecked.
  return menu.GetPopup()->FindItemByPosition(static_cast<std::size_t>(position))->GetItemLabel().utf8_string();
}

TEST(OoPopupMenu, TextsAreNumberedFrom101AndSeparatorsTakeAPosition) {
  const OoPopupMenu menu({"A", "%sep%", "B"});
  ASSERT_TRUE(menu.HasMenu());
  EXPECT_EQ(menu.GetCount(), 3);
  ASSERT_EQ(menu.GetPopup()->GetMenuItemCount(), 3u);
  EXPECT_TRUE(menu.GetPopup()->FindItemByPosition(1)->IsSeparator());
  EXPECT_EQ(LabelAt(menu, 2), "B");
  // B is the third text, so its id is 100 + 3 = 103; the separator before it uses up a number as
  // well as a position.
  EXPECT_EQ(menu.GetPopup()->FindItemByPosition(2)->GetId(), 103);
  EXPECT_EQ(menu.GetCommandAt(3), 103);
}

TEST(OoPopupMenu, OnlyTheWholeSeparatorTextIsASeparator) {
  // A test of the first characters alone would wrongly turn one of the first two texts into a
  // separator.
  const OoPopupMenu menu({"%sep%x", "%sep", "%sep%"});
  EXPECT_FALSE(menu.GetPopup()->FindItemByPosition(0)->IsSeparator());
  EXPECT_EQ(LabelAt(menu, 0), "%sep%x");
  EXPECT_FALSE(menu.GetPopup()->FindItemByPosition(1)->IsSeparator());
  EXPECT_TRUE(menu.GetPopup()->FindItemByPosition(2)->IsSeparator());
}

TEST(OoPopupMenu, MaxCommandIdIsAtLeast100) {
  const OoPopupMenu numbered({"a", "b", "c", "d", "e"});
  EXPECT_EQ(numbered.MaxCommandId(), 105);
  // Both ids lie below the floor of 100, so the floor is the answer, not 99.
  const OoPopupMenu low({"a", "b"}, {7, 99});
  EXPECT_EQ(low.MaxCommandId(), 100);
  // The vector type is spelled out because bare braces could also fit the constructor that takes a
  // resource number.
  const OoPopupMenu empty(std::vector<std::string>{});
  EXPECT_EQ(empty.MaxCommandId(), 100);
}

TEST(OoPopupMenu, GetCommandAtAnswersZeroOutsideTheItems) {
  OoPopupMenu menu({"a", "b"}, {11, 12});
  EXPECT_EQ(menu.GetCommandAt(0), 0);
  EXPECT_EQ(menu.GetCommandAt(1), 11);
  EXPECT_EQ(menu.GetCommandAt(2), 12);
  EXPECT_EQ(menu.GetCommandAt(3), 0);
  menu.AppendItem(13, "c");
  // AppendItem puts the item into the popup but records no id, so position 3 still answers 0 until
  // RegisterCommand(13).
  EXPECT_EQ(menu.GetCommandAt(3), 0);
  menu.RegisterCommand(13);
  EXPECT_EQ(menu.GetCount(), 3);
  EXPECT_EQ(menu.GetCommandAt(3), 13);
  EXPECT_EQ(menu.MaxCommandId(), 100);
}

TEST(OoPopupMenu, EnableBitsGreyItemsByPosition) {
  // Two bits for three items: the first bit belongs to position 1.
  const OoPopupMenu menu({"a", "b", "c"}, {1, 2, 3}, {true, false});
  EXPECT_TRUE(menu.IsItemEnabled(1));
  EXPECT_FALSE(menu.IsItemEnabled(2));
  // Past the bits: left enabled.
  EXPECT_TRUE(menu.IsItemEnabled(3));
}

TEST(OoPopupMenu, ItemsAreEnabledCheckedAndInsertedById) {
  OoPopupMenu menu({"a", "b"}, {201, 202});
  EXPECT_TRUE(menu.EnableItem(202, false));
  EXPECT_FALSE(menu.IsItemEnabled(2));
  // The answer is the state before the call: the item was grey, hence false although it is now
  // enabled.
  EXPECT_FALSE(menu.EnableItem(202, true));
  EXPECT_TRUE(menu.IsItemEnabled(2));
  EXPECT_FALSE(menu.EnableItem(0, false));
  // This call goes by position, so it greys item 201, the first one.
  EXPECT_TRUE(menu.EnableItemAt(1, false));
  EXPECT_FALSE(menu.IsItemEnabled(1));
  menu.CheckItem(201, true);
  EXPECT_TRUE(menu.GetPopup()->IsChecked(201));
  menu.CheckItem(201, false);
  EXPECT_FALSE(menu.GetPopup()->IsChecked(201));
  menu.InsertItem(202, 203, "between");
  // The new item goes in front of 202, giving 201, 203, 202; counted from 0, 203 is at 1.
  EXPECT_EQ(menu.GetPopup()->FindItemByPosition(1)->GetId(), 203);
  menu.AppendSeparator();
  menu.AppendSubmenu(new wxMenu(), "sub");
  // Two items from the constructor, one inserted, one separator and one submenu make five.
  EXPECT_EQ(menu.GetPopup()->GetMenuItemCount(), 5u);
}

// The run sheet checks and greys items by the ids of every menu it builds;
// an id the menu lacks (low, or above 32767, or a submenu's own entry) is
// passed over without a toolkit assertion, which would fail this test.
TEST(OoPopupMenu, IdsTheMenuLacksAreSkipped) {
  OoPopupMenu menu = OoPopupMenu::FromResourceName("MENU_STDCOLUMN");
  ASSERT_TRUE(menu.HasMenu());
  const std::size_t items = menu.GetPopup()->GetMenuItemCount();
  for (const int id : {1781, 32838, 40000}) {
    menu.CheckItem(id, true);
    menu.CheckItem(id, false);
    // False comes back for both requested states, so here it means no item was found rather than a
    // former grey state.
    EXPECT_FALSE(menu.EnableItem(id, false)) << id;
    EXPECT_FALSE(menu.EnableItem(id, true)) << id;
  }
  EXPECT_EQ(menu.GetPopup()->GetMenuItemCount(), items);
  // The item it has still answers.
  EXPECT_TRUE(menu.EnableItem(1782, false));
  menu.CheckItem(1782, true);
  EXPECT_TRUE(menu.GetPopup()->FindItem(1782)->IsChecked());
  // A submenu's entry is neither checked nor turned into a check item.
  OoPopupMenu row = OoPopupMenu::FromResourceName("MENU_DESIGNROW");
  wxMenuItem* insert = row.GetPopup()->FindItemByPosition(0);
  ASSERT_TRUE(insert->IsSubMenu());
  row.CheckItem(ToCommandId(insert->GetId()), true);
  // The entry is fetched again, because turning it into a check item could have replaced the
  // object insert points to.
  EXPECT_TRUE(row.GetPopup()->FindItemByPosition(0)->IsSubMenu());
}

TEST(OoPopupMenu, ColumnsStartEveryRowsMinusOneItems) {
  struct Case {
    int rows;
    std::vector<int> starts;
  };
  // Positions 1 to 30: multiples of rows - 1 above 0.
  const std::vector<Case> cases = {{10, {9, 18, 27}}, {2, {}}, {1, {}}, {0, {}}, {31, {30}}};
  // With 10 rows the step is 9, giving 9, 18 and 27, as 36 is past the end. Rows of 1 and 0 give
  // steps of 0 and -1, which must start no column and not divide by zero.
  for (const Case& c : cases) {
    std::vector<int> starts;
    for (int position = 0; position <= 30; ++position)
      if (OoPopupMenu::StartsColumn(position, c.rows)) starts.push_back(position);
    if (c.rows == 2) {
      // rows - 1 = 1: every item after the first starts a column.
      EXPECT_EQ(starts.size(), 30u);
      // The table leaves the list for 2 rows empty, so the comparison below would fail for it.
      continue;
    }
    EXPECT_EQ(starts, c.starts) << c.rows;
  }
}

TEST(OoPopupMenu, RowsAreTheWorkAreaOverTheLineHeightPlusOne) {
  // 1040 / (15 + 1) = 65; 1000 / 17 = 58 (58 * 17 = 986).
  EXPECT_EQ(OoPopupMenu::RowsPerColumn(1040, 15), 65);
  EXPECT_EQ(OoPopupMenu::RowsPerColumn(1000, 16), 58);
  // 10 / 16 rounds down to 0: an area lower than one line holds no row.
  EXPECT_EQ(OoPopupMenu::RowsPerColumn(10, 15), 0);
  EXPECT_GT(OoPopupMenu::ScreenRowsPerColumn(), 1);
}

TEST(OoPopupMenu, LongTextMenusRecordTheirColumnStarts) {
  const int rows = OoPopupMenu::ScreenRowsPerColumn();
  ASSERT_GT(rows, 2);
  // With 41 rows this makes 81 items at positions 0 to 80, and columns start at 40 and 80. The
  // last item alone opens the third column; one item fewer would leave a single start.
  std::vector<std::string> texts(static_cast<std::size_t>(2 * (rows - 1) + 1), "item");
  const OoPopupMenu menu(texts);
  EXPECT_EQ(menu.GetColumnStarts(), (std::vector<int>{rows - 1, 2 * (rows - 1)}));
}

TEST(OoPopupMenu, AResourceMenuShowsItsFirstPopupById) {
  const ScopedResourceFolder resources;
  const OoPopupMenu menu(100);
  ASSERT_TRUE(menu.HasMenu());
  EXPECT_EQ(menu.GetCount(), 3);
  EXPECT_EQ(menu.GetCommandAt(1), 57601);
  // Position 2 counts as an item but has no command, so 0 does not always mean past the end.
  EXPECT_EQ(menu.GetCommandAt(2), 0);
  EXPECT_EQ(menu.GetCommandAt(3), 57665);
  EXPECT_EQ(menu.MaxCommandId(), 57665);
}

TEST(OoPopupMenu, AResourceMenuByNameKeepsItsSubmenu) {
  const ScopedResourceFolder resources;
  const OoPopupMenu menu = OoPopupMenu::FromResourceName("context");
  ASSERT_TRUE(menu.HasMenu());
  EXPECT_EQ(menu.GetCount(), 4);
  // A submenu's entry answers -1, which tells it apart from the 0 of a position without a command.
  EXPECT_EQ(menu.GetCommandAt(4), -1);
  EXPECT_TRUE(menu.GetPopup()->FindItemByPosition(3)->IsSubMenu());
  EXPECT_NE(menu.GetPopup()->FindItem(303), nullptr);
}

TEST(OoPopupMenu, AMissingResourceMenuIsEmptyAndNeverTracks) {
  const ScopedResourceFolder resources;
  OoPopupMenu menu(4711);
  EXPECT_FALSE(menu.HasMenu());
  EXPECT_EQ(menu.GetCount(), 0);
  EXPECT_EQ(menu.GetCommandAt(1), 0);
  // Without a popup this answers true, while a menu that merely lacks the id answers false.
  EXPECT_TRUE(menu.EnableItem(5, true));
  EXPECT_FALSE(menu.EnableItemAt(1, false));
  menu.CheckItem(5, true);
  EXPECT_EQ(menu.Track(OoPoint{10, 10}), 0);
  EXPECT_EQ(menu.TrackIndex(OoPoint{10, 10}), 0);
  EXPECT_FALSE(OoPopupMenu::IsTracking());
  const OoPopupMenu bad = OoPopupMenu::FromResourceName("../menu-100");
  EXPECT_FALSE(bad.HasMenu());
}

// A real popup under the virtual display: keys are typed once the menu has
// opened, from a timer that runs inside the menu's own loop.
class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "popup", wxPoint(100, 100), wxSize(300, 200));
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
    wxUIActionSimulator input;
    input.MouseMove(m_frame->ClientToScreen(wxPoint(50, 50)));
    m_frame->Raise();
    m_frame->SetFocus();
    // The condition never holds, so this just handles events for 100 ms and lets the focus request
    // take effect.
    PumpUntil([] { return false; }, 100);
  }
  void TearDown() override {
    m_frame->Destroy();
    // wxWidgets deletes a destroyed frame later, from the event loop, so events must run before
    // the next test.
    PumpUntil([] { return false; }, 50);
  }

  // Runs track (which shows the menu); once the menu has opened, whileOpen
  // runs and then the keys are typed. Answers what track answers.
  int TypeWhileOpen(OoPopupMenu& menu, const std::vector<int>& keys, const std::function<int(const OoPoint&)>& track,
                    const std::function<void()>& whileOpen = {}) {
    bool opened = false;
    menu.GetPopup()->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
      opened = true;
      // Skip passes the event on, so other handlers of the opening still run.
      event.Skip();
    });
    int ticksOpen = 0;
    bool typed = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // The ticks count from the opening, and the fifth one types: about 100 ms at 20 ms a tick,
      // time for the popup to be ready for keys.
      if (typed || !opened || ++ticksOpen < 5) return;
      // Set before the work below, so that a tick arriving during it returns instead of typing
      // twice.
      typed = true;
      if (whileOpen) whileOpen();
      wxUIActionSimulator input;
      for (const int key : keys) input.Char(key);
    });
    // Must start before track, which blocks until the menu is closed by the keys this timer types.
    timer.Start(20);
    const wxPoint at = m_frame->ClientToScreen(wxPoint(40, 40));
    const int answer = track(OoPoint{at.x, at.y});
    timer.Stop();
    // A menu that never opened could also answer 0; this keeps such a run from passing as a
    // dismissal.
    EXPECT_TRUE(typed);
    return answer;
  }
  int TrackTyping(OoPopupMenu& menu, wxWindow* owner, const std::vector<int>& keys,
                  const std::function<void()>& whileOpen = {}) {
    return TypeWhileOpen(
        menu, keys, [&](const OoPoint& at) { return menu.Track(at, owner); }, whileOpen);
  }
  int TrackIndexTyping(OoPopupMenu& menu, const std::vector<int>& keys) {
    return TypeWhileOpen(menu, keys, [&](const OoPoint& at) { return menu.TrackIndex(at, m_frame); });
  }

  wxFrame* m_frame = nullptr;
};

TEST_F(TrackTest, DownDownReturnPicksTheSecondItem) {
  OoPopupMenu menu({"First", "Second", "Third"});
  // Nothing is highlighted at first: one Down reaches First, the next Second, whose id is 100 + 2.
  EXPECT_EQ(TrackTyping(menu, m_frame, {WXK_DOWN, WXK_DOWN, WXK_RETURN}), 102);
  EXPECT_FALSE(OoPopupMenu::IsTracking());
}

TEST_F(TrackTest, TrackIndexAnswersThePosition) {
  OoPopupMenu menu({"First", "Second", "Third"}, {7, 8, 9});
  // The answer is position 3, not the item's id 9.
  EXPECT_EQ(TrackIndexTyping(menu, {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN}), 3);
}

// Track answers the id of an item only appended; TrackIndex finds only
// recorded ids.
TEST_F(TrackTest, AnItemOnlyAppendedHasNoIndex) {
  OoPopupMenu appended({"First"});
  appended.AppendItem(500, "Extra");
  EXPECT_EQ(TrackTyping(appended, m_frame, {WXK_DOWN, WXK_DOWN, WXK_RETURN}), 500);
  OoPopupMenu unrecorded({"First"});
  unrecorded.AppendItem(500, "Extra");
  EXPECT_EQ(TrackIndexTyping(unrecorded, {WXK_DOWN, WXK_DOWN, WXK_RETURN}), 0);
  OoPopupMenu registered({"First"});
  registered.AppendItem(500, "Extra");
  registered.RegisterCommand(500);
  // Once recorded, 500 follows 101 and so has index 2.
  EXPECT_EQ(TrackIndexTyping(registered, {WXK_DOWN, WXK_DOWN, WXK_RETURN}), 2);
}

TEST_F(TrackTest, EscapeDismissesTheMenuWithZero) {
  OoPopupMenu menu({"First", "Second"});
  EXPECT_EQ(TrackTyping(menu, nullptr, {WXK_ESCAPE}), 0);
}

TEST_F(TrackTest, ASecondTrackWhileOneRunsAnswersZero) {
  OoPopupMenu menu({"First", "Second"});
  OoPopupMenu other({"Other"});
  // Starts at -1 so that the 0 checked at the end can come only from the inner Track call.
  int second = -1;
  EXPECT_EQ(TrackTyping(menu, m_frame, {WXK_ESCAPE},
                        [&] {
                          EXPECT_TRUE(OoPopupMenu::IsTracking());
                          // Runs inside the first menu's loop and has to return at once, as Escape
                          // is typed only after this function ends.
                          second = other.Track(OoPoint{0, 0}, m_frame);
                        }),
            0);
  EXPECT_EQ(second, 0);
}

}  // namespace
