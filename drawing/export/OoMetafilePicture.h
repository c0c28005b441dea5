#pragma once
// OoMetafilePicture: a picture recorded by an OoPictureDC (a cairo recording
// of device pixels) with its bounds. It is what goes on the clipboard and
// what PlayMetafile replays, mapping the bounds onto a destination.
#include "foundation/io/ClipboardStore.h"
#include "foundation/values/OoRect.h"

#include <cairo.h>

class OoMetafilePicture : public OoClipboardPicture {
 public:
  // No recording, bounds (0, 0, 0, 0), owned.
  OoMetafilePicture() = default;
  // The same recording (a finished one never changes) and bounds, owned.
  OoMetafilePicture(const OoMetafilePicture& other);
  OoMetafilePicture& operator=(const OoMetafilePicture& other);
  // Clears.
  ~OoMetafilePicture() override;

  // Lets go of the recording (when owned); then none, not owned.
  void Clear();
  // Takes the recording, letting go of the one before (when owned).
  void SetHandle(cairo_surface_t* recording, bool owned);
  cairo_surface_t* GetHandle() const { return m_recording; }
  bool IsOwned() const { return m_owned; }
  const OoRect& GetBounds() const { return m_bounds; }
  void SetBounds(const OoRect& bounds) { m_bounds = bounds; }
  // No recording or empty bounds: plays as nothing.
  bool IsEmpty() const { return m_recording == nullptr || m_bounds.IsEmpty(); }

 private:
  bool m_owned = true;
  cairo_surface_t* m_recording = nullptr;
  OoRect m_bounds;
};
