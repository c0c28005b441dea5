#pragma once
// OoSplashDialog: the splash window, a pop-up with a thin border and no
// caption (template 212) that shows picture 1442 at 639 x 472 pixels, top-most
// and centred on the screen. Made and closed by ShowSplash and CloseSplash
// (StartupScreens.h), which keep the one splash window.
#include "ui/toolkit/dialogs/OoDialog.h"

#include <cstdint>

class OoSplashDialog : public OoDialog {
 public:
  static constexpr int kTemplate = 212;
  static constexpr int kPicture = 1251;
  static constexpr int kPictureResource = 1442;
  static constexpr int kWidth = 639;
  static constexpr int kHeight = 472;

  explicit OoSplashDialog(std::int32_t closingTickGiven);

  // Makes the window, shows it and paints it at once. False when it could
  // not be made: the object is deleted then.
  bool Open();
  // Destroys the window; the object goes with it.
  void Close();

  bool OnInitDialog() override;
  void AttachControls() override;
  // The top-level window (null before Open).
  wxWindow* GetBox() const { return m_box; }

  // The tick count before which the window must not close.
  std::int32_t closingTick;

 private:
  wxWindow* m_box = nullptr;
};
