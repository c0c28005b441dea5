#pragma once
// OoCellCursor: the in-place editors of an editable grid. Five controls
// live as children of the grid window (an edit text 999, a drop list 998, a
// combo box 991, a read-only text 997 and a colour box 8000); the one of the
// current mode lies over the current cell while the cursor is shown and is
// parked at (-1000, -1000) otherwise, never hidden, so that it keeps taking
// the focus. The read-only text always stays parked: the grid draws a
// read-only cell itself. The lists show the labels of their choices (byText) or the ids
// in decimal, and their value is then the label or the id. Window thread
// only.
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoValue.h"

#include <string>

class OoColorBox;
class OoComboBox;
class OoDropListBox;
class OoEditText;
class OoStaticText;
class OoWnd;
class wxWindow;

// The editors' control ids.
inline constexpr int kCellEditTextId = 999;
inline constexpr int kCellDropListId = 998;
inline constexpr int kCellComboBoxId = 991;
inline constexpr int kCellStaticTextId = 997;
inline constexpr int kCellColorBoxId = 8000;
// The id of the "<missing>" choice.
inline constexpr int kMissingChoiceId = 2147483647;

class OoCellCursor {
 public:
  enum Mode : int { kDropList = 0, kComboBox = 1, kEditText = 2, kStaticText = 3, kColorBox = 4 };

  // The editors are made without windows; ApplyFont makes them.
  explicit OoCellCursor(wxWindow* parent);
  virtual ~OoCellCursor();
  OoCellCursor(const OoCellCursor&) = delete;
  OoCellCursor& operator=(const OoCellCursor&) = delete;

  // The value of the current editor, by mode: a list's value is its choice's
  // label or id; a combo box adds a value it does not list as a new choice.
  virtual bool SetValue(const OoPropertyKey& key, const OoValue& value);
  // The value is first made empty; "<missing>" reads as the empty text.
  virtual bool GetValue(const OoPropertyKey& key, OoValue& value);

  // Copies the sheet font; makes the windows not made yet (with their key
  // masks) and gives all five the font.
  void ApplyFont();
  void SwitchToEditText();
  void SwitchToStaticText();
  void SwitchToColorBox();
  // A drop list (EditChoice) or a combo box (EditChoiceOfList) over the
  // choices; addMissing appends "<missing>".
  void EditChoice(const OoChoiceList& choices, bool byText, bool addMissing);
  void EditChoiceOfList(const OoChoiceList& choices, bool byText, bool addMissing);
  // The editor over the rectangle (grid client coordinates), its text
  // selected; the grid does not paint under it.
  void ShowEditorAt(const OoRect& rect);
  void HideEditor();
  void FocusEditor();
  bool IsEditorWindow(const wxWindow* window) const;
  // Colour box mode only.
  void SetColor(OoColor color);
  void SetColorTitle(const std::string& title);
  bool EditorCanCopy();
  bool EditorCanClear();
  bool EditorCanPaste();

  int GetMode() const { return mode; }
  bool IsHidden() const { return hidden; }
  bool IsBusy() const { return busy; }
  void SetBusy(bool on) { busy = on; }
  const OoChoiceList& GetChoices() const { return choices; }
  bool IsByText() const { return byText != 0; }
  // The editor of the current mode, and its window (null before ApplyFont).
  OoWnd* CurrentEditor() const;
  wxWindow* CurrentEditorWindow() const;
  OoEditText* GetEditText() const { return m_edit; }
  OoDropListBox* GetDropList() const { return m_list; }
  OoComboBox* GetComboBox() const { return m_combo; }
  OoStaticText* GetStaticText() const { return m_label; }
  OoColorBox* GetColorBox() const { return m_color; }

 protected:
  bool busy = false;
  wxWindow* parent;
  int mode = kEditText;
  bool hidden = true;
  OoChoiceList choices;
  int byText = 0;
  OoFontSpec font;

 private:
  void StartChoice(const OoChoiceList& list, bool text, bool addMissing, int newMode);
  // The list property of the lists: labels or ids joined with "|".
  std::string ListText() const;
  // The index of a value among the choices, else (orMissing) of
  // "<missing>"; -1 when neither is there.
  int FindIndex(const OoValue& value, bool orMissing) const;
  void SelectAllText();

  OoEditText* m_edit = nullptr;
  OoDropListBox* m_list = nullptr;
  OoComboBox* m_combo = nullptr;
  OoStaticText* m_label = nullptr;
  OoColorBox* m_color = nullptr;
  // Set once the windows are made: from then on their windows own them.
  bool m_windowsMade = false;
};
