#pragma once
// OoFrameDialog: the modal box around a content dialog that has no buttons
// of its own (message boxes, smart-object dialogs). The content, a
// child-style OoDialog, is made inside the box, a row of standard buttons
// goes below it and the box is sized around both and centred on its parent.
//
// Button sets (ids 1 OK, 2 Cancel, 6 Yes, 7 No; the caption is the button
// title at the position given; Help is id 9):
//   -1: OK (0), Cancel (1)        0: OK (0)               1: OK (0), Help
//    2: Cancel (1), Help          3: OK (0), Cancel (1), Help
//    4: Yes (2), No (3), Help     5: Yes (2), No (3), Cancel (4), Help
//    6: no button row             other: OK (0), Help
// A caller's titles replace the standard captions "OK", "Cancel", "&Yes",
// "&No", "Cancel" by position.
//
// Layout: W x H is the content's size; each button is as wide as its
// caption, at least 60; total = widths + 5 per button; the client is
// max(W, total + 10) x (H + 30); the row starts at ((client - total) + 1) / 2,
// buttons 25 high from y = H, 5 apart; the first button has the focus
// unless SetDefaultButton names another.
// A menu has no menu bar in a box here: a row of the menu height above the
// content holds one button, titled by the menu title, that pops the menu up;
// commands 1000 to 1041 go to the menu.
//
// OK ends with 1 when the content's CanAcceptOK agrees; Cancel, Escape and
// the close box end with 2 when the content's Validate (2) agrees; Yes and
// No end with 6 and 7 at once; Help and F1 open the help id's popup topic.
#include "foundation/values/OoSize.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OoDialog;
class OoMenu;
class OoWnd;
class wxDialog;
class wxWindow;

class OoFrameDialog {
 public:
  OoFrameDialog(wxWindow* parent, std::string title, int buttonSet, std::vector<std::string> buttonTitles = {});
  virtual ~OoFrameDialog();
  OoFrameDialog(const OoFrameDialog&) = delete;
  OoFrameDialog& operator=(const OoFrameDialog&) = delete;

  // The content (not owned); lays the box out again when it runs.
  void SetContent(OoDialog* content);
  OoDialog* GetContent() const { return m_content; }
  void SetHelpId(int helpId) { m_helpId = helpId; }
  // The button that has the focus when the box shows, by its place in the
  // row (0, the first, unless set; a place beyond the row keeps the first).
  void SetDefaultButton(int index) { m_defaultButton = index; }
  int GetDefaultButton() const { return m_defaultButton; }
  int GetHelpId() const { return m_helpId; }
  void SetMenu(std::shared_ptr<OoMenu> menu, std::string menuTitle);
  std::shared_ptr<OoMenu> GetMenu() const { return m_menu; }

  // Runs the box modally with the document key handler off; answers the
  // command that ended it (1, 2, 6, 7), or -1 when the box could not be made.
  virtual int RunModal();
  virtual int Run() { return RunModal(); }
  // When the box is made: title, menu row, layout, centring.
  virtual void InitLayout();

  // Enables or disables every button made; exceptCancel leaves Cancel (2).
  void SetButtonsEnabled(bool enable, bool exceptCancel);
  // Gives button index the dialog font and the caption; answers the
  // caption's extent.
  virtual OoSize SetButtonTitle(int index, const std::string& caption);
  void CenterOnParent();

  virtual void OnOK();
  virtual void OnCancel();
  void ShowHelp();
  // Ends the modal run with the result (once).
  void EndDialog(int result);

  // The box while it exists, else null.
  wxDialog* GetWindow() const { return m_box; }
  // Button slot (0 to 3), null until the layout made it.
  OoWnd* GetButton(int index) const;
  const std::vector<std::string>& GetButtonTitles() const { return m_buttonTitles; }
  int GetButtonSet() const { return m_buttonSet; }
  int GetLayoutCount() const { return m_layoutCount; }
  // Called once the box is laid out and shown, inside the modal run.
  void SetShownHandler(std::function<void(OoFrameDialog&)> handler) { m_onShown = std::move(handler); }

 private:
  void Layout();
  void DestroyButtons();

  wxWindow* m_parent = nullptr;
  int m_layoutCount = -1;
  OoDialog* m_content = nullptr;
  std::string m_title;
  OoWnd* m_buttons[4] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<std::string> m_buttonTitles;
  int m_buttonSet = 0;
  int m_helpId = 0;
  int m_defaultButton = 0;
  std::shared_ptr<OoMenu> m_menu;
  std::string m_menuTitle;
  wxDialog* m_box = nullptr;
  wxWindow* m_menuButton = nullptr;
  bool m_ended = false;
  std::function<void(OoFrameDialog&)> m_onShown;
};

// The standard captions by position.
inline const char* const kFrameButtonCaptions[5] = {"OK", "Cancel", "&Yes", "&No", "Cancel"};
inline constexpr int kFrameHelpButtonId = 9;
// The first and last commands of a frame's menu.
inline constexpr int kFrameMenuFirstCommand = 1000;
inline constexpr int kFrameMenuLastCommand = 1041;
