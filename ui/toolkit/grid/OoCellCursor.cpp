/*
 * Lends a grid one of five editors at a time and translates between cell values and list
 * positions. The constructor makes the controls, and ApplyFont must run before any of them has a
 * window. A mode switch or StartChoice parks the old editor and selects the new one; ShowEditorAt
 * then lays it over the cell. SetValue and GetValue go to the editor of the current mode, and for
 * the two lists they convert through the choices, whose order must match the lines of the control.
 */
#include "ui/toolkit/grid/OoCellCursor.h"

#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/custom/OoColorBox.h"
#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/controls/OoControl.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/controls/OoStaticText.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/grid/OoGridV.h"

#include <wx/window.h>

#include <string>

namespace {

constexpr int kParked = -1000;
// Every navigation key to the grid; the lists keep Up, Down, Page Up and
// Page Down to change their choice.
constexpr int kPassAllKeys = 31;
constexpr int kPassListKeys = 29;

// Takes over the control from the factory. One of an unexpected type is deleted and the member
// stays null, which is why the methods test their editors for null.
template <class T>
T* Make(OoWnd* made) {
  T* editor = dynamic_cast<T*>(made);
  if (editor == nullptr) delete made;
  return editor;
}

// Does nothing for an editor that already has a window. The window starts at the parking place,
// 100 x 20, and gets its key mask only once it exists.
void Create(OoWnd* editor, int keyMask) {
  if (editor == nullptr || editor->GetPeer() != nullptr) return;
  OoWindowSpec spec = editor->GetSpec();
  spec.rect = OoRect{kParked, kParked, kParked + 100, kParked + 20};
  if (editor->CreateWnd(&spec) == 0) return;
  editor->SetValue(OoPropertyKey("ckey"), OoValue(keyMask));
  editor->GetPeer()->Show();
}

void Park(OoWnd* editor) {
  wxWindow* peer = editor != nullptr ? editor->GetPeer() : nullptr;
  if (peer == nullptr) return;
  // Only the position changes; the size is kept.
  const wxRect r = peer->GetRect();
  peer->SetSize(kParked, kParked, r.width, r.height);
}

}  // namespace

OoCellCursor::OoCellCursor(wxWindow* parentWindow) : parent(parentWindow) {
  OoControlFactory& factory = OoControlFactory::Instance();
  m_edit = Make<OoEditText>(factory.CreateEditText(parent, kCellEditTextId));
  m_list = Make<OoDropListBox>(factory.CreateDropListBox(parent, kCellDropListId));
  m_combo = Make<OoComboBox>(factory.CreateComboBox(parent, kCellComboBoxId));
  m_label = Make<OoStaticText>(factory.CreateStaticText(parent, kCellStaticTextId));
  m_color = Make<OoColorBox>(factory.CreateColorBox(parent, kCellColorBoxId));
}

OoCellCursor::~OoCellCursor() {
  // Editors with windows belong to them; the windows go with the grid's.
  auto drop = [](OoWnd* editor) {
    if (editor != nullptr && editor->GetPeer() == nullptr) delete editor;
  };
  // Covers a cursor that is destroyed before ApplyFont. Afterwards the windows own the editors,
  // and deleting them here would free them twice.
  if (m_windowsMade) return;
  drop(m_edit);
  drop(m_list);
  drop(m_combo);
  drop(m_label);
  drop(m_color);
}

// May be called again whenever the sheet font changes: the windows are made on the first call
// only, the font is handed out on each.
void OoCellCursor::ApplyFont() {
  font = GetSheetFont();
  if (!m_windowsMade) {
    Create(m_edit, kPassAllKeys);
    Create(m_label, kPassAllKeys);
    Create(m_color, kPassAllKeys);
    Create(m_list, kPassListKeys);
    Create(m_combo, kPassListKeys);
    m_windowsMade = true;
  }
  const wxFont& wxfont = ToWxFont(font);
  for (OoWnd* editor : {static_cast<OoWnd*>(m_edit), static_cast<OoWnd*>(m_list), static_cast<OoWnd*>(m_combo),
                        static_cast<OoWnd*>(m_label), static_cast<OoWnd*>(m_color)})
    if (editor != nullptr && editor->GetPeer() != nullptr) editor->GetPeer()->SetFont(wxfont);
}

OoWnd* OoCellCursor::CurrentEditor() const {
  switch (mode) {
    case kDropList:
      return m_list;
    case kComboBox:
      return m_combo;
    case kStaticText:
      return m_label;
    case kColorBox:
      return m_color;
    // Edit text mode lands here, as would a mode outside the enumeration.
    default:
      return m_edit;
  }
}

