/*
 * Writes a cairo ARGB32 surface as a GIF, TIFF or JPEG file. Each writer checks the surface,
 * fetches its library through Loaded, copies the pixels out and only then opens the file, so a
 * refusal before that point does not touch what is at the path. GIF and TIFF share ReadPixels,
 * which undoes cairo's premultiplied alpha, while JPEG takes the stored channels through RgbRows.
 * A GIF passes through an IndexedPicture, filled exactly where the colours fit and by quantizing
 * otherwise.
 */
#include "drawing/export/ImageFileEncoders.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "foundation/io/OoSharedLibrary.h"

#include <gif_lib.h>
#include <tiffio.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <unordered_map>
#include <vector>

// jpeglib.h takes FILE and size_t from the headers before it.
#include <jpeglib.h>

namespace {

constexpr int kGifColours = 256;
// The colour resolution given to the screen descriptor; it matches the table size, as 2^8 = 256.
constexpr int kGifBitsPerPixel = 8;
constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;
constexpr std::uint32_t kOpaque = 0xFF;

// giflib's writer and the median cut, from the library opened by so-name.
class GifLibrary {
 public:
  // An exception while opening or resolving becomes a null library in Loaded, so the writers never
  // see a half-built object.
  GifLibrary() : m_library(VQ10_GIF_SONAME) {
    m_library.Resolve("EGifOpenFileName", openFileName);
    m_library.Resolve("EGifSetGifVersion", setGifVersion);
    m_library.Resolve("EGifPutScreenDesc", putScreenDesc);
    m_library.Resolve("EGifPutImageDesc", putImageDesc);
    m_library.Resolve("EGifPutLine", putLine);
    m_library.Resolve("EGifCloseFile", closeFile);
    m_library.Resolve("GifMakeMapObject", makeMapObject);
    m_library.Resolve("GifFreeMapObject", freeMapObject);
    m_library.Resolve("GifQuantizeBuffer", quantizeBuffer);
  }

  // decltype takes the signature from giflib's header without using the function itself, so these
  // fields need no giflib symbol at link time.
  decltype(&EGifOpenFileName) openFileName = nullptr;
  decltype(&EGifSetGifVersion) setGifVersion = nullptr;
  decltype(&EGifPutScreenDesc) putScreenDesc = nullptr;
  decltype(&EGifPutImageDesc) putImageDesc = nullptr;
  decltype(&EGifPutLine) putLine = nullptr;
  decltype(&EGifCloseFile) closeFile = nullptr;
  decltype(&GifMakeMapObject) makeMapObject = nullptr;
  decltype(&GifFreeMapObject) freeMapObject = nullptr;
  decltype(&GifQuantizeBuffer) quantizeBuffer = nullptr;

 private:
  OoSharedLibrary m_library;
};

// libtiff's writer, from the library opened by so-name; its messages go
// nowhere (a failure is answered by the call's result).
class TiffLibrary {
 public:
  TiffLibrary() : m_library(VQ10_TIFF_SONAME) {
    m_library.Resolve("TIFFOpen", open);
    m_library.Resolve("TIFFSetField", setField);
    m_library.Resolve("TIFFDefaultStripSize", defaultStripSize);
    m_library.Resolve("TIFFWriteScanline", writeScanline);
    m_library.Resolve("TIFFFlush", flush);
    m_library.Resolve("TIFFClose", close);
    // The two setters are needed just once, so they are locals and not fields. libtiff keeps its
    // handlers per process, so the null handlers hold for every later call into this library.
    decltype(&TIFFSetErrorHandler) setErrorHandler = nullptr;
    decltype(&TIFFSetWarningHandler) setWarningHandler = nullptr;
    m_library.Resolve("TIFFSetErrorHandler", setErrorHandler);
    m_library.Resolve("TIFFSetWarningHandler", setWarningHandler);
    setErrorHandler(nullptr);
    setWarningHandler(nullptr);
  }

  decltype(&TIFFOpen) open = nullptr;
  decltype(&TIFFSetField) setField = nullptr;
  decltype(&TIFFDefaultStripSize) defaultStripSize = nullptr;
  decltype(&TIFFWriteScanline) writeScanline = nullptr;
  decltype(&TIFFFlush) flush = nullptr;
  decltype(&TIFFClose) close = nullptr;

