/*
 * Builds a wxMenu from texts or from a menu resource, lets the caller adjust it, then shows it and
 * turns the user's pick into a command id or an index. Beside the wxMenu it keeps a record of
 * command ids with a count; the build functions fill it and RegisterCommand extends it. Positions
 * given to EnableItemAt count the wxMenu's own items, while GetCommandAt and TrackIndex count the
 * record, so the two part ways once items are added unrecorded. When a resource gives no popup the
 * wxMenu stays null and the other methods fall back to doing nothing or to a fixed answer.
 */
#include "ui/toolkit/menus/OoPopupMenu.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <stdexcept>

namespace {

// One above kLeastMaxId, so MaxCommandId() + 1 on a menu without records gives the first automatic
// id, 101.
constexpr int kFirstTextId = 101;
constexpr int kLeastMaxId = 100;

// One menu is tracked at a time in the whole process.
bool g_tracking = false;

// Separators use up a number too: "A", "%sep%", "B" get 101, 102 and 103, so B answers 103 and its
// index is 3.
std::vector<int> NumberedIds(std::size_t count) {
  std::vector<int> ids(count);
  for (std::size_t i = 0; i < count; ++i) ids[i] = kFirstTextId + static_cast<int>(i);
  return ids;
}

// Appends the entries of a menu resource's popup; nested popups become
// submenus.
void FillFromItems(wxMenu& menu, const std::vector<OoMenuItem>& items) {
  for (const OoMenuItem& item : items) {
    // Tested before the text, so an entry with nested items becomes a submenu even if its title is
    // empty. A popup entry without nested items is handled as a separator or a plain command.
    if (!item.submenu.empty()) {
      auto* sub = new wxMenu();
      FillFromItems(*sub, item.submenu);
      // The parent menu owns the submenu from here on and deletes it with itself.
      menu.AppendSubMenu(sub, wxString::FromUTF8(item.text));
    } else if (item.text.empty()) {
      menu.AppendSeparator();
    } else {
      menu.Append(ToMenuItemId(item.id), wxString::FromUTF8(item.text));
    }
  }
}

// The resource's menu bar, or nothing when it is missing or broken.
std::vector<OoMenuItem> ReadBar(const auto& idOrName) {
  try {
    return LoadMenuResource(idOrName);
  } catch (const std::runtime_error& error) {
    wxLogWarning("%s", wxString::FromUTF8(error.what()));
    // An empty bar makes BuildFromResource return early, which leaves the object without a menu.
    // Exceptions other than runtime_error pass through to the caller.
    return {};
  }
}

// Ends a tracking however its popup comes back.
class TrackingScope {
 public:
  TrackingScope() { g_tracking = true; }
  ~TrackingScope() { g_tracking = false; }
  // A copy's destructor would clear the flag while the menu is still up.
  TrackingScope(const TrackingScope&) = delete;
  TrackingScope& operator=(const TrackingScope&) = delete;
};

// The window a menu without an owner is shown from: a borderless 1 x 1
// frame at the point, destroyed afterwards.
class TrackerWindow {
 public:
  explicit TrackerWindow(const OoPoint& point)
      : m_frame(new wxFrame(nullptr, wxID_ANY, "Tracker", wxPoint(point.x, point.y), wxSize(1, 1),
                            wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxBORDER_NONE | wxSTAY_ON_TOP)) {
    m_frame->Show();
  }
  // Destroy rather than delete, as wxWidgets wants for top-level windows: the frame may still have
  // events pending, and its deletion can be put off until they are handled.
  ~TrackerWindow() { m_frame->Destroy(); }
  TrackerWindow(const TrackerWindow&) = delete;
  TrackerWindow& operator=(const TrackerWindow&) = delete;
  wxWindow* Get() const { return m_frame; }

 private:
  wxFrame* m_frame;
};

}  // namespace

OoPopupMenu::OoPopupMenu(const std::vector<std::string>& texts) { BuildFromTexts(texts, NumberedIds(texts.size())); }

OoPopupMenu::OoPopupMenu(const std::vector<std::string>& texts, const std::vector<int>& commandIds) {
  BuildFromTexts(texts, commandIds);
}

OoPopupMenu::OoPopupMenu(const std::vector<std::string>& texts, const std::vector<int>& commandIds,
                         const std::vector<bool>& enableBits) {
  BuildFromTexts(texts, commandIds);
  // Surplus bits are ignored and items beyond the last bit stay enabled. With 5 items and bits {1,
  // 0}, only the second item is disabled.
  const std::size_t shown = std::min(enableBits.size(), static_cast<std::size_t>(m_count));
  for (std::size_t i = 0; i < shown; ++i) EnableItemAt(static_cast<int>(i) + 1, enableBits[i]);
}

OoPopupMenu::OoPopupMenu(int resourceId) { BuildFromResource(ReadBar(resourceId)); }

OoPopupMenu OoPopupMenu::FromResourceName(const std::string& name) {
  OoPopupMenu menu;
  menu.BuildFromResource(ReadBar(name));
  return menu;
}

