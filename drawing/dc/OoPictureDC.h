#pragma once
// OoPictureDC: a picture (kind 3) for the clipboard and the picture exports.
// Its logical space is 0 to 10000 on both axes over width + 1 by height + 1
// pixels (anisotropic); ClosePicture ends the recording and answers the
// picture with the bounds (0, 0, width, height).
#include "drawing/dc/OoDC.h"
#include "drawing/export/OoMetafilePicture.h"

#include <memory>

class OoDeviceContext;

class OoPictureDC : public OoDC {
 public:
  // Width and height in pixels.
  OoPictureDC(int width, int height);
  // A picture never closed is dropped.
  ~OoPictureDC() override;

  // The first call ends the recording; every call answers the picture.
  const OoMetafilePicture& ClosePicture();
  const OoMetafilePicture& GetPicture() const { return m_picture; }

 private:
  std::unique_ptr<OoDeviceContext> m_recording;
  OoMetafilePicture m_picture;
  int m_width = 0;
  int m_height = 0;
};
