#pragma once
// Keys typed into the next popup menu a test opens: the menu is tracked in a
// loop of its own, so the keys come from a timer once the menu has been open
// for a few ticks.
#include "ui/toolkit/menus/OoPopupMenu.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// While it lives, the next menu tracked gets the keys typed once it has been
// open for a few timer ticks; before the keys, atOpen runs (a screen shot).
class MenuKeys {
 public:
  explicit MenuKeys(std::vector<int> keys, std::function<void()> atOpen = {})
      : m_keys(std::move(keys)), m_atOpen(std::move(atOpen)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (typed || !OoPopupMenu::IsTracking() || ++m_ticks < 5) return;
      // The shot a few ticks after the menu opened, the keys on the next.
      if (m_atOpen && m_ticks < 15) return;
      if (m_atOpen && m_ticks == 15) {
        m_atOpen();
        return;
      }
      typed = true;
      wxUIActionSimulator input;
      for (const int key : m_keys) input.Char(key);
    });
    m_timer.Start(20);
  }
  ~MenuKeys() { m_timer.Stop(); }
  MenuKeys(const MenuKeys&) = delete;
  MenuKeys& operator=(const MenuKeys&) = delete;

  bool typed = false;

 private:
  std::vector<int> m_keys;
  std::function<void()> m_atOpen;
  wxTimer m_timer;
  int m_ticks = 0;
};

// While it lives, the item texts of every menu of the program opened over
// the window (submenus left out), in the order they opened. A menu of the
// desktop's own (a text field's) is no menu of the program's and is never
// recorded.
class ShownMenus {
 public:
  explicit ShownMenus(wxWindow* owner) : m_owner(owner) { m_owner->Bind(wxEVT_MENU_OPEN, &ShownMenus::OnOpen, this); }
  ~ShownMenus() { m_owner->Unbind(wxEVT_MENU_OPEN, &ShownMenus::OnOpen, this); }
  ShownMenus(const ShownMenus&) = delete;
  ShownMenus& operator=(const ShownMenus&) = delete;

  std::vector<std::vector<std::string>> menus;

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    const wxMenu* menu = event.GetMenu();
    if (menu == nullptr || menu->GetParent() != nullptr) return;
    std::vector<std::string> texts;
    for (const wxMenuItem* item : menu->GetMenuItems())
      texts.push_back(item->IsSeparator() ? std::string("-") : item->GetItemLabelText().utf8_string());
    menus.push_back(std::move(texts));
  }

  wxWindow* m_owner;
};