// Defined here, where wxMenu is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
OoPopupMenu::~OoPopupMenu() = default;
OoPopupMenu::OoPopupMenu(OoPopupMenu&&) noexcept = default;
OoPopupMenu& OoPopupMenu::operator=(OoPopupMenu&&) noexcept = default;

void OoPopupMenu::BuildFromTexts(const std::vector<std::string>& texts, const std::vector<int>& commandIds) {
  m_count = static_cast<int>(texts.size());
  m_enabled.assign(texts.size(), false);
  m_commandIds.assign(texts.size(), 0);
  // Surplus ids are dropped, and texts without an id keep the 0 assigned above.
  std::copy_n(commandIds.begin(), std::min(commandIds.size(), texts.size()), m_commandIds.begin());
  m_popup = std::make_unique<wxMenu>();
  const int rows = texts.empty() ? 0 : ScreenRowsPerColumn();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int position = static_cast<int>(i);
    if (texts[i] == kSeparatorText) {
      m_popup->AppendSeparator();
    } else {
      // With 50 rows a break comes before positions 49, 98 and so on. Positions count separators,
      // but a separator itself never starts a column: if one stands at 49, the next break is at
      // 98.
      if (StartsColumn(position, rows)) {
        m_popup->Break();
        m_columnStarts.push_back(position);
      }
      m_popup->Append(ToMenuItemId(m_commandIds[i]), wxString::FromUTF8(texts[i]));
    }
    m_enabled[i] = true;
  }
}

void OoPopupMenu::BuildFromResource(const std::vector<OoMenuItem>& bar) {
  // Bar entries without nested items are passed over, as only a popup can be shown as a context
  // menu.
  const auto first = std::find_if(bar.begin(), bar.end(), [](const OoMenuItem& item) { return !item.submenu.empty(); });
  if (first == bar.end()) return;
  m_popup = std::make_unique<wxMenu>();
  FillFromItems(*m_popup, first->submenu);
  // FillFromItems adds one wxMenu item per entry, so at this point record index and menu position
  // agree.
  m_count = static_cast<int>(first->submenu.size());
  m_enabled.assign(first->submenu.size(), true);
  m_commandIds.clear();
  // As the desktop reads them: a separator's id is 0, a submenu's -1.
  for (const OoMenuItem& item : first->submenu) m_commandIds.push_back(item.submenu.empty() ? item.id : -1);
  for (int position = 1; position <= m_count; ++position) EnableItemAt(position, true);
}

void OoPopupMenu::AppendItem(int id, const std::string& text) {
  if (m_popup) m_popup->Append(ToMenuItemId(id), wxString::FromUTF8(text));
}

void OoPopupMenu::AppendSubmenu(wxMenu* submenu, const std::string& title) {
  if (submenu == nullptr) return;
  // The caller has already given the submenu away, so without a menu to own it, it has to be
  // deleted here or it would leak.
  if (!m_popup) {
    delete submenu;
    return;
  }
  m_popup->AppendSubMenu(submenu, wxString::FromUTF8(title));
}

void OoPopupMenu::AppendSeparator() {
  if (m_popup) m_popup->AppendSeparator();
}

void OoPopupMenu::AppendItems(const std::vector<OoMenuItem>& items) {
  if (!m_popup) return;
  FillFromItems(*m_popup, items);
  // Only commands at the top level are recorded. One inside a nested popup can still be chosen and
  // answered by Track, but its id is not added to the record TrackIndex searches.
  for (const OoMenuItem& item : items)
    if (item.submenu.empty() && !item.text.empty()) RegisterCommand(item.id);
}

// Searches the top level only and leaves the record alone, so a caller who wants the new id known
// to TrackIndex must register it.
void OoPopupMenu::InsertItem(int beforeId, int id, const std::string& text) {
  if (!m_popup) return;
  const wxMenuItemList& items = m_popup->GetMenuItems();
  std::size_t position = 0;
  for (const wxMenuItem* item : items) {
    if (!item->IsSeparator() && !item->IsSubMenu() && ToCommandId(item->GetId()) == beforeId) {
      m_popup->Insert(position, ToMenuItemId(id), wxString::FromUTF8(text));
      // Leaves at once, since the insertion has changed the list this loop walks.
      return;
    }
    // Separators and submenus count although they cannot match, because Insert takes an index
    // among all items.
    ++position;
  }
  m_popup->Append(ToMenuItemId(id), wxString::FromUTF8(text));
}

// Count, ids and enable bits grow together, so that a record index means the same entry in all
// three. The new entry goes at the end of the record, wherever the item stands in the menu.
void OoPopupMenu::RegisterCommand(int id) {
  ++m_count;
  m_commandIds.push_back(id);
  m_enabled.push_back(true);
}

int OoPopupMenu::MaxCommandId() const {
  int largest = kLeastMaxId;
  for (const int id : m_commandIds) largest = std::max(largest, id);
  return largest;
}

