#pragma once
// OoBitmapButton: a button that shows bitmap resources instead of a text.
// "bmid", "abid" and "fbid" (set only) name the normal, active and
// alternate bitmaps; "focu" sets the state flag (no repaint). Shown:
//   not pressed, flag clear: normal   not pressed, flag set: alternate
//   pressed, flag set: active         pressed, flag clear: alternate
// A bitmap that is missing shows nothing.
#include "ui/toolkit/controls/OoButton.h"

class OoBitmapButton : public OoButton {
 public:
  OoBitmapButton(wxWindow* parent, int controlId);

  // Every tag but the bitmaps and "focu" answers false; gets are the
  // common ones.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  void OnAttached() override;

  // The bitmap resource shown when the button is pressed or not (0: none).
  int ShownBitmapId(bool pressed) const;
  bool StateFlag() const { return m_stateFlag; }

 private:
  // Puts the bitmaps of the current state into the window.
  void ShowBitmaps();

  int m_normalId = 0;
  int m_activeId = 0;
  int m_alternateId = 0;
  bool m_stateFlag = false;
};
