#pragma once
// OoTabControl: a strip of tabs ("SysTabControl32"). Its value is the current
// tab; "list" rebuilds the tabs ("|"-joined, tab i with image i when the
// strip has one) only when the text changed; "stng" is accepted and changes
// nothing. Every reflected notification is read as a change.
//
// By default the strip is the toolkit's notebook with empty pages. A strip
// made with kTabOwnerDrawFixed draws itself: each tab shows its icon at the
// tab's left edge and its label left-aligned after it, is at least the
// minimum tab width wide and the item height high, shows its title as a
// tool tip (kTabToolTips) and never takes the focus. A click on another tab
// selects it and tells the parent (changing, then changed).
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/controls/OoControl.h"

#include <cstdint>
#include <string>
#include <vector>

// The styles of a strip made in code.
inline constexpr std::uint32_t kTabForceIconLeft = 0x0010u;
inline constexpr std::uint32_t kTabForceLabelLeft = 0x0020u;
inline constexpr std::uint32_t kTabOwnerDrawFixed = 0x2000u;
inline constexpr std::uint32_t kTabToolTips = 0x4000u;
inline constexpr std::uint32_t kTabFocusNever = 0x8000u;
// The side of a tab's icon.
inline constexpr int kTabIconSize = 16;

class OoTabControl : public OoControl {
 public:
  OoTabControl(wxWindow* parent, int controlId);

  bool ReadFromWindow() override;
  bool WriteToWindow() override;
  bool OnReflectedCommand(int) override { return ReadFromWindow(); }

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  const std::string& GetListText() const { return m_listText; }
  // The tabs' titles, in tab order.
  const std::vector<std::string>& GetTitles() const { return m_titles; }
  int GetTabCount() const { return static_cast<int>(m_titles.size()); }

  // The icons of a drawn strip by resource id: tab i shows icon i.
  void SetImageIds(std::vector<int> iconIds);
  const std::vector<int>& GetImageIds() const { return m_iconIds; }
  // No tab of a drawn strip is narrower than width.
  void SetMinTabWidth(int width);
  int GetMinTabWidth() const { return m_minTabWidth; }
  // The tabs' size: the height of every tab of a drawn strip (the width is
  // the least a tab takes besides the minimum tab width).
  void SetItemSize(const OoSize& size);
  const OoSize& GetItemSize() const { return m_itemSize; }
  // A tab's rectangle in the strip's client coordinates; empty past the last.
  OoRect GetTabRect(int index) const;
  // The tab under a client point; -1 when none.
  int TabAt(const OoPoint& point) const;
  // Selects the tab; with notify the parent hears of it as of a click.
  void SelectTab(int index, bool notify);
  int GetSelectedTab() const;
  bool IsOwnerDrawn() const { return (GetSpec().style & kTabOwnerDrawFixed) != 0; }

 protected:
  wxWindow* MakePeer(wxWindow* parent) override;

 private:
  int TabWidthOf(int index) const;

  std::string m_listText;
  std::vector<std::string> m_titles;
  std::vector<int> m_iconIds;
  int m_minTabWidth = 0;
  OoSize m_itemSize{0, 0};
  int m_selected = -1;
};
