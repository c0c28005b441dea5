/*
 * Packs named parts into a zip archive in memory and reads such an archive back, using libzip, and
 * draws a clipboard picture into a PNG with cairo. No step touches the disk: callers get bytes and
 * write them themselves. Failures to build, open or draw are thrown as std::runtime_error with a
 * text fit for display, while single entries that cannot be read are skipped. Two helpers serve
 * the writing of documents: one reads a PNG's size from its header, the other escapes text for
 * XML.
 */
#include "simulation/OfficePackage.h"

#include "drawing/dc/GraphicsLibraries.h"
#include "drawing/export/OoMetafilePicture.h"
#include "foundation/io/OoSharedLibrary.h"

#include <cairo.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// The longest side of a rendered picture in pixels; it bounds the memory and the size of the PNG.
constexpr int kMaxPictureSide = 4096;

// libzip, opened on the first package made or read: a run that writes no
// Office file never has the loader bind it (with the libcrypto it brings).
class ZipLibrary {
  // Has to stay open while the pointers below are used.
  OoSharedLibrary m_library;

 public:
  ZipLibrary() : m_library(VQ10_LIBZIP_SONAME) {
    m_library.Resolve("zip_close", zip_close);
    m_library.Resolve("zip_discard", zip_discard);
    m_library.Resolve("zip_error_init", zip_error_init);
    m_library.Resolve("zip_error_strerror", zip_error_strerror);
    m_library.Resolve("zip_fclose", zip_fclose);
    m_library.Resolve("zip_file_add", zip_file_add);
    m_library.Resolve("zip_fopen_index", zip_fopen_index);
    m_library.Resolve("zip_fread", zip_fread);
    m_library.Resolve("zip_get_error", zip_get_error);
    m_library.Resolve("zip_get_num_entries", zip_get_num_entries);
    m_library.Resolve("zip_open_from_source", zip_open_from_source);
    m_library.Resolve("zip_source_buffer", zip_source_buffer);
    m_library.Resolve("zip_source_buffer_create", zip_source_buffer_create);
    m_library.Resolve("zip_source_close", zip_source_close);
    m_library.Resolve("zip_source_error", zip_source_error);
    m_library.Resolve("zip_source_free", zip_source_free);
    m_library.Resolve("zip_source_keep", zip_source_keep);
    m_library.Resolve("zip_source_open", zip_source_open);
    m_library.Resolve("zip_source_read", zip_source_read);
    m_library.Resolve("zip_source_stat", zip_source_stat);
    m_library.Resolve("zip_stat_index", zip_stat_index);
    m_library.Resolve("zip_stat_init", zip_stat_init);
  }

  // The members have the names of libzip's functions, hence the "::" to reach the declared types.
  decltype(&::zip_close) zip_close = nullptr;
  decltype(&::zip_discard) zip_discard = nullptr;
  decltype(&::zip_error_init) zip_error_init = nullptr;
  decltype(&::zip_error_strerror) zip_error_strerror = nullptr;
  decltype(&::zip_fclose) zip_fclose = nullptr;
  decltype(&::zip_file_add) zip_file_add = nullptr;
  decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
  decltype(&::zip_fread) zip_fread = nullptr;
  decltype(&::zip_get_error) zip_get_error = nullptr;
  decltype(&::zip_get_num_entries) zip_get_num_entries = nullptr;
  decltype(&::zip_open_from_source) zip_open_from_source = nullptr;
  decltype(&::zip_source_buffer) zip_source_buffer = nullptr;
  decltype(&::zip_source_buffer_create) zip_source_buffer_create = nullptr;
  decltype(&::zip_source_close) zip_source_close = nullptr;
  decltype(&::zip_source_error) zip_source_error = nullptr;
  decltype(&::zip_source_free) zip_source_free = nullptr;
  decltype(&::zip_source_keep) zip_source_keep = nullptr;
  decltype(&::zip_source_open) zip_source_open = nullptr;
  decltype(&::zip_source_read) zip_source_read = nullptr;
  decltype(&::zip_source_stat) zip_source_stat = nullptr;
  decltype(&::zip_stat_index) zip_stat_index = nullptr;
  decltype(&::zip_stat_init) zip_stat_init = nullptr;
};

