/*
 * Drawing is recorded on a surface held by m_recording until ClosePicture hands it to m_picture;
 * later calls find m_recording empty and return the same picture.
 */
#include "drawing/dc/OoPictureDC.h"
#include "drawing/dc/GraphicsLibraries.h"

#include "drawing/dc/OoDeviceContext.h"

namespace {

// The logical square of graph pictures.
constexpr int kPictureWindow = 10000;

}  // namespace

OoPictureDC::OoPictureDC(int width, int height)
    : m_recording(OoDeviceContext::CreateRecording()), m_width(width), m_height(height) {
  m_recording->SetMapMode(kMapAnisotropic);
  m_recording->SetWindowExtent({kPictureWindow, kPictureWindow});
  // A width of 799 gives a scale of 800 / 10000, so logical x 5000 lands on device x 400.
  m_recording->SetViewportExtent({width + 1, height + 1});
  SetHdc(m_recording.get(), kDrawingFile);
}

OoPictureDC::~OoPictureDC() {
  if (HasBackEnd()) BackEnd().Finish();
  m_recording.reset();
  m_picture.Clear();
}

const OoMetafilePicture& OoPictureDC::ClosePicture() {
  if (m_recording == nullptr || !HasBackEnd() || BackEnd().GetHandle() == nullptr) return m_picture;
  // This extra reference keeps the surface alive when m_recording is reset below.
  cairo_surface_t* recording = Graphics().cairo_surface_reference(m_recording->GetSurface());
  BackEnd().Finish();
  // The recording stays unfinished: finishing would drop its commands.
  m_recording.reset();
  m_picture.SetHandle(recording, true);
  m_picture.SetBounds({0, 0, m_width, m_height});
  return m_picture;
}