 private:
  OoSharedLibrary m_library;
};

// libjpeg's compressor, from the library opened by so-name.
class JpegLibrary {
 public:
  JpegLibrary() : m_library(VQ10_JPEG_SONAME) {
    m_library.Resolve("jpeg_std_error", stdError);
    m_library.Resolve("jpeg_CreateCompress", createCompress);
    m_library.Resolve("jpeg_stdio_dest", stdioDest);
    m_library.Resolve("jpeg_set_defaults", setDefaults);
    m_library.Resolve("jpeg_set_quality", setQuality);
    m_library.Resolve("jpeg_start_compress", startCompress);
    m_library.Resolve("jpeg_write_scanlines", writeScanlines);
    m_library.Resolve("jpeg_finish_compress", finishCompress);
    m_library.Resolve("jpeg_destroy_compress", destroyCompress);
  }

  decltype(&jpeg_std_error) stdError = nullptr;
  decltype(&jpeg_CreateCompress) createCompress = nullptr;
  decltype(&jpeg_stdio_dest) stdioDest = nullptr;
  decltype(&jpeg_set_defaults) setDefaults = nullptr;
  decltype(&jpeg_set_quality) setQuality = nullptr;
  decltype(&jpeg_start_compress) startCompress = nullptr;
  decltype(&jpeg_write_scanlines) writeScanlines = nullptr;
  decltype(&jpeg_finish_compress) finishCompress = nullptr;
  decltype(&jpeg_destroy_compress) destroyCompress = nullptr;

 private:
  OoSharedLibrary m_library;
};

// The library on first use; null when it cannot be loaded.
template <class Library>
const Library* Loaded() {
  // The static is initialised once, even with several threads calling, and a failed load is
  // remembered as null and not tried again. The object is never deleted, so its pointers can still
  // be used while other statics are being destroyed.
  static const Library* const library = []() -> const Library* {
    try {
      return new Library();
    } catch (const std::exception&) {
      return nullptr;
    }
  }();
  return library;
}

bool IsGoodArgbImage(cairo_surface_t* image) {
  // The flush completes pending drawing, so that the pixel memory is current. ReadPixels and
  // RgbRows read that memory directly and do not flush, so this check has to come before them.
  // They also rely on the format: 32-bit words with alpha in the top byte.
  Graphics().cairo_surface_flush(image);
  return Graphics().cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
         Graphics().cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
}

// The image's pixels in straight (not premultiplied) colour, row by row.
struct StraightPixels {
  int width = 0;
  int height = 0;
  // Set as soon as one pixel has alpha below 255; WriteTiffRows then writes a fourth channel.
  bool alpha = false;
  std::vector<std::array<std::uint8_t, kRgbaChannels>> rgba;
};

// Divides the alpha back out, rounding to nearest: channel 64 at alpha 128 gives (64 * 255 + 64) /
// 128 = 128. A premultiplied channel is at most its alpha, so the result stays within 255. Alpha 0
// has no colour to recover and would divide by zero.
std::uint8_t Unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>((channel * kOpaque + alpha / 2) / alpha);
}

StraightPixels ReadPixels(cairo_surface_t* image) {
  StraightPixels pixels;
  pixels.width = Graphics().cairo_image_surface_get_width(image);
  pixels.height = Graphics().cairo_image_surface_get_height(image);
  const int stride = Graphics().cairo_image_surface_get_stride(image);
  const unsigned char* data = Graphics().cairo_image_surface_get_data(image);
  pixels.rgba.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
  for (int y = 0; y < pixels.height; ++y) {
    // Rows start stride bytes apart, which can be more than width * 4, so the offset is added in
    // bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint32_t argb = row[x];
      const std::uint32_t a = argb >> 24;
      if (a != kOpaque) pixels.alpha = true;
      pixels.rgba.push_back({Unpremultiplied((argb >> 16) & 0xFF, a), Unpremultiplied((argb >> 8) & 0xFF, a),
                             Unpremultiplied(argb & 0xFF, a), static_cast<std::uint8_t>(a)});
    }
  }
  return pixels;
}

// ---------------------------------------------------------------- GIF

