#pragma once
// OoMenuItem: one entry of a menu kept as data: a command id, a submenu when
// it has items, or a separator when it has no text. A disabled item is shown
// greyed and cannot be chosen.
#include <string>
#include <vector>

struct OoMenuItem {
  std::string text;
  int id = 0;
  std::vector<OoMenuItem> submenu;
  bool enabled = true;
};
