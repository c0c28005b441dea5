#pragma once
// OoControl: the common base of the standard controls. A host reads and
// writes a control through the property interface: {0, 0} is the value,
// {tag, 0} a property ("titl" the window text, "form" the number format,
// "ckey" the keys passed to the parent, and OoWnd's "enab", "show",
// "focu"). The value lives in a cache that the kinds fill from their window
// (ReadFromWindow) and show (WriteToWindow).
//
// A change the control reports back (OnReflectedCommand true) is read once
// more and posted to the parent as MsgControlChanged {control id, 0}.
//
// A kind whose window description names a class gets the native child of that class
// (ui/toolkit/wx/WxNativePeers.h), which owns the object. A control whose
// parent already has a child with its id binds to that child instead: the
// child owns it from then on and the control serves for value access only.
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <cstdint>
#include <string>

class OoControl : public OoWnd {
 public:
  // Key-mask bits: the keys a control hands to its parent.
  enum KeyMask : std::uint32_t {
    kPassLeftRight = 1,  // Left, Right, Home, End
    kPassUpDown = 2,     // Up, Down, Page Up, Page Down
    kPassReturn = 4,
    kPassTab = 8,
    kPassSpace = 16,
  };
  // What a key-down comes to.
  enum KeyOutcome { kKeyDefault, kKeyConsumed, kKeyToParent };

  OoControl(wxWindow* parent, int controlId);

  // A captured key (or a Return character) goes to the parent.
  virtual bool PassKeyToParent(int key);
  // A context menu at a screen point; false lets the toolkit show its own.
  virtual bool OnContextMenu(wxWindow* window, const OoPoint& point);
  // Copies the window's state into the cache; true when read.
  virtual bool ReadFromWindow();
  // Shows the cache in the window.
  virtual bool WriteToWindow();
  // After a format change: rewrites the window text when it differs from
  // the cached value in the new format; the cache itself stays.
  virtual bool Redisplay();
  // The keys the control asks for (a dialog code); false for the default.
  virtual bool GetDlgCode(int& code);

  // The parent has a child with the control id.
  bool Exists() const override;
  int CreateWnd(const OoWindowSpec* spec) override;
  bool OnReflectedCommand(int code) override;
  void Cut() override;
  void Copy() override;
  void Paste() override;
  void Clear() override;
  void Undo() override;
  bool CanUndo() override;

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

  // The cache as text: a double in the control's number format, any other
  // kind as its own text.
  std::string FormatValue() const;
  // A notification of the control's own came back from its host: a change
  // is read and posted to the parent. Answers OnReflectedCommand's answer.
  bool HandleReflectedNotify(int code);
  // Key capture of a key-down (a virtual-key code).
  KeyOutcome HandleKeyDown(int key, bool control, bool shift);
  // Whether a character reaches the control: Tab never does, Return not
  // when it goes to the parent.
  bool AcceptsCharacter(int character);
  // A window message sent or posted to the control: MsgReflectedNotify
  // (code, id) runs HandleReflectedNotify.
  virtual long HandleMessage(int message, long wParam, long lParam);
  // For the factory: the window object now wraps an existing native child,
  // which owns it; the keys are captured from now on.
  void AttachToChild(wxWindow* child);

  const OoValue& GetValueCache() const { return m_valueCache; }
  const OoFormat& GetFormat() const { return m_format; }
  std::uint32_t GetKeyMask() const { return m_keyMask; }

 protected:
  OoValue& ValueCache() { return m_valueCache; }
  // The window's text, and setting it (nothing without a window).
  virtual std::string GetWindowText() const;
  virtual void SetWindowText(const std::string& text);
  // The native child of the described class (a plain window without one).
  wxWindow* MakePeer(wxWindow* parent) override;
  // A key-down of the window; the default is HandleKeyDown.
  virtual KeyOutcome OnPeerKeyDown(int key, bool control, bool shift);
  // Control and Shift of the key being handled.
  bool KeyControlDown() const { return m_keyControl; }
  bool KeyShiftDown() const { return m_keyShift; }

 private:
  void BindKeys();

  std::uint32_t m_keyMask = 0;
  bool m_keyControl = false;
  bool m_keyShift = false;
  OoFormat m_format;
  OoValue m_valueCache{std::string()};
};
