/*
 * Keeps a menu as a list of items and a list of submenu copies, and builds a wxMenu from them on
 * demand. Marks and enabled states live in the items: OnCommand and SetValue change them, and
 * UpdateCommandUI copies them into the toolkit's update event. Searches by command id or key try
 * the menu's own items first, then the submenus in SubmenuSearchOrder. Ids go out to the toolkit
 * through ToMenuItemId and come back through ToCommandId.
 */
#include "ui/toolkit/menus/OoMenu.h"

#include "factors/vocabulary/GraphMethods.h"

#include "foundation/values/OoValue.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/windowid.h>

#include <map>
#include <vector>

namespace {

constexpr int kDefaultFirstId = 1000;
const std::int32_t kEnabledTag = PropertyTag("enab");

constexpr int kLargestMenuItemId = 0x7fff;

// Both directions of the reserved ids; window thread only.
struct ReservedMenuIds {
  std::map<int, int> byCommand;
  std::map<int, int> byItem;
};

ReservedMenuIds& Reserved() {
  // One table shared by all menus, so a command has the same item id in each popup that shows it.
  static ReservedMenuIds ids;
  return ids;
}

}  // namespace

int ToMenuItemId(int commandId) {
  // 0 to 32766 pass unchanged. 32767 and above, and negative ids, get a reserved id: 57632
  // reserves one on the first call and finds the same one on later calls.
  if (commandId >= 0 && commandId < kLargestMenuItemId) return commandId;
  ReservedMenuIds& ids = Reserved();
  const auto found = ids.byCommand.find(commandId);
  if (found != ids.byCommand.end()) return found->second;
  const int itemId = wxIdManager::ReserveId();
  // Both maps are filled together; without the second entry ToCommandId would hand the reserved id
  // back as if it were the command.
  ids.byCommand.emplace(commandId, itemId);
  ids.byItem.emplace(itemId, commandId);
  return itemId;
}

int ToCommandId(int menuItemId) {
  const ReservedMenuIds& ids = Reserved();
  const auto found = ids.byItem.find(menuItemId);
  return found == ids.byItem.end() ? menuItemId : found->second;
}

// m_nextId reads m_firstId, which works because m_firstId is declared first and so is initialized
// first.
OoMenu::OoMenu(int firstId) : m_firstId(firstId < 0 ? kDefaultFirstId : firstId), m_nextId(m_firstId) {}

int OoMenu::TakeId(int commandId) {
  // A given id does not move the counter. Each menu also counts for itself, so owners must keep
  // given ids, and the ids of a menu and its submenus, apart: a search stops at the first item
  // that matches.
  if (commandId >= 0) return commandId;
  return m_nextId++;
}

void OoMenu::AddCommand(int id, const std::string& text) {
  Item item;
  item.kind = kCommand;
  item.key = id;
  item.text = text;
  item.commandId = id;
  m_items.push_back(item);
}

void OoMenu::AddKeyedCommand(int key, const std::string& text, int commandId) {
  Item item;
  item.kind = kCommand;
  item.key = key;
  item.text = text;
  item.commandId = TakeId(commandId);
  m_items.push_back(item);
}

void OoMenu::AddCheckItem(int key, const std::string& text, int commandId) {
  Item item;
  item.kind = kCheck;
  item.key = key;
  item.text = text;
  item.commandId = TakeId(commandId);
  m_items.push_back(item);
}

void OoMenu::AddRadioItem(int groupKey, const std::string& text, int value, int commandId) {
  Item item;
  item.kind = kRadio;
  item.key = groupKey;
  item.text = text;
  item.radioValue = value;
  item.commandId = TakeId(commandId);
  // A group without a 0 value starts with nothing marked, and GetValue finds no value for it until
  // a choice is made.
  item.isMarked = value == 0;
  m_items.push_back(item);
}

bool OoMenu::AddItemIfAllowed(int m, int p, int groupKey, const std::string& text, int method) {
  if (!IsGraphTypeAllowed(m, p, method)) return false;
  AddRadioItem(groupKey, text, method);
  return true;
}

void OoMenu::AddSeparator() {
  Item item;
  item.kind = kSeparator;
  m_items.push_back(item);
}

void OoMenu::AddSubmenu(const OoMenu& submenu, const std::string& title) {
  Item item;
  item.kind = kSubmenu;
  item.text = title;
  // Taken before the push, so it is the place the copy is about to get. Changes made later to the
  // caller's submenu do not reach this copy.
  item.submenuIndex = static_cast<int>(m_submenus.size());
  m_submenus.push_back(submenu);
  m_items.push_back(item);
}

void OoMenu::Clear() {
  m_items.clear();
  // m_submenus is left alone, so places in it stay valid and a submenu added next goes to the end
  // of the list.
  m_nextId = m_firstId;
}

std::vector<std::size_t> OoMenu::SubmenuSearchOrder() const {
  // The submenus the items show come first, so that a menu built again
  // after Clear reads and sets its own copies, not those of the last build.
  std::vector<std::size_t> order;
  // After one build, a Clear and a second build with one submenu each, the list holds places 0 and
  // 1 and the items show 1, so the order is 1, 0.
  std::vector<bool> listed(m_submenus.size(), false);
  for (const Item& item : m_items) {
    if (item.kind != kSubmenu || item.submenuIndex < 0) continue;
    const auto index = static_cast<std::size_t>(item.submenuIndex);
    if (index >= m_submenus.size() || listed[index]) continue;
    listed[index] = true;
    order.push_back(index);
  }
  for (std::size_t index = 0; index < m_submenus.size(); ++index)
    if (!listed[index]) order.push_back(index);
  return order;
}

