/*
 * Turns the description of a standard child window into a toolkit control and carries the
 * control's events back to its parent as numeric codes. MakeNativeWindow picks a maker by class
 * name, the maker translates the style bits, and RouteNotifications then binds handlers that look
 * the codes up in one shared table. Each control also has a WxNativeChild part, which may own the
 * object wrapping it and deletes that object with the window. The remaining functions serve the
 * keyboard: finding an item by its first letters, sharing keys between an edit field and its
 * parent, and moving or recalling the focus.
 */
#include "ui/toolkit/wx/WxNativePeers.h"

#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/wx/WxItemListBox.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace {

// Style bits of the desktop's standard controls.
constexpr std::uint32_t kGroupStart = 0x00020000u;
constexpr std::uint32_t kClientEdge = 0x00000200u;  // extended style
// The bits below mean different things for different classes: 0x0002 is right alignment for an
// edit field, sorting for a list box and vertical for a track bar. Each may be tested only in the
// branch of its own class.
constexpr std::uint32_t kEditCenter = 0x0001u;
constexpr std::uint32_t kEditRight = 0x0002u;
constexpr std::uint32_t kEditMultiLine = 0x0004u;
constexpr std::uint32_t kEditPassword = 0x0020u;
constexpr std::uint32_t kEditReadOnly = 0x0800u;
constexpr std::uint32_t kEditWantReturn = 0x1000u;
constexpr std::uint32_t kStaticCenter = 0x0001u;
constexpr std::uint32_t kStaticRight = 0x0002u;
constexpr std::uint32_t kListSort = 0x0002u;
constexpr std::uint32_t kListMultiple = 0x0008u;
constexpr std::uint32_t kListOwnerDrawFixed = 0x0010u;
constexpr std::uint32_t kListExtended = 0x0800u;
constexpr std::uint32_t kComboSort = 0x0100u;
constexpr std::uint32_t kProgressVertical = 0x0004u;
constexpr std::uint32_t kTrackAutoTicks = 0x0001u;
constexpr std::uint32_t kTrackVertical = 0x0002u;
constexpr std::uint32_t kScrollVertical = 0x0001u;
// Dialog codes.
constexpr int kWantTab = 0x0002;
constexpr int kWantAllKeys = 0x0004;

// The characters go through unsigned char because toupper is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// One row of the table: a toolkit event, the kind of window it comes from, and the code the parent
// gets. Type and kind together are the key, since a focus gain is 6 from a button, 4 from a list
// box and 3 from a combo box.
struct Notification {
  wxEventType type;
  int kind;
  int code;
};

// Toolkit events of the plain-window kinds and the codes they come to.
const std::vector<Notification>& NotificationTable() {
  // Built at the first call and not at load, because the toolkit's event types get their numbers
  // only while the program starts.
  static const std::vector<Notification> table = {
      {wxEVT_BUTTON, kWindowButton, kNotifyClicked},
      {wxEVT_CHECKBOX, kWindowButton, kNotifyClicked},
      {wxEVT_RADIOBUTTON, kWindowButton, kNotifyClicked},
      {wxEVT_SET_FOCUS, kWindowButton, 6},
      {wxEVT_KILL_FOCUS, kWindowButton, 7},
      {wxEVT_TEXT, kWindowEdit, kNotifyEditChange},
      {wxEVT_SET_FOCUS, kWindowEdit, kNotifyEditSetFocus},
      {wxEVT_KILL_FOCUS, kWindowEdit, kNotifyEditKillFocus},
      {wxEVT_LISTBOX, kWindowListBox, kNotifySelChange},
      {wxEVT_LISTBOX_DCLICK, kWindowListBox, 2},
      {wxEVT_SET_FOCUS, kWindowListBox, 4},
      {wxEVT_KILL_FOCUS, kWindowListBox, 5},
      {wxEVT_CHOICE, kWindowDropList, kNotifySelChange},
      {wxEVT_SET_FOCUS, kWindowDropList, 3},
      {wxEVT_KILL_FOCUS, kWindowDropList, kNotifyComboKillFocus},
      {wxEVT_COMBOBOX, kWindowComboBox, kNotifySelChange},
      {wxEVT_TEXT, kWindowComboBox, 5},
      {wxEVT_SET_FOCUS, kWindowComboBox, 3},
      {wxEVT_KILL_FOCUS, kWindowComboBox, kNotifyComboKillFocus},
      {wxEVT_COMBOBOX_DROPDOWN, kWindowComboBox, 7},
      {wxEVT_COMBOBOX_CLOSEUP, kWindowComboBox, 8},
  };
  return table;
}

