/*
 * Checks a menu whose items carry two numbers: a key, by which the owner reads and sets state, and
 * a command id, by which the toolkit reports a choice. A chosen id goes to OnCommand, which
 * changes the mark and returns the key, or -1 for an unknown id. The new state is then read back
 * by key, through the update pass, or from a popup built from the menu. Submenus take part in the
 * same searches, so their ids and keys are tested through the outer menu.
 */
#include "ui/toolkit/menus/OoMenu.h"

#include "foundation/values/OoValue.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

namespace {

// Keeps the keys in the order they arrive, so tests can check both how many notices came and what
// they named.
class Listener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// What the update pass shows for a command id: {handled, enabled, checked}.
struct Shown {
  bool handled = false;
  bool enabled = false;
  bool checked = false;
};

// Enabled and checked are true only if the menu set that state on the event and set it to true. A
// false therefore covers both "set to off" and "not set at all"; handled helps tell an unknown id
// apart.
Shown UpdateOf(const OoMenu& menu, int commandId) {
  wxUpdateUIEvent update(commandId);
  Shown shown;
  shown.handled = menu.UpdateCommandUI(update);
  shown.enabled = update.GetSetEnabled() && update.GetEnabled();
  shown.checked = update.GetSetChecked() && update.GetChecked();
  return shown;
}

// Gives -99 when the menu refuses the key, a number that no test here expects as a real value.
int IntOf(OoMenu& menu, const OoPropertyKey& key) {
  OoValue value(static_cast<std::int32_t>(-99));
  if (!menu.GetValue(key, value)) return -99;
  return value.ToInt();
}

// Three items share key 10 and differ in their values 0, 1 and 2. With -1 as the first id they
// take the command ids 1000, 1001 and 1002, which the tests below rely on.
OoMenu RadioGroup() {
  OoMenu menu(-1);
  menu.AddRadioItem(10, "Zero", 0);
  menu.AddRadioItem(10, "One", 1);
  menu.AddRadioItem(10, "Two", 2);
  return menu;
}

TEST(OoMenu, CheckItemsTakeAutomaticIdsFromOneThousand) {
  OoMenu menu(-1);
  menu.AddCheckItem(5, "A");
  menu.AddCheckItem(6, "B");
  ASSERT_EQ(menu.GetItems().size(), 2u);
  EXPECT_EQ(menu.GetItems()[0].commandId, 1000);
  EXPECT_EQ(menu.GetItems()[1].commandId, 1001);
  menu.Clear();
  menu.AddCheckItem(7, "C");
  // Clear also rewinds the numbering, so "C" gets the id that "A" had.
  EXPECT_EQ(menu.GetItems().at(0).commandId, 1000);
}

TEST(OoMenu, AGivenFirstIdAndGivenCommandIdsAreKept) {
  OoMenu menu(2000);
  menu.AddKeyedCommand(3, "Keyed", 4711);
  menu.AddKeyedCommand(4, "Automatic");
  EXPECT_EQ(menu.GetItems()[0].commandId, 4711);
  // The given 4711 does not use up or move the automatic numbering, which still starts at 2000.
  EXPECT_EQ(menu.GetItems()[1].commandId, 2000);
  menu.SetNextCommandId(3000);
  menu.AddCheckItem(5, "Next");
  EXPECT_EQ(menu.GetItems()[2].commandId, 3000);
}

TEST(OoMenu, ARadioGroupStartsOnItsFirstAndKeepsOneMark) {
  OoMenu menu = RadioGroup();
  EXPECT_EQ(IntOf(menu, {10, 0}), 0);
  EXPECT_TRUE(UpdateOf(menu, 1000).checked);
  // The result is the group's key, 10, and not the value of the chosen item; that value, 2, has to
  // be read by key.
  EXPECT_EQ(menu.OnCommand(1002), 10);
  EXPECT_FALSE(menu.GetItems()[0].isMarked);
  EXPECT_FALSE(menu.GetItems()[1].isMarked);
  EXPECT_TRUE(menu.GetItems()[2].isMarked);
  EXPECT_EQ(IntOf(menu, {10, 0}), 2);
  EXPECT_FALSE(UpdateOf(menu, 1000).checked);
  EXPECT_TRUE(UpdateOf(menu, 1002).checked);
}

TEST(OoMenu, DisablingAGroupByKeyShowsInTheUpdatePass) {
  OoMenu menu = RadioGroup();
  EXPECT_EQ(IntOf(menu, {10, "enab"}), 1);
  // One write under the shared key must reach all three items, and the update pass must still
  // handle their ids while showing them disabled.
  EXPECT_TRUE(menu.SetValue({10, "enab"}, OoValue(static_cast<std::int32_t>(0))));
  for (const int id : {1000, 1001, 1002}) {
    const Shown shown = UpdateOf(menu, id);
    EXPECT_TRUE(shown.handled) << id;
    EXPECT_FALSE(shown.enabled) << id;
  }
  EXPECT_EQ(IntOf(menu, {10, "enab"}), 0);
}

TEST(OoMenu, SettingARadioValueMovesTheMark) {
  OoMenu menu = RadioGroup();
  // The number written is the item's value: 1 marks "One", whose command id is 1001, and takes the
  // mark from "Zero".
  EXPECT_TRUE(menu.SetValue({10, 0}, OoValue(static_cast<std::int32_t>(1))));
  EXPECT_EQ(IntOf(menu, {10, 0}), 1);
  EXPECT_FALSE(menu.GetItems()[0].isMarked);
}

TEST(OoMenu, CheckItemsToggleAndAreSetByKey) {
  OoMenu menu(-1);
  menu.AddCheckItem(5, "A");
  EXPECT_EQ(IntOf(menu, {5, 0}), 0);
  EXPECT_EQ(menu.OnCommand(1000), 5);
  EXPECT_EQ(IntOf(menu, {5, 0}), 1);
  EXPECT_EQ(menu.OnCommand(1000), 5);
  EXPECT_EQ(IntOf(menu, {5, 0}), 0);
  EXPECT_TRUE(menu.SetValue({5, 0}, OoValue(static_cast<std::int32_t>(1))));
  EXPECT_TRUE(UpdateOf(menu, 1000).checked);
}

TEST(OoMenu, UnknownKeysAndIdsChangeNothing) {
  OoMenu menu(-1);
  menu.AddKeyedCommand(3, "Command");
  menu.AddSeparator();
  EXPECT_EQ(menu.OnCommand(4711), -1);
  EXPECT_FALSE(UpdateOf(menu, 4711).handled);
  EXPECT_FALSE(menu.HasKey({9, 0}));
  // OnCommand returns -1 for no match, so -1 must not be found as a key, even with a separator in
  // the menu.
  EXPECT_FALSE(menu.HasKey({-1, 0}));
  EXPECT_TRUE(menu.HasKey({3, "enab"}));
  EXPECT_FALSE(menu.SetValue({9, 0}, OoValue(static_cast<std::int32_t>(1))));
  OoValue untouched(static_cast<std::int32_t>(42));
  EXPECT_FALSE(menu.GetValue({9, 0}, untouched));
  EXPECT_EQ(untouched.ToInt(), 42);
  // A command item has no value of its own, only its enabled state.
  EXPECT_FALSE(menu.GetValue({3, 0}, untouched));
  // Starts with an entry so that the call can be seen to empty the list, although the menu does
  // hold a keyed item.
  std::vector<OoPropertyKey> keys{{1, 2}};
  EXPECT_FALSE(menu.GetKeys(keys));
  EXPECT_TRUE(keys.empty());
}

TEST(OoMenu, ASubmenusIdTogglesItsItemAndIsSearchedAfterClear) {
  OoMenu sub(1500);
  sub.AddCheckItem(20, "Inner");
  OoMenu menu(-1);
  menu.AddKeyedCommand(3, "Outer");
  menu.AddSubmenu(sub, "&More");
  // The outer menu has no item 1500 of its own; the search goes down into the submenu and returns
  // the inner key.
  EXPECT_EQ(menu.OnCommand(1500), 20);
  EXPECT_EQ(IntOf(menu, {20, 0}), 1);
  EXPECT_TRUE(menu.HasKey({20, 0}));
  EXPECT_TRUE(UpdateOf(menu, 1500).checked);
  // Clear removes the items but leaves the submenus searchable, so the next command still toggles
  // the inner check, from 1 back to 0.
  menu.Clear();
  EXPECT_TRUE(menu.HasKey({20, 0}));
  EXPECT_EQ(menu.OnCommand(1500), 20);
  EXPECT_EQ(IntOf(menu, {20, 0}), 0);
}

// A view builds its menu again after Clear (every BuildMenu does): the check
// set by key must land on the submenu the new popup shows, and the update
// pass and a command must read that copy, not the one of the first build.
TEST(OoMenu, AMenuBuiltAgainAfterClearUsesItsNewSubmenu) {
  // The submenu is a local that is gone when the lambda returns, so the menu has to work on its
  // own copy.
  auto build = [](OoMenu& menu) {
    OoMenu defaults(1500);
    defaults.AddCheckItem(1787, "&Design ID");
    menu.AddKeyedCommand(3, "Outer");
    menu.AddSubmenu(defaults, "De&faults");
  };
  OoMenu menu(-1);
  build(menu);
  menu.Clear();
  build(menu);
  // The first build's copy outlives Clear, so two submenus now answer to key 1787 and id 1500, and
  // a search must prefer the later one.
  ASSERT_EQ(menu.GetSubmenus().size(), 2u);
  EXPECT_TRUE(menu.SetValue({1787, 0}, OoValue(static_cast<std::int32_t>(1))));
  // The copy the second build shows (the second in the list) is checked ...
  EXPECT_TRUE(menu.GetSubmenus()[1].GetItems()[0].isMarked);
  // ... so the popup made now shows the check, as does the update pass.
  std::unique_ptr<wxMenu> popup(menu.CreatePopup());
  // The search from the top popup also enters its submenus, which is where id 1500 lies.
  wxMenuItem* item = popup->FindItem(1500);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsChecked());
  EXPECT_TRUE(UpdateOf(menu, 1500).checked);
  EXPECT_EQ(IntOf(menu, {1787, 0}), 1);
  // Choosing the item toggles the shown copy off again.
  EXPECT_EQ(menu.OnCommand(1500), 1787);
  EXPECT_FALSE(menu.GetSubmenus()[1].GetItems()[0].isMarked);
  EXPECT_EQ(IntOf(menu, {1787, 0}), 0);
}

