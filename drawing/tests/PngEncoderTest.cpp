// The PNG encoder: what a reader decodes from its file is what it decodes
// from cairo's own PNG writer, for opaque and translucent images, and a sink
// that refuses bytes makes it fail.
#include "drawing/dc/PngEncoder.h"

#include "drawing/dc/GraphicsLibraries.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Lets unique_ptr give up a surface through the same Graphics() table that created it; a null
// pointer never reaches it.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { Graphics().cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A 7 x 5 image: a red-to-blue ramp over white, and with translucent a
// half-transparent green bar and a clear corner.
SurfacePtr MakeImage(bool translucent) {
  SurfacePtr image(Graphics().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 7, 5));
  cairo_t* context = Graphics().cairo_create(image.get());
  Graphics().cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
  Graphics().cairo_paint(context);
  for (int x = 0; x < 7; ++x) {
    // x / 6.0 runs from 0 at column 0 to exactly 1 at column 6, so the ramp ends in full red with
    // no blue.
    Graphics().cairo_set_source_rgb(context, x / 6.0, 0.2, 1.0 - x / 6.0);
    Graphics().cairo_rectangle(context, x, 0, 1, 3);
    Graphics().cairo_fill(context);
  }
  if (translucent) {
    // SOURCE replaces the pixels below. Under cairo's default OVER, half-transparent green on
    // opaque white would stay opaque and the clear fill would change nothing, leaving no
    // translucent pixel to test.
    Graphics().cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    Graphics().cairo_set_source_rgba(context, 0.1, 0.8, 0.3, 0.5);
    Graphics().cairo_rectangle(context, 0, 3, 7, 1);
    Graphics().cairo_fill(context);
    Graphics().cairo_set_source_rgba(context, 0.0, 0.0, 0.0, 0.0);
    Graphics().cairo_rectangle(context, 5, 4, 2, 1);
    Graphics().cairo_fill(context);
  }
  Graphics().cairo_destroy(context);
  // Pending drawing must reach the image memory before the pixels are read directly.
  Graphics().cairo_surface_flush(image.get());
  return image;
}

std::string Encoded(cairo_surface_t* image) {
  std::string bytes;
  EXPECT_TRUE(EncodePng(image, [&bytes](const unsigned char* data, std::size_t size) {
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
  }));
  return bytes;
}

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string EncodedByCairo(cairo_surface_t* image) {
  std::string bytes;
  EXPECT_EQ(Graphics().cairo_surface_write_to_png_stream(image, &AppendTo, &bytes), CAIRO_STATUS_SUCCESS);
  return bytes;
}

struct ByteReader {
  const std::string* bytes;
  std::size_t at = 0;
};

// Delivers the whole length or nothing: with 100 bytes, at = 96 and a request for 8, 104 exceeds
// 100, so a cut file becomes a read error and the position stays put.
cairo_status_t ReadFrom(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  if (reader->at + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The decoded pixels, row by row, as cairo reads the file.
std::string DecodedPixels(const std::string& png) {
  ByteReader reader{&png};
  SurfacePtr image(Graphics().cairo_image_surface_create_from_png_stream(&ReadFrom, &reader));
  // cairo reports a failed decode as a surface in an error state, not as null, so the status is
  // what tells.
  EXPECT_EQ(Graphics().cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  const int height = Graphics().cairo_image_surface_get_height(image.get());
  const int width = Graphics().cairo_image_surface_get_width(image.get());
  const int stride = Graphics().cairo_image_surface_get_stride(image.get());
  const auto* data = reinterpret_cast<const char*>(Graphics().cairo_image_surface_get_data(image.get()));
  std::string pixels;
  // Copies 4 * width bytes of each row, 28 for 7 pixels, and skips any padding up to the stride,
  // whose content is not part of the picture.
  for (int y = 0; y < height; ++y) pixels.append(data + static_cast<std::ptrdiff_t>(y) * stride, 4 * width);
  return pixels;
}

}  // namespace

TEST(PngEncoderTest, DecodesToTheSamePixelsAsCairosWriter) {
  for (const bool translucent : {false, true}) {
    SurfacePtr image = MakeImage(translucent);
    const std::string ours = Encoded(image.get());
    const std::string cairos = EncodedByCairo(image.get());
    // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk (length 4, type 4, data 13,
    // checksum 4); the substr calls below need them.
    ASSERT_GT(ours.size(), 33u);
    EXPECT_EQ(ours.substr(0, 8), cairos.substr(0, 8));
    // The header: 7 x 5, 8 bits, the colour type cairo chose (byte 25).
    EXPECT_EQ(ours.substr(12, 14), cairos.substr(12, 14)) << translucent;
    // Pixels are compared, not files, since two valid PNG files of one image may be compressed
    // differently.
    EXPECT_EQ(DecodedPixels(ours), DecodedPixels(cairos)) << translucent;
    EXPECT_NE(ours.find("bKGD"), std::string::npos);
  }
}

TEST(PngEncoderTest, ARefusingSinkFails) {
  SurfacePtr image = MakeImage(false);
  int calls = 0;
  // Refuses the first call and would accept later ones, so the encoder must remember an early
  // refusal to return false.
  EXPECT_FALSE(EncodePng(image.get(), [&calls](const unsigned char*, std::size_t) { return ++calls > 1; }));
  SurfacePtr wrongFormat(Graphics().cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4));
  // This sink accepts everything, so the failure can come only from the A8 surface.
  EXPECT_FALSE(EncodePng(wrongFormat.get(), [](const unsigned char*, std::size_t) { return true; }));
}