// The object behind the window's parent, or null when there is no parent or its object is not an
// OoWindow. The handlers ask at each event, so they hold no pointer to the parent; with null the
// notification is dropped.
OoWindow* ParentObject(const wxWindow* window) {
  return window->GetParent() == nullptr ? nullptr : dynamic_cast<OoWindow*>(OoWnd::FromPeer(window->GetParent()));
}

// Sends the child's notifications to its parent window.
void RouteNotifications(wxWindow* window) {
  const int kind = ClassifyWindow(window);
  std::vector<wxEventType> bound;
  for (const Notification& entry : NotificationTable()) {
    // One handler per event type: the handler finds its code by type and kind, so a second binding
    // for the same pair would report each event twice.
    if (entry.kind != kind || std::find(bound.begin(), bound.end(), entry.type) != bound.end()) continue;
    bound.push_back(entry.type);
    const wxEventType type = entry.type;
    window->Bind(wxEventTypeTag<wxEvent>(type), [window, kind, type](wxEvent& event) {
      // Skipping lets the control's own handling go on; without it a native control would miss its
      // focus events. It is done before the parent is called, so nothing touches the event
      // afterwards.
      event.Skip();
      int code = 0;
      if (!NotificationCodeOf(type, kind, code)) return;
      if (OoWindow* parent = ParentObject(window)) parent->OnControlChanged(ControlIdOf(window), code, window);
    });
  }
  // A slider moved by the user tells its parent, as an edit left does.
  if (auto* slider = dynamic_cast<wxSlider*>(window)) {
    slider->Bind(wxEVT_SLIDER, [slider](wxCommandEvent& event) {
      event.Skip();
      if (OoWindow* parent = ParentObject(slider)) parent->HandleMessage(MsgControlChanged, ControlIdOf(slider), 0);
    });
  }
  if (auto* notebook = dynamic_cast<wxNotebook*>(window)) {
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [notebook](wxBookCtrlEvent& event) {
      event.Skip();
      if (OoWindow* parent = ParentObject(notebook)) parent->RouteNotify(ControlIdOf(notebook), kNotifyTabSelChange);
    });
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [notebook](wxBookCtrlEvent& event) {
      event.Skip();
      if (OoWindow* parent = ParentObject(notebook)) parent->RouteNotify(ControlIdOf(notebook), kNotifyTabSelChanging);
    });
  }
}

// Either the border style or the extended client edge keeps the control's default border (0); with
// neither, the border is switched off.
long BorderOf(const OoWindowSpec& spec) {
  return (spec.style & kStyleBorder) != 0 || (spec.exStyle & kClientEdge) != 0 ? 0L : static_cast<long>(wxBORDER_NONE);
}

wxWindow* MakeButton(wxWindow* parent, const OoWindowSpec& spec, const wxPoint& pos, const wxSize& size, long extra) {
  const wxString text = wxString::FromUTF8(spec.text);
  // The low four bits are one number, not separate flags: a style ending in hex 3 is a check box,
  // one ending in 9 a radio button. Numbers without a case become a push button.
  switch (spec.style & 0xFu) {
    case 2:
    case 3:
      return new WxNativePeer<wxCheckBox>(spec, parent, wxID_ANY, text, pos, size, extra);
    case 5:
    case 6:
      return new WxNativePeer<wxCheckBox>(spec, parent, wxID_ANY, text, pos, size, extra | wxCHK_3STATE);
    case 4:
    case 9:
      return new WxNativePeer<wxRadioButton>(spec, parent, wxID_ANY, text, pos, size,
                                             extra | ((spec.style & kGroupStart) != 0 ? wxRB_GROUP : 0));
    case 7:
      return new WxNativePeer<wxStaticBox>(spec, parent, wxID_ANY, text, pos, size, extra);
    case 11:
      return new WxNativePeer<wxBitmapButton>(spec, parent, wxID_ANY, wxBitmapBundle(), pos, size, extra);
    default:
      return new WxNativePeer<wxButton>(spec, parent, wxID_ANY, text, pos, size, extra);
  }
}