wxWindow* OoCellCursor::CurrentEditorWindow() const {
  OoWnd* editor = CurrentEditor();
  return editor != nullptr ? editor->GetPeer() : nullptr;
}

void OoCellCursor::SwitchToEditText() {
  if (mode == kEditText) return;
  // HideEditor parks the editor of the current mode, so it must run before mode changes. In the
  // other order the new editor would be parked and the old one would stay over the cell. The other
  // switches and StartChoice keep the same order.
  HideEditor();
  mode = kEditText;
}

void OoCellCursor::SwitchToStaticText() {
  if (mode == kStaticText) return;
  HideEditor();
  mode = kStaticText;
}

void OoCellCursor::SwitchToColorBox() {
  if (mode == kColorBox) return;
  HideEditor();
  mode = kColorBox;
}

void OoCellCursor::EditChoice(const OoChoiceList& list, bool text, bool addMissing) {
  StartChoice(list, text, addMissing, kDropList);
}

void OoCellCursor::EditChoiceOfList(const OoChoiceList& list, bool text, bool addMissing) {
  StartChoice(list, text, addMissing, kComboBox);
}

// Choices, byText and mode are all set before the list is written, because CurrentEditor and
// ListText depend on them. The cursor stays marked hidden until ShowEditorAt.
void OoCellCursor::StartChoice(const OoChoiceList& list, bool text, bool addMissing, int newMode) {
  HideEditor();
  choices = list;
  byText = text ? 1 : 0;
  mode = newMode;
  // Added before ListText runs, so that the control gets a line for it too.
  if (addMissing) choices.Add("<missing>", kMissingChoiceId);
  OoWnd* editor = CurrentEditor();
  if (editor == nullptr) return;
  if (wxWindow* peer = editor->GetPeer()) peer->SetFont(ToWxFont(font));
  editor->SetValue(OoPropertyKey("list"), OoValue(ListText()));
  FocusEditor();
}

// Choices 3 "Red" and 7 "Blue" give "Red|Blue" by text and "3|7" by id. Line n is choice n, which
// SetValue and GetValue rely on when they exchange indexes with the control.
std::string OoCellCursor::ListText() const {
  std::string text;
  for (int i = 0; i < choices.Count(); ++i) {
    if (i > 0) text += '|';
    text += byText ? choices.LabelAt(i) : std::to_string(choices.IdAt(i));
  }
  return text;
}

// The first match wins among duplicates. With ids 3 and 7, the value 7 gives 1; the value 9 gives
// the index of "<missing>" if asked for and listed, else -1.
int OoCellCursor::FindIndex(const OoValue& value, bool orMissing) const {
  for (int i = 0; i < choices.Count(); ++i) {
    if (byText ? choices.LabelAt(i) == value.ToString() : choices.IdAt(i) == value.ToInt()) return i;
  }
  if (!orMissing) return -1;
  for (int i = 0; i < choices.Count(); ++i) {
    if (byText ? choices.LabelAt(i) == "<missing>" : choices.IdAt(i) == kMissingChoiceId) return i;
  }
  return -1;
}

bool OoCellCursor::SetValue(const OoPropertyKey& key, const OoValue& value) {
  switch (mode) {
    case kDropList: {
      if (m_list == nullptr) return false;
      int index = FindIndex(value, true);
      // An unlisted value with no "<missing>" entry selects the last choice; with no choices at
      // all the index is -1.
      if (index < 0) index = choices.Count() - 1;
      return m_list->SetValue(key, OoValue(index));
    }
    case kComboBox: {
      if (m_combo == nullptr) return false;
      // A missing value is looked up by the reserved id, not by its text; any other value must
      // match exactly or count as new.
      int index = value.IsMissing() ? choices.IndexOfId(kMissingChoiceId) : FindIndex(value, false);
      if (index < 0) {
        // The old count serves as both index and id of the new choice: with three choices it is 3.
        index = choices.Count();
        choices.Add(value.ToString(), index);
        // The control needs the longer list before the new index can be selected in it.
        m_combo->SetValue(OoPropertyKey("list"), OoValue(ListText()));
      }
      return m_combo->SetValue(key, OoValue(index));
    }
    case kEditText:
      return m_edit != nullptr && m_edit->SetValue(key, value);
    case kStaticText:
      return m_label != nullptr && m_label->SetValue(key, value);
    // The colour box takes no value here; its colour goes through SetColor.
    default:
      return false;
  }
}