void OoMenu::FillPopup(wxMenu& menu) const {
  for (const Item& item : m_items) {
    const wxString text = wxString::FromUTF8(item.text);
    switch (item.kind) {
      case kSeparator:
        menu.AppendSeparator();
        break;
      case kSubmenu: {
        auto* sub = new wxMenu();
        m_submenus[static_cast<std::size_t>(item.submenuIndex)].FillPopup(*sub);
        // The parent wxMenu takes ownership of sub, so deleting the popup frees the whole tree.
        menu.AppendSubMenu(sub, text);
        break;
      }
      case kRadio:
      case kCheck:
        // Radio items show a check mark too: the group is this menu's own
        // bookkeeping, not the toolkit's.
        menu.AppendCheckItem(ToMenuItemId(item.commandId), text)->Check(item.isMarked);
        break;
      default:
        menu.Append(ToMenuItemId(item.commandId), text);
        break;
    }
  }
}

wxMenu* OoMenu::CreatePopup() const {
  auto* menu = new wxMenu();
  FillPopup(*menu);
  return menu;
}

bool OoMenu::UpdateCommandUI(wxUpdateUIEvent& update) const {
  // The event carries the toolkit's id, so it is translated before comparing. Submenus get the
  // same untouched event and translate it themselves.
  const int commandId = ToCommandId(update.GetId());
  for (const Item& item : m_items) {
    if (item.kind == kSeparator || item.kind == kSubmenu || item.commandId != commandId) continue;
    update.Enable(item.enabled);
    update.Check(item.isMarked);
    return true;
  }
  for (const std::size_t index : SubmenuSearchOrder())
    if (m_submenus[index].UpdateCommandUI(update)) return true;
  return false;
}

int OoMenu::OnCommand(int commandId) {
  // Takes a command id, not a menu item id: nothing is translated here, so a caller holding a
  // toolkit id passes it through ToCommandId first.
  for (Item& item : m_items) {
    if (item.kind == kSeparator || item.kind == kSubmenu || item.commandId != commandId) continue;
    if (item.kind == kCheck) {
      item.isMarked = !item.isMarked;
    } else if (item.kind == kRadio) {
      // Clears the whole group before marking the choice. The loop covers this menu's items alone,
      // so a group split between a menu and its submenu is not kept to one mark.
      for (Item& other : m_items)
        if (other.key == item.key) other.isMarked = false;
      item.isMarked = true;
    }
    return item.key;
  }
  for (const std::size_t index : SubmenuSearchOrder()) {
    const int key = m_submenus[index].OnCommand(commandId);
    // A negative answer means not found, so keys must be 0 or more for a submenu's item to be
    // reported.
    if (key >= 0) return key;
  }
  return -1;
}

void OoMenu::OnCommandRange(int commandId) {
  const int key = OnCommand(commandId);
  if (key >= 0) Notify(OoPropertyKey{key, 0});
}

bool OoMenu::GetValue(const OoPropertyKey& key, OoValue& value) {
  for (const Item& item : m_items) {
    if (item.kind == kSeparator || item.kind == kSubmenu || item.key != key.id) continue;
    if (key.tag == kEnabledTag) {
      value = OoValue(static_cast<std::int32_t>(item.enabled ? 1 : 0));
      return true;
    }
    if (item.kind == kCheck) {
      value = OoValue(static_cast<std::int32_t>(item.isMarked ? 1 : 0));
      return true;
    }
    // Unmarked radio items are passed over until the marked one gives the group's value. A plain
    // command has no value, so its key answers with the enabled tag alone.
    if (item.kind == kRadio && item.isMarked) {
      value = OoValue(static_cast<std::int32_t>(item.radioValue));
      return true;
    }
  }
  for (const std::size_t index : SubmenuSearchOrder())
    if (m_submenus[index].GetValue(key, value)) return true;
  return false;
}

bool OoMenu::SetValue(const OoPropertyKey& key, const OoValue& value) {
  const int v = value.ToInt();
  bool matched = false;
  for (Item& item : m_items) {
    if (item.kind == kSeparator || item.kind == kSubmenu || item.key != key.id) continue;
    matched = true;
    if (key.tag == kEnabledTag) {
      // No return here: the items of this menu that share the key are switched together, so a
      // radio group is enabled or disabled as a whole.
      item.enabled = v != 0;
    } else if (item.kind == kCheck) {
      item.isMarked = v != 0;
      return true;
    } else if (item.kind == kRadio) {
      // Each item of the group is compared, so the old mark goes as the new one is set. With
      // values 0, 1 and 2, setting 5 leaves none marked.
      item.isMarked = v == item.radioValue;
    }
  }
  // Reached even after a match above, unless a check item returned early, so a submenu using the
  // same key is set as well. The first submenu that accepts ends the search.
  for (const std::size_t index : SubmenuSearchOrder())
    if (m_submenus[index].SetValue(key, value)) return true;
  return matched;
}

bool OoMenu::HasKey(const OoPropertyKey& key) {
  // The tag is not looked at: a key counts as present whether its value or its enabled state is
  // meant.
  for (const Item& item : m_items)
    if (item.kind != kSeparator && item.kind != kSubmenu && item.key == key.id) return true;
  for (const std::size_t index : SubmenuSearchOrder())
    if (m_submenus[index].HasKey(key)) return true;
  return false;
}