wxWindow* MakeEdit(wxWindow* parent, const OoWindowSpec& spec, const wxPoint& pos, const wxSize& size, long extra) {
  long style = extra | BorderOf(spec);
  // Wanting Return also makes the field multi-line, even when the multi-line bit is not set.
  if ((spec.style & (kEditMultiLine | kEditWantReturn)) != 0) style |= wxTE_MULTILINE;
  if ((spec.style & kEditPassword) != 0) style |= wxTE_PASSWORD;
  if ((spec.style & kEditReadOnly) != 0) style |= wxTE_READONLY;
  if ((spec.style & kEditRight) != 0)
    style |= wxTE_RIGHT;
  else if ((spec.style & kEditCenter) != 0)
    style |= wxTE_CENTRE;
  // A field that wants all characters must also ask for Tab and Enter, which the toolkit otherwise
  // keeps for moving the focus and for the default button.
  if ((extra & wxWANTS_CHARS) != 0) style |= wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER;
  return new WxNativePeer<wxTextCtrl>(spec, parent, wxID_ANY, wxString::FromUTF8(spec.text), pos, size, style);
}

wxWindow* MakeStatic(wxWindow* parent, const OoWindowSpec& spec, const wxPoint& pos, const wxSize& size, long extra) {
  // Without this flag the label would resize itself to each new text and lose the rectangle it was
  // given.
  long style = extra | wxST_NO_AUTORESIZE;
  // The alignment is compared as a whole number, so 3 is neither right nor centred although it
  // contains both bits.
  if ((spec.style & 0xFu) == kStaticRight)
    style |= wxALIGN_RIGHT;
  else if ((spec.style & 0xFu) == kStaticCenter)
    style |= wxALIGN_CENTRE_HORIZONTAL;
  return new WxNativePeer<wxStaticText>(spec, parent, wxID_ANY, wxString::FromUTF8(spec.text), pos, size, style);
}

wxWindow* MakeListBox(wxWindow* parent, const OoWindowSpec& spec, const wxPoint& pos, const wxSize& size, long extra) {
  long style = extra | BorderOf(spec);
  // An owner-drawn list is the toolkit's virtual list of one selection,
  // whose items' rectangles can be read.
  if ((spec.style & kListOwnerDrawFixed) != 0)
    return new WxNativePeer<WxItemListBox>(spec, parent, wxID_ANY, pos, size, style);
  // Extended selection wins when both bits are set. Owner-drawn lists have returned above, so
  // neither these bits nor the sort bit affect them.
  if ((spec.style & kListExtended) != 0)
    style |= wxLB_EXTENDED;
  else if ((spec.style & kListMultiple) != 0)
    style |= wxLB_MULTIPLE;
  if ((spec.style & kListSort) != 0) style |= wxLB_SORT;
  return new WxNativePeer<wxListBox>(spec, parent, wxID_ANY, pos, size, 0, nullptr, style);
}

wxWindow* MakeComboBox(wxWindow* parent, const OoWindowSpec& spec, const wxPoint& pos, const wxSize& size, long extra) {
  const long sort = (spec.style & kComboSort) != 0 ? wxCB_SORT : 0;
  // The rectangle's height includes the dropped list; the closed box takes
  // its own height, the list sizes itself when it drops.
  const wxSize closed(size.x, wxDefaultCoord);
  // The low two bits are a number again: 2 is the box with an edit field, and 0, 1 and 3 give a
  // pure choice list. Only the editable box takes the description's text.
  if ((spec.style & 3u) == 2u)
    return new WxNativePeer<wxComboBox>(spec, parent, wxID_ANY, wxString::FromUTF8(spec.text), pos, closed, 0, nullptr,
                                        extra | sort | wxCB_DROPDOWN);
  return new WxNativePeer<wxChoice>(spec, parent, wxID_ANY, pos, closed, 0, nullptr, extra | sort);
}

// Sees every focus change before the windows do.
class FocusWatch : public wxEventFilter {
 public:
  // Remembers the last two different windows that gained the focus. A repeated event for the
  // current window is ignored, as it would otherwise overwrite the previous one with the same
  // window.
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_SET_FOCUS) {
      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
      if (window != nullptr && window != m_current.get()) {
        m_previous = m_current;
        m_current = window;
      }
    }
    // The filter only watches: this answer lets the event take its normal course.
    return Event_Skip;
  }
  // If A and then B gained the focus, asking for B gives A. Asking for a window C whose focus
  // event has not been seen here gives B, the last one known.
  wxWindow* Before(const wxWindow* focused) const {
    return focused == m_current.get() ? m_previous.get() : m_current.get();
  }

 private:
  // Weak references turn null when their window is destroyed, so the answer is never a dangling
  // pointer.
  wxWeakRef<wxWindow> m_current;
  wxWeakRef<wxWindow> m_previous;
};