// The picture as indices into a colour table of at most 256 entries.
struct IndexedPicture {
  std::vector<GifColorType> colours;
  // One byte per pixel, row by row without padding, so row y starts at y * width.
  std::vector<GifByteType> indices;
};

// Packs the colour as 0xRRGGBB: (255, 128, 0) becomes 0xFF8000. Alpha is left out, so pixels that
// differ in alpha alone share a GIF entry.
std::uint32_t RgbKey(const std::array<std::uint8_t, kRgbaChannels>& p) {
  return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

// Every colour its own entry; false when there are more than the table holds.
bool IndexExactly(const StraightPixels& pixels, IndexedPicture& out) {
  std::unordered_map<std::uint32_t, GifByteType> entries;
  out.indices.reserve(pixels.rgba.size());
  for (const auto& p : pixels.rgba) {
    // The index is taken from the size before insertion: the first colour gets 0 and the 256th
    // gets 255. For a colour already present, emplace changes nothing and answers the existing
    // entry.
    const auto [entry, added] = entries.emplace(RgbKey(p), static_cast<GifByteType>(entries.size()));
    if (added) {
      // The 257th colour would have wrapped to index 0, but the function gives up before that
      // index is used. The half-filled result does no harm, as IndexByMedianCut assigns both
      // vectors anew.
      if (entries.size() > static_cast<std::size_t>(kGifColours)) return false;
      out.colours.push_back(GifColorType{p[0], p[1], p[2]});
    }
    out.indices.push_back(entry->second);
  }
  return true;
}

// Each table entry becomes the mean of the pixels the median cut gave it.
void TakeMeanColours(const StraightPixels& pixels, IndexedPicture& out) {
  // The fourth slot counts the pixels of the entry. The sums are 64 bits wide because 255 per
  // pixel would pass 32 bits after some 16.8 million pixels.
  std::vector<std::array<std::uint64_t, kRgbChannels + 1>> sums(out.colours.size(), {0, 0, 0, 0});
  for (std::size_t i = 0; i < pixels.rgba.size(); ++i) {
    auto& sum = sums[out.indices[i]];
    for (int c = 0; c < kRgbChannels; ++c) sum[c] += pixels.rgba[i][c];
    ++sum[kRgbChannels];
  }
  for (std::size_t e = 0; e < out.colours.size(); ++e) {
    const std::uint64_t count = sums[e][kRgbChannels];
    // An entry that no pixel uses keeps the quantizer's colour; its mean would divide by zero.
    if (count == 0) continue;
    // Adding half the count rounds to nearest: reds 10 and 11 give (21 + 1) / 2 = 11.
    out.colours[e].Red = static_cast<GifByteType>((sums[e][0] + count / 2) / count);
    out.colours[e].Green = static_cast<GifByteType>((sums[e][1] + count / 2) / count);
    out.colours[e].Blue = static_cast<GifByteType>((sums[e][2] + count / 2) / count);
  }
}

// giflib's quantizer wants one plane per channel, so the pixels are split first. It fills the
// indices and the table, and TakeMeanColours then refines the table without changing any index.
bool IndexByMedianCut(const GifLibrary& gif, const StraightPixels& pixels, IndexedPicture& out) {
  const std::size_t count = pixels.rgba.size();
  std::vector<GifByteType> red(count), green(count), blue(count);
  for (std::size_t i = 0; i < count; ++i) {
    red[i] = pixels.rgba[i][0];
    green[i] = pixels.rgba[i][1];
    blue[i] = pixels.rgba[i][2];
  }
  // Goes in as the number of entries wanted and comes back as the number made, to which the table
  // is cut below.
  int size = kGifColours;
  out.colours.assign(kGifColours, GifColorType{0, 0, 0});
  out.indices.assign(count, 0);
  if (gif.quantizeBuffer(static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height), &size, red.data(),
                         green.data(), blue.data(), out.indices.data(), out.colours.data()) != GIF_OK)
    return false;
  out.colours.resize(static_cast<std::size_t>(size));
  TakeMeanColours(pixels, out);
  return true;
}

