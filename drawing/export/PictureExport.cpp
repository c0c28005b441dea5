/*
 * Renders a recorded picture into an ARGB image and hands the pixels to the writer chosen by an
 * encoder number. An extension leads to a MIME type, and the MIME type to the encoder through one
 * table. SavePictureImage ties the steps together: it settles the background, plays the picture,
 * then writes to a temporary path that WriteFileReplacing supplies. Failures come back as false
 * with a short text, not as exceptions from the BMP writer.
 */
#include "drawing/export/PictureExport.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "drawing/dc/PngEncoder.h"
#include "drawing/export/ImageFileEncoders.h"
#include "drawing/export/OoMetafilePicture.h"
#include "foundation/io/FileReplacement.h"

#include <cairo.h>
#include <dlib/array2d.h>
#include <dlib/pixel.h>
#include <dlib/image_saver/image_saver.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr int kJpegQuality = 90;

// Lets unique_ptr drop the surface reference on every return path; it is not called for a null
// pointer.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { Graphics().cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The picture over an opaque or transparent ground in an ARGB image.
SurfacePtr PlayIntoImage(const OoMetafilePicture& picture, std::optional<OoColor> background) {
  const OoRect bounds = picture.GetBounds();
  SurfacePtr image(Graphics().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bounds.Width(), bounds.Height()));
  // cairo answers a failed creation with an error surface, not null, so the status has to be
  // asked.
  if (Graphics().cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_t* context = Graphics().cairo_create(image.get());
  // A new ARGB32 image starts fully transparent, so skipping the fill keeps the transparency.
  if (background && !background->IsNone()) {
    Graphics().cairo_set_source_rgb(context, background->Red() / 255.0, background->Green() / 255.0,
                                    background->Blue() / 255.0);
    Graphics().cairo_paint(context);
  }
  // Moves the bounds' corner to the image origin: with left 10 and top 20, picture point (10, 20)
  // lands on pixel (0, 0).
  Graphics().cairo_translate(context, -bounds.left, -bounds.top);
  Graphics().cairo_set_source_surface(context, picture.GetHandle(), 0, 0);
  Graphics().cairo_paint(context);
  // A cairo context keeps its first error, so one check covers all the calls above. It must be
  // read before the context is destroyed.
  const bool good = Graphics().cairo_status(context) == CAIRO_STATUS_SUCCESS;
  Graphics().cairo_destroy(context);
  // Pending drawing has to reach the pixel memory before the writers read it directly.
  Graphics().cairo_surface_flush(image.get());
  return good ? std::move(image) : nullptr;
}

// The opaque image's pixels as dlib's RGB image.
void ToRgb(cairo_surface_t* image, dlib::array2d<dlib::rgb_pixel>& out) {
  const int width = Graphics().cairo_image_surface_get_width(image);
  const int height = Graphics().cairo_image_surface_get_height(image);
  const int stride = Graphics().cairo_image_surface_get_stride(image);
  const unsigned char* data = Graphics().cairo_image_surface_get_data(image);
  out.set_size(height, width);
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may exceed four times the width, so rows are found by byte offset
    // before the cast to pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      // Drops the alpha byte: 0xFF336699 becomes red 0x33, green 0x66, blue 0x99. The colours are
      // premultiplied in cairo's format, so they are right as they stand only for opaque pixels.
      out[y][x] =
          dlib::rgb_pixel(static_cast<unsigned char>((argb >> 16) & 0xFF),
                          static_cast<unsigned char>((argb >> 8) & 0xFF), static_cast<unsigned char>(argb & 0xFF));
    }
  }
}

bool WritePng(cairo_surface_t* image, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool encoded = EncodePng(
      image, [file](const unsigned char* data, std::size_t size) { return std::fwrite(data, 1, size, file) == size; });
  // The file is closed first, so it is closed even after a failed encoding, and a buffered write
  // that fails at closing counts as a failure.
  return std::fclose(file) == 0 && encoded;
}

// An encoder number not tested here ends in the BMP branch, so a new encoder needs its own line
// above it.
bool WriteImage(cairo_surface_t* image, int encoder, const std::string& path) {
  if (encoder == kEncoderPng) return WritePng(image, path);
  if (encoder == kEncoderGif) return WriteGifFile(image, path);
  if (encoder == kEncoderTiff) return WriteTiffFile(image, path);
  if (encoder == kEncoderJpeg) return WriteJpegFile(image, path, kJpegQuality);
  dlib::array2d<dlib::rgb_pixel> rgb;
  ToRgb(image, rgb);
  try {
    dlib::save_bmp(rgb, path);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

const std::vector<OoImageEncoderInfo>& ImageEncoders() {
  // GetEncoderClsid answers positions in this table, so reordering the entries changes its
  // results.
  static const std::vector<OoImageEncoderInfo> encoders = {{"image/png", kEncoderPng},
                                                           {"image/bmp", kEncoderBmp},
                                                           {"image/jpeg", kEncoderJpeg},
                                                           {"image/gif", kEncoderGif},
                                                           {"image/tiff", kEncoderTiff}};
  return encoders;
}

// "jpg" gives "image/jpeg" and so kEncoderJpeg; "jpeg" or "JPG" gives an empty type and so -1.
int RasterEncoderOf(const std::string& extension) {
  const std::string mime = RasterMimeType(extension);
  for (const OoImageEncoderInfo& info : ImageEncoders())
    if (!mime.empty() && info.mimeType == mime) return info.encoder;
  return -1;
}

bool EncoderKeepsTransparency(int encoder) { return encoder == kEncoderPng || encoder == kEncoderTiff; }

bool IsCairoFileExtension(const std::string& extension) {
  return extension == "pdf" || extension == "eps" || extension == "svg" || extension == "png";
}

std::string RasterMimeType(const std::string& extension) {
  if (extension == "png") return "image/png";
  if (extension == "bmp") return "image/bmp";
  if (extension == "jpg") return "image/jpeg";
  if (extension == "gif") return "image/gif";
  if (extension == "tif") return "image/tiff";
  return std::string();
}

std::string UnsupportedPictureTypeText(const std::string& extension) {
  return "Unsupported picture type \"." + extension + "\": use .svg, .pdf, .png, .bmp, .jpg, .gif or .tif.";
}

bool SavePictureImage(const OoMetafilePicture& picture, int encoder, std::optional<OoColor> background,
                      const std::string& path, std::string& failure) {
  // Must come before the picture is played, because the ground is painted first, beneath it.
  if (!EncoderKeepsTransparency(encoder) && !background) background = OoColor(255, 255, 255);
  SurfacePtr image;
  if (!picture.IsEmpty()) image = PlayIntoImage(picture, background);
  // An empty picture is never played, so it ends here with the same text as a failed image.
  if (!image) {
    failure = "Out of Memory";
    return false;
  }
  const bool written = WriteFileReplacing(
      path, [&](const std::string& temporary) { return WriteImage(image.get(), encoder, temporary); });
  if (!written) failure = "Generic Error";
  return written;
}