// Returned by reference, so that starting and stopping the watch can both replace the pointer.
FocusWatch*& TheFocusWatch() {
  static FocusWatch* watch = nullptr;
  return watch;
}

}  // namespace

// The call that starts the watch has no history yet and answers null; whoever needs the answer
// later has to call once early.
wxWindow* FocusBefore(const wxWindow* focused) {
  FocusWatch*& watch = TheFocusWatch();
  if (watch == nullptr) {
    watch = new FocusWatch();
    wxEvtHandler::AddFilter(watch);
  }
  return watch->Before(focused);
}

void StopFocusWatch() {
  FocusWatch*& watch = TheFocusWatch();
  if (watch == nullptr) return;
  // The toolkit keeps the bare pointer, so the filter is taken out before it is deleted. Resetting
  // the pointer lets a later FocusBefore start again with an empty memory.
  wxEvtHandler::RemoveFilter(watch);
  delete watch;
  watch = nullptr;
}

// On false the object still belongs to the caller.
bool WxNativeChild::TakeOwnership(OoWnd* object) {
  if (m_owner != nullptr || object == nullptr) return false;
  m_owner = object;
  return true;
}

// Runs from the peer's destructor, while the control part still exists. The pointer is cleared
// first, so Owner() already answers null during the teardown and a second call does nothing; the
// object hears that its peer is gone before it is deleted.
void WxNativeChild::ReleaseOwner() {
  OoWnd* object = m_owner;
  m_owner = nullptr;
  if (object == nullptr) return;
  object->PeerDestroyed();
  delete object;
}

// The cast goes sideways from the window to its other base class, which works only at run time; a
// null window gives null.
WxNativeChild* NativeChildOf(const wxWindow* window) {
  return const_cast<WxNativeChild*>(dynamic_cast<const WxNativeChild*>(window));
}

long WxStyleOfDlgCode(int code) { return (code & (kWantTab | kWantAllKeys)) != 0 ? wxWANTS_CHARS : 0; }

// Leaves code untouched when no row fits.
bool NotificationCodeOf(wxEventType type, int kind, int& code) {
  for (const Notification& entry : NotificationTable()) {
    if (entry.type == type && entry.kind == kind) {
      code = entry.code;
      return true;
    }
  }
  return false;
}