void OoPopupMenu::CheckItem(int id, bool on) {
  if (id == 0 || !m_popup) return;
  wxMenu* owner = nullptr;
  // The search goes into submenus as well; owner receives the menu that really holds the item, and
  // the replacement below must go into that one.
  wxMenuItem* item = m_popup->FindItem(ToMenuItemId(id), &owner);
  if (item == nullptr || item->IsSeparator() || item->IsSubMenu()) return;
  if (!item->IsCheckable()) {
    // A plain item gets a check mark by becoming a check item in its place.
    if (!on) return;
    // Place, label, state and id are read first, because Destroy deletes the item and leaves the
    // pointer dangling.
    const std::size_t position = static_cast<std::size_t>(owner->GetMenuItems().IndexOf(item));
    const wxString label = item->GetItemLabel();
    const bool enabled = item->IsEnabled();
    const int itemId = item->GetId();
    owner->Destroy(item);
    item = owner->InsertCheckItem(position, itemId, label);
    item->Enable(enabled);
  }
  item->Check(on);
}

bool OoPopupMenu::EnableItem(int id, bool enable) {
  if (!m_popup) return enable;
  if (id == 0) return false;
  wxMenuItem* item = m_popup->FindItem(ToMenuItemId(id));
  if (item == nullptr) return false;
  const bool before = item->IsEnabled();
  item->Enable(enable);
  return before;
}

bool OoPopupMenu::EnableItemAt(int position, bool enable) {
  if (!m_popup) return enable;
  if (position < 1 || static_cast<std::size_t>(position) > m_popup->GetMenuItemCount()) return false;
  // Positions are 1-based here and 0-based in wxMenu; the range check above guarantees that an
  // item is found.
  wxMenuItem* item = m_popup->FindItemByPosition(static_cast<std::size_t>(position - 1));
  const bool before = item->IsEnabled();
  if (!item->IsSeparator()) item->Enable(enable);
  return before;
}

bool OoPopupMenu::IsItemEnabled(int position) const {
  if (!m_popup || position < 1 || static_cast<std::size_t>(position) > m_popup->GetMenuItemCount()) return false;
  return m_popup->FindItemByPosition(static_cast<std::size_t>(position - 1))->IsEnabled();
}

int OoPopupMenu::GetCommandAt(int index) const {
  // The second bound matters after a move, which can take the ids away while the count stays
  // behind.
  if (index < 1 || index > m_count || static_cast<std::size_t>(index) > m_commandIds.size()) return 0;
  return m_commandIds[static_cast<std::size_t>(index - 1)];
}

// A call made while another menu is up returns 0 at once. An item whose command id is 0 cannot be
// told from a dismissed menu.
int OoPopupMenu::Track(const OoPoint& screenPoint, wxWindow* owner) {
  if (g_tracking || !m_popup || wxTheApp == nullptr) return 0;
  const TrackingScope scope;
  // Declared after the scope, so the tracker window goes first and the tracking flag is cleared
  // last.
  std::unique_ptr<TrackerWindow> tracker;
  if (owner == nullptr) {
    tracker = std::make_unique<TrackerWindow>(screenPoint);
    owner = tracker->Get();
  }
  const int chosen =
      owner->GetPopupMenuSelectionFromUser(*m_popup, owner->ScreenToClient(wxPoint(screenPoint.x, screenPoint.y)));
  return chosen == wxID_NONE ? 0 : ToCommandId(chosen);
}

// With duplicate ids the first recorded position is answered, whichever of the items was clicked.
int OoPopupMenu::TrackIndex(const OoPoint& screenPoint, wxWindow* owner) {
  const int chosen = Track(screenPoint, owner);
  if (chosen == 0) return 0;
  const auto found = std::find(m_commandIds.begin(), m_commandIds.end(), chosen);
  return found == m_commandIds.end() ? 0 : static_cast<int>(found - m_commandIds.begin()) + 1;
}

int OoPopupMenu::RowsPerColumn(int workAreaHeight, int lineHeight) {
  if (workAreaHeight <= 0 || lineHeight < 0) return 0;
  // A work area 1000 high and lines of 19 give 1000 / 20 = 50 rows. The guard above keeps the
  // divisor at 1 or more.
  return workAreaHeight / (lineHeight + 1);
}

bool OoPopupMenu::StartsColumn(int position, int rows) {
  // With fewer than two rows a column would hold nothing: no breaks then.
  if (rows - 1 < 1 || position <= 0) return false;
  return position % (rows - 1) == 0;
}

int OoPopupMenu::ScreenRowsPerColumn() {
  wxScreenDC dc;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  wxCoord leading = 0;
  dc.GetTextExtent("Mg", &width, &height, &descent, &leading);
  // The external leading is added because the measured text height does not include it.
  return RowsPerColumn(GetDesktopWorkArea().Height(), height + leading);
}

bool OoPopupMenu::IsTracking() { return g_tracking; }