// Built on the first use, and once even if threads meet here.
const ZipLibrary& Zip() {
  static const ZipLibrary library;
  return library;
}

std::string ZipReason(zip_error_t* error) {
  // The text belongs to the error object, so it is copied before that object or its archive goes
  // away.
  const char* text = Zip().zip_error_strerror(error);
  return text != nullptr ? std::string(text) : std::string("unknown zip error");
}

struct SourceRelease {
  // Gives up one reference; libzip destroys the source when the last one is gone.
  void operator()(zip_source_t* source) const { Zip().zip_source_free(source); }
};

std::string ReadWholeSource(zip_source_t* source) {
  zip_stat_t stat;
  Zip().zip_stat_init(&stat);
  // The size may be used only when its bit in valid is set.
  if (Zip().zip_source_stat(source, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
    throw std::runtime_error("The package could not be measured.");
  if (Zip().zip_source_open(source) < 0) throw std::runtime_error(ZipReason(Zip().zip_source_error(source)));
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  // An empty source has nothing to read, and the read is left out.
  const zip_int64_t read = bytes.empty() ? 0 : Zip().zip_source_read(source, bytes.data(), stat.size);
  Zip().zip_source_close(source);
  // A short read counts as a failure, since a truncated archive would be unusable.
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
    throw std::runtime_error("The package could not be read back.");
  return bytes;
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  // Cairo delivers the PNG in several pieces, so each is appended to the string passed as closure.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string BuildOfficePackage(const std::vector<OoPackagePart>& parts) {
  zip_error_t error;
  Zip().zip_error_init(&error);
  // Starts as an empty buffer that libzip fills when the archive is closed.
  std::unique_ptr<zip_source_t, SourceRelease> buffer(Zip().zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) throw std::runtime_error(ZipReason(&error));
  zip_t* archive = Zip().zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  // Opening failed, so the source still belongs to this function and the unique_ptr releases it.
  if (archive == nullptr) throw std::runtime_error(ZipReason(&error));
  // The archive owns the buffer from here; it is kept for reading after
  // the archive is closed.
  Zip().zip_source_keep(buffer.get());
  for (const auto& part : parts) {
    // The last argument 0 means libzip does not free the data. It does not copy it either and
    // reads it in zip_close, so parts must stay unchanged until then.
    zip_source_t* data = Zip().zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
    // On success the archive takes over the source; on failure it is still ours and is freed
    // below.
    if (data == nullptr || Zip().zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
      if (data != nullptr) Zip().zip_source_free(data);
      // The error lives inside the archive, so its text is fetched before the archive is
      // discarded.
      const std::string reason = ZipReason(Zip().zip_get_error(archive));
      Zip().zip_discard(archive);
      throw std::runtime_error(reason);
    }
  }
  // The entries are compressed and written only here. A failed close leaves the archive open, so
  // it still has to be discarded.
  if (Zip().zip_close(archive) < 0) {
    const std::string reason = ZipReason(Zip().zip_get_error(archive));
    Zip().zip_discard(archive);
    throw std::runtime_error(reason);
  }
  // Possible after the close only because of the extra reference taken above.
  return ReadWholeSource(buffer.get());
}

std::vector<OoPackagePart> ReadOfficePackage(const std::string& zipBytes) {
  zip_error_t error;
  Zip().zip_error_init(&error);
  // The source refers to the caller's bytes without copying them; they have to last until the
  // archive is discarded at the end.
  zip_source_t* source = Zip().zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  if (source == nullptr) throw std::runtime_error(ZipReason(&error));
  zip_t* archive = Zip().zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    // Only a successful open hands the source to the archive, so it is freed here and nowhere
    // else.
    Zip().zip_source_free(source);
    throw std::runtime_error(ZipReason(&error));
  }
  std::vector<OoPackagePart> parts;
  const zip_int64_t count = Zip().zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    // An entry that cannot be examined, opened or read in full is left out, and the others are
    // still returned. A caller that needs a certain part has to check for it.
    if (Zip().zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0) continue;
    zip_file_t* file = Zip().zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file == nullptr) continue;
    OoPackagePart part;
    part.name = stat.name;
    part.data.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = part.data.empty() ? 0 : Zip().zip_fread(file, part.data.data(), stat.size);
    Zip().zip_fclose(file);
    if (read >= 0 && static_cast<zip_uint64_t>(read) == stat.size) parts.push_back(std::move(part));
  }
  // Nothing was changed, so the archive is dropped without writing; this also releases the source.
  Zip().zip_discard(archive);
  return parts;
}

