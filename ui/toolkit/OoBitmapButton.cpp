#include "ui/toolkit/OoBitmapButton.h"

#include "drawing/OoDibBitmap.h"
#include "ui/toolkit/WindowEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/image.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kOwnerDrawn = 11;

// The bitmap resource as a toolkit bitmap; a null bitmap when missing.
wxBitmap ToolkitBitmapOf(int resourceId) {
  if (resourceId == 0) return wxNullBitmap;
  const OoDibBitmap dib = LoadDibResource(resourceId);
  cairo_surface_t* surface = dib.GetBitmap();
  if (surface == nullptr) return wxNullBitmap;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  wxImage image(width, height);
  image.InitAlpha();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, data + y * stride + 4 * x, 4);
      const unsigned alpha = pixel >> 24;
      // Premultiplied in the image; plain in the bitmap.
      const auto plain = [alpha](unsigned channel) {
        return static_cast<unsigned char>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
      };
      image.SetRGB(x, y, plain((pixel >> 16) & 0xFF), plain((pixel >> 8) & 0xFF), plain(pixel & 0xFF));
      image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
    }
  }
  return wxBitmap(image);
}

}  // namespace

OoBitmapButton::OoBitmapButton(wxWindow* parent, int controlId) : OoButton(parent, controlId, {}, true) {
  Spec().style |= kOwnerDrawn;
}

bool OoBitmapButton::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.tag != 0) return false;
  if (key.id == PropertyTag("bmid"))
    m_normalId = value.ToInt();
  else if (key.id == PropertyTag("abid"))
    m_activeId = value.ToInt();
  else if (key.id == PropertyTag("fbid"))
    m_alternateId = value.ToInt();
  else if (key.id == PropertyTag("focu"))
    m_stateFlag = value.ToInt() != 0;
  else
    return false;
  ShowBitmaps();
  return true;
}

void OoBitmapButton::OnAttached() {
  OoButton::OnAttached();
  ShowBitmaps();
}

int OoBitmapButton::ShownBitmapId(bool pressed) const {
  if (!pressed) return m_stateFlag ? m_alternateId : m_normalId;
  return m_stateFlag ? m_activeId : m_alternateId;
}

void OoBitmapButton::ShowBitmaps() {
  auto* button = dynamic_cast<wxBitmapButton*>(GetPeer());
  if (button == nullptr) return;
  // A missing bitmap shows none.
  button->SetBitmapLabel(wxBitmapBundle(ToolkitBitmapOf(ShownBitmapId(false))));
  button->SetBitmapPressed(wxBitmapBundle(ToolkitBitmapOf(ShownBitmapId(true))));
}
