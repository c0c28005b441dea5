#pragma once
// OoDialog: the base of the program's dialogs built from a dialog template
// (modal dialogs, the modeless pages of tool palettes, the child pages of
// frame dialogs). Its window is a panel made from the template; a modal run
// hosts the panel in a dialog box, a modeless dialog of the child style sits
// straight in its owner, any other modeless one in a box of its own.
//
// Every child of the template is wrapped by the control factory, gets the
// dialog font and starts with its value read and written back; its
// notifications reach the dialog's listener, and the property interface
// answers {control id, tag}. Statics 1800 to 1899 sit on the window colour,
// other statics, buttons and the dialog on the button face; edits and lists
// keep theirs. The edit commands 57632 to 57644 go to the command target;
// Ctrl+key goes to the document's key handler first.
//
// A dialog never run modally deletes itself when its window goes; a modal
// one is deleted by its creator after DoModal.
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/dialogs/OoDialogTemplate.h"
#include "ui/toolkit/controls/OoControlFactory.h"

#include <memory>
#include <optional>
#include <vector>

class OoMenu;
class OoPrintableWindow;
class OoWindow;
class OoWnd;
struct OoKeyEvent;
class wxDialog;
class wxUpdateUIEvent;
class wxWindow;

class OoDialog : public OoInterface {
 public:
  OoDialog(wxWindow* parent, int templateId);
  explicit OoDialog(int templateId);
  // A dialog over a template given as data (no resource file).
  OoDialog(wxWindow* parent, const OoDialogTemplate& layout);
  ~OoDialog() override;
  OoDialog(const OoDialog&) = delete;
  OoDialog& operator=(const OoDialog&) = delete;

  // 1: OK pressed; 2: cancel or a full check.
  virtual bool Validate(int reason);
  virtual bool ValidateAll() { return Validate(2); }
  virtual bool CanAcceptOK() { return true; }
  virtual void OnChildNotify(int controlId, int code);
  virtual std::shared_ptr<OoMenu> GetPageMenu() { return nullptr; }
  virtual void AttachControls();
  virtual bool ResetFont();
  // After every size change, with (0, 0, width, height).
  virtual bool OnResize(const OoRect& client);
  virtual OoSize GetMinTrackSize() { return OoSize{0, 0}; }
  // A child-style dialog ignores OK and Cancel; any other ends with 1 or 2.
  virtual void OnOKCommand();
  virtual void OnCancelCommand();
  // Attaches the controls and the tooltips; false ends the creation.
  virtual bool OnInitDialog();

  // Runs the dialog modally with the key handler off; answers 1 (OK), 2
  // (Cancel), or -1 when the window could not be made.
  int DoModal();
  bool CreateModeless();
  // Ends a modal run with the result, or closes a modeless dialog.
  void EndDialog(int result);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool HasKey(const OoPropertyKey& key) override;

  OoWnd* FindControl(int controlId) const;
  OoRect GetControlRect(int controlId) const;
  void MoveControl(int controlId, const OoPoint& offset);
  bool IsChildStyle() const;
  void SetOwner(wxWindow* owner);

  // The edit commands: to the command target's OnViewCommand; false
  // without one. The updates are disabled without a target, unless the
  // dialog rules on the command itself (EditCommandEnabled).
  virtual bool OnEditCommand(int commandId);
  void OnUpdateEditCommand(wxUpdateUIEvent& update);
  // The enabled state of an edit command the dialog decides itself; none:
  // the command target decides.
  virtual std::optional<bool> EditCommandEnabled(int /*commandId*/) { return std::nullopt; }
  // The wheel over the dialog's own window; true when handled.
  virtual bool OnMouseWheel() { return false; }
  // A key down: with Ctrl to the key handler first; with a command target
  // to the main frame's accelerators; Return and Escape are OK and Cancel.
  virtual bool OnKeyDown(const OoKeyEvent& key);

  // The dialog's window (null before it is made and after it went).
  wxWindow* GetWindow() const;
  // The box of a modal run or of a modeless top-level dialog, or null.
  wxWindow* GetHost() const { return m_host; }
  bool IsModal() const { return isModal; }
  const std::vector<OoWnd*>& Controls() const { return controls; }
  const OoDialogTemplate& Template() const { return m_layout; }
  void SetCommandTarget(OoPrintableWindow* target) { commandTarget = target; }

  // For a host that made the window inside itself and keeps this object
  // (a frame dialog): the window is left to go with the host, this object
  // stays and has no window after.
  void ReleaseWindow();
  // For the window: its window is going.
  void WindowDestroyed();
  // For the window: a child's notification.
  void ChildNotified(int controlId, int code, wxWindow* child);
  void WindowResized(const OoSize& size);

 protected:
  // Makes the window from the template inside parent and initialises it;
  // false when either fails.
  bool MakeWindow(wxWindow* parent);

  wxWindow* owner = nullptr;
  bool isModal = false;
  int templateId = 0;
  std::vector<OoWnd*> controls;
  OoPrintableWindow* commandTarget = nullptr;
  OoFontSpec font{"System", 8, false};
  int margins[4] = {0, 0, 0, 0};

 private:
  void ApplyColors();
  // The box's close button is Cancel.
  void BindClose(wxWindow* box);

  OoDialogTemplate m_layout;
  bool m_haveLayout = false;
  OoWindow* m_window = nullptr;
  wxWindow* m_host = nullptr;
};

// The dialogs' control factory: one instance; Instance (dialog) keeps the
// most recent dialog as the parent of controls made by kind.
class OoDialogControlFactory : public OoControlFactory {
 public:
  static OoDialogControlFactory& Instance(OoDialog* dialog);
  OoDialog* GetDialog() const { return m_dialog; }
  OoWnd* OnCreated(OoWnd* control) override { return control; }

 private:
  OoDialog* m_dialog = nullptr;
};

// The active window of the program, else the main frame's window; never a
// window on its way out.
wxWindow* GetActiveOrMainWindow();
// The window's top-level one, or the nearest up its owners, that can own a
// new box (not being deleted); else the main frame's window.
wxWindow* UsableOwnerFrom(wxWindow* window);

// Statics with these ids sit on the window colour.
inline constexpr int kWindowColorStaticFirst = 1800;
inline constexpr int kWindowColorStaticLast = 1899;