bool WriteIndexed(const GifLibrary& gif, const IndexedPicture& picture, int width, int height,
                  const std::string& path) {
  int error = 0;
  // The false means no test for an existing file: one at the path is overwritten.
  GifFileType* file = gif.openFileName(path.c_str(), false, &error);
  if (file == nullptr) return false;
  std::vector<GifColorType> table = picture.colours;
  // giflib makes a map only for a power of two of entries, so a shorter table is filled up with
  // black. No index points at the added entries.
  table.resize(kGifColours, GifColorType{0, 0, 0});
  ColorMapObject* map = gif.makeMapObject(kGifColours, table.data());
  bool good = map != nullptr;
  // The version goes out with the screen descriptor, so it has to be set before that call.
  gif.setGifVersion(file, true);
  good = good && gif.putScreenDesc(file, width, height, kGifBitsPerPixel, 0, map) == GIF_OK;
  // The null map makes the image use the screen's colour table.
  good = good && gif.putImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; good && y < height; ++y) {
    // giflib takes a mutable line and masks it to the map's bit depth; at 8 bits that leaves every
    // byte as it was, so the const picture keeps its contents.
    auto* row = const_cast<GifByteType*>(picture.indices.data() + static_cast<std::size_t>(y) * width);
    good = gif.putLine(file, row, width) == GIF_OK;
  }
  // giflib put its own copy of the map into the file record, so this one is released here, whether
  // or not writing succeeded.
  if (map != nullptr) gif.freeMapObject(map);
  // The close stands left of the && so that it runs after a failed write too; its own failure also
  // counts.
  return gif.closeFile(file, &error) == GIF_OK && good;
}

// ---------------------------------------------------------------- TIFF

bool WriteTiffRows(const TiffLibrary& tiff, TIFF* file, const StraightPixels& pixels) {
  const int channels = pixels.alpha ? kRgbaChannels : kRgbChannels;
  // TIFFSetField is variadic and converts nothing to the tag's type, so the sizes are cast to the
  // 32 bits libtiff reads for them.
  bool good = tiff.setField(file, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(pixels.width)) == 1;
  good = good && tiff.setField(file, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(pixels.height)) == 1;
  good = good && tiff.setField(file, TIFFTAG_SAMPLESPERPIXEL, channels) == 1;
  good = good && tiff.setField(file, TIFFTAG_BITSPERSAMPLE, 8) == 1;
  good = good && tiff.setField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) == 1;
  good = good && tiff.setField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == 1;
  good = good && tiff.setField(file, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) == 1;
  good = good && tiff.setField(file, TIFFTAG_COMPRESSION, COMPRESSION_LZW) == 1;
  // The predictor tag belongs to the LZW codec and is known only once the compression is set, so
  // these two lines keep their order.
  good = good && tiff.setField(file, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) == 1;
  if (pixels.alpha) {
    // Unassociated alpha matches ReadPixels, whose colours no longer have alpha multiplied in.
    std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    good = good && tiff.setField(file, TIFFTAG_EXTRASAMPLES, 1, extra) == 1;
  }
  // Zero asks libtiff for its own choice, which depends on the bytes per row, so width, samples
  // and bits are set before.
  good = good && tiff.setField(file, TIFFTAG_ROWSPERSTRIP, tiff.defaultStripSize(file, 0)) == 1;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(pixels.width) * channels);
  for (int y = 0; good && y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const auto& p = pixels.rgba[static_cast<std::size_t>(y) * pixels.width + x];
      // With three channels the alpha byte is dropped, which loses nothing as every pixel is then
      // opaque. A row 100 pixels wide takes 300 bytes, or 400 with alpha.
      for (int c = 0; c < channels; ++c) row[static_cast<std::size_t>(x) * channels + c] = p[c];
    }
    // Rows go out in ascending order, as a compressed strip can only be written in sequence.
    good = tiff.writeScanline(file, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
  }
  return good;
}

// ---------------------------------------------------------------- JPEG

// libjpeg's error manager, which jumps back to the writer instead of ending
// the process; the library's messages go nowhere (a failure is answered by
// the writer's result).
struct JpegErrors {
  // Has to stay the first member: JumpOutOfJpeg turns the library's pointer to it back into a
  // JpegErrors pointer.
  jpeg_error_mgr manager;
  std::jmp_buf failed;
};