TEST(OoMenu, AddCommandUsesTheIdAsKey) {
  OoMenu menu(-1);
  menu.AddCommand(57667, "&Contents");
  EXPECT_EQ(menu.GetItems()[0].key, 57667);
  EXPECT_EQ(menu.GetItems()[0].commandId, 57667);
  // An id used as its own key leaves the automatic numbering untouched at 1000.
  EXPECT_EQ(menu.GetNextCommandId(), 1000);
  EXPECT_EQ(menu.OnCommand(57667), 57667);
}

TEST(OoMenu, OnCommandRangeTellsTheListenerTheKey) {
  // Declared before the menus so that it is destroyed after them; they go on using its address.
  Listener listener;
  OoMenu menu = RadioGroup();
  menu.SetListener(&listener);
  menu.OnCommandRange(1001);
  menu.OnCommandRange(4711);
  // Only 1001 belongs to an item; the unknown 4711 sends no notice.
  ASSERT_EQ(listener.keys.size(), 1u);
  EXPECT_EQ(listener.keys[0], (OoPropertyKey{10, 0}));
  // A copy shares the listener.
  OoMenu copy = menu;
  copy.OnCommandRange(1000);
  EXPECT_EQ(listener.keys.size(), 2u);
}

TEST(OoMenu, APopupHoldsEveryItemWithCheckMarksAndItsOwnSubmenus) {
  OoMenu sub(1500);
  sub.AddCheckItem(20, "Inner");
  OoMenu menu = RadioGroup();
  menu.AddSeparator();
  menu.AddSubmenu(sub, "&More");
  // Each popup is deleted at the end of its round, together with its submenus, so the second round
  // shows that a popup leaves nothing behind that the menu still needs.
  for (int round = 0; round < 2; ++round) {
    const std::unique_ptr<wxMenu> popup(menu.CreatePopup());
    // Three radio items, the separator and the submenu entry; the inner check item is not counted.
    ASSERT_EQ(popup->GetMenuItemCount(), 5u);
    EXPECT_TRUE(popup->IsChecked(1000));
    EXPECT_FALSE(popup->IsChecked(1001));
    EXPECT_TRUE(popup->FindItemByPosition(3)->IsSeparator());
    wxMenuItem* more = popup->FindItemByPosition(4);
    ASSERT_TRUE(more->IsSubMenu());
    EXPECT_EQ(more->GetItemLabel(), "&More");
    EXPECT_NE(more->GetSubMenu()->FindItem(1500), nullptr);
  }
}

}  // namespace

