#pragma once
// OoTabHelper: an invisible tab stop ("TABHELPER", 1 x 1) that links the
// dialog's tab order to embedded windows outside it. The hosting view sets
// the window the focus enters going forward and the one it enters going
// backward, and whether the helper leads or trails the embedded part. When
// the helper gets the focus it passes it on by where the focus came from
// ("from X": X or a child of X; next and previous are the parent's tab
// stops around the helper):
//   leading:  from previous -> forward (else next); from forward ->
//             previous; from next -> backward, else forward, else next;
//             from anywhere else -> next
//   trailing: from next itself -> backward (else previous); from backward
//             -> next; from previous -> forward, else backward, else
//             previous; from anywhere else -> previous
// With no window losing the focus nothing moves. It has no value.
#include "ui/toolkit/controls/OoControl.h"

class OoTabHelper : public OoControl {
 public:
  OoTabHelper(wxWindow* parent, int controlId);

  bool ReadFromWindow() override { return false; }
  bool WriteToWindow() override { return false; }
  void OnAttached() override;

  void SetForwardWindow(wxWindow* window) { m_forward = window; }
  void SetBackwardWindow(wxWindow* window) { m_backward = window; }
  void SetTrailing(bool trailing) { m_trailing = trailing; }
  wxWindow* GetForwardWindow() const { return m_forward; }
  wxWindow* GetBackwardWindow() const { return m_backward; }
  bool IsTrailing() const { return m_trailing; }

  // Where the focus goes when it came from old (null: it stays).
  wxWindow* FocusTargetFrom(const wxWindow* old) const;

 private:
  wxWindow* m_forward = nullptr;
  wxWindow* m_backward = nullptr;
  bool m_trailing = false;
};
