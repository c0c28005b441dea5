#pragma once
// OoListBox: a list ("LISTBOX"). Its value is the selected index; "stng"
// selects the item of exactly that text (the index goes into the value)
// and reads the selected text (empty for none and for an item of 256
// characters or more). "list" rebuilds the items ("|"-joined) only when
// the text changed and keeps the selected text selected when it is still
// an item, else selects nothing. "muls" and "mlsi" select several items by
// texts or ascending indices in list order (true when every one was
// matched) and read the selected ones. A selection change (1) is a change.
//
// A list made with the style bit LBS_OWNERDRAWFIXED (kOwnerDrawnList) is
// drawn by the program's toolkit, one selection only, and answers the
// rectangles of its items; the desktop's own list answers none.
#include "ui/toolkit/controls/OoControl.h"

#include <cstdint>
#include <string>

inline constexpr std::uint32_t kOwnerDrawnList = 0x0010u;

class OoListBox : public OoControl {
 public:
  OoListBox(wxWindow* parent, int controlId);

  // The item's rectangle in the list's client area (empty while the item is
  // scrolled out of sight); false for an index out of range and for the
  // desktop's list.
  bool GetItemRect(int index, OoRect& rect) override;

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int code) override;

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  const std::string& GetListText() const { return m_listText; }

 private:
  std::string SelectedText() const;

  std::string m_listText;
};
