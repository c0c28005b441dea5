#pragma once
// OoColorDialog: the program's colour chooser, the desktop's colour dialog
// over a parent with the caption given, preset to a colour. The graph UI
// hook's colour choice (ChooseColor, and ChooseColorFor with its "Color of "
// title) runs it.
#include "foundation/values/OoColor.h"

#include <string>

class wxWindow;

class OoColorDialog {
 public:
  OoColorDialog(wxWindow* parent, std::string title, OoColor color);
  // 1 when the user accepted a colour (GetColor then holds it), 2 (Cancel)
  // otherwise.
  int DoModal();
  OoColor GetColor() const { return m_color; }
  const std::string& GetTitle() const { return m_title; }

 private:
  std::string m_title;
  wxWindow* m_parent;
  OoColor m_color;
};
