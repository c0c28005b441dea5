/*
 * Shares one cairo recording between pictures by reference counting: a copy takes its own
 * reference, and an owned reference is dropped in Clear or when SetHandle brings in a different
 * recording.
 */
#include "drawing/export/OoMetafilePicture.h"
#include "drawing/dc/GraphicsLibraries.h"

OoMetafilePicture::OoMetafilePicture(const OoMetafilePicture& other) : OoClipboardPicture(), m_bounds(other.m_bounds) {
  if (other.m_recording != nullptr) m_recording = Graphics().cairo_surface_reference(other.m_recording);
}

OoMetafilePicture& OoMetafilePicture::operator=(const OoMetafilePicture& other) {
  if (this == &other) return *this;
  SetHandle(other.m_recording != nullptr ? Graphics().cairo_surface_reference(other.m_recording) : nullptr, true);
  m_bounds = other.m_bounds;
  return *this;
}

OoMetafilePicture::~OoMetafilePicture() { Clear(); }

void OoMetafilePicture::Clear() {
  if (m_owned && m_recording != nullptr) Graphics().cairo_surface_destroy(m_recording);
  m_recording = nullptr;
  m_owned = false;
}

void OoMetafilePicture::SetHandle(cairo_surface_t* recording, bool owned) {
  // Handing in the recording already held only changes the owned flag; destroying it here would
  // leave m_recording dangling.
  if (m_owned && m_recording != nullptr && m_recording != recording) Graphics().cairo_surface_destroy(m_recording);
  m_recording = recording;
  m_owned = owned;
}
