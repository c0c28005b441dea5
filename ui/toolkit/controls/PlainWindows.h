#pragma once
// The value exchange of plain windows: a child window that no object of
// ours answers for is read and written by its window class. The class name
// (the native child's, or the one our object gives) chooses the kind, first
// match of the table, without regard to case:
//   "STATIC" 1, "BUTTON" 0, "EDIT" 2, "LISTBOX" 3, "COMBOBOX" 4 (5 with
//   the drop-down style), "METAFILE" 6, "ZRBUTTON" 0, "ZRGAUGE" 7,
//   "ZRBTNGRID" 8, "ZRFONTSAMPLE" 9, "BITMAPCTL" 10, "ZRCOLORBOX" 11,
//   "TABHELPER" 12, "DUMMYCONTROL" 13, any other -1.
// Kind -1 windows exchange values by property calls on their object (the
// set and query messages between our windows); so do the custom kinds 6 to
// 11, whose value is their object's value {0, 0}.
//
// Keys are {tag, 0}; tag 0 is the value, "enab", "show" and "focu" the
// window's state.
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <string>

class wxWindow;

enum EPlainWindowKind : int {
  kWindowCustom = -1,
  kWindowButton = 0,
  kWindowStatic = 1,
  kWindowEdit = 2,
  kWindowListBox = 3,
  kWindowDropList = 4,
  kWindowComboBox = 5,
  kWindowMetafile = 6,
  kWindowGauge = 7,
  kWindowButtonGrid = 8,
  kWindowFontSample = 9,
  kWindowBitmapCtl = 10,
  kWindowColorBox = 11,
  kWindowTabHelper = 12,
  kWindowDummy = 13,
};

// The notification codes the kinds send their parent.
inline constexpr int kNotifyClicked = 0;           // buttons
inline constexpr int kNotifySelChange = 1;         // list and combo boxes
inline constexpr int kNotifyComboKillFocus = 4;    // combo boxes
inline constexpr int kNotifyEditSetFocus = 0x100;  // edits
inline constexpr int kNotifyEditKillFocus = 0x200;
inline constexpr int kNotifyEditChange = 0x300;
// The tab control's notifications (through HandlesNotify).
inline constexpr int kNotifyTabSelChange = -551;
inline constexpr int kNotifyTabSelChanging = -552;

int ClassifyWindow(const wxWindow* window);
// The class name the kinds are read from (at most 255 characters); empty
// for a null window.
std::string WindowClassName(const wxWindow* window);
bool SetWindowValue(wxWindow* window, const OoPropertyKey& key, const OoValue& value);
bool GetWindowValue(wxWindow* window, const OoPropertyKey& key, OoValue& value);
// Whether a notification code of the window means its value changed:
// kind 0 with 0, kind 2 with 512, kinds 3, 4, 7, 8 with 1, kind 5 with 1 or 4.
bool IsValueChangeNotification(const wxWindow* window, int code);

// The control id of a child window: our object's, else the native child's;
// -1 for any other window.
int ControlIdOf(const wxWindow* window);
// The child of parent with that control id, or null.
wxWindow* FindChildWindow(const wxWindow* parent, int controlId);
// The description of an existing window: control id, class name (255
// characters at most), text (511 at most), rectangle in the parent's client
// coordinates, style (with its current visible and disabled state) and
// extended style.
OoWindowSpec ReadWindowSpec(const wxWindow* window);

// The text of a window: an edit field's content, else its label.
std::string GetPlainWindowText(const wxWindow* window);
void SetPlainWindowText(wxWindow* window, const std::string& text);
