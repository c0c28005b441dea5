/*
 * Runs a splash window that frees itself, so the object must come from new. Open makes the window
 * and Close ends it.
 */
#include "ui/shell/start/OoSplashDialog.h"

#include "foundation/values/OoValue.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/desktop/ShellSupport.h"

OoSplashDialog::OoSplashDialog(std::int32_t closingTickGiven) : OoDialog(kTemplate), closingTick(closingTickGiven) {}

// After false the object is gone, and the caller must drop its pointer.
bool OoSplashDialog::Open() {
  wxWindow* box = CreatePopupBox(kWidth, kHeight);
  m_box = box;
  if (!MakeWindow(box)) {
    m_box = nullptr;
    DestroyTopLevel(box);
    delete this;
    return false;
  }
  SetWindowRect(GetWindow(), OoRect{0, 0, kWidth, kHeight});
  ShowPopupBox(box);
  return true;
}

// Without a box no window would take the object along, so it deletes itself. The pointer is
// invalid after either path.
void OoSplashDialog::Close() {
  wxWindow* box = m_box;
  m_box = nullptr;
  if (box == nullptr) {
    delete this;
    return;
  }
  // The dialog goes with its window.
  DestroyTopLevel(box);
}

bool OoSplashDialog::OnInitDialog() {
  if (!OoDialog::OnInitDialog()) return false;
  if (GetWindow() != nullptr) SetWindowRect(GetWindow(), OoRect{0, 0, kWidth, kHeight});
  return true;
}

void OoSplashDialog::AttachControls() {
  OoDialog::AttachControls();
  if (OoWnd* picture = FindControl(kPicture)) picture->SetBounds(OoRect{0, 0, kWidth, kHeight}, false);
  SetValue(OoPropertyKey(kPicture, "imag"), OoValue(kPictureResource));
}
