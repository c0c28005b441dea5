#pragma once
// OoDialogTemplate: a dialog laid out as data, as the template reader hands
// it over. Each item names the window class of one child ("BUTTON", "EDIT",
// "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR" or a registered custom class),
// its control id, its place and size in dialog units, its whole window style
// (WS_CHILD | WS_VISIBLE, 0x50000000, included for a child that shows) and its
// text. The dialog's font face and point size set the dialog units. The
// children are made from the items by CreateTemplateChildren and wrapped by
// the control factory.
#include <string>
#include <vector>

struct OoTemplateItem {
  std::string className;
  int id = 0;
  int x = 0, y = 0, w = 0, h = 0;
  unsigned style = 0;
  std::string text;
};

struct OoDialogTemplate {
  std::string fontFace;
  int fontSize = 0;
  int width = 0, height = 0;
  std::string title;
  unsigned style = 0;
  std::vector<OoTemplateItem> items;
};