// libjpeg expects its error exit not to return; the jump lands at the setjmp in CompressJpeg.
[[noreturn]] void JumpOutOfJpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// The opaque image's rows as 8-bit RGB, top first.
std::vector<JSAMPLE> RgbRows(cairo_surface_t* image, int width, int height) {
  const int stride = Graphics().cairo_image_surface_get_stride(image);
  const unsigned char* data = Graphics().cairo_image_surface_get_data(image);
  // Packed without padding, so CompressJpeg finds row y at y * width * 3. The channels are copied
  // as stored, which equals the straight colour at alpha 255.
  std::vector<JSAMPLE> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kRgbChannels);
  JSAMPLE* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      *out++ = static_cast<JSAMPLE>((argb >> 16) & 0xFF);
      *out++ = static_cast<JSAMPLE>((argb >> 8) & 0xFF);
      *out++ = static_cast<JSAMPLE>(argb & 0xFF);
    }
  }
  return rgb;
}

// Baseline JFIF of the RGB rows at the quality given into the open file;
// false when the library reports an error. Nothing with a destructor is made
// between the jump's mark and the library's calls.
bool CompressJpeg(const JpegLibrary& jpeg, std::FILE* file, const std::vector<JSAMPLE>& rgb, int width, int height,
                  int quality) {
  jpeg_compress_struct info{};
  JpegErrors errors{};
  info.err = jpeg.stdError(&errors.manager);
  errors.manager.error_exit = JumpOutOfJpeg;
  errors.manager.output_message = IgnoreJpegMessage;
  // The mark is set before createCompress because that call can already report an error. setjmp
  // answers 0 at first and 1 after a jump; the file stays open for WriteJpegFile to close.
  if (setjmp(errors.failed) != 0) {
    jpeg.destroyCompress(&info);
    return false;
  }
  jpeg.createCompress(&info, JPEG_LIB_VERSION, sizeof(info));
  jpeg.stdioDest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = kRgbChannels;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set before; they include a quality, so
  // setQuality comes after. Its TRUE keeps the quantization tables within baseline limits.
  jpeg.setDefaults(&info);
  jpeg.setQuality(&info, quality, TRUE);
  jpeg.startCompress(&info, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kRgbChannels;
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPLE*>(rgb.data() + info.next_scanline * rowBytes);
    jpeg.writeScanlines(&info, &row, 1);
  }
  jpeg.finishCompress(&info);
  jpeg.destroyCompress(&info);
  return true;
}

}  // namespace

bool WriteJpegFile(cairo_surface_t* image, const std::string& path, int quality) {
  if (!IsGoodArgbImage(image)) return false;
  const JpegLibrary* jpeg = Loaded<JpegLibrary>();
  if (jpeg == nullptr) return false;
  const int width = Graphics().cairo_image_surface_get_width(image);
  const int height = Graphics().cairo_image_surface_get_height(image);
  if (width <= 0 || height <= 0) return false;
  const std::vector<JSAMPLE> rgb = RgbRows(image, width, height);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool compressed = CompressJpeg(*jpeg, file, rgb, width, height, quality);
  // fclose comes first so that the file is closed whatever the result, and a failure to write out
  // buffered data makes the answer false.
  return std::fclose(file) == 0 && compressed;
}

bool WriteGifFile(cairo_surface_t* image, const std::string& path) {
  if (!IsGoodArgbImage(image)) return false;
  const GifLibrary* gif = Loaded<GifLibrary>();
  if (gif == nullptr) return false;
  const StraightPixels pixels = ReadPixels(image);
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  IndexedPicture picture;
  // The median cut runs only when the exact table overflowed.
  if (!IndexExactly(pixels, picture) && !IndexByMedianCut(*gif, pixels, picture)) return false;
  return WriteIndexed(*gif, picture, pixels.width, pixels.height, path);
}

bool WriteTiffFile(cairo_surface_t* image, const std::string& path) {
  if (!IsGoodArgbImage(image)) return false;
  const TiffLibrary* tiff = Loaded<TiffLibrary>();
  if (tiff == nullptr) return false;
  const StraightPixels pixels = ReadPixels(image);
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  TIFF* file = tiff->open(path.c_str(), "w");
  if (file == nullptr) return false;
  // TIFFClose answers nothing, so the flush is what reports a failure in writing the last data.
  const bool written = WriteTiffRows(*tiff, file, pixels) && tiff->flush(file) == 1;
  tiff->close(file);
  return written;
}
