#pragma once
// OoWnd: the base of every window object the program makes itself. The
// object is not a toolkit window: CreateWnd makes its peer (a small wx
// window of the object's kind, ui/toolkit/wx/), and from then on the peer
// owns the object and deletes it when the peer is destroyed. Objects are
// therefore made with new and handed to their window.
//
// The property interface answers three properties of the window itself,
// {tag, 0}: "enab", "show" and "focu"; HasKey asks for a child window with
// that control id. Control ids stay the program's numbers here; peers get
// automatic toolkit ids.
#include "foundation/values/OoLink.h"
#include "foundation/values/OoRect.h"
#include "ui/toolkit/windows/WindowEvents.h"

class wxWindow;

class OoWnd : public OoInterface {
 public:
  // A given window description's fields override the defaults.
  explicit OoWnd(wxWindow* parent, const OoWindowSpec* spec = nullptr, bool fixedSize = true);
  ~OoWnd() override;
  OoWnd(const OoWnd&) = delete;
  OoWnd& operator=(const OoWnd&) = delete;

  // The object of a peer, or null when the window is none of ours.
  static OoWnd* FromPeer(const wxWindow* peer);

  // Moves and sizes the window in its parent's coordinates.
  virtual void SetBounds(const OoRect& rect, bool repaint);
  virtual bool Exists() const;
  // Makes the window from its OoWindowSpec (copied first when given; its id becomes
  // the control id) and answers 1, or 0 when no window could be made.
  virtual int CreateWnd(const OoWindowSpec* spec);
  // A control's own notification came back from its host.
  virtual bool OnReflectedCommand(int code);
  virtual void Destroy();
  virtual void SetFocus();
  virtual void Cut() {}
  virtual void Copy() {}
  virtual void Paste() {}
  virtual void Clear() {}
  virtual void Undo() {}
  virtual bool CanCopy() { return false; }
  virtual bool CanClear() { return false; }
  virtual bool CanPaste() { return false; }
  virtual bool CanUndo() { return false; }
  // The rectangle of a list item; false and a zero rectangle when the
  // window has no items.
  virtual bool GetItemRect(int index, OoRect& rect);
  // The window now exists.
  virtual void OnAttached() {}

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool HasKey(const OoPropertyKey& key) override;

  const OoWindowSpec& GetSpec() const { return m_spec; }
  int GetControlId() const { return m_spec.id; }
  wxWindow* GetParentWindow() const { return m_parent; }
  wxWindow* GetPeer() const { return m_peer; }
  bool IsFixedSize() const { return m_fixedSize; }
  // Adds style bits to the window description (before the window is made).
  void AddStyleBits(std::uint32_t bits) { m_spec.style |= bits; }
  // The child window of ours with that control id, or null.
  OoWnd* FindChild(int controlId) const;

  // For the peers: the peer now shows this object, and owns it.
  void AttachPeer(wxWindow* peer);
  // For the peers: the peer is going; the object is deleted next.
  virtual void PeerDestroyed();

 protected:
  // Makes the peer of this kind; the default is a plain window.
  virtual wxWindow* MakePeer(wxWindow* parent);
  OoWindowSpec& Spec() { return m_spec; }
  void SetFixedSize(bool fixed) { m_fixedSize = fixed; }

 private:
  OoWindowSpec m_spec;
  wxWindow* m_parent;
  wxWindow* m_peer = nullptr;
  bool m_fixedSize;
};

// Posts a window message to a window of ours: it runs later on the window
// thread (MsgControlChanged is the common one). Nothing when the window is
// gone by then. Safe from any thread.
void PostWindowMessage(wxWindow* target, int message, long wParam, long lParam);
