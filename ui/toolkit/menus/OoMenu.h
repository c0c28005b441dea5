#pragma once
// OoMenu: a menu built in code. Each item carries a key besides its command
// id, so the owner reads and sets check marks, radio choices and enabled
// states through the property interface by key ({key, 0} the value, {key,
// "enab"} the enabled state), and hears of a chosen item through its
// listener as {key, 0}. Command ids are handed out from a first id (1000
// unless given).
//
// A menu is a value: CreatePopup makes a new wxMenu each time (the caller
// owns it). A wx menu has one parent, so each popup gets its own copies of
// the submenus, with the same ids.
#include "foundation/values/OoLink.h"

#include <cstddef>
#include <string>
#include <vector>

class wxMenu;
class wxUpdateUIEvent;

// wx menu items take ids up to 32767; the program's commands go higher (the
// edit commands 57632 to 57644, help 57667 ...). A higher command id is
// shown under an id reserved for it once per process; these two translate.
int ToMenuItemId(int commandId);
int ToCommandId(int menuItemId);

class OoMenu : public OoInterface {
 public:
  enum ItemKind : int { kCommand = 0, kRadio = 1, kCheck = 2, kSeparator = 3, kSubmenu = 4 };

  struct Item {
    int kind = kCommand;
    // The group's key for radio items; -1 for a separator.
    int key = -1;
    std::string text;
    // The value a radio item stands for; -1 otherwise.
    int radioValue = -1;
    // -1 for separators and submenus.
    int commandId = -1;
    bool enabled = true;
    bool isMarked = false;
    // The submenu's place in the submenu list (kSubmenu only).
    int submenuIndex = -1;
  };

  // A negative first id means 1000.
  explicit OoMenu(int firstId = -1);

  // A command whose key and command id are both id.
  void AddCommand(int id, const std::string& text);
  // A negative command id takes the next automatic one.
  void AddKeyedCommand(int key, const std::string& text, int commandId = -1);
  // Unchecked at first.
  void AddCheckItem(int key, const std::string& text, int commandId = -1);
  // An item of the radio group groupKey standing for value; marked at first
  // when value is 0.
  void AddRadioItem(int groupKey, const std::string& text, int value, int commandId = -1);
  // The radio item (groupKey, text, value = method, automatic command id)
  // of a graph type, added only when IsGraphTypeAllowed (m, p, method)
  // holds; answers whether it was.
  bool AddItemIfAllowed(int m, int p, int groupKey, const std::string& text, int method);
  void AddSeparator();
  // A copy of submenu under title; the copy keeps its place in the submenu
  // list after Clear.
  void AddSubmenu(const OoMenu& submenu, const std::string& title);
  // Removes the items and starts the automatic ids over; the submenus stay
  // in their list and are still searched, after those of the items added
  // since (a menu built again finds its new copies first).
  void Clear();
  void SetNextCommandId(int id) { m_nextId = id; }
  int GetNextCommandId() const { return m_nextId; }
  int GetFirstCommandId() const { return m_firstId; }

  // A new wx menu of the items (radio items show check marks); the caller
  // owns it. Enabled states are applied by the update pass (UpdateCommandUI).
  wxMenu* CreatePopup() const;
  // The item with the update's id sets its enabled state and check mark;
  // then the submenus in order; false when none has it.
  bool UpdateCommandUI(wxUpdateUIEvent& update) const;
  // Toggles a check item, marks a radio item alone in its group of this
  // menu, and answers the item's key; then the submenus in order; -1 when
  // no item has the id.
  int OnCommand(int commandId);
  // OnCommand; an answer of 0 or more is told to the listener as {key, 0}.
  void OnCommandRange(int commandId);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool HasKey(const OoPropertyKey& key) override;

  const std::vector<Item>& GetItems() const { return m_items; }
  const std::vector<OoMenu>& GetSubmenus() const { return m_submenus; }

 private:
  int TakeId(int commandId);
  // The submenus' places in the order they are searched: those the items
  // show, in item order, then the ones left from before a Clear.
  std::vector<std::size_t> SubmenuSearchOrder() const;
  void FillPopup(wxMenu& menu) const;

  int m_firstId;
  int m_nextId;
  std::vector<Item> m_items;
  std::vector<OoMenu> m_submenus;
};