wxWindow* MakeNativeWindow(wxWindow* parent, const OoWindowSpec& spec, long extraStyle) {
  if (parent == nullptr) return nullptr;
  const std::string name = Upper(spec.className);
  const wxPoint pos(spec.rect.left, spec.rect.top);
  // At least 1 by 1: an empty or inverted rectangle would give 0 or negative sizes, and the
  // toolkit reads -1 as a request for its default size.
  const wxSize size(std::max(1, spec.rect.Width()), std::max(1, spec.rect.Height()));
  wxWindow* window = nullptr;
  if (name == "BUTTON") {
    window = MakeButton(parent, spec, pos, size, extraStyle);
  } else if (name == "GROUPBOX") {
    window =
        new WxNativePeer<wxStaticBox>(spec, parent, wxID_ANY, wxString::FromUTF8(spec.text), pos, size, extraStyle);
  } else if (name == "EDIT") {
    window = MakeEdit(parent, spec, pos, size, extraStyle);
  } else if (name == "STATIC") {
    window = MakeStatic(parent, spec, pos, size, extraStyle);
  } else if (name == "LISTBOX") {
    window = MakeListBox(parent, spec, pos, size, extraStyle);
  } else if (name == "COMBOBOX") {
    window = MakeComboBox(parent, spec, pos, size, extraStyle);
  } else if (name == "MSCTLS_PROGRESS32") {
    const long style = (spec.style & kProgressVertical) != 0 ? wxGA_VERTICAL : wxGA_HORIZONTAL;
    window = new WxNativePeer<wxGauge>(spec, parent, wxID_ANY, 100, pos, size, extraStyle | style | wxGA_SMOOTH);
  } else if (name == "MSCTLS_TRACKBAR32") {
    long style = (spec.style & kTrackVertical) != 0 ? wxSL_VERTICAL : wxSL_HORIZONTAL;
    if ((spec.style & kTrackAutoTicks) != 0) style |= wxSL_AUTOTICKS;
    window = new WxNativePeer<wxSlider>(spec, parent, wxID_ANY, 0, 0, 100, pos, size, extraStyle | style);
  } else if (name == "SYSTABCONTROL32") {
    window = new WxNativePeer<wxNotebook>(spec, parent, wxID_ANY, pos, size, extraStyle);
  } else if (name == "SCROLLBAR") {
    const long style = (spec.style & kScrollVertical) != 0 ? wxSB_VERTICAL : wxSB_HORIZONTAL;
    window = new WxNativePeer<wxScrollBar>(spec, parent, wxID_ANY, pos, size, extraStyle | style);
  } else {
    // The invisible tab stops, the placeholders of custom classes, and
    // classes we do not know: a plain window in the dialog's colour.
    window = new WxNativePeer<WxTabStopWindow>(spec, parent, wxID_ANY, pos, size,
                                               extraStyle | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    if (name != "TABHELPER" && name != "DUMMYCONTROL")
      window->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
  }
  window->Enable((spec.style & kStyleDisabled) == 0);
  window->Show((spec.style & kStyleVisible) != 0);
  // Bound last, so events that making, enabling and showing the control set off at once are not
  // reported to the parent.
  RouteNotifications(window);
  return window;
}

int FindItemStartingWith(const wxItemContainerImmutable& items, const std::string& text) {
  // An empty text begins every item; it selects none.
  if (text.empty()) return wxNOT_FOUND;
  const wxString prefix = wxString::FromUTF8(text).Lower();
  // The first match in list order wins: "be" finds "Berlin" before a later "Bern".
  for (unsigned int i = 0; i < items.GetCount(); ++i)
    if (items.GetString(i).Lower().StartsWith(prefix)) return static_cast<int>(i);
  return wxNOT_FOUND;
}

// A window that is no text entry passes every key on.
bool EditFieldPassesKey(wxWindow* field, int key, bool control, bool shift) {
  auto* entry = dynamic_cast<wxTextEntry*>(field);
  if (entry == nullptr) return true;
  long start = 0;
  long end = 0;
  entry->GetSelection(&start, &end);
  const bool selected = start != end;
  switch (key) {
    case kKeySpace:
      return control || shift;
    case kKeyHome:
    case kKeyLeft:
      if (key == kKeyHome && control) return true;
      return start == 0 && !selected;
    case kKeyEnd:
    case kKeyRight: {
      if (key == kKeyEnd && control) return true;
      if (selected) return false;
      long column = start;
      long lineLength = entry->GetLastPosition();
      // In a multi-line field the end is that of the caret's line. With the lines "ab" and "cd", a
      // caret after "ab" has column 2 of 2 and passes the key; one after "c" has column 1 of 2 and
      // keeps it.
      if (auto* text = dynamic_cast<wxTextCtrl*>(field); text != nullptr && text->IsMultiLine()) {
        long line = 0;
        if (text->PositionToXY(start, &column, &line)) lineLength = text->GetLineLength(line);
      }
      return column >= lineLength;
    }
    default:
      return true;
  }
}

wxWindow* NeighbourTabStop(const wxWindow* window, bool forward) {
  if (window == nullptr || window->GetParent() == nullptr) return nullptr;
  const wxWindowList& siblings = window->GetParent()->GetChildren();
  std::vector<wxWindow*> order(siblings.begin(), siblings.end());
  const auto at = std::find(order.begin(), order.end(), window);
  if (at == order.end()) return nullptr;
  const std::size_t count = order.size();
  const std::size_t self = static_cast<std::size_t>(at - order.begin());
  // Starts at 1 and stops before count, so the window itself is never its own neighbour.
  for (std::size_t step = 1; step < count; ++step) {
    // Adding count before subtracting keeps the unsigned index from wrapping below zero: back from
    // 0 among 4 siblings is (0 + 4 - 1) % 4 = 3.
    wxWindow* candidate = order[forward ? (self + step) % count : (self + count - step) % count];
    if (candidate->IsShown() && candidate->IsEnabled() && candidate->AcceptsFocusFromKeyboard()) return candidate;
  }
  return nullptr;
}
