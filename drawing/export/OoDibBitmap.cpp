/*
 * Owns a cairo image decoded from PNG bytes in memory. Loading by id finds the bytes and passes
 * them to the other Load, which has cairo pull them through ReadBytes. The image pointer is null
 * or a surface that decoded without error, and a move leaves the source null, so one record
 * releases it.
 */
#include "drawing/export/OoDibBitmap.h"
#include "drawing/dc/GraphicsLibraries.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Feeds cairo's PNG reader from memory.
struct ByteReader {
  const std::vector<unsigned char>* bytes;
  std::size_t position = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  // The position never passes the size, so the subtraction cannot wrap. With 10 bytes left, a
  // request for 12 fails and copies nothing.
  if (reader->bytes->size() - reader->position < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->bytes->data() + reader->position, length);
  reader->position += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

OoDibBitmap::~OoDibBitmap() { Free(); }

OoDibBitmap::OoDibBitmap(OoDibBitmap&& other) noexcept : m_image(std::exchange(other.m_image, nullptr)) {}

OoDibBitmap& OoDibBitmap::operator=(OoDibBitmap&& other) noexcept {
  // Without this test a self-move would destroy the image.
  if (this != &other) {
    Free();
    m_image = std::exchange(other.m_image, nullptr);
  }
  return *this;
}

void OoDibBitmap::Free() {
  if (m_image != nullptr) Graphics().cairo_surface_destroy(m_image);
  m_image = nullptr;
}

bool OoDibBitmap::Load(int resourceId) {
  Free();
  OoResourceData resource;
  if (!resource.Find(resourceId, kResourceBitmap)) return false;
  return Load(resource);
}

bool OoDibBitmap::Load(const OoResourceData& resource) {
  Free();
  if (resource.data.empty()) return false;
  ByteReader reader{&resource.data};
  cairo_surface_t* image = Graphics().cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
  if (Graphics().cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    // cairo answers a failed decode with an error surface, not null, and it is destroyed like any
    // other.
    Graphics().cairo_surface_destroy(image);
    return false;
  }
  m_image = image;
  return true;
}

OoSize OoDibBitmap::GetSize() const {
  if (m_image == nullptr) return {0, 0};
  return {Graphics().cairo_image_surface_get_width(m_image), Graphics().cairo_image_surface_get_height(m_image)};
}

OoDibBitmap LoadDibResource(int resourceId) {
  OoDibBitmap bitmap;
  bitmap.Load(resourceId);
  return bitmap;
}

bool DeleteDibBitmap(OoDibBitmap* record) {
  if (record != nullptr) record->Free();
  return true;
}
