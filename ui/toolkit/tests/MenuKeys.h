#pragma once
// Keys typed into the next popup menu a test opens: the menu is tracked in a
// loop of its own, so the keys come from a timer once the menu has been open
// for a few ticks.
#include "ui/toolkit/menus/OoPopupMenu.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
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