bool OoCellCursor::GetValue(const OoPropertyKey& key, OoValue& value) {
  // Emptied first, so that the early returns below do not leave the caller's old value standing.
  value = std::string();
  OoWnd* editor = CurrentEditor();
  if (editor == nullptr) return false;
  if (mode == kDropList || mode == kComboBox) {
    OoValue selected;
    if (!editor->GetValue(key, selected)) return false;
    const int index = selected.ToInt();
    if (index < 0 || index >= choices.Count()) {
      // No listed choice is selected, so the combo box answers with its own text. A drop list
      // answers with the raw index instead.
      if (mode == kComboBox) return editor->GetValue(OoPropertyKey("stng"), value);
      value = selected;
      return true;
    }
    if (byText) {
      const std::string label = choices.LabelAt(index);
      // For "<missing>" the value keeps the empty text set at the start.
      if (label != "<missing>") value = label;
    } else {
      value = OoValue(static_cast<std::int32_t>(choices.IdAt(index)));
    }
    return true;
  }
  return editor->GetValue(key, value);
}

void OoCellCursor::ShowEditorAt(const OoRect& rect) {
  // Cleared even when no editor window can be shown, so IsHidden tells whether the cursor is meant
  // to be shown, not whether an editor lies over the cell.
  hidden = false;
  OoWnd* editor = CurrentEditor();
  if (editor == nullptr || editor->GetPeer() == nullptr) return;
  // A read-only cell is drawn by the grid in its own alignment and colours;
  // the label, which draws no background of its own, would only lay a second
  // copy of the text over it. It stays parked and keeps the value.
  if (mode == kStaticText) {
    Park(editor);
    return;
  }
  editor->SetBounds(rect, false);
  SelectAllText();
  editor->GetPeer()->Refresh();
  // Paints the editor at once; the grid then drops its own pending paint for that rectangle. A
  // parent that is not an OoGridV is left alone.
  editor->GetPeer()->Update();
  if (auto* grid = dynamic_cast<OoGridV*>(OoWnd::FromPeer(parent))) grid->ValidateRect(rect);
}

void OoCellCursor::HideEditor() {
  hidden = true;
  Park(CurrentEditor());
}

void OoCellCursor::FocusEditor() {
  wxWindow* peer = CurrentEditorWindow();
  if (peer == nullptr) return;
  // A frame not on the screen yet has nothing to give the focus to; its
  // grid passes the focus on to the editor once the frame shows.
  if (!IsOnScreen(peer)) {
    SelectAllText();
    return;
  }
  const wxWindow* focus = wxWindow::FindFocus();
  // The focus may already sit in a direct child of the editor's window, such as an inner text
  // field; it is not pulled away from there.
  if (focus != peer && (focus == nullptr || focus->GetParent() != peer)) {
    // Busy is on only while the focus moves, so code that runs during the move can tell it from a
    // change made by the user. The earlier state is restored because a caller may have set it
    // through SetBusy.
    const bool wasBusy = busy;
    busy = true;
    peer->SetFocus();
    busy = wasBusy;
  }
  SelectAllText();
}

// Has an effect in edit text and combo box mode only; the callers need not check the mode.
void OoCellCursor::SelectAllText() {
  if (mode == kEditText && m_edit != nullptr) m_edit->SetValue(OoPropertyKey("selA"), OoValue(1));
  if (mode == kComboBox && m_combo != nullptr) m_combo->SetValue(OoPropertyKey("selA"), OoValue(1));
}

// Tests all five editors, not just the current one, and also their direct children. Before
// ApplyFont the answer is false.
bool OoCellCursor::IsEditorWindow(const wxWindow* window) const {
  if (window == nullptr || !m_windowsMade) return false;
  for (OoWnd* editor : {static_cast<OoWnd*>(m_edit), static_cast<OoWnd*>(m_list), static_cast<OoWnd*>(m_combo),
                        static_cast<OoWnd*>(m_label), static_cast<OoWnd*>(m_color)}) {
    wxWindow* peer = editor != nullptr ? editor->GetPeer() : nullptr;
    if (peer != nullptr && (window == peer || window->GetParent() == peer)) return true;
  }
  return false;
}

void OoCellCursor::SetColor(OoColor color) {
  if (mode == kColorBox && m_color != nullptr) m_color->SetValue(OoPropertyKey(0, 0), OoValue(color.ToInt()));
}

void OoCellCursor::SetColorTitle(const std::string& title) {
  if (mode == kColorBox && m_color != nullptr) m_color->SetValue(OoPropertyKey("titl"), OoValue(title));
}

// This and the next two queries pass the question to the current editor and answer false when
// there is none.
bool OoCellCursor::EditorCanCopy() {
  OoWnd* editor = CurrentEditor();
  return editor != nullptr && editor->CanCopy();
}

bool OoCellCursor::EditorCanClear() {
  OoWnd* editor = CurrentEditor();
  return editor != nullptr && editor->CanClear();
}

bool OoCellCursor::EditorCanPaste() {
  OoWnd* editor = CurrentEditor();
  return editor != nullptr && editor->CanPaste();
}