namespace {

// Commands above the toolkit's menu id range show under ids reserved for
// them and come back as themselves.
TEST(OoMenu, HighCommandIdsTravelThroughReservedMenuIds) {
  OoMenu menu(-1);
  menu.AddCommand(57667, "&Contents");
  menu.AddCheckItem(4, "Check", 57634);
  const std::unique_ptr<wxMenu> popup(menu.CreatePopup());
  const int contents = popup->FindItemByPosition(0)->GetId();
  const int check = popup->FindItemByPosition(1)->GetId();
  EXPECT_NE(contents, check);
  EXPECT_EQ(ToCommandId(contents), 57667);
  EXPECT_EQ(ToCommandId(check), 57634);
  EXPECT_EQ(ToMenuItemId(57667), contents);
  EXPECT_EQ(ToMenuItemId(1000), 1000);
  EXPECT_EQ(ToCommandId(1000), 1000);
  // OnCommand is given the command id, so the popup's id is translated back first. This call also
  // sets the check that the update pass is expected to show below.
  EXPECT_EQ(menu.OnCommand(ToCommandId(check)), 4);
  // Here the popup's own id goes in untranslated: the update pass has to map it to the command
  // itself.
  const Shown shown = UpdateOf(menu, check);
  EXPECT_TRUE(shown.handled);
  EXPECT_TRUE(shown.checked);
}

}  // namespace
