#include "drawing/dc/PngEncoder.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "foundation/io/OoSharedLibrary.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

// The PNG encoder's functions, from the libpng that cairo has already loaded.
class PngLibrary {
 public:
  PngLibrary() : m_library(VQ10_PNG_SONAME) {
    m_library.Resolve("png_create_write_struct", create_write_struct);
    m_library.Resolve("png_create_info_struct", create_info_struct);
    m_library.Resolve("png_destroy_write_struct", destroy_write_struct);
    m_library.Resolve("png_set_longjmp_fn", set_longjmp_fn);
    m_library.Resolve("png_set_write_fn", set_write_fn);
    m_library.Resolve("png_get_io_ptr", get_io_ptr);
    m_library.Resolve("png_set_IHDR", set_IHDR);
    m_library.Resolve("png_set_bKGD", set_bKGD);
    m_library.Resolve("png_set_filter", set_filter);
    m_library.Resolve("png_set_compression_level", set_compression_level);
    m_library.Resolve("png_write_info", write_info);
    m_library.Resolve("png_write_row", write_row);
    m_library.Resolve("png_write_end", write_end);
  }

  decltype(&png_create_write_struct) create_write_struct = nullptr;
  decltype(&png_create_info_struct) create_info_struct = nullptr;
  decltype(&png_destroy_write_struct) destroy_write_struct = nullptr;
  decltype(&png_set_longjmp_fn) set_longjmp_fn = nullptr;
  decltype(&png_set_write_fn) set_write_fn = nullptr;
  decltype(&png_get_io_ptr) get_io_ptr = nullptr;
  decltype(&png_set_IHDR) set_IHDR = nullptr;
  decltype(&png_set_bKGD) set_bKGD = nullptr;
  decltype(&png_set_filter) set_filter = nullptr;
  decltype(&png_set_compression_level) set_compression_level = nullptr;
  decltype(&png_write_info) write_info = nullptr;
  decltype(&png_write_row) write_row = nullptr;
  decltype(&png_write_end) write_end = nullptr;

 private:
  OoSharedLibrary m_library;
};

const PngLibrary& Png() {
  static const PngLibrary library;
  return library;
}

// A graph's picture is large flat areas and smooth shading: unfiltered rows
// at the fastest deflate level make a file about two and a half times the
// size the adaptive filters and the default level give, at a small part of
// their time.
constexpr int kPngFilters = PNG_FILTER_NONE;
constexpr int kPngCompressionLevel = 1;

// The image's rows as a PNG's 8-bit bytes, as cairo writes an ARGB image:
// red, green, blue from the premultiplied pixels (alpha kept when any pixel
// is not opaque, rounded back to straight colour; a clear pixel all zero).
struct PngRows {
  int width = 0;
  int height = 0;
  bool alpha = false;
  std::vector<png_byte> bytes;
};

PngRows ToPngRows(cairo_surface_t* image) {
  PngRows rows;
  rows.width = Graphics().cairo_image_surface_get_width(image);
  rows.height = Graphics().cairo_image_surface_get_height(image);
  const int stride = Graphics().cairo_image_surface_get_stride(image);
  const unsigned char* data = Graphics().cairo_image_surface_get_data(image);
  const auto pixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
  };
  for (int y = 0; y < rows.height && !rows.alpha; ++y)
    for (int x = 0; x < rows.width && !rows.alpha; ++x) rows.alpha = (pixel(x, y) >> 24) != 0xFF;
  const std::size_t channels = rows.alpha ? 4 : 3;
  rows.bytes.resize(static_cast<std::size_t>(rows.width) * static_cast<std::size_t>(rows.height) * channels);
  png_byte* out = rows.bytes.data();
  for (int y = 0; y < rows.height; ++y) {
    for (int x = 0; x < rows.width; ++x) {
      const std::uint32_t argb = pixel(x, y);
      const std::uint32_t a = argb >> 24;
      const std::uint32_t channel[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
      for (const std::uint32_t c : channel) {
        if (!rows.alpha)
          *out++ = static_cast<png_byte>(c);
        else
          *out++ = a == 0 ? 0 : static_cast<png_byte>((c * 255 + a / 2) / a);
      }
      if (rows.alpha) *out++ = static_cast<png_byte>(a);
    }
  }
  return rows;
}

// Hands the bytes to the sink, after a failed write none.
struct SinkState {
  const PngSink* sink = nullptr;
  bool failed = false;
};

void WriteToSink(png_structp writer, png_bytep data, std::size_t size) {
  auto* state = static_cast<SinkState*>(Png().get_io_ptr(writer));
  if (!state->failed && !(*state->sink)(data, size)) state->failed = true;
}

void FlushNothing(png_structp) {}

// Writes the rows through the sink's state; false when libpng fails. Nothing
// here needs a destructor between the jump's setting and its taking.
bool EncodeRows(const PngRows& rows, SinkState& state) {
  const PngLibrary& png = Png();
  png_structp writer = png.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer == nullptr) return false;
  png_infop info = png.create_info_struct(writer);
  if (info == nullptr || setjmp(*png.set_longjmp_fn(writer, &std::longjmp, sizeof(std::jmp_buf))) != 0) {
    png.destroy_write_struct(&writer, &info);
    return false;
  }
  png.set_write_fn(writer, &state, &WriteToSink, &FlushNothing);
  png.set_filter(writer, PNG_FILTER_TYPE_BASE, kPngFilters);
  png.set_compression_level(writer, kPngCompressionLevel);
  png.set_IHDR(writer, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
               rows.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = white.gray = 0xFF;
  png.set_bKGD(writer, info, &white);
  png.write_info(writer, info);
  const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * (rows.alpha ? 4 : 3);
  for (int y = 0; y < rows.height; ++y)
    png.write_row(writer, rows.bytes.data() + static_cast<std::size_t>(y) * rowBytes);
  png.write_end(writer, info);
  png.destroy_write_struct(&writer, &info);
  return true;
}

}  // namespace

bool EncodePng(cairo_surface_t* image, const PngSink& sink) {
  Graphics().cairo_surface_flush(image);
  if (Graphics().cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
      Graphics().cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
    return false;
  try {
    (void)Png();
  } catch (const std::exception&) {
    // No libpng to be had: the export fails as a write does (CairoDC finishes in its destructor).
    return false;
  }
  const PngRows rows = ToPngRows(image);
  SinkState state{&sink, false};
  return EncodeRows(rows, state) && !state.failed;
}