OoOfficePicture RenderOfficePicture(const OoMetafilePicture& picture) {
  const OoRect bounds = picture.GetBounds();
  // Also keeps the divisions by width and height below from dividing by zero.
  if (picture.IsEmpty() || bounds.Width() <= 0 || bounds.Height() <= 0)
    throw std::runtime_error("The clipboard holds nothing to export.");
  // Twice the picture's size for sharpness, less where a side would pass the limit. Bounds of 1000
  // by 500 give 2000 by 1000; with 8192 by 100 the scale drops to 0.5 and the image is 4096 by 50.
  double scale = 2.0;
  scale = std::min(scale, static_cast<double>(kMaxPictureSide) / bounds.Width());
  scale = std::min(scale, static_cast<double>(kMaxPictureSide) / bounds.Height());
  // A very thin picture could round to 0, as 10000 by 1 would at scale 0.4096, so each side is at
  // least one pixel.
  const int width = std::max(1, static_cast<int>(std::lround(bounds.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(bounds.Height() * scale)));
  cairo_surface_t* image = Graphics().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo returns a surface in an error state, not null, so the status is checked and the surface
  // is destroyed even then.
  if (Graphics().cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    Graphics().cairo_surface_destroy(image);
    throw std::runtime_error("Out of Memory");
  }
  cairo_t* context = Graphics().cairo_create(image);
  // A new ARGB surface is transparent; without the white ground, parts the picture leaves open
  // would show through.
  Graphics().cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
  Graphics().cairo_paint(context);
  // Uses the rounded pixel sizes instead of scale, so the picture fills the image to its edges.
  Graphics().cairo_scale(context, static_cast<double>(width) / bounds.Width(),
                         static_cast<double>(height) / bounds.Height());
  // Comes after the scaling, so the shift is in the picture's own units and moves the top left
  // corner of its bounds to pixel 0, 0.
  Graphics().cairo_translate(context, -bounds.left, -bounds.top);
  Graphics().cairo_set_source_surface(context, picture.GetHandle(), 0, 0);
  Graphics().cairo_paint(context);
  // A cairo context keeps its first error, so one check covers all the drawing steps.
  const bool drawn = Graphics().cairo_status(context) == CAIRO_STATUS_SUCCESS;
  Graphics().cairo_destroy(context);
  OoOfficePicture result;
  const bool written =
      drawn && Graphics().cairo_surface_write_to_png_stream(image, AppendPng, &result.png) == CAIRO_STATUS_SUCCESS;
  Graphics().cairo_surface_destroy(image);
  // Thrown only after context and image are destroyed, so a failure leaks neither.
  if (!written) throw std::runtime_error("Out of Memory");
  result.width = width;
  result.height = height;
  return result;
}

void PngSize(const std::string& png, int& width, int& height) {
  // Both stay 0 when the data is too short or lacks the PNG signature.
  width = height = 0;
  // The 24 bytes are the 8 of the signature, 8 for the length and type of the first chunk, and 4
  // each for width and height.
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return;
  const auto word = [&](std::size_t at) {
    // Numbers in a PNG have the high byte first: 00 00 07 D0 is 7 * 256 + 208 = 2000. The casts
    // keep bytes above 127 from being extended as negative numbers.
    return static_cast<int>((static_cast<unsigned char>(png[at]) << 24) |
                            (static_cast<unsigned char>(png[at + 1]) << 16) |
                            (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
  };
  width = word(16);
  height = word(20);
}

// Goes through the text once, so the "&" of an entity just written is not escaped again; text that
// is already escaped must not be passed in. Apostrophes stay as they are, so attribute values have
// to stand in double quotes. The bytes of UTF-8 characters pass through unchanged.
std::string EscapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
