#pragma once
// OoPopupMenu: the context menu of grids, graphs and lists, made on the
// stack for one use: built from item texts (with command ids and enable
// bits) or from a menu resource, adjusted, tracked, destroyed. Track shows
// it at a screen point and answers the command chosen (0 when dismissed); the
// caller acts on the id, no command is sent anywhere.
//
// Long text menus break into columns so that they fit the work area; GTK
// shows one column whatever the breaks, which are kept all the same
// (GetColumnStarts). One menu is tracked at a time in the whole process.
#include "drawing/holder/OoMenuItem.h"
#include "foundation/values/OoPoint.h"

#include <memory>
#include <string>
#include <vector>

class wxMenu;
class wxWindow;

class OoPopupMenu {
 public:
  // The text of a separator, exactly.
  static constexpr const char* kSeparatorText = "%sep%";
  // Item i gets command id 101 + i (separators count).
  explicit OoPopupMenu(const std::vector<std::string>& texts);
  // Ids copied from commandIds (missing ones are 0).
  OoPopupMenu(const std::vector<std::string>& texts, const std::vector<int>& commandIds);
  // As above; then each item below the number of bits is enabled by its bit.
  OoPopupMenu(const std::vector<std::string>& texts, const std::vector<int>& commandIds,
              const std::vector<bool>& enableBits);
  // The first popup of the menu resource; no menu when the resource is
  // missing, unreadable or has no popup.
  explicit OoPopupMenu(int resourceId);
  // By resource name ("menu-NAME.xml"); a function, since a constructor
  // taking a name would make a braced pair of texts ambiguous.
  static OoPopupMenu FromResourceName(const std::string& name);
  ~OoPopupMenu();
  OoPopupMenu(OoPopupMenu&&) noexcept;
  OoPopupMenu& operator=(OoPopupMenu&&) noexcept;
  OoPopupMenu(const OoPopupMenu&) = delete;
  OoPopupMenu& operator=(const OoPopupMenu&) = delete;

  // Items the caller adds: their ids are not recorded (RegisterCommand does).
  void AppendItem(int id, const std::string& text);
  // The menu takes the submenu over.
  void AppendSubmenu(wxMenu* submenu, const std::string& title);
  void AppendSeparator();
  // Appends menu entries kept as data (submenus, separators, commands) and
  // records the ids of the commands among them.
  void AppendItems(const std::vector<OoMenuItem>& items);
  // Before the item with command id beforeId; appended when none has it.
  void InsertItem(int beforeId, int id, const std::string& text);
  // Records an item the caller appended.
  void RegisterCommand(int id);
  // The largest recorded id, at least 100.
  int MaxCommandId() const;

  // Nothing for id 0, an unknown id or without a menu.
  void CheckItem(int id, bool on);
  // Answers whether the item was enabled before (false for an unknown id);
  // nothing for id 0; without a menu answers enable.
  bool EnableItem(int id, bool enable);
  // The same by 1-based position.
  bool EnableItemAt(int position, bool enable);
  // The recorded id at 1-based index, 0 outside 1 ... count.
  int GetCommandAt(int index) const;

  // Shows the menu at the screen point over owner (a hidden tracker window
  // when null) and answers the id chosen; 0 when dismissed, without a menu,
  // or while another menu is tracked.
  int Track(const OoPoint& screenPoint, wxWindow* owner = nullptr);
  // Track, then the 1-based position of the id among the recorded ones; 0
  // when not found.
  int TrackIndex(const OoPoint& screenPoint, wxWindow* owner = nullptr);

  int GetCount() const { return m_count; }
  bool HasMenu() const { return m_popup != nullptr; }
  wxMenu* GetPopup() const { return m_popup.get(); }
  bool IsItemEnabled(int position) const;
  // The 0-based positions that start a new column.
  const std::vector<int>& GetColumnStarts() const { return m_columnStarts; }

  // Rows per column: the work area's height over the line height plus one.
  static int RowsPerColumn(int workAreaHeight, int lineHeight);
  // Whether the item at position starts a column: positions above 0 that are
  // multiples of rows - 1; none when fewer than two rows fit.
  static bool StartsColumn(int position, int rows);
  // The rows of the system's menu font in the desktop's work area.
  static int ScreenRowsPerColumn();
  // Whether a menu is being tracked now.
  static bool IsTracking();

 private:
  OoPopupMenu() = default;
  void BuildFromTexts(const std::vector<std::string>& texts, const std::vector<int>& commandIds);
  void BuildFromResource(const std::vector<OoMenuItem>& bar);

  std::unique_ptr<wxMenu> m_popup;
  int m_count = 0;
  std::vector<bool> m_enabled;
  std::vector<int> m_commandIds;
  std::vector<int> m_columnStarts;
};
